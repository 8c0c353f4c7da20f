// The data module against a temporary installation: "Zelt.ini" in the program folder,
// the year's database ZELT<ano>.FDB in <base>/ARQ<ano>/, embedded and through a
// Firebird server on loopback started by scripts/firebird-server.
#include "banco/BaseDados.h"
#include "texto/Mensagens.h"
#include "OutroPrograma.h"
#include "banco/TrataErros.h"
#include "texto/configuracao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// One message as the code under test showed it. Qt Test runs without a user, so the tests read
// title, text and icon from here afterwards.
struct Mensagem {
    QString titulo, texto;
    IconeMensagem icone;
};

// Takes the place of the real message display. It stores the message and answers Ok at once, so no
// test waits for a click; the buttons offered are ignored.
class Gravador : public ExibidorMensagens {
public:
    // In the order shown. A test that expects silence checks that the list is empty, so it has to
    // be cleared before each new phase.
    QList<Mensagem> mensagens;
    RespostaMensagem mostra(const QString &titulo, const QString &texto, IconeMensagem icone,
                            BotoesMensagem) override
    {
        mensagens.append({titulo, texto, icone});
        return RespostaMensagem::Ok;
    }
};

// Compared whole, so the blank before the exclamation marks counts. Both the missing file and the
// refused password lead to this text.
const QString kNaoEncontrada = QString::fromUtf8("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.");

// Builds the full text expected from the version gate. The line breaks are single carriage
// returns, and atual goes in as it is: "9877" gives "... banco de dados é 9877.", while an empty
// VERSAO table gives an empty string and so "... é .".
QString mensagemDoPortao(const QString &atual)
{
    return QString::fromUtf8("Para utilizar essa versão do Gerador TCE! É necessário ATUALIZAR O TABDEF no mínimo "
                             "para o script 9878 !\rO script atual do seu banco de dados é ")
           + atual + QString::fromUtf8(".\rO módulo será finalizado!");
}

// Replaces the file if it exists; the folder must be there already. QVERIFY returns from the
// function it stands in without a value, which is why this helper is void.
void escreve(const QString &caminho, const QString &texto)
{
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(texto.toUtf8());
}

// A loopback port nobody listens on now.
int portaLivre()
{
    // Port 0 lets the kernel pick a free port, and getsockname reads back which one it chose. If
    // either call fails the result stays 0, which the caller rejects with its check for a port
    // above zero.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t n = sizeof a;
    int porta = 0;
    if (::bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0
        && ::getsockname(s, reinterpret_cast<sockaddr *>(&a), &n) == 0)
        porta = ntohs(a.sin_port);
    ::close(s);
    // The socket is closed by now, so the server can bind the port. Nothing reserves it in
    // between, so it should be used straight away.
    return porta;
}

// These override the ini, as the configuration tests show. They are unset before and after each
// test, so that neither the developer's shell nor an earlier test changes the outcome.
const char *const kVariaveis[] = {"RADIV_USUARIO_BD", "RADIV_SENHA_BD", "RADIV_CHARSET_BD"};
} // namespace

