/*
 * Builds the LICITACON export window and drives its runs: the choices go from the widgets into an
 * EscolhasLicitacon, which the one ExportacaoLicitacon owned by the window then executes. FormShow
 * has to come first, since it reads the fiscal year, the remembered folder and the proposed end
 * date. btnGeraArqClick sets the run's hooks and options, hands it to the base class's executa
 * and, if the choices are refused, moves the focus to the control concerned. The entity and period
 * texts come from the run's own context, not from the widgets, which can be edited afterwards.
 */
#include "UGeraArquivoTXTLicitaCon.h"

#include "AreaExportacao.h"
#include "banco/BaseDados.h"
#include "historico/AposExecucao.h"
#include "ListaStatus.h"
#include "PainelLogErros.h"
#include "texto/configuracao.h"
#include "banco/funcoes.h"
#include "licitacon/CamposLicitacon.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TfrmGeraArquivoTXTLicitaCon *frmGeraArquivoTXTLicitaCon = nullptr;

namespace {
// Section used both when FormShow reads CAMINHOLC and when a started run writes it; the two must
// agree or the folder is not remembered.
const QString kSecao = QStringLiteral("TCERS");
}

TfrmGeraArquivoTXTLicitaCon::TfrmGeraArquivoTXTLicitaCon(QWidget *pai)
    : JanelaExportacao(pai, QStringLiteral("frmGeraArquivoTXTLicitaCon"), QStringLiteral("LICITACON"))
{
    frmGeraArquivoTXTLicitaCon = this;
    QVBoxLayout *principal = layoutPrincipal();

    auto *gCaminho = new QGroupBox(QStringLiteral(" Salvar Arquivos do LicitaCon em: "), this);
    auto *lc = new QHBoxLayout(gCaminho);
    edCaminho = new QLineEdit(gCaminho);
    // The window's help on the folder: what a run does to the files already there.
    gCaminho->setToolTip(QStringLiteral("Pasta onde os arquivos do LicitaCon são gravados. Ao iniciar a geração, os arquivos do "
                                      "LicitaCon que uma geração anterior deixou nesta pasta são apagados: ela fica só "
                                      "com os arquivos desta geração, concluída ou interrompida. Um arquivo com o nome "
                                      "de um arquivo do LicitaCon que não seja um deles não é apagado: a geração para e o "
                                      "indica."));
    edCaminho->setObjectName(QStringLiteral("edCaminho"));
    btnAbrir = new QToolButton(gCaminho);
    btnAbrir->setObjectName(QStringLiteral("btnAbrir"));
    btnAbrir->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    lc->addWidget(edCaminho);
    lc->addWidget(btnAbrir);
    principal->addWidget(gCaminho);

    auto *linha = new QHBoxLayout;
    auto *gEntidade = new QGroupBox(QStringLiteral(" Selecione a Entidade Contábil: "), this);
    auto *le = new QHBoxLayout(gEntidade);
    // Entity 1 is the starting choice; its name is only looked up in FormShow.
    edEmpresa = new QLineEdit(QStringLiteral("1"), gEntidade);
    edEmpresa->setObjectName(QStringLiteral("edEmpresa"));
    edEmpresa->setMaximumWidth(80);
    btnEntidade = new QToolButton(gEntidade);
    btnEntidade->setObjectName(QStringLiteral("btnEntidade"));
    btnEntidade->setText(QStringLiteral("..."));
    lblNome = new QLabel(gEntidade);
    lblNome->setObjectName(QStringLiteral("lblNome"));
    le->addWidget(edEmpresa);
    le->addWidget(btnEntidade);
    le->addWidget(lblNome, 1);
    linha->addWidget(gEntidade, 1);
    auto *gData = new QGroupBox(QStringLiteral("Data"), this);
    auto *ld = new QHBoxLayout(gData);
    editfim = new QDateEdit(gData);
    editfim->setObjectName(QStringLiteral("editfim"));
    editfim->setCalendarPopup(true);
    editfim->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    ld->addWidget(editfim);
    linha->addWidget(gData);
    principal->addLayout(linha);

    // The output folder is passed as a lambda because m_run is still null at this point: it is
    // created by the next statement. The lambda dereferences m_run without a test, so it must not
    // be called before the constructor has finished.
    montaAreaExportacao([this]() { return m_run->PastaSaida(); }, verificacao::Familia::Licitacon);
    // The run opens a connection of its own (dm's stays with the windows).
    m_run = std::make_unique<licitacon::ExportacaoLicitacon>(painel(), dm->Conexao.parametros());

    connect(btnAbrir, &QToolButton::clicked, this, &TfrmGeraArquivoTXTLicitaCon::btnAbrirClick);
    connect(btnEntidade, &QToolButton::clicked, this, &TfrmGeraArquivoTXTLicitaCon::btnEntidadeClick);
    // editingFinished comes with Enter or when the field loses the focus, so the name is not
    // looked up at each keystroke.
    connect(edEmpresa, &QLineEdit::editingFinished, this, [this]() { MostraNomeEntidade(edEmpresa, lblNome); });
}

