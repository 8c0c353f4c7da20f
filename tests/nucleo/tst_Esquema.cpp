// The accounting schema: a database made by `radiv-cli banco criar` holds every table,
// view and procedure of db/, the statements of the court files and windows run on it,
// the revenue procedures compute their levels and sums, and bad input to the command
// is refused without leaving a file behind.
#include "BancoTeste.h"
#include "banco/BaseDados.h"
#include "banco/Esquema.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <csignal>
#include <unistd.h>

namespace {

// The path comes from the source tree at compile time, so what is read here is independent of the
// copies the program carries; the tests compare the two sides.
const QString PastaDb = QStringLiteral(RADIV_DIR_TESTES "/../db");

// Objects named by the CREATE statements of db/*.sql, by kind, in upper case.
QMap<QString, QSet<QString>> objetosDosScripts()
{
    // Only a CREATE that begins its line, after optional blanks, and is followed directly by the
    // kind and an unquoted name is counted. "create table tabempresa (" gives TABLE and
    // TABEMPRESA, while a line starting with "--" gives nothing.
    static const QRegularExpression criacao(
        QStringLiteral("^\\s*CREATE\\s+(TABLE|VIEW|PROCEDURE|TRIGGER)\\s+([A-Z0-9_$]+)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    QMap<QString, QSet<QString>> objetos;
    const QDir dir(PastaDb);
    for (const QString &nome : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(nome));
        // A script that cannot be opened adds no names, so its objects are then absent from the
        // expected side of the comparison with the database.
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString texto = QString::fromUtf8(f.readAll());
        for (auto it = criacao.globalMatch(texto); it.hasNext();) {
            const auto m = it.next();
            // Upper case matches the way Firebird stores unquoted names; the set keeps a name once
            // even if two scripts create it.
            objetos[m.captured(1).toUpper()].insert(m.captured(2).toUpper());
        }
    }
    return objetos;
}

// Collects the first column of a query as a set. The trim is needed because the system tables pad
// names with blanks, which would make every comparison with the scripts' names fail.
QSet<QString> nomes(fb::Conexao &c, const QString &sql)
{
    QSet<QString> r;
    fb::Consulta q(c);
    for (q.abre(sql); !q.fim(); q.proxima())
        r.insert(q.texto(0).trimmed());
    return r;
}

// A set has no stable order, so the names are sorted and joined: equal sets give equal strings,
// and a failed QCOMPARE prints both lists.
QString lista(QSet<QString> s)
{
    QStringList l(s.begin(), s.end());
    l.sort();
    return l.join(QLatin1Char(' '));
}

// The statements of fixtures/esquema_consultas.sql, each after its "-- @ name" line.
QList<QPair<QString, QString>> consultas()
{
    // An unreadable fixture gives an empty list, not an error; the row count demanded in
    // consultasDosArquivosRodam_data turns that into a failure.
    QFile f(QStringLiteral(RADIV_DIR_TESTES "/nucleo/fixtures/esquema_consultas.sql"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<QPair<QString, QString>> r;
    for (const QString &linha : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (linha.startsWith(QLatin1String("-- @ "))) {
            // The marker "-- @ " is five characters long, so mid(5) leaves just the name, and an
            // entry with empty SQL is opened for the lines that follow.
            r.append({linha.mid(5).trimmed(), QString()});
        } else if (!r.isEmpty() && !linha.startsWith(QLatin1String("--"))) {
            // Text before the first marker is dropped, as are lines starting with "--". A comment
            // further along a line stays in the statement.
            r.last().second += linha + QLatin1Char('\n');
        }
    }
    for (auto &c : r) {
        // The trim must come first: each line was stored with a newline, which would otherwise
        // hide the final semicolon. That semicolon ends a statement in a script but is not part of
        // the SQL sent to the server, and one at most is removed.
        c.second = c.second.trimmed();
        if (c.second.endsWith(QLatin1Char(';')))
            c.second.chop(1);
    }
    return r;
}

// Result of one run of the command. A codigo of -1 means there is no exit code to judge: the
// process did not start, did not end in time or crashed.
struct Saida {
    int codigo = -1;
    QString erro;
};

// Runs the command to its end and returns its exit code and error output. The database user
// travels in the environment, added to a copy of the test's own, so the test process itself is not
// changed.
Saida rodaCli(const QStringList &args, const QString &usuario = QStringLiteral("DBUSRZ08"))
{
    QProcess p;
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    amb.insert(QStringLiteral("RADIV_USUARIO_BD"), usuario);
    p.setProcessEnvironment(amb);
    p.start(QStringLiteral(RADIV_CLI), args);
    // The limit is two minutes. After a timeout the default result is returned, and the QProcess
    // destructor kills a process that is still running.
    if (!p.waitForFinished(120000))
        return {};
    // exitCode() has a meaning only after a normal exit; mapping a crash to -1 keeps it from being
    // taken for the 2 that the refusal tests expect.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardError())};
}

// Hidden entries are listed too, so a leftover working file with a dotted name also breaks the
// comparisons that expect an exact folder content.
QStringList conteudo(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// The class has no fields: each test builds its own database or temporary folder, so none depends
// on what another left behind. A slot ending in _data feeds its rows to the slot of the same name
// without the suffix.
class tst_Esquema : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The program carries every script of db/ (a new script needs its line in the .qrc).
    void recursosTrazemTodosOsScripts()
    {
        const QStringList noDisco = QDir(PastaDb).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
        // A wrong path would also give an empty list, and the loop below would then check nothing.
        QVERIFY(!noDisco.isEmpty());
        // The comparison covers order as well as names: ScriptsEsquema() has to return the scripts
        // sorted by name, as entryList does here.
        QCOMPARE(ScriptsEsquema(), noDisco);
        for (const QString &nome : noDisco) {
            QFile f(QDir(PastaDb).filePath(nome));
            QVERIFY(f.open(QIODevice::ReadOnly));
            // Comparing the text also catches a program built with an older copy of a script.
            QCOMPARE(TextoScriptEsquema(nome), QString::fromUtf8(f.readAll()));
        }
    }

    void bancoTemOsObjetosDosScripts_data()
    {
        // Tables and views share rdb$relations and are told apart by rdb$view_blr, which is null
        // for a table. The coalesce keeps objects whose system flag is null; a plain "= 0" would
        // lose them.
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("consulta");
        QTest::newRow("tabelas") << "TABLE"
                                 << "select rdb$relation_name from rdb$relations "
                                    "where coalesce(rdb$system_flag, 0) = 0 and rdb$view_blr is null";
        QTest::newRow("visões") << "VIEW"
                                << "select rdb$relation_name from rdb$relations "
                                   "where coalesce(rdb$system_flag, 0) = 0 and rdb$view_blr is not null";
        QTest::newRow("procedimentos") << "PROCEDURE"
                                       << "select rdb$procedure_name from rdb$procedures "
                                          "where coalesce(rdb$system_flag, 0) = 0";
        QTest::newRow("gatilhos") << "TRIGGER"
                                  << "select rdb$trigger_name from rdb$triggers "
                                     "where coalesce(rdb$system_flag, 0) = 0";
    }
    void bancoTemOsObjetosDosScripts()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, consulta);
        const QSet<QString> esperados = objetosDosScripts().value(tipo);
        // A kind the scripts do not create gives an empty set, and without this check an empty
        // database would match it.
        QVERIFY(!esperados.isEmpty());
        BANCO_TESTE(banco, false);
        const QSet<QString> noBanco = nomes(banco.conexao(), consulta);
        // The test is an equality, so it fails both for an object the scripts create and the
        // database lacks and for one the database has and no script creates.
        QCOMPARE(lista(noBanco), lista(esperados));
    }

    // What the court files and windows rely on, beyond the names.
    void objetosQueOsArquivosPedem_data()
    {
        QTest::addColumn<QString>("nome");
        const QStringList nomes = {
            "CADCLI", "VERSAO", "TABEMPRESA", "TABEMPGRUPO", "TABEMPREL", "TCERS_PARAM", "DESPES", "DESDIS", "DESFOR",
            "DESSUB", "DESALD", "DESCON", "VIEWLIQ", "VIEWVAPAG", "RATEIO_PAGAMENTO", "NOTA", "VINCODIGO", "FONCODIGO",
            "CADDECRETO", "TABORGAO", "TABUNIDADE", "TABFUNCAO", "TABSUBFUNCAO", "TABPROGRAMA", "TABPROJATIV",
            "TABCATEC", "RECDIS", "RECTAB", "RECORC_DEDUCOES", "PREREC", "RECALP", "CONPLA_TCE_MES", "CONPLA_TCE",
            "CONDIA_TCE", "TCERS_BRUB_ANT", "MODELO_RTF", "CADEST", "CADLIC", "CADLICITACAO", "CADLIC_SESSAO",
            "CADPRO_STATUS", "CADPROLIC", "CADPROLIC_DETALHE", "CADLOTELIC", "VCADORC", "CADORC", "CADPRO",
            "CADPRO_PROPOSTA", "PROLICS", "COMISSAO", "MEMBROS", "LICITCOMISS", "PUBLICLIC", "DOCUMENTOS_RTF",
            "CONTRATOS", "CONTRATOS_DOTACAO", "CONTRATOSADITAMENTO", "CONTRATOSAPOSTILAMENTO", "CONTRATOSITEMLICIT"};
        // The object name serves as row name too, so a missing object is named in the test output.
        for (const QString &n : nomes)
            QTest::newRow(qPrintable(n)) << n;
    }
    void objetosQueOsArquivosPedem()
    {
        QFETCH(QString, nome);
        // This looks at the scripts, not at a database; bancoTemOsObjetosDosScripts ties the
        // scripts to the database. Either a table or a view will do, and names in the list must be
        // in upper case, as objetosDosScripts stores them.
        QVERIFY2(objetosDosScripts().value("TABLE").contains(nome) || objetosDosScripts().value("VIEW").contains(nome),
                 qPrintable(nome));
    }

    void versaoEDono()
    {
        BANCO_TESTE(banco, false);
        fb::Conexao &c = banco.conexao();
        // The count comes first because the next line reads NROSCRIPT without a filter, which is
        // unambiguous only with a single row.
        QCOMPARE(c.valor("select count(*) from VERSAO").toInt(), 1);
        // The same number is expected in cliCriaParaOUsuarioConfigurado, so both places change
        // together.
        QCOMPARE(c.valor("select NROSCRIPT from VERSAO").toInt(), 9878);
        QCOMPARE(c.valor("select rdb$owner_name from rdb$relations where rdb$relation_name = 'DESPES'")
                     .toString()
                     .trimmed(),
                 QStringLiteral("DBUSRZ08"));
        QCOMPARE(c.valor("select rdb$character_set_name from rdb$database").toString().trimmed(),
                 QStringLiteral("WIN1252"));
        // synchronous writes are back on after the fast build of the schema
        QCOMPARE(c.valor("select mon$forced_writes from mon$database").toInt(), 1);
    }

    void consultasDosArquivosRodam_data()
    {
        QTest::addColumn<QString>("sql");
        const auto cs = consultas();
        // The bound makes an empty or badly split fixture fail here; otherwise a handful of rows
        // could pass unnoticed.
        QVERIFY(cs.size() > 40);
        for (const auto &c : cs)
            QTest::newRow(qPrintable(c.first)) << c.second;
    }
    void consultasDosArquivosRodam()
    {
        QFETCH(QString, sql);
        BANCO_TESTE(banco, false);
        try {
            // The check is that the statement runs on an empty schema without a database error;
            // what it returns is not looked at. The exception is caught so that the server's
            // message appears in the failure.
            banco.conexao().executa(sql);
        } catch (const fb::ErroBanco &e) {
            QFAIL(qPrintable(e.mensagem()));
        }
    }

    // The work table never sums a null: amounts left out, or written as null, are zero.
    void trabalhoDasRubricasSemNulos()
    {
        BANCO_TESTE(banco, false);
        fb::Conexao &c = banco.conexao();
        // Across the two rows each summed column is left out or set to null every time.
        // LIQANTBIM3, for example, is omitted in the first and null in the second. SUM over nulls
        // alone is null, and one null term makes the whole addition null, so the total is 0.00
        // only if the schema turns every one of them into zero.
        c.executa("insert into TCERS_BRUB_ANT (EMPENHO, ORGAO) values ('2015000001', '01')");
        c.executa("insert into TCERS_BRUB_ANT (EMPENHO, ORGAO, LIQANTBIM3) values ('2015000002', '01', null)");
        c.executa("update TCERS_BRUB_ANT set PAGOANTBIM6 = null where EMPENHO = '2015000001'");
        fb::Consulta q(c);
        q.abre("select sum(LIQANTBIM3) + sum(PAGOANTBIM6) + sum(EMPANTBIM1) as TOTAL from TCERS_BRUB_ANT "
               "group by ORGAO");
        QVERIFY(!q.nulo("TOTAL"));
        QCOMPARE(q.decimal("TOTAL").formata(2), QStringLiteral("0.00"));
    }

    // Two revenue allocations under a three-level classification (level 3 codes under
    // 1000/1100), collections inside and outside the period, forecast changes before
    // and after its end, and a deduction allocation of the first revenue.
    void receitaPorNivel_data()
    {
        QTest::addColumn<QString>("procedimento");
        QTest::addColumn<int>("ficha");
        QTest::addColumn<QStringList>("niveis"); // N1..N11, "-" for null
        QTest::addColumn<QStringList>("nomes");  // NOME1..NOME3
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("atual");

        const QString vazio = QStringLiteral("-");
        // Builds the eleven expected levels: three codes and eight "-". With the prefix "9" the
        // first becomes "91000.00.00.00.00.00.00", the form the deduction codes have.
        auto niveis = [&](const QString &prefixo, const QString &n3) {
            QStringList l = {prefixo + "1000.00.00.00.00.00.00", prefixo + "1100.00.00.00.00.00.00", prefixo + n3};
            while (l.size() < 11)
                l << vazio;
            return l;
        };
        const QStringList nomesImp = {"RECEITAS CORRENTES", "IMPOSTOS", "IMPOSTOS SOBRE O PATRIMONIO"};
        const QStringList nomesTax = {"RECEITAS CORRENTES", "IMPOSTOS", "TAXAS"};
        // ORCADA_ATUAL is the initial forecast plus the changes up to the end of the period:
        // 1000.00 becomes 1010.00 here, and 500.00 becomes 475.50 in the next row.
        QTest::newRow("receita 1") << "RECEITA_NIVEL" << 1 << niveis("", "1110.00.00.00.00.00.00") << nomesImp
                                   << "1000.00" << "150.00" << "1010.00";
        QTest::newRow("receita 2") << "RECEITA_NIVEL" << 2 << niveis("", "1120.00.00.00.00.00.00") << nomesTax
                                   << "500.00" << "0.00" << "475.50";
        // Deductions come out negative and carry the names of the revenue levels they reduce,
        // although their codes start with 9.
        QTest::newRow("dedução") << "RECEITA_NIVEL_DEDUCOES_TCE" << 3 << niveis("9", "1110.00.00.00.00.00.00")
                                 << nomesImp << "-200.00" << "-30.00" << "-200.00";
    }
    void receitaPorNivel()
    {
        QFETCH(QString, procedimento);
        QFETCH(int, ficha);
        QFETCH(QStringList, niveis);
        QFETCH(QStringList, nomes);
        QFETCH(QString, inicial);
        QFETCH(QString, mes);
        QFETCH(QString, atual);

        BANCO_TESTE(banco, false);
        banco.executaArquivo(QStringLiteral("receita_niveis.sql"), QStringLiteral(__FILE__));
        fb::Consulta q(banco.conexao());
        // A procedure name cannot be a bound parameter, so it is put into the text, while the
        // allocation is bound to the "?". The period ends on 29 February because 2016 is a leap
        // year.
        q.abre(QStringLiteral("select * from %1('01.01.2016', '29.02.2016') where FICHA = ?").arg(procedimento),
               {ficha});
        QVERIFY2(!q.fim(), "the allocation has no row");
        for (int k = 1; k <= 11; ++k) {
            const QString col = QStringLiteral("N%1").arg(k);
            // A null level is shown as "-", so a procedure that returned an empty string instead
            // of null would fail.
            QCOMPARE(q.nulo(col) ? QStringLiteral("-") : q.texto(col), niveis.at(k - 1));
        }
        for (int k = 1; k <= 3; ++k)
            QCOMPARE(q.texto(QStringLiteral("NOME%1").arg(k)), nomes.at(k - 1));
        QVERIFY(q.nulo("NOME4"));
        QCOMPARE(q.decimal("ORCADA_INICIAL").formata(2), inicial);
        QCOMPARE(q.decimal("MES").formata(2), mes);
        QCOMPARE(q.decimal("ORCADA_ATUAL").formata(2), atual);
        // There must be exactly one row per allocation; a join that matched twice would give a
        // second one and double the sums of the files.
        q.proxima();
        QVERIFY(q.fim());
    }

    // Levels 1 to 9 are looked up once for a run of allocations under the same level-9
    // code: each allocation must still get its own levels, whatever the one before had.
    void receitaNiveisEmSequencia_data()
    {
        QTest::addColumn<int>("ficha");
        QTest::addColumn<QStringList>("ultimos"); // N9, N10, N11 after "1112.01.01.01.01.", "-" for null
        // The order of the allocations is the point of these rows: each title says how its code
        // relates to the ones before. Inserting or renumbering one changes which looked-up levels
        // could wrongly carry over.
        QTest::newRow("eleven levels") << 1 << QStringList{"01.00.00", "01.01.00", "01.01.01"};
        QTest::newRow("same level 10, NIVEL empty on 11") << 2 << QStringList{"01.00.00", "01.01.00", "01.01.02"};
        QTest::newRow("same level 9, another 10") << 3 << QStringList{"01.00.00", "01.02.00", "01.02.01"};
        QTest::newRow("another level 9, NIVEL empty on 10") << 4 << QStringList{"02.00.00", "02.01.00", "02.01.01"};
        QTest::newRow("back under the first level 9, own code missing")
            << 5 << QStringList{"01.00.00", "01.01.00", "-"};
        // An empty list means that all eleven levels are null. It differs from the next row, where
        // levels 1 to 9 exist and only 10 and 11 are null.
        QTest::newRow("no code") << 6 << QStringList{};
        QTest::newRow("a level-9 code itself") << 7 << QStringList{"01.00.00", "-", "-"};
        QTest::newRow("level 9 again after it") << 8 << QStringList{"02.00.00", "02.01.00", "02.01.01"};
    }
    void receitaNiveisEmSequencia()
    {
        QFETCH(int, ficha);
        QFETCH(QStringList, ultimos);

        BANCO_TESTE(banco, false);
        banco.executaArquivo(QStringLiteral("receita_niveis_sequencia.sql"), QStringLiteral(__FILE__));
        QHash<QString, QString> nomes;
        fb::Consulta q(banco.conexao());
        // The expected names are read from RECTAB itself, so the test checks that each level gets
        // the name of its own code without repeating the names here.
        for (q.abre(QStringLiteral("select CODRE, NOMRE from RECTAB")); !q.fim(); q.proxima())
            nomes.insert(q.texto(0), q.texto(1));

        QStringList esperados;
        // The eight upper levels are the same for all coded allocations; the three values of the
        // row complete the eleven. "01.02.00" becomes "1112.01.01.01.01.01.02.00", and "-" is kept
        // as it is.
        if (!ultimos.isEmpty()) {
            esperados = QStringList{"1000.00.00.00.00.00.00.00", "1100.00.00.00.00.00.00.00", "1110.00.00.00.00.00.00.00",
                                    "1112.00.00.00.00.00.00.00", "1112.01.00.00.00.00.00.00", "1112.01.01.00.00.00.00.00",
                                    "1112.01.01.01.00.00.00.00", "1112.01.01.01.01.00.00.00"};
            for (const QString &u : std::as_const(ultimos))
                esperados << (u == QLatin1String("-") ? u : QStringLiteral("1112.01.01.01.01.") + u);
        } else {
            esperados.fill(QStringLiteral("-"), 11);
        }
        // The whole list goes through the procedure, as the files read it.
        for (q.abre(QStringLiteral("select * from RECEITA_NIVEL('01.01.2016', '31.12.2016')")); !q.fim(); q.proxima()) {
            // Rows of other allocations are passed over here and not filtered in the SQL, so the
            // procedure still goes through the whole sequence before and after the one under test.
            if (q.inteiro("FICHA") != ficha)
                continue;
            for (int k = 1; k <= 11; ++k) {
                const QString n = QStringLiteral("N%1").arg(k);
                const QString nome = QStringLiteral("NOME%1").arg(k);
                QCOMPARE(q.nulo(n) ? QStringLiteral("-") : q.texto(n), esperados.at(k - 1));
                // A null level must have a null name as well, which shows a name left over from
                // the previous allocation even when the code was cleared.
                QCOMPARE(q.nulo(nome) ? QStringLiteral("-") : q.texto(nome),
                         q.nulo(n) ? QStringLiteral("-") : nomes.value(q.texto(n)));
            }
            return;
        }
        // Reached only when the loop ends without meeting the allocation; without it a missing row
        // would count as a pass.
        QFAIL("the allocation has no row");
    }

    // Each procedure covers its own allocations: deductions never count as revenue.
    void receitaSeparaDeducoes()
    {
        BANCO_TESTE(banco, false);
        banco.executaArquivo(QStringLiteral("receita_niveis.sql"), QStringLiteral(__FILE__));
        fb::Conexao &c = banco.conexao();
        // Returns the allocation numbers a procedure gives for the whole year, sorted so that the
        // comparison does not depend on the order of its rows.
        auto fichas = [&](const char *procedimento) {
            QStringList r;
            fb::Consulta q(c);
            for (q.abre(QStringLiteral("select FICHA from %1('01.01.2016', '31.12.2016') order by FICHA")
                            .arg(QLatin1String(procedimento)));
                 !q.fim(); q.proxima())
                r << QString::number(q.inteiro("FICHA"));
            return r;
        };
        QCOMPARE(fichas("RECEITA_NIVEL"), (QStringList{"1", "2"}));
        QCOMPARE(fichas("RECEITA_NIVEL_DEDUCOES_TCE"), QStringList{"3"});
        // The whole year at level 2, summed as the revenue balance does.
        fb::Consulta q(c);
        // Both revenue allocations lie under 1100, so one group is expected. Its 190.00 exceeds
        // the 150.00 and 0.00 of January and February by the 40.00 collected later in the year.
        q.abre("select A.N2, sum(A.MES) as REALIZADA from RECEITA_NIVEL('01.01.2016','31.12.2016') A "
               "inner join RECTAB on RECTAB.CODRE = A.N2 group by A.N2");
        QCOMPARE(q.texto("N2"), QStringLiteral("1100.00.00.00.00.00.00"));
        QCOMPARE(q.decimal("REALIZADA").formata(2), QStringLiteral("190.00"));
        q.proxima();
        QVERIFY(q.fim());
    }

    void cliRecusaEntradaRuim_data()
    {
        QTest::addColumn<QStringList>("args"); // "@" stands for the test's folder
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("sem subcomando") << QStringList{"banco"} << "Falta o subcomando";
        QTest::newRow("sem arquivo") << QStringList{"banco", "criar"} << "Falta o arquivo do banco de dados";
        QTest::newRow("subcomando desconhecido") << QStringList{"banco", "apagar", "@/x.fdb"}
                                                 << "Subcomando desconhecido: apagar";
        QTest::newRow("argumentos demais") << QStringList{"banco", "criar", "@/x.fdb", "@/y.fdb"}
                                           << "Argumentos demais";
        QTest::newRow("arquivo existente") << QStringList{"banco", "criar", "@/existente.fdb"}
                                           << "O arquivo já existe e não será sobrescrito";
        // The folder listing checked afterwards also shows that the missing folders were not
        // created on the way.
        QTest::newRow("pasta inexistente") << QStringList{"banco", "criar", "@/nao/existe/x.fdb"}
                                           << "A pasta não existe";
        // /proc takes no new files even from root, so this row works whichever user runs the
        // tests.
        QTest::newRow("pasta que não aceita arquivos") << QStringList{"banco", "criar", "/proc/x.fdb"}
                                                       << "Sem permissão para gravar na pasta: /proc";
    }
    void cliRecusaEntradaRuim()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, mensagem);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Every row starts with this file in place; its content is plain text, so any overwriting
        // by the command is visible when it is read again.
        QFile existente(dir.filePath("existente.fdb"));
        QVERIFY(existente.open(QIODevice::WriteOnly));
        existente.write("não é um banco");
        existente.close();
        // The temporary folder is known only at run time, hence the placeholder in the rows;
        // arguments without "@" pass unchanged.
        for (QString &a : args)
            a.replace(QLatin1Char('@'), dir.path());

        const Saida s = rodaCli(args);
        QCOMPARE(s.codigo, 2);
        QVERIFY2(s.erro.contains(mensagem), qPrintable(s.erro));
        // nothing made, and the existing file untouched
        QCOMPARE(conteudo(dir.path()), QStringList{"existente.fdb"});
        QVERIFY(existente.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(existente.readAll()), QStringLiteral("não é um banco"));
        QVERIFY(!QFileInfo::exists("/proc/x.fdb"));
    }

