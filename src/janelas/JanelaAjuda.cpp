/*
 * Takes a window to its help. F1, caught by a filter on the whole application, and the "?" buttons
 * both end in AbreAjudaDaJanela, which looks the window up in kPaginas, tries the installation's
 * help file and otherwise shows the page in a JanelaAjuda. One such window is shared by all
 * callers through s_aberta, a guarded pointer that empties itself when the window is destroyed.
 * The window's contents list is filled from the same table, so a row added there serves both.
 */
#include "JanelaAjuda.h"

#include "texto/Mensagens.h"
#include "texto/configuracao.h"
#include "banco/funcoes.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// The guide's pages in their order: the window class each belongs to (null for a page of
// no window), its file, its title in the contents, and the topic of the installation's
// help file for the windows that have one there.
struct Pagina {
    const char *classe;
    const char *arquivo;
    const char *titulo;
    const char *topico;
};
// The class names are matched through QObject::inherits, so they must follow the classes when
// these are renamed; a name that no longer matches sends the window to a parent's page or to the
// index. The order of the rows is the order of the contents list.
const Pagina kPaginas[] = {
    {"JanelaAjuda", "index.html", "Início: como usar o RAD-IV", nullptr},
    {"TFrmPrincipalRS", "principal.html", "Janela principal", "::/IDH_Topic100.htm"},
    {"TfrmGeraArquivoTXT", "siapc.html", "Gerar os arquivos do SIAPC", "::/IDH_Topic160.htm"},
    {"TfrmGeraArquivoTXTLicitaCon", "licitacon.html", "Gerar os arquivos do LICITACON", "::/IDH_Topic160.htm"},
    {"PainelLogErros", "achados.html", "Log de Erros: ler e corrigir os achados", nullptr},
    {"TFrmRelacionaUniOrcam", "orgaos.html", "Relacionamento: Orgãos", nullptr},
    {"TFrmRelacionaRecUniOrcam", "receitas.html", "Relacionamento: Unid. Orçam. p/ Receitas", nullptr},
    {"TFrmRelacionaEntUniOrcam", "entidades.html", "Relacionamento: Unid. Orçam. p/ Entidades", nullptr},
    {"TFrmParamDocumento", "documentos.html", "Documentos de Licitação e de Contrato", nullptr},
    {"TFrmCadastroMaterial", "unidades.html", "Unidades de Medida", nullptr},
    {"TFrmPesquisaEmpresa", "pesquisa-entidade.html", "Pesquisa de Entidades", nullptr},
    {"TFLocalizaEmpGrupo", "pesquisa-grupo.html", "Pesquisa de Grupos de Entidades", nullptr},
    {"TfrmOpenDiretorio", "pasta.html", "Seleção de Pasta", nullptr},
};

const QString kIndice = QStringLiteral("index.html");

// The page entry of `w` or of the nearest parent that has one.
const Pagina *paginaDe(const QWidget *w)
{
    // The nearest widget wins, whatever the table's order: with the focus inside a PainelLogErros
    // the page is achados.html, even if the window around it has a page of its own. A null `w`
    // finds nothing.
    for (; w; w = w->parentWidget())
        for (const Pagina &p : kPaginas)
            if (p.classe && w->inherits(p.classe))
                return &p;
    return nullptr;
}

// Whether the desktop names an application for the help file's kind.
bool desktopAbreChm()
{
    // The query blocks the caller, for up to five seconds to start and five more to finish. A
    // desktop without xdg-mime counts as one that cannot open the file.
    QProcess consulta;
    consulta.start(QStringLiteral("xdg-mime"),
                   {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("application/vnd.ms-htmlhelp")});
    if (!consulta.waitForStarted(5000))
        return false;
    if (!consulta.waitForFinished(5000)) {
        // Ended and waited for here, so that the QProcess is not destroyed while its process still
        // runs.
        consulta.kill();
        consulta.waitForFinished();
        return false;
    }
    // Success alone is not enough: the answer is the application's name, and blank output means
    // that none is set.
    return consulta.exitStatus() == QProcess::NormalExit && consulta.exitCode() == 0
        && !consulta.readAllStandardOutput().trimmed().isEmpty();
}

