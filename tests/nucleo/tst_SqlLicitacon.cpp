// The shared SQL rules on a real database: the modality code, the three document-type
// variants, and the item base's three branches.
#include "BancoTeste.h"
#include "banco/BaseDados.h"
#include "licitacon/SqlLicitacon.h"

#include <QtTest>
#include <memory>

using namespace licitacon;

// The macro specialises a Qt template, so it stands outside any namespace and before the first
// addColumn or QFETCH that stores the enum in a QVariant.
Q_DECLARE_METATYPE(VarianteDocumento)

namespace {
// Runs a select on dm->Conexao and gives the first column of its first row as text. A missing row
// and an SQL null come back as the markers "<sem linha>" and "<nulo>", so a data row can expect a
// null with a plain string, and a null cannot pass for an empty text.
QString valorUnico(const QString &sql, const QVariantList &parametros)
{
    fb::Consulta q(dm->Conexao);
    q.abre(sql, parametros);
    // The end is tested before the column, because without a row there is no value whose nullness
    // could be asked.
    const QString r = q.fim() ? QStringLiteral("<sem linha>") : (q.nulo(0) ? QStringLiteral("<nulo>") : q.texto(0));
    q.fecha();
    return r;
}
} // namespace

class TestSqlLicitacon : public QObject {
    Q_OBJECT
private:
    // One database serves every test of the class, so rows that a test inserts stay visible to the
    // tests after it unless it deletes them.
    std::unique_ptr<BancoTeste> m_banco;

private Q_SLOTS:
    void initTestCase()
    {
        m_banco = std::make_unique<BancoTeste>();
        // The tests below insert nothing but CADPRO rows, so tenders 21 to 23 in the expected
        // lists must already be in the database when this step ends.
        m_banco->executaArquivo(QStringLiteral("licitacon/itens.sql"), QString::fromUtf8(__FILE__));
    }
    void cleanupTestCase() { m_banco.reset(); }

    // A call number decides alone: "001/2016" with PE01 gives CHP, not PRE. Without one, the
    // leading letters of MODLIC choose the code and its digits play no part in the expected value.
    void modalidade_data()
    {
        QTest::addColumn<QVariant>("chamada");
        QTest::addColumn<QVariant>("modlic");
        QTest::addColumn<QString>("esperado");
        const QVariant nulo;
        QTest::newRow("chamada pública") << QVariant("001/2016") << QVariant("PE01") << "CHP";
        QTest::newRow("chamada sem modalidade") << QVariant("1") << nulo << "CHP";
        QTest::newRow("PE01") << nulo << QVariant("PE01") << "PRE";
        // The same result as PE01 shows that the letters must match in any case.
        QTest::newRow("pe01 minúsculo") << nulo << QVariant("pe01") << "PRE";
        QTest::newRow("CCO5") << nulo << QVariant("CCO5") << "CNV";
        QTest::newRow("TOM3") << nulo << QVariant("TOM3") << "TMP";
        // CON7, CCO5 and CS01 share the first letter but give CNC, CNV and CNS, so a shorter
        // prefix test would mix them up.
        QTest::newRow("CON7") << nulo << QVariant("CON7") << "CNC";
        QTest::newRow("PP01") << nulo << QVariant("PP01") << "PRP";
        QTest::newRow("INE9") << nulo << QVariant("INE9") << "PRI";
        QTest::newRow("LE10") << nulo << QVariant("LE10") << "LEI";
        QTest::newRow("CS01") << nulo << QVariant("CS01") << "CNS";
        QTest::newRow("DIS8") << nulo << QVariant("DIS8") << "PRD";
        // OU10, like the unknown XX99, must give a real SQL null, not an empty text or a default
        // code.
        QTest::newRow("OU10") << nulo << QVariant("OU10") << "<nulo>";
        QTest::newRow("desconhecida") << nulo << QVariant("XX99") << "<nulo>";
        QTest::newRow("sem modalidade") << nulo << nulo << "<nulo>";
    }
    void modalidade()
    {
        QFETCH(QVariant, chamada);
        QFETCH(QVariant, modlic);
        QFETCH(QString, esperado);
        // The tender's CHAMADAPUB and another table's MODLIC, as the contract files use it.
        const QString sql = QStringLiteral("select ") + SqlModalidade(QStringLiteral("c"), QStringLiteral("l"))
                            + QStringLiteral(" from (select cast(? as varchar(20)) as CHAMADAPUB from rdb$database) c,"
                                             " (select cast(? as varchar(4)) as MODLIC from rdb$database) l");
        // The values bind by position: chamada to CHAMADAPUB, then modlic to MODLIC. The
        // expression before them in the select must therefore bring no placeholder of its own. The
        // casts give Firebird a type for each bare parameter.
        QCOMPARE(valorUnico(sql, {chamada, modlic}), esperado);
    }

