/*
 * Shows a folder tree and turns the item picked in it into a path for the caller. The state that
 * matters is the text of the status label: each change of the tree's current item writes the path
 * there, and the select, create and delete buttons read it back instead of asking the tree.
 * Selecting checks that folder again, lets the caller's RecusaPasta object, and only then fills
 * DiretorioSelecionado and closes the dialog. The model, the view and the icon provider depend on
 * one another, so their order of destruction matters.
 */
#include "UOpenDiretorio.h"

#include "texto/Mensagens.h"

#include <QAbstractFileIconProvider>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
const QString msgInvalido = QStringLiteral("Diretório Selecionado Não Existe ou Caminho Inválido!");

// Folder pictures from the style: a desktop without an icon theme gives none.
class IconesPastas : public QAbstractFileIconProvider {
public:
    // The two icons are taken from the style once and kept, so the style pointer is not needed
    // after construction.
    explicit IconesPastas(const QStyle *estilo)
        : m_pasta(estilo->standardIcon(QStyle::SP_DirIcon)), m_disco(estilo->standardIcon(QStyle::SP_DriveHDIcon))
    {
    }
    // Whatever is not a drive gets the folder picture, which is enough because the model's filter
    // lets no files through.
    QIcon icon(IconType tipo) const override { return tipo == Drive ? m_disco : m_pasta; }
    QIcon icon(const QFileInfo &info) const override { return info.isRoot() ? m_disco : m_pasta; }

private:
    QIcon m_pasta;
    QIcon m_disco;
};
} // namespace