// The installation's help file at `topico`, when it is there and the desktop can open it.
bool abreArquivoDaInstalacao(const char *topico)
{
    // The topic and the file are tested first, so the external query is made only when its answer
    // matters.
    if (!topico || !QFileInfo(ArquivoSemCaixa(PastaPrograma(), QStringLiteral("ZELT9.chm"))).isFile()
        || !desktopAbreChm())
        return false;
    AbreAjuda(QString::fromLatin1(topico));
    return true;
}

QPointer<JanelaAjuda> s_aberta;

// F1 in any window: the help of the window the key went to.
class TeclaAjuda : public QObject {
public:
    using QObject::QObject;

protected:
    // As a filter on the application it sees events before their receivers do. A key press also
    // passes through the native window's object, which is no widget; the type test lets that one
    // go by and waits for the widget's own.
    bool eventFilter(QObject *alvo, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress && alvo->isWidgetType()) {
            const auto *k = static_cast<QKeyEvent *>(e);
            // The keypad flag is ignored, but F1 with Shift, Ctrl or Alt is left to the window.
            if (k->key() == Qt::Key_F1 && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                AbreAjudaDaJanela(static_cast<QWidget *>(alvo));
                // Consumed here: passed on, the key could climb to the parent widgets and ask for
                // the help again at each of them.
                return true;
            }
        }
        return QObject::eventFilter(alvo, e);
    }
};
} // namespace

QString PastaAjuda(const QString &pastaExecutavel)
{
    QStringList candidatas;
    // With /usr/bin the candidate is /usr/share/radiv/ajuda. An empty folder is skipped, as it
    // would turn into a path from the root.
    if (!pastaExecutavel.isEmpty())
        candidatas << QDir::cleanPath(pastaExecutavel + QStringLiteral("/../share/radiv/ajuda"));
#ifdef RADIV_AJUDA_FONTE
    candidatas << QStringLiteral(RADIV_AJUDA_FONTE);
#endif
#ifdef RADIV_AJUDA_INSTALADA
    candidatas << QStringLiteral(RADIV_AJUDA_INSTALADA);
#endif
    // The first candidate holding the index page wins, so the order of the list is the order of
    // preference.
    for (const QString &c : candidatas)
        if (QFileInfo(QDir(c).filePath(kIndice)).isFile())
            return QDir(c).canonicalPath();
    return {};
}

QString PastaAjuda()
{
    return PastaAjuda(QCoreApplication::applicationDirPath());
}

QString PaginaAjuda(const QWidget *w)
{
    const Pagina *p = paginaDe(w);
    return p ? QString::fromLatin1(p->arquivo) : kIndice;
}

