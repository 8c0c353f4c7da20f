// Golden bytes of the nine files that hang off the tenders (LICITANTE, DOTACAO_LIC,
// EVENTO_LIC, DOCUMENTO_LIC, LOTE, ITEM, PROPOSTA, LOTE_PROP, ITEM_PROP) on one small
// year, written by one run: bidders' condition (both spellings of the invited-and-absent
// text), qualification and preference; allocations cut to six digits with no final "|";
// events and documents of tender models only, with their vehicle codes and the
// adjudication date; the three branches of the item base with their lot numbers and
// descriptions, lot results and quotation suppliers; item numbers in a global award;
// works fields; proposal dates and results; a tender after the period present only in
// the files that are not bounded by it.
#include "BancoTeste.h"
#include "texto/CodificacaoAnsi.h"
#include "ComparaArquivo.h"
#include "PainelGravador.h"
#include "licitacon/ExportacaoLicitacon.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace licitacon;

namespace {
const QString kCabecalho = QStringLiteral("87612826000110|01/01/2016|30/06/2016|12/12/2026|ORGÃO NÃO AUDITADO|");

// Fields 12-21 of an item that is not of a works tender.
const QString kItemSemObra = QStringLiteral("||||||||||");
// The same fields of a works tender dated 01/05/2016.
const QString kItemObra = QStringLiteral("01/05/2016|0,00||1|COTACAO||||0,00|0,00|");
} // namespace

