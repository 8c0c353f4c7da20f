// What a run reads of the database, embedded and through a server on loopback:
// - one picture: a relationship saved by another attachment while the run writes (at its
//   first file's row, before that file's statements) reaches none of the run's files, one
//   file at a time or on two lanes, SIAPC and LICITACON; the next run has it;
// - the data fixes wait a bounded time for a row another attachment holds: then the run
//   stops naming the table and leaves the output folder as it was; a cancel asked while
//   waiting ends the run as a cancel; once the other user saved, the run goes through.
#include "BancoTeste.h"
#include "ComparaArquivo.h"
#include "PainelGravador.h"
#include "PastaAnterior.h"
#include "ServidorFirebird.h"
#include "banco/BaseDados.h"
#include "licitacon/ExportacaoLicitacon.h"
#include "texto/CodificacaoAnsi.h"
#include "siapc/CamposSiapc.h"
#include "siapc/GeraArquivoTXT.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

namespace {
QMap<QString, QByteArray> conteudo(const QString &pasta)
{
    QMap<QString, QByteArray> r;
    for (const QString &nome : QDir(pasta).entryList(QDir::Files, QDir::Name))
        r.insert(nome, LeArquivo(QDir(pasta).filePath(nome)));
    return r;
}

// Records as PainelGravador does, and calls `aoIniciar` once, when the first file's row
// is added (the run's own thread, before that file's statements run).
class PainelComGancho : public PainelGravador {
public:
    std::function<void()> aoIniciar;
    // "Cancelar" pressed as soon as the run says it is waiting for a table.
    bool cancelaAoAguardar = false;

    void AtualizaStatus(const QString &arquivo, EstadoArquivo estado) override
    {
        PainelGravador::AtualizaStatus(arquivo, estado);
        if (estado == EstadoArquivo::Gerando && aoIniciar) {
            const auto f = std::move(aoIniciar);
            aoIniciar = nullptr;
            f();
        }
    }
    void TituloArquivo(const QString &titulo) override
    {
        PainelGravador::TituloArquivo(titulo);
        if (cancelaAoAguardar && titulo.startsWith(QStringLiteral("Aguardando a tabela")))
            cancelado = true;
    }
};

// A database copy reached embedded or through the test's server.
struct Banco {
    std::unique_ptr<BancoTeste> copia;
    fb::ParametrosConexao parametros;
};
} // namespace

