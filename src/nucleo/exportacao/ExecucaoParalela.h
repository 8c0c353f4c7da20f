#pragma once
// A run's files written on two lanes at once. Each lane is a writer object of the export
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
// lane `faixas[i]` (0 or 1), each lane written by `executa`, into `pasta`. Returns when
// every file is replayed; throws what the serial run would throw at the file where it
// stops (CancelamentoExportacao, InterrupcaoExportacao, database and file errors), once
// both lanes have ended.
void ExecutaEmFaixas(ExecucaoExportacao &execucao, const QStringList &nomes, const QList<int> &faixas,
                     const ExecutaFaixa &executa, const QString &pasta);

// What the windows and radiv-cli choose when not told otherwise (radiv-cli --sequencial,
// the windows' setting): two lanes on a machine with two cores or more.
bool ParalelaPorPadrao();
