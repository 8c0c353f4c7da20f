// Benchmark of the commitment movement files (EMPENHO, LIQUIDAC, PAGAMENT) on an
// installation (the demo at --escala 100, see bench/exportacoes):
//   bench_movimento INSTALACAO SAIDA [BIMESTRE] [ENTIDADE]
// times their three statements executed bare (every row fetched, nothing else done),
// then the three files written by their writers, and reports the ratio and the
// process's peak memory. Not a test: figures go in bench/README.md.
// BENCH_SO_COMANDOS=1 times only the statements, once each and without a warming pass
// (bench/rodadas-sequencial puts that beside whole runs, round after round).
#include "banco/BaseDados.h"
#include "PainelMudo.h"
#include "texto/configuracao.h"
#include "siapc/GeraArquivoTXT.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

namespace {
// Executes `sql` with the run's values bound and fetches every row; returns the rows.
qint64 executaPuro(const QString &sql, const fb::ValoresNomeados &valores)
{
    fb::Consulta &ds = dm->cdsAux;
    const fb::SqlComParametros s = fb::ComParametros(sql, valores);
    ds.abre(s.sql, s.valores);
    qint64 linhas = 0;
    for (; !ds.fim(); ds.proxima())
        ++linhas;
    ds.fecha();
    return linhas;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 3) {
        std::fprintf(stderr, "uso: bench_movimento INSTALACAO SAIDA [BIMESTRE] [ENTIDADE]\n");
        return 2;
    }
    DefinePastaPrograma(QDir(a.at(1)).absolutePath());
    const QString saida = QFileInfo(a.at(2)).absoluteFilePath() + QLatin1Char('/');
    QDir().mkpath(saida);
    const int bimestre = a.size() > 3 ? a.at(3).toInt() : 6;
    const qint64 entidade = a.size() > 4 ? a.at(4).toLongLong() : 1;

    Tdm modulo;
    dm->Conecta();
    if (!dm->VerificaVersaoBanco(true))
        return 4;

    PainelMudo painel;
    GeraArquivoTXT run(painel, dm->Conexao.parametros());
    // The previous year's folder is not read here; it must exist and differ from the output.
    const QString anterior = saida + QStringLiteral("anterior");
    QDir().mkpath(anterior);
    if (!PreparaContextoBench(run, saida, anterior, bimestre, entidade))
        return 2;
    const ContextoSiapc contexto = *run.Contexto();
    const fb::ValoresNomeados valores = contexto.Valores();

    struct Arquivo {
        const char *nome;
        QString sql;
        const char *arquivo;
    };
    const QList<Arquivo> arquivos = {
        {"EMPENHO", SqlEMPENHO(contexto), "EMPENHO.txt"},
        {"LIQUIDAC", SqlLIQUIDAC(contexto), "LIQUIDAC.txt"},
        {"PAGAMENT", SqlPAGAMENT(run.Conexao(), contexto), "PAGAMENT.txt"},
    };

    // Only some of the files: BENCH_ARQUIVOS=EMPENHO,PAGAMENT (for a profiler).
    const QStringList so = qEnvironmentVariable("BENCH_ARQUIVOS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (qEnvironmentVariableIsSet("BENCH_SO_COMANDOS")) {
        double total = 0;
        for (const Arquivo &f : arquivos) {
            if (!so.isEmpty() && !so.contains(QLatin1String(f.nome)))
                continue;
            QElapsedTimer t;
            t.start();
            const qint64 linhas = executaPuro(f.sql, valores);
            const double puro = t.nsecsElapsed() / 1e9;
            total += puro;
            std::printf("%-10s %10lld %12.2f\n", f.nome, static_cast<long long>(linhas), puro);
        }
        std::printf("%-10s %10s %12.2f\n", "total", "", total);
        return 0;
    }
    // A first bare pass warms the database's pages, so neither side pays for the disk.
    for (const Arquivo &f : arquivos)
        if (so.isEmpty() || so.contains(QLatin1String(f.nome)))
            executaPuro(f.sql, valores);

    double totalPuro = 0, totalArquivos = 0;
    std::printf("%-10s %10s %12s %12s %7s\n", "arquivo", "linhas", "puro (s)", "arquivo (s)", "razão");
    for (const Arquivo &f : arquivos) {
        if (!so.isEmpty() && !so.contains(QLatin1String(f.nome)))
            continue;
        // The better of two runs of each side, so a passing load on the machine counts less.
        double puro = 1e300, escrito = 1e300;
        qint64 linhas = 0;
        for (int vez = 0; vez < 2; ++vez) {
            QElapsedTimer t;
            t.start();
            linhas = executaPuro(f.sql, valores);
            puro = qMin(puro, t.nsecsElapsed() / 1e9);
            t.restart();
            run.ExecutaArquivos(contexto, {QString::fromLatin1(f.arquivo)});
            escrito = qMin(escrito, t.nsecsElapsed() / 1e9);
        }
        totalPuro += puro;
        totalArquivos += escrito;
        std::printf("%-10s %10lld %12.2f %12.2f %7.2f\n", f.nome, static_cast<long long>(linhas), puro, escrito,
                    puro > 0 ? escrito / puro : 0.0);
    }
    std::printf("%-10s %10s %12.2f %12.2f %7.2f\n", "total", "", totalPuro, totalArquivos,
                totalPuro > 0 ? totalArquivos / totalPuro : 0.0);
    std::printf("pico de memória do processo: %ld MB\n", PicoMemoriaMb());
    return 0;
}
