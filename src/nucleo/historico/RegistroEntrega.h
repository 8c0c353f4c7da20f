#pragma once
// The step after a run that wrote files (both exports, window and radiv-cli): the
// delivery recorded in the year's history and compared with the one before of the same
// export, entity or group and year, whose changes to the periods already delivered the
// panel shows (PainelExportacao::Historico).
#include "exportacao/ResultadoExportacao.h"
#include "historico/Comparacao.h"
#include "historico/Historico.h"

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
};

// Records the run of `entrega` (its files in `entrega.pasta`, the names `nomes`), with
// the check's findings `verificacao` when the files were checked, and compares it with
// the delivery before. Never throws: a failure is in `erro`.
RegistroExecucao RegistraExecucao(Entrega entrega, const QStringList &nomes,
                                  const verificacao::ResultadoVerificacao *verificacao);

// The sides of a comparison of two recorded deliveries.
LadoComparacao Lado(const Historico &h, const Entrega &e);

// The drivers' step once a run's files are written and checked, before its outcome
// message (ExecucaoExportacao::AntesDoResultado): unless the setting turns it off, the
// run recorded and the panel told. `grupo`: the group's code as chosen (a group run).
// `verificado`: what the after-run check found, null when it did not run.
void RegistraSiapc(const ContextoSiapc &ctx, const QString &grupo, const verificacao::ResultadoVerificacao *verificado,
                   PainelExportacao &painel);
void RegistraLicitacon(const licitacon::ContextoLicitacon &ctx, const verificacao::ResultadoVerificacao *verificado,
                       PainelExportacao &painel);

} // namespace historico
