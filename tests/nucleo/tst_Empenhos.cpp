// Golden bytes of the commitments, settlements and payments files (EMPENHO, LIQUIDAC,
// PAGAMENT) on a small year: fixtures/siapc_movimento.sql.
#include "BancoTeste.h"
#include "ComparaArquivo.h"
#include "PainelGravador.h"
#include "PastaAnterior.h"
#include "banco/BaseDados.h"
#include "texto/CodificacaoAnsi.h"
#include "siapc/GeraArquivoTXT.h"
#include "siapc/LinhasAgrupadas.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A count of zero or less gives an empty string, because that is how the QString fill constructor
// treats it; h depends on this for long texts.
QString b(int n)
{
    return QString(n, QLatin1Char(' '));
}
QString z(int n)
{
    // Zeros fill the numeric fields that have no value, where b fills the text fields.
    return QString(n, QLatin1Char('0'));
}
// A history as the description kind writes it.
QString h(const QString &t)
{
    // The field is 400 characters wide. A text of 21 characters gets 379 spaces; a text over 400
    // gets none and is not cut, so an expected history must fit the field by itself.
    return t + b(400 - int(t.size()));
}

// Both names hold accented letters, so the header comparison also covers their conversion by
// ParaAnsi.
const QString kPrefeitura = QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO");
const QString kCamara = QStringLiteral("CÂMARA MUNICIPAL DE SÃO JOÃO");

QString cabecalho(const QString &cnpj, const QString &fim, const QString &nome)
{
    // The start is fixed at 1 January 2016 and the end date is written twice. The name is padded
    // to 80 by counting characters, so the padding has to happen here, before arquivo turns the
    // text into bytes.
    return cnpj + QStringLiteral("01012016") + fim + fim + nome + b(80 - int(nome.size()));
}

// EMPENHO: organ .. project (fields 1-7), element, resource, key, date, amount, sign,
// creditor, peculiar characteristic, price registration, process, process year, history.
QString empenho(const QString &classificacao, const QString &elemento, const QString &recurso, const QString &chave,
                const QString &data, const QString &valor, const QString &sinal, const QString &credor,
                const QString &cpeculiar, const QString &registroPreco, const QString &processo,
                const QString &anoProcesso, const QString &historico)
{
    // Callers pass each value already at its full width, since only the history is padded here.
    // With a classification of 21 characters, the element starts at offset 21 and the resource at
    // 21 + 15 = 36, the two offsets that parametrosDoElementoEDoRecurso cuts out. Changing a width
    // before them moves both.
    return classificacao + elemento + recurso + z(4) + chave + data + valor + sinal + credor + b(165) + cpeculiar
           + b(2) + registroPreco + b(20) + processo + anoProcesso + h(historico) + QStringLiteral("NSA");
}

// LIQUIDAC: key, settlement, date, amount, sign, history, invoice flag, number, series.
QString liquidacao(const QString &chave, const QString &numero, const QString &data, const QString &valor,
                   const QString &sinal, const QString &historico, const QString &nota, const QString &numeroNota,
                   const QString &serie)
{
    // The blank and zero blocks are fixed parts of the record, the same for each settlement here.
    // The three invoice fields close the line, so the series must keep its trailing spaces: "A" is
    // passed as "A" plus two spaces.
    return chave + numero + data + valor + sinal + b(165) + z(30) + h(historico) + QStringLiteral("X") + z(20) + b(20)
           + z(4) + nota + numeroNota + serie;
}

// PAGAMENT: key, order, date, amount, sign, debit, unit, credit, unit, history, settlement.
QString pagamento(const QString &chave, const QString &ordem, const QString &data, const QString &valor,
                  const QString &sinal, const QString &debito, const QString &unidade, const QString &credito,
                  const QString &historico, const QString &liquidacao)
{
    // The unit is written twice, once after each account, so one argument feeds both places. The
    // settlement number ends the record, after the padded history.
    return chave + ordem + data + valor + sinal + b(120) + b(30) + debito + unidade + credito + unidade + h(historico)
           + liquidacao;
}

// Builds a whole expected file: header, one line per record in the order given, then the trailer.
// The order of the list therefore matters to the comparison.
QByteArray arquivo(const QString &cabecalhoArq, const QStringList &registros)
{
    QString t = cabecalhoArq + QStringLiteral("\r\n");
    for (const QString &r : registros)
        t += r + QStringLiteral("\r\n");
    // The trailer counts the records without the header, zero-filled to ten digits: six records
    // give FINALIZADOR0000000006. No line break follows it, which the endsWith checks below also
    // rely on.
    t += QStringLiteral("FINALIZADOR") + QStringLiteral("%1").arg(registros.size(), 10, 10, QLatin1Char('0'));
    return ParaAnsi(t);
}

