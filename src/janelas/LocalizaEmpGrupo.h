#pragma once
// The entity-group search. After an OK the caller reads GRUPO and DESCRICAO of
// cdsLocGrupo's current record.
#include "firebird/Firebird.h"

#include <QDialog>

class GradePesquisa;
class QLabel;
class QPushButton;

class TFLocalizaEmpGrupo : public QDialog {
    Q_OBJECT
public:
    explicit TFLocalizaEmpGrupo(QWidget *pai = nullptr);
    ~TFLocalizaEmpGrupo() override;

    fb::ConsultaBuferizada cdsLocGrupo;
    QLabel *pnlTitulo;
    GradePesquisa *gridpesquisa;
    QPushButton *btnok;
    QPushButton *btnCancelar;

    static const QString SqlGrupos;

protected:
    void showEvent(QShowEvent *e) override;
};
