/*
 * Lets the user pick an entity group from a grid over a buffered query. The constructor only ties
 * the query to the grid; the records are read when the dialog is shown, and the destructor closes
 * the query. Dialog and caller share cdsLocGrupo, so its current record is the answer once the
 * dialog is accepted.
 */
#include "LocalizaEmpGrupo.h"

#include "banco/BaseDados.h"
#include "GradePesquisa.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

const QString TFLocalizaEmpGrupo::SqlGrupos =
    QStringLiteral("select GRUPO, DESCRICAO  from TABEMPGRUPO\norder by GRUPO");

// `dm` and its connection must exist before the dialog is built, since the query takes the
// connection here.
TFLocalizaEmpGrupo::TFLocalizaEmpGrupo(QWidget *pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                       | Qt::WindowCloseButtonHint),
      cdsLocGrupo(dm->Conexao)
{
    setWindowTitle(QStringLiteral("Entidades Contábeis Grupo"));
    cdsLocGrupo.nome = QStringLiteral("cdsLocGrupo");
    cdsLocGrupo.sql = SqlGrupos;

    pnlTitulo = new QLabel(QStringLiteral("   PESQUISA GRUPO DE ENTIDADES CONTÁBEIS"), this);
    pnlTitulo->setObjectName(QStringLiteral("pnlTitulo"));
    pnlTitulo->setMinimumHeight(34);
    pnlTitulo->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; color: white;"
                                            " background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
                                            " stop:0 #2d4b73, stop:1 #6b8fbd); }"));
    gridpesquisa = new GradePesquisa(cdsLocGrupo, {{QStringLiteral("GRUPO"), QStringLiteral("GRUPO")},
                                                   {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO")}},
                                     this);
    gridpesquisa->setObjectName(QStringLiteral("gridpesquisa"));
    btnok = new QPushButton(QStringLiteral("&Confirmar"), this);
    btnok->setObjectName(QStringLiteral("btnok"));
    btnCancelar = new QPushButton(QStringLiteral("Cancela&r"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnok);
    botoes->addWidget(btnCancelar);
    auto *layout = new QVBoxLayout(this);
    // No side margins, so the title strip reaches the dialog's edges; `corpo` gives the grid and
    // the buttons their 9 pixels back.
    layout->setContentsMargins(0, 0, 0, 9);
    layout->addWidget(pnlTitulo);
    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(9, 0, 9, 0);
    corpo->addWidget(gridpesquisa, 1);
    corpo->addLayout(botoes);
    layout->addLayout(corpo, 1);
    resize(520, 400);

    connect(btnok, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(gridpesquisa, &QAbstractItemView::doubleClicked, btnok, &QPushButton::click);
}

TFLocalizaEmpGrupo::~TFLocalizaEmpGrupo()
{
    cdsLocGrupo.fecha();
}

void TFLocalizaEmpGrupo::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A spontaneous event comes from the window system, for example on restoring a minimised
    // window. Querying again then would disturb the record already chosen.
    if (e->spontaneous())
        return;
    // Closed first so each showing reads the table afresh; the grid reloads last, once the new
    // records are there.
    cdsLocGrupo.fecha();
    cdsLocGrupo.abre();
    gridpesquisa->recarrega();
}
