// The editable grid against a real database made from the accounting schema: rows read,
// edits pending until saved, one transaction per save, failures counted and kept, sorting.
#include "BancoTeste.h"
#include "banco/BaseDados.h"
#include "ExibidorGravador.h"
#include "relacionamento/GradeEditavel.h"
#include "exportacao/GeracaoEmAndamento.h"

#include <QtTest>

// Each test works on a fresh copy of the three-row table: it builds a grid on the shared
// connection, sets it up with configura, opens it, edits or sorts it, and then checks both sides,
// the grid through its own readers and the table through direct SQL on the same connection.
// Messages and failure counts from a save arrive in the two members that init resets.
class TestGradeEditavel : public QObject {
    Q_OBJECT
private:
    // Owned by the test: created in init and deleted in cleanup, so rows changed or constraints
    // added by one test never reach the next.
    BancoTeste *m_banco = nullptr;
    // Looked up through dm at each call and not kept in a member, because the test database is
    // created anew for every test.
    fb::Conexao &con() { return dm->Conexao; }

    // Three budget units, out of name order; U2 already related.
    void unidades()
    {
        // CODTCE holds a different state in each row: null in 0101, '02' in 0102 and an empty
        // string in 0201. The tests on nulls, on clearing a value and on the order of empty codes
        // depend on all three.
        con().executa("insert into TABUNIDADE (CODLO, PODER, ORGAO, UNIDADE, CODTCE, NOME) "
                      "values ('0101', 10, '01', '01', null, 'GABINETE')");
        con().executa("insert into TABUNIDADE (CODLO, PODER, ORGAO, UNIDADE, CODTCE, NOME) "
                      "values ('0102', 10, '01', '02', '02', 'CAMARA')");
        con().executa("insert into TABUNIDADE (CODLO, PODER, ORGAO, UNIDADE, CODTCE, NOME) "
                      "values ('0201', 20, '02', '01', '', 'EDUCACAO')");
    }

    void configura(GradeEditavel &g)
    {
        // The order by CODLO fixes the row numbers the tests use: row 0 is 0101, row 1 is 0102 and
        // row 2 is 0201.
        g.CommandText = "SELECT * FROM TABUNIDADE ORDER BY CODLO";
        g.defineTabela("TABUNIDADE");
        // The 2 is the longest text the column accepts: "123" is held as "12".
        g.defineColunaEditavel("CODTCE", 2);
        // Collects every message a failed row produces, so a test can check how many came and what
        // they say. The lambda captures this, so the grid must not outlive the test object; each
        // grid here is local to its test.
        g.ReconcileError = [this](const QString &m) { m_reconciliadas << m; };
        g.ContadorErros = &m_erros;
    }

    QVariant noBanco(const QString &codlo)
    {
        // Reads the stored code straight from the table, past the grid. Tests that check for a
        // commit first verify that no transaction is open, so what this returns is not the
        // leftover of an unfinished save.
        return con().valor("select CODTCE from TABUNIDADE where CODLO = ?", {codlo});
    }

    // Walks the rows in the order the grid currently shows them, so a change of sort appears in
    // the list.
    QStringList coluna(const GradeEditavel &g, const QString &campo)
    {
        QStringList l;
        for (int i = 0; i < g.quantidade(); ++i)
            l << g.texto(i, campo);
        return l;
    }

    QStringList m_reconciliadas;
    // Starts at -1, a number no save can count, so finding 0 afterwards proves that the grid wrote
    // it.
    int m_erros = -1; // where the grid counts the failures of a save

private Q_SLOTS:
    void init()
    {
        m_banco = new BancoTeste;
        m_reconciliadas.clear();
        m_erros = -1;
        // Comes last because the inserts need the connection of the database created above.
        unidades();
    }
    void cleanup()
    {
        delete m_banco;
        m_banco = nullptr;
    }

