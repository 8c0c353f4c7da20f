// The SIAPC export window on a real database (the small year of
// nucleo/fixtures/siapc_movimento.sql), driven as a user would: the files it writes are
// the core run's bytes, "Cancelar" reaches the run on its worker thread, and the
// settings of "TCERSPARAM.ini" are read on show and written on close, and the listed
// files open as a workbook from the status list's menu.
#include "AbreArquivo.h"
#include "AmbienteTemporario.h"
#include "BancoTeste.h"
#include "ExibidorGravador.h"
#include "InstalacaoTeste.h"
#include "ListaStatus.h"
#include "PainelGravador.h"
#include "PastaAnterior.h"
#include "PlanilhaTeste.h"
#include "PainelLogErros.h"
#include "SeletorPasta.h"
#include "UGeraArquivoTXT.h"
#include "banco/BaseDados.h"
#include "texto/configuracao.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {
QByteArray le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// The first line and column where two files differ, for the failure message.
QString diferenca(const QByteArray &a, const QByteArray &b)
{
    int linha = 1, coluna = 1;
    for (qsizetype i = 0; i < qMin(a.size(), b.size()); ++i) {
        if (a[i] != b[i])
            return QStringLiteral("linha %1, coluna %2").arg(linha).arg(coluna);
        if (a[i] == '\n') {
            ++linha;
            coluna = 1;
        } else {
            ++coluna;
        }
    }
    return QStringLiteral("tamanhos %1 e %2").arg(a.size()).arg(b.size());
}

} // namespace

