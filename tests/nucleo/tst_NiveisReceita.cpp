// The revenue levels of BAL_REC and RECEITA read from one execution of each revenue
// procedure, and the classification of their codes from lookups read once, must give
// what the court's statements give: the union of one select per level and the statements
// per code are kept here as the reference, and both run on the same rows
// (fixtures/niveis_receita_uniao.sql gives the procedures rows chosen by hand), for codes
// of every shape the columns can hold. One mend in both: a prefix test ("like prefix||'%'")
// takes a "%" or "_" of a stored code as that character, not as a wildcard.
#include "BancoTeste.h"
#include "banco/BaseDados.h"
#include "firebird/ParametrosNomeados.h"
#include "ComparaArquivo.h"
#include "texto/CodificacaoAnsi.h"
#include "PainelGravador.h"
#include "siapc/CamposSiapc.h"
#include "siapc/GeraArquivoTXT.h"
#include "siapc/NiveisReceita.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <functional>

namespace {

// ---- The reference: the union of the level selects as the writers sent it.
const QString kRaiz = QStringLiteral("90000.00.00.00.00.00.00");

// Builds the select of level `k`, 1 to 11, for the revenue or the deduction procedure. The pieces
// are joined as plain text, so each ends in a blank, and `filtro` must be empty or begin with its
// own AND. The caller gives the column list and a matching group list.
QString select(const QString &colunas, bool deducao, int k, const QString &filtro, const QString &agrupamento,
               bool filtroAntesDoPrefixo)
{
    const QString n = QStringLiteral("A.N") + QString::number(k);
    // The join with RECDIS gives the entity filter a column to test and drops a row whose FICHA
    // has no allocation there. A deduction's level code carries a 9 that RECTAB does not store, so
    // 91100.00... meets 1100.00... only through '9'||CODRE. The two spellings of the null test
    // mean the same.
    QString sql = colunas + QStringLiteral("FROM ")
                  + (deducao ? QStringLiteral("RECEITA_NIVEL_DEDUCOES_TCE") : QStringLiteral("RECEITA_NIVEL"))
                  + QStringLiteral("(:INICIO, :FIM) A INNER JOIN RECDIS ON RECDIS.FICHA=A.FICHA ")
                  + (deducao ? QStringLiteral("INNER JOIN RECTAB ON '9'||RECTAB.CODRE = ")
                             : QStringLiteral("INNER JOIN RECTAB ON RECTAB.CODRE = "))
                  + n + QLatin1Char(' ')
                  + (k <= 2 ? QStringLiteral("WHERE ") + n + QStringLiteral(" IS NOT NULL ")
                            : QStringLiteral("WHERE NOT ") + n + QStringLiteral(" IS NULL "))
                  + QStringLiteral("AND RECTAB.VALIDO = 'S' ");
    // Only the revenue selects leave out RECTAB codes that begin with 9; in the deduction selects
    // the 9 comes from the join. `filtroAntesDoPrefixo` moves the filter within the text of the
    // statement and does not change which rows pass.
    if (deducao)
        sql += filtro;
    else if (filtroAntesDoPrefixo)
        sql += filtro + QStringLiteral("AND RECTAB.CODRE NOT LIKE '9%' ");
    else
        sql += QStringLiteral("AND RECTAB.CODRE NOT LIKE '9%' ") + filtro;
    // Keeps a code repeated from the level above from counting again. With a null on either side
    // the comparison is unknown and the row drops out of level `k`. Level 1 has nothing above it,
    // and the deductions are not tested, so a repeated deduction code is summed on both levels.
    if (!deducao && k > 1)
        sql += QStringLiteral("AND ") + n + QStringLiteral(" <> A.N") + QString::number(k - 1) + QLatin1Char(' ');
    return sql + QStringLiteral("GROUP BY ") + agrupamento + QLatin1Char(' ');
}

// UNION removes equal rows across the 22 selects. If 1100 is on level 2 of one allocation and
// level 3 of another, both with 10.00, 5.00 and 30.00, one row remains; with different sums there
// are two rows for the same code. No select makes the deductions' root here; `balRecReferencia`
// adds that record.
QString uniaoBalanco(const QString &filtro)
{
    QStringList selects;
    for (int deducao = 0; deducao < 2; ++deducao)
        for (int k = 1; k <= 11; ++k) {
            const QString n = QString::number(k);
            const QString colunas = QStringLiteral("SELECT A.N") + n + QStringLiteral(", A.NOME") + n
                                    + QStringLiteral(", SUM(A.ORCADA_INICIAL), SUM(A.MES), SUM(A.ORCADA_ATUAL) ");
            // The name is part of the group, so one code under two names gives two rows, which
            // ORDER BY 1,2 then sorts by name.
            selects << select(colunas, deducao != 0, k, filtro, QStringLiteral("A.N") + n + QStringLiteral(", A.NOME") + n,
                              false);
        }
    return selects.join(QStringLiteral("UNION ")) + QStringLiteral("ORDER BY 1,2 ");
}

// RECEITA's union: with `soma` the code and the collection of a month, without it the
// code alone (the code list, ordered).
QString uniaoReceita(const QString &filtro, bool soma)
{
    // Without the sum, UNION compares codes alone and a code on several levels comes out once.
    // With it, the same code comes out once per different sum.
    const QString valor = soma ? QStringLiteral(", COALESCE(SUM(A.MES), 0) ") : QStringLiteral(" ");
    QStringList selects;
    for (int k = 1; k <= 11; ++k)
        selects << select(QStringLiteral("SELECT A.N") + QString::number(k) + valor, false, k, filtro,
                          QStringLiteral("A.N") + QString::number(k), true);
    // The root is a constant code, so grouping by column 1 puts every valid level 1 of the
    // deductions in one group: sums of -5.00 and -3.00 give one root row of -8.00. With no such
    // row there is no group, and so no root.
    selects << select(QStringLiteral("SELECT '") + kRaiz + QLatin1Char('\'') + valor, true, 1, filtro,
                      QStringLiteral("1"), true);
    for (int k = 1; k <= 11; ++k)
        selects << select(QStringLiteral("SELECT A.N") + QString::number(k) + valor, true, k, filtro,
                          QStringLiteral("A.N") + QString::number(k), true);
    // The monthly form has no ORDER BY, so whoever compares its rows must sort both sides first.
    return selects.join(QStringLiteral("UNION ")) + (soma ? QString() : QStringLiteral("ORDER BY 1 "));
}

// ---- The reference classification: one statement per code, as the writers sent them.
// The prefix tests take the prefix as it stands (a "%" or "_" of the code escaped).
QString comoPrefixo(int n)
{
    // The backslash must be doubled first; done last, it would also double the ones just put
    // before "%" and "_". With n = 2 the code 1_00.00... gives the pattern 1\_%, which takes
    // 1_10.00... but not 1250.00... A code shorter than n is used whole. The "%" signs beside a
    // quote are not markers for arg(), which fills %1 only.
    return QStringLiteral("like replace(replace(replace(substring(cast(:CODIGO as varchar(30)) from 1 for %1), '\\', "
                          "'\\\\'), '%', '\\%'), '_', '\\_') || '%' escape '\\' ")
        .arg(n);
}

// The first row of a statement as text. `valores` is empty when `tem` is false, so a caller must
// test `tem` before indexing, unless the statement is an aggregate without GROUP BY, which always
// returns one row.
struct Primeira {
    bool tem = false;
    QStringList valores;
};
// Reads only the first row. The lookups sent through here have no ORDER BY, so when several rows
// match, the answer is whichever the engine returns first, and the program has to arrive at that
// same row.
Primeira primeira(fb::Conexao &c, const QString &sql, const fb::ValoresNomeados &valores, int colunas)
{
    const fb::SqlComParametros s = fb::ComParametros(sql, valores);
    fb::Consulta q(c);
    q.abre(s.sql, s.valores);
    Primeira p;
    if (q.fim())
        return p;
    p.tem = true;
    for (int i = 0; i < colunas; ++i)
        p.valores << q.texto(i);
    return p;
}

// What the files say of one code. The "0000" values stay only while no allocation is looked up; a
// lookup that finds nothing replaces them with empty strings. `codigo` is the code to print, which
// for the deductions' root differs from the one read from the union.
struct Classe {
    QString codigo, tipoTce = QStringLiteral("0000"), recurso = QStringLiteral("0000"), tipo, nivel, referencia;
    std::array<Decimal, 6> previsoes;
};

// The length of the prefix that a level's descendants share, dots included: level 02 of 1100.00...
// takes "11", level 05 of 1110.00... takes the 8 characters "1110.00.". The key is the two-digit
// level. Level 11, an empty level and an unknown one give 25, longer than a 22-character code, so
// the whole code is the prefix.
int comprimento(const QString &nivel)
{
    static const QHash<QString, int> k = {{"01", 1}, {"02", 2}, {"03", 3},  {"04", 4},  {"05", 8},
                                          {"06", 11}, {"07", 14}, {"08", 17}, {"09", 20}, {"10", 23}};
    return k.value(nivel, 25);
}

// `condicao` must end in its comparison operator, since the code's parameter is added right after
// it; "9||codre =" lets a deduction's code find the revenue code it comes from.
void leRectab(fb::Conexao &c, Classe &x, const QString &condicao, const QString &codigo)
{
    const Primeira r = primeira(c, QStringLiteral("select TIPO, NIVEL from rectab where ") + condicao + QStringLiteral(" :CODIGO "),
                                {{QStringLiteral("CODIGO"), codigo}}, 2);
    x.tipo = r.tem ? r.valores[0] : QString();
    // A one-digit level gets its zero here ("2" becomes "02"), because `comprimento` looks up two
    // digits and would otherwise fall back to 25. A code that is not in RECTAB is left with an
    // empty type and level, so it is neither "A" nor "S".
    x.nivel = r.tem ? (r.valores[1].size() == 1 ? QLatin1Char('0') + r.valores[1] : r.valores[1]) : QString();
}

// Reads the court type and the resource from the first allocation of the code, whatever its
// entity: the statement has no entity filter. `siapc` chooses the source of the resource: "V"
// builds it from the link's group and code, another value takes FONCODIGO.
void leAlocacao(fb::Conexao &c, Classe &x, const QString &codigo, const QString &siapc)
{
    const Primeira r = primeira(c, (siapc == QLatin1String("V")
                                        ? QStringLiteral("select SUBSTRING(RECDIS.VINGRUPO FROM 3 FOR 1) || RECDIS.VINCODIGO AS RECURSO_VINCULADO, ")
                                        : QStringLiteral("select RECDIS.FONCODIGO AS RECURSO_VINCULADO, "))
                                       + QStringLiteral("RECDIS.TIPO_TCE from recdis where codre = :CODIGO "),
                                {{QStringLiteral("CODIGO"), codigo}}, 2);
    // Finding no allocation clears both fields instead of keeping their "0000", and the file
    // fields are then made from empty text.
    x.tipoTce = r.tem ? r.valores[1] : QString();
    x.recurso = r.tem ? r.valores[0] : QString();
}

// "select * from rectab where codre like prefix||'%' and codre_origem <> codre": the first
// row's CODRE differs from the code.
bool desmembrado(fb::Conexao &c, const QString &codigo, int n)
{
    const Primeira r = primeira(c, QStringLiteral("select CODRE from rectab where codre ") + comoPrefixo(n)
                                       + QStringLiteral(" and codre_origem <> codre "),
                                {{QStringLiteral("CODIGO"), codigo}}, 1);
    // Only the first row decides. If the code is itself split off and comes first, the answer is
    // no, even with other split codes after it under the same prefix. No row at all also means not
    // split.
    return r.tem && r.valores[0] != codigo;
}

// Completes an analytical deduction; other types pass through unchanged. The deduction's court
// code leads to a reference code, and it is the reference that has the allocation. Without a
// reference the deduction becomes synthetic and keeps its "0000" fields.
void deducaoAnalitica(fb::Conexao &c, Classe &x, const QString &siapc)
{
    if (x.tipo != QLatin1String("A"))
        return;
    const Primeira r = primeira(c, QStringLiteral("select CODRE_REF from recorc_deducoes where cod_tce = :CODIGO "),
                                {{QStringLiteral("CODIGO"), x.codigo}}, 1);
    if (!r.tem) {
        x.tipo = QStringLiteral("S");
        return;
    }
    leAlocacao(c, x, r.valores[0], siapc);
    // Kept for `classeDeducao`, which takes the deduction class from the prefix of the reference,
    // not from the printed code.
    x.referencia = r.valores[0];
}

// Classifies a code for BAL_REC. A code that begins with 9000 is looked up as it stands and then
// printed as the root; other codes beginning with 9 are looked up through the revenue code behind
// them. `classificaReceita` has different rules for the root and for levels, so the two results
// cannot be exchanged.
Classe classificaBalRec(fb::Conexao &c, const QString &codre, const QString &siapc)
{
    Classe x;
    x.codigo = codre;
    if (!codre.startsWith(QLatin1Char('9'))) {
        leRectab(c, x, QStringLiteral("codre ="), codre);
    } else if (codre.startsWith(QLatin1String("9000"))) {
        leRectab(c, x, QStringLiteral("codre ="), codre);
        // Replaced only after the lookup, which needs the code as the union gave it. The test for
        // the root further down relies on this value.
        x.codigo = kRaiz;
    } else {
        leRectab(c, x, QStringLiteral("9||codre ="), codre);
    }
    if (!codre.startsWith(QLatin1Char('9'))) {
        // Synthetic codes, and codes not in RECTAB, stop here with type and resource "0000"; only
        // an analytical code can be split or have an allocation read.
        if (x.tipo != QLatin1String("A"))
            return x;
        // A code with split codes under its prefix is written as synthetic and its allocation is
        // not read.
        if (desmembrado(c, x.codigo, comprimento(x.nivel))) {
            x.tipo = QStringLiteral("S");
            return x;
        }
        leAlocacao(c, x, x.codigo, siapc);
        return x;
    }
    // The root leaves before the level is raised and keeps the type and level of its own lookup,
    // both empty if RECTAB does not have the code.
    if (x.codigo == kRaiz)
        return x;
    // In BAL_REC a deduction sits one level below its revenue code: 91100.00... takes level 02
    // from 1100.00... and is written as 03. An empty level converts to 0 and comes out as 01.
    x.nivel = QStringLiteral("%1").arg(x.nivel.toInt() + 1, 2, 10, QLatin1Char('0'));
    deducaoAnalitica(c, x, siapc);
    return x;
}

// PREV_BIM1 to 6 plus the six forecast changes, under the prefix.
void previsoes(fb::Conexao &c, Classe &x, int n, bool deducao)
{
    // Indexed in pairs: bimester `b`, counted from 0, takes months 2b and 2b + 1 of this table, so
    // b = 5 takes November and December.
    static const char *const kMeses[12] = {"VJANEIRO", "VFEVEREIRO", "VMARCO", "VABRIL", "VMAIO", "VJUNHO",
                                           "VJULHO", "VAGOSTO", "VSETEMBRO", "VOUTUBRO", "VNOVEMBRO", "VDEZEMBRO"};
    QStringList colunas;
    for (int b = 0; b < 6; ++b)
        colunas << QStringLiteral("CAST(SUM(%1) AS NUMERIC(14,2)) + CAST(SUM(%2) AS NUMERIC(14,2)) AS PREV_BIM%3")
                       .arg(QLatin1String(kMeses[2 * b]), QLatin1String(kMeses[2 * b + 1]))
                       .arg(b + 1);
    const fb::ValoresNomeados v{{QStringLiteral("CODIGO"), x.codigo}};
    // An aggregate with no GROUP BY returns one row even when no forecast matches, so the six
    // values can be indexed without testing `tem`. For deductions the codes under 9999 are left
    // out, which matters above all for the root, whose prefix is a bare "9".
    const Primeira p = primeira(c, QStringLiteral("select ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" from prerec where codre ")
                                       + comoPrefixo(n) + (deducao ? QStringLiteral("and codre not like '9999%' ") : QString()),
                                v, 6);
    // The changes are chosen by calendar month, counted from 1: b = 0 takes months 1 and 2, b = 5
    // takes 11 and 12. They reach the prefix through the allocation's code in RECDIS, while the
    // forecasts carry the code themselves.
    for (int b = 0; b < 6; ++b) {
        const Primeira a = primeira(c, QStringLiteral("select CAST(SUM(VALOR) AS NUMERIC(14,2)) AS VALOR from RECALP a inner join recdis b on b.ficha = a.ficha where b.codre ")
                                           + comoPrefixo(n)
                                           + QStringLiteral("and extract(month from a.dtlan) in (%1,%2)").arg(2 * b + 1).arg(2 * b + 2),
                                    v, 1);
        x.previsoes[size_t(b)] = Decimal::deTexto(p.valores[b]) + Decimal::deTexto(a.valores[0]);
    }
}

// Classifies a code for RECEITA. Unlike BAL_REC, it leaves a deduction at its revenue code's
// level, always gives the root level 01 and type S, and adds the six forecasts.
Classe classificaReceita(fb::Conexao &c, const QString &codre, const QString &siapc)
{
    Classe x;
    x.codigo = codre;
    const bool deducao = codre.startsWith(QLatin1Char('9'));
    leRectab(c, x, deducao ? QStringLiteral("9||codre =") : QStringLiteral("codre ="), codre);
    // Overrides what the lookup found, if anything: as type S the root skips the reference lookup
    // in `deducaoAnalitica`, and its code selects the one-character prefix for the forecasts.
    if (codre.startsWith(QLatin1String("9000"))) {
        x.codigo = kRaiz;
        x.nivel = QStringLiteral("01");
        x.tipo = QStringLiteral("S");
    }
    if (!deducao) {
        const int n = comprimento(x.nivel);
        // Tested for synthetic codes too, where it changes nothing; the allocation is read only
        // for an analytical code that is not split.
        if (desmembrado(c, x.codigo, n))
            x.tipo = QStringLiteral("S");
        else if (x.tipo == QLatin1String("A"))
            leAlocacao(c, x, x.codigo, siapc);
        // Forecasts are summed for every revenue code, synthetic ones included, under the same
        // prefix length as the split test.
        previsoes(c, x, n, false);
        return x;
    }
    // The forecasts that follow do not depend on the type found here. Their prefix counts the
    // leading 9: 91100.00... on level 02 takes 2 + 1 characters, "911". A code with a dot in fifth
    // place, such as 9100.00..., has only four digits before it, and its forecasts keep their
    // initial value.
    deducaoAnalitica(c, x, siapc);
    // The deductions' root takes every deduction; the other levels one character more than
    // their revenue code's (level 01 too).
    if (x.codigo.mid(4, 1) != QLatin1String("."))
        previsoes(c, x, x.codigo == kRaiz ? 1 : comprimento(x.nivel) + 1, true);
    return x;
}

// The class comes from the deduction's reference: 9530.00... begins with 95 and gives 105,
// 9130.00... gives 101. Revenue codes and synthetic deductions give 000.
QString classeDeducao(const Classe &x)
{
    if (!x.codigo.startsWith(QLatin1Char('9')) || x.tipo == QLatin1String("S"))
        return QStringLiteral("000");
    const QString &r = x.referencia;
    // No prefix in this table begins another, so its order does not affect the result.
    for (const auto &[prefixo, classe] : {std::pair{"991", "109"}, {"91", "101"}, {"92", "102"}, {"93", "102"},
                                          {"95", "105"}, {"96", "106"}, {"98", "108"}})
        if (r.startsWith(QLatin1String(prefixo)))
            return QLatin1String(classe);
    // Reached by a reference outside the table, and by a deduction that never got a reference
    // because RECTAB does not have its code.
    return QStringLiteral("000");
}

// ---- Rows of the procedures.
const char *const R1 = "1000.00.00.00.00.00.00";
const char *const R11 = "1100.00.00.00.00.00.00";
const char *const R111 = "1110.00.00.00.00.00.00";
const char *const R12 = "1200.00.00.00.00.00.00";

// The deduction's form of a revenue code: 1100.00... becomes 91100.00...
QString d(const char *codigo)
{
    return QLatin1Char('9') + QString::fromUtf8(codigo);
}

// A row of a procedure: the levels N1, N2 ... ("" null, "<vazio>" an empty code; "code|name"
// gives the name, "code|" a null one, a bare code the name "NOME code"), the three amounts
// and the date that counts its MES (none: every period).
struct Linha {
    bool deducao;
    int ficha;
    QStringList niveis;
    QString orcada, mes, atual;
    QString data = {};
};
// Works on a copy, so it can wrap a row while a case is being listed. `data` is in ISO form, as
// `insere` parses it.
Linha em(Linha l, const char *data)
{
    l.data = QString::fromLatin1(data);
    return l;
}
using Linhas = QList<Linha>;

Linha r(int ficha, const QStringList &niveis, const char *orcada, const char *mes, const char *atual)
{
    return {false, ficha, niveis, orcada, mes, atual};
}
// The codes are stored as given: the 9 of a deduction must already be there, normally through `d`.
Linha dd(int ficha, const QStringList &niveis, const char *orcada, const char *mes, const char *atual)
{
    return {true, ficha, niveis, orcada, mes, atual};
}

// Adds one row to the table that feeds the procedures. Columns, markers and values grow together,
// and each optional part must add to all three in the same order.
void insere(fb::Conexao &c, const Linha &l)
{
    QString colunas = QStringLiteral("DEDUCAO, FICHA, ORCADA_INICIAL, MES, ORCADA_ATUAL");
    QString marcas = QStringLiteral("?, ?, ?, ?, ?");
    QVariantList valores{l.deducao ? 1 : 0, l.ficha, l.orcada, l.mes, l.atual};
    for (int k = 1; k <= l.niveis.size(); ++k) {
        const QString &nivel = l.niveis.at(k - 1);
        // Leaving the level out of the insert gives a null code and a null name, while the levels
        // after it keep their own numbers.
        if (nivel.isEmpty())
            continue;
        const qsizetype barra = nivel.indexOf(QLatin1Char('|'));
        QString codigo = barra < 0 ? nivel : nivel.left(barra);
        // An empty entry in `niveis` already stands for null, so an empty code needs a marker of
        // its own. It becomes an empty string that is not a null one.
        if (codigo == QLatin1String("<vazio>"))
            codigo = QLatin1String("");
        colunas += QStringLiteral(", N%1, NOME%1").arg(k);
        marcas += QStringLiteral(", ?, ?");
        // With R12 as the code, "1200...|b" gives the name b, "1200...|" a null name, and the bare
        // code the name "NOME 1200...".
        valores << codigo
                << (barra < 0 ? QVariant(QStringLiteral("NOME ") + codigo)
                              : (barra == nivel.size() - 1 ? QVariant() : QVariant(nivel.mid(barra + 1))));
    }
    if (!l.data.isEmpty()) {
        colunas += QStringLiteral(", DATA");
        marcas += QStringLiteral(", ?");
        valores << QDate::fromString(l.data, Qt::ISODate);
    }
    c.executa(QStringLiteral("insert into NIVEIS_TESTE (") + colunas + QStringLiteral(") values (") + marcas
                  + QLatin1Char(')'),
              valores);
}

// ---- Rows of the union as text, for comparing.
QString linhaTexto(const QString &codigo, const std::optional<QString> &nome, const QList<Decimal> &somas)
{
    // Brackets show the trailing blanks.
    QString t = QLatin1Char('[') + codigo + (nome ? QStringLiteral("] [") + *nome + QLatin1Char(']') : QStringLiteral("] <null>"));
    // Amounts are compared as text with two decimals. The code list passes no sums and compares
    // codes alone.
    for (const Decimal &s : somas)
        t += QStringLiteral(" | ") + s.formata(2);
    return t;
}

// Runs a reference statement and turns each row into text in the order the engine returns it.
// `linha` must only read the current row, since the loop advances the query.
QStringList leReferencia(fb::Conexao &c, const QString &sql, const fb::ValoresNomeados &valores,
                         const std::function<QString(fb::Consulta &)> &linha)
{
    const fb::SqlComParametros s = fb::ComParametros(sql, valores);
    fb::Consulta q(c);
    QStringList r;
    for (q.abre(s.sql, s.valores); !q.fim(); q.proxima())
        r << linha(q);
    return r;
}



// ---- The files as the reference gives them: BAL_REC's and RECEITA's records.
QString registroBalRec(const Classe &x, const QList<QVariant> &l)
{
    // In the file a null name and an empty one look the same; the comparison of the union's rows
    // is the one that tells them apart.
    const QString nome = l[1].isNull() ? QString() : l[1].toString();
    const Decimal orcada = l[2].value<Decimal>(), realizada = l[3].value<Decimal>(), atualizada = l[4].value<Decimal>();
    return CampoCodigo(x.codigo, 20) + CampoCodigo(x.tipoTce, 4) + CampoValorComSinal(orcada, 13)
           + CampoValorComSinal(realizada, 13)
           + (x.tipo == QLatin1String("S") ? QStringLiteral("0000") : CampoCodigo(x.recurso, 4)) + CampoTexto(nome, 170)
           + CampoTexto(x.tipo, 1) + CampoCodigo(x.nivel, 2) + classeDeducao(x) + CampoValorComSinal(atualizada, 13);
}

// The classifications of a case's codes, which do not depend on the period or the entity.
using Classes = QHash<QString, Classe>;

// BAL_REC's union as the database returns it: code, name and the three sums.
using LinhasUniao = QList<QList<QVariant>>;
LinhasUniao balancoReferencia(fb::Conexao &c, const QString &filtro, const fb::ValoresNomeados &v)
{
    const fb::SqlComParametros s = fb::ComParametros(uniaoBalanco(filtro), v);
    LinhasUniao linhas;
    fb::Consulta q(c);
    // The positions follow the select of `uniaoBalanco`: code, name, initial budget, collection,
    // updated budget. A null name stays a null QVariant, because the engine groups and orders it
    // apart from an empty one.
    for (q.abre(s.sql, s.valores); !q.fim(); q.proxima())
        linhas << QList<QVariant>{q.texto(0), q.nulo(1) ? QVariant() : QVariant(q.texto(1)), QVariant::fromValue(q.decimal(2)),
                                  QVariant::fromValue(q.decimal(3)), QVariant::fromValue(q.decimal(4))};
    return linhas;
}

QStringList balRecReferencia(fb::Conexao &c, const LinhasUniao &linhas, const QString &siapc, Classes &classes)
{
    // Classifies each code once and keeps the result, as every code costs several statements. The
    // key is the code alone, so one map must not serve two values of `siapc`.
    const auto classifica = [&](const QString &codre) {
        if (!classes.contains(codre))
            classes.insert(codre, classificaBalRec(c, codre, siapc));
        return classes.value(codre);
    };
    QStringList r;
    for (const QList<QVariant> &l : linhas) {
        const QString codre = l[0].toString();
        // The deduction of 1000.00 gives two records: first one for the root, then its own. The
        // root's code comes from changing each 1 to 0, so 91000.00... becomes 90000.00.... It
        // takes the type of the 91000 code, a fixed minus before both amounts, level 01, class 000
        // and a zero updated budget.
        if (codre.left(14).trimmed() == QLatin1String("91000.00.00.00")) {
            const Classe x = classifica(codre);
            r << CampoCodigo(QString(codre).replace(QLatin1Char('1'), QLatin1Char('0')), 20) + CampoCodigo(x.tipoTce, 4)
                     + QLatin1Char('-') + CampoValor(l[2].value<Decimal>(), 12) + QLatin1Char('-')
                     + CampoValor(l[3].value<Decimal>(), 12) + QStringLiteral("0000")
                     + CampoTexto(l[1].isNull() ? QString() : l[1].toString(), 170) + CampoTexto(x.tipo, 1)
                     + QStringLiteral("01000") + CampoZeros(13);
        }
        // Written for each row of the union, so a code with two different sums has two records in
        // BAL_REC.
        r << registroBalRec(classifica(codre), l);
    }
    return r;
}

// `meses`: each month's union as the database returns it, up to the bimester's last month.
using Meses = QList<QList<std::pair<QString, Decimal>>>;
Meses mesesReferencia(fb::Conexao &c, const QString &filtro, const ContextoSiapc &ctx)
{
    // Months always run from January, also when the bimester starts later, and each is queried
    // alone from its first to its last day. Month m is at index m - 1.
    Meses meses;
    const int ano = ctx.ANO.toInt();
    for (int m = 1; m <= ctx.Mes_Fim; ++m) {
        const QDate ini(ano, m, 1);
        const fb::ValoresNomeados v{{QStringLiteral("INICIO"), ini},
                                    {QStringLiteral("FIM"), QDate(ano, m, ini.daysInMonth())},
                                    {QStringLiteral("EMPRESA"), ctx.CodigoEmpresa}};
        const fb::SqlComParametros s = fb::ComParametros(uniaoReceita(filtro, true), v);
        fb::Consulta q(c);
        meses << QList<std::pair<QString, Decimal>>();
        for (q.abre(s.sql, s.valores); !q.fim(); q.proxima())
            meses.last() << std::pair{q.texto(0), q.decimal(1)};
    }
    return meses;
}

// A code's amount in a month is its first row's.
QStringList receitaReferencia(fb::Conexao &c, const QString &filtro, const ContextoSiapc &ctx, const QString &siapc,
                              const Meses &meses, Classes &classes)
{
    // The list of codes covers only the bimester's own period, while the amounts cover every month
    // from January. A code missing from this list has no record, even if an earlier month has an
    // amount for it.
    const fb::ValoresNomeados v{{QStringLiteral("INICIO"), ctx.DtIni},
                                {QStringLiteral("FIM"), ctx.DtFim},
                                {QStringLiteral("EMPRESA"), ctx.CodigoEmpresa}};
    QStringList codigos;
    {
        const fb::SqlComParametros s = fb::ComParametros(uniaoReceita(filtro, false), v);
        fb::Consulta q(c);
        for (q.abre(s.sql, s.valores); !q.fim(); q.proxima())
            codigos << q.texto(0);
    }
    QStringList r;
    for (const QString &codre : codigos) {
        if (!classes.contains(codre))
            classes.insert(codre, classificaReceita(c, codre, siapc));
        const Classe x = classes.value(codre);
        QString t = CampoCodigo(x.codigo, 20) + CampoCodigo(x.tipoTce, 4);
        for (int m = 1; m <= 12; ++m) {
            Decimal valor;
            // The search stops at the first match because the month's union can return a code
            // twice with different sums. Past the last month read, value() returns an empty list
            // and the loop does nothing.
            for (const auto &[codigo, soma] : meses.value(m - 1))
                if (codigo == codre) {
                    valor = soma;
                    break;
                }
            // Months after the bimester are filled with zeros at the same width of 13, so the
            // record keeps its twelve month fields.
            t += m <= ctx.Mes_Fim ? CampoValorComSinal(valor, 13) : CampoZeros(13);
        }
        // A deduction's forecast has a fixed minus followed by a field of 11, in place of the
        // revenue's field of 12.
        for (const Decimal &p : x.previsoes)
            t += codre.startsWith(QLatin1Char('9')) ? QLatin1Char('-') + CampoValor(p, 11) : CampoValor(p, 12);
        r << t + classeDeducao(x) + CampoCodigo(x.recurso, 4);
    }
    return r;
}

// The records of a written file: between the header and the trailer.
QStringList registros(const QString &caminho)
{
    QStringList linhas = DeAnsi(LeArquivo(caminho)).split(QStringLiteral("\r\n"));
    // Text with no line end in it gives a single piece. The marker makes the comparison fail in
    // that case, where an empty list could match a reference that has no records.
    if (linhas.size() < 2)
        return {QStringLiteral("<sem arquivo>")};
    // Relies on the trailer having no line end: header, A, B and trailer make four pieces, and the
    // middle two are the records. With a line end after the trailer, the last piece would be empty
    // and the trailer would be taken for a record.
    return linhas.mid(1, linhas.size() - 2);
}

} // namespace

// Lets QTest::addColumn and QFETCH carry the rows of a case; it has to stand outside the
// namespace.
Q_DECLARE_METATYPE(Linhas)

class TestNiveisReceita : public QObject {
    Q_OBJECT
    QTemporaryDir m_saida;

