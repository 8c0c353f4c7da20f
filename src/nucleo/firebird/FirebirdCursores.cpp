// Reading rows: the column readers every cursor shares (Leitura), the forward-only cursor
// (Consulta) with its raw columns, and the cursor that holds its rows (ConsultaBuferizada).
#include "firebird/FirebirdInterno.h"

#include "texto/CodificacaoAnsi.h"

#include <QTime>

#include <cmath>
#include <cstring>

using namespace Firebird;

namespace fb {

using namespace interno;

namespace {

// The server stores the digits as an integer and the scale as a power of ten, negative for
// decimals. 12345 with scale -2 becomes 123.45, and 12 with scale 2 becomes 1200. Scale 0 gives an
// invalid value, so callers handle plain integers themselves.
QVariant inteiroComEscala(qint64 v, int escala)
{
    if (escala < 0)
        return QVariant::fromValue(Decimal(v, -escala));
    if (escala > 0)
        return QVariant::fromValue(Decimal(v * potencia10(escala), 0));
    return QVariant();
}

// Keeps about 15 significant digits, what a double holds reliably, so its binary tail does not
// reach the decimal. For 1234.5 there are 4 integer digits, which leaves 11 decimals. Infinities,
// NaN and zero give a default Decimal.
Decimal decimalDeDouble(double d)
{
    if (!std::isfinite(d) || d == 0)
        return Decimal();
    const int inteiros = qMax(1, int(std::floor(std::log10(std::fabs(d)))) + 1);
    // From 15 integer digits up no decimals are left, and the bound keeps the count from going
    // negative.
    const int decimais = qBound(0, 15 - inteiros, 15);
    return Decimal::deTexto(QString::number(d, 'f', decimais));
}

} // namespace

// ---------------------------------------------------------------------------
namespace interno {

namespace {
// With 4 blocks of 256 rows, at most 1024 rows are held in memory, including the block being read.
constexpr int kLinhasPorBloco = 256;
constexpr int kBlocos = 4;
} // namespace

// Each row takes a step rounded up to a multiple of 16 bytes, so rows keep the same alignment
// within a block: a message of 50 bytes takes 64. The cursor is borrowed, and must stay open until
// the thread has ended.
LinhasAdiante::LinhasAdiante(IResultSet *rs, Cliente *cli, size_t tamanhoMensagem)
    : rs(rs), cli(cli), passo((tamanhoMensagem + 15) / 16 * 16)
{
    // The blocks are allocated once and then circulate between livres, cheios and atual. The
    // thread starts last, when there is already something for it to take.
    for (int i = 0; i < kBlocos; ++i)
        livres.push_back({std::vector<unsigned char>(passo * kLinhasPorBloco), 0});
    busca = std::thread([this] { buscaLinhas(); });
}

// Body of the reading thread: takes a free block, fills it and queues it, until the rows end, a
// fetch fails or parar is set. It has its own Estado, because a status object cannot be shared
// with the reader's thread.
void LinhasAdiante::buscaLinhas()
{
    Estado e(cli->master);
    for (;;) {
        Bloco b;
        {
            std::unique_lock trava(mutex);
            // With no free block the thread sleeps, so a slow reader holds back the fetching
            // instead of letting memory grow.
            mudou.wait(trava, [&] { return parar || !livres.empty(); });
            if (parar)
                return;
            b = std::move(livres.back());
            livres.pop_back();
        }
        // A recycled block still carries the count of its former rows.
        b.linhas = 0;
        bool ultimo = false;
        std::optional<ErroBanco> falha;
        try {
            // Fetched without holding the mutex, so the reader can go on taking finished blocks
            // meanwhile.
            while (b.linhas < kLinhasPorBloco) {
                if (rs->fetchNext(&e.w, b.dados.data() + size_t(b.linhas) * passo) != IStatus::RESULT_OK) {
                    ultimo = true;
                    break;
                }
                ++b.linhas;
            }
        } catch (const FbException &ex) {
            // An exception must not leave the thread. It is stored, and the reader meets it after
            // the good rows that came before it.
            falha = erroDoStatus(ex.getStatus(), cli);
            ultimo = true;
        }
        std::lock_guard trava(mutex);
        // The last block is queued even when partial or empty, under the same lock that sets
        // terminou, so the reader cannot see the end and miss those rows. 600 rows arrive as 256,
        // 256 and 88.
        cheios.push_back(std::move(b));
        if (ultimo) {
            erro = std::move(falha);
            terminou = true;
        }
        mudou.notify_all();
        if (ultimo)
            return;
    }
}

// Called by the reader when atual is used up. False means there are no more rows, either at the
// normal end or after a failure, so the caller must then look at erro.
bool LinhasAdiante::proximoBloco()
{
    std::unique_lock trava(mutex);
    for (;;) {
        // Hands the used block back to the thread. Rows pointed to in it are invalid from here on.
        // On the first call atual is empty and there is nothing to return.
        if (!atual.dados.empty()) {
            livres.push_back(std::move(atual));
            atual = {};
            mudou.notify_all();
        }
        mudou.wait(trava, [&] { return terminou || !cheios.empty(); });
        // The wait lets an empty queue through only once terminou is set, so blocks still queued
        // are delivered before the end is reported.
        if (cheios.empty())
            return false;
        atual = std::move(cheios.front());
        cheios.pop_front();
        posicao = 0;
        // An empty block can only be the last. With exactly 256 rows the second block has none:
        // the loop returns it and then finds the end.
        if (atual.linhas > 0)
            return true;
    }
}

// parar is set under the mutex, so the thread cannot miss it between its test and its sleep. A
// block already being filled is finished first, so the join may wait for up to 256 rows.
void LinhasAdiante::encerra()
{
    {
        std::lock_guard trava(mutex);
        parar = true;
    }
    mudou.notify_all();
    if (busca.joinable())
        busca.join();
}

} // namespace interno

// Ends the cursor and the query's own transaction but keeps the columns and ativa, so a query read
// to its end is still open. linha may point into a block freed here: proxima and abre come with
// fim already set, and fecha clears linha.
void Consulta::Privado::encerraLeitura()
{
    Conexao::Privado *con = cmd.con;
    adiante.reset(); // its thread stopped before the cursor closes
    if (rs) {
        Estado e(con->master());
        try {
            rs->close(&e.w);
        } catch (const FbException &) {
            rs->release();
        }
        rs = nullptr;
    }
    // An explicit transaction is merely forgotten; it belongs to the connection.
    if (tra && traPropria) {
        Estado e(con->master());
        try {
            tra->commit(&e.w);
        } catch (const FbException &) {
            con->descarta(tra);
        }
    }
    tra = nullptr;
    traPropria = false;
}

// Also works after the connection was destroyed, when there is no cursor or transaction left to
// end. A closed query reports fim and vazia as true, so a reading loop over it simply does not
// run.
void Consulta::Privado::fecha()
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
    linha = nullptr;
    ativa = false;
    fim = true;
    vazia = true;
}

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

