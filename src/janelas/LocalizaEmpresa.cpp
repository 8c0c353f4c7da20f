/*
 * Offers the accounting entities in a grid and closes accepted or rejected. As the query runs at
 * each showing and not in the constructor, a reused dialog lists the table as it stands then. The
 * choice travels through cdsLocEmpresa, whose current record the caller reads.
 */
#include "LocalizaEmpresa.h"

#include "banco/BaseDados.h"
#include "GradePesquisa.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

// CODMUNTCE has no grid column, but is fetched with the rest of the record.
const QString TFrmPesquisaEmpresa::SqlEmpresas =
    QStringLiteral("SELECT E.EMPRESA, E.NOME, E.CODMUNTCE\nFROM TABEMPRESA E\nORDER BY E.EMPRESA");

TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(QWidget *pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), cdsLocEmpresa(dm->Conexao)
{
    setWindowTitle(QStringLiteral("Pesquisa de Empresas"));
    cdsLocEmpresa.nome = QStringLiteral("cdsLocEmpresa");
    cdsLocEmpresa.sql = SqlEmpresas;

    gridpesquisa = new GradePesquisa(cdsLocEmpresa, {{QStringLiteral("EMPRESA"), QStringLiteral("ENTIDADE")},
                                                     {QStringLiteral("NOME"), QStringLiteral("NOME")}},
                                     this);
    gridpesquisa->setObjectName(QStringLiteral("gridpesquisa"));
    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnVoltar = new QPushButton(QStringLiteral("&Voltar"), this);
    btnVoltar->setObjectName(QStringLiteral("btnVoltar"));

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnOk);
    botoes->addWidget(btnVoltar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gridpesquisa, 1);
    layout->addLayout(botoes);
    resize(560, 420);

    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
    // A double-click presses the button instead of accepting directly, so both ways of confirming
    // follow one path.
    connect(gridpesquisa, &QAbstractItemView::doubleClicked, btnOk, &QPushButton::click);
}

TFrmPesquisaEmpresa::~TFrmPesquisaEmpresa()
{
    cdsLocEmpresa.fecha();
}

void TFrmPesquisaEmpresa::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (e->spontaneous())
        return;
    // The order matters: close the old result, read the new one, then let the grid show it. Events
    // of the window system returned above, keeping the chosen record.
    cdsLocEmpresa.fecha();
    cdsLocEmpresa.abre();
    gridpesquisa->recarrega();
}
