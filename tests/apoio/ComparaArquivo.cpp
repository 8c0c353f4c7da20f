/*
 * Compares two byte arrays exactly and, when they differ, describes the first differing line. Both
 * are cut into lines that keep their ends and compared pair by pair; the unequal pair is shown
 * with CR and LF made visible.
 */
#include "ComparaArquivo.h"

#include "texto/CodificacaoAnsi.h"

#include <QFile>
#include <QList>

QByteArray LeArquivo(const QString &caminho)
{
    QFile f(caminho);
    // The marker text, unlike an empty result, makes a missing file differ even from empty
    // expected bytes, and shows its path.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<arquivo ausente: ") + caminho.toUtf8() + '>';
    return f.readAll();
}

namespace {
// Lines with their ends kept, so a missing or extra CR LF shows as a difference.
QList<QByteArray> linhas(const QByteArray &b)
{
    QList<QByteArray> r;
    qsizetype inicio = 0;
    while (inicio < b.size()) {
        const qsizetype fim = b.indexOf('\n', inicio);
        // A last line without LF runs to the end: "a\nb" gives "a\n" and "b".
        const qsizetype ate = fim < 0 ? b.size() : fim + 1;
        r.append(b.mid(inicio, ate - inicio));
        inicio = ate;
    }
    return r;
}

QString mostra(const QByteArray &linha)
{
    QString t = DeAnsi(linha);
    t.replace(QLatin1String("\r"), QLatin1String("\\r"));
    t.replace(QLatin1String("\n"), QLatin1String("\\n"));
    return QLatin1Char('[') + t + QLatin1Char(']');
}
} // namespace

QString DiferencaBytes(const QByteArray &obtido, const QByteArray &esperado)
{
    if (obtido == esperado)
        return QString();
    const QList<QByteArray> a = linhas(obtido);
    const QList<QByteArray> e = linhas(esperado);
    // Goes to the longer list's end, so surplus lines count as a difference too.
    for (qsizetype i = 0; i < qMax(a.size(), e.size()); ++i) {
        const QByteArray la = i < a.size() ? a.at(i) : QByteArray();
        const QByteArray le = i < e.size() ? e.at(i) : QByteArray();
        if (la == le)
            continue;
        // Counted in bytes: "ab\r\n" against "ab\n" stops at 2, told as column 3.
        qsizetype coluna = 0;
        while (coluna < la.size() && coluna < le.size() && la.at(coluna) == le.at(coluna))
            ++coluna;
        return QStringLiteral("arquivo difere na linha %1, coluna %2 (obtido %3 bytes, esperado %4)\n"
                              "obtido:   %5\nesperado: %6")
            .arg(i + 1)
            .arg(coluna + 1)
            .arg(obtido.size())
            .arg(esperado.size())
            .arg(i < a.size() ? mostra(la) : QStringLiteral("<fim do arquivo>"),
                 i < e.size() ? mostra(le) : QStringLiteral("<fim do arquivo>"));
    }
    return QStringLiteral("arquivo difere");
}
