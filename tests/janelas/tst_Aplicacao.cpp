// The program's Portuguese whatever the machine's locale (this test runs under LANG=C):
// Qt's own texts from its pt_BR translations, the calendar's names of the Brazilian
// locale; and the file dialog of the findings opening in the folder the run wrote into.
#include "Aplicacao.h"
#include "BancoTeste.h"
#include "ExibidorGravador.h"
#include "InstalacaoTeste.h"
#include "UGeraArquivoTXTLicitaCon.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {
// Once a file dialog is up (inside its modal loop), runs `acao` on it.
class EsperaDialogoArquivo : public QObject {
public:
    // Must exist before the call that opens the dialog, because that call blocks until the dialog
    // closes. The filter sits on the application, so it sees dialogs the test has no pointer to.
    explicit EsperaDialogoArquivo(std::function<void(QFileDialog *)> acao) : m_acao(std::move(acao))
    {
        qApp->installEventFilter(this);
    }
    ~EsperaDialogoArquivo() override { qApp->removeEventFilter(this); }
    bool visto = false;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        auto *d = qobject_cast<QFileDialog *>(objeto);
        // The flag is set before the action is scheduled, so only the first dialog shown is
        // handled, even if it is shown again.
        if (d && evento->type() == QEvent::Show && !visto) {
            visto = true;
            // The show event comes before the dialog is ready for clicks; the zero timer waits for
            // the event loop, which by then is the dialog's own. With `d` as context, the action
            // is dropped if the dialog is destroyed first.
            QTimer::singleShot(0, d, [this, d] { m_acao(d); });
        }
        // The base class returns false, so the event still reaches the dialog and it appears
        // normally.
        return QObject::eventFilter(objeto, evento);
    }

private:
    std::function<void(QFileDialog *)> m_acao;
};
} // namespace

class TestAplicacao : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void textosDoQt_data()
    {
        // The button travels as an int, a type the test's data table already knows, and is cast
        // back in the test.
        QTest::addColumn<int>("botao");
        QTest::addColumn<QString>("texto");
        QTest::newRow("Cancel") << int(QDialogButtonBox::Cancel) << "Cancelar";
        QTest::newRow("Save") << int(QDialogButtonBox::Save) << "Salvar";
        QTest::newRow("Open") << int(QDialogButtonBox::Open) << "Abrir";
        QTest::newRow("Close") << int(QDialogButtonBox::Close) << "Fechar";
        QTest::newRow("Yes") << int(QDialogButtonBox::Yes) << "Sim";
        QTest::newRow("No") << int(QDialogButtonBox::No) << "Não";
    }
    void textosDoQt()
    {
        QFETCH(int, botao);
        QFETCH(QString, texto);
        QVERIFY2(UsaPortuguesDoBrasil(), "qt6-translations-l10n não está instalado");
        const auto padrao = QDialogButtonBox::StandardButton(botao);
        QDialogButtonBox caixa(padrao);
        // The & that marks the keyboard shortcut is taken out, as its place is not part of what is
        // tested: "&Salvar" counts as "Salvar".
        QCOMPARE(caixa.button(padrao)->text().remove(QLatin1Char('&')), texto);
    }

    void calendario()
    {
        QCOMPARE(QLocale().name(), QStringLiteral("pt_BR"));
        QCalendarWidget calendario;
        calendario.setSelectedDate(QDate(2027, 1, 4));
        calendario.show();
        // This is the name Qt gives the month button inside its calendar; the widget has no public
        // access to it.
        auto *mes = calendario.findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
        QVERIFY(mes);
        // Compared in small letters, so "Janeiro" passes as well.
        QCOMPARE(mes->text().toLower(), QStringLiteral("janeiro"));
        QDateEdit data(QDate(2027, 1, 4));
        QCOMPARE(data.locale().name(), QStringLiteral("pt_BR"));
    }

    // "Salvar como CSV..." of the findings: the dialog in Portuguese, in the folder the run
    // wrote into (not the program's working folder); the file lands there.
    void dialogoDeArquivoNaPastaDaSaida()
    {
        BANCO_TESTE_INIT("nucleo/fixtures/licitacon/cadastros.sql");
        InstalacaoTeste instalacao(nullptr);
        QVERIFY(instalacao.valida());
        ExibidorGravador msgs;
        QTemporaryDir saida;
        TfrmGeraArquivoTXTLicitaCon w;
        w.show();
        w.edCaminho->setText(saida.path());
        w.edEmpresa->setText(QStringLiteral("1"));
        w.editfim->setDate(QDate(2016, 6, 30));
        w.VerificaArquivos = false;
        w.btnGeraArqClick();
        QCOMPARE(msgs.textos().value(0), QStringLiteral("Arquivos Gerados Com Sucesso!"));
        // A finding made by hand, so there is one to save whatever the export produced.
        verificacao::ResultadoVerificacao r;
        verificacao::Achado a;
        a.arquivo = QStringLiteral("PESSOAS.txt");
        a.linha = 2;
        a.texto = QStringLiteral("um achado");
        r.achados << a;
        w.MostraAchados(r);

        QString pasta, aceitar, cancelar;
        // Runs while SalvaAchadosCsv is blocked in the dialog, and fills the three texts by
        // reference for the checks after it. They are read before any click, since the click
        // closes the dialog.
        EsperaDialogoArquivo espera([&](QFileDialog *d) {
            pasta = d->directory().absolutePath();
            const auto *botoes = d->findChild<QDialogButtonBox *>();
            if (botoes) {
                for (QAbstractButton *b : botoes->buttons()) {
                    if (botoes->buttonRole(b) == QDialogButtonBox::AcceptRole)
                        aceitar = b->text();
                    else if (botoes->buttonRole(b) == QDialogButtonBox::RejectRole)
                        cancelar = b->text();
                }
            }
            // The proposed name, as it stands in the dialog's name box.
            auto *nome = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            // Saves only if the proposed name is the expected one. Otherwise nothing is clicked
            // and the file check below fails.
            if (nome && nome->text() == QStringLiteral("log-de-erros.csv") && botoes)
                for (QAbstractButton *b : botoes->buttons())
                    if (botoes->buttonRole(b) == QDialogButtonBox::AcceptRole)
                        QTest::mouseClick(b, Qt::LeftButton);
            // Ends the modal loop in every case where saving did not close the dialog; without it
            // SalvaAchadosCsv would not return and the test would hang instead of failing.
            if (d->isVisible())
                d->reject();
        });
        w.SalvaAchadosCsv();
        QVERIFY(espera.visto);
        QCOMPARE(pasta, QDir(saida.path()).absolutePath());
        QCOMPARE(aceitar.remove(QLatin1Char('&')), QStringLiteral("Salvar"));
        QCOMPARE(cancelar, QStringLiteral("Cancelar"));
        QVERIFY(QFileInfo(QDir(saida.path()).filePath(QStringLiteral("log-de-erros.csv"))).isFile());
        w.close();
        BANCO_TESTE_CLEANUP();
    }
};

int main(int argc, char **argv)
{
    // Whatever the machine's locale.
    qputenv("LANG", "C");
    // Set before the application object exists, since Qt takes the system locale from the
    // environment as it starts. LC_ALL outranks LANG and the other LC_ variables, so none
    // inherited from the machine can bring Portuguese in by itself.
    qputenv("LC_ALL", "C");
    qunsetenv("LANGUAGE");
    // The test has its own main because it needs the program's application class, where QTEST_MAIN
    // would create a plain QApplication.
    AplicacaoRadiv app(argc, argv);
    TestAplicacao teste;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_Aplicacao.moc"
