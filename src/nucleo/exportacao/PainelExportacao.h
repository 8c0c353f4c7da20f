#pragma once
// What an export run (SIAPC or LICITACON) tells whoever drives it: the export window
// implements this with widgets, radiv-cli with terminal output, tests with a recorder.
// The same bytes come out whichever face runs the export. A run calls its panel from the
// run's own thread; the panel never touches the run's database connection.
#include "texto/Mensagens.h"

#include <QString>

// The checker's findings and the history's record are told to the panel, never read by the run.
namespace historico {
struct RegistroExecucao;
}
namespace verificacao {
struct ResultadoVerificacao;
}

// The state of a court file's row in the status list.
enum class EstadoArquivo {
    Gerando, // being written (the row is added)
    Gerado,  // written with records
    Vazio,   // nothing to write: header and trailer only
};

// The status code the lists have always shown for a state: "2", "1", "3".
QString CodigoEstado(EstadoArquivo estado);

class PainelExportacao {
public:
    virtual ~PainelExportacao() = default;

    // The status-list row of a file: Gerando adds the row, Gerado or Vazio completes it.
    virtual void AtualizaStatus(const QString &arquivo, EstadoArquivo estado) = 0;
    // How long the file took to write (its statements and its records), told just before
    // its row is completed.
    virtual void TempoArquivo(const QString &arquivo, qint64 milissegundos)
    {
        (void)arquivo;
        (void)milissegundos;
    }
    // How many lines the file has (as ContaLinhas would count them), known from its
    // writing, told just before its row is completed.
    virtual void LinhasArquivo(const QString &arquivo, qint64 linhas)
    {
        (void)arquivo;
        (void)linhas;
    }
    // A run's reset, once its choices are valid: the status list is emptied.
    virtual void LimpaStatus() {}

    // The current file's title (the file being written), and the two progress bars.
    virtual void TituloArquivo(const QString &titulo) = 0;
    virtual void ProgressoArquivo(qint64 atual, qint64 total) = 0;
    virtual void ProgressoGeral(int atual, int total) = 0;

    // A message for the user; the run waits for the answer.
    virtual RespostaMensagem Mensagem(const QString &titulo, const QString &texto,
                                      IconeMensagem icone = IconeMensagem::Informacao,
                                      BotoesMensagem botoes = BotoesMensagem::Ok) = 0;

    // A writer stopped the run over the problem `texto` (a previous file missing). The
    // window shows it and then, with `comResultado`, "Operação Cancelada pelo Usuário!", as
    // it always has; radiv-cli says the problem alone, as an error.
    virtual void Interrupcao(const QString &titulo, const QString &texto, bool comResultado);

    // Lets pending input through (a face that runs the export on its own thread).
    // Called at fixed points only: each file's start and end, never per record.
    virtual void ProcessaEventos() {}

    // "Cancelar" was pressed: the run stops at the end of the current file.
    virtual bool CancelamentoPedido() const = 0;

    // What the check of the written files (and of the database's relationships) found,
    // once the files are written and before the outcome message.
    virtual void Verificacao(const verificacao::ResultadoVerificacao &) {}

    // The run recorded in the year's history of deliveries (historico/RegistroEntrega.h),
    // with its comparison with the delivery before, just before the outcome message.
    virtual void Historico(const historico::RegistroExecucao &) {}
};
