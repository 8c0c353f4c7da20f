// Golden bytes of the cash accounts (CTA_DISP) and the operations file (CTA_OPER) on a
// small year: fixtures/siapc_contas.sql.
#include "BancoTeste.h"
#include "ComparaArquivo.h"
#include "PainelGravador.h"
#include "PastaAnterior.h"
#include "banco/BaseDados.h"
#include "texto/CodificacaoAnsi.h"
#include "demo/InstalacaoDemo.h"
#include "siapc/GeraArquivoTXT.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {
QString z(int n)
{
    return QString(n, QLatin1Char('0'));
}

// The header is 118 characters wide: 14 of CNPJ, three dates of 8 and the name padded to 80. The
// end date stands twice, and `contas` cuts the header out again by that width. A name over 80
// characters would not be cut, so it would shift the layout.
QString cabecalho(const QString &cnpj, const QString &fim, const QString &nome)
{
    return cnpj + QStringLiteral("01012016") + fim + fim + nome + QString(80 - nome.size(), QLatin1Char(' '));
}
// 2016 is a leap year, so its first bimester ends on 29/02.
const QString kPrefeitura = cabecalho("87612826000110", "29022016", QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO"));

// Each record ends in CR LF but the trailer has no line end. The trailer counts the records alone,
// without the header, in ten digits: four records give FINALIZADOR0000000004.
QByteArray arquivo(const QString &cab, const QStringList &registros)
{
    QString t = cab + QStringLiteral("\r\n");
    for (const QString &r : registros)
        t += r + QStringLiteral("\r\n");
    t += QStringLiteral("FINALIZADOR") + QStringLiteral("%1").arg(registros.size(), 10, 10, QLatin1Char('0'));
    // Converted only here, at the end, so that the widths above are counted in characters and an
    // accented letter takes one place of the padding.
    return ParaAnsi(t);
}

// CTA_DISP: court account (20), budget unit (4), resource (4), bank (5), branch (5),
// account number (20), kind, entity classification.
QString conta(const QString &contaTce, const QString &unidade, const QString &recurso, const QString &banco,
              const QString &agencia, const QString &numero, const QString &tipo, const QString &classif)
{
    // Five zeros bring the 15 digits of `contaTce` to the 20 of the field, and a whole record has
    // 60 characters. Only the account number is padded, by `numero`; the other arguments must come
    // in their full width, since nothing here checks them.
    return z(5) + contaTce + unidade + recurso + banco + agencia + numero + tipo + classif;
}
// Zeros go on the left and a final X stays: "12345X" becomes 14 zeros and 12345X. More than 20
// characters would pass uncut.
QString numero(const QString &digitos)
{
    return z(20 - int(digitos.size())) + digitos;
}

// The city hall's accounts in the order of its own codes: the empty code, 1.1.1 (both of
// kind 4), cash 3111, bank 3112. DESCON.CONTA, resources by link.
const QString kDepositos = conta("111110200000000", "0401", "1001", "00748", "00002", numero("88888"), "4", "1");
// The one account of these four whose resource and number stay the same in every parameter case
// below.
const QString kVinculada = conta("111115000000000", "0401", "1090", "00104", "00001", numero("77777"), "4", "1");
const QString kCaixa = conta("111110100000000", "0401", "1001", "00000", "00000", numero("1"), "1", "1");
const QString kBanco = conta("111110600000000", "0401", "1040", "00041", "01234", numero("12345X"), "2", "1");
// Moved in March only: from the second bimester on.
const QString kAplicacao = conta("111111900000000", "0401", "4500", "00001", "03456", numero("555X"), "3", "1");
} // namespace

class TestContasDisponiveis : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_anterior;
    // Held by pointer so that `init` can replace it: the old folder is deleted with its object,
    // and no row finds a file left by the one before, which the check for an absent CTA_OPER.txt
    // relies on.
    std::unique_ptr<QTemporaryDir> m_saida;

    // Valid only once `init` has run, as `m_saida` is null until then.
    QString saida(const QString &nome) const { return QDir(m_saida->path()).filePath(nome); }

