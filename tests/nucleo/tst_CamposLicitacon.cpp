// The LICITACON field kinds that do not need a database: dates, amounts, trimming,
// the header line and the proposed end of the period.
#include "firebird/Firebird.h"
#include "texto/CodificacaoAnsi.h"
#include "licitacon/CamposLicitacon.h"

#include <QtTest>

using namespace licitacon;

// Checks the functions that turn database values into LICITACON text, each against a table of
// inputs and expected strings. Dates and amounts go in as QVariant, the form a query result takes,
// so nulls, plain numbers and text are covered next to the native types. The header test then
// checks a whole line built from such pieces, first as text and then as bytes. No state is shared,
// so the tests can run in any order.
class TestCamposLicitacon : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void data_data();
    void data();
    void valor_data();
    void valor();
    void apara_data();
    void apara();
    void cabecalho();
    void fimProposto_data();
    void fimProposto();
};

void TestCamposLicitacon::data_data()
{
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("data") << QVariant(QDate(2016, 3, 7)) << "07/03/2016";
    // A time of exactly midnight is left out, so a date-time column holding only a date prints
    // like a date.
    QTest::newRow("meia-noite") << QVariant(QDateTime(QDate(2016, 12, 31), QTime(0, 0))) << "31/12/2016";
    QTest::newRow("com hora") << QVariant(QDateTime(QDate(2016, 1, 2), QTime(14, 5, 9))) << "02/01/2016 14:05:09";
    // One second past midnight is enough to bring the full time back.
    QTest::newRow("um segundo") << QVariant(QDateTime(QDate(2016, 1, 2), QTime(0, 0, 1))) << "02/01/2016 00:00:01";
    QTest::newRow("nulo") << QVariant() << "";
    // This variant has a type but a null value, unlike the untyped one above; both must give an
    // empty text.
    QTest::newRow("data nula") << QVariant(QMetaType::fromType<QDate>()) << "";
}

void TestCamposLicitacon::data()
{
    QFETCH(QVariant, valor);
    QFETCH(QString, esperado);
    QCOMPARE(TextoData(valor), esperado);
}

void TestCamposLicitacon::valor_data()
{
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("esperado");
    // Decimal takes the unscaled digits and the number of decimal places: 12345 with 1 place is
    // 1234.5, printed with two places.
    QTest::newRow("uma casa") << QVariant::fromValue(Decimal(12345, 1)) << "1234,50";
    QTest::newRow("nulo") << QVariant() << "0,00";
    QTest::newRow("negativo") << QVariant::fromValue(Decimal(-725, 2)) << "-7,25";
    QTest::newRow("quatro casas") << QVariant::fromValue(Decimal(125005, 4)) << "12,50";
    // 1005 with 3 places is 1.005, and the half cent rounds up to 1,01. Going through a double
    // would give 1,00, since the nearest double lies just below 1.005.
    QTest::newRow("meio centavo") << QVariant::fromValue(Decimal(1005, 3)) << "1,01";
    QTest::newRow("inteiro") << QVariant(qlonglong(12)) << "12,00";
    QTest::newRow("sem milhar") << QVariant::fromValue(Decimal(123456789012, 2)) << "1234567890,12";
    QTest::newRow("real") << QVariant(2.5) << "2,50";
    // Text is read with a point as decimal separator, while the output uses a comma.
    QTest::newRow("texto") << QVariant(QStringLiteral("10.5")) << "10,50";
    QTest::newRow("texto vazio") << QVariant(QString()) << "0,00";
}

void TestCamposLicitacon::valor()
{
    QFETCH(QVariant, valor);
    QFETCH(QString, esperado);
    QCOMPARE(TextoValor(valor), esperado);
}

void TestCamposLicitacon::apara_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("brancos") << "  0012  " << "0012";
    QTest::newRow("controle") << "\t12\r\n" << "12";
    QTest::newRow("meio fica") << " a b " << "a b";
    QTest::newRow("vazio") << "   " << "";
}

void TestCamposLicitacon::apara()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(Apara(texto), esperado);
}

void TestCamposLicitacon::cabecalho()
{
    const QString c = MontaCabecalho(QStringLiteral("12345678000190"), QStringLiteral("2016"), QDate(2016, 6, 30),
                                     QDate(2026, 12, 12));
    // The period starts on 1 January of the given year. The offset 48 used below skips the 14
    // digits and their bar (15) and three dates of 10 characters with their bars (33), leaving the
    // name field.
    QCOMPARE(c, QStringLiteral("12345678000190|01/01/2016|30/06/2016|12/12/2026|ORGÃO NÃO AUDITADO|"));
    // One byte per character in the court's code page.
    QCOMPARE(ParaAnsi(c).mid(48), QByteArray("ORG\xC3O N\xC3O AUDITADO|"));
    // A CNPJ kept with punctuation or short still gives 14 digits.
    QVERIFY(MontaCabecalho(QStringLiteral("1.234/0001-9"), QStringLiteral("2016"), QDate(2016, 6, 30),
                           QDate(2016, 7, 1))
                .startsWith(QLatin1String("00000123400019|")));
}

void TestCamposLicitacon::fimProposto_data()
{
    QTest::addColumn<QDate>("hoje");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QDate>("esperado");
    // The proposed end is the earlier of today and 31 December of the given year.
    QTest::newRow("dentro do ano") << QDate(2026, 5, 14) << "2026" << QDate(2026, 5, 14);
    QTest::newRow("último dia") << QDate(2026, 12, 31) << "2026" << QDate(2026, 12, 31);
    QTest::newRow("ano fechado") << QDate(2027, 2, 3) << "2026" << QDate(2026, 12, 31);
    QTest::newRow("ano futuro") << QDate(2026, 5, 14) << "2027" << QDate(2026, 5, 14);
    // A year that can't be read sets no limit, so today is proposed.
    QTest::newRow("ano inválido") << QDate(2026, 5, 14) << "" << QDate(2026, 5, 14);
}

void TestCamposLicitacon::fimProposto()
{
    QFETCH(QDate, hoje);
    QFETCH(QString, ano);
    QFETCH(QDate, esperado);
    QCOMPARE(FimProposto(hoje, ano), esperado);
}

QTEST_GUILESS_MAIN(TestCamposLicitacon)
#include "tst_CamposLicitacon.moc"
