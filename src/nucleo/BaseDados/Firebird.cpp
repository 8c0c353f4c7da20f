/*
 * Runs SQL on a Firebird database through a client library loaded at run time and hands rows over
 * as Qt values. A connection holds one attachment and at most one explicit transaction; statements
 * run in that transaction when it exists, otherwise in a short one of their own. Parameters go in
 * through `Comando::vincula`, which fills a message buffer, and rows come back through `camposDe`
 * and `decodifica`, which read the buffer at the offsets the metadata gives. The connection keeps
 * sets of its queries and prepared statements, so that they are closed before the transaction or
 * attachment they depend on.
 */
#include "BaseDados/Firebird.h"

#include "CodificacaoAnsi.h"

#include <firebird/Interface.h>

#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTime>

#include <cmath>
#include <cstring>
#include <dlfcn.h>
#include <set>
#include <vector>

using namespace Firebird;

namespace fb {

// ---------------------------------------------------------------------------
// The client library: loaded once per name and never unloaded (the engine keeps
// threads of its own).
namespace {

using FuncaoMaster = IMaster *(*)();
using FuncaoSqlcode = ISC_LONG (*)(const ISC_STATUS *);

// One loaded client library. `carregaCliente` creates these and nothing deletes them, so the
// pointer a connection keeps stays valid for the life of the process.
struct Cliente {
    QString nome;
    IMaster *master = nullptr;
    // Null when the library does not export `isc_sqlcode`; `erroDoStatus` then reports an SQL code
    // of 0.
    FuncaoSqlcode sqlcode = nullptr;
};

const char *const kBibliotecaPadrao = "libfbclient.so.2";

// Cached under the exact name given. A failure returns null instead of throwing, so that `cliente`
// can fall back to the default library, and it is not cached: the next call with that name tries
// to load again.
Cliente *carregaCliente(const QString &nome)
{
    static QMutex mutex;
    static QHash<QString, Cliente *> carregados;
    // Held over the lookup, the load and the insertion, so that two threads asking for the same
    // name cannot both create an entry.
    QMutexLocker trava(&mutex);
    if (Cliente *c = carregados.value(nome))
        return c;
    // RTLD_LOCAL keeps the library's symbols out of the global scope, so that two clients loaded
    // under different names do not bind to each other's functions. The entry points are therefore
    // fetched with dlsym from this handle.
    void *h = dlopen(nome.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!h)
        return nullptr;
    auto master = reinterpret_cast<FuncaoMaster>(dlsym(h, "fb_get_master_interface"));
    if (!master)
        return nullptr; // not a Firebird client; left loaded, harmless
    auto *c = new Cliente;
    c->nome = nome;
    c->master = master();
    c->sqlcode = reinterpret_cast<FuncaoSqlcode>(dlsym(h, "isc_sqlcode"));
    carregados.insert(nome, c);
    return c;
}

// The library asked for when it loads and is a Firebird client; otherwise the system's.
Cliente *cliente(const QString &biblioteca)
{
    if (!biblioteca.trimmed().isEmpty())
        if (Cliente *c = carregaCliente(biblioteca.trimmed()))
            return c;
    Cliente *c = carregaCliente(QString::fromLatin1(kBibliotecaPadrao));
    if (!c)
        throw ErroBanco(QStringLiteral("Biblioteca cliente do Firebird não encontrada: %1")
                            .arg(QLatin1String(kBibliotecaPadrao)),
                        {});
    return c;
}

// One status per operation, disposed at the end of it.
struct Estado {
    // The wrapper throws `FbException` when an API call leaves an error in the status. That is why
    // the calls taking `&e.w` check no return code for errors and the code around them works with
    // try and catch.
    explicit Estado(IMaster *m) : w(m->getStatus()) {}
    ~Estado() { w.dispose(); }
    ThrowStatusWrapper w;
};

// Text the engine gives (messages, identifiers) is UTF-8 or, from old data, ANSI.
QString textoDoServidor(const QByteArray &b)
{
    // UTF-8 is tried first because ANSI text with accents is rarely valid UTF-8: the byte E7 ("ç"
    // in WIN1252) followed by a plain letter sets the error flag, and the bytes then go to
    // `DeAnsi`. Stateless makes a sequence cut off at the end count as an error too.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString t = utf8.decode(b);
    return utf8.hasError() ? DeAnsi(b) : t;
}

// Builds the exception callers see: the engine's codes in the order of the status vector, the
// message formatted by the client library (cut to the buffer's 4096 bytes) and the SQL code
// derived from the same vector.
ErroBanco erroDoStatus(IStatus *status, Cliente *cli)
{
    QList<qint64> codigos;
    const intptr_t *v = status->getErrors();
    // The vector is a run of tags followed by their arguments, so skipping the wrong number of
    // slots would read an argument as a tag. With gds, 100, cstring, 5, pointer, end: 100 is
    // appended, the length 5 and the pointer are skipped together, and the loop stops at the end
    // tag.
    for (const intptr_t *p = v; *p != isc_arg_end;) {
        const intptr_t tipo = *p++;
        if (tipo == isc_arg_gds) {
            codigos.append(qint64(*p++));
        } else if (tipo == isc_arg_cstring) {
            p += 2;
        } else {
            ++p; // string, number, interpreted, sql_state, warning: one argument
        }
    }
    char buf[4096];
    cli->master->getUtilInterface()->formatStatus(buf, sizeof buf, status);
    int sqlcode = 0;
    if (cli->sqlcode)
        sqlcode = int(cli->sqlcode(reinterpret_cast<const ISC_STATUS *>(v)));
    return ErroBanco(textoDoServidor(QByteArray(buf)).trimmed(), codigos, sqlcode);
}

// Character sets by id (RDB$CHARACTER_SETS): how their bytes become QString.
enum : unsigned { CsNone = 0, CsOctets = 1, CsAscii = 2, CsUnicodeFss = 3, CsUtf8 = 4, CsIso8859_1 = 21 };

// WIN1252, and NONE/OCTETS: the installation's data are ANSI.
bool textoAnsi(unsigned charset)
{
    // Written as an exclusion, so a character set id not named in the enum is also treated as
    // ANSI. `deBytes`, `paraBytes` and `Consulta::bruta` have to agree on this split.
    return charset != CsUtf8 && charset != CsUnicodeFss && charset != CsAscii && charset != CsIso8859_1;
}

// Turns column bytes into text according to the column's character set. `n` counts bytes, not
// characters.
QString deBytes(const char *p, int n, unsigned charset)
{
    // Wraps the row buffer without copying it. The conversion finishes before the function
    // returns, so the result does not depend on the buffer, which the next fetch overwrites.
    const QByteArray b = QByteArray::fromRawData(p, n);
    if (textoAnsi(charset))
        return DeAnsi(b);
    if (charset == CsUtf8 || charset == CsUnicodeFss)
        return QString::fromUtf8(b);
    return QString::fromLatin1(b);
}

// The reverse of `deBytes`, with the same grouping of sets. Characters that Latin-1 lacks do not
// survive the ASCII and ISO8859_1 branch.
QByteArray paraBytes(const QString &t, unsigned charset)
{
    switch (charset) {
    case CsUtf8:
    case CsUnicodeFss:
        return t.toUtf8();
    case CsAscii:
    case CsIso8859_1:
        return t.toLatin1();
    default:
        return ParaAnsi(t);
    }
}

// The widest character of the set in bytes, by which a CHAR column's byte length is divided to get
// its declared character count. The result is 1 for ids other than the two Unicode ones.
int bytesPorCaractere(unsigned charset)
{
    return charset == CsUtf8 ? 4 : charset == CsUnicodeFss ? 3 : 1;
}

// Returns 1 for zero or a negative `n`. The result fits a qint64 up to n = 18.
qint64 potencia10(int n)
{
    qint64 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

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

// Reads the layout of a message once, so that rows and parameters can then be handled with plain
// offsets instead of a metadata call per value. The order of the result is the column order, and
// its indexes are the ones used throughout.
std::vector<Campo> camposDe(ThrowStatusWrapper *st, IMessageMetadata *meta)
{
    std::vector<Campo> campos;
    const unsigned n = meta->getCount(st);
    campos.reserve(n);
    for (unsigned i = 0; i < n; ++i) {
        Campo c;
        c.nome = textoDoServidor(QByteArray(meta->getAlias(st, i)));
        // The lowest bit of a Firebird type code only marks the column as nullable. Clearing it
        // lets the switches compare with the plain SQL_ constants; nullness is read from the
        // indicator at `offsetNulo`.
        c.tipo = meta->getType(st, i) & ~1u;
        c.escala = meta->getScale(st, i);
        c.tamanho = meta->getLength(st, i);
        // The low byte is the character set id; the collation is held above it and would break
        // comparisons with the Cs constants.
        c.charset = meta->getCharSet(st, i) & 0xFF;
        c.subtipo = meta->getSubType(st, i);
        c.offset = meta->getOffset(st, i);
        c.offsetNulo = meta->getNullOffset(st, i);
        campos.push_back(c);
    }
    return campos;
}

// Firebird keeps NUMERIC and DECIMAL as integers with a negative scale: 12345 with scale -2
// becomes Decimal(12345, 2), that is 123.45. A positive scale multiplies instead, so 7 with scale
// 2 gives 700. Scale 0 yields a null value, which is why `decodifica` tests the scale before
// calling.
QVariant inteiroComEscala(qint64 v, int escala)
{
    if (escala < 0)
        return QVariant::fromValue(Decimal(v, -escala));
    if (escala > 0)
        return QVariant::fromValue(Decimal(v * potencia10(escala), 0));
    return QVariant();
}

// Decimal is a type of the program and has no built-in QMetaType id, so it cannot be a case of the
// type switches and is tested before them.
bool ehDecimal(const QVariant &v)
{
    return v.metaType() == QMetaType::fromType<Decimal>();
}

// Goes through text with about 15 significant digits, what a double holds reliably, so that binary
// noise such as 0.1 stored as 0.1000000000000000055 does not reach the Decimal. Infinities, NaN
// and zero give a default Decimal.
Decimal decimalDeDouble(double d)
{
    if (!std::isfinite(d) || d == 0)
        return Decimal();
    // Digits before the decimal point, at least 1. For 1234.5 the logarithm is about 3.09, so
    // there are 4 digits and 15 - 4 = 11 decimals. For 0.05 the formula gives -1, raised to 1,
    // hence 14 decimals. From 15 integer digits on, no decimals are left.
    const int inteiros = qMax(1, int(std::floor(std::log10(std::fabs(d)))) + 1);
    const int decimais = qBound(0, 15 - inteiros, 15);
    return Decimal::deTexto(QString::number(d, 'f', decimais));
}

// Builds the transaction parameters in `tpb`. Read committed with record versions reads the last
// committed version of a row instead of stopping at another transaction's pending change; wait
// makes a conflicting write wait for the other transaction instead of failing at once.
void transacaoTpb(ThrowStatusWrapper *st, IUtil *util, bool somenteLeitura, std::vector<unsigned char> &tpb)
{
    IXpbBuilder *b = util->getXpbBuilder(st, IXpbBuilder::TPB, nullptr, 0);
    b->insertTag(st, isc_tpb_read_committed);
    b->insertTag(st, isc_tpb_rec_version);
    b->insertTag(st, isc_tpb_wait);
    b->insertTag(st, somenteLeitura ? isc_tpb_read : isc_tpb_write);
    const unsigned char *p = b->getBuffer(st);
    // Copied out because the buffer belongs to the builder, which is disposed on the next line.
    tpb.assign(p, p + b->getBufferLength(st));
    b->dispose();
}

} // namespace

// ---------------------------------------------------------------------------
ErroBanco::ErroBanco(const QString &mensagem, QList<qint64> codigos, int sqlcode)
    : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem), m_codigos(std::move(codigos)),
      m_sqlcode(sqlcode)
{
}

// ---------------------------------------------------------------------------
struct Conexao::Privado {
    // Set by `conecta` and kept after the connection is closed. It is null until a first
    // connection is tried, so `master()` and `util()` may not be called before that.
    Cliente *cli = nullptr;
    IAttachment *att = nullptr;
    ITransaction *tra = nullptr; // the explicit one
    ParametrosConexao parametros;
    unsigned charset = 0; // of the connection, for text parameters
    // Not owned. Objects enter these sets in their constructors and leave in their destructors,
    // not when they are closed, so closing them while walking a set does not change the set.
    std::set<Consulta *> consultas;
    std::set<ComandoPreparado *> comandos;

