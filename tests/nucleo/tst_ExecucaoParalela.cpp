// Two, three and four lanes against one: for each way a run can end (finished, cancelled
// after a file of any lane, a database error in a lane, a previous-year file missing), the
// SIAPC and LICITACON runs on lanes show the same rows, titles, messages and outcome as the
// serial run, and leave the same files, byte for byte, in the folder.
#include "BancoTeste.h"
#include "ComparaArquivo.h"
#include "PainelGravador.h"
#include "PastaAnterior.h"
#include "banco/BaseDados.h"
#include "texto/CodificacaoAnsi.h"
#include "texto/configuracao.h"
#include "siapc/CamposSiapc.h"
#include "exportacao/ExecucaoParalela.h"
#include "licitacon/ExportacaoLicitacon.h"
#include "siapc/GeraArquivoTXT.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// What a run showed and left.
struct Execucao {
    QString resultado; // the outcome, or the error's text
    QList<PainelGravador::Status> status;
    QStringList titulos;
    QStringList textos;
    int progressoGeral = 0;
    QMap<QString, QByteArray> arquivos; // the folder's files and their bytes
};

QString textoResultado(ResultadoExportacao r)
{
    return QStringLiteral("resultado %1").arg(int(r));
}

QMap<QString, QByteArray> conteudo(const QString &pasta)
{
    QMap<QString, QByteArray> r;
    for (const QString &nome : QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        r.insert(nome, LeArquivo(QDir(pasta).filePath(nome)));
    return r;
}

// Runs `executa` and records what `painel` showed and what `pasta` holds.
Execucao registra(const PainelGravador &painel, const QString &pasta, const std::function<ResultadoExportacao()> &executa)
{
    Execucao x;
    try {
        x.resultado = textoResultado(executa());
    } catch (const std::exception &erro) {
        x.resultado = QString::fromUtf8(erro.what());
    }
    x.status = painel.status;
    x.titulos = painel.titulos;
    x.textos = painel.textos();
    x.progressoGeral = painel.progressoGeral;
    x.arquivos = conteudo(pasta);
    return x;
}

// Compares two runs' records, naming the first difference.
void comparaExecucoes(const Execucao &serial, const Execucao &paralela)
{
    QCOMPARE(paralela.resultado, serial.resultado);
    QStringList a, b;
    for (const PainelGravador::Status &s : serial.status)
        a << s.arquivo + QLatin1Char('=') + s.status;
    for (const PainelGravador::Status &s : paralela.status)
        b << s.arquivo + QLatin1Char('=') + s.status;
    QCOMPARE(b, a);
    QCOMPARE(paralela.titulos, serial.titulos);
    QCOMPARE(paralela.textos, serial.textos);
    QCOMPARE(paralela.progressoGeral, serial.progressoGeral);
    QCOMPARE(paralela.arquivos.keys(), serial.arquivos.keys());
    for (auto it = serial.arquivos.cbegin(); it != serial.arquivos.cend(); ++it)
        QVERIFY2(paralela.arquivos.value(it.key()) == it.value(), qPrintable(it.key() + " difere"));
}
} // namespace

class TestExecucaoParalela : public QObject {
    Q_OBJECT
private:
    // One SIAPC run of the city hall, first bimester, into a new folder.
    // `faixas` 1: the serial run.
    Execucao siapc(int faixas, const QString &cancelaApos, const QString &anterior)
    {
        QTemporaryDir saida;
        PainelGravador painel;
        painel.cancelaApos(cancelaApos);
        GeraArquivoTXT run(painel, ParametrosTeste());
        run.Paralela = faixas > 1;
        run.Faixas = faixas;
        EscolhasSiapc e;
        e.Bimestre = 1;
        e.Empresa = QStringLiteral("1");
        e.Caminho = saida.path();
        e.CaminhoAnt = anterior;
        return registra(painel, saida.path(), [&]() { return run.Executa(e); });
    }

    Execucao licitacon(int faixas, const QString &cancelaApos)
    {
        QTemporaryDir saida;
        PainelGravador painel;
        painel.cancelaApos(cancelaApos);
        licitacon::ExportacaoLicitacon run(painel, ParametrosTeste());
        run.Paralela = faixas > 1;
        run.Faixas = faixas;
        licitacon::EscolhasLicitacon e;
        e.Empresa = QStringLiteral("1");
        e.Caminho = saida.path();
        e.Fim = QDate(2016, 6, 30);
        e.Hoje = QDate(2026, 12, 12);
        return registra(painel, saida.path(), [&]() { return run.Executa(e); });
    }

private Q_SLOTS:
    void init() {}

