#pragma once
// The SIAPC ("PAD") export window: the bimester, the entity or group, the output folder
// and the folder of the previous year's December files; the run of GeraArquivoTXT with
// one status row per file, two progress bars and "Cancelar"; the error-log panel below
// the status list. Its choices are kept in "TCERSPARAM.ini".
#include "siapc/GeraArquivoTXT.h"

#include <QWidget>
#include <memory>

class DivisorExportacao;
class ListaStatus;
class PainelJanela;
class PainelLogErros;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

class TfrmGeraArquivoTXT : public QWidget {
    Q_OBJECT
public:
    explicit TfrmGeraArquivoTXT(QWidget *pai = nullptr);
    ~TfrmGeraArquivoTXT() override;

    QLabel *pTitulo;
    QComboBox *CboMesSIAPC;
    QComboBox *cbGeraPadPor;
    QGroupBox *PAINELEMPRESA;
    QLineEdit *edEmpresa;
    QToolButton *btnEntidade;
    QLabel *lblNome;
    QGroupBox *PAINELGRUPO;
    QLineEdit *edgrupo;
    QToolButton *spGrupo;
    QLabel *LBLGRUPO;
    QLineEdit *edCaminho;
    QToolButton *btnAbrir;
    QLineEdit *edCaminhoAnt;
    QToolButton *btnAbrirAnt;
    QLabel *lblStatus;
    DivisorExportacao *RzSplitter1;
    ListaStatus *lstStatus;
    PainelLogErros *pnlLog;
    QProgressBar *GParte;
    QProgressBar *GTodos;
    QPushButton *btnGeraArq;
    QPushButton *BitParar;
    QToolButton *spHelp;
    QPushButton *btnVisualizar; // "Imprimir Erros", hidden in this window

    // The run's state (the writers' context), kept between runs in this window.
    GeraArquivoTXT &Execucao() { return *m_run; }

public Q_SLOTS:
    void FormShow();
    void CboMesSIAPCChange();
    void edEmpresaExit();
    void edgrupoExit();
    void btnEntidadeClick();
    void spGrupoClick();
    void btnAbrirClick();
    void btnAbrirAntClick();
    void btnGeraArqClick();
    void BitPararClick();
    void lstStatusDblClick();
    void spHelpClick();
    // Saves the settings (closing the window does it too).
    void FormClose();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void mostraPainel();
    void habilitaEscolhas(bool habilita);

    std::unique_ptr<PainelJanela> m_painel;
    std::unique_ptr<GeraArquivoTXT> m_run;
    bool m_fechado = false;
};

// The open window, if any.
extern TfrmGeraArquivoTXT *frmGeraArquivoTXT;
