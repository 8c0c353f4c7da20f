// The court's tables of resources and creditors: RECURSO (2.9), whose four-digit codes the
// movement files write as their resource, and CREDOR (2.10), every registered creditor under
// the code the commitments file writes. Neither depends on the entity or the bimester (only
// their header does) and neither repeats the previous year's file.
#include "siapc/GeraArquivoTXT.h"

namespace {
using enum TipoCampo;

// RECURSO.txt, 244 characters, by resource link (Ctx().PARAM_SIAPC "V"): the code is the third
// character of the group followed by the link, as the movement files build it (the third
// column of the resource kind, the source, is not read under "V").
const LayoutSiapc kRecursoVinculo{
    {Recurso, 4, "VINGRUPO,VINCODIGO,VINCODIGO"},
    {Texto, 80, "VINCODIGONOME"},
    {Texto, 160, "DETALHAMENTO"},
};

// RECURSO.txt by resource source: the description in both text fields.
const LayoutSiapc kRecursoFonte{
    {Codigo, 4, "FONCODIGO"},
    {Texto, 80, "FONCODIGODESC"},
    {Texto, 160, "FONCODIGODESC"},
};

// CREDOR.TXT, 236 characters, one record per row of its row's statement in the file table
// (every creditor of DESFOR by its code). Documents, registrations, postal code and telephones keep
// their digits only; a text without digits (ISENTO) becomes zeros.
const LayoutSiapc kCredor{
    {Codigo, 10, "CODIF"},
    {Texto, 60, "NOME"},
    {Codigo, 14, "INSMF"},
    {Codigo, 15, "INEST"},
    {Codigo, 15, "INSCIM"},
    {Texto, 50, "ENDER"},
    {Texto, 30, "CEPCI"},
    {Texto, 2, "UF"},
    {Codigo, 8, "CEP"},
    {Codigo, 15, "TELEF"},
    {Codigo, 15, "FAX"},
    {Fixo, 2, "01"},
};
} // namespace

// RECURSO by resource link: the widths and kinds are those of the source variant too.
const LayoutSiapc &LayoutRECURSO() { return kRecursoVinculo; }
const LayoutSiapc &LayoutCREDOR() { return kCredor; }

void GeraArquivoTXT::GeraRECURSO()
{
    const bool porVinculo = Ctx().PARAM_SIAPC == QLatin1String("V");
    // Groups 10 and above are the product's own control groups, not court resources. A
    // group that is not a number (empty, or with letters) cannot be compared with 10: it
    // counts as not below 10 and is left out, instead of ending the run with a conversion
    // error.
    const QString sql =
        porVinculo ? QStringLiteral(" SELECT A.VINGRUPO, A.VINCODIGO, A.VINCODIGONOME, "
                                    "COALESCE(A.DETALHAMENTO, A.VINCODIGONOME) AS DETALHAMENTO  FROM VINCODIGO A "
                                    " WHERE CASE WHEN TRIM(A.VINGRUPO) SIMILAR TO '[0-9]+' "
                                    "THEN CAST(TRIM(A.VINGRUPO) AS INTEGER) ELSE 10 END < 10"
                                    " ORDER BY A.VINGRUPO, A.VINCODIGO")
                   : QStringLiteral("SELECT A.FONCODIGO, A.FONCODIGODESC FROM FONCODIGO A  ORDER BY A.FONCODIGO");
    GeraArquivo(sql,
                porVinculo ? kRecursoVinculo : kRecursoFonte);
}
