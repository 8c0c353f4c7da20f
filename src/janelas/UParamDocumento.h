#pragma once
// The classification of the document models with the court's LICITACON codes
// (MODELO_RTF.CLASSIFICACAO_TCE), for tender documents (Tag 0) or contract documents (Tag 1).
#include "relacionamento/GradeEditavel.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class DelegadoGrade;

class TFrmParamDocumento : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    explicit TFrmParamDocumento(QWidget *pai = nullptr);
    ~TFrmParamDocumento() override;

    // The mode, set before the window is shown: 0 tender documents, 1 contract documents.
    int Tag = 0;

    QLabel *lbltit = nullptr;
    QPushButton *BTNALTERA = nullptr;
    QLineEdit *edCod = nullptr;
    QLineEdit *edDesc = nullptr;
    QLabel *lblFase = nullptr;
    QComboBox *cbFase = nullptr;
    QComboBox *cbEvento = nullptr;
    QComboBox *cbDocumento = nullptr;
    QTableView *DBGrid1 = nullptr;
    QPushButton *BtnConfirma = nullptr;
    QPushButton *BtnFechar = nullptr;
    GradeEditavel *CdsModelo = nullptr;

    void FormShow();
    void PosicaoCombos();
    void BTNALTERAClick();
    void BtnConfirmaClick();
    void BtnFecharClick();

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void bloqueia();
    void desbloqueia();
    void cancela();
    void mostraAtual();
    bool exigeCodigo(QComboBox *lista, const QString &mensagem);

    DelegadoGrade *m_delegado = nullptr;
};
