// Scripts (the schema, fixtures): statements end at the terminator (";" unless SET TERM
// changed it), outside strings, quoted names and comments.
#include "firebird/FirebirdInterno.h"

#include <QRegularExpression>

namespace fb {

using namespace interno;

namespace {

QList<QString> divideScript(const QString &script)
{
    QList<QString> instrucoes;
    QString terminador = QStringLiteral(";");
    QString atual;
    const qsizetype n = script.size();
    qsizetype i = 0;
    auto fecha = [&] {
        const QString t = atual.trimmed();
        atual.clear();
        if (t.isEmpty())
            return;
        // SET TERM belongs to the script, not to the server.
        static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)$"),
                                                QRegularExpression::CaseInsensitiveOption);
        const auto m = setTerm.match(t);
        if (m.hasMatch()) {
            terminador = m.captured(1);
            return;
        }
        instrucoes.append(t);
    };
    while (i < n) {
        const QChar c = script[i];
        if (c == QLatin1Char('-') && i + 1 < n && script[i + 1] == QLatin1Char('-')) {
            while (i < n && script[i] != QLatin1Char('\n'))
                ++i;
            atual += QLatin1Char('\n');
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && script[i + 1] == QLatin1Char('*')) {
            const qsizetype f = script.indexOf(QStringLiteral("*/"), i + 2);
            i = f < 0 ? n : f + 2;
            atual += QLatin1Char(' ');
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // up to the closing quote; a doubled quote stays inside
            qsizetype j = i + 1;
            while (j < n) {
                if (script[j] == c) {
                    if (j + 1 < n && script[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            atual += script.mid(i, j + 1 - i);
            i = j + 1;
            continue;
        }
        if (QStringView(script).mid(i, terminador.size()) == terminador) {
            fecha();
            i += terminador.size();
            continue;
        }
        atual += c;
        ++i;
    }
    fecha();
    return instrucoes;
}

// isql's own commands, which mean nothing to the server.
bool ehComandoDoIsql(const QString &instrucao)
{
    static const QRegularExpression re(
        QStringLiteral("^SET\\s+(SQL\\s+DIALECT|NAMES|AUTODDL|ECHO|BAIL|WARNINGS|LIST|HEADING|STATS|COUNT|PLAN|TIME)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(instrucao).hasMatch();
}

bool ehCommit(const QString &instrucao)
{
    static const QRegularExpression re(QStringLiteral("^COMMIT(\\s+WORK)?$"), QRegularExpression::CaseInsensitiveOption);
    return re.match(instrucao).hasMatch();
}

} // namespace

void Conexao::executaScript(const QString &script)
{
    exigeAberta(*this);
    const QList<QString> instrucoes = divideScript(script);
    // Data statements share one transaction (one commit, not one per INSERT); DDL is
    // committed as it goes so that the next statements see the new objects.
    const bool propria = !m_d->tra;
    if (propria)
        iniciaTransacao();
    try {
        for (const QString &sql : instrucoes) {
            if (ehComandoDoIsql(sql))
                continue;
            if (ehCommit(sql)) {
                commit();
                iniciaTransacao();
                continue;
            }
            unsigned tipo = 0;
            executaEm(m_d.get(), sql, {}, &tipo);
            if (tipo == isc_info_sql_stmt_ddl) {
                commit();
                iniciaTransacao();
            }
        }
        if (propria)
            commit();
    } catch (...) {
        if (propria)
            rollback();
        throw;
    }
}

} // namespace fb
