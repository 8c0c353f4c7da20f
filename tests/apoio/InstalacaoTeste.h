#pragma once
// A temporary installation for tests that start the program as a user would: the
// program folder with "Zelt.ini" (a local installation) and the year's database in
// <base>/ARQ<ano>/ZELT<ano>.FDB, a copy of a BancoTeste's database. The program folder
// points at it while the object lives.
#include <QString>
#include <QTemporaryDir>

class BancoTeste;

class InstalacaoTeste {
public:
    // Closes the connections to `banco` and copies its file into the installation;
    // without a database, the installation points at a year whose file is missing.
    explicit InstalacaoTeste(BancoTeste *banco, const QString &ano = QStringLiteral("2026"));
    ~InstalacaoTeste();
    InstalacaoTeste(const InstalacaoTeste &) = delete;
    InstalacaoTeste &operator=(const InstalacaoTeste &) = delete;

    bool valida() const { return m_valida; }
    QString pasta() const;   // the program folder, ending with "/"
    QString arquivo() const; // the year's database file

private:
    QTemporaryDir m_dir;
    QString m_arquivo;
    bool m_valida = false;
};
