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
        nullptr,             // 5.1 GeraCONTRATO: CONTRATO.txt, not written yet
        nullptr,             // 5.2 GeraDOTACAO_CON: DOTACAO_CON.txt, not written yet
        nullptr,             // 5.3 GeraEVENTO_CON: EVENTO_CON.txt, not written yet
        nullptr,             // 5.4 GeraDOCUMENTO_CON: DOCUMENTO_CON.txt, not written yet
        nullptr,             // 5.5 GeraRESPONSAVEL_CON: RESPONSAVEL_CON.txt, not written yet
        nullptr,             // 6.1 GeraLOTE_CON: LOTE_CON.txt, not written yet
        nullptr,             // 6.2 GeraITEM_CON: ITEM_CON.txt, not written yet
    };
    return lista;
}

} // namespace licitacon
