#pragma once
// radiv-cli's commands. Each command lives in its own file and registers itself
// with a static RegistroComando, so main.cpp needs no change when one is added.
#include <QString>
#include <QStringList>
#include <functional>

struct ComandoCli {
    QString nome;     // first word on the command line, e.g. "siapc"
    QString uso;      // one line of usage for --help
    QString resumo;   // what it does, one line
    // args: the words after the command name; returns the exit code.
    std::function<int(const QStringList &args)> executa;
};

QList<ComandoCli> &ComandosCli();

struct RegistroComando {
    explicit RegistroComando(ComandoCli c) { ComandosCli().append(std::move(c)); }
};

// Messages for the terminal: errors to stderr, the rest to stdout (UTF-8).
void SaidaCli(const QString &texto);
void ErroCli(const QString &texto);
