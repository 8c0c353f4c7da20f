// The revenue levels of BAL_REC and RECEITA read from one execution of each revenue
// procedure must give what the court's union of one select per level gives: the old
// statements are kept here as the reference, and both run on the same rows
// (fixtures/niveis_receita_uniao.sql gives the procedures rows chosen by hand).
#include "BancoTeste.h"
#include "BaseDados/BaseDados.h"
#include "BaseDados/ParametrosNomeados.h"
#include "siapc/NiveisReceita.h"

#include <QtTest>
#include <algorithm>
#include <functional>

namespace {

// ---- The reference: the union of the level selects as the writers sent it.
const QString kRaiz = QStringLiteral("90000.00.00.00.00.00.00");

QString select(const QString &colunas, bool deducao, int k, const QString &filtro, const QString &agrupamento,
               bool filtroAntesDoPrefixo)
{
    const QString n = QStringLiteral("A.N") + QString::number(k);
    QString sql = colunas + QStringLiteral("FROM ")
                  + (deducao ? QStringLiteral("RECEITA_NIVEL_DEDUCOES_TCE") : QStringLiteral("RECEITA_NIVEL"))
                  + QStringLiteral("(:INICIO, :FIM) A INNER JOIN RECDIS ON RECDIS.FICHA=A.FICHA ")
                  + (deducao ? QStringLiteral("INNER JOIN RECTAB ON '9'||RECTAB.CODRE = ")
                             : QStringLiteral("INNER JOIN RECTAB ON RECTAB.CODRE = "))
                  + n + QLatin1Char(' ')
                  + (k <= 2 ? QStringLiteral("WHERE ") + n + QStringLiteral(" IS NOT NULL ")
                            : QStringLiteral("WHERE NOT ") + n + QStringLiteral(" IS NULL "))
                  + QStringLiteral("AND RECTAB.VALIDO = 'S' ");
    if (deducao)
        sql += filtro;
    else if (filtroAntesDoPrefixo)
        sql += filtro + QStringLiteral("AND RECTAB.CODRE NOT LIKE '9%' ");
    else
        sql += QStringLiteral("AND RECTAB.CODRE NOT LIKE '9%' ") + filtro;
    if (!deducao && k > 1)
        sql += QStringLiteral("AND ") + n + QStringLiteral(" <> A.N") + QString::number(k - 1) + QLatin1Char(' ');
    return sql + QStringLiteral("GROUP BY ") + agrupamento + QLatin1Char(' ');
}

QString uniaoBalanco(const QString &filtro)
{
    QStringList selects;
    for (int deducao = 0; deducao < 2; ++deducao)
        for (int k = 1; k <= 11; ++k) {
            const QString n = QString::number(k);
            const QString colunas = QStringLiteral("SELECT A.N") + n + QStringLiteral(", A.NOME") + n
                                    + QStringLiteral(", SUM(A.ORCADA_INICIAL), SUM(A.MES), SUM(A.ORCADA_ATUAL) ");
            selects << select(colunas, deducao != 0, k, filtro, QStringLiteral("A.N") + n + QStringLiteral(", A.NOME") + n,
                              false);
        }
    return selects.join(QStringLiteral("UNION ")) + QStringLiteral("ORDER BY 1,2 ");
}

// RECEITA's union: with `soma` the code and the collection of a month, without it the
// code alone (the code list, ordered).
QString uniaoReceita(const QString &filtro, bool soma)
{
    const QString valor = soma ? QStringLiteral(", COALESCE(SUM(A.MES), 0) ") : QStringLiteral(" ");
    QStringList selects;
    for (int k = 1; k <= 11; ++k)
        selects << select(QStringLiteral("SELECT A.N") + QString::number(k) + valor, false, k, filtro,
                          QStringLiteral("A.N") + QString::number(k), true);
    selects << select(QStringLiteral("SELECT '") + kRaiz + QLatin1Char('\'') + valor, true, 1, filtro,
                      QStringLiteral("1"), true);
    for (int k = 1; k <= 11; ++k)
        selects << select(QStringLiteral("SELECT A.N") + QString::number(k) + valor, true, k, filtro,
                          QStringLiteral("A.N") + QString::number(k), true);
    return selects.join(QStringLiteral("UNION ")) + (soma ? QString() : QStringLiteral("ORDER BY 1 "));
}

// ---- Rows of the procedures.
const char *const R1 = "1000.00.00.00.00.00.00";
const char *const R11 = "1100.00.00.00.00.00.00";
const char *const R111 = "1110.00.00.00.00.00.00";
const char *const R12 = "1200.00.00.00.00.00.00";

QString d(const char *codigo)
{
    return QLatin1Char('9') + QString::fromUtf8(codigo);
}

// A row of a procedure: the levels N1, N2 ... ("" null; "code|name" gives the name, "code|"
// a null one, a bare code the name "NOME code") and the three amounts.
struct Linha {
    bool deducao;
    int ficha;
    QStringList niveis;
    QString orcada, mes, atual;
};
using Linhas = QList<Linha>;

Linha r(int ficha, const QStringList &niveis, const char *orcada, const char *mes, const char *atual)
{
    return {false, ficha, niveis, orcada, mes, atual};
}
Linha dd(int ficha, const QStringList &niveis, const char *orcada, const char *mes, const char *atual)
{
    return {true, ficha, niveis, orcada, mes, atual};
}

void insere(fb::Conexao &c, const Linha &l)
{
    QString colunas = QStringLiteral("DEDUCAO, FICHA, ORCADA_INICIAL, MES, ORCADA_ATUAL");
    QString marcas = QStringLiteral("?, ?, ?, ?, ?");
    QVariantList valores{l.deducao ? 1 : 0, l.ficha, l.orcada, l.mes, l.atual};
    for (int k = 1; k <= l.niveis.size(); ++k) {
        const QString &nivel = l.niveis.at(k - 1);
        if (nivel.isEmpty())
            continue;
        const qsizetype barra = nivel.indexOf(QLatin1Char('|'));
        const QString codigo = barra < 0 ? nivel : nivel.left(barra);
        colunas += QStringLiteral(", N%1, NOME%1").arg(k);
        marcas += QStringLiteral(", ?, ?");
        valores << codigo
                << (barra < 0 ? QVariant(QStringLiteral("NOME ") + codigo)
                              : (barra == nivel.size() - 1 ? QVariant() : QVariant(nivel.mid(barra + 1))));
    }
    c.executa(QStringLiteral("insert into NIVEIS_TESTE (") + colunas + QStringLiteral(") values (") + marcas
                  + QLatin1Char(')'),
              valores);
}

// ---- Rows of the union as text, for comparing.
QString linhaTexto(const QString &codigo, const std::optional<QString> &nome, const QList<Decimal> &somas)
{
    QString t = codigo + (nome ? QStringLiteral(" | ") + *nome : QStringLiteral(" | <null>"));
    for (const Decimal &s : somas)
        t += QStringLiteral(" | ") + s.formata(2);
    return t;
}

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

const QString kUmaEntidade = QStringLiteral(" AND RECDIS.EMPRESA = :EMPRESA ");
const QString kGrupo = QStringLiteral(" AND (RECDIS.EMPRESA=1 OR RECDIS.EMPRESA=3)");

} // namespace

