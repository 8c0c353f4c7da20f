// What the accounting rules cost the checker (bench/verificacao runs it):
//   bench_verificacao PASTA [VEZES]
// checks the SIAPC files of PASTA VEZES times (default 3) with the accounting rules and as
// many without them, alternating, and prints the best time of each, the records read and
// the findings. Not a test: figures go in the README.
#include "verificacao/RegrasContabeis.h"
#include "verificacao/Verificacao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <limits>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 2) {
        std::fprintf(stderr, "uso: bench_verificacao PASTA [VEZES]\n");
        return 2;
    }
    const int vezes = a.size() > 2 ? a.at(2).toInt() : 3;
    qint64 melhor[2] = {std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max()};
    verificacao::ResultadoVerificacao resultado[2];
    for (int v = 0; v < vezes; ++v)
        for (int com = 0; com < 2; ++com) {
            verificacao::OpcoesVerificacao o;
            o.regrasContabeis = com == 1;
            QElapsedTimer t;
            t.start();
            resultado[com] = verificacao::VerificaPasta(verificacao::Familia::Siapc, a.at(1), o);
            melhor[com] = qMin(melhor[com], t.nsecsElapsed() / 1000);
        }
    int regras = 0;
    for (const verificacao::Achado &x : resultado[1].achados)
        regras += verificacao::EhRegraContabil(x.regra);
    std::printf("registros lidos: %lld; regras contábeis: %lld (%d com achado)\n",
                static_cast<long long>(resultado[1].registros),
                static_cast<long long>(verificacao::RegrasContabeis().size()), regras);
    std::printf("verificação sem as regras contábeis: %.3f s\n", melhor[0] / 1e6);
    std::printf("verificação com as regras contábeis: %.3f s\n", melhor[1] / 1e6);
    std::printf("custo das regras: %.3f s\n", (melhor[1] - melhor[0]) / 1e6);
    return 0;
}
