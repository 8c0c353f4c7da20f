/*
 * Drives the folder chooser through its buttons and checks the chosen path, the status text, the
 * messages and the folders on disk. Each test gets its own temporary tree with a filled folder
 * "cheia" and an empty one "vazia", deleted again afterwards. The prompt for a new folder is
 * modal, so its answer has to be queued before the click that opens it. The last test shows the
 * chooser through MostraComFundo and reads the result afterwards.
 */
#include "ExibidorGravador.h"
#include "UFundo.h"
#include "UOpenDiretorio.h"

#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Answers the next modal dialog (the "Nova Pasta" prompt) once it is up.
void respondePrompt(std::function<void(QInputDialog *)> resposta)
{
    // The click that follows blocks in the prompt's own event loop, and it is that loop which
    // fires this timer. The answer is captured by value because this function has returned by
    // then.
    QTimer::singleShot(0, [resposta] {
        auto *d = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Nova Pasta"));
        QCOMPARE(d->labelText(), QStringLiteral("Digite o Nome:"));
        QCOMPARE(d->textValue(), QStringLiteral("Nova Pasta"));
        resposta(d);
    });
}
} // namespace

class TestUOpenDiretorio : public QObject {
    Q_OBJECT
private:
    QTemporaryDir *m_tmp = nullptr;
    // Paths end in a separator, the form the chooser itself reports: pasta("vazia") is the
    // temporary folder followed by "/vazia/", and pasta() is that folder with a single "/".
    QString pasta(const QString &rel = {}) const
    {
        return rel.isEmpty() ? m_tmp->path() + "/" : m_tmp->path() + "/" + rel + "/";
    }

private Q_SLOTS:
    void init()
    {
        m_tmp = new QTemporaryDir;
        // mkpath creates the missing parents too, so "cheia" comes into being along with "sub".
        QDir().mkpath(m_tmp->path() + "/cheia/sub");
        // Opening for writing creates the file, which makes "cheia" a folder that cannot be
        // removed as empty.
        QFile f(m_tmp->path() + "/cheia/a.txt");
        QVERIFY(f.open(QIODevice::WriteOnly));
        QDir().mkpath(m_tmp->path() + "/vazia");
    }
    void cleanup()
    {
        delete m_tmp;
        m_tmp = nullptr;
    }

    void textoDaBarraTerminaComSeparador_data()
    {
        QTest::addColumn<QString>("escolhida");
        QTest::addColumn<QString>("status");
        QTest::newRow("pasta") << "vazia" << "vazia/";
        QTest::newRow("raiz já termina com /") << "/" << "/";
    }

    void textoDaBarraTerminaComSeparador()
    {
        QFETCH(QString, escolhida);
        QFETCH(QString, status);
        TfrmOpenDiretorio d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Selecione o Diretório"));
        // The root is used as it stands, while the other row is relative to the temporary folder,
        // whose name is known only at run time.
        const bool raiz = escolhida == "/";
        d.DefinePasta(raiz ? escolhida : pasta(escolhida));
        QCOMPARE(d.TextoStatus(), raiz ? status : pasta() + status);
    }

    void selecionarRaiz()
    {
        TfrmOpenDiretorio d;
        d.DefinePasta("/");
        d.show();
        d.btnSelecionar->click();
        QCOMPARE(d.DiretorioSelecionado, QStringLiteral("/"));
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }

    void selecionarPastaQueSumiu()
    {
        ExibidorGravador msgs;
        TfrmOpenDiretorio d;
        d.DefinePasta(pasta("vazia"));
        // Removed after it was chosen, so the path was valid when set and is gone by the time of
        // the click.
        QVERIFY(QDir().rmdir(pasta("vazia")));
        d.show();
        d.btnSelecionar->click();
        QCOMPARE(msgs.textos(), QStringList{"Diretório Selecionado Não Existe ou Caminho Inválido!"});
        QVERIFY(d.DiretorioSelecionado.isEmpty());
        QVERIFY(d.isVisible()); // the dialog stays open
    }