    // The variants differ in two points: whether ESTRANGEIRO counts, and what a code other than 01
    // and 02 gives. Completa looks at the flag and falls back to P; SemEstrangeiro ignores it and
    // gives null; SemEstrangeiroP ignores it and gives P.
    void tipoDocumento_data()
    {
        QTest::addColumn<VarianteDocumento>("variante");
        QTest::addColumn<QVariant>("codtip");
        QTest::addColumn<QVariant>("estrangeiro");
        QTest::addColumn<QString>("esperado");
        const QVariant nulo;
        const auto C = VarianteDocumento::Completa;
        const auto V = VarianteDocumento::SemEstrangeiro;
        const auto P = VarianteDocumento::SemEstrangeiroP;
        QTest::newRow("completa 01 N") << C << QVariant("01") << QVariant("N") << "J";
        QTest::newRow("completa 02 N") << C << QVariant("02") << QVariant("N") << "F";
        QTest::newRow("completa estrangeiro") << C << QVariant("01") << QVariant("S") << "E";
        // A null flag is not the same as N here: 01 gives P instead of J. In the two other
        // variants the same input gives J.
        QTest::newRow("completa 01 sem estrangeiro") << C << QVariant("01") << nulo << "P";
        QTest::newRow("completa 03") << C << QVariant("03") << QVariant("N") << "P";
        QTest::newRow("completa pessoa ausente") << C << nulo << nulo << "P";
        QTest::newRow("vazia 01 sem estrangeiro") << V << QVariant("01") << nulo << "J";
        // The S has no effect in this variant, so code 02 still gives F instead of E.
        QTest::newRow("vazia 02 estrangeiro") << V << QVariant("02") << QVariant("S") << "F";
        QTest::newRow("vazia 03") << V << QVariant("03") << QVariant("N") << "<nulo>";
        QTest::newRow("P 01 sem estrangeiro") << P << QVariant("01") << nulo << "J";
        QTest::newRow("P 03") << P << QVariant("03") << QVariant("N") << "P";
    }
    void tipoDocumento()
    {
        QFETCH(VarianteDocumento, variante);
        QFETCH(QVariant, codtip);
        QFETCH(QVariant, estrangeiro);
        QFETCH(QString, esperado);
        const QString sql = QStringLiteral("select ") + SqlTipoDocumento(QStringLiteral("d"), variante)
                            + QStringLiteral(" from (select cast(? as varchar(2)) as CODTIP,"
                                             " cast(? as char(1)) as ESTRANGEIRO from rdb$database) d");
        QCOMPARE(valorUnico(sql, {codtip, estrangeiro}), esperado);
    }

