// The budget-expense files of the allocations and their credit movements: BAL_DESP (1.6),
// the expense balance from 1 January, and DECRETO (1.7), the credits that decrees opened
// or annulled.
#include "siapc/GeraArquivoTXT.h"
#include "siapc/RegistrosSiapc.h"

namespace {
using enum TipoCampo;

// BAL_DESP.txt, 213 characters. Every amount without sign: reductions and transfers out,
// negative sums, are written as their absolute values; a null sum as thirteen zeros.
const LayoutSiapc kBalDesp{
    {Codigo, 2, "ORGAO"},
    {Codigo, 2, "UNIDADE"},
    {Codigo, 2, "FUNCAO"},
    {Codigo, 3, "SUBFUNCAO"},
    {Codigo, 4, "PROGRAMA"},
    {Zeros, 3},
    {Codigo, 5, "PROJATIV"},
    {Codigo, 6, "CATEC"},
    {Recurso, 4, "VINGRUPO,VINCODIGO,FONTE"},
    {Valor, 13, "DOTAC"},
    {Zeros, 13},
    {Valor, 13, "SUPLPOSITIVO"},
    {Valor, 13, "SUPLESPECIAL"},
    {Valor, 13, "SUPLEXTRA"},
    {Valor, 13, "SUPLNEGATIVO"},
    {Valor, 13, "REMANEJAPOSITIVO"},
    {Valor, 13, "REMANEJANEGATIVO"},
    {Valor, 13, "EMPENHADO"},
    {Valor, 13, "LIQUIDADO"},
    {Valor, 13, "PAGO"},
    {Zeros, 13},
    {Zeros, 13},
    {Zeros, 13},
};

// DECRETO.txt, 84 characters.
const LayoutSiapc kDecreto{
    {Texto, 20, "LEI"},
    {DataCodigo, 8, "DTLEI"},
    {Texto, 20, "DECRETO"},
    {DataCodigo, 8, "DTLAN"},
    {Valor, 13, "CREDITO"},
    {Valor, 13, "DEBITO"},
    {Codigo, 1, "TIPO"},
    {Codigo, 1, "RECURSO"},
};

// The allocation keys that tie a sub-select to the outer row: organ to project of the
// allocation y; the element and the resource link of `origem` (the commitment x, or the
// allocation y for the credit movements); the resource source of y.
QString chavesDotacao(const QString &origem)
{
    const QString o = origem + QLatin1Char('.');
    return QStringLiteral(" and y.ORGAO = a.ORGAO and y.UNIDADE = a.UNIDADE and y.FUNCAO = a.FUNCAO"
                          " and y.SUBFUNCAO = a.SUBFUNCAO and y.PROGRAMA = a.PROGRAMA and y.PROJATIV = a.PROJATIV and ")
           + o + QStringLiteral("CATEGORIA||") + o + QStringLiteral("GRUPO||") + o + QStringLiteral("MODALIDADE||") + o
           + QStringLiteral("ELEMENTO = a.CATEGORIA||a.GRUPO||a.MODALIDADE||a.ELEMENTO and ") + o
           + QStringLiteral("VINGRUPO = a.VINGRUPO and ") + o + QStringLiteral("VINCODIGO = a.VINCODIGO")
           + QStringLiteral(" and y.FONCODIGO = a.FONCODIGO");
}

const QString kSemReforco = QStringLiteral(" and not y.EXTRA = 'S' and ((x.REFORCO <> 'S') OR (x.REFORCO IS NULL))");
} // namespace

const LayoutSiapc &LayoutBAL_DESP() { return kBalDesp; }
const LayoutSiapc &LayoutDECRETO() { return kDecreto; }