private Q_SLOTS:
    // The previous year's December files the run reads, without records.
    void initTestCase()
    {
        // A first year's folder: the runs are of entities of several CNPJs.
        QVERIFY(CriaPastaAnteriorVazia(m_anterior.path()));
    }
    void init()
    {
        m_saida = std::make_unique<QTemporaryDir>();
        BANCO_TESTE_INIT("siapc_contas.sql");
    }
    void cleanup()
    {
        BANCO_TESTE_CLEANUP();
    }

    void contas_data()
    {
        // Pasted as it is into the insert, so it must be two quoted SQL values with a comma
        // between them.
        QTest::addColumn<QString>("parametros"); // SIAPC and CTA_DISP of TCERS_PARAM; empty: no row
        QTest::addColumn<bool>("grupo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("bimestre");
        QTest::addColumn<QByteArray>("contas");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("operacoes"); // CTA_OPER.txt written

        QTest::newRow("sem parâmetros: CONTA, vínculos")
            << QString() << false << "1" << 1 << arquivo(kPrefeitura, {kDepositos, kVinculada, kCaixa, kBanco}) << "1"
            << true;

        // With 'F' the resources 1001 and 1040 become 0001 and 0040 while 1090 stays; with 'R' the
        // account numbers are those of the case without parameters.
        QTest::newRow("CTA_DISP R: CONTA; SIAPC F: fontes")
            << "'F', 'R'" << false << "1" << 1
            << arquivo(kPrefeitura,
                       {conta("111110200000000", "0401", "0001", "00748", "00002", numero("88888"), "4", "1"),
                        conta("111115000000000", "0401", "1090", "00104", "00001", numero("77777"), "4", "1"),
                        conta("111110100000000", "0401", "0001", "00000", "00000", numero("1"), "1", "1"),
                        conta("111110600000000", "0401", "0040", "00041", "01234", numero("12345X"), "2", "1")})
            << "1" << true;

        // With 'C' the deposits and cash accounts get a number of 20 zeros and the bank account
        // 00123. The period now ends on 30/04, which brings in the account moved in March.
        QTest::newRow("CTA_DISP C: CONTAC; segundo bimestre")
            << "'V', 'C'" << false << "1" << 2
            << arquivo(cabecalho("87612826000110", "30042016", "PREFEITURA MUNICIPAL DE SÃO JOÃO"),
                       {conta("111110200000000", "0401", "1001", "00748", "00002", z(20), "4", "1"),
                        conta("111115000000000", "0401", "1090", "00104", "00001", numero("77777"), "4", "1"),
                        conta("111110100000000", "0401", "1001", "00000", "00000", z(20), "1", "1"),
                        conta("111110600000000", "0401", "1040", "00041", "01234", numero("00123"), "2", "1"),
                        kAplicacao})
            << "1" << true;

        // The fund (TIPO 8) is of classification 3; its account comes in the order of the
        // entities' own codes.
        QTest::newRow("grupo: prefeitura e fundo")
            << QString() << true << "10" << 1
            << arquivo(kPrefeitura,
                       {kDepositos, kVinculada, kCaixa, kBanco,
                        conta("111110600000000", "1201", "1050", "00041", "00300", numero("30303"), "2", "3")})
            << "1" << true;

        // A missing unit is written 0000, and the classification is 1, as for the city hall.
        QTest::newRow("autarquia (TIPO 5) sem unidade")
            << QString() << false << "4" << 1
            << arquivo(cabecalho("22333444000155", "29022016", "AUTARQUIA DE ÁGUA E ESGOTO"),
                       {conta("111110600000000", "0000", "1001", "00104", "00400", numero("40404"), "2", "1")})
            << "1" << true;

        // The chamber's account is of classification 2, and this is the only case that expects no
        // operations file.
        QTest::newRow("câmara (TIPO 2): sem CTA_OPER")
            << QString() << false << "2" << 1
            << arquivo(cabecalho("01234567000189", "29022016", "CÂMARA MUNICIPAL DE SÃO JOÃO"),
                       {conta("111110600000000", "0101", "1001", "00748", "00200", numero("20202"), "2", "2")})
            << "1" << false;

        // The file is still written, with a header and a trailer of zero records, but its status
        // is 3 instead of 1.
        QTest::newRow("entidade sem contas")
            << QString() << false << "5" << 1 << arquivo(cabecalho("33444555000166", "29022016", "CONSÓRCIO SEM CONTAS"), {})
            << "3" << true;
    }
    void contas()
    {
        QFETCH(QString, parametros);
        QFETCH(bool, grupo);
        QFETCH(QString, codigo);
        QFETCH(int, bimestre);
        QFETCH(QByteArray, contas);
        QFETCH(QString, status);
        QFETCH(bool, operacoes);
        // "'F', 'R'" gives values ('F', 'R', 'N', '0'). It must be inserted before the run starts,
        // or the run would not see the choices.
        if (!parametros.isEmpty())
            dm->Conexao.executa(QStringLiteral("insert into TCERS_PARAM (SIAPC, CTA_DISP, CAD_RELAC_FICHA, RUBZEROS) "
                                               "values (%1, 'N', '0')")
                                    .arg(parametros));

        PainelGravador painel;
        GeraArquivoTXT run(painel, ParametrosTeste());
        EscolhasSiapc escolhas;
        escolhas.Bimestre = bimestre;
        escolhas.PorGrupo = grupo;
        (grupo ? escolhas.Grupo : escolhas.Empresa) = codigo;
        escolhas.Caminho = m_saida->path();
        escolhas.CaminhoAnt = m_anterior.path();
        run.Executa(escolhas);

        COMPARA_ARQUIVO(saida("CTA_DISP.txt"), contas);
        QCOMPARE(painel.statusDe("CTA_DISP.txt"), status);
        QVERIFY(painel.titulos.contains(QStringLiteral("3.1. ELENCO DE DISPONIBILIDADES ")));

        // The operations file: header and trailer only, its status that of the accounts.
        QCOMPARE(QFileInfo::exists(saida("CTA_OPER.txt")), operacoes);
        if (operacoes) {
            // The first 118 bytes are the header, one byte per character in ANSI. They are decoded
            // because `arquivo` encodes its text again. If the widths in `cabecalho` change, this
            // number must follow.
            COMPARA_ARQUIVO(saida("CTA_OPER.txt"), arquivo(DeAnsi(contas.left(118)), {}));
            QCOMPARE(painel.statusDe("CTA_OPER.txt"), status);
            QVERIFY(painel.titulos.contains(QStringLiteral("3.2. OPERAÇÕES ")));
        } else {
            // The panel must not have been told of the file either: an absent file with a status
            // would fail here.
            QCOMPARE(painel.statusDe("CTA_OPER.txt"), QString());
        }
    }
};

// Runs without a graphical session. The .moc include below is needed because the Q_OBJECT class is
// declared in a .cpp file.
QTEST_GUILESS_MAIN(TestContasDisponiveis)
#include "tst_ContasDisponiveis.moc"
