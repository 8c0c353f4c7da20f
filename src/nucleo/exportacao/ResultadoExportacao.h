#pragma once
// How an export run (SIAPC or LICITACON) ended, for whoever drove it: the window shows
// nothing more (the run has shown its message), radiv-cli turns it into its exit code.
// Database and file errors are not results: they leave the run as exceptions.
enum class ResultadoExportacao {
    Sucesso,        // "Arquivos Gerados Com Sucesso!"
    NadaExportado,  // "Nenhum Arquivo para Ser Exportado!"
    Invalido,       // a choice failed validation (its message was shown); nothing written
    Cancelado,      // "Cancelar" (or an abort of a writer); the files written so far stay
    ComPendencias,  // written, but the check of the files found errors ("Arquivos gerados com pendências")
    Interrompido,   // a writer stopped the run over a problem it named (a previous file
                    // missing); the files written so far stay
};
