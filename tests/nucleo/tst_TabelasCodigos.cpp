// Golden bytes of the code tables (ORGAO, UNIORCAM, FUNCAO, SUBFUNC, PROGRAMA, PROJATIV,
// RUBRICA) on a small year, fixtures/siapc_tabelas.sql, with the previous year's December
// files of fixtures/siapc_tabelas_anterior/: each file first copies the previous records,
// then lists the current ones. The previous files hold one case each: ORGAO three records;
// uniorcam.txt a name in lower case; FUNCAO only a header and a trailer; SUBFUNC nothing at
// all; PROGRAMA no trailer; PROJATIV a line longer than the record; RUBRICA a record with
// the word FINALIZADOR in its name.
#include "BancoTeste.h"
#include "texto/CodificacaoAnsi.h"
#include "ComparaArquivo.h"
#include "PastaAnterior.h"
#include "PainelGravador.h"
#include "banco/BaseDados.h"
#include "texto/configuracao.h"
#include "siapc/GeraArquivoTXT.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
QString texto(const QString &t, int n)
{
    return (t + QString(n, QLatin1Char(' '))).left(n);
}

const QString kPrefeitura = QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO");
const QString kCamara = QStringLiteral("CÂMARA MUNICIPAL DE SÃO JOÃO");
const QString kFundo = QStringLiteral("FUNDO MUNICIPAL DE PREVIDÊNCIA");
const QString kCnpjPrefeitura = QStringLiteral("87612826000110");
const QString kCnpjCamara = QStringLiteral("01234567000189");
const QString kCnpjFundo = QStringLiteral("11222333000144");

// The first bimester of 2016.
QString cabecalho(const QString &cnpj, const QString &nome)
{
    return cnpj + QStringLiteral("01012016") + QStringLiteral("29022016") + QStringLiteral("29022016") + texto(nome, 80);
}

QByteArray arquivo(const QString &cabecalhoArq, const QStringList &registros)
{
    QString t = cabecalhoArq + QStringLiteral("\r\n");
    for (const QString &r : registros)
        t += r + QStringLiteral("\r\n");
    t += QStringLiteral("FINALIZADOR") + QStringLiteral("%1").arg(registros.size(), 10, 10, QLatin1Char('0'));
    return ParaAnsi(t);
}

// ORGAO: year, organ, name (80). UNIORCAM: year, organ, unit, name (80), court code, CNPJ.
QString orgao(const QString &ano, const QString &codigo, const QString &nome)
{
    return ano + codigo + texto(nome, 80);
}
QString unidade(const QString &ano, const QString &codigos, const QString &nome, const QString &codtce,
                const QString &cnpj)
{
    return ano + codigos + texto(nome, 80) + codtce + cnpj;
}

// The previous year's records as the folder holds them (copied unchanged).
const QStringList kOrgaosAnteriores = {
    orgao("2015", "01", "CÂMARA MUNICIPAL"),
    orgao("2015", "02", "SECRETARIA DE ADMINISTRAÇÃO"),
    orgao("2015", "05", "SECRETARIA DE OBRAS"),
};
const QStringList kUnidadesAnteriores = {unidade("2015", "0201", "GABINETE DO SECRETÁRIO", "01", kCnpjPrefeitura)};

// The current organs and units.
const QString kOrgao01 = orgao("2016", "01", "CÂMARA MUNICIPAL");
const QString kOrgao02 = orgao("2016", "02", "SECRETARIA DE ADMINISTRAÇÃO"); // blanks trimmed
const QString kOrgao03 = orgao("2016", "03", "SECRETARIA DE SAÚDE");
const QString kOrgao04 = orgao("2016", "04", "FUNDO DE PREVIDÊNCIA");
QStringList unidades(const QStringList &chaves, const QString &cnpj)
{
    const QHash<QString, QPair<QString, QString>> todas = {
        {"0101", {"CÂMARA DE VEREADORES", "02"}},
        {"0201", {"  GABINETE DO SECRETÁRIO", "01"}}, // leading blanks kept
        {"0202", {"DEPARTAMENTO DE PESSOAL", "01"}},
        {"0301", {"POSTO DE SAÚDE", "00"}}, // no court code
        {"0401", {"FUNDO DE PREVIDÊNCIA", "12"}},
    };
    QStringList r;
    for (const QString &c : chaves)
        r << unidade("2016", c, todas.value(c).first, todas.value(c).second, cnpj);
    return r;
}

