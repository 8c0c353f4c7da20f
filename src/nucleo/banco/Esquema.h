#pragma once
// The accounting schema the program relies on (db/*.sql), built into the program as
// Qt resources, and the creation of a database from it.
#include "firebird/Firebird.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

// The schema script number a database created from this schema gets (VERSAO.NROSCRIPT).
constexpr int NroScriptEsquema = 9878;

// The schema's scripts, in the order they run ("01-entidades.sql" ...).
QStringList ScriptsEsquema();
// The text of one of them (empty when there is no such script).
QString TextoScriptEsquema(const QString &nome);

// Asked between the steps of a creation: true stops it there (InterrupcaoCriacao).
using PedidoInterrupcao = std::function<bool()>;

// A creation stopped on request, between two steps: every connection it opened is closed.
class InterrupcaoCriacao : public std::runtime_error {
public:
    InterrupcaoCriacao() : std::runtime_error("criação interrompida") {}
};

// Runs every script on an open connection to an empty database, then sets
// VERSAO.NROSCRIPT. A failing statement throws fb::ErroBanco, its message naming
// the script.
void CriaEsquema(fb::Conexao &conexao, const PedidoInterrupcao &interromper = {});

// Creates the database file p.banco (dialect 3, WIN1252, owned by p.usuario) with the
// whole schema. Synchronous writes are off while the schema is built (every DDL
// statement commits, and a synced commit costs a disk flush) and on again at the end.
// Throws fb::ErroBanco; a half-made file is the caller's to remove.
void CriaBancoComEsquema(const fb::ParametrosConexao &p, const PedidoInterrupcao &interromper = {});
