// Messages: the layout of a row or of a statement's parameters, and the parameters of a
// prepared statement, laid out and written for the server.
#include "firebird/FirebirdInterno.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstring>

using namespace Firebird;

namespace fb {

namespace interno {

// Reads the description of each column out of a metadata object, for an output row, the declared
// parameters or the layout built for them. The offsets are positions in bytes inside the message
// buffer that goes with that same metadata.
std::vector<Campo> camposDe(ThrowStatusWrapper *st, IMessageMetadata *meta)
{
    std::vector<Campo> campos;
    const unsigned n = meta->getCount(st);
    campos.reserve(n);
    for (unsigned i = 0; i < n; ++i) {
        Campo c;
        c.nome = textoDoServidor(QByteArray(meta->getAlias(st, i)));
        // The lowest bit of a Firebird type code only says that the column accepts nulls; clearing
        // it lets the code compare and switch on the plain SQL_ constants.
        c.tipo = meta->getType(st, i) & ~1u;
        c.escala = meta->getScale(st, i);
        c.tamanho = meta->getLength(st, i);
        // The low byte is the character set and the byte above it the collation: 260 becomes 4,
        // which is CsUtf8.
        c.charset = meta->getCharSet(st, i) & 0xFF;
        c.subtipo = meta->getSubType(st, i);
        c.offset = meta->getOffset(st, i);
        c.offsetNulo = meta->getNullOffset(st, i);
        campos.push_back(c);
    }
    return campos;
}

// ---------------------------------------------------------------------------
void Comando::libera()
{
    // Each pointer is nulled once released, so a second call, such as the destructor's after an
    // explicit one, finds nothing to do.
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
        // The connection is touched only while a statement exists, so `con` and its client must
        // still be alive then.
        Estado e(con->master());
        try {
            stmt->free(&e.w);
        } catch (const FbException &) {
            // A successful free also gives up the interface; when it fails the reference is still
            // held and has to be released here.
            stmt->release();
        }
        stmt = nullptr;
    }
}

// Overwrites `stmt` and leaves `declarada` alone, so a Comando that already holds a statement
// needs libera first.
void Comando::prepara(ThrowStatusWrapper *st, ITransaction *tra, const QString &sql)
{
    const QByteArray texto = paraBytes(sql, con->charset);
    stmt = con->att->prepare(st, tra, unsigned(texto.size()), texto.constData(), 3,
                             IStatement::PREPARE_PREFETCH_METADATA);
    tipo = stmt->getType(st);
}

// Called before each run: it picks the types of the values, keeps or rebuilds the layout, then
// fills the buffer. The declared metadata are fetched on the first call and kept until libera.
void Comando::vincula(ThrowStatusWrapper *st, ITransaction *tra, const QVariantList &valores)
{
    if (!declarada) {
        declarada = stmt->getInputMetadata(st);
        decl = camposDe(st, declarada);
    }
    const unsigned n = unsigned(decl.size());
    if (n != unsigned(valores.size()))
        throw ErroBanco(QStringLiteral("O comando tem %1 parâmetro(s) e recebeu %2.")
                            .arg(n)
                            .arg(valores.size()),
                        {});
    if (n == 0)
        return;
    // Each entry starts with `nulo` true, and tiposDosValores fills in just those that have a
    // value.
    std::vector<TipoParametro> tipos(n);
    std::vector<QByteArray> textos(n);
    tiposDosValores(valores, tipos, textos);
    if (!leiauteServe(tipos))
        montaLeiaute(st, tipos);
    else
        std::fill(bufEntrada.begin(), bufEntrada.end(), 0);
    IUtil *util = con->util();
    for (unsigned i = 0; i < n; ++i)
        escreveValor(st, tra, util, i, valores[int(i)], textos[i]);
}

// The type each value goes in as (a null keeps the declared one), and the bytes of texts
// and blobs.
void Comando::tiposDosValores(const QVariantList &valores, std::vector<TipoParametro> &tipos,
                              std::vector<QByteArray> &textos) const
{
    const unsigned n = unsigned(tipos.size());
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
                // The engine's scale is a negative power of ten: a valor of 1234 with escala 2
                // goes in as the integer 1234 with scale -2, that is 12.34.
                tipo = SQL_INT64; tamanho = 8; escala = -v.value<Decimal>().escala();
                break;
            }
            // Text (or anything Qt turns into text) and raw bytes.
            const bool textoDeclarado = decl[i].tipo == SQL_TEXT || decl[i].tipo == SQL_VARYING;
            // A value bound for a parameter that isn't text, such as a number given as a string,
            // is encoded in the connection's character set.
            charset = textoDeclarado ? decl[i].charset : con->charset;
            textos[i] = v.metaType().id() == QMetaType::QByteArray ? v.toByteArray()
                                                                  : paraBytes(v.toString(), charset);
            if (decl[i].tipo == SQL_BLOB) {
                // What goes into the message is the blob's 8-byte id; the content waits in
                // `textos` until escreveValor writes it.
                tipo = SQL_BLOB; tamanho = 8; subtipo = decl[i].subtipo; charset = decl[i].charset;
            } else {
                // Lengths are in bytes. An empty text still declares one byte. In a reusable
                // command, 5 bytes for a parameter declared with 40 get 40, so a following text of
                // 12 needs no new layout.
                tamanho = unsigned(qMax<qsizetype>(1, textos[i].size()));
                if (reutilizavel && textoDeclarado)
                    tamanho = qMax(tamanho, decl[i].tamanho);
            }
        }
        tipos[i] = {tipo, tamanho, charset, escala, subtipo, false};
    }
}

