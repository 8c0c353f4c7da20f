/*
 * Gives the export windows their common behaviour: the controls, the running of an export, the log
 * of findings and the rules for closing. montaAreaExportacao has to come before the window is
 * shown, closed or run, since the other methods use the controls and the panel it sets up without
 * testing them. An export goes through executa, which locks the choices while the panel works and
 * frees them at the end. Showing the window opens the log panel; closing it is refused during a
 * run and otherwise saves the choices first.
 */
#include "JanelaExportacao.h"

#include "AreaExportacao.h"
#include "JanelaAjuda.h"
#include "ListaStatus.h"
#include "PainelJanela.h"
#include "PainelLogErros.h"
#include "texto/Mensagens.h"
#include "banco/BaseDados.h"
#include "texto/configuracao.h"
#include "exportacao/ExecucaoParalela.h"
#include "banco/funcoes.h"

#include <QAction>
#include <QStandardItemModel>
#include <QTableView>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

JanelaExportacao::JanelaExportacao(QWidget *pai, const QString &nome, const QString &titulo)
    : QWidget(pai), m_layout(new QVBoxLayout(this))
{
    setObjectName(nome);
    setWindowTitle(titulo);
    // A child of the main window's work area: it neither shrinks, grows nor closes by itself.
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint));
    pTitulo = new QLabel(this);
    pTitulo->setObjectName(QStringLiteral("pTitulo"));
    pTitulo->setAlignment(Qt::AlignCenter);
    pTitulo->setStyleSheet(QStringLiteral("background:#004c70; color:white; font-size:16pt; font-weight:bold; padding:6px;"));
    m_layout->addWidget(pTitulo);
    InstalaTeclaAjuda();
}

// Defined here, where the panel's full type is known, because std::unique_ptr needs it to delete
// the object.
JanelaExportacao::~JanelaExportacao() = default;

void JanelaExportacao::montaAreaExportacao(const std::function<QString()> &pasta, verificacao::Familia familia)
{
    m_familia = familia;
    // A local that ends with this method: its pointers are copied into the members, and the
    // widgets themselves go on living in the window.
    const AreaExportacao area(this, m_layout);
    lblStatus = area.lblStatus;
    RzSplitter1 = area.RzSplitter1;
    lstStatus = area.lstStatus;
    pnlLog = area.pnlLog;
    GParte = area.GParte;
    GTodos = area.GTodos;
    btnGeraArq = area.btnGeraArq;
    BitParar = area.BitParar;
    spHelp = area.spHelp;
    btnVisualizar = area.btnVisualizar;
    m_painel = std::make_unique<PainelJanela>(this, lstStatus, lblStatus, GParte, GTodos, pasta);
    m_pasta = pasta;
    // The callbacks hold a bare `this`; the panel belongs to the window, which is why they can.
    m_painel->AoVerificar = [this](const verificacao::ResultadoVerificacao &r) { MostraAchados(r); };
    m_painel->AoLimpar = [this]() { LimpaAchados(); };
    connect(btnVisualizar, &QPushButton::clicked, this, &JanelaExportacao::ImprimeAchados);
    connect(pnlLog->DBGridLog, &QAbstractItemView::doubleClicked, this, &JanelaExportacao::abreArquivoDoAchado);
    // With this policy the grid's own actions make up its right-click menu, in the order they are
    // added.
    pnlLog->DBGridLog->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *csv = new QAction(QStringLiteral("Salvar como CSV..."), pnlLog->DBGridLog);
    connect(csv, &QAction::triggered, this, &JanelaExportacao::SalvaAchadosCsv);
    pnlLog->DBGridLog->addAction(csv);
    acaoComparar = new QAction(QStringLiteral("Comparar com a entrega anterior"), pnlLog->DBGridLog);
    // Nothing to compare yet; MostraMudancas enables it after a run whose record brings a
    // comparison.
    acaoComparar->setEnabled(false);
    connect(acaoComparar, &QAction::triggered, this, &JanelaExportacao::ComparaComAnterior);
    pnlLog->DBGridLog->addAction(acaoComparar);
    m_painel->AoRegistrar = [this](const historico::RegistroExecucao &r) { MostraMudancas(r); };
    connect(btnGeraArq, &QPushButton::clicked, this, &JanelaExportacao::btnGeraArqClick);
    connect(BitParar, &QPushButton::clicked, this, &JanelaExportacao::BitPararClick);
    connect(spHelp, &QToolButton::clicked, this, &JanelaExportacao::spHelpClick);
    montaMenuStatus();
}

