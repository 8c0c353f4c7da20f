#include "LayoutSiapc.h"

#include "texto/CodificacaoAnsi.h"
#include "banco/funcoes.h"
#include "siapc/CamposSiapc.h"

#include <QVarLengthArray>
#include <charconv>
#include <cstring>
#include <stdexcept>

int LayoutSiapc::largura() const
{
    int n = 0;
    for (const CampoSiapc &c : m_campos)
        n += c.largura;
    return n;
}

namespace {
int colunasDoTipo(TipoCampo tipo)
{
    switch (tipo) {
    case TipoCampo::Zeros:
    case TipoCampo::Brancos:
    case TipoCampo::Fixo:
        return 0;
    case TipoCampo::Recurso:
        return 3;
    case TipoCampo::ChaveEmpenho:
        return 2;
    default:
        return 1;
    }
}

// The bytes of each field are appended in place: every row of every court file passes
// here, so no field makes a string of its own. Each helper gives the same bytes as the
// field kind of the same name in CamposSiapc (characters are bytes in Windows-1252).

// Numeric code: the digits of `texto`, zeros on the left to n, the rightmost n, in d[0..n).
void digitos(char *d, QByteArrayView texto, int n)
{
    int k = n;
    for (qsizetype i = texto.size() - 1; i >= 0 && k > 0; --i)
        if (texto[i] >= '0' && texto[i] <= '9')
            d[--k] = texto[i];
    std::memset(d, '0', size_t(k));
}

void poeDigitos(QByteArray &saida, QByteArrayView texto, int n)
{
    if (n <= 0)
        return;
    const qsizetype inicio = saida.size();
    saida.resize(inicio + n);
    digitos(saida.data() + inicio, texto, n);
}

// Fixed text: the first n bytes, blanks after. The five bytes Windows-1252 leaves
// unassigned are written "?", as the text conversion writes them.
void poeTexto(QByteArray &saida, QByteArrayView texto, int n)
{
    if (n <= 0)
        return;
    const qsizetype inicio = saida.size();
    saida.resize(inicio + n);
    char *d = saida.data() + inicio;
    const qsizetype k = qMin<qsizetype>(texto.size(), n);
    for (qsizetype i = 0; i < k; ++i) {
        const auto b = static_cast<unsigned char>(texto[i]);
        d[i] = (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) ? '?' : texto[i];
    }
    std::memset(d + k, ' ', size_t(n - k));
}

// Amount: the digits of the absolute value in hundredths, as a numeric code of width n.
void poeValor(QByteArray &saida, const Decimal &valor, int n)
{
    char digitos[24];
    const auto fim = std::to_chars(digitos, digitos + sizeof digitos, valor.comEscala(2).abs().valor()).ptr;
    poeDigitos(saida, QByteArrayView(digitos, fim - digitos), n);
}

// ddmmyyyy of a date within the years 0-9999.
void poeDDMMAAAA(char (&d)[8], int dia, int mes, int ano)
{
    const int partes[] = {dia / 10, dia % 10, mes / 10, mes % 10, ano / 1000, ano / 100 % 10, ano / 10 % 10, ano % 10};
    for (int i = 0; i < 8; ++i)
        d[i] = char('0' + partes[i]);
}

void poeValorComSinal(QByteArray &saida, const Decimal &valor, int n)
{
    if (valor.ehNegativo()) {
        saida += '-';
        poeValor(saida, valor, n - 1);
    } else {
        poeValor(saida, valor, n);
    }
}

// The day zero of the date arithmetic, written for a null date.
const QDate kDataZero(1899, 12, 30);
} // namespace

void AnexaValor(QByteArray &saida, const Decimal &valor, int largura)
{
    poeValor(saida, valor, largura);
}

void AnexaValorComSinal(QByteArray &saida, const Decimal &valor, int largura)
{
    poeValorComSinal(saida, valor, largura);
}

LinhaCalculada::LinhaCalculada(const LayoutSiapc &layout)
{
    nome = QStringLiteral("Registro");
    QStringList nomes;
    for (const CampoSiapc &c : layout.campos())
        if (colunasDoTipo(c.tipo) == 1 && coluna(c.fonte) < 0) {
            m_fontes.append(c.fonte);
            nomes.append(QString::fromLatin1(c.fonte));
        }
    m_celulas.resize(m_fontes.size());
    defineColunas(nomes);
}

int LinhaCalculada::coluna(const char *fonte) const
{
    for (int i = 0; i < m_fontes.size(); ++i)
        if (m_fontes.at(i) == fonte || std::strcmp(m_fontes.at(i), fonte) == 0)
            return i;
    return -1;
}

void LinhaCalculada::poe(const char *fonte, const QString &texto)
{
    const int i = coluna(fonte);
    if (i < 0)
        throw std::logic_error(std::string("Coluna ausente do layout: ") + fonte);
    m_celulas[i].ehValor = false;
    m_celulas[i].texto = ParaAnsi(texto);
}