TfrmGeraArquivoTXTLicitaCon::~TfrmGeraArquivoTXTLicitaCon()
{
    // Called here, in the body, while m_run and the widgets still exist: members are destroyed
    // after the body and child widgets later still.
    FormClose();
    // Cleared only if it still points to this window: a newer window may have taken the pointer
    // over in its own constructor.
    if (frmGeraArquivoTXTLicitaCon == this)
        frmGeraArquivoTXTLicitaCon = nullptr;
}

void TfrmGeraArquivoTXTLicitaCon::FormShow()
{
    // Must be read first: both the title and the proposed end date below are made from
    // AnoExercicio.
    AnoExercicio = licitacon::ExportacaoLicitacon::AnoCliente(dm->Conexao);
    pTitulo->setText(QStringLiteral("L I C I T A C O N .::: ") + AnoExercicio + QStringLiteral(" :::. "));
    edCaminho->setText(IniParametros().le(kSecao, QStringLiteral("CAMINHOLC")));
    // The usual end of the period: today, or 31/12 once the fiscal year has passed.
    editfim->setDate(licitacon::FimProposto(QDate::currentDate(), AnoExercicio));
    MostraNomeEntidade(edEmpresa, lblNome);
    JanelaExportacao::FormShow();
}

void TfrmGeraArquivoTXTLicitaCon::btnAbrirClick()
{
    EscolhePastaExportacao(edCaminho);
}

void TfrmGeraArquivoTXTLicitaCon::btnEntidadeClick()
{
    PesquisaEntidadeExportacao(this, edEmpresa, lblNome);
}

void TfrmGeraArquivoTXTLicitaCon::habilitaEscolhas(bool habilita)
{
    for (QWidget *w : std::initializer_list<QWidget *>{edCaminho, btnAbrir, edEmpresa, btnEntidade, editfim})
        w->setEnabled(habilita);
}

void TfrmGeraArquivoTXTLicitaCon::btnGeraArqClick()
{
    // The same m_run serves each run, so a click during a run must not reach the lines below,
    // which replace its hooks and options.
    if (emExecucao())
        return;
    licitacon::EscolhasLicitacon escolhas;
    escolhas.Empresa = edEmpresa->text();
    escolhas.Caminho = edCaminho->text();
    escolhas.Fim = editfim->date();
    // Once the checks passed: the folder is remembered (the run's thread; no widget).
    const QString caminho = edCaminho->text();
    escolhas.AoIniciar = [caminho](const QString &) {
        IniParametros().grava(kSecao, QStringLiteral("CAMINHOLC"), caminho);
    };

    licitacon::ExportacaoLicitacon &run = *m_run;
    // The files are checked once written, and the run recorded in the year's history
    // (unless TCERSPARAM.ini says HISTORICO=N).
    run.AposArquivos = historico::AposArquivosLicitacon(run, VerificaArquivos, true);
    run.Paralela = GeracaoParalela();
    run.Faixas = FaixasGeracao();
    // The lambda borrows run and escolhas by reference from this frame, so executa must not return
    // before the run has ended. The result it returns is used right away.
    const ResultadoExportacao resultado = executa([&run, &escolhas]() { return run.Executa(escolhas); });
    // Only refused choices are handled here: the run tells which control failed its check, and
    // that control gets the focus so the user can correct it.
    if (resultado == ResultadoExportacao::Invalido) {
        switch (run.ControleInvalido()) {
        case licitacon::ExportacaoLicitacon::Controle::Empresa:
            edEmpresa->setFocus();
            break;
        case licitacon::ExportacaoLicitacon::Controle::Caminho:
            edCaminho->setFocus();
            break;
        case licitacon::ExportacaoLicitacon::Controle::Fim:
            editfim->setFocus();
            break;
        default:
            break;
        }
    }
}

QString TfrmGeraArquivoTXTLicitaCon::entidadeDaExecucao() const
{
    // There may be no context yet, and then the text is empty. Otherwise the number and the
    // trimmed name are joined: Empresa 1 with the name "CAMARA  " gives "1 - CAMARA".
    const licitacon::ContextoLicitacon *c = m_run->Contexto();
    return c ? QString::number(c->Empresa) + QStringLiteral(" - ") + c->NOMEENTIDADE.trimmed() : QString();
}

QString TfrmGeraArquivoTXTLicitaCon::periodoDaExecucao() const
{
    // Same null rule as entidadeDaExecucao. Both values go into one arg call, which replaces %1
    // and %2 in a single pass, so a percent sign inside the first value could not be taken for a
    // placeholder.
    const licitacon::ContextoLicitacon *c = m_run->Contexto();
    return c ? QStringLiteral("exercício de %1, registros até %2")
                   .arg(c->ANO.trimmed(), c->Fim.toString(QStringLiteral("dd/MM/yyyy")))
             : QString();
}
