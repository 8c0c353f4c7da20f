/*
 * Lets the user classify document models by phase, event and document code, one grid row at a
 * time. Tag chooses the kind of model, and with it the title, the query and the lists, so it must
 * be set before the window is shown. The window is either browsing, with the combos locked and
 * following the grid's row, or editing, with the grid locked; BtnConfirma being enabled is what
 * marks the editing state. BTNALTERAClick enters editing, BtnConfirmaClick writes the new
 * classification, and both saving and giving up return to browsing through cancela.
 */
#include "UParamDocumento.h"

#include "banco/BaseDados.h"
#include "GradeJanela.h"
#include "JanelaAjuda.h"
#include "texto/Mensagens.h"
#include "banco/TrataErros.h"
#include "exportacao/GeracaoEmAndamento.h"
#include "relacionamento/ParamDocumento.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Call it only from inside a catch block: current_exception is null elsewhere. The installed
// handler is preferred, and AppException is used when there is none.
void reportaExcecao(QObject *origem)
{
    if (const auto tratador = TratadorExcecao())
        tratador(origem, std::current_exception());
    else
        TfrmAppException().AppException(origem, std::current_exception());
}

const QString Informacao = QStringLiteral("Informação");
} // namespace

TFrmParamDocumento::TFrmParamDocumento(QWidget *pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("FrmParamDocumento"));
    setWindowTitle(QStringLiteral("Classificação dos Documentos"));
    // Locked data-entry controls are drawn on grey.
    setStyleSheet(QStringLiteral("QLineEdit:disabled, QComboBox:disabled { background: #E8E8E8; }"));

    lbltit = new QLabel(this);
    lbltit->setObjectName(QStringLiteral("lbltit"));
    lbltit->setStyleSheet(QStringLiteral(
        "QLabel { background: #353535; color: white; font-weight: bold; font-size: 14px; padding: 8px; }"));

    BTNALTERA = new QPushButton(QStringLiteral("Alterar"), this);
    BTNALTERA->setObjectName(QStringLiteral("BTNALTERA"));

    edCod = new QLineEdit(this);
    edCod->setObjectName(QStringLiteral("edCod"));
    edCod->setReadOnly(true);
    edCod->setMaximumWidth(90);
    edDesc = new QLineEdit(this);
    edDesc->setObjectName(QStringLiteral("edDesc"));
    edDesc->setReadOnly(true);
    edCod->installEventFilter(this);
    edDesc->installEventFilter(this);

    cbFase = new QComboBox(this);
    cbFase->setObjectName(QStringLiteral("cbFase"));
    cbEvento = new QComboBox(this);
    cbEvento->setObjectName(QStringLiteral("cbEvento"));
    cbDocumento = new QComboBox(this);
    cbDocumento->setObjectName(QStringLiteral("cbDocumento"));
    for (QComboBox *c : {cbFase, cbEvento, cbDocumento}) {
        // The width comes from 40 characters instead of the longest item, so long descriptions do
        // not stretch the window.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(40);
    }

    CdsModelo = new GradeEditavel(dm->Conexao, this);
    // Update errors are counted in dm's own counter, through a pointer, so dm must outlive this
    // model.
    CdsModelo->ContadorErros = &dm->ErrosAtualizacao;
    CdsModelo->setObjectName(QStringLiteral("CdsModelo"));
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_delegado = new DelegadoGrade(DBGrid1);
    // The selection colour wins over the striping; otherwise rows alternate by parity, with row 0
    // taking the first colour.
    m_delegado->Cor = [](const QModelIndex &i, bool selecionada) {
        if (selecionada)
            return CoresGrade::Selecao;
        return i.row() % 2 == 0 ? QColor(0xEF, 0xEF, 0xE6) : QColor(0xF7, 0xF7, 0xEF);
    };
    DBGrid1->setItemDelegate(m_delegado);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid is for choosing a row only; a classification changes solely through the combos and
    // BtnConfirmaClick.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->setVisible(false);
    DBGrid1->horizontalHeader()->setHighlightSections(false);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);

    BtnConfirma = new QPushButton(QStringLiteral("Confirmar"), this);
    BtnConfirma->setObjectName(QStringLiteral("BtnConfirma"));
    BtnFechar = new QPushButton(QStringLiteral("Fecha&r"), this);
    BtnFechar->setObjectName(QStringLiteral("BtnFechar"));
    for (QPushButton *b : {BTNALTERA, BtnConfirma, BtnFechar}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(100);
    }

    connect(BTNALTERA, &QPushButton::clicked, this, [this] { BTNALTERAClick(); });
    connect(BtnConfirma, &QPushButton::clicked, this, [this] { BtnConfirmaClick(); });
    connect(BtnFechar, &QPushButton::clicked, this, [this] { BtnFecharClick(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { BTNALTERAClick(); });
    // Keeps the fields and the combos on the grid's current row while browsing.
    connect(CdsModelo, &GradeEditavel::linhaAtualMudou, this, [this] {
        mostraAtual();
        PosicaoCombos();
    });

    auto *dados = new QFormLayout;
    dados->addRow(QStringLiteral("Código"), edCod);
    dados->addRow(QStringLiteral("Descrição do Documento"), edDesc);
    // Kept in a member, unlike the other row labels, because FormShow hides it together with its
    // combo.
    lblFase = new QLabel(QStringLiteral("Código da Fase"), this);
    dados->addRow(lblFase, cbFase);
    dados->addRow(QStringLiteral("Código do Evento"), cbEvento);
    dados->addRow(QStringLiteral("Código do Documento"), cbDocumento);

    auto *barra = new QHBoxLayout;
    barra->addWidget(BTNALTERA);
    barra->addStretch(1);

    auto *rodape = new QHBoxLayout;
    rodape->addWidget(CriaBotaoAjuda(this));
    rodape->addStretch(1);
    rodape->addWidget(BtnConfirma);
    rodape->addWidget(BtnFechar);

    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(8, 8, 8, 8);
    corpo->setSpacing(8);
    corpo->addLayout(barra);
    corpo->addLayout(dados);
    corpo->addWidget(DBGrid1, 1);
    corpo->addLayout(rodape);
    auto *tudo = new QVBoxLayout(this);
    tudo->setContentsMargins(0, 0, 0, 0);
    tudo->setSpacing(0);
    tudo->addWidget(lbltit);
    tudo->addLayout(corpo, 1);
    resize(660, 600);
}

TFrmParamDocumento::~TFrmParamDocumento() = default;

void TFrmParamDocumento::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Running FormShow for those would reload the grid and throw away an edit in
    // progress.
    if (!evento->spontaneous())
        FormShow();
}

