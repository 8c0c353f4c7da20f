#include "historico/Historico.h"

#include "texto/FormatosExibicao.h"
#include "texto/configuracao.h"
#include "historico/Comparacao.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <sqlite3.h>
#include <future>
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
        if (sqlite3_prepare_v2(db, sql, -1, &m_st, nullptr) != SQLITE_OK)
            falha(QStringLiteral("Histórico de entregas: %1").arg(erroDb(db)));
    }
    ~Comando() { sqlite3_finalize(m_st); }
    Comando &texto(int i, const QString &v)
    {
        const QByteArray b = v.toUtf8();
        sqlite3_bind_text(m_st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Comando &inteiro(int i, qint64 v)
    {
        sqlite3_bind_int64(m_st, i, v);
        return *this;
    }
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
    return QStringLiteral("entrega-%1").arg(numero, 6, 10, QLatin1Char('0'));
}

// The file's statistics and its compressed copy `destino`, in one pass.
ArquivoEntregue copia(const QString &familia, const QString &nome, const QString &origem, const QString &destino)
{
    QFile f(origem);
    if (!f.open(QIODevice::ReadOnly))
        falha(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(QDir::toNativeSeparators(origem), f.errorString()));
    // The fastest level: the copies cost a fraction of the run, at about a fifth of the size.
    gzFile gz = gzopen(QFile::encodeName(destino).constData(), "wb1");
    if (!gz)
        falha(QStringLiteral("Não foi possível gravar a cópia %1.").arg(QDir::toNativeSeparators(destino)));
    QCryptographicHash sha(QCryptographicHash::Sha256);
    SomadorArquivo somador(familia, nome);
    ArquivoEntregue a;
    a.nome = nome;
    bool ok = true;
    // In blocks: the block to the copy and the hash as it is, its lines to the sums (a
    // line cut by the block's end waits for the rest).
    QByteArray bloco, resto;
    const auto linhas = [&](QByteArrayView dados, bool fim) {
        qsizetype inicio = 0;
        for (qsizetype k = 0; k < dados.size(); ++k)
            if (dados[k] == '\n') {
                QByteArrayView l = dados.sliced(inicio, k - inicio);
                if (l.endsWith('\r'))
                    l.chop(1);
                somador.linha(l);
                inicio = k + 1;
            }
        if (fim && inicio < dados.size())
            somador.linha(dados.sliced(inicio));
        return inicio;
    };
    while (!f.atEnd()) {
        bloco = f.read(1 << 20);
        if (bloco.isEmpty())
            break;
        a.tamanho += bloco.size();
        sha.addData(bloco);
        if (gzwrite(gz, bloco.constData(), unsigned(bloco.size())) != int(bloco.size()))
            ok = false;
        resto += bloco;
        resto.remove(0, linhas(resto, false));
    }
    linhas(resto, true);
    if (gzclose(gz) != Z_OK || !ok)
        falha(QStringLiteral("Não foi possível gravar a cópia %1.").arg(QDir::toNativeSeparators(destino)));
    a.sha256 = QString::fromLatin1(sha.result().toHex());
    a.registros = somador.registros();
    a.somas = somador.somas();
    return a;
}
} // namespace

QString Entrega::alvo() const
{
    return grupo.isEmpty() ? QStringLiteral("entidade %1").arg(entidade) : QStringLiteral("grupo %1").arg(grupo);
}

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
    if (bimestre > 0)
        return QStringLiteral("%1º bimestre (%2 a %3)").arg(bimestre).arg(FormataData(inicio), FormataData(fim));
    return QStringLiteral("até %1").arg(FormataData(fim));
}

