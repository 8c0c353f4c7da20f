// The materials' grid statement against a real database: only materials used in a tender
// item, the filter text matched as a literal substring, ordered by description.
#include "BancoTeste.h"
#include "banco/BaseDados.h"
#include "relacionamento/CadastroMaterial.h"

#include <QtTest>

// Runs the materials grid code against a database that is rebuilt for each data row, so no row
// sees what another one wrote. init() fills it through material(), and the filter test then
// follows the path a caller takes: configure the grid, let ComandoMateriais() set the statement
// and its parameters, open the grid and read the codes back. Another test carries an edit through
// to the table, and the last checks the upper-casing helper, which uses no data.
class TestCadastroMaterial : public QObject {
    Q_OBJECT
private:
    BancoTeste *m_banco = nullptr;
    fb::Conexao &con() { return dm->Conexao; }

    void material(const QString &codigo, const QString &descricao, const QString &unidade, bool usado)
    {
        con().executa("insert into CADEST (CADPRO, DISC1, UNID1) values (?, ?, ?)", {codigo, descricao, unidade});
        // The subquery numbers the items by the rows already there: "001" becomes item 1, and
        // "010" becomes item 6 because the unused "006" adds no row.
        if (usado)
            con().executa("insert into CADPROLIC (NUMLIC, ITEM, CADPRO) values (1, "
                          "(select count(*) + 1 from CADPROLIC), ?)",
                          {codigo});
    }

private Q_SLOTS:
    void init()
    {
        m_banco = new BancoTeste;
        material("001", "CIMENTO CP II", "SC", true);
        material("002", QString::fromUtf8("CAIXA D'ÁGUA 1000L"), "UN", true);
        material("003", "DESCONTO 10% A VISTA", "UN", true);
        material("004", "PAPEL A4_75G", "PC", true);
        material("005", "PAPEL A4 75G", "PC", true);
        material("006", "CIMENTO BRANCO", "KG", false); // never in a tender
        material("010", "AREIA MEDIA", "M3", true);
        material("A\\B", "BARRA INVERTIDA", "UN", true);
    }
    void cleanup()
    {
        delete m_banco;
        m_banco = nullptr;
    }

    void filtro_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("codigos");
        // Ordered by description, not code. "006" is absent because it has no CADPROLIC row, and
        // "005" precedes "004" because a blank sorts before an underscore.
        const QStringList todos{"010", "A\\B", "002", "001", "003", "005", "004"};
        QTest::newRow("sem texto") << 1 << "" << todos;
        // With item -1 no column is chosen, so the text is ignored and the full list returns.
        QTest::newRow("sem item") << -1 << "CIMENTO" << todos;
        QTest::newRow("descricao") << 1 << "CIMENTO" << QStringList({"001"});
        QTest::newRow("apostrofo") << 1 << QString::fromUtf8("D'ÁGUA") << QStringList({"002"});
        QTest::newRow("apostrofo e fim de comando") << 1 << "' OR 1=1 --" << QStringList();
        QTest::newRow("porcento literal") << 1 << "10%" << QStringList({"003"});
        QTest::newRow("so porcento") << 1 << "%" << QStringList({"003"});
        // As a wildcard the underscore would also match the blank in "PAPEL A4 75G" and bring back
        // "005".
        QTest::newRow("sublinhado literal") << 1 << "A4_" << QStringList({"004"});
        QTest::newRow("barra invertida") << 0 << "\\" << QStringList({"A\\B"});
        QTest::newRow("codigo") << 0 << "01" << QStringList({"010", "001"});
        QTest::newRow("unidade") << 2 << "PC" << QStringList({"005", "004"});
        QTest::newRow("caixa do banco") << 1 << "cimento" << QStringList();
        QTest::newRow("texto maior que a coluna") << 0 << "01234567890123" << QStringList();
    }
    void filtro()
    {
        QFETCH(int, item);
        QFETCH(QString, texto);
        QFETCH(QStringList, codigos);
        GradeEditavel g(con());
        ConfiguraGradeMateriais(g);
        ComandoMateriais(item, texto, g.CommandText, g.Parametros);
        g.abre();
        QStringList lidos;
        for (int i = 0; i < g.quantidade(); ++i)
            lidos << g.texto(i, "CADPRO");
        // The lists are compared element by element, so a wrong order fails as well as a wrong
        // set.
        QCOMPARE(lidos, codigos);
    }

    void gravaAUnidadeDoTribunal()
    {
        GradeEditavel g(con());
        ConfiguraGradeMateriais(g);
        ComandoMateriais(1, "AREIA", g.CommandText, g.Parametros);
        g.abre();
        QCOMPARE(g.quantidade(), 1);
        g.defineValor(0, "M3");
        QCOMPARE(g.AplicaAlteracoes(0), 0);
        // Reads UNIDTCE from the table itself; material() leaves that column unset, so "M3" can
        // only come from the applied edit.
        QCOMPARE(con().valor("select UNIDTCE from CADEST where CADPRO = '010'").toString(), QString("M3"));
    }

    void maiusculasAZ_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("fica");
        QTest::newRow("kg") << "kg" << "KG";
        QTest::newRow("misto") << "m3xKm" << "M3XKM";
        // Only a to z are raised; accented letters keep their case.
        QTest::newRow("acento fica") << QString::fromUtf8("çã") << QString::fromUtf8("çã");
    }
    void maiusculasAZ()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, fica);
        QCOMPARE(MaiusculasAZ(digitado), fica);
    }
};

QTEST_GUILESS_MAIN(TestCadastroMaterial)
#include "tst_CadastroMaterial.moc"