    // Permission bits stop any user but root, who passes them all (so does the test).
    void cliRecusaPastaSemEscrita()
    {
        if (::geteuid() == 0)
            QSKIP("root writes in any folder; the /proc case covers the refusal");
        QTemporaryDir dir;
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        const Saida s = rodaCli({"banco", "criar", dir.filePath("x.fdb")});
        // The permissions are given back before any check, because a failing check returns at once
        // and the temporary folder could then not be emptied.
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(s.codigo, 2);
        QVERIFY2(s.erro.contains("Sem permissão para gravar na pasta"), qPrintable(s.erro));
        QVERIFY(conteudo(dir.path()).isEmpty());
    }

    // The database belongs to the configured user, who can then use it.
    void cliCriaParaOUsuarioConfigurado()
    {
        QTemporaryDir dir;
        const QString arquivo = dir.filePath("ZELT2016.FDB");
        // The user differs from the default of rodaCli, so an owner fixed in the scripts or in the
        // program would be noticed below.
        const Saida s = rodaCli({"banco", "criar", arquivo}, QStringLiteral("RADIVTESTE"));
        QVERIFY2(s.codigo == 0, qPrintable(s.erro));
        QCOMPARE(conteudo(dir.path()), QStringList{"ZELT2016.FDB"});

        fb::ParametrosConexao p;
        p.banco = arquivo;
        p.usuario = QStringLiteral("RADIVTESTE");
        fb::Conexao c;
        c.abre(p);
        QCOMPARE(c.valor("select rdb$owner_name from rdb$relations where rdb$relation_name = 'RECDIS'")
                     .toString()
                     .trimmed(),
                 QStringLiteral("RADIVTESTE"));
        QCOMPARE(c.valor("select NROSCRIPT from VERSAO").toInt(), 9878);
        c.executa("insert into RECDIS (FICHA, CODRE) values (1, '1000.00.00.00.00.00.00')");
        // The owner can insert into a table and run a procedure. RECTAB has received no row for
        // the code in this test, and the allocation must still be returned once.
        QCOMPARE(c.valor("select count(*) from RECEITA_NIVEL('01.01.2016', '31.12.2016')").toInt(), 1);
    }

