#pragma once
// What the parts of the Firebird wrapper share, and nobody else uses: the loaded client,
// the status of one operation, the engine's text, the layout of a message, a prepared
// statement with its parameters bound, and the private state of the connection, the
// cursor and the prepared command. The parts:
//   FirebirdCliente     loading the client library, status vectors and ErroBanco, text
//   FirebirdParametros  messages' layout and the input parameters of a statement
//   FirebirdConexao     the connection, its transactions, statements without rows,
//                       ComandoPreparado
//   FirebirdCursores    Leitura, Consulta (and its raw columns), ConsultaBuferizada
//   FirebirdScripts     executaScript and the splitting of a script (SET TERM)
//   FirebirdMotorLocal  the embedded engine's configuration (local files shared)
#include "firebird/Firebird.h"

#include <firebird/Interface.h>

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

namespace fb {

namespace interno {

// ---- The client library (FirebirdCliente): loaded once per name and never unloaded
// (the engine keeps threads of its own).
using FuncaoSqlcode = ISC_LONG (*)(const ISC_STATUS *);

struct Cliente {
    QString nome;
    Firebird::IMaster *master = nullptr;
    FuncaoSqlcode sqlcode = nullptr;
};

// The library asked for when it loads and is a Firebird client; otherwise the system's.
Cliente *cliente(const QString &biblioteca);
// After a connection opened: runs what DefineAoConectar set.
void conectou();
// Once, before the first client library loads: the engine's configuration that lets the
// processes of this program share local database files (FirebirdMotorLocal).
void PreparaMotorLocal();

// Before each call into the engine. The embedded engine runs in the caller's thread and is
// built for SSE; library code of the process (Qt's hashes and strings) can leave the upper
// halves of the AVX registers in use, and while they are, every SSE instruction of the
// engine pays a merge: a revenue procedure read ran 40 % slower after a QHash insert.
// Clearing them costs a cycle.
void LiberaRegistrosVetoriais();

// One status per operation, disposed at the end of it.
struct Estado {
    explicit Estado(Firebird::IMaster *m) : w(m->getStatus()) { LiberaRegistrosVetoriais(); }
    ~Estado() { w.dispose(); }
    Firebird::ThrowStatusWrapper w;
};

// Text the engine gives (messages, identifiers) is UTF-8 or, from old data, ANSI.
QString textoDoServidor(const QByteArray &b);

ErroBanco erroDoStatus(Firebird::IStatus *status, Cliente *cli);

// ---- Character sets by id (RDB$CHARACTER_SETS): how their bytes become QString.
enum : unsigned { CsNone = 0, CsOctets = 1, CsAscii = 2, CsUnicodeFss = 3, CsUtf8 = 4, CsIso8859_1 = 21 };

// WIN1252, and NONE/OCTETS: the installation's data are ANSI.
inline bool textoAnsi(unsigned charset)
{
    return charset != CsUtf8 && charset != CsUnicodeFss && charset != CsAscii && charset != CsIso8859_1;
}

QString deBytes(const char *p, int n, unsigned charset);
QByteArray paraBytes(const QString &t, unsigned charset);

inline int bytesPorCaractere(unsigned charset)
{
    return charset == CsUtf8 ? 4 : charset == CsUnicodeFss ? 3 : 1;
}

inline qint64 potencia10(int n)
{
    qint64 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

inline bool ehDecimal(const QVariant &v)
{
    return v.metaType() == QMetaType::fromType<Decimal>();
}

// ---- Messages (FirebirdParametros).
// One column of a message (output row or input parameters).
struct Campo {
    QString nome;
    unsigned tipo = 0;
    int escala = 0;
    unsigned tamanho = 0;
    unsigned charset = 0;
    int subtipo = 0;
    unsigned offset = 0;
    unsigned offsetNulo = 0;
};

std::vector<Campo> camposDe(Firebird::ThrowStatusWrapper *st, Firebird::IMessageMetadata *meta);

} // namespace interno

// ---------------------------------------------------------------------------
// The connection's own state (FirebirdConexao).
struct Conexao::Privado {
    interno::Cliente *cli = nullptr;
    Firebird::IAttachment *att = nullptr;
    Firebird::ITransaction *tra = nullptr; // the explicit one
    ParametrosConexao parametros;
    unsigned charset = 0; // of the connection, for text parameters
    std::set<Consulta *> consultas;
    std::set<ComandoPreparado *> comandos;

    Firebird::IMaster *master() const { return cli->master; }
    Firebird::IUtil *util() const { return cli->master->getUtilInterface(); }
    [[noreturn]] void lanca(const Firebird::FbException &e) const { throw interno::erroDoStatus(e.getStatus(), cli); }

    Firebird::ITransaction *iniciaTransacao(Firebird::ThrowStatusWrapper *st, bool somenteLeitura);
    Firebird::ITransaction *iniciaTransacao(Firebird::ThrowStatusWrapper *st, const OpcoesTransacao &opcoes);
    // Ends a transaction quietly (clean-up paths).
    void descarta(Firebird::ITransaction *&t);

    void fechaConsultasDa(Firebird::ITransaction *t);
    void fechaTudo();
};

namespace interno {

// A prepared statement with its parameters bound, ready to run in `tra` (FirebirdParametros).
struct Comando {
    Conexao::Privado *con = nullptr;
    Firebird::IStatement *stmt = nullptr;
    Firebird::IMessageMetadata *entrada = nullptr;
    std::vector<unsigned char> bufEntrada;
    unsigned tipo = 0;
    // Run many times (ComandoPreparado): text parameters get at least their declared
    // length, so that the parameter layout of one run serves the next ones.
    bool reutilizavel = false;

