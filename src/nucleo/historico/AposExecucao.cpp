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

// The run's hooks: the record (with `registra`), its copies made as the files are written
// (`gravacoes`, held by the run until its end: a run that does not get to record its files
// ends the copies' threads and removes them), told what the check found, by `registraCom`;
// the check (with `verifica`) of the files `escritos` of `pasta`.
void liga(ExecucaoExportacao &execucao, bool verifica, bool registra, verificacao::Familia familia,
          const QList<qint64> &empresas, const QString &pasta, const QStringList &escritos,
          const std::function<std::shared_ptr<CopiasNaGravacao>()> &gravacoes,
          const std::function<void(const verificacao::ResultadoVerificacao *, PainelExportacao &, CopiasNaGravacao *)>
              &registraCom)
{
    const auto verificado = std::make_shared<std::optional<verificacao::ResultadoVerificacao>>();
    if (registra) {
        const std::shared_ptr<CopiasNaGravacao> gravadas = gravacoes();
        execucao.AntesDoResultado = [&execucao, registraCom, verificado, gravadas]() {
            registraCom(resultado(verificado), execucao.Painel(), gravadas.get());
        };
    }
    if (verifica)
        verificaDepois(execucao, familia, empresas, pasta, escritos, verificado);
}

} // namespace

std::function<void(ExecucaoExportacao &)> AposArquivosSiapc(const GeraArquivoTXT &run, bool verifica, bool registra)
{
    return [&run, verifica, registra](ExecucaoExportacao &execucao) {
        const ContextoSiapc &c = *run.Contexto();
        QStringList escritos;
        for (const DefinicaoArquivoSiapc &a : ArquivosChamados(c.TIPO_ENTIDADE))
            escritos << QString::fromLatin1(a.nome);
        liga(execucao, verifica, registra, verificacao::Familia::Siapc, c.Entidades, c.CaminhoTXT, escritos,
             [&c]() { return GravacoesSiapc(c); },
             [&c](const verificacao::ResultadoVerificacao *v, PainelExportacao &painel, CopiasNaGravacao *gravadas) {
                 RegistraSiapc(c, c.Grupo, v, painel, gravadas);
             });
    };
}

std::function<void(ExecucaoExportacao &)> AposArquivosLicitacon(const licitacon::ExportacaoLicitacon &run,
                                                                bool verifica, bool registra)
{
    return [&run, verifica, registra](ExecucaoExportacao &execucao) {
        const licitacon::ContextoLicitacon &c = *run.Contexto();
        liga(execucao, verifica, registra, verificacao::Familia::Licitacon, {c.Empresa}, c.CaminhoTXT,
             licitacon::NomesArquivosLicitacon(), [&c]() { return GravacoesLicitacon(c); },
             [&c](const verificacao::ResultadoVerificacao *v, PainelExportacao &painel, CopiasNaGravacao *gravadas) {
                 RegistraLicitacon(c, v, painel, gravadas);
             });
    };
}

} // namespace historico
