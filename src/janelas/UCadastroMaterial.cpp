/*
 * Lists the materials selected by a filter in an editable grid and writes the changed units of
 * measure back to the database. Every load goes through atualiza(): on first show, on a new filter
 * and after a successful save. Changes are gathered in CdsMat and reach the database only through
 * BtnConfirmaClick(). Text still being typed belongs to the delegate, so each handler first
 * confirms or abandons it before it reloads, sorts or saves the grid.
 */
#include "UCadastroMaterial.h"

#include "banco/BaseDados.h"
#include "GradeJanela.h"
#include "JanelaAjuda.h"
#include "texto/Mensagens.h"
#include "banco/TrataErros.h"
#include "exportacao/GeracaoEmAndamento.h"
#include "relacionamento/CadastroMaterial.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Must be called from inside a catch block: outside one, std::current_exception() is null and
// there would be nothing to report. An installed handler takes precedence over the default
// TfrmAppException.
void reportaExcecao(QObject *origem)
{
    if (const auto tratador = TratadorExcecao())
        tratador(origem, std::current_exception());
    else
        TfrmAppException().AppException(origem, std::current_exception());
}
} // namespace

TFrmCadastroMaterial::TFrmCadastroMaterial(QWidget *pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("FrmCadastroMaterial"));
    setWindowTitle(QStringLiteral("Cadastro de Unidade de Medida"));

    CbFiltro = new QComboBox(this);
    CbFiltro->setObjectName(QStringLiteral("CbFiltro"));
    CbFiltro->addItems(ItensFiltroMaterial());
    // Indexes start at 0, so the second filter of the list is preselected. The same index goes to
    // ComandoMateriais(), which ties its meaning to the order of ItensFiltroMaterial().
    CbFiltro->setCurrentIndex(1);
    EdFiltro = new QLineEdit(this);
    EdFiltro->setObjectName(QStringLiteral("EdFiltro"));
    BtFiltrar = new QPushButton(QStringLiteral("Filtrar"), this);
    BtFiltrar->setObjectName(QStringLiteral("BtFiltrar"));

    // The grid works on dm's connection and holds a pointer to dm's error counter, so dm must
    // exist before this window and outlive it.
    CdsMat = new GradeEditavel(dm->Conexao, this);
    CdsMat->ContadorErros = &dm->ErrosAtualizacao;
    CdsMat->setObjectName(QStringLiteral("CdsMat"));
    ConfiguraGradeMateriais(*CdsMat);

    Dbxml = new QTableView(this);
    Dbxml->setObjectName(QStringLiteral("Dbxml"));
    Delegado = new DelegadoGrade(Dbxml);
    Delegado->Tamanho = 5;
    Delegado->MaiusculasAZ = true;
    // Called for each cell as it is painted. The editable column stands out in orange among white
    // ones; a selected cell takes the selection colour in either case.
    Delegado->Cor = [this](const QModelIndex &i, bool selecionada) {
        if (i.column() == CdsMat->colunaEditavel())
            return selecionada ? CoresGrade::Selecao : QColor(0xFF, 0xC8, 0x80);
        return selecionada ? CoresGrade::Selecao : QColor(Qt::white);
    };
    Dbxml->setItemDelegate(Delegado);
    Dbxml->setSelectionMode(QAbstractItemView::SingleSelection);
    Dbxml->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                           | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    Dbxml->verticalHeader()->setVisible(false);
    Dbxml->horizontalHeader()->setHighlightSections(false);
    Dbxml->horizontalHeader()->setSectionsClickable(true);
    LigaGrade(Dbxml, CdsMat);

    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    Memo->setPlainText(TextoUnidadesMedida().join(QLatin1Char('\n')));
    Memo->setFixedWidth(340);

    BtnConfirma = new QPushButton(QStringLiteral("Gravar"), this);
    BtnConfirma->setObjectName(QStringLiteral("BtnConfirma"));
    BtnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BtnFechar->setObjectName(QStringLiteral("BtnFechar"));
    // In a QDialog, Enter would otherwise press an auto-default button. With that off, Enter in
    // EdFiltro only runs the filter through returnPressed.
    for (QPushButton *b : {BtFiltrar, BtnConfirma, BtnFechar}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(90);
    }

    connect(BtFiltrar, &QPushButton::clicked, this, [this] { BtFiltrarClick(); });
    connect(EdFiltro, &QLineEdit::returnPressed, this, [this] { BtFiltrarClick(); });
    connect(Dbxml->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { DbxmlTitleClick(coluna); });
    connect(BtnConfirma, &QPushButton::clicked, this, [this] { BtnConfirmaClick(); });
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::reject);

    auto *filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Filtrar por: "), this));
    filtro->addWidget(CbFiltro);
    filtro->addSpacing(12);
    filtro->addWidget(new QLabel(QStringLiteral("Filtro: "), this));
    filtro->addWidget(EdFiltro, 1);
    filtro->addWidget(BtFiltrar);

    auto *meio = new QHBoxLayout;
    meio->addWidget(Dbxml, 1);
    meio->addWidget(Memo);

    auto *rodape = new QHBoxLayout;
    rodape->addWidget(CriaBotaoAjuda(this));
    rodape->addStretch(1);
    rodape->addWidget(BtnConfirma);
    rodape->addWidget(BtnFechar);

    auto *tudo = new QVBoxLayout(this);
    tudo->addLayout(filtro);
    tudo->addLayout(meio, 1);
    tudo->addLayout(rodape);
    resize(960, 600);
}

