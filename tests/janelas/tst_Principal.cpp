// The start-up and the main window, against a temporary installation whose database is
// a fresh copy of the test template.
#include "AmbienteTemporario.h"
#include "Aplicacao.h"
#include "BancoTeste.h"
#include "BarraGrupos.h"
#include "banco/BaseDados.h"
#include "EscolhaInstalacao.h"
#include "ExibidorGravador.h"
#include "InstalacaoTeste.h"
#include "JanelaAjuda.h"
#include "Principal.h"
#include "RegistroJanelas.h"
#include "SeletorPasta.h"
#include "banco/TrataErros.h"
#include "UFundo.h"
#include "texto/configuracao.h"

#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// Emptied in init(), so a test compares the whole list and thereby catches extra or misplaced
// entries too.
QStringList g_registro; // what the stand-in windows did, in order

// Stands in for an export window: says when it is created and closed; its button runs
// a statement that names a column the database lacks.
class ExportacaoSubstituta : public QWidget {
public:
    explicit ExportacaoSubstituta(const QString &nome) : m_nome(nome)
    {
        g_registro.append("abriu " + nome);
        auto *l = new QVBoxLayout(this);
        botao = new QPushButton("Executar", this);
        campo = new QLineEdit(this);
        l->addWidget(botao);
        l->addWidget(campo);
        // The query is expected to throw inside abre(), so the line after it must not run. Its
        // text in g_registro would show that the error had been swallowed on the way.
        connect(botao, &QPushButton::clicked, this, [] {
            dm->qrAux.fecha();
            dm->qrAux.abre("SELECT NAOEXISTE FROM CADCLI");
            g_registro.append("não deveria chegar aqui");
        });
    }
    QPushButton *botao;
    QLineEdit *campo;

protected:
    // Logs before passing the event on, so that the entry stands ahead of whatever follows the
    // closing, such as the creation of the next window.
    void closeEvent(QCloseEvent *e) override
    {
        g_registro.append("fechou " + m_nome);
        QWidget::closeEvent(e);
    }

private:
    QString m_nome;
};

// Stands in for a relationship or parameter window: notes whether a background was up
// and its Tag, then closes.
class ModalSubstituta : public QDialog {
public:
    explicit ModalSubstituta(QWidget *pai) : QDialog(pai) {}

protected:
    // The note and accept() wait for the next pass of the event loop, when the show is complete
    // and the modal loop is running. accept() then ends that loop, so the click that opened the
    // window returns without a user.
    void showEvent(QShowEvent *e) override
    {
        QDialog::showEvent(e);
        QTimer::singleShot(0, this, [this] {
            // A window on which no Tag was set gives an invalid variant, whose text is empty, so
            // the entry ends in "tag=".
            g_registro.append(QStringLiteral("fundo=%1 tag=%2").arg(FrmFundo ? "sim" : "não",
                                                                    property("Tag").toString()));
            accept();
        });
    }
};

// The order matters: the first two are the export windows, and substitutas() treats everything
// from index 2 on as modal. A new modal class belongs after them.
const QStringList g_classes = {"TfrmGeraArquivoTXT",       "TfrmGeraArquivoTXTLicitaCon", "TFrmRelacionaUniOrcam",
                               "TFrmRelacionaRecUniOrcam", "TFrmRelacionaEntUniOrcam",    "TFrmParamDocumento",
                               "TFrmCadastroMaterial"};

QLabel *painel(TFrmPrincipalRS *w, int i)
{
    return w->Painel[i];
}
} // namespace

class TestPrincipal : public QObject {
    Q_OBJECT
private:
    // Created by the tests that need them and deleted in cleanup(), which also runs after a failed
    // check. They stay null in a test that does not use them, and deleting null does nothing.
    BancoTeste *m_banco = nullptr;
    InstalacaoTeste *m_instalacao = nullptr;
    ExibidorGravador *m_msgs = nullptr;
    QHash<QString, FabricaJanela> m_fabricas; // the real ones, put back after each test

    // Start-up with the installation in its state; the window (when any) is shown.
    TFrmPrincipalRS *inicia(const QStringList &args = {"radiv", "ZELT", "MARIA"})
    {
        // The result is null when the start is refused, as with an old script or a missing
        // database. Tests of those cases check for null, the others stop there with QVERIFY.
        TFrmPrincipalRS *w = IniciaPrograma(args);
        if (w)
            w->show();
        return w;
    }

