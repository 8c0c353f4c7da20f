#pragma once
// The folder chooser: a tree of the computer's folders, the current folder in the
// status bar (always ending with the separator), folders can be created and (when
// empty) deleted. The caller shows it with MostraComFundo and then reads
// DiretorioSelecionado, accepting it only if it names an existing folder.
#include <QDialog>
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

    QTreeView *RzShellTree1;
    QStatusBar *RzStatusBar1;
    QPushButton *btnNovaPasta;
    QPushButton *btnDeletarPasta;
    QPushButton *btnSelecionar;
    QPushButton *btnSair;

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