    // The settings of a run for 2016. The group flag, the entity list and the filter text must
    // agree: a group names entities 1 and 3 in the filter itself, a single entity is bound through
    // :EMPRESA.
    ContextoSiapc contexto(int bimestre, bool grupo) const
    {
        ContextoSiapc c;
        c.ANO = QStringLiteral("2016");
        c.Bimestre = bimestre;
        const PeriodoBimestre p = PeriodoDoBimestre(2016, bimestre);
        c.Mes_Inicio = p.Mes_Inicio;
        c.Mes_Fim = p.Mes_Fim;
        c.DtIni = p.DtIni;
        c.DtFim = p.DtFim;
        c.sDtIni = p.sDtIni;
        c.sDtFim = p.sDtFim;
        c.CaminhoTXT = m_saida.path() + QLatin1Char('/');
        c.CaminhoTXTAnt = m_saida.path() + QLatin1Char('/');
        c.PorGrupo = grupo;
        c.CodigoEmpresa = 1;
        c.Entidades = grupo ? QList<qint64>{1, 3} : QList<qint64>{1};
        c.FILTRO_EMPRESA = grupo ? QStringLiteral(" AND (TABEMPRESA.EMPRESA=1 OR TABEMPRESA.EMPRESA=3)")
                                 : QStringLiteral(" AND TABEMPRESA.EMPRESA = :EMPRESA ");
        c.CNPJ = QStringLiteral("87612826000110");
        c.NOMEENTIDADE = QStringLiteral("PREFEITURA");
        c.TIPO_ENTIDADE = 1;
        return c;
    }