    // Costs, files that stay with the one before them ('+'), lanes: the lane of each file.
    void distribuiFaixas_data()
    {
        QTest::addColumn<QList<int>>("custos");
        QTest::addColumn<QString>("juntos");
        QTest::addColumn<int>("faixas");
        QTest::addColumn<QList<int>>("esperado");
        QTest::newRow("uma faixa") << QList<int>{5, 3, 1} << "..." << 1 << QList<int>{0, 0, 0};
        QTest::newRow("o mais pesado sozinho") << QList<int>{2, 9, 3, 4} << "...." << 2 << QList<int>{1, 0, 1, 1};
        QTest::newRow("cada um na sua") << QList<int>{2, 9, 3, 8} << "...." << 3 << QList<int>{2, 0, 2, 1};
        // A third lane would not make the longest (9) shorter.
        QTest::newRow("faixas que não encurtam") << QList<int>{2, 9, 3} << "..." << 3 << QList<int>{1, 0, 1};
        QTest::newRow("mais faixas que arquivos") << QList<int>{2, 9} << ".." << 5 << QList<int>{1, 0};
        QTest::newRow("empate na ordem da lista") << QList<int>{1, 1, 1, 1} << "...." << 2 << QList<int>{0, 1, 0, 1};
        QTest::newRow("o segundo com o primeiro") << QList<int>{1, 1, 9} << ".+." << 2 << QList<int>{1, 1, 0};
        QTest::newRow("um grupo, uma faixa") << QList<int>{1, 1} << ".+" << 2 << QList<int>{0, 0};
    }
    void distribuiFaixas()
    {
        QFETCH(QList<int>, custos);
        QFETCH(QString, juntos);
        QFETCH(int, faixas);
        QFETCH(QList<int>, esperado);
        QList<bool> comAnterior;
        for (const QChar c : juntos)
            comAnterior << (c == QLatin1Char('+'));
        QCOMPARE(DistribuiFaixas(custos, comAnterior, faixas), esperado);
    }

    // The run's own table: the movement files each on a lane of their own from three lanes,
    // CTA_OPER always with CTA_DISP, and from four lanes no lane longer than the heaviest
    // file, on four lanes.
    void faixasSiapc()
    {
        QList<int> custos;
        QList<bool> comAnterior;
        QStringList nomes;
        for (const DefinicaoArquivoSiapc &a : ArquivosSiapc()) {
            custos << a.custo;
            comAnterior << a.comAnterior;
            nomes << QString::fromLatin1(a.nome);
        }
        for (int n = 1; n <= 24; ++n) {
            const QList<int> f = DistribuiFaixas(custos, comAnterior, n);
            // Four lanes make the longest lane LIQUIDAC alone: no more are used.
            QCOMPARE(NumeroFaixas(f), qMin(n, 4));
            QCOMPARE(f.at(nomes.indexOf("CTA_OPER.txt")), f.at(nomes.indexOf("CTA_DISP.txt")));
            const int e = f.at(nomes.indexOf("EMPENHO.txt")), l = f.at(nomes.indexOf("LIQUIDAC.txt")),
                      p = f.at(nomes.indexOf("PAGAMENT.txt"));
            if (n >= 2)
                QVERIFY(e != l);
            if (n >= 3)
                QVERIFY(e != p && l != p);
            if (n >= 4) {
                QList<int> carga(NumeroFaixas(f), 0);
                for (int i = 0; i < f.size(); ++i)
                    carga[f.at(i)] += custos.at(i);
                QCOMPARE(*std::max_element(carga.cbegin(), carga.cend()), custos.at(nomes.indexOf("LIQUIDAC.txt")));
            }
        }
    }
    void cleanup() { BANCO_TESTE_CLEANUP(); }

