// The accounting rules on a small delivery whose books balance: a city hall's ledger (budget,
// a decree, revenue, carried-over commitments, control accounts, cash) written as BAL_VER,
// BVER_ANT, BAL_DESP, BAL_REC, DECRETO, LIQUIDAC, PAGAMENT and CTA_DISP records. As made, no
// accounting rule has a finding; each row of the table breaks one amount by a known value and
// names the rules that must then have one (exactly those), the first with both its sums.
#include "verificacao/RegrasArquivosSiapc.h"
#include "verificacao/RegrasContabeis.h"
#include "verificacao/Verificacao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace verificacao;

namespace {
using Registro = QMap<QByteArray, QString>;
using Remessa = QMap<QString, QList<Registro>>; // file -> records

QString centavos(qint64 c)
{
    return QString::number(c);
}

// An account record of BAL_VER or BVER_ANT: opening balance (debtor positive), debits and
// credits; the current balance follows.
Registro conta(const char *codigo, qint64 abertura, qint64 debito, qint64 credito, const char *isf = "",
               const char *tipo = "A")
{
    return {{"conta", QString::fromLatin1(codigo)}, {"abertura", centavos(abertura)}, {"debito", centavos(debito)},
            {"credito", centavos(credito)},          {"isf", QString::fromLatin1(isf)}, {"tipo", QString::fromLatin1(tipo)}};
}

// A balanced city hall (amounts in hundredths).
Remessa consistente()
{
    Remessa r;
    r[QStringLiteral("BAL_VER.txt")] = {
        // Budget: 1.000,00 allocated, a credit of 50,00 by superávit, 600,00 committed, 400,00
        // settled, 300,00 paid.
        conta("5.2.2.1.1.01", 0, 100000, 0), conta("5.2.2.1.3.01", 0, 5000, 0), conta("6.2.2.1.1", 0, 60000, 105000),
        conta("6.2.2.1.3.01", 0, 40000, 60000), conta("6.2.2.1.3.03", 0, 30000, 40000), conta("6.2.2.1.3.04", 0, 0, 30000),
        conta("5.2.2.9.2.01", 0, 60000, 0), conta("6.2.2.9.2.01.01", 0, 40000, 60000),
        conta("6.2.2.9.2.01.03", 0, 30000, 40000), conta("6.2.2.9.2.01.04", 0, 0, 30000),
        conta("5.2.2.1", 0, 105000, 0, "", "S"),
        // Revenue: 2.000,00 forecast (FUNDEB 400,00), re-estimated by 100,00, 800,00 collected
        // (FUNDEB 160,00).
        conta("5.2.1.1.1", 0, 200000, 0), conta("5.2.1.1.2.01.01", 0, 0, 40000), conta("5.2.1.2.1.01", 0, 10000, 0),
        conta("6.2.1.1", 0, 96000, 202000), conta("6.2.1.2", 0, 0, 80000), conta("6.2.1.3.1.01", 0, 16000, 0),
        // Carried over: 70,00 not processed (20,00 settled, 15,00 paid), 30,00 processed
        // (10,00 paid).
        conta("5.3.1.1", 7000, 0, 0), conta("6.3.1.1", -7000, 2000, 0), conta("6.3.1.3", 0, 1500, 2000),
        conta("6.3.1.4", 0, 0, 1500), conta("5.3.2.1", 3000, 0, 0), conta("6.3.2.1", -3000, 1000, 0),
        conta("6.3.2.2", 0, 0, 1000),
        // Patrimonial: cash 200,00 at the opening, 1.000,00 now; suppliers 125,00.
        conta("1.1.1.1.1.06.01", 20000, 80000, 0, "F"), conta("1.1.1", 20000, 80000, 0, "", "S"),
        conta("2.1.3.1.1.01.01", 0, 0, 12500, "F"), conta("2.3.7.1.1.01", -20000, 0, 0, "P"),
        conta("4.1.1.2.1.01", 0, 0, 80000), conta("3.1.1.1.1.01", 0, 12500, 0),
        // Control: the resources (DDR) of the cash, and one pair of a control radical. The
        // available DDR as a group's BAL_VER has it: the synthetic record from the monthly
        // balances, the analytical one from the daily entries, without the year's opening.
        conta("7.2.1.1", 20000, 112500, 0), conta("8.2.1.1.1", -20000, 0, 42500, "", "S"),
        conta("8.2.1.1.1.01", 0, 0, 42500), conta("8.2.1.1.2", 0, 0, 25000), conta("8.2.1.1.3", 0, 0, 12500),
        conta("8.2.1.1.4", 0, 0, 32500), conta("7.1.1.1.1.01", 0, 4000, 0), conta("8.1.1.1.1.01", 0, 0, 4000),
    };
    // Last December: the cash, and the commitments carried over.
    r[QStringLiteral("BVER_ANT.txt")] = {conta("1.1.1.1.1.06.01", 0, 20000, 0, "F"),
                                         conta("6.2.2.1.3.01", 0, 0, 7000), conta("6.2.2.1.3.03", 0, 0, 3000)};
    const auto dotacao = [](const char *projativ, qint64 dotac, qint64 emp, qint64 liq, qint64 pago) {
        return Registro{{"ORGAO", "1"},        {"UNIDADE", "1"},         {"FUNCAO", "4"},
                        {"SUBFUNCAO", "122"},  {"PROGRAMA", "1"},        {"PROJATIV", QString::fromLatin1(projativ)},
                        {"CATEC", "339039"},   {"DOTAC", centavos(dotac)}, {"EMPENHADO", centavos(emp)},
                        {"LIQUIDADO", centavos(liq)}, {"PAGO", centavos(pago)}};
    };
    r[QStringLiteral("BAL_DESP.txt")] = {dotacao("2001", 70000, 40000, 30000, 20000),
                                         dotacao("2002", 30000, 20000, 10000, 10000)};
    r[QStringLiteral("DECRETO.txt")] = {{{"LEI", "10/2025"}, {"DECRETO", "1/2026"}, {"CREDITO", "5000"},
                                         {"DEBITO", "0"}, {"TIPO", "1"}, {"RECURSO", "1"}}};
    r[QStringLiteral("BAL_REC.txt")] = {
        {{"CODRE", "111250100000000000"}, {"TIPO", "A"}, {"CLASSE_DEDUCAO", "000"}, {"ORCADA", "200000"},
         {"REALIZADA", "80000"}, {"ATUALIZADA", "210000"}},
        {{"CODRE", "9111250100000000000"}, {"TIPO", "A"}, {"CLASSE_DEDUCAO", "105"}, {"ORCADA", "-40000"},
         {"REALIZADA", "-16000"}, {"ATUALIZADA", "-40000"}},
        // The level-1 row is the sum of every row below it: the gross amounts are its own.
        {{"CODRE", "100000000000000000"}, {"TIPO", "S"}, {"NIVEL", "01"}, {"CLASSE_DEDUCAO", "000"},
         {"ORCADA", "200000"}, {"REALIZADA", "80000"}, {"ATUALIZADA", "210000"}},
    };
    // The settlement of last year's commitment has two invoices: two equal records.
    const auto liquidacao = [](const char *chave, const char *nota, qint64 valor) {
        return Registro{{"ANO,NEMPG", QString::fromLatin1(chave)}, {"NUMSUB", "1"}, {"DATAE", "10022026"},
                        {"VAPAG", centavos(valor)},                {"NOTA", QString::fromLatin1(nota)}};
    };
    r[QStringLiteral("LIQUIDAC.txt")] = {liquidacao("0002025000001", "1", 2000), liquidacao("0002025000001", "2", 2000),
                                         liquidacao("0002026000001", "3", 40000)};
    const auto pagamento = [](const char *chave, const char *ordem, qint64 valor) {
        return Registro{{"ANO,NEMPG", QString::fromLatin1(chave)}, {"ORDPGSEQ", QString::fromLatin1(ordem)},
                        {"DTLAN", "20022026"}, {"VALOR", centavos(valor)}};
    };
    r[QStringLiteral("PAGAMENT.txt")] = {pagamento("0002025000001", "1", 1500), pagamento("0002025000002", "2", 1000),
                                         pagamento("0002026000001", "3", 30000)};
    r[QStringLiteral("CTA_DISP.txt")] = {
        {{"BALCO_TCE", "1.1.1.1.1.06.01"}, {"UNIORCAM", "0101"}, {"BANCO", "1"}, {"TIPO", "2"}, {"CLASSIF", "1"}}};
    return r;
}

// "5.2.2.1.1.01" as BAL_VER's 20 digits.
QByteArray codigoConta(const QString &pontuada)
{
    QByteArray d = pontuada.toLatin1();
    d.replace('.', "");
    return "00000" + d.leftJustified(15, '0');
}

// The file's record from its fields; the rest as an empty record of the layout has them.
QByteArray monta(const ArquivoSiapcLido &a, Registro campos)
{
    QByteArray linha;
    for (const CampoLido &c : a.campos) {
        switch (c.tipo) {
        case TipoCampo::Sinal:
            linha += '+';
            break;
        case TipoCampo::DataCodigo:
        case TipoCampo::DataTexto:
            linha += "15012026";
            break;
        case TipoCampo::Fixo:
            linha += c.fixo;
            break;
        case TipoCampo::Texto:
        case TipoCampo::Descricao:
        case TipoCampo::Brancos:
            linha += QByteArray(c.largura, ' ');
            break;
        default:
            linha += QByteArray(c.largura, '0');
        }
    }
    const bool contas = a.nome.startsWith(QLatin1String("BAL_VER")) || a.nome.startsWith(QLatin1String("BVER_ANT"));
    if (contas) {
        const qint64 abertura = campos.value("abertura").toLongLong();
        const qint64 atual = campos.contains("c7") ? campos.value("c7").toLongLong()
                                                   : abertura + campos.value("debito").toLongLong()
                                                         - campos.value("credito").toLongLong();
        const QString codigo = campos.value("conta");
        const QChar classe = codigo.at(0);
        const bool analitica = campos.value("tipo") == QLatin1String("A");
        Registro r{{"BALCO", QString::fromLatin1(codigoConta(codigo))},
                   {"UNIORCAM", analitica ? campos.value("unidade", QStringLiteral("0101")) : "0000"},
                   {"SALDO_ANTERIOR_DEVEDOR", centavos(qMax<qint64>(abertura, 0))},
                   {"SALDO_ANTERIOR_CREDOR", centavos(qMax<qint64>(-abertura, 0))},
                   {"DEBITO", campos.value("debito")},
                   {"CREDITO", campos.value("credito")},
                   {"SALDO_ATUAL_DEVEDOR", centavos(qMax<qint64>(atual, 0))},
                   {"SALDO_ATUAL_CREDOR", centavos(qMax<qint64>(-atual, 0))},
                   {"TITCO", "CONTA " + codigo},
                   {"TIPO", campos.value("tipo")},
                   {"GRUPO", classe <= QLatin1Char('4') ? "P" : classe <= QLatin1Char('6') ? "O" : "C"},
                   {"ISF", campos.value("isf")}};
        campos = r;
    } else if (campos.contains("BALCO_TCE")) {
        campos["BALCO_TCE"] = QString::fromLatin1(codigoConta(campos.value("BALCO_TCE")));
    }
    for (auto it = campos.cbegin(); it != campos.cend(); ++it) {
        const int i = a.indice(it.key().constData());
        if (i < 0)
            continue;
        const CampoLido &c = a.campos.at(i);
        QByteArray v = it.value().toLatin1();
        if (c.tipo == TipoCampo::ValorComSinal && v.startsWith('-'))
            v = '-' + v.mid(1).rightJustified(c.largura - 1, '0');
        else if (c.tipo == TipoCampo::Texto || c.tipo == TipoCampo::Descricao)
            v = v.leftJustified(c.largura, ' ');
        else
            v = v.rightJustified(c.largura, '0');
        linha.replace(c.inicio, c.largura, v.left(c.largura));
    }
    return linha;
}

const ArquivoSiapcLido &lido(const QString &nome)
{
    for (const ArquivoSiapcLido &a : ArquivosSiapcLidos())
        if (a.nome == nome)
            return a;
    qFatal("arquivo %s", qPrintable(nome));
}
} // namespace

