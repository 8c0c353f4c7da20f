// Court file 2.1: one record per tender dated up to the end of the period (and per
// commission it is linked to), with its numbers, modality, phase and key dates.
#include "licitacon/ExportacaoLicitacon.h"
#include "licitacon/LayoutLicitacon.h"
#include "licitacon/CamposLicitacon.h"
#include "licitacon/SqlLicitacon.h"

#include <QStringList>

namespace licitacon {

namespace {
// Compares the whole code, case included, so callers pass it trimmed; an empty code matches none
// of the lists used here.
bool em(const QString &codigo, std::initializer_list<const char *> lista)
{
    for (const char *c : lista)
        if (codigo == QLatin1String(c))
            return true;
    return false;
}

// FASE: from the screen the tender's last session stopped at (the first status row of
// that session); a status row without screen is open ("EPU") unless the tender is
// closed (COMP '3'); no status row, or any other screen, gives no phase.
const QString kSqlFase = QStringLiteral(
    "case (select first 1 coalesce(s.TELAFINAL, '*') from CADPRO_STATUS s where s.NUMLIC = a.NUMLIC"
    "  and s.SESSAO = coalesce((select max(x.SESSAO) from CADLIC_SESSAO x where x.NUMLIC = a.NUMLIC), 1))"
    " when 'A_ITEM' then 'HAP' when 'B_PROPONENTE' then 'HAP' when 'C_PROPOSTA' then 'HAP'"
    " when 'D_CLASS_PROPOSTA' then 'HAP' when 'E_LANCE' then 'HAP' when 'F_SITUACAO' then 'HAP'"
    " when 'G_HABILITACAO' then 'HAP' when 'H_ADJUDICACAO' then 'ADH' when 'I_ENCERRAMENTO' then 'ADH'"
    " when '*' then (case when a.COMP = '3' then 'ADH' else 'EPU' end)"
    " end");

// LICTIPO: the judgement type, first match wins.
const QString kSqlTipoJulgamento = QStringLiteral(
    "case when upper(a.DISCR7) like 'MENOR PREÇO%' then 'MPR'"
    " when upper(a.DISCR7) like 'MELHOR TECNICA%' then 'MTC'"
    " when upper(a.DISCR7) like 'TECNICA E PRECO%' then 'MPP'"
    " when upper(a.DISCR7) like 'MAIOR DESCONTO%' then 'MDE'"
    " when upper(a.DISCR7) like 'MENOR ACRESCIMO%' then 'MVT'"
    " else 'NSA' end");
} // namespace

// Sets two statements with the same period condition, which have to be changed together. The count
// reads CADLIC alone, while the main statement joins the commissions: with 10 tenders, one of them
// linked to two commissions, the header says 10 and the file holds 11 records. The left joins keep
// a tender without a commission, its commission fields then being null.
void ExportacaoLicitacon::GeraLICITACAO()
{
    ArquivoLC a;
    a.sqlContagem = QStringLiteral(" select count(*) QTD from CADLIC a  where a.DATAE <=  ") + Fim();
    // The aliases are the names LayoutLICITACAO and the computed fields look up, so renaming one
    // means changing it there too. DATAE stands for two things: the output column of that name
    // carries a.DTREAL, while the period condition tests the table's own a.DATAE. The description
    // is cut to its first 500 characters.
    a.sql = QStringLiteral("select a.NUMPRO as LICITACAO, a.NUMERO as NUMERO, a.ANO as ANO,"
                           " cast(substring(a.DISCR from 1 for 500) as varchar(500)) as DESCRICAO, ")
            + SqlModalidade(QStringLiteral("a")) + QStringLiteral(" as MODLIC,")
            + QStringLiteral(" case when a.OBRA = 'S' then 'OSE' else 'CSE' end as OBRA, ") + kSqlTipoJulgamento
            + QStringLiteral(" as LICTIPO, ") + kSqlFase
            + QStringLiteral(" as FASE,"
                             " a.VALOR as VALOR, a.DTADJ as DTADJ, a.DTHOM as DTHOM, a.DTREAL as DATAE,"
                             " c.CODCOMISS as CODCOMISS, extract(year from c.DATA) as ANO_COMISSAO, c.TIPO as TIPO"
                             " from CADLIC a"
                             " left join licitcomiss b on b.numlic = a.numlic"
                             " left join comissao c on c.codcomiss = b.codcomiss"
                             " where a.DATAE <= ")
            + Fim();
    GeraArquivo(a);
}

namespace {
// The trimmed modality and judgement type the computed fields depend on.
QString modalidade(const RegistroLicitacon &r)
{
    // em and the comparisons below match exact text, so a trailing blank left on the code would
    // turn a match into the default answer.
    return Apara(r.texto("MODLIC"));
}

// The modalities for which fields 17 and 18 may be filled; any other code, an empty one included,
// leaves both empty.
bool disputa(const QString &modalidade)
{
    return em(modalidade, {"CHP", "CNC", "CNV", "CPC", "PRE", "PRP", "RDC", "RIN", "TMP"});
}

// Field 12.
QString tipoLicitacao(const RegistroLicitacon &r)
{
    // "I" is the fallback: "PRD" gives "L", "MAI" gives "G", and "PRE" or an empty modality gives
    // "I".
    const QString m = modalidade(r);
    return em(m, {"PRD", "PRI", "RPO"}) ? QStringLiteral("L")
           : m == QLatin1String("MAI")  ? QStringLiteral("G")
                                        : QStringLiteral("I");
}

// Field 17.
QString campo17(const RegistroLicitacon &r)
{
    // Either "N" or nothing: "CNC" gives "N", "PRD" leaves the field empty.
    return disputa(modalidade(r)) ? QStringLiteral("N") : QString();
}

// Field 18: as 17, except for "CPC".
QString campo18(const RegistroLicitacon &r)
{
    // For "CPC" field 17 is "N" and this one stays empty; for "PRE" both are "N".
    const QString m = modalidade(r);
    return disputa(m) && m != QLatin1String("CPC") ? QStringLiteral("N") : QString();
}

// Field 43.
QString campo43(const RegistroLicitacon &r)
{
    // Depends on modality and judgement type together. "PRE" with "MPR" gives "N", "PRE" with
    // "MDE" gives an empty field, and so does "CNC" with "MPR". LICTIPO is the value
    // kSqlTipoJulgamento worked out in the statement, so a change to its codes reaches this test
    // as well.
    const QString m = modalidade(r);
    const QString julgamento = Apara(r.texto("LICTIPO"));
    return (m == QLatin1String("RDC") && em(julgamento, {"MPR", "TPR", "MOP"}))
                   || (em(m, {"PRP", "PRE"}) && julgamento == QLatin1String("MPR"))
               ? QStringLiteral("N")
               : QString();
}
} // namespace

// LICITACAO.txt as the court reads it: 53 fields.
const LayoutLicitacon &LayoutLICITACAO()
{
    using namespace campos;
    using T = TipoCampoLC;
    // A field's place in this list is its number in the record, so adding or dropping one shifts
    // all that follow; the Vazios runs hold the places of fields left empty, and the parts must
    // still add up to 53. For example, fields 1-18 are followed by Vazios(10) for 19-28, which
    // puts the constant at 29. Because of ComSeparador the last field is followed by "|" too, even
    // though fields 49-53 are empty. ANO is written twice, as fields 2 and 8, and the second has a
    // heading of its own to tell the workbook's columns apart. The table is built once, on the
    // first call, and shared by reference.
    static const LayoutLicitacon layout{FimRegistro::ComSeparador,
        CamposLC{
            Coluna("LICITACAO", T::Numero),                   // 1
            Coluna("ANO", T::Numero),                         // 2
            Coluna("MODLIC", T::Codigo),                      // 3
            Coluna("CODCOMISS", T::Numero),                   // 4
            Coluna("ANO_COMISSAO", T::Numero),                // 5
            Coluna("TIPO", T::Codigo),                        // 6
            Coluna("NUMERO", T::Numero),                      // 7
            Coluna("ANO", T::Numero, "Ano (segunda vez)"),    // 8
            Coluna("OBRA", T::Codigo),                        // 9
            Coluna("FASE", T::Codigo),                        // 10
            Coluna("LICTIPO", T::Codigo),                     // 11
            Calculado(tipoLicitacao, T::Codigo),              // 12
        }
        + Vazios()                                            // 13
        + CamposLC{Constante("IT"), Constante("N")}           // 14-15
        + Vazios()                                            // 16
        + CamposLC{Calculado(campo17, T::Codigo), Calculado(campo18, T::Codigo)} // 17-18
        + Vazios(10)                                          // 19-28
        + CamposLC{Constante("N")}                            // 29
        + Vazios(3)                                           // 30-32
        + CamposLC{Coluna("DESCRICAO", T::Texto)}             // 33
        + Vazios(8)                                           // 34-41
        + CamposLC{Valor("VALOR"), Calculado(campo43, T::Codigo)} // 42-43
        + Vazios()                                            // 44
        + CamposLC{
            Constante("N"),                                   // 45
            Data("DATAE"),                                    // 46
            Data("DTHOM"),                                    // 47
            Data("DTADJ"),                                    // 48
        }
        + Vazios(5)};                                         // 49-53
    return layout;
}

} // namespace licitacon
