// The comparison of two deliveries gives the same differences, in the same order, with the
// same summaries, whether its entries fit in memory or go to temporary files in sorted runs:
// the demo's real SIAPC and LICITACON files, and copies of them changed here and there
// (digits, a line dropped, a line doubled, two lines swapped), compared with a budget so
// small that every block is written out.
#include "historico/Comparacao.h"
#include "demo/InstalacaoDemo.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace historico;

// Compares deliveries twice, once with ample memory and once with a tight budget, and requires
// equal results. initTestCase() prepares the folders for all the tests: it creates the demo
// installation, exports deliveries with the command-line program and writes altered copies. The
// data rows refer to those folders by name, so a renamed export or copy must be renamed there too.
// The tests only read the folders, and each computes its own reference with the large budget. The
// last test repeats the check with a temporary folder that can't be used.
class TestComparacao : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_demo;

    QString pasta(const QString &nome) const { return m_dir.filePath(nome); }

    // Runs the exporter as a separate process and waits up to five minutes. A program that doesn't
    // start, a timeout, a crash or a non-zero exit code all give false, which stops initTestCase()
    // at its QVERIFY.
    bool exporta(const QStringList &args, const QString &saida) const
    {
        QDir().mkpath(saida);
        QProcess p;
        p.start(QStringLiteral(RADIV_CLI), QStringList{QStringLiteral("--instalacao"), m_demo} + args
                                               + QStringList{QStringLiteral("--saida"), saida,
                                                             QStringLiteral("--sem-historico"),
                                                             QStringLiteral("--sem-verificacao")});
        return p.waitForFinished(300000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    // A copy of a folder's files, each changed in a few places the same way every run.
    static void altera(const QString &origem, const QString &destino, quint32 semente)
    {
        QRandomGenerator r(semente);
        QDir().mkpath(destino);
        for (const QString &n : QDir(origem).entryList(QDir::Files, QDir::Name)) {
            QFile f(QDir(origem).filePath(n));
            QVERIFY(f.open(QIODevice::ReadOnly));
            // When a file ends in a line break, the last item is empty; joining with the same
            // separator restores it.
            QList<QByteArray> linhas = f.readAll().split('\n');
            if (linhas.size() > 5) {
                // Picks an index from 1 to size - margem, so the first line is never chosen and
                // neither are the last margem - 1. The size is read at each call, so the range
                // follows the removal and insertion below.
                const auto algumas = [&](int margem) { return 1 + int(r.bounded(quint32(linhas.size() - margem))); };
                for (int k = 0; k < 8; ++k) {
                    QByteArray &l = linhas[algumas(3)];
                    QList<int> digitos;
                    for (int i = 0; i < l.size(); ++i)
                        if (l[i] >= '0' && l[i] <= '9')
                            digitos << i;
                    if (!digitos.isEmpty()) {
                        const int i = digitos.at(int(r.bounded(quint32(digitos.size()))));
                        // Adds 1 to 8 modulo 10, so the digit differs from the one it replaces: 3
                        // plus 8 becomes 1, and 9 plus 1 becomes 0.
                        l[i] = char('0' + (l[i] - '0' + 1 + int(r.bounded(8u))) % 10);
                    }
                }
                linhas.removeAt(algumas(3));
                const int dobra = algumas(3);
                // The copy goes in before the line at dobra, so the two equal lines end up with
                // that line between them rather than side by side.
                linhas.insert(dobra, linhas.at(dobra + 1));
                // The larger margin leaves room for troca + 1, which then also stays clear of the
                // last two lines.
                const int troca = algumas(4);
                linhas.swapItemsAt(troca, troca + 1);
            }
            QFile g(QDir(destino).filePath(n));
            QVERIFY(g.open(QIODevice::WriteOnly));
            g.write(linhas.join('\n'));
        }
    }

    // Flattens a result into one text, file summaries first and then the differences in their
    // stored order. Comparing two such texts checks content, wording and order at once, and a
    // mismatch is readable.
    static QString resumos(const Comparacao &c)
    {
        QStringList t;
        for (const ResumoArquivo &r : c.arquivos)
            t << QStringLiteral("%1 iguais %2 | %3").arg(r.arquivo).arg(r.iguais).arg(TextoResumo(r, c));
        for (const DiferencaRegistro &d : c.diferencas)
            t << TextoDiferenca(d, c);
        return t.join(QLatin1Char('\n'));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_demo = pasta(QStringLiteral("demo"));
        demo::CriaInstalacaoDemo({m_demo, 2026, 1});
        const QString anterior = m_demo + QStringLiteral("/anterior");
        for (const char *b : {"2", "6"})
            QVERIFY(exporta({QStringLiteral("siapc"), QStringLiteral("--bimestre"), QLatin1String(b),
                             QStringLiteral("--entidade"), QStringLiteral("1"), QStringLiteral("--anterior"), anterior},
                            pasta(QStringLiteral("siapc-b") + QLatin1String(b))));
        // The folder name takes day and month from the date: "30/06/2026" gives "30/06" and then
        // "licitacon-3006".
        for (const char *fim : {"30/06/2026", "31/12/2026"})
            QVERIFY(exporta({QStringLiteral("licitacon"), QStringLiteral("--entidade"), QStringLiteral("1"),
                             QStringLiteral("--fim"), QLatin1String(fim)},
                            pasta(QStringLiteral("licitacon-") + QString(QLatin1String(fim)).left(5).remove(QLatin1Char('/')))));
        // Each copy has its own fixed seed, so the changes differ between folders but not between
        // runs.
        altera(pasta(QStringLiteral("siapc-b6")), pasta(QStringLiteral("siapc-b6x")), 1);
        altera(pasta(QStringLiteral("siapc-b2")), pasta(QStringLiteral("siapc-b2x")), 2);
        altera(pasta(QStringLiteral("licitacon-3112")), pasta(QStringLiteral("licitacon-3112x")), 3);
    }

    void emDiscoComoNaMemoria_data()
    {
        QTest::addColumn<QString>("anterior");
        QTest::addColumn<QString>("nova");
        QTest::addColumn<QString>("familia");
        QTest::addColumn<qint64>("memoria");
        QTest::addColumn<qint64>("bloco");
        struct Par { const char *a, *n, *familia; };
        const Par pares[] = {
            {"siapc-b6", "siapc-b6x", "SIAPC"},      // one period: amounts compared, records changed in place
            {"siapc-b6x", "siapc-b6", "SIAPC"},
            {"siapc-b2", "siapc-b6x", "SIAPC"},      // a later period: new movement, re-dated records
            {"siapc-b6x", "siapc-b2", "SIAPC"},      // an earlier one: the later months gone
            {"siapc-b2x", "siapc-b6", "SIAPC"},
            {"licitacon-3006", "licitacon-3112x", "LICITACON"},
            {"licitacon-3112x", "licitacon-3112", "LICITACON"},
        };
        struct Limite { const char *nome; qint64 memoria, bloco; };
        // Memory 0 leaves no room for any block, and blocks of 7 or 1 make many short runs to
        // merge. The last limit, 64 * 32 = 2048 with blocks of 64, has some blocks stay in memory
        // while others go to disk, so both kinds meet in one merge.
        const Limite limites[] = {
            {"tudo em disco, blocos de 7", 0, 7},
            {"tudo em disco, blocos de 1", 0, 1},
            {"parte na memória", 64 * 32, 64},
        };
        for (const Par &p : pares)
            for (const Limite &l : limites)
                QTest::newRow(qPrintable(QStringLiteral("%1 → %2, %3").arg(QLatin1String(p.a), QLatin1String(p.n),
                                                                            QString::fromUtf8(l.nome))))
                    << QString::fromLatin1(p.a) << QString::fromLatin1(p.n) << QString::fromLatin1(p.familia)
                    << l.memoria << l.bloco;
    }

    void emDiscoComoNaMemoria()
    {
        QFETCH(QString, anterior);
        QFETCH(QString, nova);
        QFETCH(QString, familia);
        QFETCH(qint64, memoria);
        QFETCH(qint64, bloco);
        LadoComparacao a, n;
        a.pasta = pasta(anterior);
        a.descricao = QStringLiteral("a pasta ") + anterior;
        n.pasta = pasta(nova);
        n.descricao = QStringLiteral("a pasta ") + nova;
        // The reference result: limits of 2^40 and 2^30 are far beyond these files. The qint64
        // cast is needed because shifting a plain int by 40 is undefined.
        const Comparacao naMemoria = Compara(a, n, familia, {qint64(1) << 40, qint64(1) << 30});
        // The pair is worth comparing: changes and records on both sides.
        QVERIFY(naMemoria.temMudancas());
        QVERIFY(naMemoria.arquivos.size() > 10);
        const Comparacao limitada = Compara(a, n, familia, {memoria, bloco});
        QCOMPARE(resumos(limitada), resumos(naMemoria));
        QCOMPARE(CsvComparacao(limitada), CsvComparacao(naMemoria));
        QCOMPARE(limitada.anterior.fim, naMemoria.anterior.fim);
    }

    // A temporary folder that takes no file keeps the blocks in memory: the same result,
    // not a failed comparison.
    void semPastaTemporaria_data()
    {
        QTest::addColumn<QString>("temporaria");
        QTest::newRow("pasta que não existe") << QStringLiteral("nao-existe");
        // Uses an exported file as the folder, so the path exists but nothing can be created
        // beneath it.
        QTest::newRow("um arquivo, não uma pasta") << QStringLiteral("siapc-b2/EMPENHO.txt");
    }

    void semPastaTemporaria()
    {
        QFETCH(QString, temporaria);
        const QByteArray antes = qgetenv("TMPDIR");
        // Qt takes its temporary folder from TMPDIR on Unix, so this must be set before the
        // comparison starts.
        qputenv("TMPDIR", QFile::encodeName(pasta(temporaria)));
        LadoComparacao a, n;
        a.pasta = pasta(QStringLiteral("siapc-b2"));
        n.pasta = pasta(QStringLiteral("siapc-b6x"));
        const Comparacao limitada = Compara(a, n, QStringLiteral("SIAPC"), {0, 7});
        // A null array means the variable wasn't set, which differs from set but empty. It is
        // restored before any check, since a failing QCOMPARE returns at once and would leave the
        // bad folder in place for later rows.
        if (antes.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", antes);
        const Comparacao naMemoria = Compara(a, n, QStringLiteral("SIAPC"), {qint64(1) << 40, qint64(1) << 30});
        QVERIFY(naMemoria.temMudancas());
        QCOMPARE(resumos(limitada), resumos(naMemoria));
        QCOMPARE(CsvComparacao(limitada), CsvComparacao(naMemoria));
    }
};

QTEST_GUILESS_MAIN(TestComparacao)
#include "tst_Comparacao.moc"