// Commitment records of the city hall in the first bimester of 2016, by NEMPG.
const QString kEmp1 = empenho("05011030100010000" "2001", "033903001000001", "1040", "0002016000001", "15012016",
                              "0000000150000", "+", "0000000100", "001", "S", "00000000000000012316", "2016",
                              "COMPRADEMATERIALLOTE2");
// Carried over: organ, unit, programme and element from the previous year's columns.
const QString kEmp2 = empenho("02031030200020000" "2002", "031901101000000", "1040", "0002015000002", "02012016",
                              "0000000080000", "+", "0000000200", "000", "N", "00000000000001234516", "206 ",
                              "NADA INFORMADO");
// The amount keeps plain digits and the minus goes in its own field. This record is expected twice
// in a row wherever it appears, so two equal records must both be written. Without a process, the
// number is twenty zeros and the year is 0000.
const QString kEmp3 = empenho("05011030100010000" "2001", "033903001000001", "1040", "0002016000003", "20022016",
                              "0000000005000", "-", "0000000100", "000", "N", z(20), "0000", "SERVICOSDELIMPEZA");
// Dated 29 February, the last day of the bimester, so it shows that the end of the period is
// included.
const QString kEmp6 = empenho("05012884300000000" "0001", "032902100000000", "1001", "0002016000006", "29022016",
                              "0000000250075", "+", "0000000100", "000", "N", z(20), "0000",
                              "JUROSDADIVIDAPARCELA112");
// Belongs to the chamber: expected when entity 2 or the group is run, and absent from the city
// hall's file.
const QString kEmp7 = empenho("01010103100010000" "2001", "033903914000000", "1040", "0002016000007", "12012016",
                              "0000000040000", "+", "0000000200", "000", "N", z(20), "0000", "DIARIASDEVEREADORES");
// Its payment is kPag16. The commitment is expected in the city hall's file although that payment
// is not, so the unit exclusion must not reach the commitments.
const QString kEmp9 = empenho("06011236100030000" "2003", "033903007000000", "1040", "0002016000009", "02022016",
                              "0000000006000", "+", "0000000100", "000", "N", z(20), "0000", "MERENDAESCOLAR");

// Without an invoice the flag is N, the number is nine zeros and the series three spaces.
const QString kLiq1 = liquidacao("0002016000001", "00000000000000000001", "20012016", "0000000120000", "+",
                                 "LIQUIDACAONF10", "N", "000000000", "   ");
// Settlement 2 has two invoices and gives one record for each. Both records carry the full amount
// of 30000; it is not divided between them.
const QString kLiq2a = liquidacao("0002016000001", "00000000000000000002", "10022016", "0000000030000", "+",
                                  "MATERIALENTREGUE", "S", "000000123", "A  ");
const QString kLiq2b = liquidacao("0002016000001", "00000000000000000002", "10022016", "0000000030000", "+",
                                  "MATERIALENTREGUE", "S", "000000124", "B1 ");
// A reduction has its own settlement number and a minus sign. With it, commitment 1 is settled at
// 120000 + 30000 - 5000 = 145000 of its 150000.
const QString kLiq3 = liquidacao("0002016000001", "00000000000000000003", "15022016", "0000000005000", "-", "AJUSTE",
                                 "N", "000000000", "   ");
// A settlement made in 2016 of a commitment keyed to 2015, the one in kEmp2; the key keeps the
// year of the commitment, not of the settlement.
const QString kLiqResto = liquidacao("0002015000002", "00000000000000000001", "05012016", "0000000080000", "+",
                                     "NADA INFORMADO", "N", "000000000", "   ");
const QString kLiqCamara = liquidacao("0002016000007", "00000000000000000001", "13012016", "0000000040000", "+",
                                      "DIARIAS", "N", "000000000", "   ");

// The debit account expected where the payment has none of its own, as in kPag13.
const QString kDebitoPadrao = QStringLiteral("00000000000213110100");
// The credit accounts are what tells the two shares of order 10 apart, together with their amounts
// of 70000 and 50000.
const QString kConta1 = QStringLiteral("00000111111901000000");
const QString kConta2 = QStringLiteral("00000111111902000000");
// Order 10 split over two accounts.
const QString kPag10a = pagamento("0002016000001", "00000000000000000010", "25012016", "0000000070000", "+",
                                  kDebitoPadrao, "0501", kConta1, "COMPRADEMATERIALLOTE2", "00000000000000000007");
const QString kPag10b = pagamento("0002016000001", "00000000000000000010", "25012016", "0000000050000", "+",
                                  kDebitoPadrao, "0501", kConta2, "COMPRADEMATERIALLOTE2", "00000000000000000007");
// Without a parcel (settlement 1), its own debit account.
const QString kPag12 = pagamento("0002015000002", "00000000000000000012", "06012016", "0000000080000", "+",
                                 "00000218810101000000", "0501", kConta1, "NADA INFORMADO", "00000000000000000001");
