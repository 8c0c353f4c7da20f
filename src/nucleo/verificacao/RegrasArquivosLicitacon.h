#pragma once
// The LICITACON files as the checker reads them, taken from the run's file table
// (licitacon/TabelaArquivosLicitacon.cpp): each file's fields are the table its writer writes
// from (licitacon/LayoutLicitacon.h); with them, the fields that name a record, where its
// values are kept (for the solutions), how its header counts its lines, the dates bound to
// the end of the period and the keys that tie the files together, as the rows declare them.
#include "licitacon/LayoutLicitacon.h"
#include "verificacao/Cruzamentos.h"

#include <QList>
#include <QString>

namespace verificacao {

struct ArquivoLicitaconLido {
    const char *arquivo = nullptr; // as the writer names it, e.g. "PESSOAS.txt"
    const licitacon::LayoutLicitacon *layout = nullptr;
    QString origem;                // e.g. "no cadastro de licitações"
    QList<int> chave;              // the fields that name a record
    bool contagemPorChave = false; // the header counts the distinct keys, not the lines
    QString nome() const { return QString::fromLatin1(arquivo); }
    // The first field of that name, -1 when none.
    int indice(const char *nome) const;
};

// The twenty files in the order of the run.
const QList<ArquivoLicitaconLido> &ArquivosLicitaconLidos();

// Dates that the file's statement bounds by the end of the period (the header's third field).
struct DataLicitacon {
    const char *arquivo;
    const char *campo;
    const char *descricao; // e.g. "A data da designação"
};
const QList<DataLicitacon> &DatasLicitacon();

// Tenders, contracts, commissions and persons referred to by the files whose statements
// are bounded as those of the file referred to.
const QList<Referencia> &ReferenciasLicitacon();

} // namespace verificacao
