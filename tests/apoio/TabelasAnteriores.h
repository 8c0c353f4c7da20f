#pragma once
// The previous year's December files of the code tables (ORGAO, UNIORCAM, FUNCAO, SUBFUNC,
// PROGRAMA, PROJATIV, RUBRICA), which a SIAPC run copies before the current codes and
// without which it stops. A test whose run is not about them writes them empty into its
// previous-year folder: the run finds them and copies nothing.
#include <QString>

// Returns false when a file cannot be written.
bool GravaTabelasAnterioresVazias(const QString &pasta);
