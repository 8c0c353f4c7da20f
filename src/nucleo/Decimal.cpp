/*
 * Does exact decimal arithmetic on a 64-bit integer plus a count of decimals. Sums and comparisons
 * first bring both operands to the larger scale through alinha, then work on plain integers, so
 * 1.5 and 1.50 are equal. Rounding happens in comEscala, which formata uses before it lays out the
 * digits.
 */
#include "Decimal.h"

namespace {
// The result fits a qint64 up to n = 18; a zero or negative n gives 1.
qint64 potencia10(int n)
{
    qint64 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// Both operands brought to the larger scale.
void alinha(const Decimal &a, const Decimal &b, qint64 &va, qint64 &vb, int &escala)
{
    // For 1.5 (15, scale 1) and 0.25 (25, scale 2) the scale is 2, va is 150 and vb is 25.
    escala = qMax(a.escala(), b.escala());
    va = a.valor() * potencia10(escala - a.escala());
    vb = b.valor() * potencia10(escala - b.escala());
}
} // namespace

Decimal Decimal::deTexto(const QString &texto, bool *ok)
{
    const QString t = texto.trimmed();
    bool bom = !t.isEmpty();
    bool negativo = false;
    qint64 valor = 0;
    int escala = 0;
    bool depoisSeparador = false;
    int digitos = 0;
    for (int i = 0; i < t.size() && bom; ++i) {
        const QChar c = t.at(i);
        if (i == 0 && (c == QLatin1Char('-') || c == QLatin1Char('+'))) {
            negativo = c == QLatin1Char('-');
        } else if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && !depoisSeparador) {
            depoisSeparador = true;
        } else if (c.isDigit() && c.unicode() < 128) {
            // Eighteen digits always fit a qint64. Leading zeros count towards the limit too.
            if (++digitos > 18) {
                bom = false;
                break;
            }
            valor = valor * 10 + (c.unicode() - '0');
            // "-123,45" collects 12345 with scale 2, and the sign is applied at the end. A second
            // separator falls to the last branch and is refused.
            if (depoisSeparador)
                ++escala;
        } else {
            bom = false;
        }
    }
    // Refuses a lone sign or separator, which the loop lets through.
    if (digitos == 0)
        bom = false;
    if (ok)
        *ok = bom;
    if (!bom)
        return Decimal();
    return Decimal(negativo ? -valor : valor, escala);
}

Decimal Decimal::comEscala(int escala) const
{
    if (escala >= m_escala)
        return Decimal(m_valor * potencia10(escala - m_escala), escala);
    const qint64 p = potencia10(m_escala - escala);
    qint64 q = m_valor / p;
    const qint64 r = m_valor % p;
    // Division truncates towards zero, so the remainder decides the rounding. -1.25 to one
    // decimal: p is 10, q is -12, r is -5; twice 5 reaches 10, so q becomes -13, that is -1.3.
    const qint64 dobroResto = (r < 0 ? -r : r) * 2;
    if (dobroResto >= p)
        q += m_valor < 0 ? -1 : 1;
    return Decimal(q, escala);
}

QString Decimal::formata(int decimais, QChar separador) const
{
    const Decimal d = comEscala(qMax(decimais, 0));
    const qint64 v = d.m_valor < 0 ? -d.m_valor : d.m_valor;
    QString digitos = QString::number(v);
    if (decimais > 0) {
        // Pads so that one digit stays before the separator: value 5 with two decimals goes from
        // "5" to "005" and then "0.05".
        if (digitos.size() <= decimais)
            digitos = QString(decimais - digitos.size() + 1, QLatin1Char('0')) + digitos;
        digitos.insert(digitos.size() - decimais, separador);
    }
    return d.m_valor < 0 ? QLatin1Char('-') + digitos : digitos;
}

double Decimal::paraDouble() const
{
    return double(m_valor) / double(potencia10(m_escala));
}

Decimal operator+(const Decimal &a, const Decimal &b)
{
    qint64 va, vb;
    int e;
    alinha(a, b, va, vb, e);
    return Decimal(va + vb, e);
}

Decimal operator-(const Decimal &a, const Decimal &b)
{
    qint64 va, vb;
    int e;
    alinha(a, b, va, vb, e);
    return Decimal(va - vb, e);
}

bool operator==(const Decimal &a, const Decimal &b)
{
    qint64 va, vb;
    int e;
    alinha(a, b, va, vb, e);
    return va == vb;
}

bool operator<(const Decimal &a, const Decimal &b)
{
    qint64 va, vb;
    int e;
    alinha(a, b, va, vb, e);
    return va < vb;
}
