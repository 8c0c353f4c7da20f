/*
 * Lets tests check opened and exported files without a desktop. AbridorArquivos takes over "file"
 * links for its lifetime, and AbasDaPlanilha has a Python script print the sheets as JSON, then
 * counts the rows of each.
 */
#include "PlanilhaTeste.h"

#include <QDesktopServices>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

AbridorArquivos::AbridorArquivos()
{
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "abre");
}

AbridorArquivos::~AbridorArquivos()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

QMap<QString, int> AbasDaPlanilha(const QString &xlsx)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(RADIV_DIR_TESTES "/cli/le-planilha.py"), xlsx});
    QMap<QString, int> abas;
    // A timeout (five minutes) or a failing script gives the empty map.
    if (!p.waitForFinished(300000) || p.exitCode() != 0)
        return abas;
    for (const QJsonValue &v : QJsonDocument::fromJson(p.readAllStandardOutput()).array())
        abas.insert(v.toObject().value(QStringLiteral("nome")).toString(),
                    int(v.toObject().value(QStringLiteral("linhas")).toArray().size()));
    return abas;
}

int LinhasDoArquivo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray texto = f.readAll();
    // "a\nb" has one LF and counts 2, "a\nb\n" also counts 2, and an empty file counts 0.
    return int(texto.count('\n')) + (texto.endsWith('\n') || texto.isEmpty() ? 0 : 1);
}
