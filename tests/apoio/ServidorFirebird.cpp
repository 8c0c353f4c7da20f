/*
 * Runs a private Firebird server through a shell script: inicia() picks a port and starts it, the
 * destructor stops it, and banco() and parametros() build what a client needs to connect. The port
 * stays 0 until inicia() runs, so ask for connection strings after it.
 */
#include "ServidorFirebird.h"

#include <QProcess>
#include <QtGlobal>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
const QString kScript = QStringLiteral(RADIV_DIR_TESTES "/../scripts/firebird-server");

// A loopback port nobody listens on now.
int portaLivre()
{
    // Binding to port 0 lets the system choose a free port, which getsockname then reads back. The
    // socket is closed before returning so that the server can bind the same number; 0 means
    // failure.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t n = sizeof a;
    int porta = 0;
    if (::bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0
        && ::getsockname(s, reinterpret_cast<sockaddr *>(&a), &n) == 0)
        porta = ntohs(a.sin_port);
    ::close(s);
    return porta;
}

QString ambiente(const char *nome, const char *padrao)
{
    // A variable that is set but empty counts as unset and gets the default.
    const QString v = qEnvironmentVariable(nome);
    return v.isEmpty() ? QString::fromLatin1(padrao) : v;
}
} // namespace

ServidorFirebird::ServidorFirebird(const QString &pasta) : m_pasta(pasta) {}

ServidorFirebird::~ServidorFirebird()
{
    if (m_iniciado)
        QProcess::execute(QStringLiteral("bash"), {kScript, QStringLiteral("stop"), m_pasta});
}

bool ServidorFirebird::inicia()
{
    m_porta = portaLivre();
    if (m_porta <= 0) {
        m_erro = QStringLiteral("no free loopback port");
        return false;
    }
    QProcess p;
    p.start(QStringLiteral("bash"), {kScript, QStringLiteral("start"), m_pasta, QString::number(m_porta)});
    // The script gives up by itself when the server does not answer (two minutes: a busy machine can be slow to start it).
    p.waitForFinished(-1);
    // Set before the exit code is examined, so a failed start is also followed by the script's
    // stop.
    m_iniciado = true; // whatever it left running is stopped by the destructor
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        m_erro = QStringLiteral("the Firebird server did not start: ")
                 + QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        return false;
    }
    return true;
}

QString ServidorFirebird::banco(const QString &arquivo) const
{
    // Port 3051 and /tmp/X.FDB give "localhost/3051:/tmp/X.FDB".
    return QStringLiteral("localhost/%1:%2").arg(m_porta).arg(arquivo);
}

fb::ParametrosConexao ServidorFirebird::parametros(const QString &arquivo) const
{
    fb::ParametrosConexao p;
    p.banco = banco(arquivo);
    p.usuario = ambiente("RADIV_USUARIO_BD", "DBUSRZ08");
    p.senha = ambiente("RADIV_SENHA_BD", "vuda");
    return p;
}
