/*
 * Creates seven zero-byte table files in a folder that must already exist, emptying any present,
 * and stops at the first that cannot be opened.
 */
#include "TabelasAnteriores.h"

#include <QDir>
#include <QFile>

bool GravaTabelasAnterioresVazias(const QString &pasta)
{
    for (const char *nome : {"ORGAO.TXT", "UNIORCAM.TXT", "FUNCAO.TXT", "SUBFUNC.TXT", "PROGRAMA.TXT", "PROJATIV.TXT",
                             "RUBRICA.TXT"}) {
        QFile f(QDir(pasta).filePath(QString::fromLatin1(nome)));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
    }
    return true;
}
