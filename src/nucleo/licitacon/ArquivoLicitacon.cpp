/*
 * Builds the text records of an export and stores them behind a header that states the file's line
 * count. RegistroLicitacon collects one record in a buffer: inicia empties it, the field calls
 * append to it and linha hands it out. ArquivoLicitacon encodes such lines and, while the header
 * is unwritten, keeps them in a temporary file. fecha then writes the header, copies the waiting
 * lines after it and commits; without fecha no file appears under the final name.
 */
#include "licitacon/ArquivoLicitacon.h"
#include "banco/TrataErros.h"

#include "texto/CodificacaoAnsi.h"
#include "exportacao/ErroGravacao.h"
#include "banco/funcoes.h"
#include "exportacao/LeitorGravacao.h"
#include "licitacon/CamposLicitacon.h"
#include "licitacon/LayoutLicitacon.h"

#include <cstring>

namespace licitacon {

namespace {
const QByteArray kFimLinha = QByteArrayLiteral("\r\n");
const QChar kSeparador = QLatin1Char('|');
} // namespace

RegistroLicitacon::RegistroLicitacon(const fb::Leitura &consulta) : m_consulta(consulta) {}

int RegistroLicitacon::indice(const char *nome) const
{
    // Compares addresses, not text. The same name at two addresses only costs a second entry, but
    // a buffer reused for another name would get the earlier column's position, so callers must
    // pass string literals.
    for (const auto &par : m_indices)
        if (par.first == nome)
            return par.second;
    const int i = m_consulta.indice(QLatin1String(nome));
    if (i < 0)
        throw std::logic_error(std::string("coluna ausente na consulta: ") + nome);
    m_indices.emplace_back(nome, i);
    return i;
}

QString RegistroLicitacon::texto(const char *nome) const
{
    return m_consulta.texto(indice(nome));
}

QVariant RegistroLicitacon::valorColuna(const char *nome) const
{
    return m_consulta.valor(indice(nome));
}

// The court's reader splits lines on CR LF and fields on "|": inside a value a line
// break, a tab or a "|" becomes a blank, so a value typed on two lines (or holding the
// separator) stays one field of one record. Every other character goes as it is.
void RegistroLicitacon::campo(const QString &texto)
{
    // Only the text just added is cleaned; scanning from the start would blank the separators of
    // the earlier fields. "a|b" becomes "a b", and a CR LF pair becomes two blanks.
    const qsizetype inicio = m_linha.size();
    m_linha += texto;
    for (qsizetype i = inicio; i < m_linha.size(); ++i) {
        const char16_t c = m_linha.at(i).unicode();
        if (c == u'\r' || c == u'\n' || c == u'\t' || c == u'|')
            m_linha[i] = QLatin1Char(' ');
    }
    m_linha += kSeparador;
}

void RegistroLicitacon::coluna(const char *nome)
{
    campo(texto(nome));
}

void RegistroLicitacon::data(const char *nome)
{
    campo(TextoData(valorColuna(nome)));
}

void RegistroLicitacon::valor(const char *nome)
{
    campo(TextoValor(valorColuna(nome)));
}

void RegistroLicitacon::digitos(const char *nome, int n)
{
    campo(ZerosEsquerdaNum(texto(nome), n));
}

void RegistroLicitacon::somenteNumeros(const char *nome)
{
    campo(SomenteNumeros(texto(nome)));
}

void RegistroLicitacon::limpo(const char *nome)
{
    campo(RemoveEspeciais(texto(nome)));
}

void RegistroLicitacon::aparado(const char *nome)
{
    campo(Apara(texto(nome)));
}

void RegistroLicitacon::constante(const QString &texto)
{
    campo(texto);
}

void RegistroLicitacon::escreve(const QList<CampoLC> &campos)
{
    for (const CampoLC &c : campos) {
        switch (c.escrita) {
        case EscritaLC::Coluna:
            coluna(c.nome);
            break;
        case EscritaLC::Data:
            data(c.nome);
            break;
        case EscritaLC::Valor:
            valor(c.nome);
            break;
        case EscritaLC::Digitos:
            digitos(c.nome, c.n);
            break;
        case EscritaLC::SomenteNumeros:
            somenteNumeros(c.nome);
            break;
        case EscritaLC::Limpo:
            limpo(c.nome);
            break;
        case EscritaLC::Aparado:
            aparado(c.nome);
            break;
        case EscritaLC::Constante: // the layout's literals hold no separator
            m_linha += QLatin1String(c.valor);
            m_linha += kSeparador;
            break;
        case EscritaLC::Vazio:
            m_linha += kSeparador;
            break;
        case EscritaLC::Calculado:
            // The function reads the row through texto and valorColuna, and its result passes
            // through campo, so it may contain separators or line breaks.
            campo(c.calculo(*this));
            break;
        }
    }
}

void RegistroLicitacon::vazio(int quantos)
{
    for (int i = 0; i < quantos; ++i)
        m_linha += kSeparador;
}

void RegistroLicitacon::inicia()
{
    // The column positions in m_indices stay, so each name is looked up once per statement and not
    // once per row.
    m_linha.clear();
}

// SemSeparador shortens the buffer itself, so call this once per record: with an empty last field,
// "a||" gives "a|" the first time and "a" the second.
QString RegistroLicitacon::linha(FimRegistro fim)
{
    // The last character is the separator this record added after its last field.
    if (fim == FimRegistro::SemSeparador && m_linha.endsWith(kSeparador))
        m_linha.chop(1);
    return m_linha;
}

ArquivoLicitacon::ArquivoLicitacon(const QString &caminho, const QString &cabecalho)
    : m_caminho(caminho), m_cabecalho(cabecalho), m_arquivo(caminho)
{
    if (!m_arquivo.open(QIODevice::WriteOnly))
        throw ErroArquivo(
            QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(caminho, TextoErroArquivo(m_arquivo)));
    m_leitor = LeitorDaGravacao(caminho);
}

// Defined here because the header only forward-declares LeitorGravacao, and unique_ptr needs the
// complete type to delete it.
ArquivoLicitacon::~ArquivoLicitacon() = default;

void ArquivoLicitacon::grava(QFileDevice &destino, const QByteArray &bytes)
{
    // Catches both a short write and the -1 of a failed one.
    if (destino.write(bytes) != bytes.size())
        throw ErroArquivo(MensagemErroGravacao(m_caminho, destino.errorString()));
    // Only bytes bound for the final file are counted and shown to the reader. Waiting records
    // pass through here twice, first to the temporary file and then from it, and would otherwise
    // count double. The empty check also protects back(), which needs at least one byte.
    if (&destino == &m_arquivo && !bytes.isEmpty()) {
        m_quebras += bytes.count('\n');
        m_ultimo = bytes.back();
        if (m_leitor)
            m_leitor->Bytes(bytes);
    }
}

void ArquivoLicitacon::escreveCabecalho(qint64 contagem)
{
    // The extra one is the header line itself: 3 records give 4.
    grava(m_arquivo, ParaAnsi(m_cabecalho + QString::number(contagem + 1)) + kFimLinha);
    m_cabecalhoEscrito = true;
}

// Call it at most once and before the first escreve: each call writes a header line, and records
// already waiting would end up after those written directly.
void ArquivoLicitacon::defineContagem(qint64 contagem)
{
    escreveCabecalho(contagem);
}

void ArquivoLicitacon::escreve(const QString &linha)
{
    const QByteArray bytes = ParaAnsi(linha) + kFimLinha;
    ++m_registros;
    if (m_cabecalhoEscrito) {
        grava(m_arquivo, bytes);
        return;
    }
    // Created with the first waiting record, so an export without rows needs no temporary file.
    if (!m_espera) {
        m_espera = std::make_unique<QTemporaryFile>();
        if (!m_espera->open())
            throw ErroArquivo(QStringLiteral("Não foi possível criar um arquivo temporário para %1: %2")
                                  .arg(m_caminho, TextoErroArquivo(*m_espera)));
    }
    grava(*m_espera, bytes);
}

void ArquivoLicitacon::fecha()
{
    // With no records the header still goes out, with a count of 1.
    if (!m_cabecalhoEscrito)
        escreveCabecalho(m_registros);
    if (m_espera) {
        // Sends the buffered bytes to disk and rewinds, so that the copy starts at the first
        // record.
        if (!m_espera->flush() || !m_espera->seek(0))
            throw ErroArquivo(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                                  .arg(m_caminho, TextoErroArquivo(*m_espera)));
        while (!m_espera->atEnd()) {
            // Blocks of 1 MiB keep memory use flat. The bytes are already encoded and carry their
            // line ends, so a block may stop in the middle of a line.
            const QByteArray bloco = m_espera->read(1 << 20);
            // Nothing read before the end means a read error; without this test the loop would
            // never finish.
            if (bloco.isEmpty())
                throw ErroArquivo(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                                      .arg(m_caminho, TextoErroArquivo(*m_espera)));
            grava(m_arquivo, bloco);
        }
        m_espera.reset();
    }
    // commit gives the file its final name, and it also fails if an earlier write did. The reader
    // is told of completion only after it succeeds.
    if (!m_arquivo.flush() || !m_arquivo.commit())
        throw ErroArquivo(MensagemErroGravacao(m_caminho, m_arquivo.errorString()));
    if (m_leitor)
        m_leitor->Concluido();
    m_leitor.reset();
}

} // namespace licitacon