void TFrmParamDocumento::FormShow()
{
    bloqueia();
    lbltit->setText(TituloDocumentos(Tag));
    setWindowTitle(TituloDocumentos(Tag));
    // Done at each showing, since Tag may differ from the last time, and before the grid is linked
    // and loaded. The link itself is made only once.
    ConfiguraGradeModelos(*CdsModelo, Tag);
    if (DBGrid1->model() != CdsModelo)
        LigaGrade(DBGrid1, CdsModelo);
    // A failed load is reported but does not stop the window from opening: the lists below are
    // still filled and the controls end up in the browsing state.
    try {
        CdsModelo->atualiza();
    } catch (...) {
        reportaExcecao(this);
    }
    const bool contrato = Tag == DocumentosContrato;
    const QList<QPair<QComboBox *, QStringList>> listas{
        {cbFase, ListaFases(Tag)}, {cbEvento, ListaEventos(Tag)}, {cbDocumento, ListaDocumentos(Tag)}};
    for (const auto &[lista, itens] : listas) {
        lista->clear();
        lista->addItems(itens);
        // Filling an empty combo selects its first item. Resetting to -1 prevents a code that the
        // row does not have from looking chosen.
        lista->setCurrentIndex(-1);
    }
    // Contract models are not asked a phase.
    lblFase->setVisible(!contrato);
    cbFase->setVisible(!contrato);
    // Needed even though linhaAtualMudou does the same: a signal sent during the load above would
    // have found the combos not yet filled for this Tag.
    mostraAtual();
    PosicaoCombos();
    // bloqueia leaves this button alone, so the editing mark has to be cleared here.
    BtnConfirma->setEnabled(false);
}