class TestExecucaoExportacao : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    std::unique_ptr<ServidorFirebird> m_servidor; // one for every copy reached through a server

    // The fixture in a fresh copy; `viaServidor`: reached through a loopback server.
    bool prepara(Banco &b, const QString &fixture, bool viaServidor)
    {
        b.copia = std::make_unique<BancoTeste>(false);
        b.copia->executaArquivo(fixture, QString::fromUtf8(__FILE__));
        b.parametros = b.copia->parametros();
        if (!viaServidor)
            return true;
        b.copia->fechaConexoes();
        if (!m_servidor) {
            m_servidor = std::make_unique<ServidorFirebird>(m_dir.filePath(QStringLiteral("servidor")));
            if (!m_servidor->inicia()) {
                qWarning("%s", qPrintable(m_servidor->erro()));
                m_servidor.reset();
                return false;
            }
        }
        b.parametros = m_servidor->parametros(b.copia->arquivo());
        return true;
    }

    ResultadoExportacao siapc(PainelGravador &painel, const fb::ParametrosConexao &p, bool paralela,
                              const QString &saida, const QString &anterior, int espera = -1)
    {
        GeraArquivoTXT run(painel, p);
        run.Paralela = paralela;
        run.EsperaBloqueio = espera;
        EscolhasSiapc e;
        e.Bimestre = 1;
        e.Empresa = QStringLiteral("1");
        e.Caminho = saida;
        e.CaminhoAnt = anterior;
        return run.Executa(e);
    }

    ResultadoExportacao licitacon(PainelGravador &painel, const fb::ParametrosConexao &p, bool paralela,
                                  const QString &saida)
    {
        licitacon::ExportacaoLicitacon run(painel, p);
        run.Paralela = paralela;
        licitacon::EscolhasLicitacon e;
        e.Empresa = QStringLiteral("1");
        e.Caminho = saida;
        e.Fim = QDate(2016, 6, 30);
        e.Hoje = QDate(2026, 12, 12);
        return run.Executa(e);
    }

    QString pasta(const QString &nome)
    {
        const QString p = m_dir.filePath(nome);
        QDir(p).removeRecursively();
        QDir().mkpath(p);
        return p;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void cleanupTestCase() { m_servidor.reset(); }

    void umaImagem_data()
    {
        QTest::addColumn<bool>("licitacon");
        QTest::addColumn<bool>("paralela");
        QTest::addColumn<bool>("viaServidor");
        QTest::addColumn<QString>("gravacao"); // what another user saves meanwhile
        const QString unidades = QStringLiteral("update TABUNIDADE set CODTCE = '09', NOME = 'SECRETARIA RENOMEADA' "
                                                "where CODLO = '0501'; update DESFOR set NOME = 'CREDOR RENOMEADO'");
        const QString materiais = QStringLiteral("update CADEST set UNIDTCE = 'KG'; "
                                                 "update DESFOR set NOME = 'FORNECEDOR RENOMEADO'");
        for (const bool servidor : {false, true})
            for (const bool paralela : {false, true}) {
                const char *modo = servidor ? "servidor" : "embutido";
                const char *faixas = paralela ? "duas faixas" : "um arquivo por vez";
                QTest::addRow("SIAPC, %s, %s", modo, faixas) << false << paralela << servidor << unidades;
                QTest::addRow("LICITACON, %s, %s", modo, faixas) << true << paralela << servidor << materiais;
            }
    }
    void umaImagem()
    {
        QFETCH(bool, licitacon);
        QFETCH(bool, paralela);
        QFETCH(bool, viaServidor);
        QFETCH(QString, gravacao);
        Banco b;
        QVERIFY(prepara(b, licitacon ? QStringLiteral("licitacon/propostas.sql") : QStringLiteral("siapc_movimento.sql"),
                        viaServidor));
        const QString anterior = pasta(QStringLiteral("anterior"));
        QVERIFY(CriaPastaAnteriorVazia(anterior));
        const auto executa = [&](PainelGravador &painel, const QString &saida) {
            return licitacon ? this->licitacon(painel, b.parametros, paralela, saida)
                             : siapc(painel, b.parametros, paralela, saida, anterior);
        };

        const QString antes = pasta(QStringLiteral("antes"));
        PainelGravador p0;
        QCOMPARE(executa(p0, antes), ResultadoExportacao::Sucesso);

        // The save committed by another attachment as the first file starts.
        fb::Conexao outro;
        outro.abre(b.parametros);
        PainelComGancho p1;
        bool gravou = false;
        p1.aoIniciar = [&]() {
            outro.iniciaTransacao();
            for (const QString &sql : gravacao.split(QLatin1Char(';'), Qt::SkipEmptyParts))
                outro.executa(sql);
            outro.commit();
            gravou = true;
        };
        const QString durante = pasta(QStringLiteral("durante"));
        QCOMPARE(executa(p1, durante), ResultadoExportacao::Sucesso);
        QVERIFY(gravou);
        const auto esperado = conteudo(antes);
        QVERIFY(esperado.size() >= 20);
        const auto obtido = conteudo(durante);
        QCOMPARE(obtido.keys(), esperado.keys());
        for (auto it = esperado.cbegin(); it != esperado.cend(); ++it)
            QVERIFY2(obtido.value(it.key()) == it.value(), qPrintable(it.key() + " tem dados gravados durante a geração"));

        // The save is in the next run's files.
        const QString depois = pasta(QStringLiteral("depois"));
        PainelGravador p2;
        QCOMPARE(executa(p2, depois), ResultadoExportacao::Sucesso);
        QVERIFY2(conteudo(depois) != esperado, "a gravação não muda arquivo algum: o teste nada mostra");
        outro.fecha();
    }

    // A row the data fix updates, held by another attachment's open transaction.
    void esperaBloqueio_data()
    {
        QTest::addColumn<bool>("viaServidor");
        QTest::addColumn<bool>("cancela");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("dados");
        QTest::addColumn<QString>("segura");
        QTest::addColumn<QString>("corrigido");
        QTest::addColumn<int>("espera"); // seconds: 0 no wait, only the first try
        const QString deducao = QStringLiteral("insert into RECORC_DEDUCOES (CODRE_REF, CODRE) values ('1', '1112')");
        const QString seguraDeducao = QStringLiteral("update RECORC_DEDUCOES set CODRE = '1113' where CODRE_REF = '1'");
        const QString deducaoCorrigida = QStringLiteral("select COD_TCE from RECORC_DEDUCOES where CODRE_REF = '1'");
        const QString entidade = QStringLiteral("update TABEMPRESA set CODAUDESP = null where EMPRESA = 3");
        const QString seguraEntidade = QStringLiteral("update TABEMPRESA set NOME = 'FUNDO EM EDIÇÃO' where EMPRESA = 3");
        const QString entidadeCorrigida = QStringLiteral("select CODAUDESP from TABEMPRESA where EMPRESA = 3");
        for (const bool servidor : {false, true}) {
            const char *modo = servidor ? "servidor" : "embutido";
            QTest::addRow("RECORC_DEDUCOES, %s", modo)
                << servidor << false << "RECORC_DEDUCOES" << deducao << seguraDeducao << deducaoCorrigida << 1;
            QTest::addRow("TABEMPRESA, %s", modo)
                << servidor << false << "TABEMPRESA" << entidade << seguraEntidade << entidadeCorrigida << 0;
            // A wait far longer than the test's run.
            QTest::addRow("cancelada na espera, %s", modo)
                << servidor << true << "RECORC_DEDUCOES" << deducao << seguraDeducao << deducaoCorrigida << 120;
        }
    }
    void esperaBloqueio()
    {
        QFETCH(bool, viaServidor);
        QFETCH(bool, cancela);
        QFETCH(QString, tabela);
        QFETCH(QString, dados);
        QFETCH(QString, segura);
        QFETCH(QString, corrigido);
        QFETCH(int, espera);
        Banco b;
        QVERIFY(prepara(b, QStringLiteral("siapc_movimento.sql"), viaServidor));
        {
            fb::Conexao c;
            c.abre(b.parametros);
            c.executa(dados);
        }
        const QString anterior = pasta(QStringLiteral("anterior"));
        QVERIFY(CriaPastaAnteriorVazia(anterior));
        const QString saida = pasta(QStringLiteral("saida"));
        QFile antigo(QDir(saida).filePath(QStringLiteral("EMPENHO.txt")));
        QVERIFY(antigo.open(QIODevice::WriteOnly));
        // An earlier run's file (a court header), which the stopped run must leave as it is.
        antigo.write(ParaAnsi(CabecalhoSiapc(QStringLiteral("00000000000191"), QStringLiteral("2026"),
                                             QStringLiteral("28022026"), QStringLiteral("PREFEITURA")))
                     + "\r\nFINALIZADOR0000000000");
        antigo.close();
        const auto pastaAntes = conteudo(saida);

        fb::Conexao outro; // another user, editing a row the fix updates
        outro.abre(b.parametros);
        outro.iniciaTransacao();
        outro.executa(segura);

        PainelComGancho painel;
        painel.cancelaAoAguardar = cancela;
        const ResultadoExportacao r = siapc(painel, b.parametros, false, saida, anterior, espera);
        QVERIFY2(!painel.textos().isEmpty(), "sem mensagem");
        if (cancela) {
            QCOMPARE(r, ResultadoExportacao::Cancelado);
            QCOMPARE(painel.textos().last(), QStringLiteral("Operação Cancelada pelo Usuário!"));
        } else {
            QCOMPARE(r, ResultadoExportacao::Interrompido);
            const QString texto = painel.textos().last();
            QVERIFY2(texto.contains(QStringLiteral("A tabela %1 está em uso por outro usuário").arg(tabela)),
                     qPrintable(texto));
            QVERIFY2(texto.contains(QStringLiteral("esperou %1 segundo(s)").arg(espera)), qPrintable(texto));
            QVERIFY2(texto.contains(QStringLiteral("Tente novamente quando o outro usuário tiver gravado")),
                     qPrintable(texto));
        }
        QVERIFY(painel.titulos.contains(QStringLiteral("Aguardando a tabela %1, em uso por outro usuário...").arg(tabela)));
        QVERIFY(painel.status.isEmpty());
        QCOMPARE(conteudo(saida), pastaAntes);
        QVERIFY(outro.valor(corrigido).isNull());

        // The other user saves: the run goes through and the fix is made.
        outro.commit();
        PainelGravador depois;
        QCOMPARE(siapc(depois, b.parametros, false, saida, anterior, 0), ResultadoExportacao::Sucesso);
        QVERIFY(!outro.valor(corrigido).isNull());
        outro.fecha();
    }
};

QTEST_GUILESS_MAIN(TestExecucaoExportacao)
#include "tst_ExecucaoExportacao.moc"
