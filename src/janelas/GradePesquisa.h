#pragma once
// The read-only grid of the search dialogs: whole-row selection over a buffered dataset
// whose current record follows the grid's current row, and the lists' row colours.
#include "firebird/Firebird.h"

#include <QColor>
#include <QList>
#include <QStyledItemDelegate>
#include <QTableView>

// The background of a row: record numbers count from 1; odd and even rows alternate,
// a selected or focused row is highlighted. The text is always black.
QColor CorFundoLinha(int registro, bool selecionadaOuFocada);

struct ColunaGrade {
    QString campo;  // column of the dataset
    QString titulo; // grid title
};

class GradePesquisa : public QTableView {
    Q_OBJECT
public:
    GradePesquisa(fb::ConsultaBuferizada &dados, const QList<ColunaGrade> &colunas, QWidget *pai = nullptr);
    // Reads the rows of the (just opened) dataset and stands on the first one.
    void recarrega();

private:
    fb::ConsultaBuferizada &m_dados;
};