void TFrmParamDocumento::mostraAtual()
{
    // A negative row means there is no current record; the fields are then blanked, not left with
    // the previous one's data.
    const int l = CdsModelo->linhaAtual();
    edCod->setText(l >= 0 ? CdsModelo->texto(l, QStringLiteral("CODIGO")).trimmed() : QString());
    edDesc->setText(l >= 0 ? CdsModelo->texto(l, QStringLiteral("TITULO")).trimmed() : QString());
}

// Positions each combo from one part of the row's CLASSIFICACAO_TCE: part 0 is the phase, 1 the
// event and 2 the document. The part numbers are the same for contracts, where only the phase is
// skipped. Without a current row, the search runs on an empty classification.
void TFrmParamDocumento::PosicaoCombos()
{
    const int l = CdsModelo->linhaAtual();
    const QString classificacao =
        l >= 0 ? CdsModelo->texto(l, QStringLiteral("CLASSIFICACAO_TCE")) : QString();
    auto posiciona = [&](QComboBox *lista, int parte) {
        QStringList itens;
        for (int i = 0; i < lista->count(); ++i)
            itens << lista->itemText(i);
        lista->setCurrentIndex(PosicaoNaLista(itens, classificacao, parte));
    };
    if (Tag != DocumentosContrato)
        posiciona(cbFase, 0);
    posiciona(cbEvento, 1);
    posiciona(cbDocumento, 2);
}

// Locks the data controls but changes neither the grid nor BtnConfirma; callers that leave the
// editing state have to reset those themselves.
void TFrmParamDocumento::bloqueia()
{
    for (QWidget *w : {static_cast<QWidget *>(edCod), static_cast<QWidget *>(edDesc),
                       static_cast<QWidget *>(cbFase), static_cast<QWidget *>(cbEvento),
                       static_cast<QWidget *>(cbDocumento)})
        w->setEnabled(false);
    BTNALTERA->setEnabled(true);
    BtnFechar->setEnabled(true);
}

// Unlocks all the data controls and disables the three buttons. This is only half of entering the
// editing state: BTNALTERAClick afterwards locks the code and description again and enables the
// buttons that editing needs.
void TFrmParamDocumento::desbloqueia()
{
    for (QWidget *w : {static_cast<QWidget *>(edCod), static_cast<QWidget *>(edDesc),
                       static_cast<QWidget *>(cbFase), static_cast<QWidget *>(cbEvento),
                       static_cast<QWidget *>(cbDocumento)})
        w->setEnabled(true);
    BTNALTERA->setEnabled(false);
    BtnFechar->setEnabled(false);
    BtnConfirma->setEnabled(false);
}

void TFrmParamDocumento::BTNALTERAClick()
{
    if (BtnConfirma->isEnabled())
        return; // already editing
    if (CdsModelo->quantidade() == 0 || CdsModelo->linhaAtual() < 0) {
        MostraMensagem(Informacao, QStringLiteral("Não existem registros para alterar!!!"),
                       IconeMensagem::Informacao);
        return;
    }
    // Has to come before the lines below, which undo part of it: run later, it would unlock the
    // code and description and disable both buttons.
    desbloqueia();
    edCod->setEnabled(false);
    edDesc->setEnabled(false);
    // BtnConfirmaClick writes to whatever row is current, so the user must not be able to move to
    // another one while the combos are being edited.
    DBGrid1->setEnabled(false);
    (Tag == DocumentosContrato ? cbEvento : cbFase)->setFocus();
    // While editing, the same button gives up the edit; BtnFecharClick decides by BtnConfirma's
    // state, not by this text.
    BtnFechar->setText(QStringLiteral("Cancela&r"));
    BtnFechar->setEnabled(true);
    BtnConfirma->setEnabled(true);
}

bool TFrmParamDocumento::exigeCodigo(QComboBox *lista, const QString &mensagem)
{
    // An item with text but no code in it is refused just like an empty choice. The combo at fault
    // gets the focus, and the caller stops at the first false, so the user sees one message at a
    // time.
    if (lista->currentText().trimmed().isEmpty() || CodigoDoItem(lista->currentText()).isEmpty()) {
        MostraMensagem(Informacao, mensagem, IconeMensagem::Informacao, BotoesMensagem::Ok);
        lista->setFocus();
        return false;
    }
    return true;
}