    // How each parameter of `entrada` was declared to the server: kept to reuse it when
    // the next values have the same types and their texts fit.
    struct TipoParametro {
        unsigned tipo = 0, tamanho = 0, charset = 0;
        int escala = 0, subtipo = 0;
        bool nulo = true;
        bool operator==(const TipoParametro &o) const
        {
            return tipo == o.tipo && tamanho == o.tamanho && charset == o.charset && escala == o.escala
                   && subtipo == o.subtipo && nulo == o.nulo;
        }
    };
    std::vector<TipoParametro> tiposEntrada;
    // The parameters as the statement declares them, and as `entrada` lays them out.
    Firebird::IMessageMetadata *declarada = nullptr;
    std::vector<Campo> decl;
    std::vector<Campo> campos;

    ~Comando() { libera(); }

    void libera();

    bool temCursor() const { return tipo == isc_info_sql_stmt_select || tipo == isc_info_sql_stmt_select_for_upd; }

    void prepara(Firebird::ThrowStatusWrapper *st, Firebird::ITransaction *tra, const QString &sql);

    // The parameters go in as the types of their values; the server converts them to the
    // types the statement declares. Blobs are written before the statement runs.
    void vincula(Firebird::ThrowStatusWrapper *st, Firebird::ITransaction *tra, const QVariantList &valores);

private:
    void tiposDosValores(const QVariantList &valores, std::vector<TipoParametro> &tipos,
                         std::vector<QByteArray> &textos) const;
    bool leiauteServe(const std::vector<TipoParametro> &tipos) const;
    void montaLeiaute(Firebird::ThrowStatusWrapper *st, const std::vector<TipoParametro> &tipos);
    void escreveValor(Firebird::ThrowStatusWrapper *st, Firebird::ITransaction *tra, Firebird::IUtil *util,
                      unsigned i, const QVariant &v, const QByteArray &texto);
};

// ---- The connection (FirebirdConexao).
// Opens the connection through its aoPrecisarConectar when closed; fails when it stays closed.
void exigeAberta(Conexao &c);

// Runs a statement without a cursor in the explicit transaction or in one of its own.
qint64 executaEm(Conexao::Privado *d, const QString &sql, const QVariantList &parametros, unsigned *tipo = nullptr);

} // namespace interno

// ---------------------------------------------------------------------------
// The cursor's own state (FirebirdCursores).
namespace interno {
// The rows a cursor fetches ahead on a thread of its own (Consulta::antecipaLinhas), in
// blocks: the thread fills a free block while the caller reads a full one. The thread
// only fetches; the cursor is closed by the caller's thread, after the thread ended.
struct LinhasAdiante {
    // Starts fetching `rs`, whose messages are `tamanhoMensagem` bytes long.
    LinhasAdiante(Firebird::IResultSet *rs, Cliente *cli, size_t tamanhoMensagem);
    ~LinhasAdiante() { encerra(); }

    struct Bloco {
        std::vector<unsigned char> dados; // `linhas` messages, `passo` bytes apart
        int linhas = 0;
    };
    Firebird::IResultSet *rs = nullptr;
    Cliente *cli = nullptr;
    size_t passo = 0; // the message's length, rounded up to keep its alignment
    std::mutex mutex;
    std::condition_variable mudou;
    std::deque<Bloco> cheios;
    std::vector<Bloco> livres;
    bool parar = false;    // the caller closes the cursor before its end
    bool terminou = false; // the last block is in `cheios`
    std::optional<ErroBanco> erro; // the fetch that failed, after the rows before it
    Bloco atual;           // the block the caller reads
    int posicao = 0;
    std::thread busca;

    void buscaLinhas();
    // The caller: the next full block's first row; false past the last one (an error
    // of the fetch is then in `erro`).
    bool proximoBloco();
    void encerra(); // stops and joins the thread (again: nothing)
};
} // namespace interno

struct Consulta::Privado {
    interno::Comando cmd;
    Firebird::ITransaction *tra = nullptr; // the one it reads in
    bool traPropria = false;
    Firebird::IResultSet *rs = nullptr;
    Firebird::IMessageMetadata *saida = nullptr;
    std::vector<unsigned char> buf;
    const unsigned char *linha = nullptr; // the current row's message: buf, or a row ahead
    std::unique_ptr<interno::LinhasAdiante> adiante;
    std::vector<interno::Campo> campos;
    bool ativa = false;
    bool fim = true;
    bool vazia = true;
    mutable QList<QVariant> cache;
    mutable std::vector<bool> lido;

    void novaLinha() { std::fill(lido.begin(), lido.end(), false); }

    // Ends the cursor and the transaction it owns (the statement stays until fecha).
    void encerraLeitura();
    void fecha();

    QVariant decodifica(int i) const;
};

// A statement run many times (bulk inserts) (FirebirdConexao).
struct ComandoPreparado::Privado {
    interno::Comando cmd;
    QString sql;
    Firebird::IMessageMetadata *saida = nullptr;
    std::vector<unsigned char> linha;

    void libera()
    {
        if (saida) {
            saida->release();
            saida = nullptr;
        }
        if (cmd.con)
            cmd.libera();
    }
};

} // namespace fb
