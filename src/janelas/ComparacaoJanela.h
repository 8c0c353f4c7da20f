#pragma once
// "Comparação com a entrega anterior": the whole comparison of a run's delivery with the
// one before (historico/Comparacao.h), one row per field that changed, the summary per
// file below, and the list as CSV on request.
#include "historico/Comparacao.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

class ComparacaoJanela : public QDialog {
    Q_OBJECT
public:
    ComparacaoJanela(const historico::Comparacao &comparacao, QWidget *pai = nullptr);

    QLabel *lblTitulo;
    QTableWidget *grdMudancas; // Arquivo, Situação, Registro, Campo, Anterior, Novo
    QPlainTextEdit *memResumo;
    QPushButton *btnCsv;
    QPushButton *btnFechar;

    void SalvaCsv();

private:
    historico::Comparacao m_comparacao;
};
