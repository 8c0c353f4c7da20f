#pragma once
// The SIAPC ("PAD") export window: the bimester, the entity or group, the output folder
// and the folder of the previous year's December files; the run of GeraArquivoTXT with
// one status row per file, two progress bars and "Cancelar"; the error-log panel below
// the status list. Its choices are kept in "TCERSPARAM.ini".
#include "JanelaExportacao.h"
#include "siapc/GeraArquivoTXT.h"

#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

class TfrmGeraArquivoTXT : public JanelaExportacao {
    Q_OBJECT
public:
    explicit TfrmGeraArquivoTXT(QWidget *pai = nullptr);
    ~TfrmGeraArquivoTXT() override;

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

    // The run's state (the writers' context), kept between runs in this window.
    GeraArquivoTXT &Execucao() { return *m_run; }

public Q_SLOTS:
    void FormShow() override;
    void CboMesSIAPCChange();
    void edEmpresaExit();
    void edgrupoExit();
    void btnEntidadeClick();
    void spGrupoClick();
    void btnAbrirClick();
    void btnAbrirAntClick();
    void btnGeraArqClick() override;

protected:
    void habilitaEscolhas(bool habilita) override;
    void fimDaExecucao() override;
    // The folders and the mode, in TCERSPARAM.ini.
    void salvaEscolhas() override;
    QString entidadeDaExecucao() const override;
    QString periodoDaExecucao() const override;

private:
    void mostraPainel();

    std::unique_ptr<GeraArquivoTXT> m_run;
};

// The open window, if any.
extern TfrmGeraArquivoTXT *frmGeraArquivoTXT;
