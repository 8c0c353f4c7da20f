#pragma once
// The columns of an export window's status row for a written file ("Linhas", "Data",
// "Tamanho", "Arquivo Gerado em..."), shared by the windows and radiv-cli.
#include <QLocale>
#include <QString>

struct StatusArquivo {
    int linhas = 0;       // ContaLinhas of the file
    QString data;         // today, short date of the locale
    QString tamanho;      // e.g. "12,5 Kb"; "1 Kb" when the file cannot be found
    QString caminho;      // the full path
};

// Size in KB rounded to two decimals, shortest form, the locale's decimal separator,
// no thousands separator, followed by " Kb".
QString TamanhoKb(qint64 bytes, const QLocale &locale = QLocale());

// Reads the file's line count and size. A missing file throws ErroArquivo (ContaLinhas).
StatusArquivo LeStatusArquivo(const QString &caminho, const QLocale &locale = QLocale());
