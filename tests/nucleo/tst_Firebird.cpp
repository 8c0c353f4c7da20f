// The Firebird wrapper against a real embedded database made here (a few tables of our own).
#include "firebird/Firebird.h"
#include "texto/CodificacaoAnsi.h"
#include "ServidorFirebird.h"

#include <QTemporaryDir>
#include <QtTest>

using fb::Conexao;
using fb::Consulta;
using fb::ErroBanco;

namespace {
// Upper case matters: the name is compared character by character with what current_user and
// rdb$owner_name return.
const char *const kUsuario = "DBUSRZ08";

// Fields not set here keep the defaults of ParametrosConexao, so a test that varies one setting
// (charset, biblioteca) changes that field on the returned copy and nothing else. The database
// name is a plain path with no host part.
fb::ParametrosConexao parametros(const QString &arquivo)
{
    fb::ParametrosConexao p;
    p.banco = arquivo;
    p.usuario = QString::fromLatin1(kUsuario);
    p.senha = QStringLiteral("vuda");
    return p;
}

// Every kind of column the writers read.
const char *const kEsquema = R"(
create table TIPOS (
    ID integer not null primary key,
    N182 numeric(18,2),
    N142 numeric(14,2),
    N154 numeric(15,4),
    PEQ smallint,
    INTEIRO integer,
    GRANDE bigint,
    D date,
    TS timestamp,
    H time,
    C char(10),
    V varchar(60),
    B blob sub_type 1,
    DUPLO double precision
);
create table PESSOA (CODIGO integer not null primary key, NOME varchar(40));
)";
} // namespace


// Qt Test runs the slots in declaration order, and they share one database file, the open
// connection m_con and the tables TIPOS and PESSOA. A test that depends on the contents of a table
// empties it first, so rows left by an earlier one do not count. A slot that starts a transaction
// on m_con must also end it, or the following slots would run inside it. Tests that need a second
// view of the data, or other connection settings, open their own Conexao on the same file.
class TestFirebird : public QObject {
    Q_OBJECT
private:
    // Declared before m_con on purpose of destruction order: members go in reverse, so the
    // connection object is destroyed before the directory and the database file in it are removed.
    QTemporaryDir m_dir;
    Conexao m_con;
    QString arquivo(const QString &nome) const { return m_dir.filePath(nome); }

