// The program's help, on the demo installation: F1 and "?" in each window open the help
// window on that window's page (a modal window keeps it usable as its own child); the pages
// are found from the build tree and from an install prefix, their pictures and links are
// there, and every kind of finding is explained. With the installation's help file but no
// application for it, the program's own help opens.
#include "BarraGrupos.h"
#include "ExibidorGravador.h"
#include "JanelaAjuda.h"
#include "LocalizaEmpGrupo.h"
#include "LocalizaEmpresa.h"
#include "PainelLogErros.h"
#include "Principal.h"
#include "UCadastroMaterial.h"
#include "UGeraArquivoTXT.h"
#include "UGeraArquivoTXTLicitaCon.h"
#include "UOpenDiretorio.h"
#include "UParamDocumento.h"
#include "URelacionaUniOrcam.h"
#include "banco/BaseDados.h"
#include "texto/configuracao.h"
#include "demo/InstalacaoDemo.h"
#include "verificacao/Regras.h"
#include "verificacao/RegrasContabeis.h"

#include <QDirIterator>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

namespace {
using Fabrica = std::function<QWidget *()>;

// The help folder of the source tree, which a program run from its build tree uses.
QString pastaFonte()
{
    return QDir(QStringLiteral(RADIV_DIR_TESTES "/../src/janelas/ajuda")).canonicalPath();
}

QString le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// An executable script `nome` in `pasta` that prints `saida`.
void escreveScript(const QString &pasta, const QString &nome, const QByteArray &saida)
{
    QFile f(QDir(pasta).filePath(nome));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    if (!saida.isEmpty())
        f.write("echo " + saida + "\n");
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

void fechaAjuda()
{
    if (JanelaAjuda *a = JanelaAjuda::Aberta())
        delete a;
}
} // namespace

Q_DECLARE_METATYPE(Fabrica)

class TestJanelaAjuda : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_demo;
    std::unique_ptr<Tdm> m_modulo;
    std::unique_ptr<ExibidorGravador> m_mensagens;

    // The page the help window shows, once it is open.
    static QString paginaAberta()
    {
        JanelaAjuda *a = JanelaAjuda::Aberta();
        return a && a->isVisible() ? a->PaginaAtual() : QStringLiteral("<fechada>");
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_demo = m_dir.filePath(QStringLiteral("demo"));
        demo::CriaInstalacaoDemo({m_demo, 2026, 1});
        DefinePastaPrograma(m_demo);
        m_modulo = std::make_unique<Tdm>();
        m_modulo->Conecta();
        m_mensagens = std::make_unique<ExibidorGravador>();
    }
    void cleanupTestCase()
    {
        fechaAjuda();
        m_mensagens.reset();
        m_modulo.reset();
    }
    void cleanup() { fechaAjuda(); }

