#pragma once
// The delivery comparison's records as its sort sees them, and the sort itself: bounded by a
// budget the files compared at once share, past which sorted runs go to a temporary file.
#include <QTemporaryFile>
#include <QtGlobal>
#include <atomic>
#include <memory>
#include <utility>
#include <vector>

namespace historico::comparacao {

// One record as the sort sees it.
struct Entrada {
    quint64 chave;     // the hash of its key (with the date when the key holds it)
    quint64 registro;  // the hash of the fields compared
    quint64 principal; // the hash of its key without the date
    qint32 linha;      // 1-based line in the file
    qint32 data;       // yyyymmdd, 0 when not dated
};

inline bool antes(const Entrada &a, const Entrada &b)
{
    return a.chave != b.chave ? a.chave < b.chave : a.linha < b.linha;
}

// A record left without a partner of the same key.
struct Solta {
    quint64 principal;
    qint32 linha;
    qint32 data;
};

// The memory the entries of the files compared at once may hold, shared between them.
class Orcamento {
public:
    explicit Orcamento(qint64 bytes) : m_livre(bytes) {}
    bool reserva(qint64 n)
    {
        qint64 livre = m_livre.load();
        while (livre >= n)
            if (m_livre.compare_exchange_weak(livre, livre - n))
                return true;
        return false;
    }
    void devolve(qint64 n) { m_livre += n; }

private:
    std::atomic<qint64> m_livre;
};

// One side's entries given back in key order. Blocks of `bloco` entries are sorted as
// they fill and kept while the shared budget allows; past it each further block goes to a
// temporary file as a sorted run, its memory reused, and the runs are merged at the end.
class EntradasOrdenadas {
public:
    EntradasOrdenadas(Orcamento &orcamento, qint64 bloco) : m_orcamento(orcamento), m_bloco(size_t(qMax<qint64>(bloco, 1))) {}
    ~EntradasOrdenadas() { m_orcamento.devolve(m_reservado); }
    EntradasOrdenadas(const EntradasOrdenadas &) = delete;
    EntradasOrdenadas &operator=(const EntradasOrdenadas &) = delete;

    void adiciona(const Entrada &e)
    {
        if (m_atual.size() == m_bloco)
            fechaBloco();
        if (m_atual.size() == m_atual.capacity())
            cresce();
        m_atual.push_back(e);
    }

    // After the last entry.
    void termina();

    // The next entry in key order; false after the last.
    bool proxima(Entrada &e);

private:
    struct Fonte {
        const Entrada *p = nullptr, *fim = nullptr; // the entries at hand
        std::vector<Entrada> lidas;                  // a run on disk: its part read
        qint64 proxima = 0, resta = 0;               // its next entry in the file, the entries left there
    };
    // The heap's order: its top the smallest entry.
    struct Depois {
        const std::vector<Fonte> *fontes;
        bool operator()(int a, int b) const { return antes(*(*fontes)[size_t(b)].p, *(*fontes)[size_t(a)].p); }
    };
    Depois depois() const { return Depois{&m_fontes}; }

    void cresce();
    void fechaBloco();
    // The block written as a run; false when the temporary folder takes no file (no
    // room, no rights): the blocks then stay in memory, as the comparison did before.
    bool gravaCorrida();
    bool recarrega(Fonte &f);

    Orcamento &m_orcamento;
    const size_t m_bloco;
    qint64 m_reservado = 0; // taken from the budget
    bool m_alem = false;    // a block taken past it: the blocks go to disk
    bool m_semDisco = false;
    std::vector<Entrada> m_atual;
    std::vector<std::vector<Entrada>> m_blocos;
    std::unique_ptr<QTemporaryFile> m_arquivo;
    std::vector<std::pair<qint64, qint64>> m_corridas; // first entry, count
    qint64 m_gravadas = 0;
    std::vector<Fonte> m_fontes;
    std::vector<int> m_heap;
};

} // namespace historico::comparacao
