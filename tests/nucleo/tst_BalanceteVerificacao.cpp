// Golden bytes of the trial balance (BAL_VER) for an entity and for a group on a small
// year: fixtures/siapc_balancete.sql.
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

namespace {
QString b(int n)
{
    return QString(n, QLatin1Char(' '));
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

QByteArray arquivo(const QString &fim, const QStringList &registros)
{
    QString t = QStringLiteral("87612826000110") + QStringLiteral("01012016") + fim + fim + texto(kPrefeitura, 80)
                + QStringLiteral("\r\n");
    for (const QString &r : registros)
        t += r + QStringLiteral("\r\n");
    t += QStringLiteral("FINALIZADOR") + QStringLiteral("%1").arg(registros.size(), 10, 10, QLatin1Char('0'));
    return ParaAnsi(t);
}

// An account of the chart as the record writes it: title, type, level, posting flag, group.
struct Conta {
    QString balco, titulo, tipo, nivel, lancamento, grupo;
};
const Conta kCaixa{"111110000000000", "CAIXA E EQUIVALENTES DE CAIXA", "S", "05", "N", "1"};
const Conta kBanco{"111111901000000", "BANCOS CONTA MOVIMENTO", "A", "07", "S", "1"};
// The line break of the title removed.
const Conta kObrigacoes{"211110000000000", "OBRIGAÇÕES TRABALHISTAS A PAGAR", "S", "05", "N", "2"};
const Conta kDdr{"821110000000000", "DISPONIBILIDADE POR DESTINAÇÃO DE RECURSOS", "S", "05", "N", "8"};
const Conta kDdrComprometida{"821110100000000", "DDR COMPROMETIDA POR EMPENHO", "A", "06", "S", "8"};

// Balances in cents: previous debtor and creditor, debits, credits, current debtor and creditor.
QString balVer(const Conta &c, const QString &uniorcam, const QList<qint64> &s, const QString &indicador,
               const QString &recurso)
{
    QString r = QStringLiteral("00000") + c.balco + uniorcam;
    for (qint64 x : s)
        r += v(x);
    return r + texto(c.titulo, 148) + c.tipo + c.nivel + QLatin1Char(' ') + c.lancamento + c.grupo + indicador
           + recurso;
}
} // namespace

class TestBalanceteVerificacao : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_saida;
    QTemporaryDir m_anterior;

    ResultadoExportacao executa(bool grupo, int bimestre, PainelGravador &painel)
    {
        GeraArquivoTXT run(painel, ParametrosTeste());
        EscolhasSiapc escolhas;
        escolhas.Bimestre = bimestre;
        escolhas.PorGrupo = grupo;
        (grupo ? escolhas.Grupo : escolhas.Empresa) = grupo ? QStringLiteral("10") : QStringLiteral("1");
        escolhas.Caminho = m_saida.path();
        escolhas.CaminhoAnt = m_anterior.path();
        return run.Executa(escolhas);
    }
    QString saida(const QString &nome) const { return QDir(m_saida.path()).filePath(nome); }

private Q_SLOTS:
    // The previous year's December files the prior-period files read, empty.
    void initTestCase()
    {
        QVERIFY(CriaPastaAnteriorVazia(m_anterior.path()));
    }
    void init()
    {
        BANCO_TESTE_INIT("siapc_balancete.sql");
    }
    void cleanup()
    {
        BANCO_TESTE_CLEANUP();
    }

