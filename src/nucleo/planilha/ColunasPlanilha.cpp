/*
 * Turns the two families' layouts into column lists and reads lines by them. ArquivosPlanilha
 * builds one ArquivoPlanilha per layout, and each column keeps the index of its layout field.
 * LeitorRegistro goes the other way: le() has divide() cut and check a line, then campo() fetches
 * each column's field by that index and the amount and date readers type it. SIAPC fields are
 * found by position, LICITACON fields by counting '|' separators. The pieces are views into the
 * caller's line, so they hold only as long as its buffer does.
 */
#include "planilha/ColunasPlanilha.h"

#include "CodificacaoAnsi.h"
#include "verificacao/ArquivosLicitacon.h"
#include "verificacao/ArquivosSiapc.h"
#include "verificacao/ValidaCampos.h"

namespace planilha {

namespace {
using licitacon::TipoCampoLC;
using verificacao::Familia;

// The sheet's name: the file's name without its extension.
QString aba(const QString &arquivo)
{
    const qsizetype ponto = arquivo.lastIndexOf(QLatin1Char('.'));
    // A name without a dot, or with its only dot in front, is kept whole.
    return ponto > 0 ? arquivo.left(ponto) : arquivo;
}

ArquivoPlanilha deSiapc(const verificacao::ArquivoSiapcLido &a, int indice)
{
    ArquivoPlanilha p{a.nome, aba(a.nome), Familia::Siapc, indice, {}};
    // i is the field's place in the layout, not the column's place in the table; the two drift
    // apart as soon as a field is skipped.
    for (int i = 0; i < a.campos.size(); ++i) {
        const verificacao::CampoLido &c = a.campos.at(i);
        switch (c.tipo) {
        case TipoCampo::Zeros:
        case TipoCampo::Brancos:
        case TipoCampo::Fixo:
            continue;
        case TipoCampo::Sinal: {
            // The sign of the amount field of the same source just before it.
            auto coluna = std::find_if(p.colunas.rbegin(), p.colunas.rend(), [&](const ColunaPlanilha &k) {
                // The search runs backwards to reach the nearest amount first, and sinal < 0
                // passes over an amount that already has its sign. A sign field that finds no
                // amount falls through and becomes a text column of its own.
                return k.tipo == TipoColuna::Valor && k.sinal < 0 && a.campos.at(k.campo).fonte == c.fonte;
            });
            if (coluna != p.colunas.rend()) {
                coluna->sinal = i;
                continue;
            }
            break;
        }
        default:
            break;
        }
        TipoColuna tipo = TipoColuna::Texto;
        if (c.tipo == TipoCampo::Valor || c.tipo == TipoCampo::ValorComSinal)
            tipo = TipoColuna::Valor;
        else if (c.tipo == TipoCampo::DataCodigo || c.tipo == TipoCampo::DataTexto)
            tipo = TipoColuna::Data;
        p.colunas.append({QString::fromLatin1(c.fonte), tipo, i, -1, c.largura});
    }
    return p;
}

ArquivoPlanilha deLicitacon(const verificacao::ArquivoLicitaconLido &a, int indice)
{
    ArquivoPlanilha p{a.nome(), aba(a.nome()), Familia::Licitacon, indice, {}};
    const QList<licitacon::CampoLC> &campos = a.layout->campos;
    for (int i = 0; i < campos.size(); ++i) {
        const licitacon::CampoLC &c = campos.at(i);
        // A skipped field still advances i, so campo keeps matching the pieces divide() cuts,
        // which include the empty ones.
        if (c.tipo == TipoCampoLC::Vazio || !*c.nome)
            continue;
        TipoColuna tipo = TipoColuna::Texto;
        int largura = 12;
        if (c.tipo == TipoCampoLC::Valor) {
            tipo = TipoColuna::Valor;
            largura = 14;
        } else if (c.tipo == TipoCampoLC::Data) {
            tipo = TipoColuna::Data;
        } else if (c.tipo == TipoCampoLC::Texto) {
            largura = 30;
        }
        p.colunas.append({QString::fromLatin1(c.nome), tipo, i, -1, largura});
    }
    return p;
}

Valor texto(QByteArrayView v)
{
    // Only trailing blanks go; leading ones are part of the text. A field of nothing but blanks
    // comes out as Vazio.
    while (!v.isEmpty() && v.back() == ' ')
        v.chop(1);
    if (v.isEmpty())
        return {};
    Valor r;
    r.tipo = Valor::Texto;
    r.texto = DeAnsi(v.toByteArray());
    return r;
}

// A SIAPC amount: digits, a "-" in front of a signed one. False when it is not one.
bool centavosSiapc(QByteArrayView v, QByteArrayView sinal, qint64 &centavos)
{
    bool negativo = false;
    if (!v.isEmpty() && v.front() == '-') {
        negativo = true;
        v = v.sliced(1);
    }
    // Seventeen digits stay below 10^17, well inside a qint64. A null sinal means the column has
    // no sign field; one that exists must hold exactly "+" or "-".
    if (!verificacao::SoDigitos(v) || v.size() > 17 || (!sinal.isNull() && sinal != "+" && sinal != "-"))
        return false;
    centavos = 0;
    for (const char d : v)
        centavos = centavos * 10 + (d - '0');
    // Either sign makes the amount negative, and both together do not cancel out: "-123" with "-"
    // is still -123.
    if (negativo || sinal == "-")
        centavos = -centavos;
    return true;
}

// A LICITACON amount: 1234,50, "-" in front when negative.
bool centavosLicitacon(QByteArrayView v, qint64 &centavos)
{
    const bool negativo = v.startsWith('-');
    if (negativo)
        v = v.sliced(1);
    const qsizetype virgula = v.indexOf(',');
    // Exactly two digits must follow the comma and at least one must precede it: in "1234,50" the
    // comma is at 4 and the size is 7. At most 15 whole digits plus the two decimals keep the
    // total within 17.
    if (virgula <= 0 || virgula != v.size() - 3 || virgula > 15)
        return false;
    const QByteArrayView inteiro = v.first(virgula), fracao = v.sliced(virgula + 1);
    if (!verificacao::SoDigitos(inteiro) || !verificacao::SoDigitos(fracao))
        return false;
    centavos = 0;
    for (const char d : inteiro)
        centavos = centavos * 10 + (d - '0');
    // For "1234,50": 1234 * 100 + 5 * 10 + 0 = 123450.
    centavos = centavos * 100 + (fracao[0] - '0') * 10 + (fracao[1] - '0');
    if (negativo)
        centavos = -centavos;
    return true;
}

// Does not check its input: anything but digits gives a meaningless number.
int numero(QByteArrayView v)
{
    int n = 0;
    for (const char d : v)
        n = n * 10 + (d - '0');
    return n;
}
} // namespace

// The position in the checker's list is stored as indice, through which LeitorRegistro finds the
// same layout again.
QList<ArquivoPlanilha> ArquivosPlanilha(Familia familia)
{
    QList<ArquivoPlanilha> arquivos;
    if (familia == Familia::Siapc) {
        const auto &lidos = verificacao::ArquivosSiapcLidos();
        for (int i = 0; i < lidos.size(); ++i)
            arquivos.append(deSiapc(lidos.at(i), i));
    } else {
        const auto &lidos = verificacao::ArquivosLicitaconLidos();
        for (int i = 0; i < lidos.size(); ++i)
            arquivos.append(deLicitacon(lidos.at(i), i));
    }
    return arquivos;
}

// Keeps a reference, so the ArquivoPlanilha must outlive the reader.
LeitorRegistro::LeitorRegistro(const ArquivoPlanilha &arquivo) : m_arquivo(arquivo) {}

// Takes a layout index, and is valid only after divide() returned true: that is what guarantees
// enough pieces, or a line wide enough for sliced().
QByteArrayView LeitorRegistro::campo(int i) const
{
    if (m_arquivo.familia == Familia::Licitacon)
        return m_campos.at(i);
    const verificacao::CampoLido &c = verificacao::ArquivosSiapcLidos().at(m_arquivo.indice).campos.at(i);
    return m_linha.sliced(c.inicio, c.largura);
}

bool LeitorRegistro::divide(QByteArrayView linha, QString &defeito)
{
    if (m_arquivo.familia == Familia::Siapc) {
        const int largura = verificacao::ArquivosSiapcLidos().at(m_arquivo.indice).largura;
        m_linha = linha;
        if (linha.size() == largura)
            return true;
        defeito = QStringLiteral("A linha tem %1 caracteres; o leiaute pede %2.").arg(linha.size()).arg(largura);
        return false;
    }
    const licitacon::LayoutLicitacon &l = *verificacao::ArquivosLicitaconLidos().at(m_arquivo.indice).layout;
    const bool comSeparador = l.fim == licitacon::FimRegistro::ComSeparador;
    m_campos.clear();
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < linha.size(); ++i)
        if (linha[i] == '|') {
            m_campos.append(linha.sliced(inicio, i - inicio));
            inicio = i + 1;
        }
    // With a closing separator, "a|b|" is two fields and the empty rest is not counted; without
    // one, the same line is three fields, the last empty.
    if (!comSeparador || inicio < linha.size())
        m_campos.append(linha.sliced(inicio));
    // The count alone is not enough: "a|b" has two pieces but lacks the closing '|' that a
    // ComSeparador layout asks for.
    if (m_campos.size() == l.campos.size() && (!comSeparador || linha.endsWith('|')))
        return true;
    defeito = QStringLiteral("O registro tem %1 campos; o leiaute pede %2.").arg(m_campos.size()).arg(l.campos.size());
    return false;
}

