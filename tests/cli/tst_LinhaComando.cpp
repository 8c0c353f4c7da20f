// radiv-cli's command lines as a user types them: every command's --help (exit code 0,
// nothing written), the program's own options, the commands the demo prints (copied into
// a shell in the project's build folder, they run), and a run's lines, the same under the
// C locale and under pt_BR. One demo for the whole executable.
#include "licitacon/TabelaArquivosLicitacon.h"
#include "siapc/GeraArquivoTXT.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Builds the root under which the test's temporary folder is made. A variable that is unset and
// one set to an empty text both fall back to the build folder. The result of mkpath is not looked
// at here: a root that could not be made leaves m_dir invalid, and initTestCase stops the run on
// that.
QString pastaTemporaria()
{
    QString base = qEnvironmentVariable("RADIV_DIR_TESTE_TMP");
    if (base.isEmpty())
        base = QStringLiteral(RADIV_DIR_BUILD_TESTES "/tmp");
    QDir().mkpath(base);
    return base;
}

// What one run left behind. The code starts at -1, which a finished process does not report here,
// so a default Resultado stands for "did not run to its end" and fails each comparison with an
// expected exit code.
struct Resultado {
    int codigo = -1;
    QString saida;
    QString erros;
};

// Runs a shell line in `pasta` with `ambiente` (the process's own when empty).
Resultado shell(const QString &linha, const QString &pasta, const QProcessEnvironment &ambiente = {})
{
    QProcess p;
    p.setWorkingDirectory(pasta);
    if (!ambiente.isEmpty())
        p.setProcessEnvironment(ambiente);
    p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), linha});
    // False on a timeout (five minutes, since whole exports run through here) and also when
    // /bin/sh could not be started. Both give the default Resultado, with code -1 and empty texts.
    if (!p.waitForFinished(300000))
        return {};
    // exitCode() means something only after a normal exit, so a crash is turned into -1 instead of
    // passing for a real code. The output is decoded as UTF-8 whatever the locale, because the
    // tests compare accented Portuguese texts.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Runs the program directly, with no shell between: each item of `args` arrives as one argument,