    void leAsLinhasDoComando()
    {
        GradeEditavel g(con());
        configura(g);
        g.abre();
        QCOMPARE(g.quantidade(), 3);
        QCOMPARE(g.rowCount(), 3);
        QCOMPARE(coluna(g, "NOME"), QStringList({"GABINETE", "CAMARA", "EDUCACAO"}));
        QVERIFY(g.valor(0, "CODTCE").isNull());
        QCOMPARE(g.linhaAtual(), 0);
        // Every column of the statement is shown when none was chosen; only CODTCE edits.
        QCOMPARE(g.columnCount(), g.campos().size());
        // Compares the flag in both directions: CODTCE must be editable and every other column
        // must not be.
        for (int c = 0; c < g.columnCount(); ++c)
            QCOMPARE(bool(g.flags(g.index(0, c)) & Qt::ItemIsEditable), g.campoDaColuna(c) == "CODTCE");
    }

    void edicaoFicaPendenteAteSalvar()
    {
        GradeEditavel g(con());
        configura(g);
        g.abre();
        // The two ways to edit: setData, the path of a cell editor, answers true when the value is
        // taken, while defineValor takes a row number and answers with an empty text.
        QVERIFY(g.setData(g.index(0, g.colunaEditavel()), "01"));
        QVERIFY(g.defineValor(2, "12").isEmpty());
        QCOMPARE(g.alteracoesPendentes(), 2);
        // The edit is visible in the grid but the table still holds null, because nothing is
        // written before AplicaAlteracoes.
        QVERIFY(noBanco("0101").isNull());

        // The argument limits how many failures are tolerated, -1 meaning no limit. The result is
        // the number of failed rows, so 0 means everything was saved.
        QCOMPARE(g.AplicaAlteracoes(-1), 0);
        QCOMPARE(m_erros, 0);
        QCOMPARE(g.alteracoesPendentes(), 0);
        QVERIFY(!con().emTransacao());
        QCOMPARE(noBanco("0101").toString(), QString("01"));
        QCOMPARE(noBanco("0201").toString(), QString("12"));
        QVERIFY(m_reconciliadas.isEmpty());
    }

    void valorVazioGravaNuloETextoLongoECortado()
    {
        GradeEditavel g(con());
        configura(g);
        g.abre();
        // Row 1 was read as '02'. An empty text is accepted as an edit and is stored as null, not
        // as an empty string.
        QVERIFY(g.defineValor(1, "").isEmpty());
        QVERIFY(g.defineValor(0, "123").isEmpty());
        // The cut happens when the value is entered, before any save, so the user sees what will
        // be stored.
        QCOMPARE(g.texto(0, "CODTCE"), QString("12"));
        QCOMPARE(g.AplicaAlteracoes(), 0);
        QVERIFY(noBanco("0102").isNull());
        QCOMPARE(noBanco("0101").toString(), QString("12"));
    }

    void voltarAoValorLidoNaoEAlteracao()
    {
        GradeEditavel g(con());
        configura(g);
        g.abre();
        // Pending means different from the value read, not touched: row 1 goes from "02" to "05"
        // and back to "02", and the count returns to 0.
        g.defineValor(1, "05");
        g.defineValor(1, "02");
        QCOMPARE(g.alteracoesPendentes(), 0);
        g.defineValor(1, "05");
        // Cancelling puts the value read back into the grid, with no new query needed to find it.
        g.cancelaAlteracoes();
        QCOMPARE(g.texto(1, "CODTCE"), QString("02"));
        QCOMPARE(g.alteracoesPendentes(), 0);
    }

    void validadorRecusaENormaliza()
    {
        GradeEditavel g(con());
        configura(g);
        // The validator receives the value by reference and may rewrite it. A non-empty result
        // refuses the edit and is the message shown; an empty one accepts whatever the value has
        // become, so "7" is held as "07".
        g.Validador = [](QString &v) {
            if (v == "99")
                return QString("recusado");
            v = v.rightJustified(2, '0');
            return QString();
        };
        g.abre();
        // Must exist before the refused edit, as it records the message that the refusal displays.
        ExibidorGravador gravador;
        QVERIFY(!g.setData(g.index(0, g.colunaEditavel()), "99"));
        QCOMPARE(gravador.textos(), QStringList({"recusado"}));
        // A refused edit leaves the cell as it was, here still null.
        QVERIFY(g.valor(0, "CODTCE").isNull());
        QVERIFY(g.setData(g.index(0, g.colunaEditavel()), "7"));
        QCOMPARE(g.texto(0, "CODTCE"), QString("07"));
    }

