// The connection: opening and creating a database, its transactions, statements without
// rows, and the statement prepared once and run many times (ComandoPreparado).
#include "firebird/FirebirdInterno.h"

#include <QRegularExpression>
#include <cstring>

using namespace Firebird;

namespace fb {

using namespace interno;

namespace {

// The isolation tag comes first, then the lock wait, then the access mode. An esperaBloqueio of 0
// makes a locked record fail at once, a negative value waits without a time limit, and a positive
// one waits that many seconds: 5 gives wait plus lock_timeout 5.
void transacaoTpb(ThrowStatusWrapper *st, IUtil *util, const OpcoesTransacao &o, std::vector<unsigned char> &tpb)
{
    IXpbBuilder *b = util->getXpbBuilder(st, IXpbBuilder::TPB, nullptr, 0);
    if (o.isolamento == OpcoesTransacao::Instantanea) {
        b->insertTag(st, isc_tpb_concurrency);
    } else {
        // With rec_version a reader takes the latest committed version of a record, even while
        // another transaction holds a newer uncommitted one.
        b->insertTag(st, isc_tpb_read_committed);
        b->insertTag(st, isc_tpb_rec_version);
    }
    if (o.esperaBloqueio == 0) {
        b->insertTag(st, isc_tpb_nowait);
    } else {
        b->insertTag(st, isc_tpb_wait);
        if (o.esperaBloqueio > 0)
            b->insertInt(st, isc_tpb_lock_timeout, o.esperaBloqueio);
    }
    b->insertTag(st, o.somenteLeitura ? isc_tpb_read : isc_tpb_write);
    const unsigned char *p = b->getBuffer(st);
    // Copied before the dispose, because the buffer belongs to the builder.
    tpb.assign(p, p + b->getBufferLength(st));
    b->dispose();
}

} // namespace

// ---------------------------------------------------------------------------
ITransaction *Conexao::Privado::iniciaTransacao(ThrowStatusWrapper *st, bool somenteLeitura)
{
    // The other options keep the defaults of OpcoesTransacao.
    OpcoesTransacao o;
    o.somenteLeitura = somenteLeitura;
    return iniciaTransacao(st, o);
}

// The caller owns the result and must commit it, roll it back or hand it to descarta. Failures
// leave here as FbException, to be turned into ErroBanco by the caller.
ITransaction *Conexao::Privado::iniciaTransacao(ThrowStatusWrapper *st, const OpcoesTransacao &opcoes)
{
    std::vector<unsigned char> tpb;
    transacaoTpb(st, util(), opcoes, tpb);
    return att->startTransaction(st, unsigned(tpb.size()), tpb.data());
}

// Groups the codes that mean another transaction got in the way, as opposed to a fault in the
// statement itself. The timeout code belongs to a positive esperaBloqueio, the plain lock conflict
// to a wait of 0.
bool ConflitoBloqueio(const ErroBanco &erro)
{
    return erro.temCodigo(isc_lock_conflict) || erro.temCodigo(isc_lock_timeout) || erro.temCodigo(isc_deadlock)
           || erro.temCodigo(isc_update_conflict);
}

// Used on error paths, so a failing rollback is swallowed and the first error survives. The
// pointer is taken by reference and ends null, which makes a second call harmless.
void Conexao::Privado::descarta(ITransaction *&t)
{
    if (!t)
        return;
    Estado e(master());
    try {
        t->rollback(&e.w);
    } catch (const FbException &) {
        // A successful rollback frees the interface; a failed one does not, so the reference is
        // given back here.
        t->release();
    }
    t = nullptr;
}

// Runs before commit and rollback, since a cursor cannot outlive its transaction. Queries reading
// in a transaction of their own have another tra and stay open.
void Conexao::Privado::fechaConsultasDa(ITransaction *t)
{
    for (Consulta *c : consultas)
        if (c->m_d->tra == t && c->m_d->ativa)
            c->fecha();
}

// Goes from the inside out: cursors and statements, then the explicit transaction, then the
// attachment they all depend on. It can be called on a closed connection. The queries and commands
// stay registered, so they can be opened again after a reconnect.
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
            // As with the rollback, a failed detach leaves the reference with us.
            att->release();
        }
        att = nullptr;
    }
}

