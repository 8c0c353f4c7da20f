// Court files 3.1 and 3.2: the lots and the items of every tender in the database, from
// the item base (global award without lots, global award by lots, award by item), with
// the supplier whose quotation stands behind them and the lot's result; items also with
// their estimated quantities and values.
#include "licitacon/ExportacaoLicitacon.h"
#include "licitacon/LayoutLicitacon.h"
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
    GeraArquivo(a, [](RegistroLicitacon &r) {
        r.chaveLicitacao(); // 1-3
        r.coluna("NR_LOTE");            // 4
        r.coluna("DS_LOTE");            // 5
        r.vazio(2);                     // 6-7
        r.coluna("TP_RESULTADO_LOTE");  // 8
        r.coluna("TP_DOCUMENTO");       // 9
        r.coluna("NR_DOCUMENTO");       // 10
        r.coluna("TP_DOCUMENTO");       // 11
        r.coluna("NR_DOCUMENTO");       // 12
    });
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
    GeraArquivo(a, [](RegistroLicitacon &r) {
        const bool o = obra(r);
        const QString zero = QStringLiteral("0,00");
        r.chaveLicitacao(); // 1-3
        r.coluna("NR_LOTE");                                     // 4
        r.coluna("NR_ITEM");                                     // 5
        r.coluna("NR_ITEM");                                     // 6
        r.coluna("DS_ITEM");                                     // 7
        r.valor("QT_ITENS");                                     // 8
        r.coluna("SG_UNIDADE_MEDIDA");                           // 9
        r.valor("VL_UNITARIO_ESTIMADO");                         // 10
        r.valor("VL_TOTAL_ESTIMADO");                            // 11
        if (o)
            r.data("DT_REF_VALOR_ESTIMADO");                     // 12
        else
            r.vazio();
        r.campo(o ? zero : QString());                           // 13
        r.vazio();                                               // 14
        r.campo(o ? QStringLiteral("1") : QString());            // 15
        r.campo(o ? QStringLiteral("COTACAO") : QString());      // 16
        r.vazio(3);                                              // 17-19
        r.campo(o ? zero : QString());                           // 20
        r.campo(o ? zero : QString());                           // 21
        r.coluna("TP_ORCAMENTO");                                // 22
        r.vazio(2);                                              // 23-24
        r.coluna("TP_DOCUMENTO");                                // 25
        r.coluna("NR_DOCUMENTO");                                // 26
        r.coluna("TP_DOCUMENTO");                                // 27
        r.coluna("NR_DOCUMENTO");                                // 28
    });
}

// LOTE.txt as the court reads it: 12 fields.
const LayoutLicitacon &LayoutLOTE()
{
    using enum TipoCampoLC;
    static const LayoutLicitacon layout{"LOTE.txt", FimRegistro::ComSeparador, {
        {"NR_LICITACAO", Numero}, {"ANO_LICITACAO", Numero}, {"CD_TIPO_MODALIDADE", Codigo},
        {"NR_LOTE", Texto}, {"DS_LOTE", Texto}, {"", Vazio}, {"", Vazio}, {"TP_RESULTADO_LOTE", Codigo},
        {"TP_DOCUMENTO", TipoDocumento}, {"NR_DOCUMENTO", Documento}, {"TP_DOCUMENTO", TipoDocumento},
        {"NR_DOCUMENTO", Documento},
    }};
    return layout;
}

// ITEM.txt as the court reads it: 28 fields.
const LayoutLicitacon &LayoutITEM()
{
    using enum TipoCampoLC;
    static const LayoutLicitacon layout{"ITEM.txt", FimRegistro::ComSeparador, {
        {"NR_LICITACAO", Numero}, {"ANO_LICITACAO", Numero}, {"CD_TIPO_MODALIDADE", Codigo},
        {"NR_LOTE", Texto}, {"NR_ITEM", Texto}, {"NR_ITEM", Texto}, {"DS_ITEM", Texto}, {"QT_ITENS", Valor},
        {"SG_UNIDADE_MEDIDA", Texto}, {"VL_UNITARIO_ESTIMADO", Valor}, {"VL_TOTAL_ESTIMADO", Valor},
        {"DT_REF_VALOR_ESTIMADO", Data}, {"", Valor}, {"", Vazio}, {"", Codigo}, {"", Codigo}, {"", Vazio},
        {"", Vazio}, {"", Vazio}, {"", Valor}, {"", Valor}, {"TP_ORCAMENTO", Codigo}, {"", Vazio},
        {"", Vazio}, {"TP_DOCUMENTO", TipoDocumento}, {"NR_DOCUMENTO", Documento},
        {"TP_DOCUMENTO", TipoDocumento}, {"NR_DOCUMENTO", Documento},
    }};
    return layout;
}

} // namespace licitacon
