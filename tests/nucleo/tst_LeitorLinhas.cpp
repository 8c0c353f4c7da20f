// A court file read line by line whatever its size: each line's bytes and how it ended,
// a CR LF split between two blocks, no line after a final end; a line past the limit cut
// to it with its true length (memory stays bounded); only regular files are read.
#include "banco/funcoes.h"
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
        QTest::addColumn<QList<qint64>>("comprimentos"); // the true lengths; empty: those of `linhas`
        QTest::newRow("vazio") << QByteArray() << QList<QByteArray>() << QList<Fim>() << QList<qint64>();
        QTest::newRow("SIAPC: finalizador sem fim de linha")
            << QByteArray("CAB\r\nREG\r\nFINALIZADOR0000000001") << QList<QByteArray>{"CAB", "REG", "FINALIZADOR0000000001"}
            << QList<Fim>{Fim::CrLf, Fim::CrLf, Fim::Nenhum} << QList<qint64>();
        QTest::newRow("LICITACON: tudo terminado") << QByteArray("a|\r\nb|\r\n") << QList<QByteArray>{"a|", "b|"}
                                                   << QList<Fim>{Fim::CrLf, Fim::CrLf} << QList<qint64>();
        QTest::newRow("LF sem CR e CR sem LF") << QByteArray("a\nb\rc\r\n") << QList<QByteArray>{"a", "b\rc"}
                                               << QList<Fim>{Fim::Lf, Fim::CrLf} << QList<qint64>();
        QTest::newRow("linha vazia") << QByteArray("\r\n\r\nx") << QList<QByteArray>{"", "", "x"}
                                     << QList<Fim>{Fim::CrLf, Fim::CrLf, Fim::Nenhum} << QList<qint64>();
        // Lines around the 1 MB block: a CR LF split between two blocks, lines within the
        // limit crossing from one block to the next.
        QByteArray blocos;
        QList<QByteArray> linhasBlocos;
        while (blocos.size() < (1 << 20) - 70000) {
            linhasBlocos.append(QByteArray(50000, 'a' + char(linhasBlocos.size() % 26)));
            blocos += linhasBlocos.last() + "\r\n";
        }
        linhasBlocos.append(QByteArray((1 << 20) - 1 - blocos.size(), 'z')); // its CR the block's last byte
        blocos += linhasBlocos.last() + "\r\nfim";
        linhasBlocos.append("fim");
        QList<Fim> finsBlocos(linhasBlocos.size() - 1, Fim::CrLf);
        finsBlocos.append(Fim::Nenhum);
        QTest::newRow("CR LF entre dois blocos") << blocos << linhasBlocos << finsBlocos << QList<qint64>();
        // Past the limit: the line's first 64 KB and its true length, whether it ends in the
        // same block, in another (its CR LF split between two), or at the end of the file.
        const qsizetype limite = LeitorLinhas::kLimiteLinha;
        const QByteArray noLimite(limite, 'n');
        QTest::newRow("linha no limite") << noLimite + "\r\nb" << QList<QByteArray>{noLimite, "b"}
                                         << QList<Fim>{Fim::CrLf, Fim::Nenhum} << QList<qint64>();
        const QByteArray umAMais = noLimite + "X";
        QTest::newRow("um byte além do limite")
            << umAMais + "\nb" << QList<QByteArray>{noLimite, "b"} << QList<Fim>{Fim::Lf, Fim::Nenhum}
            << QList<qint64>{limite + 1, 1};
        const QByteArray longa((1 << 20) - 1, 'x');
        QTest::newRow("linha longa com CR LF entre dois blocos")
            << longa + "\r\nfim" << QList<QByteArray>{longa.first(limite), "fim"} << QList<Fim>{Fim::CrLf, Fim::Nenhum}
            << QList<qint64>{longa.size(), 3};
        const QByteArray maior(3 * (1 << 20) + 7, 'y');
        QTest::newRow("linha maior que um bloco")
            << "a\r\n" + maior + "\r\nb\r\n" << QList<QByteArray>{"a", maior.first(limite), "b"}
            << QList<Fim>{Fim::CrLf, Fim::CrLf, Fim::CrLf} << QList<qint64>{1, maior.size(), 1};
        QTest::newRow("linha longa até o fim do arquivo")
            << "a\r\n" + maior << QList<QByteArray>{"a", maior.first(limite)} << QList<Fim>{Fim::CrLf, Fim::Nenhum}
            << QList<qint64>{1, maior.size()};
    }
    void linhas()
    {
        QFETCH(QByteArray, conteudo);
        QFETCH(QList<QByteArray>, linhas);
        QFETCH(QList<Fim>, fins);
        QFETCH(QList<qint64>, comprimentos);
        const QString caminho = m_dir.filePath(QStringLiteral("arquivo.txt"));
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(conteudo), conteudo.size());
        f.close();
        LeitorLinhas leitor(caminho);
        QByteArrayView linha;
        Fim fim;
        for (int i = 0; i < linhas.size(); ++i) {
            QVERIFY(leitor.proxima(linha, fim));
            QCOMPARE(leitor.numero(), i + 1);
            QVERIFY2(linha == linhas.at(i), qPrintable(QStringLiteral("linha %1").arg(i + 1)));
            QCOMPARE(fim, fins.at(i));
            const qint64 comprimento = comprimentos.isEmpty() ? linhas.at(i).size() : comprimentos.at(i);
            QCOMPARE(leitor.comprimento(), comprimento);
            QCOMPARE(leitor.longa(), comprimento > LeitorLinhas::kLimiteLinha);
        }
        QVERIFY(!leitor.proxima(linha, fim));
        QVERIFY(!leitor.proxima(linha, fim));
    }

    // Only a regular file is read: not a missing one, a folder or a device under a court
    // name (a link to /dev/zero would never end). FIFOs: tests/cli/tst_ComandoVerificar.
    void naoLido_data()
    {
        QTest::addColumn<QString>("alvo"); // what the court name links to; empty: nothing
        QTest::addColumn<QString>("texto");
        QTest::newRow("inexistente") << "" << "Não foi possível ler o arquivo";
        QTest::newRow("pasta") << "." << "é uma pasta";
        QTest::newRow("/dev/zero") << "/dev/zero" << "é um dispositivo";
        QTest::newRow("/dev/null") << "/dev/null" << "é um dispositivo";
    }
    void naoLido()
    {
        QFETCH(QString, alvo);
        QFETCH(QString, texto);
        const QString caminho = m_dir.filePath(QStringLiteral("EMPENHO-%1.txt").arg(QTest::currentDataTag()).remove('/'));
        if (!alvo.isEmpty())
            QVERIFY(QFile::link(alvo == QLatin1String(".") ? m_dir.path() : alvo, caminho));
        try {
            LeitorLinhas leitor(caminho);
            QFAIL("lido");
        } catch (const ErroArquivo &e) {
            QVERIFY2(e.mensagem().contains(texto), qPrintable(e.mensagem()));
        }
    }
};

QTEST_GUILESS_MAIN(TestLeitorLinhas)
#include "tst_LeitorLinhas.moc"
