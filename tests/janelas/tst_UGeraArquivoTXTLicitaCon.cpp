// The LICITACON export window on a real database (nucleo/fixtures/licitacon/cadastros.sql):
// the files it writes are the core run's bytes; the folder is remembered once the run
// starts; the shared error-log panel opens collapsed and its percent is saved on close;
// the listed files open as one workbook named after the export.
#include "BancoTeste.h"
#include "ExibidorGravador.h"
#include "InstalacaoTeste.h"
#include "ListaStatus.h"
#include "PainelGravador.h"
#include "PainelLogErros.h"
#include "PlanilhaTeste.h"
#include "SeletorPasta.h"
#include "UGeraArquivoTXTLicitaCon.h"
#include "texto/configuracao.h"

#include <QAction>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {
// The marker tells a file that cannot be opened from an empty one.
QByteArray le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}
} // namespace

class TestUGeraArquivoTXTLicitaCon : public QObject {
    Q_OBJECT
private:
    // Both helpers are rebuilt for each test, so neither settings nor recorded messages carry over
    // from one to the next.
    std::unique_ptr<InstalacaoTeste> m_instalacao;
    std::unique_ptr<ExibidorGravador> m_msgs;

private Q_SLOTS:
    void init()
    {
        BANCO_TESTE_INIT("nucleo/fixtures/licitacon/cadastros.sql");
        m_instalacao = std::make_unique<InstalacaoTeste>(nullptr);
        QVERIFY(m_instalacao->valida());
        m_msgs = std::make_unique<ExibidorGravador>();
    }
    void cleanup()
    {
        // Torn down in the reverse order of init, with the database last.
        m_msgs.reset();
        m_instalacao.reset();
        BANCO_TESTE_CLEANUP();
    }

    void mesmosBytesDoNucleo()
    {
        QTemporaryDir janela, nucleo;
        const QDate fim(2016, 6, 30);
        {
            TfrmGeraArquivoTXTLicitaCon w;
            w.resize(1000, 700);
            w.show();
            QCOMPARE(w.RzSplitter1->sizes().value(1), 0);
            w.edCaminho->setText(janela.path());
            w.edEmpresa->setText(QStringLiteral("1"));
            w.editfim->setDate(fim);
            w.VerificaArquivos = false; // the bytes only: the check is tested on its own
            // Behind the outcome message the bars stand emptied, not busy (a maximum of 0).
            int maximoParte = -1, maximoTodos = -1;
            m_msgs->aoMostrar = [&]() {
                maximoParte = w.GParte->maximum();
                maximoTodos = w.GTodos->maximum();
            };
            QTest::mouseClick(w.btnGeraArq, Qt::LeftButton);
            QCOMPARE(m_msgs->textos().value(0), QStringLiteral("Arquivos Gerados Com Sucesso!"));
            QVERIFY(maximoParte > 0);
            QVERIFY(maximoTodos > 0);
            QCOMPARE(w.GParte->value(), 0);
            QCOMPARE(IniParametros().le("TCERS", "CAMINHOLC"), janela.path());
            QVERIFY(w.lstStatus->topLevelItemCount() > 0);
            QCOMPARE(w.lstStatus->topLevelItem(0)->text(0), QStringLiteral("PESSOAS.txt"));
            QVERIFY(w.btnGeraArq->isEnabled());
            w.RzSplitter1->DefinePercentual(60);
            w.close();
        }
        QCOMPARE(IniParametros().le("TCERS", "PNLERRO"), QStringLiteral("60"));
        QFile::remove(PainelLogErros::ArquivoLayout());

        PainelGravador painel;
        licitacon::ExportacaoLicitacon run(painel, ParametrosTeste());
        licitacon::EscolhasLicitacon e;
        e.Empresa = QStringLiteral("1");
        e.Caminho = nucleo.path();
        e.Fim = fim;
        QCOMPARE(run.Executa(e), ResultadoExportacao::Sucesso);

        const QStringList arquivos = QDir(nucleo.path()).entryList(QDir::Files, QDir::Name);
        QVERIFY(arquivos.contains(QStringLiteral("PESSOAS.txt")));
        QCOMPARE(QDir(janela.path()).entryList(QDir::Files, QDir::Name), arquivos);
        for (const QString &n : arquivos)
            QVERIFY2(le(QDir(janela.path()).filePath(n)) == le(QDir(nucleo.path()).filePath(n)), qPrintable(n));
    }

