// The single-value checks of the court's files: dates in both forms, CPF and CNPJ check
// digits, the bytes of a line.
#include "verificacao/ValidaCampos.h"

#include <QtTest>

using namespace verificacao;

// Qt Test pairs each slot with its `_data` twin: the twin fills a table, then the slot runs once
// per row and fetches the columns by name. A column's name and type must therefore match in
// `addColumn` and `QFETCH`, and a new case is just a new row.
class TestValidaCampos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void datas_data()
    {
        QTest::addColumn<QByteArray>("ddmmaaaa");
        QTest::addColumn<QByteArray>("barras");
        // A valid date is packed as year * 10000 + month * 100 + day, so 15/03/2026 gives
        // 20260315.
        QTest::addColumn<int>("esperada"); // 0: not a date
        QTest::newRow("comum") << QByteArray("15032026") << QByteArray("15/03/2026") << 20260315;
        QTest::newRow("29/02 bissexto") << QByteArray("29022024") << QByteArray("29/02/2024") << 20240229;
        QTest::newRow("29/02 não bissexto") << QByteArray("29022026") << QByteArray("29/02/2026") << 0;
        // 1900 divides by 100 but not by 400, so it has no 29 February; 2000 divides by 400 and
        // has one.
        QTest::newRow("29/02/1900") << QByteArray("29021900") << QByteArray("29/02/1900") << 0;
        QTest::newRow("29/02/2000") << QByteArray("29022000") << QByteArray("29/02/2000") << 20000229;
        QTest::newRow("31/02") << QByteArray("31022026") << QByteArray("31/02/2026") << 0;
        QTest::newRow("31/04") << QByteArray("31042026") << QByteArray("31/04/2026") << 0;
        QTest::newRow("mês 13") << QByteArray("01132026") << QByteArray("01/13/2026") << 0;
        QTest::newRow("dia zero da data nula") << QByteArray("30121899") << QByteArray("30/12/1899") << 18991230;
        QTest::newRow("zeros") << QByteArray("00000000") << QByteArray("00/00/0000") << 0;
        QTest::newRow("brancos") << QByteArray("        ") << QByteArray("          ") << 0;
        QTest::newRow("curta") << QByteArray("1503202") << QByteArray("15/03/202") << 0;
        // Only the slashed form may carry a time, so the first column stays empty from here on.
        // The time is checked but left out of the result: a bad or incomplete one turns the whole
        // value into 0.
        QTest::newRow("com hora") << QByteArray() << QByteArray("09/02/2026 09:00:00") << 20260209;
        QTest::newRow("hora 24") << QByteArray() << QByteArray("09/02/2026 24:00:00") << 0;
        QTest::newRow("hora sem segundos") << QByteArray() << QByteArray("09/02/2026 09:00") << 0;
        QTest::newRow("traços") << QByteArray() << QByteArray("09-02-2026") << 0;
    }
    void datas()
    {
        QFETCH(QByteArray, ddmmaaaa);
        QFETCH(QByteArray, barras);
        QFETCH(int, esperada);
        // An empty first column means the row has no compact form, not that an empty string is
        // being tested.
        if (!ddmmaaaa.isEmpty())
            QCOMPARE(DataDDMMAAAA(ddmmaaaa), esperada);
        QCOMPARE(DataBarras(barras), esperada);
    }

    void documentos_data()
    {
        QTest::addColumn<QByteArray>("numero");
        QTest::addColumn<bool>("cpf");
        QTest::addColumn<bool>("cnpj");
        QTest::newRow("CNPJ") << QByteArray("87613048000153") << false << true;
        QTest::newRow("CNPJ, primeiro dígito") << QByteArray("87613048000163") << false << false;
        QTest::newRow("CNPJ, segundo dígito") << QByteArray("87613048000154") << false << false;
        QTest::newRow("outro CNPJ") << QByteArray("11222333000181") << false << true;
        QTest::newRow("CPF") << QByteArray("44606779039") << true << false;
        QTest::newRow("CPF, último dígito") << QByteArray("44606779038") << false << false;
        // The first nine digits weighted 10 down to 2 add up to 210, and 2100 mod 11 is 10, which
        // has to be written as check digit 0.
        QTest::newRow("CPF com dígito 0 pelo resto 10") << QByteArray("12345678909") << true << false;
        QTest::newRow("CPF com zeros à frente") << QByteArray("00000000191") << true << false;
        // Repeated digits satisfy the check-digit sums (eleven ones give 1 and 1), so they need a
        // refusal of their own.
        QTest::newRow("todos iguais") << QByteArray("11111111111") << false << false;
        QTest::newRow("CNPJ todos iguais") << QByteArray("00000000000000") << false << false;
        // The same digits as the valid CPF above: punctuation is refused, not stripped.
        QTest::newRow("pontuado") << QByteArray("446.067.790-39") << false << false;
        QTest::newRow("vazio") << QByteArray() << false << false;
    }
    void documentos()
    {
        QFETCH(QByteArray, numero);
        QFETCH(bool, cpf);
        QFETCH(bool, cnpj);
        // Both checks see every number, so a valid CPF must also fail as a CNPJ and the reverse.
        QCOMPARE(CpfValido(numero), cpf);
        QCOMPARE(CnpjValido(numero), cnpj);
    }

    void bytes_data()
    {
        QTest::addColumn<QByteArray>("linha");
        // Zero-based position of the first refused byte, or -1 when the whole line is accepted.
        QTest::addColumn<int>("invalido");
        QTest::newRow("acentos do Windows-1252") << QByteArray("S\xc3O JO\xc3O \x80 \x9f \xff") << -1;
        QTest::newRow("tabulação") << QByteArray("AB\tC") << 2;
        QTest::newRow("CR") << QByteArray("ABC\rD") << 3;
        QTest::newRow("DEL") << QByteArray("A\x7f") << 1;
        // Windows-1252 assigns no character to 0x81 or 0x9D, unlike 0x80 and 0x9F in the first
        // row.
        QTest::newRow("0x81") << QByteArray("A\x81") << 1;
        QTest::newRow("0x9D") << QByteArray("\x9d") << 0;
        // The explicit length keeps the NUL and the C; without it the array would end at "AB".
        QTest::newRow("nulo") << QByteArray("AB\0C", 4) << 2;
        // Past the first eight bytes, which are looked at eight at a time: the edges of plain ASCII.
        QTest::newRow("espaço e til, longa") << QByteArray("  ~~ ~ ~ ~~~~    ~~~~ABCDEFGHIJKLMNOPQRSTUVWXYZ") << -1;
        QTest::newRow("0x1F no segundo bloco") << QByteArray("ABCDEFGHIJ\x1fK") << 10;
        QTest::newRow("DEL depois do til") << QByteArray("ABCDEFGHIJKLMNO~\x7f") << 16;
        // Eight letters and seven spaces put the bad byte at 15, the last of the second block of
        // eight.
        QTest::newRow("0x81 no fim do bloco") << QByteArray("ABCDEFGH       \x81") << 15;
        // The accent at 10 is valid, so the search must go on past it to the CR at 22.
        QTest::newRow("acento e depois CR") << QByteArray("ABCDEFGHIJ\xe9KLMNOPQRSTU\rV") << 22;
    }
    void bytes()
    {
        QFETCH(QByteArray, linha);
        QFETCH(int, invalido);
        QCOMPARE(PrimeiroInvalido(linha), invalido);
    }
};

QTEST_GUILESS_MAIN(TestValidaCampos)
#include "tst_ValidaCampos.moc"