// so blanks need no quoting, and an empty list runs it with no arguments. Failures are reported as
// in shell(), with a shorter limit of two minutes.
Resultado executa(const QStringList &args, const QString &pasta)
{
    QProcess p;
    p.setWorkingDirectory(pasta);
    p.start(QStringLiteral(RADIV_CLI), args);
    if (!p.waitForFinished(120000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Quotes a word for /bin/sh, which takes everything between single quotes literally, blanks and $
// included. Nothing is escaped, so the word itself must not contain a single quote.
QString aspas(const QString &palavra)
{
    return QLatin1Char('\'') + palavra + QLatin1Char('\'');
}
} // namespace

// The slots run in the order they are declared, and that order matters at the end: comandosDaDemo
// creates the demo in m_demo and linhasSemLocale exports from it. The other tests each work in a
// new empty folder under m_dir and share nothing but m_dir itself.
class TestLinhaComando : public QObject {
    Q_OBJECT
private:
    // Made when the test object is constructed, before initTestCase, and removed with all its
    // content when the object is destroyed. The demo and the per-row folders live inside it.
    QTemporaryDir m_dir{pastaTemporaria() + "/linha-XXXXXX"};
    QString m_demo;
    // The build folder, where "radiv-cli" is src/cli/radiv-cli, and that path.
    QString m_construcao;
    // Relative on purpose: it works only with m_construcao as the current folder, which is why the
    // shell() calls using it pass that folder. executa() and linhasSemLocale, which run elsewhere,
    // use RADIV_CLI itself.
    QString m_cli;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // cleanPath resolves the "/.." in the text, so a tests folder "/b/tests" gives "/b". With
        // the program at "/b/src/cli/radiv-cli", the next line then yields "src/cli/radiv-cli".
        m_construcao = QDir::cleanPath(QStringLiteral(RADIV_DIR_BUILD_TESTES "/.."));
        m_cli = QDir(m_construcao).relativeFilePath(QStringLiteral(RADIV_CLI));
        // A name with a blank: the printed commands must quote it.
        m_demo = m_dir.filePath(QStringLiteral("demo com espaco"));
    }

    // Every command's help: exit code 0, on stdout, its usage, options and exit codes;
    // nothing made in the current folder (banco criar --help made a database "--help").
    void ajuda_data()
    {
        QTest::addColumn<QStringList>("args");
        // Only the start of the usage line, after "Uso: radiv-cli ", so a row may give as little
        // as "siapc".
        QTest::addColumn<QString>("uso");
        QTest::addColumn<QStringList>("saidas"); // exit codes the help must list
        QTest::newRow("siapc") << QStringList{"siapc", "--help"} << "siapc [--instalacao PASTA] --bimestre 1..6"
                               << QStringList{"0", "1", "2", "3", "4", "5"};
        // In this row and the others with further arguments, --help comes after them and must
        // still win: the incomplete command line is not an error, and neither "nova" nor
        // "novo.fdb" may be created.
        QTest::newRow("siapc com outras opções") << QStringList{"siapc", "--bimestre", "1", "--help"}
                                                 << "siapc [--instalacao PASTA]" << QStringList{"5"};
        QTest::newRow("licitacon") << QStringList{"licitacon", "--help"} << "licitacon [--instalacao PASTA] --entidade COD"
                                   << QStringList{"0", "1", "2", "3", "4", "5"};
        QTest::newRow("demo") << QStringList{"demo", "--help"} << "demo PASTA [--ano AAAA] [--escala N]"
                              << QStringList{"0", "2", "4", "130"};
        QTest::newRow("demo com a pasta") << QStringList{"demo", "nova", "--help"} << "demo PASTA" << QStringList{"0"};
        QTest::newRow("verificar") << QStringList{"verificar", "--help"} << "verificar (--siapc | --licitacon) PASTA"
                                   << QStringList{"0", "2", "4", "5"};
        QTest::newRow("planilha") << QStringList{"planilha", "--help"} << "planilha (--siapc | --licitacon) PASTA"
                                  << QStringList{"0", "2", "4", "5"};
        QTest::newRow("banco") << QStringList{"banco", "--help"} << "banco criar ARQUIVO.FDB"
                               << QStringList{"0", "2", "4", "130"};
        QTest::newRow("banco criar") << QStringList{"banco", "criar", "--help"} << "banco criar ARQUIVO.FDB"
                                     << QStringList{"0", "2", "4"};
        QTest::newRow("banco criar com arquivo") << QStringList{"banco", "criar", "novo.fdb", "--help"}
                                                 << "banco criar ARQUIVO.FDB" << QStringList{"0"};
        QTest::newRow("instalação antes") << QStringList{"--instalacao", "/", "siapc", "--help"} << "siapc" << QStringList{"0"};
    }
    void ajuda()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, uso);
        QFETCH(QStringList, saidas);
        // One new folder per row, removed on return. As it starts empty and is the program's
        // current folder, anything found in it afterwards was made by the run.
        QTemporaryDir pasta(m_dir.filePath(QStringLiteral("vazia-XXXXXX")));
        const Resultado r = executa(args, pasta.path());
        QVERIFY2(r.codigo == 0, qPrintable(QStringLiteral("saída %1\n%2").arg(r.codigo).arg(r.erros)));
        QVERIFY2(r.saida.startsWith(QStringLiteral("Uso: radiv-cli ") + uso), qPrintable(r.saida));
        QVERIFY(r.saida.contains(QStringLiteral("\n  --help ")));
        QVERIFY(r.erros.isEmpty());
        const qsizetype codigos = r.saida.indexOf(QStringLiteral("\nCódigos de saída:\n"));
        // indexOf gives -1 when the heading is missing. The position is also where the search for
        // the codes starts, so a number in the options above cannot be taken for an exit code.
        QVERIFY(codigos > 0);
        // Each code must open a line: blanks, the code, exactly two blanks, then its text. With
        // "1" the pattern does not accept a line for "130", because a 3 follows the 1 where a
        // blank is required.
        for (const QString &s : saidas)
            QVERIFY2(QRegularExpression(QStringLiteral("\n +%1  \\S").arg(s)).match(r.saida, codigos).hasMatch(),
                     qPrintable(s));
        // Hidden entries are listed too, so a dot file left behind also fails the row.
        QCOMPARE(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    // The program's own options, before the command.
    void opcoesGerais_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("saida"); // the start of stdout, or of stderr when the code is not 0
        QTest::newRow("ajuda") << QStringList{"--help"} << 0 << "radiv-cli ";
        QTest::newRow("versão") << QStringList{"--version"} << 0 << "radiv-cli " RADIV_VERSAO;
        // The one row where a code other than 0 goes with text on stdout; opcoesGerais singles it
        // out by its empty argument list.
        QTest::newRow("sem comando") << QStringList{} << 2 << "radiv-cli "; // the help, on stdout
        QTest::newRow("opção desconhecida") << QStringList{"--rapido", "siapc"} << 2 << "Opção desconhecida: --rapido\n";
        QTest::newRow("instalação sem pasta") << QStringList{"--instalacao"} << 2
                                              << "A opção --instalacao precisa de uma pasta.\n";
        // "/" is a folder that exists, so the repeated option is the only thing wrong with the
        // installation here.
        QTest::newRow("instalação duas vezes") << QStringList{"--instalacao", "/", "--instalacao", "/", "demo"} << 2
                                               << "A opção --instalacao foi informada mais de uma vez.\n";
        QTest::newRow("instalação inexistente") << QStringList{"--instalacao", "/nao/ha", "demo"} << 2
                                                << "A pasta da instalação não existe: /nao/ha";
        QTest::newRow("comando desconhecido") << QStringList{"exportar"} << 2 << "Comando desconhecido: exportar";
        // The command's options are the command's, even one the program also has.
        QTest::newRow("opção do comando") << QStringList{"demo", "--version"} << 2 << "Opção desconhecida: --version\n";
    }
    void opcoesGerais()
    {
        QFETCH(QStringList, args);
        QFETCH(int, codigo);
        QFETCH(QString, saida);
        QTemporaryDir pasta(m_dir.filePath(QStringLiteral("vazia-XXXXXX")));
        const Resultado r = executa(args, pasta.path());
        QVERIFY2(r.codigo == codigo, qPrintable(QStringLiteral("saída %1\n%2").arg(r.codigo).arg(r.erros)));
        // Chooses the stream to check: stdout for code 0 and for the call with no command, stderr
        // for the rest. For {"exportar"} with code 2 this is false, and the message is looked for
        // in r.erros.
        const bool ajuda = codigo == 0 || args.isEmpty();
        QVERIFY2((ajuda ? r.saida : r.erros).startsWith(saida), qPrintable(r.saida + r.erros));
        // value(0) is an empty text when there are no arguments, so the row without a command is
        // also required to list the commands; only --version is let off.
        if (ajuda && args.value(0) != QLatin1String("--version"))
            QVERIFY(r.saida.contains(QStringLiteral("\nComandos:\n")));
    }

    // Usage errors of the commands that need no installation: exit code 2 and the
    // message, then where the help is; nothing made.
    void usoErrado_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("erro");
        // Each row holds one mistake and the exact first line of stderr it must give. Where a
        // folder is needed, "." is the row's own empty folder.
        QTest::newRow("demo: opção desconhecida") << QStringList{"demo", "nova", "--rapido"} << "Opção desconhecida: --rapido";
        QTest::newRow("demo: sem valor") << QStringList{"demo", "nova", "--ano"} << "A opção --ano precisa de um valor.";
        QTest::newRow("demo: duas vezes") << QStringList{"demo", "nova", "--escala", "1", "--escala", "2"}
                                          << "A opção --escala foi informada mais de uma vez.";
        QTest::newRow("demo: sem pasta") << QStringList{"demo"} << "Falta a pasta da instalação de demonstração.";
        QTest::newRow("demo: duas pastas") << QStringList{"demo", "a", "b"} << "Argumentos demais: b.";
        QTest::newRow("banco: sem subcomando") << QStringList{"banco"} << "Falta o subcomando: criar.";
        QTest::newRow("banco: outro subcomando") << QStringList{"banco", "apagar", "x.fdb"} << "Subcomando desconhecido: apagar.";
        QTest::newRow("banco: sem arquivo") << QStringList{"banco", "criar"} << "Falta o arquivo do banco de dados.";
        QTest::newRow("banco: opção desconhecida") << QStringList{"banco", "criar", "x.fdb", "--forca"}
                                                   << "Opção desconhecida: --forca";
        QTest::newRow("planilha: saída duas vezes")
            << QStringList{"planilha", "--siapc", ".", "--saida", "a.xlsx", "--saida", "b.xlsx"}
            << "A opção --saida foi informada mais de uma vez.";
        QTest::newRow("planilha: sem saída") << QStringList{"planilha", "--siapc", "."}
                                             << "Informe a planilha a gravar: --saida ARQUIVO.xlsx";
        QTest::newRow("planilha: sem valor") << QStringList{"planilha", "--siapc", ".", "--saida"}
                                             << "A opção --saida precisa de um arquivo.";
        QTest::newRow("verificar: csv duas vezes") << QStringList{"verificar", "--siapc", ".", "--csv", "a", "--csv", "b"}
                                                   << "A opção --csv foi informada mais de uma vez.";
    }
    void usoErrado()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, erro);
        QTemporaryDir pasta(m_dir.filePath(QStringLiteral("vazia-XXXXXX")));
        const Resultado r = executa(args, pasta.path());
        QCOMPARE(r.codigo, 2);
        // Empty lines are dropped, so the message is item 0 and the pointer to the help item 1
        // whatever blank lines separate them. value() returns an empty text past the end, which
        // turns a missing line into a failed comparison instead of an invalid access.
        const QStringList linhas = r.erros.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(linhas.value(0), erro);
        // Only the command is named, not its subcommand: for {"banco", "criar"} the line is "Veja
        // radiv-cli banco --help".
        QCOMPARE(linhas.value(1), QStringLiteral("Veja radiv-cli %1 --help").arg(args.first()));
        QVERIFY(r.saida.isEmpty());
        QCOMPARE(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    // Started as "src/cli/radiv-cli" from the build folder, the demo prints commands that
    // run there as printed: the exports (SIAPC of the city hall and of the group, each with
    // its own December folder, and LICITACON) succeed; the windows' program is a path there.
    // The shell's completion of --arquivos offers the court's files as the file tables
    // name them, in their order: a court file added to a table and not to the completion
    // fails here.
    void completacaoNomeiaOsArquivos()
    {
        QFile f(QStringLiteral(RADIV_DIR_TESTES "/../pacote/radiv-cli.bash-completion"));
        QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString texto = QString::fromUtf8(f.readAll());
        // Finds the "--arquivos)" branch of the script and, on the line after it, the mapfile call
        // whose compgen -W has the words in double quotes; group 1 is that list. The match depends
        // on this layout, so rewriting the branch in another form fails at the hasMatch check
        // below even when the words are right.
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("--arquivos\\)\\s*\\n\\s*mapfile -t COMPREPLY < <\\(compgen -W \"([^\"]*)\""))
                .match(texto);
        QVERIFY2(m.hasMatch(), "a completação de --arquivos não foi achada");
        QStringList esperados;
        // The part before the first dot, in capitals, is what the completion offers: "EMPENHO.txt"
        // becomes "EMPENHO". The SIAPC names come first and the LICITACON names after them, and
        // the comparison of the lists is sensitive to order and to repeated names.
        for (const QString &n : NomesArquivosSiapc() + licitacon::NomesArquivosLicitacon())
            esperados << n.section(QLatin1Char('.'), 0, 0).toUpper();
        QCOMPARE(m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts), esperados);
    }

    void comandosDaDemo()
    {
        // Started through the shell with the relative path, because the printed commands must
        // repeat the program's path as it was typed. The quotes keep the blanks of m_demo within
        // one argument.
        const Resultado demo = shell(m_cli + QStringLiteral(" demo ") + aspas(m_demo), m_construcao);
        QVERIFY2(demo.codigo == 0, qPrintable(demo.erros));
        const QStringList linhas = demo.saida.split(QLatin1Char('\n'));
        // The printed lines are read by their distance from this heading: three exports at +1 to
        // +3, the next heading at +4 and the windows' command at +5. A line added between them in
        // the demo's output has to be followed here.
        const qsizetype exportar = linhas.indexOf(QStringLiteral("Para exportar:"));
        QVERIFY(exportar > 0);
        const QString siapc = linhas.value(exportar + 1).trimmed();
        const QString grupo = linhas.value(exportar + 2).trimmed();
        const QString licitacon = linhas.value(exportar + 3).trimmed();
        QCOMPARE(linhas.value(exportar + 4), QStringLiteral("Para abrir as janelas:"));
        const QString janelas = linhas.value(exportar + 5).trimmed();
        QVERIFY2(siapc.startsWith(m_cli + QStringLiteral(" --instalacao ") + aspas(m_demo) + QStringLiteral(" siapc ")),
                 qPrintable(siapc));
        QVERIFY2(grupo.contains(QStringLiteral(" --grupo 1 ")) && grupo.endsWith(aspas(m_demo + QStringLiteral("/anterior-grupo"))),
                 qPrintable(grupo));
        QVERIFY2(licitacon.startsWith(m_cli + QStringLiteral(" --instalacao ") + aspas(m_demo) + QStringLiteral(" licitacon ")),
                 qPrintable(licitacon));
        QVERIFY2(janelas.endsWith(QStringLiteral(" --instalacao ") + aspas(m_demo)), qPrintable(janelas));
        // The first word is the program. The bare name "radiv" is accepted as it is; anything else
        // must be an executable file, a relative path being taken from the build folder. Cutting
        // at the first blank requires a program path without blanks.
        const QString radiv = janelas.section(QLatin1Char(' '), 0, 0);
        QVERIFY2(radiv == QStringLiteral("radiv") || QFileInfo(QDir(m_construcao).filePath(radiv)).isExecutable(),
                 qPrintable(radiv));
        // The lines go to the shell exactly as printed, only without their indentation, so a
        // missing quote around the demo's folder shows up as a failed export.
        for (const QString &linha : {siapc, grupo, licitacon}) {
            const Resultado r = shell(linha, m_construcao);
            QVERIFY2(r.codigo == 0, qPrintable(linha + QLatin1Char('\n') + r.saida + r.erros));
            QVERIFY(r.saida.endsWith(QStringLiteral("Arquivos Gerados Com Sucesso!\n")));
        }
        QVERIFY(QFileInfo::exists(m_demo + QStringLiteral("/saida/siapc/EMPENHO.txt")));
        QVERIFY(QFileInfo::exists(m_demo + QStringLiteral("/saida/licitacon/LICITACAO.txt")));
    }

    // A run's lines do not follow the locale: the same under LANG=C as under pt_BR, each
    // in the Brazilian forms ("1.234 linhas", "1.363,98 KB", "0,4 s"). Only each file's
    // time may differ between the two runs.
    void linhasSemLocale()
    {
        // Needs the demo made by comandosDaDemo, so running this function alone stops here with
        // that message.
        QVERIFY2(QFileInfo::exists(m_demo + QStringLiteral("/Zelt.ini")), "comandosDaDemo cria a demonstração");
        QStringList saidas;
        for (const char *local : {"C", "pt_BR.UTF-8"}) {
            QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
            // LC_ALL and the LC_ variables outrank LANG, and LANGUAGE outranks it for translated
            // messages. Left in place, they could give both runs the same locale and the
            // comparison would prove nothing.
            for (const char *v : {"LC_ALL", "LC_NUMERIC", "LC_TIME", "LANGUAGE"})
                ambiente.remove(QLatin1String(v));
            ambiente.insert(QStringLiteral("LANG"), QLatin1String(local));
            // A folder for each locale, such as "siapc-C", so the second run does not write over
            // the first one's files.
            const QString pasta = m_dir.filePath(QStringLiteral("siapc-") + QLatin1String(local));
            QVERIFY(QDir().mkpath(pasta));
            // The "$0", "$1" and "$2" are marks filled in by the replacements below; the shell
            // never sees them. The mark for $1 is replaced without its closing quote, so it serves
            // both "$1" and "$1/anterior": the latter becomes the demo's path followed by
            // /anterior, still inside double quotes that protect the blanks.
            const Resultado r = shell(QStringLiteral("\"$0\" --instalacao \"$1\" siapc --bimestre 6 --entidade 1 --saida "
                                                     "\"$2\" --anterior \"$1/anterior\"")
                                          .replace(QStringLiteral("\"$0\""), aspas(QStringLiteral(RADIV_CLI)))
                                          .replace(QStringLiteral("\"$1"), QLatin1Char('"') + m_demo)
                                          .replace(QStringLiteral("\"$2\""), aspas(pasta)),
                                      m_dir.path(), ambiente);
            QVERIFY2(r.codigo == 0, qPrintable(r.saida + r.erros));
            saidas.append(r.saida);
        }
        // Matches the time that closes a line, with the blanks before it, since the padding may
        // change with the width of the number. "1.363,98 KB   0,4 s" is left as "1.363,98 KB".
        static const QRegularExpression tempo(QStringLiteral(" +\\d+,\\d s$"), QRegularExpression::MultilineOption);
        // A whole line for EMPENHO.txt with points between groups of three digits and a comma
        // before the decimals. "1.234 linhas" fits; "1234 linhas" and "1,234 linhas" do not.
        static const QRegularExpression linha(QStringLiteral("^EMPENHO\\.txt +\\d{1,3}(\\.\\d{3})* linhas +\\d{1,3}(\\.\\d{3})*(,\\d{1,2})? KB +\\d+,\\d s$"),
                                              QRegularExpression::MultilineOption);
        for (const QString &s : std::as_const(saidas))
            QVERIFY2(linha.match(s).hasMatch(), qPrintable(s));
        // remove() changes the string it is called on, so it works on copies and the saved outputs
        // stay whole for the check below.
        QCOMPARE(QString(saidas.at(0)).remove(tempo), QString(saidas.at(1)).remove(tempo));
        // Asks for a count between 1.000 and 999.999: a smaller one has no thousands point and
        // would not show the grouping. The demo's data must therefore give at least one count of
        // that size.
        QVERIFY(saidas.at(0).contains(QRegularExpression(QStringLiteral("\\(\\d{1,3}\\.\\d{3} registros\\)"))));
    }
};

// Needs no display: the application object is a QCoreApplication, enough for QProcess and the file
// classes.
QTEST_GUILESS_MAIN(TestLinhaComando)
#include "tst_LinhaComando.moc"
