// Court files 6.1 and 6.2: the lots and items each contract signed up to the end of the
// period takes from its tender, with quantities and values. The modality comes from the
// tender.
#include "licitacon/ExportacaoLicitacon.h"
#include "licitacon/LayoutLicitacon.h"
#include "licitacon/SqlLicitacon.h"

namespace licitacon {

namespace {
// The contracts signed up to the end of the period with their tender and items.
QString origemItensContrato(const QString &fim)
{
    return QStringLiteral(" from CONTRATOS a"
                          " inner join CADLIC b on b.NUMLIC = a.NUMLIC"
                          " inner join CONTRATOSITEMLICIT c on c.CONTRATO = a.CODIGO"
                          " where a.DTASSI <= ")
           + fim;
}
} // namespace

void ExportacaoLicitacon::GeraLOTE_CON()
{
    ArquivoLC a;
    // Items without lot of one contract add up to one line with an empty lot number.
    a.sql = QStringLiteral("select b.NUMPRO as NR_LICITACAO, b.ANO as ANO_LICITACAO, c.LOTELIC as NR_LOTE,"
                           " substring(a.CODIGO from 1 for 4) as NR_CONTRATO, a.ANO as ANO_CONTRATO, ")
            + SqlModalidade(QStringLiteral("b")) + QStringLiteral(" as CD_TIPO_MODALIDADE, sum(c.VLTOTAL) as VL_LOTE")
            + origemItensContrato(Fim()) + QStringLiteral(" group by 1,2,3,4,5,6");
    GeraArquivo(a);
}

void ExportacaoLicitacon::GeraITEM_CON()
{
    ArquivoLC a;
    a.sql = QStringLiteral("select b.NUMPRO as NR_LICITACAO, b.ANO as ANO_LICITACAO, b.OBRA as OBRA,"
                           " substring(a.CODIGO from 1 for 4) as NR_CONTRATO, a.ANO as ANO_CONTRATO,"
                           " c.ITEM as NR_ITEM, c.LOTELIC as NR_LOTE, c.QTD as QT_ITENS, c.VLUNIT as VL_ITEM,"
                           " c.VLTOTAL as VL_TOTAL_ITEM, ")
            + SqlModalidade(QStringLiteral("b")) + QStringLiteral(" as CD_TIPO_MODALIDADE")
            + origemItensContrato(Fim());
    GeraArquivo(a);
}

// LOTE_CON.txt as the court reads it: 8 fields.
const LayoutLicitacon &LayoutLOTE_CON()
{
    using namespace campos;
    using T = TipoCampoLC;
    static const LayoutLicitacon layout{FimRegistro::ComSeparador,
        ChaveContrato("NR_CONTRATO", "ANO_CONTRATO", true)          // 1-6
        + CamposLC{Coluna("NR_LOTE", T::Texto), Valor("VL_LOTE")}}; // 7-8
    return layout;
}

namespace {
// Works ("S" exactly) carry two zero amounts at the end; other items two empty fields.
QString zeroObraContrato(const RegistroLicitacon &r)
{
    return r.texto("OBRA") == QLatin1String("S") ? QStringLiteral("0,00") : QString();
}
} // namespace

// ITEM_CON.txt as the court reads it: 13 fields.
const LayoutLicitacon &LayoutITEM_CON()
{
    using namespace campos;
    using T = TipoCampoLC;
    static const LayoutLicitacon layout{FimRegistro::ComSeparador,
        ChaveContrato("NR_CONTRATO", "ANO_CONTRATO", true) // 1-6
        + CamposLC{
            Coluna("NR_LOTE", T::Texto),                   // 7
            Coluna("NR_ITEM", T::Texto),                   // 8
            Valor("QT_ITENS"),                             // 9
            Valor("VL_ITEM"),                              // 10
            Valor("VL_TOTAL_ITEM"),                        // 11
            Calculado(zeroObraContrato, T::Valor),         // 12
            Calculado(zeroObraContrato, T::Valor),         // 13
        }};
    return layout;
}

} // namespace licitacon
