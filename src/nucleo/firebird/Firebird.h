#pragma once
// A thin wrapper over the Firebird client's own C++ interface (firebird/Interface.h).
// One connection, READ COMMITTED transactions (or the options of an explicit one:
// SNAPSHOT, read-only, a lock timeout), dialect 3, statements with parameters,
// forward-only cursors read in the style the writers use:
//     Consulta q(conexao);
//     q.abre("select ... where X = ?", {valor});
//     while (!q.fim()) { ... q.texto("COL") ...; q.proxima(); }
// Amounts are exact (Decimal), never double. Text becomes QString here.
#include "texto/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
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
    // Bulk loading (the demo): the database's forced writes switched off (0) or on (1) as it
    // is opened, -1 to leave them; and a page cache of this many pages for the connection
    // (0: the server's default). Forced writes need the database's owner.
    int gravacaoForcada = -1;
    int paginasCache = 0;
    // The client's wire compression (zlib, negotiated with the server) asked for when
    // `banco` is on a server (BancoRemoto); never for a local file, which the embedded
    // engine reads with nothing on a wire.
    bool compressaoRede = true;
};

// `banco` names a database on a server ("host:caminho", "host/porta:caminho",
// "inet://..."), not a local file (a path, "C:\...", "xnet://...").
bool BancoRemoto(const QString &banco);

// Runs `aoConectar` after every connection opened, on the thread that opened it (the
// embedded engine sets handlers of its own for SIGINT and SIGTERM when the process first
// connects: a program that handles them takes them back here). Set it before connecting.
void DefineAoConectar(std::function<void()> aoConectar);

// Ends every connection of the process, whatever thread opened it, through the engine's own
// shutdown, waiting at most `esperaMs` for statements in progress. For a process that is
// ending and cannot close its connections one by one; the connections and cursors of this
// wrapper are not used afterwards.
void EncerraMotor(unsigned esperaMs);

// The embedded engine of every process of this program opens local database files in a
// mode that shares them with the others (the windows and radiv-cli on one file): FIREBIRD
// points, from the first connection on, at a configuration folder of the program's own.
// Its path, or empty when the engine kept its defaults (the folder could not be written,
// or RADIV_FIREBIRD_EXCLUSIVO=1).
QString PastaMotorLocal();

class Consulta;
class ConsultaBuferizada;
class ComandoPreparado;

// How an explicit transaction sees the database and waits for rows others hold.
struct OpcoesTransacao {
    // LeituraConfirmada: each statement sees what was committed when it ran (READ
    // COMMITTED). Instantanea: every statement sees the database as it stood when the
    // transaction started (SNAPSHOT, "concurrency"): one picture for many statements.
    enum Isolamento { LeituraConfirmada, Instantanea };
    Isolamento isolamento = LeituraConfirmada;
    bool somenteLeitura = false;
    // How long a statement waits for a row another transaction holds before it fails with
    // a lock conflict (ConflitoBloqueio): -1 as long as it takes, 0 not at all, else seconds.
    int esperaBloqueio = -1;
};

// A statement failed over a row another transaction holds (it waited its lock timeout,
// did not wait, or the other transaction changed the row first).
bool ConflitoBloqueio(const ErroBanco &erro);

class Conexao {
public:
    Conexao();
    ~Conexao();
    Conexao(const Conexao &) = delete;
    Conexao &operator=(const Conexao &) = delete;

    void abre(const ParametrosConexao &p);
    void fecha(); // closes its cursors, rolls back an explicit transaction left open
    bool aberta() const;
    const ParametrosConexao &parametros() const;

    // Creates a new database file (dialect 3, default character set WIN1252, page size 8192)
    // owned by p.usuario, and leaves this connection open on it.
    void criaBanco(const ParametrosConexao &p);

    // Explicit transaction (by default READ COMMITTED, read and write, waiting for rows
    // other transactions hold). Without one, every `executa` commits by itself and queries
    // read in a READ ONLY READ COMMITTED transaction. While there is one, every statement
    // and cursor of the connection runs in it. Commit and rollback close the cursors that
    // were reading in that transaction.
    void iniciaTransacao(const OpcoesTransacao &opcoes = {});
    void commit();
    void rollback(); // does nothing without a transaction
    bool emTransacao() const;

