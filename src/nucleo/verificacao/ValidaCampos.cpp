/*
 * Checks the text of single record fields and reports by return value alone, keeping no state
 * beyond constant tables. Dates in either layout pass through one calendar check and come back as
 * a yyyymmdd integer, so later dates compare greater and 0 means not valid. Taxpayer numbers must
 * have the exact length and only digits before their two check digits are recomputed. A separate
 * scan finds the first byte that is not printable.
 */
#include "verificacao/ValidaCampos.h"

#include <array>
#include <cstring>

namespace verificacao {

namespace {
bool digito(char c)
{
    return c >= '0' && c <= '9';
}

// Does no checking of its own: callers must have confirmed the length and the digits, and with at
// most four digits the int cannot overflow.
int numero(QByteArrayView v, qsizetype inicio, qsizetype n)
{
    int x = 0;
    for (qsizetype i = inicio; i < inicio + n; ++i)
        x = x * 10 + (v[i] - '0');
    return x;
}

bool diaValido(int dia, int mes, int ano)
{
    static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be tested before it indexes the table below.
    if (ano < 1 || mes < 1 || mes > 12 || dia < 1)
        return false;
    const bool bissexto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
    return dia <= dias[mes - 1] + (mes == 2 && bissexto ? 1 : 0);
}

int data(int dia, int mes, int ano)
{
    return diaValido(dia, mes, ano) ? ano * 10000 + mes * 100 + dia : 0;
}

const std::array<ClasseByte, 256> kClasses = [] {
    std::array<ClasseByte, 256> t{};
    for (int b = 0; b < 256; ++b)
        t[b] = b < 32 || b == 127 ? ClasseByte::Controle
               : (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) ? ClasseByte::NaoAtribuido
                                                                                  : ClasseByte::Imprimivel;
    return t;
}();

// Modulo-11 check digit over the first n digits with the weights given.
int digitoVerificador(QByteArrayView v, const int *pesos, int n, bool cpf)
{
    int soma = 0;
    for (int i = 0; i < n; ++i)
        soma += (v[i] - '0') * pesos[i];
    // Both formulas give the same digit: for a sum of 25, 250 % 11 is 8, and 11 - 3 is 8. The last
    // % 10 turns a 10 into 0.
    if (cpf)
        return soma * 10 % 11 % 10;
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}
} // namespace

bool SoDigitos(QByteArrayView v)
{
    // An empty field is not a number, whereas Repete answers true for it.
    if (v.isEmpty())
        return false;
    for (const char c : v)
        if (!digito(c))
            return false;
    return true;
}

bool Repete(QByteArrayView v, char c)
{
    for (const char x : v)
        if (x != c)
            return false;
    return true;
}

ClasseByte Classe(unsigned char b)
{
    return kClasses[b];
}

qsizetype PrimeiroInvalido(QByteArrayView v)
{
    const auto *d = reinterpret_cast<const unsigned char *>(v.data());
    constexpr quint64 kUns = ~quint64(0) / 255; // 0x0101...01
    qsizetype i = 0;
    // Eight bytes at a time: when they are all plain ASCII (0x20 to 0x7E), as nearly every
    // byte of a court file is, at once; otherwise the table decides for each.
    for (; i + 8 <= v.size(); i += 8) {
        quint64 w;
        std::memcpy(&w, d + i, 8);
        // 0x1F - 0x20 wraps to 0xFF and sets the high bit. The borrow may flag the next byte too,
        // which is harmless because the table decides.
        const quint64 abaixo = (w - kUns * 0x20) & ~w;   // a byte under 0x20 (or with its high bit)
        // 0x7F + 1 gives 0x80; or-ing w flags bytes from 0x80 up, which the table may still
        // accept.
        const quint64 acima = (w + kUns * 0x01) | w;     // a byte over 0x7E
        if ((abaixo | acima) & (kUns * 0x80))
            for (qsizetype j = i; j < i + 8; ++j)
                if (kClasses[d[j]] != ClasseByte::Imprimivel)
                    return j;
    }
    for (; i < v.size(); ++i)
        if (kClasses[d[i]] != ClasseByte::Imprimivel)
            return i;
    return -1;
}

int DataDDMMAAAA(QByteArrayView v)
{
    if (v.size() != 8 || !SoDigitos(v))
        return 0;
    return data(numero(v, 0, 2), numero(v, 2, 2), numero(v, 4, 4));
}

int DataBarras(QByteArrayView v)
{
    if (v.size() != 10 && v.size() != 19)
        return 0;
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (!digito(v[i]))
            return 0;
    if (v[2] != '/' || v[5] != '/')
        return 0;
    // The time must be valid but is dropped from the result.
    if (v.size() == 19) {
        if (v[10] != ' ' || v[13] != ':' || v[16] != ':')
            return 0;
        for (int i : {11, 12, 14, 15, 17, 18})
            if (!digito(v[i]))
                return 0;
        if (numero(v, 11, 2) > 23 || numero(v, 14, 2) > 59 || numero(v, 17, 2) > 59)
            return 0;
    }
    return data(numero(v, 0, 2), numero(v, 3, 2), numero(v, 6, 4));
}

bool CpfValido(QByteArrayView v)
{
    // Repeated digits would pass the arithmetic: for eleven ones the sums are 54 and 65, and both
    // give 1. The length test comes first so that v[0] exists.
    if (v.size() != 11 || !SoDigitos(v) || Repete(v, v[0]))
        return false;
    static const int p1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int p2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    return digitoVerificador(v, p1, 9, true) == v[9] - '0' && digitoVerificador(v, p2, 10, true) == v[10] - '0';
}

bool CnpjValido(QByteArrayView v)
{
    if (v.size() != 14 || !SoDigitos(v) || Repete(v, v[0]))
        return false;
    static const int p1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    // The second digit's weights also cover the first check digit, hence one more than in p1.
    static const int p2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    return digitoVerificador(v, p1, 12, false) == v[12] - '0' && digitoVerificador(v, p2, 13, false) == v[13] - '0';
}

} // namespace verificacao