// An annulment; empty debit account: the default one.
const QString kPag13 = pagamento("0002016000006", "00000000000000000013", "29022016", "0000000002550", "-",
                                 kDebitoPadrao, "0501", kConta2, "JUROSDADIVIDAPARCELA112", "00000000000000000001");
// Written when the chamber is run by itself and left out when the group is run, so it is the
// record that shows the exclusion depends on who is exported.
const QString kPag15 = pagamento("0002016000007", "00000000000000000015", "14012016", "0000000040000", "+",
                                 "00000211110000000000", "0101", "00000111111903000000", "DIARIASDEVEREADORES",
                                 "00000000000000000001");
// Of the unit without a TABUNIDADE row.
const QString kPag16 = pagamento("0002016000009", "00000000000000000016", "03022016", "0000000006000", "+",
                                 kDebitoPadrao, "0601", kConta1, "MERENDAESCOLAR", "00000000000000000001");

// The payments file orders by commitment number and date only: the shares of one order
// may come in either order, so records with the same key are compared sorted.
QByteArray ordenaEmpates(const QByteArray &conteudo)
{
    QList<QByteArray> linhas = conteudo.split('\n');
    for (qsizetype i = 1; i + 1 < linhas.size();) {
        qsizetype j = i;
        // Extends the run while the next line has the same first 13 bytes, the commitment key, and
        // is not the trailer.
        while (j + 1 < linhas.size() - 1 && linhas.at(j + 1).left(13) == linhas.at(i).left(13))
            ++j;
        // The end of the range is exclusive, hence j + 1. For order 10 the lines agree up to the
        // amount, so the share of 50000 sorts before the one of 70000, whichever was written
        // first.
        std::sort(linhas.begin() + i, linhas.begin() + j + 1);
        i = j + 1;
    }
    return linhas.join('\n');
}
} // namespace

class TestEmpenhos : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_saida;
    QTemporaryDir m_anterior;

    // Runs one export. The code goes into either the group or the entity field, chosen by grupo,
    // and the other keeps its default. The panel comes from the caller, and the generator is made
    // anew on each call, so none of its state passes from one run to the next.
    ResultadoExportacao executa(bool grupo, const QString &codigo, int bimestre, PainelGravador &painel)
    {
        GeraArquivoTXT run(painel, ParametrosTeste());
        EscolhasSiapc escolhas;
        escolhas.Bimestre = bimestre;
        escolhas.PorGrupo = grupo;
        (grupo ? escolhas.Grupo : escolhas.Empresa) = codigo;
        escolhas.Caminho = m_saida.path();
        escolhas.CaminhoAnt = m_anterior.path();
        return run.Executa(escolhas);
    }
    QString saida(const QString &nome) const { return QDir(m_saida.path()).filePath(nome); }

