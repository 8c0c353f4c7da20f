// The trial balance without closing entries: BAL_VER (1.8), from the monthly balances per
// entity and court account, and, for a group, the control accounts 82111... from the daily
// entries. Read back next year by BVER_ANT.
#include "banco/funcoes.h"
#include "siapc/CamposSiapc.h"
#include "siapc/GeraArquivoTXT.h"

namespace {
using enum TipoCampo;

// Posting flag: "S" for an analytical account (type "A"), otherwise "N".
QString lancamento(const QString &tipo)
{
    // Trimmed before the test, so a padded "A " still gives "S"; an empty or null type gives "N".
    return tipo.trimmed() == QLatin1String("A") ? QStringLiteral("S") : QStringLiteral("N");
}

// Financial/permanent indicator: "F" or "P"; anything else (the "-" of a null) a blank.
QString indicador(const QString &isf)
{
    const QString t = isf.trimmed();
    return t == QLatin1String("F") || t == QLatin1String("P") ? t : QString();
}

// BAL_VER.txt, 261 characters; amounts without sign.
const LayoutSiapc kBalVer{
    {Codigo, 20, "BALCO"},
    {Codigo, 4, "UNIORCAM"},
    {Valor, 13, "SALDO_ANTERIOR_DEVEDOR"},
    {Valor, 13, "SALDO_ANTERIOR_CREDOR"},
    {Valor, 13, "DEBITO"},
    {Valor, 13, "CREDITO"},
    {Valor, 13, "SALDO_ATUAL_DEVEDOR"},
    {Valor, 13, "SALDO_ATUAL_CREDOR"},
    {Texto, 148, "TITCO", RemoveQuebras},
    {Texto, 1, "TIPO"},
    {Codigo, 2, "BALCO", NivelContaReceita}, // the level, "05", "09"
    {Brancos, 1},
    {Texto, 1, "TIPO", lancamento},
    {Texto, 1, "GRUPO"},
    {Texto, 1, "ISF", indicador},
    {Texto, 4, "RECURSO_VINCULADO"},
};

// Only analytical accounts carry the entity's own code. The other accounts share "0000", so
// grouping on this expression merges the rows of several entities into one. It reads the aliases B
// and C, which kJuncoes must bring into the same statement.
const QString kUniOrcam = QStringLiteral("CASE WHEN C.TIPO = 'A' THEN B.TIPO_TCE4 ELSE '0000' END");
// Expects the table of the FROM clause to be called A. Being inner joins, they drop a row whose UG
// is not in TABEMPRESA or whose account is not in CONPLA_TCE.
const QString kJuncoes = QStringLiteral(" INNER JOIN TABEMPRESA B ON B.EMPRESA = A.UG"
                                        " INNER JOIN CONPLA_TCE C ON C.BALCO = A.BALCO ");
// Goes straight after kUniOrcam, since it opens with that column's alias, and ends in a comma, so
// another column must follow. A null ISF becomes "-" here and in the sub-selects, because null =
// null would not match in SQL.
const QString kColunasConta = QStringLiteral(" AS UNIORCAM, A.BALCO, C.TITCO, C.TIPO, C.GRUPO, C.D_C, "
                                             "COALESCE(A.ISF, '-') AS ISF, ");
} // namespace

const LayoutSiapc &LayoutBAL_VER() { return kBalVer; }

