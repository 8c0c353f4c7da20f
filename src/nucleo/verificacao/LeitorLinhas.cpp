#include "verificacao/LeitorLinhas.h"
#include "TrataErros.h"

#include "funcoes.h"

#include <cstring>

namespace verificacao {

namespace {
constexpr qsizetype kBloco = 1 << 20;
} // namespace

LeitorLinhas::LeitorLinhas(const QString &caminho) : m_arquivo(caminho)
{
    if (!m_arquivo.open(QIODevice::ReadOnly))
        throw ErroArquivo(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(caminho, TextoErroArquivo(m_arquivo)));
    m_tamanho = m_arquivo.size();
    m_buffer.resize(kBloco);
}

// Moves what is left to the front and reads one more block after it (the buffer grows
// when a single line is longer than what it holds). False at the end of the file.
bool LeitorLinhas::enche()
{
    if (m_fim)
        return false;
    const qsizetype resto = m_fimDados - m_inicio;
    if (m_inicio > 0 && resto > 0)
        std::memmove(m_buffer.data(), m_buffer.constData() + m_inicio, size_t(resto));
    m_inicio = 0;
    m_fimDados = resto;
    if (m_buffer.size() - m_fimDados < kBloco)
        m_buffer.resize(m_fimDados + kBloco);
    const qint64 lidos = m_arquivo.read(m_buffer.data() + m_fimDados, m_buffer.size() - m_fimDados);
    if (lidos < 0)
        throw ErroArquivo(
            QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(m_arquivo.fileName(), TextoErroArquivo(m_arquivo)));
    if (lidos == 0)
        m_fim = true;
    m_fimDados += lidos;
    return lidos > 0;
}

bool LeitorLinhas::proxima(QByteArrayView &linha, Fim &fim)
{
    qsizetype busca = m_inicio;
    for (;;) {
        const char *d = m_buffer.constData();
        const void *nl = busca < m_fimDados ? std::memchr(d + busca, '\n', size_t(m_fimDados - busca)) : nullptr;
        if (nl) {
            const qsizetype posicao = static_cast<const char *>(nl) - d;
            qsizetype fimLinha = posicao;
            fim = Fim::Lf;
            if (fimLinha > m_inicio && d[fimLinha - 1] == '\r') {
                --fimLinha;
                fim = Fim::CrLf;
            }
            linha = QByteArrayView(d + m_inicio, fimLinha - m_inicio);
            m_inicio = posicao + 1;
            ++m_numero;
            return true;
        }
        const qsizetype jaVisto = m_fimDados - m_inicio;
        if (!enche()) {
            if (m_inicio >= m_fimDados)
                return false;
            linha = QByteArrayView(m_buffer.constData() + m_inicio, m_fimDados - m_inicio);
            fim = Fim::Nenhum;
            m_inicio = m_fimDados;
            ++m_numero;
            return true;
        }
        busca = m_inicio + jaVisto;
    }
}

} // namespace verificacao
