// The program told to end from outside: the real `radiv` on a test installation ends on
// SIGTERM, SIGHUP and SIGINT, idle or with a message box open, and when its display goes
// away; each time the database is left free for another process (the embedded engine
// locks the file for the process that holds it open). A signal during an export run
// cancels the run at the end of its file before the program ends.
#include "BancoTeste.h"
#include "Encerramento.h"
#include "ExibidorGravador.h"
#include "InstalacaoTeste.h"
#include "ListaStatus.h"
#include "PastaAnterior.h"
#include "UGeraArquivoTXT.h"
#include "banco/BaseDados.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>

namespace {
// Generous upper bounds for a loaded machine: the test waits for events, never for time.
constexpr int kEsperaMs = 120000;

// The real program on an installation, its output (stderr with stdout) read as it comes.
class Programa {
public:
    Programa(const QString &instalacao, const QProcessEnvironment &ambiente)
    {
        m_p.setProcessEnvironment(ambiente);
        m_p.setProcessChannelMode(QProcess::MergedChannels);
        m_p.start(QStringLiteral(RADIV_PROGRAMA), {QStringLiteral("--instalacao"), instalacao});
    }
    ~Programa()
    {
        if (m_p.state() != QProcess::NotRunning) {
            m_p.kill();
            m_p.waitForFinished(kEsperaMs);
        }
    }
    // Reads the output until a line holds `texto`; false when the program ended first.
    bool esperaLinha(const QByteArray &texto)
    {
        while (!m_erros.contains(texto)) {
            if (!m_p.waitForReadyRead(kEsperaMs) && m_p.state() == QProcess::NotRunning)
                return m_erros.append(m_p.readAll()).contains(texto);
            m_erros += m_p.readAll();
        }
        return true;
    }
    void sinal(int s) { ::kill(pid_t(m_p.processId()), s); }
    bool termina()
    {
        const bool terminou = m_p.waitForFinished(kEsperaMs);
        m_erros += m_p.readAll();
        return terminou;
    }
    QProcess &processo() { return m_p; }
    const QByteArray &erros() const { return m_erros; }

private:
    QProcess m_p;
    QByteArray m_erros;
};

QProcessEnvironment ambiente(const QString &plataforma)
{
    QProcessEnvironment a = QProcessEnvironment::systemEnvironment();
    a.insert(QStringLiteral("QT_QPA_PLATFORM"), plataforma);
    a.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("radiv.info=true"));
    return a;
}

// True when this process can open the database: the program let it go.
QString abreBanco(const QString &arquivo)
{
    fb::ParametrosConexao p;
    p.banco = arquivo;
    p.usuario = BancoTeste::usuario();
    try {
        fb::Conexao c;
        c.abre(p);
        c.valor(QStringLiteral("select count(*) from VERSAO"));
        c.fecha();
    } catch (const fb::ErroBanco &e) {
        return e.mensagem();
    }
    return {};
}

// An installation whose database is the template, or one the schema gate refuses (its
// message box then stays open over an attached database).
// Null, with the reason in `erro`, when it cannot be made.
std::unique_ptr<InstalacaoTeste> instalacao(bool comCaixa, QString *erro)
{
    try {
        BancoTeste banco(false);
        if (comCaixa)
            banco.conexao().executa(QStringLiteral("update VERSAO set NROSCRIPT = 9000"));
        auto inst = std::make_unique<InstalacaoTeste>(&banco);
        if (inst->valida())
            return inst;
        *erro = QStringLiteral("the installation could not be made");
    } catch (const fb::ErroBanco &e) {
        *erro = e.mensagem();
    }
    return nullptr;
}
} // namespace

