// radiv-cli siapc as a user runs it: an installation folder with its Zelt.ini and the
// year's database, the files written, one line per file, the outcome and the exit codes.
#include "BancoTeste.h"
#include "PastaAnterior.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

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
            << 2 << "Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\") !" << QStringList() << QStringList();
        QTest::newRow("sem bimestre") << QStringList{"siapc", "--instalacao", "@inst", "--entidade", "1", "--saida",
                                                     "@saida", "--anterior", "@anterior"}
                                      << 2 << "Informe o Bimestre de Referência !" << QStringList() << QStringList();
        QTest::newRow("sem pasta anterior") << QStringList{"siapc", "--instalacao", "@inst", "--bimestre", "1",
                                                           "--entidade", "1", "--saida", "@saida"}
                                            << 2 << "Diretório não encontrado ou inacessível!" << QStringList()
                                            << QStringList();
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
            QVERIFY(QRegularExpression("^EMPENHO\\.txt +\\d+ linhas +[\\d.,]+ Kb$").match(linhas.first()).hasMatch());
            QCOMPARE(linhas.size(), escritos.size() + 1);
        } else if (codigo == 1) {
            QCOMPARE(linhas.first().simplified(), QStringLiteral("EMPENHO.txt Nenhuma Informação Encontrada"));
        }
        // The window's settings file is neither read nor written.
        QVERIFY(!QFile::exists(m_inst + "ARQ2016/TCERSPARAM.ini"));
    }

    void usoErrado_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("entidade e grupo") << QStringList{"--entidade", "1", "--grupo", "10"};
        QTest::newRow("bimestre 7") << QStringList{"--bimestre", "7"};
        QTest::newRow("opção desconhecida") << QStringList{"--mes", "1"};
        QTest::newRow("opção sem valor") << QStringList{"--bimestre"};
    }
    void usoErrado()
    {
        QFETCH(QStringList, args);
        const Resultado r = executa(QStringList{"siapc", "--instalacao", m_inst} + args);
        QCOMPARE(r.codigo, 2);
        QVERIFY(!r.erros.trimmed().isEmpty());
        QVERIFY(QDir(m_saida).isEmpty());
    }

    void bancoAusente()
    {
        QVERIFY(QFile::remove(m_inst + "ARQ2016/ZELT2016.FDB"));
        const Resultado r = executa({"siapc", "--instalacao", m_inst, "--bimestre", "1", "--entidade", "1", "--saida",
                                     m_saida, "--anterior", m_anterior});
        QCOMPARE(r.codigo, 4);
        QVERIFY(!r.erros.trimmed().isEmpty());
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

};

QTEST_GUILESS_MAIN(TestComandoSiapc)
#include "tst_ComandoSiapc.moc"
