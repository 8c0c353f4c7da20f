/*
 * Supplies what a grid of materials needs: the filter choices, the query behind them, the help
 * text on units of measure and the grid's columns. The pieces are tied by position and by name: a
 * filter choice's index picks the column ComandoMateriais searches, and the grid's fields are the
 * columns that query returns.
 */
#include "CadastroMaterial.h"

// The order matters: it is the order of colunas in ComandoMateriais, so a change here needs the
// same change there.
QStringList ItensFiltroMaterial()
{
    return {QStringLiteral("Cód.Material"), QStringLiteral("Descrição"), QStringLiteral("UN")};
}

namespace {
// LIKE's wildcards and its escape character, taken literally.
QString escapaLike(const QString &texto)
{
    QString r;
    r.reserve(texto.size() * 2);
    for (const QChar c : texto) {
        // The escape character must itself be escaped, or a backslash typed by the user would
        // swallow the character after it. "50%" becomes "50\%" and matches only a real percent
        // sign.
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            r += QLatin1Char('\\');
        r += c;
    }
    return r;
}
} // namespace

// Only a column name from the fixed list enters the SQL; the user's text travels as a parameter.
// An empty text or an item outside 0 to 2 adds no filter.
void ComandoMateriais(int item, const QString &texto, QString &sql, QVariantList &parametros)
{
    static const char *const colunas[] = {"P.CADPRO", "P.DISC1", "P.UNID1"};
    // EXISTS keeps a material to one row however many CADPROLIC rows it has; a join would repeat
    // it.
    sql = QStringLiteral("SELECT P.CADPRO, P.DISC1, P.UNID1, P.unidTCE FROM CADEST P "
                         "WHERE EXISTS (SELECT L.CADPRO FROM CADPROLIC L WHERE L.CADPRO = P.CADPRO) ");
    // Leaves one value when the filter adds its '?' and none otherwise, so the list always matches
    // the statement.
    parametros.clear();
    if (!texto.isEmpty() && item >= 0 && item <= 2) {
        // The pattern is cast to a generous length: a bound LIKE pattern would otherwise
        // take the column's length and a long text would not fit.
        sql += QStringLiteral(" AND %1 like CAST(? AS VARCHAR(4200)) ESCAPE '\\' ")
                   .arg(QLatin1String(colunas[item]));
        // The text is escaped before the outer wildcards are added, so those two keep their
        // meaning and the text is found anywhere in the column.
        parametros << QVariant(QLatin1Char('%') + escapaLike(texto) + QLatin1Char('%'));
    }
    sql += QStringLiteral(" ORDER BY P.DISC1 ");
}

// The first two entries are instructions, not units. Each of the others is the code, a blank and
// its meaning in parentheses; the longest codes, such as SECAO, have five characters.
QStringList TextoUnidadesMedida()
{
    return {QStringLiteral("Unidade de Medida. Informar a sigla de acordo com os valores"),
            QStringLiteral("abaixo disponíveis. "),
            QStringLiteral("BG (bisnaga)"),
            QStringLiteral("CAP (cápsula)"),
            QStringLiteral("CJ (conjunto)"),
            QStringLiteral("COM (comprimido)"),
            QStringLiteral("CX (caixa)"),
            QStringLiteral("DIA (dia)"),
            QStringLiteral("DRG (drágea)"),
            QStringLiteral("DZ (dúzia)"),
            QStringLiteral("EMB (embalagem)"),
            QStringLiteral("ENV (envelope)"),
            QStringLiteral("FD (fardo)"),
            QStringLiteral("FR (frasco)"),
            QStringLiteral("G (grama)"),
            QStringLiteral("GAL (galão)"),
            QStringLiteral("H (hora)"),
            QStringLiteral("KG (quilograma)"),
            QStringLiteral("KIT (kit)"),
            QStringLiteral("KM (quilômetro)"),
            QStringLiteral("KM2 (quilômetro quadrado)"),
            QStringLiteral("KWH (quilowatt-hora)"),
            QStringLiteral("L (litro)"),
            QStringLiteral("LT (lata)"),
            QStringLiteral("M (metro)"),
            QStringLiteral("M2 (metro quadrado)"),
            QStringLiteral("M3 (metro cúbico)"),
            QStringLiteral("M3XKM (cubico.quilometro)"),
            QStringLiteral("MES (mês)"),
            QStringLiteral("MIL (milheiro)"),
            QStringLiteral("PAC (pacote)"),
            QStringLiteral("PAR (par)"),
            QStringLiteral("PC (peça)"),
            QStringLiteral("RL (rolo)"),
            QStringLiteral("SC (saco)"),
            QStringLiteral("SECAO (seção)"),
            QStringLiteral("T (tonelada)"),
            QStringLiteral("TB (tubo)"),
            QStringLiteral("TXKM (Tonelada.quilometro)"),
            QStringLiteral("UN (unidade)"),
            QStringLiteral("UNMES (unidade.mês)"),
            QStringLiteral("VD (vidro)")};
}

// Changes only a to z: "seção" becomes "SEçãO". Accented letters stay as they are and the length
// never changes, unlike with QString::toUpper().
QString MaiusculasAZ(const QString &texto)
{
    QString r = texto;
    for (QChar &c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return r;
}

void ConfiguraGradeMateriais(GradeEditavel &grade)
{
    grade.defineTabela(QStringLiteral("CADEST"));
    grade.defineColunaEditavel(QStringLiteral("UNIDTCE"), 5);
    // The fields follow the order of the SELECT in ComandoMateriais. UNIDTCE is the one set as
    // editable above; SQL ignores the letter case that differs from unidTCE there.
    grade.defineColunas({{QStringLiteral("CADPRO"), QStringLiteral("Cód.Material"), 90},
                         {QStringLiteral("DISC1"), QStringLiteral("Descrição"), 285},
                         {QStringLiteral("UNID1"), QStringLiteral("UN"), 43},
                         {QStringLiteral("UNIDTCE"), QStringLiteral("Unid. Medida TCE"), 110}});
}
