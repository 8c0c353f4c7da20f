/*
 * Builds SQL text for the LICITACON statements; nothing is run here and no state is kept between
 * calls. The small functions each return an expression or join for the aliases in use, and
 * SqlBaseItens assembles the full item query from them and from the caller's ConsultaItens. It
 * goes through the three branches, giving each its own status join and WHERE, and unites the
 * results under one ORDER BY. A branch's lot expression, status join and condition depend on one
 * another and must change together.
 */
#include "licitacon/SqlLicitacon.h"

#include <QStringList>

namespace licitacon {

// For alias b the text begins "case when b.CHAMADAPUB is not null then 'CHP'", followed by one
// WHEN per table row. Any non-null CHAMADAPUB therefore wins over MODLIC.
QString SqlModalidade(const QString &aliasChamada, const QString &aliasModlic)
{
    // Tested from the top; each MODLIC test also asks for no public call.
    static const struct {
        // Must be written in capitals: only the column side goes through upper().
        const char *modlic;
        const char *codigo;
    } tabela[] = {
        {"CCO2", "CNV"}, {"CCO5", "CNV"}, {"TOM3", "TMP"}, {"TOM6", "TMP"}, {"CON4", "CNC"},
        {"CON7", "CNC"}, {"PP01", "PRP"}, {"PE01", "PRE"}, {"IN01", "PRI"}, {"INE9", "PRI"},
        {"LEIL", "LEI"}, {"LE10", "LEI"}, {"CS01", "CNS"}, {"DI01", "PRD"}, {"DI02", "PRD"},
        {"DIS1", "PRD"}, {"DIS8", "PRD"},
    };
    const QString chamada = aliasChamada + QLatin1String(".CHAMADAPUB");
    QString sql = QStringLiteral("case when %1 is not null then 'CHP'").arg(chamada);
    for (const auto &linha : tabela)
        sql += QStringLiteral(" when %1 is null and upper(%2.MODLIC) = '%3' then '%4'")
                   .arg(chamada, aliasModlic, QLatin1String(linha.modlic), QLatin1String(linha.codigo));
    return sql + QLatin1String(" end");
}

// In Completa a null ESTRANGEIRO makes both comparisons unknown, so even CODTIP '01' ends as 'P'.
// The other variants ignore ESTRANGEIRO: a foreigner with CODTIP '01' is 'E' in Completa but 'J'
// there.
QString SqlTipoDocumento(const QString &alias, VarianteDocumento variante)
{
    const QString a = alias + QLatin1Char('.');
    switch (variante) {
    case VarianteDocumento::Completa:
        return QStringLiteral("case when %1ESTRANGEIRO <> 'S' and %1CODTIP = '01' then 'J'"
                              " when %1ESTRANGEIRO <> 'S' and %1CODTIP = '02' then 'F'"
                              " when %1ESTRANGEIRO = 'S' then 'E' else 'P' end")
            .arg(a);
    case VarianteDocumento::SemEstrangeiro:
        return QStringLiteral("case when %1CODTIP = '01' then 'J' when %1CODTIP = '02' then 'F' end").arg(a);
    case VarianteDocumento::SemEstrangeiroP:
        return QStringLiteral("case when %1CODTIP = '01' then 'J' when %1CODTIP = '02' then 'F' else 'P' end")
            .arg(a);
    }
    return QString();
}

QString SqlVeiculoPublicacao(const QString &alias)
{
    return QStringLiteral("case %1.TIPOPUBL when 'Diário Oficial do Estado' then 'E'"
                          " when 'Diário Oficial da União' then 'U'"
                          " when 'Diário Oficial do Município' then 'O'"
                          " when 'Jornal de Grande Circulação' then 'J'"
                          " when 'Jornal Regional' then 'J'"
                          " when 'Quadro de Aviso' then 'M' end")
        .arg(alias);
}

// GlobalPorLotes needs no fallback, because its status join on LOTELIC already drops items without
// a lot. In PorItem an item without a lot uses its session number as the lot.
QString SqlLoteRamo(RamoItens ramo)
{
    switch (ramo) {
    case RamoItens::GlobalSemLotes:
        return QStringLiteral("coalesce(i.LOTELIC, '1')");
    case RamoItens::GlobalPorLotes:
        return QStringLiteral("i.LOTELIC");
    case RamoItens::PorItem:
        return QStringLiteral("coalesce(i.LOTELIC, s.ITEMP)");
    }
    return QString();
}

// Requests of 100 and 50 for one material arrive as a single row with VATO1 150. Being an inner
// join, it drops items whose material has no request.
QString SqlPedidosMaterial()
{
    return QStringLiteral("inner join (select CADPRO, sum(QUAN1) as QUAN1, sum(VAUN1) as VAUN1, sum(VATO1) as VATO1"
                          " from CADPRO group by CADPRO) e on e.CADPRO = i.CADPRO");
}

namespace {
// The status row a branch joins, and its WHERE.
QString statusRamo(RamoItens ramo)
{
    switch (ramo) {
    case RamoItens::GlobalSemLotes:
        return QString();
    case RamoItens::GlobalPorLotes:
        return QStringLiteral(" and s.LOTELIC = i.LOTELIC");
    case RamoItens::PorItem:
        return QStringLiteral(" and s.ITEM = i.ITEM");
    }
    return QString();
}

QString condicaoRamo(RamoItens ramo)
{
    // The tests on s pick the status row: ITEM null or -1 means no item, and LOTELIC null or empty
    // means the whole tender. A null DISCR7 counts as not global and goes to PorItem.
    switch (ramo) {
    case RamoItens::GlobalSemLotes:
        return QStringLiteral("(coalesce(l.DISCR7, '') like '%GLOBAL%') and (coalesce(s.ITEM, -1) = -1)"
                              " and (coalesce(s.LOTELIC, '') = '')");
    case RamoItens::GlobalPorLotes:
        return QStringLiteral("(coalesce(l.DISCR7, '') like '%GLOBAL%') and (coalesce(s.ITEM, -1) = -1)"
                              " and (coalesce(s.LOTELIC, '') <> '')");
    case RamoItens::PorItem:
        // The status row is the item's own (joined on s.ITEM = i.ITEM): asking here for a
        // status row without item, as the global branches do, would leave this branch empty.
        return QStringLiteral("(coalesce(l.DISCR7, '') not like '%GLOBAL%')");
    }
    return QString();
}

// Puts the separating space before an optional piece, so callers pass theirs without one and an
// empty piece adds nothing.
QString juncao(const QString &texto)
{
    return texto.isEmpty() ? QString() : QLatin1Char(' ') + texto;
}
} // namespace

QString SqlBaseItens(const ConsultaItens &c)
{
    QStringList ramos;
    for (const RamoItens ramo : {RamoItens::GlobalSemLotes, RamoItens::GlobalPorLotes, RamoItens::PorItem}) {
        // The inner joins drop tenders without a session or status row. The quotation joins are
        // left joins with the price test in ON, so an unpriced item stays, with a null supplier.
        // juncaoStatus may use i, l, ss and s; juncoesFinais may also use lo, lid, cf and f. The
        // colunas function must be set, since calling an empty one throws.
        QString sql = QLatin1String(c.distinto ? "select distinct " : "select ") + c.colunas(ramo)
                      + QLatin1String(" from CADPROLIC i") + juncao(c.juncaoItens)
                      + QLatin1String(
                          " inner join CADLIC l on l.NUMLIC = i.NUMLIC"
                          " inner join CADLIC_SESSAO ss on ss.NUMLIC = i.NUMLIC and ss.SESSAO ="
                          " (select max(a.SESSAO) from CADLIC_SESSAO a where a.NUMLIC = i.NUMLIC)"
                          " inner join CADPRO_STATUS s on s.NUMLIC = ss.NUMLIC and s.SESSAO = ss.SESSAO")
                      + statusRamo(ramo) + juncao(c.juncaoStatus)
                      + QLatin1String(
                          " left join CADLOTELIC lo on lo.NUMLIC = i.NUMLIC and lo.LOTELIC = i.LOTELIC"
                          " left join CADPROLIC_DETALHE lid on lid.NUMLIC = i.NUMLIC and lid.ITEM_CADPROLIC = i.ITEM"
                          " left join VCADORC cf on cf.ID_CADORC = lid.ID_CADORC and cf.ITEM = lid.ITEMORC"
                          " and (cast(cf.VLRUNI as numeric(18,5)) > 0)"
                          " left join DESFOR f on f.CODIF = cf.CODIF")
                      + juncao(c.juncoesFinais) + QLatin1String(" where ") + condicaoRamo(ramo)
                      + juncao(c.agrupamento);
        ramos << sql;
    }
    // UNION removes equal rows even when distinto is false. The ORDER BY covers the united result,
    // so ordenacao uses column positions and must not be empty.
    return ramos.join(QLatin1String(" union ")) + QLatin1String(" order by ") + c.ordenacao;
}

} // namespace licitacon
