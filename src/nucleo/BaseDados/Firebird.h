#pragma once
// A thin wrapper over the Firebird client's own C++ interface (firebird/Interface.h).
// One connection, READ COMMITTED transactions, dialect 3, statements with parameters,
// forward-only cursors read in the style the writers use:
//     Consulta q(conexao);
//     q.abre("select ... where X = ?", {valor});
//     while (!q.fim()) { ... q.texto("COL") ...; q.proxima(); }
// Amounts are exact (Decimal), never double. Text becomes QString here.
#include "Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <stdexcept>

Q_DECLARE_METATYPE(Decimal)

namespace fb {

// A database error with the full status vector: the Firebird codes (335544xxx)
// and the text the server gave.
class ErroBanco : public std::runtime_error {
public:
    ErroBanco(const QString &mensagem, QList<qint64> codigos, int sqlcode = 0);
    QString mensagem() const { return m_mensagem; }
    const QList<qint64> &codigos() const { return m_codigos; }
    bool temCodigo(qint64 codigo) const { return m_codigos.contains(codigo); }
    int sqlcode() const { return m_sqlcode; }

private:
    QString m_mensagem;
    QList<qint64> m_codigos;
    int m_sqlcode;
};

struct ParametrosConexao {
    QString banco;      // a path (embedded) or "host[/porta]:caminho" (server)
    QString usuario;
    QString senha;      // never logged, never shown
    QString charset = QStringLiteral("WIN1252");
    QString biblioteca; // client library to load; empty or not loadable: the system's libfbclient.so.2
};

class Transacao;
class Consulta;

class Conexao {
public:
    Conexao();
    ~Conexao();
    Conexao(const Conexao &) = delete;
    Conexao &operator=(const Conexao &) = delete;

    void abre(const ParametrosConexao &p);
    void fecha(); // rolls back an explicit transaction left open
    bool aberta() const;
    const ParametrosConexao &parametros() const;

    // Creates a new database file (dialect 3, default character set WIN1252, page size 8192)
    // owned by p.usuario, and leaves this connection open on it.
    void criaBanco(const ParametrosConexao &p);

    // Explicit write transaction (READ COMMITTED, wait). Without one, every `executa`
    // commits by itself and queries read in a READ ONLY READ COMMITTED transaction.
    void iniciaTransacao();
    void commit();
    void rollback();
    bool emTransacao() const;

    // Runs a statement that returns no rows (DDL, INSERT, UPDATE, DELETE, EXECUTE
    // PROCEDURE without outputs); returns the rows affected (-1 when unknown).
    qint64 executa(const QString &sql, const QVariantList &parametros = {});

    // The single value of the first row's first column (null QVariant when no row).
    QVariant valor(const QString &sql, const QVariantList &parametros = {});

    // Runs a script: statements separated by ";" (or the terminator set by SET TERM),
    // comments and blank lines skipped; DDL is committed as it goes.
    void executaScript(const QString &script);

    struct Privado;
    Privado *d() const { return m_d.get(); }

private:
    std::unique_ptr<Privado> m_d;
};

// A forward-only cursor. After abre() it stands on the first row (or fim() is true).
class Consulta {
public:
    explicit Consulta(Conexao &conexao);
    ~Consulta();
    Consulta(const Consulta &) = delete;
    Consulta &operator=(const Consulta &) = delete;

    // The statement text a caller sets before abre() (the "close, set SQL, open" style).
    QString sql;

    void abre(const QVariantList &parametros = {});
    void abre(const QString &texto, const QVariantList &parametros = {});
    void fecha();
    bool ativa() const;
    bool fim() const;   // past the last row
    bool vazia() const; // opened and had no row at all
    void proxima();

    QStringList colunas() const; // names (aliases) in upper case as Firebird gives them
    int indice(const QString &coluna) const; // -1 when absent (name compared without case)

    bool nulo(const QString &coluna) const;
    QString texto(const QString &coluna) const;     // null -> ""; CHAR keeps its trailing blanks
    qint64 inteiro(const QString &coluna) const;    // null -> 0; decimals truncated
    Decimal decimal(const QString &coluna) const;   // null -> 0; exact for NUMERIC/DECIMAL/integers
    double real(const QString &coluna) const;       // null -> 0
    QDate data(const QString &coluna) const;        // null -> invalid QDate
    QDateTime dataHora(const QString &coluna) const;// null -> invalid QDateTime
    QVariant valor(const QString &coluna) const;    // null -> QVariant(); Decimal for scaled numbers

    // The same by position (0-based), for callers that walk columns.
    bool nulo(int i) const;
    QString texto(int i) const;
    QVariant valor(int i) const;

    struct Privado;

private:
    std::unique_ptr<Privado> m_d;
};

} // namespace fb