// The result tells whether there is a row to write, not whether the line is free of defects: a bad
// amount or date fills defeito and still returns true. On success valores has one entry per
// column, in column order, which lets callers index it by column.
bool LeitorRegistro::le(QByteArrayView linha, QList<Valor> &valores, QString &defeito)
{
    defeito.clear();
    valores.clear();
    if (!divide(linha, defeito))
        return false;
    const bool siapc = m_arquivo.familia == Familia::Siapc;
    QStringList problemas;
    for (const ColunaPlanilha &c : m_arquivo.colunas) {
        const QByteArrayView v = campo(c.campo);
        Valor valor = texto(v);
        // A blank LICITACON amount is simply an empty cell, while a blank SIAPC one goes on to
        // centavosSiapc. Both readers get the raw field, not the trimmed text.
        if (c.tipo == TipoColuna::Valor && !(valor.tipo == Valor::Vazio && !siapc)) {
            qint64 centavos = 0;
            const bool ok = siapc ? centavosSiapc(v, c.sinal >= 0 ? campo(c.sinal) : QByteArrayView(), centavos)
                                  : centavosLicitacon(v, centavos);
            if (ok) {
                // valor.texto stays filled; from here on tipo decides which member counts.
                valor.tipo = Valor::Centavos;
                valor.centavos = centavos;
            } else {
                problemas.append(QStringLiteral("%1 não é um valor (\"%2\")").arg(c.nome, valor.texto));
            }
        } else if (c.tipo == TipoColuna::Data && valor.tipo != Valor::Vazio
                   && !(siapc && verificacao::Repete(v, '0'))) {
            // Zero means the field is not a date; the value then keeps its text and the field is
            // named in defeito.
            const int data = siapc ? verificacao::DataDDMMAAAA(v) : verificacao::DataBarras(v);
            if (data) {
                valor.tipo = Valor::Data;
                valor.data = data;
                // The time is read at offsets 11, 14 and 17, so 01:02:03 becomes 3600 + 120 + 3 =
                // 3723.
                if (!siapc && v.size() > 10)
                    valor.segundos = numero(v.sliced(11, 2)) * 3600 + numero(v.sliced(14, 2)) * 60 + numero(v.sliced(17, 2));
            } else {
                problemas.append(QStringLiteral("%1 não é uma data (\"%2\")").arg(c.nome, valor.texto));
            }
        } else if (c.tipo == TipoColuna::Data) {
            // A blank date, or a SIAPC date of all zeros, means no date: the cell is left empty
            // and no problem is noted.
            valor = {};
        }
        valores.append(valor);
    }
    // All of a line's problems share one text, so a line counts as one defect however many fields
    // are wrong.
    if (!problemas.isEmpty())
        defeito = problemas.join(QStringLiteral("; ")) + QLatin1Char('.');
    return true;
}

} // namespace planilha
