#pragma once
// Two deliveries of the same court files compared record by record. Each file's records
// are named by their key (KeysArquivo: the commitment key and date in EMPENHO, the
// allocation in BAL_DESP, the tender and contract keys in LICITACON ...); a record of the
// earlier delivery's period that changed, appeared or disappeared is listed with the
// fields that differ. Records dated after the earlier delivery's end are new movement:
// counted, not listed.
//
// Memory stays bounded: each side is streamed once into compact entries (a hash of the
// key, a hash of the record, its line), sorted in blocks that go to temporary files as
// sorted runs once the files compared at once hold their budget, merged back in key
// order, and only the records that differ are read again.
#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace historico {

// Where a delivery's files are read: a folder of court files, or a delivery of the
// history (its compressed copies). Files are opened with gzopen, which reads a plain
// file as it stands.
struct LadoComparacao {
    QString pasta;             // the folder of the files (plain or ".gz")
    QString descricao;         // "a entrega 3 (02/03/2026)", "a pasta /x/y"
    QDate inicio, fim;         // the period delivered; invalid: read from the files' headers
    QDate data;                // the day of the delivery (for the messages); may be invalid
    QString caminho(const QString &arquivo) const; // the file, plain or ".gz", in any letter case
};

enum class Situacao { Alterado, Incluido, Excluido };

struct DiferencaCampo {
    QString campo;    // "valor", "data", "credor" ...
    QString anterior; // as the user reads it ("1.200,00", "15/02/2026")
    QString novo;
};

struct DiferencaRegistro {
    QString arquivo;
    Situacao situacao = Situacao::Alterado;
    QString chave;        // "2026/000000123 de 15/02/2026"
    QString descricao;    // "O empenho 2026/000000123 de 15/02/2026"
    bool feminino = false;
    qint64 linhaAnterior = 0, linhaNova = 0; // 1-based lines in the files (0: none)
    QList<DiferencaCampo> campos;
};

struct ResumoArquivo {
    QString arquivo;
    qint64 registrosAnterior = 0, registrosNovo = 0;
    qint64 iguais = 0, alterados = 0, incluidos = 0, excluidos = 0;
    qint64 movimentoNovo = 0; // records dated after the earlier delivery's end
    bool faltaAnterior = false, faltaNovo = false;
    bool saldos = false;      // amounts at the period's end, not compared across periods
};

struct Comparacao {
    LadoComparacao anterior, nova;
    QList<ResumoArquivo> arquivos;
    QList<DiferencaRegistro> diferencas; // in the files' order, then the earlier file's lines
    bool temMudancas() const { return !diferencas.isEmpty(); }
};

// The memory the entries of all the files compared at once may hold, and the entries
// sorted at a time (32 bytes each); past the memory, sorted blocks go to temporary files.
struct LimitesComparacao {
    qint64 memoria = qint64(32) << 20;
    qint64 bloco = qint64(1) << 16;
};

// Compares every court file of `familia` ("SIAPC" or "LICITACON") found on either side.
Comparacao Compara(const LadoComparacao &anterior, const LadoComparacao &nova, const QString &familia,
                   const LimitesComparacao &limites = {});

// The names of the files of an export ("SIAPC", "LICITACON"), in the run's order.
QStringList ArquivosDaFamilia(const QString &familia);

// The family whose files are in `pasta` (plain or compressed): "SIAPC", "LICITACON" or empty.
QString FamiliaDaPasta(const QString &pasta);

// A court file's detail records counted and its amount fields summed, line by line (the
// lines without their CR LF, from the header on).
class SomadorArquivo {
public:
    SomadorArquivo(const QString &familia, const QString &arquivo);
    ~SomadorArquivo();
    void linha(QByteArrayView texto);
    qint64 registros() const { return m_registros; }
    // "VADEM=1234.56;..." in the order of the fields.
    QString somas() const;

private:
    struct Dados;
    Dados *m_d;
    qint64 m_linha = 0, m_registros = 0;
};

// One line for the log panel and the terminal:
// "O empenho 2026/000000123 de 15/02/2026, já enviado na entrega de 02/03/2026, mudou: valor 1.200,00 → 1.250,00"
QString TextoDiferenca(const DiferencaRegistro &d, const Comparacao &c);
// "EMPENHO.txt: 3 registros alterados, 1 incluído, 1 excluído; 2 de movimento novo (após 28/02/2026)"
QString TextoResumo(const ResumoArquivo &r, const Comparacao &c);
// The whole comparison as CSV (";", UTF-8): arquivo;situacao;chave;linha_anterior;linha_nova;campo;anterior;novo
QString CsvComparacao(const Comparacao &c);

} // namespace historico
