#pragma once
// What an export run (SIAPC or LICITACON) tells whoever drives it: the export window
// implements this with widgets, radiv-cli with terminal output, tests with a recorder.
// The same bytes come out whichever face runs the export.
#include "Mensagens.h"

#include <QString>

class PainelExportacao {
public:
    virtual ~PainelExportacao() = default;

    // The status-list row of a file: status "2" adds the row (being written),
    // "1" (written with rows) or "3" (nothing to write) completes it.
    virtual void AtualizaStatus(const QString &arquivo, const QString &status) = 0;
    // A run's reset, once its choices are valid: the status list is emptied.
    virtual void LimpaStatus() {}

    // The current file's title (the file being written), and the two progress bars.
    virtual void TituloArquivo(const QString &titulo) = 0;
    virtual void ProgressoArquivo(qint64 atual, qint64 total) = 0;
    virtual void ProgressoGeral(int atual, int total) = 0;

    // A message for the user; `espera` false means it must not block (e.g. a status note).
    virtual RespostaMensagem Mensagem(const QString &titulo, const QString &texto,
                                      IconeMensagem icone = IconeMensagem::Informacao,
                                      BotoesMensagem botoes = BotoesMensagem::Ok) = 0;

    // Lets pending input through (a window repaints, reads the cancel button).
    // Called at fixed points only: each file's start and end, never per record.
    virtual void ProcessaEventos() {}

    // "Cancelar" was pressed: the run stops at the end of the current file.
    virtual bool CancelamentoPedido() const = 0;
};
