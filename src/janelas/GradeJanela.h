#pragma once
// What the relationship and parameter windows share around their grid: the link between
// a view and its buffered rows (current row both ways, column widths) and a delegate that
// paints the rows' colours and gives the editable column its editor.
#include "relacionamento/GradeEditavel.h"

#include <QColor>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>

class DelegadoGrade : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit DelegadoGrade(QObject *pai = nullptr);

    // Background of a cell: row (0-based), whether it is selected or focused, its text.
    std::function<QColor(const QModelIndex &indice, bool selecionada)> Cor;
    QStringList ListaEscolha;       // a pick list for the editor (editable drop-down)
    int Tamanho = 0;                // longest text the editor takes (0: no limit)
    bool MaiusculasAZ = false;      // small letters a-z typed become capitals

    // Ends the edit in progress, handing its text to the model (as leaving the cell does).
    // A value the model refuses keeps the editor open: false.
    bool confirmaEdicao();
    // Ends the edit in progress without handing its text over.
    void abandonaEdicao();
    QWidget *editorAtual() const { return m_editor; }

    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &opcao,
                          const QModelIndex &indice) const override;
    void setEditorData(QWidget *editor, const QModelIndex &indice) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *modelo,
                      const QModelIndex &indice) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &indice) const override;
    void paint(QPainter *pintor, const QStyleOptionViewItem &opcao,
               const QModelIndex &indice) const override;

private:
    mutable QPointer<QWidget> m_editor;
    mutable bool m_aceito = true;
};

// Shows `grade` in `visao`: widths of its columns (at least the given ones), its current
// row kept in step with the view's.
void LigaGrade(QTableView *visao, GradeEditavel *grade);

// The colours of the grids (red-green-blue).
namespace CoresGrade {
inline const QColor Selecao{0xF7, 0xDE, 0x9C};
inline const QColor Preenchido{0xC0, 0xDC, 0xC0};
inline const QColor Vazio{0xFF, 0x80, 0x80};
inline const QColor Bloqueado{0xE8, 0xE8, 0xE8};
} // namespace CoresGrade
