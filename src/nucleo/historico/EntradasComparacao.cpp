/*
 * Sorts one side's entries in blocks and gives them back merged in key order, from memory while
 * the shared budget lasts and through one temporary file past it. adiciona fills m_atual, cresce
 * taking the memory and fechaBloco ending a full block. Then termina, called once, turns blocks
 * and runs into sources on a heap, and proxima draws from it until it returns false. Nothing may
 * be added after termina, since the sources point into the blocks.
 */
#include "historico/EntradasComparacao.h"

#include <QDir>
#include <algorithm>
#include <stdexcept>

namespace historico::comparacao {

void EntradasOrdenadas::termina()
{
    std::sort(m_atual.begin(), m_atual.end(), antes);
    if (!m_atual.empty())
        m_blocos.push_back(std::move(m_atual));
    m_atual = {};
    for (const std::vector<Entrada> &b : m_blocos)
        m_fontes.push_back({b.data(), b.data() + b.size(), {}, 0, 0});
    for (const auto &[inicio, quantas] : m_corridas) {
        Fonte f;
        f.proxima = inicio;
        f.resta = quantas;
        m_fontes.push_back(std::move(f));
    }
    for (size_t i = 0; i < m_fontes.size(); ++i) {
        // A run starts with p and fim both null, so this loads its first part.
        if (m_fontes[i].p == m_fontes[i].fim && !recarrega(m_fontes[i]))
            continue;
        m_heap.push_back(int(i));
    }
    std::make_heap(m_heap.begin(), m_heap.end(), depois());
}

bool EntradasOrdenadas::proxima(Entrada &e)
{
    if (m_heap.empty())
        return false;
    // The source leaves the heap before its p moves, since the heap is ordered by the entry p
    // points at.
    std::pop_heap(m_heap.begin(), m_heap.end(), depois());
    Fonte &f = m_fontes[size_t(m_heap.back())];
    e = *f.p++;
    if (f.p == f.fim && !recarrega(f))
        m_heap.pop_back();
    else
        std::push_heap(m_heap.begin(), m_heap.end(), depois());
    return true;
}

void EntradasOrdenadas::cresce()
{
    // The first block grows with its file (most files are small); later ones are whole.
    const size_t atual = m_atual.capacity();
    // With the default limits the first block grows 256, 512 ... 65536 entries; at 32 bytes each a
    // whole block takes 2 MiB, and the 32 MiB budget holds 16.
    const size_t nova = m_blocos.empty() && m_corridas.empty() ? qMin(qMax<size_t>(atual * 2, 256), m_bloco) : m_bloco;
    const qint64 bytes = qint64(nova - atual) * qint64(sizeof(Entrada));
    if (m_orcamento.reserva(bytes))
        m_reservado += bytes;
    else
        m_alem = true;
    m_atual.reserve(nova);
}

void EntradasOrdenadas::fechaBloco()
{
    std::sort(m_atual.begin(), m_atual.end(), antes);
    // m_alem stays set, so once the budget is passed each further full block is tried on disk
    // first.
    if (!m_alem || !gravaCorrida()) {
        m_blocos.push_back(std::move(m_atual));
        m_atual = {};
        return;
    }
    // The capacity stays, so the next block reuses this memory without asking the budget again.
    m_atual.clear();
}

bool EntradasOrdenadas::gravaCorrida()
{
    if (m_semDisco)
        return false;
    if (!m_arquivo) {
        // Qt names no folder when the temporary one does not exist: never the root.
        const QString pasta = QDir::tempPath();
        if (pasta.isEmpty()) {
            m_semDisco = true;
            return false;
        }
        m_arquivo = std::make_unique<QTemporaryFile>(pasta + QStringLiteral("/radiv-comparacao-XXXXXX"));
        if (!m_arquivo->open()) {
            m_arquivo.reset();
            m_semDisco = true;
            return false;
        }
    }
    const qint64 bytes = qint64(m_atual.size() * sizeof(Entrada));
    // Flushed here so that a full disk shows while the block is still in memory and can be kept
    // there.
    if (!m_arquivo->seek(m_gravadas * qint64(sizeof(Entrada)))
        || m_arquivo->write(reinterpret_cast<const char *>(m_atual.data()), bytes) != bytes
        || !m_arquivo->flush()) {
        m_semDisco = true; // the runs written before stay good
        return false;
    }
    m_corridas.push_back({m_gravadas, qint64(m_atual.size())});
    m_gravadas += qint64(m_atual.size());
    return true;
}

bool EntradasOrdenadas::recarrega(Fonte &f)
{
    if (f.resta == 0)
        return false;
    // At most 4096 entries (128 KiB) of a run are in memory at a time. The runs share one file,
    // hence the seek before each read.
    const qint64 n = qMin<qint64>(f.resta, qMin<qint64>(qint64(m_bloco), 4096));
    f.lidas.resize(size_t(n));
    const qint64 bytes = n * qint64(sizeof(Entrada));
    if (!m_arquivo->seek(f.proxima * qint64(sizeof(Entrada)))
        || m_arquivo->read(reinterpret_cast<char *>(f.lidas.data()), bytes) != bytes)
        throw std::runtime_error(QStringLiteral("Não foi possível ler o arquivo temporário %1 da comparação.")
                                     .arg(QDir::toNativeSeparators(m_arquivo->fileName()))
                                     .toStdString());
    f.proxima += n;
    f.resta -= n;
    f.p = f.lidas.data();
    f.fim = f.p + n;
    return true;
}

} // namespace historico::comparacao
