#pragma once
// The code rules the LICITACON statements share, written once as SQL fragments:
// the modality code, the publication vehicle code, the three document-type variants of a
// person and the item base (tender items with their last session's status, lot, quotation
// and supplier).
// Each statement passes its own table aliases.
#include <QString>
#include <functional>

namespace licitacon {

// CD_TIPO_MODALIDADE: "CHP" for a public call, else the court's code of the tender's
// MODLIC (compared upper-cased), null for any other value. `aliasChamada` holds
// CHAMADAPUB (the tender, or the contract for some contract files), `aliasModlic` MODLIC.
// No ELSE: an empty literal would come back as three blanks (CHAR(3)).
QString SqlModalidade(const QString &aliasChamada, const QString &aliasModlic);
inline QString SqlModalidade(const QString &alias) { return SqlModalidade(alias, alias); }

// TP_VEICULO_PUBLICACAO: the court's code of a publication's vehicle (PUBLICLIC.TIPOPUBL of
// the alias given, compared exactly); null for any other vehicle and for no publication.
QString SqlVeiculoPublicacao(const QString &alias);

// The document type of a person of DESFOR (alias given).
enum class VarianteDocumento {
    Completa,        // J legal entity, F natural person, E foreigner, P otherwise
    SemEstrangeiro,  // J, F, otherwise null (PROPOSTA)
    SemEstrangeiroP, // J, F, otherwise P (CONTRATO, RESPONSAVEL_CON)
};
QString SqlTipoDocumento(const QString &alias, VarianteDocumento variante = VarianteDocumento::Completa);

// The item base: three selects over the tender items joined by "union", ordered by the
// first column (the tender number), then as the statement asks. Aliases: i CADPROLIC,
// l CADLIC, ss CADLIC_SESSAO (the tender's last session), s CADPRO_STATUS, lo CADLOTELIC,
// lid CADPROLIC_DETALHE, cf VCADORC (quotation with a positive price), f DESFOR (the
// quotation's supplier).
enum class RamoItens {
    GlobalSemLotes = 1, // global award, status row of the whole tender
    GlobalPorLotes = 2, // global award, status row of each lot
    PorItem = 3,        // award by item, status row of each item
};

// NR_LOTE of a branch: coalesce(i.LOTELIC, '1'), i.LOTELIC, coalesce(i.LOTELIC, s.ITEMP).
QString SqlLoteRamo(RamoItens ramo);

// The purchase requests of the item's material (alias e: QUAN1, VAUN1, VATO1), summed per
// material, as an inner join on e.CADPRO = i.CADPRO. A sum over the statement's groups gives
// what the requests joined row by row would give, without multiplying every item by its
// material's requests before the other joins and the grouping. Placed among the last joins
// (juncoesFinais), so the engine reaches the items from the tenders' status rows and joins
// the summed requests to them in one pass.
QString SqlPedidosMaterial();

struct ConsultaItens {
    bool distinto = false;
    // The select list of a branch (columns may differ by branch, in number and order they
    // must agree).
    std::function<QString(RamoItens)> colunas;
    QString juncaoItens;   // right after CADPROLIC
    QString juncaoStatus;  // right after CADPRO_STATUS (e.g. the proposals CADPRO_PROPOSTA cpro)
    QString juncoesFinais; // after DESFOR f (CADEST p, CADORC sol, DESDIS fi ...)
    QString agrupamento;   // e.g. "group by 1,2,3,4,5,6,7,8"
    // The whole union's order: by the tender number first, then as the file needs to
    // keep a tender's lines always in the same order (e.g. "1, 2, 7").
    QString ordenacao = QStringLiteral("1");
};
QString SqlBaseItens(const ConsultaItens &consulta);

} // namespace licitacon
