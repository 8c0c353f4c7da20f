// Golden bytes of the expense balance (BAL_DESP) and the decrees (DECRETO) on a small
// year: fixtures/siapc_balanco_despesa.sql.
#include "BancoTeste.h"
#include "ComparaArquivo.h"
#include "PainelGravador.h"
#include "PastaAnterior.h"
#include "banco/BaseDados.h"
#include "texto/CodificacaoAnsi.h"
#include "siapc/GeraArquivoTXT.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

namespace {
QString b(int n)
{
    return QString(n, QLatin1Char(' '));
}
QString z(int n)
{
    return QString(n, QLatin1Char('0'));
}
// An amount in cents as the thirteen digits of the file.
QString v(qint64 centavos)
{
    return QStringLiteral("%1").arg(centavos, 13, 10, QLatin1Char('0'));
}
QString texto(const QString &t, int n)
{
    return t + b(n - int(t.size()));
}

const QString kPrefeitura = QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO");
const QString kCamara = QStringLiteral("CÂMARA MUNICIPAL DE SÃO JOÃO");

QString cabecalho(const QString &cnpj, const QString &inicio, const QString &fim, const QString &nome)
{
    return cnpj + inicio + fim + fim + texto(nome, 80);
}

QByteArray arquivo(const QString &cabecalhoArq, const QStringList &registros)
{
    QString t = cabecalhoArq + QStringLiteral("\r\n");
    for (const QString &r : registros)
        t += r + QStringLiteral("\r\n");
    t += QStringLiteral("FINALIZADOR") + QStringLiteral("%1").arg(registros.size(), 10, 10, QLatin1Char('0'));
    return ParaAnsi(t);
}

// BAL_DESP: the keys (organ .. resource, 31 characters), then the amounts in cents.
struct Saldos {
    qint64 dotacao = 0, suplementar = 0, especial = 0, extraordinario = 0, reducao = 0, remanejaEntrada = 0,
           remanejaSaida = 0, empenhado = 0, liquidado = 0, pago = 0;
};
QString balDesp(const QString &chaves, const Saldos &s)
{
    return chaves + v(s.dotacao) + z(13) + v(s.suplementar) + v(s.especial) + v(s.extraordinario) + v(s.reducao)
           + v(s.remanejaEntrada) + v(s.remanejaSaida) + v(s.empenhado) + v(s.liquidado) + v(s.pago) + z(39);
}

// Allocations 1 and 2 (and the extra-budgetary 3) share these keys.
const QString kChaveOrdinaria = QStringLiteral("05" "01" "10" "301" "0001" "000" "02001" "339030" "1040");
const QString kChaveEspecial = QStringLiteral("05" "01" "10" "301" "0001" "000" "02002" "339039" "1040");
const QString kChaveExtraordinaria = QStringLiteral("05" "01" "06" "182" "0005" "000" "01001" "339039" "1040");
const QString kChaveCamara = QStringLiteral("01" "01" "01" "031" "0001" "000" "02001" "319011" "1001");
const QString kChaveCamaraSemDotacao = QStringLiteral("01" "01" "01" "031" "0001" "000" "02003" "319011" "1001");

// Initial values 10000 + 5000; supplementary 1000 + 80 (a movement of the bimester under a
// decree of March); the extra-budgetary allocation's 700; the reduction of 1500; transfers
// 400 and 250; committed 3000 - 200; settled 1200; paid 700 (not the payment of 1 January).
const QString kOrdinaria = balDesp(kChaveOrdinaria, {1500000, 108000, 0, 70000, 150000, 40000, 25000, 280000,
                                                     120000, 70000});
const QString kEspecial = balDesp(kChaveEspecial, {0, 30000, 200000});
const QString kExtraordinaria = balDesp(kChaveExtraordinaria, {0, 60000});
// A negative initial value written as its absolute value.
const QString kCamaraBal = balDesp(kChaveCamara, {10000, 12000, 0, 0, 250000, 0, 0, 40000});
// A null initial value: thirteen zeros.
const QString kCamaraSemDotacao = balDesp(kChaveCamaraSemDotacao, {});

// DECRETO: law, law date, decree, decree date, added, reduced, kind of credit, funding.
QString decreto(const QString &lei, const QString &dataLei, const QString &numero, const QString &data,
                qint64 credito, qint64 debito, const QString &tipo, const QString &recurso)
{
    return texto(lei, 20) + dataLei + texto(numero, 20) + data + v(credito) + v(debito) + tipo + recurso;
}
const QString kDec10a = decreto("LEI 100/2015", "15122015", "10/2016", "10012016", 100000, 0, "1", "5");
const QString kDec10b = decreto("LEI 100/2015", "15122015", "10/2016", "10012016", 0, 150000, "1", "5");
const QString kDec11a = decreto("LEI 101/2016", "05012016", "11/2016", "20012016", 200000, 0, "2", "2");
const QString kDec11b = decreto("LEI 101/2016", "05012016", "11/2016", "20012016", 30000, 0, "2", "6");
// The extra-budgetary allocation without initial value, an ordinary credit: kind 1.
const QString kDec12a = decreto("LEI 102/2016", "28012016", "12/2016", "01022016", 70000, 0, "1", "5");
const QString kDec12b = decreto("LEI 102/2016", "28012016", "12/2016", "01022016", 60000, 0, "3", "1");
// No law date: day zero of the date arithmetic.
const QString kDec15a = decreto("LEI 103/2016", "30121899", "15/2016", "15022016", 0, 250000, "1", "6");
const QString kDec15b = decreto("LEI 103/2016", "30121899", "15/2016", "15022016", 12000, 0, "1", "3");

// The decrees file is ordered by decree only: the movements of one decree may come in
// any order, so records of the same decree (columns 29-48) are compared sorted.
QByteArray ordenaEmpates(const QByteArray &conteudo)
{
    QList<QByteArray> linhas = conteudo.split('\n');
    for (qsizetype i = 1; i + 1 < linhas.size();) {
        qsizetype j = i;
        while (j + 1 < linhas.size() - 1 && linhas.at(j + 1).mid(28, 20) == linhas.at(i).mid(28, 20))
            ++j;
        std::sort(linhas.begin() + i, linhas.begin() + j + 1);
        i = j + 1;
    }
    return linhas.join('\n');
}
} // namespace

