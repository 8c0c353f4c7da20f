#pragma once
// The court files as tables: each file's columns taken from the layouts the checker reads
// (verificacao/RegrasArquivosSiapc.h, RegrasArquivosLicitacon.h), and each line's fields turned into
// typed values. Each column is headed by the court's field name or a plain Portuguese one,
// never the layout's sources ("ANO,NEMPG") and never twice in a sheet. Codes and texts stay text (leading zeros kept), amounts become numbers
// with their sign applied (hundredths), dates become dates. The fields that hold no data
// (a SIAPC record's zeros, blanks and fixed text, a LICITACON record's always-empty
// fields) are left out.
#include "verificacao/Achado.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

namespace planilha {

enum class TipoColuna { Texto, Valor, Data };

struct ColunaPlanilha {
    QString nome;     // the header a person reads: the court's field name or a plain Portuguese
                      // one ("Número do empenho", "NR_LICITACAO"), once per sheet
    QString fonte;    // the layout's name of the field ("ANO,NEMPG", "VADEM", "NR_LICITACAO")
    TipoColuna tipo;
    int campo = -1;   // the field in the layout
    int sinal = -1;   // SIAPC: the sign field of an amount, -1 when none
    int largura = 10; // the field's width in characters (a hint for the column's width)
};

struct ArquivoPlanilha {
    QString nome; // as the layout names it, e.g. "EMPENHO.txt"
    QString aba;  // the sheet's name, e.g. "EMPENHO"
    verificacao::Familia familia;
    int indice = -1; // in ArquivosSiapcLidos() or ArquivosLicitaconLidos()
    QList<ColunaPlanilha> colunas;
};

// Every file of the family, in the order of the run.
QList<ArquivoPlanilha> ArquivosPlanilha(verificacao::Familia familia);

// One field's value as read from a line.
struct Valor {
    enum Tipo { Vazio, Texto, Centavos, Data } tipo = Vazio;
    QString texto;    // Texto: the field's text (Windows-1252 decoded, trailing blanks removed)
    qint64 centavos = 0;
    int data = 0;     // yyyymmdd
    int segundos = -1; // the time of day of a date, -1 when none
};

// A detail line split into the values of its file's columns. `defeito` tells what does not
// follow the layout (empty when nothing): a line of the wrong width or number of fields
// gives no values; an amount or a date that is not one is kept as text.
class LeitorRegistro {
public:
    explicit LeitorRegistro(const ArquivoPlanilha &arquivo);
    bool le(QByteArrayView linha, QList<Valor> &valores, QString &defeito);

private:
    bool divide(QByteArrayView linha, QString &defeito);
    QByteArrayView campo(int i) const;

    const ArquivoPlanilha &m_arquivo;
    QList<QByteArrayView> m_campos; // LICITACON: the line's fields
    QByteArrayView m_linha;         // SIAPC: the line
};

} // namespace planilha
