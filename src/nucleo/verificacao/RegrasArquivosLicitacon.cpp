/*
 * Turns the LICITACON file table into the lists the checker works from. One pass, made on the
 * first request, copies each file's description, its dates and its references into a single static
 * object, and the three public functions return parts of it. Key fields are named in the table but
 * kept as layout indexes, so a wrong name stops the pass with an exception.
 */
#include "verificacao/RegrasArquivosLicitacon.h"

#include "licitacon/TabelaArquivosLicitacon.h"

#include <cstring>
#include <stdexcept>

namespace verificacao {

namespace {
using licitacon::DefinicaoArquivoLicitacon;

// A file's row as the checker reads it: the key's fields by their index in the layout.
ArquivoLicitaconLido descreve(const DefinicaoArquivoLicitacon &d)
{
    ArquivoLicitaconLido a;
    a.arquivo = d.nome;
    // Set before the key loop, because indice reads the layout through this pointer.
    a.layout = &d.layout();
    a.origem = QString::fromUtf8(d.origem);
    a.contagemPorChave = d.regras.contagemPorChave;
    for (const char *c : d.chave) {
        const int i = a.indice(c);
        // Without this check a misspelt name would put -1 in the key, to be used later as a field
        // index.
        if (i < 0)
            throw std::logic_error(std::string("campo de chave ausente: ") + d.nome + " " + c);
        a.chave.append(i);
    }
    return a;
}
} // namespace

int ArquivoLicitaconLido::indice(const char *nome) const
{
    for (int i = 0; i < layout->campos.size(); ++i)
        if (std::strcmp(layout->campos.at(i).nome, nome) == 0)
            return i;
    return -1;
}

namespace {
// Everything the checker takes from the file table, made once.
struct Lidos {
    QList<ArquivoLicitaconLido> arquivos;
    QList<DataLicitacon> datas;
    QList<Referencia> referencias;
};

const Lidos &lidos()
{
    static const Lidos l = [] {
        Lidos l;
        for (const DefinicaoArquivoLicitacon &d : licitacon::ArquivosLicitacon()) {
            l.arquivos << descreve(d);
            for (const licitacon::DataLC &data : d.regras.datas)
                l.datas.append({d.nome, data.campo, data.descricao});
            // The referring file is the row's own `d.nome`; `r.arquivo` is the file referred to.
            for (const licitacon::ReferenciaLC &r : d.regras.referencias)
                l.referencias.append({r.regra, d.nome, r.campos, r.arquivo, r.camposArquivo, r.descricao, "",
                                      r.condicaoCampo, r.condicaoValores, nullptr, r.soDigitos});
        }
        return l;
    }();
    return l;
}
} // namespace

const QList<ArquivoLicitaconLido> &ArquivosLicitaconLidos()
{
    return lidos().arquivos;
}

const QList<DataLicitacon> &DatasLicitacon()
{
    return lidos().datas;
}

const QList<Referencia> &ReferenciasLicitacon()
{
    return lidos().referencias;
}

} // namespace verificacao
