/*
 * Records each delivery of an export as rows in an SQLite database plus a folder of compressed
 * copies, and reads them back. While the files are being written, AcompanhaPasta hands each one's
 * bytes to a LeitorCopia, which queues them in a Fluxo for a thread that hashes, sums and
 * compresses them through CopiaArquivo. Historico::registra ends those threads, takes the copies
 * that still match, reads the other files back, then inserts the rows and renames the folder
 * within one transaction. The copies are therefore complete before the database is locked. The
 * queries all go through consulta, newest delivery first.
 */
#include "historico/Historico.h"

#include "texto/FormatosExibicao.h"
#include "texto/configuracao.h"
#include "exportacao/LeitorGravacao.h"
#include "historico/Comparacao.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <openssl/evp.h>
#include <sqlite3.h>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>
#include <stdexcept>
#include <zlib.h>

namespace historico {

namespace {
constexpr int kEsperaMs = 30000; // another user's delivery being recorded

[[noreturn]] void falha(const QString &texto)
{
    throw std::runtime_error(texto.toStdString());
}

QString erroDb(sqlite3 *db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// A prepared statement, finalized however the caller leaves.
class Comando {
public:
    Comando(sqlite3 *db, const char *sql) : m_db(db)
    {
        // On failure SQLite leaves the statement null, so nothing is lost when the constructor
        // throws and the destructor does not run.
        if (sqlite3_prepare_v2(db, sql, -1, &m_st, nullptr) != SQLITE_OK)
            falha(QStringLiteral("Histórico de entregas: %1").arg(erroDb(db)));
    }
    ~Comando() { sqlite3_finalize(m_st); }
    // Parameters count from 1, while the columns of coluna and numero count from 0.
    Comando &texto(int i, const QString &v)
    {
        const QByteArray b = v.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text, since b ends with this call.
        sqlite3_bind_text(m_st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Comando &inteiro(int i, qint64 v)
    {
        sqlite3_bind_int64(m_st, i, v);
        return *this;
    }
    // True while there is a row to read, false at the end. An INSERT runs whole in one call and
    // gives false; any other result throws.
    bool passo()
    {
        const int r = sqlite3_step(m_st);
        if (r == SQLITE_ROW)
            return true;
        if (r != SQLITE_DONE)
            falha(QStringLiteral("Histórico de entregas: %1").arg(erroDb(m_db)));
        return false;
    }
    QString coluna(int i) const
    {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_st, i)));
    }
    qint64 numero(int i) const { return sqlite3_column_int64(m_st, i); }

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_st = nullptr;
};

// Run at each opening, hence IF NOT EXISTS. A delivery's files hang from its number, and a name
// can appear once per delivery.
const char *kEsquema =
    "CREATE TABLE IF NOT EXISTS entrega ("
    " numero INTEGER PRIMARY KEY AUTOINCREMENT, exportacao TEXT NOT NULL, entidade TEXT, grupo TEXT,"
    " ano TEXT, bimestre INTEGER, inicio TEXT, fim TEXT, momento TEXT, versao TEXT, pasta TEXT,"
    " verificada INTEGER, erros INTEGER, avisos INTEGER);"
    "CREATE TABLE IF NOT EXISTS arquivo ("
    " entrega INTEGER NOT NULL REFERENCES entrega(numero), nome TEXT NOT NULL, tamanho INTEGER,"
    " sha256 TEXT, registros INTEGER, somas TEXT, erros INTEGER, avisos INTEGER,"
    " PRIMARY KEY (entrega, nome));";

QString nomePasta(qint64 numero)
{
    // Number 123 gives "entrega-000123"; a number past six digits just makes the name longer.
    return QStringLiteral("entrega-%1").arg(numero, 6, 10, QLatin1Char('0'));
}

// A file's statistics and its compressed copy `destino`, made from its bytes in order,
// in blocks of any size: the block to the copy and the hash as it is, its lines to the sums
// (a line cut by the block's end waits for the rest).
class CopiaArquivo {
public:
    CopiaArquivo(const QString &familia, const QString &nome, const QString &destino)
        : m_destino(destino), m_somador(familia, nome)
    {
        m_arquivo.nome = nome;
        if (!m_sha || EVP_DigestInit_ex(m_sha, EVP_sha256(), nullptr) != 1)
            falha(QStringLiteral("Não foi possível calcular o resumo SHA-256 de %1.").arg(nome));
        // The fastest level: the copies cost a fraction of the run, at about a fifth of the size.
        m_gz = gzopen(QFile::encodeName(destino).constData(), "wb1");
        if (!m_gz)
            falha(QStringLiteral("Não foi possível gravar a cópia %1.").arg(QDir::toNativeSeparators(destino)));
    }
    ~CopiaArquivo()
    {
        if (m_gz)
            gzclose(m_gz);
        EVP_MD_CTX_free(m_sha);
    }
    CopiaArquivo(const CopiaArquivo &) = delete;
    CopiaArquivo &operator=(const CopiaArquivo &) = delete;