class TestEncerramento : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sinal_data()
    {
        QTest::addColumn<int>("sinal");
        QTest::addColumn<bool>("comCaixa"); // the schema gate's message box open
        QTest::newRow("SIGTERM, janela principal") << int(SIGTERM) << false;
        QTest::newRow("SIGHUP, janela principal") << int(SIGHUP) << false;
        QTest::newRow("SIGINT, janela principal") << int(SIGINT) << false;
        QTest::newRow("SIGTERM, caixa de mensagem aberta") << int(SIGTERM) << true;
        QTest::newRow("SIGHUP, caixa de mensagem aberta") << int(SIGHUP) << true;
    }
    void sinal()
    {
        QFETCH(int, sinal);
        QFETCH(bool, comCaixa);
        QString erroInstalacao;
        const auto inst = instalacao(comCaixa, &erroInstalacao);
        QVERIFY2(inst, qPrintable(erroInstalacao));
        Programa radiv(inst->pasta(), ambiente(QStringLiteral("offscreen")));
        QVERIFY2(radiv.esperaLinha(comCaixa ? "caixa de mensagem" : "janela principal pronta"), radiv.erros());
        radiv.sinal(sinal);
        QVERIFY2(radiv.termina(), "the program did not end");
        QCOMPARE(radiv.processo().exitStatus(), QProcess::NormalExit);
        QCOMPARE(radiv.processo().exitCode(), 128 + sinal);
        const QString erro = abreBanco(inst->arquivo());
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
    }

    // A write to the X server's socket after the server died raises SIGPIPE: the program
    // must live on until Qt sees the broken connection (below), so SIGPIPE alone never ends
    // it; the SIGTERM sent after it does, the ordinary way.
    void sigpipeNaoEncerra()
    {
        QString erroInstalacao;
        const auto inst = instalacao(true, &erroInstalacao);
        QVERIFY2(inst, qPrintable(erroInstalacao));
        Programa radiv(inst->pasta(), ambiente(QStringLiteral("offscreen")));
        QVERIFY2(radiv.esperaLinha("caixa de mensagem"), radiv.erros());
        radiv.sinal(SIGPIPE);
        radiv.sinal(SIGTERM);
        QVERIFY2(radiv.termina(), "the program did not end");
        QVERIFY2(radiv.processo().exitStatus() == QProcess::NormalExit,
                 qPrintable(QStringLiteral("killed by signal %1").arg(radiv.processo().exitCode())));
        QCOMPARE(radiv.processo().exitCode(), 128 + SIGTERM);
    }

    // The X server goes away under the program: it ends (status 1, as Qt's platform plugin
    // ends it) with the database closed, instead of staying alive with the file locked.
    void telaPerdida_data()
    {
        QTest::addColumn<bool>("comCaixa");
        QTest::newRow("janela principal") << false;
        QTest::newRow("caixa de mensagem aberta") << true;
    }
    void telaPerdida()
    {
        QFETCH(bool, comCaixa);
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            QSKIP("Xvfb is not installed");
        QString erroInstalacao;
        const auto inst = instalacao(comCaixa, &erroInstalacao);
        QVERIFY2(inst, qPrintable(erroInstalacao));
        // The server picks a free display and writes its number on stdout.
        QProcess servidor;
        servidor.start(xvfb, {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x768x24"});
        QVERIFY(servidor.waitForStarted(kEsperaMs));
        QByteArray numero;
        while (!numero.contains('\n') && servidor.waitForReadyRead(kEsperaMs))
            numero += servidor.readAllStandardOutput();
        QVERIFY2(numero.trimmed().toInt() > 0 || numero.trimmed() == "0", numero.constData());

        QProcessEnvironment amb = ambiente(QStringLiteral("xcb"));
        amb.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + QString::fromLatin1(numero.trimmed()));
        Programa radiv(inst->pasta(), amb);
        const bool pronto = radiv.esperaLinha(comCaixa ? "caixa de mensagem" : "janela principal pronta");
        servidor.terminate();
        QVERIFY(servidor.waitForFinished(kEsperaMs));
        QVERIFY2(pronto, radiv.erros());
        QVERIFY2(radiv.termina(), "the program did not end");
        // On a crash the exit code is the signal that killed it.
        QVERIFY2(radiv.processo().exitStatus() == QProcess::NormalExit,
                 qPrintable(QStringLiteral("killed by signal %1: %2")
                                .arg(radiv.processo().exitCode())
                                .arg(QString::fromLocal8Bit(radiv.erros()))));
        QCOMPARE(radiv.processo().exitCode(), 1);
        QVERIFY2(radiv.erros().contains("o banco de dados foi fechado"), radiv.erros());
        const QString erro = abreBanco(inst->arquivo());
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
    }

    // A signal while the SIAPC window writes EMPENHO: the run completes EMPENHO and stops,
    // then the end is announced with 128 + the signal.
    void sinalDuranteExecucao()
    {
        BANCO_TESTE_INIT("nucleo/fixtures/siapc_movimento.sql");
        QTemporaryDir saida, anterior;
        QVERIFY(CriaPastaAnteriorVazia(anterior.path()));
        {
            InstalacaoTeste inst(nullptr);
            QVERIFY(inst.valida());
            ExibidorGravador msgs;
            Encerramento encerramento;
            QSignalSpy fim(&encerramento, &Encerramento::encerrar);
            TfrmGeraArquivoTXT w;
            w.show();
            w.CboMesSIAPC->setCurrentIndex(0);
            w.cbGeraPadPor->setCurrentIndex(0);
            w.edEmpresa->setText(QStringLiteral("1"));
            w.edCaminho->setText(saida.path());
            w.edCaminhoAnt->setText(anterior.path());
            w.VerificaArquivos = false;
            bool enviado = false;
            connect(w.lstStatus->model(), &QAbstractItemModel::rowsInserted, &w, [&]() {
                if (enviado)
                    return;
                enviado = true;
                ::raise(SIGTERM); // the handler writes to the pipe; the window reads it here
                QCoreApplication::processEvents();
            });
            w.btnGeraArqClick();
            QVERIFY(Encerramento::pedido());
            QCOMPARE(w.lstStatus->topLevelItemCount(), 1);
            QCOMPARE(ListaStatus::EstadoDe(w.lstStatus->topLevelItem(0)), int(ListaStatus::Gerado));
            QVERIFY(fim.isEmpty() || fim.count() == 1);
            if (fim.isEmpty())
                QVERIFY(fim.wait(kEsperaMs));
            QCOMPARE(fim.count(), 1);
            QCOMPARE(fim.at(0).at(0).toInt(), 128 + SIGTERM);
            // No run starts once the program is ending.
            w.btnGeraArqClick();
            QCOMPARE(w.lstStatus->topLevelItemCount(), 1);
        }
        BANCO_TESTE_CLEANUP();
    }
};

QTEST_MAIN(TestEncerramento)
#include "tst_Encerramento.moc"