// Builds a single statement for either kind of run. Without a group, both halves of the union read
// the monthly balances; with one, the second half reads the daily entries. Grouping and ordering
// go by column position, so a column added or moved before the balances changes their meaning: in
// the group form, ORDER BY 3,9,2 means BALCO, RECURSO_VINCULADO, UNIORCAM.
void GeraArquivoTXT::GeraBAL_VER()
{
    // The same entity filter is needed twice, for alias B in the outer select and X in the
    // sub-selects; without the inner one, the balances would include entities outside the run. Its
    // text must be empty or bring its own AND, as it is appended directly to a condition.
    const QString filtroExterno = Ctx().FiltroEmpresa(QStringLiteral("B"));
    const QString filtroInterno = Ctx().FiltroEmpresa(QStringLiteral("X"));
    const QString mesFim = QString::number(Ctx().Mes_Fim);

    // The sum of the non-negative (">=") or negative ("<") balances of the account in one
    // month over the run's entities, for the same indicator; in a group only those of
    // the same budget-unit code.
    const auto saldo = [&](const QString &coluna, const QString &comparacao, int mes) {
        // The sign is tested row by row before summing, so balances of 100 and -30 give 100 for
        // ">=" and -30 for "<", not 70. With no matching row the sum is null, hence the COALESCE.
        // The "<" result is zero or negative, and callers multiply it by -1.
        QString s = QStringLiteral("(SELECT COALESCE(SUM(Z.") + coluna
                    + QStringLiteral("),0) FROM conpla_tce_mes Z INNER JOIN TABEMPRESA X ON X.empresa = Z.ug ");
        if (Ctx().PorGrupo)
            s += QStringLiteral("INNER JOIN CONPLA_TCE Y ON Y.BALCO = Z.BALCO ");
        s += QStringLiteral("WHERE Z.balco = A.balco ") + filtroInterno + QStringLiteral(" AND Z.") + coluna
             + comparacao + QStringLiteral(" 0.00 AND Z.mes IN (") + QString::number(mes)
             + QStringLiteral(") AND COALESCE(Z.ISF, '-') = COALESCE(A.ISF, '-')");
        // Repeats the CASE of kUniOrcam on the inner aliases, with Y joined above to supply the
        // account type. Without it, every budget-unit row of an analytical account would show the
        // total of the whole group. For other accounts both sides are "0000", so all the run's
        // entities add up.
        if (Ctx().PorGrupo)
            s += QStringLiteral(" AND CASE WHEN Y.TIPO = 'A' THEN X.TIPO_TCE4 ELSE '0000' END = ") + QLatin1Char(' ')
                 + kUniOrcam + QLatin1Char(' ');
        return s + QLatin1Char(')');
    };

    QString sql;
    if (!Ctx().PorGrupo) {
        // Cumulative from January and not netted: the previous balance is January's
        // opening, debtor and creditor are the sums of the positive and negative balances.
        const auto select = [&](const QString &recurso, const QString &contas) {
            // `recurso` is written as a literal and `contas` must begin with AND and end with a
            // blank. Debits and credits are summed over all the months read, whereas the balances
            // come from sub-selects fixed on one month, so they do not grow with the number of
            // months.
            return QStringLiteral("SELECT ") + kUniOrcam + kColunasConta + QLatin1Char('\'') + recurso
                   + QStringLiteral("' AS RECURSO_VINCULADO, ") + saldo(QStringLiteral("saldo_inicial"), QStringLiteral(" >="), 1)
                   + QStringLiteral(" AS SALDO_ANTERIOR_DEVEDOR, ")
                   + saldo(QStringLiteral("saldo_inicial"), QStringLiteral(" <"), 1)
                   + QStringLiteral(" * -1 AS SALDO_ANTERIOR_CREDOR, SUM(A.DEBIT) AS DEBITO, SUM(A.CREDI) AS CREDITO, ")
                   + saldo(QStringLiteral("saldo_final"), QStringLiteral(" >="), Ctx().Mes_Fim)
                   + QStringLiteral(" AS SALDO_ATUAL_DEVEDOR, ")
                   + saldo(QStringLiteral("saldo_final"), QStringLiteral(" <"), Ctx().Mes_Fim)
                   + QStringLiteral(" * -1 AS SALDO_ATUAL_CREDOR FROM CONPLA_TCE_MES A") + kJuncoes
                   + QStringLiteral("WHERE (A.CREDI <> 0 OR A.DEBIT <> 0 OR A.SALDO_FINAL <> 0) "
                                    "AND (A.MES >= 1  AND A.MES <= ")
                   + mesFim + QStringLiteral(") ") + contas + filtroExterno
                   + QStringLiteral(" GROUP BY 1,2,3,4,5,6,7,8,9");
        };
        // The two account patterns exclude each other, so an account appears under only one
        // resource code.
        sql = select(QStringLiteral("0000"), QStringLiteral("AND A.BALCO NOT LIKE '82111%' ")) + QStringLiteral(" UNION ")
              + select(QStringLiteral("0001"), QStringLiteral("AND A.BALCO LIKE '82111%' "));
    } else {
        // The bimester's own months, netted per budget-unit code over the group's entities.
        const auto devedor = [&](const QString &coluna, int mes) {
            // With sums of 100 and -30, 100 > 30 holds and the debtor balance is 70, while
            // `credor` gives 0.00. The sub-select texts are repeated in the condition and in the
            // result because SQL has no variable to hold them here.
            const QString p = saldo(coluna, QStringLiteral(" >="), mes);
            const QString n = saldo(coluna, QStringLiteral(" <"), mes);
            return QStringLiteral("CASE WHEN ") + p + QStringLiteral(" > ") + n + QStringLiteral(" * -1 THEN ") + p
                   + QStringLiteral(" - (") + n + QStringLiteral(" * -1) ELSE 0.00 END");
        };
        const auto credor = [&](const QString &coluna, int mes) {
            // The mirror of `devedor`: 20 and -50 give a creditor balance of 30. Equal sums fall
            // here through ">=" and give zero, so at most one side is non-zero.
            const QString p = saldo(coluna, QStringLiteral(" >="), mes);
            const QString n = saldo(coluna, QStringLiteral(" <"), mes);
            return QStringLiteral("CASE WHEN ") + n + QStringLiteral(" * -1 >= ") + p + QStringLiteral(" THEN (") + n
                   + QStringLiteral(" * -1) - ") + p + QStringLiteral(" ELSE 0.00 END");
        };
        // Debits or credits of the same entity, account, resource source and indicator in
        // the daily entries of the months `meses` (a condition on the month number).
        const auto diario = [&](const QString &coluna, const QString &meses) {
            // `meses` completes the comparison and so must start with an operator. A null source
            // counts as "0000" on both sides, otherwise entries without a source would match
            // nothing.
            return QStringLiteral("(SELECT COALESCE(SUM(X.") + coluna
                   + QStringLiteral("), 0.00) FROM CONDIA_TCE X WHERE X.BALCO LIKE '82111%' AND EXTRACT(MONTH FROM X.DATAE) ")
                   + meses
                   + QStringLiteral(" AND X.BALCO = A.BALCO AND X.UG = A.UG"
                                    " AND COALESCE(X.FONCODIGO, '0000') = COALESCE(A.FONCODIGO, '0000')"
                                    " AND COALESCE(X.ISF, '-') = COALESCE(A.ISF, '-'))");
        };
        const auto saldoDiario = [&](const QString &meses, bool devedora) {
            // The balance is rebuilt from the movements: debits of 500 and credits of 800 give
            // 0.00 as debtor and 300 as creditor.
            const QString d = diario(QStringLiteral("DEBIT"), meses);
            const QString c = diario(QStringLiteral("CREDI"), meses);
            return devedora ? QStringLiteral("CASE WHEN ") + d + QStringLiteral(" > ") + c + QStringLiteral(" THEN ") + d
                                  + QStringLiteral(" - ") + c + QStringLiteral(" ELSE 0.00 END")
                            : QStringLiteral("CASE WHEN ") + d + QStringLiteral(" <= ") + c + QStringLiteral(" THEN ") + c
                                  + QStringLiteral(" - ") + d + QStringLiteral(" ELSE 0.00 END");
        };
        const QString mesInicio = QString::number(Ctx().Mes_Inicio);
        // For months 3 and 4 the conditions are "< 3", "<= 4" and "IN (3, 4)". In a period
        // starting in January, "< 1" matches no entry and the previous balances are zero. The IN
        // names just the first and last months, so it covers a period of one or two months.
        const QString antes = QStringLiteral("< ") + mesInicio;
        const QString ate = QStringLiteral("<= ") + mesFim;
        const QString noBimestre = QStringLiteral("IN (") + mesInicio + QStringLiteral(", ") + mesFim + QLatin1Char(')');

        // The UG of the consolidated rows is empty; the daily entries keep theirs.
        sql = QStringLiteral("SELECT '' AS UG, ") + kUniOrcam + kColunasConta
              + QStringLiteral("'0000' AS RECURSO_VINCULADO, ") + devedor(QStringLiteral("saldo_inicial"), Ctx().Mes_Inicio)
              + QStringLiteral(" AS SALDO_ANTERIOR_DEVEDOR, ") + credor(QStringLiteral("saldo_inicial"), Ctx().Mes_Inicio)
              + QStringLiteral(" AS SALDO_ANTERIOR_CREDOR, SUM(A.DEBIT) AS DEBITO, SUM(A.CREDI) AS CREDITO, ")
              + devedor(QStringLiteral("saldo_final"), Ctx().Mes_Fim) + QStringLiteral(" AS SALDO_ATUAL_DEVEDOR, ")
              + credor(QStringLiteral("saldo_final"), Ctx().Mes_Fim)
              + QStringLiteral(" AS SALDO_ATUAL_CREDOR FROM  CONPLA_TCE_MES A ") + kJuncoes + QStringLiteral("WHERE (A.MES >= ")
              + mesInicio + QStringLiteral("  AND A.MES <= ") + mesFim
              + QStringLiteral(") AND ((A.BALCO NOT LIKE '82111%') OR (A.BALCO = '821110000000000')) ") + filtroExterno
              + QStringLiteral(" GROUP BY 1,2,3,4,5,6,7,8,9")
              + QStringLiteral(" UNION SELECT A.UG, ") + kUniOrcam + kColunasConta
              + QStringLiteral("COALESCE(A.FONCODIGO, '0000') AS RECURSO_VINCULADO, ") + saldoDiario(antes, true)
              + QStringLiteral(" AS SALDO_ANTERIOR_DEVEDOR, ") + saldoDiario(antes, false)
              + QStringLiteral(" AS SALDO_ANTERIOR_CREDOR, ") + diario(QStringLiteral("DEBIT"), noBimestre)
              + QStringLiteral(" AS DEBITO, ") + diario(QStringLiteral("CREDI"), noBimestre)
              + QStringLiteral(" AS CREDITO, ") + saldoDiario(ate, true) + QStringLiteral(" AS SALDO_ATUAL_DEVEDOR, ")
              + saldoDiario(ate, false) + QStringLiteral(" AS SALDO_ATUAL_CREDOR FROM CONDIA_TCE A") + kJuncoes
              + QStringLiteral("WHERE A.BALCO LIKE '82111%' ") + filtroExterno
              + QStringLiteral(" GROUP BY 1,2,3,4,5,6,7,8,9 ORDER BY 3,9,2");
    }

    // The column aliases of both forms must keep the names used in kBalVer. UG and D_C are
    // selected but have no field in the layout.
    GeraArquivo(sql, kBalVer);
}