private Q_SLOTS:
    // The previous year's December files the prior-period files read, empty.
    void initTestCase()
    {
        // A failure here stops the whole test class, as Qt Test does not go on after a failed
        // initTestCase.
        QVERIFY(CriaPastaAnteriorVazia(m_anterior.path()));
    }
    void init()
    {
        // Qt Test calls init and cleanup around each data row too, not just each function. The
        // tests that change TABEMPRESA or TCERS_PARAM count on this setup.
        BANCO_TESTE_INIT("siapc_movimento.sql");
    }
    void cleanup()
    {
        BANCO_TESTE_CLEANUP();
    }

    void arquivos_data()
    {
        QTest::addColumn<bool>("grupo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QByteArray>("empenhos");
        QTest::addColumn<QByteArray>("liquidacoes");
        QTest::addColumn<QByteArray>("pagamentos");

        const QString cabPrefeitura = cabecalho("87612826000110", "29022016", kPrefeitura);
        QTest::newRow("prefeitura")
            << false << "1" << arquivo(cabPrefeitura, {kEmp1, kEmp2, kEmp3, kEmp3, kEmp6, kEmp9})
            << arquivo(cabPrefeitura, {kLiq1, kLiq2a, kLiq2b, kLiq3, kLiqResto})
            << arquivo(cabPrefeitura, {kPag10a, kPag10b, kPag12, kPag13});

        // The chamber (type 2): no unit exclusion, so its own unit's payment is written.
        const QString cabCamara = cabecalho("01234567000189", "29022016", kCamara);
        QTest::newRow("câmara") << false << "2" << arquivo(cabCamara, {kEmp7}) << arquivo(cabCamara, {kLiqCamara})
                                << arquivo(cabCamara, {kPag15});

        // The group takes the city hall's identity; with an entity of type 1 in it the
        // chamber-coded unit's payments are left out.
        QTest::newRow("grupo")
            << true << "10" << arquivo(cabPrefeitura, {kEmp1, kEmp2, kEmp3, kEmp3, kEmp6, kEmp7, kEmp9})
            << arquivo(cabPrefeitura, {kLiq1, kLiq2a, kLiq2b, kLiq3, kLiqResto, kLiqCamara})
            << arquivo(cabPrefeitura, {kPag10a, kPag10b, kPag12, kPag13});
    }
    void arquivos()
    {
        QFETCH(bool, grupo);
        QFETCH(QString, codigo);
        QFETCH(QByteArray, empenhos);
        QFETCH(QByteArray, liquidacoes);
        QFETCH(QByteArray, pagamentos);
        {
            PainelGravador painel;
            QCOMPARE(executa(grupo, codigo, 1, painel), ResultadoExportacao::Sucesso);
            COMPARA_ARQUIVO(saida("EMPENHO.txt"), empenhos);
            COMPARA_ARQUIVO(saida("LIQUIDAC.txt"), liquidacoes);
            const QString diferenca =
                DiferencaBytes(ordenaEmpates(LeArquivo(saida("PAGAMENT.txt"))), ordenaEmpates(pagamentos));
            QVERIFY2(diferenca.isEmpty(), qPrintable(diferenca));
        }
        // The settlements grouped by the engine's GROUP BY give the same bytes: with a
        // column in a collation of the language the program does not group them itself.
        dm->Conexao.executa(
            QStringLiteral("create domain SERIE_IDIOMA varchar(3) character set WIN1252 collate WIN_PTBR"));
        dm->Conexao.executa(QStringLiteral("alter table NOTA alter SERIE type SERIE_IDIOMA"));
        dm->Conexao.commit();
        QVERIFY(!OrdemBinaria(dm->Conexao, {QStringLiteral("NOTA.SERIE")}, QStringLiteral("WIN1252")));
        PainelGravador painel;
        QCOMPARE(executa(grupo, codigo, 1, painel), ResultadoExportacao::Sucesso);
        COMPARA_ARQUIVO(saida("LIQUIDAC.txt"), liquidacoes);
    }

    // Without the unit exclusion (an entity that is not of type 1) the payment of a unit
    // without a TABUNIDADE row is written.
    void unidadeSemCodigoSemExclusao()
    {
        // The change must come before the run, which reads the entity's type. Entity 1 is the one
        // exported below.
        dm->Conexao.executa(QStringLiteral("update TABEMPRESA set TIPO = 3 where EMPRESA = 1"));
        PainelGravador painel;
        QCOMPARE(executa(false, "1", 1, painel), ResultadoExportacao::Sucesso);
        const QByteArray p = LeArquivo(saida("PAGAMENT.txt"));
        QVERIFY(p.contains(ParaAnsi(kPag16)));
        // The four payments of the city hall plus kPag16 make five.
        QVERIFY(p.endsWith("FINALIZADOR0000000005"));
    }

    void parametrosDoElementoEDoRecurso()
    {
        // Without this row the same commitment has element 033903001000001 and resource 1040, as
        // kEmp1 shows.
        dm->Conexao.executa(QStringLiteral("insert into TCERS_PARAM (SIAPC, RUBZEROS) values ('F', '00')"));
        PainelGravador painel;
        QCOMPARE(executa(false, "1", 1, painel), ResultadoExportacao::Sucesso);
        const QList<QByteArray> linhas = LeArquivo(saida("EMPENHO.txt")).split('\n');
        // "00" + 33903001000001 cut to 15; the resource is the allocation's source 1.
        QCOMPARE(linhas.at(1).mid(21, 15), QByteArray("003390300100000"));
        // The resource follows the 15 characters of the element: 21 + 15 = 36.
        QCOMPARE(linhas.at(1).mid(36, 4), QByteArray("0001"));
    }

    void bimestreSeguinteIncluiOsPosteriores()
    {
        PainelGravador painel;
        // The period grows from the start of the year instead of moving on: the header still
        // begins on 1 January and ends on 30 April. Each file keeps its first-bimester records and
        // gains one, so the counts go from 6, 5 and 4 to 7, 6 and 5.
        QCOMPARE(executa(false, "1", 2, painel), ResultadoExportacao::Sucesso);
        const QByteArray e = LeArquivo(saida("EMPENHO.txt"));
        QVERIFY(e.startsWith("87612826000110" "01012016" "30042016" "30042016"));
        QVERIFY(e.endsWith("FINALIZADOR0000000007"));
        QVERIFY(LeArquivo(saida("LIQUIDAC.txt")).endsWith("FINALIZADOR0000000006"));
        QVERIFY(LeArquivo(saida("PAGAMENT.txt")).endsWith("FINALIZADOR0000000005"));
    }
};

// The guiless main makes a QCoreApplication, so no display is needed. The .moc include belongs
// here because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestEmpenhos)
#include "tst_Empenhos.moc"
