// Court files 1.1, 1.3 and 1.4: the persons the other files refer to, the tender
// commissions and their members. Bounded by the end of the period; the commission files
// also by a term ending in or after the fiscal year.
#include "licitacon/ExportacaoLicitacon.h"
#include "licitacon/LayoutLicitacon.h"
#include "licitacon/SqlLicitacon.h"

namespace licitacon {

// Each person comes from one scan of DESFOR with four "exists" tests, so somebody who is both
// bidder and contract holder still gives one row, where joins would give one per tender or
// contract. "distinct" then merges only rows equal in every selected column: two registrations
// sharing a document number but differing in address both stay. A row whose date is null passes
// none of the date limits.
void ExportacaoLicitacon::GeraPESSOAS()
{
    // Goes into the statement as plain text with no quotes around %1, so it must already be a
    // complete SQL expression. One arg() call is enough, since QString::arg replaces every
    // occurrence of the same marker.
    const QString fim = Fim();
    ArquivoLC a;
    // The arg() call binds to the last literal alone, not to the whole concatenation: a %1 added
    // to the first literal or to the document-type fragment would stay unfilled. ENDER is selected
    // under two aliases because the layout has separate fields for street and number. The "order
    // by" counts columns, here name, document type and document number, so a column inserted among
    // the first three changes the sorting.
    a.sql = QStringLiteral("select distinct"
                           " cast(substring(a.NOMEFOR from 1 for 60) as varchar(60)) as NM_PESSOA,")
            + SqlTipoDocumento(QStringLiteral("a"))
            + QStringLiteral(
                " as TP_DOCUMENTO,"
                " a.AUDESP_NUMERO as NR_DOCUMENTO, a.CODCIDADE as CD_MUNICIPIO_IBGE, a.ENDER as LOGRADOURO,"
                " a.UF as SG_UF, a.INEST as NR_INSCRICAO_ESTADUAL, a.INSCIM as NR_INSCRICAO_MUNICIPAL,"
                " a.EMAIL as DS_EMAIL, a.SITE as DS_PAGINA_INTERNET, a.ENDER as NR_ENDERECO,"
                " a.COMPL as COMPLEMENTO, a.BAIRRO as BAIRRO, a.CEP as CEP, a.TELEF as TELEFONE"
                " from DESFOR a"
                // took part in a tender, holds a contract, or is (by its document number)
                // a tender participant or a commission member, all up to the end
                " where exists (select 1 from PROLICS x inner join CADLIC y on y.NUMLIC = x.NUMLIC"
                "  where x.CODIF = a.CODIF and y.DATAE <= %1)"
                " or exists (select 1 from CONTRATOS x where x.CODIF = a.CODIF and x.DTPUBL <= %1)"
                " or exists (select 1 from PROLICS x inner join CADLIC y on y.NUMLIC = x.NUMLIC"
                "  where x.CPF = a.INSMF and y.DATAE <= %1)"
                " or exists (select 1 from MEMBROS x inner join COMISSAO y on y.CODCOMISS = x.CODCOMISS"
                "  where x.CPF = a.INSMF and y.DATA <= %1)"
                // equal names always in the same order
                " order by 1, 2, 3")
                  .arg(fim);
    GeraArquivo(a);
}

// Selects commissions by two limits: designated by the end of the period, and a term ending in the
// year held in cadcli.mexer or later. With 2024 there, a term that ended in January 2024 is kept
// and one that ended in December 2023 is not; a null end date drops the commission.
void ExportacaoLicitacon::GeraCOMISSAO()
{
    ArquivoLC a;
    // The subquery on cadcli is compared as a single value: a second row there would make the
    // statement fail, and an empty table would select nothing.
    a.sql = QStringLiteral("select a.CODCOMISS as NR_COMISSAO, a.DATA as DT_DESIGNACAO,"
                           " extract(year from a.DATA) as ANO_COMISSAO, a.TIPO as TP_COMISSAO,"
                           " a.DT_INI_PI as DT_INICIO_VIGENCIA, a.DT_FIM_PI as DT_FINAL_VIGENCIA"
                           " from COMISSAO a"
                           " where a.DATA <= %1 and extract(year from a.DT_FIM_PI) >= (select mexer from cadcli)"
                           " order by 1")
                .arg(Fim());
    GeraArquivo(a);
}

// Starts from the members and repeats the date and term limits of GeraCOMISSAO, so that each
// member's commission is also in that file. The left join keeps members with no match in DESFOR,
// and their document number still comes from MEMBROS; a CPF registered twice in DESFOR repeats the
// member.
void ExportacaoLicitacon::GeraMEMCOMISSAO()
{
    ArquivoLC a;
    // "45/2016" has 7 characters: the year starts at position 7-3=4, giving "2016", and the number
    // takes the first 7-5=2, giving "45". A four-character ordinance goes whole into the number,
    // with an empty year. The role texts are compared exactly, accents included, and an unlisted
    // one gives null.
    a.sql = QStringLiteral("select ") + SqlTipoDocumento(QStringLiteral("c"))
            + QStringLiteral(
                " as TP_DOCUMENTO_MEMBRO,"
                " b.CODCOMISS as NR_COMISSAO, extract(year from b.DATA) as ANO_COMISSAO, b.DATA as DT_DESIGNACAO,"
                " b.TIPO as TP_COMISSAO, a.CPF as NR_DOCUMENTO_MEMBRO, a.CARGO as DS_CARGO,"
                // The ordinance is held as number, separator, four-digit year ("45/2016"); one
                // shorter than five characters is all number and has no year.
                " case when char_length(b.PORTARIA) >= 5"
                "  then substring(b.PORTARIA from (char_length(b.PORTARIA)-3) for (char_length(b.PORTARIA)))"
                "  else '' end as ANO_ATO_DESIGNACAO,"
                " case when char_length(b.PORTARIA) >= 5"
                "  then substring(b.PORTARIA from 1 for (char_length(b.PORTARIA)-5))"
                "  else b.PORTARIA end as NR_ATO_DESIGNACAO,"
                " case a.CARGOTP when 'Agente Político' then 'A' when 'Cargo Comissão' then 'C'"
                "  when 'Emprego Temporário' then 'T' when 'Servidor Efetivo' then 'E' when 'Outra' then 'O'"
                "  end as TP_CARGO,"
                " case a.CARGO when 'Leiloeiro' then 'L' when 'Membro' then 'M' when 'Presidente' then 'P'"
                "  when 'Secretario' then 'S' when 'Servidor Designado' then 'D' when 'Pregoeiro' then 'G'"
                "  when 'Equipe de Apoio' then 'A' end as TP_ATRIBUICAO"
                " from MEMBROS a"
                " inner join COMISSAO b on b.CODCOMISS = a.CODCOMISS"
                "  and extract(year from b.DT_FIM_PI) >= (select mexer from cadcli)"
                " left join DESFOR c on c.INSMF = a.CPF"
                " where b.DATA <= %1"
                // members of one type always in the same order
                " order by 1, 2, 6")
                  .arg(Fim());
    GeraArquivo(a);
}

// PESSOAS.txt as the court reads it: 20 fields.
const LayoutLicitacon &LayoutPESSOAS()
{
    using namespace campos;
    using T = TipoCampoLC;
    // Fields find their values by column alias, so the select may list them in another order, but
    // an alias must be renamed in both places. The position in this list is the position in the
    // record, which is why the empty fields must stay.
    static const LayoutLicitacon layout{FimRegistro::ComSeparador,
        CamposLC{
            Coluna("TP_DOCUMENTO", T::TipoDocumento),   // 1
            Coluna("NR_DOCUMENTO", T::Documento),       // 2
        }
        + Vazios()                                      // 3
        + CamposLC{Coluna("NM_PESSOA", T::Texto)}       // 4
        + Vazios()                                      // 5
        + CamposLC{
            Digitos("NR_INSCRICAO_ESTADUAL", 30),       // 6
            Coluna("NR_INSCRICAO_MUNICIPAL", T::Texto), // 7
        }
        + Vazios(3)                                     // 8-10
        + CamposLC{
            Coluna("DS_EMAIL", T::Texto),               // 11
            Coluna("DS_PAGINA_INTERNET", T::Texto),     // 12
            Coluna("SG_UF", T::Texto),                  // 13
            Coluna("CD_MUNICIPIO_IBGE", T::Texto),      // 14
            Coluna("LOGRADOURO", T::Texto),             // 15
            Digitos("NR_ENDERECO", 5),                  // 16
            Coluna("COMPLEMENTO", T::Texto),            // 17
            Coluna("BAIRRO", T::Texto),                 // 18
            Digitos("CEP", 8),                          // 19
            Coluna("TELEFONE", T::Texto),               // 20
        }};
    return layout;
}

// COMISSAO.txt as the court reads it: 7 fields.
const LayoutLicitacon &LayoutCOMISSAO()
{
    using namespace campos;
    using T = TipoCampoLC;
    // Number and year together identify a commission, and the checker looks up MEMCOMISSAO records
    // by this pair. Both statements must therefore keep deriving the year from the designation
    // date.
    static const LayoutLicitacon layout{FimRegistro::ComSeparador,
        CamposLC{
            Coluna("NR_COMISSAO", T::Numero),  // 1
            Coluna("ANO_COMISSAO", T::Numero), // 2
            Coluna("TP_COMISSAO", T::Codigo),  // 3
            Data("DT_DESIGNACAO"),             // 4
            Data("DT_INICIO_VIGENCIA"),        // 5
            Data("DT_FINAL_VIGENCIA"),         // 6
        }
        + Vazios()};                           // 7
    return layout;
}

// MEMCOMISSAO.txt as the court reads it: 14 fields.
const LayoutLicitacon &LayoutMEMCOMISSAO()
{
    using namespace campos;
    using T = TipoCampoLC;
    // Fields 6 and 8 both come from CARGO, first as its text and then as its code, so a role
    // without a code still shows its text.
    static const LayoutLicitacon layout{FimRegistro::ComSeparador,
        CamposLC{
            Coluna("NR_COMISSAO", T::Numero),                      // 1
            Coluna("ANO_COMISSAO", T::Numero),                     // 2
            Coluna("TP_COMISSAO", T::Codigo),                      // 3
            Coluna("TP_DOCUMENTO_MEMBRO", T::TipoDocumento),       // 4
            SomenteNumeros("NR_DOCUMENTO_MEMBRO", T::Documento),   // 5
            Coluna("DS_CARGO", T::Texto),                          // 6
            Coluna("TP_CARGO", T::Codigo),                         // 7
            Coluna("TP_ATRIBUICAO", T::Codigo),                    // 8
            Data("DT_DESIGNACAO"),                                 // 9
            Coluna("NR_ATO_DESIGNACAO", T::Texto),                 // 10
            Coluna("ANO_ATO_DESIGNACAO", T::Texto),                // 11
        }
        + Vazios(3)};                                              // 12-14
    return layout;
}

} // namespace licitacon
