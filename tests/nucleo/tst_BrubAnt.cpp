// BRUB_ANT, last year's expense by classification, summed in the program's memory from
// last December's EMPENHO.TXT, LIQUIDAC.TXT and PAGAMENT.TXT:
// - the rules of the three files against golden records (commitments missing from
//   EMPENHO.TXT, several commitments in one classification, the bimester of a date,
//   signs and annulments);
// - the order and grouping of classifications against the work table TCERS_BRUB_ANT
//   summed by the database, as the file was made before ("group by ... order by ...");
// - two runs at once on a Firebird server: one held in the middle of BRUB_ANT while the
//   other runs whole (they used to empty and fill the work table under each other).
// The year 2017 of fixtures/siapc_anterior.sql; last December's files are made here.
#include "BancoTeste.h"
#include "ComparaArquivo.h"
#include "PainelGravador.h"
#include "ServidorFirebird.h"
#include "banco/BaseDados.h"
#include "texto/CodificacaoAnsi.h"
#include "siapc/GeraArquivoTXT.h"
#include "siapc/LayoutSiapc.h"

#include <QDir>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <thread>

namespace {
const QByteArray kPrefeitura = ParaAnsi(QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO"));

QByteArray digitos(qint64 v, int n)
{
    return QByteArray::number(v).rightJustified(n, '0');
}

// A classification as EMPENHO.TXT holds it (positions 1-40, PARAM_RUBZEROS "0"): organ,
// unit, function, subfunction, programme, zeros, action (five characters), element (a
// zero, six characters, eight zeros), resource.
QByteArray classe(const QByteArray &orgao, const QByteArray &unidade, const QByteArray &funcao,
                  const QByteArray &subfuncao, const QByteArray &programa, const QByteArray &acao,
                  const QByteArray &elemento, const QByteArray &recurso)
{
    return orgao + unidade + funcao + subfuncao + programa + "000" + "0" + acao + "0" + elemento + "00000000" + recurso;
}
const QByteArray kA = classe("05", "01", "10", "301", "0001", "2001", "319011", "1040");
const QByteArray kB = classe("05", "02", "04", "122", "0002", "1001", "339030", "0001");
// Their first 40 characters of a BRUB_ANT record: the action with a leading zero, the
// element's six and eight zeros with a leading zero.
const QString kSaidaA = QStringLiteral("05" "01" "10" "301" "0001" "000" "02001" "031901100000000" "1040");
const QString kSaidaB = QStringLiteral("05" "02" "04" "122" "0002" "000" "01001" "033903000000000" "0001");

// A line of EMPENHO.TXT up to its sign (79 characters), padded to 707: the classification,
// the commitment key (000, year, number) at 45-57, the date at 58-65, the amount in
// hundredths at 66-78 and the sign.
QByteArray empenho(const QByteArray &cl, const char *ano, int numero, const char *data, qint64 centavos, char sinal)
{
    Q_ASSERT(cl.size() == 40);
    const QByteArray l = cl + "0000" + "000" + ano + digitos(numero, 6) + data + digitos(centavos, 13) + sinal;
    return l.leftJustified(707, ' ');
}
// A line of LIQUIDAC.TXT or PAGAMENT.TXT up to its sign (55 characters): the commitment
// key at 1-13, the date at 34-41, the amount at 42-54 and the sign.
QByteArray movimento(const char *ano, int numero, const char *data, qint64 centavos, char sinal)
{
    const QByteArray l = QByteArray("000") + ano + digitos(numero, 6) + QByteArray(19, '0') + "1" + data
                         + digitos(centavos, 13) + sinal;
    return l.leftJustified(708, ' ');
}
// Last December's file: its header, the lines, its trailer.
QByteArray anterior(const QList<QByteArray> &linhas)
{
    QByteArray t = "87612826000110" "01012016" "31122016" "31122016" + kPrefeitura.leftJustified(80, ' ') + "\r\n";
    for (const QByteArray &l : linhas)
        t += l + "\r\n";
    return t + "FINALIZADOR" + digitos(linhas.size(), 10);
}

// A BRUB_ANT record: the classification, then six amounts each of commitments,
// settlements and payments, in hundredths (signed, width 11).
using Seis = std::array<qint64, 6>;
QString v11(qint64 c)
{
    return c < 0 ? QStringLiteral("-%1").arg(-c, 10, 10, QLatin1Char('0')) : QStringLiteral("%1").arg(c, 11, 10, QLatin1Char('0'));
}
QString brub(const QString &saida, const Seis &emp, const Seis &liq = {}, const Seis &pago = {})
{
    QString r = saida;
    for (const Seis *x : {&emp, &liq, &pago})
        for (qint64 c : *x)
            r += v11(c);
    return r;
}

// The detail records of a written SIAPC file, as bytes.
QList<QByteArray> registros(const QByteArray &arquivo)
{
    QList<QByteArray> linhas = arquivo.split('\n');
    for (QByteArray &l : linhas)
        if (l.endsWith('\r'))
            l.chop(1);
    return linhas.mid(1, linhas.size() - 2);
}

// The statement the file was made with when the work table held the commitments.
const QString kSomaTabela = QStringLiteral(
    "select ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, RECURSO, "
    "sum(EMPANTBIM1) EMPANTBIM1, sum(EMPANTBIM2) EMPANTBIM2, sum(EMPANTBIM3) EMPANTBIM3, "
    "sum(EMPANTBIM4) EMPANTBIM4, sum(EMPANTBIM5) EMPANTBIM5, sum(EMPANTBIM6) EMPANTBIM6, "
    "sum(LIQANTBIM1) LIQANTBIM1, sum(LIQANTBIM2) LIQANTBIM2, sum(LIQANTBIM3) LIQANTBIM3, "
    "sum(LIQANTBIM4) LIQANTBIM4, sum(LIQANTBIM5) LIQANTBIM5, sum(LIQANTBIM6) LIQANTBIM6, "
    "sum(PAGOANTBIM1) PAGOANTBIM1, sum(PAGOANTBIM2) PAGOANTBIM2, sum(PAGOANTBIM3) PAGOANTBIM3, "
    "sum(PAGOANTBIM4) PAGOANTBIM4, sum(PAGOANTBIM5) PAGOANTBIM5, sum(PAGOANTBIM6) PAGOANTBIM6 "
    "from TCERS_BRUB_ANT group by ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, RECURSO "
    "order by ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, RECURSO");

// A panel that holds its run at the first progress within the file (the 500th line of a
// previous file): the run waits there until solta().
class PainelSegura : public PainelGravador {
public:
    void ProgressoArquivo(qint64 atual, qint64 total) override
    {
        PainelGravador::ProgressoArquivo(atual, total);
        if (atual > 0 && !segurou) {
            segurou = true;
            m_chegou.release();
            m_pode.acquire();
        }
    }
    // Returns once the run is held, or has ended without being held.
    void esperaSegurar() { m_chegou.acquire(); }
    void terminou()
    {
        if (!segurou)
            m_chegou.release();
    }
    void solta() { m_pode.release(); }
    std::atomic<bool> segurou{false};

private:
    QSemaphore m_chegou, m_pode;
};
} // namespace

class TestBrubAnt : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_saida, m_anterior;
    ContextoSiapc m_ctx;