    // A failed hash or write is only remembered in m_ok, and fim throws for it. If one block ends
    // in "AB\r\nCD" and the next is "E\r\n", the sums get "AB" now, "CD" waits in m_resto, and
    // "CDE" follows.
    void bloco(QByteArrayView bloco)
    {
        m_arquivo.tamanho += bloco.size();
        if (EVP_DigestUpdate(m_sha, bloco.data(), size_t(bloco.size())) != 1)
            m_ok = false;
        if (gzwrite(m_gz, bloco.data(), unsigned(bloco.size())) != int(bloco.size()))
            m_ok = false;
        m_resto += bloco;
        m_resto.remove(0, linhas(m_resto, false));
    }
    // Called once, after the last block: it hands over a last line without a line end, closes the
    // copy and only then gives out the statistics.
    ArquivoEntregue fim()
    {
        linhas(m_resto, true);
        // gzclose writes what zlib still holds, so a full disk may show only here. The pointer is
        // cleared first so that the destructor does not close it again.
        const int r = gzclose(std::exchange(m_gz, nullptr));
        if (r != Z_OK || !m_ok)
            falha(QStringLiteral("Não foi possível gravar a cópia %1.").arg(QDir::toNativeSeparators(m_destino)));
        unsigned char resumo[EVP_MAX_MD_SIZE];
        unsigned int n = 0;
        if (EVP_DigestFinal_ex(m_sha, resumo, &n) != 1)
            falha(QStringLiteral("Não foi possível calcular o resumo SHA-256 de %1.").arg(m_arquivo.nome));
        m_arquivo.sha256 = QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(resumo), int(n)).toHex());
        m_arquivo.registros = m_somador.registros();
        m_arquivo.somas = m_somador.somas();
        return m_arquivo;
    }

private:
    // Returns how many bytes belonged to lines that ended, which bloco then drops from m_resto.
    // With `fim` the unended rest counts as a line too, but data ending in a line feed adds no
    // empty one.
    qsizetype linhas(QByteArrayView dados, bool fim)
    {
        qsizetype inicio = 0;
        for (qsizetype k = 0; k < dados.size(); ++k)
            if (dados[k] == '\n') {
                QByteArrayView l = dados.sliced(inicio, k - inicio);
                if (l.endsWith('\r'))
                    l.chop(1);
                m_somador.linha(l);
                inicio = k + 1;
            }
        if (fim && inicio < dados.size())
            m_somador.linha(dados.sliced(inicio));
        return inicio;
    }

    QString m_destino;
    gzFile m_gz = nullptr;
    EVP_MD_CTX *m_sha = EVP_MD_CTX_new();
    SomadorArquivo m_somador;
    ArquivoEntregue m_arquivo;
    QByteArray m_resto;
    bool m_ok = true;
};

