// The SIAPC run driver: period, validation and its messages, entity or group selection
// (with the stops for a group without entities and an unknown entity), the data fixes,
// the writers' sequence by entity type, cancel, outcome, and the skeleton's status rows.
#include "BancoTeste.h"
#include "PainelGravador.h"
#include "ComparaArquivo.h"
#include "InstalacaoTeste.h"
#include "PastaAnterior.h"
#include "banco/BaseDados.h"
#include "texto/CodificacaoAnsi.h"
#include "exportacao/PastaExportacao.h"
#include "texto/configuracao.h"
#include "banco/funcoes.h"
#include "historico/AposExecucao.h"
#include "historico/RegistroEntrega.h"
#include "siapc/CamposSiapc.h"
#include "siapc/GeraArquivoTXT.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <optional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

// Lets the enum travel in a QVariant, which addColumn and QFETCH need for the controle column of
// validacao.
Q_DECLARE_METATYPE(GeraArquivoTXT::Controle)

namespace {
// Keeps the order of the list, since geradoresPorTipo checks the sequence as well as the names.
QStringList nomes(const QList<DefinicaoArquivoSiapc> &arquivos)
{
    QStringList r;
    for (const DefinicaoArquivoSiapc &a : arquivos)
        r << QString::fromLatin1(a.nome);
    return r;
}
} // namespace

// Drives GeraArquivoTXT against a test database and real folders, with a recording panel in place
// of the user interface. A test alters m_escolhas, the database or the folders, calls executa,
// then compares the result with the panel's messages, status rows and titles and with the files on
// disk. init rebuilds the state before each data row, so a test starts from a valid run for entity
// 1 and spoils just what it is about. Refusals are checked for what they leave untouched as well
// as for their message.
class TestGeraArquivoTXT : public QObject {
    Q_OBJECT
private:
    // One path for the whole class; init empties it before each row.
    QTemporaryDir m_saida;
    // Filled once by initTestCase and shared by the tests, so its files must stay empty. A test
    // that needs other contents calls novaAnterior first.
    QTemporaryDir m_anterior;
    PainelGravador *m_painel = nullptr;
    // Built on *m_painel, so it is created after the panel and deleted before it.
    GeraArquivoTXT *m_run = nullptr;
    EscolhasSiapc m_escolhas;
    ResultadoExportacao executa() { return m_run->Executa(m_escolhas); }

    // A run of the city hall for the first bimester, ready to go.
    void prepara()
    {
        // Starting from a fresh object drops what the previous row set, such as PorGrupo or Grupo.
        m_escolhas = EscolhasSiapc();
        m_escolhas.Bimestre = 1;
        m_escolhas.Empresa = QStringLiteral("1");
        m_escolhas.Caminho = m_saida.path();
        m_escolhas.CaminhoAnt = m_anterior.path();
    }
    // Subfolders are not listed. QDir::Name without IgnoreCase is case-sensitive, like
    // QStringList::sort, which is why the expected lists sorted in the tests can be compared
    // directly.
    QStringList arquivosSaida() const { return QDir(m_saida.path()).entryList(QDir::Files, QDir::Name); }
    // The files of the completed rows ("EMPENHO.txt=1"), sorted as the folder lists them.
    static QStringList arquivosDe(const QStringList &concluidos)
    {
        QStringList r;
        // A completed row is "name=status"; the part before the first equals sign is the file
        // name.
        for (const QString &c : concluidos)
            r << c.section(QLatin1Char('='), 0, 0);
        r.sort();
        return r;
    }
    QString saida(const QString &nome) const { return QDir(m_saida.path()).filePath(nome); }
    // A SIAPC file without records: its header for `cnpj`, January 1st of `ano` to `fim`.
    static QByteArray siapc(const QString &cnpj, const QString &ano, const QString &fim)
    {
        // The trailer is the word FINALIZADOR and ten digits, all zero when there are no records.
        // The header goes through ParaAnsi so that its bytes are in the encoding of the exported
        // files.
        return ParaAnsi(CabecalhoSiapc(cnpj, ano, fim, QStringLiteral("PREFEITURA"))) + "\r\nFINALIZADOR0000000000";
    }
    // QVERIFY and QCOMPARE return from this helper alone: a failed write marks the test as failed,
    // but the caller carries on. They also require the function to return void.
    static void grava(const QString &caminho, const QByteArray &bytes)
    {
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(bytes), bytes.size());
    }
    // A December folder of this test's own (its files empty), for the run.
    std::unique_ptr<QTemporaryDir> m_outraAnterior;
    void novaAnterior()
    {
        // Replacing the pointer deletes the former QTemporaryDir and its folder with it.
        m_outraAnterior = std::make_unique<QTemporaryDir>();
        QVERIFY(CriaPastaAnteriorVazia(m_outraAnterior->path()));
        // Call this after prepara, which points CaminhoAnt back at the shared folder; init has
        // already done so when a test starts.
        m_escolhas.CaminhoAnt = m_outraAnterior->path();
    }

