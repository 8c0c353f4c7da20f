#pragma once
// The LICITACON record writer: one file with its header line (CabecalhoLC + the count of
// lines it is meant to hold), one record per row, "|" after every field, CR LF after every
// line, Windows-1252. A record is written from its file's table of fields
// (LayoutLicitacon.h) by `escreve`.
#include "firebird/Firebird.h"

#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QTemporaryFile>
#include <memory>
#include <utility>
#include <vector>

class LeitorGravacao;

namespace licitacon {

// How a record ends: its last field followed by "|" (most files) or bare (DOTACAO_LIC,
// DOTACAO_CON, RESPONSAVEL_CON).
enum class FimRegistro { ComSeparador, SemSeparador };

struct CampoLC;

// One record built from the current row of a statement; each call adds one field.
// Columns are named as the statement's aliases; a name the statement lacks throws.
// In every field CR, LF, tab and "|" become a blank (the court's reader splits records
// on line ends and fields on "|"); every other character is kept.
class RegistroLicitacon {
public:
    explicit RegistroLicitacon(const fb::Leitura &consulta);

    void coluna(const char *nome);          // column: the value as the dataset gives it
    void data(const char *nome);            // date column: dd/mm/yyyy [hh:mm:ss]
    void valor(const char *nome);           // amount: 1234,50; null 0,00
    void digitos(const char *nome, int n);  // digits(N): ZerosEsquerdaNum
    void somenteNumeros(const char *nome);  // digits only
    void limpo(const char *nome);           // cleaned: RemoveEspeciais
    void aparado(const char *nome);         // trimmed
    void constante(const QString &texto);   // a literal of the layout ("N", "0,00" ...)
    void vazio(int quantos = 1);            // empty field(s)
    void campo(const QString &texto);       // a value the writer computed from the row
    // The whole record: each field of the table as it says.
    void escreve(const QList<CampoLC> &campos);

    // The row's values, for the rules a writer computes itself.
    QString texto(const char *nome) const;
    QVariant valorColuna(const char *nome) const;

    // Used by the generator skeleton around each row.
    void inicia();
    QString linha(FimRegistro fim);

private:
    int indice(const char *nome) const;

    const fb::Leitura &m_consulta;
    // Column positions by the address of the name literal, found on first use.
    mutable std::vector<std::pair<const char *, int>> m_indices;
    QString m_linha;
};

// One output file. The header needs the count of records, known only at the end of the
// rows, so records wait in a temporary file until `fecha` (nothing is held in memory);
// when the count comes first (LICITACAO's own count query) they go straight to the file.
// The file is written under a temporary name in its folder and takes its court name
// (replacing a file of that name) only in `fecha`, once complete; destroyed before it,
// it is discarded.
class ArquivoLicitacon {
public:
    // Creates the file under its temporary name. Throws ErroArquivo.
    ArquivoLicitacon(const QString &caminho, const QString &cabecalho);
    ~ArquivoLicitacon();

    // The header's count source when it is not the records themselves: the header is
    // written at once with contagem + 1.
    void defineContagem(qint64 contagem);

    // One record line, without its line end.
    void escreve(const QString &linha);
    qint64 registros() const { return m_registros; }
    // After fecha: the file's lines, as ContaLinhas counts them.
    qint64 linhas() const { return m_quebras + (m_ultimo != '\n' ? 1 : 0); }

    // Writes the header (records + 1 unless defineContagem) and the waiting records,
    // and gives the file its name. Throws ErroArquivo.
    void fecha();

private:
    void grava(QFileDevice &destino, const QByteArray &bytes);
    void escreveCabecalho(qint64 contagem);

    QString m_caminho;
    QString m_cabecalho;
    QSaveFile m_arquivo;
    std::unique_ptr<QTemporaryFile> m_espera;
    std::unique_ptr<LeitorGravacao> m_leitor; // who reads the file's bytes as written, if any
    bool m_cabecalhoEscrito = false;
    qint64 m_registros = 0;
    qint64 m_quebras = 0;  // line breaks written to the file
    char m_ultimo = '\n'; // its last byte
};

} // namespace licitacon