// The file read back from the folder: its statistics and its compressed copy `destino`.
ArquivoEntregue copia(const QString &familia, const QString &nome, const QString &origem, const QString &destino)
{
    QFile f(origem);
    if (!f.open(QIODevice::ReadOnly))
        falha(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(QDir::toNativeSeparators(origem), f.errorString()));
    // Goes through the same CopiaArquivo as a file followed while written, so both ways give the
    // same hash, counts and sums for the same bytes.
    CopiaArquivo c(familia, nome, destino);
    while (!f.atEnd()) {
        const QByteArray bloco = f.read(1 << 20);
        if (bloco.isEmpty())
            break;
        c.bloco(bloco);
    }
    return c.fim();
}

constexpr qsizetype kBloco = 64 * 1024;
// With blocks of about 64 KiB, some 256 KiB wait per file before its writer is held back.
constexpr size_t kBlocosNaFila = 4; // what a file's copy may lag behind its writer

// One file followed as it is written: its writer's bytes, in blocks, through a short queue
// to the thread that copies them.
struct Fluxo {
    // Guards the queue, the three flags and `arquivo`. `copia` is set before the thread starts and
    // does not change after that.
    std::mutex mutex;
    std::condition_variable mudou;
    std::deque<QByteArray> fila;
    bool concluido = false;  // the writer gave its last byte
    bool abandonado = false; // discarded, or the run's end came first
    bool pronto = false;     // the thread ended
    std::optional<ArquivoEntregue> arquivo; // complete and copied
    QString copia;                          // its compressed copy
    std::thread linha;

    // Runs on the writer's side and holds it while the queue is full. `pronto` is part of the wait
    // because a thread whose copy failed no longer empties the queue: without it the writer would
    // wait forever. The block is then dropped.
    void poe(QByteArray bloco)
    {
        std::unique_lock<std::mutex> t(mutex);
        mudou.wait(t, [&] { return fila.size() < kBlocosNaFila || abandonado || pronto; });
        if (abandonado || pronto)
            return;
        fila.push_back(std::move(bloco));
        mudou.notify_all();
    }
    // The flag changes under the mutex so that a thread between testing its condition and falling
    // asleep cannot miss the notice.
    void marca(bool Fluxo::*estado)
    {
        {
            std::lock_guard<std::mutex> t(mutex);
            this->*estado = true;
        }
        mudou.notify_all();
    }
    // The body of the copying thread. It ends when the writer is done and the queue is empty, when
    // the flow is abandoned, or on an exception; `arquivo` is filled only in the first case.
    void copiaDaFila(const QString &familia, const QString &nome)
    {
        bool completo = false;
        try {
            CopiaArquivo c(familia, nome, copia);
            for (;;) {
                QByteArray bloco;
                {
                    std::unique_lock<std::mutex> t(mutex);
                    mudou.wait(t, [&] { return !fila.empty() || concluido || abandonado; });
                    // Tested before the queue: an abandoned flow stops even with blocks waiting,
                    // while a concluded one is drained first.
                    if (abandonado)
                        break;
                    if (fila.empty()) {
                        completo = true;
                        break;
                    }
                    bloco = std::move(fila.front());
                    fila.pop_front();
                }
                // Wakes a writer held by a full queue. The lock is already released, so the writer
                // can go on while this block is compressed.
                mudou.notify_all();
                c.bloco(bloco);
            }
            if (completo) {
                ArquivoEntregue a = c.fim();
                std::lock_guard<std::mutex> t(mutex);
                arquivo = std::move(a);
            }
        } catch (...) {
            // The copy could not be made: the file is read back when the run is recorded.
        }
        bool ficou = false;
        {
            // The queue is emptied and `pronto` set however the copy ended, which frees a writer
            // still waiting in poe.
            std::lock_guard<std::mutex> t(mutex);
            pronto = true;
            fila.clear();
            ficou = arquivo.has_value();
        }
        mudou.notify_all();
        // By now the CopiaArquivo of the try block is destroyed and its file closed, so the
        // partial copy can be removed.
        if (!ficou)
            QFile::remove(copia);
    }
};

