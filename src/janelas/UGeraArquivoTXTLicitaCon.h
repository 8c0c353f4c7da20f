#pragma once
// The LICITACON export window: the output folder, the entity and the end of the period;
// the run of ExportacaoLicitacon with the same status list, bars, "Cancelar" and
// error-log panel as the SIAPC window. The folder is kept in "TCERSPARAM.ini" (CAMINHOLC).
#include "licitacon/ExportacaoLicitacon.h"

#include <QWidget>
#include <memory>

class DivisorExportacao;
class ListaStatus;
class PainelJanela;
class PainelLogErros;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

class TfrmGeraArquivoTXTLicitaCon : public QWidget {
    Q_OBJECT
public:
    explicit TfrmGeraArquivoTXTLicitaCon(QWidget *pai = nullptr);
    ~TfrmGeraArquivoTXTLicitaCon() override;

    QLabel *pTitulo;
    QLineEdit *edCaminho;
    QToolButton *btnAbrir;
    QLineEdit *edEmpresa;
    QToolButton *btnEntidade;
    QLabel *lblNome;
    QDateEdit *editfim;
    QLabel *lblStatus;
    DivisorExportacao *RzSplitter1;
    ListaStatus *lstStatus;
    PainelLogErros *pnlLog;
    QProgressBar *GParte;
    QProgressBar *GTodos;
    QPushButton *btnGeraArq;
    QPushButton *BitParar;
    QToolButton *spHelp;
    QPushButton *btnVisualizar;

    licitacon::ExportacaoLicitacon &Execucao() { return *m_run; }

public Q_SLOTS:
    void FormShow();
    void FormClose();
    void btnAbrirClick();
    void btnEntidadeClick();
    void btnGeraArqClick();
    void BitPararClick();
    void lstStatusDblClick();
    void spHelpClick();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void habilitaEscolhas(bool habilita);

    std::unique_ptr<PainelJanela> m_painel;
    std::unique_ptr<licitacon::ExportacaoLicitacon> m_run;
    bool m_fechado = false;
};

extern TfrmGeraArquivoTXTLicitaCon *frmGeraArquivoTXTLicitaCon;
