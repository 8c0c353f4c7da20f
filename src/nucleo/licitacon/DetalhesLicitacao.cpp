// Court files 2.2 to 2.5: what hangs off a tender. Its bidders (bounded by the end of the
// period, on the tender's date), the budget allocations its items are charged to, its
// events with their publications and its documents (these three for every tender in the
// database). Every record starts with the tender's number, year and modality.
#include "licitacon/ExportacaoLicitacon.h"
#include "licitacon/LayoutLicitacon.h"
#include "licitacon/SqlLicitacon.h"

#include "funcoes.h"

namespace licitacon {

namespace {
// TP_VEICULO_PUBLICACAO from PUBLICLIC.TIPOPUBL (alias e), exact comparison; anything
// else, a missing publication included, gives no code.
const QString kSqlVeiculo = QStringLiteral(
    "case e.TIPOPUBL when 'Diário Oficial do Estado' then 'E' when 'Diário Oficial da União' then 'U'"
    " when 'Diário Oficial do Município' then 'O' when 'Jornal de Grande Circulação' then 'J'"
    " when 'Jornal Regional' then 'J' when 'Quadro de Aviso' then 'M' end");

// The document models of the tenders (not of the contracts).
const QString kSqlModelosLicitacao =
    QStringLiteral(" where (a.CONTROLE = 'LICITACAO' or a.CONTROLE is null or a.CONTROLE = '')");
} // namespace

// Writes one record per bidder of the tenders dated up to the end of the period. A bidder missing
// from DESFOR, or a tender without DATAE, gives no record.
void ExportacaoLicitacon::GeraLICITANTE()
{
    ArquivoLC a;
    // "distinct" merges rows that agree in every selected column, so a bidder listed twice with
    // the same condition and result appears once, but twice if either differs. The call to arg
    // applies only to the last literal, because it binds tighter than "+"; the pieces joined
    // before it are not searched for %1. The sorting goes by position: 3 and 4 are the tender's
    // number and year, 1 and 2 the bidder's document type and number.
    a.sql = QStringLiteral("select distinct ") + SqlTipoDocumento(QStringLiteral("c"))
            + QStringLiteral(" as TP_DOCUMENTO_LICITANTE, c.INSMF as NR_DOCUMENTO_LICITANTE,"
                             " b.NUMPRO as NR_LICITACAO, b.ANO as ANO_LICITACAO, ")
            + SqlModalidade(QStringLiteral("b"))
            + QStringLiteral(
                " as CD_TIPO_MODALIDADE,"
                // Invited but absent: the register has held this text with a typo
                // ("CONVIDADE") and spelled right; both mean the same condition.
                " case upper(a.IDENTIFIC) when 'CONVIDADO E PARTICIPANTE' then 'CEP'"
                "  when 'CONVIDADE E NÃO PARTICIPANTE' then 'CNP' when 'CONVIDADO E NÃO PARTICIPANTE' then 'CNP'"
                "  when 'NÃO CONVIDADO E PARTICIPANTE' then 'NCP' end as TP_CONDICAO,"
                " case when a.STATUS = 'A' then 'H' else a.STATUS end as TP_RESULTADO_HABILITACAO,"
                " case when a.TIPO_EMPRESA in ('EPP', 'ME', 'MEI') and a.USA_PREFERENCIA = 'S' then 'S' else 'N' end"
                "  as BL_BENEFICIO_MICRO_EPP"
                " from PROLICS a"
                " inner join CADLIC b on b.NUMLIC = a.NUMLIC"
                " inner join DESFOR c on c.CODIF = a.CODIF"
                " where b.DATAE <= %1"
                // tender by tender, its bidders always in the same order
                " order by 3, 4, 1, 2")
                  .arg(Fim());
    // TP_CONDICAO is null for a text the "case" does not list. In the result only "A" is
    // translated, to "H"; other values pass as stored. The small-company benefit needs both a
    // listed company type and USA_PREFERENCIA = 'S'; a null in either gives "N".
    GeraArquivo(a, [](RegistroLicitacon &r) {
        r.chaveLicitacao(); // 1-3
        r.coluna("TP_DOCUMENTO_LICITANTE");    // 4
        r.limpo("NR_DOCUMENTO_LICITANTE");     // 5
        r.vazio(2);                            // 6-7
        r.coluna("TP_CONDICAO");               // 8
        r.coluna("TP_RESULTADO_HABILITACAO");  // 9
        r.coluna("BL_BENEFICIO_MICRO_EPP");    // 10
    });
}

// Writes the distinct combinations of tender and allocation found among the tender's items: ten
// items charged to the same allocation with the same ELEMENTO give one record. The base query
// comes from SqlBaseItens; this method supplies only its columns, final joins and sorting.
void ExportacaoLicitacon::GeraDOTACAO_LIC()
{
    ArquivoLC a;
    a.fim = FimRegistro::SemSeparador;
    ConsultaItens c;
    c.distinto = true;
    // The branch passed in is ignored, so the same columns come out whichever branch is being
    // built. The aliases l and i must come from the base query, while fi exists only through the
    // joins set below.
    c.colunas = [](RamoItens) {
        return QStringLiteral("l.NUMPRO as NR_LICITACAO, l.ANO as ANO_LICITACAO, fi.PROJATIV as CD_PROJETO_ATIVIDADE,"
                              " fi.FONCODIGO as CD_RECURSO_ORCAMENTARIO,"
                              " (fi.CATEGORIA||fi.GRUPO||fi.MODALIDADE||i.ELEMENTO) as CD_NATUREZA_DESPESA, ")
               + SqlModalidade(QStringLiteral("l")) + QStringLiteral(" as CD_TIPO_MODALIDADE");
    };
    // DESDIS is a left join, so an item without an allocation still gives a row, with the project,
    // the resource and the expense code null. The expense code takes ELEMENTO from the item and
    // the other three parts from the allocation.
    c.juncoesFinais = QStringLiteral("inner join CADEST p on p.CADPRO = i.CADPRO"
                                     " left join CADORC sol on sol.ID_CADORC = lid.ID_CADORC"
                                     " left join DESDIS fi on fi.FICHA = i.FICHA");
    // Positions in the column list above: tender number, year, project, resource, expense code.
    c.ordenacao = QStringLiteral("1, 2, 3, 4, 5");
    a.sql = SqlBaseItens(c);
    GeraArquivo(a, [](RegistroLicitacon &r) {
        r.chaveLicitacao(); // 1-3
        r.coluna("CD_PROJETO_ATIVIDADE");                               // 4
        r.coluna("CD_RECURSO_ORCAMENTARIO");                            // 5
        // Non-digits go before the cut, and the order matters: "3.3.90.39.00" becomes 3390390 0
        // without its dots and blanks, so the first six digits are 339039. Cutting first would
        // leave "3.3.90", which holds only the four digits 3390.
        r.campo(SomenteNumeros(r.texto("CD_NATUREZA_DESPESA")).left(6)); // 6, the line's last
    });
}

// Writes one record per document issued for a tender, treating the document as the event. The
// author is the DESFOR entry of the tender (c.CODIF), not of the document, so all events of one
// tender name the same author, and a tender without such an entry gives no events.
void ExportacaoLicitacon::GeraEVENTO_LIC()
{
    ArquivoLC a;
    // CLASSIFICACAO_TCE is read by fixed places: characters 1 to 3 are the phase and 5 to 7 the
    // event type, so "AAA.BBB.CCC" gives AAA and BBB. The publication is a left join on tender and
    // publication code, which keeps documents that were never published.
    a.sql = QStringLiteral("select c.NUMPRO as NR_LICITACAO, c.ANO as ANO_LICITACAO, b.DATADOC as DT_EVENTO,"
                           " substring(a.CLASSIFICACAO_TCE from 1 for 3) as TIPO_FASE,"
                           " substring(a.CLASSIFICACAO_TCE from 5 for 3) as TIPO_EVENTO, ")
            + SqlTipoDocumento(QStringLiteral("d"))
            + QStringLiteral(" as TP_DOCUMENTO_AUTOR, d.AUDESP_NUMERO as NR_DOCUMENTO_AUTOR, b.TIPO as SQ_EVENTO,"
                             " e.NOMPUBL as DS_PUBLICACAO, ")
            + kSqlVeiculo + QStringLiteral(" as TP_VEICULO_PUBLICACAO, ") + SqlModalidade(QStringLiteral("c"))
            + QStringLiteral(" as CD_TIPO_MODALIDADE,"
                             // the judgement date: the tender's adjudication
                             " c.DTADJ as DT_JULGAMENTO"
                             " from MODELO_RTF a"
                             " inner join DOCUMENTOS_RTF b on b.TIPO = a.CODIGO"
                             " left join PUBLICLIC e on e.NUMLIC = b.NUMLIC and e.CODPUBL = b.CODPUBL"
                             " inner join CADLIC c on c.NUMLIC = b.NUMLIC"
                             " inner join DESFOR d on d.CODIF = c.CODIF")
            + kSqlModelosLicitacao
            // tender by tender, its documents in the order they were issued
            + QStringLiteral(" order by c.NUMLIC, b.ID");
    // Field 12 comes from the tender, so it repeats the same judgement date on each of the
    // tender's events, whatever the date of the event in field 7.
    GeraArquivo(a, [](RegistroLicitacon &r) {
        r.chaveLicitacao(); // 1-3
        r.coluna("SQ_EVENTO");              // 4
        r.coluna("TIPO_FASE");              // 5
        r.coluna("TIPO_EVENTO");            // 6
        r.data("DT_EVENTO");                // 7
        r.coluna("TP_VEICULO_PUBLICACAO");  // 8
        r.coluna("DS_PUBLICACAO");          // 9
        r.coluna("TP_DOCUMENTO_AUTOR");     // 10
        r.coluna("NR_DOCUMENTO_AUTOR");     // 11
        r.data("DT_JULGAMENTO");            // 12
        r.constante(QStringLiteral("D"));   // 13
    });
}

// Writes one record per document, from the same models as GeraEVENTO_LIC and in the same order.
// Here DESFOR is joined through the document's own CODIF, so the person named is the one the
// document refers to; a document without one is left out, although it can still appear as an
// event.
void ExportacaoLicitacon::GeraDOCUMENTO_LIC()
{
    ArquivoLC a;
    a.sql = QStringLiteral("select c.NUMPRO as NR_LICITACAO, c.ANO as ANO_LICITACAO,"
                           " substring(a.CLASSIFICACAO_TCE from 9 for 3) as CD_TIPO_DOCUMENTO,"
                           " substring(a.CLASSIFICACAO_TCE from 1 for 3) as CD_TIPO_FASE, ")
            + SqlTipoDocumento(QStringLiteral("d"))
            + QStringLiteral(" as TP_DOCUMENTO_LICITANTE, d.AUDESP_NUMERO as NR_DOCUMENTO_LICITANTE,"
                             " b.TIPO as SQ_EVENTO, b.NOME_ARQDIGITAL_TCE as NOME_ARQUIVO_DOCUMENTO, ")
            + SqlModalidade(QStringLiteral("c"))
            + QStringLiteral(" as CD_TIPO_MODALIDADE"
                             " from MODELO_RTF a"
                             " inner join DOCUMENTOS_RTF b on b.TIPO = a.CODIGO"
                             " inner join CADLIC c on c.NUMLIC = b.NUMLIC"
                             " inner join DESFOR d on d.CODIF = b.CODIF")
            + kSqlModelosLicitacao + QStringLiteral(" order by c.NUMLIC, b.ID");
    // The document type comes before the file name and the phase after it; this differs from the
    // order of the select, and it is the order of these calls that decides the record.
    GeraArquivo(a, [](RegistroLicitacon &r) {
        r.chaveLicitacao(); // 1-3
        r.coluna("CD_TIPO_DOCUMENTO");       // 4
        r.coluna("NOME_ARQUIVO_DOCUMENTO");  // 5
        r.coluna("CD_TIPO_FASE");            // 6
        r.coluna("SQ_EVENTO");               // 7
        r.coluna("TP_DOCUMENTO_LICITANTE");  // 8
        r.coluna("NR_DOCUMENTO_LICITANTE");  // 9
    });
}

// LICITANTE.txt as the court reads it: 10 fields.
const LayoutLicitacon &LayoutLICITANTE()
{
    using enum TipoCampoLC;
    // Fields 6 and 7 are blanks that keep the condition in position 8. The entries must follow the
    // calls in GeraLICITANTE one by one.
    static const LayoutLicitacon layout{"LICITANTE.txt", FimRegistro::ComSeparador, {
        {"NR_LICITACAO", Numero}, {"ANO_LICITACAO", Numero}, {"CD_TIPO_MODALIDADE", Codigo},
        {"TP_DOCUMENTO_LICITANTE", TipoDocumento}, {"NR_DOCUMENTO_LICITANTE", Documento}, {"", Vazio},
        {"", Vazio}, {"TP_CONDICAO", Codigo}, {"TP_RESULTADO_HABILITACAO", Codigo},
        {"BL_BENEFICIO_MICRO_EPP", Codigo},
    }};
    return layout;
}

// DOTACAO_LIC.txt as the court reads it: 6 fields, the last without "|" after it.
const LayoutLicitacon &LayoutDOTACAO_LIC()
{
    using enum TipoCampoLC;
    // The expense code is declared as a number because GeraDOTACAO_LIC leaves only digits in it;
    // project and resource are written as the columns hold them and so count as text.
    static const LayoutLicitacon layout{"DOTACAO_LIC.txt", FimRegistro::SemSeparador, {
        {"NR_LICITACAO", Numero}, {"ANO_LICITACAO", Numero}, {"CD_TIPO_MODALIDADE", Codigo},
        {"CD_PROJETO_ATIVIDADE", Texto}, {"CD_RECURSO_ORCAMENTARIO", Texto},
        {"CD_NATUREZA_DESPESA", Numero},
    }};
    return layout;
}

// EVENTO_LIC.txt as the court reads it: 13 fields.
const LayoutLicitacon &LayoutEVENTO_LIC()
{
    using enum TipoCampoLC;
    // The constant "D" is the thirteenth field and, unlike the last field of DOTACAO_LIC.txt, is
    // followed by a separator.
    static const LayoutLicitacon layout{"EVENTO_LIC.txt", FimRegistro::ComSeparador, {
        {"NR_LICITACAO", Numero}, {"ANO_LICITACAO", Numero}, {"CD_TIPO_MODALIDADE", Codigo},
        {"SQ_EVENTO", Numero}, {"TIPO_FASE", Codigo}, {"TIPO_EVENTO", Codigo}, {"DT_EVENTO", Data},
        {"TP_VEICULO_PUBLICACAO", Codigo}, {"DS_PUBLICACAO", Texto}, {"TP_DOCUMENTO_AUTOR", TipoDocumento},
        {"NR_DOCUMENTO_AUTOR", Documento}, {"DT_JULGAMENTO", Data}, {"", Constante, 0, "D"},
    }};
    return layout;
}

// DOCUMENTO_LIC.txt as the court reads it: 9 fields.
const LayoutLicitacon &LayoutDOCUMENTO_LIC()
{
    using enum TipoCampoLC;
    // The names are the select's aliases: TP_DOCUMENTO_LICITANTE and NR_DOCUMENTO_LICITANTE hold
    // the person joined through the document in GeraDOCUMENTO_LIC, whether or not that person
    // appears among the tender's bidders in PROLICS.
    static const LayoutLicitacon layout{"DOCUMENTO_LIC.txt", FimRegistro::ComSeparador, {
        {"NR_LICITACAO", Numero}, {"ANO_LICITACAO", Numero}, {"CD_TIPO_MODALIDADE", Codigo},
        {"CD_TIPO_DOCUMENTO", Codigo}, {"NOME_ARQUIVO_DOCUMENTO", Texto}, {"CD_TIPO_FASE", Codigo},
        {"SQ_EVENTO", Numero}, {"TP_DOCUMENTO_LICITANTE", TipoDocumento},
        {"NR_DOCUMENTO_LICITANTE", Documento},
    }};
    return layout;
}

} // namespace licitacon