TFrmCadastroMaterial::~TFrmCadastroMaterial() = default;

void TFrmCadastroMaterial::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored. They must not reload the grid under the user's edits.
    if (!evento->spontaneous())
        FormShow();
}

void TFrmCadastroMaterial::FormShow()
{
    atualiza();
}

void TFrmCadastroMaterial::BtFiltrarClick()
{
    atualiza();
}

void TFrmCadastroMaterial::atualiza()
{
    // The open editor belongs to a row the reload may replace, so it is dropped first. The command
    // and its parameters are then set together, before the grid runs them.
    Delegado->abandonaEdicao();
    ComandoMateriais(CbFiltro->currentIndex(), EdFiltro->text(), CdsMat->CommandText,
                     CdsMat->Parametros);
    try {
        CdsMat->atualiza();
    } catch (...) {
        // The exception ends here, so a failed query leaves the window open and the sort indicator
        // is still brought up to date.
        reportaExcecao(this);
    }
    mostraOrdem();
}

void TFrmCadastroMaterial::DbxmlTitleClick(int coluna)
{
    // Sorting moves the rows, so the typed text is posted while its row is still in place.
    Delegado->confirmaEdicao();
    OrdenaPorColuna(CdsMat, CdsMat->campoDaColuna(coluna));
    mostraOrdem();
}

// Finds the index definition named like the grid's current index and puts the header arrow on its
// field's column, in its direction. Without a match the arrow is hidden.
void TFrmCadastroMaterial::mostraOrdem()
{
    QHeaderView *cabecalho = Dbxml->horizontalHeader();
    const QString indice = CdsMat->indexName();
    for (const GradeEditavel::DefinicaoIndice &d : std::as_const(CdsMat->IndexDefs)) {
        if (d.nome != indice)
            continue;
        cabecalho->setSortIndicatorShown(true);
        cabecalho->setSortIndicator(CdsMat->colunaDoCampo(d.campo),
                                    d.descendente ? Qt::DescendingOrder : Qt::AscendingOrder);
        return;
    }
    cabecalho->setSortIndicatorShown(false);
}

void TFrmCadastroMaterial::BtnConfirmaClick()
{
    // Leaving the row posts what is being typed.
    if (!Delegado->confirmaEdicao())
        return;
    int falhas = 0;
    try {
        // The refusal has its own handler, which must stay ahead of the general one: there, the
        // same exception would be rolled back and reported as an error.
        falhas = CdsMat->AplicaAlteracoes(0);
    } catch (const GravacaoDuranteGeracao &recusa) {
        // A run of this program is reading the database: nothing written, the edits kept.
        MostraMensagem(QStringLiteral("Atenção"), recusa.mensagem(), IconeMensagem::Aviso);
        return;
    } catch (...) {
        // Rolled back before the report, so that no failed transaction stays open while a message
        // waits for the user.
        dm->Conexao.rollback();
        reportaExcecao(this);
        return;
    }
    if (falhas > 0) {
        // The database's message came first (the reconcile step); the grid's edits are dropped.
        CdsMat->cancelaAlteracoes();
        MostraMensagem(QStringLiteral("Erro"), QStringLiteral("Erro ao Gravar o Registro!"),
                       IconeMensagem::Erro);
        return;
    }
    BtnFechar->setEnabled(true);
    MostraMensagem(QString(), QStringLiteral("Salvo com sucesso!"), IconeMensagem::Informacao);
    // Reads the rows again with the filter as it stands now, so the grid shows what the database
    // holds after the save.
    atualiza();
}