    IMaster *master() const { return cli->master; }
    IUtil *util() const { return cli->master->getUtilInterface(); }
    // For callers with nothing to clean up after the failure; the others build the error first and
    // then undo their work.
    [[noreturn]] void lanca(const FbException &e) const { throw erroDoStatus(e.getStatus(), cli); }

    // The transaction belongs to the caller, who has to end it with commit, rollback or
    // `descarta`.
    ITransaction *iniciaTransacao(ThrowStatusWrapper *st, bool somenteLeitura)
    {
        std::vector<unsigned char> tpb;
        transacaoTpb(st, util(), somenteLeitura, tpb);
        return att->startTransaction(st, unsigned(tpb.size()), tpb.data());
    }

    // Ends a transaction quietly (clean-up paths).
    void descarta(ITransaction *&t)
    {
        if (!t)
            return;
        Estado e(master());
        try {
            t->rollback(&e.w);
        } catch (const FbException &) {
            // A successful rollback also gives up the interface, but a failed one leaves it with
            // us, so it has to be released here. The same pattern of call, catch and release is
            // used below for cursors, statements and the attachment.
            t->release();
        }
        // The argument is a reference so that the caller's pointer is cleared too and a second
        // call does nothing.
        t = nullptr;
    }

    void fechaConsultasDa(ITransaction *t);
    void fechaTudo();
};

namespace {

// A prepared statement with its parameters bound, ready to run in `tra`.
struct Comando {
    Conexao::Privado *con = nullptr;
    IStatement *stmt = nullptr;
    IMessageMetadata *entrada = nullptr;
    std::vector<unsigned char> bufEntrada;
    // One of the isc_info_sql_stmt_ values, filled in by `prepara`. It decides between opening a
    // cursor and executing, and whether a count of affected rows exists.
    unsigned tipo = 0;
    // Run many times (ComandoPreparado): text parameters get at least their declared
    // length, so that the parameter layout of one run serves the next ones.
    bool reutilizavel = false;

    // How each parameter of `entrada` was declared to the server: kept to reuse it when
    // the next values have the same types and their texts fit.
    struct TipoParametro {
        unsigned tipo = 0, tamanho = 0, charset = 0;
        int escala = 0, subtipo = 0;
        // True for a parameter that came without a value; its other fields then mean nothing and
        // the declared type is used.
        bool nulo = true;
        bool operator==(const TipoParametro &o) const
        {
            return tipo == o.tipo && tamanho == o.tamanho && charset == o.charset && escala == o.escala
                   && subtipo == o.subtipo && nulo == o.nulo;
        }
    };
    std::vector<TipoParametro> tiposEntrada;
    // The parameters as the statement declares them, and as `entrada` lays them out.
    IMessageMetadata *declarada = nullptr;
    std::vector<Campo> decl;
    std::vector<Campo> campos;

    ~Comando() { libera(); }

    // Returns the object to its state before `prepara`, forgetting the layouts too, since they
    // belong to the old statement. Pointers are cleared as they are released, so the destructor
    // may follow an explicit call. With a statement still held, `con` must be valid.
    void libera()
    {
        if (entrada) {
            entrada->release();
            entrada = nullptr;
        }
        if (declarada) {
            declarada->release();
            declarada = nullptr;
        }
        tiposEntrada.clear();
        decl.clear();
        campos.clear();
        if (stmt) {
            Estado e(con->master());
            try {
                stmt->free(&e.w);
            } catch (const FbException &) {
                stmt->release();
            }
            stmt = nullptr;
        }
    }

    bool temCursor() const { return tipo == isc_info_sql_stmt_select || tipo == isc_info_sql_stmt_select_for_upd; }

    void prepara(ThrowStatusWrapper *st, ITransaction *tra, const QString &sql)
    {
        // The SQL text itself is encoded in the connection's character set, so accented literals
        // in it reach the server the way its columns expect. The 3 in the call is the SQL dialect.
        const QByteArray texto = paraBytes(sql, con->charset);
        stmt = con->att->prepare(st, tra, unsigned(texto.size()), texto.constData(), 3,
                                 IStatement::PREPARE_PREFETCH_METADATA);
        tipo = stmt->getType(st);
    }