private Q_SLOTS:
    // The previous year's December files the prior-period files read, empty.
    void initTestCase()
    {
        // A failure in initTestCase makes Qt Test skip the remaining tests, which could not run
        // without these files.
        QVERIFY(CriaPastaAnteriorVazia(m_anterior.path()));
    }
    // Runs before each data row, not just before each test function, so rows do not see each
    // other's database changes, files or messages.
    void init()
    {
        BANCO_TESTE_INIT("siapc_movimento.sql");
        QDir(m_saida.path()).removeRecursively();
        // removeRecursively deletes the folder itself too. It has to be created again, because a
        // run refuses an output folder that does not exist.
        QDir().mkpath(m_saida.path());
        m_painel = new PainelGravador;
        m_run = new GeraArquivoTXT(*m_painel, ParametrosTeste());
        prepara();
    }
    void cleanup()
    {
        // The run goes first because it was constructed with a reference to the panel.
        delete m_run;
        delete m_painel;
        BANCO_TESTE_CLEANUP();
    }

    // Bimester n covers the months 2n - 1 and 2n, so the third gives 5 and 6. The rows include a
    // leap and a common February, whose last day differs.
    void bimestre_data()
    {
        QTest::addColumn<QString>("ano");
        QTest::addColumn<int>("bimestre");
        QTest::addColumn<int>("mesInicio");
        QTest::addColumn<int>("mesFim");
        QTest::addColumn<QString>("sDtIni");
        QTest::addColumn<QString>("sDtFim");
        QTest::newRow("2016, primeiro") << "2016" << 1 << 1 << 2 << "01.01.2016" << "29.02.2016";
        QTest::newRow("2015, primeiro") << "2015" << 1 << 1 << 2 << "01.01.2015" << "28.02.2015";
        QTest::newRow("2016, segundo") << "2016" << 2 << 3 << 4 << "01.03.2016" << "30.04.2016";
        QTest::newRow("2016, terceiro") << "2016" << 3 << 5 << 6 << "01.05.2016" << "30.06.2016";
        QTest::newRow("2016, quarto") << "2016" << 4 << 7 << 8 << "01.07.2016" << "31.08.2016";
        QTest::newRow("2016, quinto") << "2016" << 5 << 9 << 10 << "01.09.2016" << "31.10.2016";
        QTest::newRow("2016, sexto") << "2016" << 6 << 11 << 12 << "01.11.2016" << "31.12.2016";
        // Bimester 0 means none chosen: months 0, empty texts and invalid dates instead of an
        // error.
        QTest::newRow("nenhum") << "2016" << 0 << 0 << 0 << "" << "";
    }
    void bimestre()
    {
        QFETCH(QString, ano);
        QFETCH(int, bimestre);
        QFETCH(int, mesInicio);
        QFETCH(int, mesFim);
        QFETCH(QString, sDtIni);
        QFETCH(QString, sDtFim);
        const PeriodoBimestre p = PeriodoDoBimestre(ano.toInt(), bimestre);
        QCOMPARE(p.Mes_Inicio, mesInicio);
        QCOMPARE(p.Mes_Fim, mesFim);
        QCOMPARE(p.sDtIni, sDtIni);
        QCOMPARE(p.sDtFim, sDtFim);
        // The period is held both as text and as QDate, and the two must name the same day. For an
        // invalid date the expected text is empty.
        QCOMPARE(p.DtIni.isValid() ? p.DtIni.toString("dd.MM.yyyy") : QString(), sDtIni);
        QCOMPARE(p.DtFim.isValid() ? p.DtFim.toString("dd.MM.yyyy") : QString(), sDtFim);
    }

    // However the folder is typed, the run ends up with exactly one "/" after it: a missing
    // separator is added, a backslash replaced, trailing blanks dropped.
    void pastas_data()
    {
        QTest::addColumn<QString>("sufixo");
        QTest::newRow("sem separador final") << "";
        QTest::newRow("com separador final") << "/";
        QTest::newRow("com barra invertida final") << "\\";
        QTest::newRow("brancos no fim, sem separador") << "   ";
    }
    void pastas()
    {
        QFETCH(QString, sufixo);
        m_escolhas.Caminho = m_saida.path() + sufixo;
        m_escolhas.CaminhoAnt = m_anterior.path() + sufixo;
        QCOMPARE(executa(), ResultadoExportacao::Sucesso);
        // The context the writers use and the accessors of the run must agree on the normalised
        // folder.
        QCOMPARE(m_run->Contexto()->CaminhoTXT, m_saida.path() + "/");
        QCOMPARE(m_run->PastaSaida(), m_saida.path() + "/");
        QCOMPARE(m_run->Contexto()->CaminhoTXTAnt, m_anterior.path() + "/");
        QCOMPARE(m_run->PastaAnterior(), m_anterior.path() + "/");
        QVERIFY(QFile::exists(saida("EMPENHO.txt")));
    }

    // Every failed check names what is wrong, points at its control and writes nothing.
    void validacao_data()
    {
        // campo tells validacao which choice to spoil with valor; the other choices keep the valid
        // values from prepara.
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<GeraArquivoTXT::Controle>("controle");
        using C = GeraArquivoTXT::Controle;
        QTest::newRow("sem bimestre") << "bimestre" << "0" << "Informe o Bimestre de Referência !" << C::Bimestre;
        // The year comes from the database and not from the choices, so the message points at no
        // control.
        QTest::newRow("exercício de dois dígitos") << "ano" << "16" << "O Exercício (16) não é Válido!" << C::Nenhum;
        // Blanks alone count as nothing typed.
        QTest::newRow("sem entidade") << "empresa" << "  " << "Informe a Entidade Contábil!" << C::Empresa;
        QTest::newRow("sem grupo") << "grupo" << "" << "Informe o Grupo de Entidade Contábil!" << C::Grupo;
        // The folder messages name the folder; the group message the group typed.
        QTest::newRow("pasta de saída inexistente")
            << "caminho" << "/nao/existe" << "Diretório não encontrado ou inacessível! (pasta de saída: /nao/existe)"
            << C::Caminho;
        QTest::newRow("pasta de saída não informada")
            << "caminho" << "" << "Diretório não encontrado ou inacessível! (pasta de saída: não informada)"
            << C::Caminho;
        QTest::newRow("pasta anterior com dois separadores")
            << "caminhoAnt" << "//"
            << "Diretório não encontrado ou inacessível! (pasta dos arquivos do exercício anterior: //)" << C::CaminhoAnt;
        QTest::newRow("grupo sem entidades")
            << "grupo" << "20" << "Nenhuma Empresa foi Encontrada Nesse Grupo(\"20\") !" << C::Grupo;
        // The whole text has to be a number: this is not read as group 10, and the message quotes
        // it as typed.
        QTest::newRow("grupo que não é número")
            << "grupo" << "10 OR 1=1" << "Nenhuma Empresa foi Encontrada Nesse Grupo(\"10 OR 1=1\") !" << C::Grupo;
        // Codes beyond the INTEGER columns name nothing (no database error).
        QTest::newRow("grupo 2147483648")
            << "grupo" << "2147483648" << "Nenhuma Empresa foi Encontrada Nesse Grupo(\"2147483648\") !" << C::Grupo;
        // One above the largest 32-bit integer, 2147483647; the next row is one below the
        // smallest, -2147483648.
        QTest::newRow("entidade 2147483648")
            << "empresa" << "2147483648" << "Entidade Contábil (2147483648) não Encontrada!" << C::Empresa;
        QTest::newRow("entidade -2147483649")
            << "empresa" << "-2147483649" << "Entidade Contábil (-2147483649) não Encontrada!" << C::Empresa;
        // Too large even for 64 bits, so the conversion itself fails; the message still shows the
        // code as typed.
        QTest::newRow("entidade 99999999999999999999")
            << "empresa" << "99999999999999999999" << "Entidade Contábil (99999999999999999999) não Encontrada!"
            << C::Empresa;
        QTest::newRow("entidade inexistente") << "empresa" << "99" << "Entidade Contábil (99) não Encontrada!" << C::Empresa;
        QTest::newRow("entidade que não é número")
            << "empresa" << "1' OR '1'='1" << "Entidade Contábil (1' OR '1'='1) não Encontrada!" << C::Empresa;
    }
    void validacao()
    {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        QFETCH(GeraArquivoTXT::Controle, controle);
        // There is no final else: a misspelt field name would leave the choices valid, and the
        // comparison with Invalido below would fail.
        if (campo == "bimestre")
            m_escolhas.Bimestre = valor.toInt();
        else if (campo == "ano")
            dm->Conexao.executa(QStringLiteral("update CADCLI set MEXER = ?"), {valor});
        else if (campo == "empresa")
            m_escolhas.Empresa = valor;
        else if (campo == "grupo") {
            // PorGrupo is what makes the run look at Grupo. Empresa still holds "1" from prepara
            // and must not rescue an empty or unknown group.
            m_escolhas.PorGrupo = true;
            m_escolhas.Grupo = valor;
        } else if (campo == "caminho")
            m_escolhas.Caminho = valor;
        else if (campo == "caminhoAnt")
            m_escolhas.CaminhoAnt = valor;
        QCOMPARE(executa(), ResultadoExportacao::Invalido);
        // Comparing the whole list also proves that a single message was shown, so validation
        // stops at the first problem.
        QCOMPARE(m_painel->textos(), QStringList{mensagem});
        QCOMPARE(m_painel->mensagens.first().titulo, QStringLiteral("Atenção"));
        QCOMPARE(m_run->ControleInvalido(), controle);
        QVERIFY(m_painel->status.isEmpty());
        QVERIFY(arquivosSaida().isEmpty());
    }

    // The output folder is the folder of last December's files (as typed, spelled
    // otherwise, through a symbolic link): refused before any file is touched, with a
    // message naming both folders, pointing at the output folder.
    void mesmaPastaAnterior_data()
    {
        // "link" and "bind" are markers, not paths. The test swaps them for paths in a temporary
        // folder that does not exist yet when the rows are built.
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QString>("caminhoAnt");
        const QString ant = m_anterior.path();
        QTest::newRow("mesmo caminho") << ant << ant;
        QTest::newRow("com separador final") << ant + "/" << ant;
        // For a folder /tmp/abc this gives /tmp/abc/../abc/. and so differs as text while naming
        // the same folder.
        QTest::newRow("outra grafia") << ant + "/../" + QFileInfo(ant).fileName() + "/." << ant;
        QTest::newRow("link simbólico") << "link" << ant;
        QTest::newRow("link simbólico na pasta anterior") << ant << "link";
        // The same folder mounted a second time (a share mounted twice): another path,
        // the same device and inode.
        QTest::newRow("montagem bind") << "bind" << ant;
    }
    void mesmaPastaAnterior()
    {
        QFETCH(QString, caminho);
        QFETCH(QString, caminhoAnt);
        // Declared before desmonta on purpose. Locals are destroyed in reverse order, so the bind
        // mount is undone before this folder is removed. The other way round, the recursive
        // removal would walk into the mount and delete the December files of m_anterior.
        QTemporaryDir links;
        const QString link = QDir(links.path()).filePath(QStringLiteral("link"));
        QVERIFY(QFile::link(m_anterior.path(), link));
        const QString montagem = QDir(links.path()).filePath(QStringLiteral("montagem"));
        // Undoes the mount however the test ends, since QCOMPARE, QVERIFY and QSKIP all return
        // early.
        struct Desmonta {
            QString pasta;
            ~Desmonta()
            {
                // pasta stays empty until the mount has succeeded, so the rows without a mount
                // call no umount.
                if (!pasta.isEmpty())
                    ::umount(QFile::encodeName(pasta).constData());
            }
        } desmonta;
        if (caminho == QLatin1String("bind")) {
            QVERIFY(QDir().mkdir(montagem));
            // Without root the case cannot be set up, which is reported as a skip and not as a
            // failure.
            if (::geteuid() != 0)
                QSKIP("mount --bind needs root");
            // Even root can be refused, for example inside a container, so this skips too and
            // reports the reason from errno.
            if (::mount(QFile::encodeName(m_anterior.path()).constData(), QFile::encodeName(montagem).constData(),
                        nullptr, MS_BIND, nullptr) != 0)
                QSKIP(qPrintable(QStringLiteral("mount --bind refused here: %1").arg(QString::fromLocal8Bit(strerror(errno)))));
            desmonta.pasta = montagem;
            // Confirms that the row tests what it claims: resolving the path does not reveal that
            // the folders are the same, so the run has to compare something else.
            QVERIFY(QFileInfo(montagem).canonicalFilePath() != QFileInfo(m_anterior.path()).canonicalFilePath());
            caminho = montagem;
        }
        m_escolhas.Caminho = caminho == QLatin1String("link") ? link : caminho;
        m_escolhas.CaminhoAnt = caminhoAnt == QLatin1String("link") ? link : caminhoAnt;
        // Taken before the run, to be compared with the listing after it.
        const QStringList antes = QDir(m_anterior.path()).entryList(QDir::Files, QDir::Name);
        QCOMPARE(executa(), ResultadoExportacao::Invalido);
        QCOMPARE(m_painel->textos().size(), 1);
        const QString texto = m_painel->textos().first();
        QVERIFY2(texto.startsWith(QStringLiteral("A pasta de saída (")), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("é a mesma pasta dos arquivos do exercício anterior")), qPrintable(texto));
        // The message shows the folders as the run normalised them, so they are compared with its
        // accessors and not with the text typed.
        QVERIFY2(texto.contains(m_run->PastaSaida()) && texto.contains(m_run->PastaAnterior()), qPrintable(texto));
        QCOMPARE(m_run->ControleInvalido(), GeraArquivoTXT::Controle::Caminho);
        QVERIFY(m_painel->status.isEmpty());
        // Last December's files are as they were: the same names, still empty.
        QCOMPARE(QDir(m_anterior.path()).entryList(QDir::Files, QDir::Name), antes);
        // The names alone would not show a file that had been written over; the sizes do.
        for (const QString &nome : antes)
            QCOMPARE(QFileInfo(QDir(m_anterior.path()).filePath(nome)).size(), 0);
    }

    // Last December's files must be those of the year before, of the CNPJ the run writes:
    // another entity's, this year's own output of a bimester, or a file that is no SIAPC
    // file stop the run before anything is written or removed, naming the file and what it
    // holds. An empty file (a first year) and a file the entity's type does not read pass.
    void anteriorDeOutroPeriodo_data()
    {
        // The run is for 2016, so an accepted file has a period ending on 31/12/2015 and the CNPJ
        // of the chosen entity. Each refused row breaks one of these conditions or has no SIAPC
        // header at all.
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QString>("problema"); // "" when the run goes on
        const QString prefeitura = QStringLiteral("87612826000110");
        QTest::newRow("outra entidade") << "1" << "BAL_REC.txt" << siapc("87613048000153", "2015", "31.12.2015")
                                        << "BAL_REC.txt é de 87.613.048/0001-53, período até 31/12/2015";
        QTest::newRow("saída de um bimestre deste ano")
            << "1" << "EMPENHO.txt" << siapc(prefeitura, "2016", "29.02.2016")
            << "EMPENHO.txt é de 87.612.826/0001-10, período até 29/02/2016";
        // Right entity and a December, but two years back: the year must be exactly the one
        // before.
        QTest::newRow("dezembro de dois anos antes") << "1" << "ORGAO.TXT" << siapc(prefeitura, "2014", "31.12.2014")
                                                     << "ORGAO.TXT é de 87.612.826/0001-10, período até 31/12/2014";
        QTest::newRow("não é do SIAPC") << "1" << "BAL_VER.txt" << QByteArray("notas da contabilidade\r\n")
                                        << "BAL_VER.txt não começa com o cabeçalho de um arquivo do SIAPC";
        // Entity 2 has a CNPJ of its own, so files that are right for entity 1 are wrong for it.
        QTest::newRow("câmara com os da prefeitura") << "2" << "RUBRICA.txt" << siapc(prefeitura, "2015", "31.12.2015")
                                                     << "RUBRICA.txt é de 87.612.826/0001-10, período até 31/12/2015";
        // BAL_REC.txt is one of the files left out for type 2, so its foreign CNPJ goes unnoticed
        // and the run succeeds.
        QTest::newRow("câmara não lê BAL_REC") << "2" << "BAL_REC.txt" << siapc("87613048000153", "2015", "31.12.2015")
                                               << "";
        QTest::newRow("os da própria entidade") << "1" << "BAL_REC.txt" << siapc(prefeitura, "2015", "31.12.2015") << "";
    }
    void anteriorDeOutroPeriodo()
    {
        QFETCH(QString, empresa);
        QFETCH(QString, arquivo);
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, problema);
        // Gives the row its own folder, because the next line puts content into one of the files.
        novaAnterior();
        grava(QDir(m_escolhas.CaminhoAnt).filePath(arquivo), conteudo);
        // A valid SIAPC file, which the clean-up would remove if it were reached. Finding it byte
        // for byte at the end proves that the check comes before the clean-up.
        const QByteArray antigo = siapc("87612826000110", "2016", "29.02.2016");
        grava(saida(QStringLiteral("EMPENHO.txt")), antigo); // an earlier run's file
        m_escolhas.Empresa = empresa;
        if (problema.isEmpty()) {
            QCOMPARE(executa(), ResultadoExportacao::Sucesso);
            return;
        }
        QCOMPARE(executa(), ResultadoExportacao::Invalido);
        // It is the previous-year folder that has to be changed, not the output folder.
        QCOMPARE(m_run->ControleInvalido(), GeraArquivoTXT::Controle::CaminhoAnt);
        QCOMPARE(m_painel->textos().size(), 1);
        const QString texto = m_painel->textos().first();
        QVERIFY2(texto.contains(problema), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("não tem os arquivos de dezembro de 2015 desta entidade")), qPrintable(texto));
        QVERIFY(m_painel->status.isEmpty());
        QCOMPARE(arquivosSaida(), QStringList{"EMPENHO.txt"});
        QCOMPARE(LeArquivo(saida(QStringLiteral("EMPENHO.txt"))), antigo);
    }

    // Every previous-year file the run reads is looked at before the clean-up and the
    // first file: missing, a folder, a FIFO or a link to nowhere of its name stop the run
    // (exit 4, the message naming it), and the earlier run's files stay as they were.
    void anteriorAusenteAntesDeTudo_data()
    {
        // como says what takes the place of the file: nothing, a folder, a FIFO or a dangling
        // link. The %1 in mensagem is filled with the file name in the test.
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("como");
        QTest::addColumn<QString>("mensagem");
        const QString ausente = QStringLiteral("Arquivo %1 não encontrado no diretório dos Arquivos Auxiliares!");
        const QString pasta =
            QStringLiteral("Não foi possível ler o arquivo %1 do diretório dos Arquivos Auxiliares: não é um arquivo");
        QTest::newRow("tabela ausente") << "ORGAO.TXT" << "ausente" << ausente;
        QTest::newRow("movimento ausente") << "PAGAMENT.TXT" << "ausente" << ausente;
        QTest::newRow("uma pasta") << "BAL_VER.TXT" << "pasta" << pasta;
        // Opening a FIFO for reading blocks until a writer appears, so the run has to look at the
        // file type before it opens anything.
        QTest::newRow("um FIFO") << "EMPENHO.TXT" << "fifo" << pasta;
        // The link exists but its target does not, which is reported like a missing file.
        QTest::newRow("link para nada") << "RECEITA.TXT" << "link" << ausente;
    }
    void anteriorAusenteAntesDeTudo()
    {
        QFETCH(QString, arquivo);
        QFETCH(QString, como);
        QFETCH(QString, mensagem);
        novaAnterior();
        const QString caminho = QDir(m_escolhas.CaminhoAnt).filePath(arquivo);
        // The regular file has to go first: mkdir, mkfifo and link fail on a name already taken.
        // For "ausente" this removal is the whole preparation.
        QVERIFY(QFile::remove(ArquivoSemCaixa(m_escolhas.CaminhoAnt, arquivo)));
        if (como == QLatin1String("pasta"))
            QVERIFY(QDir().mkdir(caminho));
        else if (como == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(caminho).constData(), 0644), 0);
        else if (como == QLatin1String("link"))
            QVERIFY(QFile::link(caminho + QStringLiteral(".nada"), caminho));
        QStringList antigos;
        // Both have valid headers and so would be removed by the clean-up if the run got that far.
        for (const QString &nome : {QStringLiteral("EMPENHO.txt"), QStringLiteral("ORGAO.TXT")}) {
            grava(saida(nome), siapc("87612826000110", "2016", "29.02.2016"));
            antigos << nome;
        }
        antigos.sort();
        // The result is Interrompido, not Invalido as for a failed validation, and two messages
        // follow: the cause, then the general cancellation notice.
        QCOMPARE(executa(), ResultadoExportacao::Interrompido);
        QCOMPARE(m_painel->textos(), (QStringList{mensagem.arg(arquivo), "Operação Cancelada pelo Usuário!"}));
        QVERIFY(m_painel->status.isEmpty());
        QCOMPARE(arquivosSaida(), antigos);
    }

    // An output folder holding December files of an earlier year (whichever entity's) is
    // a previous-year folder: refused, nothing removed. This year's December files are the
    // run's own and go.
    void saidaComArquivosDeDezembro_data()
    {
        // What decides is the period in the header: a December of a year before the run's 2016 is
        // refused, whatever the CNPJ.
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<bool>("recusa");
        QTest::newRow("dezembro de 2015") << siapc("87613048000153", "2015", "31.12.2015") << true;
        QTest::newRow("dezembro de 2014") << siapc("87612826000110", "2014", "31.12.2014") << true;
        QTest::newRow("dezembro deste ano") << siapc("87612826000110", "2016", "31.12.2016") << false;
        // From an earlier year but not a December, so it counts as an old output and is removed.
        QTest::newRow("outubro de 2015") << siapc("87612826000110", "2015", "31.10.2015") << false;
    }
    void saidaComArquivosDeDezembro()
    {
        QFETCH(QByteArray, conteudo);
        QFETCH(bool, recusa);
        // The odd letter case shows that the folder is searched without regard to case.
        grava(saida(QStringLiteral("bal_ver.TXT")), conteudo);
        if (!recusa) {
            QCOMPARE(executa(), ResultadoExportacao::Sucesso);
            // The new file is written under the court's spelling, so on a case-sensitive file
            // system this name disappears.
            QVERIFY(!QFile::exists(saida(QStringLiteral("bal_ver.TXT"))));
            return;
        }
        QCOMPARE(executa(), ResultadoExportacao::Invalido);
        QCOMPARE(m_run->ControleInvalido(), GeraArquivoTXT::Controle::Caminho);
        // value(0) yields an empty text when there was no message, so the check below fails with a
        // report where first() would be invalid on an empty list.
        const QString texto = m_painel->textos().value(0);
        QVERIFY2(texto.contains(QStringLiteral("guarda os arquivos de dezembro de")) && texto.contains("bal_ver.TXT"),
                 qPrintable(texto));
        QVERIFY(m_painel->status.isEmpty());
        QCOMPARE(LeArquivo(saida(QStringLiteral("bal_ver.TXT"))), conteudo);
    }

    // The clean-up removes a court-named file only when it is a SIAPC file (its header)
    // or empty: a user's file of such a name stops the run before anything is removed or
    // written, naming it.
    void arquivoDoUsuarioComNomeDoTribunal_data()
    {
        // The names are all names the run would clean up; only the content separates a user's file
        // from an old output.
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<bool>("recusa");
        QTest::newRow("receita.txt com notas") << "receita.txt" << QByteArray("notas da receita\r\n") << true;
        QTest::newRow("Decreto.txt") << "Decreto.txt" << QByteArray("DECRETO 123/2016") << true;
        // It starts with the same CNPJ as a SIAPC header but goes on with "|" separated fields, so
        // the leading digits alone must not be enough.
        QTest::newRow("cabeçalho do LICITACON")
            << "CREDOR.TXT" << QByteArray("87612826000110|01/01/2016|29/02/2016|01/03/2016|ORGÃO NÃO AUDITADO|0\r\n")
            << true;
        QTest::newRow("vazio") << "CTA_OPER.txt" << QByteArray() << false;
    }
    void arquivoDoUsuarioComNomeDoTribunal()
    {
        QFETCH(QString, nome);
        QFETCH(QByteArray, conteudo);
        QFETCH(bool, recusa);
        const QByteArray antigo = siapc("87612826000110", "2016", "29.02.2016");
        // A removable file beside the user's one: it must survive a refusal, which shows that the
        // whole folder is checked before the first removal.
        grava(saida(QStringLiteral("EMPENHO.txt")), antigo);
        grava(saida(nome), conteudo);
        if (!recusa) {
            QCOMPARE(executa(), ResultadoExportacao::Sucesso);
            QVERIFY(LeArquivo(saida(nome)).startsWith("87612826000110")); // the run's own
            return;
        }
        QCOMPARE(executa(), ResultadoExportacao::Invalido);
        QCOMPARE(m_run->ControleInvalido(), GeraArquivoTXT::Controle::Caminho);
        const QString texto = m_painel->textos().value(0);
        QVERIFY2(texto.startsWith(QStringLiteral("O arquivo %1 da pasta de saída").arg(nome))
                     && texto.contains(QStringLiteral("não é um arquivo do SIAPC")),
                 qPrintable(texto));
        QVERIFY(m_painel->status.isEmpty());
        QCOMPARE(LeArquivo(saida(nome)), conteudo);
        // Had files been removed while they were being checked, this one could already be gone.
        QCOMPARE(LeArquivo(saida(QStringLiteral("EMPENHO.txt"))), antigo);
    }

    // Two runs into one output folder: while one holds the folder's lock the other is
    // refused, naming who holds it; once released, a run goes on (and leaves no lock file).
    void duasGeracoesNaMesmaPasta()
    {
        // The lock is held by this same process, so it must also refuse a second holder within one
        // process, and the message carries this process's own number.
        TravaPasta outra;
        QVERIFY(outra.trava(m_saida.path()));
        QCOMPARE(executa(), ResultadoExportacao::Invalido);
        QCOMPARE(m_run->ControleInvalido(), GeraArquivoTXT::Controle::Caminho);
        const QString texto = m_painel->textos().value(0);
        QVERIFY2(texto.startsWith(QStringLiteral("Outra geração está gravando na pasta de saída"))
                     && texto.contains(QStringLiteral("processo %1").arg(QCoreApplication::applicationPid())),
                 qPrintable(texto));
        QVERIFY(m_painel->status.isEmpty());
        // The same run object is used again, so a refusal must not leave state that blocks the
        // next Executa.
        outra.libera();
        QCOMPARE(executa(), ResultadoExportacao::Sucesso);
        QVERIFY(!QFile::exists(saida(TravaPasta::NomeArquivo())));
    }

    // A group's entities become whole numbers read from the database; a code that is
    // not a whole number has none.
    void filtroGrupo_data()
    {
        // An empty filtro means that PreparaContexto must refuse the group.
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("filtro");
        QTest::newRow("grupo 10") << "10" << " AND (TABEMPRESA.EMPRESA=1 OR TABEMPRESA.EMPRESA=2)";
        QTest::newRow("com brancos") << " 10 " << " AND (TABEMPRESA.EMPRESA=1 OR TABEMPRESA.EMPRESA=2)";
        QTest::newRow("sem entidades") << "20" << "";
        // The trailing semicolon makes the text no number; it is not cut down to 10.
        QTest::newRow("não numérico") << "10;" << "";
    }
    void filtroGrupo()
    {
        QFETCH(QString, grupo);
        QFETCH(QString, filtro);
        m_escolhas.PorGrupo = true;
        m_escolhas.Grupo = grupo;
        // Builds the context without writing files, which is all that is needed to see the filter.
        const bool valido = m_run->PreparaContexto(m_escolhas);
        QCOMPARE(valido, !filtro.isEmpty());
        if (valido)
            QCOMPARE(m_run->Contexto()->FILTRO_EMPRESA, filtro);
    }

    void entidadeOuGrupo_data()
    {
        // A single entity is filtered through the parameter :EMPRESA, while a group is spelled out
        // as a chain of codes joined by OR. The codes with blanks around them must work like the
        // trimmed ones.
        QTest::addColumn<bool>("grupo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QString>("cnpj");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("tipo");
        QTest::newRow("entidade") << false << " 1" << " AND TABEMPRESA.EMPRESA = :EMPRESA " << "87612826000110"
                                  << "PREFEITURA MUNICIPAL DE SÃO JOÃO" << 1;
        QTest::newRow("câmara") << false << "2" << " AND TABEMPRESA.EMPRESA = :EMPRESA " << "01234567000189"
                                << "CÂMARA MUNICIPAL DE SÃO JOÃO" << 2;
        QTest::newRow("grupo com a prefeitura")
            << true << "10" << " AND (TABEMPRESA.EMPRESA=1 OR TABEMPRESA.EMPRESA=2)" << "87612826000110"
            << "PREFEITURA MUNICIPAL DE SÃO JOÃO" << 1;
        // No entity of type 1: the first of the others gives the identity, and the type is 0.
        QTest::newRow("grupo sem tipo 1") << true << "30" << " AND (TABEMPRESA.EMPRESA=2 OR TABEMPRESA.EMPRESA=3)"
                                          << "01234567000189" << "CÂMARA MUNICIPAL DE SÃO JOÃO" << 0;
    }
    void entidadeOuGrupo()
    {
        QFETCH(bool, grupo);
        QFETCH(QString, codigo);
        QFETCH(QString, filtro);
        QFETCH(QString, cnpj);
        QFETCH(QString, nome);
        QFETCH(int, tipo);
        // Group 30 is made of entities 2 and 3, neither of type 1. It is inserted for every row
        // but affects just the last.
        dm->Conexao.executa("insert into TABEMPREL (GRUPO, EMPRESA) values (30, 2)");
        dm->Conexao.executa("insert into TABEMPREL (GRUPO, EMPRESA) values (30, 3)");
        m_escolhas.PorGrupo = grupo;
        (grupo ? m_escolhas.Grupo : m_escolhas.Empresa) = codigo;
        QCOMPARE(executa(), ResultadoExportacao::Sucesso);
        // A reference into the run's own context, which is still there after Executa returns.
        const ContextoSiapc &c = *m_run->Contexto();
        QCOMPARE(c.FILTRO_EMPRESA, filtro);
        QCOMPARE(c.CNPJ, cnpj);
        QCOMPARE(c.NOMEENTIDADE, nome);
        QCOMPARE(c.TIPO_ENTIDADE, tipo);
        QCOMPARE(c.ANO, QStringLiteral("2016"));
    }

    // The five revenue-side files are left out for an entity of type 2.
    void geradoresPorTipo()
    {
        const QStringList todos = nomes(ArquivosSiapc());
        // 23 files in all; without the five on the revenue side, 23 - 5 = 18 remain for type 2.
        QCOMPARE(todos.size(), 23);
        QCOMPARE(todos.mid(0, 4), (QStringList{"EMPENHO.txt", "LIQUIDAC.txt", "PAGAMENT.txt", "BAL_REC.txt"}));
        QCOMPARE(todos.last(), QStringLiteral("BVER_ANT.txt"));
        QCOMPARE(NomesArquivosSiapc(), todos);
        QCOMPARE(nomes(ArquivosChamados(1)), todos);
        QStringList semReceita = todos;
        // removeOne returns false when the name is absent, so a renamed file fails here and not in
        // the comparison below. The spelling counts: one of them ends in .TXT.
        for (const char *n : {"BAL_REC.txt", "RECEITA.txt", "CTA_OPER.txt", "BREC_ANT.TXT", "REC_ANT.txt"})
            QVERIFY(semReceita.removeOne(QString::fromLatin1(n)));
        QCOMPARE(nomes(ArquivosChamados(2)), semReceita);
        QCOMPARE(semReceita.size(), 18);
    }

    void sucesso()
    {
        QCOMPARE(executa(), ResultadoExportacao::Sucesso);
        // The commitments' files come first; the writers after them add their own rows.
        const QStringList concluidos = m_painel->concluidos();
        // Status "1" is a finished file with records, "3" a finished file without any, and "2" one
        // that has started but not finished.
        QCOMPARE(concluidos.mid(0, 3), (QStringList{"EMPENHO.txt=1", "LIQUIDAC.txt=1", "PAGAMENT.txt=1"}));
        QCOMPARE(m_painel->status.first().status, QStringLiteral("2"));
        QCOMPARE(m_painel->titulos.mid(0, 4), (QStringList{"", "1.1. EMPENHO ", "1.2. LIQUIDAÇÃO ", "1.3. PAGAMENTO "}));
        // One title per file plus an empty one at the start and another at the end: n files give n
        // + 2 titles.
        QCOMPARE(m_painel->titulos.size(), concluidos.size() + 2);
        QCOMPARE(m_painel->titulos.last(), QString());
        QCOMPARE(m_painel->textos(), QStringList{"Arquivos Gerados Com Sucesso!"});
        QCOMPARE(m_painel->mensagens.last().titulo, QStringLiteral("Resultado..."));
        QCOMPARE(m_painel->mensagens.last().icone, IconeMensagem::Informacao);
        
        QCOMPARE(m_painel->limpezas, 1);
        // The folder holds a file for each completed row and nothing else, such as a lock file or
        // a temporary one.
        QCOMPARE(arquivosSaida(), arquivosDe(concluidos));
    }

    // Nothing for the fund: every file is a header and a trailer, 141 bytes, status "3".
    // The tables common to every entity (resources, creditors) are emptied too.
    void nadaEncontrado()
    {
        // These rows do not depend on the chosen entity, so leaving them in would give some files
        // records even for entity 3.
        dm->Conexao.executa(QStringLiteral("delete from VINCODIGO"));
        dm->Conexao.executa(QStringLiteral("delete from DESFOR"));
        // The budget units are listed for every entity; without them the fund has nothing.
        dm->Conexao.executa(QStringLiteral("delete from TABUNIDADE"));
        m_escolhas.Empresa = QStringLiteral("3");
        QCOMPARE(executa(), ResultadoExportacao::NadaExportado);
        const QStringList concluidos = m_painel->concluidos();
        // A file without records is still written and completed; the status tells it apart.
        QCOMPARE(concluidos.mid(0, 3), (QStringList{"EMPENHO.txt=3", "LIQUIDAC.txt=3", "PAGAMENT.txt=3"}));
        for (const QString &c : concluidos)
            QVERIFY2(c.endsWith(QLatin1String("=3")), qPrintable(c));
        QCOMPARE(arquivosSaida(), arquivosDe(concluidos));
        QCOMPARE(m_painel->textos(), QStringList{"Nenhum Arquivo para Ser Exportado!"});
        QCOMPARE(m_painel->mensagens.last().titulo, QStringLiteral("Resultado"));
        QCOMPARE(m_painel->mensagens.last().icone, IconeMensagem::Aviso);
        for (const QString &nome : arquivosSaida()) {
            QFile f(saida(nome));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray b = f.readAll();
            // The trailer takes 2 + 21 bytes (line break, FINALIZADOR and ten digits), which
            // leaves 118 for the header. The size is the same for every file because the header
            // has a fixed width.
            QCOMPARE(b.size(), 141);
            QVERIFY(b.endsWith("\r\nFINALIZADOR0000000000"));
        }
    }

    // "Cancelar" while EMPENHO is written: EMPENHO is completed, then the run stops.
    void cancelaAposEmpenho()
    {
        // The request arrives during the first file, and the run acts on it between files, so no
        // file is left cut short.
        m_painel->cancelaApos(QStringLiteral("EMPENHO.txt"));
        QCOMPARE(executa(), ResultadoExportacao::Cancelado);
        QCOMPARE(m_painel->concluidos(), QStringList{"EMPENHO.txt=1"});
        // An empty status means that no row was ever shown for the second file: it was not
        // started.
        QCOMPARE(m_painel->statusDe(QStringLiteral("LIQUIDAC.txt")), QString());
        QCOMPARE(m_painel->textos(), QStringList{"Operação Cancelada pelo Usuário!"});
        QCOMPARE(m_painel->mensagens.last().titulo, QStringLiteral("Gerando Arquivo"));
        QCOMPARE(m_painel->mensagens.last().icone, IconeMensagem::Erro);
        
        // The finished file is kept, not rolled back.
        QCOMPARE(arquivosSaida(), QStringList{"EMPENHO.txt"});
        QFile f(saida("EMPENHO.txt"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Six records are counted in the trailer, so the file was written to its end despite the
        // cancellation.
        QVERIFY(f.readAll().endsWith("FINALIZADOR0000000006"));
        QCOMPARE(m_painel->titulos.last(), QString());
        // A cancelled run also clears the title and the progress bar, ready for the next one.
        QCOMPARE(m_painel->progressoGeral, 0);
    }

    // The court files an earlier run left in the folder (any letter case) are removed when
    // the run starts: after the chamber's run (18 files) or a cancelled one, the folder
    // holds exactly this run's files, and the files that are not the court's stay.
    void arquivosDeOutraGeracao_data()
    {
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<bool>("cancela");
        QTest::newRow("câmara depois da prefeitura") << "2" << false;
        QTest::newRow("cancelada depois do EMPENHO") << "1" << true;
    }
    void arquivosDeOutraGeracao()
    {
        QFETCH(QString, empresa);
        QFETCH(bool, cancela);
        QStringList antigos;
        int i = 0;
        // Names at even positions go to upper case and those at odd ones to lower: EMPENHO.TXT,
        // then liquidac.txt. This covers old files spelled differently from the new ones.
        for (const QString &nome : NomesArquivosSiapc())
            antigos << (i++ % 2 ? nome.toLower() : nome.toUpper());
        // Neither is a court name: one is unrelated, the other merely begins with one, so matching
        // by prefix would wrongly remove it.
        antigos << QStringLiteral("LEIAME.txt") << QStringLiteral("EMPENHO.txt.bak");
        // The court-named files need a valid header, or the run would refuse the folder as holding
        // a user's file. The other two have plain text, which must not matter because their names
        // are not looked at.
        for (const QString &nome : antigos) // an earlier run's files; the two others the user's
            grava(saida(nome), nome.contains(QLatin1String("LEIAME")) || nome.endsWith(QLatin1String(".bak"))
                                   ? QByteArray("anterior\r\n")
                                   : siapc(QStringLiteral("87612826000110"), QStringLiteral("2016"),
                                           QStringLiteral("29.02.2016")));
        m_escolhas.Empresa = empresa;
        if (cancela)
            m_painel->cancelaApos(QStringLiteral("EMPENHO.txt"));
        QCOMPARE(executa(), cancela ? ResultadoExportacao::Cancelado : ResultadoExportacao::Sucesso);
        QStringList esperados = arquivosDe(m_painel->concluidos());
        // One file when cancelled after EMPENHO, 18 for the chamber. This guards against a
        // comparison that would pass with too few files.
        QCOMPARE(esperados.size(), cancela ? 1 : 18);
        esperados << QStringLiteral("EMPENHO.txt.bak") << QStringLiteral("LEIAME.txt");
        // The additions were appended at the end; the folder listing is sorted.
        esperados.sort();
        QCOMPARE(arquivosSaida(), esperados);
        QCOMPARE(LeArquivo(saida("LEIAME.txt")), QByteArray("anterior\r\n"));
    }

    void canceladoAntesDeComecar()
    {
        // Set before Executa, so the run stops ahead of its first status row. The message differs
        // from the one for a cancellation between files.
        m_painel->cancelado = true;
        QCOMPARE(executa(), ResultadoExportacao::Cancelado);
        QCOMPARE(m_painel->textos(), QStringList{"Operação Cancelada!!"});
        QVERIFY(m_painel->status.isEmpty());
        QVERIFY(arquivosSaida().isEmpty());
    }

    void corrigeDados()
    {
        // A missing COD_TCE is filled with "9" followed by CODRE: 1112.02 becomes 91112.02. The
        // next row already has its code and must end with the same value.
        dm->Conexao.executa("insert into RECORC_DEDUCOES (CODRE_REF, CODRE, COD_TCE) values ('1.1', '1112.02', NULL)");
        dm->Conexao.executa("insert into RECORC_DEDUCOES (CODRE_REF, CODRE, COD_TCE) values ('1.2', '1113.05', '91113.05')");
        // An entity without CODAUDESP receives its own number, here 3. The run is for entity 1, so
        // the fix is not limited to the chosen entity.
        dm->Conexao.executa("update TABEMPRESA set CODAUDESP = NULL where EMPRESA = 3");
        QCOMPARE(executa(), ResultadoExportacao::Sucesso);
        QCOMPARE(dm->Conexao.valor("select COD_TCE from RECORC_DEDUCOES where CODRE_REF = '1.1'").toString(),
                 QStringLiteral("91112.02"));
        QCOMPARE(dm->Conexao.valor("select COD_TCE from RECORC_DEDUCOES where CODRE_REF = '1.2'").toString(),
                 QStringLiteral("91113.05"));
        QCOMPARE(dm->Conexao.valor("select CODAUDESP from TABEMPRESA where EMPRESA = 3").toInt(), 3);
    }

    void parametros_data()
    {
        // linha holds the SQL values for SIAPC, CTA_DISP, CAD_RELAC_FICHA and RUBZEROS in that
        // order. esperado lists the context fields in the order account field, SIAPC, RELAC_FICHA,
        // RUBZEROS.
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QStringList>("esperado");
        // With no parameter row the defaults apply. The account field then has no blank after its
        // comma, unlike the forms read from a row.
        QTest::newRow("sem linha") << "" << QStringList{"a.CONTA,", "V", "N", "0"};
        QTest::newRow("R, F, S")
            << "'F', 'R', 'S', '000'" << QStringList{"a.CONTA, ", "F", "S", "000"};
        // The comparison is case-sensitive, as the lower-case 's' gives "N". A CTA_DISP of 'X'
        // selects CONTAC under the alias CONTA, and a NULL becomes an empty text.
        QTest::newRow("outros valores")
            << "'v', 'X', 's', NULL" << QStringList{"a.CONTAC as CONTA, ", "V", "N", ""};
    }
    void parametros()
    {
        QFETCH(QString, linha);
        QFETCH(QStringList, esperado);
        // An empty linha inserts nothing, which is the case of a table without parameters.
        if (!linha.isEmpty())
            dm->Conexao.executa("insert into TCERS_PARAM (SIAPC, CTA_DISP, CAD_RELAC_FICHA, RUBZEROS) values (" + linha + ")");
        QVERIFY(m_run->PreparaContexto(m_escolhas));
        const ContextoSiapc &c = *m_run->Contexto();
        QCOMPARE((QStringList{c.CAMPO_CONTA, c.PARAM_SIAPC, c.PARAM_RELAC_FICHA, c.PARAM_RUBZEROS}), esperado);
        QCOMPARE(c.ANO, QStringLiteral("2016"));
    }

    // A database error in a writer leaves the run as an exception; the file before it is
    // complete, the bars and title are reset.
    void erroDoBancoSai()
    {
        // The second writer needs this view and the first does not, so the failure falls between
        // two files with known states.
        dm->Conexao.executa("drop view VIEWLIQ");
        QVERIFY_THROWS_EXCEPTION(fb::ErroBanco, executa());
        QCOMPARE(m_painel->concluidos(), QStringList{"EMPENHO.txt=1"});
        // Left at "2", started but not finished: the exception passes through without marking the
        // file as done.
        QCOMPARE(m_painel->statusDe(QStringLiteral("LIQUIDAC.txt")), QStringLiteral("2"));
        QCOMPARE(m_painel->titulos.last(), QString());
        QCOMPARE(m_painel->progressoGeral, 0);
    }

    // The delivery recorded in the year's history names what the run was about: the
    // group as typed (trimmed) for a group, the entity's code otherwise.
    void historicoNomeiaOAlvo_data()
    {
        // For either kind of run one of entidade and grupoRegistrado must be empty, so that a
        // delivery names a single target.
        QTest::addColumn<bool>("grupo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<QString>("grupoRegistrado");
        QTest::newRow("entidade") << false << " 1" << "1" << "";
        QTest::newRow("grupo") << true << " 10 " << "" << "10";
    }
    void historicoNomeiaOAlvo()
    {
        QFETCH(bool, grupo);
        QFETCH(QString, codigo);
        QFETCH(QString, entidade);
        QFETCH(QString, grupoRegistrado);
        // The year's folder, where the history is kept.
        InstalacaoTeste instalacao(nullptr);
        QVERIFY(instalacao.valida());
        // A local panel that keeps what the run hands to its history. Being optional, registro
        // shows whether Historico was called at all.
        struct PainelHistorico : PainelGravador {
            std::optional<historico::RegistroExecucao> registro;
            void Historico(const historico::RegistroExecucao &r) override { registro = r; }
        } painel;
        // Declared after painel and so destroyed before it, as it refers to the panel.
        GeraArquivoTXT run(painel, ParametrosTeste());
        // The hook has to be in place before Executa, which is what leads to the call of
        // Historico.
        run.AposArquivos = historico::AposArquivosSiapc(run, false, true);
        m_escolhas.PorGrupo = grupo;
        (grupo ? m_escolhas.Grupo : m_escolhas.Empresa) = codigo;
        QCOMPARE(run.Executa(m_escolhas), ResultadoExportacao::Sucesso);
        QVERIFY(painel.registro);
        // A failed recording comes back as text in erro, not as an exception, so it has to be
        // checked separately from the run's result.
        QVERIFY2(painel.registro->erro.isEmpty(), qPrintable(painel.registro->erro));
        // In the group row Empresa still holds "1" from prepara; an empty entidade shows that this
        // leftover choice was not recorded.
        QCOMPARE(painel.registro->entrega.entidade, entidade);
        QCOMPARE(painel.registro->entrega.grupo, grupoRegistrado);
        QCOMPARE(painel.registro->entrega.bimestre, 1);
    }
};

// The guiless main creates a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(TestGeraArquivoTXT)
#include "tst_GeraArquivoTXT.moc"
