// A court file read line by line whatever its size: each line's bytes and how it ended,
// lines longer than a block, a CR LF split between two blocks, no line after a final end.
#include "funcoes.h"
#include "verificacao/LeitorLinhas.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace verificacao;
using Fim = LeitorLinhas::Fim;
// Lets the line-end kind, and lists of it, travel through the QTest data columns and QFETCH.
Q_DECLARE_METATYPE(Fim)

class TestLeitorLinhas : public QObject {
    Q_OBJECT
private:
    // Removed together with its contents when the test object is destroyed.
    QTemporaryDir m_dir;

private Q_SLOTS:
    void linhas_data()
    {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QList<QByteArray>>("linhas");
        QTest::addColumn<QList<Fim>>("fins");
        QTest::newRow("vazio") << QByteArray() << QList<QByteArray>() << QList<Fim>();
        QTest::newRow("SIAPC: finalizador sem fim de linha")
            << QByteArray("CAB\r\nREG\r\nFINALIZADOR0000000001") << QList<QByteArray>{"CAB", "REG", "FINALIZADOR0000000001"}
            << QList<Fim>{Fim::CrLf, Fim::CrLf, Fim::Nenhum};
        QTest::newRow("LICITACON: tudo terminado") << QByteArray("a|\r\nb|\r\n") << QList<QByteArray>{"a|", "b|"}
                                                   << QList<Fim>{Fim::CrLf, Fim::CrLf};
        // A lone LF ends a line, but a lone CR does not: it stays inside the line as data, giving
        // "b\rc".
        QTest::newRow("LF sem CR e CR sem LF") << QByteArray("a\nb\rc\r\n") << QList<QByteArray>{"a", "b\rc"}
                                               << QList<Fim>{Fim::Lf, Fim::CrLf};
        QTest::newRow("linha vazia") << QByteArray("\r\n\r\nx") << QList<QByteArray>{"", "", "x"}
                                     << QList<Fim>{Fim::CrLf, Fim::CrLf, Fim::Nenhum};
        // Lines around the 1 MB block: a CR LF split between two blocks, a line longer
        // than a block.
        const QByteArray longa((1 << 20) - 1, 'x');
        // With 1,048,575 bytes of text, the CR is the last byte of the first 1 MB block and the LF
        // the first byte of the second.
        QTest::newRow("CR LF entre dois blocos") << longa + "\r\nfim" << QList<QByteArray>{longa, "fim"}
                                                 << QList<Fim>{Fim::CrLf, Fim::Nenhum};
        // 3,145,735 bytes, starting after the three bytes of "a\r\n": the line begins inside the
        // first block and ends inside the fourth, so it has to be joined from several reads.
        const QByteArray maior(3 * (1 << 20) + 7, 'y');
        QTest::newRow("linha maior que um bloco") << "a\r\n" + maior + "\r\nb\r\n" << QList<QByteArray>{"a", maior, "b"}
                                                  << QList<Fim>{Fim::CrLf, Fim::CrLf, Fim::CrLf};
    }
    void linhas()
    {
        QFETCH(QByteArray, conteudo);
        QFETCH(QList<QByteArray>, linhas);
        QFETCH(QList<Fim>, fins);
        const QString caminho = m_dir.filePath(QStringLiteral("arquivo.txt"));
        QFile f(caminho);
        // Every data row writes to the same path, so Truncate is needed to keep the tail of a
        // longer earlier file out of a shorter one.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(conteudo), conteudo.size());
        // Closing flushes the buffered bytes to disk before the reader opens the file.
        f.close();
        LeitorLinhas leitor(caminho);
        // A view owns no bytes, so each line is checked before the next call to proxima().
        QByteArrayView linha;
        Fim fim;
        for (int i = 0; i < linhas.size(); ++i) {
            QVERIFY(leitor.proxima(linha, fim));
            QCOMPARE(leitor.numero(), i + 1);
            // On failure this reports the line number instead of the content, which can be
            // megabytes long.
            QVERIFY2(linha == linhas.at(i), qPrintable(QStringLiteral("linha %1").arg(i + 1)));
            QCOMPARE(fim, fins.at(i));
        }
        // Catches an extra empty line after a final CR LF. The second call checks that the reader
        // stays at the end once it has got there.
        QVERIFY(!leitor.proxima(linha, fim));
        QVERIFY(!leitor.proxima(linha, fim));
    }

    void arquivoInexistente()
    {
        // The error must come from the constructor itself, before any line is asked for.
        QVERIFY_THROWS_EXCEPTION(ErroArquivo, LeitorLinhas(m_dir.filePath(QStringLiteral("nada.txt"))));
    }
};

QTEST_GUILESS_MAIN(TestLeitorLinhas)
#include "tst_LeitorLinhas.moc"