    // The parameters go in as the types of their values; the server converts them to the
    // types the statement declares. Blobs are written before the statement runs.
    void vincula(ThrowStatusWrapper *st, ITransaction *tra, const QVariantList &valores)
    {
        // Asked for once per prepared statement. A reused `ComandoPreparado` finds it here on
        // later runs.
        if (!declarada) {
            declarada = stmt->getInputMetadata(st);
            decl = camposDe(st, declarada);
        }
        const unsigned n = unsigned(decl.size());
        // Checked before touching the buffer, because the loops below index `valores` by the
        // statement's parameter count.
        if (n != unsigned(valores.size()))
            throw ErroBanco(QStringLiteral("O comando tem %1 parâmetro(s) e recebeu %2.")
                                .arg(n)
                                .arg(valores.size()),
                            {});
        // `entrada` stays null in this case, and the callers pass a null buffer along with it.
        if (n == 0)
            return;
        // First pass: choose a type and a length for the values and encode the texts. Nothing is
        // written yet, because the offsets are known only once the layout is settled. The encoded
        // bytes stay in `textos` for the second pass.
        std::vector<TipoParametro> tipos(n);
        std::vector<QByteArray> textos(n);
        for (unsigned i = 0; i < n; ++i) {
            const QVariant &v = valores[int(i)];
            if (!v.isValid() || v.metaType().id() == QMetaType::Nullptr)
                continue; // null: the declared type stays
            unsigned tipo = SQL_VARYING, tamanho = 0, charset = 0;
            int escala = 0, subtipo = 0;
            switch (v.metaType().id()) {
            case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
            case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
            case QMetaType::Long: case QMetaType::ULong:
                tipo = SQL_INT64; tamanho = 8; break;
            case QMetaType::Bool:
                tipo = SQL_BOOLEAN; tamanho = 1; break;
            case QMetaType::Double: case QMetaType::Float:
                tipo = SQL_DOUBLE; tamanho = 8; break;
            case QMetaType::QDate:
                tipo = SQL_TYPE_DATE; tamanho = 4; break;
            case QMetaType::QTime:
                tipo = SQL_TYPE_TIME; tamanho = 4; break;
            case QMetaType::QDateTime:
                tipo = SQL_TIMESTAMP; tamanho = 8; break;
            default:
                if (ehDecimal(v)) {
                    // The unscaled integer travels with a negative scale: a Decimal of 123.45 goes
                    // as 12345 with scale -2, so no digit passes through a double.
                    tipo = SQL_INT64; tamanho = 8; escala = -v.value<Decimal>().escala();
                    break;
                }
                // Text (or anything Qt turns into text) and raw bytes.
                const bool textoDeclarado = decl[i].tipo == SQL_TEXT || decl[i].tipo == SQL_VARYING;
                // Text meant for a text parameter is encoded in that parameter's own set. For
                // other targets, such as a date given as text, the connection's set is used and
                // the server does the conversion. Byte arrays pass unchanged.
                charset = textoDeclarado ? decl[i].charset : con->charset;
                textos[i] = v.metaType().id() == QMetaType::QByteArray ? v.toByteArray()
                                                                      : paraBytes(v.toString(), charset);
                // The length 8 is that of the blob id stored in the message; the contents travel
                // separately in the second pass. Subtype and character set come from the
                // declaration.
                if (decl[i].tipo == SQL_BLOB) {
                    tipo = SQL_BLOB; tamanho = 8; subtipo = decl[i].subtipo; charset = decl[i].charset;
                } else {
                    // At least 1, so that an empty string still gets a column of nonzero length;
                    // its real length 0 is stored in the prefix.
                    tamanho = unsigned(qMax<qsizetype>(1, textos[i].size()));
                    // For a VARCHAR(20) in a single-byte set, "abc" asks for 20 bytes and not 3,
                    // so a following "abcdef" asks for 20 as well and the layout is kept.
                    if (reutilizavel && textoDeclarado)
                        tamanho = qMax(tamanho, decl[i].tamanho);
                }
            }
            tipos[i] = {tipo, tamanho, charset, escala, subtipo, false};
        }
        // The layout of the previous run serves when the types agree and every text fits.
        bool mesmoLeiaute = entrada != nullptr && tiposEntrada.size() == n;
        // Compares against the types the current layout was built with. A parameter that was null
        // then and has a value now differs in `nulo` and forces a new layout; the opposite case
        // does not.
        for (unsigned i = 0; mesmoLeiaute && i < n; ++i) {
            TipoParametro t = tipos[i];
            const TipoParametro &antes = tiposEntrada[i];
            if (t.nulo)
                continue; // a null goes into any layout
            // A shorter text fits in a wider slot, so its length is taken as equal. If a 25-byte
            // text made the layout 25 wide, a later request for 20 is raised to 25 and matches; a
            // request for 30 does not and the layout is rebuilt.
            if (t.tipo == SQL_VARYING && antes.tipo == SQL_VARYING && t.tamanho <= antes.tamanho)
                t.tamanho = antes.tamanho;
            mesmoLeiaute = t == antes;
        }
        if (!mesmoLeiaute) {
            if (entrada) {
                entrada->release();
                entrada = nullptr;
            }
            // The builder starts from the declared metadata, so parameters skipped as null keep
            // their declared type and remain describable to the server.
            IMetadataBuilder *b = declarada->getBuilder(st);
            for (unsigned i = 0; i < n; ++i) {
                if (tipos[i].nulo)
                    continue;
                b->setType(st, i, tipos[i].tipo);
                b->setLength(st, i, tipos[i].tamanho);
                b->setScale(st, i, tipos[i].escala);
                b->setSubType(st, i, tipos[i].subtipo);
                b->setCharSet(st, i, tipos[i].charset);
            }
            entrada = b->getMetadata(st);
            b->release();
            tiposEntrada = tipos;
            // Offsets move when types or lengths change, so fields and buffer are rebuilt together
            // with `entrada`. The three must describe the same layout.
            campos = camposDe(st, entrada);
            bufEntrada.assign(entrada->getMessageLength(st), 0);
        } else {
            // Clears what the previous run left, so that no earlier text remains behind a shorter
            // one.
            std::fill(bufEntrada.begin(), bufEntrada.end(), 0);
        }
        IUtil *util = con->util();
        // Second pass: write the values at the offsets of the settled layout. `c.tipo` is the type
        // chosen in the first pass, except for nulls, which leave the loop before the switch.
        for (unsigned i = 0; i < n; ++i) {
            const QVariant &v = valores[int(i)];
            const Campo &c = campos[i];
            unsigned char *p = bufEntrada.data() + c.offset;
            // Firebird keeps a separate two-byte indicator for a column: -1 means null, 0 means a
            // value is present.
            auto *nulo = reinterpret_cast<short *>(bufEntrada.data() + c.offsetNulo);
            if (!v.isValid() || v.metaType().id() == QMetaType::Nullptr) {
                *nulo = -1;
                continue;
            }
            *nulo = 0;
            switch (c.tipo) {
            case SQL_INT64: {
                const ISC_INT64 x = ehDecimal(v) ? v.value<Decimal>().valor() : v.toLongLong();
                std::memcpy(p, &x, 8);
                break;
            }
            case SQL_BOOLEAN:
                *p = v.toBool() ? 1 : 0;
                break;
            case SQL_DOUBLE: {
                const double x = v.toDouble();
                std::memcpy(p, &x, 8);
                break;
            }
            case SQL_TYPE_DATE: {
                const QDate d = v.toDate();
                const ISC_DATE x = util->encodeDate(unsigned(d.year()), unsigned(d.month()), unsigned(d.day()));
                std::memcpy(p, &x, 4);
                break;
            }
            case SQL_TYPE_TIME: {
                const QTime t = v.toTime();
                // Firebird counts fractions of a second in units of 1/10000, so 123 ms becomes
                // 1230. `decodifica` divides by 10 on the way back.
                const ISC_TIME x = util->encodeTime(unsigned(t.hour()), unsigned(t.minute()), unsigned(t.second()),
                                                    unsigned(t.msec()) * 10);
                std::memcpy(p, &x, 4);
                break;
            }
            case SQL_TIMESTAMP: {
                const QDateTime dt = v.toDateTime();
                ISC_TIMESTAMP x;
                x.timestamp_date = util->encodeDate(unsigned(dt.date().year()), unsigned(dt.date().month()),
                                                    unsigned(dt.date().day()));
                x.timestamp_time = util->encodeTime(unsigned(dt.time().hour()), unsigned(dt.time().minute()),
                                                    unsigned(dt.time().second()), unsigned(dt.time().msec()) * 10);
                std::memcpy(p, &x, 8);
                break;
            }
            case SQL_BLOB: {
                ISC_QUAD id;
                // The blob is created in the same transaction the statement will run in, as its id
                // is of no use to another one. Only this id goes into the message.
                IBlob *blob = con->att->createBlob(st, tra, &id, 0, nullptr);
                const QByteArray &t = textos[i];
                // Written in pieces because the length of a segment is limited to 16 bits. For
                // 70000 bytes the pieces are 32768, 32768 and 4464. An empty text skips the loop
                // and still leaves an empty blob, not a null.
                for (qsizetype pos = 0; pos < t.size(); pos += 32768) {
                    const qsizetype parte = qMin<qsizetype>(32768, t.size() - pos);
                    blob->putSegment(st, unsigned(parte), t.constData() + pos);
                }
                // Closing completes the blob, so it has to come before the statement that refers
                // to its id.
                blob->close(st);
                std::memcpy(p, &id, sizeof id);
                break;
            }
            default: { // SQL_VARYING
                const QByteArray &t = textos[i];
                const auto len = static_cast<unsigned short>(t.size());
                // A VARYING value is a two-byte length followed by the bytes. The room for them
                // was reserved in the first pass, where the length is at least the size of the
                // text.
                std::memcpy(p, &len, 2);
                std::memcpy(p + 2, t.constData(), size_t(t.size()));
            }
            }
        }
    }
};

} // namespace

// ---------------------------------------------------------------------------
struct Consulta::Privado {
    Comando cmd;
    ITransaction *tra = nullptr; // the one it reads in
    // True when the query started its transaction itself and must end it. False means `tra` is
    // borrowed from the connection and is merely forgotten on closing.
    bool traPropria = false;
    IResultSet *rs = nullptr;
    IMessageMetadata *saida = nullptr;
    std::vector<unsigned char> buf;
    std::vector<Campo> campos;
    // Stays true after the last row has been read; it goes back to false when the query is closed.
    bool ativa = false;
    bool fim = true;
    // Whether the result had no rows at all. `abre` sets it and `proxima` leaves it alone, unlike
    // `fim`.
    bool vazia = true;
    // Values of the current row, decoded on first use. `lido` tells which entries belong to this
    // row; both are mutable because reading a column is const for the caller.
    mutable QList<QVariant> cache;
    mutable std::vector<bool> lido;

