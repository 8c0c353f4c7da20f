#pragma once
// The LICITACON export window: the output folder, the entity and the end of the period;
// the run of ExportacaoLicitacon with the same status list, bars, "Cancelar" and
// error-log panel as the SIAPC window. The folder is kept in "TCERSPARAM.ini" (CAMINHOLC).
#include "JanelaExportacao.h"
#include "licitacon/ExportacaoLicitacon.h"

#include <memory>

class QDateEdit;
class QLabel;
class QLineEdit;
class QToolButton;

class TfrmGeraArquivoTXTLicitaCon : public JanelaExportacao {
    Q_OBJECT
public:
    explicit TfrmGeraArquivoTXTLicitaCon(QWidget *pai = nullptr);
    ~TfrmGeraArquivoTXTLicitaCon() override;

    QLineEdit *edCaminho;
    QToolButton *btnAbrir;
    QLineEdit *edEmpresa;
    QToolButton *btnEntidade;
    QLabel *lblNome;
    QDateEdit *editfim;

    licitacon::ExportacaoLicitacon &Execucao() { return *m_run; }

public Q_SLOTS:
    void FormShow() override;
    void btnAbrirClick();
    void btnEntidadeClick();
    void btnGeraArqClick() override;

protected:
    void habilitaEscolhas(bool habilita) override;
    QString entidadeDaExecucao() const override;
    QString periodoDaExecucao() const override;

private:
    std::unique_ptr<licitacon::ExportacaoLicitacon> m_run;
};

extern TfrmGeraArquivoTXTLicitaCon *frmGeraArquivoTXTLicitaCon;
