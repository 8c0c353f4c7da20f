#pragma once
// Golden-byte comparison of a written court file: empty when the bytes are equal,
// otherwise the first differing line (1-based) and column with both lines, so a failing
// test says where the file went wrong.
#include <QByteArray>
#include <QString>

QByteArray LeArquivo(const QString &caminho);
QString DiferencaBytes(const QByteArray &obtido, const QByteArray &esperado);

// QVERIFY2 over DiferencaBytes of a file and the expected bytes.
#define COMPARA_ARQUIVO(caminho, esperado)                                                         \
    do {                                                                                            \
        const QString diferenca_ = DiferencaBytes(LeArquivo(caminho), (esperado));                  \
        QVERIFY2(diferenca_.isEmpty(), qPrintable(diferenca_));                                     \
    } while (false)
