/*
 * Checks a folder of court files for one family, either in one call or on a background thread
 * while the run is still writing the folder, and turns the findings into text and CSV. Alongside a
 * run, the folder's check waits for each written file to be complete. For SIAPC, each file's bytes
 * also pass through a bounded queue to a thread of its own, whose partial result the folder's
 * check collects in its turn. The threads meet in one shared state, under its mutex and condition
 * variable. Closing order matters: registration for new files ends first, and every stream's
 * thread is joined before the state goes away.
 */
#include "verificacao/Verificacao.h"
#include "banco/TrataErros.h"

#include "texto/FormatosExibicao.h"
#include "banco/funcoes.h"
#include "exportacao/LeitorGravacao.h"
#include "verificacao/RegrasArquivosLicitacon.h"
#include "verificacao/RegrasArquivosSiapc.h"
#include "verificacao/Comum.h"
#include "verificacao/Regras.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <sys/stat.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace verificacao {

ResultadoVerificacao VerificaPasta(Familia familia, const QString &pasta, const OpcoesVerificacao &opcoes)
{
    // Any family other than Siapc takes the LICITACON branch.
    return familia == Familia::Siapc ? VerificaSiapc(pasta, opcoes) : VerificaLicitacon(pasta, opcoes);
}

namespace {

// The run's writer discarded the file, or the check stops.
struct Abandono {};

// One SIAPC file of the run read from its writer's bytes: a few blocks queued between the
// writer and the file's check, which runs on a thread of its own.
struct Fluxo {
    // Counts blocks, not bytes: with 8 queued the writer waits in escreve until le uses one up, so
    // a slow check holds the writer back instead of letting memory grow.
    static constexpr size_t kBlocos = 8;
    std::mutex mutex;
    std::condition_variable mudou;
    std::deque<QByteArray> blocos;
    qsizetype lidos = 0;     // of the first block
    bool concluido = false;  // the writer's file is complete
    bool abandonado = false;
    bool fim = false;        // the check of the file has ended
    // Set before `fim` and taken only after it; still null at `fim` when the check of the file
    // threw.
    std::shared_ptr<ParteSiapc> parte;
    std::thread linha;

    // Called on the writer's side; blocks while the queue is full. Once the stream is abandoned or
    // its check has ended, the bytes are dropped, so the writer is never held up by a check that
    // no longer reads.
    void escreve(QByteArrayView bytes)
    {
        std::unique_lock<std::mutex> t(mutex);
        // A check that ended before the file's end (stopped, or failed) reads no more.
        mudou.wait(t, [&] { return blocos.size() < kBlocos || abandonado || fim; });
        if (abandonado || fim)
            return;
        // The view does not own its bytes, so they are copied before the writer goes on.
        blocos.emplace_back(bytes.data(), bytes.size());
        mudou.notify_all();
    }
    // Called by the check's thread; returns at most what is left of the first block, never
    // crossing into the next. With a 10-byte block and n = 4, three calls give 4, 4 and 2 bytes,
    // and the last one removes the block. 0 means the end of the file, given only when the queue
    // is empty and `concluido` is set, so blocks queued before completion are still read.
    qint64 le(char *destino, qint64 n)
    {
        std::unique_lock<std::mutex> t(mutex);
        mudou.wait(t, [&] { return !blocos.empty() || concluido || abandonado; });
        // Tested before the queue: an abandoned file's remaining blocks are not worth checking,
        // and returning 0 here would pass a cut file off as a complete one.
        if (abandonado)
            throw Abandono();
        if (blocos.empty())
            return 0;
        const QByteArray &b = blocos.front();
        const qint64 k = std::min<qint64>(n, b.size() - lidos);
        std::memcpy(destino, b.constData() + lidos, size_t(k));
        lidos += k;
        if (lidos == b.size()) {
            blocos.pop_front();
            lidos = 0;
            mudou.notify_all();
        }
        return k;
    }
    // The flag changes under the mutex so that a thread between testing its condition and going to
    // sleep cannot miss the wake-up.
    void marca(bool Fluxo::*estado)
    {
        {
            std::lock_guard<std::mutex> t(mutex);
            this->*estado = true;
        }
        mudou.notify_all();
    }
};

// The writer's end of a Fluxo.
class LeitorFluxo : public LeitorGravacao {
public:
    explicit LeitorFluxo(std::shared_ptr<Fluxo> fluxo) : m_fluxo(std::move(fluxo)) {}
    ~LeitorFluxo() override
    {
        if (!m_concluido)
            m_fluxo->marca(&Fluxo::abandonado);
    }
    void Bytes(QByteArrayView bytes) override { m_fluxo->escreve(bytes); }
    void Concluido() override
    {
        // Keeps the destructor from marking the stream abandoned, which would make le throw while
        // blocks of a complete file were still queued.
        m_concluido = true;
        m_fluxo->marca(&Fluxo::concluido);
    }

private:
    std::shared_ptr<Fluxo> m_fluxo;
    bool m_concluido = false;
};

} // namespace