    // Runs a statement that returns no rows (DDL, INSERT, UPDATE, DELETE, EXECUTE
    // PROCEDURE without outputs); returns the rows affected (-1 when unknown).
    qint64 executa(const QString &sql, const QVariantList &parametros = {});

    // The single value of the first row's first column (null QVariant when no row).
    QVariant valor(const QString &sql, const QVariantList &parametros = {});

    // Runs a script: statements separated by ";" (or the terminator set by SET TERM),
    // comments and blank lines skipped; DDL is committed as it goes.
    void executaScript(const QString &script);

    // Called when a statement is about to run on a closed connection; it is expected to
    // open it (the data module connects on first use). Unset: the statement fails.
    std::function<void()> aoPrecisarConectar;

    // The client library actually in use ("libfbclient.so.2" or the one asked for).
    QString bibliotecaCarregada() const;

    struct Privado;
    Privado *d() const { return m_d.get(); }

private:
    std::unique_ptr<Privado> m_d;
};

// A statement without rows (INSERT, UPDATE ...) prepared once and run many times with
// new values, for bulk work:
//     ComandoPreparado ins(conexao, "insert into T (A, B) values (?, ?)");
//     for (...) ins.executa({a, b});
// Each run goes in the connection's explicit transaction (or commits by itself when
// there is none). The parameter layout of a run is kept for the next one while the
// values keep their types and their texts fit the declared sizes.
class ComandoPreparado {
public:
    ComandoPreparado(Conexao &conexao, const QString &sql); // throws ErroBanco on a bad statement
    ~ComandoPreparado();
    ComandoPreparado(const ComandoPreparado &) = delete;
    ComandoPreparado &operator=(const ComandoPreparado &) = delete;

    // Returns the rows affected (-1 when unknown).
    qint64 executa(const QVariantList &parametros);

    struct Privado;

private:
    void prepara();
    void libera(); // the connection is closing
    Conexao &m_conexao;
    std::unique_ptr<Privado> m_d;
    friend class Conexao;
};

// The read side shared by the streaming cursor and the buffered one: the current row's
// columns by name (without regard to case) or by 0-based position.
//   texto: null -> ""; CHAR keeps its trailing blanks; numbers as plain digits with "."
//          and the column's scale ("-0.05"); dates "dd/MM/yyyy"; timestamps
//          "dd/MM/yyyy hh:mm:ss"; blobs of text in full.
//   inteiro/decimal/real: null -> 0; inteiro truncates decimals; decimal is exact for
//          NUMERIC/DECIMAL/integers.
//   data/dataHora: null -> invalid.
//   valor: null -> QVariant(); QString, int/qint64, Decimal (scaled numbers), double,
//          QDate, QDateTime, QTime, bool, QByteArray (binary blobs).
// A name the statement does not return raises ErroBanco "<nome>: Field 'X' not found".
// Past the last row every column reads as null.
// A column of the current row as the engine delivered it, for writers that build their
// records straight from the row (every row of a court file). Outra: use the readers above.
struct ColunaBruta {
    enum Tipo { Nula, Texto, Inteiro, Data, Outra };
    Tipo tipo = Outra;
    const char *bytes = nullptr; // Texto: the bytes texto() decodes as Windows-1252
    int tamanho = 0;             //        (CHAR with its trailing blanks)
    qint64 inteiro = 0;          // Inteiro: inteiro * 10^-escala, as decimal() gives it
    int escala = 0;
    int ano = 0, mes = 0, dia = 0; // Data
};

class Leitura {
public:
    virtual ~Leitura();

    // Shown in errors (the data module names its datasets "qrAux", "cdsAux" ...).
    QString nome = QStringLiteral("Consulta");

    virtual bool ativa() const = 0;
    virtual bool fim() const = 0;   // past the last row
    virtual bool vazia() const = 0; // opened and had no row at all
    virtual void proxima() = 0;

