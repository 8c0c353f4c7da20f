/*
 * Starts the program and runs its main window: a bar of buttons, an MDI area for the export
 * windows and a status bar. IniciaPrograma creates the shared data module dm, checks the database
 * and only then builds the window; showing it fills in the title, year and client. The button
 * slots pass a class name to abreExportacao or abreModal, which look up a factory for it and show
 * the result as the single MDI child or as a modal dialog. AplicaInstalacao may change the program
 * folder, which the title is computed from, so it has to run before the window is shown.
 */
#include "Principal.h"

#include "BarraGrupos.h"
#include "JanelaAjuda.h"
#include "banco/BaseDados.h"
#include "RegistroJanelas.h"
#include "banco/TrataErros.h"
#include "UFundo.h"
#include "texto/configuracao.h"
#include "banco/funcoes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

// Set by IniciaPrograma and cleared by the destructor; still null when the start is refused.
TFrmPrincipalRS *FrmPrincipalRS = nullptr;

const QString TFrmPrincipalRS::TituloProjeto = QStringLiteral("Tribunal de Contas do Estado do Rio Grande do Sul");
// TituloPrincipal looks for a file of exactly this name, without extension, in the program folder.
const QString NomeArquivoPrograma = QStringLiteral("radiv");

namespace {
// The picture of the title strip: the program's name over the state's colours.
QPixmap logotipo()
{
    // The stripes start at x = 10, 17 and 24, each 5 wide with a gap of 2, so they end at 29,
    // clear of the name drawn from x = 42.
    QPixmap p(330, 44);
    p.fill(Qt::black);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor faixas[] = {QColor(0, 122, 61), QColor(218, 37, 29), QColor(255, 205, 0)};
    for (int i = 0; i < 3; ++i)
        g.fillRect(10 + i * 7, 8, 5, 28, faixas[i]);
    QFont f = g.font();
    f.setPixelSize(24);
    f.setBold(true);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(QRect(42, 0, 110, 44), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("RAD-IV"));
    f.setPixelSize(11);
    f.setBold(false);
    g.setFont(f);
    g.setPen(QColor(190, 190, 190));
    g.drawText(QRect(150, 4, 180, 36), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("Arquivos para o Tribunal de Contas - SIAPC e LICITACON"));
    return p;
}

// "Sair": a white door with an arrow leaving it, to read on the black strip.
QIcon iconeSair()
{
    QPixmap p(24, 24);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::white, 2));
    g.drawRect(QRectF(3, 3, 11, 18));
    g.setPen(QPen(QColor(255, 205, 0), 2.2));
    g.drawLine(QPointF(9, 12), QPointF(21, 12));
    g.drawLine(QPointF(17, 8), QPointF(21, 12));
    g.drawLine(QPointF(17, 16), QPointF(21, 12));
    return QIcon(p);
}

// Frees a modal window when its show returns, however it returns.
struct LiberaJanela {
    // A QPointer turns null if the window is destroyed while it is shown, so the destructor then
    // deletes null, which does nothing, instead of freeing it twice.
    QPointer<QWidget> janela;
    ~LiberaJanela() { delete janela.data(); }
};
} // namespace