class TestBalancoDespesa : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_saida;
    QTemporaryDir m_anterior;

    ResultadoExportacao executa(bool grupo, const QString &codigo, int bimestre, PainelGravador &painel)
    {
        GeraArquivoTXT run(painel, ParametrosTeste());
        EscolhasSiapc escolhas;
        escolhas.Bimestre = bimestre;
        escolhas.PorGrupo = grupo;
        (grupo ? escolhas.Grupo : escolhas.Empresa) = codigo;
        escolhas.Caminho = m_saida.path();
        escolhas.CaminhoAnt = m_anterior.path();
        return run.Executa(escolhas);
    }
    QString saida(const QString &nome) const { return QDir(m_saida.path()).filePath(nome); }
    // The detail records of a written file (header and trailer left out).
    QStringList registros(const QString &nome) const
    {
        QStringList linhas = DeAnsi(LeArquivo(saida(nome))).split(QStringLiteral("\r\n"));
        return linhas.mid(1, linhas.size() - 2);
    }

private Q_SLOTS:
    // The previous year's December files the prior-period files read, empty.
    void initTestCase()
    {
        QVERIFY(CriaPastaAnteriorVazia(m_anterior.path()));
    }
    void init()
    {
        BANCO_TESTE_INIT("siapc_balanco_despesa.sql");
    }
    void cleanup()
    {
        BANCO_TESTE_CLEANUP();
    }

    void arquivos_data()
    {
        QTest::addColumn<bool>("grupo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QByteArray>("balanco");
        QTest::addColumn<QByteArray>("decretos");

        const QString cabPrefeitura = cabecalho("87612826000110", "01012016", "29022016", kPrefeitura);
        QTest::newRow("prefeitura") << false << "1"
                                    << arquivo(cabPrefeitura, {kExtraordinaria, kOrdinaria, kEspecial})
                                    << arquivo(cabPrefeitura, {kDec10a, kDec10b, kDec11a, kDec11b, kDec12a, kDec12b});

        const QString cabCamara = cabecalho("01234567000189", "01012016", "29022016", kCamara);
        QTest::newRow("câmara") << false << "2" << arquivo(cabCamara, {kCamaraBal, kCamaraSemDotacao})
                                << arquivo(cabCamara, {kDec15a, kDec15b});

        QTest::newRow("grupo")
            << true << "10"
            << arquivo(cabPrefeitura, {kCamaraBal, kCamaraSemDotacao, kExtraordinaria, kOrdinaria, kEspecial})
            << arquivo(cabPrefeitura,
                       {kDec10a, kDec10b, kDec11a, kDec11b, kDec12a, kDec12b, kDec15a, kDec15b});
    }
    void arquivos()
    {
        QFETCH(bool, grupo);
        QFETCH(QString, codigo);
        QFETCH(QByteArray, balanco);
        QFETCH(QByteArray, decretos);
        PainelGravador painel;
        QCOMPARE(executa(grupo, codigo, 1, painel), ResultadoExportacao::Sucesso);
        COMPARA_ARQUIVO(saida("BAL_DESP.txt"), balanco);
        const QString diferenca = DiferencaBytes(ordenaEmpates(LeArquivo(saida("DECRETO.txt"))), ordenaEmpates(decretos));
        QVERIFY2(diferenca.isEmpty(), qPrintable(diferenca));
        QCOMPARE(painel.statusDe("BAL_DESP.txt"), QStringLiteral("1"));
        QCOMPARE(painel.statusDe("DECRETO.txt"), QStringLiteral("1"));
        QVERIFY(painel.titulos.contains(QStringLiteral("1.6. BALANCETE DA DESPESA ")));
        QVERIFY(painel.titulos.contains(QStringLiteral("1.7. DECRETO ")));
    }

    // The period starts on 1 January of the year exported: a later year's balance leaves
    // out the movements of the year before (the payments strictly after 1 January).
    void periodoComecaNoAnoExportado()
    {
        const char *const comandos[] = {
            "update CADCLI set MEXER = '2017'",
            "insert into DESALD (FICHA, DTLAN, IE, VALOR) values (1, '2017-01-10', 1, 111.00)",
            "insert into RATEIO_PAGAMENTO (PKEMP, NEMPG, ORDPGSEQ, NUMSUB, DTLAN, VALOR, CONTA) "
            "values (1, 1, 3, 1, '2017-01-01', 5.00, '1')",
            "insert into RATEIO_PAGAMENTO (PKEMP, NEMPG, ORDPGSEQ, NUMSUB, DTLAN, VALOR, CONTA) "
            "values (1, 1, 4, 1, '2017-01-02', 7.00, '1')",
        };
        for (const char *c : comandos)
            dm->Conexao.executa(QString::fromLatin1(c));
        PainelGravador painel;
        QCOMPARE(executa(false, "1", 1, painel), ResultadoExportacao::Sucesso);
        const QStringList r = registros(QStringLiteral("BAL_DESP.txt"));
        QCOMPARE(r.size(), 3);
        QCOMPARE(r.at(1), balDesp(kChaveOrdinaria, {1500000, 11100, 0, 0, 0, 0, 0, 0, 0, 700}));
    }

    // The movements count per allocation key, compared as the database compares texts:
    // an allocation of another entity with the same keys (its source with a trailing blank)
    // adds its commitment, settlement and payment to the city hall's record; a movement or
    // an allocation with a null key part matches nothing.
    void chavesComoNoBanco()
    {
        const char *const comandos[] = {
            "insert into DESDIS (FICHA, EMPRESA, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, "
            "GRUPO, MODALIDADE, ELEMENTO, VINGRUPO, VINCODIGO, FONCODIGO, EXTRA, CREDITO, DOTAC) values (8, 2, '05', "
            "'01', '10', '301', '0001', '2001', '3', '3', '90', '30', '001', '040', '1 ', 'N', 'OR', 0.00)",
            "insert into DESDIS (FICHA, EMPRESA, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, "
            "GRUPO, MODALIDADE, ELEMENTO, VINGRUPO, VINCODIGO, FONCODIGO, EXTRA, CREDITO, DOTAC) values (9, 1, '05', "
            "'01', '10', '301', '0001', '2009', null, '3', '90', '30', '001', '040', '1', 'N', 'OR', 10.00)",
            "insert into DESPES (PKEMP, NEMPG, FICHA, EMPRESA, DATAE, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, "
            "VINGRUPO, VINCODIGO, REFORCO) values (7, 7, 8, 2, '2016-01-18', 60.00, '3', '3', '90', '30', '001', "
            "'040', 'N')",
            "insert into DESLIQ (PKEMP, NUMSUB, DATAE, VADEM) values (7, 1, '2016-01-19', 25.00)",
            "insert into RATEIO_PAGAMENTO (PKEMP, NEMPG, ORDPGSEQ, NUMSUB, DTLAN, VALOR, CONTA) "
            "values (7, 7, 1, 1, '2016-01-26', 10.00, '1')",
            "insert into DESPES (PKEMP, NEMPG, FICHA, EMPRESA, DATAE, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, "
            "VINGRUPO, VINCODIGO, REFORCO) values (8, 8, 1, 1, '2016-01-18', 33.00, '3', '3', '90', '30', '001', "
            "null, 'N')",
            "insert into DESPES (PKEMP, NEMPG, FICHA, EMPRESA, DATAE, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, "
            "VINGRUPO, VINCODIGO, REFORCO) values (9, 9, 9, 1, '2016-01-18', 44.00, null, '3', '90', '30', '001', "
            "'040', 'N')",
        };
        for (const char *c : comandos)
            dm->Conexao.executa(QString::fromLatin1(c));
        PainelGravador painel;
        QCOMPARE(executa(false, "1", 1, painel), ResultadoExportacao::Sucesso);
        const QStringList r = registros(QStringLiteral("BAL_DESP.txt"));
        QCOMPARE(r.size(), 4);
        QCOMPARE(r.at(1), balDesp(kChaveOrdinaria, {1500000, 108000, 0, 70000, 150000, 40000, 25000, 286000,
                                                    122500, 71000}));
        // The allocation without a category: its initial value, no movement.
        QCOMPARE(r.at(3).mid(31, 13), v(1000));
        QCOMPARE(r.at(3).mid(135, 39), v(0) + v(0) + v(0));
    }

    // The next bimester takes the decrees of March with every movement under them.
    void bimestreSeguinteIncluiOsDecretosPosteriores()
    {
        PainelGravador painel;
        QCOMPARE(executa(false, "1", 2, painel), ResultadoExportacao::Sucesso);
        const QStringList d = registros(QStringLiteral("DECRETO.txt"));
        QCOMPARE(d.size(), 8);
        QCOMPARE(d.at(6), decreto("LEI 102/2016", "28012016", "13/2016", "05032016", 5000, 0, "1", "1"));
        QCOMPARE(d.at(7), decreto("LEI 102/2016", "28012016", "14/2016", "01032016", 8000, 0, "1", "3"));
        // The movement of 5 March now counts as supplementary.
        QCOMPARE(registros(QStringLiteral("BAL_DESP.txt")).at(1).mid(57, 13), v(113000));
    }

    // Nothing in the period: header and trailer only, status "3".
    void semMovimento()
    {
        dm->Conexao.executa(QStringLiteral("delete from DESALD"));
        dm->Conexao.executa(QStringLiteral("delete from DESDIS"));
        PainelGravador painel;
        executa(false, "1", 1, painel);
        const QString cab = cabecalho("87612826000110", "01012016", "29022016", kPrefeitura);
        COMPARA_ARQUIVO(saida("BAL_DESP.txt"), arquivo(cab, {}));
        COMPARA_ARQUIVO(saida("DECRETO.txt"), arquivo(cab, {}));
        QCOMPARE(painel.statusDe("BAL_DESP.txt"), QStringLiteral("3"));
        QCOMPARE(painel.statusDe("DECRETO.txt"), QStringLiteral("3"));
    }
};

QTEST_GUILESS_MAIN(TestBalancoDespesa)
#include "tst_BalancoDespesa.moc"
