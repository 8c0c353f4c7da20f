// The twenty LICITACON writers in the order the court numbers the files.
// Adding a writer: define its Gera method in the file of its group and put it on its line.
#include "licitacon/ExportacaoLicitacon.h"

namespace licitacon {

const QList<ExportacaoLicitacon::Gerador> &ExportacaoLicitacon::Geradores()
{
    using E = ExportacaoLicitacon;
    static const QList<Gerador> lista = {
        &E::GeraPESSOAS,     // 1.1 PESSOAS.txt          (PessoasComissoes.cpp)
        &E::GeraCOMISSAO,    // 1.3 COMISSAO.txt         (PessoasComissoes.cpp)
        &E::GeraMEMCOMISSAO, // 1.4 MEMCOMISSAO.txt      (PessoasComissoes.cpp)
        &E::GeraLICITACAO,   // 2.1 LICITACAO.txt        (Licitacao.cpp)
        &E::GeraLICITANTE,   // 2.2 LICITANTE.txt        (DetalhesLicitacao.cpp)
        &E::GeraDOTACAO_LIC, // 2.3 DOTACAO_LIC.txt      (DetalhesLicitacao.cpp)
        &E::GeraEVENTO_LIC,  // 2.4 EVENTO_LIC.txt       (DetalhesLicitacao.cpp)
        &E::GeraDOCUMENTO_LIC, // 2.5 DOCUMENTO_LIC.txt  (DetalhesLicitacao.cpp)
        &E::GeraLOTE,        // 3.1 LOTE.txt             (LotesItens.cpp)
        &E::GeraITEM,        // 3.2 ITEM.txt             (LotesItens.cpp)
        &E::GeraPROPOSTA,    // 4.1 PROPOSTA.txt         (Propostas.cpp)
        &E::GeraLOTE_PROP,   // 4.2 LOTE_PROP.txt        (Propostas.cpp)
        &E::GeraITEM_PROP,   // 4.3 ITEM_PROP.txt        (Propostas.cpp)
        &E::GeraCONTRATO,    // 5.1 CONTRATO.txt         (Contratos.cpp)
        &E::GeraDOTACAO_CON, // 5.2 DOTACAO_CON.txt      (Contratos.cpp)
        &E::GeraEVENTO_CON,  // 5.3 EVENTO_CON.txt       (Contratos.cpp)
        &E::GeraDOCUMENTO_CON, // 5.4 DOCUMENTO_CON.txt    (Contratos.cpp)
        &E::GeraRESPONSAVEL_CON, // 5.5 RESPONSAVEL_CON.txt  (Contratos.cpp)
        &E::GeraLOTE_CON,    // 6.1 LOTE_CON.txt         (LotesItensContrato.cpp)
        &E::GeraITEM_CON,    // 6.2 ITEM_CON.txt         (LotesItensContrato.cpp)
    };
    return lista;
}

} // namespace licitacon