// Every test runs on an installation of its own: init makes an empty program folder and a fresh
// data module, the test writes the ini with instalacao and copies a database with banco, and
// cleanup removes it all. Only the template database is shared, and it is copied, never opened by
// a test. Connections are made late, so a test can still change the ini or the environment before
// the first use.
class TestBaseDados : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_raiz;          // the template database lives here for the whole run
    QTemporaryDir *m_dir = nullptr; // one installation per test
    // Registered by address in init and taken out again in cleanup.
    Gravador m_gravador;
    // Made new for each test, so no open connection or remembered parameters pass from one test to
    // the next.
    Tdm *m_dm = nullptr;

    QString modelo() const { return m_raiz.filePath("modelo.fdb"); }
    // This path and the next end in a slash because file and folder names are appended to them
    // directly.
    QString programa() const { return m_dir->path() + "/programa/"; }
    QString base() const { return m_dir->path() + "/zelt/"; }
    // For "2026" this gives <base>ARQ2026/ZELT2026.FDB, the layout the installation's set-up is
    // expected to work out from the ini by itself.
    QString bancoDoAno(const QString &ano) const { return base() + "ARQ" + ano + "/ZELT" + ano + ".FDB"; }

    // The program-folder ini, which here is also the main one (no terminal services).
    void instalacao(const QString &ano, const QString &extra = {}, const QString &nomeIni = "Zelt.ini")
    {
        // The extra text lands right after the [ZELT] keys: plain key lines still belong to that
        // section, while text starting with "[TCERS]" opens a new one.
        escreve(programa() + nomeIni, "[ZELT]\r\nano=" + ano + "\r\nCaminho_Base_Dados=" + base() + "\r\n" + extra);
    }

    // A copy of the template with NROSCRIPT = versao (no row when versao < 0).
    void banco(const QString &ano, int versao)
    {
        // QFile::copy does not overwrite, so a test can call this once per year.
        QVERIFY(QDir().mkpath(base() + "ARQ" + ano));
        QVERIFY(QFile::copy(modelo(), bancoDoAno(ano)));
        // The copy takes over the template's permissions; owner read and write are set because the
        // engine has to write to the file.
        QFile::setPermissions(bancoDoAno(ano), QFile::ReadOwner | QFile::WriteOwner);
        if (versao >= 0) {
            fb::Conexao c;
            // A short connection of its own, gone at the end of this block, so the data module is
            // still unconnected when the test begins.
            c.abre(parametros(bancoDoAno(ano)));
            c.executa("insert into VERSAO values (?)", {versao});
        }
    }

    // A plain path without a server name, so the embedded engine opens the file. Used for the
    // helpers' own connections and for the test of an explicit database.
    static fb::ParametrosConexao parametros(const QString &arquivo)
    {
        fb::ParametrosConexao p;
        p.banco = arquivo;
        p.usuario = "DBUSRZ08";
        p.senha = "vuda";
        return p;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The tables are created once and each test copies the finished file. VERSAO is left
        // without a row here because banco inserts the version each test wants.
        fb::Conexao c;
        c.criaBanco(parametros(modelo()));
        c.executaScript("create table VERSAO (NROSCRIPT integer);\n"
                        "create table CADCLI (MEXER varchar(4), CLNT1 varchar(60), ENDERE varchar(60), CGC varchar(18), "
                        "BLOQBANCO char(1), BLOQNOME varchar(30), BLOQMSG varchar(100));\n"
                        "create table TCERS_PARAM (SIAPC char(1), CTA_DISP char(1), CAD_RELAC_FICHA char(1), "
                        "RUBZEROS varchar(10));\n"
                        "insert into CADCLI (MEXER, CLNT1, ENDERE, CGC) values ('2026', "
                        "'Prefeitura Municipal de São José', 'Rua A', '12.345.678/0001-90');\n"
                        "insert into TCERS_PARAM values ('S', 'N', 'S', '0000000000');\n");
        // The file must be closed before tests copy it, or a copy could miss pages still held by
        // the engine.
        c.fecha();
    }

    void init()
    {
        // The order matters: the folder, the environment and the message recorder are in place
        // before the data module is built, so nothing it does can reach the user's own settings or
        // a real message display.
        m_dir = new QTemporaryDir;
        QVERIFY(QDir().mkpath(programa()));
        DefinePastaPrograma(programa());
        qputenv("APPDATA", (m_dir->path() + "/appdata").toUtf8());
        for (const char *v : kVariaveis)
            qunsetenv(v);
        m_gravador.mensagens.clear();
        DefineExibidorMensagens(&m_gravador);
        m_dm = new Tdm;
        m_dm->AoFinalizarAplicacao = FinalizaAplicacao; // as the windows and radiv-cli set it
        // The request to end the program is state outside the data module, so one left by an
        // earlier test would make FinalizacaoPedida answer true here.
        LimpaFinalizacao();
    }

    void cleanup()
    {
        // The data module goes first, while its database file still exists; deleting m_dir then
        // removes the whole installation from disk.
        delete m_dm;
        m_dm = nullptr;
        LimpaFinalizacao();
        DefineExibidorMensagens(nullptr);
        for (const char *v : kVariaveis)
            qunsetenv(v);
        delete m_dir;
        m_dir = nullptr;
    }

    void instanciaUnica()
    {
        // Code that uses the global dm, such as the export classes, must meet the module created
        // in init.
        QCOMPARE(dm, m_dm);
    }

    void portaoDaVersao_data()
    {
        QTest::addColumn<int>("versao");
        QTest::addColumn<bool>("passa");
        QTest::addColumn<QString>("atual");
        // 9878 is the lowest version accepted, so 9878 and 9877 pin the limit from both sides. The
        // value -1 makes banco insert no row; that case must fail with an empty version in the
        // message, unlike a stored 0, which shows "0".
        QTest::newRow("9878 passa") << 9878 << true << "";
        QTest::newRow("acima passa") << 10500 << true << "";
        QTest::newRow("9877 falha") << 9877 << false << "9877";
        QTest::newRow("zero falha") << 0 << false << "0";
        QTest::newRow("VERSAO vazia falha") << -1 << false << "";
    }

    // The gate is the first statement: it connects through the installation's set-up.
    void portaoDaVersao()
    {
        QFETCH(int, versao);
        QFETCH(bool, passa);
        QFETCH(QString, atual);
        instalacao("2026");
        banco("2026", versao);
        QCOMPARE(m_dm->VerificaVersaoBanco(true), passa);
        if (passa) {
            QVERIFY(m_gravador.mensagens.isEmpty());
        } else {
            QCOMPARE(m_gravador.mensagens.size(), 1);
            const Mensagem &m = m_gravador.mensagens.first();
            QCOMPARE(m.titulo, QString::fromUtf8("Atenção"));
            QCOMPARE(m.texto, mensagemDoPortao(atual));
            QVERIFY(m.icone == IconeMensagem::Informacao);
        }
        // Without the flag it only answers.
        m_gravador.mensagens.clear();
        QCOMPARE(m_dm->VerificaVersaoBanco(false), passa);
        QVERIFY(m_gravador.mensagens.isEmpty());
        // The shared query must be left closed, whichever way the check went.
        QVERIFY(!m_dm->qrAux.ativa());
    }

    void conectaNoBancoDoAno_data()
    {
        QTest::addColumn<QString>("nomeIni");
        QTest::addColumn<QString>("dll");
        QTest::addColumn<QString>("biblioteca");
        // The rows vary the spelling of the ini name, since file names on Linux are case
        // sensitive, and the DLL key: empty or a Windows name must end in the system's client
        // library, a full path must be used as given.
        QTest::newRow("Zelt.ini sem DLL") << "Zelt.ini" << "" << "libfbclient.so.2";
        QTest::newRow("ZELT.INI com DLL do Windows") << "ZELT.INI" << "gds32.dll" << "libfbclient.so.2";
        QTest::newRow("zelt.ini com a biblioteca do sistema")
            << "zelt.ini" << "/usr/lib/x86_64-linux-gnu/libfbclient.so.2"
            << "/usr/lib/x86_64-linux-gnu/libfbclient.so.2";
    }

    void conectaNoBancoDoAno()
    {
        QFETCH(QString, nomeIni);
        QFETCH(QString, dll);
        QFETCH(QString, biblioteca);
        // Only the row with a full path depends on where the distribution puts the library; the
        // other rows name it without a folder and always run.
        if (biblioteca.startsWith('/') && !QFile::exists(biblioteca))
            QSKIP("client library installed elsewhere on this machine");
        instalacao("2026", "DLL=" + dll + "\r\n", nomeIni);
        banco("2026", 9878);
        banco("2025", 9878); // another year beside it, not to be opened
        // A shared dataset connects on first use.
        m_dm->qrCliente.abre();
        // The accents also check that text is converted properly between the database and QString.
        QCOMPARE(m_dm->qrCliente.texto("CLNT1"), QString::fromUtf8("Prefeitura Municipal de São José"));
        QCOMPARE(m_dm->qrCliente.texto("MEXER"), QString("2026"));
        m_dm->cdsParam.abre();
        QCOMPARE(m_dm->cdsParam.texto("RUBZEROS"), QString("0000000000"));
        // First the path the module worked out, then the engine's own answer about the file it
        // really has open.
        QCOMPARE(m_dm->Conexao.parametros().banco, bancoDoAno("2026"));
        QVERIFY(m_dm->Conexao.valor("select mon$database_name from mon$database").toString().endsWith("/ZELT2026.FDB"));
        QCOMPARE(m_dm->Conexao.bibliotecaCarregada(), biblioteca);
        QVERIFY(m_gravador.mensagens.isEmpty());
        QVERIFY(!FinalizacaoPedida());
    }

    void anoVazioDaZELTpontoFDB()
    {
        // With no year both the folder suffix and the file suffix vanish, leaving ARQ/ZELT.FDB.
        // Only the parameters are worked out, so no database is needed.
        instalacao("");
        QCOMPARE(ParametrosInstalacao().banco, base() + "ARQ/ZELT.FDB");
    }

    void bancoAusente()
    {
        instalacao("2027");
        // A distinctive value, so that the search in the error text below would find it if it
        // leaked.
        qputenv("RADIV_SENHA_BD", "segredo-123");
        QVERIFY(!QFile::exists(bancoDoAno("2027")));
        try {
            m_dm->Conecta();
            // QFAIL leaves the test at once, so the checks after the try block run only when the
            // expected exception was caught.
            QFAIL("connected to a missing database");
        } catch (const fb::ErroBanco &e) {
            QVERIFY2(e.temCodigo(335544344), qPrintable(e.mensagem())); // I/O error: no such file
            QVERIFY(!e.mensagem().contains("segredo-123"));
        }
        QCOMPARE(m_gravador.mensagens.size(), 1);
        QCOMPARE(m_gravador.mensagens[0].titulo, QString("Erro na Base de Dados"));
        QCOMPARE(m_gravador.mensagens[0].texto, kNaoEncontrada);
        QVERIFY(m_gravador.mensagens[0].icone == IconeMensagem::Erro);
        QVERIFY(FinalizacaoPedida()); // the program is told to end
        QVERIFY(!m_dm->Conexao.aberta());
        // A failed connection must not leave a new, empty database behind.
        QVERIFY(!QFile::exists(bancoDoAno("2027")));
    }

    // The engine of every process of the program shares a local file: its configuration
    // folder is in force once a connection opened, and another process using it (isql
    // here) opens the file the data module holds.
    void motorLocalCompartilhado()
    {
        instalacao("2026");
        banco("2026", 9878);
        m_dm->Conecta();
        const QString pasta = fb::PastaMotorLocal();
        QVERIFY(!pasta.isEmpty());
        QCOMPARE(qEnvironmentVariable("FIREBIRD"), pasta);
        QFile conf(pasta + "/firebird.conf");
        QVERIFY(conf.open(QIODevice::ReadOnly));
        QStringList ajustes;
        // Blank lines and comments are dropped, so the first entry of the list is the first
        // setting in force.
        for (const QByteArray &l : conf.readAll().split('\n'))
            if (!l.trimmed().isEmpty() && !l.startsWith('#'))
                ajustes << QString::fromUtf8(l.trimmed());
        // The engine takes the first value of a setting: the server mode comes before the
        // included system configuration.
        QVERIFY2(ajustes.value(0) == "ServerMode = SuperClassic", qPrintable(ajustes.join('|')));
        QVERIFY(QFileInfo(pasta + "/intl/libfbintl.so").isFile());
        // isFile follows links and would accept one, so a real copy has to be checked for
        // separately.
        QVERIFY(!QFileInfo(pasta + "/intl/libfbintl.so").isSymLink());

        // The skip comes this late so that the configuration checks above run even on a machine
        // without isql.
        if (!OutroPrograma::disponivel())
            QSKIP("isql-fb is not installed");
        OutroPrograma isql;
        QVERIFY2(isql.abre(bancoDoAno("2026"), true), qPrintable(isql.erro()));
        QVERIFY(isql.executa("select NROSCRIPT from VERSAO").contains("9878"));
        // The module reads again while isql still has the file open, which shows that both hold it
        // at the same time.
        QCOMPARE(m_dm->Conexao.valor("select NROSCRIPT from VERSAO").toInt(), 9878);
        QVERIFY(m_gravador.mensagens.isEmpty());
    }

    // A file another engine keeps for itself (isql with the engine's defaults): never
    // "não encontrada"; the error says the file is in use by another program.
    void bancoEmUsoPorOutroPrograma()
    {
        if (!OutroPrograma::disponivel())
            QSKIP("isql-fb is not installed");
        instalacao("2026");
        banco("2026", 9878);
        OutroPrograma isql;
        // isql has to open the file before the data module does, since whoever comes first keeps
        // it. Without the second argument it runs with the engine's defaults instead of the shared
        // configuration.
        QVERIFY2(isql.abre(bancoDoAno("2026")), qPrintable(isql.erro()));
        QVERIFY(!TestaConexao("ZELT2026.FDB", "D"));
        try {
            m_dm->Conecta();
            QFAIL("connected to a file another engine holds");
        } catch (const fb::ErroBanco &e) {
            QVERIFY2(e.temCodigo(335545107), qPrintable(e.mensagem()));
            // The exception carries the engine's codes; the translation turns them into the text
            // for the user, with the full path of the database in it.
            const TraducaoErro t = TraduzExcecao(FamiliaErro::Firebird, e.mensagem(), e.codigos());
            QCOMPARE(t.mensagens.size(), 1);
            QCOMPARE(t.mensagens[0].titulo, QString("Erro na Base de Dados"));
            QCOMPARE(t.mensagens[0].linhas.value(0),
                     QString::fromUtf8("A base de dados %1 está em uso por outro programa.").arg(bancoDoAno("2026")));
        }
        QVERIFY(m_gravador.mensagens.isEmpty()); // no "não encontrada"
        QVERIFY(!FinalizacaoPedida());
    }

    void testaConexao_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("abre");
        QTest::newRow("D existente") << "ZELT2026.FDB" << "D" << true;
        QTest::newRow("B existente") << "ZELT2026.FDB" << "B" << true;
        QTest::newRow("arquivo ausente") << "ZELT2030.FDB" << "D" << false;
        // The database exists in this row, so the refusal can come only from the unknown code.
        QTest::newRow("código sem pasta") << "ZELT2026.FDB" << "X" << false;
    }

    void testaConexao()
    {
        QFETCH(QString, arquivo);
        QFETCH(QString, codigo);
        QFETCH(bool, abre);
        instalacao("2026", "Ano=2026\r\nDLL=fbclient.dll\r\n");
        banco("2026", 9878);
        QCOMPARE(TestaConexao(arquivo, codigo), abre);
        // The probe reports through its result alone, whether it succeeds or fails, and must not
        // create the missing file either.
        QVERIFY(m_gravador.mensagens.isEmpty());
        QVERIFY(!QFile::exists(base() + "ARQ2026/ZELT2030.FDB"));
    }

    void configuracoes_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QByteArray>("usuarioAmbiente");
        QTest::addColumn<QByteArray>("charsetAmbiente");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("charset");
        QTest::addColumn<int>("charsetId");
        // The last column is the engine's number for the character set: 53 for WIN1252, 4 for UTF8
        // and 0 for NONE.
        QTest::newRow("padrões") << "" << QByteArray() << QByteArray() << "DBUSRZ08" << "WIN1252" << 53;
        QTest::newRow("ini") << "[TCERS]\r\nUSUARIO_BD=LEITOR\r\nCHARSET_BD=UTF8\r\n" << QByteArray() << QByteArray()
                             << "LEITOR" << "UTF8" << 4;
        QTest::newRow("ambiente vence o ini")
            << "[TCERS]\r\nUSUARIO_BD=LEITOR\r\nCHARSET_BD=UTF8\r\n" << QByteArray("OUTRO") << QByteArray("NONE")
            << "OUTRO" << "NONE" << 0;
    }

    // The user and the character set reach the connection (embedded takes the user as given).
    void configuracoes()
    {
        QFETCH(QString, ini);
        QFETCH(QByteArray, usuarioAmbiente);
        QFETCH(QByteArray, charsetAmbiente);
        QFETCH(QString, usuario);
        QFETCH(QString, charset);
        QFETCH(int, charsetId);
        instalacao("2026", ini);
        banco("2026", 9878);
        // An empty value means the variable stays unset, so the row falls back on the ini or the
        // default.
        if (!usuarioAmbiente.isEmpty())
            qputenv("RADIV_USUARIO_BD", usuarioAmbiente);
        if (!charsetAmbiente.isEmpty())
            qputenv("RADIV_CHARSET_BD", charsetAmbiente);
        // The settings are checked as the program reads them, then as the engine sees them on the
        // live connection; a value read correctly but not passed on would fail only in the second
        // part.
        QCOMPARE(UsuarioBanco(), usuario);
        QCOMPARE(CharsetBanco(), charset);
        m_dm->Conecta();
        QCOMPARE(m_dm->Conexao.valor("select current_user from rdb$database").toString(), usuario);
        QCOMPARE(m_dm->Conexao.valor("select mon$character_set_id from mon$attachments "
                                     "where mon$attachment_id = current_connection")
                     .toInt(),
                 charsetId);
    }

    void senhaConfigurada_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QByteArray>("ambiente");
        QTest::addColumn<QString>("senha");
        // The rows climb the order of precedence: the built-in value, the ini over it, the
        // environment over both.
        QTest::newRow("padrão") << "" << QByteArray() << "vuda";
        QTest::newRow("ini") << "[TCERS]\r\nSENHA_BD=s1\r\n" << QByteArray() << "s1";
        QTest::newRow("ambiente") << "[TCERS]\r\nSENHA_BD=s1\r\n" << QByteArray("s2") << "s2";
    }

    void senhaConfigurada()
    {
        QFETCH(QString, ini);
        QFETCH(QByteArray, ambiente);
        QFETCH(QString, senha);
        instalacao("2026", ini);
        if (!ambiente.isEmpty())
            qputenv("RADIV_SENHA_BD", ambiente);
        // Checked without connecting, because the embedded engine does not verify passwords and a
        // wrong one would go unnoticed.
        QCOMPARE(SenhaBanco(), senha);
        QCOMPARE(ParametrosInstalacao().senha, senha);
    }

    void conectaEmBancoExplicito()
    {
        // No ini is written in this test, so the reconnect below can find this file only if the
        // module remembers the explicit parameters. Version 9877 makes the gate answer false,
        // which shows it read this database.
        banco("2026", 9877);
        m_dm->ConectaEm(parametros(bancoDoAno("2026")));
        QVERIFY(!m_dm->VerificaVersaoBanco(false));
        // A reconnect goes back to the same database, not to the installation's.
        m_dm->Conexao.fecha();
        m_dm->Conecta();
        QCOMPARE(m_dm->Conexao.parametros().banco, bancoDoAno("2026"));
        QVERIFY(m_gravador.mensagens.isEmpty());
    }

    // The installation names a Firebird server: "Servidor" + ":" + the path as the server
    // sees it. The same code path reaches the database through the loopback server.
    void servidorNoLoopback()
    {
        const QString script = QStringLiteral(RADIV_DIR_TESTES) + "/../scripts/firebird-server";
        QVERIFY2(QFile::exists(script), qPrintable(script));
        const QString dirServidor = m_dir->path() + "/servidor";
        const int porta = portaLivre();
        QVERIFY(porta > 0);
        QProcess inicia;
        inicia.start("bash", {script, "start", dirServidor, QString::number(porta)});
        // Up to two minutes, as the script has to bring up a whole server.
        QVERIFY(inicia.waitForFinished(120000));
        const QByteArray saida = inicia.readAllStandardOutput() + inicia.readAllStandardError();
        QVERIFY2(inicia.exitStatus() == QProcess::NormalExit && inicia.exitCode() == 0,
                 qPrintable("the Firebird server did not start: " + QString::fromUtf8(saida)));
        // Stops the server from its destructor, because a failing QVERIFY returns from the middle
        // of the test. It runs before cleanup deletes the folder the server works in.
        struct Para {
            QString script, dir;
            ~Para() { QProcess::execute("bash", {script, "stop", dir}); }
        } para{script, dirServidor};

        // The database file is made here, then reached only through the server.
        banco("2026", 9878);
        // Firebird writes a port after a slash, so with port 3051 the full name becomes
        // localhost/3051:<path of the database>.
        const QString servidor = "localhost/" + QString::number(porta);
        instalacao("2026", "Servidor=" + servidor + "\r\nSO_Servidor=LINUX\r\nDiretorio_Servidor=" + base() + "\r\n");
        QCOMPARE(ParametrosInstalacao().banco, servidor + ":" + bancoDoAno("2026"));
        QVERIFY(TestaConexao("ZELT2026.FDB", "D"));
        QVERIFY(m_dm->VerificaVersaoBanco(true));
        // Proves that the connection went over TCP; opening the same file directly would give no
        // remote protocol.
        QCOMPARE(m_dm->Conexao.valor("select mon$remote_protocol from mon$attachments "
                                     "where mon$attachment_id = current_connection")
                     .toString()
                     .trimmed(),
                 QString("TCPv4"));
        m_dm->qrCliente.abre();
        QCOMPARE(m_dm->qrCliente.texto("CLNT1"), QString::fromUtf8("Prefeitura Municipal de São José"));
        m_dm->qrCliente.fecha();
        QVERIFY(m_gravador.mensagens.isEmpty());
        // The lock report's temporary connection reaches the same database.
        QVERIFY(LeBloqueioBanco().has_value());

        // A wrong password: the probe fails (the start-up message) and the connect says why.
        m_dm->Conexao.fecha();
        // The environment beats the ini, so the next login uses this password. The connection was
        // closed just before, as an open one would not log in again.
        qputenv("RADIV_SENHA_BD", "senha-errada-77");
        QVERIFY(!TestaConexao("ZELT2026.FDB", "D"));
        // The lock report cannot read the lock: the default row, the password in no message.
        QVERIFY(!LeBloqueioBanco().has_value());
        // Translating a lock error tries to read who holds the lock; as that login is refused, the
        // general text has to appear instead.
        const TraducaoErro bloqueio = TraduzErroBanco("Operação não permitida, banco de dados bloqueado!");
        QCOMPARE(bloqueio.mensagens.size(), 1);
        QCOMPARE(bloqueio.mensagens[0].linhas.value(0), QString("Ocorreram Problemas..."));
        QVERIFY(!bloqueio.mensagens[0].texto().contains("senha-errada-77"));
        try {
            m_dm->Conecta();
            QFAIL("connected with a wrong password");
        } catch (const fb::ErroBanco &e) {
            QVERIFY2(e.temCodigo(335544472), qPrintable(e.mensagem()));
            QVERIFY2(e.mensagem().contains("user name and password are not defined"), qPrintable(e.mensagem()));
            QVERIFY(!e.mensagem().contains("senha-errada-77"));
        }
        // Just one message, from Conecta: the failed probe and the failed lock reading before it
        // must have shown none.
        QCOMPARE(m_gravador.mensagens.size(), 1);
        QCOMPARE(m_gravador.mensagens[0].texto, kNaoEncontrada);
    }
};

// Runs without a graphical application, which the recorder makes possible. The include after it is
// needed because a class with Q_OBJECT is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestBaseDados)
#include "tst_BaseDados.moc"