// ---------------------------------------------------------------------------
Conexao::Conexao() : m_d(std::make_unique<Privado>()) {}

Conexao::~Conexao()
{
    // Must come before the loops below: closing a cursor needs cmd.con, and
    // Consulta::Privado::fecha skips the cursor and the transaction once it is null.
    m_d->fechaTudo();
    // Queries and commands may outlive the connection. With con null their destructors do not try
    // to leave a set that is gone, and opening them raises an error.
    for (Consulta *c : m_d->consultas)
        c->m_d->cmd.con = nullptr;
    for (ComandoPreparado *c : m_d->comandos)
        c->m_d->cmd.con = nullptr;
}

// Decides from the text alone, without touching the network. "servidor:/dados/a.fdb" and
// "servidor/3050:base" are remote; "C:\dados\a.fdb" is local, because the pattern wants at least
// two characters before the colon.
bool BancoRemoto(const QString &banco)
{
    const QString b = banco.trimmed();
    for (const char *protocolo : {"inet://", "inet4://", "inet6://", "wnet://"})
        if (b.startsWith(QLatin1String(protocolo), Qt::CaseInsensitive))
            return true;
    // The local shared-memory protocol. Without this test "xnet:" would match the host pattern
    // below and count as remote.
    if (b.startsWith(QLatin1String("xnet://"), Qt::CaseInsensitive))
        return false;
    if (b.startsWith(QLatin1Char('['))) // an IPv6 address: "[::1]:caminho"
        return b.indexOf(QLatin1String("]:")) > 0;
    // "host:" or "host/porta:" before the path; one letter is a drive ("C:\...").
    static const QRegularExpression servidor(QStringLiteral("^[A-Za-z0-9_.-]{2,}(/[A-Za-z0-9_-]+)?:"));
    return servidor.match(b).hasMatch();
}

