#pragma once
// Files opened with the desktop's application for them (QDesktopServices::openUrl). On this
// desktop Qt starts "xdg-open" detached, so a file that no application takes was told of
// only on xdg-open's error output: while an AbridorDesktop lives it takes the "file" URLs,
// starts xdg-open and watches it, and when it fails (or is missing) says so in a message.
#include <QObject>
#include <QString>
#include <QUrl>

class AbridorDesktop : public QObject {
    Q_OBJECT
public:
    AbridorDesktop();
    ~AbridorDesktop() override;
    AbridorDesktop(const AbridorDesktop &) = delete;
    AbridorDesktop &operator=(const AbridorDesktop &) = delete;

    // The message for the next opening of `arquivo` that no application takes (by default
    // one that names the file).
    static void DefineAvisoSemAplicativo(const QString &arquivo, const QString &texto);

public Q_SLOTS:
    void abre(const QUrl &url);

Q_SIGNALS:
    // Once xdg-open has ended (`aberto`: it opened the file), after any message.
    void terminou(const QUrl &url, bool aberto);

private:
    void falhou(const QUrl &url);
};
