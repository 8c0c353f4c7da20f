// The three budget-unit relationship tables against a real database: their statements,
// the not-filled filter, the organ's code check, the revenue names and the side memos.
#include "BancoTeste.h"
#include "banco/BaseDados.h"
#include "relacionamento/RelacionaUniOrcam.h"

#include <QtTest>

// QTest keeps table cells in QVariant, so the enum has to be a metatype for addColumn and QFETCH
// to carry it as a column.
Q_DECLARE_METATYPE(TipoRelacionamento)

class TestRelacionaUniOrcam : public QObject {
    Q_OBJECT
private:
    // Lives from init() to cleanup(), so each test function, and each row of a data table, has its
    // own instance; con() is used only between the two.
    BancoTeste *m_banco = nullptr;
    fb::Conexao &con() { return dm->Conexao; }

    // Each relation column (CODTCE, TIPO_TCE, TIPO_TCE4) gets a filled value, a null and an empty
    // string, because the not-filled filter must catch both of the last two. Changing a row here
    // changes the lists and row indexes expected further down.
    void dados()
    {
        con().executa("insert into TABUNIDADE (CODLO, PODER, ORGAO, UNIDADE, CODTCE, NOME) values "
                      "('0101', 10, '01', '01', '01', 'GABINETE')");
        con().executa("insert into TABUNIDADE (CODLO, PODER, ORGAO, UNIDADE, CODTCE, NOME) values "
                      "('0102', 10, '01', '02', null, 'SECRETARIA')");
        con().executa("insert into TABUNIDADE (CODLO, PODER, ORGAO, UNIDADE, CODTCE, NOME) values "
                      "('0201', 20, '02', '01', '', 'CAMARA')");
        // The grid lists this unit, but ListaUnidadesOrcamentarias must leave it out.
        con().executa("insert into TABUNIDADE (CODLO, PODER, ORGAO, UNIDADE, CODTCE, NOME) values "
                      "('9901', 90, '99', '01', '', 'EXTRA')");
        con().executa("insert into RECTAB (CODRE, NOMRE, NIVEL, TIPO, VALIDO) values "
                      "('1.1.1', 'IMPOSTOS', 3, 'A', 'S')");
        // Has a name but VALIDO 'N', so the name must stay blank in the revenue grid.
        con().executa("insert into RECTAB (CODRE, NOMRE, NIVEL, TIPO, VALIDO) values "
                      "('1.1.2', 'TAXAS', 3, 'A', 'N')");
        con().executa("insert into RECDIS (FICHA, EMPRESA, CODRE, TIPO_TCE) values (1, 1, '1.1.1', '0101')");
        // Its code has no RECTAB row, and it sorts after ficha 3's code: the revenue grid
        // therefore runs 1, 3, 2.
        con().executa("insert into RECDIS (FICHA, EMPRESA, CODRE, TIPO_TCE) values (2, 1, '9.9.9', null)");
        con().executa("insert into RECDIS (FICHA, EMPRESA, CODRE, TIPO_TCE) values (3, 1, '1.1.2', '')");
        con().executa("insert into TABEMPRESA (EMPRESA, NOME, TIPO_TCE4) values (1, 'PREFEITURA', '0101')");
        con().executa("insert into TABEMPRESA (EMPRESA, NOME, TIPO_TCE4) values (2, 'CAMARA', null)");
        con().executa("insert into TABEMPRESA (EMPRESA, NOME, TIPO_TCE4) values (3, 'FUNDO', '')");
    }

    // Reads one field down the grid in row order, so comparing the list also checks the sorting.
    // Trimming keeps padding blanks out of the comparison, and a missing name is compared as an
    // empty string.
    QStringList coluna(const GradeEditavel &g, const QString &campo)
    {
        QStringList l;
        for (int i = 0; i < g.quantidade(); ++i)
            l << g.texto(i, campo).trimmed();
        return l;
    }

private Q_SLOTS:
    void init()
    {
        // dados() inserts the same keys every time, so it relies on a database that does not yet
        // hold these rows.
        m_banco = new BancoTeste;
        dados();
    }
    void cleanup()
    {
        // QTest calls this after a failed test too, so the next init() never starts over a live
        // instance.
        delete m_banco;
        m_banco = nullptr;
    }

