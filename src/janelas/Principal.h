#pragma once
// Start-up and the main window: the MDI frame with the title strip, the accordion of
// the three groups of buttons, and the status bar with year, client, user and version.
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

class BarraGrupos;
class QDialog;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QToolButton;

class TFrmPrincipalRS : public QMainWindow {
    Q_OBJECT
public:
    // `argumentos`: the command line (the user name is its argument 2).
    explicit TFrmPrincipalRS(const QStringList &argumentos, QWidget *pai = nullptr);
    ~TFrmPrincipalRS() override;

    static const QString TituloProjeto; // the caption at design time

    QMdiArea *AreaMdi;
    QWidget *FaixaTitulo;
    QToolButton *spSair;
    QWidget *Barra;
    BarraGrupos *RzGroupBar1;
    QToolButton *SpeedButton3;    // SIAPC
    QToolButton *SmGeraTXT;       // LICITACON
    QToolButton *btnOrgao;
    QToolButton *BtnConfigRec;
    QToolButton *BtnConfigEnt;
    QToolButton *btnDocLicitacao;
    QToolButton *btnDocContrato;
    QToolButton *btn_unidmed;
    QStatusBar *StatusBar1;
    QLabel *Painel[5];

    // The visible current MDI child, or null.
    QMdiSubWindow *FilhoAtivo() const;

public Q_SLOTS:
    void spArquivosSAGRES();
    void SmGeraTXTClick();
    void btnOrgaoClick();
    void BtnConfigRecClick();
    void BtnConfigEntClick();
    void btnDocClick();
    void btnDocContratoClick();
    void btn_unidmedClick();
    void spSairClick();

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void FormCreate(const QStringList &argumentos);
    void FormShow();
    // Closes (and frees) the visible current MDI child; false when it refused to close.
    bool fechaFilhoAtivo();
    void abreExportacao(const QString &classe, const QString &descricao);
    // Creates a modal window, shows it (over the dimmed background or plainly), frees it.
    void abreModal(const QString &classe, const QString &descricao, bool comFundo, const QVariant &tag = {});
    void janelaIndisponivel(const QString &descricao);
};

// The main window while it exists.
extern TFrmPrincipalRS *FrmPrincipalRS;

// The program's file version as four numbers ("1.0.0.0"), from the build's version.
QString VersaoArquivo();
// Four 16-bit numbers joined by "." from a version text (missing parts are 0).
QString VersaoDeTexto(const QString &versao);

// The main window's caption: when the program folder holds the program's executable
// ("radiv"), "ZELT 8.0 - MODULO RAD-IV - Atualizado dia " + its modification date and
// time + "   Versão : " + the version; otherwise the design caption.
QString TituloPrincipal(const QString &pastaPrograma);
// The executable's fixed file name.
extern const QString NomeArquivoPrograma;

// The installation folder chosen on the command line ("--instalacao DIR") or by the
// environment (RADIV_INSTALACAO); returns the arguments without the option. `erro`
// gets a message when the folder is missing or not a folder.
QStringList AplicaInstalacao(const QStringList &argumentos, QString *erro);

// Start-up after the application object exists: creates dm, runs the schema gate and,
// when it passes, the main window (returned, not yet shown). Null when the gate
// refused or the database could not be reached (the messages were shown).
TFrmPrincipalRS *IniciaPrograma(const QStringList &argumentos);
