/*
 * Runs the INI settings code against real files in a throwaway folder, checking what is read, what
 * is written and which folders follow from it. Before a test, init makes an empty program folder,
 * registers it with DefinePastaPrograma and points APPDATA into the same tree; cleanup deletes the
 * tree. A test then writes an INI there and calls the free functions, which find it through that
 * registered folder. The folder setting and the environment variables belong to the process, so
 * they outlive a test unless they are set again.
 */
#include "texto/configuracao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// QVERIFY needs a function returning void and, when it fails, leaves only this helper: the test is
// marked failed while the caller runs on.
void escreve(const QString &caminho, const QByteArray &conteudo)
{
    // WriteOnly truncates, so a test can write the same INI twice. The destructor closes and
    // flushes the file, so the content is on disk once the helper returns.
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}
} // namespace

class TestConfiguracao : public QObject {
    Q_OBJECT
private:
    // Qt Test uses one object for all tests, so a pointer renewed by init is what gives each data
    // row its own folder.
    QTemporaryDir *m_dir = nullptr;
    // Ends in a slash because file names are appended directly and the expected folders are
    // compared with it.
    QString programa() const { return m_dir->path() + "/prog/"; }

private Q_SLOTS:
    void init()
    {
        m_dir = new QTemporaryDir;
        QDir().mkpath(programa());
        DefinePastaPrograma(programa());
        // This folder is only named, not created: the code under test has to make what it needs
        // below it.
        qputenv("APPDATA", (m_dir->path() + "/appdata").toUtf8());
    }
    void cleanup()
    {
        delete m_dir;
        m_dir = nullptr;
    }

    // Section and key match in any letter case, and blanks around key and value are dropped. A
    // missing key gives the default, or an empty string without one, and a missing file acts like
    // a missing key.
    void leSemCaixaEPadroes()
    {
        escreve(programa() + "ZELT.INI", "[zelt]\r\nANO=2016\r\n; comentário\r\n[TCERS]\r\nbloco_notas = /usr/bin/gedit \r\n");
        const ArquivoIni ini = IniPrograma();
        QCOMPARE(ini.le("ZELT", "ano"), QString("2016"));
        QCOMPARE(ini.le("tcers", "BLOCO_NOTAS"), QString("/usr/bin/gedit"));
        QCOMPARE(ini.le("ZELT", "DLL"), QString());
        QCOMPARE(ini.le("ZELT", "TERMINAL_SERVICES", "N"), QString("N"));
        QCOMPARE(ArquivoIni("/nao/existe.ini").le("A", "B", "x"), QString("x"));
    }

    void leIniAnsi()
    {
        // Byte E3 is ã in the ANSI code page and, followed by a plain o, is not valid UTF-8. The
        // backslash ending the value must survive and not join lines.
        escreve(programa() + "Zelt.ini", "[ZELT]\r\nCaminho=C:\\Jo\xE3o\\\r\n");
        QCOMPARE(IniPrograma().le("ZELT", "Caminho"), QString::fromUtf8("C:\\João\\"));
    }

    void gravaMantemORestante()
    {
        const QString c = programa() + "TCERSPARAM.ini";
        escreve(c, "[Outra]\r\nX=1\r\n[TCERS]\r\nCAMINHO=/a/\r\n");
        ArquivoIni ini(c);
        // Three kinds of write: a key that exists in another letter case, a new key in an existing
        // section, and a new section. The first must replace CAMINHO, so reading it gives /b/ and
        // not /a/.
        QVERIFY(ini.grava("TCERS", "caminho", "/b/"));
        QVERIFY(ini.grava("TCERS", "CAMINHO_ANT", "/ant/"));
        QVERIFY(ini.grava("Nova", "K", "v"));
        QCOMPARE(ini.le("TCERS", "CAMINHO"), QString("/b/"));
        QCOMPARE(ini.le("TCERS", "CAMINHO_ANT"), QString("/ant/"));
        QCOMPARE(ini.le("Outra", "X"), QString("1"));
        QCOMPARE(ini.le("NOVA", "k"), QString("v"));
    }

