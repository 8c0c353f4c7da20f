#pragma once
// What the faces hand an export run for after its files are written: the check of the
// written files (and of the database's relationships), its findings told to the panel and
// errors ending the run "com pendências"; then the delivery recorded in the year's history.
#include <functional>

class ExecucaoExportacao;
class GeraArquivoTXT;
namespace licitacon {
class ExportacaoLicitacon;
}

namespace historico {

// For the run's AposArquivos (ConducaoExportacao), read from `run` once it calls it.
// `verifica`: the files checked once written; `registra`: the run recorded in the history
// (unless the setting turns it off, RegistroEntrega.h).
std::function<void(ExecucaoExportacao &)> AposArquivosSiapc(const GeraArquivoTXT &run, bool verifica, bool registra);
std::function<void(ExecucaoExportacao &)> AposArquivosLicitacon(const licitacon::ExportacaoLicitacon &run,
                                                                bool verifica, bool registra);

} // namespace historico
