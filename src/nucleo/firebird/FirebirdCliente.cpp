// The Firebird client library, the errors it reports and the text it gives and takes.
#include "firebird/FirebirdInterno.h"

#include "texto/CodificacaoAnsi.h"

#include <QHash>
#include <QMutex>
#include <QStringDecoder>

#include <dlfcn.h>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

using namespace Firebird;

namespace fb {

namespace interno {

namespace {

using FuncaoMaster = IMaster *(*)();

const char *const kBibliotecaPadrao = "libfbclient.so.2";

QMutex g_mutexClientes;
// Nothing is taken out of this table, so a pointer handed out by carregaCliente stays valid while
// the process runs.
QHash<QString, Cliente *> g_clientes; // the libraries loaded, by the name asked for

std::function<void()> &aoConectar()
{
    static std::function<void()> f;
    return f;
}

Cliente *carregaCliente(const QString &nome)
{
    auto &carregados = g_clientes;
    // Held through the load as well as the lookup: two threads asking for the same name at once
    // would otherwise each create a Cliente.
    QMutexLocker trava(&g_mutexClientes);
    if (Cliente *c = carregados.value(nome))
        return c;
    PreparaMotorLocal(); // read by the library as it loads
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

} // namespace

// A library that cannot be loaded is passed over without an error, and the default one is tried;
// only its failure throws. Failures are not remembered, so the next call tries the load again.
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

#if defined(__x86_64__) || defined(__i386__)
namespace {
// The target attribute lets this one function use AVX while the rest of the file is built without
// it. It must run only behind kTemAvx: on a processor without AVX the instruction is illegal.
__attribute__((target("avx"))) void zeraMetadesSuperiores()
{
    _mm256_zeroupper();
}
// The processor data is initialized explicitly because this runs during static initialization,
// perhaps before the runtime has filled it in.
const bool kTemAvx = (__builtin_cpu_init(), __builtin_cpu_supports("avx"));
} // namespace

// Upper halves of the vector registers left in use can slow down later SSE code on some
// processors.
void LiberaRegistrosVetoriais()
{
    if (kTemAvx)
        zeraMetadesSuperiores();
}
#else
void LiberaRegistrosVetoriais() {}
#endif

void conectou()
{
    if (aoConectar())
        aoConectar()();
}

QString textoDoServidor(const QByteArray &b)
{
    // Stateless makes a sequence cut off at the end count as an error too. The ANSI bytes E7 E3 6F
    // ("ção") are not valid UTF-8, since E3 cannot continue E7, so they are decoded by DeAnsi.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString t = utf8.decode(b);
    return utf8.hasError() ? DeAnsi(b) : t;
}

ErroBanco erroDoStatus(IStatus *status, Cliente *cli)
{
    QList<qint64> codigos;
    const intptr_t *v = status->getErrors();
    // The vector is a run of tags, each followed by its arguments, up to isc_arg_end. For gds,
    // 335544721, string, pointer, end, the loop stores 335544721, skips the pointer and stops.
    for (const intptr_t *p = v; *p != isc_arg_end;) {
        const intptr_t tipo = *p++;
        if (tipo == isc_arg_gds) {
            codigos.append(qint64(*p++));
        } else if (tipo == isc_arg_cstring) {
            // A counted string has two arguments, length and pointer; skipping just one would read
            // the pointer as the next tag.
            p += 2;
        } else {
            ++p; // string, number, interpreted, sql_state, warning: one argument
        }
    }
    char buf[4096];
    cli->master->getUtilInterface()->formatStatus(buf, sizeof buf, status);
    int sqlcode = 0;
    // A client library without isc_sqlcode leaves the code at 0.
    if (cli->sqlcode)
        sqlcode = int(cli->sqlcode(reinterpret_cast<const ISC_STATUS *>(v)));
    return ErroBanco(textoDoServidor(QByteArray(buf)).trimmed(), codigos, sqlcode);
}

QString deBytes(const char *p, int n, unsigned charset)
{
    // A view over the caller's bytes, not a copy: p has to stay valid only during this call, as
    // the QString returned owns its text.
    const QByteArray b = QByteArray::fromRawData(p, n);
    if (textoAnsi(charset))
        return DeAnsi(b);
    if (charset == CsUtf8 || charset == CsUnicodeFss)
        return QString::fromUtf8(b);
    return QString::fromLatin1(b);
}

QByteArray paraBytes(const QString &t, unsigned charset)
{
    switch (charset) {
    case CsUtf8:
    case CsUnicodeFss:
        return t.toUtf8();
    case CsAscii:
    case CsIso8859_1:
        // One byte per character; those outside Latin-1 cannot be kept.
        return t.toLatin1();
    default:
        return ParaAnsi(t);
    }
}

} // namespace interno

// ---------------------------------------------------------------------------
void DefineAoConectar(std::function<void()> f)
{
    interno::aoConectar() = std::move(f);
}

void EncerraMotor(unsigned esperaMs)
{
    QList<interno::Cliente *> clientes;
    {
        // Only the copy is made under the mutex, so a shutdown that waits does not hold up other
        // users of the table.
        QMutexLocker trava(&interno::g_mutexClientes);
        clientes = interno::g_clientes.values();
    }
    for (interno::Cliente *c : clientes) {
        IProvider *p = c->master->getDispatcher();
        interno::Estado e(c->master);
        try {
            p->shutdown(&e.w, esperaMs, fb_shutrsn_app_stopped);
        } catch (const FbException &) {
            // the time ran out or the engine was already down: the process is ending anyway
        }
        // Reached after a failed shutdown too, since the catch above swallows the exception.
        p->release();
    }
}

// what() carries the message as UTF-8, while mensagem() returns the QString itself.
ErroBanco::ErroBanco(const QString &mensagem, QList<qint64> codigos, int sqlcode)
    : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem), m_codigos(std::move(codigos)),
      m_sqlcode(sqlcode)
{
}

} // namespace fb