    // Column d is the folder for code D and b the one for code B. Without Servidor both are
    // Caminho_Base_Dados plus ARQ and the year. With it, D starts from Diretorio_Servidor and B
    // becomes the server name, a colon and Caminho_Base_Dados.
    void codigosDePasta_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("d");
        QTest::addColumn<QString>("b");
        QTest::newRow("local") << QByteArray("[ZELT]\nAno=2016\nCaminho_Base_Dados=/opt/zelt/\n")
                               << "/opt/zelt/ARQ2016/" << "/opt/zelt/ARQ2016/";
        QTest::newRow("servidor linux")
            << QByteArray("[ZELT]\nAno=2016\nServidor=servidor\nSO_Servidor=LINUX\n"
                          "Caminho_Base_Dados=/dados/zelt/\nDiretorio_Servidor=/mnt/zelt/\n")
            << "/mnt/zelt/ARQ2016/" << "servidor:/dados/zelt/ARQ2016/";
        // SO_Servidor is compared with its letter case, so only LINUX in capitals ends B with a
        // slash. The rest of the path is kept as written.
        QTest::newRow("servidor 'linux' minúsculo mantém \\")
            << QByteArray("[ZELT]\nAno=2016\nServidor=servidor\nSO_Servidor=linux\n"
                          "Caminho_Base_Dados=/dados/zelt/\nDiretorio_Servidor=/mnt/zelt/\n")
            << "/mnt/zelt/ARQ2016/" << "servidor:/dados/zelt/ARQ2016\\";
        QTest::newRow("servidor windows")
            << QByteArray("[ZELT]\nAno=2016\nServidor=srv\nCaminho_Base_Dados=C:\\ZELT_8\\\n"
                          "Diretorio_Servidor=/mnt/z/\n")
            << "/mnt/z/ARQ2016/" << "srv:C:\\ZELT_8\\ARQ2016\\";
        // With no Diretorio_Servidor, D has nothing in front and comes out as a relative folder.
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
        QTest::newRow("' S ' aparado") << QByteArray(" S ") << true;
        // The value is trimmed but not upper-cased: " S " becomes S and turns the setting on, " s
        // " becomes s and does not.
        QTest::newRow("' s ' minúsculo fica desligado") << QByteArray(" s ") << false;
        QTest::newRow("N") << QByteArray("N") << false;
    }

    void terminalServices()
    {
        QFETCH(QByteArray, valor);
        QFETCH(bool, usuario);
        escreve(programa() + "Zelt.ini", "[ZELT]\r\nTERMINAL_SERVICES=" + valor + "\r\nAno=2020\r\n");
        const QString pastaUsuario = m_dir->path() + "/appdata/Tessaron/ZELT_8/";
        // PastaUsuario gives the same path whatever the setting; only PastaIni depends on it. The
        // copy is looked for last, once those calls have run.
        QCOMPARE(PastaUsuario(), pastaUsuario);
        QCOMPARE(PastaIni("ZELT.INI"), usuario ? pastaUsuario : programa());
        QCOMPARE(QFile::exists(pastaUsuario + "Zelt.ini"), usuario);
    }

    void copiaDoUsuarioNaoRenova()
    {
        escreve(programa() + "Zelt.ini", "[ZELT]\r\nTERMINAL_SERVICES=S\r\nAno=2020\r\n");
        const QString pastaUsuario = PastaUsuario();
        QCOMPARE(PastaIni("ZELT.INI"), pastaUsuario);
        // The user's copy already exists with 2020, so changing the program's file to 2021 must
        // not reach it.
        escreve(programa() + "Zelt.ini", "[ZELT]\r\nTERMINAL_SERVICES=S\r\nAno=2021\r\n");
        QCOMPARE(IniPrincipal().le("ZELT", "Ano"), QString("2020"));
    }

    void copiaFalhaFicaNaPastaDoPrograma()
    {
        escreve(programa() + "Zelt.ini", "[ZELT]\r\nTERMINAL_SERVICES=S\r\n");
        escreve(m_dir->path() + "/arquivo", "x"); // a file where a folder should be made
        // APPDATA now names a plain file, so no folder can be made below it and PastaIni falls
        // back to the program folder. The next init sets APPDATA again.
        qputenv("APPDATA", (m_dir->path() + "/arquivo").toUtf8());
        QCOMPARE(PastaIni("ZELT.INI"), programa());
    }

    // Where the program folder comes from when a start is resolved: given (--instalacao,
    // RADIV_INSTALACAO), else the executable's folder when it holds Zelt.ini, else the
    // installation this user chose before (kept in the user's own config folder).
    void instalacaoLembrada_data()
    {
        QTest::addColumn<QString>("dada");     // set before: "vazia" (no Zelt.ini) or none
        QTest::addColumn<QString>("lembrada"); // kept before: "inst", "vazia" (gone stale) or none
        QTest::addColumn<QString>("usada");    // the program folder afterwards, "exe" for the executable's
        QTest::addColumn<bool>("aviso");
        QTest::newRow("nada lembrado") << "" << "" << "exe" << true;
        QTest::newRow("lembrada") << "" << "inst" << "inst" << false;
        QTest::newRow("lembrada sem Zelt.ini") << "" << "vazia" << "exe" << true;
        // A given folder wins even without a Zelt.ini in it; the notice then names that folder.
        QTest::newRow("dada vence a lembrada") << "vazia" << "inst" << "vazia" << true;
    }
    void instalacaoLembrada()
    {
        QFETCH(QString, dada);
        QFETCH(QString, lembrada);
        QFETCH(QString, usada);
        QFETCH(bool, aviso);
        const QString config = m_dir->path() + "/config";
        // Set but empty differs from not set, so both the flag and the value are kept for
        // restoring at the end.
        const bool xdgDefinido = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        const QByteArray xdgAntes = qgetenv("XDG_CONFIG_HOME");
        // Must come before the first InstalacaoLembrada, or the test would read and write the real
        // configuration of whoever runs it.
        qputenv("XDG_CONFIG_HOME", config.toUtf8());
        QDir().mkpath(m_dir->path() + "/inst");
        QDir().mkpath(m_dir->path() + "/vazia");
        escreve(m_dir->path() + "/inst/ZELT.INI", "[ZELT]\r\nAno=2026\r\n");
        const auto pasta = [&](const QString &nome) {
            return nome == "exe" ? QCoreApplication::applicationDirPath() + "/" : m_dir->path() + "/" + nome + "/";
        };
        QVERIFY(!EhPastaInstalacao(pasta("exe"))); // the test's own folder is no installation
        QCOMPARE(InstalacaoLembrada(), QString());
        if (!lembrada.isEmpty()) {
            QVERIFY(LembraInstalacao(pasta(lembrada)));
            QCOMPARE(ArquivoConfiguracaoUsuario(), config + "/radiv/radiv.conf");
            QVERIFY(QFileInfo(ArquivoConfiguracaoUsuario()).isFile());
            // The folder was handed over with a final slash and comes back without it.
            QCOMPARE(InstalacaoLembrada(), m_dir->path() + "/" + lembrada);
        }
        // An empty string names no folder and so starts the search, which is why the remembered
        // folder has to be stored before this call.
        DefinePastaPrograma(dada.isEmpty() ? QString() : pasta(dada));
        const QString texto = AvisoSemInstalacao();
        QCOMPARE(PastaPrograma(), pasta(usada));
        QCOMPARE(!texto.isEmpty(), aviso);
        if (aviso)
            QVERIFY2(texto.startsWith("Não há Zelt.ini em " + pasta(usada)), qPrintable(texto));
        // nothing of it lands in the installation
        QCOMPARE(QDir(m_dir->path() + "/inst").entryList(QDir::Files), QStringList{"ZELT.INI"});
        if (xdgDefinido)
            qputenv("XDG_CONFIG_HOME", xdgAntes);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

    void tratadorInstaladoACadaChamada()
    {
        int chamadas = 0;
        DefineInstaladorTratador([&] { ++chamadas; });
        PastaIni("ZELT.INI");
        DiretorioPorCodigo("D");
        // The lambda holds a reference to the local counter, so it is taken out before the
        // function returns. One call from each of the two functions makes 2.
        DefineInstaladorTratador(nullptr);
        QCOMPARE(chamadas, 2);
    }
};

// The guiless main creates a QCoreApplication, which applicationDirPath needs in
// instalacaoLembrada.
QTEST_GUILESS_MAIN(TestConfiguracao)
#include "tst_configuracao.moc"
