// Golden bytes of PESSOAS.txt, COMISSAO.txt and MEMCOMISSAO.txt on a small year: the
// document types, digits of the address, state registration and postal code, persons
// selected by tender, contract, representation and membership up to the end of the
// period, duplicates once, commissions by designation and term, the ordinance split.
#include "BancoTeste.h"
#include "texto/CodificacaoAnsi.h"
#include "ComparaArquivo.h"
#include "PainelGravador.h"
#include "licitacon/ExportacaoLicitacon.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace licitacon;

namespace {
const QString kCabecalho = QStringLiteral("87612826000110|01/01/2016|30/06/2016|12/12/2026|ORGÃO NÃO AUDITADO|");

QByteArray linhas(const QStringList &l)
{
    return ParaAnsi(l.join(QLatin1String("\r\n")) + QLatin1String("\r\n"));
}
} // namespace

class TestPessoasComissoes : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_saida;
    QString saida(const QString &nome) const { return QDir(m_saida.path()).filePath(nome); }

    void executa(const QDate &fim)
    {
        PainelGravador painel;
        ExportacaoLicitacon run(painel, ParametrosTeste());
        EscolhasLicitacon e;
        e.Empresa = QStringLiteral("1");
        e.Caminho = m_saida.path();
        e.Fim = fim;
        e.Hoje = QDate(2026, 12, 12);
        QCOMPARE(run.Executa(e), ResultadoExportacao::Sucesso);
    }

private Q_SLOTS:
    void init() { BANCO_TESTE_INIT("licitacon/cadastros.sql"); }
    void cleanup() { BANCO_TESTE_CLEANUP(); }

    void pessoas()
    {
        executa(QDate(2016, 6, 30));
        COMPARA_ARQUIVO(
            saida("PESSOAS.txt"),
            linhas({
                kCabecalho + QStringLiteral("7"),
                QStringLiteral("J|22333444000155||ASSOCIAÇÃO DOS PRODUTORES RURAIS DO VALE DO RIO PARDO E REGI||"
                               "000000000000000000000000000000||||||||||00000|||00000000||"),
                // Two register rows of one person give one record.
                QStringLiteral("J|55666777000188||COMERCIAL GAMA LTDA||000000000000000000000000000000|||||||SC|||"
                               "00000|||00000000||"),
                // Without ESTRANGEIRO the full variant gives P; the address keeps its digits.
                QStringLiteral("P|11222333000181||CONSTRUTORA ALFA LTDA||000000000000000000000000000000|4455||||"
                               "alfa@exemplo.com.br|www.alfa.com.br|RS|4314902|Rua Sete de Setembro, 1234 - sala 5|"
                               "12345|sala 5|Centro|90010000|(51) 3333-4444|"),
                QStringLiteral("J|44555666000177||EMPRESA BETA S/A||000000000000000000000123456789||||||||||00000|||"
                               "93000000||"),
                QStringLiteral("E|P1234567||JOHN SMITH||000000000000000000000000000000||||||||||00000|||00000000||"),
                QStringLiteral("F|12345678909||MARIA DA SILVA||000000000000000000000000000000|||||||RS|4314902|"
                               "Av. Brasil|00000|||00000000||"),
            }));
    }

    void comissoes()
    {
        executa(QDate(2016, 6, 30));
        // 11 (term ended in 2015), 12 (no end of term) and 13 (designated later) are absent.
        COMPARA_ARQUIVO(saida("COMISSAO.txt"), linhas({
                                                   kCabecalho + QStringLiteral("3"),
                                                   QStringLiteral("10|2016|P|10/01/2016|10/01/2016|31/12/2016||"),
                                                   QStringLiteral("14|2015|E|20/11/2015|01/12/2015|30/11/2017||"),
                                               }));
    }

    void membros()
    {
        executa(QDate(2016, 6, 30));
        COMPARA_ARQUIVO(
            saida("MEMCOMISSAO.txt"),
            linhas({
                kCabecalho + QStringLiteral("6"),
                // An ordinance shorter than five characters is all number, without year.
                QStringLiteral("14|2015|E|E|99988877766|Equipe de Apoio|T|A|20/11/2015|123|||||"),
                QStringLiteral("10|2016|P|F|12345678909|Presidente|E|P|10/01/2016|45|2016||||"),
                // Not in DESFOR: P; a role in small letters has no code.
                QStringLiteral("10|2016|P|P|55544433322|presidente|O||10/01/2016|45|2016||||"),
                QStringLiteral("10|2016|P|P|98765432100|Membro|A|M|10/01/2016|45|2016||||"),
                QStringLiteral("14|2015|E|P|11122233344|Pregoeiro|C|G|20/11/2015|123|||||"),
            }));
    }

    void fimDoPeriodoEscolhido()
    {
        // A later end brings the commission designated in August and the person of the
        // tender and contract of August.
        executa(QDate(2016, 12, 31));
        const QByteArray comissao = LeArquivo(saida("COMISSAO.txt"));
        QVERIFY(comissao.startsWith(ParaAnsi(QStringLiteral(
            "87612826000110|01/01/2016|31/12/2016|12/12/2026|ORGÃO NÃO AUDITADO|4\r\n"))));
        QVERIFY(comissao.contains("\r\n13|2016|E|01/08/2016|01/08/2016|31/12/2016||\r\n"));
        QVERIFY(LeArquivo(saida("PESSOAS.txt")).contains(ParaAnsi(QStringLiteral("|FORNECEDOR FORA DO PERÍODO|"))));
        QVERIFY(LeArquivo(saida("MEMCOMISSAO.txt")).contains("\r\n13|2016|E|P|33333333333|Membro|O|M|01/08/2016|99|2016||||\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestPessoasComissoes)
#include "tst_PessoasComissoes.moc"