    // A row deleted by someone else meanwhile: the save is counted as failed, rolled back
    // as a whole, and every edit stays pending to be saved again.
    void linhaApagadaFalhaEMantemPendentes()
    {
        GradeEditavel g(con());
        configura(g);
        g.abre();
        g.defineValor(0, "01");
        g.defineValor(2, "03");
        // Removes row 2 behind the grid's back. Its update then finds no record, which has to
        // count as a failure although the database raises no error for it.
        con().executa("delete from TABUNIDADE where CODLO = '0201'");

        QCOMPARE(g.AplicaAlteracoes(-1), 1);
        QCOMPARE(m_erros, 1);
        QCOMPARE(m_reconciliadas.size(), 1);
        // A failure carries the key values of its row, so the caller can tell which record was not
        // saved.
        QCOMPARE(g.ultimasFalhas().at(0).chave, QStringList({"0201"}));
        QVERIFY(!con().emTransacao());
        QVERIFY(noBanco("0101").isNull()); // rolled back with the failed one
        QCOMPARE(g.alteracoesPendentes(), 2);
        QVERIFY(g.alterada(0));
        QCOMPARE(g.texto(0, "CODTCE"), QString("01"));
    }

    void erroDoBancoVaiParaATraducao()
    {
        // The constraint makes the database itself reject the value, unlike the vanished row of
        // the previous test, and its name gives the message something recognisable to contain.
        con().executa("alter table TABUNIDADE add constraint CK_TESTE_CODTCE check (CODTCE <> 'XX')");
        GradeEditavel g(con());
        configura(g);
        g.abre();
        g.defineValor(0, "XX");
        g.defineValor(1, "XX");
        // Stops after the first failure when no error is allowed.
        QCOMPARE(g.AplicaAlteracoes(0), 1);
        QCOMPARE(m_reconciliadas.size(), 1);
        QVERIFY2(m_reconciliadas.at(0).contains("CK_TESTE_CODTCE"), qPrintable(m_reconciliadas.at(0)));
        // The row that was never tried stays pending together with the one that failed.
        QCOMPARE(g.alteracoesPendentes(), 2);
        // With no limit both are counted.
        QCOMPARE(g.AplicaAlteracoes(-1), 2);
        // The counter restarts at each save: after 1 failure and then 2 it reads 2, not 3.
        QCOMPARE(m_erros, 2);
    }

    void salvarDeNovoDepoisDaFalha()
    {
        GradeEditavel g(con());
        configura(g);
        g.abre();
        g.defineValor(0, "01");
        // Renaming the key makes the update of row 0 find nothing. Once the key is restored, the
        // same pending edit is saved without being typed again.
        con().executa("update TABUNIDADE set CODLO = '9999' where CODLO = '0101'");
        QCOMPARE(g.AplicaAlteracoes(), 1);
        con().executa("update TABUNIDADE set CODLO = '0101' where CODLO = '9999'");
        QCOMPARE(g.AplicaAlteracoes(), 0);
        QCOMPARE(noBanco("0101").toString(), QString("01"));
    }

    // While a run of this program is in progress the save writes nothing and keeps the
    // edits; once it ended the same save commits them.
    void naoGravaDuranteGeracao()
    {
        GradeEditavel g(con());
        configura(g);
        g.abre();
        g.defineValor(0, "01");
        {
            // The run lasts as long as this object lives, so the braces decide when it ends and
            // the second save becomes possible.
            const GeracaoEmAndamento geracao;
            QVERIFY(HaGeracaoEmAndamento());
            // The refusal is an exception and not a failure count, so the caller cannot mistake it
            // for rows that failed; ReconcileError is not called either.
            QVERIFY_THROWS_EXCEPTION(GravacaoDuranteGeracao, g.AplicaAlteracoes());
            QCOMPARE(g.alteracoesPendentes(), 1);
            QVERIFY(!con().emTransacao());
            QVERIFY(noBanco("0101").isNull());
            QVERIFY(m_reconciliadas.isEmpty());
        }
        QVERIFY(!HaGeracaoEmAndamento());
        QCOMPARE(g.AplicaAlteracoes(), 0);
        QCOMPARE(noBanco("0101").toString(), QString("01"));
    }