    // Lets the item base produce one text line per row and compares the whole set, so a missing,
    // extra or doubled item fails as surely as a wrong lot or supplier.
    void baseDeItens()
    {
        ConsultaItens c;
        c.distinto = true;
        // The select list is built from the branch it is given. Writing the branch's number into
        // the RAMO column lets every result line tell which branch produced it.
        c.colunas = [](RamoItens ramo) {
            return QStringLiteral("l.NUMPRO as NR_LICITACAO, %1 as NR_LOTE, i.ITEM as ITEM, f.CODIF as CODIF, %2 as RAMO")
                .arg(SqlLoteRamo(ramo))
                .arg(int(ramo));
        };
        fb::Consulta q(dm->Conexao);
        q.abre(SqlBaseItens(c));
        QStringList linhas;
        QStringList licitacoes;
        while (!q.fim()) {
            linhas << QStringLiteral("%1 lote %2 item %3 fornecedor %4 ramo %5")
                          .arg(q.texto("NR_LICITACAO"), q.texto("NR_LOTE"), q.texto("ITEM"), q.texto("CODIF"),
                               q.texto("RAMO"));
            licitacoes << q.texto("NR_LICITACAO");
            q.proxima();
        }
        q.fecha();
        // Ordered by the tender number.
        QStringList ordenadas = licitacoes;
        // This sorts as text, which agrees with numeric order while the tender numbers have the
        // same count of digits, as 21 to 23 do.
        ordenadas.sort();
        QCOMPARE(licitacoes, ordenadas);
        // Only the order of the tenders is checked above. The lines are sorted here so that the
        // order within a tender does not matter; the expected list must be kept in the same text
        // order.
        linhas.sort();
        QCOMPARE(linhas, QStringList({
                             // Global without lots: lot 1; only the positive price names a supplier.
                             "21 lote 1 item 1 fornecedor 1 ramo 1",
                             "21 lote 1 item 2 fornecedor  ramo 1",
                             // Global by lots: the item's lot, from the lot's status row.
                             "22 lote A item 1 fornecedor  ramo 2",
                             "22 lote B item 2 fornecedor  ramo 2",
                             // By item: the item's own status row; without a lot, its number in the session.
                             "23 lote 3 item 2 fornecedor  ramo 3",
                             "23 lote 7 item 1 fornecedor  ramo 3",
                         }));
    }

    // The purchase requests summed per material give the sums of the requests joined row
    // by row: a material with two requests (one without quantity) sums both in every item
    // that uses it; an item whose material has no request has no row.
    void pedidosDoMaterial()
    {
        // The SQL sum skips the null quantity of the second request, so material 001 gives QT 10,
        // VU 2.5 + 1.5 = 4 and VT 25 + 6 = 31.
        dm->Conexao.executa(QStringLiteral("insert into CADPRO (CADPRO, QUAN1, VAUN1, VATO1) values ('001', 10, 2.5, 25)"));
        dm->Conexao.executa(QStringLiteral("insert into CADPRO (CADPRO, QUAN1, VAUN1, VATO1) values ('001', null, 1.5, 6)"));
        // Runs one query with the requests joined at either of two places. Whichever join is
        // passed must supply the alias e, since the three sums read from it.
        const auto linhas = [](const QString &juncaoItens, const QString &juncoesFinais) {
            ConsultaItens c;
            c.colunas = [](RamoItens ramo) {
                return QStringLiteral("l.NUMPRO as NR_LICITACAO, %1 as NR_LOTE, i.ITEM as ITEM,"
                                      " sum(e.QUAN1) as QT, sum(e.VAUN1) as VU, sum(e.VATO1) as VT")
                    .arg(SqlLoteRamo(ramo));
            };
            c.juncaoItens = juncaoItens;
            c.juncoesFinais = juncoesFinais;
            // The numbers are positions in the select list, so tender, lot and item must remain
            // its first three columns.
            c.agrupamento = QStringLiteral("group by 1,2,3");
            c.ordenacao = QStringLiteral("1, 2, 3");
            fb::Consulta q(dm->Conexao);
            q.abre(SqlBaseItens(c));
            QStringList r;
            for (; !q.fim(); q.proxima())
                r << QStringLiteral("%1 lote %2 item %3: %4 %5 %6")
                         .arg(q.texto("NR_LICITACAO"), q.texto("NR_LOTE"), q.texto("ITEM"), q.texto("QT"),
                              q.texto("VU"), q.texto("VT"));
            q.fecha();
            return r;
        };
        const QStringList somados = linhas(QString(), SqlPedidosMaterial());
        QCOMPARE(somados, QStringList({
                              "21 lote 1 item 1: 10.0000 4.0000 31.00",
                              "22 lote A item 1: 10.0000 4.0000 31.00",
                              "23 lote 7 item 1: 10.0000 4.0000 31.00",
                          }));
        // Joining the requests row by row must give the same lines as joining their sums: a join
        // that multiplied rows would show up here as larger totals.
        QCOMPARE(somados, linhas(QStringLiteral("inner join CADPRO e on e.CADPRO = i.CADPRO"), QString()));
        // The database is shared by the class, so the requests are removed before another test can
        // sum them.
        dm->Conexao.executa(QStringLiteral("delete from CADPRO"));
    }
};

// Runs on a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestSqlLicitacon)
#include "tst_SqlLicitacon.moc"