    // The unions and the files of the program against the reference, for an entity (1) and
    // a group (1 and 3), in the first and the sixth bimester.
    void comparaComReferencia()
    {
        fb::Conexao &c = dm->Conexao;
        // Kept across the four runs, since the classification depends on neither entity nor
        // period. There are two maps because BAL_REC and RECEITA classify the same code
        // differently.
        Classes classesBalanco, classesReceita;
        for (const bool grupo : {false, true})
            for (const int bimestre : {1, 6}) {
                const QByteArray onde = QStringLiteral("%1, %2º bimestre").arg(grupo ? QStringLiteral("grupo") : QStringLiteral("entidade")).arg(bimestre).toUtf8();
                const ContextoSiapc ctx = contexto(bimestre, grupo);
                const QString filtro = ctx.FiltroEmpresa(QStringLiteral("RECDIS"));
                const QDate inicioAno(2016, 1, 1);
                // BAL_REC accumulates from 1 January to the end of the bimester, so both runs
                // start on the same day.
                fb::ValoresNomeados valores{{QStringLiteral("INICIO"), inicioAno},
                                            {QStringLiteral("FIM"), ctx.DtFim},
                                            {QStringLiteral("EMPRESA"), 1}};
                // This one object answers the balance, each month and the code list, so the test
                // also covers what one call may leave for the next.
                NiveisReceita niveis(c, filtro, valores);

                // BAL_REC: every row, in order.
                const LinhasUniao linhasBalanco = balancoReferencia(c, filtro, valores);
                QStringList balanco;
                for (const QList<QVariant> &l : linhasBalanco)
                    balanco << linhaTexto(l[0].toString(), l[1].isNull() ? std::nullopt : std::optional<QString>(l[1].toString()),
                                          {l[2].value<Decimal>(), l[3].value<Decimal>(), l[4].value<Decimal>()});
                QStringList novoBalanco;
                for (const NiveisReceita::Linha &l : niveis.balanco(inicioAno, ctx.DtFim, QStringLiteral("cdsBalRec")))
                    novoBalanco << linhaTexto(l.codigo, l.nome, {l.orcada, l.realizada, l.atualizada});
                // The warning must come before the comparison: QCOMPARE leaves the function when
                // it fails, and its message does not say which entity and bimester were running.
                if (novoBalanco != balanco)
                    qWarning("%s", onde.constData());
                QCOMPARE(novoBalanco, balanco);

                // RECEITA's months: the same rows (the union has no order).
                const Meses meses = mesesReferencia(c, filtro, ctx);
                for (int m = 1; m <= ctx.Mes_Fim; ++m) {
                    const QDate ini(2016, m, 1), fim(2016, m, ini.daysInMonth());
                    QStringList mes;
                    for (const auto &[codigo, soma] : meses.at(m - 1))
                        mes << linhaTexto(codigo, std::nullopt, {soma});
                    QStringList novoMes;
                    for (const NiveisReceita::Linha &l : niveis.receita(ini, fim, QStringLiteral("cdsReceita")))
                        novoMes << linhaTexto(l.codigo, l.nome, {l.realizada});
                    // Sorting removes the order but keeps repeated rows, so a row too many or too
                    // few in a month still fails.
                    mes.sort();
                    novoMes.sort();
                    if (novoMes != mes)
                        qWarning("%s, mês %d", onde.constData(), m);
                    QCOMPARE(novoMes, mes);
                }

                // RECEITA's code list: each code once, in the order the database returns it.
                valores[QStringLiteral("INICIO")] = ctx.DtIni;
                // From here the values hold the bimester's period instead of the year so far; the
                // balance, which needed the longer one, has already been read.
                valores[QStringLiteral("FIM")] = ctx.DtFim;
                const QStringList codigos =
                    leReferencia(c, uniaoReceita(filtro, false), valores, [](fb::Consulta &q) { return linhaTexto(q.texto(0), std::nullopt, {}); });
                QStringList novosCodigos;
                for (const QString &codigo : niveis.codigos(ctx.DtIni, ctx.DtFim, QStringLiteral("cdsReceita")))
                    novosCodigos << linhaTexto(codigo, std::nullopt, {});
                // Compared without sorting: unlike the months, the statement orders this list, and
                // the order is part of what is checked.
                QCOMPARE(novosCodigos, codigos);

                // The files: each record as the statements per code classify it.
                for (const QString &siapc : {QStringLiteral("V")}) {
                    ContextoSiapc x = ctx;
                    x.PARAM_SIAPC = siapc;
                    PainelGravador painel;
                    GeraArquivoTXT run(painel, ParametrosTeste());
                    // Both files come from one run, and each pass writes them again under the same
                    // names, so they must be read before the next pass.
                    QCOMPARE(run.ExecutaArquivos(x, {QStringLiteral("BAL_REC.txt"), QStringLiteral("RECEITA.txt")}),
                             ResultadoExportacao::Sucesso);
                    const QStringList balRec = registros(QDir(m_saida.path()).filePath(QStringLiteral("BAL_REC.txt")));
                    // Uses the union's rows read above, so this step tests only the classification
                    // and the layout of the record. The maps are keyed by code alone; another
                    // value in the `siapc` loop would need maps of its own.
                    const QStringList balRecRef = balRecReferencia(c, linhasBalanco, siapc, classesBalanco);
                    if (balRec != balRecRef)
                        qWarning("%s, %s", onde.constData(), qPrintable(siapc));
                    QCOMPARE(balRec, balRecRef);
                    const QStringList receita = registros(QDir(m_saida.path()).filePath(QStringLiteral("RECEITA.txt")));
                    const QStringList receitaRef = receitaReferencia(c, filtro, x, siapc, meses, classesReceita);
                    if (receita != receitaRef)
                        qWarning("%s, %s", onde.constData(), qPrintable(siapc));
                    QCOMPARE(receita, receitaRef);
                }
            }
    }

private Q_SLOTS:
    // QtTest calls init and cleanup around each data row. Several cases insert the same codes and
    // allocations, such as 1500.00... and allocation 10, so they depend on starting from the
    // fixture again.
    void init() { BANCO_TESTE_INIT("niveis_receita_uniao.sql"); }
    void cleanup() { BANCO_TESTE_CLEANUP(); }

