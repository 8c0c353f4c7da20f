#include "UGeraArquivoTXTLicitaCon.h"

#include "AreaExportacao.h"
#include "BaseDados/BaseDados.h"
#include "ListaStatus.h"
#include "PainelJanela.h"
#include "PainelLogErros.h"
#include "configuracao.h"
#include "funcoes.h"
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
const QString kSecao = QStringLiteral("TCERS");
}

TfrmGeraArquivoTXTLicitaCon::TfrmGeraArquivoTXTLicitaCon(QWidget *pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("frmGeraArquivoTXTLicitaCon"));
    setWindowTitle(QStringLiteral("LICITACON"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint));
    frmGeraArquivoTXTLicitaCon = this;
    auto *principal = new QVBoxLayout(this);

    pTitulo = new QLabel(this);
    pTitulo->setObjectName(QStringLiteral("pTitulo"));
    pTitulo->setAlignment(Qt::AlignCenter);
    pTitulo->setStyleSheet(QStringLiteral("background:#004c70; color:white; font-size:16pt; font-weight:bold; padding:6px;"));
    principal->addWidget(pTitulo);

    auto *gCaminho = new QGroupBox(QStringLiteral(" Salvar Arquivos do LicitaCon em: "), this);
    auto *lc = new QHBoxLayout(gCaminho);
    edCaminho = new QLineEdit(gCaminho);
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

    const AreaExportacao area(this, principal);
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

    m_painel = std::make_unique<PainelJanela>(this, lstStatus, lblStatus, GParte, GTodos,
                                              [this]() { return m_run->CaminhoTXT; });
    m_run = std::make_unique<licitacon::ExportacaoLicitacon>(*m_painel);

    connect(btnAbrir, &QToolButton::clicked, this, &TfrmGeraArquivoTXTLicitaCon::btnAbrirClick);
    connect(btnEntidade, &QToolButton::clicked, this, &TfrmGeraArquivoTXTLicitaCon::btnEntidadeClick);
    connect(btnGeraArq, &QPushButton::clicked, this, &TfrmGeraArquivoTXTLicitaCon::btnGeraArqClick);
    connect(BitParar, &QPushButton::clicked, this, &TfrmGeraArquivoTXTLicitaCon::BitPararClick);
    connect(spHelp, &QToolButton::clicked, this, &TfrmGeraArquivoTXTLicitaCon::spHelpClick);
}

TfrmGeraArquivoTXTLicitaCon::~TfrmGeraArquivoTXTLicitaCon()
{
    FormClose();
    if (frmGeraArquivoTXTLicitaCon == this)
        frmGeraArquivoTXTLicitaCon = nullptr;
}

void TfrmGeraArquivoTXTLicitaCon::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void TfrmGeraArquivoTXTLicitaCon::closeEvent(QCloseEvent *e)
{
    if (m_painel->Executando()) {
        e->ignore();
        return;
    }
    FormClose();
    QWidget::closeEvent(e);
}

void TfrmGeraArquivoTXTLicitaCon::FormShow()
{
    m_fechado = false;
    AnoExercicio = licitacon::ExportacaoLicitacon::AnoCliente();
    pTitulo->setText(QStringLiteral("L I C I T A C O N .::: ") + AnoExercicio + QStringLiteral(" :::. "));
    edCaminho->setText(IniParametros().le(kSecao, QStringLiteral("CAMINHOLC")));
    // The usual end of the period: today, or 31/12 once the fiscal year has passed.
    editfim->setDate(licitacon::FimProposto(QDate::currentDate(), AnoExercicio));
    AbrePainelLog(RzSplitter1, pnlLog);
}

void TfrmGeraArquivoTXTLicitaCon::FormClose()
{
    if (m_fechado)
        return;
    m_fechado = true;
    FechaPainelLog(RzSplitter1, pnlLog);
}

void TfrmGeraArquivoTXTLicitaCon::btnAbrirClick()
{
    EscolhePastaExportacao(edCaminho);
}

void TfrmGeraArquivoTXTLicitaCon::btnEntidadeClick()
{
    PesquisaEntidadeExportacao(this, edEmpresa, lblNome);
}

void TfrmGeraArquivoTXTLicitaCon::spHelpClick()
{
    AbreAjuda(QStringLiteral("::/IDH_Topic160.htm"));
}

void TfrmGeraArquivoTXTLicitaCon::BitPararClick()
{
    m_painel->Cancela();
    QCoreApplication::processEvents();
}

void TfrmGeraArquivoTXTLicitaCon::lstStatusDblClick()
{
    lstStatus->AbreArquivoSelecionado();
}

void TfrmGeraArquivoTXTLicitaCon::habilitaEscolhas(bool habilita)
{
    for (QWidget *w : std::initializer_list<QWidget *>{edCaminho, btnAbrir, edEmpresa, btnEntidade, editfim,
                                                       btnGeraArq, spHelp})
        w->setEnabled(habilita);
}

void TfrmGeraArquivoTXTLicitaCon::btnGeraArqClick()
{
    if (m_painel->Executando())
        return;
    licitacon::EntradaLicitacon entrada;
    entrada.empresa = edEmpresa->text();
    entrada.caminho = edCaminho->text();
    entrada.fim = editfim->date();
    // Once the checks passed: the folder is remembered (the run's thread; no widget).
    const QString caminho = edCaminho->text();
    entrada.aoIniciar = [caminho]() { IniParametros().grava(kSecao, QStringLiteral("CAMINHOLC"), caminho); };

    btnVisualizar->hide();
    habilitaEscolhas(false);
    BitParar->setEnabled(true);
    struct Final {
        TfrmGeraArquivoTXTLicitaCon *j;
        ~Final()
        {
            ZeraBarras(j->GParte, j->GTodos);
            j->lblStatus->clear();
            j->habilitaEscolhas(true);
            j->BitParar->setEnabled(true);
            j->repaint();
        }
    } final{this};
    licitacon::ExportacaoLicitacon &run = *m_run;
    const ResultadoExportacao resultado = m_painel->Executa([&run, &entrada]() { return run.Executa(entrada); });
    if (resultado == ResultadoExportacao::Invalido) {
        switch (run.campoInvalido()) {
        case licitacon::CampoLicitacon::Empresa:
            edEmpresa->setFocus();
            break;
        case licitacon::CampoLicitacon::Caminho:
            edCaminho->setFocus();
            break;
        case licitacon::CampoLicitacon::Fim:
            editfim->setFocus();
            break;
        case licitacon::CampoLicitacon::Nenhum:
            break;
        }
    }
}
