/*
 * Converts between Qt's UTF-16 text and Windows-1252 bytes, with one table for 0x80 to 0x9F
 * serving both directions. ParaAnsi sends what is not plain ASCII through paraByte and shrinks its
 * buffer at the end; DeAnsi looks bytes up by position in the same table. No function keeps state
 * between calls.
 */
#include "texto/CodificacaoAnsi.h"

#include <QList>
#include <array>

namespace {
// 0x80..0x9F of Windows-1252; 0 marks the five unassigned bytes.
constexpr std::array<char16_t, 32> kFaixa80 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char paraByte(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (int i = 0; i < 32; ++i)
        if (kFaixa80[i] != 0 && kFaixa80[i] == c)
            return char(0x80 + i);
    // U+0080 to U+009F end here too, since the first test leaves them out.
    return '?';
}
} // namespace

QByteArray ParaAnsi(const QString &texto)
{
    // One byte per character written straight into the buffer: every record of a
    // court file passes here.
    QByteArray saida(texto.size(), Qt::Uninitialized);
    char *d = saida.data();
    const QChar *s = texto.constData();
    const qsizetype n = texto.size();
    qsizetype j = 0;
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = s[i].unicode();
        // A surrogate pair is two QChars but one character, so it yields one byte and j falls
        // behind i; an unpaired half becomes "?".
        if (QChar::isHighSurrogate(c) && i + 1 < n && s[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(s[i], s[i + 1]);
            ++i;
        }
        d[j++] = c < 0x80 ? char(c) : paraByte(c);
    }
    saida.truncate(j);
    return saida;
}

QString DeAnsi(const QByteArray &bytes)
{
    QString saida;
    saida.reserve(bytes.size());
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        if (u >= 0x80 && u <= 0x9F) {
            const char16_t c = kFaixa80[u - 0x80];
            saida.append(c ? QChar(c) : QChar(u));
        } else {
            saida.append(QChar(u));
        }
    }
    return saida;
}

// The view points into the caller's bytes, which must outlive it.
QByteArrayView SemBrancosFinais(QByteArrayView bytes)
{
    qsizetype n = bytes.size();
    while (n > 0 && bytes[n - 1] == ' ')
        --n;
    return bytes.first(n);
}
