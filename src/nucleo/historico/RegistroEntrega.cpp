/*
 * Bridges an export run and the delivery history. Before the run writes, the Gravacoes functions
 * may hand back an object that follows the files; after it, the Registra functions turn the run's
 * context into an Entrega, have RegistraExecucao store and compare it, and pass the outcome to the
 * panel. Both steps consult HistoricoLigado and do nothing when it is off. The object from the
 * first step has to outlive the second, which receives it as a plain pointer.
 */
#include "historico/RegistroEntrega.h"
#include "verificacao/Achado.h"

#include "texto/FormatosExibicao.h"
#include "exportacao/ExecucaoExportacao.h"
#include "licitacon/ExportacaoLicitacon.h"
#include "siapc/GeraArquivoTXT.h"

#include <QDir>
#include <QHash>
#include <exception>
#include <malloc.h>

namespace historico {

// Points the comparison at the history's own copies rather than at the output folder, which a
// later run may have overwritten. The delivery needs its number already, since both the folder and
// the description are built from it.
LadoComparacao Lado(const Historico &h, const Entrega &e)
{
    LadoComparacao l;
    l.pasta = h.pastaEntrega(e.numero);
    l.inicio = e.inicio;
    l.fim = e.fim;
    l.data = e.momento.date();
    l.descricao = QStringLiteral("a entrega %1 de %2").arg(e.numero).arg(FormataData(e.momento.date()));
    return l;
}

RegistroExecucao RegistraExecucao(Entrega entrega, const QStringList &nomes,
                                  const verificacao::ResultadoVerificacao *verificacao, CopiasNaGravacao *gravadas)
{
    RegistroExecucao r;
    try {
        QHash<QString, std::pair<qint64, qint64>> porArquivo;
        if (verificacao) {
            entrega.verificada = true;
            entrega.erros = verificacao->erros;
            entrega.avisos = verificacao->avisos;
            for (const verificacao::Achado &a : verificacao->achados) {
                // Keys are upper-cased because registra looks names up that way. The first finding
                // of a file creates its pair at zero, so two errors and one warning for the same
                // file end as (2, 1).
                auto &c = porArquivo[a.arquivo.toUpper()];
                (a.severidade == verificacao::Severidade::Erro ? c.first : c.second) += 1;
            }
        }
        // Filled in on the local copy before the history is opened, so that the catch below still
        // returns a delivery with its moment and version.
        if (!entrega.momento.isValid())
            entrega.momento = QDateTime::currentDateTime();
        if (entrega.versao.isEmpty())
            entrega.versao = QStringLiteral(RADIV_VERSAO);
        Historico h(Historico::PastaDoAno());
        r.entrega = h.registra(entrega, entrega.pasta, nomes, porArquivo, gravadas, &r.relidos);
        r.anterior = h.anterior(r.entrega);
        if (r.anterior) {
            // What the run freed given back first: the comparison's entries come on top of
            // whatever the heap still holds.
            malloc_trim(0);
            // A try of its own: by now the delivery is recorded, so a failed comparison must go to
            // erroComparacao and leave r.entrega with its number, not reach the outer catch, which
            // would report the recording as failed.
            try {
                r.comparacao = Compara(Lado(h, *r.anterior), Lado(h, r.entrega), r.entrega.exportacao);
            } catch (const std::exception &e) {
                r.erroComparacao = QString::fromUtf8(e.what());
            }
        }
    } catch (const std::exception &e) {
        r.entrega = entrega;
        r.erro = QString::fromUtf8(e.what());
    }
    return r;
}

void RegistraSiapc(const ContextoSiapc &ctx, const QString &grupo, const verificacao::ResultadoVerificacao *verificado,
                   PainelExportacao &painel, CopiasNaGravacao *gravadas)
{
    if (!HistoricoLigado())
        return;
    Entrega e;
    e.exportacao = QStringLiteral("SIAPC");
    // Only one of the two is filled, and the search for the delivery before relies on it: a group
    // run is matched with runs of that group, not with those of an entity.
    if (ctx.PorGrupo)
        e.grupo = grupo.trimmed();
    else
        e.entidade = QString::number(ctx.CodigoEmpresa);
    e.ano = ctx.ANO.trimmed();
    e.bimestre = ctx.Bimestre;
    // For example, a run whose DtIni is 01/03/2026 is recorded as starting on 01/01/2026.
    e.inicio = QDate(ctx.DtIni.year(), 1, 1); // the files are cumulative from January
    e.fim = ctx.DtFim;
    e.pasta = QDir::fromNativeSeparators(ctx.CaminhoTXT);
    painel.Historico(RegistraExecucao(e, NomesArquivosSiapc(), verificado, gravadas));
}

void RegistraLicitacon(const licitacon::ContextoLicitacon &ctx, const verificacao::ResultadoVerificacao *verificado,
                       PainelExportacao &painel, CopiasNaGravacao *gravadas)
{
    if (!HistoricoLigado())
        return;
    // The bimestre keeps its default of 0, as this export is identified by its end date alone.
    Entrega e;
    e.exportacao = QStringLiteral("LICITACON");
    e.entidade = QString::number(ctx.Empresa);
    e.ano = ctx.ANO.trimmed();
    e.inicio = QDate(ctx.Fim.year(), 1, 1);
    e.fim = ctx.Fim;
    e.pasta = QDir::fromNativeSeparators(ctx.CaminhoTXT);
    painel.Historico(RegistraExecucao(e, licitacon::NomesArquivosLicitacon(), verificado, gravadas));
}

namespace {
// A null result is a valid outcome: passed on as `gravadas`, it makes registra read the files back
// from the output folder. The names must be the same list later given to RegistraExecucao, which
// is why each export takes both from one function.
std::unique_ptr<CopiasNaGravacao> gravacoes(const QString &pasta, const QString &exportacao, const QStringList &nomes)
{
    if (!HistoricoLigado())
        return nullptr;
    return std::make_unique<CopiasNaGravacao>(Historico::PastaDoAno(), QDir::fromNativeSeparators(pasta), exportacao,
                                              nomes);
}
} // namespace

std::unique_ptr<CopiasNaGravacao> GravacoesSiapc(const ContextoSiapc &ctx)
{
    return gravacoes(ctx.CaminhoTXT, QStringLiteral("SIAPC"), NomesArquivosSiapc());
}

std::unique_ptr<CopiasNaGravacao> GravacoesLicitacon(const licitacon::ContextoLicitacon &ctx)
{
    return gravacoes(ctx.CaminhoTXT, QStringLiteral("LICITACON"), licitacon::NomesArquivosLicitacon());
}

} // namespace historico