struct VerificacaoNaExecucao::Estado {
    std::mutex mutex;
    std::condition_variable mudou;
    QSet<QString> escritos;   // upper case
    QSet<QString> concluidos; // upper case
    bool fim = false;         // nothing more is written
    // Atomic because `cancelado` polls it without the mutex.
    std::atomic<bool> parar{false};
    ResultadoVerificacao resultado;
    std::exception_ptr erro;
    std::thread linha;
    // The SIAPC files read from their writers' bytes while the registration lives.
    std::unique_ptr<AcompanhaPasta> acompanha;
    QHash<QString, std::shared_ptr<Fluxo>> fluxos; // upper case -> the latest of that name
    // Keeps every stream, even one replaced in `fluxos` by a later file of the same name, so that
    // its thread is still joined.
    std::vector<std::shared_ptr<Fluxo>> todos;

    // Joins outside the mutex, on a list swapped out under it, so a second call finds nothing to
    // join. Marking a finished stream abandoned is harmless; one still reading throws out of le
    // and ends.
    void encerraFluxos()
    {
        std::vector<std::shared_ptr<Fluxo>> lista;
        {
            std::lock_guard<std::mutex> t(mutex);
            lista.swap(todos);
            fluxos.clear();
        }
        for (const std::shared_ptr<Fluxo> &f : lista) {
            f->marca(&Fluxo::abandonado);
            f->linha.join();
        }
    }
};

VerificacaoNaExecucao::VerificacaoNaExecucao(Familia familia, const QString &pasta, const QStringList &escritos,
                                             OpcoesVerificacao opcoes)
    : m_estado(std::make_shared<Estado>())
{
    // The lambdas below hold this plain pointer: a shared one inside the state's own thread or
    // options could keep the state alive. It stays valid because the destructor joins the threads
    // that use it.
    Estado *e = m_estado.get();
    for (const QString &n : escritos)
        e->escritos.insert(n.toUpper());
    const std::function<bool()> cancelado = opcoes.cancelado;
    // Wraps a copy of the caller's function, which may be unset. The options also go to the
    // streams' checks, so the caller's function can be called from several threads.
    opcoes.cancelado = [e, cancelado]() { return e->parar.load() || (cancelado && cancelado()); };
    opcoes.aguarda = [e](const QString &arquivo) {
        const QString nome = arquivo.toUpper();
        std::unique_lock<std::mutex> trava(e->mutex);
        // Returns at once for a name the run does not write; otherwise waits for Concluido, or for
        // `fim` or `parar`, which release files that never get completed.
        e->mudou.wait(trava, [&]() {
            return e->fim || e->parar.load() || !e->escritos.contains(nome) || e->concluidos.contains(nome);
        });
    };
    if (familia == Familia::Siapc) {
        // Each SIAPC file checked from its bytes as its writer writes them, on a thread of its
        // own; the folder's check adds it in its turn, so nothing is read back.
        opcoes.parte = [e](const QString &arquivo) -> std::shared_ptr<ParteSiapc> {
            std::shared_ptr<Fluxo> f;
            {
                std::lock_guard<std::mutex> t(e->mutex);
                f = e->fluxos.value(arquivo.toUpper());
            }
            if (!f)
                return nullptr;
            std::unique_lock<std::mutex> t(f->mutex);
            f->mudou.wait(t, [&] { return f->fim; });
            // Hands the result over once; a null one, after a failed check, sends the caller to
            // the folder's copy.
            return std::exchange(f->parte, nullptr);
        };
        // Weak, since `acompanha` lives inside the state: a shared pointer in its callback would
        // be a cycle.
        const std::weak_ptr<Estado> fraco = m_estado;
        const OpcoesVerificacao daParte = opcoes;
        e->acompanha = std::make_unique<AcompanhaPasta>(
            pasta, [fraco, daParte](const QString &nome) -> std::unique_ptr<LeitorGravacao> {
                const std::shared_ptr<Estado> e = fraco.lock();
                if (!e || !e->escritos.contains(nome.toUpper()) || e->parar.load())
                    return nullptr;
                auto f = std::make_shared<Fluxo>();
                f->linha = std::thread([f, nome, daParte]() {
                    // An exception leaving a thread's function ends the program, so all are caught
                    // here. `fim` is marked on both paths, or `parte` would wait forever.
                    try {
                        LeitorLinhas leitor(nome, [&f](char *destino, qint64 n) { return f->le(destino, n); });
                        std::shared_ptr<ParteSiapc> p = VerificaArquivoSiapc(nome, leitor, daParte);
                        std::lock_guard<std::mutex> t(f->mutex);
                        f->parte = std::move(p);
                    } catch (...) {
                        // Discarded or stopped: the file, if it is there, is read from the folder.
                    }
                    f->marca(&Fluxo::fim);
                });
                bool aceito = false;
                {
                    std::lock_guard<std::mutex> t(e->mutex);
                    if (!e->parar.load()) {
                        e->fluxos.insert(nome.toUpper(), f);
                        e->todos.push_back(f);
                        aceito = true;
                    }
                }
                // The thread is already running and would wait in le for bytes that never come; it
                // must be released and joined before the Fluxo is destroyed.
                if (!aceito) {
                    f->marca(&Fluxo::abandonado);
                    f->linha.join();
                    return nullptr;
                }
                return std::make_unique<LeitorFluxo>(f);
            });
    }
    e->linha = std::thread([e, familia, pasta, opcoes]() {
        try {
            e->resultado = VerificaPasta(familia, pasta, opcoes);
        } catch (...) {
            // Kept for Resultado to rethrow on the caller's thread.
            e->erro = std::current_exception();
        }
    });
}