    QStringList colunas() const; // names (aliases) in upper case as Firebird gives them
    int indice(const QString &coluna) const; // -1 when absent (name compared without case)

    bool nulo(const QString &coluna) const;
    QString texto(const QString &coluna) const;
    qint64 inteiro(const QString &coluna) const;
    Decimal decimal(const QString &coluna) const;
    double real(const QString &coluna) const;
    QDate data(const QString &coluna) const;
    QDateTime dataHora(const QString &coluna) const;
    QVariant valor(const QString &coluna) const;

    bool nulo(int i) const;
    QString texto(int i) const;
    qint64 inteiro(int i) const;
    Decimal decimal(int i) const;
    double real(int i) const;
    QDate data(int i) const;
    QDateTime dataHora(int i) const;
    QVariant valor(int i) const;
    // Column i of the current row without conversion; valid until the next proxima().
    virtual ColunaBruta bruta(int i) const;

protected:
    // The current row's value of column i (0 <= i < colunas().size()); null past the end.
    virtual QVariant celula(int i) const = 0;
    void defineColunas(const QStringList &nomes);
    void limpaColunas();

private:
    int exige(const QString &coluna) const;
    QStringList m_colunas;
};

// A forward-only cursor. After abre() it stands on the first row (or fim() is true).
// Rows are fetched as the caller walks; the reading transaction ends at the last row
// (its own one: the connection's explicit transaction goes on).
class Consulta : public Leitura {
public:
    explicit Consulta(Conexao &conexao);
    ~Consulta() override;
    Consulta(const Consulta &) = delete;
    Consulta &operator=(const Consulta &) = delete;

    // The statement text a caller sets before abre() (the "close, set SQL, open" style).
    QString sql;
    // Set before abre(): the rows are fetched ahead, on a thread of the cursor's own,
    // while the caller works on the current ones (a long cursor read to its end, such as
    // a court file's). Rows, errors and their order are those of the plain cursor. Not
    // taken by a statement with blob columns, whose reading needs the connection.
    bool antecipaLinhas = false;

    // A statement that returns no cursor (UPDATE ...) simply runs; one that returns a
    // single row (EXECUTE PROCEDURE with outputs, ... RETURNING) gives that row.
    void abre(const QVariantList &parametros = {});
    void abre(const QString &texto, const QVariantList &parametros = {});
    void fecha();
    // Runs `sql` (or `texto`) as a statement without rows: Conexao::executa.
    qint64 executa(const QVariantList &parametros = {});
    qint64 executa(const QString &texto, const QVariantList &parametros = {});

    bool ativa() const override;
    bool fim() const override;
    bool vazia() const override;
    void proxima() override;
    ColunaBruta bruta(int i) const override;

    Conexao &conexao() const { return m_conexao; }

    struct Privado;

protected:
    QVariant celula(int i) const override;

private:
    Conexao &m_conexao;
    std::unique_ptr<Privado> m_d;
    friend class Conexao;
};

// The same reading API over rows held in memory (lookup tables, grids, a grouping):
// abre() reads every row at once and ends the reading transaction.
class ConsultaBuferizada : public Leitura {
public:
    explicit ConsultaBuferizada(Conexao &conexao);
    ~ConsultaBuferizada() override;

    QString sql;

    void abre(const QVariantList &parametros = {});
    void abre(const QString &texto, const QVariantList &parametros = {});
    void fecha();

    bool ativa() const override { return m_ativa; }
    bool fim() const override { return m_posicao >= m_linhas.size(); }
    bool vazia() const override { return m_linhas.isEmpty(); }
    void proxima() override;

    int quantidade() const { return int(m_linhas.size()); }
    int posicao() const { return m_posicao; }
    void primeira() { m_posicao = 0; }
    bool vaiPara(int linha); // false (and at the end) when out of range

protected:
    QVariant celula(int i) const override;

private:
    Conexao &m_conexao;
    bool m_ativa = false;
    int m_posicao = 0;
    QList<QList<QVariant>> m_linhas;
};

} // namespace fb
