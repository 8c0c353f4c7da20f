/*
 * Does the arithmetic, rounding, parsing and printing of scaled integers. Sums, differences and
 * comparisons first pass through alinha, which brings both operands to one scale in 128 bits; cabe
 * then narrows a computed value back to 64 bits or throws. Rounding happens in comEscala alone,
 * and formata relies on it before placing the separator.
 */
#include "texto/Decimal.h"

#include <limits>
#include <stdexcept>

namespace {
using Largo = __int128;

Largo potencia10(int n)
{
    Largo p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// Both operands brought to the larger scale, in 128 bits: exact for any two values.
void alinha(const Decimal &a, const Decimal &b, Largo &va, Largo &vb, int &escala)
{
    escala = qMax(a.escala(), b.escala());
    if (escala - qMin(a.escala(), b.escala()) > 19) // past what 128 bits hold (Firebird's scales go to 18)
        throw Decimal::Estouro("Escalas distantes demais para o cálculo exato.");
    // Only the operand of smaller scale grows: 1.5 and 0.25 become 150 and 25 at scale 2. With a
    // gap of 19 it stays under about 9.3e37, within 128 bits even after a sum.
    va = Largo(a.valor()) * potencia10(escala - a.escala());
    vb = Largo(b.valor()) * potencia10(escala - b.escala());
}

// A result that 64 bits do not hold is an error, never a wrapped value.
qint64 cabe(Largo v, const char *operacao)
{
    if (v > Largo(std::numeric_limits<qint64>::max()) || v < Largo(std::numeric_limits<qint64>::min()))
        throw Decimal::Estouro(std::string("Valor fora do limite do cálculo exato (") + operacao + ").");
    return qint64(v);
}
} // namespace

Decimal Decimal::abs() const
{
    return m_valor < 0 ? negado() : *this;
}

Decimal Decimal::negado() const
{
    // Negating in 128 bits lets cabe catch the smallest qint64, whose opposite 64 bits cannot
    // hold.
    return Decimal(cabe(-Largo(m_valor), "troca de sinal"), m_escala);
}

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
            // Eighteen digits always fit a qint64, so the accumulation needs no overflow test.
            // Leading zeros count towards the limit.
            if (++digitos > 18) {
                bom = false;
                break;
            }
            valor = valor * 10 + (c.unicode() - '0');
            if (depoisSeparador)
                ++escala;
        } else {
            bom = false;
        }
    }
    // Rejects a lone sign or separator, while ",5" and "5," pass.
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
    if (m_valor == 0)
        return Decimal(0, escala);
    if (escala >= m_escala) {
        // A non-zero value times 10^19 cannot fit 64 bits, so the larger gap is refused before the
        // power is computed.
        if (escala - m_escala > 18)
            cabe(Largo(std::numeric_limits<qint64>::max()) * 10, "mudança de escala"); // throws
        return Decimal(cabe(Largo(m_valor) * potencia10(escala - m_escala), "mudança de escala"), escala);
    }
    // With a gap of 20, half a unit is 5e19, above any qint64; with 19 it is 5e18, which a value
    // can still reach.
    if (m_escala - escala > 19)
        return Decimal(0, escala); // under half a unit of the new scale
    const Largo p = potencia10(m_escala - escala);
    Largo q = Largo(m_valor) / p;
    const Largo r = Largo(m_valor) % p;
    // 12.345 to two decimals: q is 1234, r is 5, and 5 * 2 reaches p = 10, so q becomes 1235;
    // -12.345 gives -1235.
    if ((r < 0 ? -r : r) * 2 >= p)
        q += m_valor < 0 ? -1 : 1;
    return Decimal(cabe(q, "arredondamento"), escala);
}

QString Decimal::formata(int decimais, QChar separador) const
{
    const Decimal d = comEscala(qMax(decimais, 0));
    const quint64 v = d.m_valor < 0 ? 0 - quint64(d.m_valor) : quint64(d.m_valor);
    QString digitos = QString::number(v);
    if (decimais > 0) {
        // Pads so that a digit precedes the separator: -0.05 has the digits "5", which become
        // "005", then "0.05", and the sign goes on last.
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
    Largo va, vb;
    int e;
    alinha(a, b, va, vb, e);
    return Decimal(cabe(va + vb, "soma"), e);
}

Decimal operator-(const Decimal &a, const Decimal &b)
{
    Largo va, vb;
    int e;
    alinha(a, b, va, vb, e);
    return Decimal(cabe(va - vb, "subtração"), e);
}

// Compares values, not representations: 1.5 at scale 1 equals 1.50 at scale 2.
bool operator==(const Decimal &a, const Decimal &b)
{
    Largo va, vb;
    int e;
    alinha(a, b, va, vb, e);
    return va == vb;
}

bool operator<(const Decimal &a, const Decimal &b)
{
    Largo va, vb;
    int e;
    alinha(a, b, va, vb, e);
    return va < vb;
}
