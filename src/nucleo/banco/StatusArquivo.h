#pragma once
// The columns of an export window's status row for a written file ("Linhas", "Data",
// "Tamanho", "Arquivo Gerado em..."), shared by the windows and radiv-cli, in the fixed
// Brazilian forms of FormatosExibicao.h whatever the machine's locale.
#include <QString>

struct StatusArquivo {
    int linhas = 0;       // ContaLinhas of the file
    QString data;         // today, dd/mm/yyyy
    QString tamanho;      // e.g. "12,5 KB" (FormataTamanho); "1 KB" when the file cannot be found
    QString caminho;      // the full path
};

// Reads the file's line count and size. A missing file throws ErroArquivo (ContaLinhas).
// `linhas` (0 or more): the count its writer knows (ArquivoSiapc::linhas), so a file just
// written is not read back.
StatusArquivo LeStatusArquivo(const QString &caminho, qint64 linhas = -1);
