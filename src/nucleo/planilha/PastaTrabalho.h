#pragma once
// A thin owner of a libxlsxwriter workbook in constant-memory mode: the formats this
// program writes with, and a table sheet that continues on a new sheet ("NOME (2)") when
// it reaches the row limit. Rows go strictly in order, as constant-memory mode asks.
#include "planilha/ColunasPlanilha.h"

#include <QList>
#include <QString>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace planilha {

class PastaTrabalho {
public:
    // Throws ErroArquivo when the workbook cannot be started.
    explicit PastaTrabalho(const QString &caminho);
    ~PastaTrabalho();
    PastaTrabalho(const PastaTrabalho &) = delete;
    PastaTrabalho &operator=(const PastaTrabalho &) = delete;

    lxw_worksheet *novaAba(const QString &nome);
    // A column's width in characters; before the sheet's first row (constant-memory mode).
    void largura(lxw_worksheet *aba, int coluna, double caracteres);
    // Writes the file; throws ErroArquivo when it cannot.
    void fecha();

    // One cell; an empty value writes nothing, a date before 1900 is written as text.
    void escreve(lxw_worksheet *aba, qint64 linha, int coluna, const Valor &valor);
    void escreveTexto(lxw_worksheet *aba, qint64 linha, int coluna, const QString &texto, bool negrito = false);
    void escreveCentavos(lxw_worksheet *aba, qint64 linha, int coluna, qint64 centavos);
    void escreveNumero(lxw_worksheet *aba, qint64 linha, int coluna, double numero);

private:
    lxw_workbook *m_pasta = nullptr;
    lxw_format *m_negrito = nullptr;
    lxw_format *m_valor = nullptr;
    lxw_format *m_data = nullptr;
    lxw_format *m_dataHora = nullptr;
    QString m_caminho;
};

// A court file's table: the column names on the first row of each of its sheets, frozen,
// with filters over the rows written.
class TabelaArquivo {
public:
    TabelaArquivo(PastaTrabalho &pasta, const ArquivoPlanilha &arquivo, qint64 linhasPorAba);
    void escreve(const QList<Valor> &valores);
    // Sets the filters of the last sheet; call once, after the last row.
    void fecha();
    int abas() const { return m_abas; }

private:
    void abre();

    PastaTrabalho &m_pasta;
    const ArquivoPlanilha &m_arquivo;
    qint64 m_linhasPorAba;
    lxw_worksheet *m_aba = nullptr;
    qint64 m_linha = 0; // next row of the sheet
    int m_abas = 0;
};

} // namespace planilha
