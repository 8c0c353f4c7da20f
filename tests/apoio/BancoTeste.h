#pragma once
// Test databases. One template database is made per test run from the accounting schema
// (the CTest fixture test "cria_modelo" runs `radiv-cli banco criar` into
// <build>/tests/tmp/modelo.fdb; every test requires it, so `ctest -R x` makes it too).
// Each test then works on a fresh copy of it in a temporary folder:
//
//     BancoTeste banco;                       // copy made, `dm` connected to it
//     banco.executaArquivo("fixtures/x.sql"); // relative to the calling test's folder
//     ... dm->Conexao ... / banco.conexao() ...
//
// or, for a test class whose every function starts from a fixture, in init()/cleanup():
//
//     BANCO_TESTE_INIT("siapc_movimento.sql");   // fixtures/ beside the test file
//     BANCO_TESTE_CLEANUP();
//
// The program's processes share a database file (radiv-cli may open the copy while the
// test holds it); a program with the engine's defaults (isql) does not: call
// fechaConexoes() before such a one opens the same copy.
#include "firebird/Firebird.h"

#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

class BancoTeste {
public:
    // Copies the template into a new temporary folder. With `conectaDm` (the default)
    // the data module `dm` (created when there is none) is connected to the copy.
    // Throws fb::ErroBanco when the template is missing or the copy fails.
    explicit BancoTeste(bool conectaDm = true);
    ~BancoTeste(); // closes the connections to the copy and removes it

    BancoTeste(const BancoTeste &) = delete;
    BancoTeste &operator=(const BancoTeste &) = delete;

    // The copy's file, its folder (a place for the test's own files too) and how to
    // connect to it (embedded, user DBUSRZ08, WIN1252).
    QString arquivo() const;
    QString pasta() const;
    fb::ParametrosConexao parametros() const;

    // `dm->Conexao` when `dm` was connected here, otherwise a connection of this object's
    // own, opened on first use.
    fb::Conexao &conexao();

    // Runs SQL statements separated by ";" (a fixture as text) on conexao().
    void executa(const QString &script);
    // Runs a fixture file (UTF-8). A relative name is looked for beside `arquivoFonte`
    // (pass __FILE__), then in its fixtures/ folder, then under tests/. Throws
    // fb::ErroBanco naming the file when a statement fails.
    void executaArquivo(const QString &caminho, const QString &arquivoFonte = {});

    // Closes every connection to the copy (dm's included when it was connected here).
    void fechaConexoes();

    static QString modelo();  // <build>/tests/tmp/modelo.fdb
    static QString usuario(); // "DBUSRZ08", the owner of the template

    // The copy used by BANCO_TESTE_INIT / BANCO_TESTE_CLEANUP (null outside them).
    static BancoTeste *atual();
    // What the macros call: an empty text on success, else the reason.
    static QString iniciaAtual(const QString &fixture, const QString &arquivoFonte);
    static QString cria(std::unique_ptr<BancoTeste> &destino, bool conectaDm);
    static void encerraAtual();

private:
    QTemporaryDir m_pasta;
    QString m_arquivo;
    bool m_dm = false;
    std::unique_ptr<fb::Conexao> m_conexao;
};

// A fresh copy with `dm` connected, and the fixture (may be empty: "") loaded from the
// fixtures/ folder beside the test file. Fails the test function when anything fails.
#define BANCO_TESTE_INIT(fixture)                                                                  \
    do {                                                                                           \
        const QString erroBancoTeste_ =                                                            \
            BancoTeste::iniciaAtual(QString::fromUtf8(fixture), QString::fromUtf8(__FILE__));      \
        if (!erroBancoTeste_.isEmpty())                                                            \
            QFAIL(qPrintable(erroBancoTeste_));                                                    \
    } while (false)

#define BANCO_TESTE_CLEANUP() BancoTeste::encerraAtual()

// A copy for one test function, as the reference `nome`; the function fails with the
// reason when the copy cannot be made. (An exception that leaves a test function is
// reported by QtTest only as "Caught unhandled exception", without its text.)
#define BANCO_TESTE(nome, conectaDm)                                                               \
    std::unique_ptr<BancoTeste> nome##Copia_;                                                     \
    do {                                                                                           \
        const QString erroBancoTeste_ = BancoTeste::cria(nome##Copia_, conectaDm);                 \
        if (!erroBancoTeste_.isEmpty())                                                            \
            QFAIL(qPrintable(erroBancoTeste_));                                                    \
    } while (false);                                                                               \
    BancoTeste &nome = *nome##Copia_

// How an export run reaches the database `dm` is connected to (a run opens its own
// connection with these).
fb::ParametrosConexao ParametrosTeste();
