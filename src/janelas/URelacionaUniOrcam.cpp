/*
 * Builds and runs one dialog that edits budget relationship codes in a grid; a TipoRelacionamento
 * picks its titles, columns, SQL and memo. Showing the window runs FormShow, which resets the
 * filter and loads the grid through Atualiza, and the check box swaps the filter and loads again.
 * Edits stay pending in CdsGrid until BtnOKClick posts the open cell and applies them. The
 * constructor takes the connection from the global dm, so dm must exist before a window is built.
 */
#include "URelacionaUniOrcam.h"

#include "banco/BaseDados.h"
#include "GradeJanela.h"
#include "JanelaAjuda.h"
#include "texto/Mensagens.h"
#include "banco/TrataErros.h"
#include "exportacao/GeracaoEmAndamento.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// An error no one here handles goes to the program's handler.
void reportaExcecao(QObject *origem)
{
    // Call this only inside a catch block: std::current_exception() is null elsewhere. An
    // installed handler takes precedence over the temporary TfrmAppException.
    if (const auto tratador = TratadorExcecao())
        tratador(origem, std::current_exception());
    else
        TfrmAppException().AppException(origem, std::current_exception());
}
} // namespace

TFrmRelacionaBase::TFrmRelacionaBase(TipoRelacionamento tipo, QWidget *pai)
    : QDialog(pai), m_tipo(tipo)
{
    const DefinicaoRelacionamento &d = Relacionamento(tipo);
    setWindowTitle(d.legenda);
    setObjectName(tipo == TipoRelacionamento::Orgao     ? QStringLiteral("FrmRelacionaUniOrcam")
                  : tipo == TipoRelacionamento::Receita ? QStringLiteral("FrmRelacionaRecUniOrcam")
                                                        : QStringLiteral("FrmRelacionaEntUniOrcam"));

    lblTitulo = new QLabel(d.titulo, this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setStyleSheet(QStringLiteral(
        "QLabel { background: #353535; color: white; font-weight: bold; padding: 8px; }"));

    CdsGrid = new GradeEditavel(dm->Conexao, this);
    // The grid keeps a pointer into dm, so dm must stay alive while the grid can still write.
    CdsGrid->ContadorErros = &dm->ErrosAtualizacao;
    CdsGrid->setObjectName(QStringLiteral("CdsGrid"));
    // The columns set here and the SQL that Atualiza builds come from the same tipo, so a column
    // added to one must be matched in the other.
    ConfiguraGradeRelacionamento(*CdsGrid, tipo);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    Delegado = new DelegadoGrade(DBGrid1);
    Delegado->Tamanho = d.tamanho;
    // Only organs get a list of codes to choose from; the other two types leave ListaEscolha at
    // its default.
    if (tipo == TipoRelacionamento::Orgao)
        Delegado->ListaEscolha = ListaCodigosOrgao();
    Delegado->Cor = [this](const QModelIndex &i, bool s) { return corCelula(i, s); };
    DBGrid1->setItemDelegate(Delegado);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    DBGrid1->verticalHeader()->setVisible(false);
    DBGrid1->horizontalHeader()->setHighlightSections(false);
    LigaGrade(DBGrid1, CdsGrid);

    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    Memo->setFixedWidth(tipo == TipoRelacionamento::Orgao ? 260 : 330);
    // This list needs no connection, so it is set once here. The budget units come from the
    // database and are read by FormShow instead.
    if (tipo == TipoRelacionamento::Orgao)
        Memo->setPlainText(ListaTiposEntidade().join(QLatin1Char('\n')));

    CheckVazios = new QCheckBox(QStringLiteral("Mostrar Somente os NÃO preenchidos"), this);
    CheckVazios->setObjectName(QStringLiteral("CheckVazios"));
    CheckVazios->setToolTip(
        QStringLiteral("Se checado, filtra todos as Unidades Orçamentárias NÃO parametrizadas."));
    // clicked, unlike toggled, is emitted for the user's action and not for setChecked, so
    // changing the box from code does not reload the grid.
    connect(CheckVazios, &QCheckBox::clicked, this, [this] { CheckVaziosClick(); });

    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btncancelar = new QPushButton(QStringLiteral("&Voltar"), this);
    btncancelar->setObjectName(QStringLiteral("btncancelar"));
    for (QPushButton *b : {btnOK, btncancelar}) {
        // Push buttons in a QDialog are auto-default, so Enter could press one of them; with this
        // off, Enter in the grid neither saves nor closes.
        b->setAutoDefault(false);
        b->setMinimumWidth(100);
    }
    connect(btnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    // Leaves without calling AplicaAlteracoes, so edits still pending are not written.
    connect(btncancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto *meio = new QHBoxLayout;
    meio->addWidget(DBGrid1, 1);
    meio->addWidget(Memo);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(CriaBotaoAjuda(this));
    rodape->addWidget(CheckVazios);
    rodape->addStretch(1);
    rodape->addWidget(btnOK);
    rodape->addWidget(btncancelar);
    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(8, 8, 8, 8);
    corpo->setSpacing(8);
    corpo->addLayout(meio, 1);
    corpo->addLayout(rodape);
    auto *tudo = new QVBoxLayout(this);
    // No outer margin, so the title's dark band reaches the window's edges; the inner layout keeps
    // 8 pixels around the rest.
    tudo->setContentsMargins(0, 0, 0, 0);
    tudo->setSpacing(0);
    tudo->addWidget(lblTitulo);
    tudo->addLayout(corpo, 1);

    // Room for the columns, the memo, the margins and a little more for Qt's wider font.
    int largura = Memo->width() + 100;
    // For organs the sum starts at 260 + 100 = 360; columns of 80 and 300 would bring it to 740.
    for (const GradeEditavel::Coluna &c : d.colunas)
        largura += c.largura;
    resize(largura, 600);
}

TFrmRelacionaBase::~TFrmRelacionaBase() = default;

void TFrmRelacionaBase::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Spontaneous show events come from the window system, such as a restore after minimising.
    // Reloading on those would reset the filter and disturb edits in progress.
    if (!evento->spontaneous())
        FormShow();
}

void TFrmRelacionaBase::FormShow()
{
    Filtro = QStringLiteral(" ");
    // Atualiza catches its own exceptions, so a failed grid load does not by itself keep the memo
    // from being filled.
    Atualiza();
    if (!Relacionamento(m_tipo).memoUnidades)
        return;
    // Cleared before the query, so a failure leaves an empty memo and not the list from an earlier
    // showing.
    Memo->clear();
    try {
        Memo->setPlainText(ListaUnidadesOrcamentarias(dm->Conexao).join(QLatin1Char('\n')));
    } catch (...) {
        reportaExcecao(this);
    }
}

void TFrmRelacionaBase::Atualiza()
{
    // The open cell editor is dropped before the rows beneath it are replaced.
    Delegado->abandonaEdicao();
    // The SQL is rebuilt from the current Filtro on each call, so a caller changes Filtro first
    // and then calls this.
    CdsGrid->CommandText = ComandoRelacionamento(m_tipo, Filtro);
    try {
        CdsGrid->atualiza();
    } catch (...) {
        reportaExcecao(this);
    }
}

void TFrmRelacionaBase::CheckVaziosClick()
{
    // When clicked arrives the box already holds its new state.
    Filtro = FiltroRelacionamento(m_tipo, CheckVazios->isChecked());
    Atualiza();
}

// The window stays open whatever the outcome, success included, since nothing here calls accept().
void TFrmRelacionaBase::BtnOKClick()
{
    // The row being edited is posted first (a refused value stops here, still in the cell).
    if (!Delegado->confirmaEdicao())
        return;
    int falhas = 0;
    try {
        // The result counts refused changes: 0 leads to the success message, 2 to the error
        // message. The specific catch must stay ahead of the general one, or a refused write would
        // be rolled back and reported as an unexpected error.
        falhas = CdsGrid->AplicaAlteracoes(-1);
    } catch (const GravacaoDuranteGeracao &recusa) {
        // A run of this program is reading the database: nothing written, the edits kept.
        MostraMensagem(QStringLiteral("Atenção"), recusa.mensagem(), IconeMensagem::Aviso);
        return;
    } catch (...) {
        // The exception may have left a transaction open, so it is ended before the handler runs.
        dm->Conexao.rollback();
        reportaExcecao(this);
        return;
    }
    if (falhas > 0) {
        // Rolled back, the edits still pending; the database's messages were shown.
        MostraMensagem(QStringLiteral("Erro"), QStringLiteral("Erro ao Gravar o Registro!"),
                       IconeMensagem::Erro);
        return;
    }
    MostraMensagem(QStringLiteral("Atenção"), QStringLiteral("Alteração Salva Com Sucesso!"),
                   IconeMensagem::Informacao);
}

// Later tests override earlier ones: row stripe, then selection, then the editable column. A
// selected cell in that column therefore shows Vazio or Preenchido, never Selecao, and text made
// only of blanks counts as empty.
QColor TFrmRelacionaBase::corCelula(const QModelIndex &indice, bool selecionada) const
{
    // The first row is record 1, an odd one.
    QColor cor = indice.row() % 2 == 0 ? QColor(0xDA, 0xDA, 0xC5) : QColor(0xF9, 0xF9, 0xF7);
    if (selecionada)
        cor = CoresGrade::Selecao;
    if (indice.column() == CdsGrid->colunaEditavel())
        cor = indice.data(Qt::DisplayRole).toString().trimmed().isEmpty() ? CoresGrade::Vazio
                                                                         : CoresGrade::Preenchido;
    return cor;
}