    // `falta`: a previous-year file taken away; `sql`: a statement that breaks a writer.
    void siapc_data()
    {
        QTest::addColumn<QString>("cancelaApos");
        QTest::addColumn<QString>("falta");
        QTest::addColumn<QString>("sql");
        QTest::newRow("inteira") << "" << "" << "";
        QTest::newRow("cancelada após EMPENHO") << "EMPENHO.txt" << "" << "";
        QTest::newRow("cancelada após LIQUIDAC") << "LIQUIDAC.txt" << "" << "";
        QTest::newRow("cancelada após PAGAMENT") << "PAGAMENT.txt" << "" << "";
        QTest::newRow("cancelada após BAL_DESP") << "BAL_DESP.txt" << "" << "";
        QTest::newRow("cancelada após RUBRICA") << "RUBRICA.txt" << "" << "";
        QTest::newRow("cancelada após CTA_DISP") << "CTA_DISP.txt" << "" << "";
        QTest::newRow("cancelada após o último") << "BVER_ANT.txt" << "" << "";
        QTest::newRow("erro do banco em LIQUIDAC") << "" << "" << "drop view VIEWLIQ";
        QTest::newRow("erro do banco em PAGAMENT") << "" << "" << "drop view VIEWVAPAG; drop table RATEIO_PAGAMENTO";
        QTest::newRow("tabela anterior ausente") << "" << "ORGAO.TXT" << "";
        QTest::newRow("movimento anterior ausente") << "" << "EMPENHO.TXT" << "";
        // A damaged line: a message the lane waits on, answered in its turn, then the stop.
        QTest::newRow("movimento anterior danificado") << "" << "EMPENHO.TXT=" << "";
    }
    void siapc()
    {
        QFETCH(QString, cancelaApos);
        QFETCH(QString, falta);
        QFETCH(QString, sql);
        BANCO_TESTE_INIT("siapc_movimento.sql");
        for (const QString &comando : sql.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            dm->Conexao.executa(comando);
        QTemporaryDir anterior;
        QVERIFY(CriaPastaAnteriorVazia(anterior.path()));
        if (falta.endsWith(QLatin1Char('='))) { // "NOME=": the file with a line of letters
            QFile f(ArquivoSemCaixa(anterior.path(), falta.chopped(1)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            QByteArray linha(707, '0');
            linha.replace(47, 4, "2015");       // a commitment of the previous year
            linha.replace(65, 11, "AAAAAAAAAAA"); // whose amount is not a number
            // Last December's header of the city hall, as the run checks it before any file.
            f.write(ParaAnsi(CabecalhoSiapc(QStringLiteral("87612826000110"), QStringLiteral("2015"),
                                            QStringLiteral("31.12.2015"), QString()))
                    + "\r\n" + linha + "\r\nFINALIZADOR0000000001");
        } else if (!falta.isEmpty()) {
            QVERIFY(QFile::remove(ArquivoSemCaixa(anterior.path(), falta)));
        }
        const Execucao serial = siapc(1, cancelaApos, anterior.path());
        // A missing file stops both before the first file; a damaged line at its file.
        const bool ausente = !falta.isEmpty() && !falta.endsWith(QLatin1Char('='));
        QCOMPARE(serial.status.isEmpty(), ausente);
        for (const int faixas : {2, 3, 4}) {
            const Execucao paralela = siapc(faixas, cancelaApos, anterior.path());
            comparaExecucoes(serial, paralela);
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QStringLiteral("com %1 faixas").arg(faixas)));
        }
        if (!falta.isEmpty()) {
            QCOMPARE(serial.resultado, textoResultado(ResultadoExportacao::Interrompido));
            QVERIFY2(serial.textos.first().startsWith(ausente ? QStringLiteral("Arquivo ")
                                                              : QStringLiteral("Erro ao importar arquivo. O arquivo EMPENHO.TXT"),
                                                      Qt::CaseInsensitive),
                     qPrintable(serial.textos.join('|')));
        }
    }

    void licitacon_data()
    {
        QTest::addColumn<QString>("cancelaApos");
        QTest::addColumn<QString>("sql");
        QTest::newRow("inteira") << "" << "";
        QTest::newRow("cancelada após LICITACAO") << "LICITACAO.txt" << "";
        QTest::newRow("cancelada após ITEM") << "ITEM.txt" << "";
        QTest::newRow("cancelada após PROPOSTA") << "PROPOSTA.txt" << "";
        QTest::newRow("cancelada após o último") << "ITEM_CON.txt" << "";
        QTest::newRow("erro do banco em COMISSAO") << "" << "drop table LICITCOMISS";
        QTest::newRow("erro do banco em ITEM_CON") << "" << "drop table CONTRATOSITEMLICIT";
    }
    void licitacon()
    {
        QFETCH(QString, cancelaApos);
        QFETCH(QString, sql);
        BANCO_TESTE_INIT("licitacon/propostas.sql");
        if (!sql.isEmpty())
            dm->Conexao.executa(sql);
        const Execucao serial = licitacon(1, cancelaApos);
        QVERIFY(!serial.status.isEmpty());
        for (const int faixas : {2, 3, 4}) {
            const Execucao paralela = licitacon(faixas, cancelaApos);
            comparaExecucoes(serial, paralela);
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QStringLiteral("com %1 faixas").arg(faixas)));
        }
    }
};

QTEST_GUILESS_MAIN(TestExecucaoParalela)
#include "tst_ExecucaoParalela.moc"