void GeraArquivoTXT::GeraBAL_DESP()
{
    // The period starts on 1 January of the year being exported; payments count only
    // after that day.
    const QString inicio = QStringLiteral(":INICIO_ANO");
    const QString fim = QStringLiteral(":FIM");
    const QString chavesEmpenho = chavesDotacao(QStringLiteral("x"));
    const QString chavesCredito = chavesDotacao(QStringLiteral("y"));

    // A sum over the commitments (DESPES x), their settlements or their payments (z).
    // The dates are compared as expressions (+ 0), which no index serves: the engine then
    // reaches the rows through the allocation's keys and FICHA, instead of walking the
    // whole year's date index once per record (minutes on a large municipality).
    const auto movimento = [&](const QString &soma, const QString &origem, const QString &data,
                               const QString &aPartir, const QString &naoZero, const QString &coluna) {
        const QString d = data + QStringLiteral(" + 0");
        return QStringLiteral("coalesce((select sum(cast(") + soma + QStringLiteral(" as numeric(14,2))) from ") + origem
               + QStringLiteral(" inner join DESDIS y on y.FICHA = x.FICHA where ") + d + aPartir + inicio
               + QStringLiteral(" and ") + d + QStringLiteral("<=") + fim + QStringLiteral(" and ") + naoZero
               + kSemReforco + chavesEmpenho + QStringLiteral("), 0.00) as ") + coluna;
    };
    // A sum of the credit movements (DESALD x) of the allocations y.
    const auto credito = [&](const QString &condicao, const QString &coluna) {
        return QStringLiteral("coalesce((select sum(x.VALOR) from DESALD x inner join DESDIS y on y.FICHA = x.FICHA"
                              " where x.DTLAN>= ")
               + inicio + QStringLiteral(" and x.DTLAN<=") + fim + QStringLiteral(" and ") + condicao + chavesCredito
               + QStringLiteral("), 0.00) as ") + coluna;
    };

    const QString sql =
        QStringLiteral("select a.ORGAO, a.UNIDADE, a.FUNCAO, a.SUBFUNCAO, a.PROGRAMA, a.PROJATIV, "
                       "a.CATEGORIA||a.GRUPO||a.MODALIDADE||a.ELEMENTO as CATEC, a.VINGRUPO, a.VINCODIGO, "
                       "a.FONCODIGO as FONTE, sum(a.DOTAC) as DOTAC, sum(a.ALTDO) as ALTDO, ")
        + movimento(QStringLiteral("x.VADEM"), QStringLiteral("DESPES x"), QStringLiteral("x.DATAE"),
                    QStringLiteral(">= "), QStringLiteral("(x.VADEM <> 0.00)"), QStringLiteral("EMPENHADO"))
        + QStringLiteral(", ")
        + movimento(QStringLiteral("z.VADEM"),
                    QStringLiteral("VIEWLIQ z inner join DESPES x on x.PKEMP = z.PKEMP"), QStringLiteral("z.DATAE"),
                    QStringLiteral(">= "), QStringLiteral("(z.VADEM <> 0.00)"), QStringLiteral("LIQUIDADO"))
        + QStringLiteral(", ")
        + movimento(QStringLiteral("z.VAPAG"),
                    QStringLiteral("VIEWVAPAG z inner join DESPES x on x.PKEMP = z.PKEMP"), QStringLiteral("z.DTPAG"),
                    QStringLiteral("> "), QStringLiteral("(z.VAPAG <> 0.00)"), QStringLiteral("PAGO"))
        + QStringLiteral(", ")
        + credito(QStringLiteral("(((x.IE = 1 or x.IE = 2 or x.IE = 3 or x.IE = 4)"
                                 " and (y.CREDITO IS NULL OR y.CREDITO <> 'ES'))"
                                 " or  (x.IE = 1 and y.CREDITO = 'ES')) and not y.EXTRA = 'S' and x.VALOR > 0.00"),
                  QStringLiteral("SUPLPOSITIVO"))
        + QStringLiteral(", ")
        + credito(QStringLiteral("(x.IE = 2 or x.IE = 3 or x.IE = 4) and y.CREDITO = 'ES' and not y.EXTRA = 'S'"
                                 " and x.VALOR > 0.00"),
                  QStringLiteral("SUPLESPECIAL"))
        + QStringLiteral(", ")
        + credito(QStringLiteral("(x.IE = 1 or x.IE = 2 or x.IE = 3 or x.IE = 4) and y.EXTRA = 'S' and x.VALOR > 0.00"),
                  QStringLiteral("SUPLEXTRA"))
        + QStringLiteral(", ")
        + credito(QStringLiteral("(x.IE = 1 or x.IE = 2 or x.IE = 3 or x.IE = 4) and x.VALOR < 0.00"),
                  QStringLiteral("SUPLNEGATIVO"))
        + QStringLiteral(", ") + credito(QStringLiteral("x.IE = 9 and x.VALOR > 0.00"), QStringLiteral("REMANEJAPOSITIVO"))
        + QStringLiteral(", ") + credito(QStringLiteral("x.IE = 9 and x.VALOR < 0.00"), QStringLiteral("REMANEJANEGATIVO"))
        + QStringLiteral(" from DESDIS a where not a.EXTRA = 'S' ") + Ctx().FiltroEmpresa(QStringLiteral("a"))
        + QStringLiteral(" group by 1,2,3,4,5,6,7,8,9,10");

    GeraArquivo(sql, kBalDesp);
}

void GeraArquivoTXT::GeraDECRETO()
{
    // One select per kind of credit; the filter is on the decree's date, so a decree after
    // the bimester leaves out all its movements. The unqualified CREDITO of the conditions
    // is the allocation's kind of credit (C.CREDITO).
    const auto select = [&](int tipo, const QString &condicaoCredito) {
        return QStringLiteral("SELECT B.LEI, B.DTLEI, B.DECRETO, B.DTLAN, "
                              "CASE WHEN A.VALOR >= 0.00 THEN A.VALOR ELSE 0.00 END AS CREDITO, "
                              "CASE WHEN A.VALOR < 0.00 THEN (A.VALOR * (-1)) ELSE 0.00 END AS DEBITO, "
                              "CASE WHEN A.IE = 1 AND (A.TIPOANULA IS NULL OR A.TIPOANULA = '1') THEN '5' "
                              "WHEN A.IE = 1 AND (A.TIPOANULA = '2' OR A.TIPOANULA = '3') THEN '6' "
                              "WHEN A.IE = 2 THEN '2' WHEN A.IE = 3 THEN '1' WHEN A.IE = 4 THEN '3' "
                              "ELSE NULL END AS RECURSO, ")
               + QString::number(tipo)
               + QStringLiteral(" AS TIPO "
                                "FROM DESALD A "
                                "INNER JOIN  CADDECRETO B ON B.DECRETO = A.DECRETO "
                                "INNER JOIN  DESDIS C ON C.FICHA = A.FICHA "
                                "WHERE A.IE <= 4 ")
               + condicaoCredito + QStringLiteral("AND (B.DTLAN <= :FIM) ")
               + Ctx().FiltroEmpresa(QStringLiteral("C"));
    };
    const QString sql = select(1, QStringLiteral("AND ((C.DOTAC <> 0) OR (C.DOTAC = 0 AND CREDITO = 'OR')) "))
                        + QStringLiteral(" UNION ALL ")
                        + select(2, QStringLiteral("AND (C.DOTAC = 0 AND CREDITO = 'ES') "))
                        + QStringLiteral(" UNION ALL ")
                        + select(3, QStringLiteral("AND (C.DOTAC = 0 AND CREDITO = 'EX') "))
                        + QStringLiteral(" ORDER BY 3 ");
    GeraArquivo(sql, kDecreto);
}
