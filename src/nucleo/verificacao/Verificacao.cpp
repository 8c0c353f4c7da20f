#include "verificacao/Verificacao.h"
#include "TrataErros.h"

#include "funcoes.h"
#include "verificacao/Comum.h"
#include "verificacao/Regras.h"

#include <QFile>
#include <QLocale>

namespace verificacao {

ResultadoVerificacao VerificaPasta(Familia familia, const QString &pasta, const OpcoesVerificacao &opcoes)
{
    return familia == Familia::Siapc ? VerificaSiapc(pasta, opcoes) : VerificaLicitacon(pasta, opcoes);
}

QString TextoSeveridade(Severidade s)
{
    return s == Severidade::Erro ? QStringLiteral("erro") : QStringLiteral("aviso");
}

QString TituloRegra(const QString &regra)
{
    for (const Regra &r : Regras())
        if (regra == QLatin1String(r.id))
            return QString::fromUtf8(r.titulo);
    return regra;
}

QString LinhaAchado(const Achado &a)
{
    QString l;
    if (!a.arquivo.isEmpty())
        l = a.arquivo + (a.linha > 0 ? QLatin1Char(':') + QString::number(a.linha) : QString()) + QStringLiteral(": ");
    l += TextoSeveridade(a.severidade) + QStringLiteral(": ") + a.texto;
    if (!a.chave.isEmpty())
        l += QStringLiteral(" [chave ") + a.chave + QLatin1Char(']');
    if (!a.solucao.isEmpty())
        l += QStringLiteral(" Correção: ") + a.solucao;
    return l;
}

QString ResumoVerificacao(const ResultadoVerificacao &r)
{
    const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    const auto plural = [&](qint64 n, const char *um, const char *varios) {
        return l.toString(n) + QLatin1Char(' ') + QString::fromUtf8(n == 1 ? um : varios);
    };
    return QStringLiteral("%1 verificados (%2): %3, %4.")
        .arg(plural(r.arquivos, "arquivo", "arquivos"), plural(r.registros, "registro", "registros"),
             plural(r.erros, "erro", "erros"), plural(r.avisos, "aviso", "avisos"))
        .replace(QStringLiteral("1 arquivo verificados"), QStringLiteral("1 arquivo verificado"));
}

QByteArray CsvAchados(const QList<Achado> &achados)
{
    const auto campo = [](QString t) {
        if (t.contains(QLatin1Char(';')) || t.contains(QLatin1Char('"')) || t.contains(QLatin1Char('\n'))
            || t.contains(QLatin1Char('\r')))
            t = QLatin1Char('"') + t.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        return t;
    };
    QString csv = QStringLiteral("SEQ;SEVERIDADE;REGRA;ARQUIVO;LINHA;CHAVE;ERRO;SOLUCAO\r\n");
    for (int i = 0; i < achados.size(); ++i) {
        const Achado &a = achados.at(i);
        csv += QString::number(i + 1) + QLatin1Char(';') + TextoSeveridade(a.severidade) + QLatin1Char(';')
               + campo(a.regra) + QLatin1Char(';') + campo(a.arquivo) + QLatin1Char(';')
               + (a.linha > 0 ? QString::number(a.linha) : QString()) + QLatin1Char(';') + campo(a.chave)
               + QLatin1Char(';') + campo(a.texto) + QLatin1Char(';') + campo(a.solucao) + QStringLiteral("\r\n");
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + csv.toUtf8();
}

void GravaCsvAchados(const QString &caminho, const QList<Achado> &achados)
{
    QFile f(caminho);
    const QByteArray bytes = CsvAchados(achados);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush())
        throw ErroArquivo(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, TextoErroArquivo(f)));
}

} // namespace verificacao
