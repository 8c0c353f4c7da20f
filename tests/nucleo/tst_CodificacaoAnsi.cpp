/*
 * Checks the conversion between Unicode text and the single-byte Windows code page, first against
 * known bytes and then as a round trip.
 */
#include "texto/CodificacaoAnsi.h"

#include <QtTest>

class TestCodificacaoAnsi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bytes_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QByteArray>("bytes");
        // The literal is split after \xC7 because the A that follows would be read as another hex
        // digit.
        QTest::newRow("acentos e travessão")
            << QString::fromUtf8("ORÇAMENTÁRIA – Câmara")
            << QByteArray("OR\xC7" "AMENT\xC1" "RIA \x96 C\xE2mara");
        QTest::newRow("euro e aspas curvas") << QString::fromUtf8("€“x”") << QByteArray("\x80\x93x\x94");
        // The emoji takes two UTF-16 units but must give one question mark.
        QTest::newRow("fora da página vira ?") << QString::fromUtf8("a→b😀") << QByteArray("a?b?");
        QTest::newRow("ordinais") << QString::fromUtf8("nº ª") << QByteArray("n\xBA \xAA");
    }
    void bytes()
    {
        QFETCH(QString, texto);
        QFETCH(QByteArray, bytes);
        QCOMPARE(ParaAnsi(texto), bytes);
    }
    void idaEVolta()
    {
        const QString t = QString::fromUtf8("ORÇAMENTÁRIA – Câmara € ÿ");
        QCOMPARE(DeAnsi(ParaAnsi(t)), t);
    }
};

QTEST_APPLESS_MAIN(TestCodificacaoAnsi)
#include "tst_CodificacaoAnsi.moc"
