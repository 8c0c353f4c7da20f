/*
 * Edits and paints the cells of a grid, and ties a QTableView to its GradeEditavel model. During
 * an edit m_editor points to the open editor and m_aceito holds the model's verdict on the value,
 * which lets confirmaEdicao tell its caller whether the text was taken. LigaGrade gives the view
 * its model, sizes the columns now and after each model reset, and keeps the current row the same
 * in view and grid.
 */
#include "GradeJanela.h"

#include "relacionamento/CadastroMaterial.h"

#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>

DelegadoGrade::DelegadoGrade(QObject *pai) : QStyledItemDelegate(pai) {}

// True means that no edit is pending any more, also when none was open. On a refusal the editor
// stays open with the focus, and the typed text is kept.
bool DelegadoGrade::confirmaEdicao()
{
    if (!m_editor)
        return true;
    QWidget *editor = m_editor;
    // Assumed accepted until setModelData says otherwise; the view calls it during the emit below,
    // so the answer is ready on return.
    m_aceito = true;
    Q_EMIT commitData(editor);
    if (!m_aceito) {
        editor->setFocus();
        return false;
    }
    Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

void DelegadoGrade::abandonaEdicao()
{
    // Closes without commitData, so the typed text never reaches the model through here.
    if (m_editor)
        Q_EMIT closeEditor(m_editor, QAbstractItemDelegate::RevertModelCache);
}

QWidget *DelegadoGrade::createEditor(QWidget *pai, const QStyleOptionViewItem &,
                                     const QModelIndex &) const
{
    QLineEdit *linha = nullptr;
    QWidget *editor = nullptr;
    if (!ListaEscolha.isEmpty()) {
        auto *combo = new QComboBox(pai);
        combo->setEditable(true);
        // Text typed outside the list is accepted as the cell's value but is not added to the
        // choices.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(ListaEscolha);
        linha = combo->lineEdit();
        editor = combo;
    } else {
        linha = new QLineEdit(pai);
        editor = linha;
    }
    // `linha` is the combo's inner edit or the editor itself, so the length limit and the capitals
    // apply to both kinds.
    linha->setFrame(false);
    if (Tamanho > 0)
        linha->setMaxLength(Tamanho);
    if (MaiusculasAZ) {
        // textEdited comes only from the user's typing, so the setText below does not trigger this
        // again. setText moves the cursor to the end; restoring the position lets the user go on
        // typing in the middle of the text.
        connect(linha, &QLineEdit::textEdited, linha, [linha](const QString &t) {
            const QString m = ::MaiusculasAZ(t);
            if (m != t) {
                const int pos = linha->cursorPosition();
                linha->setText(m);
                linha->setCursorPosition(pos);
            }
        });
    }
    m_editor = editor;
    return editor;
}

void DelegadoGrade::setEditorData(QWidget *editor, const QModelIndex &indice) const
{
    // Blanks around the stored value are dropped: "ABC  " opens as "ABC", which leaves room under
    // the length limit.
    const QString t = indice.data(Qt::EditRole).toString().trimmed();
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        combo->setEditText(t);
    else if (auto *linha = qobject_cast<QLineEdit *>(editor))
        linha->setText(t);
}

void DelegadoGrade::setModelData(QWidget *editor, QAbstractItemModel *modelo,
                                 const QModelIndex &indice) const
{
    QString t;
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        t = combo->currentText();
    else if (auto *linha = qobject_cast<QLineEdit *>(editor))
        t = linha->text();
    // A false from setData is the model's refusal, which confirmaEdicao reads.
    m_aceito = modelo->setData(indice, t, Qt::EditRole);
}

void DelegadoGrade::destroyEditor(QWidget *editor, const QModelIndex &indice) const
{
    // Cleared only if it is still this editor: another one may have been created before the old
    // one is destroyed.
    if (m_editor == editor)
        m_editor = nullptr;
    QStyledItemDelegate::destroyEditor(editor, indice);
}

void DelegadoGrade::paint(QPainter *pintor, const QStyleOptionViewItem &opcao,
                          const QModelIndex &indice) const
{
    QStyleOptionViewItem o = opcao;
    initStyleOption(&o, indice);
    // The focused cell counts as selected when the colour is asked for.
    const bool selecionada = (o.state & QStyle::State_Selected) || (o.state & QStyle::State_HasFocus);
    const QColor fundo = Cor ? Cor(indice, selecionada) : QColor(Qt::white);
    pintor->fillRect(o.rect, fundo);
    // Drawn as a plain cell on that colour, black text.
    o.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    o.backgroundBrush = Qt::NoBrush;
    o.palette.setColor(QPalette::Text, Qt::black);
    o.palette.setColor(QPalette::HighlightedText, Qt::black);
    QStyledItemDelegate::paint(pintor, o, indice);
}

void LigaGrade(QTableView *visao, GradeEditavel *grade)
{
    // Must come before the connections below: setModel gives the view a new selection model, and
    // one fetched earlier would no longer be in use.
    visao->setModel(grade);
    visao->verticalHeader()->setDefaultSectionSize(visao->fontMetrics().height() + 6);
    // The widths the windows give are for a narrower font than Qt's: a column whose texts
    // need more grows (up to half as wide again) while the view has room to spare, so no
    // column is pushed out of sight; none is narrower than its width.
    auto larguras = [visao, grade] {
        const QList<GradeEditavel::Coluna> &colunas = grade->colunas();
        // The vertical scroll bar may appear only once the rows are in.
        int livre = visao->viewport()->width();
        if (!visao->verticalScrollBar()->isVisible())
            livre -= visao->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, visao);
        // First each column gets its given width, or keeps the view's when none is given, and
        // `livre` is left with the room that remains.
        for (int i = 0; i < colunas.size(); ++i) {
            const int largura = colunas.at(i).largura > 0 ? colunas.at(i).largura : visao->columnWidth(i);
            visao->setColumnWidth(i, largura);
            livre -= largura;
        }
        if (grade->rowCount() == 0)
            return;
        // Columns further left are served first. With a width of 80, contents of 150 and 30 free,
        // the growth is the least of 70, 30 and 40: the column ends at 110 and nothing is left.
        // With 100 free it would stop at 120.
        for (int i = 0; i < colunas.size() && livre > 0; ++i) {
            const int largura = colunas.at(i).largura;
            if (largura <= 0)
                continue;
            // Used to measure: the width it sets is read on the next line and then replaced.
            visao->resizeColumnToContents(i);
            const int acrescimo = qBound(0, visao->columnWidth(i) - largura, qMin(livre, largura / 2));
            visao->setColumnWidth(i, largura + acrescimo);
            livre -= acrescimo;
        }
    };
    larguras();
    QObject::connect(grade, &QAbstractItemModel::modelReset, visao, larguras);
    QObject::connect(grade, &GradeEditavel::linhaAtualMudou, visao, [visao, grade](int linha) {
        // An equal row ends the exchange: the grid moves the view, whose currentChanged reports
        // the row back to the grid, and it stops here.
        if (linha < 0 || visao->currentIndex().row() == linha)
            return;
        // With no current cell the column is -1, and the first one is taken.
        const int coluna = qMax(0, visao->currentIndex().column());
        visao->setCurrentIndex(grade->index(linha, coluna));
    });
    QObject::connect(visao->selectionModel(), &QItemSelectionModel::currentChanged, grade,
                     [grade](const QModelIndex &atual) {
                         // An invalid index, as when the view loses its current cell, does not
                         // change the grid's row.
                         if (atual.isValid())
                             grade->defineLinhaAtual(atual.row());
                     });
}
