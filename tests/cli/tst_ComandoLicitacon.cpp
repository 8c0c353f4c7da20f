// radiv-cli licitacon as a user runs it: an installation folder with its Zelt.ini and the
// year's database, the files written (the same bytes as the run in the program), one line
// per file, the outcome and the exit codes, the proposed end of the period.
#include "BancoTeste.h"
#include "banco/BaseDados.h"
#include "texto/CodificacaoAnsi.h"
#include "ComparaArquivo.h"
#include "PainelGravador.h"
#include "texto/configuracao.h"
#include "licitacon/CamposLicitacon.h"
#include "licitacon/ExportacaoLicitacon.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The files a run writes, by name.
const QStringList kArquivos = {"COMISSAO.txt",      "CONTRATO.txt",    "DOCUMENTO_CON.txt", "DOCUMENTO_LIC.txt",
                               "DOTACAO_CON.txt",   "DOTACAO_LIC.txt", "EVENTO_CON.txt",    "EVENTO_LIC.txt",
                               "ITEM.txt",          "ITEM_CON.txt",    "ITEM_PROP.txt",     "LICITACAO.txt",
                               "LICITANTE.txt",     "LOTE.txt",        "LOTE_CON.txt",      "LOTE_PROP.txt",
                               "MEMCOMISSAO.txt",   "PESSOAS.txt",     "PROPOSTA.txt",      "RESPONSAVEL_CON.txt"};
}

class TestComandoLicitacon : public QObject {
    Q_OBJECT
private:
    // Its temporary folder also holds m_inst and m_saida, so resetting it removes the whole
    // installation.
    std::unique_ptr<BancoTeste> m_banco;
    QString m_inst;
    QString m_saida;

    struct Resultado {
        // -1 marks a run that crashed or did not finish; no test expects it, so such a run cannot
        // pass.
        int codigo = -1;
        QString saida;
        QString erros;
    };
    Resultado executa(const QStringList &args) const
    {
        QProcess p;
        // The fixture's files are about the bytes; their check is tested on its own.
        QStringList todos = args;
        // The option goes right after the command name wherever that stands: with "--instalacao",
        // folder, "licitacon" the name is at index 2 and the option lands at index 3.
        if (const int i = int(todos.indexOf(QStringLiteral("licitacon"))); i >= 0)
            todos.insert(i + 1, QStringLiteral("--sem-verificacao"));
        p.start(QStringLiteral(RADIV_CLI), todos);
        // Also false when the program cannot be started; either way the caller gets code -1 and
        // empty texts.
        if (!p.waitForFinished(120000))
            return {};
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    // m_inst already ends with "/", so names are appended to it directly.
    QString banco() const { return m_inst + QStringLiteral("ARQ2016/ZELT2016.FDB"); }

private Q_SLOTS:
    // A local installation: Zelt.ini names the year and the base folder, which holds
    // ARQ2016/ZELT2016.FDB (a copy of the test database with the fixture).
    void init()
    {
        // `dm` stays unconnected because the command opens the database in its own process; the
        // fixture runs on the object's own connection.
        m_banco = std::make_unique<BancoTeste>(false);
        m_banco->executaArquivo(QStringLiteral("../nucleo/fixtures/licitacon/cadastros.sql"), QStringLiteral(__FILE__));
        // The connection must be closed before the file is copied, so that the embedded engine has
        // released it and the copy holds the whole fixture.
        m_banco->fechaConexoes();
        m_inst = m_banco->pasta() + QStringLiteral("/inst/");
        QVERIFY(QDir().mkpath(m_inst + "ARQ2016"));
        QVERIFY(QFile::copy(m_banco->arquivo(), banco()));
        QFile ini(m_inst + "Zelt.ini");
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(("[ZELT]\r\nAno=2016\r\nCaminho_Base_Dados=" + m_inst + "\r\n").toUtf8());
        ini.close();
        m_saida = m_banco->pasta() + QStringLiteral("/saida");
        // Starts empty for each test, which lets the refused runs prove that they wrote nothing.
        QVERIFY(QDir().mkpath(m_saida));
    }
    void cleanup() { m_banco.reset(); }

    void executa_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("ultimaLinha");
        QTest::addColumn<QStringList>("arquivos");
        QTest::newRow("entidade")
            << QStringList{"licitacon", "--instalacao", "@inst", "--entidade", "1", "--saida", "@saida", "--fim",
                           "30/06/2016"}
            << 0 << "Arquivos Gerados Com Sucesso!" << kArquivos;
        QTest::newRow("instalação antes do comando, pasta com barra")
            << QStringList{"--instalacao", "@inst", "licitacon", "--entidade", "2", "--saida", "@saida/"}
            << 0 << "Arquivos Gerados Com Sucesso!" << kArquivos;
        QTest::newRow("nada a exportar") << QStringList{"licitacon", "--instalacao", "@inst", "--entidade", "1",
                                                        "--saida", "@saida", "--fim", "01/01/2000"}
                                         << 1 << "Nenhum Arquivo para Ser Exportado!" << kArquivos;
        QTest::newRow("entidade inexistente") << QStringList{"licitacon", "--instalacao", "@inst", "--entidade", "99",
                                                             "--saida", "@saida"}
                                              << 2 << "Entidade Contábil (99) não Encontrada!" << QStringList();
        QTest::newRow("entidade 2147483648")
            << QStringList{"licitacon", "--instalacao", "@inst", "--entidade", "2147483648", "--saida", "@saida"} << 2
            << "Entidade Contábil (2147483648) não Encontrada!" << QStringList();
    }
    void executa()
    {
        QFETCH(QStringList, args);
        QFETCH(int, codigo);
        QFETCH(QString, ultimaLinha);
        QFETCH(QStringList, arquivos);
        for (QString &a : args) {
            a.replace("@inst", m_inst);
            a.replace("@saida", m_saida);
        }
        const Resultado r = executa(args);
        QVERIFY2(r.codigo == codigo, qPrintable(QStringLiteral("saída %1\n%2%3").arg(r.codigo).arg(r.saida, r.erros)));
        const QStringList linhas = r.saida.split('\n', Qt::SkipEmptyParts);
        QVERIFY(!linhas.isEmpty());
        QCOMPARE(linhas.last(), ultimaLinha);
        // No progress bar when the output is not a terminal.
        QVERIFY(!r.saida.contains('\r'));
        QCOMPARE(QDir(m_saida).entryList(QDir::Files, QDir::Name), arquivos);
        if (codigo == 0) {
            // name, lines, size, and the seconds the file took
            QVERIFY2(QRegularExpression("^PESSOAS\\.txt +[\\d.]+ linhas +[\\d.,]+ KB +\\d+,\\d s$").match(linhas.first()).hasMatch(),
                     qPrintable(linhas.first()));
            QCOMPARE(linhas.size(), kArquivos.size() + 1); // one line per file, then the outcome
        } else if (codigo == 1) {
            QVERIFY2(QRegularExpression(QStringLiteral("^PESSOAS\\.txt Nenhuma Informação Encontrada \\d+,\\d s$"))
                         .match(linhas.first().simplified())
                         .hasMatch(),
                     qPrintable(linhas.first()));
        }
        // The window's settings file is neither read nor written.
        QVERIFY(!QFile::exists(m_inst + "ARQ2016/TCERSPARAM.ini"));
    }

