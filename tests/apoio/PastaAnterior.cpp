/*
 * Opens each name from NomesArquivosSiapc() with Truncate, which also empties an existing file,
 * and stops at the first failure.
 */
#include "PastaAnterior.h"

#include "demo/InstalacaoDemo.h"

#include "siapc/GeraArquivoTXT.h"

#include <QDir>
#include <QFile>

bool CriaPastaAnteriorVazia(const QString &pasta)
{
    for (const QString &nome : NomesArquivosSiapc()) {
        QFile f(QDir(pasta).filePath(nome));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
    }
    return true;
}
