/*
 * Declares a base dialog that holds all the behaviour and three subclasses that only fix its
 * TipoRelacionamento. A caller builds the subclass it wants and shows it; loading starts from the
 * show event.
 */
#pragma once
// The budget-unit relationship windows: organs (TABUNIDADE.CODTCE), revenue accounts
// (RECDIS.TIPO_TCE) and entities (TABEMPRESA.TIPO_TCE4). One window, three descriptions.
#include "relacionamento/GradeEditavel.h"
#include "relacionamento/RelacionaUniOrcam.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class DelegadoGrade;

// The widgets are created in the constructor with this dialog as parent, so Qt deletes them with
// it and no code here should.
class TFrmRelacionaBase : public QDialog {
    Q_OBJECT
public:
    TFrmRelacionaBase(TipoRelacionamento tipo, QWidget *pai = nullptr);
    ~TFrmRelacionaBase() override;

    TipoRelacionamento tipo() const { return m_tipo; }

    QLabel *lblTitulo = nullptr;
    GradeEditavel *CdsGrid = nullptr;
    QTableView *DBGrid1 = nullptr;
    DelegadoGrade *Delegado = nullptr;
    QCheckBox *CheckVazios = nullptr;
    QPlainTextEdit *Memo = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btncancelar = nullptr;

    // The filter of the grid: one blank, or the not-filled condition.
    QString Filtro = QStringLiteral(" ");

    void FormShow();
    void CheckVaziosClick();
    // Pending edits reach the database only through this method.
    void BtnOKClick();
    void Atualiza(); // the grid's refresh

protected:
    void showEvent(QShowEvent *evento) override;

private:
    // Reached through the delegate's Cor callback, which captures this dialog.
    QColor corCelula(const QModelIndex &indice, bool selecionada) const;

    // Set once at construction. Title, columns, SQL and memo all follow from it, so a built window
    // cannot switch type.
    TipoRelacionamento m_tipo;
};

// Adds no behaviour; Q_OBJECT gives it a class name of its own in Qt's meta-object system.
class TFrmRelacionaUniOrcam : public TFrmRelacionaBase {
    Q_OBJECT
public:
    explicit TFrmRelacionaUniOrcam(QWidget *pai = nullptr)
        : TFrmRelacionaBase(TipoRelacionamento::Orgao, pai) {}
};

class TFrmRelacionaRecUniOrcam : public TFrmRelacionaBase {
    Q_OBJECT
public:
    explicit TFrmRelacionaRecUniOrcam(QWidget *pai = nullptr)
        : TFrmRelacionaBase(TipoRelacionamento::Receita, pai) {}
};

class TFrmRelacionaEntUniOrcam : public TFrmRelacionaBase {
    Q_OBJECT
public:
    explicit TFrmRelacionaEntUniOrcam(QWidget *pai = nullptr)
        : TFrmRelacionaBase(TipoRelacionamento::Entidade, pai) {}
};