Q_DECLARE_METATYPE(Linhas)

class TestNiveisReceita : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { BANCO_TESTE_INIT("niveis_receita_uniao.sql"); }
    void cleanup() { BANCO_TESTE_CLEANUP(); }

    void igualAUniao_data()
    {
        QTest::addColumn<Linhas>("linhas");
        const QList<std::pair<const char *, Linhas>> casos = {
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
        };
        for (const auto &[nome, linhas] : casos)
            QTest::newRow(nome) << linhas;
    }
    void igualAUniao()
    {
        QFETCH(Linhas, linhas);
        fb::Conexao &c = dm->Conexao;
        for (const Linha &l : linhas)
            insere(c, l);
        // One entity (entity 1) and a group (entities 1 and 3).
        const QDate inicio(2016, 1, 1), fim(2016, 1, 31);
        for (const QString &filtro : {kUmaEntidade, kGrupo}) {
            const fb::ValoresNomeados valores{{QStringLiteral("INICIO"), inicio},
                                              {QStringLiteral("FIM"), fim},
                                              {QStringLiteral("EMPRESA"), 1}};
            NiveisReceita niveis(c, filtro, valores);

            // BAL_REC: every row, in order.
            const QStringList balanco = leReferencia(c, uniaoBalanco(filtro), valores, [](fb::Consulta &q) {
                return linhaTexto(q.texto(0), q.nulo(1) ? std::nullopt : std::optional<QString>(q.texto(1)),
                                  {q.decimal(2), q.decimal(3), q.decimal(4)});
            });
            QStringList novoBalanco;
            for (const NiveisReceita::Linha &l : niveis.balanco(inicio, fim, QStringLiteral("cdsBalRec")))
                novoBalanco << linhaTexto(l.codigo, l.nome, {l.orcada, l.realizada, l.atualizada});
            QCOMPARE(novoBalanco, balanco);

            // RECEITA's month: the same rows (the union has no order).
            QStringList mes = leReferencia(c, uniaoReceita(filtro, true), valores, [](fb::Consulta &q) {
                return linhaTexto(q.texto(0), std::nullopt, {q.decimal(1)});
            });
            const QList<NiveisReceita::Linha> receita = niveis.receita(inicio, fim, QStringLiteral("cdsReceita"));
            QStringList novoMes;
            for (const NiveisReceita::Linha &l : receita)
                novoMes << linhaTexto(l.codigo, l.nome, {l.realizada});
            mes.sort();
            novoMes.sort();
            QCOMPARE(novoMes, mes);

            // RECEITA's code list: each code once, in order.
            const QStringList codigos =
                leReferencia(c, uniaoReceita(filtro, false), valores, [](fb::Consulta &q) { return q.texto(0); });
            QCOMPARE(niveis.codigos(inicio, fim, QStringLiteral("cdsReceita")), codigos);
            QVERIFY(!codigos.isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(TestNiveisReceita)
#include "tst_NiveisReceita.moc"
