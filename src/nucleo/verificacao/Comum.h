#pragma once
// What the SIAPC and the LICITACON checkers share: the folder's files, the byte rules of
// every line, the texts of values in findings.
#include "verificacao/Coletor.h"
#include "verificacao/LeitorLinhas.h"
#include "verificacao/Verificacao.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>

namespace verificacao {

// The files of a folder: upper-case name -> name as found (FIFOs, devices and broken links
// too, which the readers refuse as findings). A missing or unreadable folder throws
// ErroArquivo.
QHash<QString, QString> ArquivosDaPasta(const QString &pasta);

// The byte rules of a line: no control character (a CR alone is a line end out of place),
// no byte Windows-1252 leaves unassigned. One finding for the first offending byte; true
// when the line had none. `chave` is asked only when there is a finding.
bool VerificaBytes(Coletor &coletor, const QString &arquivo, qint64 linha, QByteArrayView bytes,
                   const std::function<QString()> &chave, const QString &origem);

// The line last read was longer than any layout allows: one finding, the line unchecked.
void AchadoLinhaLonga(Coletor &coletor, const QString &arquivo, const LeitorLinhas &leitor, const QString &origem);

// A value as a finding quotes it: Windows-1252 decoded, at most 60 characters, in quotes.
QString Trecho(QByteArrayView bytes);
// An amount in hundredths as text: "1234,56", "-7,25".
QString TextoCentavos(qint64 centavos);
// A date yyyymmdd as dd/mm/yyyy.
QString TextoData(int aaaammdd);

// The checkers of each family (VerificaPasta chooses).
ResultadoVerificacao VerificaSiapc(const QString &pasta, const OpcoesVerificacao &opcoes);
ResultadoVerificacao VerificaLicitacon(const QString &pasta, const OpcoesVerificacao &opcoes);
// One SIAPC file's check on its own, from its lines (`nome`: the file's court name), for
// VerificaSiapc to add to the folder's in its turn (OpcoesVerificacao::parte). Null for a
// name that is no SIAPC file. Asks `opcoes.cancelado` as VerificaSiapc does.
std::shared_ptr<ParteSiapc> VerificaArquivoSiapc(const QString &nome, LeitorLinhas &leitor,
                                                 const OpcoesVerificacao &opcoes);

} // namespace verificacao
