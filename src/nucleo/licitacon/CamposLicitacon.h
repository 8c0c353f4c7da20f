#pragma once
// The field kinds of the LICITACON records and the run's header, as pure functions:
// the record writer (RegistroLicitacon) applies them to the columns of a row.
// Nothing here depends on the machine's locale.
#include "texto/Decimal.h"

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QVariant>

namespace licitacon {

// date column: dd/mm/yyyy, followed by " hh:mm:ss" for a timestamp whose time of day is
// not midnight; a null (or anything that is not a date) gives the empty text.
QString TextoData(const QVariant &valor);

// amount: two decimals, decimal comma, "-" when negative, no thousands separator;
// a null is 0,00. Exact decimals stay exact; a text is read as a number (empty: 0).
QString TextoValor(const QVariant &valor);

// trimmed: blanks and control characters removed at both ends.
QString Apara(const QString &texto);

// dd.mm.yyyy, the form the statements compare dates with (sDtFimLC).
QString DataSql(const QDate &data);

// The header line without its count (CabecalhoLC): the entity's CNPJ in 14 digits, the
// first day of the fiscal year, the end of the period, the day of the run, and the
// court's fixed "ORGÃO NÃO AUDITADO".
QString MontaCabecalho(const QString &cnpj, const QString &ano, const QDate &fim, const QDate &hoje);
// The first bytes of a file are such a header line: "14 digits|01/01/year|dd/mm/yyyy|dd/mm/yyyy|".
bool ComecaComCabecalhoLicitacon(QByteArrayView inicio);

// The end of the period proposed to the user: today, or 31/12 of the fiscal year when
// today is later (an export of a closed year). An invalid year proposes today.
QDate FimProposto(const QDate &hoje, const QString &ano);

} // namespace licitacon