    // Stopped half-way, the command leaves nothing that a second run trips over.
    void cliInterrompidaNaoDeixaArquivo()
    {
        QTemporaryDir dir;
        const QString arquivo = dir.filePath("x.fdb");
        // rodaCli waits for the end of the command, so the process is started here by hand to be
        // stopped while it works.
        QProcess p;
        QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
        amb.insert(QStringLiteral("RADIV_USUARIO_BD"), QStringLiteral("DBUSRZ08"));
        p.setProcessEnvironment(amb);
        p.start(QStringLiteral(RADIV_CLI), {"banco", "criar", arquivo});
        QVERIFY(p.waitForStarted());
        // The first entry in the folder is the sign that the command has begun to write; a signal
        // sent earlier would leave nothing to clean and prove nothing.
        const bool emCriacao = QTest::qWaitFor([&] { return !conteudo(dir.path()).isEmpty(); }, 60000);
        QVERIFY(emCriacao);
        // On a fast machine the command may already be done; the case is then skipped, since there
        // was no interruption to judge.
        if (p.state() == QProcess::NotRunning)
            QSKIP("the database was made before the command could be stopped");
        ::kill(pid_t(p.processId()), SIGTERM);
        QVERIFY(p.waitForFinished(60000));
        // A file under the final name is taken as a finished database, so again there is no
        // interruption to check.
        if (QFileInfo::exists(arquivo))
            QSKIP("the database was finished before the signal arrived");
        // Nothing may remain, not even a working file under another name.
        QCOMPARE(conteudo(dir.path()), QStringList{});

        // The same path is used again on purpose: a file left there would be refused as already
        // existing, with code 2.
        const Saida s = rodaCli({"banco", "criar", arquivo});
        QVERIFY2(s.codigo == 0, qPrintable(s.erro));
        QCOMPARE(conteudo(dir.path()), QStringList{"x.fdb"});
    }
};

QTEST_GUILESS_MAIN(tst_Esquema)
#include "tst_Esquema.moc"