    // The entity is seen by its name: the one the window opens with, and each code typed
    // and left (a code of no entity leaves no name behind).
    void nomeDaEntidade()
    {
        TfrmGeraArquivoTXTLicitaCon w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.edEmpresa->text(), QStringLiteral("1"));
        QCOMPARE(w.lblNome->text(), QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO"));
        const struct {
            const char *digitado;
            QString nome;
        } casos[] = {{"2", QStringLiteral("CÂMARA MUNICIPAL DE SÃO JOÃO")}, {"99", QString()}, {"x", QString()}};
        for (const auto &c : casos) {
            w.edEmpresa->setFocus();
            w.edEmpresa->selectAll();
            QTest::keyClicks(w.edEmpresa, QString::fromLatin1(c.digitado));
            QTest::keyClick(w.edEmpresa, Qt::Key_Tab);
            QVERIFY2(w.lblNome->text() == c.nome, c.digitado);
        }
        QVERIFY(m_msgs->mensagens.isEmpty());
    }

    // The output folder through its button and the real chooser: the folder clicked in
    // its tree and "Selecionar" fill the field, and the run writes there.
    void pastaPeloSeletor()
    {
        QTemporaryDir base;
        const QString saida = base.path() + QStringLiteral("/Saída LicitaCon");
        QVERIFY(QDir().mkpath(saida));
        TfrmGeraArquivoTXTLicitaCon w;
        w.show();
        w.edCaminho->clear();
        SeletorPasta seletor;
        seletor.escolhe(w.btnAbrir, {saida});
        QCOMPARE(seletor.status, QStringList{saida + QLatin1Char('/')});
        QCOMPARE(w.edCaminho->text(), saida + QLatin1Char('/'));
        QVERIFY(m_msgs->mensagens.isEmpty());

        w.edEmpresa->setText(QStringLiteral("1"));
        w.editfim->setDate(QDate(2016, 6, 30));
        w.VerificaArquivos = false;
        QTest::mouseClick(w.btnGeraArq, Qt::LeftButton);
        QCOMPARE(m_msgs->textos().value(0), QStringLiteral("Arquivos Gerados Com Sucesso!"));
        QVERIFY(QFileInfo(saida + QStringLiteral("/PESSOAS.txt")).isFile());
    }

    void abrirTodosComoPlanilha()
    {
        QTemporaryDir saida;
        // Must exist before the action is triggered, since it records the addresses that would be
        // opened.
        AbridorArquivos abridor;
        TfrmGeraArquivoTXTLicitaCon w;
        w.show();
        w.edCaminho->setText(saida.path());
        w.edEmpresa->setText(QStringLiteral("1"));
        w.editfim->setDate(QDate(2016, 6, 30));
        w.VerificaArquivos = false;
        w.btnGeraArqClick();
        // Forgets the messages of the export, so the empty list expected further down speaks only
        // of the workbook.
        m_msgs->mensagens.clear();
        // The menu is not opened here, so its actions are brought up to date by hand before their
        // state is read.
        w.AtualizaMenuStatus();
        QVERIFY(w.acaoPlanilhaTodos->isEnabled());
        w.acaoPlanilhaTodos->trigger();
        QCOMPARE(m_msgs->textos(), QStringList());
        const QString xlsx = QDir(saida.path()).filePath(QStringLiteral("LICITACON.xlsx"));
        QCOMPARE(abridor.abertos, QList<QUrl>{QUrl::fromLocalFile(xlsx)});
        const QMap<QString, int> abas = AbasDaPlanilha(xlsx);
        int listados = 0;
        for (int i = 0; i < w.lstStatus->topLevelItemCount(); ++i) {
            const QString arquivo = w.lstStatus->topLevelItem(i)->text(4);
            // Column 4 holds the path of the written file. Rows without one have no sheet to look
            // for and are left out of the count.
            if (arquivo.isEmpty())
                continue;
            // The fallback of -1 below can never equal a line count, so a missing sheet fails the
            // comparison.
            ++listados;
            // The header is not a record: the names' row stands in its place.
            QCOMPARE(abas.value(QFileInfo(arquivo).completeBaseName(), -1), LinhasDoArquivo(arquivo));
        }
        QVERIFY(listados > 0);
        QCOMPARE(abas.size(), listados + 1); // and "Resumo"
    }
};

QTEST_MAIN(TestUGeraArquivoTXTLicitaCon)
#include "tst_UGeraArquivoTXTLicitaCon.moc"
