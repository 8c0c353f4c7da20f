/*
 * Lays out the controls shared by the export windows and offers the folder, entity and
 * progress-bar helpers that go with them. The constructor adds the widgets from top to bottom and
 * connects no signals, so the buttons do nothing until the user of the struct wires them. The
 * widgets belong to their Qt parents; the struct only points to them. The helpers write straight
 * into the controls they are given.
 */
#include "AreaExportacao.h"

#include "ListaStatus.h"
#include "LocalizaEmpresa.h"
#include "UFundo.h"
#include "UOpenDiretorio.h"
#include "banco/BaseDados.h"
#include "banco/funcoes.h"
#include "PainelLogErros.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

AreaExportacao::AreaExportacao(QWidget *janela, QBoxLayout *layout)
{
    lblStatus = new QLabel(janela);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setStyleSheet(QStringLiteral("font-weight:bold; color:#004c70;"));
    layout->addWidget(lblStatus);

    // List and legend share one widget so that the splitter moves them as a single pane; the list
    // takes the spare height.
    auto *superior = new QWidget(janela);
    auto *ls = new QVBoxLayout(superior);
    ls->setContentsMargins(0, 0, 0, 0);
    lstStatus = new ListaStatus(superior);
    ls->addWidget(lstStatus, 1);
    ls->addWidget(CriaLegendaStatus(superior));
    pnlLog = new PainelLogErros(janela);
    RzSplitter1 = new DivisorExportacao(superior, pnlLog, janela);
    layout->addWidget(RzSplitter1, 1);

    GParte = new QProgressBar(janela);
    GParte->setObjectName(QStringLiteral("GParte"));
    GTodos = new QProgressBar(janela);
    GTodos->setObjectName(QStringLiteral("GTodos"));
    for (QProgressBar *b : {GParte, GTodos}) {
        b->setValue(0);
        layout->addWidget(b);
    }

    auto *botoes = new QHBoxLayout;
    spHelp = new QToolButton(janela);
    spHelp->setObjectName(QStringLiteral("spHelp"));
    spHelp->setText(QStringLiteral("?"));
    spHelp->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
    btnVisualizar = new QPushButton(QStringLiteral("Imprimir Erros"), janela);
    btnVisualizar->setObjectName(QStringLiteral("btnVisualizar"));
    btnVisualizar->hide();
    btnGeraArq = new QPushButton(QStringLiteral("Gerar Arquivos"), janela);
    btnGeraArq->setObjectName(QStringLiteral("btnGeraArq"));
    BitParar = new QPushButton(QStringLiteral("Cancelar"), janela);
    BitParar->setObjectName(QStringLiteral("BitParar"));
    botoes->addWidget(spHelp);
    botoes->addStretch();
    botoes->addWidget(btnVisualizar);
    botoes->addWidget(btnGeraArq);
    botoes->addWidget(BitParar);
    layout->addLayout(botoes);
}

// The current text, if not blank, is the chooser's starting folder. The separator is removed only
// for the test: "/dados/saida/" is checked as "/dados/saida" and written with its final slash. An
// empty choice leaves the field untouched.
void EscolhePastaExportacao(QLineEdit *edicao)
{
    TfrmOpenDiretorio escolha;
    if (!EmBranco(edicao->text()))
        escolha.DefinePasta(edicao->text());
    MostraComFundo(&escolha);
    // The chooser gives the folder with its final separator, which DiretorioExiste refuses.
    if (!escolha.DiretorioSelecionado.isEmpty() && DiretorioExiste(SemSeparadorFinal(escolha.DiretorioSelecionado)))
        edicao->setText(escolha.DiretorioSelecionado);
}

void PesquisaEntidadeExportacao(QWidget *dono, QLineEdit *codigo, QLabel *nome)
{
    TFrmPesquisaEmpresa pesquisa(dono);
    if (pesquisa.exec() == QDialog::Accepted) {
        codigo->setText(pesquisa.cdsLocEmpresa.texto(QStringLiteral("EMPRESA")));
        nome->setText(pesquisa.cdsLocEmpresa.texto(QStringLiteral("NOME")));
    }
}

// The label is emptied before the code is parsed, so no earlier name remains: " 12 " is looked up
// as 12, while "12a" or an empty field ends with no name.
void MostraNomeEntidade(const QLineEdit *codigo, QLabel *nome)
{
    bool ok = false;
    const qlonglong n = codigo->text().trimmed().toLongLong(&ok);
    nome->clear();
    if (!ok)
        return;
    // This query object belongs to the data module, not to this function, so it is closed once the
    // name has been read.
    fb::Consulta &q = dm->cdsAux;
    q.abre(QStringLiteral("select NOME from TABEMPRESA where EMPRESA = ? "), {n});
    if (!q.fim())
        nome->setText(q.texto(QStringLiteral("NOME")));
    q.fecha();
}

void ZeraBarra(QProgressBar *barra)
{
    // The range comes first, because setValue() ignores a value outside the current range.
    barra->setRange(0, 100);
    barra->setValue(0);
}

void ZeraBarras(QProgressBar *parte, QProgressBar *todos)
{
    ZeraBarra(parte);
    ZeraBarra(todos);
}