    void validaCodigoOrgao_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<bool>("aceito");
        QTest::addColumn<QString>("gravado");
        QTest::newRow("2 vira 02") << "2" << true << "02";
        QTest::newRow("02") << "02" << true << "02";
        QTest::newRow("12") << "12" << true << "12";
        QTest::newRow("brancos") << " 7 " << true << "07";
        // An empty code is accepted and stays empty: that is how a relation is cleared.
        QTest::newRow("vazio limpa") << "" << true << "";
        QTest::newRow("13") << "13" << false << "";
        QTest::newRow("0") << "0" << false << "";
        QTest::newRow("00") << "00" << false << "";
        // A conversion to a number would read "+5" as 5, which is within 1 to 12, so a range check
        // alone would not refuse it; signs must be refused as such.
        QTest::newRow("negativo") << "-1" << false << "";
        QTest::newRow("mais") << "+5" << false << "";
        QTest::newRow("letra") << "A" << false << "";
        QTest::newRow("misto") << "1A" << false << "";
    }
    void validaCodigoOrgao()
    {
        QFETCH(QString, digitado);
        QFETCH(bool, aceito);
        QFETCH(QString, gravado);
        QString v = digitado;
        // The argument is rewritten in place (" 7 " becomes "07") and the result is the refusal
        // text, empty when the code is accepted. For refused rows only the text is compared, so
        // their third column is a filler.
        const QString recusa = ValidaCodigoOrgao(v);
        if (aceito) {
            QVERIFY(recusa.isEmpty());
            QCOMPARE(v, gravado);
        } else {
            QCOMPARE(recusa, QString("Intervalo de valor permitido é de: 1 à 12"));
        }
    }

    void filtroNaoPreenchidos_data()
    {
        QTest::addColumn<TipoRelacionamento>("tipo");
        QTest::addColumn<QString>("campoChave");
        QTest::addColumn<QStringList>("todas");
        QTest::addColumn<QStringList>("vazias");
        QTest::newRow("orgao") << TipoRelacionamento::Orgao << "CODLO"
                               << QStringList({"0101", "0102", "0201", "9901"})
                               << QStringList({"0102", "0201", "9901"});
        QTest::newRow("receita") << TipoRelacionamento::Receita << "FICHA"
                                 << QStringList({"1", "3", "2"}) << QStringList({"3", "2"});
        QTest::newRow("entidade") << TipoRelacionamento::Entidade << "EMPRESA"
                                  << QStringList({"1", "2", "3"}) << QStringList({"2", "3"});
    }
    void filtroNaoPreenchidos()
    {
        QFETCH(TipoRelacionamento, tipo);
        QFETCH(QString, campoChave);
        QFETCH(QStringList, todas);
        QFETCH(QStringList, vazias);
        GradeEditavel g(con());
        ConfiguraGradeRelacionamento(g, tipo);
        g.CommandText = ComandoRelacionamento(tipo, FiltroRelacionamento(tipo, true));
        g.abre();
        QCOMPARE(coluna(g, campoChave), vazias);
        // The same open grid gets the unfiltered command, so atualiza() must run the new text and
        // not repeat the filtered one.
        g.CommandText = ComandoRelacionamento(tipo, FiltroRelacionamento(tipo, false));
        g.atualiza();
        QCOMPARE(coluna(g, campoChave), todas);
    }

    void comandosComoOsDaJanela()
    {
        // The whole text is compared, blanks included: the empty filter leaves three spaces before
        // ORDER BY.
        QCOMPARE(ComandoRelacionamento(TipoRelacionamento::Orgao, FiltroRelacionamento(TipoRelacionamento::Orgao, false)),
                 QString("SELECT * FROM TABUNIDADE   ORDER BY CODLO "));
        QCOMPARE(ComandoRelacionamento(TipoRelacionamento::Entidade,
                                       FiltroRelacionamento(TipoRelacionamento::Entidade, true)),
                 QString("select a.empresa, a.nome, a.tipo_tce4 from tabempresa a  WHERE ((a.tipo_tce4 = '' "
                         "OR a.tipo_tce4 IS NULL) )  order by a.empresa"));
    }

    // Each table saves its column by its own primary key.
    void gravaPelaChave_data()
    {
        QTest::addColumn<TipoRelacionamento>("tipo");
        QTest::addColumn<int>("linha");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("confere");
        // The second column is the zero-based row in the unfiltered order: row 1 is unit 0102
        // here, and row 2 of the revenue grid is ficha 2.
        QTest::newRow("orgao") << TipoRelacionamento::Orgao << 1 << "4"
                               << "select CODTCE from TABUNIDADE where CODLO = '0102'";
        QTest::newRow("receita") << TipoRelacionamento::Receita << 2 << "0201"
                                 << "select TIPO_TCE from RECDIS where FICHA = 2";
        QTest::newRow("entidade") << TipoRelacionamento::Entidade << 1 << "0201"
                                  << "select TIPO_TCE4 from TABEMPRESA where EMPRESA = 2";
    }
    void gravaPelaChave()
    {
        QFETCH(TipoRelacionamento, tipo);
        QFETCH(int, linha);
        QFETCH(QString, valor);
        QFETCH(QString, confere);
        GradeEditavel g(con());
        ConfiguraGradeRelacionamento(g, tipo);
        g.abre();
        // No field is passed: the value goes to the relation column that
        // ConfiguraGradeRelacionamento chose for the type, and an empty result means it was
        // accepted.
        QVERIFY(g.defineValor(linha, valor).isEmpty());
        QCOMPARE(g.AplicaAlteracoes(-1), 0);
        // Read back by a query on the key, not from the grid. Only the organ's code is normalised
        // on the way, "4" being stored as "04".
        QCOMPARE(con().valor(confere).toString(), tipo == TipoRelacionamento::Orgao ? QString("04") : valor);
    }

    void tamanhosDaColunaDeRelacao()
    {
        GradeEditavel g(con());
        ConfiguraGradeRelacionamento(g, TipoRelacionamento::Entidade);
        g.abre();
        // Six characters go in and the column keeps the first four.
        g.defineValor(0, "123456");
        QCOMPARE(g.texto(0, "TIPO_TCE4"), QString("1234"));
    }

    // The name comes from the valid revenue codes: an unknown or invalid code shows nothing.
    void nomeDaReceita()
    {
        GradeEditavel g(con());
        ConfiguraGradeRelacionamento(g, TipoRelacionamento::Receita);
        g.abre();
        // Revenues whose code is unknown or invalid keep their row; only the name is blank.
        QCOMPARE(coluna(g, "CODRE"), QStringList({"1.1.1", "1.1.2", "9.9.9"}));
        QCOMPARE(coluna(g, "NOMRE"), QStringList({"IMPOSTOS", "", ""}));
        QCOMPARE(g.headerData(g.colunaDoCampo("NOMRE"), Qt::Horizontal).toString(), QString("Nome"));
        // A name added meanwhile appears at the next refresh.
        con().executa("insert into RECTAB (CODRE, NOMRE, VALIDO) values ('9.9.9', 'OUTRAS', 'S')");
        // The insert alone does not touch the open grid. After the refresh 9.9.9 has its name,
        // while 1.1.2 stays blank because it is still not valid.
        g.atualiza();
        QCOMPARE(coluna(g, "NOMRE"), QStringList({"IMPOSTOS", "", "OUTRAS"}));
    }

    void memoDasUnidades()
    {
        QCOMPARE(ListaUnidadesOrcamentarias(con()),
                 QStringList({"0101 - GABINETE", "0102 - SECRETARIA", "0201 - CAMARA"}));
        // Only the two ends are checked; the last number, 12, is also the upper limit in
        // ValidaCodigoOrgao's refusal text.
        QCOMPARE(ListaTiposEntidade().first(), QString("01 - Prefeitura Municipal"));
        QCOMPARE(ListaTiposEntidade().last(), QString("12 - Outras"));
    }
};

// Runs under a QCoreApplication, so the grid model must work without a GUI application.
QTEST_GUILESS_MAIN(TestRelacionaUniOrcam)
#include "tst_RelacionaUniOrcam.moc"
