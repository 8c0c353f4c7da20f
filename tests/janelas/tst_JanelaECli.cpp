// The main window open on an embedded database while two radiv-cli exports (SIAPC and
// LICITACON) run on the same file as processes of their own: every process opens the
// file, and the files are those of the same exports run alone. On the demo installation.
#include "ComparaArquivo.h"
#include "ExibidorGravador.h"
#include "Principal.h"
#include "banco/BaseDados.h"
#include "texto/configuracao.h"
#include "demo/InstalacaoDemo.h"
#include "banco/funcoes.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {
QMap<QString, QByteArray> arquivos(const QString &pasta)
{
    QMap<QString, QByteArray> r;
    for (const QString &n : QDir(pasta).entryList(QDir::Files))
        r.insert(n, LeArquivo(QDir(pasta).filePath(n)));
    return r;
}
} // namespace

class TestJanelaECli : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_demo;

    // The two exports' arguments, each writing into `pasta`/siapc and `pasta`/licitacon.
    QStringList siapc(const QString &pasta) const
    {
        return {"--instalacao", m_demo, "siapc", "--bimestre", "1", "--entidade", "1", "--saida",
                pasta + "/siapc", "--anterior", m_demo + "/anterior"};
    }
    QStringList licitacon(const QString &pasta) const
    {
        return {"--instalacao", m_demo, "licitacon", "--entidade", "1", "--fim", "31/12/2026", "--saida",
                pasta + "/licitacon"};
    }

    void inicia(QProcess &p, const QStringList &args, const QString &pasta)
    {
        QVERIFY(QDir().mkpath(pasta));
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(RADIV_CLI), args);
        QVERIFY2(p.waitForStarted(-1), qPrintable(p.errorString()));
    }

    // Waits for the run to end; its exit code (-1 when it crashed) and what it printed.
    static QPair<int, QString> fim(QProcess &p)
    {
        p.waitForFinished(-1);
        const QString saida = QString::fromUtf8(p.readAll());
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, saida};
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_demo = m_dir.filePath(QStringLiteral("demo"));
        demo::CriaInstalacaoDemo({m_demo, 2026, 1});
    }

    void janelaAbertaEDuasExportacoes()
    {
        // Each export alone first, with nobody else on the file.
        const QString sozinho = m_dir.filePath("sozinho");
        for (const QStringList &args : {siapc(sozinho), licitacon(sozinho)}) {
            QProcess p;
            inicia(p, args, args[args.indexOf("--saida") + 1]);
            const auto [codigo, saida] = fim(p);
            QVERIFY2(codigo == 0, qPrintable(saida));
        }

        // The window opens the installation as the user starts it and keeps its connection.
        ExibidorGravador mensagens;
        DefinePastaPrograma(m_demo);
        std::unique_ptr<TFrmPrincipalRS> janela(IniciaPrograma({"radiv", "ZELT", "MARIA"}));
        QVERIFY2(janela, qPrintable(mensagens.textos().join('\n')));
        janela->show();
        QVERIFY(dm && dm->Conexao.aberta());

        const QString junto = m_dir.filePath("junto");
        QProcess a, b;
        inicia(a, siapc(junto), junto + "/siapc");
        inicia(b, licitacon(junto), junto + "/licitacon");
        const auto [codigoA, saidaA] = fim(a);
        const auto [codigoB, saidaB] = fim(b);
        QVERIFY2(codigoA == 0, qPrintable(saidaA));
        QVERIFY2(codigoB == 0, qPrintable(saidaB));

        for (const char *exportacao : {"siapc", "licitacon"}) {
            const auto esperados = arquivos(sozinho + '/' + exportacao);
            const auto obtidos = arquivos(junto + '/' + exportacao);
            QVERIFY(!esperados.isEmpty());
            QCOMPARE(obtidos.keys(), esperados.keys());
            for (auto i = esperados.cbegin(); i != esperados.cend(); ++i)
                QVERIFY2(obtidos.value(i.key()) == i.value(), qPrintable(i.key()));
        }
        // The window's connection still reads, and nobody was told of a missing database.
        QVERIFY(dm->Conexao.valor("select count(*) from TABEMPRESA").toInt() > 0);
        QVERIFY2(mensagens.textos().isEmpty(), qPrintable(mensagens.textos().join('\n')));
        janela.reset(); // clears FrmPrincipalRS
        delete dm;
        dm = nullptr;
    }
};

QTEST_MAIN(TestJanelaECli)
#include "tst_JanelaECli.moc"
