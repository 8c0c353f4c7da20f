#include "ArquivoSiapc.h"

#include "CodificacaoAnsi.h"
#include "exportacao/ErroGravacao.h"
#include "funcoes.h"
#include "siapc/CamposSiapc.h"

ArquivoSiapc::ArquivoSiapc(const QString &caminho) : m_arquivo(caminho)
{
    if (!m_arquivo.open(QIODevice::WriteOnly))
        throw ErroArquivo(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(caminho, m_arquivo.errorString()));
}

// Not committed: QSaveFile discards the temporary file.
ArquivoSiapc::~ArquivoSiapc() = default;

void ArquivoSiapc::escreve(const QByteArray &bytes)
{
    if (m_arquivo.write(bytes) != bytes.size())
        throw ErroArquivo(MensagemErroGravacao(caminho(), m_arquivo.errorString()));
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
    if (!m_arquivo.isOpen())
        return;
    const bool ok = m_arquivo.flush();
    const QString erro = m_arquivo.errorString();
    if (!ok) {
        m_arquivo.cancelWriting();
        throw ErroArquivo(MensagemErroGravacao(caminho(), erro));
    }
    if (!m_arquivo.commit())
        throw ErroArquivo(MensagemErroGravacao(caminho(), m_arquivo.errorString()));
}