TfrmOpenDiretorio::TfrmOpenDiretorio(QWidget *pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                       | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Selecione o Diretório"));

    m_modelo = new QFileSystemModel(this);
    m_modelo->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    // Names cannot be edited in the tree itself; creating and deleting go straight to the disk
    // through QDir in the button slots.
    m_modelo->setReadOnly(true);
    // The model does not take ownership of its icon provider, so m_icones keeps it alive for as
    // long as the model uses it.
    m_icones = std::make_unique<IconesPastas>(style());
    m_modelo->setIconProvider(m_icones.get());
    // This makes the model start watching the file system. The view is given no root index, so it
    // still shows the model from its top, with all drives where the system has them.
    m_modelo->setRootPath(QDir::rootPath());

    RzShellTree1 = new QTreeView(this);
    RzShellTree1->setObjectName(QStringLiteral("RzShellTree1"));
    RzShellTree1->setModel(m_modelo);
    // Column 0 is the name; size, type and date are hidden.
    for (int c = 1; c < m_modelo->columnCount(); ++c)
        RzShellTree1->hideColumn(c);
    RzShellTree1->setHeaderHidden(true);
    RzShellTree1->setAnimated(false);

    const QStyle *s = style();
    btnNovaPasta = new QPushButton(s->standardIcon(QStyle::SP_FileDialogNewFolder), QStringLiteral("Nova Pasta"), this);
    btnDeletarPasta = new QPushButton(s->standardIcon(QStyle::SP_TrashIcon), QStringLiteral("Deletar Pasta"), this);
    btnSelecionar = new QPushButton(s->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("Selecionar"), this);
    btnSair = new QPushButton(s->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Sair"), this);
    btnNovaPasta->setObjectName(QStringLiteral("btnNovaPasta"));
    btnDeletarPasta->setObjectName(QStringLiteral("btnDeletarPasta"));
    btnSelecionar->setObjectName(QStringLiteral("btnSelecionar"));
    btnSair->setObjectName(QStringLiteral("btnSair"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in the tree would
    // then press one of them.
    for (QPushButton *b : {btnNovaPasta, btnDeletarPasta, btnSelecionar, btnSair})
        b->setAutoDefault(false);

    RzStatusBar1 = new QStatusBar(this);
    RzStatusBar1->setObjectName(QStringLiteral("RzStatusBar1"));
    RzStatusBar1->setSizeGripEnabled(false);
    m_status = new QLabel(RzStatusBar1);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    RzStatusBar1->addWidget(m_status, 1);

    lblInstrucao = new QLabel(this);
    lblInstrucao->setObjectName(QStringLiteral("lblInstrucao"));
    lblInstrucao->setWordWrap(true);
    lblInstrucao->hide();

    auto *topo = new QHBoxLayout;
    topo->addWidget(btnNovaPasta);
    topo->addWidget(btnDeletarPasta);
    topo->addStretch(1);
    auto *base = new QHBoxLayout;
    base->addStretch(1);
    base->addWidget(btnSelecionar);
    base->addWidget(btnSair);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(9, 9, 9, 0);
    layout->addWidget(lblInstrucao);
    layout->addLayout(topo);
    layout->addWidget(RzShellTree1, 1);
    layout->addLayout(base);
    layout->addWidget(RzStatusBar1);
    resize(460, 520);

    // Connected after setModel, which is what gives the view its selection model, and before the
    // DefinePasta call below, so that the first folder already reaches the status label. An
    // invalid index is ignored and leaves the last path in place.
    connect(RzShellTree1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &atual) {
                if (atual.isValid())
                    RzShellTree1Change(m_modelo->filePath(atual));
            });
    connect(btnNovaPasta, &QPushButton::clicked, this, &TfrmOpenDiretorio::btnNovaPastaClick);
    connect(btnDeletarPasta, &QPushButton::clicked, this, &TfrmOpenDiretorio::btnDeletarPastaClick);
    connect(btnSelecionar, &QPushButton::clicked, this, &TfrmOpenDiretorio::btnSelecionarClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmOpenDiretorio::btnSairClick);

    DefinePasta(QDir::homePath());
}

TfrmOpenDiretorio::~TfrmOpenDiretorio()
{
    // The model is a child of the dialog and would otherwise be deleted by the QObject destructor,
    // after m_icones had already been freed. Deleting it here keeps the provider alive to the end
    // of the model's life; the view is detached first so that it holds no pointer to a deleted
    // model.
    RzShellTree1->setModel(nullptr);
    delete m_modelo;
}

void TfrmOpenDiretorio::DefinePasta(const QString &pasta)
{
    // cleanPath drops doubled and trailing separators, so "/dados//saida/" is looked up as
    // "/dados/saida". A path the model cannot find gives an invalid index, and the current folder
    // stays as it was.
    const QModelIndex i = m_modelo->index(QDir::cleanPath(pasta));
    if (!i.isValid())
        return;
    // Changing the current item fires currentChanged, which is how the status text follows; it is
    // not set here.
    RzShellTree1->setCurrentIndex(i);
    RzShellTree1->scrollTo(i);
    RzShellTree1->expand(i);
}

QString TfrmOpenDiretorio::TextoStatus() const
{
    return m_status->text();
}

void TfrmOpenDiretorio::DefineInstrucao(const QString &texto)
{
    lblInstrucao->setText(texto);
    lblInstrucao->setVisible(!texto.isEmpty());
}

void TfrmOpenDiretorio::RzShellTree1Change(const QString &caminho)
{
    // The model gives paths with "/" and no final separator except at a root. On Windows
    // "C:/Dados" becomes "C:\Dados\", while "C:/" becomes "C:\" and gets no second separator.
    // btnNovaPastaClick relies on this ending.
    QString t = QDir::toNativeSeparators(caminho);
    if (!t.endsWith(QLatin1Char('\\')) && !t.endsWith(QLatin1Char('/')))
        t += QDir::separator();
    m_status->setText(t);
}

void TfrmOpenDiretorio::btnSelecionarClick()
{
    const QString t = TextoStatus();
    // The folder is tested again because it may have vanished since it was picked. A lone
    // backslash names no drive and is refused.
    if (t != QLatin1String("\\") && !t.isEmpty() && QFileInfo(t).isDir()) {
        // RecusaPasta is optional. A refusal returns before DiretorioSelecionado is touched, so
        // the user can pick another folder.
        if (RecusaPasta) {
            if (const QString recusa = RecusaPasta(t); !recusa.isEmpty()) {
                MostraMensagem(QStringLiteral("Atenção"), recusa);
                return;
            }
        }
        DiretorioSelecionado = t;
        accept();
    } else {
        MostraMensagem(QStringLiteral("Atenção"), msgInvalido);
    }
}

void TfrmOpenDiretorio::btnSairClick()
{
    // Drops a choice left from an earlier use of the same dialog, so the caller reads an empty
    // string.
    DiretorioSelecionado.clear();
    reject();
}

void TfrmOpenDiretorio::btnNovaPastaClick()
{
    const QString proposto = QStringLiteral("Nova Pasta");
    QInputDialog prompt(this);
    prompt.setWindowTitle(QStringLiteral("Nova Pasta"));
    prompt.setLabelText(QStringLiteral("Digite o Nome:"));
    prompt.setTextValue(proposto);
    prompt.setOkButtonText(QStringLiteral("OK"));
    prompt.setCancelButtonText(QStringLiteral("Cancelar"));
    // a cancelled prompt gives the proposed name
    const QString nome = prompt.exec() == QDialog::Accepted ? prompt.textValue() : proposto;
    const QString atual = TextoStatus();
    if (atual.isEmpty()) {
        // no current folder: the name alone would land in the process's folder
        MostraMensagem(QStringLiteral("Atenção"), msgInvalido);
        return;
    }
    // Plain joining works because the status text ends with a separator: "C:\Dados\" and "Nova
    // Pasta" give "C:\Dados\Nova Pasta". An empty name gives the current folder itself, so the
    // user is told it already exists. mkpath also creates intermediate folders if the name
    // contains separators.
    const QString nova = atual + nome;
    if (QFileInfo::exists(nova))
        MostraMensagem(QStringLiteral("Atenção"), QStringLiteral("Diretório Já Existe!"));
    else
        QDir().mkpath(nova);
    RzStatusBar1->update();
}

void TfrmOpenDiretorio::btnDeletarPastaClick()
{
    const QString t = TextoStatus();
    if (!t.isEmpty() && QFileInfo(t).isDir())
        QDir().rmdir(t); // only an empty folder goes; a failure is silent
    else
        MostraMensagem(QStringLiteral("Atenção"), msgInvalido);
}
