#pragma once
// The step after a run that wrote files (both exports, window and radiv-cli): the
// delivery recorded in the year's history and compared with the one before of the same
// export, entity or group and year, whose changes to the periods already delivered the
// panel shows (PainelExportacao::Historico).
#include "exportacao/ResultadoExportacao.h"
#include "historico/Comparacao.h"
#include "historico/Historico.h"

#include <memory>
#include <optional>

class ExecucaoExportacao;
class PainelExportacao;
struct ContextoSiapc;
namespace licitacon {
struct ContextoLicitacon;
}
namespace verificacao {
struct ResultadoVerificacao;
}

namespace historico {

struct RegistroExecucao {
    Entrega entrega;                     // with its number once recorded
    std::optional<Entrega> anterior;     // the delivery it was compared with
    std::optional<Comparacao> comparacao;
    QString erro;                        // why it could not be recorded (the run stands)
    QString erroComparacao;              // recorded, but the one before could not be read
    QStringList relidos;                 // files read back: not seen whole as they were written
};

// Records the run of `entrega` (its files in `entrega.pasta`, the names `nomes`), with
// the check's findings `verificacao` when the files were checked, and compares it with
// the delivery before; `gravadas`: the files followed as they were written, if any. Never
// throws: a failure is in `erro`.
RegistroExecucao RegistraExecucao(Entrega entrega, const QStringList &nomes,
                                  const verificacao::ResultadoVerificacao *verificacao,
                                  CopiasNaGravacao *gravadas = nullptr);

// The sides of a comparison of two recorded deliveries.
LadoComparacao Lado(const Historico &h, const Entrega &e);

// The drivers' step once a run's files are written and checked, before its outcome
// message (ExecucaoExportacao::AntesDoResultado): unless the setting turns it off, the
// run recorded and the panel told. `grupo`: the group's code as chosen (a group run).
// `verificado`: what the after-run check found, null when it did not run. `gravadas`: the
// files followed as they were written (GravacoesSiapc, GravacoesLicitacon), or null.
void RegistraSiapc(const ContextoSiapc &ctx, const QString &grupo, const verificacao::ResultadoVerificacao *verificado,
                   PainelExportacao &painel, CopiasNaGravacao *gravadas = nullptr);
void RegistraLicitacon(const licitacon::ContextoLicitacon &ctx, const verificacao::ResultadoVerificacao *verificado,
                       PainelExportacao &painel, CopiasNaGravacao *gravadas = nullptr);
// Before a run writes its files: their copies for the history made as they are written,
// or null when the setting turns the history off (or its folder cannot be made: the files
// are then read back, and the failure told, when the run is recorded).
std::unique_ptr<CopiasNaGravacao> GravacoesSiapc(const ContextoSiapc &ctx);
std::unique_ptr<CopiasNaGravacao> GravacoesLicitacon(const licitacon::ContextoLicitacon &ctx);

} // namespace historico