    void escreve(const QString &pasta, const QString &nome, const QByteArray &conteudo)
    {
        QDir().mkpath(pasta);
        QFile f(QDir(pasta).filePath(nome));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(conteudo), conteudo.size());
    }
    void escreveAnteriores(const QString &pasta, const QList<QByteArray> &empenhos, const QList<QByteArray> &liquidacoes,
                           const QList<QByteArray> &pagamentos)
    {
        escreve(pasta, QStringLiteral("EMPENHO.TXT"), anterior(empenhos));
        escreve(pasta, QStringLiteral("LIQUIDAC.TXT"), anterior(liquidacoes));
        escreve(pasta, QStringLiteral("PAGAMENT.TXT"), anterior(pagamentos));
    }
    // BRUB_ANT alone, with last December's files of `anterior`, through `parametros`.
    ResultadoExportacao gera(PainelExportacao &painel, const fb::ParametrosConexao &parametros,
                             const QString &anterior, const QString &saida)
    {
        QDir().mkpath(saida);
        ContextoSiapc c = m_ctx;
        c.CaminhoTXTAnt = anterior + QLatin1Char('/');
        c.CaminhoTXT = saida + QLatin1Char('/');
        GeraArquivoTXT run(painel, parametros);
        return run.ExecutaArquivos(c, {QStringLiteral("BRUB_ANT.txt")});
    }
    QByteArray geraArquivo(PainelGravador &painel)
    {
        const ResultadoExportacao r = gera(painel, ParametrosTeste(), m_anterior, m_saida);
        if (r != ResultadoExportacao::Sucesso)
            return QByteArray();
        return LeArquivo(QDir(m_saida).filePath(QStringLiteral("BRUB_ANT.txt")));
    }

