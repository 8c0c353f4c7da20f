#pragma once
// The program's own help: a short guide in Portuguese, one page per window, shown in a
// help window of the program. "?" and F1 open the page of the window in front. Where the
// installation has the accounting product's help file ("ZELT9.chm") and the desktop has an
// application for it, the windows that have a topic in that file open it instead.
#include <QWidget>

class QListWidget;
class QTextBrowser;
class QToolButton;
class QUrl;

// The folder of the help pages (the one holding "index.html"): <prefix>/share/radiv/ajuda
// beside an installed program (`pastaExecutavel` being <prefix>/bin), else the prefix the
// build was configured for, else the source tree's pages (a program run from its build
// tree). Empty when none is there.
QString PastaAjuda(const QString &pastaExecutavel);
// The same for the running program.
QString PastaAjuda();

// The page of a window (by its class: "siapc.html" for the SIAPC window...), found from
// `w` up through its parents; "index.html" for a window without a page of its own.
QString PaginaAjuda(const QWidget *w);

class JanelaAjuda : public QWidget {
    Q_OBJECT
public:
    explicit JanelaAjuda(QWidget *pai = nullptr);

    QListWidget *lstConteudo; // the pages, in the guide's order
    QTextBrowser *txtAjuda;
    QToolButton *btnVoltar;
    QToolButton *btnAvancar;
    QToolButton *btnInicio;

    // Shows `pagina` ("siapc.html") of the help folder.
    void MostraPagina(const QString &pagina);
    // The file name of the page shown ("siapc.html"), without an anchor.
    QString PaginaAtual() const;

    // The help window while it is open, or null.
    static JanelaAjuda *Aberta();

private:
    void marcaConteudo(const QUrl &url);
};

// "?" or F1 on `janela`: the installation's help file at the window's topic when that is
// possible, otherwise the help window at the window's page.
void AbreAjudaDaJanela(QWidget *janela);

// A "?" button for `janela` (hint "Ajuda desta janela (F1)"); also makes F1 work.
QToolButton *CriaBotaoAjuda(QWidget *janela);

// F1 in any window of the program opens the help of the window in front. Installed once;
// every window with a "?" calls it.
void InstalaTeclaAjuda();
