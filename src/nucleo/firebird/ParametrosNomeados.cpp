/*
 * Walks the statement once from left to right and rebuilds it piece by piece: stretches where a
 * colon means nothing are copied whole, the rest character by character. Text and value list grow
 * together, so the nth "?" put in belongs to the nth value.
 */
#include "firebird/ParametrosNomeados.h"

#include <stdexcept>

namespace fb {

namespace {
bool letraNome(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
           || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_');
}
} // namespace

SqlComParametros ComParametros(const QString &sql, const ValoresNomeados &valores)
{
    SqlComParametros r;
    r.sql.reserve(sql.size());
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) { // a literal or a quoted name, as it stands
            // A doubled quote needs no case of its own: 'a''b' is copied as the two neighbouring
            // literals 'a' and 'b', which gives the same text.
            const qsizetype fim = sql.indexOf(c, i + 1);
            const qsizetype ate = fim < 0 ? n : fim + 1;
            r.sql += QStringView(sql).mid(i, ate - i);
            i = ate - 1;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            const qsizetype fim = sql.indexOf(QLatin1Char('\n'), i);
            const qsizetype ate = fim < 0 ? n : fim;
            r.sql += QStringView(sql).mid(i, ate - i);
            i = ate - 1;
            continue;
        }
        // The character before the colon counts too: in "10:30" the colon follows a digit and
        // stays as text.
        if (c == QLatin1Char(':') && i + 1 < n && letraNome(sql.at(i + 1)) && (i == 0 || !letraNome(sql.at(i - 1)))) {
            qsizetype j = i + 1;
            while (j < n && letraNome(sql.at(j)))
                ++j;
            // Looked up in upper case, so the keys of `valores` must be upper case: ":fim" finds
            // "FIM".
            const QString nome = sql.mid(i + 1, j - i - 1).toUpper();
            const auto v = valores.constFind(nome);
            if (v == valores.constEnd())
                throw std::invalid_argument("sem valor para o parâmetro :" + nome.toStdString());
            r.sql += QLatin1Char('?');
            r.valores << *v;
            i = j - 1;
            continue;
        }
        r.sql += c;
    }
    return r;
}

} // namespace fb
