// The bytes of a SIAPC file: header and records with CR LF, Windows-1252, the trailer last
// without a line end, the file created anew.
#include "banco/funcoes.h"
#include "siapc/ArquivoSiapc.h"
#include "siapc/CamposSiapc.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

namespace {
QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

#ifdef Q_OS_UNIX
// While it lives, no file of this process may grow past `bytes`: the system refuses the
// write (EFBIG) instead of stopping the process.
class LimiteTamanho {
public:
    explicit LimiteTamanho(rlim_t bytes)
    {
        m_sinal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_antes);
        rlimit r = m_antes;
        r.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &r);
    }
    ~LimiteTamanho()
    {
        setrlimit(RLIMIT_FSIZE, &m_antes);
        std::signal(SIGXFSZ, m_sinal);
    }
    LimiteTamanho(const LimiteTamanho &) = delete;
    LimiteTamanho &operator=(const LimiteTamanho &) = delete;

private:
    rlimit m_antes{};
    void (*m_sinal)(int) = nullptr;
};
#endif

const QString kCabecalho = CabecalhoSiapc(QStringLiteral("87612826000110"), QStringLiteral("2016"),
                                          QStringLiteral("30.06.2016"), QStringLiteral("Câmara Municipal"));
} // namespace

class TestArquivoSiapc : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void vazioTem141Bytes()
    {
        QTemporaryDir dir;
        const QString c = dir.filePath(QStringLiteral("EMPENHO.txt"));
        ArquivoSiapc a(c);
        a.escreveLinha(kCabecalho);
        a.escreveFinalizador(0);
        a.fecha();
        const QByteArray b = conteudo(c);
        QCOMPARE(b.size(), 141);
        QVERIFY(b.endsWith("\r\nFINALIZADOR0000000000"));
        // "â" is one byte in Windows-1252.
        QCOMPARE(b.mid(38, 16), QByteArray("C\xE2mara Municipal"));
    }

    void finalizadorDe12345Registros()
    {
        QTemporaryDir dir;
        const QString c = dir.filePath(QStringLiteral("PAGAMENT.txt"));
        ArquivoSiapc a(c);
        a.escreveLinha(kCabecalho);
        const QString registro(673, QLatin1Char('9'));
        for (int i = 0; i < 12345; ++i)
            a.escreveLinha(registro);
        a.escreveFinalizador(12345);
        a.fecha();
        const QByteArray b = conteudo(c);
        QCOMPARE(b.size(), 120 + 12345 * 675 + 21);
        QVERIFY(b.endsWith("9\r\nFINALIZADOR0000012345"));
        QCOMPARE(ContaLinhas(c), 12347);
        QCOMPARE(a.linhas(), 12347); // known from the writing, as the file is counted
    }

    void substituiArquivoExistente()
    {
        QTemporaryDir dir;
        const QString c = dir.filePath(QStringLiteral("LIQUIDAC.txt"));
        {
            QFile f(c);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(5000, 'x'));
        }
        ArquivoSiapc a(c);
        a.escreveFinalizador(0);
        a.fecha();
        QCOMPARE(conteudo(c), QByteArray("FINALIZADOR0000000000"));
        QCOMPARE(a.linhas(), qint64(ContaLinhas(c)));
    }

    // While the file is written its court name does not exist (nor does an earlier file
    // of the name change); a writer destroyed before `fecha` (an error, a cancel) leaves
    // no file at all; `fecha` gives the complete file its name.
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
        const QString c = dir.filePath(QStringLiteral("BAL_VER.txt"));
        if (existeAntes) {
            QFile f(c);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("anterior");
        }
        const QByteArray antes = existeAntes ? QByteArray("anterior") : QByteArray();
        {
            ArquivoSiapc a(c);
            a.escreveLinha(kCabecalho);
            a.escreveLinha(QString(100, QLatin1Char('1')));
            QCOMPARE(QFile::exists(c), existeAntes);
            QCOMPARE(conteudo(c), antes);
            if (fecha) {
                a.escreveFinalizador(1);
                a.fecha();
            }
        }
        if (fecha)
            QVERIFY(conteudo(c).endsWith("\r\nFINALIZADOR0000000001"));
        else
            QCOMPARE(conteudo(c), antes);
        // No temporary file is left beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), existeAntes || fecha ? 1 : 0);
    }

#ifdef Q_OS_UNIX
    // A write the system refuses ends the file with ErroArquivo naming it, and leaves
    // nothing in the folder: refused while the records go out (a whole block) or only at
    // the end (every byte was still waiting).
    void gravacaoRecusada_data()
    {
        QTest::addColumn<int>("registros");
        QTest::newRow("durante os registros") << 1000; // 675 KB
        QTest::newRow("no fim") << 20;                 // 13.5 KB, under one block
    }
    void gravacaoRecusada()
    {
        QFETCH(int, registros);
        QTemporaryDir dir;
        const QString c = dir.filePath(QStringLiteral("EMPENHO.txt"));
        QString mensagem;
        {
            const LimiteTamanho limite(8 * 1024);
            ArquivoSiapc a(c);
            try {
                a.escreveLinha(kCabecalho);
                for (int i = 0; i < registros; ++i)
                    a.escreveLinha(QString(673, QLatin1Char('9')));
                a.escreveFinalizador(registros);
                a.fecha();
            } catch (const ErroArquivo &e) {
                mensagem = QString::fromUtf8(e.what());
            }
        }
        QVERIFY2(mensagem.startsWith(QStringLiteral("Não foi possível gravar o arquivo ") + c), qPrintable(mensagem));
        QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
#endif

    void pastaInexistenteFalha()
    {
        QTemporaryDir dir;
        QVERIFY_THROWS_EXCEPTION(ErroArquivo, ArquivoSiapc(dir.filePath(QStringLiteral("nao/existe/EMPENHO.txt"))));
    }
};

QTEST_GUILESS_MAIN(TestArquivoSiapc)
#include "tst_ArquivoSiapc.moc"
