#include "verificacao/RegrasArquivosLicitacon.h"

#include <cstring>
#include <stdexcept>

namespace verificacao {

namespace {
using namespace licitacon;

// The names of the fields that come from columns.
QList<const char *> nomes(const QList<CampoLC> &campos)
{
    QList<const char *> l;
    for (const CampoLC &c : campos)
        if (*c.nome)
            l.append(c.nome);
    return l;
}

// The tender's key, as the records' shared prefix declares it.
const QList<const char *> kLicitacao = nomes(campos::ChaveLicitacao());

ArquivoLicitaconLido descreve(const LayoutLicitacon &layout, const char *origem, const QList<const char *> &chave,
                              bool contagemPorChave = false)
{
    ArquivoLicitaconLido a;
    a.layout = &layout;
    a.origem = QString::fromUtf8(origem);
    a.contagemPorChave = contagemPorChave;
    for (const char *c : chave) {
        const int i = a.indice(c);
        if (i < 0)
            throw std::logic_error(std::string("campo de chave ausente: ") + layout.arquivo + " " + c);
        a.chave.append(i);
    }
    return a;
}

// A contract file's key: the contract's key its records begin with (fields 1-6).
QList<const char *> contrato(const LayoutLicitacon &layout)
{
    return nomes(layout.campos.first(6));
}
} // namespace

int ArquivoLicitaconLido::indice(const char *nome) const
{
    for (int i = 0; i < layout->campos.size(); ++i)
        if (std::strcmp(layout->campos.at(i).nome, nome) == 0)
            return i;
    return -1;
}

const QList<ArquivoLicitaconLido> &ArquivosLicitaconLidos()
{
    static const QList<ArquivoLicitaconLido> arquivos = [] {
        const char *pessoas = "no cadastro de credores (fornecedores) da contabilidade";
        const char *comissoes = "no cadastro de comissões de licitação";
        const char *licitacoes = "no cadastro de licitações";
        const char *participantes = "nos licitantes e propostas da licitação";
        const char *documentos = "nos documentos e publicações da licitação (e na classificação dos modelos)";
        const char *itens = "nos lotes, itens e cotações da licitação";
        const char *contratos = "no cadastro de contratos";
        QList<ArquivoLicitaconLido> a;
        a << descreve(LayoutPESSOAS(), pessoas, {"NR_DOCUMENTO"})
          << descreve(LayoutCOMISSAO(), comissoes, {"NR_COMISSAO", "ANO_COMISSAO"})
          << descreve(LayoutMEMCOMISSAO(), comissoes, {"NR_COMISSAO", "ANO_COMISSAO", "NR_DOCUMENTO_MEMBRO"})
          // One record per tender and commission it is linked to; the header counts tenders.
          << descreve(LayoutLICITACAO(), licitacoes, {"LICITACAO", "ANO", "MODLIC"}, true)
          << descreve(LayoutLICITANTE(), participantes, kLicitacao + QList<const char *>{"NR_DOCUMENTO_LICITANTE"})
          << descreve(LayoutDOTACAO_LIC(), "nos itens da licitação e nas suas dotações", kLicitacao)
          << descreve(LayoutEVENTO_LIC(), documentos, kLicitacao + QList<const char *>{"SQ_EVENTO"})
          << descreve(LayoutDOCUMENTO_LIC(), documentos, kLicitacao + QList<const char *>{"SQ_EVENTO"})
          << descreve(LayoutLOTE(), itens, kLicitacao + QList<const char *>{"NR_LOTE"})
          << descreve(LayoutITEM(), itens, kLicitacao + QList<const char *>{"NR_LOTE", "NR_ITEM"})
          << descreve(LayoutPROPOSTA(), participantes, kLicitacao + QList<const char *>{"NR_DOCUMENTO_LICITANTE"})
          << descreve(LayoutLOTE_PROP(), itens, kLicitacao + QList<const char *>{"NR_LOTE"})
          << descreve(LayoutITEM_PROP(), itens, kLicitacao + QList<const char *>{"NR_LOTE", "NR_ITEM"})
          << descreve(LayoutCONTRATO(), contratos, contrato(LayoutCONTRATO()))
          << descreve(LayoutDOTACAO_CON(), contratos, contrato(LayoutDOTACAO_CON()))
          << descreve(LayoutEVENTO_CON(), contratos, contrato(LayoutEVENTO_CON()))
          << descreve(LayoutDOCUMENTO_CON(), contratos, contrato(LayoutDOCUMENTO_CON()))
          << descreve(LayoutRESPONSAVEL_CON(), contratos, contrato(LayoutRESPONSAVEL_CON()))
          << descreve(LayoutLOTE_CON(), contratos, contrato(LayoutLOTE_CON()))
          << descreve(LayoutITEM_CON(), contratos, contrato(LayoutITEM_CON()));
        return a;
    }();
    return arquivos;
}

const QList<DataLicitacon> &DatasLicitacon()
{
    static const QList<DataLicitacon> datas = {
        {"COMISSAO.txt", "DT_DESIGNACAO", "A data da designação da comissão"},
        {"MEMCOMISSAO.txt", "DT_DESIGNACAO", "A data da designação da comissão"},
        {"CONTRATO.txt", "DTASSI", "A data da assinatura do contrato"},
    };
    return datas;
}

const QList<Referencia> &ReferenciasLicitacon()
{
    static const QList<Referencia> referencias = [] {
        const QList<const char *> licitacao = {"LICITACAO", "ANO", "MODLIC"};
        const QList<const char *> chaveContrato = contrato(LayoutCONTRATO());
        const char *ondeLicitacao = "";
        const char *pessoas = "";
        QList<Referencia> r;
        // The bidders and their proposals are bounded by the tender's date as LICITACAO
        // is; a contract is signed after its tender.
        for (const char *arquivo : {"LICITANTE.txt", "PROPOSTA.txt", "CONTRATO.txt"})
            r.append({"licitacao-inexistente", arquivo, kLicitacao, "LICITACAO.txt", licitacao, "A licitação",
                      ondeLicitacao});
        // The contract files bounded by the signature date as CONTRATO is.
        for (const char *arquivo : {"RESPONSAVEL_CON.txt", "LOTE_CON.txt", "ITEM_CON.txt"})
            r.append({"contrato-inexistente", arquivo, chaveContrato, "CONTRATO.txt", chaveContrato, "O contrato",
                      ondeLicitacao});
        r.append({"comissao-inexistente", "MEMCOMISSAO.txt", {"NR_COMISSAO", "ANO_COMISSAO"}, "COMISSAO.txt",
                  {"NR_COMISSAO", "ANO_COMISSAO"}, "A comissão", ondeLicitacao});
        // PESSOAS holds every bidder of a tender up to the end of the period, and every
        // commission member registered as a person (by the document's digits).
        for (const char *arquivo : {"LICITANTE.txt", "PROPOSTA.txt"})
            r.append({"pessoa-inexistente", arquivo, {"NR_DOCUMENTO_LICITANTE"}, "PESSOAS.txt", {"NR_DOCUMENTO"},
                      "A pessoa de documento", pessoas, nullptr, nullptr, nullptr, true});
        r.append({"pessoa-inexistente", "MEMCOMISSAO.txt", {"NR_DOCUMENTO_MEMBRO"}, "PESSOAS.txt", {"NR_DOCUMENTO"},
                  "A pessoa de documento", pessoas, "TP_DOCUMENTO_MEMBRO", "J,F", nullptr, true});
        return r;
    }();
    return referencias;
}

} // namespace verificacao