    void semNovasLinhas()
    {
        GradeEditavel g(con());
        configura(g);
        g.abre();
        // Covers adding after the last row (3) and before the first (0); the grid edits existing
        // records and neither creates nor removes any.
        QVERIFY(!g.insertRows(3, 1));
        QVERIFY(!g.insertRows(0, 1));
        QVERIFY(!g.removeRows(0, 1));
        QCOMPARE(g.rowCount(), 3);
        QCOMPARE(con().valor("select count(*) from TABUNIDADE").toInt(), 3);
    }

    void atualizaReleEDescartaPendentes()
    {
        GradeEditavel g(con());
        configura(g);
        g.abre();
        g.defineValor(0, "04");
        // Leaves the first row, so that the final check shows the refresh moving back to it.
        g.defineLinhaAtual(2);
        con().executa("update TABUNIDADE set NOME = 'GABINETE DO PREFEITO' where CODLO = '0101'");
        g.atualiza();
        QCOMPARE(g.alteracoesPendentes(), 0);
        QCOMPARE(g.texto(0, "NOME"), QString("GABINETE DO PREFEITO"));
        QVERIFY(g.valor(0, "CODTCE").isNull());
        QCOMPARE(g.linhaAtual(), 0);
    }

    void colunaDeBusca()
    {
        GradeEditavel g(con());
        configura(g);
        int cargas = 0;
        // Adds a column that is not in the statement: the CODLO of each row is looked up in the
        // table the function returns. 0102 is left out on purpose and shows as an empty text. The
        // counter is captured by reference to see how often the function runs.
        g.defineColunaBusca("DESCRICAO", "CODLO", [&cargas] {
            ++cargas;
            return QHash<QString, QString>{{"0101", "um"}, {"0201", "dois"}};
        });
        g.abre();
        g.atualiza();
        QCOMPARE(cargas, 2); // read again before every open
        QCOMPARE(coluna(g, "DESCRICAO"), QStringList({"um", "", "dois"}));
    }

    void chaveSemColunaNaConsultaFalha()
    {
        GradeEditavel g(con());
        // The statement leaves out CODLO, so the grid cannot tell which record a row stands for.
        // The save must fail, since an update without the full key could reach other rows.
        g.CommandText = "select NOME, CODTCE from TABUNIDADE";
        g.defineTabela("TABUNIDADE");
        g.defineColunaEditavel("CODTCE");
        g.ReconcileError = [this](const QString &m) { m_reconciliadas << m; };
        g.abre();
        g.defineValor(0, "01");
        QCOMPARE(g.AplicaAlteracoes(), 1);
        QCOMPARE(m_reconciliadas.size(), 1);
        // Counts over the whole table, because without an order by it is not known which record
        // row 0 is.
        QCOMPARE(con().valor("select count(*) from TABUNIDADE where CODTCE = '01'").toInt(), 0);
    }

