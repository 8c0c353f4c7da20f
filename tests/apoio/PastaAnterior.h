#pragma once
// The previous year's December folder of a run whose entity has no previous year on the
// system: every SIAPC file present and empty (no byte), so the prior-period files find
// what they read and write nothing.
#include <QString>

// Creates the empty files in `pasta` (which must exist); false when one cannot be written.
bool CriaPastaAnteriorVazia(const QString &pasta);
