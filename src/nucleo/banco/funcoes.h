#pragma once
// The text, number and date helpers every court record is built from.
// Cut first (always keeping the left part), then fill; widths are character counts.
#include "texto/Decimal.h"

#include <QDate>
#include <QString>
#include <stdexcept>

// A file the program needed could not be read.
class ErroArquivo : public std::runtime_error {
public:
    explicit ErroArquivo(const QString &mensagem) : std::runtime_error(mensagem.toStdString()) {}
    QString mensagem() const { return QString::fromStdString(what()); }
};

bool EmBranco(const QString &texto);
bool EhDigito(const QString &texto);
QString Direita(const QString &texto, int n);
QString Replicar(int n, QChar c);
QString ZerosEsquerdaNum(const QString &texto, int n);
QString ZerosEsquerdaNumX(const QString &texto, int n);
QString CodigoZerosEsquerdaX(const QString &texto, int n);
QString CompletaBrancos(int n, const QString &texto);
QString ZerosEsquerda(const QString &texto, int n);
QString ZerosDireita(const QString &texto, int n);
QString RemoveEspeciais(const QString &texto);
QString RemoveQuebras(const QString &texto);
QString RemoveAcentos(const QString &texto);
QString SomenteNumeros(const QString &texto);

// Fixed point with `decimais` digits after a decimal comma, "-" when negative,
// no thousands separator. The court's files never depend on the machine's locale.
QString FormataValor(int decimais, const Decimal &valor);
QString FormataValor(int decimais, double valor);

QString DataDDMMAAAA(const QDate &data);
int UltimoDiaMes(int mes, int ano);

// A path ending with a separator is not found: callers strip it first.
bool DiretorioExiste(const QString &caminho);
// The path without its one final separator ("/" or "\"), as DiretorioExiste takes it; a
// chosen folder comes with one.
QString SemSeparadorFinal(const QString &caminho);
// Lines of a text file; a missing or unreadable file throws ErroArquivo.
int ContaLinhas(const QString &caminho);

// Opens "ZELT9.chm" of the program folder at a topic, or says it is missing.
void AbreAjuda(const QString &topico);