    // Clicks on column titles: each sequence ends in the order shown.
    void ordenaPorColuna_data()
    {
        // The columns to click, in order. The expected index name is "idx", the field and "Asc" or
        // "Dec", and stays empty while nothing was clicked.
        QTest::addColumn<QStringList>("cliques");
        QTest::addColumn<QString>("indice");
        QTest::addColumn<QStringList>("nomes");

        QTest::newRow("nenhum") << QStringList() << QString()
                                << QStringList({"GABINETE", "CAMARA", "EDUCACAO"});
        QTest::newRow("nome asc") << QStringList({"NOME"}) << QString("idxNOMEAsc")
                                  << QStringList({"CAMARA", "EDUCACAO", "GABINETE"});
        QTest::newRow("nome dec") << QStringList({"NOME", "NOME"}) << QString("idxNOMEDec")
                                  << QStringList({"GABINETE", "EDUCACAO", "CAMARA"});
        QTest::newRow("nome asc de novo") << QStringList({"NOME", "NOME", "NOME"}) << QString("idxNOMEAsc")
                                          << QStringList({"CAMARA", "EDUCACAO", "GABINETE"});
        // GABINETE and CAMARA both have PODER 10, so they keep the order in which they were read,
        // ahead of EDUCACAO with 20.
        QTest::newRow("outra coluna volta a asc")
            << QStringList({"NOME", "NOME", "PODER"}) << QString("idxPODERAsc")
            << QStringList({"GABINETE", "CAMARA", "EDUCACAO"});
        // Descending puts 20 first, but the two rows with 10 still appear in the order read: the
        // direction does not reverse ties.
        QTest::newRow("numero dec") << QStringList({"PODER", "PODER"}) << QString("idxPODERDec")
                                    << QStringList({"EDUCACAO", "GABINETE", "CAMARA"});
        // Nulls come first in ascending order.
        QTest::newRow("nulos primeiro") << QStringList({"CODTCE"}) << QString("idxCODTCEAsc")
                                        << QStringList({"GABINETE", "EDUCACAO", "CAMARA"});
    }
    void ordenaPorColuna()
    {
        QFETCH(QStringList, cliques);
        QFETCH(QString, indice);
        QFETCH(QStringList, nomes);
        GradeEditavel g(con());
        configura(g);
        g.abre();
        for (const QString &c : cliques) {
            // Moves off the first row before each click, so that the check after it proves the
            // sort went back to row 0.
            g.defineLinhaAtual(2);
            OrdenaPorColuna(&g, c);
            QCOMPARE(g.linhaAtual(), 0);
        }
        QCOMPARE(g.indexName(), indice);
        QCOMPARE(coluna(g, "NOME"), nomes);
        // The sort survives a refresh, and edits follow their rows.
        g.defineValor(0, "09");
        // Reads back through the model index, so the row number must mean the sorted position for
        // both writing and reading.
        QCOMPARE(g.data(g.index(0, g.colunaEditavel())).toString(), QString("09"));
        // The refresh drops the pending "09", so even the case sorted by CODTCE returns to the
        // same order.
        g.atualiza();
        QCOMPARE(coluna(g, "NOME"), nomes);
    }

    void ordenaPorColunaSemDefinicoes()
    {
        GradeEditavel g(con());
        configura(g);
        // Not open: nothing happens.
        OrdenaPorColuna(&g, "NOME");
        QVERIFY(g.IndexDefs.isEmpty());
        g.abre();
        // Sorted by field names on the same column: the first click turns it descending.
        g.IndexFieldNames = "NOME";
        OrdenaPorColuna(&g, "NOME");
        QCOMPARE(g.indexName(), QString("idxNOMEDec"));
        QCOMPARE(coluna(g, "NOME"), QStringList({"GABINETE", "EDUCACAO", "CAMARA"}));
    }

    void criaIndicesColuna()
    {
        GradeEditavel g(con());
        configura(g);
        g.abre();
        // Creates the ascending and the descending definition together and leaves the ascending
        // one active.
        CriaIndicesColuna("NOME", &g);
        QCOMPARE(g.IndexDefs.size(), 2);
        QCOMPARE(g.IndexDefs.at(0).nome, QString("idxNOMEAsc"));
        QVERIFY(!g.IndexDefs.at(0).descendente);
        QCOMPARE(g.IndexDefs.at(1).nome, QString("idxNOMEDec"));
        QVERIFY(g.IndexDefs.at(1).descendente);
        QCOMPARE(g.indexName(), QString("idxNOMEAsc"));
    }

    void textoOrdenadoSemDependerDaCaixaNemDoLocale()
    {
        // By plain character codes the order would be Bola, abacaxi, ágata, as capitals come
        // before small letters and accented ones after both. The expected order shows that neither
        // case nor accent decides.
        con().executa("update TABUNIDADE set NOME = 'ágata' where CODLO = '0101'");
        con().executa("update TABUNIDADE set NOME = 'Bola' where CODLO = '0102'");
        con().executa("update TABUNIDADE set NOME = 'abacaxi' where CODLO = '0201'");
        GradeEditavel g(con());
        configura(g);
        g.abre();
        OrdenaPorColuna(&g, "NOME");
        QCOMPARE(coluna(g, "NOME"), QStringList({"abacaxi", "ágata", "Bola"}));
    }
};

// Runs without a GUI application. The include that follows is needed because the Q_OBJECT class is
// defined in this source file.
QTEST_GUILESS_MAIN(TestGradeEditavel)
#include "tst_GradeEditavel.moc"