    // F1 on the window (on the widget that has the focus), then its "?": the help window
    // on the window's page each time. A modal window owns the help window, so it is not
    // blocked.
    void f1EInterrogacao_data()
    {
        QTest::addColumn<Fabrica>("fabrica");
        QTest::addColumn<QString>("pagina");
        QTest::addColumn<QString>("botao"); // the "?" (none in the search dialogs)
        QTest::addColumn<bool>("modal");
        QTest::newRow("principal") << Fabrica([] { return new TFrmPrincipalRS({}); }) << "principal.html"
                                   << "btnAjuda" << false;
        QTest::newRow("SIAPC") << Fabrica([] { return new TfrmGeraArquivoTXT; }) << "siapc.html" << "spHelp" << false;
        QTest::newRow("LICITACON") << Fabrica([] { return new TfrmGeraArquivoTXTLicitaCon; }) << "licitacon.html"
                                   << "spHelp" << false;
        QTest::newRow("orgãos") << Fabrica([] { return new TFrmRelacionaUniOrcam; }) << "orgaos.html" << "btnAjuda"
                                << true;
        QTest::newRow("receitas") << Fabrica([] { return new TFrmRelacionaRecUniOrcam; }) << "receitas.html"
                                  << "btnAjuda" << true;
        QTest::newRow("entidades") << Fabrica([] { return new TFrmRelacionaEntUniOrcam; }) << "entidades.html"
                                   << "btnAjuda" << true;
        QTest::newRow("documentos") << Fabrica([] { return new TFrmParamDocumento; }) << "documentos.html"
                                    << "btnAjuda" << true;
        QTest::newRow("unidades de medida") << Fabrica([] { return new TFrmCadastroMaterial; }) << "unidades.html"
                                            << "btnAjuda" << true;
        QTest::newRow("pesquisa de entidades") << Fabrica([] { return new TFrmPesquisaEmpresa; })
                                               << "pesquisa-entidade.html" << "" << true;
        QTest::newRow("pesquisa de grupos") << Fabrica([] { return new TFLocalizaEmpGrupo; }) << "pesquisa-grupo.html"
                                            << "" << true;
        QTest::newRow("seleção de pasta") << Fabrica([] { return new TfrmOpenDiretorio; }) << "pasta.html" << ""
                                          << true;
    }
    void f1EInterrogacao()
    {
        QFETCH(Fabrica, fabrica);
        QFETCH(QString, pagina);
        QFETCH(QString, botao);
        QFETCH(bool, modal);
        std::unique_ptr<QWidget> w(fabrica());
        if (modal)
            w->setWindowModality(Qt::ApplicationModal);
        w->show();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));

        QWidget *foco = w->focusWidget() ? w->focusWidget() : w.get();
        QTest::keyClick(foco, Qt::Key_F1);
        QCOMPARE(paginaAberta(), pagina);
        JanelaAjuda *ajuda = JanelaAjuda::Aberta();
        QVERIFY(!ajuda->txtAjuda->toPlainText().trimmed().isEmpty());
        if (modal) {
            // Its buttons take clicks while the modal window is up.
            QCOMPARE(ajuda->parentWidget(), w.get());
            QVERIFY(QTest::qWaitForWindowExposed(ajuda));
            ajuda->MostraPagina(QStringLiteral("achados.html"));
            QTest::mouseClick(ajuda->btnInicio, Qt::LeftButton);
            QCOMPARE(paginaAberta(), QStringLiteral("index.html"));
        }
        QVERIFY(m_mensagens->mensagens.isEmpty());

        if (botao.isEmpty())
            return;
        // Elsewhere in the guide, then "?": back on the window's page.
        ajuda->MostraPagina(QStringLiteral("index.html"));
        QCOMPARE(paginaAberta(), QStringLiteral("index.html"));
        auto *b = w->findChild<QToolButton *>(botao);
        QVERIFY(b);
        QVERIFY(b->isVisible());
        QCOMPARE(b->text(), QStringLiteral("?"));
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(paginaAberta(), pagina);
        QCOMPARE(JanelaAjuda::Aberta(), ajuda); // one help window
    }

    // In the main window's work area: F1 in the open export and in its error log, then on
    // the main window's own bar, each its page.
    void f1NaJanelaPrincipal()
    {
        TFrmPrincipalRS principal({});
        principal.show();
        QApplication::setActiveWindow(&principal);
        QVERIFY(QTest::qWaitForWindowExposed(&principal));
        QTest::mouseClick(principal.RzGroupBar1->cabecalho(0), Qt::LeftButton);
        QTest::mouseClick(principal.SpeedButton3, Qt::LeftButton);
        QMdiSubWindow *sub = principal.FilhoAtivo();
        QVERIFY(sub);
        auto *siapc = qobject_cast<TfrmGeraArquivoTXT *>(sub->widget());
        QVERIFY(siapc);
        QTest::keyClick(siapc->edEmpresa, Qt::Key_F1);
        QCOMPARE(paginaAberta(), QStringLiteral("siapc.html"));
        QTest::keyClick(siapc->pnlLog->DBGridLog, Qt::Key_F1);
        QCOMPARE(paginaAberta(), QStringLiteral("achados.html"));
        QTest::keyClick(principal.RzGroupBar1, Qt::Key_F1);
        QCOMPARE(paginaAberta(), QStringLiteral("principal.html"));
        // The help window's own contents lead to a page and mark it.
        JanelaAjuda *ajuda = JanelaAjuda::Aberta();
        QListWidget *lista = ajuda->lstConteudo;
        QCOMPARE(lista->currentItem()->data(Qt::UserRole).toString(), QStringLiteral("principal.html"));
        QListWidgetItem *item = lista->findItems(QStringLiteral("Unidades de Medida"), Qt::MatchExactly).value(0);
        QVERIFY(item);
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(item).center());
        QCOMPARE(paginaAberta(), QStringLiteral("unidades.html"));
        QVERIFY(ajuda->btnVoltar->isEnabled());
        QTest::mouseClick(ajuda->btnVoltar, Qt::LeftButton);
        QCOMPARE(paginaAberta(), QStringLiteral("principal.html"));
        QTest::mouseClick(ajuda->btnInicio, Qt::LeftButton);
        QCOMPARE(paginaAberta(), QStringLiteral("index.html"));
    }

    // The installation's help file without an application that opens it: the program's
    // own help. With one, the main window's topic goes to that application instead.
    void arquivoDaInstalacao()
    {
        QTemporaryDir bin;
        const QString chm = QDir(m_demo).filePath(QStringLiteral("ZELT9.chm"));
        QFile f(chm);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const QByteArray path = qgetenv("PATH");
        const auto restaura = qScopeGuard([&] {
            qputenv("PATH", path);
            QFile::remove(chm);
        });
        qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);
        escreveScript(bin.path(), QStringLiteral("xdg-open"), {});

        escreveScript(bin.path(), QStringLiteral("xdg-mime"), {});
        TFrmPrincipalRS principal({});
        principal.show();
        QTest::keyClick(&principal, Qt::Key_F1);
        QCOMPARE(paginaAberta(), QStringLiteral("principal.html"));
        fechaAjuda();

        QFile::remove(QDir(bin.path()).filePath(QStringLiteral("xdg-mime")));
        escreveScript(bin.path(), QStringLiteral("xdg-mime"), "xchm.desktop");
        QTest::keyClick(&principal, Qt::Key_F1);
        QVERIFY(!JanelaAjuda::Aberta());
        QVERIFY(m_mensagens->mensagens.isEmpty());
        // A window the help file has no topic for keeps the program's own help.
        TFrmCadastroMaterial unidades;
        unidades.show();
        QTest::keyClick(&unidades, Qt::Key_F1);
        QCOMPARE(paginaAberta(), QStringLiteral("unidades.html"));
    }

    // From the build tree: the source tree's pages. From an install prefix (the help's
    // files installed alone, as the package takes them): <prefix>/share/radiv/ajuda, with
    // every page.
    void pastaDaAjuda()
    {
        QCOMPARE(PastaAjuda(), pastaFonte());
        QTemporaryDir prefixo;
        QProcess cmake;
        cmake.start(QStringLiteral("cmake"), {QStringLiteral("--install"), QStringLiteral(RADIV_DIR_BUILD_TESTES "/.."),
                                              QStringLiteral("--prefix"), prefixo.path(), QStringLiteral("--component"),
                                              QStringLiteral("ajuda")});
        QVERIFY(cmake.waitForFinished(60000));
        QVERIFY2(cmake.exitCode() == 0, cmake.readAllStandardError().constData());
        const QString instalada = QDir(prefixo.path()).filePath(QStringLiteral("share/radiv/ajuda"));
        QCOMPARE(PastaAjuda(QDir(prefixo.path()).filePath(QStringLiteral("bin"))), QDir(instalada).canonicalPath());
        QStringList fonte, copia;
        for (QDirIterator i(pastaFonte(), QDir::Files, QDirIterator::Subdirectories); i.hasNext();)
            fonte << QDir(pastaFonte()).relativeFilePath(i.next());
        for (QDirIterator i(instalada, QDir::Files, QDirIterator::Subdirectories); i.hasNext();)
            copia << QDir(instalada).relativeFilePath(i.next());
        fonte.sort();
        copia.sort();
        QCOMPARE(copia, fonte);
    }

    // Every page of the contents is there; every picture and page a page names exists; each
    // rule of the check has its finding explained.
    void paginasCompletas()
    {
        JanelaAjuda ajuda;
        QStringList paginas;
        for (int i = 0; i < ajuda.lstConteudo->count(); ++i)
            paginas << ajuda.lstConteudo->item(i)->data(Qt::UserRole).toString();
        QVERIFY(paginas.size() >= 13);
        const QDir pasta(PastaAjuda());
        const QRegularExpression ref(QStringLiteral("(?:src|href)=\"([^\"#:]+)(?:#[^\"]*)?\""));
        for (const QString &p : paginas) {
            const QString html = le(pasta.filePath(p));
            QVERIFY2(!html.isEmpty(), qPrintable(p));
            QVERIFY2(html.contains(QStringLiteral("<img src=\"imagens/")), qPrintable(p + ": sem imagem da janela"));
            for (auto m = ref.globalMatch(html); m.hasNext();) {
                const QString alvo = m.next().captured(1);
                QVERIFY2(QFileInfo::exists(pasta.filePath(alvo)), qPrintable(p + ": " + alvo));
            }
        }
        const QString achados = le(pasta.filePath(QStringLiteral("achados.html")));
        // The accounting rules are explained as one kind of finding (each has its own
        // correction in the finding itself); every other rule by its title.
        QSet<QByteArray> contabeis;
        for (const verificacao::RegraContabil &c : verificacao::RegrasContabeis())
            contabeis.insert(c.id);
        QVERIFY(achados.contains(QStringLiteral("Regra contábil")));
        for (const verificacao::Regra &r : verificacao::Regras())
            if (!contabeis.contains(QByteArray(r.id)))
                QVERIFY2(achados.contains(QString::fromUtf8(r.titulo).toHtmlEscaped()), r.titulo);
    }
};

QTEST_MAIN(TestJanelaAjuda)
#include "tst_JanelaAjuda.moc"