void TFrmParamDocumento::BtnConfirmaClick()
{
    if (!BtnConfirma->isEnabled())
        return;
    if (Tag != DocumentosContrato
        && !exigeCodigo(cbFase, QStringLiteral("Código da Fase Obrigatório!!!")))
        return;
    if (!exigeCodigo(cbEvento, QStringLiteral("Código do Evento Obrigatório!!!")))
        return;
    if (!exigeCodigo(cbDocumento, QStringLiteral("Código do Documento Obrigatório!!!")))
        return;

    // Changes only the model's row; nothing reaches the database until AplicaAlteracoes. For
    // contracts cbFase was left at -1 by FormShow, so its text is passed empty.
    CdsModelo->defineValor(CdsModelo->linhaAtual(),
                           ClassificacaoDocumento(Tag, cbFase->currentText(), cbEvento->currentText(),
                                                  cbDocumento->currentText()));
    int falhas = 0;
    try {
        falhas = CdsModelo->AplicaAlteracoes(-1);
    } catch (const GravacaoDuranteGeracao &recusa) {
        // A run of this program is reading the database: nothing written, the edits kept.
        MostraMensagem(QStringLiteral("Atenção"), recusa.mensagem(), IconeMensagem::Aviso);
        // Returning without cancela keeps the window in editing, with the combos as chosen, so
        // Confirmar can be pressed again once the run is over.
        return;
    } catch (...) {
        // Rolled back before reporting, so that the transaction is not held open while the error
        // is dealt with. The window stays in editing.
        dm->Conexao.rollback();
        reportaExcecao(this);
        return;
    }
    // A row that could not be written comes back as a count and not as an exception. Editing goes
    // on, and the choices can be corrected or given up.
    if (falhas > 0) {
        MostraMensagem(QStringLiteral("Erro"), QStringLiteral("Erro ao Gravar o Regitro!!!"),
                       IconeMensagem::Erro, BotoesMensagem::Ok);
        return;
    }
    MostraMensagem(Informacao, QStringLiteral("Registro Gravado com Sucesso!!!"),
                   IconeMensagem::Informacao, BotoesMensagem::Ok);
    // Despite its name, cancela also closes a successful edit: it reloads the grid and unlocks it.
    // It rolls back on the same connection, so this relies on AplicaAlteracoes having committed
    // already.
    cancela();
}

void TFrmParamDocumento::BtnFecharClick()
{
    // Outside editing, the button closes the dialog; during an edit it only returns to browsing.
    if (!BtnConfirma->isEnabled()) {
        reject();
        return;
    }
    cancela();
}

void TFrmParamDocumento::cancela()
{
    bloqueia();
    CdsModelo->cancelaAlteracoes();
    // The key is remembered, not the row number, because the reload may put the record on another
    // row. It is read after the pending changes are dropped and before the reload, and is not
    // trimmed, so it is compared as the model holds it.
    const int l = CdsModelo->linhaAtual();
    const QString codigo = l >= 0 ? CdsModelo->texto(l, QStringLiteral("CODIGO")) : QString();
    try {
        CdsModelo->atualiza();
        const int volta = CdsModelo->localiza(QStringLiteral("CODIGO"), codigo);
        // If the record is gone after the reload, the row the model chose is kept.
        if (volta >= 0)
            CdsModelo->defineLinhaAtual(volta);
    } catch (...) {
        reportaExcecao(this);
    }
    // Outside the try so that it also runs when the reload failed.
    dm->Conexao.rollback();
    BtnConfirma->setEnabled(false);
    DBGrid1->setEnabled(true);
    BtnFechar->setText(QStringLiteral("Fecha&r"));
    // Called directly because the reload may leave the same row current without any signal, and
    // the combos would then go on showing the abandoned choices.
    mostraAtual();
    PosicaoCombos();
}

bool TFrmParamDocumento::eventFilter(QObject *objeto, QEvent *evento)
{
    if ((objeto == edCod || objeto == edDesc) && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down) {
            focusNextChild();
            return true;
        }
        if (tecla == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
