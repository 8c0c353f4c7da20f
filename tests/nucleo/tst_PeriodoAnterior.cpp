// The prior-period files BREC_ANT, REC_ANT, BRUB_ANT and BVER_ANT, made of the previous
// year's December files: golden bytes on fixtures/anterior/ (the year 2016 seen from 2017,
// fixtures/siapc_anterior.sql), empty and missing files, and malformed input lines.
#include "BancoTeste.h"
#include "ComparaArquivo.h"
#include "PainelGravador.h"
#include "banco/BaseDados.h"
#include "texto/CodificacaoAnsi.h"
#include "banco/funcoes.h"
#include "siapc/GeraArquivoTXT.h"
#include "siapc/PeriodoAnterior.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QString kFixtures = QStringLiteral(RADIV_DIR_TESTES "/nucleo/fixtures/anterior");
const QString kPrefeitura = QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO");

QString b(int n)
{
    return QString(n, QLatin1Char(' '));
}
QString z(int n)
{
    return QString(n, QLatin1Char('0'));
}
QString texto(const QString &t, int n)
{
    return t + b(n - int(t.size()));
}
// The header of the files written: the first bimester of 2017.
QString cabecalho()
{
    return QStringLiteral("87612826000110" "01012017" "28022017" "28022017") + texto(kPrefeitura, 80);
}
// The header of a previous December file.
QByteArray cabecalhoAnterior()
{
    return ParaAnsi(QStringLiteral("87612826000110" "01012016" "31122016" "31122016") + texto(kPrefeitura, 80));
}
QByteArray arquivo(const QStringList &registros)
{
    QString t = cabecalho() + QStringLiteral("\r\n");
    for (const QString &r : registros)
        t += r + QStringLiteral("\r\n");
    t += QStringLiteral("FINALIZADOR") + QStringLiteral("%1").arg(registros.size(), 10, 10, QLatin1Char('0'));
    return ParaAnsi(t);
}
// A previous December file: its header, the lines, its trailer.
QByteArray anterior(const QList<QByteArray> &linhas)
{
    QByteArray t = cabecalhoAnterior() + "\r\n";
    for (const QByteArray &l : linhas)
        t += l + "\r\n";
    return t + "FINALIZADOR" + QByteArray::number(linhas.size()).rightJustified(10, '0');
}

// ---- BRUB_ANT.

// A signed amount of width 11, in cents.
QString v11(qint64 c)
{
    return c < 0 ? QStringLiteral("-%1").arg(-c, 10, 10, QLatin1Char('0')) : QStringLiteral("%1").arg(c, 11, 10, QLatin1Char('0'));
}
struct Bimestres {
    qint64 b[6] = {};
};
QString brub(const QString &chave, const Bimestres &emp, const Bimestres &liq = {}, const Bimestres &pago = {})
{
    QString r = chave;
    for (const Bimestres *x : {&emp, &liq, &pago})
        for (qint64 c : x->b)
            r += v11(c);
    return r;
}
// The two classifications of fixtures/anterior/EMPENHO.TXT as written (organ .. resource).
const QString kChaveA = QStringLiteral("05" "01" "10" "301" "0001" "000" "02001" "031901100000000" "1040");
const QString kChaveB = QStringLiteral("05" "02" "04" "122" "0002" "000" "01001" "033903000000000" "0001");

// A line of EMPENHO.TXT up to its sign (79 characters), padded to 707; the element of 15
// characters as the commitments file writes it under PARAM_RUBZEROS "0".
QByteArray empenho(const QString &classe, const QString &ano, int numero, const QString &data, qint64 centavos,
                   char sinal)
{
    const QString l = classe + QStringLiteral("0000") + QStringLiteral("000") + ano
                      + QStringLiteral("%1").arg(numero, 6, 10, QLatin1Char('0')) + data
                      + QStringLiteral("%1").arg(centavos, 13, 10, QLatin1Char('0')) + QLatin1Char(sinal);
    return ParaAnsi(texto(l, 707));
}
// Organ .. resource of the classification B as EMPENHO.TXT holds it (40 characters).
const QString kClasseB = QStringLiteral("05" "02" "04" "122" "0002" "000" "01001" "033903001000000" "0001");
// A line of LIQUIDAC.TXT up to its sign (55 characters), padded to 708.
QByteArray liquidacao(const QString &ano, int numero, const QString &data, qint64 centavos, char sinal)
{
    const QString l = QStringLiteral("000") + ano + QStringLiteral("%1").arg(numero, 6, 10, QLatin1Char('0')) + z(19)
                      + QStringLiteral("1") + data + QStringLiteral("%1").arg(centavos, 13, 10, QLatin1Char('0'))
                      + QLatin1Char(sinal);
    return ParaAnsi(texto(l, 708));
}

