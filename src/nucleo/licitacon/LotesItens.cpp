// Court files 3.1 and 3.2: the lots and the items of every tender in the database, from
// the item base (global award without lots, global award by lots, award by item), with
// the supplier whose quotation stands behind them and the lot's result; items also with
// their estimated quantities and values.
#include "licitacon/ExportacaoLicitacon.h"
#include "licitacon/LayoutLicitacon.h"
#include "licitacon/CamposLicitacon.h"
#include "licitacon/SqlLicitacon.h"

namespace licitacon {

namespace {
// TP_RESULTADO_LOTE from the status row: awarded "A"; not awarded: whether it was
// accepted (accepted when not said); any other award mark: no result.
const QString kSqlResultadoLote =
    QStringLiteral("case when coalesce(s.ADJUDICADO, 'N') = 'S' then 'A'"
                   " when coalesce(s.ADJUDICADO, 'N') = 'N' then coalesce(s.ACEITO, 'S') end");

// The product, the quotation request and the allocation of the item.
const QString kJuncoesProduto = QStringLiteral("inner join CADEST p on p.CADPRO = i.CADPRO"
                                               " left join CADORC sol on sol.ID_CADORC = lid.ID_CADORC"
                                               " left join DESDIS fi on fi.FICHA = i.FICHA");

QString descricaoLote(RamoItens ramo)
{
    switch (ramo) {
    case RamoItens::GlobalSemLotes:
        return QStringLiteral("coalesce(lo.DESCR, 'Proposta para todos os itens')");
    case RamoItens::GlobalPorLotes:
        return QStringLiteral("lo.DESCR");
    case RamoItens::PorItem:
        // an item without a lot row is its own lot, named by its product
        return QStringLiteral("coalesce(lo.DESCR, trim(COALESCE(p.DISC1, '')||' '||coalesce(P.UNID1, '')))");
    }
    return QString();
}

bool obra(const RegistroLicitacon &r)
{
    return r.texto("OBRA") == QLatin1String("S");
}
} // namespace

void ExportacaoLicitacon::GeraLOTE()
{
    ArquivoLC a;
    ConsultaItens c;
    c.distinto = true;
    c.colunas = [](RamoItens ramo) {
        return QStringLiteral("l.NUMPRO as NR_LICITACAO, l.ANO as ANO_LICITACAO, ") + SqlModalidade(QStringLiteral("l"))
               + QStringLiteral(" as CD_TIPO_MODALIDADE, ") + SqlTipoDocumento(QStringLiteral("f"))
               + QStringLiteral(" as TP_DOCUMENTO, f.AUDESP_NUMERO as NR_DOCUMENTO, ") + kSqlResultadoLote
               + QStringLiteral(" as TP_RESULTADO_LOTE, ") + SqlLoteRamo(ramo) + QStringLiteral(" as NR_LOTE, ")
               + descricaoLote(ramo) + QStringLiteral(" as DS_LOTE");
    };
    c.juncoesFinais = kJuncoesProduto;
    c.ordenacao = QStringLiteral("1, 2, 7, 4, 5"); // lot by lot, then by supplier
    a.sql = SqlBaseItens(c);
    GeraArquivo(a);
}

void ExportacaoLicitacon::GeraITEM()
{
    ArquivoLC a;
    ConsultaItens c;
    c.colunas = [](RamoItens ramo) {
        return QStringLiteral("l.NUMPRO as NR_LICITACAO, l.ANO as ANO_LICITACAO, ") + SqlModalidade(QStringLiteral("l"))
               + QStringLiteral(" as CD_TIPO_MODALIDADE, ") + SqlTipoDocumento(QStringLiteral("f"))
               + QStringLiteral(" as TP_DOCUMENTO, f.AUDESP_NUMERO as NR_DOCUMENTO, ") + kSqlResultadoLote
               + QStringLiteral(" as TP_RESULTADO_LOTE, ") + SqlLoteRamo(ramo)
               // The status row of a global award is the tender's or the lot's and has no
               // item number in the session: the item's own number stands in for it.
               + QStringLiteral(" as NR_LOTE, coalesce(s.ITEMP, i.ITEM) as NR_ITEM,"
                                " cast(substring(p.DISC1 from 1 for 500) as varchar(500)) as DS_ITEM,"
                                " l.OBRA as OBRA, l.DATAE as DT_REF_VALOR_ESTIMADO,"
                                " p.UNIDTCE as SG_UNIDADE_MEDIDA, ")
               + (ramo == RamoItens::PorItem ? QStringLiteral("case when p.TIPOPRO = 'S' then 'S' else 'M' end")
                                             : QStringLiteral("'E'"))
               + QStringLiteral(" as TP_ORCAMENTO, sum(e.QUAN1) as QT_ITENS, sum(e.VAUN1) as VL_UNITARIO_ESTIMADO,"
                                " sum(e.VATO1) as VL_TOTAL_ESTIMADO");
    };
    c.juncoesFinais = kJuncoesProduto + QLatin1Char(' ') + SqlPedidosMaterial();
    c.agrupamento = QStringLiteral("group by 1,2,3,4,5,6,7,8,9,10,11,12,13");
    c.ordenacao = QStringLiteral("1, 2, 7, 8, 4, 5"); // lot, item, supplier
    a.sql = SqlBaseItens(c);
    GeraArquivo(a);
}

// LOTE.txt as the court reads it: 12 fields.
const LayoutLicitacon &LayoutLOTE()
{
    using namespace campos;
    using T = TipoCampoLC;
    static const LayoutLicitacon layout{FimRegistro::ComSeparador,
        ChaveLicitacao()                                    // 1-3
        + CamposLC{Coluna("NR_LOTE", T::Texto), Coluna("DS_LOTE", T::Texto)} // 4-5
        + Vazios(2)                                         // 6-7
        + CamposLC{
            Coluna("TP_RESULTADO_LOTE", T::Codigo),         // 8
            Coluna("TP_DOCUMENTO", T::TipoDocumento),       // 9
            Coluna("NR_DOCUMENTO", T::Documento),           // 10
            Coluna("TP_DOCUMENTO", T::TipoDocumento, "Tipo do documento (segunda vez)"),   // 11
            Coluna("NR_DOCUMENTO", T::Documento, "Número do documento (segunda vez)"),     // 12
        }};
    return layout;
}

namespace {
// Works items carry a reference date, zero amounts and the estimate's source; other
// items leave those fields empty.
QString dataReferencia(const RegistroLicitacon &r)
{
    return obra(r) ? TextoData(r.valorColuna("DT_REF_VALOR_ESTIMADO")) : QString();
}

QString zeroObra(const RegistroLicitacon &r)
{
    return obra(r) ? QStringLiteral("0,00") : QString();
}

QString umObra(const RegistroLicitacon &r)
{
    return obra(r) ? QStringLiteral("1") : QString();
}

QString cotacaoObra(const RegistroLicitacon &r)
{
    return obra(r) ? QStringLiteral("COTACAO") : QString();
}
} // namespace

// ITEM.txt as the court reads it: 28 fields.
const LayoutLicitacon &LayoutITEM()
{
    using namespace campos;
    using T = TipoCampoLC;
    static const LayoutLicitacon layout{FimRegistro::ComSeparador,
        ChaveLicitacao()                                                 // 1-3
        + CamposLC{
            Coluna("NR_LOTE", T::Texto),                                 // 4
            Coluna("NR_ITEM", T::Texto),                                 // 5
            Coluna("NR_ITEM", T::Texto, "Número do item (segunda vez)"), // 6
            Coluna("DS_ITEM", T::Texto),                                 // 7
            Valor("QT_ITENS"),                                           // 8
            Coluna("SG_UNIDADE_MEDIDA", T::Texto),                       // 9
            Valor("VL_UNITARIO_ESTIMADO"),                               // 10
            Valor("VL_TOTAL_ESTIMADO"),                                  // 11
            Calculado(dataReferencia, T::Data, "DT_REF_VALOR_ESTIMADO"), // 12
            Calculado(zeroObra, T::Valor),                               // 13
        }
        + Vazios()                                                       // 14
        + CamposLC{Calculado(umObra, T::Codigo), Calculado(cotacaoObra, T::Codigo)} // 15-16
        + Vazios(3)                                                      // 17-19
        + CamposLC{
            Calculado(zeroObra, T::Valor),                               // 20
            Calculado(zeroObra, T::Valor),                               // 21
            Coluna("TP_ORCAMENTO", T::Codigo),                           // 22
        }
        + Vazios(2)                                                      // 23-24
        + CamposLC{
            Coluna("TP_DOCUMENTO", T::TipoDocumento),                    // 25
            Coluna("NR_DOCUMENTO", T::Documento),                        // 26
            Coluna("TP_DOCUMENTO", T::TipoDocumento, "Tipo do documento (segunda vez)"), // 27
            Coluna("NR_DOCUMENTO", T::Documento, "Número do documento (segunda vez)"),   // 28
        }};
    return layout;
}

} // namespace licitacon
