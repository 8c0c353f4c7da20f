// The embedded engine's configuration of every process of this program, so that the
// windows and radiv-cli (or two of either) open one local database file at once.
//
// Firebird 3's embedded engine keeps a file for its own process in its default server
// mode (Super); in SuperClassic it shares it with the other processes that use the same
// lock directory (/tmp/firebird, or FIREBIRD_LOCK, which the engine reads itself). The
// server mode belongs to the whole engine: firebird.conf decides it, an attachment's
// isc_dpb_config does not. So before the client library is loaded the process points
// FIREBIRD at a configuration folder of its own, in the user's cache folder:
//   firebird.conf   the server mode, then the base configuration included (for a
//                   setting given twice the engine takes the first);
//   databases.conf, plugins.conf, fbtrace.conf   the base ones included;
//   intl/libfbintl.so   a copy of the base one: the engine looks for the character sets
//                   under its root and refuses them through a link.
// The base is the folder FIREBIRD named before (an administrator's choice), else the
// system's. When anything fails the engine keeps its defaults (one process per file).
#include "firebird/FirebirdInterno.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <unistd.h>

namespace fb {

namespace {

#ifndef RADIV_FIREBIRD_RAIZ
#define RADIV_FIREBIRD_RAIZ "/usr/lib/x86_64-linux-gnu/firebird/3.0"
#endif

const char *const kModulo = "intl/libfbintl.so";

QString g_pasta; // the folder in use, once prepared

// The system's Firebird folder: the one the build names, else one of the other
// architectures' folders of the same layout.
QString raizSistema()
{
    const QString padrao = QStringLiteral(RADIV_FIREBIRD_RAIZ);
    if (QFileInfo::exists(padrao + QLatin1Char('/') + QLatin1String(kModulo)))
        return padrao;
    const QDir lib(QStringLiteral("/usr/lib"));
    for (const QString &arq : lib.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString r = lib.filePath(arq) + QStringLiteral("/firebird/3.0");
        if (QFileInfo::exists(r + QLatin1Char('/') + QLatin1String(kModulo)))
            return r;
    }
    return padrao;
}

// Writes `conteudo` into `caminho` unless it already holds it (other processes of the
// program may read it meanwhile: the file is replaced whole).
bool grava(const QString &caminho, const QByteArray &conteudo)
{
    QFile atual(caminho);
    if (atual.open(QIODevice::ReadOnly) && atual.size() == conteudo.size() && atual.readAll() == conteudo)
        return true;
    atual.close();
    QSaveFile novo(caminho);
    return novo.open(QIODevice::WriteOnly) && novo.write(conteudo) == conteudo.size() && novo.commit();
}

QByteArray inclui(const QString &base, const char *arquivo)
{
    const QString caminho = base + QLatin1Char('/') + QLatin1String(arquivo);
    return QFileInfo::exists(caminho) ? QByteArrayLiteral("include ") + QFile::encodeName(caminho) + '\n'
                                      : QByteArray();
}

// `pasta` made (owner only) or already there, and the user's own.
bool propria(const QString &pasta)
{
    if (!QFileInfo(pasta).exists() && QDir().mkpath(pasta))
        QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QFileInfo info(pasta);
    return info.isDir() && !info.isSymLink() && info.ownerId() == ::getuid()
           && QDir().mkpath(pasta + QStringLiteral("/intl"));
}

// The folder of the configuration, private to the user: in the user's cache folder, or
// (a home that cannot be written) in the temporary folder under the user's number.
QString pastaPropria()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (!cache.isEmpty() && propria(cache + QStringLiteral("/radiv/firebird")))
        return cache + QStringLiteral("/radiv/firebird");
    const QString temporaria = QDir::tempPath() + QStringLiteral("/radiv-firebird-") + QString::number(::getuid());
    return propria(temporaria) ? temporaria : QString();
}

QString prepara()
{
    const QString pasta = pastaPropria();
    if (pasta.isEmpty())
        return QString();
    QString base = qEnvironmentVariable("FIREBIRD");
    if (base.isEmpty() || QFileInfo(base).canonicalFilePath() == QFileInfo(pasta).canonicalFilePath())
        base = raizSistema();
    QString modulo = base + QLatin1Char('/') + QLatin1String(kModulo);
    if (!QFileInfo::exists(modulo))
        modulo = raizSistema() + QLatin1Char('/') + QLatin1String(kModulo);
    QFile origem(modulo);
    if (!origem.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = origem.readAll();
    if (bytes.isEmpty())
        return QString();

    const QByteArray conf = QByteArrayLiteral(
                                "# Written by radiv, which points FIREBIRD here: the embedded engine of\n"
                                "# each of its processes shares the local database files with the others.\n"
                                "ServerMode = SuperClassic\n"
                                "# Each attachment has a page cache of its own in this mode: Super's size.\n"
                                "DefaultDbCachePages = 2048\n")
                            + inclui(base, "firebird.conf");
    if (!grava(pasta + QStringLiteral("/firebird.conf"), conf)
        || !grava(pasta + QStringLiteral("/databases.conf"), inclui(base, "databases.conf"))
        || !grava(pasta + QStringLiteral("/plugins.conf"), inclui(base, "plugins.conf"))
        || !grava(pasta + QStringLiteral("/fbtrace.conf"), inclui(base, "fbtrace.conf"))
        || !grava(pasta + QLatin1Char('/') + QLatin1String(kModulo), bytes))
        return QString();
    return pasta;
}

} // namespace

void interno::PreparaMotorLocal()
{
    static bool feito = false;
    if (feito)
        return;
    feito = true;
    if (qEnvironmentVariableIntValue("RADIV_FIREBIRD_EXCLUSIVO") == 1)
        return; // for a trial of the engine's own defaults
    g_pasta = prepara();
    if (!g_pasta.isEmpty())
        qputenv("FIREBIRD", QFile::encodeName(g_pasta));
}

QString PastaMotorLocal()
{
    return g_pasta;
}

} // namespace fb