// The layout of the previous run serves when the types agree and every text fits.
bool Comando::leiauteServe(const std::vector<TipoParametro> &tipos) const
{
    const unsigned n = unsigned(tipos.size());
    bool mesmoLeiaute = entrada != nullptr && tiposEntrada.size() == n;
    for (unsigned i = 0; mesmoLeiaute && i < n; ++i) {
        TipoParametro t = tipos[i];
        const TipoParametro &antes = tiposEntrada[i];
        if (t.nulo)
            continue; // a null goes into any layout
        // Raising the copy's length to the earlier one lets the comparison below succeed: 12 bytes
        // fit a layout of 40, while 50 stay 50 and force a new one.
        if (t.tipo == SQL_VARYING && antes.tipo == SQL_VARYING && t.tamanho <= antes.tamanho)
            t.tamanho = antes.tamanho;
        // A parameter that was null when the layout was built kept its declared type, so its first
        // real value differs in `nulo` and causes a rebuild.
        mesmoLeiaute = t == antes;
    }
    return mesmoLeiaute;
}

// A new layout of the parameters from the declared one, with the values' types.
void Comando::montaLeiaute(ThrowStatusWrapper *st, const std::vector<TipoParametro> &tipos)
{
    const unsigned n = unsigned(tipos.size());
    if (entrada) {
        entrada->release();
        entrada = nullptr;
    }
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
    // Offsets and message length exist only once the builder has produced the metadata, so
    // `campos` and the buffer are derived from it afterwards.
    entrada = b->getMetadata(st);
    b->release();
    tiposEntrada = tipos;
    campos = camposDe(st, entrada);
    bufEntrada.assign(entrada->getMessageLength(st), 0);
}

// Parameter i into the input buffer (a blob is created and written first).
void Comando::escreveValor(ThrowStatusWrapper *st, ITransaction *tra, IUtil *util, unsigned i, const QVariant &v,
                           const QByteArray &texto)
{
    // The type comes from the layout in use, not from the declaration, so it matches what
    // tiposDosValores chose for a value that isn't null.
    const Campo &c = campos[i];
    unsigned char *p = bufEntrada.data() + c.offset;
    auto *nulo = reinterpret_cast<short *>(bufEntrada.data() + c.offsetNulo);
    if (!v.isValid() || v.metaType().id() == QMetaType::Nullptr) {
        *nulo = -1;
        return;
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
        // The engine counts time in ten-thousandths of a second: 250 ms are passed as 2500.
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
        // The blob belongs to `tra`, so the statement has to run in that same transaction.
        IBlob *blob = con->att->createBlob(st, tra, &id, 0, nullptr);
        const QByteArray &t = texto;
        // A segment's length must fit 16 bits, hence the pieces: 70000 bytes go as 32768, 32768
        // and 4464. Empty content writes no segment and gives an empty blob, not a null.
        for (qsizetype pos = 0; pos < t.size(); pos += 32768) {
            const qsizetype parte = qMin<qsizetype>(32768, t.size() - pos);
            blob->putSegment(st, unsigned(parte), t.constData() + pos);
        }
        blob->close(st);
        std::memcpy(p, &id, sizeof id);
        break;
    }
    default: { // SQL_VARYING
        const QByteArray &t = texto;
        // A varying value is a 2-byte length followed by its bytes, with no terminator: "abc" is
        // stored as 3 and then the three letters.
        const auto len = static_cast<unsigned short>(t.size());
        std::memcpy(p, &len, 2);
        std::memcpy(p + 2, t.constData(), size_t(t.size()));
    }
    }
}

} // namespace interno

} // namespace fb
