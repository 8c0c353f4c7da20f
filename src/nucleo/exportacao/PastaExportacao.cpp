#include "exportacao/PastaExportacao.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

bool MesmaPasta(const QString &a, const QString &b)
{
    struct stat sa{}, sb{};
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 || ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

QByteArray InicioArquivo(const QString &caminho, qint64 n, bool *legivel)
{
    if (legivel)
        *legivel = false;
    // O_NONBLOCK: a FIFO put in the file's place after the test below does not block.
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return {};
    struct stat st{};
    QByteArray bytes;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        bytes.resize(qsizetype(n));
        qint64 lidos = 0;
        while (lidos < n) {
            const ssize_t r = ::read(fd, bytes.data() + lidos, size_t(n - lidos));
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0) {
                if (r < 0)
                    lidos = -1;
                break;
            }
            lidos += r;
        }
        if (lidos >= 0) {
            bytes.resize(qsizetype(lidos));
            if (legivel)
                *legivel = true;
        } else {
            bytes.clear();
        }
    }
    ::close(fd);
    return bytes;
}

QString TravaPasta::NomeArquivo()
{
    return QStringLiteral(".radiv-geracao.lock");
}

TravaPasta::~TravaPasta()
{
    libera();
}

bool TravaPasta::trava(const QString &pasta, QString *quem)
{
    libera();
    const QString caminho = QDir(pasta).filePath(NomeArquivo());
    const QByteArray c = QFile::encodeName(caminho);
    // The file may be removed by the run that held it between our open and our lock: the
    // lock is ours only when the file we locked is still the one of that name.
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        const int fd = ::open(c.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0)
            return true; // nothing can be created there: see the header
        struct flock fl{};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        if (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
            if (quem) {
                QByteArray texto(512, '\0');
                const ssize_t r = ::pread(fd, texto.data(), size_t(texto.size()), 0);
                *quem = r > 0 ? QString::fromUtf8(texto.left(qsizetype(r))).trimmed() : QString();
            }
            ::close(fd);
            return false;
        }
        struct stat aberto{}, nome{};
        if (::fstat(fd, &aberto) == 0 && ::stat(c.constData(), &nome) == 0 && aberto.st_dev == nome.st_dev
            && aberto.st_ino == nome.st_ino) {
            m_fd = fd;
            m_caminho = caminho;
            QString usuario = qEnvironmentVariable("USER", qEnvironmentVariable("LOGNAME"));
            if (usuario.isEmpty())
                if (const passwd *pw = ::getpwuid(::geteuid()))
                    usuario = QString::fromLocal8Bit(pw->pw_name);
            const QByteArray dono = QStringLiteral("usuário %1, máquina %2, processo %3, desde %4")
                                        .arg(usuario.isEmpty() ? QStringLiteral("?") : usuario, QSysInfo::machineHostName())
                                        .arg(::getpid())
                                        .arg(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")))
                                        .toUtf8();
            if (::ftruncate(fd, 0) == 0) {
                [[maybe_unused]] const ssize_t w = ::pwrite(fd, dono.constData(), size_t(dono.size()), 0);
            }
            return true;
        }
        ::close(fd);
    }
    return false;
}

void TravaPasta::libera()
{
    if (m_fd < 0)
        return;
    // Removed while still held: a run that opened it meanwhile finds it is not the file
    // of that name any more and makes a new one.
    ::unlink(QFile::encodeName(m_caminho).constData());
    ::close(m_fd);
    m_fd = -1;
    m_caminho.clear();
}
