/*
 * Counts findings by file and rule while keeping the list short. adiciona updates the totals and
 * lists up to the limit, junta merges the counts of a separate collector, and fecha, called last,
 * reports what was left out.
 */
#include "verificacao/Coletor.h"

#include "verificacao/Regras.h"

namespace verificacao {

void Coletor::adiciona(Achado achado)
{
    if (achado.severidade == Severidade::Erro) {
        ++m_resultado.erros;
        if (!achado.arquivo.isEmpty() && !m_resultado.arquivosComErro.contains(achado.arquivo))
            m_resultado.arquivosComErro.append(achado.arquivo);
    } else {
        ++m_resultado.avisos;
    }
    const QString chave = achado.arquivo + QLatin1Char('\n') + achado.regra;
    auto it = m_indices.constFind(chave);
    if (it == m_indices.cend()) {
        it = m_indices.insert(chave, int(m_contagens.size()));
        m_contagens.append({achado.arquivo, achado.regra, 0});
    }
    const qint64 n = ++m_contagens[*it].achados;
    // A limit of zero or less lists everything. With a limit of 20, the 21st finding is counted
    // but not listed.
    if (m_limite <= 0 || n <= m_limite)
        m_resultado.achados.append(std::move(achado));
}

// Merges the counts per file and rule only: the totals, the list and arquivosComErro stay as they
// are. Must come before fecha, which works from the merged counts.
void Coletor::junta(const Coletor &outro)
{
    for (const Contagem &c : outro.m_contagens) {
        const QString chave = c.arquivo + QLatin1Char('\n') + c.regra;
        auto it = m_indices.constFind(chave);
        if (it == m_indices.cend()) {
            m_indices.insert(chave, int(m_contagens.size()));
            m_contagens.append(c);
        } else {
            m_contagens[*it].achados += c.achados;
        }
    }
}

// Call it once, since a second call would append the same summaries again. With 25 findings and a
// limit of 20 it reports 5; exactly 20 gives no summary.
void Coletor::fecha()
{
    if (m_limite <= 0)
        return;
    for (const Contagem &c : m_contagens) {
        if (c.achados <= m_limite)
            continue;
        const Regra &r = RegraDe(c.regra.toLatin1().constData());
        // Already counted: listed only.
        m_resultado.achados.append(NovoAchado(r.id, c.arquivo, 0, QString(),
                                              QStringLiteral("Mais %1 ocorrência(s) de \"%2\" neste arquivo, não listadas.")
                                                  .arg(c.achados - m_limite)
                                                  .arg(QString::fromUtf8(r.titulo))));
    }
}

} // namespace verificacao
