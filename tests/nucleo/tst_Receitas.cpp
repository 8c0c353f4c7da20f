// Golden bytes of the revenue balance (BAL_REC) and the revenue (RECEITA) on a small year:
// fixtures/siapc_receita.sql.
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
#include <array>

namespace {
QString z(int n)
{
    return QString(n, QLatin1Char('0'));
}
QString texto(const QString &t, int n)
{
    return t + QString(n - int(t.size()), QLatin1Char(' '));
}
// The digits of a dotted code, left-padded with zeros to 20.
QString codigo(const QString &pontuado)
{
    const QString d = QString(pontuado).remove(QLatin1Char('.'));
    return z(20 - int(d.size())) + d;
}
// An amount in cents in n digits, without sign.
QString valor(qint64 centavos, int n)
{
    return QStringLiteral("%1").arg(centavos < 0 ? -centavos : centavos, n, 10, QLatin1Char('0'));
}
// A signed amount of 13: "-" and twelve digits below zero.
QString comSinal(qint64 centavos)
{
    return centavos < 0 ? QLatin1Char('-') + valor(centavos, 12) : valor(centavos, 13);
}

const QString kPrefeitura = QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO");

QString cabecalho(const QString &fim)
{
    return QStringLiteral("87612826000110") + QStringLiteral("01012016") + fim + fim + texto(kPrefeitura, 80);
}

QByteArray arquivo(const QString &cabecalhoArq, const QStringList &registros)
{
    QString t = cabecalhoArq + QStringLiteral("\r\n");
    for (const QString &r : registros)
        t += r + QStringLiteral("\r\n");
    t += QStringLiteral("FINALIZADOR") + QStringLiteral("%1").arg(registros.size(), 10, 10, QLatin1Char('0'));
    return ParaAnsi(t);
}

// The resource of an analytical code with PARAM_SIAPC "V" (third character of VINGRUPO and
// VINCODIGO) and "F" (FONCODIGO).
struct Recurso {
    const char *v;
    const char *f;
};
const Recurso kSemRecurso{"0000", "0000"};

// ---- BAL_REC: code, court revenue type, initial budget, collected, resource, name, type,
// level, deduction class, updated budget.
struct BalRec {
    const char *codigo;
    const char *tipoTce;
    qint64 orcada, realizada;
    Recurso recurso;
    const char *nome;
    const char *tipo;
    const char *nivel;
    const char *classe;
    qint64 atualizada;
};

QString balRec(const BalRec &r, bool fonte)
{
    return codigo(QString::fromLatin1(r.codigo)) + r.tipoTce + comSinal(r.orcada) + comSinal(r.realizada)
           + (fonte ? r.recurso.f : r.recurso.v) + texto(QString::fromUtf8(r.nome), 170) + r.tipo + r.nivel
           + r.classe + comSinal(r.atualizada);
}

// The first bimester of 2016 for the city hall.
const BalRec kBalRec[] = {
    {"1000.00.00.00.00.00.00", "0000", 1780000, 161000, kSemRecurso, "RECEITAS CORRENTES", "S", "01", "000", 1800000},
    {"1100.00.00.00.00.00.00", "0000", 1780000, 161000, kSemRecurso, "IMPOSTOS, TAXAS E CONTRIBUIÇÕES", "S", "02", "000",
     1800000},
    {"1110.00.00.00.00.00.00", "0000", 1700000, 165000, kSemRecurso, "IMPOSTOS", "S", "03", "000", 1720000},
    {"1112.00.00.00.00.00.00", "0000", 1700000, 165000, kSemRecurso, "IMPOSTOS SOBRE O PATRIMÔNIO", "S", "04", "000",
     1720000},
    // Analytical with a code split off it: synthetic, no court type, no resource.
    {"1112.02.00.00.00.00.00", "0000", 1700000, 165000, kSemRecurso, "IPTU", "S", "05", "000", 1720000},
    // Two allocations: the court type and resource of the lowest FICHA.
    {"1112.02.01.00.00.00.00", "0502", 700000, 65000, {"2020", "1020"}, "IPTU PRINCIPAL", "A", "06", "000", 700000},
    // Negative collection; no level in RECTAB.
    {"1120.00.00.00.00.00.00", "0504", 80000, -4000, {"1040", "1044"}, "TAXAS", "A", "00", "000", 80000},
    {"2000.00.00.00.00.00.00", "0000", 300000, 0, kSemRecurso, "RECEITAS DE CAPITAL", "S", "01", "000", -50000},
    {"2100.00.00.00.00.00.00", "0505", 300000, 0, {"1050", "1055"}, "OPERAÇÕES DE CRÉDITO", "A", "02", "000", -50000},
    // A deduction code beginning with 9000: no RECTAB row under that code, so no type.
    {"90000.00.00.00.00.00.00", "0000", -5000, -500, kSemRecurso, "DEDUÇÕES A CLASSIFICAR", " ", "00", "000", -5000},
    // The deduction total 91000 follows its root (below); deductions one level below their revenue.
    {"91000.00.00.00.00.00.00", "0000", -110000, -11000, kSemRecurso, "RECEITAS CORRENTES", "S", "02", "000", -113000},
    {"91100.00.00.00.00.00.00", "0000", -110000, -11000, kSemRecurso, "IMPOSTOS, TAXAS E CONTRIBUIÇÕES", "S", "03", "000",
     -113000},
    {"91110.00.00.00.00.00.00", "0000", -100000, -10000, kSemRecurso, "IMPOSTOS", "S", "04", "000", -103000},
    {"91112.00.00.00.00.00.00", "0000", -100000, -10000, kSemRecurso, "IMPOSTOS SOBRE O PATRIMÔNIO", "S", "05", "000",
     -103000},
    // Analytical without a deduction under its code: synthetic.
    {"91112.02.00.00.00.00.00", "0000", -100000, -10000, kSemRecurso, "IPTU", "S", "06", "000", -103000},
    // FUNDEB (95...): class 105.
    {"91112.02.01.00.00.00.00", "0502", -100000, -10000, {"2021", "1027"}, "IPTU PRINCIPAL", "A", "07", "105", -103000},
    // A restitution (91...): class 101; its revenue code has no level: level 01.
    {"91120.00.00.00.00.00.00", "0504", -10000, -1000, {"1041", "1048"}, "TAXAS", "A", "01", "101", -10000},
    // 93...: class 102.
    {"9190.00.00.00.00.00.00", "0507", -2000, -200, {"1070", "1077"}, "OUTRAS RECEITAS", "A", "03", "102", -2000},
};

// The deductions' root before 91000.00...: both amounts marked "-", level 01, no updated budget.
const QString kRaizBalRec = codigo("90000.00.00.00.00.00.00") + "0000" + "-" + valor(110000, 12) + "-"
                            + valor(11000, 12) + "0000" + texto("RECEITAS CORRENTES", 170) + "S" + "01" + "000"
                            + z(13);

QStringList balRecs(bool fonte)
{
    QStringList r;
    for (const BalRec &b : kBalRec) {
        if (QLatin1String(b.codigo) == QLatin1String("91000.00.00.00.00.00.00"))
            r << kRaizBalRec;
        r << balRec(b, fonte);
    }
    return r;
}

// ---- RECEITA: code, court revenue type, the collection of each month, the forecast
// plus change of each bimester, class, resource.
struct Receita {
    const char *codigo;
    const char *tipoTce;
    std::array<qint64, 12> meses;
    std::array<qint64, 6> previsoes;
    const char *classe;
    Recurso recurso;
};

QString receita(const Receita &r, int mesFim, bool fonte)
{
    QString t = codigo(QString::fromLatin1(r.codigo)) + r.tipoTce;
    for (int m = 0; m < 12; ++m)
        t += m < mesFim ? comSinal(r.meses[m]) : z(13);
    const bool deducao = r.codigo[0] == '9';
    for (qint64 p : r.previsoes)
        t += deducao ? QLatin1Char('-') + valor(p, 11) : valor(p, 12);
    return t + r.classe + (fonte ? r.recurso.f : r.recurso.v);
}

constexpr std::array<qint64, 6> previsoes(qint64 b1, qint64 b2, qint64 resto)
{
    return {b1, b2, resto, resto, resto, resto};
}

// Collections of March, November and December only reach the sixth bimester's file.
const Receita kReceita[] = {
    {"1000.00.00.00.00.00.00", "0000", {138000, 23000, 50000, 0, 0, 0, 0, 0, 0, 0, 10000, 5000},
     previsoes(56500, 42000, 32000), "000", kSemRecurso},
    {"1100.00.00.00.00.00.00", "0000", {138000, 23000, 50000, 0, 0, 0, 0, 0, 0, 0, 10000, 5000},
     previsoes(56500, 42000, 32000), "000", kSemRecurso},
    {"1110.00.00.00.00.00.00", "0000", {130000, 35000, 50000, 0, 0, 0, 0, 0, 0, 0, 10000, 5000},
     previsoes(55500, 40000, 30000), "000", kSemRecurso},
    {"1112.00.00.00.00.00.00", "0000", {130000, 35000, 50000, 0, 0, 0, 0, 0, 0, 0, 10000, 5000},
     previsoes(55500, 40000, 30000), "000", kSemRecurso},
    {"1112.02.00.00.00.00.00", "0000", {130000, 35000, 50000, 0, 0, 0, 0, 0, 0, 0, 10000, 5000},
     previsoes(55500, 40000, 30000), "000", kSemRecurso},
    // The chamber's forecast change counts: the forecasts are read by code prefix.
    {"1112.02.01.00.00.00.00", "0502", {30000, 35000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5000}, previsoes(15500, 20000, 10000),
     "000", {"2020", "1020"}},
    // A negative month; a first bimester whose February forecast is null.
    {"1120.00.00.00.00.00.00", "0504", {8000, -12000}, previsoes(0, 2000, 2000), "000", {"1040", "1044"}},
    // Forecast plus change negative: its digits, no sign.
    {"2000.00.00.00.00.00.00", "0000", {}, previsoes(250000, 0, 0), "000", kSemRecurso},
    {"2100.00.00.00.00.00.00", "0505", {}, previsoes(250000, 0, 0), "000", {"1050", "1055"}},
    // The deductions' root: every deduction's forecast but 9999's, its changes by the
    // allocations' codes beginning with 9.
    {"90000.00.00.00.00.00.00", "0000", {-6500, -5000}, previsoes(7200, 4200, 4200), "000", kSemRecurso},
    // Level 01: the forecasts of the codes beginning with 91 only.
    {"91000.00.00.00.00.00.00", "0000", {-6000, -5000}, previsoes(3600, 3600, 3600), "000", kSemRecurso},
    {"91100.00.00.00.00.00.00", "0000", {-6000, -5000}, previsoes(2200, 2200, 2200), "000", kSemRecurso},
    {"91110.00.00.00.00.00.00", "0000", {-6000, -4000}, previsoes(2000, 2000, 2000), "000", kSemRecurso},
    {"91112.00.00.00.00.00.00", "0000", {-6000, -4000}, previsoes(2000, 2000, 2000), "000", kSemRecurso},
    {"91112.02.00.00.00.00.00", "0000", {-6000, -4000}, previsoes(2000, 2000, 2000), "000", kSemRecurso},
    {"91112.02.01.00.00.00.00", "0502", {-6000, -4000}, previsoes(2000, 2000, 2000), "105", {"2021", "1027"}},
    {"91120.00.00.00.00.00.00", "0504", {0, -1000}, previsoes(200, 200, 200), "101", {"1041", "1048"}},
    // Fifth character ".": zero forecasts, not those of the record before.
    {"9190.00.00.00.00.00.00", "0507", {0, -200}, previsoes(0, 0, 0), "102", {"1070", "1077"}},
};

QStringList receitas(int mesFim, bool fonte)
{
    QStringList r;
    for (const Receita &x : kReceita)
        r << receita(x, mesFim, fonte);
    return r;
}
} // namespace

