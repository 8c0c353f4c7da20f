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
        nullptr,             // 2.2 GeraLICITANTE: LICITANTE.txt, not written yet
        nullptr,             // 2.3 GeraDOTACAO_LIC: DOTACAO_LIC.txt, not written yet
        nullptr,             // 2.4 GeraEVENTO_LIC: EVENTO_LIC.txt, not written yet
        nullptr,             // 2.5 GeraDOCUMENTO_LIC: DOCUMENTO_LIC.txt, not written yet
        nullptr,             // 3.1 GeraLOTE: LOTE.txt, not written yet
        nullptr,             // 3.2 GeraITEM: ITEM.txt, not written yet
        nullptr,             // 4.1 GeraPROPOSTA: PROPOSTA.txt, not written yet
        nullptr,             // 4.2 GeraLOTE_PROP: LOTE_PROP.txt, not written yet
        nullptr,             // 4.3 GeraITEM_PROP: ITEM_PROP.txt, not written yet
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
