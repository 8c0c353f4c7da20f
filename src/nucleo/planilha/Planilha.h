#pragma once
// A folder of court files as one workbook (.xlsx), for reading what is sent:
//
//     planilha::ResultadoPlanilha r = planilha::GravaPlanilha(
//         {verificacao::Familia::Siapc, pasta, QStringLiteral("/tmp/pad.xlsx"), {}});
//     for (const planilha::DefeitoPlanilha &d : r.defeitos) ...   // file, line, what
//
// One sheet per file found in the folder (names without regard to letter case), named
// after it ("EMPENHO"), in the order of the run: the first row the layout's field names,
// frozen, with filters; then one row per detail record (the header and the trailer are
// not records). A file longer than a sheet allows continues on "EMPENHO (2)" and so on.
// The first sheet, "Resumo", has the header's fields (CNPJ, period, entity) and, per file,
// its record count and the sum of each amount column.
//
// The files are read line by line and the workbook is written in libxlsxwriter's
// constant-memory mode: memory does not grow with the size of the files. A line that does
// not follow its layout is reported and the others are still written; a line of the wrong
// width or number of fields is left out, a field of the wrong kind is written as text.
#include "planilha/ColunasPlanilha.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace planilha {

struct OpcoesPlanilha {
    verificacao::Familia familia = verificacao::Familia::Siapc;
    QString pasta;
    QString saida;        // the .xlsx to write (replaced when it exists)
    QStringList arquivos; // only these files (names of the family, with or without
                          // extension, any letter case); empty: every file found
    // Rows per sheet, the header row included (a sheet's limit; smaller in tests).
    qint64 linhasPorAba = 1048576;
    // The entity's name for the summary when the caller knows it; empty: the one the
    // files' header gives (LICITACON's header has none, only the court's placeholder).
    QString entidade;
};

struct DefeitoPlanilha {
    QString arquivo; // as found in the folder
    qint64 linha = 0; // 1-based; 0 for the file as a whole
    QString texto;
};

struct ResultadoPlanilha {
    QStringList arquivos;   // the files written, as found in the folder
    qint64 registros = 0;   // detail records written
    QList<DefeitoPlanilha> defeitos;
};

// The file of the family a name stands for ("empenho", "EMPENHO.TXT"); empty when none.
QString ArquivoDaFamilia(verificacao::Familia familia, const QString &nome);

// Writes the workbook. Throws ErroArquivo when the folder cannot be read, the workbook
// would replace one of its files (verificacao::SaidaSobreArquivoLido), a file asked for is
// not in it, no file of the family is, or the workbook cannot be written. A file that is
// not a regular one, a line longer than any layout, a value a cell cannot hold (a NUL, more
// than 32,767 characters: written cut) and a sum past 64 bits are defects.
ResultadoPlanilha GravaPlanilha(const OpcoesPlanilha &opcoes);

} // namespace planilha
