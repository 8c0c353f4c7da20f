/*
 * Declares the dialog and its widgets, whose click handlers are plain methods that the constructor
 * connects through lambdas.
 */
#pragma once
// The court's unit of measure of every material used in a tender (CADEST.UNIDTCE).
#include "relacionamento/GradeEditavel.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class DelegadoGrade;

class TFrmCadastroMaterial : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCadastroMaterial(QWidget *pai = nullptr);
    ~TFrmCadastroMaterial() override;

    // Created in the constructor and owned through Qt's parent chain, so the destructor has
    // nothing to delete.
    QComboBox *CbFiltro = nullptr;
    QLineEdit *EdFiltro = nullptr;
    QPushButton *BtFiltrar = nullptr;
    QTableView *Dbxml = nullptr;
    DelegadoGrade *Delegado = nullptr;
    QPlainTextEdit *Memo = nullptr;
    QPushButton *BtnConfirma = nullptr;
    QPushButton *BtnFechar = nullptr;
    GradeEditavel *CdsMat = nullptr;

    void FormShow();
    void BtFiltrarClick();
    void DbxmlTitleClick(int coluna);
    void BtnConfirmaClick();

protected:
    void showEvent(QShowEvent *evento) override;

private:
    // Reloads the grid, then calls mostraOrdem() to match the header arrow to its order.
    void atualiza();
    void mostraOrdem();
};
