/*
 * Opens files with the desktop's own application through xdg-open, taking over Qt's "file" URLs
 * while an AbridorDesktop exists. A caller may first register the message to show if a given file
 * can't be opened. These texts sit in one table shared by the whole process, and the attempt's
 * outcome removes the entry either way.
 */
#include "AbreArquivo.h"

#include "texto/Mensagens.h"

#include <QDesktopServices>
#include <QDir>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>

namespace {
QHash<QString, QString> &avisos()
{
    static QHash<QString, QString> a;
    return a;
}

QString chave(const QUrl &url)
{
    // Must clean the path just as DefineAvisoSemAplicativo does, or the lookup misses:
    // "/tmp/a//b.txt" and "/tmp/a/b.txt" both give "/tmp/a/b.txt".
    return url.isLocalFile() ? QDir::cleanPath(url.toLocalFile()) : url.toString();
}
} // namespace

AbridorDesktop::AbridorDesktop()
{
    // Qt calls the slot by this name, so renaming abre means changing the string too.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "abre");
}

AbridorDesktop::~AbridorDesktop()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void AbridorDesktop::DefineAvisoSemAplicativo(const QString &arquivo, const QString &texto)
{
    avisos().insert(QDir::cleanPath(arquivo), texto);
}

void AbridorDesktop::abre(const QUrl &url)
{
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty()) {
        falhou(url);
        return;
    }
    // Not a child of this object: the application it starts may outlive the windows.
    auto *processo = new QProcess;
    processo->setProcessChannelMode(QProcess::ForwardedChannels);
    // The file as one argument, never through a shell.
    processo->setProgram(xdgOpen);
    processo->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString()});
    connect(processo, &QProcess::finished, this, [this, processo, url](int codigo, QProcess::ExitStatus estado) {
        processo->deleteLater();
        const bool aberto = estado == QProcess::NormalExit && codigo == 0;
        if (aberto)
            avisos().remove(chave(url));
        else
            falhou(url);
        Q_EMIT terminou(url, aberto);
    });
    connect(processo, &QProcess::errorOccurred, this, [this, processo, url](QProcess::ProcessError erro) {
        // A crash also emits finished, which is handled above; only a failed start never does, so
        // it alone is cleaned up here.
        if (erro != QProcess::FailedToStart)
            return;
        processo->deleteLater();
        falhou(url);
        Q_EMIT terminou(url, false);
    });
    processo->start();
}

void AbridorDesktop::falhou(const QUrl &url)
{
    const QString arquivo = chave(url);
    // Taking the text uses it up: a second failure without a new registration shows the general
    // message.
    QString texto = avisos().take(arquivo);
    if (texto.isEmpty())
        texto = QStringLiteral("Não há neste computador um programa que abra o arquivo %1.")
                    .arg(QDir::toNativeSeparators(arquivo));
    MostraMensagem(QStringLiteral("Abrir arquivo"), texto, IconeMensagem::Aviso);
}
