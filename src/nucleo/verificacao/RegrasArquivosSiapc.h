#pragma once
// The SIAPC files as the checker reads them, taken from the run's file table
// (siapc/TabelaArquivosSiapc.cpp): each file's detail record is its writer's own layout,
// the fields that name a record in a finding, where its data are kept in the accounting
// database (for the solutions). Beside them, the rules beyond the field kinds: dates bound
// to the fiscal year or the period, the codes that must be in their code table, and the
// sums that files of one consistent database hold to.
#include "siapc/LayoutSiapc.h"
#include "verificacao/Cruzamentos.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace verificacao {

struct CampoLido {
    TipoCampo tipo;
    int inicio;       // 0-based position in the record
    int largura;
    QByteArray fonte; // the layout's source, which names the field ("ANO,NEMPG", "VADEM")
    QByteArray fixo;  // Fixo: the bytes the field must hold
};

struct ArquivoSiapcLido {
    QString nome;          // as the writer names it; found in a folder without regard to case
    QString origem;        // where its values are kept, e.g. "nos empenhos da contabilidade"
    QList<CampoLido> campos;
    int largura = 0;       // the record's width
    QList<int> chave;      // the fields that name a record
    // The first field of that source, -1 when none.
    int indice(const char *fonte) const;
};

// The 23 files in the order of the run.
const QList<ArquivoSiapcLido> &ArquivosSiapcLidos();

// Where a date must fall: not after the period's last day, or within the fiscal year and
// not after that day.
enum class PeriodoData { AteFim, NoExercicio };
struct DataSiapc {
    const char *arquivo;
    const char *fonte;
    PeriodoData periodo;
    const char *descricao; // e.g. "a data do empenho"
};
const QList<DataSiapc> &DatasSiapc();

// The code tables and the commitments file, as cross-file references.
const QList<Referencia> &ReferenciasSiapc();

// Per commitment of the fiscal year (its key's year), the amounts of `arquivo` added up
// with their signs must not pass those of `limite`. The records of `limite` equal in the
// fields `identidade` count once (a settlement with two invoices has two records, each
// with the whole amount).
struct LimiteSiapc {
    const char *regra;
    const char *arquivo;
    const char *chave;
    const char *valor;
    const char *limite;
    const char *chaveLimite;
    const char *valorLimite;
    QList<const char *> identidade;
    const char *descricao; // e.g. "pago"
    const char *onde;
};
const QList<LimiteSiapc> &LimitesSiapc();

// Within each record: the amount `campo` must not pass the amount `limite`.
struct ComparacaoSiapc {
    const char *regra;
    const char *arquivo;
    const char *campo;
    const char *limite;
    const char *texto; // "%1" the amount, "%2" the limit
    const char *onde;
};
const QList<ComparacaoSiapc> &ComparacoesSiapc();

// Over the records whose `filtro` field is `valorFiltro`, the amounts `debito` and
// `credito` add up to the same.
struct EquilibrioSiapc {
    const char *regra;
    const char *arquivo;
    const char *filtro;
    const char *valorFiltro;
    const char *debito;
    const char *credito;
};
const QList<EquilibrioSiapc> &EquilibriosSiapc();

// The fields that hold a CPF or a CNPJ without saying which (a creditor's document).
struct DocumentoSiapc {
    const char *arquivo;
    const char *fonte;
    const char *regra;
    const char *onde;
};
const QList<DocumentoSiapc> &DocumentosSiapc();

} // namespace verificacao
