#pragma once
// The entity search: the accounting entities to pick one from. After an OK the caller
// reads EMPRESA and NOME of cdsLocEmpresa's current record.
#include "firebird/Firebird.h"

#include <QDialog>

class GradePesquisa;
class QPushButton;

class TFrmPesquisaEmpresa : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPesquisaEmpresa(QWidget *pai = nullptr);
    ~TFrmPesquisaEmpresa() override;

    fb::ConsultaBuferizada cdsLocEmpresa;
    GradePesquisa *gridpesquisa;
    QPushButton *btnOk;
    QPushButton *btnVoltar;

    static const QString SqlEmpresas;

protected:
    void showEvent(QShowEvent *e) override;
};