// Ignores case. When two columns share a name the first one wins; -1 when there is none.
int Leitura::indice(const QString &coluna) const
{
    for (int i = 0; i < m_colunas.size(); ++i)
        if (m_colunas[i].compare(coluna, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// A closed query has no columns, so every name would be missing; the test on ativa gives that case
// its own message.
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

// The readers by name search the column list on each call. In a long loop, get the index once and
// use the readers by index.
bool Leitura::nulo(const QString &coluna) const { return nulo(exige(coluna)); }
QString Leitura::texto(const QString &coluna) const { return texto(exige(coluna)); }
qint64 Leitura::inteiro(const QString &coluna) const { return inteiro(exige(coluna)); }
Decimal Leitura::decimal(const QString &coluna) const { return decimal(exige(coluna)); }
double Leitura::real(const QString &coluna) const { return real(exige(coluna)); }
QDate Leitura::data(const QString &coluna) const { return data(exige(coluna)); }
QDateTime Leitura::dataHora(const QString &coluna) const { return dataHora(exige(coluna)); }
QVariant Leitura::valor(const QString &coluna) const { return valor(exige(coluna)); }

// The default answer, for cursors without raw columns: an empty ColunaBruta, which sends the
// caller to the ordinary readers.
ColunaBruta Leitura::bruta(int) const
{
    return {};
}

// The typed readers below all pass through here. A bad index raises an error, while reading past
// the last row gives an invalid value, which they treat as null. celula relies on both checks.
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

// Null gives a null QString. Decimals keep the number of places of their column, and dates are
// written day first.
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
        // 15 significant digits, so that 0.1 is written as 0.1 and not with its binary tail.
        return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray:
        return DeAnsi(v.toByteArray());
    default:
        return v.toString();
    }
}

// Cuts the fraction towards zero instead of rounding: 12.99 is held as 1299 with scale 2, and 1299
// / 100 gives 12. Null gives 0, the same as a stored zero, so use nulo to tell them apart.
qint64 Leitura::inteiro(int i) const
{
    const QVariant v = valor(i);
    if (!v.isValid())
        return 0;
    if (ehDecimal(v)) {
        const Decimal d = v.value<Decimal>();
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

// Null and types without a numeric reading, such as dates, give a default Decimal instead of an
// error.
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
    // Text goes through Decimal, so real and decimal read the same number from the same column.
    if (v.metaType().id() == QMetaType::QString)
        return Decimal::deTexto(v.toString()).paraDouble();
    return v.toDouble();
}

// Accepts dates kept in text columns too. The formats are tried in order and must match the whole
// text, so "31/12/2024" is read by the second, and a text with a time after the date gives an
// invalid date. Null also gives an invalid date.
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

// A plain date becomes midnight of that day. Text is left to data, so a time written in it is not
// read.
QDateTime Leitura::dataHora(int i) const
{
    const QVariant v = valor(i);
    switch (v.metaType().id()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        return QDateTime(v.toDate(), QTime(0, 0));
    default: {
        const QDate d = data(i);
        return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
    }
    }
}

// ---------------------------------------------------------------------------
Consulta::Consulta(Conexao &conexao) : m_conexao(conexao), m_d(std::make_unique<Privado>())
{
    // The connection may still be closed here. Registering lets it close this query before its
    // transaction or attachment ends.
    m_d->cmd.con = conexao.d();
    conexao.d()->consultas.insert(this);
}

Consulta::~Consulta()
{
    // Closed while con is still set, and only then taken out of the connection's set.
    fecha();
    if (m_d->cmd.con)
        m_d->cmd.con->consultas.erase(this);
}

void Consulta::abre(const QString &texto, const QVariantList &parametros)
{
    // Kept so the same statement can be opened again with other parameters alone.
    sql = texto;
    abre(parametros);
}

// Leaves the query on its first row, or with fim and vazia true when there is none. On any failure
// it is closed again before the error goes out.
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
        // What kind of statement it is becomes known only by preparing it, so the own transaction
        // starts read-only and is swapped here; the prepared statement survives the change. An
        // explicit transaction is used as it is.
        if (!d.cmd.temCursor() && d.traPropria) {
            // It writes: it needs a write transaction.
            d.tra->commit(&e.w);
            d.tra = con->iniciaTransacao(&e.w, false);
        }
        d.cmd.vincula(&e.w, d.tra, parametros);
        d.saida = d.cmd.stmt->getOutputMetadata(&e.w);
        d.campos = camposDe(&e.w, d.saida);
        d.buf.assign(d.saida->getMessageLength(&e.w), 0);
        d.linha = d.buf.data();
        QStringList nomes;
        for (const Campo &c : d.campos)
            nomes.append(c.nome.toUpper());
        defineColunas(nomes);
        // Cells are decoded on first use: lido marks those already in cache for the current row,
        // so columns nobody reads cost nothing.
        d.cache = QList<QVariant>(qsizetype(d.campos.size()));
        d.lido.assign(d.campos.size(), false);
        unsigned char *entrada = d.cmd.entrada ? d.cmd.bufEntrada.data() : nullptr;
        d.ativa = true;
        LiberaRegistrosVetoriais(); // the parameters were bound in between
        if (d.cmd.temCursor()) {
            d.rs = d.cmd.stmt->openCursor(&e.w, d.tra, d.cmd.entrada, entrada, d.saida, 0);
            // Reading a blob opens it on the same attachment while the row is current, so rows
            // with blobs or arrays are fetched one by one instead of ahead in the other thread.
            const bool temBlob = std::any_of(d.campos.begin(), d.campos.end(),
                                             [](const Campo &c) { return c.tipo == SQL_BLOB || c.tipo == SQL_ARRAY; });
            if (antecipaLinhas && !temBlob) {
                d.adiante = std::make_unique<LinhasAdiante>(d.rs, con->cli, d.buf.size());
                // Waits for the first block, so fim and vazia are already right when abre returns.
                d.fim = !d.adiante->proximoBloco();
                if (!d.fim)
                    d.linha = d.adiante->atual.dados.data();
            } else {
                d.fim = d.rs->fetchNext(&e.w, d.buf.data()) != IStatus::RESULT_OK;
            }
            d.vazia = d.fim;
            if (d.fim) {
                // Taken out before encerraLeitura destroys the object that holds it. An error
                // before the first row would otherwise look like an empty result.
                std::optional<ErroBanco> erro = d.adiante ? std::move(d.adiante->erro) : std::nullopt;
                d.encerraLeitura();
                if (erro)
                    throw *erro;
            }
        } else {
            d.cmd.stmt->execute(&e.w, d.tra, d.cmd.entrada, entrada, d.saida, d.buf.data());
            // One row when the statement returns values, none otherwise; its own
            // transaction is committed now (blobs of that row are read before).
            d.fim = d.campos.empty();
            d.vazia = d.fim;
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
        // Also takes the error of the read-ahead thread, which is already an ErroBanco.
        fecha();
        throw;
    }
}

void Consulta::fecha()
{
    m_d->fecha();
    limpaColunas();
}

// Goes through the connection with a statement of its own, so the cursor open in this object is
// not used. Returns what Conexao::executa does, -1 when rows are not counted.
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

// Moves to the next row, and does nothing once at the end. On reaching the end it closes the
// cursor and commits the query's own transaction at once, without waiting for fecha.
void Consulta::proxima()
{
    Privado &d = *m_d;
    if (d.fim)
        return;
    if (!d.rs) {
        d.fim = true; // the single row of a statement without cursor
        return;
    }
    if (d.adiante) {
        d.novaLinha();
        LinhasAdiante &a = *d.adiante;
        // Steps inside the current block, or takes the next one, which sets posicao back to 0.
        // With a passo of 64, position 3 starts at byte 192.
        if (++a.posicao < a.atual.linhas || a.proximoBloco()) {
            d.linha = a.atual.dados.data() + size_t(a.posicao) * a.passo;
            return;
        }
        // Moved out first, because both fecha and encerraLeitura destroy the LinhasAdiante that a
        // refers to.
        std::optional<ErroBanco> erro = std::move(a.erro);
        d.fim = true;
        if (erro) {
            fecha();
            throw *erro;
        }
        d.encerraLeitura();
        return;
    }
    Estado e(d.cmd.con->master());
    try {
        d.novaLinha();
        // Overwrites the same buffer, so linha does not change but the previous row is gone.
        if (d.rs->fetchNext(&e.w, d.buf.data()) != IStatus::RESULT_OK) {
            d.fim = true;
            d.encerraLeitura();
        }
    } catch (const FbException &ex) {
        ErroBanco erro = erroDoStatus(ex.getStatus(), d.cmd.con->cli);
        fecha();
        throw erro;
    }
}

// Gives a column without building a QVariant or copying text. The bytes of a text point into the
// current row and are valid only until proxima or fecha. A result with its default tipo means
// there is no raw form, and the ordinary readers must be used.
ColunaBruta Consulta::bruta(int i) const
{
    const Privado &d = *m_d;
    ColunaBruta r;
    if (i < 0 || i >= int(d.campos.size()))
        return r; // the readers raise the error
    // Tested before linha is touched, since its memory may already be freed at the end.
    if (d.fim) {
        r.tipo = ColunaBruta::Nula;
        return r;
    }
    const Campo &c = d.campos[size_t(i)];
    const unsigned char *p = d.linha + c.offset;
    short nulo = 0;
    std::memcpy(&nulo, d.linha + c.offsetNulo, 2);
    if (nulo) {
        r.tipo = ColunaBruta::Nula;
        return r;
    }
    // An integer of the row (2, 4 or 8 bytes) with the column's scale.
    auto inteiro = [&]<typename T>(T) {
        T v;
        std::memcpy(&v, p, sizeof v);
        r.tipo = ColunaBruta::Inteiro;
        // 12345 with scale -2 is given as inteiro 12345 and escala 2; 12 with scale 2 becomes 1200
        // and escala 0, so escala is never negative.
        r.inteiro = c.escala > 0 ? qint64(v) * potencia10(c.escala) : qint64(v);
        r.escala = c.escala < 0 ? -c.escala : 0;
    };
    switch (c.tipo) {
    case SQL_TEXT:
    case SQL_VARYING:
        // Text in other character sets needs converting, so it keeps the default tipo.
        if (textoAnsi(c.charset)) {
            r.tipo = ColunaBruta::Texto;
            if (c.tipo == SQL_TEXT) {
                r.bytes = reinterpret_cast<const char *>(p);
                // A CHAR column has no stored length: the whole declared width is given, with its
                // padding blanks.
                r.tamanho = int(c.tamanho);
            } else {
                // A VARCHAR begins with its length in two bytes, followed by the text.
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

// Decodes a cell once per row. This matters most for blobs, where each decoding reads from the
// server again.
QVariant Consulta::celula(int i) const
{
    if (!m_d->lido[size_t(i)]) {
        m_d->cache[i] = m_d->decodifica(i);
        m_d->lido[size_t(i)] = true;
    }
    return m_d->cache[i];
}

// Turns the bytes of the current row into a value. Fields are copied out with memcpy, because a
// row gives no guarantee that suits each C++ type. A nonzero null flag means the field's bytes
// hold nothing useful.
QVariant Consulta::Privado::decodifica(int i) const
{
    const Campo &c = campos[size_t(i)];
    const unsigned char *p = linha + c.offset;
    short nulo = 0;
    std::memcpy(&nulo, linha + c.offsetNulo, 2);
    if (nulo)
        return QVariant();
    IUtil *util = cmd.con->util();
    switch (c.tipo) {
    case SQL_TEXT: {
        QString t = deBytes(reinterpret_cast<const char *>(p), int(c.tamanho), c.charset);
        // Multi-byte sets pad to the byte length: keep the declared character count.
        const int bpc = bytesPorCaractere(c.charset);
        // With 4 bytes per character a CHAR(10) takes 40 bytes: "abc" comes with 37 blanks, and is
        // cut back to 10 characters.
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
        // Scale 0 stays a plain integer; inteiroComEscala would give an invalid value for it.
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
        // Widened, so the readers have a single floating-point case to deal with.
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
        // The fraction counts ten-thousandths of a second and QTime wants milliseconds: 1234
        // becomes 123.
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
        // A blob field holds only an id, which needs a live transaction to be opened.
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
                // Other results still bring data: a segment larger than the buffer comes in parts,
                // and the next pass gets the rest.
                if (r == IStatus::RESULT_NO_DATA)
                    break;
                bytes.append(parte, lidos);
            }
            blob->close(&e.w);
        } catch (const FbException &ex) {
            // Translated here because celula is reached from the readers, outside the try blocks
            // of abre and proxima.
            throw erroDoStatus(ex.getStatus(), cmd.con->cli);
        }
        // Subtype 1 is text and is decoded with the column's character set; other blobs stay as
        // raw bytes.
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

// Copies the whole result into memory through a temporary Consulta, so the rows outlive its cursor
// and transaction, and memory grows with the result. If reading fails midway, m_ativa is still
// false and the columns are empty, so the partial rows cannot be read.
void ConsultaBuferizada::abre(const QVariantList &parametros)
{
    fecha();
    Consulta q(m_conexao);
    // Passed on so errors raised by the inner query carry this query's name.
    q.nome = nome;
    q.abre(sql, parametros);
    const int n = int(q.colunas().size());
    while (!q.fim()) {
        QList<QVariant> linha;
        linha.reserve(n);
        // Each cell is decoded now, blobs included, while the transaction that can read them is
        // still open.
        for (int i = 0; i < n; ++i)
            linha.append(q.valor(i));
        m_linhas.append(linha);
        q.proxima();
    }
    // The inner query keeps its column names after the last row, so they can be taken here.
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

// Stops one past the last row, the position that stands for the end.
void ConsultaBuferizada::proxima()
{
    if (m_posicao < m_linhas.size())
        ++m_posicao;
}

// Can go backwards as well as forwards. A row outside the result moves to the end and returns
// false, so on an empty result it is false for any number.
bool ConsultaBuferizada::vaiPara(int linha)
{
    if (linha < 0 || linha >= m_linhas.size()) {
        m_posicao = int(m_linhas.size());
        return false;
    }
    m_posicao = linha;
    return true;
}

// Reached through valor, which has already checked the column and the end of the rows.
QVariant ConsultaBuferizada::celula(int i) const
{
    return m_linhas[m_posicao][i];
}

} // namespace fb
