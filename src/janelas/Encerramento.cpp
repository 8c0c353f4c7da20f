#include "Encerramento.h"

#include "PainelJanela.h"
#include "firebird/Firebird.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSet>
#include <QSocketNotifier>
#include <QWidget>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace {
constexpr int kSinais[] = {SIGTERM, SIGHUP, SIGINT};
// How long the engine's shutdown may wait for statements in progress when the display is lost.
constexpr unsigned kEsperaMotorMs = 5000;

int g_tubo[2] = {-1, -1};
Encerramento *g_atual = nullptr;
std::atomic<bool> g_pedido{false};
std::atomic<bool> g_fimNormal{false};
QSet<PainelJanela *> g_execucoes; // the runs going on (window's thread only)

void aoSinal(int sinal)
{
    const int erro = errno;
    const unsigned char b = static_cast<unsigned char>(sinal);
    [[maybe_unused]] const auto n = write(g_tubo[1], &b, 1);
    errno = erro;
}

// The X server gone, a write to its socket raises SIGPIPE, which would kill the program
// before Qt sees the broken connection and ends it through exit(). Caught by a handler that
// does nothing (not ignored: an ignored signal would stay ignored in programs started from
// here), the write fails with EPIPE instead.
void aoSigpipe(int) {}

void assumeSinais()
{
    struct sigaction tubo = {};
    tubo.sa_handler = aoSigpipe;
    tubo.sa_flags = SA_RESTART;
    sigemptyset(&tubo.sa_mask);
    sigaction(SIGPIPE, &tubo, nullptr);
    struct sigaction sa = {};
    sa.sa_handler = aoSinal;
    sa.sa_flags = SA_RESTART;
    sigemptyset(&sa.sa_mask);
    for (int s : kSinais) {
        struct sigaction atual = {};
        if (sigaction(s, nullptr, &atual) == 0 && atual.sa_handler == aoSinal)
            continue;
        sigaction(s, &sa, nullptr);
    }
}

void restauraSinais()
{
    for (int s : kSinais)
        std::signal(s, SIG_DFL);
    std::signal(SIGPIPE, SIG_DFL);
}

// exit() called while the program had not finished the ordinary way: the display was lost
// (Qt's platform plugin, or Xlib, ends the program so). The database connections of every
// thread are closed by the engine's own shutdown, and the process ends without running the
// other exit handlers, which would run while the run's thread may still be inside the engine.
void aoSairDoProcesso()
{
    if (g_fimNormal)
        return;
    static const char aviso[] = "radiv: a conexão com a tela foi perdida; o banco de dados foi fechado.\n";
    fb::EncerraMotor(kEsperaMotorMs);
    [[maybe_unused]] const auto n = write(STDERR_FILENO, aviso, sizeof aviso - 1);
    _exit(1);
}
} // namespace

Encerramento::Encerramento(QObject *pai) : QObject(pai)
{
    g_atual = this;
    g_pedido = false;
    g_fimNormal = false;
    if (g_tubo[0] < 0) {
        // Neither end blocks: a burst of signals never stops the handler, and the reading
        // stops when the pipe is empty.
        if (pipe2(g_tubo, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
    }
    m_notificador = std::make_unique<QSocketNotifier>(g_tubo[0], QSocketNotifier::Read);
    connect(m_notificador.get(), &QSocketNotifier::activated, this, &Encerramento::leSinal);
    assumeSinais();
}

Encerramento::~Encerramento()
{
    restauraSinais();
    m_notificador.reset();
    if (g_atual == this) {
        g_atual = nullptr;
        g_pedido = false;
    }
}

Encerramento *Encerramento::atual()
{
    return g_atual;
}

bool Encerramento::pedido()
{
    return g_pedido;
}

void Encerramento::aposConectar()
{
    if (!g_atual)
        return;
    assumeSinais();
    static std::once_flag armado;
    std::call_once(armado, [] { std::atexit(aoSairDoProcesso); });
}

void Encerramento::fimNormal()
{
    g_fimNormal = true;
}

void Encerramento::inicioExecucao(PainelJanela *painel)
{
    g_execucoes.insert(painel);
}

void Encerramento::fimExecucao(PainelJanela *painel)
{
    g_execucoes.remove(painel);
    if (g_atual)
        g_atual->talvezEncerre();
}

void Encerramento::leSinal()
{
    unsigned char b = 0;
    while (read(g_tubo[0], &b, 1) == 1)
        pede(int(b));
}

void Encerramento::pede(int sinal)
{
    if (m_codigo == 0)
        m_codigo = 128 + sinal;
    if (g_pedido.exchange(true))
        return; // already ending: a second signal changes nothing
    const QByteArray aviso = "radiv: " + QByteArray(strsignal(sinal)) + "; encerrando.\n";
    [[maybe_unused]] const auto n = write(STDERR_FILENO, aviso.constData(), size_t(aviso.size()));
    for (PainelJanela *p : std::as_const(g_execucoes))
        p->Cancela();
    fechaDialogos();
    talvezEncerre();
}

void Encerramento::fechaDialogos()
{
    // A menu open, then every dialog (message boxes, folder choosers, modal windows): each
    // one's exec() returns as if it had been cancelled.
    for (int i = 0; i < 8 && QApplication::activePopupWidget(); ++i)
        QApplication::activePopupWidget()->close();
    const QWidgetList janelas = QApplication::topLevelWidgets();
    for (QWidget *w : janelas) {
        QPointer<QDialog> d = qobject_cast<QDialog *>(w);
        if (!d || !d->isVisible())
            continue;
        d->reject();
        if (d && d->isVisible())
            d->hide(); // a box that refuses to close (no escape button) still ends its loop
    }
}

void Encerramento::talvezEncerre()
{
    if (!g_pedido || m_emitido || !g_execucoes.isEmpty())
        return;
    m_emitido = true;
    // Delivered by the event loop, once whatever called here has returned.
    QMetaObject::invokeMethod(
        this, [this]() { Q_EMIT encerrar(m_codigo); }, Qt::QueuedConnection);
}
