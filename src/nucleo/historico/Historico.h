#pragma once
// The history of deliveries: every run that writes the court's files is recorded in a
// small SQLite database in the year's data folder (the folder of "TCERSPARAM.ini"), with
// a compressed copy of each file, so that a later delivery can be compared with it even
// when the output folder has been emptied or reused.
//
//     <year folder>/RADIV_HISTORICO/entregas.db
//     <year folder>/RADIV_HISTORICO/entrega-000007/EMPENHO.txt.gz ...
//
// Two users of a shared folder: the database keeps its rollback journal (WAL needs shared
// memory, which network shares do not give), waits for the other's lock, and each
// delivery is one transaction; its copies are written first into a folder of its own and
// renamed to the delivery's number inside that transaction.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

struct sqlite3;

namespace historico {

class CopiasNaGravacao;

struct ArquivoEntregue {
    QString nome;
    qint64 tamanho = 0;
    QString sha256;     // hex
    qint64 registros = 0;
    QString somas;      // "VADEM=1234.56;VAPAG=..." the sums of its amount fields
    qint64 erros = 0, avisos = 0;
};

struct Entrega {
    qint64 numero = 0;
    QString exportacao;      // "SIAPC" or "LICITACON"
    QString entidade, grupo; // one of them
    QString ano;
    int bimestre = 0;        // SIAPC; 0 for LICITACON
    QDate inicio, fim;
    QDateTime momento;
    QString versao;
    QString pasta;           // the output folder of the run
    bool verificada = false; // the files were checked
    qint64 erros = 0, avisos = 0;
    QList<ArquivoEntregue> arquivos;

    // "entidade 1", "grupo 2"
    QString alvo() const;
    // "gerada", "com erros na verificação (3 erros)"
    QString situacao() const;
    // "1º bimestre (01/01/2026 a 28/02/2026)", "até 31/03/2026"
    QString periodo() const;
};

class Historico {
public:
    // The history of the year folder `pastaAno` (created on first use). Throws
    // std::runtime_error with a message for the user when it cannot be opened.
    explicit Historico(const QString &pastaAno);
    ~Historico();
    Historico(const Historico &) = delete;
    Historico &operator=(const Historico &) = delete;

    // The installation's year folder (code "D").
    static QString PastaDoAno();
    // The history's folder inside `pastaAno`.
    static QString PastaHistorico(const QString &pastaAno);

    QString pasta() const { return m_pasta; }
    // Records `e` with the files `nomes` found in `pastaArquivos` (their statistics and
    // compressed copies); the findings per file from `achadosPorArquivo` (upper-case name
    // -> errors, warnings). Returns it with its number. With `gravadas` (of this history),
    // the files it saw written whole are taken from it and only the others read back
    // (their names added to `relidos`).
    Entrega registra(Entrega e, const QString &pastaArquivos, const QStringList &nomes,
                     const QHash<QString, std::pair<qint64, qint64>> &achadosPorArquivo,
                     CopiasNaGravacao *gravadas = nullptr, QStringList *relidos = nullptr);
    // Newest first.
    QList<Entrega> entregas() const;
    std::optional<Entrega> entrega(qint64 numero) const;
    // The newest delivery before `e` of the same export, entity or group and year.
    std::optional<Entrega> anterior(const Entrega &e) const;
    // The folder of a delivery's copies.
    QString pastaEntrega(qint64 numero) const;
    // The bytes of the history (database and copies).
    qint64 tamanho() const;

private:
    void executa(const char *sql);
    QList<Entrega> consulta(const QString &onde, const QList<QString> &valores) const;

    QString m_pasta;
    sqlite3 *m_db = nullptr;
};

// The files `nomes` of the export `exportacao` ("SIAPC", "LICITACON") that the run writes
// in `pastaArquivos`, followed from the bytes their writers write (LeitorGravacao.h) while
// it lives: each file's size, SHA-256, records and sums, and its compressed copy in a
// temporary folder of the history of `pastaAno`, made on a thread of its own through a
// short queue, so that recording the run reads none of them back. Destroyed without being
// handed to Historico::registra (a run cancelled or failed), its threads end and its copies
// are removed.
class CopiasNaGravacao {
public:
    CopiasNaGravacao(const QString &pastaAno, const QString &pastaArquivos, const QString &exportacao,
                     const QStringList &nomes);
    ~CopiasNaGravacao();
    CopiasNaGravacao(const CopiasNaGravacao &) = delete;
    CopiasNaGravacao &operator=(const CopiasNaGravacao &) = delete;

private:
    friend class Historico;
    struct Estado;
    std::shared_ptr<Estado> m_estado;
};

// Whether runs are recorded: "HISTORICO" of section "TCERS" of "TCERSPARAM.ini" is not "N".
bool HistoricoLigado();

} // namespace historico
