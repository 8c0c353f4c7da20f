#pragma once
// The lower part both export windows share: the current file's title, the status list
// with its legend over the error-log panel (splitter RzSplitter1), the two progress
// bars and the buttons "Gerar Arquivos", "Cancelar", the hidden "Imprimir Erros" and help.
class DivisorExportacao;
class ListaStatus;
class PainelLogErros;
class QBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class QWidget;

struct AreaExportacao {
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

    // Builds the controls into `layout` of `janela`.
    AreaExportacao(QWidget *janela, QBoxLayout *layout);
};

// The folder chooser over the dimmed background; an existing folder chosen goes into `edicao`.
void EscolhePastaExportacao(QLineEdit *edicao);
// The entity search owned by `dono`; on OK its code and name go into `codigo` and `nome`.
void PesquisaEntidadeExportacao(QWidget *dono, QLineEdit *codigo, QLabel *nome);
// The name of the entity whose code `codigo` holds, into `nome` (emptied for a code of no
// entity): the entity chosen is seen by its name, not only its number.
void MostraNomeEntidade(const QLineEdit *codigo, QLabel *nome);
// A bar (both bars) back at 0 of a known maximum (a maximum of 0 would show it busy).
void ZeraBarra(QProgressBar *barra);
void ZeraBarras(QProgressBar *parte, QProgressBar *todos);
