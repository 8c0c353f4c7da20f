#pragma once
// Numbers, sizes and dates as the user reads them (the status list, radiv-cli's lines,
// summaries, messages): always the Brazilian forms, whatever the machine's locale, so the
// same run prints the same lines under LANG=C and under pt_BR. Never used for the court's
// files, whose forms are their layouts' (funcoes.h).
#include <QDate>
#include <QString>

class Decimal;

// A whole number with "." between thousands: "7.831", "-1.250".
QString FormataNumero(qint64 n);

// An amount rounded to two decimals: "1.234,56", "-7,25", "0,00" (never "-0,00").
QString FormataValor(const Decimal &valor);

// A count and its noun: "1 registro", "7.831 registros".
QString FormataContagem(qint64 n, const QString &singular, const QString &plural);

// A file's size: below 10 MB in KB to two decimals, shortest form ("12,5 KB",
// "1.363,98 KB", "1 KB"); from 10 MB on in MB with one decimal ("122,4 MB").
QString FormataTamanho(qint64 bytes);

// A size in MB with one decimal: "8,9 MB".
QString FormataMegabytes(qint64 bytes);

// A duration in seconds with one decimal: "0,4 s".
QString FormataSegundos(qint64 milissegundos);

// dd/mm/yyyy: "04/01/2027"; empty for an invalid date.
QString FormataData(const QDate &data);

