#pragma once
// A LICITACON record as the court reads it: its fields in order, each a name and a kind.
// Each writer declares the table of its file beside its Gera method (LayoutPESSOAS() in
// PessoasComissoes.cpp ...), field for field as its record lambda writes them. The checker
// (verificacao/) reads the files with these tables, and its check of the demo's files holds
// every writer to its table: a record with one field more or less is an error there.
#include "licitacon/ArquivoLicitacon.h"

#include <QList>

namespace licitacon {

enum class TipoCampoLC {
    Texto,         // a column's text as it stands (names, descriptions, numbers held as text)
    Codigo,        // a court code the statement or the writer computes; empty when none applies
    Numero,        // a whole number or digits only; may be empty (a null column)
    Digitos,       // digits(N): exactly N digits
    Data,          // dd/mm/yyyy, " hh:mm:ss" after it for a time of day; empty for a null
    Valor,         // amount: 1234,50 (decimal comma, two decimals, "-" when negative); may be empty
    TipoDocumento, // a person's document type: J, F, E, P; may be empty
    Documento,     // the number of the document whose type is the field just before: CNPJ for
                   // J, CPF for F (digits only, check digits valid), anything for E and P
    Constante,     // the literal `valor`
    Vazio,         // always empty
};

struct CampoLC {
    const char *nome; // the statement's column (the court's field), "" for an empty field
    TipoCampoLC tipo;
    int n = 0;                   // Digitos: N
    const char *valor = nullptr; // Constante: the literal
};

struct LayoutLicitacon {
    const char *arquivo; // as the writer names it, e.g. "PESSOAS.txt"
    FimRegistro fim;     // whether the last field is followed by "|"
    QList<CampoLC> campos;
};

// The twenty files, one function each, defined beside their writers.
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

} // namespace licitacon