    // Stores `literal` (SQL text) or `parametro` (bound) in column `coluna` of the one row.
    void grava(const QString &coluna, const QString &literal, const QVariant &parametro, bool porParametro)
    {
        // The insert below uses the fixed key ID = 1, so a row left over would violate the primary
        // key. It also leaves the select that follows with exactly one row to read.
        m_con.executa(QStringLiteral("delete from TIPOS"));
        // A column name cannot be a bound parameter, so it is put into the text in both cases;
        // only the value changes route. For N142 and -0.05 the texts are "... (ID, N142) values
        // (1, ?)" and "... (ID, N142) values (1, -0.05)". The two-argument arg() replaces both
        // markers in one pass, so a percent sign inside the literal is not taken for a marker.
        if (porParametro)
            m_con.executa(QStringLiteral("insert into TIPOS (ID, %1) values (1, ?)").arg(coluna), {parametro});
        else
            m_con.executa(QStringLiteral("insert into TIPOS (ID, %1) values (1, %2)").arg(coluna, literal));
    }

private Q_SLOTS:
    // Qt Test calls this once before the other slots and skips them if it fails.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // criaBanco leaves m_con attached to the new database, which is why the script can run on
        // it without an abre.
        m_con.criaBanco(parametros(arquivo("TIPOS.FDB")));
        m_con.executaScript(QString::fromLatin1(kEsquema));
    }

    void criaBancoDoUsuarioEmWin1252()
    {
        QCOMPARE(m_con.valor("select current_user from rdb$database").toString(), QString(kUsuario));
        // The system tables pad names with blanks, hence the trim here and in the character set
        // query.
        QCOMPARE(m_con.valor("select trim(rdb$owner_name) from rdb$relations where rdb$relation_name = 'TIPOS'")
                     .toString(),
                 QString(kUsuario));
        QCOMPARE(m_con.valor("select trim(rdb$character_set_name) from rdb$database").toString(),
                 QString("WIN1252"));
        // Dialect 3 is what makes DATE a date without time and keeps numeric(18,2) as an exact
        // 64-bit integer; the value tests below rely on both.
        QCOMPARE(m_con.valor("select mon$sql_dialect from mon$database").toInt(), 3);
        QCOMPARE(m_con.valor("select mon$page_size from mon$database").toInt(), 8192);
    }

    // Each value goes in as SQL text and as a bound parameter and must come back exactly.
    void valoresLidos_data()
    {
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("literal");
        // Used twice: as the parameter bound on the second pass and as the value expected back,
        // type included, on both passes.
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("texto");

        // Decimal takes the unscaled integer and the number of decimals: -5 with scale 2 is -0.05.
        // With a whole part of zero, the sign is lost if the text is built from the whole part
        // alone.
        QTest::newRow("-0.05 numeric(14,2)") << "N142" << "-0.05" << QVariant::fromValue(Decimal(-5, 2)) << "-0.05";
        // Zero still shows the decimals of its column: "0.00", not "0".
        QTest::newRow("zero numeric(14,2)") << "N142" << "0" << QVariant::fromValue(Decimal(0, 2)) << "0.00";
        // Fourteen nines, the largest value the declared precision of numeric(14,2) holds.
        QTest::newRow("máximo numeric(14,2)") << "N142" << "999999999999.99"
                                             << QVariant::fromValue(Decimal(99999999999999, 2)) << "999999999999.99";
        // Eighteen significant digits are more than a double can hold, so a conversion through
        // floating point on either route would change the last ones.
        QTest::newRow("grande numeric(18,2)") << "N182" << "-1234567890123456.78"
                                             << QVariant::fromValue(Decimal(-123456789012345678, 2))
                                             << "-1234567890123456.78";
        QTest::newRow("0.1 numeric(18,2)") << "N182" << "0.10" << QVariant::fromValue(Decimal(10, 2)) << "0.10";
        QTest::newRow("numeric(15,4)") << "N154" << "-0.0001" << QVariant::fromValue(Decimal(-1, 4)) << "-0.0001";
        // The lowest smallint. The expected QVariant holds an int, so the wrapper must widen a
        // smallint to int for the type comparison to pass.
        QTest::newRow("smallint") << "PEQ" << "-32768" << QVariant(-32768) << "-32768";
        QTest::newRow("integer") << "INTEIRO" << "2147483647" << QVariant(2147483647) << "2147483647";
        // The type expected is qint64, unlike the two narrower integers. The value is one above
        // the lowest bigint, because C++ reads the digits before the minus sign and
        // 9223372036854775808 does not fit a long long.
        QTest::newRow("bigint") << "GRANDE" << "-9223372036854775807"
                                << QVariant(qint64(-9223372036854775807LL)) << "-9223372036854775807";
        // Firebird reads a date with dots as day.month.year; texto() gives it back as
        // day/month/year. The leap day fails if day and month are swapped.
        QTest::newRow("date") << "D" << "'29.02.2024'" << QVariant(QDate(2024, 2, 29)) << "29/02/2024";
        QTest::newRow("date antiga") << "D" << "'01.01.1900'" << QVariant(QDate(1900, 1, 1)) << "01/01/1900";
        // The value keeps the 123 milliseconds, while the text form stops at the seconds.
        QTest::newRow("timestamp") << "TS" << "'31.12.2023 23:59:58.123'"
                                   << QVariant(QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58, 123)))
                                   << "31/12/2023 23:59:58";
        QTest::newRow("time") << "H" << "'07:08:09'" << QVariant(QTime(7, 8, 9)) << "07:08:09";
        // A char(10) is filled with blanks by the server: two letters plus eight blanks. Neither
        // valor() nor texto() may trim them.
        QTest::newRow("char mantém brancos") << "C" << "'AB'" << QVariant(QString("AB        ")) << "AB        ";
        QTest::newRow("char brancos à esquerda") << "C" << "'  x'" << QVariant(QString("  x       ")) << "  x       ";
        QTest::newRow("varchar acentuado") << "V" << QString::fromUtf8("'Ação Júnior ÇÉ ô ª º'")
                                          << QVariant(QString::fromUtf8("Ação Júnior ÇÉ ô ª º"))
                                          << QString::fromUtf8("Ação Júnior ÇÉ ô ª º");
        // The quote is doubled only in the SQL literal; the bound value carries it once, and both
        // must be stored as the same text.
        QTest::newRow("varchar com aspa") << "V" << "'D''Ávila'" << QVariant(QString::fromUtf8("D'Ávila"))
                                         << QString::fromUtf8("D'Ávila");
        QTest::newRow("varchar vazio") << "V" << "''" << QVariant(QString("")) << "";
        // Ten characters repeated 3000 times, 30000 in total, so the blob must be written and put
        // together again without losing a part.
        QTest::newRow("blob de texto longo") << "B" << "'" + QString::fromUtf8("Histórico ").repeated(3000) + "'"
                                            << QVariant(QString::fromUtf8("Histórico ").repeated(3000))
                                            << QString::fromUtf8("Histórico ").repeated(3000);
        // 1.5 has an exact binary form, so comparing doubles for equality is sound here.
        QTest::newRow("double") << "DUPLO" << "1.5" << QVariant(1.5) << "1.5";
    }

    void valoresLidos()
    {
        QFETCH(QString, coluna);
        QFETCH(QString, literal);
        QFETCH(QVariant, valor);
        QFETCH(QString, texto);
        // First pass stores the SQL literal, second pass the bound value; what is read must be the
        // same, so a failure on one pass only points to that route.
        for (const bool porParametro : {false, true}) {
            grava(coluna, literal, valor, porParametro);
            Consulta q(m_con);
            q.abre(QStringLiteral("select %1 from TIPOS").arg(coluna));
            QVERIFY(!q.fim());
            QVERIFY(!q.nulo(coluna));
            // Asked for in lower case while the column was selected in upper case: names are
            // matched without regard to case.
            const QVariant lido = q.valor(coluna.toLower());
            // Compared separately because QVariant equality converts between numeric types: a
            // qint64 7 equals an int 7, and a wrong type would go unnoticed.
            QCOMPARE(lido.metaType(), valor.metaType());
            if (valor.metaType() == QMetaType::fromType<Decimal>()) {
                // The integer and the scale are compared apart, so that 0.10 read back as 1 with
                // scale 1 fails even though it is the same number.
                QCOMPARE(lido.value<Decimal>().valor(), valor.value<Decimal>().valor());
                QCOMPARE(lido.value<Decimal>().escala(), valor.value<Decimal>().escala());
                QCOMPARE(q.decimal(coluna), valor.value<Decimal>());
            } else {
                QCOMPARE(lido, valor);
            }
            QCOMPARE(q.texto(coluna), texto);
            // Access by position must agree with access by name; positions start at 0.
            QCOMPARE(q.texto(0), texto);
            // The table holds one row, so a single step must reach the end.
            q.proxima();
            QVERIFY(q.fim());
        }
    }

    void nulos_data()
    {
        QTest::addColumn<QString>("coluna");
        for (const char *c : {"N142", "INTEIRO", "D", "TS", "C", "V", "B", "DUPLO"})
            QTest::newRow(c) << QString(c);
    }

    // A null goes in first as the SQL keyword and then as an invalid QVariant, which the wrapper
    // must bind as NULL whatever the type of the column.
    void nulos()
    {
        QFETCH(QString, coluna);
        for (const bool porParametro : {false, true}) {
            grava(coluna, "null", QVariant(), porParametro);
            Consulta q(m_con);
            q.abre(QStringLiteral("select %1 from TIPOS").arg(coluna));
            QVERIFY(q.nulo(coluna));
            // On a null the typed readers do not throw: they give 0, a zero decimal, an invalid
            // date or an empty text. A caller that must tell a null from a real zero has to ask
            // nulo().
            QVERIFY(!q.valor(coluna).isValid());
            QCOMPARE(q.texto(coluna), QString());
            QCOMPARE(q.inteiro(coluna), 0);
            QVERIFY(q.decimal(coluna).ehZero());
            QVERIFY(!q.data(coluna).isValid());
            QVERIFY(!q.dataHora(coluna).isValid());
        }
    }

    // The bytes stored are Windows-1252, one per character, whatever QString held.
    void textoGravadoEmWin1252()
    {
        // The dash and the euro sign are in Windows-1252 but not in Latin-1, so a conversion
        // through Latin-1 would lose them.
        const QString nome = QString::fromUtf8("Conceição – São João € ñ");
        grava("V", {}, nome, true);
        Consulta q(m_con);
        // The cast to octets keeps the server from converting the text to the connection character
        // set, so CRU shows the stored bytes. The subquery binds the same text again, to prove
        // that a parameter in a comparison is encoded like one in an insert.
        q.abre("select octet_length(V) as BYTES, cast(V as varchar(60) character set octets) as CRU, "
               "(select count(*) from TIPOS where V = ?) as ACHOU from TIPOS",
               {nome});
        // One byte for each character: 24 here, where UTF-8 would need 33.
        QCOMPARE(q.inteiro("BYTES"), qint64(nome.size()));
        QCOMPARE(q.valor("CRU").toString(), DeAnsi(ParaAnsi(nome)));
        QCOMPARE(q.inteiro("achou"), qint64(1));
    }

    // The connection character set is a setting: the text reads the same through each.
    void charsetDaConexao_data()
    {
        QTest::addColumn<QString>("charset");
        QTest::newRow("WIN1252") << "WIN1252";
        QTest::newRow("UTF8") << "UTF8";
        QTest::newRow("NONE") << "NONE";
    }

    // Goes both ways: m_con writes and the second connection reads in the given charset, then that
    // connection writes and m_con reads.
    void charsetDaConexao()
    {
        QFETCH(QString, charset);
        const QString nome = QString::fromUtf8("Irmãos Ávila & Cia – 3º");
        m_con.executa("delete from TIPOS");
        m_con.executa("insert into TIPOS (ID, C, V) values (1, ?, ?)", {QString::fromUtf8("Ação"), nome});
        fb::ParametrosConexao p = parametros(arquivo("TIPOS.FDB"));
        p.charset = charset;
        Conexao c;
        c.abre(p);
        Consulta q(c);
        // The row is found only if the parameter reaches the server with the encoding the
        // connection declared.
        q.abre("select C, V from TIPOS where V = ?", {nome});
        QVERIFY(!q.fim());
        // Four letters and six blanks make the ten characters of the column. On a UTF8 connection
        // the field is described with room for up to four bytes a character, so the padding must
        // be cut by characters, not by bytes.
        QCOMPARE(q.texto("C"), QString::fromUtf8("Ação      "));
        QCOMPARE(q.texto("V"), nome);
        q.fecha();
        // No transaction was started on this connection, so the update commits by itself and the
        // other connection sees it on the next line.
        c.executa("update TIPOS set V = ?", {nome + QString::fromUtf8(" é")});
        QCOMPARE(m_con.valor("select V from TIPOS").toString(), nome + QString::fromUtf8(" é"));
    }

    // The readers convert from whatever type the column has, so callers need not match the reader
    // to the column.
    void conversoesDeLeitura()
    {
        m_con.executa("delete from TIPOS");
        m_con.executa("insert into TIPOS (ID, N142, C, V, D) values (1, -12.99, '0042', '12,50', '05.06.2024')");
        Consulta q(m_con);
        q.abre("select * from TIPOS");
        QCOMPARE(q.inteiro("N142"), qint64(-12)); // decimals truncated
        QCOMPARE(q.inteiro("C"), qint64(42));
        // A decimal comma in a text is accepted: "12,50" becomes 1250 with scale 2.
        QCOMPARE(q.decimal("V"), Decimal(1250, 2));
        // An integer column gives a decimal with scale 0.
        QCOMPARE(q.decimal("ID"), Decimal(1, 0));
        // A date without time is read as midnight of that day; the literal 05.06.2024 is the 5th
        // of June.
        QCOMPARE(q.dataHora("D"), QDateTime(QDate(2024, 6, 5), QTime(0, 0)));
        QCOMPARE(q.real("N142"), -12.99);
        QCOMPARE(q.colunas().first(), QString("ID"));
        // Positions follow the order of the select list, here the order of the table: ID is 0 and
        // N182 is 1.
        QCOMPARE(q.indice("n182"), 1);
        // indice() answers -1 for an unknown name, while the readers throw; it is the way to ask
        // whether a column exists.
        QCOMPARE(q.indice("NAO_HA"), -1);
    }

    void parametrosDeVariosTipos()
    {
        m_con.executa("delete from TIPOS");
        // The value 10.5 goes into a column with two decimals and is read back below as 1050 with
        // scale 2: the column decides the scale, not the parameter.
        m_con.executa("insert into TIPOS (ID, N142, INTEIRO, D, TS, V) values (?, ?, ?, ?, ?, ?)",
                      {7, QVariant::fromValue(Decimal::deTexto("10.5")), qint64(3), QDate(2024, 1, 31),
                       QDateTime(QDate(2024, 1, 31), QTime(8, 0)), QString("x")});
        // Parameters of other types than the column's are converted by the server.
        Consulta q(m_con);
        q.abre("select ID from TIPOS where N142 = ? and INTEIRO = ? and D = ? and V = ? and ID = ?",
               {QString("10.50"), QString("3"), QString("31.01.2024"), QString("x"), QVariant::fromValue(Decimal(7, 0))});
        QVERIFY(!q.fim());
        QCOMPARE(q.inteiro("ID"), qint64(7));
        QCOMPARE(m_con.valor("select N142 from TIPOS").value<Decimal>(), Decimal(1050, 2));
    }

    // A value with a quote cannot change the statement.
    void parametroNaoAlteraOComando()
    {
        m_con.executa("delete from PESSOA");
        m_con.executa("insert into PESSOA values (1, 'Ana')");
        // Pasted between quotes, this text would turn the condition into NOME = 'x' or '1'='1',
        // true for the row of Ana, and the count would be 1. Bound, it is just a name nobody has,
        // so the count is 0.
        const QString malicioso = QStringLiteral("x' or '1'='1");
        QCOMPARE(m_con.valor("select count(*) from PESSOA where NOME = ?", {malicioso}).toInt(), 0);
        // executa returns the number of rows affected; the update then proves that the quotes are
        // stored as they are.
        QCOMPARE(m_con.executa("update PESSOA set NOME = ? where CODIGO = ?", {malicioso, 1}), qint64(1));
        QCOMPARE(m_con.valor("select NOME from PESSOA where CODIGO = 1").toString(), malicioso);
    }

    void numeroErradoDeParametros()
    {
        // One value for two markers. The mismatch is reported with the same exception type as the
        // errors of the engine, so callers need a single catch.
        QVERIFY_THROWS_EXCEPTION(ErroBanco, m_con.executa("update PESSOA set NOME = ? where CODIGO = ?", {1}));
        // the connection stays usable
        QCOMPARE(m_con.valor("select count(*) from rdb$database").toInt(), 1);
    }

    void tabelaDesconhecidaTrazOsCodigos()
    {
        // QFAIL returns from the slot, so the checks in the catch run only when the exception was
        // really thrown.
        try {
            Consulta q(m_con);
            q.abre("select * from NAO_EXISTE");
            QFAIL("no error");
        } catch (const ErroBanco &e) {
            // temCodigo must find a code that is not the first of the error vector, so this check
            // and the next one cover two different positions.
            QVERIFY2(e.temCodigo(335544580), qPrintable(e.mensagem()));
            QVERIFY(e.temCodigo(335544569)); // Dynamic SQL Error, first of the vector
            QCOMPARE(e.sqlcode(), -204);
            QVERIFY2(e.mensagem().contains("Table unknown") && e.mensagem().contains("NAO_EXISTE"),
                     qPrintable(e.mensagem()));
        }
        try {
            m_con.executa("update PESSOA set NAO_HA = 1");
            QFAIL("no error");
        } catch (const ErroBanco &e) {
            QVERIFY2(e.mensagem().contains("Column unknown"), qPrintable(e.mensagem()));
        }
    }

    void colunaInexistenteNomeiaAConsulta()
    {
        Consulta q(m_con);
        // The name given to the query becomes the prefix of its error messages, which tells the
        // user of several queries which one failed.
        q.nome = "qrAux";
        q.abre("select CODIGO from PESSOA");
        try {
            q.texto("CODIGOX");
            QFAIL("no error");
        } catch (const ErroBanco &e) {
            QCOMPARE(e.mensagem(), QString("qrAux: Field 'CODIGOX' not found"));
        }
        q.fecha();
        // A closed query throws even for a column it had. This differs from an open query past its
        // last row, whose columns read as null.
        QVERIFY_THROWS_EXCEPTION(ErroBanco, q.texto("CODIGO"));
    }

    void isolamentoReadCommitted_data()
    {
        QTest::addColumn<bool>("explicita");
        QTest::newRow("leitura") << false;
        QTest::newRow("transação explícita") << true;
    }

    void isolamentoReadCommitted()
    {
        QFETCH(bool, explicita);
        // Without an explicit transaction the select runs in the one the wrapper opens for itself,
        // and that one must have the same settings.
        if (explicita)
            m_con.iniciaTransacao();
        // 2: READ COMMITTED RECORD_VERSION
        QCOMPARE(m_con.valor("select mon$isolation_mode from mon$transactions "
                             "where mon$transaction_id = current_transaction")
                     .toInt(),
                 2);
        QCOMPARE(m_con.valor("select mon$lock_timeout from mon$transactions "
                             "where mon$transaction_id = current_transaction")
                     .toInt(),
                 -1); // wait
        // m_con is shared, so the transaction must not stay open for the next slot.
        if (explicita)
            m_con.rollback();
    }

    void transacaoExplicitaEVisibilidade()
    {
        m_con.executa("delete from PESSOA");
        // A second attachment to the same file sees only what m_con has committed.
        Conexao outra;
        outra.abre(parametros(arquivo("TIPOS.FDB")));
        m_con.iniciaTransacao();
        m_con.executa("insert into PESSOA values (10, 'Bia')");
        QCOMPARE(m_con.valor("select count(*) from PESSOA").toInt(), 1); // its own write
        // The count comes back at once with the committed state: the uncommitted insert neither
        // shows nor blocks the reader.
        QCOMPARE(outra.valor("select count(*) from PESSOA").toInt(), 0);
        m_con.rollback();
        QCOMPARE(m_con.valor("select count(*) from PESSOA").toInt(), 0);
        m_con.iniciaTransacao();
        m_con.executa("insert into PESSOA values (11, 'Caio')");
        m_con.commit();
        QCOMPARE(outra.valor("select count(*) from PESSOA").toInt(), 1);
        // commit ends the explicit transaction; later commands go back to committing by
        // themselves.
        QVERIFY(!m_con.emTransacao());
    }

    // The explicit transaction's options as the engine took them: isolation (1 SNAPSHOT,
    // 2 READ COMMITTED RECORD_VERSION), read-only, lock timeout (-1 wait, 0 no wait).
    void opcoesDaTransacao_data()
    {
        QTest::addColumn<bool>("instantanea");
        QTest::addColumn<bool>("somenteLeitura");
        QTest::addColumn<int>("espera");
        QTest::addColumn<int>("isolamento");
        QTest::newRow("leitura confirmada, espera 3 s") << false << false << 3 << 2;
        QTest::newRow("leitura confirmada, sem espera") << false << false << 0 << 2;
        QTest::newRow("instantânea somente leitura") << true << true << -1 << 1;
    }
    void opcoesDaTransacao()
    {
        QFETCH(bool, instantanea);
        QFETCH(bool, somenteLeitura);
        QFETCH(int, espera);
        QFETCH(int, isolamento);
        fb::OpcoesTransacao o;
        o.isolamento = instantanea ? fb::OpcoesTransacao::Instantanea : fb::OpcoesTransacao::LeituraConfirmada;
        o.somenteLeitura = somenteLeitura;
        o.esperaBloqueio = espera;
        m_con.iniciaTransacao(o);
        // A failed QCOMPARE returns from the slot at once, so the rollback sits in a destructor to
        // run on that path too. It is declared after iniciaTransacao, so there is a transaction to
        // end.
        struct Fim {
            Conexao &c;
            ~Fim() { c.rollback(); }
        } const fim{m_con};
        const QString sql = QStringLiteral("select %1 from mon$transactions where mon$transaction_id = current_transaction");
        QCOMPARE(m_con.valor(sql.arg("mon$isolation_mode")).toInt(), isolamento);
        QCOMPARE(m_con.valor(sql.arg("mon$read_only")).toInt(), somenteLeitura ? 1 : 0);
        QCOMPARE(m_con.valor(sql.arg("mon$lock_timeout")).toInt(), espera);
        // The engine itself refuses the write, so no row 90 is left behind.
        if (somenteLeitura)
            QVERIFY_THROWS_EXCEPTION(ErroBanco, m_con.executa("insert into PESSOA values (90, 'Eva')"));
    }

    // A snapshot sees the database of its start, whatever is committed later; a row another
    // transaction holds fails with a lock conflict instead of waiting for ever.
    void instantaneaEBloqueio()
    {
        m_con.executa("delete from PESSOA");
        m_con.executa("insert into PESSOA values (20, 'Ana')");
        Conexao outra;
        outra.abre(parametros(arquivo("TIPOS.FDB")));
        fb::OpcoesTransacao foto;
        foto.isolamento = fb::OpcoesTransacao::Instantanea;
        foto.somenteLeitura = true;
        // The snapshot is fixed at this call; both changes made through m_con below are committed
        // after it.
        outra.iniciaTransacao(foto);
        QCOMPARE(outra.valor("select NOME from PESSOA where CODIGO = 20").toString(), QString("Ana"));
        m_con.executa("update PESSOA set NOME = 'Bela' where CODIGO = 20");
        m_con.executa("insert into PESSOA values (21, 'Caio')");
        // Old name and old count: neither the update nor the insert is visible until this
        // transaction ends.
        QCOMPARE(outra.valor("select NOME from PESSOA where CODIGO = 20").toString(), QString("Ana"));
        QCOMPARE(outra.valor("select count(*) from PESSOA").toInt(), 1);
        outra.rollback();
        // After the rollback the count runs in a new transaction and sees both rows.
        QCOMPARE(outra.valor("select count(*) from PESSOA").toInt(), 2);

        m_con.iniciaTransacao(); // holds row 20
        m_con.executa("update PESSOA set NOME = 'Duda' where CODIGO = 20");
        { // without waiting (the run's wait of a second a step: tst_ExecucaoExportacao)
            fb::OpcoesTransacao o;
            // Both connections are driven by this one thread, so a waiting update would block it
            // and the rollback of m_con that frees the row could not be reached.
            o.esperaBloqueio = 0;
            outra.iniciaTransacao(o);
            try {
                outra.executa("update PESSOA set NOME = 'Edu' where CODIGO = 20");
                QFAIL("a linha segura foi alterada");
            } catch (const ErroBanco &e) {
                QVERIFY2(fb::ConflitoBloqueio(e), qPrintable(e.mensagem()));
            }
            outra.rollback();
        }
        m_con.rollback();
        outra.executa("update PESSOA set NOME = 'Edu' where CODIGO = 20"); // released
        try {
            outra.executa("update NENHUMA set NOME = 'Edu'");
            QFAIL("tabela inexistente");
        } catch (const ErroBanco &e) {
            QVERIFY(!fb::ConflitoBloqueio(e)); // another error is no conflict
        }
    }

    // Both ways of fetching: row by row as the caller walks, and ahead on the cursor's
    // own thread in blocks (2500 rows are several blocks).
    void cursorLongo_data()
    {
        QTest::addColumn<bool>("adiante");
        QTest::newRow("linha a linha") << false;
        QTest::newRow("linhas adiante") << true;
    }

    void cursorLongo()
    {
        QFETCH(bool, adiante);
        m_con.executa("delete from PESSOA");
        // The block has semicolons in its body, so the script changes the terminator to ^ around
        // it; the server then makes the 2500 rows in one command.
        m_con.executaScript(R"(
            set term ^ ;
            execute block as
            declare i integer = 1;
            begin
              while (i <= 2500) do
              begin
                insert into PESSOA values (:i, 'P' || :i);
                i = i + 1;
              end
            end^
            set term ; ^
        )");
        Consulta q(m_con);
        // Set before abre, since it chooses how the cursor opened there fetches its rows.
        q.antecipaLinhas = adiante;
        q.abre("select CODIGO, NOME from PESSOA order by CODIGO");
        qint64 soma = 0;
        int n = 0;
        while (!q.fim()) {
            soma += q.inteiro("CODIGO");
            ++n;
            // The rows are ordered by CODIGO and numbered from 1, so row n must hold "P" followed
            // by n. A row skipped, repeated or out of order between two blocks fails here.
            QCOMPARE(q.texto("NOME"), "P" + QString::number(n));
            // bruta gives a pointer and a length into the row; the bytes are copied into a
            // QByteArray before the cursor moves on.
            const fb::ColunaBruta b = q.bruta(1);
            QCOMPARE(QByteArray(b.bytes, b.tamanho), "P" + QByteArray::number(n));
            q.proxima();
        }
        QCOMPARE(n, 2500);
        // The sum 1 + 2 + ... + 2500 is 3126250.
        QCOMPARE(soma, qint64(2500) * 2501 / 2);
        // vazia tells whether the result had no rows at all, so it stays false after walking to
        // the end; fim is true in both cases.
        QVERIFY(!q.vazia());
        QVERIFY(q.nulo("NOME")); // nothing to read past the end
        q.abre("select * from PESSOA where CODIGO < 0");
        QVERIFY(q.fim());
        QVERIFY(q.vazia());
        QVERIFY(q.nulo("NOME"));

        // A fetch that fails gives the rows before it, then the error, in both ways.
        q.abre("select CODIGO, 1 / (CODIGO - 1000) from PESSOA order by CODIGO");
        // The divisor goes from -999 at row 1 to -1 at row 999 and is 0 at row 1000, so 999 rows
        // must be delivered before the error. A thread fetching ahead meets the error early and
        // has to hold it back until those rows are read.
        n = 0;
        try {
            for (; !q.fim(); q.proxima())
                ++n;
            QFAIL("the division by zero at row 1000 raised no error");
        } catch (const ErroBanco &e) {
            QVERIFY2(e.mensagem().contains("divi", Qt::CaseInsensitive), qPrintable(e.mensagem()));
        }
        QCOMPARE(n, 999);
        // The error closes the query, which can be opened again straight away.
        QVERIFY(!q.ativa());
        // Here the first row already fails, and the error comes out of abre itself, not of a later
        // proxima.
        QVERIFY_THROWS_EXCEPTION(ErroBanco, q.abre("select 1 / 0 from PESSOA"));

        // Closed long before its end (the thread may be waiting with full blocks): the
        // connection goes on, for another cursor and for a write.
        q.abre("select CODIGO from PESSOA order by CODIGO");
        QCOMPARE(q.inteiro(0), 1);
        Consulta outra(m_con);
        outra.antecipaLinhas = adiante;
        outra.abre("select count(*) from PESSOA");
        QCOMPARE(outra.inteiro(0), 2500);
        // The first cursor must keep its place while a second one is opened and read on the same
        // connection.
        q.proxima();
        QCOMPARE(q.inteiro(0), 2);
        q.fecha();
        m_con.executa("delete from PESSOA where CODIGO > 10");
        QCOMPARE(m_con.valor("select count(*) from PESSOA").toInt(), 10);

        // A blob column is read as by the plain cursor (not ahead: it needs the connection).
        m_con.executa("delete from TIPOS");
        m_con.executa("insert into TIPOS (ID, B) values (1, 'texto longo')");
        q.abre("select B from TIPOS");
        QCOMPARE(q.texto(0), QString("texto longo"));
    }

    void consultaBuferizada()
    {
        m_con.executa("delete from PESSOA");
        for (int i = 1; i <= 3; ++i)
            m_con.executa("insert into PESSOA values (?, ?)", {i, QString("N%1").arg(i)});
        fb::ConsultaBuferizada b(m_con);
        b.abre("select * from PESSOA order by CODIGO desc");
        // The count is known right after opening, before any walking, because the rows are held in
        // memory.
        QCOMPARE(b.quantidade(), 3);
        QCOMPARE(b.inteiro("CODIGO"), 3);
        // Positions start at 0 and the order is descending: 0 is N3, 1 is N2 and 2 is N1.
        QVERIFY(b.vaiPara(2));
        QCOMPARE(b.texto("nome"), QString("N1"));
        b.proxima();
        QVERIFY(b.fim());
        // With three rows position 3 is out of range: vaiPara answers false instead of throwing.
        QVERIFY(!b.vaiPara(3));
        // Going back after the end works, which distinguishes this class from the forward walk of
        // Consulta.
        b.primeira();
        QCOMPARE(b.texto("NOME"), QString("N3"));
        // the rows stay after the table changes
        m_con.executa("delete from PESSOA");
        QCOMPARE(b.texto("NOME"), QString("N3"));
    }

    void comandoSemCursorPeloAbre()
    {
        m_con.executa("delete from PESSOA");
        m_con.executa("insert into PESSOA values (1, 'A')");
        Consulta q(m_con);
        // A command that gives no rows is run by abre just the same, and the query is at its end
        // at once.
        q.abre("update PESSOA set NOME = 'B'");
        QVERIFY(q.fim());
        QCOMPARE(m_con.valor("select NOME from PESSOA").toString(), QString("B"));
        // With a returning clause the values come back as a single row, read and stepped over like
        // one from a select.
        q.abre("update PESSOA set NOME = 'C' returning CODIGO, NOME");
        QVERIFY(!q.fim());
        QCOMPARE(q.texto("NOME"), QString("C"));
        q.proxima();
        QVERIFY(q.fim());
        QCOMPARE(q.executa("delete from PESSOA where CODIGO = ?", {1}), qint64(1));
    }

    void script()
    {
        // Each statement has something that would break a plain split at semicolons: semicolons in
        // both kinds of comment, in a text and after a doubled quote, and a procedure body under
        // another terminator. Comment marks inside a text must be kept.
        m_con.executaScript(R"(
            /* a comment; with a semicolon */
            create table SCRIPT_T (ID integer, TXT varchar(30)); -- another; here
            insert into SCRIPT_T values (1, 'a;b');
            insert into SCRIPT_T values (2, 'it''s; -- not a comment');
            commit;
            set term ^ ;
            create procedure SCRIPT_P returns (TOTAL integer) as
            begin
              select count(*) from SCRIPT_T into :TOTAL;
              suspend;
            end^
            set term ; ^
            insert into SCRIPT_T values (3, '/* kept */');
        )");
        // A total of 3 shows that the insert after the terminator was set back to a semicolon was
        // also run.
        QCOMPARE(m_con.valor("select TOTAL from SCRIPT_P").toInt(), 3);
        QCOMPARE(m_con.valor("select TXT from SCRIPT_T where ID = 2").toString(),
                 QString("it's; -- not a comment"));
        QCOMPARE(m_con.valor("select TXT from SCRIPT_T where ID = 3").toString(), QString("/* kept */"));
        // A failing statement rolls back the data statements since the last DDL.
        QVERIFY_THROWS_EXCEPTION(ErroBanco, m_con.executaScript("insert into SCRIPT_T values (4, 'x');\n"
                                                                "insert into NAO_EXISTE values (1);"));
        // The insert of row 4 worked but was undone with the one that failed, so the count is
        // still 3.
        QCOMPARE(m_con.valor("select count(*) from SCRIPT_T").toInt(), 3);
        QVERIFY(!m_con.emTransacao());
    }

    void bibliotecaCliente_data()
    {
        QTest::addColumn<QString>("pedida");
        QTest::addColumn<QString>("carregada");
        QTest::newRow("vazia") << "" << "libfbclient.so.2";
        QTest::newRow("dll do Windows") << "gds32.DLL" << "libfbclient.so.2";
        // This library can be loaded but lacks the functions of a Firebird client, so loading
        // alone must not be enough to accept it.
        QTest::newRow("não é cliente") << "libc.so.6" << "libfbclient.so.2";
        QTest::newRow("caminho do cliente") << "/usr/lib/x86_64-linux-gnu/libfbclient.so.2"
                                           << "/usr/lib/x86_64-linux-gnu/libfbclient.so.2";
    }

    void bibliotecaCliente()
    {
        QFETCH(QString, pedida);
        QFETCH(QString, carregada);
        // The path is specific to one distribution layout; without the file, the wrapper could not
        // report it as loaded.
        if (carregada.startsWith('/') && !QFile::exists(carregada))
            QSKIP("client library installed elsewhere on this machine");
        fb::ParametrosConexao p = parametros(arquivo("TIPOS.FDB"));
        p.biblioteca = pedida;
        Conexao c;
        c.abre(p);
        QCOMPARE(c.bibliotecaCarregada(), carregada);
        // A query proves that the library chosen works, not only that its name was recorded.
        QCOMPARE(c.valor("select count(*) from rdb$database").toInt(), 1);
    }

    void bancoInexistente()
    {
        Conexao c;
        try {
            c.abre(parametros(arquivo("NAO_HA.FDB")));
            QFAIL("no error");
        } catch (const ErroBanco &e) {
            QVERIFY2(e.temCodigo(335544344), qPrintable(e.mensagem())); // I/O error
            QVERIFY2(e.mensagem().contains("NAO_HA.FDB"), qPrintable(e.mensagem()));
        }
        // A failed abre leaves the connection closed and must not create the missing file.
        QVERIFY(!c.aberta());
        QVERIFY(!QFile::exists(arquivo("NAO_HA.FDB")));
        // With no aoPrecisarConectar set, a closed connection has no way to open itself and
        // throws.
        QVERIFY_THROWS_EXCEPTION(ErroBanco, c.valor("select 1 from rdb$database"));
    }

    void conexaoAutomatica()
    {
        Conexao c;
        int chamadas = 0;
        // Called when a command needs the connection and it is closed; the callback has to open it
        // itself.
        c.aoPrecisarConectar = [&] {
            ++chamadas;
            c.abre(parametros(arquivo("TIPOS.FDB")));
        };
        Consulta q(c);
        q.abre("select 1 as UM from rdb$database");
        QCOMPARE(q.inteiro("UM"), qint64(1));
        QCOMPARE(c.valor("select 2 from rdb$database").toInt(), 2);
        // The second command finds the connection open, so the callback ran once for both.
        QCOMPARE(chamadas, 1);
        // Closing the connection closes its cursors.
        c.fecha();
        QVERIFY(!q.ativa());
    }

    // One prepared insert run with values whose types and sizes change from row to row:
    // every row must land as given (a reused parameter layout must not cut or garble).
    void comandoPreparadoComValoresVariados()
    {
        m_con.executa("delete from TIPOS");
        const QString longo = QString(60, QChar(0x00E7)); // "ç" x 60: the column's whole width
        // The rows follow each other so that the layout must change: a short text, a null, the
        // full 60 characters, then a short one again; for N142 a decimal of scale 2, a qint64 and
        // a decimal of scale 4; for the blob 5 characters, a null and 5000.
        const QList<QVariantList> linhas = {
            {1, QString("a"), QVariant::fromValue(Decimal(150, 2)), QDate(2026, 1, 2), QString("curto")},
            {2, QVariant(), qint64(7), QVariant(), QVariant()},
            {3, longo, QVariant::fromValue(Decimal(-5, 2)), QDate(2026, 12, 31), QString(5000, QChar('b'))},
            {4, QString("Ação"), QVariant::fromValue(Decimal(12345, 4)), QDate(2026, 6, 30), QString()},
        };
        m_con.iniciaTransacao();
        {
            // The inner block destroys the prepared statement before the commit.
            fb::ComandoPreparado ins(m_con, "insert into TIPOS (ID, V, N142, D, B) values (?, ?, ?, ?, ?)");
            for (const QVariantList &l : linhas)
                QCOMPARE(ins.executa(l), qint64(1));
            // A text longer than the column is refused, and the statement goes on working.
            QVERIFY_THROWS_EXCEPTION(ErroBanco, ins.executa({5, longo + "x", 0, QVariant(), QVariant()}));
            // The transaction survives the refused row: this insert and the four before it are
            // committed together, and ID 5 is missing from the result.
            QCOMPARE(ins.executa({6, QString("z"), 0, QVariant(), QVariant()}), qint64(1));
        }
        m_con.commit();
        Consulta q(m_con);
        q.abre("select ID, V, N142, D, B from TIPOS order by ID");
        QStringList lidas;
        // Each row becomes one line of text; the blob is represented by its length, so the 5000
        // characters do not flood the failure message.
        for (; !q.fim(); q.proxima())
            lidas << QStringList{q.texto("ID"), q.texto("V"), q.texto("N142"), q.texto("D"),
                                 QString::number(q.texto("B").size())}
                         .join('|');
        // Row 2 shows nulls as empty fields and the integer 7 as 7.00; row 4 shows 1.2345 cut to
        // the two decimals of the column, 1.23.
        QCOMPARE(lidas, (QStringList{"1|a|1.50|02/01/2026|5", "2||7.00||0", "3|" + longo + "|-0.05|31/12/2026|5000",
                                     "4|Ação|1.23|30/06/2026|0", "6|z|0.00||0"}));
        // Without a transaction each run commits by itself; after the connection is closed and
        // opened again the statement is prepared anew.
        Conexao c;
        c.abre(parametros(arquivo("TIPOS.FDB")));
        fb::ComandoPreparado upd(c, "update TIPOS set V = ? where ID = ?");
        QCOMPARE(upd.executa({QString("x"), 1}), qint64(1));
        c.fecha();
        c.abre(parametros(arquivo("TIPOS.FDB")));
        QCOMPARE(upd.executa({QString("y"), 2}), qint64(1));
        // Read through another connection, so the values are visible only if each run was
        // committed.
        QCOMPARE(m_con.valor("select V from TIPOS where ID = 1").toString(), QString("x"));
        QCOMPARE(m_con.valor("select V from TIPOS where ID = 2").toString(), QString("y"));
    }

    void bancoRemoto_data()
    {
        QTest::addColumn<QString>("banco");
        QTest::addColumn<bool>("remoto");
        QTest::newRow("caminho") << "/srv/zelt/ZELT2026.FDB" << false;
        QTest::newRow("relativo") << "ARQ2026/ZELT2026.FDB" << false;
        // A single letter before the colon is a drive, not the name of a server.
        QTest::newRow("unidade do Windows") << "C:\\ZELT\\ZELT2026.FDB" << false;
        // The xnet protocol stays on the same machine, so the presence of a protocol prefix does
        // not make a database remote.
        QTest::newRow("xnet") << "xnet://ZELT2026" << false;
        QTest::newRow("servidor") << "servidor:/srv/zelt/ZELT2026.FDB" << true;
        QTest::newRow("servidor e porta") << "localhost/3051:/srv/zelt/ZELT2026.FDB" << true;
        // The first colon ends the host and the second belongs to the drive on the server.
        QTest::newRow("endereço") << "192.168.0.10:C:\\ZELT\\ZELT2026.FDB" << true;
        // The brackets keep the colons of the address apart from the one that ends the host.
        QTest::newRow("IPv6") << "[::1]:/srv/zelt/ZELT2026.FDB" << true;
        QTest::newRow("inet") << "inet://servidor//srv/zelt/ZELT2026.FDB" << true;
    }
    void bancoRemoto()
    {
        QFETCH(QString, banco);
        QFETCH(bool, remoto);
        QCOMPARE(fb::BancoRemoto(banco), remoto);
    }

    // Through a server on loopback the wire is compressed when asked for (the server says
    // so of the attachment), and not otherwise.
    void compressaoNaRede_data()
    {
        QTest::addColumn<bool>("compressao");
        QTest::newRow("pedida") << true;
        QTest::newRow("desligada") << false;
    }
    void compressaoNaRede()
    {
        QFETCH(bool, compressao);
        // A file for each data row, REDE1.FDB and REDE0.FDB, since criaBanco refuses a file that
        // exists.
        const QString banco = arquivo(QStringLiteral("REDE%1.FDB").arg(int(compressao)));
        {
            // Created with a plain path and closed at the end of the block, so this process no
            // longer holds the file when the server opens it.
            Conexao c;
            c.criaBanco(parametros(banco));
        }
        ServidorFirebird servidor(m_dir.filePath(QStringLiteral("servidor%1").arg(int(compressao))));
        QVERIFY2(servidor.inicia(), qPrintable(servidor.erro()));
        fb::ParametrosConexao p = servidor.parametros(banco);
        // If the name had no host part, the connection would not use the network and the answer
        // about compression would mean nothing.
        QVERIFY(fb::BancoRemoto(p.banco));
        p.compressaoRede = compressao;
        // Kept outside the try block so that the comparison is made after the connection is
        // closed.
        QString comprimida;
        try {
            Conexao c;
            c.abre(p);
            // The server's own word for the attachment (Firebird 3 has it as a context
            // variable; MON$WIRE_COMPRESSED came with Firebird 4).
            comprimida = c.valor("select rdb$get_context('SYSTEM', 'WIRE_COMPRESSED') from rdb$database").toString();
            c.fecha();
        } catch (const ErroBanco &e) {
            QFAIL(qPrintable(e.mensagem()));
        }
        QCOMPARE(comprimida.toLower(), compressao ? QStringLiteral("true") : QStringLiteral("false"));
    }

    void criarSobreArquivoExistenteFalha()
    {
        Conexao c;
        // Creation must fail instead of replacing the file, which m_con has open; the query that
        // follows shows that m_con is unaffected.
        QVERIFY_THROWS_EXCEPTION(ErroBanco, c.criaBanco(parametros(arquivo("TIPOS.FDB"))));
        QCOMPARE(m_con.valor("select count(*) from rdb$database").toInt(), 1);
    }
};

// Builds a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestFirebird)
#include "tst_Firebird.moc"
