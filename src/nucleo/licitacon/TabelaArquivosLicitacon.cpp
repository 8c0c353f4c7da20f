// The twenty LICITACON files in the order the court numbers them, one row each: the name in
// the output folder, the status title, the writer and the record's layout (both defined in
// the source file of the file's group), where its values are kept and the fields that name
// a record (for the checker's findings), and what the checker holds it to beyond its
// fields' kinds: a header counting keys, the dates bound by the end of the period, the
// values that name a record of another file. Everything that lists the files reads this
// table: the run, the checker, the workbook.
//
// The lanes are chosen from each file's cost, its time in tenths of a second measured one
// file at a time at the demo's --escala 100 (1 for what takes less): the lot and item files
// weigh most (ITEM, then LOTE, ITEM_PROP and LOTE_PROP; then DOTACAO_LIC).
#include "licitacon/TabelaArquivosLicitacon.h"

#include "licitacon/ExportacaoLicitacon.h"

namespace licitacon {

// Each file's layout, defined beside its writer.
const LayoutLicitacon &LayoutPESSOAS();
const LayoutLicitacon &LayoutCOMISSAO();
const LayoutLicitacon &LayoutMEMCOMISSAO();
const LayoutLicitacon &LayoutLICITACAO();
const LayoutLicitacon &LayoutLICITANTE();
const LayoutLicitacon &LayoutDOTACAO_LIC();
const LayoutLicitacon &LayoutEVENTO_LIC();
const LayoutLicitacon &LayoutDOCUMENTO_LIC();
const LayoutLicitacon &LayoutLOTE();
const LayoutLicitacon &LayoutITEM();
const LayoutLicitacon &LayoutPROPOSTA();
const LayoutLicitacon &LayoutLOTE_PROP();
const LayoutLicitacon &LayoutITEM_PROP();
const LayoutLicitacon &LayoutCONTRATO();
const LayoutLicitacon &LayoutDOTACAO_CON();
const LayoutLicitacon &LayoutEVENTO_CON();
const LayoutLicitacon &LayoutDOCUMENTO_CON();
const LayoutLicitacon &LayoutRESPONSAVEL_CON();
const LayoutLicitacon &LayoutLOTE_CON();
const LayoutLicitacon &LayoutITEM_CON();

const QList<DefinicaoArquivoLicitacon> &ArquivosLicitacon()
{
    static const QList<DefinicaoArquivoLicitacon> lista = [] {
        using E = ExportacaoLicitacon;
        using C = QList<const char *>;
        // Where the values are kept.
        const char *pessoas = "no cadastro de credores (fornecedores) da contabilidade";
        const char *comissoes = "no cadastro de comissões de licitação";
        const char *licitacoes = "no cadastro de licitações";
        const char *participantes = "nos licitantes e propostas da licitação";
        const char *documentos = "nos documentos e publicações da licitação (e na classificação dos modelos)";
        const char *itens = "nos lotes, itens e cotações da licitação";
        const char *contratos = "no cadastro de contratos";
        // The keys the records begin with: the tender's, the contract's (fields 1-6).
        const C kLicitacao = campos::Nomes(campos::ChaveLicitacao());
        const C kContrato = campos::Nomes(campos::ChaveContrato("NR_CONTRATO", "ANO_CONTRATO", false));
        // The tender, the contract, the commission and the person a record names.
        const ReferenciaLC licitacao{"licitacao-inexistente", kLicitacao, "LICITACAO.txt", {"LICITACAO", "ANO", "MODLIC"},
                                     "A licitação"};
        const ReferenciaLC contrato{"contrato-inexistente", kContrato, "CONTRATO.txt", kContrato, "O contrato"};
        const ReferenciaLC comissao{"comissao-inexistente", {"NR_COMISSAO", "ANO_COMISSAO"}, "COMISSAO.txt",
                                    {"NR_COMISSAO", "ANO_COMISSAO"}, "A comissão"};
        // PESSOAS holds every bidder of a tender up to the end of the period, and every
        // commission member registered as a person (by the document's digits); with
        // `campoTipo`, only the records whose document type in that field is J or F.
        const auto pessoa = [](const char *campo, const char *campoTipo = nullptr) {
            return ReferenciaLC{"pessoa-inexistente", {campo}, "PESSOAS.txt", {"NR_DOCUMENTO"}, "A pessoa de documento",
                                campoTipo, campoTipo ? "J,F" : nullptr, true};
        };
        const DataLC designacao{"DT_DESIGNACAO", "A data da designação da comissão"};
        return QList<DefinicaoArquivoLicitacon>{
            {"PESSOAS.txt", "1.1. PESSOAS ", &E::GeraPESSOAS, &LayoutPESSOAS, // PessoasComissoes.cpp
             pessoas, {"NR_DOCUMENTO"}},
            {"COMISSAO.txt", "1.3. COMISSAO ", &E::GeraCOMISSAO, &LayoutCOMISSAO, // PessoasComissoes.cpp
             comissoes, {"NR_COMISSAO", "ANO_COMISSAO"},
             {.datas = {designacao}}},
            {"MEMCOMISSAO.txt", "1.4. MEMCOMISSAO ", &E::GeraMEMCOMISSAO, &LayoutMEMCOMISSAO, // PessoasComissoes.cpp
             comissoes, {"NR_COMISSAO", "ANO_COMISSAO", "NR_DOCUMENTO_MEMBRO"},
             {.datas = {designacao}, .referencias = {comissao, pessoa("NR_DOCUMENTO_MEMBRO", "TP_DOCUMENTO_MEMBRO")}}},
            // One record per tender and commission it is linked to; the header counts tenders.
            {"LICITACAO.txt", "2.1. LICITACAO ", &E::GeraLICITACAO, &LayoutLICITACAO, // Licitacao.cpp
             licitacoes, {"LICITACAO", "ANO", "MODLIC"},
             {.contagemPorChave = true}},
            // The bidders and their proposals are bounded by the tender's date as LICITACAO is.
            {"LICITANTE.txt", "2.2. LICITANTE ", &E::GeraLICITANTE, &LayoutLICITANTE, // DetalhesLicitacao.cpp
             participantes, kLicitacao + C{"NR_DOCUMENTO_LICITANTE"},
             {.referencias = {licitacao, pessoa("NR_DOCUMENTO_LICITANTE")}}},
            {"DOTACAO_LIC.txt", "2.3. DOTACAO_LIC ", &E::GeraDOTACAO_LIC, &LayoutDOTACAO_LIC, // DetalhesLicitacao.cpp
             "nos itens da licitação e nas suas dotações", kLicitacao, {}, 6},
            {"EVENTO_LIC.txt", "2.4. EVENTO_LIC ", &E::GeraEVENTO_LIC, &LayoutEVENTO_LIC, // DetalhesLicitacao.cpp
             documentos, kLicitacao + C{"SQ_EVENTO"}},
            {"DOCUMENTO_LIC.txt", "2.5. DOCUMENTO_LIC ", &E::GeraDOCUMENTO_LIC, &LayoutDOCUMENTO_LIC, // DetalhesLicitacao.cpp
             documentos, kLicitacao + C{"SQ_EVENTO"}},
            {"LOTE.txt", "3.1. LOTE ", &E::GeraLOTE, &LayoutLOTE, // LotesItens.cpp
             itens, kLicitacao + C{"NR_LOTE"}, {}, 13},
            {"ITEM.txt", "3.2. ITEM ", &E::GeraITEM, &LayoutITEM, // LotesItens.cpp
             itens, kLicitacao + C{"NR_LOTE", "NR_ITEM"}, {}, 20},
            {"PROPOSTA.txt", "4.1. PROPOSTA ", &E::GeraPROPOSTA, &LayoutPROPOSTA, // Propostas.cpp
             participantes, kLicitacao + C{"NR_DOCUMENTO_LICITANTE"},
             {.referencias = {licitacao, pessoa("NR_DOCUMENTO_LICITANTE")}}},
            {"LOTE_PROP.txt", "4.2. LOTE_PROP ", &E::GeraLOTE_PROP, &LayoutLOTE_PROP, // Propostas.cpp
             itens, kLicitacao + C{"NR_LOTE"}, {}, 11},
            {"ITEM_PROP.txt", "4.3. ITEM_PROP ", &E::GeraITEM_PROP, &LayoutITEM_PROP, // Propostas.cpp
             itens, kLicitacao + C{"NR_LOTE", "NR_ITEM"}, {}, 13},
            // A contract is signed after its tender.
            {"CONTRATO.txt", "5.1. CONTRATO ", &E::GeraCONTRATO, &LayoutCONTRATO, // Contratos.cpp
             contratos, kContrato,
             {.datas = {{"DTASSI", "A data da assinatura do contrato"}}, .referencias = {licitacao}}},
            {"DOTACAO_CON.txt", "5.2. DOTACAO_CON ", &E::GeraDOTACAO_CON, &LayoutDOTACAO_CON, // Contratos.cpp
             contratos, campos::Nomes(campos::ChaveContrato("CONTRATO", "ANOCONTRATO", true))},
            {"EVENTO_CON.txt", "5.3. EVENTO_CON ", &E::GeraEVENTO_CON, &LayoutEVENTO_CON, // Contratos.cpp
             contratos, kContrato},
            {"DOCUMENTO_CON.txt", "5.4. DOCUMENTO_CON ", &E::GeraDOCUMENTO_CON, &LayoutDOCUMENTO_CON, // Contratos.cpp
             contratos, kContrato},
            // The contract files bounded by the signature date as CONTRATO is.
            {"RESPONSAVEL_CON.txt", "5.5. RESPONSAVEL_CON ", &E::GeraRESPONSAVEL_CON, &LayoutRESPONSAVEL_CON, // Contratos.cpp
             contratos, kContrato,
             {.referencias = {contrato}}},
            {"LOTE_CON.txt", "6.1. LOTE_CON ", &E::GeraLOTE_CON, &LayoutLOTE_CON, // LotesItensContrato.cpp
             contratos, kContrato,
             {.referencias = {contrato}}},
            {"ITEM_CON.txt", "6.2. ITEM_CON ", &E::GeraITEM_CON, &LayoutITEM_CON, // LotesItensContrato.cpp
             contratos, kContrato,
             {.referencias = {contrato}}},
        };
    }();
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
