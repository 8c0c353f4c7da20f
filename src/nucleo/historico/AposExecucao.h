#pragma once
// What the faces hand an export run for after its files are written: the check of the
// written files (and of the database's relationships), its findings told to the panel and
// errors ending the run "com pendências"; then the delivery recorded in the year's history.
#include <QString>
#include <functional>

class ExecucaoExportacao;
class GeraArquivoTXT;
namespace licitacon {
class ExportacaoLicitacon;
}

namespace historico {

// For GeraArquivoTXT::AposArquivos and licitacon::ExportacaoLicitacon::AposArquivos.
// `verifica`: the files checked once written; `registra`: the run recorded in the history
// (unless the setting turns it off, RegistroEntrega.h).
std::function<void(GeraArquivoTXT &, ExecucaoExportacao &, const QString &)> AposArquivosSiapc(bool verifica,
                                                                                               bool registra);
std::function<void(licitacon::ExportacaoLicitacon &, ExecucaoExportacao &)> AposArquivosLicitacon(bool verifica,
                                                                                                  bool registra);

} // namespace historico
