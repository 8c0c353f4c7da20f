// Numbers, sizes, durations and dates as the user reads them: the Brazilian forms under
// any locale of the process.
#include "texto/Decimal.h"
#include "texto/FormatosExibicao.h"

#include <QLocale>
#include <QtTest>

// Each slot with a _data partner runs once per row, and the row names are what a failure reports.
// The expected texts are literals, so grouping, decimal comma and rounding are checked without a
// second formatter.
class TestFormatosExibicao : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after every row. tamanho leaves the default locale on German, or on
    // whichever locale failed, and that must not reach the next test.
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    void tamanho_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("texto");
        QTest::newRow("12,5 KB") << qint64(12800) << "12,5 KB";
        // 141 / 1024 = 0.1377, rounded to two decimals.
        QTest::newRow("arquivo vazio do SIAPC") << qint64(141) << "0,14 KB";
        QTest::newRow("exato") << qint64(1024) << "1 KB";
        // 1535 / 1024 = 1.499, which rounds to 1,50; the KB form then drops the trailing zero.
        QTest::newRow("arredonda para cima") << qint64(1535) << "1,5 KB";
        QTest::newRow("milhar") << qint64(1396715) << "1.363,98 KB";
        // The unit is chosen from the bytes, before rounding: one byte under 10 MB is still KB,
        // although 10239.999 is shown as 10.240.
        QTest::newRow("abaixo de 10 MB") << qint64(10 * 1024 * 1024 - 1) << "10.240 KB";
        // Unlike KB, the MB form keeps its single decimal even when it is zero.
        QTest::newRow("10 MB") << qint64(10 * 1024 * 1024) << "10,0 MB";
        QTest::newRow("grande") << qint64(128345293) << "122,4 MB";
        QTest::newRow("zero") << qint64(0) << "0 KB";
    }
    void tamanho()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, texto);
        // The locales differ in their separators: the US one groups with a comma and uses a
        // decimal point, the reverse of the expected text.
        for (const QLocale &l : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German)}) {
            QLocale::setDefault(l);
            QCOMPARE(FormataTamanho(bytes), texto);
        }
    }

    void numeros_data()
    {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("contagem");
        QTest::newRow("um") << qint64(1) << "1" << "1 registro";
        QTest::newRow("zero") << qint64(0) << "0" << "0 registros";
        QTest::newRow("centenas") << qint64(999) << "999" << "999 registros";
        QTest::newRow("milhar") << qint64(7831) << "7.831" << "7.831 registros";
        QTest::newRow("milhões") << qint64(1550000) << "1.550.000" << "1.550.000 registros";
        QTest::newRow("negativo") << qint64(-1250) << "-1.250" << "-1.250 registros";
        // This value has no positive counterpart in qint64, so a formatter that negates first and
        // then groups the digits would overflow here.
        QTest::newRow("o menor") << std::numeric_limits<qint64>::min() << "-9.223.372.036.854.775.808"
                                 << "-9.223.372.036.854.775.808 registros";
    }
    void numeros()
    {
        QFETCH(qint64, n);
        QFETCH(QString, numero);
        QFETCH(QString, contagem);
        QCOMPARE(FormataNumero(n), numero);
        QCOMPARE(FormataContagem(n, QStringLiteral("registro"), QStringLiteral("registros")), contagem);
    }

    void valores_data()
    {
        QTest::addColumn<qint64>("centavos");
        QTest::addColumn<QString>("texto");
        QTest::newRow("zero") << qint64(0) << "0,00";
        QTest::newRow("centavos negativos") << qint64(-725) << "-7,25";
        QTest::newRow("milhar") << qint64(123456) << "1.234,56";
        QTest::newRow("sem milhar") << qint64(99999) << "999,99";
        QTest::newRow("milhões negativos") << qint64(-123456789012) << "-1.234.567.890,12";
    }
    void valores()
    {
        QFETCH(qint64, centavos);
        QFETCH(QString, texto);
        QCOMPARE(FormataValor(Decimal(centavos, 2)), texto);
        // The same amount with three decimal places: 123456 becomes 1234560 at scale 3, still
        // 1.234,56.
        QCOMPARE(FormataValor(Decimal(centavos * 10, 3)), texto);
    }

    void quantias_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("milhar") << "1250" << "1.250,00";
        QTest::newRow("centavos") << "0.05" << "0,05";
        QTest::newRow("negativo") << "-369219.73" << "-369.219,73";
        // A tie rounds away from zero. As a binary double 1.005 lies just below the tie and would
        // give 1,00.
        QTest::newRow("arredonda") << "1.005" << "1,01";
        // An amount that rounds to zero loses its minus sign.
        QTest::newRow("zero negativo arredondado") << "-0.001" << "0,00";
    }
    void quantias()
    {
        QFETCH(QString, valor);
        QFETCH(QString, texto);
        bool ok = false;
        const Decimal d = Decimal::deTexto(valor, &ok);
        QVERIFY(ok);
        QCOMPARE(FormataValor(d), texto);
    }

    void outros()
    {
        QCOMPARE(FormataData(QDate(2027, 1, 4)), QStringLiteral("04/01/2027"));
        QCOMPARE(FormataData(QDate()), QString());
        QCOMPARE(FormataSegundos(0), QStringLiteral("0,0 s"));
        QCOMPARE(FormataSegundos(449), QStringLiteral("0,4 s"));
        // 88350 ms is 88.35 s, and the half goes up.
        QCOMPARE(FormataSegundos(88350), QStringLiteral("88,4 s"));
        QCOMPARE(FormataSegundos(1234567), QStringLiteral("1.234,6 s"));
        QCOMPARE(FormataMegabytes(9332326), QStringLiteral("8,9 MB"));
    }
};

QTEST_GUILESS_MAIN(TestFormatosExibicao)
#include "tst_FormatosExibicao.moc"
