#pragma once
// How the windows end when they are told to from outside: a termination signal (SIGTERM;
// SIGHUP, the session closed; SIGINT, Ctrl-C in the terminal that started the program) or
// the loss of the display.
//
// A signal handler only writes the signal's number into a pipe; the request is taken here,
// on the window's thread: the dialogs and message boxes open are closed and later ones are
// not shown (their text goes to stderr), a running export is cancelled (it stops once the
// file being written is complete, as with "Cancelar") and, once no run goes on,
// `encerrar` is emitted with 128 + the signal's number. The program then leaves its event
// loop, and closing the windows and the data module closes the database connections.
//
// The embedded Firebird engine sets handlers of its own for SIGINT and SIGTERM when the
// process first connects (they shut the engine down and leave the program running without
// its database): the handlers are taken back after every connection opened.
//
// The display: when the X server goes away, Qt's platform plugin ends the program with
// exit(1) from wherever the window's thread is (a message box, a run waiting for it), and
// every library's exit handler then runs while the run's thread may be inside the engine.
// The handler registered here after the first connection runs before the engine's: it
// shuts the engine down (every connection of the process, bounded) and ends the process
// at once with that status.
#include <QObject>
#include <atomic>
#include <memory>

class PainelJanela;
class QSocketNotifier;

class Encerramento : public QObject {
    Q_OBJECT
public:
    // Takes SIGTERM, SIGHUP and SIGINT while it lives (one at a time in a process).
    explicit Encerramento(QObject *pai = nullptr);
    ~Encerramento() override;

    // The one alive, or null.
    static Encerramento *atual();

    // A termination was asked for: message boxes answer at once, no run starts.
    static bool pedido();
    // 128 + the signal, 0 before any.
    int codigoSaida() const { return m_codigo; }

    // Takes back the signal handlers (after the engine set its own) and, once, arms the
    // display-loss end. Called after every connection opened.
    static void aposConectar();
    // The program ends the ordinary way from here on (main returning): the exit handlers
    // run as usual.
    static void fimNormal();

    // A run starts and ends on `painel` (it is cancelled when a termination is asked for).
    static void inicioExecucao(PainelJanela *painel);
    static void fimExecucao(PainelJanela *painel);

    // What a signal does, without the signal (the pipe's reading end calls it).
    void pede(int sinal);

Q_SIGNALS:
    // Every run has ended: the program may quit with this code.
    void encerrar(int codigo);

private:
    void leSinal();
    void fechaDialogos();
    void talvezEncerre();

    std::unique_ptr<QSocketNotifier> m_notificador;
    int m_codigo = 0;
    bool m_emitido = false;
};
