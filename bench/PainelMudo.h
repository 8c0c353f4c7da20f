#pragma once
// A panel that shows nothing, so a benchmark times only the run's own work.
#include "exportacao/PainelExportacao.h"
#include "siapc/GeraArquivoTXT.h"

#include <sys/resource.h>

class PainelMudo : public PainelExportacao {
public:
    void AtualizaStatus(const QString &, EstadoArquivo) override {}
    void TituloArquivo(const QString &) override {}
    void ProgressoArquivo(qint64, qint64) override {}
    void ProgressoGeral(int, int) override {}
    RespostaMensagem Mensagem(const QString &, const QString &, IconeMensagem, BotoesMensagem) override
    {
        return RespostaMensagem::Ok;
    }
    bool CancelamentoPedido() const override { return false; }
};

// The process's peak resident memory so far, in MB.
inline long PicoMemoriaMb()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss / 1024;
}

// The SIAPC run's context for one entity of the sixth (or another) bimester, as the run's
// driver fixes it (no data fix, no file written); false when a check failed.
inline bool PreparaContextoBench(GeraArquivoTXT &run, const QString &saida, const QString &anterior, int bimestre,
                                 qint64 entidade)
{
    EscolhasSiapc escolhas;
    escolhas.Bimestre = bimestre;
    escolhas.Empresa = QString::number(entidade);
    escolhas.Caminho = saida;
    escolhas.CaminhoAnt = anterior;
    return run.PreparaContexto(escolhas);
}