private Q_SLOTS:
    void init()
    {
        BANCO_TESTE_INIT("siapc_anterior.sql");
        m_saida = m_dir.path() + QStringLiteral("/saida");
        m_anterior = m_dir.path() + QStringLiteral("/anterior");
        QDir(m_saida).removeRecursively();
        QDir(m_anterior).removeRecursively();
        QDir().mkpath(m_saida);
        QDir().mkpath(m_anterior);
        PainelGravador painel;
        GeraArquivoTXT run(painel, ParametrosTeste());
        EscolhasSiapc escolhas;
        escolhas.Bimestre = 1;
        escolhas.Empresa = QStringLiteral("1");
        escolhas.Caminho = m_saida;
        escolhas.CaminhoAnt = m_anterior;
        QVERIFY(run.PreparaContexto(escolhas));
        m_ctx = *run.Contexto();
    }
    void cleanup() { BANCO_TESTE_CLEANUP(); }

    // The rules of the three files, each record worked out by hand from the layouts.
    void regras_data()
    {
        QTest::addColumn<QList<QByteArray>>("empenhos");
        QTest::addColumn<QList<QByteArray>>("liquidacoes");
        QTest::addColumn<QList<QByteArray>>("pagamentos");
        QTest::addColumn<QStringList>("esperados");

        // Settlements and payments of commitments EMPENHO.TXT does not have (7, and 1 of
        // 2015) count nowhere.
        QTest::newRow("empenho ausente")
            << QList<QByteArray>{empenho(kA, "2016", 1, "05012016", 10000, '+')}
            << QList<QByteArray>{movimento("2016", 1, "10032016", 4000, '+'), movimento("2016", 7, "10032016", 99900, '+'),
                                 movimento("2015", 1, "10032016", 5500, '+')}
            << QList<QByteArray>{movimento("2016", 7, "10042016", 99900, '+'), movimento("2016", 1, "10042016", 3000, '+')}
            << QStringList{brub(kSaidaA, {10000}, {0, 4000}, {0, 3000})};

        // Commitments 1, 2 and 4 in B, 3 in A: one record each, A first (its unit 01);
        // the annulment of 2 (June) counts in the third bimester.
        QTest::newRow("vários empenhos numa classificação")
            << QList<QByteArray>{empenho(kB, "2016", 1, "05012016", 10000, '+'), empenho(kB, "2016", 2, "15062016", 20000, '+'),
                                 empenho(kA, "2016", 3, "20022016", 5000, '+'), empenho(kB, "2016", 4, "01122016", 30000, '+'),
                                 empenho(kB, "2016", 2, "30062016", 2000, '-')}
            << QList<QByteArray>{movimento("2016", 1, "10022016", 10000, '+'), movimento("2016", 2, "10072016", 18000, '+'),
                                 movimento("2016", 3, "28022016", 5000, '+'), movimento("2016", 4, "20122016", 30000, '+')}
            << QList<QByteArray>{movimento("2016", 2, "10082016", 18000, '+'), movimento("2016", 4, "30122016", 10000, '+')}
            << QStringList{brub(kSaidaA, {5000}, {5000}),
                           brub(kSaidaB, {10000, 0, 18000, 0, 0, 30000}, {10000, 0, 0, 18000, 0, 30000},
                                {0, 0, 0, 18000, 0, 10000})};

        // One commitment a month: January-February is the first bimester ... November-
        // December the sixth; months 13 and 00 give none (the commitment still counts).
        // Settlements and payments dated in another year go to the first bimester; one
        // of month 13 of the year to none.
        QList<QByteArray> meses;
        for (int m = 1; m <= 12; ++m)
            meses << empenho(kA, "2016", m, (QByteArray("10") + digitos(m, 2) + "2016").constData(), m * 1000, '+');
        meses << empenho(kA, "2016", 13, "10132016", 5000, '+') << empenho(kA, "2016", 14, "10002016", 6000, '+');
        QTest::newRow("bimestres das datas")
            << meses
            << QList<QByteArray>{movimento("2016", 1, "15012016", 100, '+'), movimento("2016", 3, "10032016", 300, '+'),
                                 movimento("2016", 12, "20122016", 1200, '+'), movimento("2016", 5, "05012017", 500, '+'),
                                 movimento("2016", 6, "31122015", 600, '+'), movimento("2016", 7, "10132016", 700, '+'),
                                 movimento("2016", 13, "10102016", 1300, '+')}
            << QList<QByteArray>{movimento("2016", 8, "01082016", 800, '+'), movimento("2016", 9, "15052017", 900, '+'),
                                 movimento("2016", 14, "01002016", 1400, '+')}
            << QStringList{brub(kSaidaA, {3000, 7000, 11000, 15000, 19000, 23000}, {1200, 300, 0, 0, 1300, 1200},
                                {900, 0, 0, 800, 0, 0})};

        // 1.500,00 in March less an annulment of 500,00 in April: 1.000,00 in the second
        // bimester. Any sign but "+" subtracts. Sums below zero keep their sign, a sum of
        // zero is eleven zeros.
        QTest::newRow("sinais e anulações")
            << QList<QByteArray>{empenho(kB, "2016", 1, "10032016", 150000, '+'), empenho(kB, "2016", 1, "10042016", 50000, '-'),
                                 empenho(kB, "2016", 2, "10052016", 10000, '+'), empenho(kB, "2016", 2, "11052016", 3000, 'x'),
                                 empenho(kB, "2016", 2, "12062016", 7000, ' ')}
            << QList<QByteArray>{movimento("2016", 1, "10042016", 80000, '+'), movimento("2016", 1, "11042016", 80000, '-'),
                                 movimento("2016", 2, "10062016", 2500, '-')}
            << QList<QByteArray>{movimento("2016", 1, "10032016", 25000, '-')}
            << QStringList{brub(kSaidaB, {0, 100000}, {0, 0, -2500}, {0, -25000})};

        // A commitment's classification is that of its first line: a second line of it in
        // another classification adds to the first.
        QTest::newRow("classificação da primeira linha")
            << QList<QByteArray>{empenho(kA, "2016", 1, "05012016", 10000, '+'), empenho(kB, "2016", 1, "06022016", 5000, '+')}
            << QList<QByteArray>{movimento("2016", 1, "10032016", 7000, '+')} << QList<QByteArray>{}
            << QStringList{brub(kSaidaA, {15000}, {0, 7000})};

        // Commitments carried over from 2015, with their settlement and payment: nothing.
        QTest::newRow("restos de anos anteriores")
            << QList<QByteArray>{empenho(kA, "2015", 1, "05012016", 10000, '+')}
            << QList<QByteArray>{movimento("2015", 1, "10032016", 4000, '+')}
            << QList<QByteArray>{movimento("2015", 1, "10032016", 4000, '+')} << QStringList{};
    }
    void regras()
    {
        QFETCH(QList<QByteArray>, empenhos);
        QFETCH(QList<QByteArray>, liquidacoes);
        QFETCH(QList<QByteArray>, pagamentos);
        QFETCH(QStringList, esperados);
        escreveAnteriores(m_anterior, empenhos, liquidacoes, pagamentos);
        PainelGravador painel;
        const QByteArray arquivo = geraArquivo(painel);
        QVERIFY(!arquivo.isEmpty());
        QList<QByteArray> esperadosBytes;
        for (const QString &r : esperados)
            esperadosBytes << ParaAnsi(r);
        QCOMPARE(registros(arquivo), esperadosBytes);
        QVERIFY(arquivo.endsWith("FINALIZADOR" + digitos(esperados.size(), 10)));
        QCOMPARE(painel.statusDe(QStringLiteral("BRUB_ANT.txt")), esperados.isEmpty() ? QStringLiteral("3") : QStringLiteral("1"));
    }

    // Classifications of any bytes come out in the order, and in the groups, the work
    // table gave them: each commitment is put in TCERS_BRUB_ANT as the program did
    // (its texts from the line, its amounts in its bimesters), the table is summed with
    // the statement the file was made with, and the records must be those of the file.
    void ordemDoBanco_data()
    {
        QTest::addColumn<QList<QByteArray>>("classes");

        // Each column decides after the ones before it; equal classifications are one record.
        QTest::newRow("dígitos em cada coluna") << QList<QByteArray>{
            classe("05", "02", "04", "122", "0002", "1001", "339030", "0002"),
            classe("05", "02", "04", "122", "0002", "1001", "339030", "0001"),
            classe("05", "02", "04", "122", "0002", "1001", "339029", "0001"),
            classe("05", "02", "04", "122", "0002", "1000", "339030", "0001"),
            classe("05", "02", "04", "122", "0001", "1001", "339030", "0001"),
            classe("05", "02", "04", "121", "0002", "1001", "339030", "0001"),
            classe("05", "02", "03", "122", "0002", "1001", "339030", "0001"),
            classe("05", "01", "04", "122", "0002", "1001", "339030", "0001"),
            classe("04", "02", "04", "122", "0002", "1001", "339030", "0002"),
            classe("05", "02", "04", "122", "0002", "1001", "339030", "0002"),
            classe("04", "02", "04", "122", "0002", "1001", "339030", "0002")};

        // A trailing blank is nothing (before any byte), a blank or a control character
        // inside a text is its byte; letters by their codes.
        QList<QByteArray> orgaos;
        for (const QByteArray &o : {QByteArray("1 "), QByteArray("1A"), QByteArray("1a"), QByteArray(" 1"),
                                    QByteArray("10"), QByteArray("1\t"), QByteArray("1\x01"), QByteArray("1~"),
                                    QByteArray("  "), QByteArray("\x01 "), QByteArray("\0" "1", 2), QByteArray("1 ")})
            orgaos << classe(o, "02", "04", "122", "0002", "1001", "339030", "0001");
        QTest::newRow("brancos, letras e controles") << orgaos;

        // Bytes above 127 by their codes; the five Windows-1252 leaves unassigned are "?".
        QList<QByteArray> unidades;
        for (const QByteArray &u : {QByteArray("0\xe9"), QByteArray("0\xc9"), QByteArray("0\xff"), QByteArray("0\x80"),
                                    QByteArray("0\x81"), QByteArray("0?"), QByteArray("0\xa0"), QByteArray("0z"),
                                    QByteArray("0\x9d"), QByteArray("01")})
            unidades << classe("05", u, "04", "122", "0002", "1001", "339030", "0001");
        QTest::newRow("acentos e bytes altos") << unidades;

        // Trailing blanks in every column but the element (eight zeros follow it there),
        // and a blank inside the element.
        QTest::newRow("brancos no fim das colunas") << QList<QByteArray>{
            classe("05", "02", "04", "12 ", "0002", "1001", "339030", "0001"),
            classe("05", "02", "04", "12\x01", "0002", "1001", "339030", "0001"),
            classe("05", "02", "04", "120", "0002", "1001", "339030", "0001"),
            classe("05", "02", "04", "122", "00  ", "1001", "339030", "0001"),
            classe("05", "02", "04", "122", "00\x01 ", "1001", "339030", "0001"),
            classe("05", "02", "04", "122", "0002", "20  ", "339030", "0001"),
            classe("05", "02", "04", "122", "0002", "2001", "33903 ", "0001"),
            classe("05", "02", "04", "122", "0002", "2001", "33903\x01", "0001"),
            classe("05", "02", "04", "122", "0002", "2001", "339030", "    "),
            classe("05", "02", "04", "122", "0002", "2001", "339030", "\x01   "),
            classe("05", "02", "04", "122", "0002", "2001", "339030", "0   "),
            classe("05", "02", "04", "122", "0002", "2001", "339030", "    ")};
    }
    void ordemDoBanco()
    {
        QFETCH(QList<QByteArray>, classes);
        // Commitment i in classes[i], month i (cycling), with a settlement and a payment.
        QList<QByteArray> empenhos, liquidacoes, pagamentos;
        fb::Conexao &con = dm->Conexao;
        con.executa(QStringLiteral("delete from TCERS_BRUB_ANT"));
        for (int i = 0; i < classes.size(); ++i) {
            const int n = i + 1, mes = i % 12 + 1, b = (mes + 1) / 2;
            const QByteArray data = "10" + digitos(mes, 2) + "2016";
            empenhos << empenho(classes[i], "2016", n, data.constData(), n * 1111, '+');
            liquidacoes << movimento("2016", n, data.constData(), n * 7, '+');
            pagamentos << movimento("2016", n, data.constData(), n * 3, '-');
            const QString l = DeAnsi(empenhos.last());
            con.executa(QStringLiteral("insert into TCERS_BRUB_ANT (EMPENHO, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, "
                                       "PROJATIV, CATEC, RECURSO, EMPANTBIM%1, LIQANTBIM%1, PAGOANTBIM%1) "
                                       "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                            .arg(b),
                        {l.mid(47, 10), l.mid(0, 2), l.mid(2, 2), l.mid(4, 2), l.mid(6, 3), l.mid(9, 4), l.mid(17, 4),
                         l.mid(22, 6) + QStringLiteral("00000000"), l.mid(36, 4),
                         QVariant::fromValue(Decimal(n * 1111, 2)), QVariant::fromValue(Decimal(n * 7, 2)),
                         QVariant::fromValue(Decimal(-n * 3, 2))});
        }
        QList<QByteArray> daTabela;
        {
            fb::Consulta q(con);
            q.abre(kSomaTabela);
            const RegistroSiapc registro(LayoutArquivoSiapc("BRUB_ANT.txt"), q, m_ctx.Parametros());
            for (; !q.fim(); q.proxima()) {
                QByteArray r;
                registro.monta(r);
                daTabela << r;
            }
        }
        escreveAnteriores(m_anterior, empenhos, liquidacoes, pagamentos);
        PainelGravador painel;
        const QByteArray arquivo = geraArquivo(painel);
        QVERIFY(!arquivo.isEmpty());
        QCOMPARE(registros(arquivo), daTabela);
    }

    // Two runs on one database through a Firebird server, each with last December's files
    // of its own (the city hall's and another body's): run A is held in the middle of
    // BRUB_ANT (EMPENHO.TXT read, at the 500th line of LIQUIDAC.TXT) while run B writes its
    // BRUB_ANT whole; then A goes on. Each file is the one its run writes alone.
    void duasExecucoesNoServidor()
    {
        // A: three commitments in A, settled 600 times 1,00; B: two in B.
        const QString anteriorA = m_dir.path() + QStringLiteral("/anterior-a");
        const QString anteriorB = m_dir.path() + QStringLiteral("/anterior-b");
        QList<QByteArray> liquidacoesA;
        for (int i = 0; i < 600; ++i)
            liquidacoesA << movimento("2016", 101 + i % 3, "10052016", 100, '+');
        escreveAnteriores(anteriorA,
                          {empenho(kA, "2016", 101, "05012016", 100000, '+'), empenho(kA, "2016", 102, "05022016", 200000, '+'),
                           empenho(kA, "2016", 103, "05032016", 300000, '+')},
                          liquidacoesA, {movimento("2016", 101, "10062016", 5000, '+')});
        escreveAnteriores(anteriorB,
                          {empenho(kB, "2016", 201, "05072016", 70000, '+'), empenho(kB, "2016", 202, "05082016", 80000, '+')},
                          {movimento("2016", 201, "10092016", 70000, '+')}, {movimento("2016", 202, "10102016", 80000, '+')});
        const QByteArray esperadoA = ParaAnsi(brub(kSaidaA, {300000, 300000}, {0, 0, 60000}, {0, 0, 5000}));
        const QByteArray esperadoB = ParaAnsi(brub(kSaidaB, {0, 0, 0, 150000}, {0, 0, 0, 0, 70000}, {0, 0, 0, 0, 80000}));

        // The database only through the server (the test's own engine lets go of it).
        BancoTeste banco(false);
        banco.executaArquivo(QStringLiteral("siapc_anterior.sql"), QString::fromUtf8(__FILE__));
        banco.fechaConexoes();
        ServidorFirebird servidor(m_dir.path() + QStringLiteral("/servidor"));
        QVERIFY2(servidor.inicia(), qPrintable(servidor.erro()));
        const fb::ParametrosConexao parametros = servidor.parametros(banco.arquivo());

        const auto brubAnt = [](const QString &saida) {
            return registros(LeArquivo(QDir(saida).filePath(QStringLiteral("BRUB_ANT.txt"))));
        };
        // Each alone.
        for (const auto &[pasta, esperado] : {std::pair{anteriorA, esperadoA}, std::pair{anteriorB, esperadoB}}) {
            PainelGravador painel;
            const QString saida = pasta + QStringLiteral("-so");
            QCOMPARE(gera(painel, parametros, pasta, saida), ResultadoExportacao::Sucesso);
            QCOMPARE(brubAnt(saida), QList<QByteArray>{esperado});
        }

        // At once.
        PainelSegura painelA;
        ResultadoExportacao resultadoA = ResultadoExportacao::Invalido;
        QString erroA;
        std::thread a([&] {
            try {
                resultadoA = gera(painelA, parametros, anteriorA, m_dir.path() + QStringLiteral("/saida-a"));
            } catch (const std::exception &e) {
                erroA = QString::fromUtf8(e.what());
            } catch (...) {
                erroA = QStringLiteral("run A ended by an exception");
            }
            painelA.terminou();
        });
        painelA.esperaSegurar();
        const bool segurou = painelA.segurou;
        ResultadoExportacao resultadoB = ResultadoExportacao::Invalido;
        QString erroB;
        if (segurou) {
            try {
                PainelGravador painelB;
                resultadoB = gera(painelB, parametros, anteriorB, m_dir.path() + QStringLiteral("/saida-b"));
            } catch (const std::exception &e) {
                erroB = QString::fromUtf8(e.what());
            } catch (...) {
                erroB = QStringLiteral("run B ended by an exception");
            }
            painelA.solta();
        }
        a.join();
        QVERIFY2(segurou, "run A was not held in the middle of BRUB_ANT");
        QVERIFY2(erroB.isEmpty(), qPrintable(erroB));
        QCOMPARE(resultadoB, ResultadoExportacao::Sucesso);
        QCOMPARE(brubAnt(m_dir.path() + QStringLiteral("/saida-b")), QList<QByteArray>{esperadoB});
        QVERIFY2(erroA.isEmpty(), qPrintable(erroA));
        QCOMPARE(resultadoA, ResultadoExportacao::Sucesso);
        QCOMPARE(brubAnt(m_dir.path() + QStringLiteral("/saida-a")), QList<QByteArray>{esperadoA});
    }
};

QTEST_GUILESS_MAIN(TestBrubAnt)
#include "tst_BrubAnt.moc"
