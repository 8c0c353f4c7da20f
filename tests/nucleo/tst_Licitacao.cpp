// Golden bytes of LICITACAO.txt: the header counts tenders while a tender with two
// commissions gives two records; modality, judgement, phase, the code fields 12, 17, 18
// and 43, amounts, the held date with its time, 53 separators on every record.
#include "BancoTeste.h"
#include "banco/BaseDados.h"
#include "texto/CodificacaoAnsi.h"
#include "ComparaArquivo.h"
#include "PainelGravador.h"
#include "licitacon/ExportacaoLicitacon.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace licitacon;

class TestLicitacao : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_saida;
    QString saida(const QString &nome) const { return QDir(m_saida.path()).filePath(nome); }

    ResultadoExportacao executa()
    {
        PainelGravador painel;
        ExportacaoLicitacon run(painel, ParametrosTeste());
        EscolhasLicitacon e;
        e.Empresa = QStringLiteral("1");
        e.Caminho = m_saida.path();
        e.Fim = QDate(2016, 6, 30);
        e.Hoje = QDate(2026, 12, 12);
        return run.Executa(e);
    }

private Q_SLOTS:
    void init() { BANCO_TESTE_INIT("licitacon/cadastros.sql"); }
    void cleanup() { BANCO_TESTE_CLEANUP(); }

    void licitacoes()
    {
        QCOMPARE(executa(), ResultadoExportacao::Sucesso);
        const QString objeto2 =
            (QStringLiteral("Contratação direta de reforma") + QString(520, QLatin1Char('.'))).left(500);
        const QStringList l = {
            // Three tenders up to the end of the period; the one after it is not counted.
            QStringLiteral("87612826000110|01/01/2016|30/06/2016|12/12/2026|ORGÃO NÃO AUDITADO|4"),
            // PE01, 'MENOR PREÇO GLOBAL': PRE, MPR, I, N, N ... N; one record per commission.
            QStringLiteral("12|2016|PRE|10|2016|P|3|2016|CSE|HAP|MPR|I||IT|N||N|N|||||||||||N||||"
                           "Aquisição de material de expediente|||||||||1234,50|N||N|15/03/2016 14:30:00|"
                           "22/03/2016|20/03/2016||||||"),
            QStringLiteral("12|2016|PRE|14|2015|E|3|2016|CSE|HAP|MPR|I||IT|N||N|N|||||||||||N||||"
                           "Aquisição de material de expediente|||||||||1234,50|N||N|15/03/2016 14:30:00|"
                           "22/03/2016|20/03/2016||||||"),
            // DI01 without commission or value: PRD, L, no N in 17, 18, 43; a status row
            // without screen in a closed tender is ADH; the object cut at 500.
            QStringLiteral("13|2016|PRD||||1|2016|OSE|ADH|NSA|L||IT|N||||||||||||||N||||") + objeto2
                + QStringLiteral("|||||||||0,00|||N|05/04/2016|06/04/2016|||||||"),
            // A public call: CHP; its last session has no status row: no phase.
            QStringLiteral("14|2016|CHP||||2|2016|CSE||MDE|I||IT|N||N|N|||||||||||N|||||||||||||-7,25|||N|||"
                           "30/06/2016||||||"),
        };
        COMPARA_ARQUIVO(saida("LICITACAO.txt"), ParaAnsi(l.join(QLatin1String("\r\n")) + QLatin1String("\r\n")));
        const QList<QByteArray> registros = LeArquivo(saida("LICITACAO.txt")).split('\n');
        for (int i = 1; i < registros.size() - 1; ++i)
            QCOMPARE(registros.at(i).count('|'), 53);
    }

    void semLicitacoes()
    {
        dm->Conexao.executa(QStringLiteral("delete from CADLIC"));
        QCOMPARE(executa(), ResultadoExportacao::Sucesso); // the persons and commissions remain
        COMPARA_ARQUIVO(saida("LICITACAO.txt"),
                        ParaAnsi(QStringLiteral(
                            "87612826000110|01/01/2016|30/06/2016|12/12/2026|ORGÃO NÃO AUDITADO|1\r\n")));
    }
};

QTEST_GUILESS_MAIN(TestLicitacao)
#include "tst_Licitacao.moc"
