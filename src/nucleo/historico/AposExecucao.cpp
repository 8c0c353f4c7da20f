#include "historico/AposExecucao.h"

#include "exportacao/ExecucaoExportacao.h"
#include "historico/RegistroEntrega.h"
#include "licitacon/ExportacaoLicitacon.h"
#include "siapc/GeraArquivoTXT.h"
#include "verificacao/Verificacao.h"

#include <memory>
#include <optional>

namespace historico {

namespace {

using Verificado = std::shared_ptr<std::optional<verificacao::ResultadoVerificacao>>;

// The relationship gaps are read now, on the run's connection; each of the files the run
// writes (`escritos`) is checked on the check's own thread as soon as its row is complete,
// while the others are written. What was found is kept in `verificado` for the history.
void verificaDepois(ExecucaoExportacao &execucao, verificacao::Familia familia, const QList<qint64> &empresas,
                    const QString &pasta, const QStringList &escritos, const Verificado &verificado)
{
    const QList<verificacao::Achado> lacunas =
        verificacao::LacunasRelacionamento(execucao.Conexao(), familia, empresas);
    PainelExportacao &painel = execucao.Painel();
    const auto naExecucao = std::make_shared<verificacao::VerificacaoNaExecucao>(familia, pasta, escritos);
    execucao.ArquivoConcluido = [naExecucao](const QString &nome) { naExecucao->Concluido(nome); };
    execucao.Verifica = [naExecucao, lacunas, &painel, verificado]() {
        verificacao::ResultadoVerificacao r = naExecucao->Resultado();
        r.achados = lacunas + r.achados;
        r.avisos += lacunas.size();
        painel.Verificacao(r);
        *verificado = r;
        return r.temErros();
    };
}

const verificacao::ResultadoVerificacao *resultado(const Verificado &v)
{
    return *v ? &**v : nullptr;
}

} // namespace

std::function<void(GeraArquivoTXT &, ExecucaoExportacao &, const QString &)> AposArquivosSiapc(bool verifica,
                                                                                               bool registra)
{
    return [verifica, registra](GeraArquivoTXT &run, ExecucaoExportacao &execucao, const QString &grupo) {
        const auto verificado = std::make_shared<std::optional<verificacao::ResultadoVerificacao>>();
        if (registra) {
            // Held by the run until its end: a run that does not get to record its files
            // ends the copies' threads and removes them.
            const std::shared_ptr<CopiasNaGravacao> gravadas = GravacoesSiapc(run.Ctx());
            execucao.AntesDoResultado = [&run, &execucao, grupo, verificado, gravadas]() {
                RegistraSiapc(run.Ctx(), grupo, resultado(verificado), execucao.Painel(), gravadas.get());
            };
        }
        if (verifica) {
            QStringList escritos;
            for (const DefinicaoArquivoSiapc &a : ArquivosChamados(run.Ctx().TIPO_ENTIDADE))
                escritos << QString::fromLatin1(a.nome);
            verificaDepois(execucao, verificacao::Familia::Siapc, run.Ctx().Entidades, run.Ctx().CaminhoTXT,
                           escritos, verificado);
        }
    };
}

std::function<void(licitacon::ExportacaoLicitacon &, ExecucaoExportacao &)> AposArquivosLicitacon(bool verifica,
                                                                                                  bool registra)
{
    return [verifica, registra](licitacon::ExportacaoLicitacon &run, ExecucaoExportacao &execucao) {
        const auto verificado = std::make_shared<std::optional<verificacao::ResultadoVerificacao>>();
        if (registra) {
            const std::shared_ptr<CopiasNaGravacao> gravadas = GravacoesLicitacon(*run.Contexto());
            execucao.AntesDoResultado = [&run, &execucao, verificado, gravadas]() {
                RegistraLicitacon(*run.Contexto(), resultado(verificado), execucao.Painel(), gravadas.get());
            };
        }
        if (verifica)
            verificaDepois(execucao, verificacao::Familia::Licitacon, {run.Contexto()->Empresa},
                           run.Contexto()->CaminhoTXT, licitacon::NomesArquivosLicitacon(), verificado);
    };
}

} // namespace historico