void LinhaCalculada::poe(const char *fonte, const Decimal &valor)
{
    const int i = coluna(fonte);
    if (i < 0)
        throw std::logic_error(std::string("Coluna ausente do layout: ") + fonte);
    m_celulas[i].ehValor = true;
    m_celulas[i].valor = valor;
}

fb::ColunaBruta LinhaCalculada::bruta(int i) const
{
    fb::ColunaBruta b;
    const Celula &c = m_celulas.at(i);
    if (c.ehValor) {
        b.tipo = fb::ColunaBruta::Inteiro;
        b.inteiro = c.valor.valor();
        b.escala = c.valor.escala();
    } else {
        b.tipo = fb::ColunaBruta::Texto;
        b.bytes = c.texto.constData();
        b.tamanho = int(c.texto.size());
    }
    return b;
}

QVariant LinhaCalculada::celula(int i) const
{
    const Celula &c = m_celulas.at(i);
    return c.ehValor ? QVariant::fromValue(c.valor) : QVariant(DeAnsi(c.texto));
}

RegistroSiapc::RegistroSiapc(const LayoutSiapc &layout, const fb::Leitura &consulta,
                             const ParametrosCampos &parametros)
    : m_consulta(consulta), m_parametros(parametros), m_rubZeros(ParaAnsi(parametros.PARAM_RUBZEROS)), m_ano(ParaAnsi(parametros.ANO)),
      m_recursoPorVinculo(parametros.PARAM_SIAPC == QLatin1String("V")), m_largura(layout.largura())
{
    for (const CampoSiapc &c : layout.campos()) {
        Vinculo v{c, {-1, -1, -1}, {}};
        const int n = colunasDoTipo(c.tipo);
        const QStringList nomes = n ? QString::fromLatin1(c.fonte ? c.fonte : "").split(QLatin1Char(',')) : QStringList();
        if (nomes.size() != n)
            throw std::logic_error(QStringLiteral("Campo do layout com %1 coluna(s) em vez de %2: %3")
                                       .arg(nomes.size()).arg(n).arg(QString::fromLatin1(c.fonte))
                                       .toStdString());
        for (int i = 0; i < n; ++i) {
            v.colunas[i] = consulta.indice(nomes.at(i).trimmed());
            if (v.colunas[i] < 0)
                throw std::logic_error(QStringLiteral("Coluna %1 ausente da consulta").arg(nomes.at(i)).toStdString());
        }
        if (c.tipo == TipoCampo::Zeros)
            v.constante = ParaAnsi(CampoZeros(c.largura));
        else if (c.tipo == TipoCampo::Brancos)
            v.constante = ParaAnsi(CampoBrancos(c.largura));
        else if (c.tipo == TipoCampo::Fixo)
            v.constante = ParaAnsi(CampoTexto(QString::fromLatin1(c.fonte), c.largura));
        m_vinculos.append(v);
    }
}

void RegistroSiapc::monta(QByteArray &saida) const
{
    saida.reserve(saida.size() + m_largura);
    for (const Vinculo &v : m_vinculos)
        montaCampo(v, saida);
}

QString RegistroSiapc::monta() const
{
    QByteArray bytes;
    monta(bytes);
    return DeAnsi(bytes);
}

// The text of a column as the file's bytes: the row's own bytes when the column is
// Windows-1252 text, else its text converted.
QByteArrayView RegistroSiapc::textoBytes(int coluna, QByteArray &temporario) const
{
    const fb::ColunaBruta b = m_consulta.bruta(coluna);
    if (b.tipo == fb::ColunaBruta::Nula)
        return {};
    if (b.tipo == fb::ColunaBruta::Texto)
        return QByteArrayView(b.bytes, b.tamanho);
    temporario = ParaAnsi(m_consulta.texto(coluna));
    return temporario;
}

// The text of the field's i-th column with the field's adjustment applied.
QString RegistroSiapc::texto(const Vinculo &v, int i) const
{
    const int coluna = v.colunas[i];
    const fb::ColunaBruta b = m_consulta.bruta(coluna);
    QString t;
    if (b.tipo == fb::ColunaBruta::Texto)
        t = DeAnsi(QByteArray::fromRawData(b.bytes, b.tamanho));
    else if (b.tipo != fb::ColunaBruta::Nula)
        t = m_consulta.texto(coluna);
    return v.campo.ajuste ? v.campo.ajuste(t) : t;
}

Decimal RegistroSiapc::decimal(int coluna) const
{
    const fb::ColunaBruta b = m_consulta.bruta(coluna);
    if (b.tipo == fb::ColunaBruta::Nula)
        return Decimal();
    if (b.tipo == fb::ColunaBruta::Inteiro)
        return Decimal(b.inteiro, b.escala);
    return m_consulta.decimal(coluna);
}