// Gathers one file's bytes into larger blocks for its Fluxo. Destroyed without Concluido, it marks
// the flow abandoned, so a file given up half way leaves no copy.
class LeitorCopia : public LeitorGravacao {
public:
    explicit LeitorCopia(std::shared_ptr<Fluxo> f) : m_fluxo(std::move(f)) { m_bloco.reserve(kBloco); }
    ~LeitorCopia() override
    {
        if (!m_concluido)
            m_fluxo->marca(&Fluxo::abandonado);
    }
    void Bytes(QByteArrayView bytes) override
    {
        m_bloco.append(bytes.data(), bytes.size());
        // A block may be longer than kBloco, as the bytes of one call are not split.
        if (m_bloco.size() >= kBloco) {
            m_fluxo->poe(std::exchange(m_bloco, QByteArray()));
            m_bloco.reserve(kBloco);
        }
    }
    void Concluido() override
    {
        // The last short block must be queued before `concluido` is set, or the thread could find
        // the queue empty and finish the copy without it.
        if (!m_bloco.isEmpty())
            m_fluxo->poe(std::exchange(m_bloco, QByteArray()));
        m_concluido = true;
        m_fluxo->marca(&Fluxo::concluido);
    }

private:
    std::shared_ptr<Fluxo> m_fluxo;
    QByteArray m_bloco;
    bool m_concluido = false;
};
} // namespace

struct CopiasNaGravacao::Estado {
    QString familia;
    QString pastaHistorico;
    QString temporaria;
    QHash<QString, QString> nomes; // upper case -> the export's name
    std::mutex mutex;
    // Set under the mutex and tested there before a new thread starts, so the list taken in
    // termina holds them all.
    bool parado = false;
    int sequencia = 0;
    QHash<QString, std::shared_ptr<Fluxo>> ultimos; // upper case -> the latest of that name
    std::vector<std::shared_ptr<Fluxo>> todos;
    std::unique_ptr<AcompanhaPasta> acompanha;
    bool terminado = false;

    // No more files followed; every copy's thread ended.
    void termina()
    {
        // First of all, before taking the mutex that the watching function also takes.
        acompanha.reset();
        std::vector<std::shared_ptr<Fluxo>> lista;
        {
            std::lock_guard<std::mutex> t(mutex);
            parado = true;
            // Joined from a copy of the list, so the mutex is not held while the threads finish.
            lista = todos;
        }
        for (const std::shared_ptr<Fluxo> &f : lista) {
            bool aberto = false;
            {
                // A flow already concluded is not abandoned: its thread empties the queue and
                // completes the copy before the join returns.
                std::lock_guard<std::mutex> t(f->mutex);
                aberto = !f->concluido;
            }
            if (aberto) // a writer still open when the run is recorded: not this run's file
                f->marca(&Fluxo::abandonado);
            if (f->linha.joinable())
                f->linha.join();
        }
        terminado = true;
    }
};

