#pragma once
// A LICITACON record as the court reads it, declared once: its fields in order, each with
// how the writer fills it (a column as it stands, a date, an amount, digits(N), a constant,
// empty, or a small named function of the row), the kind the checker holds it to, and the
// header the workbook shows. The generic writer (RegistroLicitacon::escreve) walks the
// table, the checker (verificacao/) reads the files with it and the workbook takes its
// columns from it. Each file's table is defined beside its Gera method
// (LayoutPESSOAS() in PessoasComissoes.cpp ...) and named by its file's row
// (TabelaArquivosLicitacon.cpp).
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

// How the writer fills a field from the row.
enum class EscritaLC {
    Coluna,         // the column's text as the dataset gives it
    Data,           // date column: dd/mm/yyyy [hh:mm:ss]
    Valor,          // amount: 1234,50; null 0,00
    Digitos,        // digits(N): ZerosEsquerdaNum
    SomenteNumeros, // trimmed, then digits only
    Limpo,          // cleaned: RemoveEspeciais
    Aparado,        // trimmed
    Constante,      // the literal `valor`
    Vazio,          // nothing
    Calculado,      // `calculo` of the row
};

// A field the writer computes from the row (a contract's days, a works item's zeros).
using CalculoLC = QString (*)(const RegistroLicitacon &);

struct CampoLC {
    const char *nome; // the statement's column (the court's field), "" for a field of no column
    TipoCampoLC tipo;
    int n = 0;                   // Digitos: N
    const char *valor = nullptr; // Constante: the literal
    EscritaLC escrita = EscritaLC::Coluna;
    CalculoLC calculo = nullptr; // Calculado
    // The workbook's header (UTF-8) when not `nome`: a field whose column the record
    // repeats is headed by a plain description the second time.
    const char *cabecalho = nullptr;
};

struct LayoutLicitacon {
    FimRegistro fim; // whether the last field is followed by "|"
    QList<CampoLC> campos;
};

// The field kinds, to write the tables with: kind of check, then how it is written.
namespace campos {
using CamposLC = QList<CampoLC>;
// A column as it stands, checked as `tipo`.
inline CampoLC Coluna(const char *nome, TipoCampoLC tipo, const char *cabecalho = nullptr)
{
    return {nome, tipo, 0, nullptr, EscritaLC::Coluna, nullptr, cabecalho};
}
inline CampoLC Aparado(const char *nome, TipoCampoLC tipo)
{
    return {nome, tipo, 0, nullptr, EscritaLC::Aparado};
}
inline CampoLC Limpo(const char *nome, TipoCampoLC tipo)
{
    return {nome, tipo, 0, nullptr, EscritaLC::Limpo};
}
inline CampoLC SomenteNumeros(const char *nome, TipoCampoLC tipo)
{
    return {nome, tipo, 0, nullptr, EscritaLC::SomenteNumeros};
}
inline CampoLC Data(const char *nome)
{
    return {nome, TipoCampoLC::Data, 0, nullptr, EscritaLC::Data};
}
inline CampoLC Valor(const char *nome)
{
    return {nome, TipoCampoLC::Valor, 0, nullptr, EscritaLC::Valor};
}
inline CampoLC Digitos(const char *nome, int n)
{
    return {nome, TipoCampoLC::Digitos, n, nullptr, EscritaLC::Digitos};
}
inline CampoLC Constante(const char *literal)
{
    return {"", TipoCampoLC::Constante, 0, literal, EscritaLC::Constante};
}
// A field the writer computes; `nome` is the column it comes from, if one.
inline CampoLC Calculado(CalculoLC calculo, TipoCampoLC tipo, const char *nome = "")
{
    return {nome, tipo, 0, nullptr, EscritaLC::Calculado, calculo};
}
// `quantos` always-empty fields.
inline CamposLC Vazios(int quantos = 1)
{
    return CamposLC(quantos, CampoLC{"", TipoCampoLC::Vazio, 0, nullptr, EscritaLC::Vazio});
}

// The names of the fields that come from columns, in order (a key the record begins with).
inline QList<const char *> Nomes(const CamposLC &campos)
{
    QList<const char *> l;
    for (const CampoLC &c : campos)
        if (*c.nome)
            l.append(c.nome);
    return l;
}

// Fields 1-3 of the tender files: NR_LICITACAO, ANO_LICITACAO, CD_TIPO_MODALIDADE.
inline CamposLC ChaveLicitacao()
{
    return {Coluna("NR_LICITACAO", TipoCampoLC::Numero), Coluna("ANO_LICITACAO", TipoCampoLC::Numero),
            Coluna("CD_TIPO_MODALIDADE", TipoCampoLC::Codigo)};
}
// Fields 1-6 of every contract file: the tender's key, the contract's number and year
// (trimmed when asked), "C".
inline CamposLC ChaveContrato(const char *numero, const char *ano, bool aparados)
{
    const auto campo = [aparados](const char *nome, TipoCampoLC tipo) {
        return aparados ? Aparado(nome, tipo) : Coluna(nome, tipo);
    };
    return ChaveLicitacao()
           + CamposLC{campo(numero, TipoCampoLC::Texto), campo(ano, TipoCampoLC::Numero), Constante("C")};
}
} // namespace campos

} // namespace licitacon
