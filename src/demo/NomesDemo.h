#pragma once
// Names, addresses and documents for the demo's people and companies: Portuguese names
// with their accents, streets and cities of Rio Grande do Sul, and CPF/CNPJ numbers whose
// check digits are right (so they look like the real thing to whoever reads the files).
#include "demo/Aleatorio.h"

#include <QString>

namespace demo {

// The demo municipality (fictional).
struct Municipio {
    static QString nome() { return QStringLiteral("Santa Águeda do Sul"); }
    static QString nomeMaiusculo() { return QStringLiteral("SANTA ÁGUEDA DO SUL"); }
    static int ibge() { return 4399907; }
    static QString cep() { return QStringLiteral("95890-000"); }
    static QString ddd() { return QStringLiteral("51"); }
};

// A city of the creditors' addresses.
struct Cidade {
    QString nome;
    QString uf;
    int ibge;
    QString cepPrefixo; // first five digits
    QString ddd;
};
const QList<Cidade> &Cidades();

// A person's full name ("Márcia Gonçalves Bertoldi").
QString NomePessoa(Aleatorio &r);
// A company of a line of business ("Papelaria Estrela do Sul Ltda"); `ramo` is one of
// the names of RamosEmpresa().
QString NomeEmpresa(Aleatorio &r, const QString &ramo);
const QList<QString> &RamosEmpresa();
QString Logradouro(Aleatorio &r); // "Rua Júlio de Castilhos"
QString Bairro(Aleatorio &r);
// A bairro of the municipality by its index (the revenue detail uses them in order).
QString BairroPorIndice(int i);

// CPF "123.456.789-09" and CNPJ "12.345.678/0001-95" with valid check digits;
// `raiz` fixes the CNPJ's first eight digits when given (the municipality's own bodies).
QString Cpf(Aleatorio &r);
QString Cnpj(Aleatorio &r, const QString &raiz = QString(), int filial = 1);
// The check digits of the first 9 (CPF) or 12 (CNPJ) digits.
QString DigitosCpf(const QString &noveDigitos);
QString DigitosCnpj(const QString &dozeDigitos);

QString Telefone(Aleatorio &r, const QString &ddd);

} // namespace demo