    void sair()
    {
        TfrmOpenDiretorio d;
        d.DefinePasta(pasta("vazia"));
        // A value is planted first; without it the field would be empty anyway and the check would
        // not show that "Sair" clears it.
        d.DiretorioSelecionado = "x";
        d.show();
        d.btnSair->click();
        QVERIFY(d.DiretorioSelecionado.isEmpty());
        QVERIFY(!d.isVisible());
    }

    void novaPastaComPromptCancelado()
    {
        ExibidorGravador msgs;
        TfrmOpenDiretorio d;
        d.DefinePasta(pasta("vazia"));
        d.show();
        // Rejecting the prompt does not stop the creation: the folder is made under the default
        // name.
        respondePrompt([](QInputDialog *p) { p->reject(); });
        d.btnNovaPasta->click();
        QVERIFY(QFileInfo(pasta("vazia/Nova Pasta")).isDir());
        QVERIFY(msgs.mensagens.isEmpty());

        // The same answer again now meets the folder made in the first round, which brings up the
        // message.
        respondePrompt([](QInputDialog *p) { p->reject(); });
        d.btnNovaPasta->click();
        QCOMPARE(msgs.textos(), QStringList{"Diretório Já Existe!"});
    }

    void novaPastaComNomeECaminhosIntermediarios()
    {
        TfrmOpenDiretorio d;
        d.DefinePasta(pasta("vazia"));
        d.show();
        respondePrompt([](QInputDialog *p) {
            // The slash makes this two levels, and neither exists yet.
            p->setTextValue(QStringLiteral("Relatórios/2026"));
            p->accept();
        });
        d.btnNovaPasta->click();
        QVERIFY(QFileInfo(pasta("vazia/Relatórios/2026")).isDir());
    }

    void deletarPasta_data()
    {
        QTest::addColumn<QString>("alvo");
        QTest::addColumn<bool>("removida");
        QTest::newRow("vazia: removida") << "vazia" << true;
        QTest::newRow("com arquivos: fica, sem mensagem") << "cheia" << false;
    }

    void deletarPasta()
    {
        QFETCH(QString, alvo);
        QFETCH(bool, removida);
        ExibidorGravador msgs;
        TfrmOpenDiretorio d;
        d.DefinePasta(pasta(alvo));
        d.show();
        d.btnDeletarPasta->click();
        // The folder must be gone exactly when the row says so; in both cases no message is shown.
        QCOMPARE(QFileInfo(pasta(alvo)).isDir(), !removida);
        QVERIFY(msgs.mensagens.isEmpty());
    }

    void deletarPastaInexistente()
    {
        ExibidorGravador msgs;
        TfrmOpenDiretorio d;
        d.DefinePasta(pasta("vazia"));
        QVERIFY(QDir().rmdir(pasta("vazia")));
        // The dialog was not shown in this test; click() works on the button all the same.
        d.btnDeletarPasta->click();
        QCOMPARE(msgs.textos(), QStringList{"Diretório Selecionado Não Existe ou Caminho Inválido!"});
    }

    // As the export windows use it: shown over the dimmed background, then read.
    void pelaTelaComFundo()
    {
        TfrmOpenDiretorio d;
        d.DefinePasta(pasta("cheia/sub"));
        // Clicks "Selecionar" as soon as the chooser is up, from inside its modal loop.
        QTimer espera;
        // Polls, because the moment the dialog becomes visible is not known beforehand. The timer
        // stops before the click so that no later tick can click again.
        connect(&espera, &QTimer::timeout, &d, [&] {
            if (d.isVisible()) {
                espera.stop();
                d.btnSelecionar->click();
            }
        });
        // Has to be started before MostraComFundo, which does not return until the dialog is
        // closed.
        espera.start(10);
        QCOMPARE(MostraComFundo(&d), int(QDialog::Accepted));
        // The dialog lives on this test's stack, so its selection can still be read after the
        // call.
        QCOMPARE(d.DiretorioSelecionado, pasta("cheia/sub"));
    }
};

QTEST_MAIN(TestUOpenDiretorio)
#include "tst_UOpenDiretorio.moc"
