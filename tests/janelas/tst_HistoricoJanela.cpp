// The SIAPC export window and the history of deliveries, driven as a user would: a second
// run after a commitment changed shows the change as a warning of the log panel, and the
// panel's menu entry "Comparar com a entrega anterior" opens the whole comparison.
// With RADIV_CAPTURA=<prefix> (under Xvfb, QT_QPA_PLATFORM=xcb) the screen is saved as
// <prefix>-log.png and <prefix>-comparacao.png.
#include "BancoTeste.h"
#include "ComparacaoJanela.h"
#include "ExibidorGravador.h"
#include "InstalacaoTeste.h"
#include "PainelLogErros.h"
#include "PastaAnterior.h"
#include "UGeraArquivoTXT.h"
#include "texto/configuracao.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {
// Without the variable it returns before touching the screen, so an ordinary run writes no
// picture. Otherwise it grabs the whole primary screen, not one window, which lets the log and the
// comparison on top of it appear together.
void captura(const QString &nome)
{
    const QString prefixo = qEnvironmentVariable("RADIV_CAPTURA");
    if (prefixo.isEmpty())
        return;
    // Pending paint events have to run before the grab, or the picture could show a window half
    // drawn.
    QApplication::processEvents();
    QGuiApplication::primaryScreen()->grabWindow(0).save(prefixo + QLatin1Char('-') + nome + QStringLiteral(".png"));
}
} // namespace

class TestHistoricoJanela : public QObject {
    Q_OBJECT
private:
    // Built in initTestCase once the database is up, and released in cleanupTestCase before the
    // database is taken down.
    std::unique_ptr<InstalacaoTeste> m_instalacao;
    std::unique_ptr<ExibidorGravador> m_msgs;
    QTemporaryDir m_saida;
    QTemporaryDir m_anterior;

    // Fills the form and presses the generate button, the same way for both runs. With identical
    // inputs, a difference between the two logs can come only from the data changed in between.
    void gera(TfrmGeraArquivoTXT &w)
    {
        w.CboMesSIAPC->setCurrentIndex(0);
        w.cbGeraPadPor->setCurrentIndex(0);
        w.edEmpresa->setText(QStringLiteral("1"));
        w.edCaminho->setText(m_saida.path());
        w.edCaminhoAnt->setText(m_anterior.path());
        QTest::mouseClick(w.btnGeraArq, Qt::LeftButton);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(CriaPastaAnteriorVazia(m_anterior.path()));
        BANCO_TESTE_INIT("nucleo/fixtures/siapc_movimento.sql");
        m_instalacao = std::make_unique<InstalacaoTeste>(nullptr);
        QVERIFY(m_instalacao->valida());
        m_msgs = std::make_unique<ExibidorGravador>();
    }
    void cleanupTestCase()
    {
        m_msgs.reset();
        m_instalacao.reset();
        BANCO_TESTE_CLEANUP();
    }

    void mudancaNoLogEComparacao()
    {
        auto w = std::make_unique<TfrmGeraArquivoTXT>();
        w->resize(1366, 740);
        w->show();
        gera(*w);
        QVERIFY(!w->acaoComparar->isEnabled()); // the year's first delivery
        // Baseline for the second log. It must hold at least as many rows, since the warning is
        // added to the findings the unchanged data still gives.
        const int antes = w->pnlLog->cdsXML_Erros->rowCount();

        // Changes one amount behind the window's back, 1.500,00 to 1.550,00, so the second run has
        // exactly one difference to report.
        BancoTeste::atual()->executa(QStringLiteral("update DESPES set VADEM = 1550.00 where PKEMP = 1"));
        gera(*w);
        QVERIFY(w->acaoComparar->isEnabled());
        const QStandardItemModel *m = w->pnlLog->cdsXML_Erros;
        QStringList avisos;
        // Column 4 holds the message text. The rows containing "mudou" are gathered so that a
        // failure prints all of them, and a second, unexpected change fails the test as much as a
        // missing one.
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->item(r, 4)->text().contains(QStringLiteral("mudou")))
                avisos << m->item(r, 4)->text();
        QVERIFY2(avisos.size() == 1, qPrintable(avisos.join(QLatin1Char('\n'))));
        QVERIFY2(avisos.first().startsWith(QStringLiteral("O empenho 2016/000001 de 15/01/2016, já enviado na entrega de ")),
                 qPrintable(avisos.first()));
        QVERIFY(avisos.first().endsWith(QStringLiteral("mudou: valor 1.500,00 → 1.550,00")));
        QVERIFY(m->rowCount() >= antes);
        w->pnlLog->DBGridLog->selectRow(m->rowCount() - 1);
        captura(QStringLiteral("log"));

        // The menu entry opens the comparison; its grid has the field, old and new.
        bool viu = false;
        // Queued before trigger(), because the code after trigger() already expects the comparison
        // to have been seen: the timer has to fire in the event loop that runs while the
        // comparison is open. The click on btnFechar at the end closes the comparison and lets
        // trigger() return. If no ComparacaoJanela is visible by then, viu stays false and the
        // check below fails.
        QTimer::singleShot(0, this, [&]() {
            for (QWidget *t : QApplication::topLevelWidgets())
                if (auto *c = qobject_cast<ComparacaoJanela *>(t); c && c->isVisible()) {
                    viu = true;
                    QTableWidget *g = c->grdMudancas;
                    // One row must match in all four columns at once. The |= keeps an earlier
                    // match when later rows differ.
                    bool achou = false;
                    for (int r = 0; r < g->rowCount(); ++r)
                        achou |= g->item(r, 0)->text() == QLatin1String("EMPENHO.txt") && g->item(r, 3)->text() == QLatin1String("valor")
                                 && g->item(r, 4)->text() == QLatin1String("1.500,00") && g->item(r, 5)->text() == QLatin1String("1.550,00");
                    QVERIFY(achou);
                    QVERIFY(c->memResumo->toPlainText().contains(QStringLiteral("EMPENHO.txt: 1 alterado")));
                    captura(QStringLiteral("comparacao"));
                    QTest::mouseClick(c->btnFechar, Qt::LeftButton);
                }
        });
        w->acaoComparar->trigger();
        QVERIFY(viu);
    }
};

QTEST_MAIN(TestHistoricoJanela)
#include "tst_HistoricoJanela.moc"