PainelExportacao &JanelaExportacao::painel() const
{
    return *m_painel;
}

bool JanelaExportacao::emExecucao() const
{
    return m_painel->Executando();
}

void JanelaExportacao::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // A spontaneous event comes from the window system, as when a minimized window is restored;
    // the log panel is opened only when the program shows the window.
    if (!e->spontaneous())
        FormShow();
}

void JanelaExportacao::closeEvent(QCloseEvent *e)
{
    // A run ends first ("Cancelar"); the window closes afterwards. "Sair", Escape and the
    // other export's button all come here.
    if (emExecucao()) {
        e->ignore();
        MostraMensagem(QStringLiteral("Atenção"),
                       QStringLiteral("A geração dos arquivos está em andamento. Aguarde o seu término ou clique "
                                      "em \"Cancelar\" para interrompê-la."),
                       IconeMensagem::Aviso);
        return;
    }
    FormClose();
    QWidget::closeEvent(e);
}

void JanelaExportacao::FormShow()
{
    m_fechado = false;
    AbrePainelLog(RzSplitter1, pnlLog);
}

void JanelaExportacao::FormClose()
{
    // Saves the choices and closes the log panel once for each showing, however often it is
    // called; FormShow clears the flag again.
    if (m_fechado)
        return;
    m_fechado = true;
    salvaEscolhas();
    FechaPainelLog(RzSplitter1, pnlLog);
}

void JanelaExportacao::BitPararClick()
{
    m_painel->Cancela();
    // Handles the events already waiting, repaints included, before returning to the caller.
    QCoreApplication::processEvents();
}

void JanelaExportacao::lstStatusDblClick()
{
    lstStatus->AbreArquivoSelecionado();
}

void JanelaExportacao::spHelpClick()
{
    AbreAjudaDaJanela(this);
}

void JanelaExportacao::bloqueia(bool bloqueado)
{
    habilitaEscolhas(!bloqueado);
    btnGeraArq->setEnabled(!bloqueado);
    spHelp->setEnabled(!bloqueado);
    // Enabled in both states: during a run it is the button that stops it.
    BitParar->setEnabled(true);
}

ResultadoExportacao JanelaExportacao::executa(const std::function<ResultadoExportacao()> &execucao)
{
    // The log stays until the run's choices are valid (its status list likewise).
    bloqueia(true);
    // The destructor undoes the lock however the run ends, by a return or by an exception. It acts
    // after the result has been produced, and frees the controls before fimDaExecucao, so that
    // method finds the window unlocked and has the last word on its state.
    struct Final {
        JanelaExportacao *j;
        ~Final()
        {
            ZeraBarras(j->GParte, j->GTodos);
            j->lblStatus->clear();
            j->bloqueia(false);
            j->fimDaExecucao();
            j->repaint();
        }
    } final{this};
    return m_painel->Executa(execucao);
}

bool JanelaExportacao::GeracaoParalela()
{
    // Derived from the number of lanes, so the two answers cannot disagree: 1 lane is false, 2 or
    // more is true.
    return FaixasGeracao() > 1;
}

int JanelaExportacao::FaixasGeracao()
{
    // Blanks and case do not matter: " n " turns the parallel run off too. A missing key or
    // another value leaves the number to FaixasConfiguradas, which may still be 1.
    if (IniParametros().le(QStringLiteral("TCERS"), QStringLiteral("GERACAO_PARALELA")).trimmed().toUpper()
        == QLatin1String("N"))
        return 1;
    return FaixasConfiguradas();
}
