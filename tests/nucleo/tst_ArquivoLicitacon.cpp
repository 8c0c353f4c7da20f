// The bytes of a LICITACON file: header with the count of lines the file holds (or the
// count source given first), records as written, CR LF after every line, Windows-1252,
// the file created anew.
#include "banco/funcoes.h"
#include "licitacon/ArquivoLicitacon.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using licitacon::ArquivoLicitacon;

namespace {
// Writes small files through ArquivoLicitacon into a temporary folder of each test and compares
// the bytes read back with literals. The life of a writer is construction, an optional
// defineContagem before the records, escreve for each record and fecha to finish. The number that
// ends the header is one more than the records written or than the count given. The tests call
// fecha before they judge the finished file, as the final name has no new content until then.
QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    // A file that does not exist reads as empty bytes, which nomeSoQuandoCompleto relies on when
    // no earlier file was there.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QString kCabecalho = QStringLiteral("87612826000110|01/01/2016|30/06/2016|12/12/2026|ORGÃO NÃO AUDITADO|");
// The same header in Windows-1252, where "Ã" is the single byte C3. It ends with the separator, so
// the expected count is appended straight to it.
const QByteArray kCabecalhoAnsi = "87612826000110|01/01/2016|30/06/2016|12/12/2026|ORG\xC3O N\xC3O AUDITADO|";
} // namespace

class TestArquivoLicitacon : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The header counts itself, so a file without records says 1.
    void semRegistrosEhSoOCabecalho()
    {
        QTemporaryDir dir;
        const QString c = dir.filePath(QStringLiteral("PESSOAS.txt"));
        ArquivoLicitacon a(c, kCabecalho);
        a.fecha();
        QCOMPARE(conteudo(c), kCabecalhoAnsi + "1\r\n");
    }

    void cabecalhoContaOsRegistrosEscritosDepois()
    {
        QTemporaryDir dir;
        const QString c = dir.filePath(QStringLiteral("COMISSAO.txt"));
        ArquivoLicitacon a(c, kCabecalho);
        for (int i = 0; i < 14; ++i)
            a.escreve(QStringLiteral("%1|Comissão|").arg(i));
        // The number of records is known only now, yet it stands in the first line: 14 records and
        // the header give 15.
        a.fecha();
        const QByteArray b = conteudo(c);
        QVERIFY(b.startsWith(kCabecalhoAnsi + "15\r\n0|Comiss\xE3o|\r\n1|"));
        QVERIFY(b.endsWith("\r\n13|Comiss\xE3o|\r\n"));
        QCOMPARE(ContaLinhas(c), 15);
        QCOMPARE(a.linhas(), 15); // known from the writing, as the file is counted
    }

    void contagemDadaAntes()
    {
        // LICITACAO counts tenders while it writes one line per tender and commission.
        QTemporaryDir dir;
        const QString c = dir.filePath(QStringLiteral("LICITACAO.txt"));
        ArquivoLicitacon a(c, kCabecalho);
        a.defineContagem(3);
        for (int i = 0; i < 4; ++i)
            a.escreve(QStringLiteral("L%1|").arg(i));
        a.fecha();
        // The given count wins over the real one: 3 + 1 puts 4 in the header, though the file has
        // 5 lines. linhas() still follows the file and not the header.
        QCOMPARE(conteudo(c), kCabecalhoAnsi + "4\r\nL0|\r\nL1|\r\nL2|\r\nL3|\r\n");
        QCOMPARE(a.linhas(), qint64(ContaLinhas(c)));
    }

    void valoresSemEscapeECaracteresForaDaPagina()
    {
        QTemporaryDir dir;
        const QString c = dir.filePath(QStringLiteral("LOTE.txt"));
        ArquivoLicitacon a(c, kCabecalho);
        // Separator and quotes pass through unchanged. "€" has a place in Windows-1252, byte 80,
        // while "→" has none and becomes "?".
        a.escreve(QStringLiteral("a|b\"c'd|€|→|"));
        a.fecha();
        QVERIFY(conteudo(c).endsWith("\r\na|b\"c'd|\x80|?|\r\n"));
    }

    void muitosRegistros()
    {
        QTemporaryDir dir;
        const QString c = dir.filePath(QStringLiteral("ITEM.txt"));
        ArquivoLicitacon a(c, kCabecalho);
        const QString registro = QString(300, QLatin1Char('9')) + QLatin1Char('|');
        for (int i = 0; i < 20000; ++i)
            a.escreve(registro);
        a.fecha();
        const QByteArray b = conteudo(c);
        // Each record is 300 digits, a separator and CR LF, 303 bytes; the 7 are "20001" and its
        // CR LF.
        QCOMPARE(b.size(), kCabecalhoAnsi.size() + 7 + 20000 * 303);
        QVERIFY(b.startsWith(kCabecalhoAnsi + "20001\r\n9999"));
    }

    void substituiArquivoExistente()
    {
        QTemporaryDir dir;
        const QString c = dir.filePath(QStringLiteral("LOTE_CON.txt"));
        {
            // The inner block closes the file before the writer starts, so its 5000 bytes are on
            // disk. Comparing the whole content later shows that no tail of them is left.
            QFile f(c);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(5000, 'x'));
        }
        ArquivoLicitacon a(c, kCabecalho);
        a.fecha();
        QCOMPARE(conteudo(c), kCabecalhoAnsi + "1\r\n");
    }

    // The court name appears only once the file is complete; a writer destroyed before
    // `fecha` leaves no file, and an earlier file of the name as it was.
    void nomeSoQuandoCompleto_data()
    {
        QTest::addColumn<bool>("existeAntes");
        QTest::addColumn<bool>("fecha");
        QTest::newRow("interrompido") << false << false;
        QTest::newRow("interrompido, arquivo anterior") << true << false;
        QTest::newRow("concluído") << false << true;
        QTest::newRow("concluído, arquivo anterior") << true << true;
    }
    void nomeSoQuandoCompleto()
    {
        QFETCH(bool, existeAntes);
        QFETCH(bool, fecha);
        QTemporaryDir dir;
        const QString c = dir.filePath(QStringLiteral("LICITACAO.txt"));
        if (existeAntes) {
            QFile f(c);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("anterior");
        }
        const QByteArray antes = existeAntes ? QByteArray("anterior") : QByteArray();
        {
            // The block ends the writer's life before the last checks, so the rows without fecha
            // test what its destructor leaves behind.
            ArquivoLicitacon a(c, kCabecalho);
            a.defineContagem(2); // the header at once: bytes in the file being written
            a.escreve(QStringLiteral("L0|"));
            QCOMPARE(QFile::exists(c), existeAntes);
            QCOMPARE(conteudo(c), antes);
            if (fecha)
                a.fecha();
        }
        // The count given was 2, so the header says 3 although one record was written.
        QCOMPARE(conteudo(c), fecha ? kCabecalhoAnsi + "3\r\nL0|\r\n" : antes);
        // Hidden files are listed too, so a leftover temporary file would raise the count whatever
        // its name.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), existeAntes || fecha ? 1 : 0);
    }

    void pastaInexistenteFalha()
    {
        QTemporaryDir dir;
        // The constructor itself throws, before any record is given, and does not create the
        // missing folders.
        QVERIFY_THROWS_EXCEPTION(ErroArquivo,
                                 ArquivoLicitacon(dir.filePath(QStringLiteral("nao/existe/PESSOAS.txt")), kCabecalho));
    }
};

// No widgets are used, so a QCoreApplication is enough and no display is needed.
QTEST_GUILESS_MAIN(TestArquivoLicitacon)
#include "tst_ArquivoLicitacon.moc"
