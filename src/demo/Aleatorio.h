#pragma once
// The demo's own pseudo-random numbers: the same seed gives the same sequence on every
// machine and every run (splitmix64 to spread the seed, xorshift64* to draw), so the
// same arguments of `radiv-cli demo` always give the same data. Never seeded from the
// clock or the system's entropy.
#include "texto/Decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <cmath>

namespace demo {

class Aleatorio {
public:
    explicit Aleatorio(quint64 semente) : m_estado(espalha(semente)) {}
    // A stream of its own for one part of the data (`parte` names it): adding draws to one
    // part leaves the others as they were.
    Aleatorio(quint64 semente, const char *parte) : m_estado(espalha(semente ^ hash(parte))) {}

    quint64 proximo()
    {
        m_estado ^= m_estado >> 12;
        m_estado ^= m_estado << 25;
        m_estado ^= m_estado >> 27;
        return m_estado * 0x2545F4914F6CDD1DULL;
    }

    // A whole number from min to max, both included.
    int inteiro(int min, int max)
    {
        if (max <= min)
            return min;
        return min + int(proximo() % quint64(qint64(max) - min + 1));
    }

    // True in `percentual` of the draws (0 to 100, fractions allowed).
    bool chance(double percentual) { return real() * 100.0 < percentual; }

    // A number in [0, 1).
    double real() { return double(proximo() >> 11) * (1.0 / 9007199254740992.0); }

    template <typename T>
    const T &escolhe(const QList<T> &lista)
    {
        return lista.at(inteiro(0, int(lista.size()) - 1));
    }

    // An amount in reais with cents, spread evenly on a logarithmic scale from min to max
    // (small purchases are many, large ones few, as in a real year).
    Decimal valor(double min, double max)
    {
        const double v = std::exp(std::log(min) + real() * (std::log(max) - std::log(min)));
        return Decimal(qint64(std::llround(v * 100.0)), 2);
    }

    // A working day (Monday to Friday) of the month; the first working day when the month
    // has none from `diaMinimo` on.
    QDate diaUtil(int ano, int mes, int diaMinimo = 1)
    {
        const int ultimo = QDate(ano, mes, 1).daysInMonth();
        diaMinimo = qBound(1, diaMinimo, ultimo);
        for (int tentativa = 0; tentativa < 8; ++tentativa) {
            const QDate d(ano, mes, inteiro(diaMinimo, ultimo));
            if (d.dayOfWeek() <= 5)
                return d;
        }
        for (int dia = diaMinimo; dia <= ultimo; ++dia)
            if (QDate(ano, mes, dia).dayOfWeek() <= 5)
                return QDate(ano, mes, dia);
        return QDate(ano, mes, ultimo);
    }

private:
    static quint64 espalha(quint64 x)
    {
        x += 0x9E3779B97F4A7C15ULL;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
        x ^= x >> 31;
        return x ? x : 0x9E3779B97F4A7C15ULL; // xorshift must never hold zero
    }
    static quint64 hash(const char *texto)
    {
        quint64 h = 1469598103934665603ULL; // FNV-1a
        for (const char *p = texto; *p; ++p) {
            h ^= quint64(static_cast<unsigned char>(*p));
            h *= 1099511628211ULL;
        }
        return h;
    }

    quint64 m_estado;
};

} // namespace demo