// Every byte but the two line ends, twice: a line longer than any record.
QByteArray todosOsBytes()
{
    QByteArray t;
    for (int c = 0; c < 256; ++c)
        if (c != '\r' && c != '\n')
            t += char(c);
    return t + t;
}
} // namespace

class TestPeriodoAnterior : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_saida;
    QTemporaryDir m_anterior;
    PainelGravador *m_painel = nullptr;
    GeraArquivoTXT *m_run = nullptr;
    ContextoSiapc m_ctx; // the run context the writers get
    ResultadoExportacao m_resultado = ResultadoExportacao::Invalido;

    QString saida(const QString &nome) const { return QDir(m_saida.path()).filePath(nome); }
    QString entrada(const QString &nome) const { return QDir(m_anterior.path()).filePath(nome); }
    void escreve(const QString &nome, const QByteArray &conteudo)
    {
        QFile f(entrada(nome));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(conteudo), conteudo.size());
    }
    // The previous folder holds only `nomes` of the fixture files.
    void copiaFixtures(const QStringList &nomes)
    {
        // Whatever a test left there too (a folder, a link that leads nowhere).
        const QDir dir(m_anterior.path());
        for (const QFileInfo &i : dir.entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot))
            (i.isDir() && !i.isSymLink()) ? QDir(i.filePath()).removeRecursively() : QFile::remove(i.filePath());
        for (const QString &n : nomes)
            QVERIFY(QFile::copy(QDir(kFixtures).filePath(n), entrada(n)));
    }
    // The writer named as the run's list names it.
    void gera(const QString &gerador)
    {
        const QString nome = gerador.mid(4); // "GeraBRUB_ANT" -> "BRUB_ANT"
        for (const DefinicaoArquivoSiapc &a : ArquivosSiapc())
            if (QString::fromLatin1(a.nome).section(QLatin1Char('.'), 0, 0) == nome) {
                m_resultado = m_run->ExecutaArquivos(m_ctx, {QString::fromLatin1(a.nome)});
                return;
            }
        QFAIL(qPrintable(gerador));
    }
    bool exportou() const { return m_resultado == ResultadoExportacao::Sucesso; }
    QStringList empenhosNaTabela() const
    {
        QStringList r;
        dm->cdsAux.abre(QStringLiteral("select EMPENHO from TCERS_BRUB_ANT order by EMPENHO"));
        for (; !dm->cdsAux.fim(); dm->cdsAux.proxima())
            r << dm->cdsAux.texto(0);
        dm->cdsAux.fecha();
        return r;
    }
    // The detail records of a written file.
    QStringList registros(const QString &nome) const
    {
        QStringList linhas = DeAnsi(LeArquivo(saida(nome))).split(QStringLiteral("\r\n"));
        return linhas.mid(1, linhas.size() - 2);
    }