    void novaLinha()
    {
        // Clearing the flags is enough: stale values in `cache` are not read without their flag.
        std::fill(lido.begin(), lido.end(), false);
    }

    // Ends the cursor and the transaction it owns (the statement stays until fecha).
    void encerraLeitura()
    {
        Conexao::Privado *con = cmd.con;
        // The cursor is closed before its transaction ends, since it depends on it.
        if (rs) {
            Estado e(con->master());
            try {
                rs->close(&e.w);
            } catch (const FbException &) {
                rs->release();
            }
            rs = nullptr;
        }
        if (tra && traPropria) {
            Estado e(con->master());
            try {
                // Committed even after plain reading: it ends the transaction, and there is
                // nothing to undo. If the commit fails, `descarta` rolls back and swallows a
                // further error.
                tra->commit(&e.w);
            } catch (const FbException &) {
                con->descarta(tra);
            }
        }
        tra = nullptr;
        traPropria = false;
    }

    // Releases in the order of dependence: cursor and transaction, output metadata, statement. The
    // tests of `cmd.con` cover a query that outlives its connection; `~Conexao` has by then closed
    // it and cleared the pointer.
    void fecha()
    {
        if (cmd.con)
            encerraLeitura();
        if (saida) {
            saida->release();
            saida = nullptr;
        }
        if (cmd.con)
            cmd.libera();
        campos.clear();
        buf.clear();
        ativa = false;
        fim = true;
        vazia = true;
    }

