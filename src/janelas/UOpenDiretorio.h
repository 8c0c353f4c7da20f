#pragma once
// The folder chooser: a tree of the computer's folders, the current folder in the
// status bar (always ending with the separator), folders can be created and (when
// empty) deleted. The caller shows it with MostraComFundo and then reads
// DiretorioSelecionado, accepting it only if it names an existing folder.
#include <QDialog>
#include <functional>
#include <memory>

class QAbstractFileIconProvider;
class QFileSystemModel;
class QLabel;
class QPushButton;
class QStatusBar;
class QTreeView;

class TfrmOpenDiretorio : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOpenDiretorio(QWidget *pai = nullptr);
    ~TfrmOpenDiretorio() override;

    // The chosen folder; empty when nothing was chosen.
    QString DiretorioSelecionado;

    // Opens the tree on `pasta` and makes it the current folder (callers start where
    // their field points).
    void DefinePasta(const QString &pasta);
    // The status bar's text: the current folder.
    QString TextoStatus() const;
    // A text above the tree telling what to choose (none by default).
    void DefineInstrucao(const QString &texto);
    // For a caller that takes only some folders: given the folder "Selecionar" would
    // return, the message that refuses it (the chooser then stays open), or empty.
    std::function<QString(const QString &)> RecusaPasta;

    QTreeView *RzShellTree1;
    QStatusBar *RzStatusBar1;
    QPushButton *btnNovaPasta;
    QPushButton *btnDeletarPasta;
    QPushButton *btnSelecionar;
    QPushButton *btnSair;
    QLabel *lblInstrucao;

public Q_SLOTS:
    void btnNovaPastaClick();
    void btnDeletarPastaClick();
    void btnSelecionarClick();
    void btnSairClick();

private:
    void RzShellTree1Change(const QString &caminho);
    std::unique_ptr<QAbstractFileIconProvider> m_icones; // outlives the model (freed first)
    QFileSystemModel *m_modelo;
    QLabel *m_status;
};