private Q_SLOTS:
    void init()
    {
        BANCO_TESTE_INIT("siapc_anterior.sql");
        QDir(m_saida.path()).removeRecursively();
        QDir().mkpath(m_saida.path());
        m_painel = new PainelGravador;
        m_run = new GeraArquivoTXT(*m_painel, ParametrosTeste());
        // The run context as the driver leaves it for the city hall's first bimester of 2017.
        EscolhasSiapc escolhas;
        escolhas.Bimestre = 1;
        escolhas.Empresa = QStringLiteral("1");
        escolhas.Caminho = m_saida.path();
        escolhas.CaminhoAnt = m_anterior.path();
        QVERIFY(m_run->PreparaContexto(escolhas));
        m_ctx = *m_run->Contexto();
        m_ctx.CNPJ = QStringLiteral("87612826000110");
        m_ctx.NOMEENTIDADE = kPrefeitura;
        copiaFixtures(QDir(kFixtures).entryList(QDir::Files));
    }
    void cleanup()
    {
        delete m_run;
        delete m_painel;
        BANCO_TESTE_CLEANUP();
    }

    // One record per detail line; the input files are found whatever their letter case
    // (the fixtures are Receita.txt and bal_ver.TXT).
    void copias_data()
    {
        QTest::addColumn<QString>("gerador");
        QTest::addColumn<QString>("arquivoSaida");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QByteArray>("esperado");

        // A dotted code and type come out as digits; a negative amount keeps its sign.
        QTest::newRow("BREC_ANT")
            << "GeraBREC_ANT" << "BREC_ANT.TXT" << QStringLiteral("4.1. BALANCETE DA RECEITA - PERÍODO ANTERIOR ")
            << arquivo({"11120200000000000000" "0000" "0000000100000" "0000000012345" "0001"
                            + texto("IMPOSTO SOBRE A PROPRIEDADE PREDIAL E TERRITORIAL URBANA", 170) + "A" "06" "000",
                        "00000000000011120200" "0101" "0000000050000" "-000000012345" "0001"
                            + texto(QStringLiteral("RECEITA COM CÓDIGO PONTUADO"), 170) + "S" "05" "000"});

        // 259 characters in, 187 out: code, type, twelve months, deduction class, resource.
        QString meses;
        for (int m = 1; m <= 12; ++m)
            meses += QStringLiteral("%1").arg(m * 100, 13, 10, QLatin1Char('0'));
        QTest::newRow("REC_ANT") << "GeraREC_ANT" << "REC_ANT.txt" << QStringLiteral("4.2. RECEITA - PERÍODO ANTERIOR ")
                                 << arquivo({"11120200000000000000" "0001" + meses + "101" "0040"});

        // 261 characters in: 251-260 hold A, 0, 5, blank, S, 1, then 5, blank, S again and
        // the blank of 257.
        const QString saldos = QStringLiteral("0000000010000" "0000000000000" "0000000005000" "0000000002500"
                                              "0000000012500" "0000000000000");
        QTest::newRow("BVER_ANT")
            << "GeraBVER_ANT" << "BVER_ANT.txt" << QStringLiteral("4.4. BALANCETE DE VERIFICAÇÃO - PERÍODO ANTERIOR ")
            << arquivo({"11111010000000000000" "0001" + saldos + texto("CAIXA", 148) + "A05 S15 S "});
    }
    void copias()
    {
        QFETCH(QString, gerador);
        QFETCH(QString, arquivoSaida);
        QFETCH(QString, titulo);
        QFETCH(QByteArray, esperado);
        gera(gerador);
        COMPARA_ARQUIVO(saida(arquivoSaida), esperado);
        QCOMPARE(m_painel->statusDe(arquivoSaida), QStringLiteral("1"));
        QVERIFY(m_painel->titulos.contains(titulo));
        QVERIFY(exportou());
        if (gerador == QLatin1String("GeraREC_ANT"))
            QCOMPARE(registros(arquivoSaida).at(0).size(), 187);
        if (gerador == QLatin1String("GeraBVER_ANT"))
            QCOMPARE(registros(arquivoSaida).at(0).size(), 260);
    }

    // An empty input file: nothing found, ARQUIVOEXPORTAR untouched. A header and trailer
    // only: the same two lines, but a file generated. A last line without trailer: the
    // trailer still counts the records written.
    void semDetalhes_data()
    {
        QTest::addColumn<QString>("gerador");
        QTest::addColumn<QString>("arquivoEntrada");
        QTest::addColumn<QString>("arquivoSaida");
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<int>("registros");
        QTest::addColumn<QString>("status");

        const struct {
            const char *gerador, *entrada, *saida;
        } geradores[] = {{"GeraBREC_ANT", "BAL_REC.TXT", "BREC_ANT.TXT"},
                         {"GeraREC_ANT", "Receita.txt", "REC_ANT.txt"},
                         {"GeraBVER_ANT", "bal_ver.TXT", "BVER_ANT.txt"}};
        for (const auto &g : geradores) {
            QTest::addRow("%s vazio", g.saida) << g.gerador << g.entrada << g.saida << QByteArray() << 0 << "3";
            QTest::addRow("%s só cabeçalho e finalizador", g.saida)
                << g.gerador << g.entrada << g.saida << anterior({}) << 0 << "1";
            QTest::addRow("%s sem finalizador", g.saida)
                << g.gerador << g.entrada << g.saida << cabecalhoAnterior() + "\r\n" + QByteArray(260, '1') << 1 << "1";
        }
    }
    void semDetalhes()
    {
        QFETCH(QString, gerador);
        QFETCH(QString, arquivoEntrada);
        QFETCH(QString, arquivoSaida);
        QFETCH(QByteArray, conteudo);
        QFETCH(int, registros);
        QFETCH(QString, status);
        escreve(arquivoEntrada, conteudo);
        gera(gerador);
        QCOMPARE(this->registros(arquivoSaida).size(), registros);
        QVERIFY(LeArquivo(saida(arquivoSaida)).endsWith("FINALIZADOR" + QByteArray::number(registros).rightJustified(10, '0')));
        QCOMPARE(m_painel->statusDe(arquivoSaida), status);
        QCOMPARE(exportou(), status == QLatin1String("1"));
    }

    // A missing input file (or a folder, or a link that leads nowhere, of its name) ends
    // the run with a message that names it; the file begun is discarded (no file without
    // its trailer under a court name) and its row stays "being written". BRUB_ANT stops so for each of its three files as
    // well (it used to skip a missing one and write a wrong file).
    void arquivoAusente_data()
    {
        QTest::addColumn<QString>("gerador");
        QTest::addColumn<QString>("arquivoEntrada");
        QTest::addColumn<QString>("arquivoSaida");
        QTest::addColumn<QString>("como"); // "ausente", "pasta", "laço"
        const char *const ausente = "Arquivo %1 não encontrado no diretório dos Arquivos Auxiliares!";
        const char *const pasta = "Não foi possível ler o arquivo %1 do diretório dos Arquivos Auxiliares: não é um arquivo";
        QTest::newRow("BAL_REC") << "GeraBREC_ANT" << "BAL_REC.TXT" << "BREC_ANT.TXT" << ausente;
        QTest::newRow("RECEITA") << "GeraREC_ANT" << "RECEITA.TXT" << "REC_ANT.txt" << ausente;
        QTest::newRow("BAL_VER") << "GeraBVER_ANT" << "BAL_VER.TXT" << "BVER_ANT.txt" << ausente;
        QTest::newRow("BAL_VER é uma pasta") << "GeraBVER_ANT" << "BAL_VER.TXT" << "BVER_ANT.txt" << pasta;
        for (const char *entrada : {"EMPENHO.TXT", "LIQUIDAC.TXT", "PAGAMENT.TXT"}) {
            QTest::addRow("%s", entrada) << "GeraBRUB_ANT" << entrada << "BRUB_ANT.txt" << ausente;
            QTest::addRow("%s é uma pasta", entrada) << "GeraBRUB_ANT" << entrada << "BRUB_ANT.txt" << pasta;
            QTest::addRow("%s link em laço", entrada) << "GeraBRUB_ANT" << entrada << "BRUB_ANT.txt" << "laço";
        }
    }
    void arquivoAusente()
    {
        QFETCH(QString, gerador);
        QFETCH(QString, arquivoEntrada);
        QFETCH(QString, arquivoSaida);
        QFETCH(QString, como);
        // Every other previous file is there.
        QStringList outros;
        for (const QString &n : QDir(kFixtures).entryList(QDir::Files))
            if (n.compare(arquivoEntrada, Qt::CaseInsensitive) != 0)
                outros << n;
        copiaFixtures(outros);
        QString esperada = como;
        if (como.startsWith(QStringLiteral("Não foi possível"))) {
            QVERIFY(QDir().mkpath(entrada(arquivoEntrada)));
        } else if (como == QStringLiteral("laço")) {
            QVERIFY(QFile::link(entrada(arquivoEntrada), entrada(arquivoEntrada)));
            esperada = QStringLiteral("Arquivo %1 não encontrado no diretório dos Arquivos Auxiliares!");
        }
        QString mensagem;
        try {
            gera(gerador);
        } catch (const ErroArquivo &e) {
            mensagem = e.mensagem();
        }
        QCOMPARE(mensagem, esperada.arg(arquivoEntrada));
        // The file begun is not left under its court name (nor anything else).
        QVERIFY(QDir(m_saida.path()).isEmpty());
        QCOMPARE(m_painel->statusDe(arquivoSaida), QStringLiteral("2"));
    }

    // Lines of any length and content: the documented record, or the run ended at the
    // file (exit 4, never a user's cancel) by "Erro ao importar arquivo." naming the file,
    // the line and what is wrong in it (too short for its fields, an amount, a key or a
    // date that is not one); never a silent skip, never a crash.
    void linhasMalformadas_data()
    {
        QTest::addColumn<QString>("gerador");
        QTest::addColumn<QString>("arquivoEntrada");
        QTest::addColumn<QByteArray>("linha");
        QTest::addColumn<QString>("registro"); // the one record expected; "" when only its size is known
        QTest::addColumn<int>("largura");
        QTest::addColumn<QString>("defeito"); // the start of what the stop says is wrong; "" for a record

        const QByteArray bytes = todosOsBytes();
        const QByteArray longa(10000, '9');
        const auto curta = [](int tem, int precisa) {
            return QStringLiteral("a linha tem %1 caracteres e o registro precisa de pelo menos %2").arg(tem).arg(precisa);
        };
        QTest::newRow("BAL_REC vazia") << "GeraBREC_ANT" << "BAL_REC.TXT" << QByteArray() << QString() << 0 << curta(0, 230);
        QTest::newRow("BAL_REC um caractere") << "GeraBREC_ANT" << "BAL_REC.TXT" << QByteArray("7") << QString() << 0
                                              << curta(1, 230);
        QTest::newRow("BAL_REC 10000 caracteres")
            << "GeraBREC_ANT" << "BAL_REC.TXT" << longa << QString(230, QLatin1Char('9')) << 230 << QString();
        QTest::newRow("BAL_REC todos os bytes") << "GeraBREC_ANT" << "BAL_REC.TXT" << bytes << QString() << 0
                                                << "o orçamento inicial (posições 25 a 37) não é um valor";
        QTest::newRow("BAL_REC letras nos valores")
            << "GeraBREC_ANT" << "BAL_REC.TXT"
            << QByteArray("1112" + QByteArray(20, ' ') + "ABCDEFGHIJKLM" + "-12,5").leftJustified(230, ' ') << QString()
            << 0 << "o orçamento inicial (posições 25 a 37) não é um valor: \"ABCDEFGHIJKLM\"";
        QTest::newRow("BAL_REC valor com vírgula")
            << "GeraBREC_ANT" << "BAL_REC.TXT" << QByteArray(QByteArray(37, '0') + "-12,5").leftJustified(230, ' ')
            << QString() << 0 << "o valor arrecadado (posições 38 a 50) não é um valor: \"-12,5        \"";
        QTest::newRow("RECEITA vazia") << "GeraREC_ANT" << "RECEITA.TXT" << QByteArray() << QString() << 0 << curta(0, 259);
        QTest::newRow("RECEITA 10000 caracteres")
            << "GeraREC_ANT" << "RECEITA.TXT" << longa << QString(187, QLatin1Char('9')) << 187 << QString();
        QTest::newRow("RECEITA todos os bytes") << "GeraREC_ANT" << "RECEITA.TXT" << bytes << QString() << 0
                                                << "o valor de janeiro (posições 25 a 37) não é um valor";
        QTest::newRow("RECEITA letra em dezembro")
            << "GeraREC_ANT" << "RECEITA.TXT" << QByteArray(longa.left(259)).replace(170, 1, "O") << QString() << 0
            << "o valor de dezembro (posições 168 a 180) não é um valor: \"999O999999999\"";
        QTest::newRow("BAL_VER vazia") << "GeraBVER_ANT" << "BAL_VER.TXT" << QByteArray() << QString() << 0 << curta(0, 257);
        QTest::newRow("BAL_VER um caractere") << "GeraBVER_ANT" << "BAL_VER.TXT" << QByteArray("A") << QString() << 0
                                              << curta(1, 257);
        // A line cut in its title.
        QTest::newRow("BAL_VER cortada no título")
            << "GeraBVER_ANT" << "BAL_VER.TXT" << QByteArray(102, '0') + "BANCOS" << QString() << 0 << curta(108, 257);
        QTest::newRow("BAL_VER 10000 caracteres")
            << "GeraBVER_ANT" << "BAL_VER.TXT" << longa << QString(260, QLatin1Char('9')) << 260 << QString();
        QTest::newRow("BAL_VER todos os bytes") << "GeraBVER_ANT" << "BAL_VER.TXT" << bytes << QString() << 0
                                                << "o saldo anterior devedor (posições 25 a 37) não é um valor";

        // BRUB_ANT: EMPENHO.TXT holds the commitment 2016000004 (300,00 in January) before
        // the line; LIQUIDAC.TXT holds only the line.
        const QString base = brub(kChaveB, {{30000}});
        const QByteArray outro = empenho(kClasseB, "2016", 9, "05012016", 10000, '+');
        QTest::newRow("EMPENHO vazia") << "GeraBRUB_ANT" << "EMPENHO.TXT" << QByteArray() << QString() << 0 << curta(0, 79);
        QTest::newRow("EMPENHO um caractere") << "GeraBRUB_ANT" << "EMPENHO.TXT" << QByteArray("2") << QString() << 0
                                              << curta(1, 79);
        QTest::newRow("EMPENHO 10000 caracteres")
            << "GeraBRUB_ANT" << "EMPENHO.TXT" << outro + QByteArray(10000 - outro.size(), 'x')
            << brub(kChaveB, {{40000}}) << 238 << QString();
        QTest::newRow("EMPENHO todos os bytes") << "GeraBRUB_ANT" << "EMPENHO.TXT" << bytes << QString() << 0
                                                << "a chave do empenho (posições 48 a 57) não é um número";
        QTest::newRow("EMPENHO letras no valor")
            << "GeraBRUB_ANT" << "EMPENHO.TXT" << QByteArray(outro).replace(69, 1, "A") << QString() << 0
            << "o valor do empenho (posições 66 a 78) não é um número: \"0000A00010000\"";
        QTest::newRow("EMPENHO brancos no valor")
            << "GeraBRUB_ANT" << "EMPENHO.TXT" << QByteArray(outro).replace(65, 13, QByteArray(13, ' ')) << QString() << 0
            << "o valor do empenho (posições 66 a 78) não é um número";
        QTest::newRow("EMPENHO cortada antes do valor")
            << "GeraBRUB_ANT" << "EMPENHO.TXT" << outro.left(70) << QString() << 0 << curta(70, 79);
        // A carried-over commitment's line is read too: its key must be one.
        QTest::newRow("EMPENHO letras na chave de outro ano")
            << "GeraBRUB_ANT" << "EMPENHO.TXT"
            << QByteArray(empenho(kClasseB, "2014", 9, "05012016", 10000, '+')).replace(53, 1, "X") << QString() << 0
            << "a chave do empenho (posições 48 a 57) não é um número: \"201400X009\"";
        QTest::newRow("EMPENHO letras na data")
            << "GeraBRUB_ANT" << "EMPENHO.TXT" << QByteArray(outro).replace(59, 2, "MA") << QString() << 0
            << "a data do empenho (posições 58 a 65) não é um número: \"05MA2016\"";
        // A month without bimester keeps the new row and changes no amount.
        QTest::newRow("EMPENHO mês 13")
            << "GeraBRUB_ANT" << "EMPENHO.TXT" << empenho(kClasseB, "2016", 9, "05132016", 10000, '+') << base << 238
            << QString();
        const QByteArray julho = liquidacao("2016", 4, "15072016", 10000, '+');
        QTest::newRow("LIQUIDAC vazia") << "GeraBRUB_ANT" << "LIQUIDAC.TXT" << QByteArray() << QString() << 0
                                        << curta(0, 55);
        QTest::newRow("LIQUIDAC todos os bytes") << "GeraBRUB_ANT" << "LIQUIDAC.TXT" << bytes << QString() << 0
                                                 << "a chave do empenho (posições 4 a 13) não é um número";
        QTest::newRow("LIQUIDAC 10000 caracteres")
            << "GeraBRUB_ANT" << "LIQUIDAC.TXT" << julho + QByteArray(10000 - julho.size(), '\xff')
            << brub(kChaveB, {{30000}}, {{0, 0, 0, 10000}}) << 238 << QString();
        // Any sign but "+" subtracts.
        QTest::newRow("LIQUIDAC sem sinal")
            << "GeraBRUB_ANT" << "LIQUIDAC.TXT" << QByteArray(julho).replace(54, 1, " ")
            << brub(kChaveB, {{30000}}, {{0, 0, 0, -10000}}) << 238 << QString();
        // No date: not of the previous year, so the first bimester.
        QTest::newRow("LIQUIDAC sem data")
            << "GeraBRUB_ANT" << "LIQUIDAC.TXT" << QByteArray(julho).replace(33, 8, QByteArray(8, ' '))
            << brub(kChaveB, {{30000}}, {{10000}}) << 238 << QString();
        QTest::newRow("LIQUIDAC letras no valor")
            << "GeraBRUB_ANT" << "LIQUIDAC.TXT" << QByteArray(julho).replace(50, 1, "x") << QString() << 0
            << "o valor (posições 42 a 54) não é um número: \"000000001x000\"";
        QTest::newRow("LIQUIDAC letras na data")
            << "GeraBRUB_ANT" << "LIQUIDAC.TXT" << QByteArray(julho).replace(35, 2, "JU") << QString() << 0
            << "a data (posições 34 a 41) não é um número: \"15JU2016\"";
    }
    void linhasMalformadas()
    {
        QFETCH(QString, gerador);
        QFETCH(QString, arquivoEntrada);
        QFETCH(QByteArray, linha);
        QFETCH(QString, registro);
        QFETCH(int, largura);
        QFETCH(QString, defeito);
        copiaFixtures({});
        QString arquivoSaida;
        int numeroLinha = 2;
        if (gerador == QLatin1String("GeraBRUB_ANT")) {
            arquivoSaida = QStringLiteral("BRUB_ANT.txt");
            const QByteArray base = empenho(kClasseB, "2016", 4, "01022016", 30000, '+');
            const bool doEmpenho = arquivoEntrada == QLatin1String("EMPENHO.TXT");
            escreve(QStringLiteral("EMPENHO.TXT"), anterior(doEmpenho ? QList<QByteArray>{base, linha} : QList<QByteArray>{base}));
            escreve(QStringLiteral("LIQUIDAC.TXT"), anterior(doEmpenho ? QList<QByteArray>{} : QList<QByteArray>{linha}));
            escreve(QStringLiteral("PAGAMENT.TXT"), anterior({}));
            numeroLinha = doEmpenho ? 3 : 2;
        } else {
            arquivoSaida = gerador.mid(4) + (gerador == QLatin1String("GeraBREC_ANT") ? ".TXT" : ".txt");
            escreve(arquivoEntrada, anterior({linha}));
        }

        gera(gerador);
        if (!defeito.isEmpty()) {
            QCOMPARE(m_resultado, ResultadoExportacao::Interrompido);
            QCOMPARE(m_painel->textos().size(), 1);
            const QString esperado = QStringLiteral("Erro ao importar arquivo. O arquivo %1 do diretório dos Arquivos "
                                                    "Auxiliares não pode ser lido na linha %2: %3")
                                         .arg(arquivoEntrada)
                                         .arg(numeroLinha)
                                         .arg(defeito);
            QVERIFY2(m_painel->textos().first().startsWith(esperado), qPrintable(m_painel->textos().first()));
            QCOMPARE(m_painel->mensagens.first().titulo, QStringLiteral("Erro"));
            QVERIFY(!QFile::exists(saida(arquivoSaida))); // the file begun is discarded
            return;
        }
        QVERIFY(m_painel->textos().isEmpty());
        const QStringList r = registros(arquivoSaida);
        QCOMPARE(r.size(), 1);
        QCOMPARE(r.at(0).size(), largura);
        if (!registro.isEmpty())
            QCOMPARE(r.at(0), registro);
    }

    // The trailer is the last line that is "FINALIZADOR" and ten digits: a history holding
    // the word (written in capitals) is a commitment like any other, and a trailer before
    // the end is a line that cannot be read. Line ends after the trailer are nothing.
    void finalizador_data()
    {
        QTest::addColumn<QByteArray>("empenhos");
        QTest::addColumn<QString>("registro"); // "" when the run stops
        const QByteArray base = empenho(kClasseB, "2016", 4, "01022016", 30000, '+');
        const QByteArray historico = QByteArray(empenho(kClasseB, "2016", 9, "05012016", 10000, '+'))
                                         .replace(304, 33, "SERVICODEACABAMENTOFINALIZADOR   ");
        QTest::newRow("histórico com a palavra") << anterior({base, historico}) << brub(kChaveB, {{40000}});
        QTest::newRow("finalizador seguido de linhas em branco")
            << anterior({base, historico}) + "\r\n\r\n" << brub(kChaveB, {{40000}});
        QTest::newRow("finalizador antes da última linha")
            << cabecalhoAnterior() + "\r\n" + base + "\r\nFINALIZADOR0000000001\r\n" + historico << QString();
        QTest::newRow("sem finalizador") << cabecalhoAnterior() + "\r\n" + base + "\r\n" + historico
                                         << brub(kChaveB, {{40000}});
    }
    void finalizador()
    {
        QFETCH(QByteArray, empenhos);
        QFETCH(QString, registro);
        copiaFixtures({});
        escreve(QStringLiteral("EMPENHO.TXT"), empenhos);
        escreve(QStringLiteral("LIQUIDAC.TXT"), anterior({}));
        escreve(QStringLiteral("PAGAMENT.TXT"), anterior({}));
        gera(QStringLiteral("GeraBRUB_ANT"));
        if (registro.isEmpty()) {
            QCOMPARE(m_resultado, ResultadoExportacao::Interrompido);
            QVERIFY2(m_painel->textos().value(0).contains(QStringLiteral("EMPENHO.TXT do diretório dos Arquivos "
                                                                           "Auxiliares não pode ser lido na linha 3")),
                     qPrintable(m_painel->textos().join('|')));
            return;
        }
        QVERIFY(m_painel->textos().isEmpty());
        QCOMPARE(registros(QStringLiteral("BRUB_ANT.txt")), QStringList{registro});
    }

    // The commitments of the previous year with their settlements and payments, summed by
    // classification. PARAM_RUBZEROS "000" moves the key and the element of EMPENHO.TXT
    // (fixtures/anterior/rubzeros000/), "00" the element (rubzeros00/): the same
    // commitments and the same file.
    void brubAnt_data()
    {
        QTest::addColumn<QString>("rubZeros");
        QTest::addColumn<QString>("empenhos");
        QTest::newRow("padrão") << "0" << "EMPENHO.TXT";
        QTest::newRow("000") << "000" << "rubzeros000/EMPENHO.TXT";
        // Any other setting keeps the key of ten characters; the element follows the
        // setting's characters.
        QTest::newRow("00") << "00" << "rubzeros00/EMPENHO.TXT";
    }
    void brubAnt()
    {
        QFETCH(QString, rubZeros);
        QFETCH(QString, empenhos);
        QFile::remove(entrada("EMPENHO.TXT"));
        QVERIFY(QFile::copy(QDir(kFixtures).filePath(empenhos), entrada("EMPENHO.TXT")));
        m_ctx.PARAM_RUBZEROS = rubZeros;
        gera(QStringLiteral("GeraBRUB_ANT"));
        // A: 1.500,00 in March less 500,00 in April, and 200,00 of another commitment in
        // January; settled 1.000,00 in April; the carried-over commitment of 2015 and its
        // settlement and payment are left out. B: settled in July (fourth bimester) and in
        // another year (first), paid -250,00 in March; the amounts no line set are zeros.
        COMPARA_ARQUIVO(saida("BRUB_ANT.txt"),
                        arquivo({brub(kChaveA, {{20000, 100000}}, {{0, 100000}}),
                                 brub(kChaveB, {{30000}}, {{5000, 0, 0, 10000}}, {{0, -25000}})}));
        QCOMPARE(m_painel->statusDe("BRUB_ANT.txt"), QStringLiteral("1"));
        QVERIFY(m_painel->titulos.contains(QStringLiteral("4.3. BALANCETE POR RÚBRICA - PERÍODO ANTERIOR ")));
        QVERIFY(exportou());
        // The totals are made in memory: the work table is neither emptied nor filled, and
        // the row an earlier version of the program left there is not in the file.
        QCOMPARE(empenhosNaTabela(), QStringList{"2015000099"});
    }

    // Empty movement files (no byte at all) find nothing: header and trailer, nothing found.
    // (A missing one stops the run: arquivoAusente.)
    void brubAntSemEmpenhos()
    {
        copiaFixtures({});
        for (const char *n : {"EMPENHO.TXT", "LIQUIDAC.TXT", "PAGAMENT.TXT"})
            escreve(QString::fromLatin1(n), QByteArray());
        gera(QStringLiteral("GeraBRUB_ANT"));
        COMPARA_ARQUIVO(saida("BRUB_ANT.txt"), arquivo({}));
        QCOMPARE(m_painel->statusDe("BRUB_ANT.txt"), QStringLiteral("3"));
        QCOMPARE(empenhosNaTabela(), QStringList{"2015000099"});
    }

    // The revenue files are left out for an entity of type 2; BRUB_ANT and BVER_ANT are
    // written for every entity.
    void chamadosPorTipo_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QStringList>("esperados");
        const QStringList todos{"GeraBREC_ANT", "GeraREC_ANT", "GeraBRUB_ANT", "GeraBVER_ANT"};
        QTest::newRow("prefeitura") << 1 << todos;
        QTest::newRow("câmara") << 2 << QStringList{"GeraBRUB_ANT", "GeraBVER_ANT"};
    }
    void chamadosPorTipo()
    {
        QFETCH(int, tipo);
        QFETCH(QStringList, esperados);
        QStringList chamados;
        for (const DefinicaoArquivoSiapc &a : ArquivosChamados(tipo))
            if (QString::fromLatin1(a.nome).section(QLatin1Char('.'), 0, 0).endsWith(QLatin1String("_ANT")))
                chamados << QStringLiteral("Gera") + QString::fromLatin1(a.nome).section(QLatin1Char('.'), 0, 0);
        QCOMPARE(chamados, esperados);
    }

    // Line ends as a text reader sees them: CR LF, LF or a lone CR; a final line end adds
    // no empty line; a CR LF split across the reader's blocks is one line end.
    void leitorLinhas_data()
    {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QList<QByteArray>>("linhas");
        QTest::newRow("vazio") << QByteArray() << QList<QByteArray>{};
        QTest::newRow("CR LF, LF e CR") << QByteArray("a\r\nb\nc\rd") << QList<QByteArray>{"a", "b", "c", "d"};
        QTest::newRow("linha final com fim") << QByteArray("a\r\n") << QList<QByteArray>{"a"};
        QTest::newRow("linhas vazias") << QByteArray("\r\n\r\n\n") << QList<QByteArray>{"", "", ""};
        const QByteArray grande((1 << 16) - 1, 'x');
        QTest::newRow("CR antes de um LF adiante") << QByteArray("a\rb\nc") << QList<QByteArray>{"a", "b", "c"};
        QTest::newRow("CR LF entre blocos") << grande + "\r\nfim" << QList<QByteArray>{grande, "fim"};
        QTest::newRow("CR sozinho no fim do bloco") << grande + "\rfim" << QList<QByteArray>{grande, "fim"};
        const QByteArray enorme(3 << 16, 'y');
        QTest::newRow("linha de três blocos") << enorme + "\nfim\n" << QList<QByteArray>{enorme, "fim"};
    }
    void leitorLinhas()
    {
        QFETCH(QByteArray, conteudo);
        QFETCH(QList<QByteArray>, linhas);
        escreve(QStringLiteral("x.txt"), conteudo);
        LeitorArquivoAnterior leitor(m_ctx.CaminhoTXTAnt, QStringLiteral("X.TXT"));
        QCOMPARE(leitor.vazio(), conteudo.isEmpty());
        QList<QByteArray> lidas;
        QByteArray l;
        while (leitor.proxima(l))
            lidas << l;
        QCOMPARE(lidas, linhas);
    }
};

QTEST_GUILESS_MAIN(TestPeriodoAnterior)
#include "tst_PeriodoAnterior.moc"
