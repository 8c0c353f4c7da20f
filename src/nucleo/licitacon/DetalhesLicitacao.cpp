// Court files 2.2 to 2.5: what hangs off a tender. Its bidders (bounded by the end of the
// period, on the tender's date), the budget allocations its items are charged to, its
// events with their publications and its documents (these three for every tender in the
// database). Every record starts with the tender's number, year and modality.
#include "licitacon/ExportacaoLicitacon.h"
#include "licitacon/LayoutLicitacon.h"
#include "licitacon/SqlLicitacon.h"

#include "banco/funcoes.h"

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

void ExportacaoLicitacon::GeraLICITANTE()
{
    ArquivoLC a;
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
    GeraArquivo(a);
}

void ExportacaoLicitacon::GeraDOTACAO_LIC()
{
    ArquivoLC a;
    ConsultaItens c;
    c.distinto = true;
    c.colunas = [](RamoItens) {
        return QStringLiteral("l.NUMPRO as NR_LICITACAO, l.ANO as ANO_LICITACAO, fi.PROJATIV as CD_PROJETO_ATIVIDADE,"
                              " fi.FONCODIGO as CD_RECURSO_ORCAMENTARIO,"
                              " (fi.CATEGORIA||fi.GRUPO||fi.MODALIDADE||i.ELEMENTO) as CD_NATUREZA_DESPESA, ")
               + SqlModalidade(QStringLiteral("l")) + QStringLiteral(" as CD_TIPO_MODALIDADE");
    };
    c.juncoesFinais = QStringLiteral("inner join CADEST p on p.CADPRO = i.CADPRO"
                                     " left join CADORC sol on sol.ID_CADORC = lid.ID_CADORC"
                                     " left join DESDIS fi on fi.FICHA = i.FICHA");
    c.ordenacao = QStringLiteral("1, 2, 3, 4, 5");
    a.sql = SqlBaseItens(c);
    GeraArquivo(a);
}

void ExportacaoLicitacon::GeraEVENTO_LIC()
{
    ArquivoLC a;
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
    GeraArquivo(a);
}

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
    GeraArquivo(a);
}

// LICITANTE.txt as the court reads it: 10 fields.
const LayoutLicitacon &LayoutLICITANTE()
{
    using namespace campos;
    using T = TipoCampoLC;
    static const LayoutLicitacon layout{FimRegistro::ComSeparador,
        ChaveLicitacao()                                          // 1-3
        + CamposLC{
            Coluna("TP_DOCUMENTO_LICITANTE", T::TipoDocumento),   // 4
            Limpo("NR_DOCUMENTO_LICITANTE", T::Documento),        // 5
        }
        + Vazios(2)                                               // 6-7
        + CamposLC{
            Coluna("TP_CONDICAO", T::Codigo),                     // 8
            Coluna("TP_RESULTADO_HABILITACAO", T::Codigo),        // 9
            Coluna("BL_BENEFICIO_MICRO_EPP", T::Codigo),          // 10
        }};
    return layout;
}

namespace {
// Field 6: the nature of expense, digits only, its first six.
QString naturezaDespesa(const RegistroLicitacon &r)
{
    return SomenteNumeros(r.texto("CD_NATUREZA_DESPESA")).left(6);
}
} // namespace

// DOTACAO_LIC.txt as the court reads it: 6 fields, the last without "|" after it.
const LayoutLicitacon &LayoutDOTACAO_LIC()
{
    using namespace campos;
    using T = TipoCampoLC;
    static const LayoutLicitacon layout{FimRegistro::SemSeparador,
        ChaveLicitacao()                                                  // 1-3
        + CamposLC{
            Coluna("CD_PROJETO_ATIVIDADE", T::Texto),                     // 4
            Coluna("CD_RECURSO_ORCAMENTARIO", T::Texto),                  // 5
            Calculado(naturezaDespesa, T::Numero, "CD_NATUREZA_DESPESA"), // 6
        }};
    return layout;
}

// EVENTO_LIC.txt as the court reads it: 13 fields.
const LayoutLicitacon &LayoutEVENTO_LIC()
{
    using namespace campos;
    using T = TipoCampoLC;
    static const LayoutLicitacon layout{FimRegistro::ComSeparador,
        ChaveLicitacao()                                       // 1-3
        + CamposLC{
            Coluna("SQ_EVENTO", T::Numero),                    // 4
            Coluna("TIPO_FASE", T::Codigo),                    // 5
            Coluna("TIPO_EVENTO", T::Codigo),                  // 6
            Data("DT_EVENTO"),                                 // 7
            Coluna("TP_VEICULO_PUBLICACAO", T::Codigo),        // 8
            Coluna("DS_PUBLICACAO", T::Texto),                 // 9
            Coluna("TP_DOCUMENTO_AUTOR", T::TipoDocumento),    // 10
            Coluna("NR_DOCUMENTO_AUTOR", T::Documento),        // 11
            Data("DT_JULGAMENTO"),                             // 12
            Constante("D"),                                    // 13
        }};
    return layout;
}

// DOCUMENTO_LIC.txt as the court reads it: 9 fields.
const LayoutLicitacon &LayoutDOCUMENTO_LIC()
{
    using namespace campos;
    using T = TipoCampoLC;
    static const LayoutLicitacon layout{FimRegistro::ComSeparador,
        ChaveLicitacao()                                         // 1-3
        + CamposLC{
            Coluna("CD_TIPO_DOCUMENTO", T::Codigo),              // 4
            Coluna("NOME_ARQUIVO_DOCUMENTO", T::Texto),          // 5
            Coluna("CD_TIPO_FASE", T::Codigo),                   // 6
            Coluna("SQ_EVENTO", T::Numero),                      // 7
            Coluna("TP_DOCUMENTO_LICITANTE", T::TipoDocumento),  // 8
            Coluna("NR_DOCUMENTO_LICITANTE", T::Documento),      // 9
        }};
    return layout;
}

} // namespace licitacon
