// Court file 2.1: one record per tender dated up to the end of the period (and per
// commission it is linked to), with its numbers, modality, phase and key dates.
#include "licitacon/ExportacaoLicitacon.h"
#include "licitacon/LayoutLicitacon.h"
#include "licitacon/CamposLicitacon.h"
#include "licitacon/SqlLicitacon.h"

#include <QStringList>

namespace licitacon {

namespace {
// Exact, case-sensitive match against a short list of codes. An empty code matches none of the
// lists used here, so a record without a modality falls to the default branches.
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

// Builds the count and the main statement, then hands GeraArquivo a callback that writes the 53
// fields by position. Adding, dropping or moving a call shifts the fields after it, so
// LayoutLICITACAO has to change in step.
void ExportacaoLicitacon::GeraLICITACAO()
{
    ArquivoLC a;
    // Uses the same cut-off as the main statement, and the two conditions have to stay alike. A
    // tender whose DATAE is null satisfies neither, because a comparison with null is not true in
    // SQL.
    a.sqlContagem = QStringLiteral(" select count(*) QTD from CADLIC a  where a.DATAE <=  ") + Fim();
    // The left joins keep a tender without a commission, whose three commission columns are then
    // null. The alias DATAE carries a.DTREAL, whereas the where clause filters on the table's own
    // a.DATAE: the date written to the file is not the one compared with the period. Any OBRA
    // other than 'S', null included, becomes CSE.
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
    GeraArquivo(a, [](RegistroLicitacon &r) {
        // Both codes are trimmed before use because em and the comparisons below need exact text;
        // a trailing blank would send the record to the default branches.
        const QString modalidade = Apara(r.texto("MODLIC"));
        const QString julgamento = Apara(r.texto("LICTIPO"));
        // Decides fields 17 and 18. PRE gives "N" in both, CPC gives "N" in 17 and nothing in 18,
        // and PRD leaves both empty.
        const bool disputa = em(modalidade, {"CHP", "CNC", "CNV", "CPC", "PRE", "PRP", "RDC", "RIN", "TMP"});
        // Columns are fetched by name, so the order of the select list is free, while the order of
        // these calls is the order of the file.
        r.coluna("LICITACAO");                                          // 1
        r.coluna("ANO");                                                // 2
        r.coluna("MODLIC");                                             // 3
        r.coluna("CODCOMISS");                                          // 4
        r.coluna("ANO_COMISSAO");                                       // 5
        r.coluna("TIPO");                                               // 6
        r.coluna("NUMERO");                                             // 7
        // The year is repeated on purpose of the layout: field 2 goes with LICITACAO, field 8 with
        // NUMERO, and both come from the same column.
        r.coluna("ANO");                                                // 8
        r.coluna("OBRA");                                               // 9
        r.coluna("FASE");                                               // 10
        r.coluna("LICTIPO");                                            // 11
        // First match wins: PRI gives "L", MAI gives "G", and any other modality, an empty one
        // included, gives "I". The field is therefore never empty.
        r.campo(em(modalidade, {"PRD", "PRI", "RPO"}) ? QStringLiteral("L")
                : modalidade == QLatin1String("MAI")   ? QStringLiteral("G")
                                                       : QStringLiteral("I")); // 12
        // Unused fields still have to be written, since a reader finds a field by its position
        // alone.
        r.vazio();                                                      // 13
        // The literal is repeated in the layout table below as a Constante, so both places must
        // change together.
        r.constante(QStringLiteral("IT"));                              // 14
        r.constante(QStringLiteral("N"));                               // 15
        r.vazio();                                                      // 16
        r.campo(disputa ? QStringLiteral("N") : QString());             // 17
        // An empty QString still takes up the field, which keeps the later ones in place when the
        // condition fails.
        r.campo(disputa && modalidade != QLatin1String("CPC") ? QStringLiteral("N") : QString()); // 18
        // The argument is the number of consecutive empty fields: 10 covers positions 19 to 28, so
        // the next call lands on 29.
        r.vazio(10);                                                    // 19-28
        r.constante(QStringLiteral("N"));                               // 29
        r.vazio(3);                                                     // 30-32
        // The statement has already cut this text to 500 characters.
        r.coluna("DESCRICAO");                                          // 33
        r.vazio(8);                                                     // 34-41
        r.valor("VALOR");                                               // 42
        // Depends on modality and judgement type together: PRP with MPR gives "N", PRP with MDE
        // leaves the field empty, and RDC with MPR gives "N" through the first condition.
        r.campo((modalidade == QLatin1String("RDC") && em(julgamento, {"MPR", "TPR", "MOP"}))
                        || (em(modalidade, {"PRP", "PRE"}) && julgamento == QLatin1String("MPR"))
                    ? QStringLiteral("N")
                    : QString());                                       // 43
        r.vazio();                                                      // 44
        r.constante(QStringLiteral("N"));                               // 45
        // This is the select alias, so the value written comes from DTREAL.
        r.data("DATAE");                                                // 46
        // DTHOM precedes DTADJ here although the statement selects them the other way round;
        // swapping these two calls would exchange two dates that both still look valid to a check
        // by kind.
        r.data("DTHOM");                                                // 47
        r.data("DTADJ");                                                // 48
        // The last five fields are empty, yet they have to be there to reach 53; with ComSeparador
        // the final one is followed by a separator too.
        r.vazio(5);                                                     // 49-53
    });
}

// LICITACAO.txt as the court reads it: 53 fields.
const LayoutLicitacon &LayoutLICITACAO()
{
    using enum TipoCampoLC;
    // Built once on the first call and kept until the program ends, so the returned reference
    // stays valid. A call such as vazio(10) in the writer corresponds to ten Vazio entries here.
    // Computed fields 12, 17, 18 and 43 have no column of their own, hence the empty name with the
    // kind Codigo. The ending has to agree with ArquivoLC::fim, which the writer leaves at its
    // default, ComSeparador.
    static const LayoutLicitacon layout{"LICITACAO.txt", FimRegistro::ComSeparador, {
        {"LICITACAO", Numero}, {"ANO", Numero}, {"MODLIC", Codigo}, {"CODCOMISS", Numero},
        {"ANO_COMISSAO", Numero}, {"TIPO", Codigo}, {"NUMERO", Numero}, {"ANO", Numero}, {"OBRA", Codigo},
        {"FASE", Codigo}, {"LICTIPO", Codigo}, {"", Codigo}, {"", Vazio},
        {"", Constante, 0, "IT"}, {"", Constante, 0, "N"}, {"", Vazio}, {"", Codigo}, {"", Codigo},
        {"", Vazio}, {"", Vazio}, {"", Vazio}, {"", Vazio}, {"", Vazio}, {"", Vazio}, {"", Vazio},
        {"", Vazio}, {"", Vazio}, {"", Vazio}, {"", Constante, 0, "N"}, {"", Vazio}, {"", Vazio},
        {"", Vazio}, {"DESCRICAO", Texto}, {"", Vazio}, {"", Vazio}, {"", Vazio}, {"", Vazio}, {"", Vazio},
        {"", Vazio}, {"", Vazio}, {"", Vazio}, {"VALOR", Valor}, {"", Codigo}, {"", Vazio},
        {"", Constante, 0, "N"}, {"DATAE", Data}, {"DTHOM", Data}, {"DTADJ", Data}, {"", Vazio},
        {"", Vazio}, {"", Vazio}, {"", Vazio}, {"", Vazio},
    }};
    return layout;
}

} // namespace licitacon