class TestUGeraArquivoTXT : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<InstalacaoTeste> m_instalacao;
    std::unique_ptr<ExibidorGravador> m_msgs;
    QTemporaryDir m_saida;
    QTemporaryDir m_anterior;

    std::unique_ptr<TfrmGeraArquivoTXT> abre()
    {
        auto w = std::make_unique<TfrmGeraArquivoTXT>();
        w->resize(1000, 760);
        w->show();
        return w;
    }
    void escolhe(TfrmGeraArquivoTXT &w, const QString &entidade, const QString &saida)
    {
        w.CboMesSIAPC->setCurrentIndex(0);
        w.cbGeraPadPor->setCurrentIndex(0);
        w.edEmpresa->setText(entidade);
        w.edCaminho->setText(saida);
        w.edCaminhoAnt->setText(m_anterior.path());
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(CriaPastaAnteriorVazia(m_anterior.path())); }
    void init()
    {
        BANCO_TESTE_INIT("nucleo/fixtures/siapc_movimento.sql");
        // The program folder with its ini files; dm stays on the test's database.
        m_instalacao = std::make_unique<InstalacaoTeste>(nullptr);
        QVERIFY(m_instalacao->valida());
        m_msgs = std::make_unique<ExibidorGravador>();
    }
    void cleanup()
    {
        m_msgs.reset();
        m_instalacao.reset();
        BANCO_TESTE_CLEANUP();
    }

    // The window writes, file by file, what the core run writes on the same database.
    void mesmosBytesDoNucleo_data()
    {
        QTest::addColumn<QString>("entidade");
        QTest::newRow("prefeitura") << "1";
        QTest::newRow("câmara (tipo 2)") << "2";
    }
    void mesmosBytesDoNucleo()
    {
        QFETCH(QString, entidade);
        QTemporaryDir janela, nucleo;
        {
            auto w = abre();
            escolhe(*w, entidade, janela.path());
            w->VerificaArquivos = false; // the bytes only: the check is tested on its own
            QTest::mouseClick(w->btnGeraArq, Qt::LeftButton);
            QCOMPARE(m_msgs->textos().value(0), QStringLiteral("Arquivos Gerados Com Sucesso!"));
            QVERIFY(w->btnGeraArq->isEnabled());
            // The bars back at 0, not left busy.
            for (const QProgressBar *b : {w->GParte, w->GTodos}) {
                QCOMPARE(b->value(), 0);
                QVERIFY(b->maximum() > 0);
            }
            QCOMPARE(w->edCaminho->text(), janela.path() + QLatin1Char('/'));
            // Every completed row names its file and its state; EMPENHO has lines.
            const QTreeWidgetItem *empenho = w->lstStatus->topLevelItem(0);
            QVERIFY(empenho);
            QCOMPARE(empenho->text(0), QStringLiteral("EMPENHO.txt"));
            QCOMPARE(ListaStatus::EstadoDe(empenho), int(ListaStatus::Gerado));
            QVERIFY(empenho->text(1).toInt() > 2);
            QCOMPARE(empenho->text(4), janela.path() + QStringLiteral("/EMPENHO.txt"));
            for (int i = 0; i < w->lstStatus->topLevelItemCount(); ++i)
                QVERIFY(ListaStatus::EstadoDe(w->lstStatus->topLevelItem(i)) != ListaStatus::SendoPreenchido);
            w->close();
        }
        PainelGravador painel;
        GeraArquivoTXT run(painel, ParametrosTeste());
        EscolhasSiapc escolhas;
        escolhas.Bimestre = 1;
        escolhas.Empresa = entidade;
        escolhas.Caminho = nucleo.path();
        escolhas.CaminhoAnt = m_anterior.path();
        QCOMPARE(run.Executa(escolhas), ResultadoExportacao::Sucesso);

        const QStringList arquivos = QDir(nucleo.path()).entryList(QDir::Files, QDir::Name);
        QVERIFY(arquivos.contains(QStringLiteral("EMPENHO.txt")));
        QCOMPARE(QDir(janela.path()).entryList(QDir::Files, QDir::Name), arquivos);
        for (const QString &n : arquivos) {
            const QByteArray esperado = le(QDir(nucleo.path()).filePath(n));
            const QByteArray obtido = le(QDir(janela.path()).filePath(n));
            if (obtido != esperado)
                QFAIL(qPrintable(n + QStringLiteral(": ") + diferenca(obtido, esperado)));
        }
    }

    // Both folders through their buttons and the real chooser: the folder clicked in its
    // tree and "Selecionar" fill the field (with the separator the chooser ends it with),
    // and the run writes there.
    void pastasPeloSeletor()
    {
        QTemporaryDir base;
        const QString saida = base.path() + QStringLiteral("/Saída PAD");
        QVERIFY(QDir().mkpath(saida));
        auto w = abre();
        escolhe(*w, QStringLiteral("1"), QString());
        w->edCaminhoAnt->clear();
        SeletorPasta seletor;
        seletor.escolhe(w->btnAbrir, {saida});
        QCOMPARE(seletor.status, QStringList{saida + QLatin1Char('/')});
        QCOMPARE(w->edCaminho->text(), saida + QLatin1Char('/'));
        seletor.escolhe(w->btnAbrirAnt, {m_anterior.path()});
        QCOMPARE(w->edCaminhoAnt->text(), m_anterior.path() + QLatin1Char('/'));
        // A field that points somewhere opens the chooser there; another choice replaces it.
        seletor.escolhe(w->btnAbrir, {base.path()});
        QCOMPARE(w->edCaminho->text(), base.path() + QLatin1Char('/'));
        seletor.escolhe(w->btnAbrir, {saida});
        QCOMPARE(w->edCaminho->text(), saida + QLatin1Char('/'));
        QVERIFY(m_msgs->mensagens.isEmpty());

        w->VerificaArquivos = false;
        QTest::mouseClick(w->btnGeraArq, Qt::LeftButton);
        QCOMPARE(m_msgs->textos().value(0), QStringLiteral("Arquivos Gerados Com Sucesso!"));
        QVERIFY(QFileInfo(saida + QStringLiteral("/EMPENHO.txt")).isFile());
    }

    // "Cancelar" pressed while EMPENHO is being written (the run on its worker thread):
    // EMPENHO is completed, then the run stops before LIQUIDAC.
    void cancelar()
    {
        auto w = abre();
        escolhe(*w, QStringLiteral("1"), m_saida.path());
        connect(w->lstStatus->model(), &QAbstractItemModel::rowsInserted, w.get(),
                [&]() { QTest::mouseClick(w->BitParar, Qt::LeftButton); });
        w->btnGeraArqClick();
        QCOMPARE(m_msgs->textos(), QStringList{QStringLiteral("Operação Cancelada pelo Usuário!")});
        QCOMPARE(w->lstStatus->topLevelItemCount(), 1);
        QCOMPARE(w->lstStatus->topLevelItem(0)->text(0), QStringLiteral("EMPENHO.txt"));
        QCOMPARE(ListaStatus::EstadoDe(w->lstStatus->topLevelItem(0)), int(ListaStatus::Gerado));
        QVERIFY(w->btnGeraArq->isEnabled());
    }

    // A validation failure focuses its control and writes nothing.
    void semBimestre()
    {
        QTemporaryDir saida;
        auto w = abre();
        escolhe(*w, QStringLiteral("1"), saida.path());
        w->CboMesSIAPC->setCurrentIndex(-1);
        w->activateWindow();
        w->btnGeraArqClick();
        QCOMPARE(m_msgs->textos(), QStringList{QStringLiteral("Informe o Bimestre de Referência !")});
        QVERIFY(QDir(saida.path()).isEmpty());
        QVERIFY(w->btnGeraArq->isEnabled());
    }

    // Last December's files of another entity: the window says which file and what it
    // holds, points at the previous-year folder and writes nothing.
    void anteriorDeOutraEntidade()
    {
        QTemporaryDir saida, anterior;
        QVERIFY(CriaPastaAnteriorVazia(anterior.path()));
        QFile f(QDir(anterior.path()).filePath(QStringLiteral("RUBRICA.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("87612826000110" "01012015" "31122015" "31122015" + QByteArray(80, ' ') + "\r\nFINALIZADOR0000000000");
        f.close();
        auto w = abre();
        escolhe(*w, QStringLiteral("2"), saida.path());
        w->edCaminhoAnt->setText(anterior.path());
        w->activateWindow();
        w->btnGeraArqClick();
        QCOMPARE(m_msgs->textos().size(), 1);
        QVERIFY2(m_msgs->textos().value(0).contains(
                     QStringLiteral("RUBRICA.txt é de 87.612.826/0001-10, período até 31/12/2015. A geração precisa dos "
                                    "arquivos de 01.234.567/0001-89, período até 31/12/2015")),
                 qPrintable(m_msgs->textos().value(0)));
        QCOMPARE(QApplication::focusWidget(), w->edCaminhoAnt);
        QVERIFY(QDir(saida.path()).isEmpty());
        QVERIFY(w->btnGeraArq->isEnabled());
    }

    // Settings: read on show, written on close; the log panel always opens collapsed,
    // its grid's columns come back from the layout file.
    void configuracoes()
    {
        ArquivoIni ini = IniParametros();
        ini.grava("TCERS", "CAMINHO", "/saida/pad");
        ini.grava("TCERS", "CAMINHO_ANT", "/saida/dezembro");
        ini.grava("TCERS", "GERAPADPOR", "GRUPO DE ENTIDADE");
        {
            auto w = abre();
            QCOMPARE(w->pTitulo->text(), QStringLiteral("S I A P C .::: 2016 :::. "));
            QCOMPARE(w->edCaminho->text(), QStringLiteral("/saida/pad"));
            QCOMPARE(w->edCaminhoAnt->text(), QStringLiteral("/saida/dezembro"));
            QCOMPARE(w->cbGeraPadPor->currentIndex(), 1);
            QVERIFY(w->PAINELGRUPO->isVisible());
            QVERIFY(!w->PAINELEMPRESA->isVisible());
            QCOMPARE(w->RzSplitter1->sizes().value(1), 0);

            w->edCaminho->setText("/outra");
            w->edCaminhoAnt->setText("/anterior");
            w->cbGeraPadPor->setCurrentIndex(0);
            QVERIFY(w->PAINELEMPRESA->isVisible());
            w->RzSplitter1->DefinePercentual(60);
            w->pnlLog->DBGridLog->horizontalHeader()->resizeSection(4, 77); // ERRO
            w->close();
        }
        const ArquivoIni depois = IniParametros();
        QCOMPARE(depois.le("TCERS", "CAMINHO"), QStringLiteral("/outra"));
        QCOMPARE(depois.le("TCERS", "CAMINHO_ANT"), QStringLiteral("/anterior"));
        QCOMPARE(depois.le("TCERS", "GERAPADPOR"), QStringLiteral("ENTIDADE"));
        QCOMPARE(depois.le("TCERS", "PNLERRO"), QStringLiteral("60"));

        auto w = abre();
        QCOMPARE(w->RzSplitter1->sizes().value(1), 0);
        QCOMPARE(w->RzSplitter1->Percentual(), 100);
        QCOMPARE(w->pnlLog->DBGridLog->horizontalHeader()->sectionSize(4), 77);
        QVERIFY(PainelLogErros::ArquivoLayout().endsWith(QStringLiteral("/RADIV_DBGridLog.GRD")));
        QVERIFY(QFile::remove(PainelLogErros::ArquivoLayout()));
    }

    // "Abrir como planilha" (the chosen row) and "Abrir todos como planilha": the workbook
    // beside the files, one sheet per file with a row per record under the field names,
    // opened through the desktop; not while a run goes on; kept by the next run.
    void abrirComoPlanilha_data()
    {
        QTest::addColumn<bool>("todos");
        QTest::addColumn<QString>("planilha");
        QTest::newRow("a linha escolhida") << false << "EMPENHO.xlsx";
        QTest::newRow("todos os arquivos") << true << "SIAPC.xlsx";
    }
    void abrirComoPlanilha()
    {
        QFETCH(bool, todos);
        QFETCH(QString, planilha);
        QTemporaryDir saida;
        AbridorArquivos abridor;
        auto w = abre();
        escolhe(*w, QStringLiteral("1"), saida.path());
        w->VerificaArquivos = false;
        bool habilitadoNaExecucao = false;
        connect(w->lstStatus->model(), &QAbstractItemModel::rowsInserted, w.get(), [&]() {
            w->AtualizaMenuStatus();
            habilitadoNaExecucao |= w->acaoPlanilha->isEnabled() || w->acaoPlanilhaTodos->isEnabled();
        });
        w->btnGeraArqClick();
        QVERIFY(!habilitadoNaExecucao);
        m_msgs->mensagens.clear();

        w->lstStatus->setCurrentItem(w->lstStatus->topLevelItem(0)); // EMPENHO.txt
        w->AtualizaMenuStatus();
        QAction *acao = todos ? w->acaoPlanilhaTodos : w->acaoPlanilha;
        QVERIFY(acao->isEnabled());
        acao->trigger();
        QCOMPARE(m_msgs->textos(), QStringList());
        const QString xlsx = QDir(saida.path()).filePath(planilha);
        QCOMPARE(abridor.abertos, QList<QUrl>{QUrl::fromLocalFile(xlsx)});

        // A sheet per file, complete: its records (header and trailer aside) under the names.
        QStringList arquivos;
        for (int i = 0; i < w->lstStatus->topLevelItemCount(); ++i)
            if (!w->lstStatus->topLevelItem(i)->text(4).isEmpty())
                arquivos << w->lstStatus->topLevelItem(i)->text(4);
        if (!todos)
            arquivos = arquivos.mid(0, 1);
        const QMap<QString, int> abas = AbasDaPlanilha(xlsx);
        QCOMPARE(abas.size(), arquivos.size() + 1);
        QVERIFY(abas.contains(QStringLiteral("Resumo")));
        for (const QString &a : arquivos)
            QCOMPARE(abas.value(QFileInfo(a).completeBaseName(), -1), LinhasDoArquivo(a) - 1);

        // The next run removes the court files it writes again, never the workbook.
        w->btnGeraArqClick();
        QVERIFY(QFileInfo::exists(xlsx));
        // A row whose file is gone offers no workbook.
        QVERIFY(QFile::remove(QDir(saida.path()).filePath(QStringLiteral("EMPENHO.txt"))));
        w->lstStatus->setCurrentItem(w->lstStatus->topLevelItem(0));
        w->AtualizaMenuStatus();
        QVERIFY(!w->acaoPlanilha->isEnabled());
        QVERIFY(w->acaoPlanilhaTodos->isEnabled());
    }

    // The workbook opened through the desktop as the program does it (xdg-open, watched):
    // without an application for it a message names the workbook written; with one, none.
    // xdg-open here finds no display, no desktop's associations and no mailcap entry, so
    // the only application it may try is $BROWSER.
    void planilhaSemAplicativo_data()
    {
        QTest::addColumn<QByteArray>("navegador");
        QTest::addColumn<bool>("aberta");
        QTest::newRow("sem programa") << QByteArray("false") << false;
        QTest::newRow("com programa") << QByteArray("true") << true;
    }
    void planilhaSemAplicativo()
    {
        QFETCH(QByteArray, navegador);
        QFETCH(bool, aberta);
        QTemporaryDir saida, xdg;
        AmbienteTemporario ambiente;
        for (const char *v : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION",
                              "KDE_FULL_SESSION", "KDE_SESSION_VERSION", "GNOME_DESKTOP_SESSION_ID",
                              "DBUS_SESSION_BUS_ADDRESS"})
            ambiente.remove(v);
        ambiente.define("XDG_DATA_HOME", xdg.filePath("dados").toUtf8());
        ambiente.define("XDG_DATA_DIRS", xdg.filePath("sistema").toUtf8());
        ambiente.define("MAILCAPS", xdg.filePath("mailcap").toUtf8());
        ambiente.define("BROWSER", navegador);
        AbridorDesktop abridor;
        QSignalSpy fim(&abridor, &AbridorDesktop::terminou);

        auto w = abre();
        escolhe(*w, QStringLiteral("1"), saida.path());
        w->VerificaArquivos = false;
        w->btnGeraArqClick();
        m_msgs->mensagens.clear();
        w->lstStatus->setCurrentItem(w->lstStatus->topLevelItem(0)); // EMPENHO.txt
        w->AtualizaMenuStatus();
        w->acaoPlanilha->trigger();
        // xdg-open tells when it ends; the message comes then.
        while (fim.isEmpty())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const QString xlsx = QDir(saida.path()).filePath(QStringLiteral("EMPENHO.xlsx"));
        QVERIFY(QFileInfo(xlsx).isFile());
        QCOMPARE(fim.first().value(0).toUrl(), QUrl::fromLocalFile(xlsx));
        QCOMPARE(fim.first().value(1).toBool(), aberta);
        if (aberta) {
            QCOMPARE(m_msgs->textos(), QStringList());
        } else {
            QCOMPARE(m_msgs->textos(),
                     QStringList{QStringLiteral("A planilha %1 foi gravada, mas não há neste computador um programa "
                                                "que a abra.")
                                     .arg(xlsx)});
            QCOMPARE(m_msgs->mensagens.value(0).icone, IconeMensagem::Aviso);
        }
    }

    // A line out of its layout is told of and the workbook still opens; a workbook that
    // cannot be written is named in the message and nothing opens.
    void planilhaComProblema_data()
    {
        QTest::addColumn<bool>("gravavel");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("abertos");
        QTest::newRow("linha fora do leiaute") << true << "EMPENHO.txt, linha 2:" << 1;
        QTest::newRow("planilha que não se grava") << false << "EMPENHO.xlsx" << 0;
    }
    void planilhaComProblema()
    {
        QFETCH(bool, gravavel);
        QFETCH(QString, mensagem);
        QFETCH(int, abertos);
        QTemporaryDir saida;
        AbridorArquivos abridor;
        auto w = abre();
        escolhe(*w, QStringLiteral("1"), saida.path());
        w->VerificaArquivos = false;
        w->btnGeraArqClick();
        m_msgs->mensagens.clear();
        const QString empenho = QDir(saida.path()).filePath(QStringLiteral("EMPENHO.txt"));
        if (gravavel) {
            QByteArray texto = le(empenho);
            texto.insert(texto.indexOf('\n') + 1, "CURTA\r\n"); // the first record, too short
            QFile f(empenho);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(texto);
        } else {
            QVERIFY(QDir(saida.path()).mkdir(QStringLiteral("EMPENHO.xlsx"))); // a folder in its place
        }
        w->lstStatus->setCurrentItem(w->lstStatus->topLevelItem(0));
        w->AtualizaMenuStatus();
        w->acaoPlanilha->trigger();
        QCOMPARE(m_msgs->mensagens.size(), 1);
        QVERIFY2(m_msgs->textos().value(0).contains(mensagem), qPrintable(m_msgs->textos().value(0)));
        QCOMPARE(m_msgs->mensagens.value(0).icone, gravavel ? IconeMensagem::Aviso : IconeMensagem::Erro);
        QCOMPARE(abridor.abertos.size(), abertos);
    }
};

QTEST_MAIN(TestUGeraArquivoTXT)
#include "tst_UGeraArquivoTXT.moc"
