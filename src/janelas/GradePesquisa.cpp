/*
 * Copies the chosen columns of a buffered dataset into lists of strings and shows them in a table
 * that cannot be edited. The copy keeps the dataset's order, so a grid row is also the record's
 * position, and moving the current row moves the dataset. The model does not notice changes in the
 * dataset by itself: recarrega has to be called after it is opened again.
 */
#include "GradePesquisa.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPainter>

QColor CorFundoLinha(int registro, bool selecionadaOuFocada)
{
    if (selecionadaOuFocada)
        return QColor(247, 222, 156);
    return registro % 2 != 0 ? QColor(239, 239, 230) : QColor(247, 247, 239);
}

namespace {
// Holds a copy because reading a cell from the dataset means standing on its record, and painting
// would then move the current record about.
class ModeloGrade : public QAbstractTableModel {
public:
    explicit ModeloGrade(const QList<ColunaGrade> &colunas, QObject *pai)
        : QAbstractTableModel(pai), m_colunas(colunas)
    {
    }

    void carrega(fb::ConsultaBuferizada &dados)
    {
        // The reset brackets the whole refill, so the view drops its old indexes before the rows
        // go. A dataset that is not active leaves the grid empty.
        beginResetModel();
        m_linhas.clear();
        if (dados.ativa()) {
            for (dados.primeira(); !dados.fim(); dados.proxima()) {
                QStringList linha;
                for (const ColunaGrade &c : m_colunas)
                    linha.append(dados.texto(c.campo).trimmed());
                m_linhas.append(linha);
            }
            // The walk ends past the last record; this returns to the first, the row recarrega
            // selects.
            dados.primeira();
        }
        endResetModel();
    }

    int rowCount(const QModelIndex &pai) const override { return pai.isValid() ? 0 : int(m_linhas.size()); }
    int columnCount(const QModelIndex &pai) const override { return pai.isValid() ? 0 : int(m_colunas.size()); }
    QVariant data(const QModelIndex &i, int papel) const override
    {
        if (papel == Qt::DisplayRole && i.isValid())
            return m_linhas[i.row()][i.column()];
        // A name wider than its column is cut short on screen; the hint shows it whole.
        if (papel == Qt::ToolTipRole && i.isValid() && !m_linhas[i.row()][i.column()].isEmpty())
            return m_linhas[i.row()][i.column()];
        return {};
    }
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override
    {
        if (o == Qt::Horizontal && papel == Qt::DisplayRole && secao < m_colunas.size())
            return m_colunas[secao].titulo;
        if (o == Qt::Vertical && papel == Qt::DisplayRole)
            return QString(); // a narrow row indicator, not row numbers
        return QAbstractTableModel::headerData(secao, o, papel);
    }

private:
    QList<ColunaGrade> m_colunas;
    QList<QStringList> m_linhas;
};

class CoresLinhas : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &i) const override
    {
        QStyleOptionViewItem o = option;
        const bool destaque = o.state & (QStyle::State_Selected | QStyle::State_HasFocus);
        // Model rows count from 0 and records from 1: row 0 is record 1, an odd one, and gets the
        // darker shade.
        p->fillRect(o.rect, CorFundoLinha(i.row() + 1, destaque));
        // The highlight is already painted; with these flags left on, the style would draw its own
        // selection and focus frame over it.
        o.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        o.palette.setColor(QPalette::Text, Qt::black);
        o.palette.setColor(QPalette::HighlightedText, Qt::black);
        QStyledItemDelegate::paint(p, o, i);
    }
};
} // namespace

GradePesquisa::GradePesquisa(fb::ConsultaBuferizada &dados, const QList<ColunaGrade> &colunas, QWidget *pai)
    : QTableView(pai), m_dados(dados)
{
    setModel(new ModeloGrade(colunas, this));
    setItemDelegate(new CoresLinhas(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(false);
    setShowGrid(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setMinimumWidth(14);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
    // Connected after setModel, which gives the view a new selection model; before it there would
    // be none to connect to.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &atual) {
                if (atual.isValid())
                    m_dados.vaiPara(atual.row());
            });
}

void GradePesquisa::recarrega()
{
    // The cast relies on the model set in the constructor staying in place.
    static_cast<ModeloGrade *>(model())->carrega(m_dados);
    if (model()->rowCount() > 0)
        selectRow(0);
    resizeColumnToContents(0);
}
