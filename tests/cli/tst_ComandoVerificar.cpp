// radiv-cli verificar as a user runs it on a folder: one line per finding (file:line:
// severity: text), the summary last, the CSV on request, and the exit codes (0 no error,
// 5 errors, 2 bad arguments, 4 another failure); a CSV that would replace a file read is
// refused, a FIFO or a device under a court name is a finding, never read. Small
// hand-made folders: the checker's rules themselves are tested on the demo's files
// (tests/nucleo/tst_Verificacao.cpp).
#include "texto/CodificacaoAnsi.h"
#include "siapc/GeraArquivoTXT.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A SIAPC header of the city hall for the first bimester of 2026.
QByteArray cabecalhoSiapc()
{
    // The name is padded to 80 characters before the conversion, so the line is 14 digits of CNPJ,
    // three dates of 8 digits and 80 of name: 118 bytes.
    return "87613048000153" "01012026" "28022026" "28022026"
           + ParaAnsi(QStringLiteral("PREFEITURA MUNICIPAL").leftJustified(80, QLatin1Char(' ')));
}

bool grava(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestComandoVerificar : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;

    struct Resultado {
        // Stays -1 when the program crashes or does not finish, a value that no row expects, so
        // such a run cannot pass.
        int codigo = -1;
        QStringList linhas;
        QString erros;
    };
    // Runs the program once. The parameter tells this helper apart from the test slot of the same
    // name.
    Resultado executa(QStringList args) const
    {
        // "@" stands for the temporary folder, unknown when the rows are written: "@boa" becomes
        // its path followed by "/boa".
        for (QString &a : args)
            a.replace(QLatin1String("@"), m_dir.path() + QLatin1Char('/'));
        QProcess p;
        p.start(QStringLiteral(RADIV_CLI), QStringList{QStringLiteral("verificar")} + args);
        // Also false when the program could not be started; both cases return the default result,
        // with code -1.
        if (!p.waitForFinished(60000))
            return {};
        // After a crash exitCode() is not meaningful, hence the check of exitStatus(). Skipping
        // empty parts drops the piece after the last newline, and also hides blank lines in the
        // output.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                QString::fromUtf8(p.readAllStandardError())};
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        for (const char *p : {"boa", "ruim", "licitacon", "fifo", "dispositivo"})
            QVERIFY(QDir(m_dir.path()).mkpath(QLatin1String(p)));
        // A city hall's delivery without records: the 23 files, each a header and a trailer.
        for (const QString &nome : NomesArquivosSiapc())
            for (const char *p : {"boa", "ruim", "fifo", "dispositivo"})
                if (nome != QLatin1String("CTA_OPER.txt") || std::strcmp(p, "ruim") != 0)
                    QVERIFY(grava(m_dir.filePath(QLatin1String(p) + QLatin1Char('/') + nome),
                                  cabecalhoSiapc() + "\r\nFINALIZADOR0000000000"));
        // The trailer counts one record that is not there.
        QVERIFY(grava(m_dir.filePath("ruim/cta_oper.TXT"), cabecalhoSiapc() + "\r\nFINALIZADOR0000000001"));
        // Under court names: a FIFO, and a link to a device that never ends.
        QVERIFY(QFile::remove(m_dir.filePath("fifo/EMPENHO.txt")));
        QCOMPARE(::mkfifo(QFile::encodeName(m_dir.filePath("fifo/EMPENHO.txt")).constData(), 0600), 0);
        QVERIFY(QFile::remove(m_dir.filePath("dispositivo/LIQUIDAC.txt")));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), m_dir.filePath("dispositivo/LIQUIDAC.txt")));
        QVERIFY(QFile::link(m_dir.filePath("boa/EMPENHO.txt"), m_dir.filePath("link.csv")));
        QVERIFY(::link(QFile::encodeName(m_dir.filePath("boa/RECEITA.txt")).constData(),
                       QFile::encodeName(m_dir.filePath("outro-nome.csv")).constData())
                == 0);
        QVERIFY(grava(m_dir.filePath("licitacon/COMISSAO.txt"),
                      ParaAnsi(QStringLiteral("87613048000153|01/01/2026|31/12/2026|14/12/2026|ORGÃO NÃO AUDITADO|2\r\n"
                                              "1|2026|P|05/01/2026|05/01/2026|31/12/2026||\r\n"))));
    }

    void executa_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QStringList>("linhas"); // stdout, exactly
        QTest::addColumn<QString>("erro");       // part of stderr
        const QString resumoBom = QStringLiteral("23 arquivos verificados (0 registros): 0 erros, 0 avisos.");
        QTest::newRow("sem erros") << QStringList{"--siapc", "@boa"} << 0 << QStringList{resumoBom} << "";
        QTest::newRow("LICITACON sem erros")
            << QStringList{"@licitacon", "--licitacon"} << 0
            << QStringList{"1 arquivo verificado (1 registro): 0 erros, 0 avisos."} << "";
        QTest::newRow("com erro")
            << QStringList{"--siapc", "@ruim"} << 5
            << QStringList{"cta_oper.TXT:2: erro: O finalizador conta 1 registros; o arquivo tem 0. Correção: O arquivo foi "
                           "cortado ou alterado depois de gerado: gere os arquivos de novo e não os edite.",
                           "23 arquivos verificados (0 registros): 1 erro, 0 avisos."}
            << "";
        // No file of the family is no delivery at all.
        QTest::newRow("pasta de outra família")
            << QStringList{"--licitacon", "@boa"} << 5
            << QStringList{QStringLiteral("erro: A pasta %1/boa não tem nenhum arquivo do LICITACON. Correção: Confira a "
                                          "pasta escolhida: os arquivos da remessa são gerados pela exportação, todos "
                                          "numa só pasta.")
                               .arg(m_dir.path()),
                           "0 arquivos verificados (0 registros): 1 erro, 0 avisos."}
            << "";
        const QString irregular = QStringLiteral(
            "%1: erro: O arquivo %2 não é um arquivo comum (é %3): não foi lido. Correção: Confira as permissões da "
            "pasta e do arquivo (um arquivo da remessa é um arquivo comum, não um FIFO nem um dispositivo) e gere os "
            "arquivos de novo.");
        const QString semEmpenho = QStringLiteral(
            "%1: aviso: EMPENHO.txt não está na pasta: as referências de %1 a ele não foram conferidas. Correção: Gere "
            "todos os arquivos da remessa numa só exportação, na mesma pasta.");
        QTest::newRow("FIFO com nome da remessa")
            << QStringList{"--siapc", "@fifo"} << 5
            << QStringList{irregular.arg("EMPENHO.txt", m_dir.filePath("fifo/EMPENHO.txt"), "um FIFO (pipe nomeado)"),
                           semEmpenho.arg("LIQUIDAC.txt"), semEmpenho.arg("PAGAMENT.txt"),
                           "23 arquivos verificados (0 registros): 1 erro, 2 avisos."}
            << "";
        QTest::newRow("ligação para /dev/zero")
            << QStringList{"--siapc", "@dispositivo"} << 5
            << QStringList{irregular.arg("LIQUIDAC.txt", m_dir.filePath("dispositivo/LIQUIDAC.txt"), "um dispositivo"),
                           "23 arquivos verificados (0 registros): 1 erro, 0 avisos."}
            << "";
        // The CSV never replaces a file the check reads: by its path, in another letter
        // case, through a link or a hard link; nor takes a court name in that folder.
        for (const auto &[nome, csv] : {std::pair{"CSV sobre um arquivo lido", "@boa/EMPENHO.txt"},
                                        {"CSV noutra caixa", "@boa/empenho.TXT"},
                                        {"CSV por uma ligação", "@link.csv"},
                                        {"CSV por uma ligação física", "@outro-nome.csv"},
                                        {"CSV com nome da remessa", "@licitacon/LICITACAO.txt"}})
            QTest::newRow(nome) << QStringList{QString::fromUtf8(csv).contains("licitacon") ? "--licitacon" : "--siapc",
                                               QString::fromUtf8(csv).contains("licitacon") ? "@licitacon" : "@boa",
                                               "--csv", csv}
                                << 2 << QStringList() << "pasta lida";
        QTest::newRow("CSV noutra pasta com nome da remessa")
            << QStringList{"--siapc", "@boa", "--csv", "@licitacon/EMPENHO.txt"} << 0 << QStringList{resumoBom} << "";
        QTest::newRow("sem família") << QStringList{"@boa"} << 2 << QStringList() << "--siapc ou --licitacon";
        QTest::newRow("duas famílias") << QStringList{"--siapc", "--licitacon", "@boa"} << 2 << QStringList()
                                       << "--siapc ou --licitacon";
        QTest::newRow("sem pasta") << QStringList{"--siapc"} << 2 << QStringList() << "Informe a pasta";
        QTest::newRow("pasta inexistente") << QStringList{"--siapc", "@nada"} << 2 << QStringList()
                                           << "Diretório não encontrado";
        QTest::newRow("duas pastas") << QStringList{"--siapc", "@boa", "@ruim"} << 2 << QStringList() << "uma pasta só";
        QTest::newRow("opção desconhecida") << QStringList{"--siapc", "@boa", "--rapido"} << 2 << QStringList()
                                            << "Opção desconhecida";
        QTest::newRow("--csv sem arquivo") << QStringList{"--siapc", "@boa", "--csv"} << 2 << QStringList()
                                           << "precisa de um arquivo";
        QTest::newRow("CSV que não se grava") << QStringList{"--siapc", "@boa", "--csv", "@nada/x.csv"} << 4
                                              << QStringList() << "x.csv";
    }
    void executa()
    {
        QFETCH(QStringList, args);
        QFETCH(int, codigo);
        QFETCH(QStringList, linhas);
        QFETCH(QString, erro);
        const QByteArray antes = le(m_dir.filePath("boa/EMPENHO.txt")) + le(m_dir.filePath("boa/RECEITA.txt"));
        // Holding the FIFO open for reading and writing, with bytes in it: a checker that
        // opened it would not wait for a writer, and what it read would be missing after.
        const int fifo = ::open(QFile::encodeName(m_dir.filePath("fifo/EMPENHO.txt")).constData(), O_RDWR | O_NONBLOCK);
        QVERIFY(fifo >= 0);
        QCOMPARE(::write(fifo, "FIFO\r\n", 6), 6);
        const Resultado r = executa(args);
        char lidos[16] = {};
        const ssize_t n = ::read(fifo, lidos, sizeof lidos);
        ::close(fifo);
        QCOMPARE(QByteArray(lidos, int(qMax(n, ssize_t(0)))), QByteArray("FIFO\r\n"));
        QCOMPARE(le(m_dir.filePath("boa/EMPENHO.txt")) + le(m_dir.filePath("boa/RECEITA.txt")), antes);
        QVERIFY(!QFile::exists(m_dir.filePath("licitacon/LICITACAO.txt")));
        QVERIFY2(r.codigo == codigo, qPrintable(QStringLiteral("saída %1\n%2\n%3").arg(r.codigo).arg(r.linhas.join('\n'), r.erros)));
        if (codigo != 4)
            QCOMPARE(r.linhas, linhas);
        QVERIFY2(r.erros.contains(erro), qPrintable(r.erros));
    }

    // The findings as CSV: a BOM, the header row, one row per finding, ";" between fields.
    void csv()
    {
        // Written beside the checked folder, not inside it.
        const QString arquivo = m_dir.filePath("achados.csv");
        const Resultado r = executa({"--siapc", "@ruim", "--csv", arquivo});
        QCOMPARE(r.codigo, 5);
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF" "SEQ;SEVERIDADE;REGRA;ARQUIVO;LINHA;CHAVE;ERRO;SOLUCAO\r\n"));
        // Skips the three bytes of the BOM, which would otherwise stick to the first field.
        const QStringList linhas = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // The header row and the one finding; the summary is not in the CSV.
        QCOMPARE(linhas.size(), 2);
        // A field holding ";" goes in quotes.
        QCOMPARE(linhas.at(1), QStringLiteral("1;erro;finalizador;cta_oper.TXT;2;;\"O finalizador conta 1 registros; o "
                                              "arquivo tem 0.\";O arquivo foi cortado ou alterado depois de gerado: gere "
                                              "os arquivos de novo e não os edite."));
    }
};

// No GUI application is created, so the test needs no display.
QTEST_GUILESS_MAIN(TestComandoVerificar)
#include "tst_ComandoVerificar.moc"
