/*
 * Builds the status row of a written file from its line count, today's date and its size as locale
 * text.
 */
#include "StatusArquivo.h"

#include "funcoes.h"

#include <QDate>
#include <QFileInfo>

QString TamanhoKb(qint64 bytes, const QLocale &locale)
{
    // Hundredths of a KB, half away from zero, in integers so no binary rounding creeps in.
    const qint64 centesimos = (bytes * 100 + 512) / 1024;
    // Example: 12800 bytes give 1250 hundredths, so 12 and "50", which is trimmed to "12,5 Kb"
    // with a comma locale.
    QString t = QString::number(centesimos / 100);
    QString fracao = QStringLiteral("%1").arg(centesimos % 100, 2, 10, QLatin1Char('0'));
    while (fracao.endsWith(QLatin1Char('0')))
        fracao.chop(1);
    // A whole number of KB loses both zeros, so the separator goes too.
    if (!fracao.isEmpty())
        t += locale.decimalPoint() + fracao;
    return t + QStringLiteral(" Kb");
}

StatusArquivo LeStatusArquivo(const QString &caminho, const QLocale &locale)
{
    StatusArquivo s;
    s.caminho = caminho;
    s.linhas = ContaLinhas(caminho);
    s.data = locale.toString(QDate::currentDate(), QLocale::ShortFormat);
    const QFileInfo info(caminho);
    s.tamanho = info.exists() ? TamanhoKb(info.size(), locale) : QStringLiteral("1 Kb");
    return s;
}
