// Golden bytes of the contract files (CONTRATO, DOTACAO_CON, EVENTO_CON, DOCUMENTO_CON,
// RESPONSAVEL_CON) and of their lots and items (LOTE_CON, ITEM_CON), from one run over the
// procurement fixtures: contract number, days of validity, guarantee, a contract without
// value, which public call counts where, the event lines per term, the documents' digits,
// the period bound of each file, lot sums and the works items; and the vehicle codes.
#include "BancoTeste.h"
#include "banco/BaseDados.h"
#include "texto/CodificacaoAnsi.h"
#include "ComparaArquivo.h"
#include "PainelGravador.h"
#include "licitacon/ExportacaoLicitacon.h"
#include "licitacon/SqlLicitacon.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace licitacon;

namespace {
const QString kCabecalho = QStringLiteral("87612826000110|01/01/2016|30/06/2016|12/12/2026|ORGÃO NÃO AUDITADO|");
} // namespace

class TestContratos : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_saida;
    ResultadoExportacao m_resultado = ResultadoExportacao::Invalido;

private Q_SLOTS:
    // One run for every file: the fixtures end the period on 30/06/2016.
    void initTestCase()
    {
        BANCO_TESTE_INIT("licitacon/cadastros.sql");
        BancoTeste::atual()->executaArquivo(QStringLiteral("licitacon/contratos.sql"), QString::fromUtf8(__FILE__));
        PainelGravador painel;
        ExportacaoLicitacon run(painel, ParametrosTeste());
        EscolhasLicitacon e;
        e.Empresa = QStringLiteral("1");
        e.Caminho = m_saida.path();
        e.Fim = QDate(2016, 6, 30);
        e.Hoje = QDate(2026, 12, 12);
        m_resultado = run.Executa(e);
    }
    void cleanupTestCase() { BANCO_TESTE_CLEANUP(); }

    void arquivos_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QStringList>("registros");
        const QString objeto1 =
            (QStringLiteral("Fornecimento de material de expediente") + QString(520, QLatin1Char('.'))).left(500);

        // Up to the end of the period, by code: 0002/2016 (signed 01/07) is absent.
        // 0001: 0001/2016 is 0001, 365 days, guarantee S, the object cut at 500.
        // 0003: no value 0,00, no start of validity counts from 30/12/1899, CHP from the
        // contract's own public call. 0012: the tender's public call does not count (PRE),
        // a consortium is P. 0020: ESTRANGEIRO null with CODTIP '01' is J.
        QTest::newRow("CONTRATO") << "CONTRATO.txt"
                                  << QStringList{
                                         "12|2016|PRE|0001|2016|C|||J|44555666000177|01/01/2016|31/12/2016|1000,00|"
                                         "05/05/2016|S|365|" + objeto1 + "||N||||||",
                                         "12|2016|CHP|0003|2016|C|||J|22333444000155||30/06/2016|0,00|01/06/2016|N|"
                                         "42551|Serviço de limpeza||N||||||",
                                         "13|2016|PRD|0005|2016|C|||F|P1234567|10/04/2016|10/10/2016|15000,00|"
                                         "10/04/2016|S|183|Reforma da escola||N||||||",
                                         "14|2016|PRE|0012|2016|C|||P|12.345.678/0001-90|01/07/2016|30/06/2017|2345,67|"
                                         "30/06/2016|N|364|Locação de veículos||N||||||",
                                         "7|2015|CNV|0020|2015|C|||J|11222333000181|10/12/2015|10/02/2016|800,50|"
                                         "10/12/2015|N|62|Convite de 2015||N||||||",
                                     };
        // Every contract, by tender year and contract number; no "|" at the end.
        QTest::newRow("DOTACAO_CON") << "DOTACAO_CON.txt"
                                     << QStringList{
                                            "7|2015|CNV|0020|2015|C|2001|10040|339030",
                                            "12|2016|PRE|0001|2016|C|2001|10040|339030",
                                            "12|2016|PRE|0001|2016|C|1002|500|449052",
                                            "15|2016||0002|2016|C|2001|10040|339030",
                                            "14|2016|PRE|0012|2016|C|1002|500|449052",
                                        };
        // Each document of 0001/2016 once per amendment (01, 02) and per endorsement (01):
        // three lines each, none without term; contracts without terms once, with an
        // empty term; the modality from the tender (0003: PRE, 0012: CHP).
        QTest::newRow("EVENTO_CON") << "EVENTO_CON.txt"
                                    << QStringList{
                                           "15|2016||0002|2016|C|30|ASS|01/07/2016||||||",
                                           "12|2016|PRE|0003|2016|C|30|ASS|01/06/2016||||||",
                                           "12|2016|PRE|0001|2016|C|30|ASS|05/05/2016|E|DOE nº 10|01|||",
                                           "12|2016|PRE|0001|2016|C|30|ASS|05/05/2016|E|DOE nº 10|02|||",
                                           "12|2016|PRE|0001|2016|C|31|ADT|20/05/2016|M|Mural da prefeitura|01|||",
                                           "12|2016|PRE|0001|2016|C|31|ADT|20/05/2016|M|Mural da prefeitura|02|||",
                                           "12|2016|PRE|0001|2016|C|30|ASS|05/05/2016|E|DOE nº 10|01|||",
                                           "12|2016|PRE|0001|2016|C|31|ADT|20/05/2016|M|Mural da prefeitura|01|||",
                                           "14|2016|CHP|0012|2016|C|33||30/06/2016||Portal|AP-1|||",
                                       };
        // Model code, document type and file name as digits padded to 10, 3 and 100.
        const QString zeros(100, QLatin1Char('0'));
        QTest::newRow("DOCUMENTO_CON") << "DOCUMENTO_CON.txt"
                                       << QStringList{
                                              "12|2016|PRE|0001|2016|C|0000000030|000|" + zeros.left(95) + "12345|",
                                              "15|2016||0002|2016|C|0000000030|000|" + zeros.left(95) + "22016|",
                                              "12|2016|PRE|0003|2016|C|0000000030|000|" + zeros.left(99) + "3|",
                                              "12|2016|PRE|0001|2016|C|0000000031|012|" + zeros.left(99) + "1|",
                                              "14|2016|CHP|0012|2016|C|0000000033|000|" + zeros + "|",
                                          };
        // Up to the end of the period, by tender; the number as digits only; no "|" at the end.
        QTest::newRow("RESPONSAVEL_CON") << "RESPONSAVEL_CON.txt"
                                         << QStringList{
                                                "7|2015|CNV|0020|2015|C|J|11222333000181|G|10/12/2015|10/02/2016",
                                                "12|2016|PRE|0001|2016|C|J|44555666000177|G|01/01/2016|31/12/2016",
                                                "12|2016|CHP|0003|2016|C|J|22333444000155|G||30/06/2016",
                                                "13|2016|PRD|0005|2016|C|F|1234567|G|10/04/2016|10/10/2016",
                                                "14|2016|PRE|0012|2016|C|P|12345678000190|G|01/07/2016|30/06/2017",
                                            };
        // Sums by lot, the items without lot in one line; the modality from the tender.
        QTest::newRow("LOTE_CON") << "LOTE_CON.txt"
                                  << QStringList{
                                         "12|2016|PRE|0001|2016|C||6,00|",
                                         "12|2016|PRE|0001|2016|C|A|15,00|",
                                         "12|2016|PRE|0001|2016|C|B|200,00|",
                                         "13|2016|PRD|0005|2016|C||15000,00|",
                                         "14|2016|CHP|0012|2016|C||0,00|",
                                     };
        // 4 × 2,5 = 10; works items end with two 0,00; missing values 0,00.
        QTest::newRow("ITEM_CON") << "ITEM_CON.txt"
                                  << QStringList{
                                         "12|2016|PRE|0001|2016|C|A|1|4,00|2,50|10,00|||",
                                         "12|2016|PRE|0001|2016|C|A|2|1,00|5,00|5,00|||",
                                         "12|2016|PRE|0001|2016|C|B|3|2,00|100,00|200,00|||",
                                         "12|2016|PRE|0001|2016|C||4|1,00|3,00|3,00|||",
                                         "12|2016|PRE|0001|2016|C||5|2,00|1,50|3,00|||",
                                         "13|2016|PRD|0005|2016|C||1|1,00|15000,00|15000,00|0,00|0,00|",
                                         "14|2016|CHP|0012|2016|C||7|0,00|0,00|0,00|||",
                                     };
    }
    void arquivos()
    {
        QFETCH(QString, arquivo);
        QFETCH(QStringList, registros);
        QCOMPARE(m_resultado, ResultadoExportacao::Sucesso);
        const QStringList linhas = QStringList{kCabecalho + QString::number(registros.size() + 1)} + registros;
        COMPARA_ARQUIVO(QDir(m_saida.path()).filePath(arquivo),
                        ParaAnsi(linhas.join(QLatin1String("\r\n")) + QLatin1String("\r\n")));
    }

    void veiculoPublicacao_data()
    {
        QTest::addColumn<QVariant>("tipo");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("estado") << QVariant("Diário Oficial do Estado") << "E";
        QTest::newRow("união") << QVariant("Diário Oficial da União") << "U";
        QTest::newRow("município") << QVariant("Diário Oficial do Município") << "O";
        QTest::newRow("grande circulação") << QVariant("Jornal de Grande Circulação") << "J";
        QTest::newRow("regional") << QVariant("Jornal Regional") << "J";
        QTest::newRow("quadro") << QVariant("Quadro de Aviso") << "M";
        QTest::newRow("comparação exata") << QVariant("diário oficial do estado") << "<nulo>";
        QTest::newRow("outro") << QVariant("Site Oficial do Município") << "<nulo>";
        QTest::newRow("sem publicação") << QVariant() << "<nulo>";
    }
    void veiculoPublicacao()
    {
        QFETCH(QVariant, tipo);
        QFETCH(QString, esperado);
        fb::Consulta q(dm->Conexao);
        q.abre(QStringLiteral("select ") + SqlVeiculoPublicacao(QStringLiteral("f"))
                   + QStringLiteral(" from (select cast(? as varchar(40)) as TIPOPUBL from rdb$database) f"),
               {tipo});
        QVERIFY(!q.fim());
        QCOMPARE(q.nulo(0) ? QStringLiteral("<nulo>") : q.texto(0), esperado);
    }
};

QTEST_GUILESS_MAIN(TestContratos)
#include "tst_Contratos.moc"