// Prepares a temporary folder inside the history's folder and starts following the files of
// `nomes`. Being in the same folder as the deliveries, it can later become one by a plain rename.
CopiasNaGravacao::CopiasNaGravacao(const QString &pastaAno, const QString &pastaArquivos, const QString &exportacao,
                                   const QStringList &nomes)
    : m_estado(std::make_shared<Estado>())
{
    Estado *e = m_estado.get();
    e->familia = exportacao;
    e->pastaHistorico = Historico::PastaHistorico(pastaAno);
    e->temporaria = QDir(e->pastaHistorico).filePath(QStringLiteral(".nova-") + QUuid::createUuid().toString(QUuid::Id128));
    for (const QString &n : nomes)
        e->nomes.insert(n.toUpper(), n);
    if (!QDir().mkpath(e->temporaria))
        return; // nothing followed: the files are read back, where a failure is told
    // Weak because Estado owns the watcher and the watcher owns this function: a shared pointer
    // here would keep all three alive forever.
    const std::weak_ptr<Estado> fraco = m_estado;
    e->acompanha = std::make_unique<AcompanhaPasta>(
        pastaArquivos, [fraco](const QString &arquivo) -> std::unique_ptr<LeitorGravacao> {
            const std::shared_ptr<Estado> e = fraco.lock();
            if (!e)
                return nullptr;
            // A file that is not part of the export gives an empty name and is not followed.
            const QString nome = e->nomes.value(arquivo.toUpper());
            if (nome.isEmpty())
                return nullptr;
            auto f = std::make_shared<Fluxo>();
            {
                std::lock_guard<std::mutex> t(e->mutex);
                if (e->parado)
                    return nullptr;
                // The sequence keeps two writings of one name apart, as in ".1-EMPENHO.txt.gz" and
                // ".2-EMPENHO.txt.gz". The leading dot sets them apart from the delivered
                // "EMPENHO.txt.gz", and registra clears what is left by it.
                f->copia = QDir(e->temporaria).filePath(QStringLiteral(".%1-%2.gz").arg(++e->sequencia).arg(nome));
                e->ultimos.insert(nome.toUpper(), f);
                e->todos.push_back(f);
                // The thread holds its own reference to the flow, which thus outlives the reader
                // and the writer.
                f->linha = std::thread([f, familia = e->familia, nome]() { f->copiaDaFila(familia, nome); });
            }
            return std::make_unique<LeitorCopia>(f);
        });
}

// The threads must be joined before the folder goes and before their Fluxo is destroyed, since
// destroying a joinable std::thread ends the program. After a delivery was recorded with these
// copies the folder has been renamed and there is nothing to remove.
CopiasNaGravacao::~CopiasNaGravacao()
{
    if (!m_estado->terminado)
        m_estado->termina();
    QDir(m_estado->temporaria).removeRecursively();
}

QString Entrega::alvo() const
{
    return grupo.isEmpty() ? QStringLiteral("entidade %1").arg(entidade) : QStringLiteral("grupo %1").arg(grupo);
}

// The order decides: a delivery not verified says so whatever its counts, and errors hide the
// warnings.
QString Entrega::situacao() const
{
    if (!verificada)
        return QStringLiteral("gerada, sem verificação");
    if (erros > 0)
        return QStringLiteral("com erros na verificação (%1)")
            .arg(FormataContagem(erros, QStringLiteral("erro"), QStringLiteral("erros")));
    if (avisos > 0)
        return QStringLiteral("verificada (%1)").arg(FormataContagem(avisos, QStringLiteral("aviso"), QStringLiteral("avisos")));
    return QStringLiteral("verificada");
}

QString Entrega::periodo() const
{
    // A bimestre of 0 means a period without one, shown by its end alone.
    if (bimestre > 0)
        return QStringLiteral("%1º bimestre (%2 a %3)").arg(bimestre).arg(FormataData(inicio), FormataData(fim));
    return QStringLiteral("até %1").arg(FormataData(fim));
}

