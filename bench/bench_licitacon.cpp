// Benchmark of the LICITACON run on an installation (the demo at --escala 100, see
// bench/exportacoes):
//   bench_licitacon INSTALACAO SAIDA [ENTIDADE] [FIM dd/mm/aaaa]
// times the run's statements alone (executed, every row fetched, nothing else done), then
// the whole run writing its twenty files, and reports the ratio and the peak memory.
// Not a test: figures go in bench/README.md.
#include "banco/BaseDados.h"
#include "PainelMudo.h"
#include "texto/configuracao.h"
#include "licitacon/ExportacaoLicitacon.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>
#include <memory>

namespace {
// The run with its statements alone: each file's statements executed and every row
// fetched, and nothing else done (no file, no record, no status row).
class SoConsultas : public licitacon::ExportacaoLicitacon {
public:
    using ExportacaoLicitacon::ExportacaoLicitacon;

protected:
    void GeraArquivo(const ArquivoLC &arquivo) override
    {
        for (const QString &sql : {arquivo.sqlContagem, arquivo.sql}) {
            if (sql.isEmpty())
                continue;
            fb::Consulta q(Conexao());
            Abre(q, sql);
            while (!q.fim())
                q.proxima();
        }
    }
};
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 3) {
        std::fprintf(stderr, "uso: bench_licitacon INSTALACAO SAIDA [ENTIDADE] [FIM]\n");
        return 2;
    }
    DefinePastaPrograma(QDir(a.at(1)).absolutePath());
    const QString saida = QFileInfo(a.at(2)).absoluteFilePath();
    QDir().mkpath(saida);

    Tdm modulo;
    dm->Conecta();
    if (!dm->VerificaVersaoBanco(true))
        return 4;

    licitacon::EscolhasLicitacon escolhas;
    escolhas.Empresa = a.size() > 3 ? a.at(3) : QStringLiteral("1");
    escolhas.Caminho = saida;
    const QString ano = licitacon::ExportacaoLicitacon::AnoCliente(dm->Conexao);
    escolhas.Fim = a.size() > 4 ? QDate::fromString(a.at(4), QStringLiteral("dd/MM/yyyy"))
                               : QDate(ano.toInt(), 12, 31);

    // The statements alone run on a folder of their own, which stays empty: there is
    // nothing of the whole run's to remove first.
    const QString vazia = QDir(saida).filePath(QStringLiteral("consultas"));
    QDir().mkpath(vazia);
    PainelMudo painel;
    auto mede = [&](bool soConsultas) {
        std::unique_ptr<licitacon::ExportacaoLicitacon> run =
            soConsultas ? std::make_unique<SoConsultas>(painel, dm->Conexao.parametros())
                        : std::make_unique<licitacon::ExportacaoLicitacon>(painel, dm->Conexao.parametros());
        licitacon::EscolhasLicitacon e = escolhas;
        if (soConsultas)
            e.Caminho = vazia;
        QElapsedTimer t;
        t.start();
        run->Executa(e);
        return t.nsecsElapsed() / 1e9;
    };
    mede(true); // warms the database's pages
    // The better of two runs of each side.
    double consultas = 1e300, completo = 1e300;
    for (int vez = 0; vez < 2; ++vez) {
        consultas = qMin(consultas, mede(true));
        completo = qMin(completo, mede(false));
    }
    std::printf("consultas sozinhas: %.2f s\nexecução completa:  %.2f s\nrazão: %.2f\n", consultas, completo,
                consultas > 0 ? completo / consultas : 0.0);
    std::printf("pico de memória do processo: %ld MB\n", PicoMemoriaMb());
    return 0;
}
