/*
 * Checks how settings are read from ini files and how data folders are worked out from them.
 * Before each test, and before each data row, init builds a fresh temporary tree and points the
 * program folder and APPDATA into it. A test then writes the ini text it needs and compares what
 * the functions return. The program folder, APPDATA and the handler installer are shared by the
 * whole run, so a test that changes them must not spoil the next one.
 */
#include "configuracao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// WriteOnly truncates, so a second call replaces the whole file, and the QFile destructor flushes
// it before the test reads. A failed QVERIFY returns from this helper only; the calling test goes
// on.
void escreve(const QString &caminho, const QByteArray &conteudo)
{
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}
} // namespace

class TestConfiguracao : public QObject {
    Q_OBJECT
private:
    QTemporaryDir *m_dir = nullptr;
    QString programa() const { return m_dir->path() + "/prog/"; }

private Q_SLOTS:
    void init()
    {
        m_dir = new QTemporaryDir;
        QDir().mkpath(programa());
        DefinePastaPrograma(programa());
        qputenv("APPDATA", (m_dir->path() + "/appdata").toUtf8());
    }
    void cleanup()
    {
        delete m_dir;
        m_dir = nullptr;
    }

    void leSemCaixaEPadroes()
    {
        // The tests write ZELT.INI, Zelt.ini and zelt.ini, so on a case-sensitive file system the
        // lookup must ignore the case of the file name too.
        escreve(programa() + "ZELT.INI", "[zelt]\r\nANO=2016\r\n; comentário\r\n[TCERS]\r\nbloco_notas = /usr/bin/gedit \r\n");
        const ArquivoIni ini = IniPrograma();
        QCOMPARE(ini.le("ZELT", "ano"), QString("2016"));
        QCOMPARE(ini.le("tcers", "BLOCO_NOTAS"), QString("/usr/bin/gedit"));
        // QCOMPARE takes a null and an empty QString as equal, so this accepts either for a
        // missing key.
        QCOMPARE(ini.le("ZELT", "DLL"), QString());
        QCOMPARE(ini.le("ZELT", "TERMINAL_SERVICES", "N"), QString("N"));
        QCOMPARE(ArquivoIni("/nao/existe.ini").le("A", "B", "x"), QString("x"));
    }

    void leIniAnsi()
    {
        // Byte E3 is ã in the ANSI code page but is not valid UTF-8 before an o, so decoding the
        // file as UTF-8 would lose the letter.
        escreve(programa() + "Zelt.ini", "[ZELT]\r\nCaminho=C:\\Jo\xE3o\\\r\n");
        QCOMPARE(IniPrograma().le("ZELT", "Caminho"), QString::fromUtf8("C:\\João\\"));
    }

    void gravaMantemORestante()
    {
        const QString c = programa() + "TCERSPARAM.ini";
        escreve(c, "[Outra]\r\nX=1\r\n[TCERS]\r\nCAMINHO=/a/\r\n");
        ArquivoIni ini(c);
        // The key differs in case from the one in the file, yet the old /a/ must give way to /b/.
        QVERIFY(ini.grava("TCERS", "caminho", "/b/"));
        QVERIFY(ini.grava("TCERS", "CAMINHO_ANT", "/ant/"));
        QVERIFY(ini.grava("Nova", "K", "v"));
        QCOMPARE(ini.le("TCERS", "CAMINHO"), QString("/b/"));
        QCOMPARE(ini.le("TCERS", "CAMINHO_ANT"), QString("/ant/"));
        QCOMPARE(ini.le("Outra", "X"), QString("1"));
        QCOMPARE(ini.le("NOVA", "k"), QString("v"));
    }