// Creates the folder, the database and the tables as needed, and throws when one of them cannot be
// made.
Historico::Historico(const QString &pastaAno) : m_pasta(PastaHistorico(pastaAno))
{
    if (!QDir().mkpath(m_pasta))
        falha(QStringLiteral("Não foi possível criar a pasta do histórico de entregas: %1").arg(QDir::toNativeSeparators(m_pasta)));
    const QByteArray arquivo = QFile::encodeName(QDir(m_pasta).filePath(QStringLiteral("entregas.db")));
    if (sqlite3_open_v2(arquivo.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // SQLite may give a handle even when the opening fails: the message is read from it first,
        // then it is closed.
        const QString erro = m_db ? erroDb(m_db) : QString();
        sqlite3_close(m_db);
        m_db = nullptr;
        falha(QStringLiteral("Não foi possível abrir o histórico de entregas %1: %2")
                  .arg(QDir::toNativeSeparators(QString::fromLocal8Bit(arquivo)), erro));
    }
    // Set before the first command, so that even the schema waits up to 30 seconds for another
    // user's lock instead of failing at once.
    sqlite3_busy_timeout(m_db, kEsperaMs);
    executa("PRAGMA journal_mode=DELETE");
    // SQLite keeps this per connection and off by default; without it the REFERENCES in the schema
    // would not be enforced.
    executa("PRAGMA foreign_keys=ON");
    executa(kEsquema);
}

Historico::~Historico()
{
    sqlite3_close(m_db);
}

QString Historico::PastaDoAno()
{
    return DiretorioPorCodigo(QStringLiteral("D"));
}

// Used both here and by CopiasNaGravacao, so the two agree on the folder, a condition for registra
// to take the copies.
QString Historico::PastaHistorico(const QString &pastaAno)
{
    return QDir(QDir::fromNativeSeparators(pastaAno)).filePath(QStringLiteral("RADIV_HISTORICO"));
}

void Historico::executa(const char *sql)
{
    char *erro = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &erro) != SQLITE_OK) {
        const QString t = QString::fromUtf8(erro ? erro : "");
        // The message belongs to SQLite: it is copied into t, then released before the throw.
        sqlite3_free(erro);
        falha(QStringLiteral("Histórico de entregas: %1").arg(t));
    }
}

