#pragma once
// A statement's GROUP BY done by the program: the rows of the statement without it are read
// to the end, ordered as the engine orders the groups (each key column ascending, nulls
// first, integers and dates by value, text by its bytes without its trailing blanks: what
// the engine does for a column in a binary collation), and the rows of one group summed in one
// column. Memory stays bounded: past a limit the rows are sorted in runs written to
// temporary files and merged. The result is read as a cursor, with the columns of the
// statement read.
#include "firebird/Firebird.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <memory>
#include <vector>

namespace fb {
class Conexao;
}

class LinhasAgrupadas : public fb::Leitura {
public:
    // The first `chaves` columns are the group's keys; column `soma` (an integer or a
    // decimal) is summed. `limiteMemoria`: the bytes of rows held before a run is written;
    // the runs are read back through buffers sharing as many bytes.
    LinhasAgrupadas(int chaves, int soma, qint64 limiteMemoria = 8LL << 20);
    ~LinhasAgrupadas() override;

    // Reads every row of `ds` (standing on its first row) and stands on the first group.
    // False, with nothing kept, when a column holds a value of a type the program does not
    // order as the engine (the caller then uses the engine's GROUP BY).
    bool le(fb::Leitura &ds);
    // How many runs went to temporary files (0 when everything fitted in memory).
    int lotesGravados() const { return m_lotesGravados; }

    bool ativa() const override { return m_ativa; }
    bool fim() const override { return m_fim; }
    bool vazia() const override { return m_vazia; }
    void proxima() override;
    fb::ColunaBruta bruta(int i) const override;

protected:
    QVariant celula(int i) const override;

private:
    struct Fonte;
    void gravaLote(bool ultimo);
    void posicionaAtual();

    int m_chaves;
    int m_soma;
    qint64 m_limite;
    int m_colunas = 0;
    bool m_ativa = false;
    bool m_fim = true;
    bool m_vazia = true;
    int m_lotesGravados = 0;
    // The rows read and not yet in a run: their bytes, one after the other, and where each starts.
    QByteArray m_bytes;
    std::vector<quint32> m_inicios;
    std::vector<std::unique_ptr<Fonte>> m_fontes; // the sorted runs being merged
    std::vector<Fonte *> m_heap;                  // those not at their end, by their current rows
    QByteArray m_atual;                           // the current group's row
    std::vector<int> m_posicoes;                  // where each column of it starts
};

// The text columns `colunas` ("TABLE.COLUMN", a view's column followed to its table's) are
// each in a character set whose bytes the attachment of character set `charset` receives
// unchanged, one byte a character, in its binary collation: the engine orders them by their
// bytes, as LinhasAgrupadas does. False when any is not, or cannot be found.
bool OrdemBinaria(fb::Conexao &conexao, const QStringList &colunas, const QString &charset);
