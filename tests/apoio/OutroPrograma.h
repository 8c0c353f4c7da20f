#pragma once
// Another program that keeps a local database file for itself: Firebird's isql, embedded,
// with the engine's own defaults (the FIREBIRD this program sets is taken out of its
// environment). It holds the file from abre() until the object ends.
#include <QProcess>
#include <QString>

class OutroPrograma {
public:
    OutroPrograma() = default;
    ~OutroPrograma(); // closes isql's input, waits for it to end
    OutroPrograma(const OutroPrograma &) = delete;
    OutroPrograma &operator=(const OutroPrograma &) = delete;

    static bool disponivel(); // isql-fb is installed

    // Starts isql on `arquivo` and returns once it has run a statement there (the file is
    // held); false, with erro(), when it did not get that far. `compartilhado`: the
    // engine configuration this process uses is kept in isql's environment instead, so
    // it opens the file the way the program does.
    bool abre(const QString &arquivo, bool compartilhado = false);
    // Runs one statement and returns what isql printed for it.
    QString executa(const QString &sql);
    QString erro() const { return m_erro; }

private:
    QProcess m_isql;
    QString m_erro;
};