    // The default 9878 is the script number the start-up accepts, and a test passes another one to
    // be refused. The database comes first because the installation is built around it. It must
    // run before inicia(), which opens that installation.
    void instala(int versao = 9878)
    {
        m_banco = new BancoTeste(false);
        m_banco->executaArquivo("principal.sql", __FILE__);
        m_banco->executa(QStringLiteral("UPDATE VERSAO SET NROSCRIPT = %1").arg(versao));
        m_instalacao = new InstalacaoTeste(m_banco);
        QVERIFY(m_instalacao->valida());
    }

    void substitutas()
    {
        RegistraJanela("TfrmGeraArquivoTXT", [](QWidget *) { return new ExportacaoSubstituta("SIAPC"); });
        RegistraJanela("TfrmGeraArquivoTXTLicitaCon",
                       [](QWidget *) { return new ExportacaoSubstituta("LICITACON"); });
        for (int i = 2; i < g_classes.size(); ++i)
            RegistraJanela(g_classes[i], [](QWidget *pai) { return new ModalSubstituta(pai); });
    }

private Q_SLOTS:
    void initTestCase()
    {
        for (const QString &c : g_classes)
            m_fabricas.insert(c, FabricaDaJanela(c));
    }

    void init()
    {
        g_registro.clear();
        // A failed start leaves a request to end the program, as bancoNaoEncontrado checks. It is
        // cleared here so that it does not carry over into the next start.
        LimpaFinalizacao();
        m_msgs = new ExibidorGravador;
    }

    // The order follows who uses whom: the window first, then the data module, the installation
    // and last the database beneath them. The message recorder outlives them, so a message raised
    // while they close still goes to it and does not open a dialog that would wait for a user.
    void cleanup()
    {
        delete FrmPrincipalRS;
        delete dm;
        delete m_instalacao;
        m_instalacao = nullptr;
        delete m_banco;
        m_banco = nullptr;
        delete m_msgs;
        m_msgs = nullptr;
        for (auto i = m_fabricas.cbegin(); i != m_fabricas.cend(); ++i)
            RegistraJanela(i.key(), i.value());
        LimpaFinalizacao();
    }

