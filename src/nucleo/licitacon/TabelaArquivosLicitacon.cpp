// The twenty LICITACON files in the order the court numbers them: the name in the output
// folder, the status title and the writer (defined in the file of its group). Everything
// that lists the files reads this table.
//
// The lanes are chosen from each file's cost, its time in tenths of a second measured one
// file at a time at the demo's --escala 100 (1 for what takes less): the lot and item files
// weigh most (ITEM, then LOTE, ITEM_PROP and LOTE_PROP; then DOTACAO_LIC).
#include "licitacon/ExportacaoLicitacon.h"

namespace licitacon {

const QList<DefinicaoArquivoLicitacon> &ArquivosLicitacon()
{
    using E = ExportacaoLicitacon;
    static const QList<DefinicaoArquivoLicitacon> lista = {
        {"PESSOAS.txt", "1.1. PESSOAS ", &E::GeraPESSOAS},                  // PessoasComissoes.cpp
        {"COMISSAO.txt", "1.3. COMISSAO ", &E::GeraCOMISSAO},               // PessoasComissoes.cpp
        {"MEMCOMISSAO.txt", "1.4. MEMCOMISSAO ", &E::GeraMEMCOMISSAO},      // PessoasComissoes.cpp
        {"LICITACAO.txt", "2.1. LICITACAO ", &E::GeraLICITACAO},            // Licitacao.cpp
        {"LICITANTE.txt", "2.2. LICITANTE ", &E::GeraLICITANTE},            // DetalhesLicitacao.cpp
        {"DOTACAO_LIC.txt", "2.3. DOTACAO_LIC ", &E::GeraDOTACAO_LIC, 6},      // DetalhesLicitacao.cpp
        {"EVENTO_LIC.txt", "2.4. EVENTO_LIC ", &E::GeraEVENTO_LIC},         // DetalhesLicitacao.cpp
        {"DOCUMENTO_LIC.txt", "2.5. DOCUMENTO_LIC ", &E::GeraDOCUMENTO_LIC}, // DetalhesLicitacao.cpp
        {"LOTE.txt", "3.1. LOTE ", &E::GeraLOTE, 13},                           // LotesItens.cpp
        {"ITEM.txt", "3.2. ITEM ", &E::GeraITEM, 20},                           // LotesItens.cpp
        {"PROPOSTA.txt", "4.1. PROPOSTA ", &E::GeraPROPOSTA},               // Propostas.cpp
        {"LOTE_PROP.txt", "4.2. LOTE_PROP ", &E::GeraLOTE_PROP, 11},            // Propostas.cpp
        {"ITEM_PROP.txt", "4.3. ITEM_PROP ", &E::GeraITEM_PROP, 13},            // Propostas.cpp
        {"CONTRATO.txt", "5.1. CONTRATO ", &E::GeraCONTRATO},               // Contratos.cpp
        {"DOTACAO_CON.txt", "5.2. DOTACAO_CON ", &E::GeraDOTACAO_CON},      // Contratos.cpp
        {"EVENTO_CON.txt", "5.3. EVENTO_CON ", &E::GeraEVENTO_CON},         // Contratos.cpp
        {"DOCUMENTO_CON.txt", "5.4. DOCUMENTO_CON ", &E::GeraDOCUMENTO_CON}, // Contratos.cpp
        {"RESPONSAVEL_CON.txt", "5.5. RESPONSAVEL_CON ", &E::GeraRESPONSAVEL_CON}, // Contratos.cpp
        {"LOTE_CON.txt", "6.1. LOTE_CON ", &E::GeraLOTE_CON},               // LotesItensContrato.cpp
        {"ITEM_CON.txt", "6.2. ITEM_CON ", &E::GeraITEM_CON},               // LotesItensContrato.cpp
    };
    return lista;
}

QStringList NomesArquivosLicitacon()
{
    QStringList nomes;
    for (const DefinicaoArquivoLicitacon &a : ArquivosLicitacon())
        nomes << QString::fromLatin1(a.nome);
    return nomes;
}

} // namespace licitacon