JanelaAjuda::JanelaAjuda(QWidget *pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("JanelaAjuda"));
    setWindowTitle(QStringLiteral("Ajuda do RAD-IV"));
    // Closing destroys the window, which is what empties s_aberta; the next request builds a new
    // one with no history.
    setAttribute(Qt::WA_DeleteOnClose);

    btnVoltar = new QToolButton(this);
    btnVoltar->setObjectName(QStringLiteral("btnVoltar"));
    btnVoltar->setText(QStringLiteral("Voltar"));
    btnVoltar->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    btnAvancar = new QToolButton(this);
    btnAvancar->setObjectName(QStringLiteral("btnAvancar"));
    btnAvancar->setText(QStringLiteral("Avançar"));
    btnAvancar->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    btnInicio = new QToolButton(this);
    btnInicio->setObjectName(QStringLiteral("btnInicio"));
    btnInicio->setText(QStringLiteral("Início"));
    btnInicio->setIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
    for (QToolButton *b : {btnVoltar, btnAvancar, btnInicio})
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto *barra = new QHBoxLayout;
    barra->addWidget(btnVoltar);
    barra->addWidget(btnAvancar);
    barra->addWidget(btnInicio);
    barra->addStretch(1);

    lstConteudo = new QListWidget(this);
    lstConteudo->setObjectName(QStringLiteral("lstConteudo"));
    for (const Pagina &p : kPaginas) {
        auto *item = new QListWidgetItem(QString::fromUtf8(p.titulo), lstConteudo);
        item->setData(Qt::UserRole, QString::fromLatin1(p.arquivo));
    }
    txtAjuda = new QTextBrowser(this);
    txtAjuda->setObjectName(QStringLiteral("txtAjuda"));
    txtAjuda->setOpenExternalLinks(true);
    const QString pasta = PastaAjuda();
    // Lets the names of pictures and pages written in the help be found relative to its folder.
    if (!pasta.isEmpty())
        txtAjuda->setSearchPaths({pasta});

    auto *divisor = new QSplitter(Qt::Horizontal, this);
    divisor->addWidget(lstConteudo);
    divisor->addWidget(txtAjuda);
    divisor->setStretchFactor(1, 1);
    divisor->setSizes({290, 750});
    auto *l = new QVBoxLayout(this);
    l->addLayout(barra);
    l->addWidget(divisor, 1);

    connect(btnVoltar, &QToolButton::clicked, txtAjuda, &QTextBrowser::backward);
    connect(btnAvancar, &QToolButton::clicked, txtAjuda, &QTextBrowser::forward);
    connect(btnInicio, &QToolButton::clicked, this, [this] { MostraPagina(kIndice); });
    connect(txtAjuda, &QTextBrowser::backwardAvailable, btnVoltar, &QToolButton::setEnabled);
    connect(txtAjuda, &QTextBrowser::forwardAvailable, btnAvancar, &QToolButton::setEnabled);
    // The list is marked from the page shown, so links, "Voltar" and "Avançar" keep it in step as
    // well as clicks on the list.
    connect(txtAjuda, &QTextBrowser::sourceChanged, this, &JanelaAjuda::marcaConteudo);
    // Activation covers the Enter key, and a click in some styles. Where one click raises both
    // signals, the second request finds the page already shown and does nothing.
    connect(lstConteudo, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *i) { MostraPagina(i->data(Qt::UserRole).toString()); });
    connect(lstConteudo, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *i) { MostraPagina(i->data(Qt::UserRole).toString()); });
    // There is no history yet; the signals connected above enable the buttons when there is.
    btnVoltar->setEnabled(false);
    btnAvancar->setEnabled(false);

    // Room for the pictures of the windows, within the screen.
    QSize tamanho(1040, 720);
    // On an available area of 1024 by 700 the limit is 973 by 665, and both sides shrink to it.
    if (const QScreen *tela = screen())
        tamanho = tamanho.boundedTo(tela->availableSize() * 0.95);
    resize(tamanho);
}

void JanelaAjuda::MostraPagina(const QString &pagina)
{
    const QString pasta = PastaAjuda();
    const QUrl url = QUrl::fromLocalFile(QDir(pasta).filePath(pagina));
    // The anchor is left out of the comparison, so asking for the page already shown keeps the
    // reader's place and adds no step to the history.
    if (txtAjuda->source().adjusted(QUrl::RemoveFragment) == url)
        return;
    txtAjuda->setSource(url);
}

QString JanelaAjuda::PaginaAtual() const
{
    return QFileInfo(txtAjuda->source().toLocalFile()).fileName();
}

JanelaAjuda *JanelaAjuda::Aberta()
{
    return s_aberta.data();
}

void JanelaAjuda::marcaConteudo(const QUrl &url)
{
    // The signal comes before source() changes: the page is the one it names.
    const QString atual = QFileInfo(url.toLocalFile()).fileName();
    // A page that is not in the list leaves the mark where it was.
    for (int i = 0; i < lstConteudo->count(); ++i)
        if (lstConteudo->item(i)->data(Qt::UserRole).toString() == atual) {
            // With the signals blocked, marking the row cannot be taken for a choice made in the
            // list.
            QSignalBlocker b(lstConteudo);
            lstConteudo->setCurrentRow(i);
        }
}

