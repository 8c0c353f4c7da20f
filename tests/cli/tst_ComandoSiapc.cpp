// radiv-cli siapc as a user runs it: an installation folder with its Zelt.ini and the
// year's database, the files written, one line per file, the outcome and the exit codes.
#include "BancoTeste.h"
#include "PastaAnterior.h"
#include "texto/configuracao.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <unistd.h>

class TestComandoSiapc : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<BancoTeste> m_banco;
    QString m_inst;
    QString m_saida;
    QString m_anterior;

    struct Resultado {
        int codigo = -1;
        QString saida;
        QString erros;
    };
    Resultado executa(const QStringList &args) const
    {
        QProcess p;
        // The fixture's files are about the bytes; their check is tested on its own.
        QStringList todos = args;
        if (const int i = int(todos.indexOf(QStringLiteral("siapc"))); i >= 0)
            todos.insert(i + 1, QStringLiteral("--sem-verificacao"));
        p.start(QStringLiteral(RADIV_CLI), todos);
        if (!p.waitForFinished(120000))
            return {};
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

private Q_SLOTS:
    // A local installation: Zelt.ini names the year and the base folder, which holds
    // ARQ2016/ZELT2016.FDB (a copy of the test database with the fixture).
    void init()
    {
        m_banco = std::make_unique<BancoTeste>(false);
        m_banco->executaArquivo(QStringLiteral("../nucleo/fixtures/siapc_movimento.sql"), QStringLiteral(__FILE__));
        // The budget units are listed for every entity; without them the fund has nothing.
        m_banco->executa(QStringLiteral("delete from TABUNIDADE"));
        m_banco->fechaConexoes();
        const QString base = m_banco->pasta() + QStringLiteral("/inst/");
        m_inst = base;
        QVERIFY(QDir().mkpath(base + "ARQ2016"));
        QVERIFY(QFile::copy(m_banco->arquivo(), base + "ARQ2016/ZELT2016.FDB"));
        QFile ini(base + "Zelt.ini");
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(("[ZELT]\r\nAno=2016\r\nCaminho_Base_Dados=" + base + "\r\n").toUtf8());
        ini.close();
        m_saida = m_banco->pasta() + QStringLiteral("/saida");
        m_anterior = m_banco->pasta() + QStringLiteral("/anterior");
        QVERIFY(QDir().mkpath(m_saida));
        QVERIFY(QDir().mkpath(m_anterior));
        QVERIFY(CriaPastaAnteriorVazia(m_anterior));
    }
    void cleanup() { m_banco.reset(); }

    void executa_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("ultimaLinha");
        QTest::addColumn<QStringList>("arquivos");
        // Statements run on the installation's database before the command.
        QTest::addColumn<QStringList>("preparo");
        const QStringList tres{"EMPENHO.txt", "LIQUIDAC.txt", "PAGAMENT.txt"};
        QTest::newRow("entidade") << QStringList{"siapc", "--instalacao", "@inst", "--bimestre", "1", "--entidade", "1",
                                                 "--saida", "@saida", "--anterior", "@anterior"}
                                  << 0 << "Arquivos Gerados Com Sucesso!" << tres << QStringList();
        QTest::newRow("grupo, instalação antes do comando")
            << QStringList{"--instalacao", "@inst", "siapc", "--bimestre", "6", "--grupo", "10", "--saida", "@saida/",
                           "--anterior", "@anterior"}
            << 0 << "Arquivos Gerados Com Sucesso!" << tres << QStringList();
        // Nothing of the fund's, and the tables common to every entity (resources,
        // creditors) emptied.
        QTest::newRow("nada a exportar") << QStringList{"siapc", "--instalacao", "@inst", "--bimestre", "1", "--entidade",
                                                        "3", "--saida", "@saida", "--anterior", "@anterior"}
                                         << 1 << "Nenhum Arquivo para Ser Exportado!" << tres
                                         << QStringList{"delete from VINCODIGO", "delete from DESFOR"};
        QTest::newRow("grupo sem entidades")
            << QStringList{"siapc", "--instalacao", "@inst", "--bimestre", "1", "--grupo", "20", "--saida", "@saida",
                           "--anterior", "@anterior"}
            << 2 << "Nenhuma Empresa foi Encontrada Nesse Grupo(\"20\") !" << QStringList() << QStringList();
        QTest::newRow("entidade 2147483648")
            << QStringList{"siapc", "--instalacao", "@inst", "--bimestre", "1", "--entidade", "2147483648", "--saida",
                           "@saida", "--anterior", "@anterior"}
            << 2 << "Entidade Contábil (2147483648) não Encontrada!" << QStringList() << QStringList();
        QTest::newRow("grupo 4294967296")
            << QStringList{"siapc", "--instalacao", "@inst", "--bimestre", "1", "--grupo", "4294967296", "--saida",
                           "@saida", "--anterior", "@anterior"}
            << 2 << "Nenhuma Empresa foi Encontrada Nesse Grupo(\"4294967296\") !" << QStringList() << QStringList();
        // The output folder is last December's folder: refused, its files untouched.
        QTest::newRow("saída na pasta anterior")
            << QStringList{"siapc", "--instalacao", "@inst", "--bimestre", "1", "--entidade", "1", "--saida",
                           "@anterior", "--anterior", "@anterior/"}
            << 2
            << "A pasta de saída (@anterior/) é a mesma pasta dos arquivos do exercício anterior (@anterior/)! Os "
               "arquivos gerados substituiriam os arquivos de dezembro do exercício anterior que a geração lê. "
               "Escolha outra pasta de saída."
            << QStringList() << QStringList();
    }
    void executa()
    {
        QFETCH(QStringList, args);
        QFETCH(int, codigo);
        QFETCH(QString, ultimaLinha);
        QFETCH(QStringList, arquivos);
        QFETCH(QStringList, preparo);
        if (!preparo.isEmpty()) {
            fb::ParametrosConexao p = m_banco->parametros();
            p.banco = m_inst + QStringLiteral("ARQ2016/ZELT2016.FDB");
            fb::Conexao con;
            con.abre(p);
            for (const QString &comando : preparo)
                con.executa(comando);
            con.fecha();
        }
        for (QString &a : args) {
            a.replace("@inst", m_inst);
            a.replace("@saida", m_saida);
            a.replace("@anterior", m_anterior);
        }
        ultimaLinha.replace("@anterior", m_anterior);
        const Resultado r = executa(args);
        QVERIFY2(r.codigo == codigo, qPrintable(QStringLiteral("saída %1\n%2%3").arg(r.codigo).arg(r.saida, r.erros)));
        const QStringList linhas = r.saida.split('\n', Qt::SkipEmptyParts);
        QVERIFY(!linhas.isEmpty());
        QCOMPARE(linhas.last(), ultimaLinha);
        // No progress bar when the output is not a terminal.
        QVERIFY(!r.saida.contains('\r'));
        // The commitments' files at least; every file written has its line.
        const QStringList escritos = QDir(m_saida).entryList(QDir::Files, QDir::Name);
        QCOMPARE(escritos.isEmpty(), arquivos.isEmpty());
        for (const QString &a : arquivos)
            QVERIFY2(escritos.contains(a), qPrintable(a));
        if (codigo == 0) {
            // name, lines, size, and the seconds the file took
            QVERIFY2(QRegularExpression("^EMPENHO\\.txt +[\\d.]+ linhas +[\\d.,]+ KB +\\d+,\\d s$").match(linhas.first()).hasMatch(),
                     qPrintable(linhas.first()));
            QCOMPARE(linhas.size(), escritos.size() + 1);
        } else if (codigo == 1) {
            QVERIFY2(QRegularExpression(QStringLiteral("^EMPENHO\\.txt Nenhuma Informação Encontrada \\d+,\\d s$"))
                         .match(linhas.first().simplified())
                         .hasMatch(),
                     qPrintable(linhas.first()));
        }
        // The window's settings file is neither read nor written.
        QVERIFY(!QFile::exists(m_inst + "ARQ2016/TCERSPARAM.ini"));
    }

    // Refused before the database is opened: exit code 2, the message on stderr naming the
    // option, nothing written.
    void usoErrado_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("erro"); // the first line of stderr
        const QStringList pastas{"--saida", "@saida", "--anterior", "@anterior"};
        QTest::newRow("entidade e grupo") << QStringList{"--bimestre", "1", "--entidade", "1", "--grupo", "10"} + pastas
                                          << "Informe --entidade ou --grupo, não os dois.";
        QTest::newRow("bimestre 7") << QStringList{"--bimestre", "7", "--entidade", "1"} + pastas
                                    << "O bimestre deve ser um número de 1 a 6: 7";
        QTest::newRow("opção desconhecida") << QStringList{"--mes", "1"} << "Opção desconhecida: --mes";
        QTest::newRow("opção sem valor") << QStringList{"--bimestre"} << "A opção --bimestre precisa de um valor.";
        QTest::newRow("chave sem valor") << QStringList{"--sequencial=sim"}
                                         << "A opção --sequencial não leva valor: --sequencial=sim";
        const QStringList escolhas = QStringList{"--bimestre", "1", "--entidade", "1"} + pastas;
        QTest::newRow("faixas zero") << escolhas + QStringList{"--faixas", "0"}
                                     << "O número de faixas deve ser um número de 1 em diante: 0";
        QTest::newRow("faixas não numéricas") << escolhas + QStringList{"--faixas", "muitas"}
                                              << "O número de faixas deve ser um número de 1 em diante: muitas";
        QTest::newRow("faixas e sequencial") << escolhas + QStringList{"--faixas", "3", "--sequencial"}
                                             << "Informe --sequencial ou --faixas, não os dois.";
        // An option given twice is refused, not taken silently.
        QTest::newRow("entidade duas vezes") << QStringList{"--bimestre", "1", "--entidade", "1", "--entidade", "2"}
                                             << "A opção --entidade foi informada mais de uma vez.";
        QTest::newRow("bimestre duas vezes") << QStringList{"--bimestre", "1", "--bimestre", "1", "--entidade", "1"}
                                             << "A opção --bimestre foi informada mais de uma vez.";
        QTest::newRow("saída duas vezes") << QStringList{"--saida", "/tmp", "--saida", "/tmp"}
                                          << "A opção --saida foi informada mais de uma vez.";
        // A missing option names itself.
        QTest::newRow("sem bimestre") << QStringList{"--entidade", "1"} + pastas << "Informe --bimestre (1 a 6).";
        QTest::newRow("sem entidade") << QStringList{"--bimestre", "1"} + pastas
                                      << "Informe --entidade (o código da entidade) ou --grupo (o de um grupo de entidades).";
        QTest::newRow("sem saída") << QStringList{"--bimestre", "1", "--grupo", "10", "--anterior", "@anterior"}
                                   << "Informe --saida (a pasta onde os arquivos são gravados).";
        QTest::newRow("sem pasta anterior") << QStringList{"--bimestre", "1", "--entidade", "1", "--saida", "@saida"}
                                            << "Informe --anterior (a pasta dos arquivos de dezembro do ano anterior).";
    }
    void usoErrado()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, erro);
        args.replaceInStrings(QStringLiteral("@saida"), m_saida).replaceInStrings(QStringLiteral("@anterior"), m_anterior);
        const Resultado r = executa(QStringList{"siapc", "--instalacao", m_inst} + args);
        QCOMPARE(r.codigo, 2);
        QCOMPARE(r.erros.split(QLatin1Char('\n')).value(0), erro);
        QVERIFY(r.erros.contains(QStringLiteral("radiv-cli siapc --help")));
        QVERIFY(QDir(m_saida).isEmpty());
    }

    // A previous December file missing (or a folder of its name): exit code 4 and the
    // message naming it on stderr, no "cancelled" line; every file left under a court name
    // is complete (ends with its trailer).
    void anteriorAusente_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<bool>("pasta");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("ORGAO") << "ORGAO.TXT" << false << "Arquivo ORGAO.TXT não encontrado no diretório dos Arquivos Auxiliares!";
        QTest::newRow("EMPENHO") << "EMPENHO.txt" << false
                                 << "Arquivo EMPENHO.TXT não encontrado no diretório dos Arquivos Auxiliares!";
        QTest::newRow("PAGAMENT é uma pasta")
            << "PAGAMENT.txt" << true << "Arquivo PAGAMENT.TXT não encontrado no diretório dos Arquivos Auxiliares!";
    }
    void anteriorAusente()
    {
        QFETCH(QString, arquivo);
        QFETCH(bool, pasta);
        QFETCH(QString, mensagem);
        QVERIFY(QFile::remove(m_anterior + "/" + arquivo));
        if (pasta)
            QVERIFY(QDir().mkpath(m_anterior + "/" + arquivo));
        const Resultado r = executa({"siapc", "--instalacao", m_inst, "--bimestre", "1", "--entidade", "1", "--saida",
                                     m_saida, "--anterior", m_anterior});
        QVERIFY2(r.codigo == 4, qPrintable(QStringLiteral("saída %1\n%2%3").arg(r.codigo).arg(r.saida, r.erros)));
        QVERIFY2(r.erros.contains(mensagem), qPrintable(r.erros));
        QVERIFY2(!r.saida.contains(QStringLiteral("Cancelada")), qPrintable(r.saida));
        for (const QString &nome : QDir(m_saida).entryList(QDir::Files | QDir::Hidden)) {
            QFile f(m_saida + "/" + nome);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY2(f.readAll().contains("\r\nFINALIZADOR"), qPrintable(nome));
        }
    }

    // A full disk: exit code 4 and a message that says the disk is full and names the
    // file; no file under a court name without its trailer (with two lanes the disk may
    // fill in the first file, leaving the folder empty). The output folder is a small
    // tmpfs mounted in a user namespace of its own (skipped where there is none).
    void discoCheio()
    {
        if (QProcess::execute(QStringLiteral("unshare"), {"-rm", "true"}) != 0)
            QSKIP("no user namespace to mount a small file system in");
        const QString cli = QStringLiteral(RADIV_CLI);
        const QString script = QStringLiteral("mount -t tmpfs -o size=8k none \"$1\" && \"$2\" siapc --instalacao \"$3\" "
                                              "--bimestre 1 --entidade 1 --saida \"$1\" --anterior \"$4\"; "
                                              "c=$?; for f in \"$1\"/*; do [ -f \"$f\" ] || continue; tail -c 21 \"$f\" | "
                                              "grep -q FINALIZADOR || echo \"INCOMPLETO $f\"; done; exit $c");
        QProcess p;
        // The engine's lock files in a folder of the test's own (the machine's may not be
        // reachable from the namespace).
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        const QString trava = m_banco->pasta() + QStringLiteral("/trava");
        QVERIFY(QDir().mkpath(trava));
        ambiente.insert(QStringLiteral("FIREBIRD_LOCK"), trava);
        p.setProcessEnvironment(ambiente);
        p.start(QStringLiteral("unshare"), {"-rm", "sh", "-c", script, "sh", m_saida, cli, m_inst, m_anterior});
        QVERIFY(p.waitForFinished(120000));
        const QString saida = QString::fromUtf8(p.readAllStandardOutput());
        const QString erros = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(p.exitCode() == 4, qPrintable(QStringLiteral("saída %1\n%2%3").arg(p.exitCode()).arg(saida, erros)));
        QVERIFY2(erros.contains(QStringLiteral("o disco está cheio")), qPrintable(erros));
        QVERIFY2(QRegularExpression(QStringLiteral("gravar o arquivo .*/[A-Z_]+\\.(txt|TXT)")).match(erros).hasMatch(),
                 qPrintable(erros));
        QVERIFY2(!saida.contains(QStringLiteral("INCOMPLETO")), qPrintable(saida));
    }

    // The disk filling while a prior-period file copies last December's lines is a
    // file's error, never a user's cancel: exit 4, "Erro ao importar arquivo." with the
    // full disk's message, no "Operação Cancelada". Only BVER_ANT is large here (2 MB of
    // last December's trial balance into a 1 MB file system). One file at a time: on lanes,
    // files of other lanes written meanwhile may be the first to meet the full disk.
    void discoCheioNoPeriodoAnterior()
    {
        if (QProcess::execute(QStringLiteral("unshare"), {"-rm", "true"}) != 0)
            QSKIP("no user namespace to mount a small file system in");
        QFile balVer(ArquivoSemCaixa(m_anterior, QStringLiteral("BAL_VER.TXT")));
        QVERIFY(balVer.open(QIODevice::WriteOnly | QIODevice::Truncate));
        balVer.write("87612826000110" "01012015" "31122015" "31122015" + QByteArray(80, 'P') + "\r\n");
        const int linhas = 8000;
        for (int i = 0; i < linhas; ++i)
            balVer.write(QByteArray(261, '1') + "\r\n");
        balVer.write("FINALIZADOR" + QByteArray::number(linhas).rightJustified(10, '0'));
        balVer.close();
        const QString script = QStringLiteral("mount -t tmpfs -o size=1m none \"$1\" && \"$2\" siapc --instalacao \"$3\" "
                                              "--bimestre 1 --entidade 1 --saida \"$1\" --anterior \"$4\" --sequencial");
        QProcess p;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        const QString trava = m_banco->pasta() + QStringLiteral("/trava");
        QVERIFY(QDir().mkpath(trava));
        ambiente.insert(QStringLiteral("FIREBIRD_LOCK"), trava);
        p.setProcessEnvironment(ambiente);
        p.start(QStringLiteral("unshare"), {"-rm", "sh", "-c", script, "sh", m_saida, QStringLiteral(RADIV_CLI), m_inst,
                                            m_anterior});
        QVERIFY(p.waitForFinished(120000));
        const QString saida = QString::fromUtf8(p.readAllStandardOutput());
        const QString erros = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(p.exitCode() == 4, qPrintable(QStringLiteral("saída %1\n%2%3").arg(p.exitCode()).arg(saida, erros)));
        QVERIFY2(erros.contains(QStringLiteral("Erro ao importar arquivo.")) && erros.contains(QStringLiteral("o disco está cheio"))
                     && erros.contains(QStringLiteral("BVER_ANT.txt")),
                 qPrintable(erros));
        QVERIFY2(!saida.contains(QStringLiteral("Cancelada")), qPrintable(saida));
    }

    // Last December's files of another entity or period: exit 2, the message naming the
    // file and what it holds, nothing written.
    void anteriorDeOutraEntidade()
    {
        QFile balRec(ArquivoSemCaixa(m_anterior, QStringLiteral("BAL_REC.TXT")));
        QVERIFY(balRec.open(QIODevice::WriteOnly | QIODevice::Truncate));
        balRec.write("87613048000153" "01012016" "28022016" "28022016" + QByteArray(80, 'P') + "\r\nFINALIZADOR0000000000");
        balRec.close();
        const Resultado r = executa({"siapc", "--instalacao", m_inst, "--bimestre", "1", "--entidade", "1", "--saida",
                                     m_saida, "--anterior", m_anterior});
        QVERIFY2(r.codigo == 2, qPrintable(QStringLiteral("saída %1\n%2%3").arg(r.codigo).arg(r.saida, r.erros)));
        QVERIFY2((r.saida + r.erros).contains(QStringLiteral("BAL_REC.txt é de 87.613.048/0001-53, período até 28/02/2016")),
                 qPrintable(r.saida + r.erros));
        QVERIFY(QDir(m_saida).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // The installation's database missing or of an older schema: the start-up's messages
    // on stderr, exit code 4, nothing written.
    void bancoRecusado_data()
    {
        QTest::addColumn<bool>("remove");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("ausente") << true << "Base de Dados do sistema não encontrada !!! O Sistema será finalizado.";
        QTest::newRow("versão antiga")
            << false << "O script atual do seu banco de dados é 9877.";
    }
    void bancoRecusado()
    {
        QFETCH(bool, remove);
        QFETCH(QString, mensagem);
        const QString arquivo = m_inst + "ARQ2016/ZELT2016.FDB";
        if (remove) {
            QVERIFY(QFile::remove(arquivo));
        } else {
            fb::ParametrosConexao p = m_banco->parametros();
            p.banco = arquivo;
            fb::Conexao con;
            con.abre(p);
            con.executa(QStringLiteral("update VERSAO set NROSCRIPT = 9877"));
            con.fecha();
        }
        const Resultado r = executa({"siapc", "--instalacao", m_inst, "--bimestre", "1", "--entidade", "1", "--saida",
                                     m_saida, "--anterior", m_anterior});
        QCOMPARE(r.codigo, 4);
        QVERIFY2(r.erros.contains(mensagem), qPrintable(r.erros));
        QVERIFY(QDir(m_saida).isEmpty());
    }

    // A termination request (SIGTERM, SIGHUP) during the run is taken as "Cancelar": the
    // file in progress is completed, exit code 3, no crash.
    void terminado_data()
    {
        QTest::addColumn<int>("sinal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }
    void terminado()
    {
        QFETCH(int, sinal);
        QProcess p;
        p.start(QStringLiteral(RADIV_CLI), {"siapc", "--instalacao", m_inst, "--bimestre", "6", "--entidade", "1",
                                            "--saida", m_saida, "--anterior", m_anterior});
        QVERIFY(p.waitForStarted());
        // Stopped as soon as the first file is reported, so the signal arrives mid-run.
        QByteArray saida;
        while (!saida.contains('\n') && p.waitForReadyRead(60000))
            saida += p.readAllStandardOutput();
        if (p.state() != QProcess::Running)
            QSKIP("the run ended before the signal could be sent");
        ::kill(pid_t(p.processId()), SIGSTOP);
        ::kill(pid_t(p.processId()), sinal);
        ::kill(pid_t(p.processId()), SIGCONT);
        QVERIFY(p.waitForFinished(120000));
        saida += p.readAllStandardOutput();
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 3);
        QVERIFY2(saida.trimmed().endsWith("Operação Cancelada pelo Usuário!"), saida.constData());
        QVERIFY(!QFile::exists(m_saida + "/BVER_ANT.txt"));
    }

    // A reader of the lines that has gone away (`| head -1`) loses the lines, not the
    // files: the run goes on to its end and leaves every file.
    void leitorQueSai()
    {
        int tubo[2];
        QVERIFY(::pipe(tubo) == 0);
        ::close(tubo[0]); // nobody reads: every line the run writes meets a closed pipe
        QProcess p;
        p.setChildProcessModifier([escrita = tubo[1]] {
            ::dup2(escrita, STDOUT_FILENO);
            ::signal(SIGPIPE, SIG_DFL); // as a shell gives it; the test's process may ignore it
        });
        p.start(QStringLiteral(RADIV_CLI), {"siapc", "--sem-verificacao", "--instalacao", m_inst, "--bimestre", "6",
                                            "--entidade", "1", "--saida", m_saida, "--anterior", m_anterior});
        ::close(tubo[1]);
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(QDir(m_saida).entryList(QDir::Files).size(), 23);
    }
};

QTEST_GUILESS_MAIN(TestComandoSiapc)
#include "tst_ComandoSiapc.moc"
