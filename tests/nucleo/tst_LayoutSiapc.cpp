// A SIAPC record built from a real row: the writers build its bytes straight from the
// row's columns, and must give what the field kinds give on the columns as read.
#include "BancoTeste.h"
#include "texto/CodificacaoAnsi.h"
#include "siapc/CamposSiapc.h"
#include "siapc/LayoutSiapc.h"

#include <QtTest>

namespace {
// A text shorter than two characters comes back whole. In the layout it runs before the padding:
// "3.3.90.30.00" becomes "00" and fills three positions as "00 ".
QString ultimosDois(const QString &t)
{
    return t.right(2);
}

using enum TipoCampo;
// Every field kind, over columns of every type the writers read.
const LayoutSiapc kTodos{
    {Codigo, 6, "CODIGO"},        {Codigo, 5, "NUMERO"},      {Codigo, 7, "VALOR4"},
    {Zeros, 3},                   {Brancos, 2},               {Fixo, 5, "NSA"},
    {Texto, 8, "FIXO"},           {Texto, 3, "CODIGO", ultimosDois},
    {Descricao, 400, "HISTORICO"}, {Descricao, 12, "HISTORICO"},
    {DataCodigo, 8, "DATA"},      {DataTexto, 10, "DATA"},    {DataCodigo, 8, "MOMENTO"},
    {Valor, 13, "VALOR"},         {ValorComSinal, 11, "VALOR"}, {Sinal, 1, "VALOR"},
    {Valor, 13, "VALOR4"},        {Valor, 13, "REAL_"},       {ValorComSinal, 6, "PEQUENO"},
    {Sinal, 1, "GRANDE"},         {Codigo, 12, "GRANDE"},
    {Elemento, 15, "CODIGO"},     {Recurso, 4, "VINGRUPO,VINCODIGO,FONTE"},
    {ChaveEmpenho, 13, "ANO,NEMPG"},
};

// The same record as the field kinds write it from the columns read as text, amount and date.
QByteArray comoOsCampos(const fb::Leitura &q, const ParametrosCampos &p)
{
    const QString historico = q.texto("HISTORICO");
    // The calls must follow the order and widths of kTodos exactly; a field added to the layout
    // needs its counterpart at the same place here.
    return ParaAnsi(CampoCodigo(q.texto("CODIGO"), 6) + CampoCodigo(q.texto("NUMERO"), 5) +
                    CampoCodigo(q.texto("VALOR4"), 7) + CampoZeros(3) + CampoBrancos(2) +
                    CampoTexto(QStringLiteral("NSA"), 5) + CampoTexto(q.texto("FIXO"), 8) +
                    CampoTexto(ultimosDois(q.texto("CODIGO")), 3) + CampoDescricao(historico, 400) +
                    CampoDescricao(historico, 12) + CampoDataCodigo(q.data("DATA"), 8) +
                    CampoDataTexto(q.data("DATA"), 10) + CampoDataCodigo(q.data("MOMENTO"), 8) +
                    CampoValor(q.decimal("VALOR"), 13) + CampoValorComSinal(q.decimal("VALOR"), 11) +
                    CampoSinal(q.decimal("VALOR")) + CampoValor(q.decimal("VALOR4"), 13) +
                    CampoValor(q.decimal("REAL_"), 13) + CampoValorComSinal(q.decimal("PEQUENO"), 6) +
                    CampoSinal(q.decimal("GRANDE")) + CampoCodigo(q.texto("GRANDE"), 12) +
                    CodigoElemento(p.PARAM_RUBZEROS, q.texto("CODIGO")) +
                    CodigoRecurso(p.PARAM_SIAPC, q.texto("VINGRUPO"), q.texto("VINCODIGO"), q.texto("FONTE")) +
                    CampoTexto(::ChaveEmpenho(q.texto("ANO"), q.texto("NEMPG")), 13));
}

// One column for each type the layout reads: fixed and variable text, three sizes of integer, two
// scales of numeric, a double, a date and a timestamp.
const char *const kTabela = R"(
create table LINHAS (
    ID integer not null primary key,
    CODIGO varchar(20), FIXO char(6), NUMERO integer, PEQUENO smallint, GRANDE bigint,
    VALOR numeric(14,2), VALOR4 numeric(15,4), REAL_ double precision,
    DATA date, MOMENTO timestamp, HISTORICO varchar(700),
    VINGRUPO varchar(5), VINCODIGO varchar(5), FONTE integer, ANO varchar(6), NEMPG integer
))";
} // namespace