namespace {
// Used for both attach and create. An empty user or password is left out of the block instead of
// being sent as an empty string.
std::vector<unsigned char> dpb(ThrowStatusWrapper *st, IUtil *util, const ParametrosConexao &p, bool criacao)
{
    IXpbBuilder *b = util->getXpbBuilder(st, IXpbBuilder::DPB, nullptr, 0);
    if (!p.usuario.isEmpty())
        b->insertString(st, isc_dpb_user_name, p.usuario.toUtf8().constData());
    if (!p.senha.isEmpty())
        b->insertString(st, isc_dpb_password, p.senha.toUtf8().constData());
    const QString charset = p.charset.isEmpty() ? QStringLiteral("WIN1252") : p.charset;
    b->insertString(st, isc_dpb_lc_ctype, charset.toLatin1().constData());
    // A negative value leaves the database's own setting alone; 0 is a real choice and is sent.
    if (p.gravacaoForcada >= 0)
        b->insertInt(st, isc_dpb_force_write, p.gravacaoForcada);
    if (p.paginasCache > 0)
        b->insertInt(st, isc_dpb_num_buffers, p.paginasCache);
    // Every row crosses the wire: compressed, a run moves a tenth of the bytes.
    if (p.compressaoRede && BancoRemoto(p.banco))
        b->insertString(st, isc_dpb_config, "WireCompression=true");
    // Properties of a new database; an attach leaves them out and takes what the database already
    // has.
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

// The connection's character set id, for text parameters.
void leCharset(Conexao::Privado *d, ThrowStatusWrapper *st)
{
    // A transaction of its own, since this runs right after the attach and no explicit transaction
    // exists yet.
    ITransaction *t = d->iniciaTransacao(st, true);
    Comando c;
    c.con = d;
    try {
        c.prepara(st, t, QStringLiteral("select mon$character_set_id from mon$attachments "
                                        "where mon$attachment_id = current_connection"));
        IMessageMetadata *meta = c.stmt->getOutputMetadata(st);
        std::vector<unsigned char> linha(meta->getMessageLength(st));
        const unsigned off = meta->getOffset(st, 0);
        // The filter on the current connection gives a single row, so execute fills the buffer
        // without a cursor.
        c.stmt->execute(st, t, nullptr, nullptr, meta, linha.data());
        short cs = 0;
        // The id is a SMALLINT, two bytes at the column's offset; copying avoids any alignment
        // demand on the buffer.
        std::memcpy(&cs, linha.data() + off, 2);
        d->charset = unsigned(cs);
        meta->release();
        c.libera();
        t->commit(st);
    } catch (...) {
        // The statement is freed before its transaction ends. The error then goes on to conecta,
        // which drops the whole attachment.
        c.libera();
        d->descarta(t);
        throw;
    }
}

// Shared by abre and criaBanco. It ends either fully connected, with the character set known, or
// closed again with an ErroBanco thrown; conectou runs only in the first case.
void conecta(Conexao::Privado *d, const ParametrosConexao &p, bool criacao)
{
    // What was open closes first, while d->cli is still the client it was opened with. Calling
    // abre on an open connection is therefore a reconnect.
    d->fechaTudo();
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
            // The dispatcher's reference is returned on both paths; the attachment does not need
            // it afterwards.
            prov->release();
            throw;
        }
        prov->release();
        // Recorded after the attach, so a refused one leaves the previous parameters in place.
        d->parametros = p;
        // A provisional value, in force while leCharset runs its own query.
        d->charset = CsNone;
        leCharset(d, &e.w);
    } catch (const FbException &ex) {
        ErroBanco erro = erroDoStatus(ex.getStatus(), d->cli);
        d->fechaTudo();
        throw erro;
    }
    conectou();
}
} // namespace

void Conexao::abre(const ParametrosConexao &p)
{
    conecta(m_d.get(), p, false);
}

// The connection stays attached to the new database, so no abre is needed afterwards.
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

// Empty until a client library was loaded. It keeps its value after fecha, because fechaTudo does
// not touch cli.
QString Conexao::bibliotecaCarregada() const
{
    return m_d->cli ? m_d->cli->nome : QString();
}

// Gives aoPrecisarConectar one chance to open the connection on demand, then checks again, since
// the callback may return without having connected.
void interno::exigeAberta(Conexao &c)
{
    if (!c.aberta() && c.aoPrecisarConectar)
        c.aoPrecisarConectar();
    if (!c.aberta())
        throw ErroBanco(QStringLiteral("A conexão com o banco de dados não está aberta."), {});
}

// Holds a single explicit transaction at a time. While it exists, executa, Consulta and
// ComandoPreparado all work inside it and leave its end to commit or rollback.
void Conexao::iniciaTransacao(const OpcoesTransacao &opcoes)
{
    exigeAberta(*this);
    if (m_d->tra)
        throw ErroBanco(QStringLiteral("Já existe uma transação em andamento."), {});
    Estado e(m_d->master());
    try {
        m_d->tra = m_d->iniciaTransacao(&e.w, opcoes);
    } catch (const FbException &ex) {
        m_d->lanca(ex);
    }
}

// Does nothing without an explicit transaction. Queries open in it are closed first, so rows not
// yet read are lost.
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

// Unlike commit, a failure here also gives up the transaction: the pointer is cleared on both
// paths, and emTransacao is false even when an error is thrown.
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
        m_d->tra->release();
        m_d->tra = nullptr;
        m_d->lanca(ex);
    }
}

bool Conexao::emTransacao() const
{
    return m_d->tra != nullptr;
}