class TestDetalhesLicitacao : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<BancoTeste> m_banco;
    QTemporaryDir m_saida;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_saida.isValid());
        m_banco = std::make_unique<BancoTeste>();
        m_banco->executaArquivo(QStringLiteral("licitacon/propostas.sql"), QString::fromUtf8(__FILE__));
        PainelGravador painel;
        ExportacaoLicitacon run(painel, ParametrosTeste());
        EscolhasLicitacon e;
        e.Empresa = QStringLiteral("1");
        e.Caminho = m_saida.path();
        e.Fim = QDate(2016, 6, 30);
        e.Hoje = QDate(2026, 12, 12);
        QCOMPARE(run.Executa(e), ResultadoExportacao::Sucesso);
    }
    void cleanupTestCase() { m_banco.reset(); }

    void arquivo_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QStringList>("registros");

        // Tenders up to the end of the period only (34 is later); tender by tender, by
        // document type. TP_CONDICAO: CEP (small letters too), CNP for both spellings,
        // NCP, nothing for any other text; STATUS 'A' is H, 'I' stays; the preference
        // only for EPP, ME, MEI that claim it.
        QTest::newRow("LICITANTE") << "LICITANTE.txt"
                                   << QStringList{
                                          "31|2016|PRE|E|P1234567|||NCP|H|N|",
                                          "31|2016|PRE|F|12345678909|||CNP|I|S|",
                                          "31|2016|PRE|J|11222333000181|||CEP|H|N|",
                                          "31|2016|PRE|P|33444555000166|||CNP||S|",
                                          "32|2016|PRE|J|11222333000181|||CEP|H|S|",
                                          "32|2016|PRE|P|33444555000166||||H|N|",
                                          "35|2016|CNV|F|12345678909|||CEP|H|N|",
                                      };

        // One line per tender and allocation, the tender after the period included;
        // 3 3 90 + element 3016 gives 339030; no "|" after the last field.
        QTest::newRow("DOTACAO_LIC") << "DOTACAO_LIC.txt"
                                     << QStringList{
                                            "31|2016|PRE|2001|0001|339030",
                                            "32|2016|PRE|1005|1001|449051",
                                            "32|2016|PRE|2001|0001|339030",
                                            "33|2016|PRP|1005|1001|449051",
                                            "34|2016|PRD|2001|0001|339030",
                                        };

        // Models of tenders only (the contract's and the protocol's are left out); the
        // classification ABE.PUB.EDT split into phase and event; the vehicle of the
        // publication (none for a vehicle the court does not code, nor without a
        // publication); the author is the tender's person; the adjudication date.
        QTest::newRow("EVENTO_LIC")
            << "EVENTO_LIC.txt"
            << QStringList{
                   "31|2016|PRE|1|ABE|PUB|01/03/2016|E|Aviso de pregão 1/2016|J|87612826000110|20/03/2016|D|",
                   "31|2016|PRE|4|||02/03/2016|||J|87612826000110|20/03/2016|D|",
                   "31|2016|PRE|3|JUL|RES|15/03/2016|J|Resultado do pregão 1/2016|J|87612826000110|20/03/2016|D|",
                   "32|2016|PRE|2|INT|ELA|28/03/2016|U|Aviso de pregão 2/2016|J|87612826000110||D|",
                   "32|2016|PRE|1|ABE|PUB|01/04/2016|O|Aviso de pregão 2/2016|J|87612826000110||D|",
                   "33|2016|PRP|1|ABE|PUB|01/05/2016||Aviso no sítio|E|P1234567|10/05/2016|D|",
                   "33|2016|PRP|3|JUL|RES|05/05/2016|||E|P1234567|10/05/2016|D|",
                   "34|2016|PRD|1|ABE|PUB|01/08/2016|M|Aviso de dispensa|J|87612826000110||D|",
               };

        // The same documents; the person is the document's own.
        QTest::newRow("DOCUMENTO_LIC") << "DOCUMENTO_LIC.txt"
                                       << QStringList{
                                              "31|2016|PRE|EDT|edital_31.pdf|ABE|1|J|87612826000110|",
                                              "31|2016|PRE||parecer_31.pdf||4|J|87612826000110|",
                                              "31|2016|PRE|ATA|ata_31.pdf|JUL|3|J|11222333000181|",
                                              "32|2016|PRE|TRF|tr_32.pdf|INT|2|J|87612826000110|",
                                              "32|2016|PRE|EDT|edital_32.pdf|ABE|1|J|87612826000110|",
                                              "33|2016|PRP|EDT|edital_33.pdf|ABE|1|J|87612826000110|",
                                              "33|2016|PRP|ATA|ata_33.pdf|JUL|3|F|12345678909|",
                                              "34|2016|PRD|EDT|edital_34.pdf|ABE|1|J|87612826000110|",
                                          };

        // Global without lots: lot 1 "Proposta para todos os itens", awarded. By lots:
        // not awarded, accepted when not said; no quotation: P without number. By item:
        // the item without lot is its own lot, numbered in the session and named by its
        // product; two suppliers give two lots; a pending award has no result.
        QTest::newRow("LOTE") << "LOTE.txt"
                              << QStringList{
                                     "31|2016|PRE|1|Proposta para todos os itens|||A|J|11222333000181|J|11222333000181|",
                                     "32|2016|PRE|A|LOTE A - PAPELARIA|||S|P||P||",
                                     "32|2016|PRE|B|LOTE B - CONSTRUÇÃO|||N|P||P||",
                                     "33|2016|PRP|2|PINTURA||||P||P||",
                                     "33|2016|PRP|5|CIMENTO SC|||A|F|12345678909|F|12345678909|",
                                     "33|2016|PRP|5|CIMENTO SC|||A|J|11222333000181|J|11222333000181|",
                                     "34|2016|PRD|1|PAPEL A4 RESMA|||N|P||P||",
                                 };

        // Item numbers of a global award are the items' own; quantity 12 is 12,00; the
        // works tender carries its reference date, 0,00, 1 and COTACAO; the budget type
        // E for global awards, M or S by item.
        QTest::newRow("ITEM")
            << "ITEM.txt"
            << QStringList{
                   "31|2016|PRE|1|1|1|PAPEL A4|12,00|RESMA|25,50|306,00|" + kItemSemObra
                       + "E|||J|11222333000181|J|11222333000181|",
                   "31|2016|PRE|1|2|2|SERVIÇO DE PINTURA|50,00|M2|30,00|1500,00|" + kItemSemObra
                       + "E|||J|11222333000181|J|11222333000181|",
                   "32|2016|PRE|A|1|1|PAPEL A4|12,00|RESMA|25,50|306,00|" + kItemSemObra + "E|||P||P||",
                   "32|2016|PRE|B|2|2|CIMENTO|100,00|SC|40,00|4000,00|" + kItemSemObra + "E|||P||P||",
                   "33|2016|PRP|2|6|6|SERVIÇO DE PINTURA|50,00|M2|30,00|1500,00|" + kItemObra + "S|||P||P||",
                   "33|2016|PRP|5|5|5|CIMENTO|100,00|SC|40,00|4000,00|" + kItemObra + "M|||F|12345678909|F|12345678909|",
                   "33|2016|PRP|5|5|5|CIMENTO|100,00|SC|40,00|4000,00|" + kItemObra
                       + "M|||J|11222333000181|J|11222333000181|",
                   "34|2016|PRD|1|1|1|PAPEL A4|12,00|RESMA|25,50|306,00|" + kItemSemObra + "M|||P||P||",
               };

        // Up to the end of the period; the date of the last session (with its time when
        // not midnight), none without sessions; CODTIP '03' has no type here.
        QTest::newRow("PROPOSTA") << "PROPOSTA.txt"
                                  << QStringList{
                                         "31|2016|PRE|J|11222333000181|15/03/2016 14:30:00|||||",
                                         "31|2016|PRE|F|12345678909|15/03/2016 14:30:00|||||",
                                         "31|2016|PRE||33444555000166|15/03/2016 14:30:00|||||",
                                         "31|2016|PRE|F|P1234567|15/03/2016 14:30:00|||||",
                                         "32|2016|PRE|J|11222333000181|10/04/2016|||||",
                                         "32|2016|PRE||33444555000166|10/04/2016|||||",
                                         "35|2016|CNV|F|12345678909||||||",
                                     };

        // The last session's proposals: the earlier session's D does not count; a
        // proposal without status is C; works: 0,00 in field 7.
        QTest::newRow("LOTE_PROP") << "LOTE_PROP.txt"
                                   << QStringList{
                                          "31|2016|PRE|J|11222333000181|1||1806,00||V|",
                                          "32|2016|PRE|P||A||306,00||V|",
                                          "32|2016|PRE|P||B||4000,00||D|",
                                          "33|2016|PRP|P||2|0,00|1500,00||C|",
                                          "33|2016|PRP|F|12345678909|5|0,00|4000,00||V|",
                                          "33|2016|PRP|J|11222333000181|5|0,00|4000,00||V|",
                                          "34|2016|PRD|P||1||306,00||V|",
                                      };

        // The two items of the global award stay apart, each with its own number.
        QTest::newRow("ITEM_PROP") << "ITEM_PROP.txt"
                                   << QStringList{
                                          "31|2016|PRE|J|11222333000181|1|1||||25,50|306,00|||V|",
                                          "31|2016|PRE|J|11222333000181|1|2||||30,00|1500,00|||V|",
                                          "32|2016|PRE|P||A|1||||25,50|306,00|||V|",
                                          "32|2016|PRE|P||B|2||||40,00|4000,00|||D|",
                                          "33|2016|PRP|P||2|6|0,00|0,00|0,00|30,00|1500,00|||C|",
                                          "33|2016|PRP|F|12345678909|5|5|0,00|0,00|0,00|40,00|4000,00|||V|",
                                          "33|2016|PRP|J|11222333000181|5|5|0,00|0,00|0,00|40,00|4000,00|||V|",
                                          "34|2016|PRD|P||1|1||||25,50|306,00|||V|",
                                      };
    }
    void arquivo()
    {
        QFETCH(QString, arquivo);
        QFETCH(QStringList, registros);
        const QStringList linhas = QStringList{kCabecalho + QString::number(registros.size() + 1)} + registros;
        COMPARA_ARQUIVO(QDir(m_saida.path()).filePath(arquivo),
                        ParaAnsi(linhas.join(QLatin1String("\r\n")) + QLatin1String("\r\n")));
    }
};

QTEST_GUILESS_MAIN(TestDetalhesLicitacao)
#include "tst_DetalhesLicitacao.moc"