    // Each case gives the rows the procedures return and, if needed, the SQL that adds codes,
    // allocations or forecasts. Rows on an allocation are dropped by the union unless RECDIS has
    // it, so a case that uses a new number such as 10 also adds it with `recdis`.
    void igualAUniao_data()
    {
        QTest::addColumn<Linhas>("linhas");
        QTest::addColumn<QStringList>("comandos"); // revenue codes, allocations ... of the case
        // With no origin given, the code is its own origin and does not count as split; another
        // origin, even an empty one, makes it a split code. The level goes in without quotes, so
        // "NULL" gives a null level.
        const auto rectab = [](const QString &codigo, const char *nivel, const char *tipo, const QString &origem = {}) {
            const auto lit = [](const QString &t) { return QLatin1Char('\'') + QString(t).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); };
            // The texts go in through one arg() call, which fills all markers in a single pass. In
            // separate calls the "%00" inside a code such as 1%00.00... could be taken for a
            // marker.
            return QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE, NIVEL, TIPO, VALIDO, CODRE_ORIGEM) VALUES (%1, %2, %3, '%4', 'S', %5)")
                .arg(lit(codigo), lit(QStringLiteral("NOME ") + codigo), QLatin1String(nivel), QLatin1String(tipo),
                     lit(origem.isNull() ? codigo : origem));
        };
        // `vinculo` fills both FONCODIGO and VINCODIGO, and its first character ends VINGRUPO.
        // With "013" the group is 000, and the resource read under "V" is 0 followed by 013, that
        // is 0013.
        const auto recdis = [](int ficha, int empresa, const QString &codigo, const char *tipoTce, const char *vinculo) {
            return QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, FONCODIGO, VINGRUPO, VINCODIGO, TIPO_TCE) "
                                  "VALUES (%1, %2, '%3', '%5', '00%6', '%5', '%4')")
                .arg(ficha)
                .arg(empresa)
                .arg(QString(codigo).replace(QLatin1Char('\''), QStringLiteral("''")), QLatin1String(tipoTce),
                     QLatin1String(vinculo), QString(QLatin1Char(vinculo[0])));
        };
        // Gives the same amount to January, February, November and December: 3 makes a forecast of
        // 6.00 in the first and the sixth bimester. The code is filled in before the amount, so
        // digits after a "%" in it must form a number above 2: in 1%70... arg() still replaces %2,
        // the lower one.
        const auto prerec = [](const QString &codigo, int valor) {
            return QStringLiteral("INSERT INTO PREREC (CODRE, VJANEIRO, VFEVEREIRO, VNOVEMBRO, VDEZEMBRO) VALUES ('%1', %2, %2, %2, %2)")
                .arg(codigo)
                .arg(valor);
        };
        // The same code as R11 for SQL's "=", which ignores trailing blanks, but a different
        // string in C++.
        const QString R11b = QStringLiteral("1100.00.00.00.00.00.00 ");
        struct Caso {
            const char *nome;
            Linhas linhas;
            QStringList comandos = {};
        };
        const QList<Caso> casos = {
            // A level equal to the one above counts once, at the upper level.
            {"nível igual ao de cima",
             {r(1, {R1, R1, R111}, "10.00", "1.00", "11.00"), r(2, {R1, R11, R111}, "20.00", "2.00", "22.00")}},
            // "N2 <> N1" with N1 null leaves the row out of level 2 (and level 3 still counts).
            {"nível de cima nulo",
             {r(1, {"", R11, R111}, "10.00", "1.00", "11.00"), r(2, {R1, "", R111}, "20.00", "2.00", "22.00")}},
            // 1100 on level 2 of one allocation and level 3 of another: two rows, the
            // budgets and the collection ordering them differently.
            {"código em dois níveis, somas diferentes",
             {r(1, {R1, R11}, "10.00", "5.00", "30.00"), r(2, {R1, R12, R11}, "20.00", "1.00", "10.00")}},
            {"código em dois níveis, o nível de cima com o maior orçamento",
             {r(1, {R1, R11}, "20.00", "1.00", "10.00"), r(2, {R1, R12, R11}, "10.00", "5.00", "30.00")}},
            {"código em dois níveis, somas iguais",
             {r(1, {R1, R11}, "10.00", "5.00", "30.00"), r(2, {R1, R12, R11}, "10.00", "5.00", "30.00")}},
            // Same collection, different budgets: one row of RECEITA's union, two of BAL_REC's.
            {"mesma arrecadação, orçamentos diferentes",
             {r(1, {R1, R11}, "10.00", "5.00", "30.00"), r(2, {R1, R12, R11}, "20.00", "5.00", "30.00")}},
            // A regular code beginning with 9 never counts; its deduction does.
            {"códigos começados por 9",
             {r(1, {"9100.00.00.00.00.00.00", R11}, "10.00", "1.00", "10.00"),
              dd(1, {d("9100.00.00.00.00.00.00")}, "-1.00", "-0.50", "-1.00"),
              dd(2, {R1, d(R11)}, "-2.00", "-0.25", "-2.00")}},
            {"códigos inválidos ou fora da tabela",
             {r(1, {R1, "1300.00.00.00.00.00.00", "1400.00.00.00.00.00.00", "5000.00.00.00.00.00.00"}, "10.00", "1.00",
                "10.00"),
              dd(1, {d("1300.00.00.00.00.00.00"), d(R11)}, "-1.00", "-1.00", "-1.00")}},
            // The root's sum on every valid level 1 of a deduction; the deduction 90000.00
            // (of 0000.00) the same code with its own sum.
            {"raiz das deduções e a dedução 90000",
             {dd(1, {d("0000.00.00.00.00.00.00")}, "-5.00", "-5.00", "-5.00"),
              dd(2, {d(R1), d(R11)}, "-3.00", "-3.00", "-3.00")}},
            {"raiz das deduções igual à dedução 90000", {dd(1, {d("0000.00.00.00.00.00.00")}, "-5.00", "-5.00", "-5.00")}},
            // Allocations of entities 1, 2, 3, of none, and one missing from RECDIS.
            {"entidades",
             {r(1, {R1, R11}, "1.00", "1.00", "1.00"), r(3, {R1, R11}, "2.00", "2.00", "2.00"),
              r(4, {R1, R12}, "4.00", "4.00", "4.00"), r(5, {R1, R12}, "8.00", "8.00", "8.00"),
              r(99, {R1}, "16.00", "16.00", "16.00"), dd(3, {d(R1)}, "-1.00", "-1.00", "-1.00"),
              dd(4, {d(R1)}, "-2.00", "-2.00", "-2.00")}},
            // The database's order of codes and of names (a null name first).
            {"ordem dos códigos e dos nomes",
             {r(1, {"1000.00.00.00.00.00.00A"}, "1.00", "1.00", "1.00"), r(1, {"Á100"}, "1.00", "1.00", "1.00"),
              r(1, {"a100"}, "1.00", "1.00", "1.00"), r(1, {"A100"}, "1.00", "1.00", "1.00"),
              r(1, {QStringLiteral("1000.00.00.00.00.00.0\t")}, "1.00", "1.00", "1.00"),
              r(1, {"1000.00.00.00.00.00.0"}, "1.00", "1.00", "1.00"), r(1, {R1, R12 + QStringLiteral("|b")}, "1.00", "1.00", "1.00"),
              r(2, {R1, R12 + QStringLiteral("|")}, "2.00", "2.00", "2.00"),
              r(2, {R1, R12 + QStringLiteral("|Á")}, "3.00", "3.00", "3.00"),
              r(1, {R1, R12 + QStringLiteral("|B")}, "4.00", "4.00", "4.00")}},
            // Amounts of January and of December: the first and the sixth bimester differ.
            {"meses do ano",
             {em(r(1, {R1, R11, R111}, "10.00", "7.00", "10.00"), "2016-01-15"),
              em(r(2, {R1, R12}, "10.00", "3.00", "10.00"), "2016-12-20"),
              em(dd(2, {d(R1), d(R11)}, "-1.00", "-0.50", "-1.00"), "2016-11-30")}},

            // ---- Codes of every shape.
            // A level with trailing blanks joins its RECTAB code ("=" ignores them) and is
            // classified as that code.
            {"brancos no fim do nível",
             {r(1, {R1, R11b, R111}, "10.00", "1.00", "10.00"), dd(2, {d(R1), d("1100.00.00.00.00.00.00  ")}, "-1.00", "-1.00", "-1.00")}},
            // RECTAB's code with trailing blanks, the level without.
            {"brancos no fim do código da tabela",
             {r(10, {R1, "1500.00.00.00.00.00.00"}, "10.00", "1.00", "10.00")},
             {rectab(QStringLiteral("1500.00.00.00.00.00.00 "), "2", "A"), recdis(10, 1, QStringLiteral("1500.00.00.00.00.00.00 "), "0513", "013")}},
            // The same code with and without trailing blanks on two allocations: one group;
            // which of them it shows is the engine's.
            {"mesmo código com e sem brancos no fim",
             {r(1, {R1, R11, R111}, "10.00", "1.00", "10.00"), r(2, {R1, R11b, R12}, "20.00", "2.00", "20.00")}},
            {"mesmo código com e sem brancos, níveis diferentes",
             {r(1, {R1, R11}, "10.00", "1.00", "10.00"), r(2, {R1, R12, R11b}, "20.00", "2.00", "20.00")}},
            {"mesmo nome com e sem brancos no fim",
             {r(1, {R1, R11 + QStringLiteral("|IMPOSTOS")}, "10.00", "1.00", "10.00"),
              r(2, {R1, R11 + QStringLiteral("|IMPOSTOS ")}, "20.00", "2.00", "20.00")}},
            // Leading blanks make another code.
            {"brancos no começo",
             {r(10, {R1, QStringLiteral(" 1500.00.00.00.00.00.00")}, "10.00", "1.00", "10.00"),
              r(11, {R1, QStringLiteral("1500.00.00.00.00.00.00")}, "20.00", "2.00", "20.00")},
             {rectab(QStringLiteral(" 1500.00.00.00.00.00.00"), "2", "A"), rectab(QStringLiteral("1500.00.00.00.00.00.00 x"), "2", "A", QStringLiteral("1")),
              recdis(10, 1, QStringLiteral(" 1500.00.00.00.00.00.00"), "0513", "013"),
              recdis(11, 1, QStringLiteral("1200.00.00.00.00.00.00"), "0512", "012")}},
            // "%" and "_" in stored codes: characters of the code in the prefix tests, which
            // split codes and forecasts they take.
            {"% e _ nos códigos",
             {r(10, {R1, QStringLiteral("1_00.00.00.00.00.00.00"), QStringLiteral("1_10.00.00.00.00.00.00")}, "10.00", "1.00", "10.00"),
              r(11, {R1, QStringLiteral("1%00.00.00.00.00.00.00")}, "20.00", "2.00", "20.00"),
              dd(12, {d(R1), d("1_00.00.00.00.00.00.00")}, "-1.00", "-1.00", "-1.00")},
             {rectab(QStringLiteral("1_00.00.00.00.00.00.00"), "2", "A"), rectab(QStringLiteral("1_10.00.00.00.00.00.00"), "3", "A"),
              rectab(QStringLiteral("1%00.00.00.00.00.00.00"), "2", "A"),
              rectab(QStringLiteral("1250.00.00.00.00.00.00"), "3", "A", QStringLiteral("1200.00.00.00.00.00.00")),
              rectab(QStringLiteral("1_50.00.00.00.00.00.00"), "3", "A", QStringLiteral("x")),
              recdis(10, 1, QStringLiteral("1_10.00.00.00.00.00.00"), "0514", "014"),
              recdis(11, 1, QStringLiteral("1%00.00.00.00.00.00.00"), "0515", "015"),
              recdis(12, 1, QStringLiteral("91_00.00.00.00.00.00.00"), "0516", "016"),
              QStringLiteral("INSERT INTO RECORC_DEDUCOES (CODRE_REF, CODRE, COD_TCE) VALUES ('91_00.00.00.00.00.00.00', '1_00.00.00.00.00.00.00', '91_00.00.00.00.00.00.00')"),
              prerec(QStringLiteral("1_00.00.00.00.00.00.00"), 3), prerec(QStringLiteral("1500.00.00.00.00.00.00"), 5),
              prerec(QStringLiteral("1%70.00.00.00.00.00.00"), 7), prerec(QStringLiteral("91_00.00.00.00.00.00.00"), 11)}},
            // Codes shorter than their level's prefix, an empty one, and ones the level
            // structure does not know (no level, level 12).
            {"códigos curtos, vazio e fora da estrutura",
             {r(10, {QStringLiteral("<vazio>"), QStringLiteral("12"), QStringLiteral("12 "), QStringLiteral("XYZ")}, "10.00", "1.00", "10.00"),
              dd(10, {QStringLiteral("9"), QStringLiteral("912")}, "-1.00", "-1.00", "-1.00")},
             {rectab(QStringLiteral(""), "1", "S"), rectab(QStringLiteral("12"), "6", "A"), rectab(QStringLiteral("XYZ"), "NULL", "A"),
              rectab(QStringLiteral("12 5"), "12", "A", QStringLiteral("")),
              recdis(10, 1, QStringLiteral("XYZ"), "0517", "017"), prerec(QStringLiteral("12"), 13), prerec(QStringLiteral("12 "), 17),
              prerec(QStringLiteral("1"), 19)}},
            // One code on allocations of both entities of the group, with other types and
            // resources: the first allocation's, as the statement reads it.
            {"código repetido em alocações diferentes",
             {r(10, {R1, QStringLiteral("1500.00.00.00.00.00.00")}, "10.00", "1.00", "10.00"),
              r(11, {R1, QStringLiteral("1500.00.00.00.00.00.00")}, "20.00", "2.00", "20.00"),
              r(12, {R1, QStringLiteral("1500.00.00.00.00.00.00 ")}, "40.00", "4.00", "40.00")},
             {rectab(QStringLiteral("1500.00.00.00.00.00.00"), "2", "A"),
              recdis(12, 3, QStringLiteral("1500.00.00.00.00.00.00 "), "0533", "033"),
              recdis(10, 1, QStringLiteral("1500.00.00.00.00.00.00"), "0513", "013"),
              recdis(11, 3, QStringLiteral("1500.00.00.00.00.00.00"), "0523", "023")}},
            // A split code under the prefix of an analytical code that is itself split off:
            // which comes first is the database's (here the code itself: it stays analytical).
            {"códigos desmembrados sob o mesmo prefixo",
             {r(10, {R1, QStringLiteral("1500.00.00.00.00.00.00"), QStringLiteral("1510.00.00.00.00.00.00")}, "10.00", "1.00", "10.00")},
             {rectab(QStringLiteral("1500.00.00.00.00.00.00"), "2", "A", QStringLiteral("1200.00.00.00.00.00.00")),
              rectab(QStringLiteral("1510.00.00.00.00.00.00"), "3", "A", QStringLiteral("1500.00.00.00.00.00.00")),
              recdis(10, 1, QStringLiteral("1510.00.00.00.00.00.00"), "0513", "013")}},
            // A deduction's court code with trailing blanks, two deductions under it.
            {"deduções com brancos no fim",
             {dd(10, {d(R1), d("1500.00.00.00.00.00.00 ")}, "-1.00", "-1.00", "-1.00")},
             {rectab(QStringLiteral("1500.00.00.00.00.00.00"), "2", "A"),
              recdis(10, 1, QStringLiteral("9530.00.00.00.00.00.00"), "0513", "013"),
              recdis(11, 1, QStringLiteral("9130.00.00.00.00.00.00"), "0514", "014"),
              QStringLiteral("INSERT INTO RECORC_DEDUCOES (CODRE_REF, CODRE, COD_TCE) VALUES ('9530.00.00.00.00.00.00', '1500.00.00.00.00.00.00', '91500.00.00.00.00.00.00 ')"),
              QStringLiteral("INSERT INTO RECORC_DEDUCOES (CODRE_REF, CODRE, COD_TCE) VALUES ('9130.00.00.00.00.00.00', '1500.00.00.00.00.00.00', '91500.00.00.00.00.00.00')")}},
        };
        for (const Caso &c : casos)
            QTest::newRow(c.nome) << c.linhas << c.comandos;
    }
    void igualAUniao()
    {
        QFETCH(Linhas, linhas);
        QFETCH(QStringList, comandos);
        fb::Conexao &c = dm->Conexao;
        // The case's codes and allocations go in along with its rows before anything is compared,
        // because the reference and the program both read these tables.
        for (const QString &comando : comandos)
            c.executa(comando);
        for (const Linha &l : linhas)
            insere(c, l);
        // A failed QCOMPARE in there returns only from the helper, so a step added after this call
        // would still run.
        comparaComReferencia();
    }

    // Levels of another collation (case and accents ignored): the program cannot say what
    // the database groups and orders, and asks the statements.
    void colacaoDoBanco()
    {
        fb::Conexao &c = dm->Conexao;
        QFile f(QStringLiteral(RADIV_DIR_TESTES "/nucleo/fixtures/niveis_receita_uniao.sql"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString fixture = QString::fromUtf8(f.readAll());
        // Takes only the part of the fixture that defines the procedures, so its data is not
        // inserted a second time. The 12 added to the length is that of the closing "SET TERM ;
        // ^", which restores the terminator.
        const qsizetype inicio = fixture.indexOf(QLatin1String("SET TERM ^ ;")), fim = fixture.indexOf(QLatin1String("SET TERM ; ^"));
        QString procedimentos = fixture.mid(inicio, fim - inicio + 12);
        // Matches the level columns N1, N2 ... and not the NOME ones, where the N is followed by a
        // letter. It depends on the exact spelling in the fixture; if nothing matched, the
        // collation would stay as it was and the check below would fail.
        procedimentos.replace(QRegularExpression(QStringLiteral("(N\\d+) VARCHAR\\(26\\)")),
                              QStringLiteral("\\1 VARCHAR(26) CHARACTER SET WIN1252 COLLATE WIN_PTBR"));
        c.executaScript(procedimentos);
        // Makes sure the comparison below really runs with a collation the program does not
        // reproduce; otherwise it would repeat the path of the other cases.
        QVERIFY(!NiveisReceita::ColacaoReproduzivel(c));
        // The codes differ only in case or accent, or end in a blank. With case ignored, A100 on
        // level 3 equals a100 on level 2, so "N3 <> N2" is false and the row does not count on
        // level 3.
        for (const Linha &l : {r(1, {R1, "a100", "A100"}, "1.00", "1.00", "1.00"), r(2, {R1, "Á100", R11}, "2.00", "2.00", "2.00"),
                               r(1, {R1, R11 + QStringLiteral(" ")}, "4.00", "4.00", "4.00"),
                               dd(2, {d(R1), d(R11)}, "-1.00", "-1.00", "-1.00")})
            insere(c, l);
        comparaComReferencia();
    }
};

QTEST_GUILESS_MAIN(TestNiveisReceita)
#include "tst_NiveisReceita.moc"
