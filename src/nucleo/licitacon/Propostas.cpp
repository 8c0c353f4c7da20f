// Court files 4.1 to 4.3: the bidders' proposals. One record per bidder and tender dated
// up to the end of the period; per proposal and lot, and per proposal and item, for every
// tender in the database, from the item base joined with the proposals of the tender's
// last session.
#include "licitacon/ExportacaoLicitacon.h"
#include "licitacon/LayoutLicitacon.h"
#include "licitacon/SqlLicitacon.h"

namespace licitacon {

namespace {
// The columns LOTE_PROP and ITEM_PROP share, up to NR_LOTE. The person is the supplier
// of the item's quotation; the result is the proposal's status ("C" when it has none).
QString colunasProposta(RamoItens ramo)
{
    return QStringLiteral("l.NUMPRO as NR_LICITACAO, l.ANO as ANO_LICITACAO, ") + SqlModalidade(QStringLiteral("l"))
           + QStringLiteral(" as CD_TIPO_MODALIDADE, ") + SqlTipoDocumento(QStringLiteral("f"))
           + QStringLiteral(" as TP_DOCUMENTO_LICITANTE, f.AUDESP_NUMERO as NR_DOCUMENTO_LICITANTE,"
                            " coalesce(cpro.STATUS, 'C') as TP_RESULTADO_PROPOSTA, ")
           + SqlLoteRamo(ramo) + QStringLiteral(" as NR_LOTE");
}

ConsultaItens consultaPropostas()
{
    ConsultaItens c;
    c.distinto = true;
    c.juncaoStatus = QStringLiteral("inner join CADPRO_PROPOSTA cpro on cpro.NUMLIC = l.NUMLIC"
                                    " and cpro.SESSAO = ss.SESSAO and cpro.ITEM = i.ITEM");
    c.juncoesFinais = SqlPedidosMaterial();
    return c;
}

bool obra(const RegistroLicitacon &r)
{
    return r.texto("OBRA") == QLatin1String("S");
}
} // namespace

void ExportacaoLicitacon::GeraPROPOSTA()
{
    ArquivoLC a;
    a.sql = QStringLiteral("select distinct b.NUMPRO as NR_LICITACAO, b.ANO as ANO_LICITACAO, ")
            + SqlModalidade(QStringLiteral("b")) + QStringLiteral(" as CD_TIPO_MODALIDADE, ")
            + SqlTipoDocumento(QStringLiteral("c"), VarianteDocumento::SemEstrangeiro)
            + QStringLiteral(" as TP_DOCUMENTO_LICITANTE, c.INSMF as NR_DOCUMENTO_LICITANTE,"
                             " (select max(x.DTREAL) from CADLIC_SESSAO x where x.NUMLIC = a.NUMLIC) as DT_PROPOSTA"
                             " from PROLICS a"
                             " inner join CADLIC b on b.NUMLIC = a.NUMLIC"
                             " inner join DESFOR c on c.CODIF = a.CODIF"
                             " where b.DATAE <= %1"
                             // tender by tender, its bidders always in the same order
                             " order by 1, 2, 5, 4")
                  .arg(Fim());
    GeraArquivo(a);
}

void ExportacaoLicitacon::GeraLOTE_PROP()
{
    ArquivoLC a;
    ConsultaItens c = consultaPropostas();
    c.colunas = [](RamoItens ramo) {
        return colunasProposta(ramo) + QStringLiteral(", l.OBRA as OBRA, sum(e.VATO1) as VL_TOTAL_LOTE");
    };
    c.agrupamento = QStringLiteral("group by 1,2,3,4,5,6,7,8");
    c.ordenacao = QStringLiteral("1, 2, 7, 4, 5, 6"); // lot, supplier, result
    a.sql = SqlBaseItens(c);
    GeraArquivo(a);
}

void ExportacaoLicitacon::GeraITEM_PROP()
{
    ArquivoLC a;
    ConsultaItens c = consultaPropostas();
    c.colunas = [](RamoItens ramo) {
        // The status row of a global award is the tender's or the lot's and has no item
        // number in the session: the item's own number keeps the items apart.
        return colunasProposta(ramo)
               + QStringLiteral(", coalesce(s.ITEMP, i.ITEM) as NR_ITEM, l.OBRA as OBRA,"
                                " sum(e.VAUN1) as VL_UNITARIO, sum(e.VATO1) as VL_TOTAL_ITEM");
    };
    c.agrupamento = QStringLiteral("group by 1,2,3,4,5,6,7,8,9");
    c.ordenacao = QStringLiteral("1, 2, 7, 8, 4, 5, 6"); // lot, item, supplier, result
    a.sql = SqlBaseItens(c);
    GeraArquivo(a);
}

// PROPOSTA.txt as the court reads it: 10 fields.
const LayoutLicitacon &LayoutPROPOSTA()
{
    using namespace campos;
    using T = TipoCampoLC;
    static const LayoutLicitacon layout{FimRegistro::ComSeparador,
        ChaveLicitacao()                                         // 1-3
        + CamposLC{
            Coluna("TP_DOCUMENTO_LICITANTE", T::TipoDocumento),  // 4
            Limpo("NR_DOCUMENTO_LICITANTE", T::Documento),       // 5
            Data("DT_PROPOSTA"),                                 // 6
        }
        + Vazios(4)};                                            // 7-10
    return layout;
}

namespace {
// Works carry zero amounts where other proposals leave the field empty.
QString zeroObra(const RegistroLicitacon &r)
{
    return obra(r) ? QStringLiteral("0,00") : QString();
}
} // namespace

// LOTE_PROP.txt as the court reads it: 10 fields.
const LayoutLicitacon &LayoutLOTE_PROP()
{
    using namespace campos;
    using T = TipoCampoLC;
    static const LayoutLicitacon layout{FimRegistro::ComSeparador,
        ChaveLicitacao()                                         // 1-3
        + CamposLC{
            Coluna("TP_DOCUMENTO_LICITANTE", T::TipoDocumento),  // 4
            Limpo("NR_DOCUMENTO_LICITANTE", T::Documento),       // 5
            Coluna("NR_LOTE", T::Texto),                         // 6
            Calculado(zeroObra, T::Valor),                       // 7
            Valor("VL_TOTAL_LOTE"),                              // 8
        }
        + Vazios()                                               // 9
        + CamposLC{Coluna("TP_RESULTADO_PROPOSTA", T::Codigo)}}; // 10
    return layout;
}

// ITEM_PROP.txt as the court reads it: 15 fields.
const LayoutLicitacon &LayoutITEM_PROP()
{
    using namespace campos;
    using T = TipoCampoLC;
    static const LayoutLicitacon layout{FimRegistro::ComSeparador,
        ChaveLicitacao()                                         // 1-3
        + CamposLC{
            Coluna("TP_DOCUMENTO_LICITANTE", T::TipoDocumento),  // 4
            Limpo("NR_DOCUMENTO_LICITANTE", T::Documento),       // 5
            Coluna("NR_LOTE", T::Texto),                         // 6
            Coluna("NR_ITEM", T::Texto),                         // 7
            Calculado(zeroObra, T::Valor),                       // 8
            Calculado(zeroObra, T::Valor),                       // 9
            Calculado(zeroObra, T::Valor),                       // 10
            Valor("VL_UNITARIO"),                                // 11
            Valor("VL_TOTAL_ITEM"),                              // 12
        }
        + Vazios(2)                                              // 13-14
        + CamposLC{Coluna("TP_RESULTADO_PROPOSTA", T::Codigo)}}; // 15
    return layout;
}

} // namespace licitacon
