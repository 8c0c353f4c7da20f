// The SIAPC export window on a real database (the small year of
// nucleo/fixtures/siapc_movimento.sql), driven as a user would: the files it writes are
// the core run's bytes, "Cancelar" reaches the run on its worker thread, and the
// settings of "TCERSPARAM.ini" are read on show and written on close.
#include "BancoTeste.h"
#include "ExibidorGravador.h"
#include "InstalacaoTeste.h"
#include "ListaStatus.h"
#include "PainelGravador.h"
#include "PastaAnterior.h"
#include "PainelLogErros.h"
#include "UGeraArquivoTXT.h"
#include "BaseDados/BaseDados.h"
#include "configuracao.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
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
};

QTEST_MAIN(TestUGeraArquivoTXT)
#include "tst_UGeraArquivoTXT.moc"