class TestReceitas : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_saida;
    QTemporaryDir m_anterior;

    ResultadoExportacao executa(const QString &empresa, int bimestre, PainelGravador &painel)
    {
        GeraArquivoTXT run(painel, ParametrosTeste());
        EscolhasSiapc escolhas;
        escolhas.Bimestre = bimestre;
        escolhas.Empresa = empresa;
        escolhas.Caminho = m_saida.path();
        escolhas.CaminhoAnt = m_anterior.path();
        return run.Executa(escolhas);
    }
    QString saida(const QString &nome) const { return QDir(m_saida.path()).filePath(nome); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(CriaPastaAnteriorVazia(m_anterior.path())); }
    void init()
    {
        BANCO_TESTE_INIT("siapc_receita.sql");
        for (const QString &f : QDir(m_saida.path()).entryList(QDir::Files))
            QFile::remove(saida(f));
    }
    void cleanup()
    {
        BANCO_TESTE_CLEANUP();
    }

    void arquivos_data()
    {
        QTest::addColumn<QString>("siapc");
        QTest::addColumn<int>("bimestre");
        QTest::addColumn<QByteArray>("balanco");
        QTest::addColumn<QByteArray>("receita");

        const QString fev = cabecalho("29022016");
        QTest::newRow("vínculo, 1º bimestre") << "V" << 1 << arquivo(fev, balRecs(false)) << arquivo(fev, receitas(2, false));
        QTest::newRow("fonte, 1º bimestre") << "F" << 1 << arquivo(fev, balRecs(true)) << arquivo(fev, receitas(2, true));
        // The sixth bimester writes every month; its balance is not looked at here.
        QTest::newRow("vínculo, 6º bimestre") << "V" << 6 << QByteArray() << arquivo(cabecalho("31122016"), receitas(12, false));
    }
    void arquivos()
    {
        QFETCH(QString, siapc);
        QFETCH(int, bimestre);
        QFETCH(QByteArray, balanco);
        QFETCH(QByteArray, receita);
        dm->Conexao.executa(QStringLiteral("insert into TCERS_PARAM (SIAPC) values (?)"), {siapc});
        PainelGravador painel;
        QCOMPARE(executa(QStringLiteral("1"), bimestre, painel), ResultadoExportacao::Sucesso);
        if (!balanco.isEmpty())
            COMPARA_ARQUIVO(saida("BAL_REC.txt"), balanco);
        COMPARA_ARQUIVO(saida("RECEITA.txt"), receita);
        QCOMPARE(painel.statusDe("BAL_REC.txt"), QStringLiteral("1"));
        QCOMPARE(painel.statusDe("RECEITA.txt"), QStringLiteral("1"));
        QVERIFY(painel.titulos.contains(QStringLiteral("1.4. BALANCETE DA RECEITA ")));
        QVERIFY(painel.titulos.contains(QStringLiteral("1.5. RECEITA ")));
    }

    // Without revenue in the period both files have only header and trailer; the balance
    // still counts as generated while the exercise has valid revenue codes.
    void semReceita_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<QString>("statusBalanco");
        QTest::newRow("códigos válidos, sem alocações") << "delete from RECDIS" << "1";
        QTest::newRow("nenhum código válido") << "update RECTAB set VALIDO = 'N'" << "3";
    }
    void semReceita()
    {
        QFETCH(QString, comando);
        QFETCH(QString, statusBalanco);
        dm->Conexao.executa(comando);
        PainelGravador painel;
        executa(QStringLiteral("1"), 1, painel);
        const QByteArray vazio = arquivo(cabecalho("29022016"), {});
        COMPARA_ARQUIVO(saida("BAL_REC.txt"), vazio);
        COMPARA_ARQUIVO(saida("RECEITA.txt"), vazio);
        QCOMPARE(painel.statusDe("BAL_REC.txt"), statusBalanco);
        QCOMPARE(painel.statusDe("RECEITA.txt"), QStringLiteral("3"));
    }

    // The chamber (type 2) gets neither file; the run writes the others (here without rows).
    void camaraSemArquivosDeReceita()
    {
        PainelGravador painel;
        QCOMPARE(executa(QStringLiteral("2"), 1, painel), ResultadoExportacao::NadaExportado);
        QVERIFY(QFileInfo::exists(saida("BAL_DESP.txt")));
        QVERIFY(!QFileInfo::exists(saida("BAL_REC.txt")));
        QVERIFY(!QFileInfo::exists(saida("RECEITA.txt")));
        QCOMPARE(painel.statusDe("BAL_REC.txt"), QString());
        QCOMPARE(painel.statusDe("RECEITA.txt"), QString());
    }
};

QTEST_GUILESS_MAIN(TestReceitas)
#include "tst_Receitas.moc"