// RUBRICA: year of use, element (15), name (110), kind, level.
const QString kVencimentos = QStringLiteral("VENCIMENTOS E VANTAGENS FIXAS");
const QString kNomeLongo = QStringLiteral(
    "OUTROS SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA, COM A DESCRIÇÃO MAIS LONGA QUE O CAMPO DO TRIBUNAL ADMITE, COR");
QString registroRubrica(const QString &ano, const QString &elemento, const QString &nome, const QString &tipo,
                const QString &nivel)
{
    return ano + elemento + texto(nome, 110) + tipo + nivel;
}
} // namespace

class TestTabelasCodigos : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_saida;
    std::unique_ptr<QTemporaryDir> m_anterior;

    ResultadoExportacao executa(bool grupo, const QString &codigo, PainelGravador &painel)
    {
        GeraArquivoTXT run(painel, ParametrosTeste());
        EscolhasSiapc escolhas;
        escolhas.Bimestre = 1;
        escolhas.PorGrupo = grupo;
        (grupo ? escolhas.Grupo : escolhas.Empresa) = codigo;
        escolhas.Caminho = m_saida.path();
        escolhas.CaminhoAnt = m_anterior->path();
        return run.Executa(escolhas);
    }
    QString saida(const QString &nome) const { return QDir(m_saida.path()).filePath(nome); }
    QString anterior(const QString &nome) const { return ArquivoSemCaixa(m_anterior->path(), nome); }
    // The previous files as another entity's December files: its CNPJ in their headers.
    void doCnpj(const QString &cnpj)
    {
        for (const QString &nome : QDir(m_anterior->path()).entryList(QDir::Files)) {
            QFile f(QDir(m_anterior->path()).filePath(nome));
            QVERIFY(f.open(QIODevice::ReadWrite));
            if (f.size() > 0)
                QCOMPARE(f.write(cnpj.toLatin1()), 14);
        }
    }