    void terceiroBimestre_data()
    {
        QTest::addColumn<bool>("grupo");
        QTest::addColumn<QByteArray>("esperado");

        // The entity: cumulative from January, January's opening balances, positive and
        // negative balances not netted; the control accounts 82111... from the monthly
        // balances with resource "0001". The records come in the order of the union.
        QTest::newRow("entidade") << false
                                  << arquivo("30062016",
                                             {
                                                 balVer(kCaixa, "0000", {50000, 0, 10000, 5000, 55000, 0}, " ", "0000"),
                                                 balVer(kObrigacoes, "0000", {0, 100000, 30000, 20000, 0, 90000}, "P",
                                                        "0000"),
                                                 balVer(kDdr, "0000", {0, 0, 20000, 100000, 0, 80000}, "F", "0001"),
                                                 balVer(kBanco, "0101", {10000, 3000, 7500, 7500, 10000, 3000}, "F",
                                                        "0000"),
                                                 balVer(kDdrComprometida, "0101", {0, 0, 0, 30000, 0, 30000}, "F",
                                                        "0001"),
                                             });

        // The group: May's opening balances and the movement of May and June, netted per
        // budget unit over the group's entities; 8211101 from the daily entries, one record
        // per entity, source and indicator; ordered by account, resource and budget unit.
        QTest::newRow("grupo") << true
                               << arquivo("30062016",
                                          {
                                              balVer(kCaixa, "0000", {0, 0, 0, 5000, 75000, 0}, " ", "0000"),
                                              balVer(kBanco, "0101", {9000, 0, 2500, 4500, 7000, 0}, "F", "0000"),
                                              balVer(kBanco, "0201", {0, 0, 500, 0, 1500, 0}, "F", "0000"),
                                              balVer(kObrigacoes, "0000", {0, 0, 30000, 0, 0, 90000}, "P", "0000"),
                                              balVer(kDdr, "0000", {0, 0, 20000, 0, 0, 80000}, "F", "0000"),
                                              balVer(kDdrComprometida, "0101", {0, 0, 5000, 0, 5000, 0}, "F", "0000"),
                                              balVer(kDdrComprometida, "0101", {0, 50000, 10000, 30000, 0, 70000}, "F",
                                                     "0040"),
                                              balVer(kDdrComprometida, "0201", {8000, 0, 0, 2000, 6000, 0}, "F",
                                                     "0040"),
                                          });
    }
    void terceiroBimestre()
    {
        QFETCH(bool, grupo);
        QFETCH(QByteArray, esperado);
        PainelGravador painel;
        QCOMPARE(executa(grupo, 3, painel), ResultadoExportacao::Sucesso);
        COMPARA_ARQUIVO(saida("BAL_VER.txt"), esperado);
        QCOMPARE(painel.statusDe("BAL_VER.txt"), QStringLiteral("1"));
        QVERIFY(painel.titulos.contains(QStringLiteral("1.8. BALANCETE DE VERIFICAÇÃO SEM ENCERRAMENTO ")));
    }

    // January's opening balances of +100.00 and -30.00 for one indicator: not netted for
    // an entity, netted for a group.
    void saldosDeJaneiro_data()
    {
        QTest::addColumn<bool>("grupo");
        QTest::addColumn<QString>("anterior");
        QTest::newRow("entidade") << false << v(10000) + v(3000);
        QTest::newRow("grupo") << true << v(7000) + v(0);
    }
    void saldosDeJaneiro()
    {
        QFETCH(bool, grupo);
        QFETCH(QString, anterior);
        PainelGravador painel;
        QCOMPARE(executa(grupo, 1, painel), ResultadoExportacao::Sucesso);
        const QStringList linhas = DeAnsi(LeArquivo(saida("BAL_VER.txt"))).split(QStringLiteral("\r\n"));
        QString banco;
        for (const QString &l : linhas)
            if (l.startsWith(QStringLiteral("00000") + kBanco.balco + QStringLiteral("0101")))
                banco = l;
        QVERIFY2(!banco.isEmpty(), "no record of the bank account");
        QCOMPARE(banco.size(), 261);
        QCOMPARE(banco.mid(24, 26), anterior);
    }

    // Nothing in the period: header and trailer only, status "3".
    void semSaldos()
    {
        dm->Conexao.executa(QStringLiteral("delete from CONPLA_TCE_MES"));
        dm->Conexao.executa(QStringLiteral("delete from CONDIA_TCE"));
        PainelGravador painel;
        executa(true, 3, painel);
        COMPARA_ARQUIVO(saida("BAL_VER.txt"), arquivo("30062016", {}));
        QCOMPARE(painel.statusDe("BAL_VER.txt"), QStringLiteral("3"));
    }
};

QTEST_GUILESS_MAIN(TestBalanceteVerificacao)
#include "tst_BalanceteVerificacao.moc"
