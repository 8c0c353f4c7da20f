#pragma once
// A command's options, read with QCommandLineParser, and its help: one table of options
// gives both, so "radiv-cli COMANDO --help" always lists what the command reads.
//
//     LinhaComando linha(kAjuda);
//     int codigo = 0;
//     if (!linha.le(args, codigo))
//         return codigo;           // 0 after the help, 2 after a usage error (on stderr)
//     if (!linha.tem("bimestre")) ...
//
// Usage errors are the program's own Portuguese messages: an unknown option, an option
// without its value, a switch given a value, and an option with a value given twice (the
// run would otherwise pick one of the two silently).
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

struct OpcaoCli {
    const char *nome;            // without "--"
    const char *valor;           // the value's name in the help ("PASTA"); nullptr for a switch
    const char *descricao;
    const char *falta = "um valor"; // "A opção --csv precisa de um arquivo."
};

struct AjudaComando {
    QString uso;                 // after "radiv-cli ": "siapc [--instalacao PASTA] --bimestre 1..6 ..."
    QString descricao;           // what it does (may hold several lines)
    QList<std::pair<QString, QString>> argumentos; // positional arguments: name, what
    QList<OpcaoCli> opcoes;      // --help is added
    QList<std::pair<int, QString>> saidas;         // exit codes
};

class LinhaComando {
public:
    // `apos`: whether options still count after the first argument (a command's: "demo PASTA
    // --ano 2026"), or it and all after it are arguments (the program's, before the command).
    explicit LinhaComando(const AjudaComando &ajuda,
                          QCommandLineParser::OptionsAfterPositionalArgumentsMode apos =
                              QCommandLineParser::ParseAsOptions);

    // False when the command ends here with `codigo`: 0 once the help is printed (by
    // `ajuda` when given, else Ajuda()), 2 once a usage error is.
    bool le(const QStringList &args, int &codigo, const std::function<void()> &ajuda = {});

    bool tem(const char *nome) const;
    QString valor(const char *nome) const;
    QStringList posicionais() const;

    QString Ajuda() const;

private:
    QString erroDeLeitura(const QStringList &args) const;
    const OpcaoCli *opcao(const QString &nome) const;

    AjudaComando m_ajuda;
    QCommandLineParser::OptionsAfterPositionalArgumentsMode m_apos;
    QCommandLineParser m_parser;
};

// A command's --instalacao, when given: the installation folder from then on. A folder that
// does not exist is a usage error, returned as its message (empty when all is well).
QString AplicaOpcaoInstalacao(const LinhaComando &l);

// Prints a usage error on stderr with where to look; returns 2, the exit code of one.
int ErroUso(const QString &comando, const QString &texto);
