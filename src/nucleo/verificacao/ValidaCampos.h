#pragma once
// The checks of single values the court's files are made of, on the file's own bytes:
// digits, Windows-1252 bytes, dates, CPF and CNPJ check digits. No locale, no conversion.
#include <QByteArrayView>

namespace verificacao {

// Only the digits 0-9 (an empty value has none and is not "only digits").
bool SoDigitos(QByteArrayView v);
// Every byte equal to `c` (an empty value is).
bool Repete(QByteArrayView v, char c);

// What a byte is in a court file: a printable Windows-1252 character, a control character
// (below 32, and 127), or one of the five bytes Windows-1252 leaves unassigned.
enum class ClasseByte : unsigned char { Imprimivel, Controle, NaoAtribuido };
ClasseByte Classe(unsigned char b);
// The first byte of `v` that is not printable, or -1.
qsizetype PrimeiroInvalido(QByteArrayView v);

// A calendar date as yyyymmdd (comparable), 0 when the text is not one.
// DDMMAAAA: eight digits. DD/MM/AAAA: ten characters, optionally followed by " hh:mm:ss"
// with a valid time.
int DataDDMMAAAA(QByteArrayView v);
int DataBarras(QByteArrayView v);

// Check digits of an 11-digit CPF and a 14-digit CNPJ (digits only, not all the same digit).
bool CpfValido(QByteArrayView v);
bool CnpjValido(QByteArrayView v);

} // namespace verificacao