    void mesmosBytesQueOPrograma()
    {
        const Resultado r = executa({"licitacon", "--instalacao", m_inst, "--entidade", "1", "--saida", m_saida});
        QCOMPARE(r.codigo, 0);
        // Without --fim: today, or 31/12 of the fiscal year when that has passed.
        const QDate fim = licitacon::FimProposto(QDate::currentDate(), QStringLiteral("2016"));
        QVERIFY(LeArquivo(m_saida + "/PESSOAS.txt")
                    .startsWith(ParaAnsi(QStringLiteral("87612826000110|01/01/2016|")
                                         + fim.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char('|')
                                         + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))
                                         + QStringLiteral("|ORGÃO NÃO AUDITADO|"))));

        // The same choices in the program write the same bytes: a run on the same
        // installation's database, found as the program finds it.
        DefinePastaPrograma(m_inst);
        QCOMPARE(ParametrosInstalacao().banco, banco());
        QTemporaryDir outra;
        PainelGravador painel;
        licitacon::ExportacaoLicitacon run(painel, ParametrosInstalacao());
        licitacon::EscolhasLicitacon e;
        e.Empresa = QStringLiteral("1");
        e.Caminho = outra.path();
        e.Fim = fim;
        QCOMPARE(run.Executa(e), ResultadoExportacao::Sucesso);
        for (const QString &arquivo : kArquivos)
            COMPARA_ARQUIVO(m_saida + QLatin1Char('/') + arquivo, LeArquivo(QDir(outra.path()).filePath(arquivo)));
    }

    // Refused before the database is opened: exit code 2, the message on stderr naming the
    // option, nothing written.
    void usoErrado_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("erro"); // the first line of stderr
        const QStringList base{"--saida", "@saida", "--entidade", "1"};
        QTest::newRow("data inválida") << base + QStringList{"--fim", "31/02/2016"}
                                       << "A data final deve ser uma data DD/MM/AAAA: 31/02/2016";
        QTest::newRow("data em outro formato") << base + QStringList{"--fim", "2016-06-30"}
                                               << "A data final deve ser uma data DD/MM/AAAA: 2016-06-30";
        QTest::newRow("opção desconhecida") << base + QStringList{"--grupo", "10"} << "Opção desconhecida: --grupo";
        QTest::newRow("opção sem valor") << base + QStringList{"--entidade"} << "A opção --entidade precisa de um valor.";
        // An option given twice is refused, not taken silently.
        QTest::newRow("entidade duas vezes") << base + QStringList{"--entidade", "2"}
                                             << "A opção --entidade foi informada mais de uma vez.";
        QTest::newRow("fim duas vezes") << base + QStringList{"--fim", "30/06/2016", "--fim", "30/06/2016"}
                                        << "A opção --fim foi informada mais de uma vez.";
        QTest::newRow("sem entidade") << QStringList{"--saida", "@saida"} << "Informe --entidade (o código da entidade).";
        QTest::newRow("sem pasta") << QStringList{"--entidade", "1"}
                                   << "Informe --saida (a pasta onde os arquivos são gravados).";
        QTest::newRow("argumento solto") << base + QStringList{"1"} << "Argumento inesperado: 1";
    }
    void usoErrado()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, erro);
        args.replaceInStrings(QStringLiteral("@saida"), m_saida);
        const Resultado r = executa(QStringList{"licitacon", "--instalacao", m_inst} + args);
        QCOMPARE(r.codigo, 2);
        QCOMPARE(r.erros.split(QLatin1Char('\n')).value(0), erro);
        QVERIFY(r.erros.contains(QStringLiteral("radiv-cli licitacon --help")));
        QVERIFY(QDir(m_saida).isEmpty());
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
        const QString arquivo = banco();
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
        const Resultado r = executa({"licitacon", "--instalacao", m_inst, "--entidade", "1", "--saida", m_saida});
        QCOMPARE(r.codigo, 4);
        QVERIFY2(r.erros.contains(mensagem), qPrintable(r.erros));
        QVERIFY(QDir(m_saida).isEmpty());
    }
};

// Runs with a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestComandoLicitacon)
#include "tst_ComandoLicitacon.moc"