// Accepts a null window: the index page is then shown, beside the modal window if there is one.
void AbreAjudaDaJanela(QWidget *janela)
{
    const Pagina *p = paginaDe(janela);
    if (p && abreArquivoDaInstalacao(p->topico))
        return;
    if (PastaAjuda().isEmpty()) {
        MostraMensagem(QStringLiteral("Ajuda"),
                       QStringLiteral("A ajuda do RAD-IV não foi encontrada: a pasta share/radiv/ajuda da instalação do "
                                      "programa não está no computador. Reinstale o programa."),
                       IconeMensagem::Aviso);
        return;
    }
    const QString pagina = p ? QString::fromLatin1(p->arquivo) : kIndice;
    // Beside the window in front: a window shown modally blocks every other window but its
    // own children, so the help belongs to it while it is open.
    QWidget *dono = QApplication::activeModalWidget();
    if (!dono && janela)
        dono = janela->window();
    // Help asked for from the help window itself: it cannot be its own parent, so the one it has
    // is used, which may be null.
    if (qobject_cast<JanelaAjuda *>(dono))
        dono = dono->parentWidget();
    if (!s_aberta) {
        s_aberta = new JanelaAjuda(dono);
        // Over the window it helps, within the screen.
        if (const QScreen *tela = s_aberta->screen()) {
            const QRect area = tela->availableGeometry();
            QRect r = s_aberta->geometry();
            r.moveCenter(dono ? dono->window()->geometry().center() : area.center());
            // On an area from 0 to 1919, a window 1040 wide may start at 879 at most, so a left
            // edge of 1100 becomes 879. The inner qMax keeps the upper limit from falling below
            // the lower one, which qBound requires, when the window is larger than the area.
            r.moveLeft(qBound(area.left(), r.left(), qMax(area.left(), area.right() - r.width())));
            r.moveTop(qBound(area.top(), r.top(), qMax(area.top(), area.bottom() - r.height())));
            s_aberta->move(r.topLeft());
        }
    } else if (s_aberta->parentWidget() != dono && !(janela && janela->window() == s_aberta)) {
        // Read before setParent, which hides the window and may move it, and put back afterwards.
        // Qt::Window has to be given again, or the help would turn into a widget drawn inside its
        // new parent.
        const QRect onde = s_aberta->geometry();
        s_aberta->setParent(dono, Qt::Window);
        s_aberta->setGeometry(onde);
    }
    // The page is set on a window just built and on one already open alike; show is needed in both
    // cases, since a change of parent hides it.
    s_aberta->MostraPagina(pagina);
    s_aberta->show();
    s_aberta->raise();
    s_aberta->activateWindow();
}

QToolButton *CriaBotaoAjuda(QWidget *janela)
{
    InstalaTeclaAjuda();
    auto *b = new QToolButton(janela);
    b->setObjectName(QStringLiteral("btnAjuda"));
    b->setText(QStringLiteral("?"));
    b->setToolTip(QStringLiteral("Ajuda desta janela (F1)"));
    // A click must not take the focus from the field being filled in, nor should the button be a
    // stop of the Tab key.
    b->setFocusPolicy(Qt::NoFocus);
    // With `janela` as the context, the connection ends when the window does.
    QObject::connect(b, &QToolButton::clicked, janela, [janela] { AbreAjudaDaJanela(janela); });
    return b;
}

void InstalaTeclaAjuda()
{
    // The filter belongs to the application and goes with it; the guarded pointer is then empty,
    // and a later application gets a filter of its own. Repeated calls add no second one, and
    // without an application nothing is done.
    static QPointer<TeclaAjuda> filtro;
    if (filtro || !qApp)
        return;
    filtro = new TeclaAjuda(qApp);
    qApp->installEventFilter(filtro);
}
