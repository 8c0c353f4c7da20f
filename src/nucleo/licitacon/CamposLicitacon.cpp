/*
 * Converts column values to the fixed text forms of the records, and builds and recognises the
 * header line that opens a file. The functions keep no state, and most unusable input yields an
 * empty text, a zero amount or today's date instead of an error.
 */
#include "licitacon/CamposLicitacon.h"

#include "firebird/Firebird.h" // the Decimal metatype
#include "banco/funcoes.h"

#include <QDateTime>

namespace licitacon {

namespace {
QString dataBarras(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}
} // namespace

QString TextoData(const QVariant &valor)
{
    if (valor.isNull())
        return QString();
    // The stored type decides, so a text that merely looks like a date falls through to the empty
    // result.
    if (valor.typeId() == QMetaType::QDateTime) {
        const QDateTime dh = valor.toDateTime();
        if (!dh.isValid())
            return QString();
        const QTime t = dh.time();
        QString s = dataBarras(dh.date());
        // Milliseconds are not looked at: half a second past midnight still gives the date alone.
        if (t.hour() != 0 || t.minute() != 0 || t.second() != 0)
            s += QLatin1Char(' ') + t.toString(QStringLiteral("HH:mm:ss"));
        return s;
    }
    if (valor.typeId() == QMetaType::QDate) {
        const QDate d = valor.toDate();
        return d.isValid() ? dataBarras(d) : QString();
    }
    return QString();
}

QString TextoValor(const QVariant &valor)
{
    if (valor.isNull())
        return FormataValor(2, Decimal());
    // Tested apart from the switch because the id of a registered type is not a constant that a
    // case label could use.
    if (valor.typeId() == qMetaTypeId<Decimal>())
        return FormataValor(2, valor.value<Decimal>());
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return FormataValor(2, Decimal::deInteiro(valor.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return FormataValor(2, valor.toDouble());
    default:
        break;
    }
    bool ok = false;
    // A text that cannot be read as a number becomes 0,00, the same as a null.
    const Decimal d = Decimal::deTexto(valor.toString(), &ok);
    return FormataValor(2, ok ? d : Decimal());
}

QString Apara(const QString &texto)
{
    qsizetype ini = 0;
    qsizetype fim = texto.size();
    // Inner blanks stay: " ab c\r\n" gives "ab c". In a text of blanks only, ini reaches fim, the
    // second loop does not run and the result is empty.
    while (ini < fim && texto.at(ini).unicode() <= 32)
        ++ini;
    while (fim > ini && texto.at(fim - 1).unicode() <= 32)
        --fim;
    return texto.mid(ini, fim - ini);
}

QString DataSql(const QDate &data)
{
    return data.toString(QStringLiteral("dd.MM.yyyy"));
}

// The result ends in "|", so the count appended later becomes a field of its own. The year is
// inserted as given, without padding.
QString MontaCabecalho(const QString &cnpj, const QString &ano, const QDate &fim, const QDate &hoje)
{
    return ZerosEsquerdaNum(cnpj, 14) + QLatin1Char('|') + QLatin1String("01/01/") + ano + QLatin1Char('|')
           + dataBarras(fim) + QLatin1Char('|') + dataBarras(hoje) + QStringLiteral("|ORGÃO NÃO AUDITADO|");
}

bool ComecaComCabecalhoLicitacon(QByteArrayView inicio)
{
    // Each character of the pattern: 9 a digit, anything else itself.
    static constexpr QByteArrayView kModelo("99999999999999|01/01/9999|99/99/9999|99/99/9999|");
    // The pattern has 48 characters; a shorter input is refused before the loop can read past its
    // end.
    if (inicio.size() < kModelo.size())
        return false;
    for (qsizetype i = 0; i < kModelo.size(); ++i) {
        const char m = kModelo[i], c = inicio[i];
        // Only the shape is checked, so 99/99/9999 passes as a date.
        if (m == '9' ? (c < '0' || c > '9') : c != m)
            return false;
    }
    return true;
}

QDate FimProposto(const QDate &hoje, const QString &ano)
{
    bool ok = false;
    const int a = ano.toInt(&ok);
    if (!ok || a <= 0)
        return hoje;
    // For a run on 10/03/2025, year 2024 gives 31/12/2024, while 2025 or 2026 gives 10/03/2025.
    const QDate ultimo(a, 12, 31);
    return hoje > ultimo ? ultimo : hoje;
}

} // namespace licitacon