// ddmmyyyy of a date column; a null date is day zero, 30 December 1899.
QByteArrayView RegistroSiapc::dataBytes(int coluna, char (&ddmmaaaa)[8], QByteArray &temporario) const
{
    const fb::ColunaBruta b = m_consulta.bruta(coluna);
    QDate data;
    if (b.tipo == fb::ColunaBruta::Data)
        data = QDate(b.ano, b.mes, b.dia);
    else if (b.tipo != fb::ColunaBruta::Nula)
        data = m_consulta.data(coluna);
    if (!data.isValid())
        data = kDataZero;
    if (data.year() < 0 || data.year() > 9999) {
        temporario = ParaAnsi(DataDDMMAAAA(data));
        return temporario;
    }
    poeDDMMAAAA(ddmmaaaa, data.day(), data.month(), data.year());
    return QByteArrayView(ddmmaaaa, 8);
}

void RegistroSiapc::montaCampo(const Vinculo &v, QByteArray &saida) const
{
    const CampoSiapc &c = v.campo;
    const int n = c.largura;
    if (c.calcula) {
        c.calcula(m_consulta, v.colunas[0], n, saida);
        return;
    }
    QByteArray temporarios[3];
    // A column's text as bytes; through the field's adjustment when it has one.
    auto bytes = [&](int i) -> QByteArrayView {
        if (c.ajuste) {
            temporarios[i] = ParaAnsi(texto(v, i));
            return temporarios[i];
        }
        return textoBytes(v.colunas[i], temporarios[i]);
    };
    switch (c.tipo) {
    case TipoCampo::Zeros:
    case TipoCampo::Brancos:
    case TipoCampo::Fixo:
        saida += v.constante;
        return;
    case TipoCampo::Codigo:
        poeDigitos(saida, bytes(0), n);
        return;
    case TipoCampo::AnoUso: {
        const QByteArrayView ano = bytes(0);
        if (QByteArrayView(ano).trimmed().isEmpty())
            poeDigitos(saida, m_ano, n);
        else
            poeDigitos(saida, ano, n);
        return;
    }
    case TipoCampo::Texto:
        poeTexto(saida, bytes(0), n);
        return;
    case TipoCampo::Descricao:
        CampoDescricaoAnsi(saida, bytes(0), n);
        return;
    case TipoCampo::DataCodigo:
    case TipoCampo::DataTexto: {
        char ddmmaaaa[8];
        const QByteArrayView data = dataBytes(v.colunas[0], ddmmaaaa, temporarios[0]);
        if (c.tipo == TipoCampo::DataCodigo)
            poeDigitos(saida, data, n);
        else
            poeTexto(saida, data, n);
        return;
    }
    case TipoCampo::Valor:
        poeValor(saida, decimal(v.colunas[0]), n);
        return;
    case TipoCampo::ValorComSinal:
        poeValorComSinal(saida, decimal(v.colunas[0]), n);
        return;
    case TipoCampo::Sinal:
        saida += decimal(v.colunas[0]).ehNegativo() ? '-' : '+';
        return;
    case TipoCampo::Elemento: {
        // PARAM_RUBZEROS in front, cut to 15, as a 15-digit code.
        QVarLengthArray<char, 64> elemento(m_rubZeros.cbegin(), m_rubZeros.cend());
        const QByteArrayView rubrica = bytes(0);
        elemento.append(rubrica.data(), rubrica.size());
        poeDigitos(saida, QByteArrayView(elemento.constData(), qMin<qsizetype>(elemento.size(), 15)), 15);
        return;
    }
    case TipoCampo::Recurso: {
        // PARAM_SIAPC "V": the third character of VINGRUPO and VINCODIGO; else the source column.
        if (!m_recursoPorVinculo) {
            poeDigitos(saida, bytes(2), 4);
            return;
        }
        const QByteArrayView grupo = bytes(0);
        const QByteArrayView vinculo = bytes(1);
        QVarLengthArray<char, 64> codigo;
        if (grupo.size() > 2)
            codigo.append(grupo[2]);
        codigo.append(vinculo.data(), vinculo.size());
        poeDigitos(saida, QByteArrayView(codigo.constData(), codigo.size()), 4);
        return;
    }
    case TipoCampo::ChaveEmpenho: {
        // "000", the year as it stands, NEMPG to six digits, fitted to the width so a
        // year of another length cannot shift the record.
        const QByteArrayView ano = bytes(0);
        QVarLengthArray<char, 64> chave;
        chave.append("000", 3);
        chave.append(ano.data(), ano.size());
        chave.resize(chave.size() + 6);
        digitos(chave.end() - 6, bytes(1), 6);
        poeTexto(saida, QByteArrayView(chave.constData(), chave.size()), n);
        return;
    }
    }
    saida += ParaAnsi(CampoBrancos(n));
}