Historico::Historico(const QString &pastaAno) : m_pasta(PastaHistorico(pastaAno))
{
    if (!QDir().mkpath(m_pasta))
        falha(QStringLiteral("Não foi possível criar a pasta do histórico de entregas: %1").arg(QDir::toNativeSeparators(m_pasta)));
    const QByteArray arquivo = QFile::encodeName(QDir(m_pasta).filePath(QStringLiteral("entregas.db")));
    if (sqlite3_open_v2(arquivo.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        const QString erro = m_db ? erroDb(m_db) : QString();
        sqlite3_close(m_db);
        m_db = nullptr;
        falha(QStringLiteral("Não foi possível abrir o histórico de entregas %1: %2")
                  .arg(QDir::toNativeSeparators(QString::fromLocal8Bit(arquivo)), erro));
    }
    sqlite3_busy_timeout(m_db, kEsperaMs);
    executa("PRAGMA journal_mode=DELETE");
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

QString Historico::PastaHistorico(const QString &pastaAno)
{
    return QDir(QDir::fromNativeSeparators(pastaAno)).filePath(QStringLiteral("RADIV_HISTORICO"));
}

void Historico::executa(const char *sql)
{
    char *erro = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &erro) != SQLITE_OK) {
        const QString t = QString::fromUtf8(erro ? erro : "");
        sqlite3_free(erro);
        falha(QStringLiteral("Histórico de entregas: %1").arg(t));
    }
}

Entrega Historico::registra(Entrega e, const QString &pastaArquivos, const QStringList &nomes,
                            const QHash<QString, std::pair<qint64, qint64>> &achadosPorArquivo)
{
    const QDir saida(pastaArquivos);
    const QString temporaria = QDir(m_pasta).filePath(QStringLiteral(".nova-") + QUuid::createUuid().toString(QUuid::Id128));
    QDir().mkpath(temporaria);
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
    // The files copied at once, each on a thread of its own, gathered in the export's order.
    std::vector<std::future<ArquivoEntregue>> copias;
    for (const QString &nome : nomes) {
        QString achado;
        for (const QString &p : presentes)
            if (p.compare(nome, Qt::CaseInsensitive) == 0)
                achado = p;
        if (achado.isEmpty())
            continue;
        copias.push_back(std::async(std::launch::async, copia, e.exportacao, nome, saida.filePath(achado),
                                    QDir(temporaria).filePath(nome + QStringLiteral(".gz"))));
    }
    std::exception_ptr falhou;
    for (auto &f : copias) {
        try {
            ArquivoEntregue a = f.get();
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

    executa("BEGIN IMMEDIATE");
    try {
        Comando ins(m_db, "INSERT INTO entrega (exportacao, entidade, grupo, ano, bimestre, inicio, fim, momento, versao,"
                          " pasta, verificada, erros, avisos) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)");
        ins.texto(1, e.exportacao).texto(2, e.entidade).texto(3, e.grupo).texto(4, e.ano).inteiro(5, e.bimestre)
            .texto(6, e.inicio.toString(Qt::ISODate)).texto(7, e.fim.toString(Qt::ISODate))
            .texto(8, e.momento.toString(Qt::ISODate)).texto(9, e.versao).texto(10, e.pasta)
            .inteiro(11, e.verificada ? 1 : 0).inteiro(12, e.erros).inteiro(13, e.avisos);
        ins.passo();
        e.numero = sqlite3_last_insert_rowid(m_db);
        for (const ArquivoEntregue &a : std::as_const(e.arquivos)) {
            Comando arq(m_db, "INSERT INTO arquivo (entrega, nome, tamanho, sha256, registros, somas, erros, avisos)"
                              " VALUES (?,?,?,?,?,?,?,?)");
            arq.inteiro(1, e.numero).texto(2, a.nome).inteiro(3, a.tamanho).texto(4, a.sha256).inteiro(5, a.registros)
                .texto(6, a.somas).inteiro(7, a.erros).inteiro(8, a.avisos);
            arq.passo();
        }
        const QString destino = pastaEntrega(e.numero);
        QDir(destino).removeRecursively(); // left by a delivery whose record was not committed
        if (!QDir().rename(temporaria, destino))
            falha(QStringLiteral("Não foi possível gravar as cópias em %1.").arg(QDir::toNativeSeparators(destino)));
        limpa.pasta = destino; // removed again unless the record is committed
        executa("COMMIT");
        limpa.pasta.clear();
    } catch (...) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    return e;
}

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
    const QList<Entrega> r = consulta(QStringLiteral("WHERE numero = ?"), {QString::number(numero)});
    if (r.isEmpty())
        return std::nullopt;
    return r.first();
}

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
    QDirIterator it(m_pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        t += it.fileInfo().size();
    }
    return t;
}

bool HistoricoLigado()
{
    return IniParametros().le(QStringLiteral("TCERS"), QStringLiteral("HISTORICO")).trimmed().toUpper() != QLatin1String("N");
}

} // namespace historico