    QVariant decodifica(int i) const;
};

// A statement run many times (bulk inserts).
struct ComandoPreparado::Privado {
    Comando cmd;
    QString sql;
    // Output layout and row buffer are kept between runs, so that `executa` does not ask for them
    // again.
    IMessageMetadata *saida = nullptr;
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

// Called before the explicit transaction ends, because a cursor cannot outlive it. A query that
// read its cursor to the end has already let go of the transaction, so it is not closed and stays
// active at its end.
void Conexao::Privado::fechaConsultasDa(ITransaction *t)
{
    for (Consulta *c : consultas)
        if (c->m_d->tra == t && c->m_d->ativa)
            c->fecha();
}

// Takes everything down from the dependents to the attachment: queries, prepared statements,
// explicit transaction (rolled back, not committed), attachment. Engine errors are swallowed on
// the way. `cli` and `parametros` are kept, and calling it on a closed connection does no harm to
// the state.
void Conexao::Privado::fechaTudo()
{
    for (Consulta *c : consultas)
        c->fecha();
    for (ComandoPreparado *c : comandos)
        c->libera();
    descarta(tra);
    if (att) {
        Estado e(master());
        try {
            att->detach(&e.w);
        } catch (const FbException &) {
            att->release();
        }
        att = nullptr;
    }
}

// ---------------------------------------------------------------------------
Conexao::Conexao() : m_d(std::make_unique<Privado>()) {}

// Queries and prepared statements may be destroyed after the connection. Clearing their `con`
// tells their destructors not to touch the sets, which disappear with it.
Conexao::~Conexao()
{
    m_d->fechaTudo();
    for (Consulta *c : m_d->consultas)
        c->m_d->cmd.con = nullptr;
    for (ComandoPreparado *c : m_d->comandos)
        c->m_d->cmd.con = nullptr;
}

namespace {
// Builds the attachment parameters. An empty user or password is left out, as are a negative
// `gravacaoForcada` and a `paginasCache` of zero or less, so the server's or database's own
// setting applies there. `gravacaoForcada` of 0 is sent and is not the same as leaving it out.
std::vector<unsigned char> dpb(ThrowStatusWrapper *st, IUtil *util, const ParametrosConexao &p, bool criacao)
{
    IXpbBuilder *b = util->getXpbBuilder(st, IXpbBuilder::DPB, nullptr, 0);
    if (!p.usuario.isEmpty())
        b->insertString(st, isc_dpb_user_name, p.usuario.toUtf8().constData());
    if (!p.senha.isEmpty())
        b->insertString(st, isc_dpb_password, p.senha.toUtf8().constData());
    // WIN1252 unless the parameters name another set. `conecta` later asks the server for the
    // numeric id of the set in use, which the text conversions need.
    const QString charset = p.charset.isEmpty() ? QStringLiteral("WIN1252") : p.charset;
    b->insertString(st, isc_dpb_lc_ctype, charset.toLatin1().constData());
    if (p.gravacaoForcada >= 0)
        b->insertInt(st, isc_dpb_force_write, p.gravacaoForcada);
    if (p.paginasCache > 0)
        b->insertInt(st, isc_dpb_num_buffers, p.paginasCache);
    // Fixed properties of a new database; when attaching they are not sent.
    if (criacao) {
        b->insertInt(st, isc_dpb_page_size, 8192);
        b->insertString(st, isc_dpb_set_db_charset, "WIN1252");
        b->insertInt(st, isc_dpb_sql_dialect, 3);
    }
    const unsigned char *buf = b->getBuffer(st);
    std::vector<unsigned char> r(buf, buf + b->getBufferLength(st));
    b->dispose();
    return r;
}
} // namespace

// Common path of opening and creating. An earlier connection is closed first, so its explicit
// transaction is rolled back. If a Firebird call fails at any later step, the half-made connection
// is closed before the error leaves, so `aberta()` is then false.
static void conecta(Conexao::Privado *d, const ParametrosConexao &p, bool criacao)
{
    d->fechaTudo();
    // Outside the try: a missing library already raises `ErroBanco`, and `erroDoStatus` could not
    // run without a client.
    d->cli = cliente(p.biblioteca);
    Estado e(d->master());
    try {
        const std::vector<unsigned char> buf = dpb(&e.w, d->util(), p, criacao);
        IProvider *prov = d->master()->getDispatcher();
        const QByteArray banco = p.banco.toLocal8Bit();
        try {
            d->att = criacao ? prov->createDatabase(&e.w, banco.constData(), unsigned(buf.size()), buf.data())
                             : prov->attachDatabase(&e.w, banco.constData(), unsigned(buf.size()), buf.data());
        } catch (...) {
            // The provider has to be given back on both paths; the attachment does not need it
            // afterwards.
            prov->release();
            throw;
        }
        prov->release();
        d->parametros = p;
        // A starting value for the query below, whose text is plain ASCII and is encoded the same
        // way under any of the handled sets. It is replaced by the real id.
        d->charset = CsNone;
        // The connection's character set id, for text parameters.
        ITransaction *t = d->iniciaTransacao(&e.w, true);
        Comando c;
        c.con = d;
        try {
            c.prepara(&e.w, t, QStringLiteral("select mon$character_set_id from mon$attachments "
                                              "where mon$attachment_id = current_connection"));
            IMessageMetadata *meta = c.stmt->getOutputMetadata(&e.w);
            std::vector<unsigned char> linha(meta->getMessageLength(&e.w));
            // The single column is a SMALLINT, hence the two bytes copied from its offset.
            const unsigned off = meta->getOffset(&e.w, 0);
            c.stmt->execute(&e.w, t, nullptr, nullptr, meta, linha.data());
            short cs = 0;
            std::memcpy(&cs, linha.data() + off, 2);
            d->charset = unsigned(cs);
            meta->release();
            c.libera();
            t->commit(&e.w);
        } catch (...) {
            // The statement goes before the transaction it was prepared in. `c` is destroyed later
            // as well, but `libera` finds nothing left to do.
            c.libera();
            d->descarta(t);
            throw;
        }
    } catch (const FbException &ex) {
        ErroBanco erro = erroDoStatus(ex.getStatus(), d->cli);
        d->fechaTudo();
        throw erro;
    }
}

void Conexao::abre(const ParametrosConexao &p)
{
    conecta(m_d.get(), p, false);
}

void Conexao::criaBanco(const ParametrosConexao &p)
{
    conecta(m_d.get(), p, true);
}

void Conexao::fecha()
{
    m_d->fechaTudo();
}

bool Conexao::aberta() const
{
    return m_d->att != nullptr;
}

const ParametrosConexao &Conexao::parametros() const
{
    return m_d->parametros;
}

// The name the library was loaded under, which is the default one when the requested library could
// not be used. It remains available after closing and is empty before the first connection.
QString Conexao::bibliotecaCarregada() const
{
    return m_d->cli ? m_d->cli->nome : QString();
}

namespace {
// Gives `aoPrecisarConectar`, when set, one chance to open the connection, then checks again,
// since the callback may return without having connected. Operations that need the server call
// this before using `master()`.
void exigeAberta(Conexao &c)
{
    if (!c.aberta() && c.aoPrecisarConectar)
        c.aoPrecisarConectar();
    if (!c.aberta())
        throw ErroBanco(QStringLiteral("A conexão com o banco de dados não está aberta."), {});
}
} // namespace

// There is no nesting: a second call before commit or rollback is an error.
void Conexao::iniciaTransacao()
{
    exigeAberta(*this);
    if (m_d->tra)
        throw ErroBanco(QStringLiteral("Já existe uma transação em andamento."), {});
    Estado e(m_d->master());
    try {
        m_d->tra = m_d->iniciaTransacao(&e.w, false);
    } catch (const FbException &ex) {
        m_d->lanca(ex);
    }
}

// Does nothing without an explicit transaction. Queries still reading in it are closed first, even
// if the commit then fails.
void Conexao::commit()
{
    if (!m_d->tra)
        return;
    m_d->fechaConsultasDa(m_d->tra);
    Estado e(m_d->master());
    try {
        m_d->tra->commit(&e.w);
        m_d->tra = nullptr;
    } catch (const FbException &ex) {
        m_d->lanca(ex); // the transaction stays: the caller may roll it back
    }
}

void Conexao::rollback()
{
    if (!m_d->tra)
        return;
    m_d->fechaConsultasDa(m_d->tra);
    Estado e(m_d->master());
    try {
        m_d->tra->rollback(&e.w);
        m_d->tra = nullptr;
    } catch (const FbException &ex) {
        // Unlike in `commit`, the transaction is dropped even when the call fails, so the
        // connection can start a new one.
        m_d->tra->release();
        m_d->tra = nullptr;
        m_d->lanca(ex);
    }
}

bool Conexao::emTransacao() const
{
    return m_d->tra != nullptr;
}

namespace {
// Runs a statement without a cursor in the explicit transaction or in one of its own.
qint64 executaEm(Conexao::Privado *d, const QString &sql, const QVariantList &parametros, unsigned *tipo = nullptr)
{
    Estado e(d->master());
    ITransaction *tra = d->tra;
    const bool propria = tra == nullptr;
    try {
        if (propria)
            tra = d->iniciaTransacao(&e.w, false);
        // Declared inside the try, so that on an error its destructor frees the statement before
        // the catch blocks roll the transaction back.
        Comando c;
        c.con = d;
        c.prepara(&e.w, tra, sql);
        c.vincula(&e.w, tra, parametros);
        // Set before the statement runs; `executaScript` uses it to recognise DDL.
        if (tipo)
            *tipo = c.tipo;
        IMessageMetadata *saida = c.stmt->getOutputMetadata(&e.w);
        std::vector<unsigned char> linha(saida->getMessageLength(&e.w));
        try {
            if (c.temCursor()) {
                // A SELECT run for its effect (a selectable procedure that writes).
                IResultSet *rs = c.stmt->openCursor(&e.w, tra, c.entrada, c.entrada ? c.bufEntrada.data() : nullptr,
                                                    saida, 0);
                // The rows are thrown away, but they have to be fetched: a selectable procedure
                // advances only as its rows are requested, so stopping early would leave part of
                // its work undone.
                while (rs->fetchNext(&e.w, linha.data()) == IStatus::RESULT_OK) {
                }
                rs->close(&e.w);
            } else {
                c.stmt->execute(&e.w, tra, c.entrada, c.entrada ? c.bufEntrada.data() : nullptr, saida,
                                linha.data());
            }
        } catch (...) {
            saida->release();
            throw;
        }
        saida->release();
        // -1 means the statement is of a kind without a row count, as distinct from 0 rows
        // affected. The count comes from the statement, so it is read before `libera`.
        qint64 afetadas = -1;
        if (c.tipo == isc_info_sql_stmt_insert || c.tipo == isc_info_sql_stmt_update
            || c.tipo == isc_info_sql_stmt_delete)
            afetadas = qint64(c.stmt->getAffectedRecords(&e.w));
        c.libera();
        if (propria)
            tra->commit(&e.w);
        return afetadas;
    } catch (const FbException &ex) {
        ErroBanco erro = erroDoStatus(ex.getStatus(), d->cli);
        // A transaction of the caller is left open on failure; the caller decides whether to go on
        // or roll back. If starting our own failed, `tra` is null and `descarta` returns at once.
        if (propria)
            d->descarta(tra);
        throw erro;
    } catch (...) {
        if (propria)
            d->descarta(tra);
        throw;
    }
}
} // namespace

qint64 Conexao::executa(const QString &sql, const QVariantList &parametros)
{
    exigeAberta(*this);
    return executaEm(m_d.get(), sql, parametros);
}

// First column of the first row. No row and a null column both give an invalid QVariant, so the
// caller cannot tell them apart. The local query closes its cursor and transaction on leaving.
QVariant Conexao::valor(const QString &sql, const QVariantList &parametros)
{
    Consulta q(*this);
    q.abre(sql, parametros);
    return q.fim() ? QVariant() : q.valor(0);
}

// ---------------------------------------------------------------------------
ComandoPreparado::ComandoPreparado(Conexao &conexao, const QString &sql)
    : m_conexao(conexao), m_d(std::make_unique<Privado>())
{
    m_d->cmd.con = conexao.d();
    m_d->cmd.reutilizavel = true;
    m_d->sql = sql;
    conexao.d()->comandos.insert(this);
    prepara();
}

// When the connection was destroyed first, it has already released the statement and cleared
// `con`, so there is no set to leave.
ComandoPreparado::~ComandoPreparado()
{
    m_d->libera();
    if (m_d->cmd.con)
        m_d->cmd.con->comandos.erase(this);
}

void ComandoPreparado::libera()
{
    m_d->libera();
}

// Prepared in the explicit transaction, or in a short one of its own: a statement
// outlives the transaction it was prepared in.
void ComandoPreparado::prepara()
{
    Conexao::Privado *con = m_d->cmd.con;
    if (!con)
        throw ErroBanco(QStringLiteral("A conexão com o banco de dados não está aberta."), {});
    exigeAberta(m_conexao);
    Estado e(con->master());
    ITransaction *tra = con->tra;
    const bool propria = tra == nullptr;
    try {
        if (propria)
            tra = con->iniciaTransacao(&e.w, false);
        m_d->cmd.prepara(&e.w, tra, m_d->sql);
        // The output layout is read here even for statements that return nothing, so that
        // `executa` can pass it without testing.
        m_d->saida = m_d->cmd.stmt->getOutputMetadata(&e.w);
        m_d->linha.assign(m_d->saida->getMessageLength(&e.w), 0);
        if (propria)
            tra->commit(&e.w);
    } catch (const FbException &ex) {
        ErroBanco erro = erroDoStatus(ex.getStatus(), con->cli);
        if (propria)
            con->descarta(tra);
        m_d->libera();
        throw erro;
    }
}

// Without an explicit transaction, a run starts and commits one of its own. A bulk load therefore
// wants `iniciaTransacao` around it, to pay for one commit instead of one per row.
qint64 ComandoPreparado::executa(const QVariantList &parametros)
{
    Conexao::Privado *con = m_d->cmd.con;
    if (!con || !m_d->cmd.stmt)
        prepara(); // the connection was closed and opened again
    con = m_d->cmd.con;
    Estado e(con->master());
    ITransaction *tra = con->tra;
    const bool propria = tra == nullptr;
    try {
        if (propria)
            tra = con->iniciaTransacao(&e.w, false);
        Comando &c = m_d->cmd;
        // Reuses the previous parameter layout when the new values fit it, which saves rebuilding
        // metadata on repeated inserts.
        c.vincula(&e.w, tra, parametros);
        c.stmt->execute(&e.w, tra, c.entrada, c.entrada ? c.bufEntrada.data() : nullptr, m_d->saida,
                        m_d->linha.data());
        qint64 afetadas = -1;
        if (c.tipo == isc_info_sql_stmt_insert || c.tipo == isc_info_sql_stmt_update
            || c.tipo == isc_info_sql_stmt_delete)
            afetadas = qint64(c.stmt->getAffectedRecords(&e.w));
        if (propria)
            tra->commit(&e.w);
        return afetadas;
    } catch (const FbException &ex) {
        ErroBanco erro = erroDoStatus(ex.getStatus(), con->cli);
        if (propria)
            con->descarta(tra);
        throw erro;
    } catch (...) {
        if (propria)
            con->descarta(tra);
        throw;
    }
}

// ---------------------------------------------------------------------------
// Scripts: statements end at the terminator (";" unless SET TERM changed it), outside
// strings, quoted names and comments.
namespace {

// Scans once, testing at the current position for a comment, a quoted text and the terminator, in
// that order. Quoted texts are consumed whole, so "--" or a terminator inside them is not seen.
// Statements come out trimmed and without terminator; empty ones are dropped, and the last one
// needs no terminator.
QList<QString> divideScript(const QString &script)
{
    QList<QString> instrucoes;
    QString terminador = QStringLiteral(";");
    QString atual;
    const qsizetype n = script.size();
    qsizetype i = 0;
    auto fecha = [&] {
        const QString t = atual.trimmed();
        atual.clear();
        if (t.isEmpty())
            return;
        // SET TERM belongs to the script, not to the server.
        static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)$"),
                                                QRegularExpression::CaseInsensitiveOption);
        // With ";" in force, the script text "SET TERM ^ ;" arrives here as "SET TERM ^", and "^"
        // becomes the terminator. The semicolons in a procedure body then no longer split it,
        // until "SET TERM ; ^" arrives as "SET TERM ;" and restores the first one.
        const auto m = setTerm.match(t);
        if (m.hasMatch()) {
            terminador = m.captured(1);
            return;
        }
        instrucoes.append(t);
    };
    while (i < n) {
        const QChar c = script[i];
        if (c == QLatin1Char('-') && i + 1 < n && script[i + 1] == QLatin1Char('-')) {
            while (i < n && script[i] != QLatin1Char('\n'))
                ++i;
            atual += QLatin1Char('\n');
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && script[i + 1] == QLatin1Char('*')) {
            const qsizetype f = script.indexOf(QStringLiteral("*/"), i + 2);
            // A comment that is not closed takes the rest of the script.
            i = f < 0 ? n : f + 2;
            atual += QLatin1Char(' ');
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // up to the closing quote; a doubled quote stays inside
            qsizetype j = i + 1;
            // In 'it''s' the doubled quote is stepped over as a pair and the loop stops at the
            // last one. If there is no closing quote, `j` reaches the end and the rest of the
            // script becomes part of the text.
            while (j < n) {
                if (script[j] == c) {
                    if (j + 1 < n && script[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            atual += script.mid(i, j + 1 - i);
            i = j + 1;
            continue;
        }
        if (QStringView(script).mid(i, terminador.size()) == terminador) {
            fecha();
            i += terminador.size();
            continue;
        }
        atual += c;
        ++i;
    }
    fecha();
    return instrucoes;
}

// isql's own commands, which mean nothing to the server.
bool ehComandoDoIsql(const QString &instrucao)
{
    // Anchored at the start and limited to the listed words, so other SET statements, such as SET
    // GENERATOR, still go to the server.
    static const QRegularExpression re(
        QStringLiteral("^SET\\s+(SQL\\s+DIALECT|NAMES|AUTODDL|ECHO|BAIL|WARNINGS|LIST|HEADING|STATS|COUNT|PLAN|TIME)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(instrucao).hasMatch();
}

bool ehCommit(const QString &instrucao)
{
    static const QRegularExpression re(QStringLiteral("^COMMIT(\\s+WORK)?$"), QRegularExpression::CaseInsensitiveOption);
    return re.match(instrucao).hasMatch();
}

} // namespace

// Stops at the first error. What a COMMIT or a DDL statement in the script has already committed
// stays, and the rollback undoes just the part after it. With a transaction already open on entry,
// these commits include the caller's earlier work, and a transaction is left open at the end for
// the caller to finish.
void Conexao::executaScript(const QString &script)
{
    exigeAberta(*this);
    const QList<QString> instrucoes = divideScript(script);
    // Data statements share one transaction (one commit, not one per INSERT); DDL is
    // committed as it goes so that the next statements see the new objects.
    const bool propria = !m_d->tra;
    if (propria)
        iniciaTransacao();
    try {
        for (const QString &sql : instrucoes) {
            if (ehComandoDoIsql(sql))
                continue;
            // Handled here and not sent as SQL, because the connection has to close its queries
            // and replace `tra` when the transaction ends.
            if (ehCommit(sql)) {
                commit();
                iniciaTransacao();
                continue;
            }
            unsigned tipo = 0;
            executaEm(m_d.get(), sql, {}, &tipo);
            if (tipo == isc_info_sql_stmt_ddl) {
                commit();
                iniciaTransacao();
            }
        }
        if (propria)
            commit();
    } catch (...) {
        if (propria)
            rollback();
        throw;
    }
}

// ---------------------------------------------------------------------------
Leitura::~Leitura() = default;

void Leitura::defineColunas(const QStringList &nomes)
{
    m_colunas = nomes;
}

void Leitura::limpaColunas()
{
    m_colunas.clear();
}

QStringList Leitura::colunas() const
{
    return m_colunas;
}

// Ignores case; of several columns with the same name the first one is found. Returns -1 when
// there is none.
int Leitura::indice(const QString &coluna) const
{
    for (int i = 0; i < m_colunas.size(); ++i)
        if (m_colunas[i].compare(coluna, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The index for the readers by name, which throw instead of returning -1. A closed query has no
// columns, so this case gets its own message instead of a misleading "not found".
int Leitura::exige(const QString &coluna) const
{
    const int i = indice(coluna);
    if (i < 0) {
        if (!ativa())
            throw ErroBanco(QStringLiteral("Cannot perform this operation on a closed dataset"), {});
        throw ErroBanco(QStringLiteral("%1: Field '%2' not found").arg(nome, coluna), {});
    }
    return i;
}

bool Leitura::nulo(const QString &coluna) const { return nulo(exige(coluna)); }
QString Leitura::texto(const QString &coluna) const { return texto(exige(coluna)); }
qint64 Leitura::inteiro(const QString &coluna) const { return inteiro(exige(coluna)); }
Decimal Leitura::decimal(const QString &coluna) const { return decimal(exige(coluna)); }
double Leitura::real(const QString &coluna) const { return real(exige(coluna)); }
QDate Leitura::data(const QString &coluna) const { return data(exige(coluna)); }
QDateTime Leitura::dataHora(const QString &coluna) const { return dataHora(exige(coluna)); }
QVariant Leitura::valor(const QString &coluna) const { return valor(exige(coluna)); }

// Default for readers without raw access to their rows: an empty `ColunaBruta`, which leaves the
// caller to the ordinary readers.
ColunaBruta Leitura::bruta(int) const
{
    return {};
}

// The typed readers go through here. The index is checked and the end of the rows gives a null
// value, so `celula` is called just with a valid column on a current row.
QVariant Leitura::valor(int i) const
{
    if (i < 0 || i >= m_colunas.size()) {
        if (!ativa())
            throw ErroBanco(QStringLiteral("Cannot perform this operation on a closed dataset"), {});
        throw ErroBanco(QStringLiteral("%1: Field index %2 out of range").arg(nome).arg(i), {});
    }
    return fim() ? QVariant() : celula(i);
}

bool Leitura::nulo(int i) const
{
    return !valor(i).isValid();
}

// Formats by the type stored, not by the column's declaration. Null gives a null QString. A
// Decimal shows as many decimals as its own scale, and doubles get 15 significant digits.
QString Leitura::texto(int i) const
{
    const QVariant v = valor(i);
    if (!v.isValid())
        return QString();
    if (ehDecimal(v)) {
        const Decimal d = v.value<Decimal>();
        return d.formata(d.escala());
    }
    switch (v.metaType().id()) {
    case QMetaType::QString:
        return v.toString();
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::Double:
        return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray:
        return DeAnsi(v.toByteArray());
    default:
        return v.toString();
    }
}

qint64 Leitura::inteiro(int i) const
{
    const QVariant v = valor(i);
    if (!v.isValid())
        return 0;
    if (ehDecimal(v)) {
        const Decimal d = v.value<Decimal>();
        // Integer division drops the decimals toward zero: 12399 with scale 2 gives 123, and
        // -12399 gives -123. Text takes the same route through Decimal below.
        return d.valor() / potencia10(d.escala());
    }
    switch (v.metaType().id()) {
    case QMetaType::Double:
        return qint64(v.toDouble());
    case QMetaType::QString: {
        const Decimal d = Decimal::deTexto(v.toString());
        return d.valor() / potencia10(d.escala());
    }
    default:
        return v.toLongLong();
    }
}

// Null gives a default Decimal, and so do types with no numeric reading, such as dates and byte
// arrays.
Decimal Leitura::decimal(int i) const
{
    const QVariant v = valor(i);
    if (!v.isValid())
        return Decimal();
    if (ehDecimal(v))
        return v.value<Decimal>();
    switch (v.metaType().id()) {
    case QMetaType::Double:
        return decimalDeDouble(v.toDouble());
    case QMetaType::QString:
        return Decimal::deTexto(v.toString());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Bool:
        return Decimal::deInteiro(v.toLongLong());
    default:
        return Decimal();
    }
}

double Leitura::real(int i) const
{
    const QVariant v = valor(i);
    if (!v.isValid())
        return 0;
    if (ehDecimal(v))
        return v.value<Decimal>().paraDouble();
    if (v.metaType().id() == QMetaType::QString)
        return Decimal::deTexto(v.toString()).paraDouble();
    return v.toDouble();
}

QDate Leitura::data(int i) const
{
    const QVariant v = valor(i);
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return v.toDate();
    case QMetaType::QDateTime:
        return v.toDateTime().date();
    case QMetaType::QString: {
        const QString t = v.toString().trimmed();
        // The text must match a whole pattern, so a date followed by a time is not accepted.
        // "2024-03-05" fails the first two patterns and matches the third; text that matches none
        // gives a null QDate.
        for (const char *formato : {"dd.MM.yyyy", "dd/MM/yyyy", "yyyy-MM-dd"}) {
            const QDate d = QDate::fromString(t, QLatin1String(formato));
            if (d.isValid())
                return d;
        }
        return QDate();
    }
    default:
        return QDate();
    }
}

QDateTime Leitura::dataHora(int i) const
{
    const QVariant v = valor(i);
    switch (v.metaType().id()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        return QDateTime(v.toDate(), QTime(0, 0));
    default: {
        // Text and other types are left to `data`, so they yield midnight of the date found, or a
        // null QDateTime.
        const QDate d = data(i);
        return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
    }
    }
}

// ---------------------------------------------------------------------------
Consulta::Consulta(Conexao &conexao) : m_conexao(conexao), m_d(std::make_unique<Privado>())
{
    // Registering with the connection lets it close this query before ending a transaction or
    // detaching.
    m_d->cmd.con = conexao.d();
    conexao.d()->consultas.insert(this);
}

Consulta::~Consulta()
{
    fecha();
    if (m_d->cmd.con)
        m_d->cmd.con->consultas.erase(this);
}

void Consulta::abre(const QString &texto, const QVariantList &parametros)
{
    sql = texto;
    abre(parametros);
}

// Runs the statement in `sql` and stands on the first row. Works for a SELECT and for statements
// without a cursor that return at most one row. On failure the query is left closed.
void Consulta::abre(const QVariantList &parametros)
{
    fecha();
    Conexao::Privado *con = m_d->cmd.con;
    if (!con)
        throw ErroBanco(QStringLiteral("A conexão com o banco de dados não está aberta."), {});
    exigeAberta(m_conexao);
    Privado &d = *m_d;
    Estado e(con->master());
    try {
        // Read in the explicit transaction when there is one (to see its own writes),
        // else in a read-only one of its own.
        d.tra = con->tra;
        d.traPropria = d.tra == nullptr;
        if (d.traPropria)
            d.tra = con->iniciaTransacao(&e.w, true);
        d.cmd.prepara(&e.w, d.tra, sql);
        // The kind of statement is known only after preparing it, so the read-only transaction
        // comes first and is exchanged if needed. The prepared statement survives the change.
        // Parameters are bound afterwards, so that their blobs are created in the transaction that
        // will use them.
        if (!d.cmd.temCursor() && d.traPropria) {
            // It writes: it needs a write transaction.
            d.tra->commit(&e.w);
            d.tra = con->iniciaTransacao(&e.w, false);
        }
        d.cmd.vincula(&e.w, d.tra, parametros);
        d.saida = d.cmd.stmt->getOutputMetadata(&e.w);
        d.campos = camposDe(&e.w, d.saida);
        d.buf.assign(d.saida->getMessageLength(&e.w), 0);
        QStringList nomes;
        // Names are stored in upper case; `indice` ignores case anyway.
        for (const Campo &c : d.campos)
            nomes.append(c.nome.toUpper());
        defineColunas(nomes);
        d.cache = QList<QVariant>(qsizetype(d.campos.size()));
        d.lido.assign(d.campos.size(), false);
        unsigned char *entrada = d.cmd.entrada ? d.cmd.bufEntrada.data() : nullptr;
        d.ativa = true;
        if (d.cmd.temCursor()) {
            d.rs = d.cmd.stmt->openCursor(&e.w, d.tra, d.cmd.entrada, entrada, d.saida, 0);
            // The first row is fetched right away, so that `fim` and `vazia` are meaningful as
            // soon as `abre` returns. An empty result ends the cursor and its own transaction at
            // once.
            d.fim = d.rs->fetchNext(&e.w, d.buf.data()) != IStatus::RESULT_OK;
            d.vazia = d.fim;
            if (d.fim)
                d.encerraLeitura();
        } else {
            d.cmd.stmt->execute(&e.w, d.tra, d.cmd.entrada, entrada, d.saida, d.buf.data());
            // One row when the statement returns values, none otherwise; its own
            // transaction is committed now (blobs of that row are read before).
            d.fim = d.campos.empty();
            d.vazia = d.fim;
            // Decoded now and not on demand, because reading a blob needs `tra`, which is cleared
            // a few lines below when it is our own. `celula` later finds the values marked as
            // read.
            for (int i = 0; i < int(d.campos.size()); ++i) {
                d.cache[i] = d.decodifica(i);
                d.lido[size_t(i)] = true;
            }
            if (d.traPropria) {
                d.tra->commit(&e.w);
                d.tra = nullptr;
                d.traPropria = false;
            }
        }
    } catch (const FbException &ex) {
        ErroBanco erro = erroDoStatus(ex.getStatus(), con->cli);
        fecha();
        throw erro;
    } catch (...) {
        fecha();
        throw;
    }
}

void Consulta::fecha()
{
    m_d->fecha();
    limpaColunas();
}

// Runs `sql` without opening this query: its rows, columns and active state are untouched.
qint64 Consulta::executa(const QVariantList &parametros)
{
    return m_conexao.executa(sql, parametros);
}

qint64 Consulta::executa(const QString &texto, const QVariantList &parametros)
{
    sql = texto;
    return executa(parametros);
}

bool Consulta::ativa() const { return m_d->ativa; }
bool Consulta::fim() const { return m_d->fim; }
bool Consulta::vazia() const { return m_d->vazia; }

void Consulta::proxima()
{
    Privado &d = *m_d;
    if (d.fim)
        return;
    if (!d.rs) {
        d.fim = true; // the single row of a statement without cursor
        return;
    }
    Estado e(d.cmd.con->master());
    try {
        // The flags are cleared before the fetch overwrites the buffer the cached values were
        // decoded from.
        d.novaLinha();
        if (d.rs->fetchNext(&e.w, d.buf.data()) != IStatus::RESULT_OK) {
            d.fim = true;
            // The cursor and a transaction of its own are given up on reaching the end, without
            // waiting for `fecha`, so a fully read query holds no transaction open.
            d.encerraLeitura();
        }
    } catch (const FbException &ex) {
        ErroBanco erro = erroDoStatus(ex.getStatus(), d.cmd.con->cli);
        // An error while fetching closes the whole query, so it is no longer active and has no
        // columns.
        fecha();
        throw erro;
    }
}

// Gives a column without building a QVariant or QString. Text is a pointer into the row buffer,
// valid until the next `proxima` or `fecha`. Text in sets other than ANSI and types without a case
// come back with the default `tipo`, telling the caller to use the ordinary readers.
ColunaBruta Consulta::bruta(int i) const
{
    const Privado &d = *m_d;
    ColunaBruta r;
    if (i < 0 || i >= int(d.campos.size()))
        return r; // the readers raise the error
    if (d.fim) {
        r.tipo = ColunaBruta::Nula;
        return r;
    }
    const Campo &c = d.campos[size_t(i)];
    const unsigned char *p = d.buf.data() + c.offset;
    short nulo = 0;
    std::memcpy(&nulo, d.buf.data() + c.offsetNulo, 2);
    if (nulo) {
        r.tipo = ColunaBruta::Nula;
        return r;
    }
    // An integer of the row (2, 4 or 8 bytes) with the column's scale.
    auto inteiro = [&]<typename T>(T) {
        T v;
        std::memcpy(&v, p, sizeof v);
        r.tipo = ColunaBruta::Inteiro;
        r.inteiro = c.escala > 0 ? qint64(v) * potencia10(c.escala) : qint64(v);
        r.escala = c.escala < 0 ? -c.escala : 0;
    };
    switch (c.tipo) {
    case SQL_TEXT:
    case SQL_VARYING:
        if (textoAnsi(c.charset)) {
            r.tipo = ColunaBruta::Texto;
            if (c.tipo == SQL_TEXT) {
                // The whole padded CHAR length is reported; trailing blanks are not removed here.
                r.bytes = reinterpret_cast<const char *>(p);
                r.tamanho = int(c.tamanho);
            } else {
                unsigned short n = 0;
                std::memcpy(&n, p, 2);
                r.bytes = reinterpret_cast<const char *>(p + 2);
                r.tamanho = n;
            }
        }
        break;
    case SQL_SHORT:
        inteiro(qint16());
        break;
    case SQL_LONG:
        inteiro(qint32());
        break;
    case SQL_INT64:
        inteiro(qint64());
        break;
    case SQL_TYPE_DATE: {
        ISC_DATE v;
        std::memcpy(&v, p, 4);
        unsigned a, m, dd;
        d.cmd.con->util()->decodeDate(v, &a, &m, &dd);
        r.tipo = ColunaBruta::Data;
        r.ano = int(a);
        r.mes = int(m);
        r.dia = int(dd);
        break;
    }
    default:
        break;
    }
    return r;
}

// Decodes a column on its first reading in the current row, so columns nobody asks for, blobs
// above all, cost nothing.
QVariant Consulta::celula(int i) const
{
    if (!m_d->lido[size_t(i)]) {
        m_d->cache[i] = m_d->decodifica(i);
        m_d->lido[size_t(i)] = true;
    }
    return m_d->cache[i];
}

// Converts one column of the row buffer by its SQL type. The indicator is tested first because the
// bytes of a null column have no meaning. Types without a case come back as null.
QVariant Consulta::Privado::decodifica(int i) const
{
    const Campo &c = campos[size_t(i)];
    const unsigned char *p = buf.data() + c.offset;
    short nulo = 0;
    std::memcpy(&nulo, buf.data() + c.offsetNulo, 2);
    if (nulo)
        return QVariant();
    IUtil *util = cmd.con->util();
    switch (c.tipo) {
    case SQL_TEXT: {
        QString t = deBytes(reinterpret_cast<const char *>(p), int(c.tamanho), c.charset);
        // Multi-byte sets pad to the byte length: keep the declared character count.
        const int bpc = bytesPorCaractere(c.charset);
        // A CHAR(5) in UTF-8 takes 20 bytes, so "abc" arrives followed by 17 blanks. Cutting to 20
        // / 4 = 5 characters leaves "abc" and two blanks.
        if (bpc > 1)
            t.truncate(int(c.tamanho) / bpc);
        return t;
    }
    case SQL_VARYING: {
        unsigned short n = 0;
        std::memcpy(&n, p, 2);
        return deBytes(reinterpret_cast<const char *>(p + 2), n, c.charset);
    }
    case SQL_SHORT: {
        qint16 v;
        std::memcpy(&v, p, 2);
        // Plain integers stay integers and scaled ones become Decimal; the typed readers rely on
        // telling the two apart.
        return c.escala ? inteiroComEscala(v, c.escala) : QVariant(int(v));
    }
    case SQL_LONG: {
        qint32 v;
        std::memcpy(&v, p, 4);
        return c.escala ? inteiroComEscala(v, c.escala) : QVariant(int(v));
    }
    case SQL_INT64: {
        qint64 v;
        std::memcpy(&v, p, 8);
        return c.escala ? inteiroComEscala(v, c.escala) : QVariant(v);
    }
    case SQL_FLOAT: {
        float v;
        std::memcpy(&v, p, 4);
        // Widened so that the readers have a single floating type to handle.
        return double(v);
    }
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
        double v;
        std::memcpy(&v, p, 8);
        return v;
    }
    case SQL_BOOLEAN:
        return *p != 0;
    case SQL_TYPE_DATE: {
        ISC_DATE v;
        std::memcpy(&v, p, 4);
        unsigned a, m, d;
        util->decodeDate(v, &a, &m, &d);
        return QDate(int(a), int(m), int(d));
    }
    case SQL_TYPE_TIME: {
        ISC_TIME v;
        std::memcpy(&v, p, 4);
        unsigned h, mi, s, f;
        util->decodeTime(v, &h, &mi, &s, &f);
        // The fraction is in units of 1/10000 s: 1234 becomes 123 ms, and the last digit is lost.
        return QTime(int(h), int(mi), int(s), int(f / 10));
    }
    case SQL_TIMESTAMP: {
        ISC_TIMESTAMP v;
        std::memcpy(&v, p, 8);
        unsigned a, m, d, h, mi, s, f;
        util->decodeDate(v.timestamp_date, &a, &m, &d);
        util->decodeTime(v.timestamp_time, &h, &mi, &s, &f);
        return QDateTime(QDate(int(a), int(m), int(d)), QTime(int(h), int(mi), int(s), int(f / 10)));
    }
    case SQL_BLOB: {
        // The message holds just the blob's id, and its contents can be read only within a
        // transaction. Without one the column reads as null.
        if (!tra)
            return QVariant();
        ISC_QUAD id;
        std::memcpy(&id, p, sizeof id);
        Estado e(cmd.con->master());
        QByteArray bytes;
        try {
            IBlob *blob = cmd.con->att->openBlob(&e.w, tra, &id, 0, nullptr);
            char parte[32768];
            for (;;) {
                unsigned lidos = 0;
                const int r = blob->getSegment(&e.w, sizeof parte, parte, &lidos);
                // Segments are joined until the server reports no more data. One longer than
                // `parte` arrives over several calls, which needs no special case because the
                // pieces are simply appended.
                if (r == IStatus::RESULT_NO_DATA)
                    break;
                bytes.append(parte, lidos);
            }
            blob->close(&e.w);
        } catch (const FbException &ex) {
            throw erroDoStatus(ex.getStatus(), cmd.con->cli);
        }
        // Subtype 1 is text and is decoded with the column's character set; other subtypes are
        // returned as raw bytes.
        if (c.subtipo == 1)
            return deBytes(bytes.constData(), int(bytes.size()), c.charset);
        return bytes;
    }
    default:
        return QVariant();
    }
}

// ---------------------------------------------------------------------------
ConsultaBuferizada::ConsultaBuferizada(Conexao &conexao) : m_conexao(conexao) {}

ConsultaBuferizada::~ConsultaBuferizada() = default;

void ConsultaBuferizada::abre(const QString &texto, const QVariantList &parametros)
{
    sql = texto;
    abre(parametros);
}

// Copies the whole result into memory through a temporary `Consulta`, whose cursor and own
// transaction are finished on return. The rows can then be visited in any order and are not
// affected when the connection's transaction ends.
void ConsultaBuferizada::abre(const QVariantList &parametros)
{
    fecha();
    Consulta q(m_conexao);
    q.nome = nome;
    q.abre(sql, parametros);
    const int n = int(q.colunas().size());
    while (!q.fim()) {
        QList<QVariant> linha;
        linha.reserve(n);
        for (int i = 0; i < n; ++i)
            linha.append(q.valor(i));
        m_linhas.append(linha);
        q.proxima();
    }
    // Taken while `q` is still open, since closing it clears its column names.
    defineColunas(q.colunas());
    m_ativa = true;
    m_posicao = 0;
}

void ConsultaBuferizada::fecha()
{
    m_linhas.clear();
    m_posicao = 0;
    m_ativa = false;
    limpaColunas();
}

void ConsultaBuferizada::proxima()
{
    // The position may go one past the last row, which means the end, and no further.
    if (m_posicao < m_linhas.size())
        ++m_posicao;
}

// Rows count from 0. With 3 rows, 2 is the last one; 3 or -1 moves to the end position and returns
// false.
bool ConsultaBuferizada::vaiPara(int linha)
{
    if (linha < 0 || linha >= m_linhas.size()) {
        m_posicao = int(m_linhas.size());
        return false;
    }
    m_posicao = linha;
    return true;
}

QVariant ConsultaBuferizada::celula(int i) const
{
    // No check here: `Leitura::valor` has already refused a bad index and answered for the
    // position past the last row.
    return m_linhas[m_posicao][i];
}

} // namespace fb