// After Resultado the thread is already joined and nothing is left to do. Otherwise the streams
// are closed before `linha` is joined, because the folder's check may be waiting in `parte` for
// one of them to end.
VerificacaoNaExecucao::~VerificacaoNaExecucao()
{
    if (!m_estado->linha.joinable())
        return;
    m_estado->acompanha.reset();
    {
        std::lock_guard<std::mutex> trava(m_estado->mutex);
        m_estado->parar = true;
        m_estado->fim = true;
    }
    m_estado->mudou.notify_all();
    m_estado->encerraFluxos();
    m_estado->linha.join();
}

// Wakes the folder's check if it is waiting in `aguarda` for this name; repeating a name changes
// nothing.
void VerificacaoNaExecucao::Concluido(const QString &arquivo)
{
    {
        std::lock_guard<std::mutex> trava(m_estado->mutex);
        m_estado->concluidos.insert(arquivo.toUpper());
    }
    m_estado->mudou.notify_all();
}

// Joins `linha` before closing the streams, the reverse of the destructor: the folder's check
// still needs their results, and abandoning them earlier would throw those away. `fim` frees it
// from waiting for files that were never completed.
ResultadoVerificacao VerificacaoNaExecucao::Resultado()
{
    m_estado->acompanha.reset();
    {
        std::lock_guard<std::mutex> trava(m_estado->mutex);
        m_estado->fim = true;
    }
    m_estado->mudou.notify_all();
    if (m_estado->linha.joinable())
        m_estado->linha.join();
    m_estado->encerraFluxos();
    if (m_estado->erro)
        std::rethrow_exception(m_estado->erro);
    return m_estado->resultado;
}

QString TextoSeveridade(Severidade s)
{
    return s == Severidade::Erro ? QStringLiteral("erro") : QStringLiteral("aviso");
}

// An identifier not found among the rules is returned as it came, so the column is never blank for
// an unknown rule.
QString TituloRegra(const QString &regra)
{
    for (const Regra &r : Regras())
        if (regra == QLatin1String(r.id))
            return QString::fromUtf8(r.titulo);
    return regra;
}

QString LinhaAchado(const Achado &a)
{
    QString l;
    if (!a.arquivo.isEmpty())
        l = a.arquivo + (a.linha > 0 ? QLatin1Char(':') + QString::number(a.linha) : QString()) + QStringLiteral(": ");
    l += TextoSeveridade(a.severidade) + QStringLiteral(": ") + a.texto;
    if (!a.chave.isEmpty())
        l += QStringLiteral(" [chave ") + a.chave + QLatin1Char(']');
    if (!a.solucao.isEmpty())
        l += QStringLiteral(" Correção: ") + a.solucao;
    return l;
}

QString ResumoVerificacao(const ResultadoVerificacao &r)
{
    const auto plural = [&](qint64 n, const char *um, const char *varios) {
        return FormataContagem(n, QString::fromUtf8(um), QString::fromUtf8(varios));
    };
    // The sentence is built in the plural and then corrected for one file. "21 arquivos
    // verificados" is untouched, since the text replaced has "arquivo" in the singular.
    return QStringLiteral("%1 verificados (%2): %3, %4.")
        .arg(plural(r.arquivos, "arquivo", "arquivos"), plural(r.registros, "registro", "registros"),
             plural(r.erros, "erro", "erros"), plural(r.avisos, "aviso", "avisos"))
        .replace(QStringLiteral("1 arquivo verificados"), QStringLiteral("1 arquivo verificado"));
}

