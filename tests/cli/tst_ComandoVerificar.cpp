// radiv-cli verificar as a user runs it on a folder: one line per finding (file:line:
// severity: text), the summary last, the CSV on request, and the exit codes (0 no error,
// 5 errors, 2 bad arguments, 4 another failure). Small hand-made folders: the checker's
// rules themselves are tested on the demo's files (tests/nucleo/tst_Verificacao.cpp).
#include "CodificacaoAnsi.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A SIAPC header of the city hall for the first bimester of 2026.
QByteArray cabecalhoSiapc()
{
    // The name is padded to 80 characters before the conversion, so the line is 14 digits of CNPJ,
    // three dates of 8 digits and 80 of name: 118 bytes.
    return "87613048000153" "01012026" "28022026" "28022026"
           + ParaAnsi(QStringLiteral("PREFEITURA MUNICIPAL").leftJustified(80, QLatin1Char(' ')));
}

// False when the file cannot be opened or takes fewer bytes than given. QFile creates no folders,
// so the parent must exist already.
bool grava(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
} // namespace

// QtTest calls initTestCase first, which writes the sample folders into m_dir; each test then
// starts the real program on them as a separate process and compares exit code and output. The
// tests only read those folders, so they do not depend on one another's order.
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
        // "nada" is left out on purpose: the rows for a missing folder and an unwritable CSV need
        // it absent.
        for (const char *p : {"boa", "ruim", "licitacon"})
            QVERIFY(QDir(m_dir.path()).mkpath(QLatin1String(p)));
        // Header and trailer only, so a count of 0 is right.
        QVERIFY(grava(m_dir.filePath("boa/CTA_OPER.txt"), cabecalhoSiapc() + "\r\nFINALIZADOR0000000000"));
        // The trailer counts one record that is not there.
        QVERIFY(grava(m_dir.filePath("ruim/cta_oper.TXT"), cabecalhoSiapc() + "\r\nFINALIZADOR0000000001"));
        // Converted to ANSI because of the accented letters. The line after the header is the
        // single record the summary counts.
        QVERIFY(grava(m_dir.filePath("licitacon/COMISSAO.txt"),
                      ParaAnsi(QStringLiteral("87613048000153|01/01/2026|31/12/2026|14/12/2026|ORGÃO NÃO AUDITADO|2\r\n"
                                              "1|2026|P|05/01/2026|05/01/2026|31/12/2026||\r\n"))));
    }

    // QtTest runs executa() once per row added here.
    void executa_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QStringList>("linhas"); // stdout, exactly
        QTest::addColumn<QString>("erro");       // part of stderr
        const QString resumoBom = QStringLiteral("1 arquivo verificado (0 registros): 0 erros, 0 avisos.");
        QTest::newRow("sem erros") << QStringList{"--siapc", "@boa"} << 0 << QStringList{resumoBom} << "";
        QTest::newRow("LICITACON sem erros")
            << QStringList{"@licitacon", "--licitacon"} << 0
            << QStringList{"1 arquivo verificado (1 registro): 0 erros, 0 avisos."} << "";
        QTest::newRow("com erro")
            << QStringList{"--siapc", "@ruim"} << 5
            << QStringList{"cta_oper.TXT:2: erro: O finalizador conta 1 registros; o arquivo tem 0. Correção: O arquivo foi "
                           "cortado ou alterado depois de gerado: gere os arquivos de novo e não os edite.",
                           "1 arquivo verificado (0 registros): 1 erro, 0 avisos."}
            << "";
        // Files of the other family are passed over, not reported: nothing is checked and the code
        // is still 0.
        QTest::newRow("pasta de outra família") << QStringList{"--licitacon", "@boa"} << 0
                                                << QStringList{"0 arquivos verificados (0 registros): 0 erros, 0 avisos."}
                                                << "";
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
        // The CSV's folder does not exist, so the file cannot be created.
        QTest::newRow("CSV que não se grava") << QStringList{"--siapc", "@boa", "--csv", "@nada/x.csv"} << 4
                                              << QStringList() << "x.csv";
    }
    void executa()
    {
        QFETCH(QStringList, args);
        QFETCH(int, codigo);
        QFETCH(QStringList, linhas);
        QFETCH(QString, erro);
        const Resultado r = executa(args);
        QVERIFY2(r.codigo == codigo, qPrintable(QStringLiteral("saída %1\n%2\n%3").arg(r.codigo).arg(r.linhas.join('\n'), r.erros)));
        // For code 4 the standard output is left unchecked, so that row's empty list says nothing
        // about it.
        if (codigo != 4)
            QCOMPARE(r.linhas, linhas);
        // An empty `erro` is contained in any text, so rows with "" do not check stderr.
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