// Checks the record builder in two ways: against the field functions, for every row and several
// settings, and against bytes written out by hand for one row. The second matters because the
// first would miss an error that both sides share.
class TestLayoutSiapc : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        BANCO_TESTE_INIT("");
        fb::Conexao &c = BancoTeste::atual()->conexao();
        c.executa(QString::fromLatin1(kTabela));
        // Has 620 characters, which fits the 700 of the column but overflows the 400 of the field,
        // and mixes line breaks, a tab, accented letters and a control character.
        const QString longo = QStringLiteral("Linha\r\ncom\ttab ") + QString(300, QChar(0x00E9)) +
                              QStringLiteral(" - ") + QString(300, QLatin1Char('x')) + QStringLiteral("\x01 ");
        // Row 1 is an ordinary record, row 2 is null in everything but its key, row 3 has negative
        // amounts and far-off dates, and row 4 has empty texts, zeros and large amounts. Values
        // such as 1.0050 and -0.0049 test the rounding to cents.
        const QVariantList linhas[] = {
            {1, "3.3.90.30.00", QString::fromUtf8("Ação"), 42, -7, 9000000000LL, "-1234.50", "1.0050", 2.5,
             QDate(2016, 2, 29), QDateTime(QDate(2016, 3, 1), QTime(10, 0)),
             QString::fromUtf8("Manutenção - elétrica/ \"sala\" nº 5 – 2º andar"), "001", "040", 1040, "2016", 123},
            {2, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}},
            {3, "123456789012345678ab", " ab", -42, 0, -1, "0.00", "-0.0049", -0.125, QDate(1, 1, 1),
             QDateTime(QDate(2999, 12, 31), QTime(0, 0)), longo, "AB", "x9", 0, "16", 1234567},
            {4, "", "", 0, 32767, 0, "99999999999.99", "0.0050", 1e-3, QDate(2026, 12, 13), {},
             QStringLiteral(" \x01 - . / "), "00", "", -5, "", 0},
        };
        // The insert names no columns, so the 17 values must follow the order in kTabela.
        for (const QVariantList &l : linhas)
            c.executa(QStringLiteral("insert into LINHAS values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"), l);
    }
    void cleanup() { BANCO_TESTE_CLEANUP(); }

    // Row by row, with both settings of each code: from the row (streaming cursor), from
    // the rows held in memory (buffered cursor, read through the text readers) and from
    // the field kinds.
    void registroDaLinhaComoOsCampos_data()
    {
        // The first setting reaches the resource code and the second the element code; no other
        // field of the layout depends on them.
        QTest::addColumn<QString>("paramSiapc");
        QTest::addColumn<QString>("rubZeros");
        QTest::newRow("V, 0") << "V" << "0";
        QTest::newRow("F, 000") << "F" << "000";
        QTest::newRow("V, vazio") << "V" << "";
    }
    void registroDaLinhaComoOsCampos()
    {
        QFETCH(QString, paramSiapc);
        QFETCH(QString, rubZeros);
        const ParametrosCampos p{paramSiapc, rubZeros, {}};
        fb::Conexao &c = BancoTeste::atual()->conexao();
        const QString sql = QStringLiteral("select * from LINHAS order by ID");
        fb::Consulta q(c);
        fb::ConsultaBuferizada b(c);
        q.abre(sql);
        b.abre(sql);
        // Built once and used for every row: monta reads whatever row the cursor stands on at that
        // moment.
        const RegistroSiapc daLinha(kTodos, q, p);
        const RegistroSiapc daMemoria(kTodos, b, p);
        int linhas = 0;
        // Both cursors advance together, and the order by ID guarantees they stand on the same
        // record.
        for (; !q.fim(); q.proxima(), b.proxima(), ++linhas) {
            QByteArray r("x"); // the record is appended after what the buffer holds
            daLinha.monta(r);
            // The extra 1 is the "x" already in the buffer, which also shows that monta does not
            // clear it.
            QCOMPARE(r.size(), 1 + kTodos.largura());
            QCOMPARE(r.mid(1), comoOsCampos(q, p));
            QByteArray m;
            daMemoria.monta(m);
            QCOMPARE(m, r.mid(1));
            QCOMPARE(daLinha.monta(), DeAnsi(r.mid(1)));
        }
        // Without this check the test would pass if the cursor returned no rows at all.
        QCOMPARE(linhas, 4);
    }

    // The first row written out, field by field, as the court reads it.
    void bytesDaPrimeiraLinha()
    {
        fb::Consulta q(BancoTeste::atual()->conexao());
        q.abre(QStringLiteral("select * from LINHAS where ID = 1"));
        QByteArray r;
        RegistroSiapc(kTodos, q, ParametrosCampos{}).monta(r);
        // Codes keep their last digits: "3.3.90.30.00" gives 33903000, cut to 903000 in six
        // positions. Amounts are in cents padded with zeros: -1234.50 becomes 0000000123450
        // without a sign and -0000123450 with one, and 1.0050 rounds up to 101. The description
        // loses spaces, accents and punctuation and turns to capitals, but keeps the º.
        const QByteArray esperado = QByteArray("903000") + "00042" + "0010050" + "000" + "  " + "NSA  " +
                                    ParaAnsi(QString::fromUtf8("Ação    ")) + "00 " +
                                    ParaAnsi(QString::fromUtf8("MANUTENCAOELETRICASALANº52ºANDAR")).leftJustified(400) +
                                    ParaAnsi(QString::fromUtf8("MANUTENCAOEL")) + "29022016" + "29022016  " +
                                    "01032016" + "0000000123450" + "-0000123450" + "-" + "0000000000101" +
                                    "0000000000250" + "-00700" + "+" + "009000000000" + "000000033903000" +
                                    "1040" + "0002016000123";
        QCOMPARE(r, esperado);
    }
};

QTEST_GUILESS_MAIN(TestLayoutSiapc)
#include "tst_LayoutSiapc.moc"
