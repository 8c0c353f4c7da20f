#pragma once
// The court's PAD record conventions: the field kinds every fixed-width record is made of,
// the header and trailer records, and the codes the SIAPC files share (resource,
// expense element, commitment key, code levels). Each kind gives exactly its width.
#include "texto/Decimal.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>

// Numeric code: digits only, left-padded with "0", the rightmost N kept (empty: N zeros).
QString CampoCodigo(const QString &valor, int n);
// N characters "0" / N blanks.
QString CampoZeros(int n);
QString CampoBrancos(int n);
// Fixed text: the first N characters, right-padded with blanks; accents kept.
QString CampoTexto(const QString &valor, int n);
// Description: line breaks removed, RemoveEspeciais, the first 400 characters,
// "NADA INFORMADO" when nothing is left, then fitted to N as fixed text.
QString CampoDescricao(const QString &valor, int n);
// The same description rule on the Windows-1252 bytes of a text, appended to `saida`:
// the writers build their records as bytes, and the description is most of a record.
void CampoDescricaoAnsi(QByteArray &saida, QByteArrayView texto, int n);
// Date as ddmmyyyy, fitted to N as a numeric code or as fixed text. A null date is day
// zero of the date arithmetic, 30 December 1899.
QString CampoDataCodigo(const QDate &data, int n);
QString CampoDataTexto(const QDate &data, int n);
// Amount: the digits of the absolute value in hundredths, left-padded with zeros to N,
// rightmost N kept (1234.5 and -1234.5 both give 0000000123450 at 13).
QString CampoValor(const Decimal &valor, int n);
// Signed amount: a value below zero is "-" and the amount at N-1, else the amount at N.
QString CampoValorComSinal(const Decimal &valor, int n);
// Sign: "-" below zero, otherwise "+" (zero gives "+").
QString CampoSinal(const Decimal &valor);

// The resource code, four digits: with PARAM_SIAPC "V" the third character of VINGRUPO
// followed by VINCODIGO, otherwise the resource-source column (FONTE or FONCODIGO).
QString CodigoRecurso(const QString &paramSiapc, const QString &vingrupo, const QString &vincodigo,
                      const QString &fonte);
// The expense-element code, 15 digits: PARAM_RUBZEROS in front, cut to 15, numeric code.
QString CodigoElemento(const QString &paramRubZeros, const QString &elemento);
// The 13-digit commitment key of EMPENHO, LIQUIDAC and PAGAMENT (read back by BRUB_ANT):
// "000", the commitment's year as it stands, NEMPG to six digits.
QString ChaveEmpenho(const QString &ano, const QString &nempg);

// Code levels by trailing zeros: NivelConta for the expense-element table ("0" when no
// test holds), NivelContaReceita for the trial balance ("9").
QString NivelConta(const QString &codigo);
QString NivelContaReceita(const QString &codigo);

// The header record, 118 characters: CNPJ (14, zeros on the left), 0101 + year,
// the bimester's last day twice (ddmmyyyy), the entity's name (80).
QString CabecalhoSiapc(const QString &cnpj, const QString &ano, const QString &sDtFim,
                       const QString &nomeEntidade);
// The trailer record, 21 characters: "FINALIZADOR" and the count of detail records in ten digits.
QString FinalizadorSiapc(qint64 registros);

// A SIAPC file's header read back from its first bytes: valid when they are a header
// record (14 digits, "0101" and a year, two dates of eight digits, the name, then the
// line's end or nothing).
struct CabecalhoSiapcLido {
    bool valido = false;
    QByteArray cnpj; // 14 digits
    QByteArray ano;  // the year of "0101" + year
    QByteArray fim;  // the period's last day, ddmmyyyy
    // "87.613.048/0001-53, período até 28/02/2026": whose file it is and what it covers.
    QString descricao() const;
};
CabecalhoSiapcLido LeCabecalhoSiapc(QByteArrayView inicio);
