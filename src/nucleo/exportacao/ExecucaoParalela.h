#pragma once
// A run's files written on several lanes at once. Each lane is a writer object of the export
// made for it (its own attachment, ExecucaoExportacao::ConexaoFaixa) on a thread of its own,
// writing its files in the court's order; the run's thread only replays what the lanes
// tell their panels, so the run's panel sees what the serial run shows: the rows in the
// court's order, each file's title, progress and messages when its turn comes, the cancel
// request seen at the end of a file, a lane's failure raised at its file. When the run
// stops early (cancel, failure), the files a lane had written past that point are removed:
// the folder holds what the serial run would have left.
#include "exportacao/ExecucaoExportacao.h"

#include <QList>
#include <QStringList>
#include <functional>

// Writes the files `nomes` (in the order the run lists them) with a new writer object
// bound to `painel` and reading through `conexao` (the lane's attachment), as a run of
// those files alone (no outcome message); what it returns tells whether any had records.
using ExecutaFaixa =
    std::function<ResultadoExportacao(PainelExportacao &painel, const QStringList &nomes, fb::Conexao &conexao)>;

// Called inside `execucao`'s ExecutaArquivos: the files `nomes` (court order), file i on
// lane `faixas[i]` (0, 1, ...), each lane written by `executa`, into `pasta`. Returns when
// every file is replayed; throws what the serial run would throw at the file where it
// stops (CancelamentoExportacao, InterrupcaoExportacao, database and file errors), once
// every lane has ended.
void ExecutaEmFaixas(ExecucaoExportacao &execucao, const QStringList &nomes, const QList<int> &faixas,
                     const ExecutaFaixa &executa, const QString &pasta);

// What the windows and radiv-cli choose when not told otherwise (radiv-cli --sequencial or
// --faixas, the settings): one lane per core the program may run on, so lanes on a machine
// with two cores or more.
bool ParalelaPorPadrao();
int FaixasPorPadrao();
// How many files a run writes at once, each on its attachment (RADIV_FAIXAS, else [TCERS]
// FAIXAS of Zelt.ini; else one per core, FaixasPorPadrao). 1: one file at a time.
int FaixasConfiguradas();

// The lane of each of a run's files (court order) on `faixas` lanes (fewer when there are
// fewer files): file i costs `custos[i]` (its measured time, in any unit), and a file whose
// `comAnterior[i]` is set reads what the file before it found and stays on its lane. The
// heaviest first, each to the lane with the least so far, so the longest lane is short;
// the heaviest files thus each get a lane of their own while there are lanes for them. No
// more lanes than the fewest that make the longest lane that short.
QList<int> DistribuiFaixas(const QList<int> &custos, const QList<bool> &comAnterior, int faixas);
// How many lanes such a list uses (1 for none).
int NumeroFaixas(const QList<int> &faixas);
