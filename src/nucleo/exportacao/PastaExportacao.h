#pragma once
// The folders of an export run: whether two paths are one folder, the first bytes of a
// file found there, and the advisory lock a run holds on its output folder.
#include <QByteArray>
#include <QString>

// `a` and `b` are the same folder: the same device and inode, however they are reached
// (another spelling, a link, a second mount of the same share, a bind mount, a file system
// that ignores letter case). False when either cannot be reached.
bool MesmaPasta(const QString &a, const QString &b);

// The first bytes of a file (at most `n`), when it is a regular file that can be read:
// nothing is opened that is not one (a FIFO would block). Empty with `legivel` false
// otherwise.
QByteArray InicioArquivo(const QString &caminho, qint64 n, bool *legivel = nullptr);

// The lock an export run holds on its output folder while it writes there, so that two
// runs (two users with the same settings on a server installation, two windows) never
// write one folder at once. It is an advisory lock (fcntl, per open file) on a hidden file
// of the folder, which holds who took it; the file is removed when the lock is released.
// A process that dies releases it with its files.
class TravaPasta {
public:
    TravaPasta() = default;
    ~TravaPasta(); // released
    TravaPasta(const TravaPasta &) = delete;
    TravaPasta &operator=(const TravaPasta &) = delete;

    // Takes the lock of `pasta`. False when another run holds it (`quem` then says who,
    // as the other run wrote it). A folder where no file can be created (read-only) is
    // not locked: nothing can be written there either, and the run says so when it tries.
    bool trava(const QString &pasta, QString *quem = nullptr);
    void libera();

    // The hidden file's name (never a court file's).
    static QString NomeArquivo();

private:
    int m_fd = -1;
    QString m_caminho;
};