    void codigosDePasta_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("d");
        QTest::addColumn<QString>("b");
        QTest::newRow("local") << QByteArray("[ZELT]\nAno=2016\nCaminho_Base_Dados=/opt/zelt/\n")
                               << "/opt/zelt/ARQ2016/" << "/opt/zelt/ARQ2016/";
        // With a server set, D starts from Diretorio_Servidor, while B joins the server name, a
        // colon and Caminho_Base_Dados.
        QTest::newRow("servidor linux")
            << QByteArray("[ZELT]\nAno=2016\nServidor=servidor\nSO_Servidor=LINUX\n"
                          "Caminho_Base_Dados=/dados/zelt/\nDiretorio_Servidor=/mnt/zelt/\n")
            << "/mnt/zelt/ARQ2016/" << "servidor:/dados/zelt/ARQ2016/";
        // B ends in a slash only for the exact text LINUX; with a server and any other value tried
        // here it ends in a backslash.
        QTest::newRow("servidor 'linux' minúsculo mantém \\")
            << QByteArray("[ZELT]\nAno=2016\nServidor=servidor\nSO_Servidor=linux\n"
                          "Caminho_Base_Dados=/dados/zelt/\nDiretorio_Servidor=/mnt/zelt/\n")
            << "/mnt/zelt/ARQ2016/" << "servidor:/dados/zelt/ARQ2016\\";
        QTest::newRow("servidor windows")
            << QByteArray("[ZELT]\nAno=2016\nServidor=srv\nCaminho_Base_Dados=C:\\ZELT_8\\\n"
                          "Diretorio_Servidor=/mnt/z/\n")
            << "/mnt/z/ARQ2016/" << "srv:C:\\ZELT_8\\ARQ2016\\";
        // Without Diretorio_Servidor nothing goes before the year folder, so D is a relative path.
        QTest::newRow("servidor sem Diretorio_Servidor")
            << QByteArray("[ZELT]\nAno=2016\nServidor=srv\nCaminho_Base_Dados=/d/\n")
            << "ARQ2016/" << "srv:/d/ARQ2016\\";
    }

    void codigosDePasta()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, d);
        QFETCH(QString, b);
        escreve(programa() + "zelt.ini", ini);
        QCOMPARE(DiretorioPorCodigo("D"), d);
        QCOMPARE(DiretorioPorCodigo("d"), d);
        QCOMPARE(DiretorioPorCodigo("B"), b);
    }

    void terminalServices_data()
    {
        QTest::addColumn<QByteArray>("valor");
        QTest::addColumn<bool>("usuario");
        QTest::newRow("S") << QByteArray("S") << true;
        // Blanks are trimmed before the comparison, but case still counts: " S " turns the option
        // on and " s " does not.
        QTest::newRow("' S ' aparado") << QByteArray(" S ") << true;
        QTest::newRow("' s ' minúsculo fica desligado") << QByteArray(" s ") << false;
        QTest::newRow("N") << QByteArray("N") << false;
    }

    void terminalServices()
    {
        QFETCH(QByteArray, valor);
        QFETCH(bool, usuario);
        escreve(programa() + "Zelt.ini", "[ZELT]\r\nTERMINAL_SERVICES=" + valor + "\r\nAno=2020\r\n");
        const QString pastaUsuario = m_dir->path() + "/appdata/Tessaron/ZELT_8/";
        QCOMPARE(PastaUsuario(), pastaUsuario);
        QCOMPARE(PastaIni("ZELT.INI"), usuario ? pastaUsuario : programa());
        // Must stay after the calls above, which leave a copy of the ini in the user's folder only
        // when the option is on.
        QCOMPARE(QFile::exists(pastaUsuario + "Zelt.ini"), usuario);
    }

    void copiaDoUsuarioNaoRenova()
    {
        escreve(programa() + "Zelt.ini", "[ZELT]\r\nTERMINAL_SERVICES=S\r\nAno=2020\r\n");
        const QString pastaUsuario = PastaUsuario();
        QCOMPARE(PastaIni("ZELT.INI"), pastaUsuario);
        // Only the program's ini moves to 2021; the user's existing copy is kept and still answers
        // 2020.
        escreve(programa() + "Zelt.ini", "[ZELT]\r\nTERMINAL_SERVICES=S\r\nAno=2021\r\n");
        QCOMPARE(IniPrincipal().le("ZELT", "Ano"), QString("2020"));
    }

    void copiaFalhaFicaNaPastaDoPrograma()
    {
        escreve(programa() + "Zelt.ini", "[ZELT]\r\nTERMINAL_SERVICES=S\r\n");
        escreve(m_dir->path() + "/arquivo", "x"); // a file where a folder should be made
        // No folder can be made beneath a plain file, so the copy fails. init sets APPDATA again
        // for the next test.
        qputenv("APPDATA", (m_dir->path() + "/arquivo").toUtf8());
        QCOMPARE(PastaIni("ZELT.INI"), programa());
    }

    void tratadorInstaladoACadaChamada()
    {
        int chamadas = 0;
        DefineInstaladorTratador([&] { ++chamadas; });
        PastaIni("ZELT.INI");
        DiretorioPorCodigo("D");
        // Comes before the QCOMPARE, which returns on failure and would leave the installer
        // holding a reference to a dead local.
        DefineInstaladorTratador(nullptr);
        QCOMPARE(chamadas, 2);
    }
};

QTEST_GUILESS_MAIN(TestConfiguracao)
#include "tst_configuracao.moc"