// Copies first, then records. Files of `nomes` absent from the folder are skipped, and `relidos`
// receives the names that had to be read back. The result is `e` with its number and files filled
// in; on failure it throws, leaving neither row nor folder.
Entrega Historico::registra(Entrega e, const QString &pastaArquivos, const QStringList &nomes,
                            const QHash<QString, std::pair<qint64, qint64>> &achadosPorArquivo,
                            CopiasNaGravacao *gravadas, QStringList *relidos)
{
    const QDir saida(pastaArquivos);
    QString temporaria;
    QHash<QString, std::shared_ptr<Fluxo>> vistos;
    if (gravadas && QDir::cleanPath(QFileInfo(gravadas->m_estado->pastaHistorico).absoluteFilePath())
                        == QDir::cleanPath(QFileInfo(m_pasta).absoluteFilePath())
        && QFileInfo(gravadas->m_estado->temporaria).isDir()) {
        // The copies made as the files were written are already in the history's folder.
        gravadas->m_estado->termina();
        // No copying thread runs after termina, so the flows are read from here on without their
        // mutexes.
        temporaria = gravadas->m_estado->temporaria;
        vistos = gravadas->m_estado->ultimos;
    } else {
        temporaria = QDir(m_pasta).filePath(QStringLiteral(".nova-") + QUuid::createUuid().toString(QUuid::Id128));
        QDir().mkpath(temporaria);
    }
    // Removes the folder on the way out. It is declared before `copias` so that it is destroyed
    // after it: the futures of std::async wait for their threads, which therefore no longer write
    // there.
    struct Limpa {
        QString pasta;
        ~Limpa()
        {
            if (!pasta.isEmpty())
                QDir(pasta).removeRecursively();
        }
    } limpa{temporaria};

    e.arquivos.clear();
    const QStringList presentes = saida.entryList(QDir::Files);
    // A file seen whole as it was written is taken as it was copied then; the others are
    // read back, each on a thread of its own; all gathered in the export's order.
    std::vector<std::future<ArquivoEntregue>> copias;
    for (const QString &nome : nomes) {
        QString achado;
        for (const QString &p : presentes)
            if (p.compare(nome, Qt::CaseInsensitive) == 0)
                achado = p;
        if (achado.isEmpty())
            continue;
        const QString destino = QDir(temporaria).filePath(nome + QStringLiteral(".gz"));
        const std::shared_ptr<Fluxo> visto = vistos.value(nome.toUpper());
        // `arquivo` is set only for a copy that was completed. A size different from the file's
        // now means it changed afterwards, and such a file is read back, as is one whose copy
        // cannot be renamed.
        if (visto && visto->arquivo && visto->arquivo->tamanho == QFileInfo(saida.filePath(achado)).size()
            && QFile::rename(visto->copia, destino)) {
            // An already fulfilled promise puts the ready copies in the same list as those being
            // read, which keeps the order of `nomes`.
            std::promise<ArquivoEntregue> pronto;
            pronto.set_value(*visto->arquivo);
            copias.push_back(pronto.get_future());
            continue;
        }
        if (relidos)
            relidos->append(nome);
        copias.push_back(std::async(std::launch::async, copia, e.exportacao, nome, saida.filePath(achado), destino));
    }
    // All results are collected before the first failure is thrown, so no copy is still running by
    // then.
    std::exception_ptr falhou;
    for (auto &f : copias) {
        try {
            ArquivoEntregue a = f.get();
            // Keyed by the name in upper case; a file without findings gets 0 and 0.
            const auto contagem = achadosPorArquivo.value(a.nome.toUpper());
            a.erros = contagem.first;
            a.avisos = contagem.second;
            e.arquivos.append(a);
        } catch (...) {
            if (!falhou)
                falhou = std::current_exception();
        }
    }
    if (falhou)
        std::rethrow_exception(falhou);
    // The copies of files written but not delivered (discarded, or written again).
    for (const QString &resto : QDir(temporaria).entryList({QStringLiteral(".*.gz")}, QDir::Files | QDir::Hidden))
        QFile::remove(QDir(temporaria).filePath(resto));

    // IMMEDIATE takes the write lock here, so waiting for another user happens before anything is
    // inserted.
    executa("BEGIN IMMEDIATE");
    try {
        Comando ins(m_db, "INSERT INTO entrega (exportacao, entidade, grupo, ano, bimestre, inicio, fim, momento, versao,"
                          " pasta, verificada, erros, avisos) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)");
        ins.texto(1, e.exportacao).texto(2, e.entidade).texto(3, e.grupo).texto(4, e.ano).inteiro(5, e.bimestre)
            .texto(6, e.inicio.toString(Qt::ISODate)).texto(7, e.fim.toString(Qt::ISODate))
            .texto(8, e.momento.toString(Qt::ISODate)).texto(9, e.versao).texto(10, e.pasta)
            .inteiro(11, e.verificada ? 1 : 0).inteiro(12, e.erros).inteiro(13, e.avisos);
        ins.passo();
        // `numero` is an INTEGER PRIMARY KEY, the same as the rowid SQLite returns.
        e.numero = sqlite3_last_insert_rowid(m_db);
        for (const ArquivoEntregue &a : std::as_const(e.arquivos)) {
            Comando arq(m_db, "INSERT INTO arquivo (entrega, nome, tamanho, sha256, registros, somas, erros, avisos)"
                              " VALUES (?,?,?,?,?,?,?,?)");
            arq.inteiro(1, e.numero).texto(2, a.nome).inteiro(3, a.tamanho).texto(4, a.sha256).inteiro(5, a.registros)
                .texto(6, a.somas).inteiro(7, a.erros).inteiro(8, a.avisos);
            arq.passo();
        }
        // A rolled back insert gives its number back, so the next delivery can meet a folder of
        // the same name.
        const QString destino = pastaEntrega(e.numero);
        QDir(destino).removeRecursively(); // left by a delivery whose record was not committed
        // Renamed before the COMMIT: if either fails the rows are undone, so a committed delivery
        // has had its copies put in place.
        if (!QDir().rename(temporaria, destino))
            falha(QStringLiteral("Não foi possível gravar as cópias em %1.").arg(QDir::toNativeSeparators(destino)));
        limpa.pasta = destino; // removed again unless the record is committed
        executa("COMMIT");
        limpa.pasta.clear();
    } catch (...) {
        // Called directly and not through executa, whose exception would replace the one being
        // handled.
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    return e;
}

// `onde` enters the SQL as it stands, so values belong in `valores`, bound in order to its
// question marks. An empty `onde` gives all the deliveries.
QList<Entrega> Historico::consulta(const QString &onde, const QList<QString> &valores) const
{
    const QByteArray sql = (QStringLiteral("SELECT numero, exportacao, entidade, grupo, ano, bimestre, inicio, fim, momento,"
                                           " versao, pasta, verificada, erros, avisos FROM entrega ")
                            + onde + QStringLiteral(" ORDER BY numero DESC"))
                               .toUtf8();
    QList<Entrega> r;
    Comando c(m_db, sql.constData());
    for (int i = 0; i < valores.size(); ++i)
        c.texto(i + 1, valores.at(i));
    while (c.passo()) {
        Entrega e;
        e.numero = c.numero(0);
        e.exportacao = c.coluna(1);
        e.entidade = c.coluna(2);
        e.grupo = c.coluna(3);
        e.ano = c.coluna(4);
        e.bimestre = int(c.numero(5));
        e.inicio = QDate::fromString(c.coluna(6), Qt::ISODate);
        e.fim = QDate::fromString(c.coluna(7), Qt::ISODate);
        e.momento = QDateTime::fromString(c.coluna(8), Qt::ISODate);
        e.versao = c.coluna(9);
        e.pasta = c.coluna(10);
        e.verificada = c.numero(11) != 0;
        e.erros = c.numero(12);
        e.avisos = c.numero(13);
        r.append(e);
    }
    for (Entrega &e : r) {
        // The rowid follows the order of insertion, so the files come back in the export's order.
        Comando a(m_db, "SELECT nome, tamanho, sha256, registros, somas, erros, avisos FROM arquivo WHERE entrega = ?"
                        " ORDER BY rowid");
        a.inteiro(1, e.numero);
        while (a.passo())
            e.arquivos.append({a.coluna(0), a.numero(1), a.coluna(2), a.numero(3), a.coluna(4), a.numero(5), a.numero(6)});
    }
    return r;
}

QList<Entrega> Historico::entregas() const
{
    return consulta(QString(), {});
}

std::optional<Entrega> Historico::entrega(qint64 numero) const
{
    // Bound as text; SQLite turns it into a number to compare it with an INTEGER column.
    const QList<Entrega> r = consulta(QStringLiteral("WHERE numero = ?"), {QString::number(numero)});
    if (r.isEmpty())
        return std::nullopt;
    return r.first();
}

// The latest delivery of the same export, entity, group and year with a lower number. One not yet
// recorded has number 0, replaced by the largest qint64, so the newest match is found.
std::optional<Entrega> Historico::anterior(const Entrega &e) const
{
    const QList<Entrega> r = consulta(
        QStringLiteral("WHERE exportacao = ? AND COALESCE(entidade,'') = ? AND COALESCE(grupo,'') = ? AND ano = ?"
                       " AND numero < ?"),
        {e.exportacao, e.entidade, e.grupo, e.ano, QString::number(e.numero ? e.numero : std::numeric_limits<qint64>::max())});
    if (r.isEmpty())
        return std::nullopt;
    return r.first();
}

QString Historico::pastaEntrega(qint64 numero) const
{
    return QDir(m_pasta).filePath(nomePasta(numero));
}

qint64 Historico::tamanho() const
{
    qint64 t = 0;
    // Counts the database as well as the copies; Hidden brings in the names that begin with a dot.
    QDirIterator it(m_pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        t += it.fileInfo().size();
    }
    return t;
}

bool HistoricoLigado()
{
    // Any value but N, in either letter case and with spaces around it, leaves the history on.
    return IniParametros().le(QStringLiteral("TCERS"), QStringLiteral("HISTORICO")).trimmed().toUpper() != QLatin1String("N");
}

} // namespace historico
