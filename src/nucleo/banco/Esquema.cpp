/*
 * Builds a new accounting database from the SQL scripts held as Qt resources. The work alternates
 * between two routes to Firebird: the raw client interface creates the file and switches its
 * synchronous writes, and the fb::Conexao wrapper runs the scripts. The steps must keep their
 * order: create with writes off, run the scripts, record the version, close, then attach once more
 * to turn writes on. A stop request is looked at only between steps, and leaves as an
 * InterrupcaoCriacao.
 */
#include "banco/Esquema.h"
#include "banco/BaseDados.h"

#include <QDir>
#include <QFile>

#include <dlfcn.h>
#include <firebird/Interface.h>

// Both are 9878 now; raising VersaoMinimaBanco alone to 9879 would stop the build here.
static_assert(NroScriptEsquema >= VersaoMinimaBanco, "the schema must pass the program's own gate");

// The resources live in the static core library: without this call the linker may
// leave them out of the executable. (Q_INIT_RESOURCE must stand outside any namespace.)
static void carregaRecursos()
{
    // A function-local static runs its initialiser once, so repeated calls cost nothing.
    static const bool carregado = [] {
        Q_INIT_RESOURCE(esquema);
        return true;
    }();
    Q_UNUSED(carregado);
}

static const QString PastaRecursos = QStringLiteral(":/esquema");

// The sort by name is the run order, so numeric prefixes need equal width: "10-" sorts before
// "2-".
QStringList ScriptsEsquema()
{
    carregaRecursos();
    return QDir(PastaRecursos).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
}

QString TextoScriptEsquema(const QString &nome)
{
    carregaRecursos();
    QFile f(PastaRecursos + QLatin1Char('/') + nome);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

namespace {
// An empty function means nobody can ask for a stop.
void verificaInterrupcao(const PedidoInterrupcao &interromper)
{
    if (interromper && interromper())
        throw InterrupcaoCriacao();
}
} // namespace

void CriaEsquema(fb::Conexao &conexao, const PedidoInterrupcao &interromper)
{
    for (const QString &nome : ScriptsEsquema()) {
        verificaInterrupcao(interromper);
        // The script name is put in front of the message, while the codes are passed on so that
        // LeExcecao still classes the error as Firebird's.
        try {
            conexao.executaScript(TextoScriptEsquema(nome));
        } catch (const fb::ErroBanco &e) {
            throw fb::ErroBanco(QStringLiteral("%1: %2").arg(nome, e.mensagem()), e.codigos(), e.sqlcode());
        }
    }
    // Written last, so a build that stops part-way never gets its number here; the DELETE leaves
    // one row even if a script inserted its own.
    conexao.executaScript(QStringLiteral("DELETE FROM VERSAO;\nINSERT INTO VERSAO (NROSCRIPT) VALUES (%1);")
                              .arg(NroScriptEsquema));
}

namespace {

using namespace Firebird;

// The client library the wrapper would load: the one named, when it loads, else the
// system's. dlopen counts references, so this shares the wrapper's copy.
IMaster *mestreFirebird(const QString &biblioteca)
{
    void *h = nullptr;
    if (!biblioteca.isEmpty())
        h = ::dlopen(QFile::encodeName(biblioteca).constData(), RTLD_NOW);
    if (!h)
        h = ::dlopen("libfbclient.so.2", RTLD_NOW);
    if (!h)
        throw fb::ErroBanco(QStringLiteral("Biblioteca do cliente Firebird não encontrada (libfbclient.so.2)."), {});
    using Funcao = IMaster *(*)();
    // The handle is never closed, because the returned interface lives inside the library.
    auto f = reinterpret_cast<Funcao>(::dlsym(h, "fb_get_master_interface"));
    if (!f)
        throw fb::ErroBanco(QStringLiteral("A biblioteca do cliente Firebird não é válida."), {});
    return f();
}

fb::ErroBanco erroDoStatus(IMaster *mestre, IStatus *status)
{
    QList<qint64> codigos;
    // The vector is a run of tagged items ended by isc_arg_end. A counted string takes two slots
    // after its tag, the other kinds one; a wrong step would read data as tags.
    for (const intptr_t *v = status->getErrors(); *v != isc_arg_end;) {
        const intptr_t tipo = *v++;
        if (tipo == isc_arg_gds)
            codigos.append(qint64(*v++));
        else if (tipo == isc_arg_cstring)
            v += 2;
        else
            ++v;
    }
    char texto[4096];
    mestre->getUtilInterface()->formatStatus(texto, sizeof texto, status);
    return fb::ErroBanco(QString::fromLocal8Bit(texto).trimmed(), codigos);
}

// Creates the file (criacao) or attaches to it, with synchronous writes on or off:
// the flag given at attach time is stored in the database header.
void anexaComEscrita(const fb::ParametrosConexao &p, bool criacao, bool escritaForcada)
{
    IMaster *mestre = mestreFirebird(p.biblioteca);
    IStatus *status = mestre->getStatus();
    ThrowStatusWrapper st(status);
    IXpbBuilder *dpb = nullptr;
    IProvider *provedor = nullptr;
    try {
        dpb = mestre->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        if (!p.usuario.isEmpty())
            dpb->insertString(&st, isc_dpb_user_name, p.usuario.toUtf8().constData());
        if (!p.senha.isEmpty())
            dpb->insertString(&st, isc_dpb_password, p.senha.toUtf8().constData());
        dpb->insertInt(&st, isc_dpb_force_write, escritaForcada ? 1 : 0);
        // These are properties of a new database, so a plain attach leaves them out.
        if (criacao) {
            dpb->insertInt(&st, isc_dpb_page_size, 8192);
            dpb->insertString(&st, isc_dpb_set_db_charset, "WIN1252");
            dpb->insertInt(&st, isc_dpb_sql_dialect, 3);
        }
        provedor = mestre->getDispatcher();
        const QByteArray banco = p.banco.toLocal8Bit();
        IAttachment *att = criacao
            ? provedor->createDatabase(&st, banco.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st))
            : provedor->attachDatabase(&st, banco.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
        att->detach(&st);
        provedor->release();
        dpb->dispose();
        status->dispose();
    } catch (const FbException &e) {
        // The status must be read before it is disposed of below.
        fb::ErroBanco erro = erroDoStatus(mestre, e.getStatus());
        if (provedor)
            provedor->release();
        if (dpb)
            dpb->dispose();
        status->dispose();
        throw erro;
    }
}

} // namespace

void CriaBancoComEsquema(const fb::ParametrosConexao &p, const PedidoInterrupcao &interromper)
{
    anexaComEscrita(p, true, false);
    verificaInterrupcao(interromper);
    {
        // The block ends this connection before the file is attached again.
        fb::Conexao conexao;
        conexao.abre(p);
        CriaEsquema(conexao, interromper);
        conexao.fecha();
    }
    // Catches a stop requested during the last script, which CriaEsquema no longer checks.
    verificaInterrupcao(interromper);
    anexaComEscrita(p, false, true);
}
