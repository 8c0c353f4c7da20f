#pragma once
// The LICITACON court files, one row each (TabelaArquivosLicitacon.cpp): everything the run,
// the checker and the workbook know of a file. The checker's list of files
// (verificacao/RegrasArquivosLicitacon.h) is made from these rows.
#include "licitacon/LayoutLicitacon.h"

#include <QList>
#include <QStringList>

namespace licitacon {

class ExportacaoLicitacon;

// A value of the file that names a record of another file (a tender, a contract, a
// commission, a person): the checker tells each value the other file lacks.
struct ReferenciaLC {
    const char *regra;                  // the checker's rule, e.g. "licitacao-inexistente"
    QList<const char *> campos;         // the file's fields, joined
    const char *arquivo;                // the file that must hold it, as its row names it
    QList<const char *> camposArquivo;  // there, in the same order
    const char *descricao;              // what the value is: "A licitação" (UTF-8)
    const char *condicaoCampo = nullptr;   // only records whose field, trimmed, is one of
    const char *condicaoValores = nullptr; // these comma-separated values ("J,F")
    bool soDigitos = false;                // compare the digits alone (documents)
};

// A date of the file that its statement bounds by the end of the period.
struct DataLC {
    const char *campo;
    const char *descricao; // e.g. "A data da designação da comissão" (UTF-8)
};

// What the checker holds the file to beyond its fields' kinds.
struct RegrasLC {
    bool contagemPorChave = false; // the header counts the distinct keys, not the lines
    QList<DataLC> datas = {};
    QList<ReferenciaLC> referencias = {};
};

// One court file.
struct DefinicaoArquivoLicitacon {
    const char *nome;   // "PESSOAS.txt"
    const char *titulo; // "1.1. PESSOAS "
    // Its writer, a method of the run (it sets the statement; GeraArquivo writes each row by
    // the layout below), defined in the source file of its group beside its layout.
    void (ExportacaoLicitacon::*gera)();
    // The record as the writer writes it and the checker and the workbook read it.
    const LayoutLicitacon &(*layout)();
    const char *origem;        // where its values are kept, e.g. "no cadastro de licitações" (UTF-8)
    QList<const char *> chave; // the fields that name a record in a finding
    RegrasLC regras = {};
    // Its measured cost (tenths of a second at the demo's --escala 100), from which the
    // lanes are chosen (DistribuiFaixas), and whether it reads what the file before it found
    // (it then stays on that file's lane).
    int custo = 1;
    bool comAnterior = false;
};
// The twenty files in the order the court numbers them.
const QList<DefinicaoArquivoLicitacon> &ArquivosLicitacon();
QStringList NomesArquivosLicitacon();

} // namespace licitacon
