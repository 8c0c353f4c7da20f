// The status row's columns of a written file: lines and size as the status list shows them.
#include "StatusArquivo.h"
#include "funcoes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Checks how a file's size and line count turn into the texts of the status list. The tamanho rows
// pair a byte count with its Brazilian and C locale texts, while linhasETamanho writes a real file
// and reads it back by path.
class TestStatusArquivo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tamanho_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("virgula");
        QTest::addColumn<QString>("ponto");
        QTest::newRow("12,5 KB") << qint64(12800) << "12,5 Kb" << "12.5 Kb";
        // 141 / 1024 = 0.1377, rounded to two decimals.
        QTest::newRow("arquivo vazio do SIAPC") << qint64(141) << "0,14 Kb" << "0.14 Kb";
        QTest::newRow("exato") << qint64(1024) << "1 Kb" << "1 Kb";
        // 1535 / 1024 = 1.499, which rounds to 1.50 and loses its last zero.
        QTest::newRow("arredonda para cima") << qint64(1535) << "1,5 Kb" << "1.5 Kb";
        QTest::newRow("sem separador de milhar") << qint64(5 * 1024 * 1024) << "5120 Kb" << "5120 Kb";
        QTest::newRow("zero") << qint64(0) << "0 Kb" << "0 Kb";
    }
    void tamanho()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, virgula);
        QFETCH(QString, ponto);
        QCOMPARE(TamanhoKb(bytes, QLocale(QLocale::Portuguese, QLocale::Brazil)), virgula);
        QCOMPARE(TamanhoKb(bytes, QLocale::c()), ponto);
    }

    void linhasETamanho()
    {
        QTemporaryDir dir;
        const QString c = dir.filePath("EMPENHO.txt");
        QFile f(c);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 118 + 2 + 21 = 141 bytes. The last line has no line break and still counts, giving 2.
        f.write(QByteArray(118, 'x') + "\r\nFINALIZADOR0000000000");
        // Closing flushes the buffer, so the read by path finds all bytes.
        f.close();
        const StatusArquivo s = LeStatusArquivo(c, QLocale(QLocale::Portuguese, QLocale::Brazil));
        QCOMPARE(s.linhas, 2);
        QCOMPARE(s.tamanho, QStringLiteral("0,14 Kb"));
        QCOMPARE(s.caminho, c);
        QVERIFY_THROWS_EXCEPTION(ErroArquivo, LeStatusArquivo(dir.filePath("NAOHA.txt")));
    }
};

QTEST_GUILESS_MAIN(TestStatusArquivo)
#include "tst_StatusArquivo.moc"
