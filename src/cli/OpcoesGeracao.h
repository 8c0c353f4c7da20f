#pragma once
// The options both exports share: the check after the files, the history, and how many
// files are written at once. One table of them for both commands' help, one reading.
#include "LinhaComando.h"

#include <QList>
#include <QString>

struct OpcoesGeracao {
    bool semVerificacao = false;
    bool semHistorico = false;
    bool sequencial = false;
    int faixas = 0; // 0: the setting, else one per core

    // The lanes of the run: 1 for --sequencial, --faixas N, else the installation's
    // setting or one per core.
    int faixasDaExecucao() const;
};

// Their lines of a command's option table, in the order of its help.
QList<OpcaoCli> OpcoesCliGeracao();

// Reads them; an empty result is fine, a message is a usage error.
QString LeOpcoesGeracao(const LinhaComando &l, OpcoesGeracao &o);