// Joins the explicit transaction, or starts a write one and commits it at the end. Returns the
// affected rows for insert, update and delete, and -1 for other statements. The caller must have
// checked that the connection is open.
qint64 interno::executaEm(Conexao::Privado *d, const QString &sql, const QVariantList &parametros, unsigned *tipo)
{
    Estado e(d->master());
    ITransaction *tra = d->tra;
    const bool propria = tra == nullptr;
    try {
        if (propria)
            tra = d->iniciaTransacao(&e.w, false);
        Comando c;
        c.con = d;
        c.prepara(&e.w, tra, sql);
        c.vincula(&e.w, tra, parametros);
        if (tipo)
            *tipo = c.tipo;
        IMessageMetadata *saida = c.stmt->getOutputMetadata(&e.w);
        // Even without a cursor a statement can return values, as with RETURNING, and they need
        // room although they are dropped here.
        std::vector<unsigned char> linha(saida->getMessageLength(&e.w));
        LiberaRegistrosVetoriais(); // the parameters were bound in between
        try {
            if (c.temCursor()) {
                // A SELECT run for its effect (a selectable procedure that writes).
                IResultSet *rs = c.stmt->openCursor(&e.w, tra, c.entrada, c.entrada ? c.bufEntrada.data() : nullptr,
                                                    saida, 0);
                // Fetched to the end and thrown away: a selectable procedure runs only as far as
                // its rows are asked for.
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
        qint64 afetadas = -1;
        if (c.tipo == isc_info_sql_stmt_insert || c.tipo == isc_info_sql_stmt_update
            || c.tipo == isc_info_sql_stmt_delete)
            afetadas = qint64(c.stmt->getAffectedRecords(&e.w));
        c.libera();
        // Inside the try, so a commit that fails is reported and its transaction discarded like
        // any other failure.
        if (propria)
            tra->commit(&e.w);
        return afetadas;
    } catch (const FbException &ex) {
        ErroBanco erro = erroDoStatus(ex.getStatus(), d->cli);
        // Only our own transaction is discarded. In an explicit one the earlier work stands, and
        // the caller decides whether to roll back.
        if (propria)
            d->descarta(tra);
        throw erro;
    } catch (...) {
        if (propria)
            d->descarta(tra);
        throw;
    }
}

qint64 Conexao::executa(const QString &sql, const QVariantList &parametros)
{
    exigeAberta(*this);
    return executaEm(m_d.get(), sql, parametros);
}

// An invalid QVariant means either that no row came back or that the first column was null; the
// two cannot be told apart here.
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

ComandoPreparado::~ComandoPreparado()
{
    // A null con means the connection was destroyed first, so there is no set left to leave.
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
    // Null when the Conexao object is gone. This has to be tested before m_conexao is used, which
    // would then refer to a dead object.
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
        // Metadata and row buffer are kept with the statement, so executa does not ask for them
        // again on each run.
        m_d->saida = m_d->cmd.stmt->getOutputMetadata(&e.w);
        m_d->linha.assign(m_d->saida->getMessageLength(&e.w), 0);
        if (propria)
            tra->commit(&e.w);
    } catch (const FbException &ex) {
        ErroBanco erro = erroDoStatus(ex.getStatus(), con->cli);
        if (propria)
            con->descarta(tra);
        // A half-prepared statement is not kept; the next executa starts from the beginning.
        m_d->libera();
        throw erro;
    }
}

// Counts rows as executaEm does. Without an explicit transaction each run commits on its own, so
// 1000 runs mean 1000 commits; a batch should run inside iniciaTransacao and commit.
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
        c.vincula(&e.w, tra, parametros);
        LiberaRegistrosVetoriais();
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
        // The statement stays prepared after a failed run and can be tried again with other
        // parameters.
        throw erro;
    } catch (...) {
        if (propria)
            con->descarta(tra);
        throw;
    }
}

} // namespace fb
