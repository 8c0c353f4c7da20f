/*
 * Builds display text with integer arithmetic, without asking the locale for separators. Sizes and
 * durations go through decimal, which scales, rounds and splits the number; it and FormataValor
 * hand their whole part to FormataNumero for the thousands points. FormataValor leaves its
 * rounding to Decimal.
 */
#include "texto/FormatosExibicao.h"

#include "texto/Decimal.h"

namespace {
// `unidades` scaled by 10^casas, rounded half up from `valor` / `divisor` in integers, so
// no binary rounding creeps in; the fraction's final zeros dropped when `curta`.
QString decimal(qint64 valor, qint64 divisor, int casas, bool curta)
{
    qint64 escala = 1;
    for (int i = 0; i < casas; ++i)
        escala *= 10;
    // Half the divisor is added before the division truncates, which rounds half up for values
    // from zero on. 12800 bytes in KB with two places give 1250, hence "12,50", or "12,5" when
    // curta.
    const qint64 escalado = (valor * escala + divisor / 2) / divisor;
    QString fracao = QStringLiteral("%1").arg(escalado % escala, casas, 10, QLatin1Char('0'));
    while (curta && fracao.endsWith(QLatin1Char('0')))
        fracao.chop(1);
    const QString inteiro = FormataNumero(escalado / escala);
    return fracao.isEmpty() ? inteiro : inteiro + QLatin1Char(',') + fracao;
}

constexpr qint64 kKB = 1024;
constexpr qint64 kMB = 1024 * 1024;
} // namespace

QString FormataNumero(qint64 n)
{
    // The magnitude as unsigned, so the smallest qint64 has one too.
    quint64 m = n < 0 ? 0 - quint64(n) : quint64(n);
    QString t = QString::number(m);
    // Working from the right keeps the positions still to visit valid; stopping above zero leaves
    // "831" without a leading point.
    for (qsizetype i = t.size() - 3; i > 0; i -= 3)
        t.insert(i, QLatin1Char('.'));
    return n < 0 ? QLatin1Char('-') + t : t;
}


QString FormataContagem(qint64 n, const QString &singular, const QString &plural)
{
    return FormataNumero(n) + QLatin1Char(' ') + (n == 1 ? singular : plural);
}

QString FormataTamanho(qint64 bytes)
{
    // One byte under the limit still prints in KB, rounded to "10.240 KB".
    if (bytes >= 10 * kMB)
        return FormataMegabytes(bytes);
    return decimal(bytes, kKB, 2, true) + QStringLiteral(" KB");
}

QString FormataMegabytes(qint64 bytes)
{
    return decimal(bytes, kMB, 1, false) + QStringLiteral(" MB");
}

QString FormataSegundos(qint64 milissegundos)
{
    return decimal(milissegundos, 1000, 1, false) + QStringLiteral(" s");
}

QString FormataData(const QDate &data)
{
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString FormataValor(const Decimal &valor)
{
    const Decimal v = valor.comEscala(2);
    // At scale 2 the stored integer counts hundredths: -7.25 gives 725, split into 7 and 25.
    const qint64 centavos = v.abs().valor();
    const QString t = FormataNumero(centavos / 100) + QLatin1Char(',')
                      + QStringLiteral("%1").arg(centavos % 100, 2, 10, QLatin1Char('0'));
    return v.ehNegativo() && centavos != 0 ? QLatin1Char('-') + t : t;
}
