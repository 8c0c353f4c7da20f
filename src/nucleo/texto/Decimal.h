#pragma once
// An exact decimal as Firebird keeps NUMERIC/DECIMAL: a scaled integer.
// Amounts travel from the database to the court's files in this form, never as double.
// Arithmetic is checked: a result past 64 bits throws Decimal::Estouro, never wraps.
#include <QString>
#include <QtGlobal>
#include <stdexcept>

class Decimal {
public:
    // A sum, a difference, a change of scale or of sign whose result 64 bits do not hold.
    class Estouro : public std::overflow_error {
    public:
        using std::overflow_error::overflow_error;
    };

    Decimal() = default;
    // valor * 10^-escala, e.g. Decimal(-5, 2) is -0.05
    Decimal(qint64 valor, int escala) : m_valor(valor), m_escala(escala) {}

    static Decimal deInteiro(qint64 v) { return Decimal(v, 0); }
    // Parses "-123.45" or "-123,45"; returns false in *ok on anything else.
    static Decimal deTexto(const QString &texto, bool *ok = nullptr);

    qint64 valor() const { return m_valor; }
    int escala() const { return m_escala; }

    bool ehZero() const { return m_valor == 0; }
    bool ehNegativo() const { return m_valor < 0; }
    Decimal abs() const;
    Decimal negado() const;

    // The value rounded (half away from zero) to `escala` decimals. Throws Estouro.
    Decimal comEscala(int escala) const;

    // Fixed point with `decimais` digits after `separador`, leading "-" when negative
    // (after rounding; a value that rounds to zero has no sign). No thousands separator.
    QString formata(int decimais, QChar separador = QLatin1Char('.')) const;

    double paraDouble() const;

    // Exact; throw Estouro when the result does not fit. Comparisons are exact at any scales.
    friend Decimal operator+(const Decimal &a, const Decimal &b);
    friend Decimal operator-(const Decimal &a, const Decimal &b);
    Decimal &operator+=(const Decimal &o) { return *this = *this + o; }
    Decimal &operator-=(const Decimal &o) { return *this = *this - o; }
    friend bool operator==(const Decimal &a, const Decimal &b);
    friend bool operator<(const Decimal &a, const Decimal &b);
    friend bool operator!=(const Decimal &a, const Decimal &b) { return !(a == b); }
    friend bool operator>(const Decimal &a, const Decimal &b) { return b < a; }
    friend bool operator<=(const Decimal &a, const Decimal &b) { return !(b < a); }
    friend bool operator>=(const Decimal &a, const Decimal &b) { return !(a < b); }

private:
    qint64 m_valor = 0;
    int m_escala = 0;
};
