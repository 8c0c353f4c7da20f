#pragma once
// A Firebird server of a test's own, on a free loopback port, started by the project's
// scripts/firebird-server in a folder of its own and stopped when this object goes:
//
//     ServidorFirebird servidor(pasta);
//     QVERIFY2(servidor.inicia(), qPrintable(servidor.erro()));
//     parametros.banco = servidor.banco(arquivoFdb); // "localhost/PORTA:/caminho/X.FDB"
//
// The database user is the script's (RADIV_USUARIO_BD / RADIV_SENHA_BD, defaults
// DBUSRZ08 / vuda). A database file reached through the server must not be open in the
// test's own embedded engine at the same time (BancoTeste::fechaConexoes()).
#include "firebird/Firebird.h"

#include <QString>

class ServidorFirebird {
public:
    explicit ServidorFirebird(const QString &pasta);
    ~ServidorFirebird(); // stops the server it started

    ServidorFirebird(const ServidorFirebird &) = delete;
    ServidorFirebird &operator=(const ServidorFirebird &) = delete;

    // Starts the server; false (and erro() says why) when it did not answer.
    bool inicia();
    QString erro() const { return m_erro; }

    // The connection string of `arquivo` through this server.
    QString banco(const QString &arquivo) const;
    // How a run reaches `arquivo` through this server as the script's database user.
    fb::ParametrosConexao parametros(const QString &arquivo) const;

private:
    QString m_pasta;
    int m_porta = 0;
    bool m_iniciado = false;
    QString m_erro;
};