private Q_SLOTS:
    void init()
    {
        BANCO_TESTE_INIT("siapc_tabelas.sql");
        QDir(m_saida.path()).removeRecursively();
        QDir().mkpath(m_saida.path());
        m_anterior = std::make_unique<QTemporaryDir>();
        const QDir origem(QStringLiteral(RADIV_DIR_TESTES "/nucleo/fixtures/siapc_tabelas_anterior"));
        const QStringList anteriores = origem.entryList(QDir::Files);
        QCOMPARE(anteriores.size(), 7);
        QVERIFY(CriaPastaAnteriorVazia(m_anterior->path()));
        // The other December files empty; these seven from the fixture (names in any case).
        const QDir destino(m_anterior->path());
        for (const QString &a : anteriores) {
            for (const QString &vazio : destino.entryList(QDir::Files))
                if (vazio.compare(a, Qt::CaseInsensitive) == 0)
                    QVERIFY(QFile::remove(destino.filePath(vazio)));
            QVERIFY(QFile::copy(origem.filePath(a), QDir(m_anterior->path()).filePath(a)));
        }
    }
    void cleanup()
    {
        m_anterior.reset();
        BANCO_TESTE_CLEANUP();
    }

    // The organs and units reported by entity type, with and without the allocations'
    // relationship (PARAM_RELAC_FICHA "S").
    void orgaosEUnidades_data()
    {
        QTest::addColumn<bool>("grupo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("relacionaFicha");
        QTest::addColumn<QString>("cab");
        QTest::addColumn<QStringList>("orgaos");
        QTest::addColumn<QStringList>("unidadesNovas");
        QTest::addColumn<QString>("statusUnidades");

        const QString cabPrefeitura = cabecalho(kCnpjPrefeitura, kPrefeitura);
        const QString cabFundo = cabecalho(kCnpjFundo, kFundo);
        const QStringList todosOrgaos{kOrgao01, kOrgao02, kOrgao03, kOrgao04};
        const QStringList todasUnidades{"0101", "0201", "0202", "0301", "0401"};
        // Type 1: no organ whose units are all the chamber's or without a court code,
        // no chamber unit, no unit without a court code.
        QTest::newRow("prefeitura") << false << "1" << false << cabPrefeitura << QStringList{kOrgao02, kOrgao04}
                                    << unidades({"0201", "0202", "0401"}, kCnpjPrefeitura) << "1";
        // Type 2: every organ; only the chamber's units.
        QTest::newRow("câmara") << false << "2" << false << cabecalho(kCnpjCamara, kCamara) << todosOrgaos
                                << unidades({"0101"}, kCnpjCamara) << "1";
        // Any other type: everything below power 90, a missing court code as 00.
        QTest::newRow("fundo") << false << "3" << false << cabFundo << todosOrgaos
                               << unidades(todasUnidades, kCnpjFundo) << "1";
        // A group with the city hall: its type and CNPJ.
        QTest::newRow("grupo") << true << "10" << false << cabPrefeitura << QStringList{kOrgao02, kOrgao04}
                               << unidades({"0201", "0202", "0401"}, kCnpjPrefeitura) << "1";
        // A group without an entity of type 1: no condition on the organs; the units take
        // another entity's type and CNPJ.
        QTest::newRow("grupo sem tipo 1") << true << "20" << false << cabFundo << todosOrgaos
                                          << unidades(todasUnidades, kCnpjFundo) << "1";
        // Only organs and units with allocations.
        QTest::newRow("prefeitura, só com fichas") << false << "1" << true << cabPrefeitura
                                                   << QStringList{kOrgao02, kOrgao04}
                                                   << unidades({"0201", "0401"}, kCnpjPrefeitura) << "1";
        // The chamber's unit has no allocation: nothing new, status "3" though lines were copied.
        QTest::newRow("câmara, só com fichas") << false << "2" << true << cabecalho(kCnpjCamara, kCamara)
                                               << QStringList{kOrgao02, kOrgao04} << QStringList() << "3";
    }
    void orgaosEUnidades()
    {
        QFETCH(bool, grupo);
        QFETCH(QString, codigo);
        QFETCH(bool, relacionaFicha);
        QFETCH(QString, cab);
        QFETCH(QStringList, orgaos);
        QFETCH(QStringList, unidadesNovas);
        QFETCH(QString, statusUnidades);
        if (relacionaFicha)
            dm->Conexao.executa(QStringLiteral("insert into TCERS_PARAM (CAD_RELAC_FICHA, RUBZEROS) values ('S', '0')"));
        doCnpj(cab.left(14)); // each run reads its own entity's December files
        PainelGravador painel;
        QCOMPARE(executa(grupo, codigo, painel), ResultadoExportacao::Sucesso);
        // Header, the three previous records, the new ones: FINALIZADOR0000000005 for the city hall.
        COMPARA_ARQUIVO(saida("ORGAO.TXT"), arquivo(cab, kOrgaosAnteriores + orgaos));
        COMPARA_ARQUIVO(saida("UNIORCAM.TXT"), arquivo(cab, kUnidadesAnteriores + unidadesNovas));
        QCOMPARE(painel.statusDe("ORGAO.TXT"), QStringLiteral("1"));
        QCOMPARE(painel.statusDe("UNIORCAM.TXT"), statusUnidades);
        QVERIFY(painel.titulos.contains(QStringLiteral("2.1. ORGÃO ")));
        QVERIFY(painel.titulos.contains(QStringLiteral("2.2. UNIDADE ORÇAMENTÁRIA")));
    }

    // The programme classification family: codes to their digits and width, names as they
    // stand, the action type 02; each previous file's case.
    void programas_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("registros");

        // Header and trailer only: nothing copied. A code stored twice with two names
        // gives two records; 4 is written 04 (and sorts after 10 as text).
        QTest::newRow("FUNCAO") << "FUNCAO.TXT" << "2.3. FUNÇÃO"
                                << QStringList{"201610" + texto("SAÚDE", 80), "201610" + texto("SAÚDE PÚBLICA", 80),
                                               "201604" + texto("ADMINISTRAÇÃO", 80)};
        // An empty previous file: nothing copied, nothing subtracted.
        QTest::newRow("SUBFUNC") << "SUBFUNC.TXT" << "2.4. SUB FUNÇÃO"
                                 << QStringList{"2016122" + texto("ADMINISTRAÇÃO GERAL", 80),
                                                "2016301" + texto("ATENÇÃO BÁSICA", 80)};
        // No trailer in the previous file: its two records, counted as two.
        QTest::newRow("PROGRAMA") << "PROGRAMA.TXT" << "2.5. PROGRAMA"
                                  << QStringList{"20150001" + texto("GESTÃO", 80), "20150002" + texto("SAÚDE DA FAMÍLIA", 80),
                                                 "20160001" + texto("GESTÃO ADMINISTRATIVA", 80),
                                                 "20160012" + texto("PROGRAMA COM TRAÇO", 80)};
        // A previous line longer than 91 is cut; every new record ends in 02.
        QTest::newRow("PROJATIV") << "PROJATIV.TXT" << "2.7. PROJETO ATIVIDADE"
                                  << QStringList{"201502001" + texto("MANUTENÇÃO DA SECRETARIA", 80) + "02",
                                                 "201601001" + texto("CONSTRUÇÃO DE POSTO DE SAÚDE", 80) + "02",
                                                 "201602001" + texto("MANUTENÇÃO DA SECRETARIA", 80) + "02"};
    }
    void programas()
    {
        QFETCH(QString, nome);
        QFETCH(QString, titulo);
        QFETCH(QStringList, registros);
        PainelGravador painel;
        QCOMPARE(executa(false, "1", painel), ResultadoExportacao::Sucesso);
        COMPARA_ARQUIVO(saida(nome), arquivo(cabecalho(kCnpjPrefeitura, kPrefeitura), registros));
        QCOMPARE(painel.statusDe(nome), QStringLiteral("1"));
        QVERIFY(painel.titulos.contains(titulo));
    }

    // An empty code table: the copied records only, status "3".
    void tabelaVazia()
    {
        dm->Conexao.executa(QStringLiteral("delete from TABPROGRAMA"));
        PainelGravador painel;
        QCOMPARE(executa(false, "1", painel), ResultadoExportacao::Sucesso);
        COMPARA_ARQUIVO(saida("PROGRAMA.TXT"),
                        arquivo(cabecalho(kCnpjPrefeitura, kPrefeitura),
                                {"20150001" + texto("GESTÃO", 80), "20150002" + texto("SAÚDE DA FAMÍLIA", 80)}));
        QCOMPARE(painel.statusDe("PROGRAMA.TXT"), QStringLiteral("3"));
    }

    // The expense items by PARAM_RUBZEROS: an element used in two years, with a
    // sub-breakdown, unused elements once with the fiscal year, the level from CATEC itself.
    void rubrica_data()
    {
        QTest::addColumn<QString>("rubZeros"); // "-": no parameter row (the default "0")
        QTest::addColumn<QStringList>("elementos");
        const QStringList comZero{"031901101000000", "031901101010203", "033903000000000", "033903900000000"};
        QTest::newRow("sem parâmetro") << "-" << comZero;
        QTest::newRow("0") << "0" << comZero;
        // The last two characters of CATEC fall off when the text is cut to 15.
        QTest::newRow("000") << "000"
                             << QStringList{"000319011010000", "000319011010102", "000339030000000", "000339039000000"};
        QTest::newRow("vazio") << "" << comZero;
    }
    void rubrica()
    {
        QFETCH(QString, rubZeros);
        QFETCH(QStringList, elementos);
        if (rubZeros != QLatin1String("-"))
            dm->Conexao.executa(QStringLiteral("insert into TCERS_PARAM (RUBZEROS) values (?)"), {rubZeros});
        PainelGravador painel;
        QCOMPARE(executa(false, "1", painel), ResultadoExportacao::Sucesso);
        const QStringList registros{
            // The previous records, the one with FINALIZADOR in its name too.
            registroRubrica("2015", "031901101000000", kVencimentos, "A", "06"),
            registroRubrica("2015", "033903000000000", "MATERIAL PARA O FINALIZADOR DE OBRAS", "S", "05"),
            registroRubrica("2014", elementos.at(0), kVencimentos, "A", "06"),
            registroRubrica("2016", elementos.at(0), kVencimentos, "A", "06"),
            registroRubrica("2016", elementos.at(1), kVencimentos, "A", "00"),
            registroRubrica("2016", elementos.at(2), "MATERIAL DE CONSUMO", "S", "05"),
            registroRubrica("2016", elementos.at(3), kNomeLongo, "S", "05"),
        };
        COMPARA_ARQUIVO(saida("RUBRICA.txt"), arquivo(cabecalho(kCnpjPrefeitura, kPrefeitura), registros));
        QCOMPARE(painel.statusDe("RUBRICA.txt"), QStringLiteral("1"));
        QVERIFY(painel.titulos.contains(QStringLiteral("2.8. RÚBRICA ")));
    }

    // A missing previous file ends the run as interrupted (radiv-cli: exit code 4, not a
    // cancel): in the window its message, then the cancel message, as always; the
    // file begun is not left under its name, its row stays at "2" and no later file is
    // written.
    void anteriorAusente_data()
    {
        QTest::addColumn<QString>("anterior");
        QTest::addColumn<QString>("gerado");
        QTest::addColumn<QString>("seguinte");
        QTest::newRow("ORGAO") << "ORGAO.TXT" << "ORGAO.TXT" << "UNIORCAM.TXT";
        QTest::newRow("RUBRICA") << "RUBRICA.TXT" << "RUBRICA.txt" << "";
    }
    void anteriorAusente()
    {
        QFETCH(QString, anterior);
        QFETCH(QString, gerado);
        QFETCH(QString, seguinte);
        QVERIFY(QFile::remove(QDir(m_anterior->path()).filePath(anterior)));
        PainelGravador painel;
        QCOMPARE(executa(false, "1", painel), ResultadoExportacao::Interrompido);
        QCOMPARE(painel.textos(),
                 (QStringList{"Arquivo " + anterior + " não encontrado no diretório dos Arquivos Auxiliares!",
                              "Operação Cancelada pelo Usuário!"}));
        QCOMPARE(painel.mensagens.first().titulo, QStringLiteral("Erro"));
        QCOMPARE(painel.mensagens.first().icone, IconeMensagem::Erro);
        // Found missing before the first file: nothing written, nothing removed.
        QVERIFY(painel.status.isEmpty());
        QVERIFY(QDir(m_saida.path()).isEmpty());
        Q_UNUSED(gerado);
        Q_UNUSED(seguinte);
    }

    // A previous line that is no record of its table (too short, a year or code that is
    // not digits, a trailer that is not the last line) ends the run at its file, naming
    // the file, the line and what is wrong, exit 4 (never a user's cancel); the files
    // before it stay, the file begun is discarded.
    void linhaIlegivel_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QByteArray>("linha");
        QTest::addColumn<QString>("defeito");
        QTest::newRow("curta") << "PROJATIV.TXT" << QByteArray("201501001A\xc7\xc3O CURTA")
                               << "linha 3: a linha tem 19 caracteres e o registro precisa de pelo menos 91";
        QTest::newRow("letras no código") << "ORGAO.TXT" << QByteArray("20150A") + QByteArray(80, ' ')
                                          << "linha 3: o código (posições 5 a 6) não é um número: \"0A\"";
        QTest::newRow("letras no exercício") << "RUBRICA.TXT" << QByteArray("2O15") + QByteArray(128, '0')
                                             << "linha 3: o exercício (posições 1 a 4) não é um número: \"2O15\"";
        QTest::newRow("finalizador antes do fim") << "ORGAO.TXT" << QByteArray("FINALIZADOR0000000001")
                                                  << "linha 3: a linha tem 21 caracteres e o registro precisa de pelo menos 86";
    }
    void linhaIlegivel()
    {
        QFETCH(QString, nome);
        QFETCH(QByteArray, linha);
        QFETCH(QString, defeito);
        QFile f(anterior(nome));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QList<QByteArray> linhas = f.readAll().split('\n');
        f.close();
        linhas.insert(2, linha + '\r');
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(linhas.join('\n'));
        f.close();
        PainelGravador painel;
        QCOMPARE(executa(false, "1", painel), ResultadoExportacao::Interrompido);
        QCOMPARE(painel.textos(),
                 (QStringList{"Erro ao importar arquivo. O arquivo " + QFileInfo(anterior(nome)).fileName()
                                  + " do diretório dos Arquivos Auxiliares não pode ser lido na " + defeito + ".",
                              "Operação Cancelada pelo Usuário!"}));
        QVERIFY(QFile::exists(saida(QStringLiteral("EMPENHO.txt"))));
        QVERIFY(!QFile::exists(saida(nome)));
    }
};

QTEST_GUILESS_MAIN(TestTabelasCodigos)
#include "tst_TabelasCodigos.moc"