// Builds the widgets, connects them and fills the panels that need no database. The query for year
// and client waits for the first show.
TFrmPrincipalRS::TFrmPrincipalRS(const QStringList &argumentos, QWidget *pai) : QMainWindow(pai)
{
    setObjectName(QStringLiteral("FrmPrincipalRS"));
    setWindowTitle(TituloProjeto);
    setWindowIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
    setFocusPolicy(Qt::StrongFocus);
    const QStyle *s = style();

    auto *central = new QWidget(this);
    auto *vertical = new QVBoxLayout(central);
    vertical->setContentsMargins(0, 0, 0, 0);
    vertical->setSpacing(0);

    // The black title strip, with "Sair" at its right edge.
    FaixaTitulo = new QWidget(central);
    FaixaTitulo->setObjectName(QStringLiteral("FaixaTitulo"));
    FaixaTitulo->setAutoFillBackground(true);
    QPalette preto = FaixaTitulo->palette();
    preto.setColor(QPalette::Window, Qt::black);
    FaixaTitulo->setPalette(preto);
    FaixaTitulo->setFixedHeight(52);
    auto *faixa = new QHBoxLayout(FaixaTitulo);
    faixa->setContentsMargins(6, 4, 8, 4);
    auto *imagem = new QLabel(FaixaTitulo);
    imagem->setPixmap(logotipo());
    faixa->addWidget(imagem);
    faixa->addStretch(1);
    spSair = new QToolButton(FaixaTitulo);
    spSair->setObjectName(QStringLiteral("spSair"));
    spSair->setText(QStringLiteral("Sair"));
    spSair->setIcon(iconeSair());
    spSair->setIconSize(QSize(24, 24));
    spSair->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    spSair->setAutoRaise(true);
    // Without focus of its own, a click here leaves the keyboard focus in the open export window.
    spSair->setFocusPolicy(Qt::NoFocus);
    spSair->setStyleSheet(QStringLiteral("QToolButton { color: white; font-weight: bold; padding: 4px 10px; }"
                                         "QToolButton:hover { background: #333; }"));
    QToolButton *ajuda = CriaBotaoAjuda(this);
    ajuda->setAutoRaise(true);
    ajuda->setStyleSheet(QStringLiteral("QToolButton { color: white; font-weight: bold; font-size: 14pt; padding: 4px 10px; }"
                                        "QToolButton:hover { background: #333; }"));
    // The layout already belongs to FaixaTitulo, so adding the button makes the strip its parent,
    // although it was created with the main window.
    faixa->addWidget(ajuda);
    faixa->addWidget(spSair);
    vertical->addWidget(FaixaTitulo);

    // The left bar with the accordion, and the MDI area.
    auto *meio = new QHBoxLayout;
    meio->setContentsMargins(0, 0, 0, 0);
    meio->setSpacing(0);
    Barra = new QWidget(central);
    Barra->setObjectName(QStringLiteral("Barra"));
    Barra->setFixedWidth(250);
    Barra->setAutoFillBackground(true);
    QPalette cinza = Barra->palette();
    cinza.setColor(QPalette::Window, QColor(214, 221, 230));
    Barra->setPalette(cinza);
    auto *barra = new QVBoxLayout(Barra);
    barra->setContentsMargins(0, 0, 0, 0);
    RzGroupBar1 = new BarraGrupos(Barra);
    RzGroupBar1->setObjectName(QStringLiteral("RzGroupBar1"));
    barra->addWidget(RzGroupBar1);

    // adicionaGrupo returns the group's number, which the adicionaBotao calls need to place their
    // buttons; a group therefore comes before its buttons.
    const int siapc = RzGroupBar1->adicionaGrupo(QStringLiteral("S I A P C "));
    SpeedButton3 = RzGroupBar1->adicionaBotao(siapc, QStringLiteral("SpeedButton3"), QStringLiteral("Gerar Arquivos"),
                                              QStringLiteral("Gerar Arquivos para o SIAPC"));
    const int licitacon = RzGroupBar1->adicionaGrupo(QStringLiteral("L I C I T A C O N"));
    SmGeraTXT = RzGroupBar1->adicionaBotao(licitacon, QStringLiteral("SmGeraTXT"), QStringLiteral("Gerar Arquivos"),
                                           QStringLiteral("Gerar Arquivos  \npara o LICITACON"));
    const int relac = RzGroupBar1->adicionaGrupo(QStringLiteral("R E L A C I O N A M E N T O"));
    btnOrgao = RzGroupBar1->adicionaBotao(relac, QStringLiteral("btnOrgao"), QStringLiteral(" Orgãos"));
    BtnConfigRec = RzGroupBar1->adicionaBotao(relac, QStringLiteral("BtnConfigRec"),
                                              QStringLiteral("Unid. Orçam. p/ Receitas"));
    BtnConfigEnt = RzGroupBar1->adicionaBotao(relac, QStringLiteral("BtnConfigEnt"),
                                              QStringLiteral("Unid. Orçam. p/ Entidades"));
    btnDocLicitacao = RzGroupBar1->adicionaBotao(relac, QStringLiteral("btnDocLicitacao"),
                                                 QStringLiteral("Documentos de Licitação"));
    btnDocContrato = RzGroupBar1->adicionaBotao(relac, QStringLiteral("btnDocContrato"),
                                                QStringLiteral("Documentos de Contrato"));
    btn_unidmed = RzGroupBar1->adicionaBotao(relac, QStringLiteral("btn_unidmed"), QStringLiteral(" Unid. Medida"));

    SpeedButton3->setIcon(s->standardIcon(QStyle::SP_DialogSaveButton));
    SmGeraTXT->setIcon(s->standardIcon(QStyle::SP_DialogSaveButton));
    for (QToolButton *b : {btnOrgao, BtnConfigRec, BtnConfigEnt})
        b->setIcon(s->standardIcon(QStyle::SP_FileDialogListView));
    for (QToolButton *b : {btnDocLicitacao, btnDocContrato})
        b->setIcon(s->standardIcon(QStyle::SP_FileIcon));
    btn_unidmed->setIcon(s->standardIcon(QStyle::SP_FileDialogInfoView));

    meio->addWidget(Barra);
    AreaMdi = new QMdiArea(central);
    AreaMdi->setObjectName(QStringLiteral("AreaMdi"));
    AreaMdi->setBackground(QColor(128, 128, 128));
    meio->addWidget(AreaMdi, 1);
    vertical->addLayout(meio, 1);
    setCentralWidget(central);

    // Five centred panels: year, client, user, version, free.
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    // The widths add up to 830, which fits the initial window width of 1024.
    const int larguras[5] = {70, 300, 130, 130, 200};
    for (int i = 0; i < 5; ++i) {
        Painel[i] = new QLabel(StatusBar1);
        Painel[i]->setObjectName(QStringLiteral("Painel%1").arg(i));
        Painel[i]->setFixedWidth(larguras[i]);
        Painel[i]->setAlignment(Qt::AlignCenter);
        Painel[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        StatusBar1->addWidget(Painel[i]);
    }
    setStatusBar(StatusBar1);

    connect(spSair, &QToolButton::clicked, this, &TFrmPrincipalRS::spSairClick);
    connect(SpeedButton3, &QToolButton::clicked, this, &TFrmPrincipalRS::spArquivosSAGRES);
    connect(SmGeraTXT, &QToolButton::clicked, this, &TFrmPrincipalRS::SmGeraTXTClick);
    connect(btnOrgao, &QToolButton::clicked, this, &TFrmPrincipalRS::btnOrgaoClick);
    connect(BtnConfigRec, &QToolButton::clicked, this, &TFrmPrincipalRS::BtnConfigRecClick);
    connect(BtnConfigEnt, &QToolButton::clicked, this, &TFrmPrincipalRS::BtnConfigEntClick);
    connect(btnDocLicitacao, &QToolButton::clicked, this, &TFrmPrincipalRS::btnDocClick);
    connect(btnDocContrato, &QToolButton::clicked, this, &TFrmPrincipalRS::btnDocContratoClick);
    connect(btn_unidmed, &QToolButton::clicked, this, &TFrmPrincipalRS::btn_unidmedClick);

    resize(1024, 700);
    // Comes after the status bar is built, because FormCreate writes into its labels.
    FormCreate(argumentos);
}

TFrmPrincipalRS::~TFrmPrincipalRS()
{
    // Another instance may have been registered meanwhile; only the registered one clears the
    // pointer.
    if (FrmPrincipalRS == this)
        FrmPrincipalRS = nullptr;
}

void TFrmPrincipalRS::FormCreate(const QStringList &argumentos)
{
    // Counting the program's name as 0, this is the second argument: "radiv A B" shows "B". With
    // fewer arguments value() gives an empty text and the panel stays blank.
    Painel[2]->setText(argumentos.value(2));
    Painel[3]->setText(QStringLiteral("Versão : ") + VersaoArquivo());
}

void TFrmPrincipalRS::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    // Spontaneous events come from the window system, such as restoring a minimised window;
    // skipping them avoids running the query again. Each show made by the program itself does run
    // it.
    if (!e->spontaneous())
        FormShow();
}