class TestRegrasContabeis : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;

    // The delivery in a folder of its own, its header ending with the bimester's last day.
    QString grava(const Remessa &remessa, int bimestre)
    {
        const QString pasta = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).toUtf8().toHex());
        QDir().mkpath(pasta);
        const QDate fim = QDate(2026, 2 * bimestre, 1).addMonths(1).addDays(-1);
        const QByteArray data = fim.toString(QStringLiteral("ddMMyyyy")).toLatin1();
        const QByteArray cabecalho = "87613048000153" "01012026" + data + data
                                     + QByteArray("PREFEITURA MUNICIPAL").leftJustified(80, ' ');
        for (auto it = remessa.cbegin(); it != remessa.cend(); ++it) {
            QByteArray bytes = cabecalho + "\r\n";
            for (const Registro &r : *it)
                bytes += monta(lido(it.key()), r) + "\r\n";
            bytes += "FINALIZADOR" + QByteArray::number(it->size()).rightJustified(10, '0');
            QFile f(pasta + QLatin1Char('/') + it.key());
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
                return {};
        }
        return pasta;
    }

    static QList<Achado> contabeis(const ResultadoVerificacao &r)
    {
        QList<Achado> a;
        for (const Achado &x : r.achados)
            if (EhRegraContabil(x.regra))
                a.append(x);
        return a;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // The table's rules: ids unique, each with its title and correction, each found by the
    // checker's rule list as a warning; the control radicals are the 140 of the pairs 7/8.
    void tabela()
    {
        QSet<QByteArray> ids;
        int controle = 0;
        for (const RegraContabil &r : RegrasContabeis()) {
            QVERIFY2(!ids.contains(r.id), r.id.constData());
            ids.insert(r.id);
            QVERIFY(!r.titulo.isEmpty() && r.correcao.startsWith(QLatin1String("Verifique")));
            QVERIFY(r.forma == FormaRegraContabil::Sinteticas || !r.esquerda.isEmpty());
            QCOMPARE(TextoSeveridade(Severidade::Aviso), QStringLiteral("aviso"));
            QCOMPARE(TituloRegra(QString::fromLatin1(r.id)), r.titulo);
            controle += r.id.startsWith("controle-");
        }
        QCOMPARE(controle, 140);
        QVERIFY(!EhRegraContabil(QStringLiteral("largura")));
    }

    void regras_data()
    {
        QTest::addColumn<int>("bimestre");
        // "file|field=value|field|new value": the record of `file` whose `field` is `value`
        // gets the new value; field "-" removes the record; "file|*" removes the file; several
        // joined by ";". Empty: the consistent delivery.
        QTest::addColumn<QString>("quebra");
        // The rules with a finding, in the table's order; the first one's text holds
        // "left: sum; right: sum".
        QTest::addColumn<QStringList>("regras");
        QTest::addColumn<QString>("somas");
        QTest::newRow("remessa equilibrada") << 1 << "" << QStringList() << "";
        QTest::newRow("despesa: dotação inicial") << 1 << "BAL_DESP.txt|PROJATIV=2002|DOTAC|31000"
                                                  << QStringList{"dotacao-inicial"} << ": 1.000,00; BAL_DESP, dotação inicial: 1.010,00; diferença de -10,00.";
        QTest::newRow("despesa: decreto por superávit")
            << 2 << "DECRETO.txt|DECRETO=1/2026|CREDITO|6000" << QStringList{"credito-superavit"}
            << "5.2.2.1.3.01: 50,00; DECRETO, créditos menos reduções com origem no superávit (1): 60,00;";
        QTest::newRow("despesa: pago no balancete")
            << 1 << "BAL_VER.txt|conta=6.2.2.9.2.01.04|credito|30700"
            << QStringList{"empenhos-pagos", "movimento-orcamentario", "orcamentario-2.2.9", "saldos-orcamentarios"}
            << "6.2.2.9.2.01.04: 307,00; BAL_DESP, pago: 300,00; diferença de 7,00.";
        QTest::newRow("receita: realizada") << 1 << "BAL_REC.txt|NIVEL=01|REALIZADA|81234"
                                            << QStringList{"receita-a-realizar", "receita-realizada"}
                                            << "6.2.1.1: 1.060,00; BAL_REC, previsão atualizada menos a receita bruta realizada "
                                               "(nível 1) mais BAL_REC, previsão atualizada menos as deduções realizadas: 1.047,66;";
        // An analytical code that keeps its own allocation and has a code split off it is
        // written as synthetic: its amounts still count, in the level-1 row.
        QTest::newRow("receita: analítica escrita como sintética") << 1 << "BAL_REC.txt|CODRE=111250100000000000|TIPO|S"
                                                                    << QStringList() << "";
        QTest::newRow("receita: dedução para o FUNDEB") << 1 << "BAL_REC.txt|CLASSE_DEDUCAO=105|REALIZADA|-16500"
                                                        << QStringList{"receita-a-realizar", "deducao-receita-fundeb"}
                                                        << "6.2.1.1: 1.060,00;";
        QTest::newRow("restos: pagos no ano") << 1 << "PAGAMENT.txt|ORDPGSEQ=1|VALOR|1700" << QStringList{"rp-pagos-no-ano"}
                                              << "6.3.2.2: 25,00; PAGAMENT, pagamentos de empenhos de anos anteriores: 27,00;";
        // A group's BAL_VER has one unit code per entity, and its PAGAMENT leaves out the
        // chamber's units when the city hall is in the group: not checked.
        QTest::newRow("restos: pagos no ano, num grupo")
            << 1 << "PAGAMENT.txt|ORDPGSEQ=1|VALOR|1700;BAL_VER.txt|conta=6.3.1.4|unidade|0201" << QStringList() << "";
        // Only one of the settlement's two invoices changes: they are two settlements now.
        QTest::newRow("restos: liquidados no ano") << 1 << "LIQUIDAC.txt|NOTA=2|VAPAG|2500"
                                                   << QStringList{"rpnp-liquidados-no-ano"}
                                                   << "6.3.1.4: 20,00; LIQUIDAC, liquidações de empenhos de anos anteriores: 45,00;";
        QTest::newRow("restos: inscritos em dezembro") << 3 << "BVER_ANT.txt|conta=6.2.2.1.3.03|credito|3500"
                                                       << QStringList{"rpp-inscritos"}
                                                       << "5.3.2.1: 30,00; BVER_ANT, saldo credor de 6.2.2.1.3.03: 35,00;";
        QTest::newRow("controle: um radical 7/8") << 1 << "BAL_VER.txt|conta=8.1.1.1.1.01|credito|4500"
                                                  << QStringList{"controle-1.1.1.1.01", "movimento-controle", "saldos-controle"}
                                                  << "7.1.1.1.1.01: 40,00; BAL_VER, saldo credor de 8.1.1.1.1.01: 45,00;";
        QTest::newRow("controle: DDR comprometida por empenho")
            << 1 << "BAL_VER.txt|conta=6.3.1.1|debito|2100"
            << QStringList{"ddr-empenhada", "movimento-orcamentario", "orcamentario-3.1", "saldos-orcamentarios"}
            << "8.2.1.1.2: 250,00; BAL_VER, saldo credor de 6.2.2.1.3.01 mais BAL_VER, saldo credor de 6.2.2.1.3.02 "
               "mais BAL_VER, saldo credor de 6.3.1.1 mais BAL_VER, saldo credor de 6.3.1.2: 249,00;";
        QTest::newRow("natureza: patrimonial") << 1 << "BAL_VER.txt|conta=4.1.1.2.1.01|credito|81000"
                                               << QStringList{"movimento-patrimonial", "resultado-periodo"}
                                               << "natureza patrimonial (P): 925,00; BAL_VER, créditos das contas de natureza patrimonial (P): 935,00;";
        QTest::newRow("natureza: sintética") << 1 << "BAL_VER.txt|conta=5.2.2.1|debito|105100"
                                             << QStringList{"sinteticas-analiticas"}
                                             << "5.2.2.1.0.00.00.00.00.00, débitos: 1.051,00 na sintética e 1.050,00 nas analíticas";
        QTest::newRow("natureza: aritmética do registro") << 1 << "BAL_VER.txt|conta=3.1.1.1.1.01|c7|12600"
                                                          << QStringList{"resultado-periodo", "aritmetica-registro"}
                                                          << "saldo credor de 2: 675,00; BAL_VER, saldo credor de 4 menos BAL_VER, saldo devedor de 3: 674,00;";
        QTest::newRow("continuidade: dezembro e abertura") << 1 << "BVER_ANT.txt|conta=1.1.1.1.1.06.01|debito|21000"
                                                           << QStringList{"abertura-encerramento-anterior"}
                                                           << "sem 2.3.7: 200,00; BVER_ANT, saldo de dezembro (devedor menos credor) das classes 1 e 2, sem 2.3.7: 210,00;";
        // A group's opening balances are the bimester's first month's.
        QTest::newRow("continuidade: só no 1º bimestre") << 2 << "BVER_ANT.txt|conta=1.1.1.1.1.06.01|debito|21000"
                                                         << QStringList() << "";
        // A rule whose file is not in the folder is not checked (the file is a finding of its own).
        QTest::newRow("sem BAL_DESP") << 1 << "BAL_DESP.txt|*" << QStringList() << "";
        QTest::newRow("sem BVER_ANT") << 1 << "BVER_ANT.txt|*" << QStringList() << "";
        QTest::newRow("caixa: conta bancária ausente") << 1 << "CTA_DISP.txt|UNIORCAM=0101|-|"
                                                       << QStringList{"caixa-em-cta-disp"}
                                                       << "1 conta de BAL_VER.txt sem registro em CTA_DISP.txt. BAL_VER, saldo das contas de 1.1.1 com movimento ou saldo: 1.000,00; as que estão em CTA_DISP.txt: 0,00.";
    }
    void regras()
    {
        QFETCH(int, bimestre);
        QFETCH(QString, quebra);
        QFETCH(QStringList, regras);
        QFETCH(QString, somas);
        Remessa remessa = consistente();
        for (const QString &q : quebra.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList p = q.split(QLatin1Char('|'));
            if (p.at(1) == QLatin1String("*")) {
                QVERIFY(remessa.remove(p.at(0)) == 1);
                continue;
            }
            const QStringList seletor = p.at(1).split(QLatin1Char('='));
            QList<Registro> &registros = remessa[p.at(0)];
            bool achou = false;
            for (int i = 0; i < registros.size() && !achou; ++i) {
                if (registros.at(i).value(seletor.at(0).toLatin1()) != seletor.at(1))
                    continue;
                achou = true;
                if (p.at(2) == QLatin1String("-"))
                    registros.removeAt(i);
                else
                    registros[i][p.at(2).toLatin1()] = p.at(3);
            }
            QVERIFY2(achou, qPrintable(q));
        }
        const QString pasta = grava(remessa, bimestre);
        QVERIFY(!pasta.isEmpty());
        const QList<Achado> achados = contabeis(VerificaPasta(Familia::Siapc, pasta));
        QStringList ids, textos;
        for (const Achado &a : achados) {
            ids.append(a.regra);
            textos.append(LinhaAchado(a));
            QCOMPARE(a.severidade, Severidade::Aviso);
            QVERIFY(a.texto.startsWith(QStringLiteral("Regra contábil ") + a.regra + QStringLiteral(": ")));
            QVERIFY(a.solucao.startsWith(QLatin1String("Verifique")));
        }
        const QString todos = textos.join(QLatin1Char('\n'));
        QVERIFY2(ids == regras, qPrintable(todos));
        if (!regras.isEmpty())
            QVERIFY2(achados.first().texto.contains(somas), qPrintable(todos));
    }
};

QTEST_GUILESS_MAIN(TestRegrasContabeis)
#include "tst_RegrasContabeis.moc"
