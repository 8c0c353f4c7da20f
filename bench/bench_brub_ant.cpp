// Benchmark of BRUB_ANT, last year's expense by classification, on an installation (the
// demo at --escala 100, see bench/exportacoes):
//   bench_brub_ant INSTALACAO ANTERIOR SAIDA [BIMESTRE] [ENTIDADE]
// writes BRUB_ANT.txt from last December's EMPENHO.TXT, LIQUIDAC.TXT and PAGAMENT.TXT in
// ANTERIOR three times (the first warms the disk cache) and reports the better of the
// other two, wall clock and CPU, and the process's peak memory. Not a test.
// BENCH_ARQUIVO=NAME times that file of the run instead (RECEITA.txt, BAL_DESP.txt...);
// BENCH_VEZES=N writes it N times (the first still warms the cache).
#include "banco/BaseDados.h"
#include "PainelMudo.h"
#include "texto/configuracao.h"
#include "siapc/GeraArquivoTXT.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>
#include <ctime>

namespace {
double cpu()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 4) {
        std::fprintf(stderr, "uso: bench_brub_ant INSTALACAO ANTERIOR SAIDA [BIMESTRE] [ENTIDADE]\n");
        return 2;
    }
    DefinePastaPrograma(QDir(a.at(1)).absolutePath());
    const QString anterior = QFileInfo(a.at(2)).absoluteFilePath() + QLatin1Char('/');
    const QString saida = QFileInfo(a.at(3)).absoluteFilePath() + QLatin1Char('/');
    QDir().mkpath(saida);
    const int bimestre = a.size() > 4 ? a.at(4).toInt() : 6;
    const qint64 entidade = a.size() > 5 ? a.at(5).toLongLong() : 1;

    Tdm modulo;
    dm->Conecta();
    if (!dm->VerificaVersaoBanco(true))
        return 4;

    PainelMudo painel;
    GeraArquivoTXT run(painel, dm->Conexao.parametros());
    if (!PreparaContextoBench(run, saida, anterior, bimestre, entidade))
        return 2;
    const ContextoSiapc contexto = *run.Contexto();
    // The windows' connection is not the run's: it lets go of the database.
    dm->Conexao.fecha();

    const QString arquivo = qEnvironmentVariable("BENCH_ARQUIVO", QStringLiteral("BRUB_ANT.txt"));
    const int pedidas = qEnvironmentVariableIntValue("BENCH_VEZES");
    const int vezes = pedidas > 0 ? qMax(2, pedidas) : 3;
    double parede = 1e300, processador = 1e300;
    for (int vez = 0; vez < vezes; ++vez) {
        QElapsedTimer t;
        t.start();
        const double c0 = cpu();
        const ResultadoExportacao r = run.ExecutaArquivos(contexto, {arquivo});
        if (r != ResultadoExportacao::Sucesso) {
            std::fprintf(stderr, "%s não foi gerado\n", qPrintable(arquivo));
            return 4;
        }
        if (vez > 0) {
            const double segundos = t.nsecsElapsed() / 1e9;
            if (pedidas > 0)
                std::printf("%.2f\n", segundos);
            parede = qMin(parede, segundos);
            processador = qMin(processador, cpu() - c0);
        }
    }
    std::printf("%s: %.2f s de relógio, %.2f s de CPU (o melhor de %d vezes)\n", qPrintable(arquivo), parede, processador,
                vezes - 1);
    std::printf("pico de memória do processo: %ld MB\n", PicoMemoriaMb());
    return 0;
}