QByteArray CsvAchados(const QList<Achado> &achados)
{
    const auto campo = [](QString t) {
        // A cell a spreadsheet would take for a formula (a creditor's document "=HYPERLINK(...)")
        // is written as text. A negative amount ("-12,50") gets the apostrophe too: the
        // spreadsheet shows it as text, which is the safe form.
        if (!t.isEmpty() && QStringView(u"=+-@\t\r").contains(t.front()))
            t.prepend(QLatin1Char('\''));
        // Quoting comes after the apostrophe, so that the apostrophe lands inside the quotes:
        // =A;"B" becomes "'=A;""B""". Text without a separator, quote or line break stays bare.
        if (t.contains(QLatin1Char(';')) || t.contains(QLatin1Char('"')) || t.contains(QLatin1Char('\n'))
            || t.contains(QLatin1Char('\r')))
            t = QLatin1Char('"') + t.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        return t;
    };
    QString csv = QStringLiteral("SEQ;SEVERIDADE;REGRA;ARQUIVO;LINHA;CHAVE;ERRO;SOLUCAO\r\n");
    for (int i = 0; i < achados.size(); ++i) {
        const Achado &a = achados.at(i);
        // SEQ counts from 1. The severity and the numbers skip `campo`, as they can hold none of
        // the characters it handles.
        csv += QString::number(i + 1) + QLatin1Char(';') + TextoSeveridade(a.severidade) + QLatin1Char(';')
               + campo(a.regra) + QLatin1Char(';') + campo(a.arquivo) + QLatin1Char(';')
               + (a.linha > 0 ? QString::number(a.linha) : QString()) + QLatin1Char(';') + campo(a.chave)
               + QLatin1Char(';') + campo(a.texto) + QLatin1Char(';') + campo(a.solucao) + QStringLiteral("\r\n");
    }
    // The byte order mark lets spreadsheets recognise UTF-8, so accented letters show correctly.
    return QByteArrayLiteral("\xEF\xBB\xBF") + csv.toUtf8();
}

namespace {
// stat follows links, so a link compares as its target. A path that cannot be examined counts as
// different.
bool mesmoArquivo(const struct stat &a, const QString &caminho)
{
    struct stat b {};
    return ::stat(QFile::encodeName(caminho).constData(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}
} // namespace

// An existing output is compared by file identity with each court file present in the folder; one
// not there yet is judged by its name and its parent folder. Names are compared in upper case,
// while the message and the path use the name listed for the folder.
QString SaidaSobreArquivoLido(Familia familia, const QString &pasta, const QString &saida)
{
    QHash<QString, QString> naPasta;
    try {
        naPasta = ArquivosDaPasta(pasta);
    } catch (const ErroArquivo &) {
        return {}; // the check itself says so
    }
    QStringList nomes;
    if (familia == Familia::Siapc)
        for (const ArquivoSiapcLido &a : ArquivosSiapcLidos())
            nomes.append(a.nome.toUpper());
    else
        for (const ArquivoLicitaconLido &a : ArquivosLicitaconLidos())
            nomes.append(a.nome().toUpper());
    const QString recusa = QStringLiteral("A saída %1 é o arquivo %2 da pasta lida, que seria substituído: escolha "
                                          "outro nome ou outra pasta.");
    struct stat s {};
    if (::stat(QFile::encodeName(saida).constData(), &s) == 0) {
        // The same file by device and inode: through a link, a second mount or another case.
        for (const QString &nome : std::as_const(nomes))
            if (naPasta.contains(nome) && mesmoArquivo(s, pasta + QLatin1Char('/') + naPasta.value(nome)))
                return recusa.arg(saida, naPasta.value(nome));
        // An existing file that is none of those read may be replaced, whatever its name.
        return {};
    }
    // Not there yet: a court name in the folder read, which a later check would take for a court file.
    const QFileInfo info(saida);
    struct stat p {};
    // Both conditions are needed: a court name in another folder is accepted, and so is any other
    // name in this one. The folders are compared by identity, so a relative or linked path to the
    // same folder still matches.
    if (nomes.contains(info.fileName().toUpper()) && ::stat(QFile::encodeName(pasta).constData(), &p) == 0
        && mesmoArquivo(p, info.absolutePath()))
        return QStringLiteral("A saída %1 teria o nome de um arquivo da remessa na pasta lida: escolha outro nome ou "
                              "outra pasta.")
            .arg(saida);
    return {};
}

void GravaCsvAchados(const QString &caminho, const QList<Achado> &achados)
{
    QFile f(caminho);
    const QByteArray bytes = CsvAchados(achados);
    // flush is part of the test because QFile buffers writes: a full disk may show only when the
    // buffer is emptied.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush())
        throw ErroArquivo(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, TextoErroArquivo(f)));
}

} // namespace verificacao
