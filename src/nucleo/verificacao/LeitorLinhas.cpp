#include "verificacao/LeitorLinhas.h"
#include "banco/TrataErros.h"

#include "banco/funcoes.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace verificacao {

namespace {
constexpr qsizetype kBloco = 1 << 20;

QString oQueE(mode_t modo)
{
    if (S_ISDIR(modo))
        return QStringLiteral("uma pasta");
    if (S_ISFIFO(modo))
        return QStringLiteral("um FIFO (pipe nomeado)");
    if (S_ISCHR(modo) || S_ISBLK(modo))
        return QStringLiteral("um dispositivo");
    if (S_ISSOCK(modo))
        return QStringLiteral("um soquete");
    return QStringLiteral("um arquivo especial");
}
} // namespace

LeitorLinhas::LeitorLinhas(const QString &caminho) : m_arquivo(caminho)
{
    // Non-blocking, so that a FIFO does not wait for a writer before it is refused.
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw ErroArquivo(
            QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(caminho, TraduzErroSistema(QString::fromLocal8Bit(std::strerror(errno)))));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const QString o = oQueE(st.st_mode);
        ::close(fd);
        throw ErroArquivo(QStringLiteral("O arquivo %1 não é um arquivo comum (é %2): não foi lido.").arg(caminho, o));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!m_arquivo.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw ErroArquivo(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(caminho, TextoErroArquivo(m_arquivo)));
    }
    m_tamanho = st.st_size;
    m_buffer.resize(kBloco);
}

LeitorLinhas::LeitorLinhas(const QString &nome, std::function<qint64(char *, qint64)> le)
    : m_arquivo(nome), m_fonte(std::move(le))
{
    m_buffer.resize(kBloco);
}

qint64 LeitorLinhas::le(char *destino, qint64 n)
{
    if (m_fonte) {
        const qint64 lidos = m_fonte(destino, n);
        m_tamanho += lidos;
        return lidos;
    }
    return m_arquivo.read(destino, n);
}

// Moves what is left to the front and reads one more block after it. What is left is
// never more than a line within the limit, so the buffer stays under a block and the
// limit. False at the end of the file.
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
    const qint64 lidos = le(m_buffer.data() + m_fimDados, m_buffer.size() - m_fimDados);
    if (lidos < 0)
        throw ErroArquivo(
            QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(m_arquivo.fileName(), TextoErroArquivo(m_arquivo)));
    if (lidos == 0)
        m_fim = true;
    m_fimDados += lidos;
    return lidos > 0;
}

// A line past the limit with no LF in the buffer: keeps its first kLimiteLinha bytes in
// m_longa and reads on, block by block, until its LF or the end of the file, counting it.
bool LeitorLinhas::descartaAteFim(Fim &fim)
{
    m_longa = QByteArray(m_buffer.constData() + m_inicio, kLimiteLinha);
    m_comprimento = m_fimDados - m_inicio;
    char ultimo = m_buffer.at(m_fimDados - 1);
    m_inicio = m_fimDados = 0;
    for (;;) {
        if (m_fim)
            break;
        const qint64 lidos = le(m_buffer.data(), kBloco);
        if (lidos < 0)
            throw ErroArquivo(
                QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(m_arquivo.fileName(), TextoErroArquivo(m_arquivo)));
        if (lidos == 0) {
            m_fim = true;
            break;
        }
        m_fimDados = lidos;
        const void *nl = std::memchr(m_buffer.constData(), '\n', size_t(lidos));
        if (nl) {
            const qsizetype posicao = static_cast<const char *>(nl) - m_buffer.constData();
            if (posicao > 0)
                ultimo = m_buffer.at(posicao - 1);
            m_comprimento += posicao;
            m_inicio = posicao + 1;
            fim = Fim::Lf;
            if (ultimo == '\r') {
                --m_comprimento;
                fim = Fim::CrLf;
            }
            return true;
        }
        m_comprimento += lidos;
        ultimo = m_buffer.at(lidos - 1);
    }
    m_inicio = m_fimDados = 0;
    fim = Fim::Nenhum;
    return true;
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
            m_comprimento = fimLinha - m_inicio;
            linha = QByteArrayView(d + m_inicio, std::min(m_comprimento, qint64(kLimiteLinha)));
            m_inicio = posicao + 1;
            ++m_numero;
            return true;
        }
        const qsizetype jaVisto = m_fimDados - m_inicio;
        if (jaVisto > kLimiteLinha) {
            // Past the limit (a CR at its end included) with no end in sight.
            descartaAteFim(fim);
            linha = QByteArrayView(m_longa);
            ++m_numero;
            return true;
        }
        if (!enche()) {
            if (m_inicio >= m_fimDados)
                return false;
            m_comprimento = m_fimDados - m_inicio;
            linha = QByteArrayView(m_buffer.constData() + m_inicio, std::min(m_comprimento, qint64(kLimiteLinha)));
            fim = Fim::Nenhum;
            m_inicio = m_fimDados;
            ++m_numero;
            return true;
        }
        busca = m_inicio + jaVisto;
    }
}

} // namespace verificacao