    // 9877 is one below the number required, the closest value that must be refused. The refusal
    // has to come before the main window exists, with a single message, and must leave the
    // connection closed.
    void portaoRecusaScriptAntigo()
    {
        instala(9877);
        QVERIFY(!inicia());
        QVERIFY(!FrmPrincipalRS);
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<TFrmPrincipalRS *>(w));
        QCOMPARE(m_msgs->mensagens.size(), 1);
        const QString t = m_msgs->mensagens[0].texto;
        // The message must name both numbers, the one required and the one found in the database.
        QVERIFY2(t.contains("script 9878 !") && t.contains("é 9877."), qPrintable(t));
        QVERIFY(!dm->Conexao.aberta());
    }

    void bancoNaoEncontrado()
    {
        // Without a database the installation still has its folder and settings, so the start gets
        // as far as the connection and fails there.
        m_instalacao = new InstalacaoTeste(nullptr);
        QVERIFY(m_instalacao->valida());
        QVERIFY(!inicia());
        QVERIFY(!FrmPrincipalRS);
        // Other messages may follow. The first one is the one that has to name the cause.
        QVERIFY(m_msgs->mensagens.size() >= 1);
        QCOMPARE(m_msgs->mensagens[0].texto,
                 QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."));
        QVERIFY(FinalizacaoPedida());
    }

    void principalMostraAnoClienteUsuarioVersao()
    {
        instala();
        TFrmPrincipalRS *w = inicia();
        QVERIFY(w);
        QCOMPARE(w, FrmPrincipalRS);
        QVERIFY(m_msgs->mensagens.isEmpty());
        QCOMPARE(QApplication::applicationName(), QStringLiteral("RAD-IV"));
        QCOMPARE(painel(w, 0)->text(), QStringLiteral("2026"));
        QCOMPARE(painel(w, 1)->text(), QStringLiteral("MUNICÍPIO DE SÃO JOSÉ DO SUL"));
        QCOMPARE(painel(w, 2)->text(), QStringLiteral("MARIA"));
        QCOMPARE(painel(w, 3)->text(), QStringLiteral("Versão : ") + VersaoArquivo());
        QCOMPARE(painel(w, 4)->text(), QString());
        // Widths of the five status panels, in the order of the texts checked above. The last
        // panel is empty but keeps its place.
        const int larguras[5] = {70, 300, 130, 130, 200};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(painel(w, i)->width(), larguras[i]);
            // The client's name starts at the left, whole in its tooltip when it is long.
            QCOMPARE(painel(w, i)->alignment(), i == 1 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        }
        QCOMPARE(painel(w, 1)->toolTip(), painel(w, 1)->text());
        // no "radiv" in the program folder: the design caption stays
        QCOMPARE(w->windowTitle(), TFrmPrincipalRS::TituloProjeto);
    }

    // The user's name is the third argument. When it is missing, the start must still succeed and
    // leave the panel blank.
    void usuarioAusente()
    {
        instala();
        TFrmPrincipalRS *w = inicia({"radiv"});
        QVERIFY(w);
        QCOMPARE(painel(w, 2)->text(), QString());
    }

    void tituloComDataDoExecutavel()
    {
        instala();
        // An empty file with the program's name is enough, since the title uses only its
        // modification time.
        QFile exe(m_instalacao->pasta() + NomeArquivoPrograma);
        QVERIFY(exe.open(QIODevice::WriteOnly));
        const QDateTime quando(QDate(2016, 3, 9), QTime(14, 5, 7));
        // The time is set while the file is still open, which setFileTime requires. Nothing is
        // written afterwards that could renew it.
        QVERIFY(exe.setFileTime(quando, QFileDevice::FileModificationTime));
        exe.close();
        TFrmPrincipalRS *w = inicia();
        QVERIFY(w);
        const QString t = w->windowTitle();
        const QString inicio = "ZELT 8.0 - MODULO RAD-IV - Atualizado dia "
                               + QLocale().toString(quando.date(), QLocale::ShortFormat) + " ";
        QVERIFY2(t.startsWith(inicio), qPrintable(t));
        // The hour is left out because the locale may write 14:05:07 as 2:05:07 PM. Minutes and
        // seconds appear in both forms.
        QVERIFY2(t.contains("5:07") || t.contains("05:07"), qPrintable(t));
        QVERIFY2(t.endsWith("   Versão : " + VersaoArquivo()), qPrintable(t));
    }

    // Each part is kept to 16 bits, so 65537 becomes 65537 - 65536 = 1. Parts that are absent
    // count as zero, which turns 2.5 into 2.5.0.0.
    void versao_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("versao");
        QTest::newRow("quatro números") << "1.2.3.4" << "1.2.3.4";
        QTest::newRow("faltando partes") << "2.5" << "2.5.0.0";
        QTest::newRow("16 bits por parte") << "65537.1.0.0" << "1.1.0.0";
    }

    void versao()
    {
        QFETCH(QString, texto);
        QFETCH(QString, versao);
        QCOMPARE(VersaoDeTexto(texto), versao);
        // The program's own version depends on the build, so only its shape is checked: four
        // parts.
        QCOMPARE(VersaoArquivo().split('.').size(), 4);
    }

    // The group is the index of the header in the side bar that reveals the button. Spaces and the
    // line break in the texts are part of what is compared.
    void botoes_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("grupo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("dica");
        QTest::newRow("SIAPC") << "SpeedButton3" << 0 << "Gerar Arquivos" << "Gerar Arquivos para o SIAPC";
        QTest::newRow("LICITACON") << "SmGeraTXT" << 1 << "Gerar Arquivos" << "Gerar Arquivos  \npara o LICITACON";
        QTest::newRow("órgãos") << "btnOrgao" << 2 << " Orgãos" << "";
        QTest::newRow("receitas") << "BtnConfigRec" << 2 << "Unid. Orçam. p/ Receitas" << "";
        QTest::newRow("entidades") << "BtnConfigEnt" << 2 << "Unid. Orçam. p/ Entidades" << "";
        QTest::newRow("doc. licitação") << "btnDocLicitacao" << 2 << "Documentos de Licitação" << "";
        QTest::newRow("doc. contrato") << "btnDocContrato" << 2 << "Documentos de Contrato" << "";
        QTest::newRow("unid. medida") << "btn_unidmed" << 2 << " Unid. Medida" << "";
    }

    void botoes()
    {
        QFETCH(QString, nome);
        QFETCH(int, grupo);
        QFETCH(QString, texto);
        QFETCH(QString, dica);
        instala();
        TFrmPrincipalRS *w = inicia();
        QVERIFY(w);
        auto *b = w->findChild<QToolButton *>(nome);
        QVERIFY(b);
        QCOMPARE(b->text(), texto);
        QCOMPARE(b->toolTip(), dica);
        // findChild also finds hidden widgets, so the button is there from the start and only its
        // visibility depends on the header.
        QVERIFY(!b->isVisible()); // every group closed at start
        w->RzGroupBar1->cabecalho(grupo)->click();
        QVERIFY(b->isVisible());
    }

    void acordeaoUmGrupoDeCadaVez()
    {
        instala();
        TFrmPrincipalRS *w = inicia();
        QVERIFY(w);
        BarraGrupos *g = w->RzGroupBar1;
        QCOMPARE(g->quantidade(), 3);
        QCOMPARE(g->cabecalho(0)->text(), QStringLiteral("S I A P C "));
        QCOMPARE(g->cabecalho(1)->text(), QStringLiteral("L I C I T A C O N"));
        QCOMPARE(g->cabecalho(2)->text(), QStringLiteral("R E L A C I O N A M E N T O"));
        // -1 stands for no open group. It is the state at the start and again after the header of
        // the open group is clicked.
        QCOMPARE(g->grupoAberto(), -1);
        g->cabecalho(2)->click();
        QCOMPARE(g->grupoAberto(), 2);
        // Opening group 0 must close group 2 by itself, so at most one group is open at a time.
        g->cabecalho(0)->click();
        QCOMPARE(g->grupoAberto(), 0);
        QVERIFY(!g->aberto(2));
        g->cabecalho(0)->click();
        QCOMPARE(g->grupoAberto(), -1);
    }

    void umaExportacaoDeCadaVez()
    {
        instala();
        substitutas();
        TFrmPrincipalRS *w = inicia();
        QVERIFY(w);
        w->SmGeraTXT->click();
        QCOMPARE(w->AreaMdi->subWindowList().size(), 1);
        // A QPointer turns null when its widget is destroyed. The check after the second click
        // therefore proves that the first export was freed, not merely hidden.
        QPointer<QWidget> licitacon = w->AreaMdi->subWindowList().first()->widget();
        QVERIFY(w->AreaMdi->subWindowList().first()->isMaximized());

        w->SpeedButton3->click();
        // The order is the point here: the old export closes before the new one is created, so the
        // two never exist side by side.
        QCOMPARE(g_registro, (QStringList{"abriu LICITACON", "fechou LICITACON", "abriu SIAPC"}));
        QVERIFY(!licitacon);
        QCOMPARE(w->AreaMdi->subWindowList().size(), 1);
        QMdiSubWindow *siapc = w->AreaMdi->subWindowList().first();
        QVERIFY(siapc->isMaximized());
        QVERIFY(siapc->isVisible());
    }

    // The same button works in two steps: with an export open the first click closes just that
    // export, and only the next click, with the area empty, closes the main window.
    void sairFechaAJanelaDepoisOPrograma()
    {
        instala();
        substitutas();
        TFrmPrincipalRS *w = inicia();
        QVERIFY(w);
        w->SpeedButton3->click();
        w->spSair->click();
        QCOMPARE(g_registro, (QStringList{"abriu SIAPC", "fechou SIAPC"}));
        QVERIFY(w->AreaMdi->subWindowList().isEmpty());
        QVERIFY(w->isVisible());
        w->spSair->click();
        QVERIFY(!w->isVisible());
    }

    void escapeFechaAPrincipal()
    {
        instala();
        substitutas();
        TFrmPrincipalRS *w = inicia();
        QVERIFY(w);
        w->SpeedButton3->click();
        auto *exportacao = static_cast<ExportacaoSubstituta *>(w->AreaMdi->subWindowList().first()->widget());
        exportacao->campo->setFocus();
        QTest::keyClick(exportacao->campo, Qt::Key_Escape);
        QVERIFY(w->isVisible()); // Escape inside an export window is not for the frame

        // Clears the work area first, so that the Escape that follows is sent to the frame itself.
        w->spSair->click();
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
    }

    // F1 on the frame: without the installation's help file, the program's own help on the
    // main window's page, and no message.
    void ajudaNoF1()
    {
        instala();
        TFrmPrincipalRS *w = inicia();
        QVERIFY(w);
        w->setFocus();
        QTest::keyClick(w, Qt::Key_F1);
        QVERIFY(m_msgs->mensagens.isEmpty());
        QVERIFY(JanelaAjuda::Aberta());
        QVERIFY(JanelaAjuda::Aberta()->isVisible());
        QCOMPARE(JanelaAjuda::Aberta()->PaginaAtual(), QStringLiteral("principal.html"));
    }

    // Six buttons share five modal classes, so the two document buttons are told apart by Tag: 0
    // for licitação and 1 for contrato. The relationship windows set no Tag but must have the
    // background up while they are shown.
    void janelasModais_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("órgãos, com fundo") << "btnOrgao" << "fundo=sim tag=";
        QTest::newRow("receitas, com fundo") << "BtnConfigRec" << "fundo=sim tag=";
        QTest::newRow("entidades, com fundo") << "BtnConfigEnt" << "fundo=sim tag=";
        QTest::newRow("doc. licitação: Tag 0") << "btnDocLicitacao" << "fundo=não tag=0";
        QTest::newRow("doc. contrato: Tag 1") << "btnDocContrato" << "fundo=não tag=1";
        QTest::newRow("unid. medida") << "btn_unidmed" << "fundo=não tag=";
    }

    void janelasModais()
    {
        QFETCH(QString, botao);
        QFETCH(QString, esperado);
        instala();
        substitutas();
        TFrmPrincipalRS *w = inicia();
        QVERIFY(w);
        w->findChild<QToolButton *>(botao)->click();
        QCOMPARE(g_registro, QStringList{esperado});
        // freed when its show returns
        QVERIFY(!w->findChild<ModalSubstituta *>());
        // The background must go away with the window it was put up for.
        QVERIFY(!FrmFundo);
    }

    void janelaQueAindaNaoExiste_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("classe");
        QTest::newRow("SIAPC") << "SpeedButton3" << "TfrmGeraArquivoTXT";
        QTest::newRow("LICITACON") << "SmGeraTXT" << "TfrmGeraArquivoTXTLicitaCon";
        QTest::newRow("órgãos") << "btnOrgao" << "TFrmRelacionaUniOrcam";
        QTest::newRow("doc. contrato") << "btnDocContrato" << "TFrmParamDocumento";
        QTest::newRow("unid. medida") << "btn_unidmed" << "TFrmCadastroMaterial";
    }

    void janelaQueAindaNaoExiste()
    {
        QFETCH(QString, botao);
        QFETCH(QString, classe);
        instala();
        // An empty factory takes the place of the real one, so the main window finds nothing to
        // create. It has to answer with one message and leave the work area empty. cleanup()
        // restores the real factory.
        RegistraJanela(classe, {});
        TFrmPrincipalRS *w = inicia();
        QVERIFY(w);
        w->findChild<QToolButton *>(botao)->click();
        QCOMPARE(m_msgs->mensagens.size(), 1);
        QVERIFY2(m_msgs->mensagens[0].texto.contains(QStringLiteral("ainda não está disponível")),
                 qPrintable(m_msgs->mensagens[0].texto));
        QVERIFY(w->AreaMdi->subWindowList().isEmpty());
    }

    // An unknown column, raised by the database inside a slot of a window, reaches
    // AppException; the program goes on and the same action can run again.
    void erroNoSlotChegaAoTratador()
    {
        instala();
        substitutas();
        TFrmPrincipalRS *w = inicia();
        QVERIFY(w);
        w->SpeedButton3->click();
        auto *exportacao = static_cast<ExportacaoSubstituta *>(w->AreaMdi->subWindowList().first()->widget());
        // The second round shows that the first error left the query and the window usable: the
        // message count must go from 1 to 2.
        for (int vez = 1; vez <= 2; ++vez) {
            // A simulated mouse event passes through the application's event delivery, the route a
            // real click takes. Calling click() would run the slot directly from the test, and the
            // exception would surface here instead.
            QTest::mouseClick(exportacao->botao, Qt::LeftButton);
            QCOMPARE(m_msgs->mensagens.size(), vez);
            const auto &m = m_msgs->mensagens.last();
            QCOMPARE(m.titulo, QStringLiteral("ERRO DE ESTRUTURA"));
            QVERIFY2(m.texto.startsWith(QStringLiteral("O Campo \"NAOEXISTE\" não foi encontrado na tabela")),
                     qPrintable(m.texto));
        }
        QVERIFY(!g_registro.contains("não deveria chegar aqui"));
        w->spSair->click();
        QVERIFY(w->AreaMdi->subWindowList().isEmpty());
    }

    // The first start without an installation, as from the desktop's menu (no --instalacao,
    // none beside the executable, nothing remembered): the chooser asks for the
    // installation's folder and refuses one without Zelt.ini; the main window opens on the
    // one chosen, which the user's own settings keep (nothing is written into the
    // installation) and the next start finds by itself. A folder given on purpose still
    // wins, and one without Zelt.ini is told of, never asked about.
    void primeiroInicioSemInstalacao()
    {
        instala();
        QTemporaryDir config, outra;
        AmbienteTemporario ambiente;
        // The remembered installation lives in the user's settings, so these are sent to a
        // temporary folder. Otherwise the test would depend on, and overwrite, those of whoever
        // runs it.
        ambiente.define("XDG_CONFIG_HOME", config.path().toUtf8());
        ambiente.remove("RADIV_INSTALACAO");
        const QString pasta = m_instalacao->pasta();
        // Listed before the start, to compare with the folder at the end and prove that no file
        // was added to it.
        const QStringList antes = QDir(pasta).entryList(QDir::Files);
        DefinePastaPrograma(QString()); // as installed: the executable's folder holds no Zelt.ini

        SeletorPasta seletor;
        InicioInstalacao inicio;
        // The first folder offered has no Zelt.ini and is refused while the chooser stays open,
        // then the second one is accepted. The call returns only after the choice, so inicio is
        // filled in when it is checked.
        seletor.escolheEm([&] { inicio = ResolveInstalacaoJanelas({"radiv", "ZELT", "MARIA"}); },
                          {outra.path(), pasta});
        QCOMPARE(seletor.status, (QStringList{outra.path() + "/", pasta}));
        QCOMPARE(m_msgs->textos(), QStringList{QStringLiteral("Não há Zelt.ini em %1/: a pasta não é a de uma "
                                                              "instalação.\nSelecione a pasta que contém o arquivo "
                                                              "Zelt.ini.")
                                                   .arg(outra.path())});
        QVERIFY(inicio.perguntada);
        QVERIFY(!inicio.desistiu);
        QCOMPARE(inicio.erro, QString());
        // Asking for the folder must not disturb the other arguments, since the user's name is
        // read from them afterwards.
        QCOMPARE(inicio.argumentos, (QStringList{"radiv", "ZELT", "MARIA"}));
        QCOMPARE(PastaPrograma(), pasta);
        QCOMPARE(InstalacaoLembrada(), QString()); // not before the main window is up

        // The folder is remembered in this step and not at the choice, so an installation that
        // fails to open is not kept.
        TFrmPrincipalRS *w = IniciaNaInstalacao(inicio);
        QVERIFY(w);
        QCOMPARE(painel(w, 2)->text(), QStringLiteral("MARIA"));
        QCOMPARE(InstalacaoLembrada(), QDir(pasta).absolutePath());
        QVERIFY(ArquivoConfiguracaoUsuario().startsWith(config.path() + "/"));
        QCOMPARE(QDir(pasta).entryList(QDir::Files), antes);

        // The next start: no question.
        DefinePastaPrograma(QString());
        // A folder is offered again, but the empty status list shows that the chooser never
        // appeared to take it.
        seletor.escolheEm([&] { inicio = ResolveInstalacaoJanelas({"radiv"}); }, {pasta});
        QCOMPARE(seletor.status, QStringList());
        QVERIFY(!inicio.perguntada);
        QCOMPARE(inicio.erro, QString());
        QCOMPARE(PastaPrograma(), pasta);

        // RADIV_INSTALACAO wins over the remembered one, and a wrong one is told of.
        ambiente.define("RADIV_INSTALACAO", outra.path().toUtf8());
        DefinePastaPrograma(QString());
        // The valid folder is both remembered and offered, yet the start must stop with an error
        // about the one named in the variable. Falling back silently would open an installation
        // the user did not ask for.
        seletor.escolheEm([&] { inicio = ResolveInstalacaoJanelas({"radiv"}); }, {pasta});
        QCOMPARE(seletor.status, QStringList());
        QVERIFY(!inicio.perguntada);
        QVERIFY2(inicio.erro.startsWith(QStringLiteral("Não há Zelt.ini em %1/").arg(outra.path())),
                 qPrintable(inicio.erro));
        // The program folder is global state, so it is cleared before the next test starts.
        DefinePastaPrograma(QString());
    }

    // A remembered installation whose database no longer opens is forgotten, with a word
    // that says so: the next start asks for the folder instead of failing the same way.
    void instalacaoLembradaQueNaoAbre()
    {
        m_instalacao = new InstalacaoTeste(nullptr); // Zelt.ini, but no database
        QVERIFY(m_instalacao->valida());
        QTemporaryDir config;
        AmbienteTemporario ambiente;
        ambiente.define("XDG_CONFIG_HOME", config.path().toUtf8());
        ambiente.remove("RADIV_INSTALACAO");
        const QString pasta = m_instalacao->pasta();
        // Comes after the settings folder was redirected, so the entry goes into the temporary
        // one.
        QVERIFY(LembraInstalacao(pasta));
        DefinePastaPrograma(QString());

        SeletorPasta seletor;
        InicioInstalacao inicio;
        seletor.escolheEm([&] { inicio = ResolveInstalacaoJanelas({"radiv"}); }, {pasta});
        QCOMPARE(seletor.status, QStringList());
        // This flag lets the failed start below tell a remembered folder from one just chosen or
        // given, and so decide to forget it.
        QVERIFY(inicio.lembrada);
        QVERIFY(!IniciaNaInstalacao(inicio));
        // The cause comes first and the word about the remembered installation last, so the user
        // learns both what failed and why the next start will ask.
        QCOMPARE(m_msgs->textos().value(0),
                 QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."));
        QVERIFY2(m_msgs->textos().last().startsWith(QStringLiteral("A instalação de %1, usada da última vez, não "
                                                                   "abriu.").arg(QDir::cleanPath(pasta))),
                 qPrintable(m_msgs->textos().join('|')));
        QCOMPARE(InstalacaoLembrada(), QString());

        // The next start asks.
        DefinePastaPrograma(QString());
        // The failed start asked for the program to end. That request is withdrawn to imitate a
        // new process.
        LimpaFinalizacao();
        seletor.escolheEm([&] { inicio = ResolveInstalacaoJanelas({"radiv"}); }, {pasta});
        QCOMPARE(seletor.status, QStringList{pasta});
        QVERIFY(inicio.perguntada);
        QVERIFY(!inicio.lembrada);
        DefinePastaPrograma(QString());
    }

    // Leaving the chooser with "Sair" ends the start: no message, nothing remembered.
    void primeiroInicioDesistindo()
    {
        QTemporaryDir config, outra;
        AmbienteTemporario ambiente;
        ambiente.define("XDG_CONFIG_HOME", config.path().toUtf8());
        ambiente.remove("RADIV_INSTALACAO");
        DefinePastaPrograma(QString());
        SeletorPasta seletor;
        InicioInstalacao inicio;
        // The one folder offered has no Zelt.ini, so the chooser refuses it and has no further
        // choice to take.
        seletor.escolheEm([&] { inicio = ResolveInstalacaoJanelas({"radiv"}); }, {outra.path()});
        QVERIFY(seletor.ficouAberto); // refused, then "Sair"
        QVERIFY(inicio.desistiu);
        QCOMPARE(inicio.erro, QString());
        QCOMPARE(InstalacaoLembrada(), QString());
        // Giving up must not even create the settings file.
        QVERIFY(!QFileInfo::exists(ArquivoConfiguracaoUsuario()));
    }

    // The program itself started as the desktop's menu starts it ("radiv", nothing more):
    // with nothing remembered it asks for the installation instead of ending; with one
    // remembered it opens its main window on it.
    void programaPeloMenu_data()
    {
        QTest::addColumn<bool>("lembrada");
        // The text to wait for in the program's output, which tells which of the two paths the
        // start took.
        QTest::addColumn<QByteArray>("espera");
        QTest::newRow("nada lembrado: pergunta") << false << QByteArray("pedindo a pasta da instalação");
        QTest::newRow("instalação lembrada") << true << QByteArray("janela principal pronta");
    }
    void programaPeloMenu()
    {
        QFETCH(bool, lembrada);
        QFETCH(QByteArray, espera);
        instala();
        QTemporaryDir config;
        if (lembrada) {
            // Needed in this process only while LembraInstalacao writes the settings. The child
            // gets the same folder through its own environment below.
            AmbienteTemporario ambiente;
            ambiente.define("XDG_CONFIG_HOME", config.path().toUtf8());
            QVERIFY(LembraInstalacao(m_instalacao->pasta()));
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", config.path());
        env.remove("RADIV_INSTALACAO");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // The awaited lines are logged at info level in the radiv category, and this rule switches
        // them on.
        env.insert("QT_LOGGING_RULES", "radiv.info=true");
        QProcess p;
        p.setProcessEnvironment(env);
        // Qt may log to standard error, so both streams are read as one.
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(RADIV_PROGRAMA), QStringList());
        QByteArray saida;
        // A line can arrive in pieces, so the output is gathered and searched as a whole. The loop
        // ends when the text is found or the process stops, and the wait itself has no time limit.
        while (!saida.contains(espera) && p.state() != QProcess::NotRunning) {
            p.waitForReadyRead(-1);
            saida += p.readAll();
        }
        // Picks up what the process wrote just before it ended, so that a failure shows its last
        // words.
        saida += p.readAll();
        QVERIFY2(saida.contains(espera), saida.constData());
        QCOMPARE(p.state(), QProcess::Running); // still up, waiting for the user
        p.terminate();
        QVERIFY(p.waitForFinished(-1));
        // terminate() sends SIGTERM, signal 15, and the program is expected to end in an orderly
        // way with 128 + 15 = 143, the code a shell reports for that signal.
        QCOMPARE(p.exitCode(), 128 + 15);
    }

    // "@" stands for a folder that exists only while the test runs, and the test puts its path in.
    // The option and its value must vanish from the arguments in every row, even when the folder
    // is wrong or absent, so that the positions of the others do not shift.
    void instalacaoPelaLinhaDeComando_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("resto");
        QTest::addColumn<bool>("aplica");
        QTest::addColumn<bool>("erro");
        QTest::newRow("sem opção") << QStringList{"radiv", "x", "MARIA"} << QStringList{"radiv", "x", "MARIA"}
                                   << false << false;
        QTest::newRow("opção antes") << QStringList{"radiv", "--instalacao", "@", "x", "MARIA"}
                                     << QStringList{"radiv", "x", "MARIA"} << true << false;
        QTest::newRow("opção com =") << QStringList{"radiv", "x", "MARIA", "--instalacao=@"}
                                     << QStringList{"radiv", "x", "MARIA"} << true << false;
        QTest::newRow("pasta ausente") << QStringList{"radiv", "--instalacao", "/nao/existe"} << QStringList{"radiv"}
                                       << false << true;
        QTest::newRow("opção sem pasta") << QStringList{"radiv", "--instalacao"} << QStringList{"radiv"} << false
                                         << true;
    }

    void instalacaoPelaLinhaDeComando()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, resto);
        QFETCH(bool, aplica);
        QFETCH(bool, erro);
        QTemporaryDir dir;
        for (QString &a : args)
            a.replace("@", dir.path());
        // Starts from no folder, so a match further down can come only from this call.
        DefinePastaPrograma(QString());
        QString mensagem;
        QCOMPARE(AplicaInstalacao(args, &mensagem), resto);
        QCOMPARE(!mensagem.isEmpty(), erro);
        // The folder is stored with a final slash, hence the "/" added here. In the rows that do
        // not apply it, the comparison must be false.
        QCOMPARE(PastaPrograma() == dir.path() + "/", aplica);
        DefinePastaPrograma(QString());
    }
};

// QTEST_MAIN would create a plain QApplication. These tests need the program's own application
// class, as erroNoSlotChegaAoTratador depends on how it handles an exception that leaves a slot.
int main(int argc, char **argv)
{
    AplicacaoRadiv app(argc, argv);
    TestPrincipal teste;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_Principal.moc"
