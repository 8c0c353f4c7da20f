/*
 * Streams a file's records to disk through a memory buffer. The line writers and the trailer all
 * pass through escreve, which updates the line state and appends the bytes; descarrega moves them
 * to the temporary file and then to the optional reader. The trailer must come after the last
 * record, and fecha last of all.
 */
#include "ArquivoSiapc.h"
#include "banco/TrataErros.h"

#include "texto/CodificacaoAnsi.h"
#include "exportacao/ErroGravacao.h"
#include "banco/funcoes.h"
#include "exportacao/LeitorGravacao.h"
#include "siapc/CamposSiapc.h"

namespace {
constexpr qsizetype kBloco = 64 * 1024;
}

ArquivoSiapc::ArquivoSiapc(const QString &caminho) : m_arquivo(caminho)
{
    m_pendente.reserve(2 * kBloco);
    if (!m_arquivo.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw ErroArquivo(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(caminho, TextoErroArquivo(m_arquivo)));
    m_leitor = LeitorDaGravacao(caminho);
}

// Not committed: QSaveFile discards the temporary file.
ArquivoSiapc::~ArquivoSiapc() = default;

void ArquivoSiapc::escreve(const QByteArray &bytes)
{
    // back() below needs at least one byte.
    if (bytes.isEmpty())
        return;
    m_quebras += bytes.count('\n');
    m_ultimo = bytes.back();
    m_pendente.append(bytes);
    if (m_pendente.size() >= kBloco)
        descarrega(false);
}

void ArquivoSiapc::descarrega(bool tudo)
{
    // With 150000 bytes pending, 131072 (two blocks) go out and 18928 wait for the next call.
    const qsizetype n = tudo ? m_pendente.size() : m_pendente.size() - m_pendente.size() % kBloco;
    if (n == 0)
        return;
    if (m_arquivo.write(m_pendente.constData(), n) != n)
        throw ErroArquivo(MensagemErroGravacao(caminho(), m_arquivo.errorString()));
    // The reader gets bytes only once the file has accepted them, and before remove shifts the
    // buffer.
    if (m_leitor)
        m_leitor->Bytes(QByteArrayView(m_pendente.constData(), n));
    m_pendente.remove(0, n);
}

void ArquivoSiapc::escreveLinha(const QString &registro)
{
    escreve(ParaAnsi(registro));
    escreve(QByteArrayLiteral("\r\n"));
}

void ArquivoSiapc::escreveLinhaBytes(const QByteArray &registro)
{
    escreve(registro);
    escreve(QByteArrayLiteral("\r\n"));
}

void ArquivoSiapc::escreveFinalizador(qint64 registros)
{
    escreve(ParaAnsi(FinalizadorSiapc(registros)));
}

void ArquivoSiapc::fecha()
{
    // commit closes the file, so a repeated call ends here.
    if (!m_arquivo.isOpen())
        return;
    // The file is unbuffered: the last bytes go out here, and a failure leaves the
    // temporary file to the destructor, which discards it.
    descarrega(true);
    if (!m_arquivo.commit())
        throw ErroArquivo(MensagemErroGravacao(caminho(), m_arquivo.errorString()));
    if (m_leitor)
        m_leitor->Concluido();
    m_leitor.reset();
}