void TFrmPrincipalRS::FormShow()
{
    // Set before the test of dm, so the title is right even without a data module.
    setWindowTitle(TituloPrincipal(PastaPrograma()));
    if (!dm)
        return;
    dm->Conecta();
    fb::Consulta &q = dm->qrAux;
    // qrAux belongs to the data module and is shared, so it is closed before its SQL is replaced
    // and closed again after the read.
    q.fecha();
    q.sql = QStringLiteral("SELECT TABEMPRESA.TIPO, CADCLI.CLNT1, CADCLI.MEXER FROM CADCLI INNER JOIN TABEMPRESA "
                           "ON TABEMPRESA.EMPRESA = CADCLI.EMPRESA");
    q.abre();
    // Only the first row is used. With no row, the year and client panels keep what they had.
    if (!q.fim()) {
        Painel[0]->setText(q.texto(QStringLiteral("MEXER")).trimmed());
        Painel[1]->setText(q.texto(QStringLiteral("CLNT1")).trimmed());
        // A long client name starts at the left edge; the whole name shows on hovering.
        Painel[1]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        Painel[1]->setToolTip(Painel[1]->text());
    }
    q.fecha();
}

void TFrmPrincipalRS::keyPressEvent(QKeyEvent *e)
{
    // Escape on the main window itself (not inside an open export window) closes it.
    bool noFilho = false;
    // Climbs from the focused widget through its parents; meeting an MDI frame means the focus is
    // inside an export window. With the focus on the left bar, or nowhere, no frame is met and
    // Escape closes the program.
    for (const QWidget *w = focusWidget(); w && w != this; w = w->parentWidget())
        if (qobject_cast<const QMdiSubWindow *>(w))
            noFilho = true;
    if (e->key() == Qt::Key_Escape && !noFilho) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

void TFrmPrincipalRS::closeEvent(QCloseEvent *e)
{
    // The export windows save their settings when they close.
    AreaMdi->closeAllSubWindows();
    // A child still visible here refused to close, so the main window stays open too.
    for (QMdiSubWindow *sub : AreaMdi->subWindowList())
        if (sub->isVisible()) {
            e->ignore();
            return;
        }
    e->accept();
}

QMdiSubWindow *TFrmPrincipalRS::FilhoAtivo() const
{
    QMdiSubWindow *sub = AreaMdi->currentSubWindow();
    if (!sub) {
        // The frame may not be the active window (another program has the focus):
        // there is at most one child anyway.
        const QList<QMdiSubWindow *> lista = AreaMdi->subWindowList();
        if (!lista.isEmpty())
            sub = lista.last();
    }
    // A hidden frame counts as no child, so callers see either a window the user can see or null.
    return sub && sub->isVisible() ? sub : nullptr;
}

bool TFrmPrincipalRS::fechaFilhoAtivo()
{
    // Returns true when no child is left open, including when there was none, and false when the
    // child refused to close. The QPointer covers a frame destroyed during close(); otherwise the
    // delete frees it at once, with the export window inside it, rather than at the next turn of
    // the event loop.
    QPointer<QMdiSubWindow> sub = FilhoAtivo();
    if (!sub)
        return true;
    if (!sub->close())
        return false;
    delete sub.data();
    return true;
}

void TFrmPrincipalRS::janelaIndisponivel(const QString &descricao)
{
    MostraMensagem(QStringLiteral("Atenção"),
                   QStringLiteral("A janela \"%1\" ainda não está disponível nesta versão do RAD-IV.").arg(descricao));
}

void TFrmPrincipalRS::abreExportacao(const QString &classe, const QString &descricao)
{
    // Looked up before the open window is closed, so a class without a factory only shows the
    // message and leaves that window alone.
    const FabricaJanela fabrica = FabricaDaJanela(classe);
    if (!fabrica) {
        janelaIndisponivel(descricao);
        return;
    }
    // One export window at a time: the open one closes (saving its settings) first.
    if (!fechaFilhoAtivo())
        return;
    // Created without a parent; addSubWindow puts it inside a frame, which then owns it.
    QWidget *janela = fabrica(nullptr);
    // Painting is held back until the child is maximised, so its smaller initial size is not
    // drawn.
    setUpdatesEnabled(false);
    // No border icons: the window stays maximised until another one replaces it or the
    // program ends.
    QMdiSubWindow *sub = AreaMdi->addSubWindow(janela, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
    setUpdatesEnabled(true);
    AreaMdi->setActiveSubWindow(sub);
}

void TFrmPrincipalRS::abreModal(const QString &classe, const QString &descricao, bool comFundo, const QVariant &tag)
{
    const FabricaJanela fabrica = FabricaDaJanela(classe);
    if (!fabrica) {
        janelaIndisponivel(descricao);
        return;
    }
    // From here every way out, including an exception, frees the window through libera.
    LiberaJanela libera{fabrica(this)};
    // The cast gives null both when the factory returned nothing and when its window is not a
    // QDialog; either case ends in the message.
    auto *dialogo = qobject_cast<QDialog *>(libera.janela.data());
    if (!dialogo) {
        janelaIndisponivel(descricao);
        return;
    }
    // An invalid variant means that no tag was given; 0 is valid and is set. The dialog is already
    // constructed at this point, so its constructor can't read "Tag", only code that runs later
    // can.
    if (tag.isValid())
        dialogo->setProperty("Tag", tag);
    if (comFundo)
        MostraComFundo(dialogo);
    else
        dialogo->exec();
}

void TFrmPrincipalRS::spArquivosSAGRES()
{
    abreExportacao(QStringLiteral("TfrmGeraArquivoTXT"), QStringLiteral("Gerar Arquivos para o SIAPC"));
}

void TFrmPrincipalRS::SmGeraTXTClick()
{
    abreExportacao(QStringLiteral("TfrmGeraArquivoTXTLicitaCon"), QStringLiteral("Gerar Arquivos para o LICITACON"));
}

void TFrmPrincipalRS::btnOrgaoClick()
{
    abreModal(QStringLiteral("TFrmRelacionaUniOrcam"), QStringLiteral("Orgãos"), true);
}

void TFrmPrincipalRS::BtnConfigRecClick()
{
    abreModal(QStringLiteral("TFrmRelacionaRecUniOrcam"), QStringLiteral("Unid. Orçam. p/ Receitas"), true);
}

void TFrmPrincipalRS::BtnConfigEntClick()
{
    abreModal(QStringLiteral("TFrmRelacionaEntUniOrcam"), QStringLiteral("Unid. Orçam. p/ Entidades"), true);
}

void TFrmPrincipalRS::btnDocClick()
{
    // Both document buttons open the same class; the tag tells them apart, 0 for bids and 1 for
    // contracts.
    abreModal(QStringLiteral("TFrmParamDocumento"), QStringLiteral("Documentos de Licitação"), false, 0);
}

void TFrmPrincipalRS::btnDocContratoClick()
{
    abreModal(QStringLiteral("TFrmParamDocumento"), QStringLiteral("Documentos de Contrato"), false, 1);
}

void TFrmPrincipalRS::btn_unidmedClick()
{
    abreModal(QStringLiteral("TFrmCadastroMaterial"), QStringLiteral("Unid. Medida"), false);
}

void TFrmPrincipalRS::spSairClick()
{
    // A first click closes the open export window; only without one does it end the program.
    if (FilhoAtivo()) {
        // The result is ignored: even if the window refuses to close, this click doesn't end the
        // program.
        fechaFilhoAtivo();
        return;
    }
    close();
}

QString VersaoDeTexto(const QString &versao)
{
    // The result has exactly four numbers: missing or non-numeric parts become 0, parts after the
    // fourth are dropped, and each is cut to 16 bits. "8.0.70000" gives "8.0.4464.0", as 70000 -
    // 65536 = 4464.
    const QStringList partes = versao.split(QLatin1Char('.'));
    QStringList numeros;
    for (int i = 0; i < 4; ++i)
        numeros.append(QString::number(partes.value(i).toUInt() & 0xFFFF));
    return numeros.join(QLatin1Char('.'));
}

QString VersaoArquivo()
{
    return VersaoDeTexto(QStringLiteral(RADIV_VERSAO));
}

QString TituloPrincipal(const QString &pastaPrograma)
{
    const QFileInfo exe(QDir(pastaPrograma).filePath(NomeArquivoPrograma));
    // Without the program file there is no date to show, so the fixed title is used.
    if (!exe.isFile())
        return TFrmPrincipalRS::TituloProjeto;
    const QDateTime quando = exe.lastModified();
    const QLocale local;
    // The long time format without the time zone the locale may add.
    QString formatoHora = local.timeFormat(QLocale::LongFormat);
    // Removes the zone letters with their optional parentheses and the blanks before them:
    // "HH:mm:ss (t)" becomes "HH:mm:ss". If the zone came first, a leading blank is left, which
    // trimmed() removes below.
    formatoHora.remove(QRegularExpression(QStringLiteral("\\s*\\(?t+\\)?")));
    return QStringLiteral("ZELT 8.0 - MODULO RAD-IV - Atualizado dia ")
        + local.toString(quando.date(), QLocale::ShortFormat) + QLatin1Char(' ')
        + local.toString(quando.time(), formatoHora.trimmed()) + QStringLiteral("   Versão : ") + VersaoArquivo();
}

QStringList AplicaInstalacao(const QStringList &argumentos, QString *erro)
{
    QStringList resto;
    // The environment variable is the default; an option on the command line replaces it, and the
    // last option wins.
    QString pasta = LeVariavelAmbiente(QStringLiteral("RADIV_INSTALACAO"));
    for (int i = 0; i < argumentos.size(); ++i) {
        const QString &a = argumentos[i];
        // Position 0 is the program's own name and is passed on untouched.
        if (i > 0 && a == QLatin1String("--instalacao")) {
            if (i + 1 >= argumentos.size()) {
                // On failure the program folder stays as it was and the caller learns of it only
                // through erro. Success doesn't clear erro, so it has to be empty beforehand.
                if (erro)
                    *erro = QStringLiteral("A opção --instalacao precisa de uma pasta.");
                return resto;
            }
            // Steps over the folder as well, so neither it nor the option reaches the returned
            // list and the positions of the other arguments hold.
            pasta = argumentos[++i];
        } else if (i > 0 && a.startsWith(QLatin1String("--instalacao="))) {
            // With nothing after the equals sign pasta becomes empty, which overrides the
            // environment variable too and keeps the current program folder.
            pasta = a.mid(int(qstrlen("--instalacao=")));
        } else {
            resto.append(a);
        }
    }
    if (!pasta.isEmpty()) {
        if (!QFileInfo(pasta).isDir()) {
            if (erro)
                *erro = QStringLiteral("A pasta da instalação não existe: %1").arg(pasta);
            return resto;
        }
        // Made absolute so that a later change of the working directory can't move it.
        DefinePastaPrograma(QDir(pasta).absolutePath());
    }
    return resto;
}

TFrmPrincipalRS *IniciaPrograma(const QStringList &argumentos)
{
    QApplication::setApplicationName(QStringLiteral("RAD-IV"));
    DefineInstaladorTratador(InstalaTratadorExcecao);
    // Frees the module of an earlier start; on the first one dm is null and the delete does
    // nothing.
    delete dm;
    dm = new Tdm;
    // Set before the version check, so it is already in place if the check ends the application.
    dm->AoFinalizarAplicacao = FinalizaAplicacao;
    bool passou = false;
    try {
        passou = dm->VerificaVersaoBanco(true);
    } catch (...) {
        // The database could not be reached: the handler shows why.
        InstalaTratadorExcecao();
        // current_exception() holds the error only inside this catch block, so the handler has to
        // be called here.
        TratadorExcecao()(nullptr, std::current_exception());
        passou = false;
    }
    // An end requested during the check stops the start even if the check passed. The connection
    // is closed, but dm stays allocated, and null tells the caller not to go on.
    if (!passou || FinalizacaoPedida()) {
        dm->Conexao.fecha();
        return nullptr;
    }
    // Returned without being shown; the caller's show triggers FormShow.
    FrmPrincipalRS = new TFrmPrincipalRS(argumentos);
    return FrmPrincipalRS;
}
