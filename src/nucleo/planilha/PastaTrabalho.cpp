/*
 * Writes typed values into an .xlsx workbook through libxlsxwriter. PastaTrabalho owns the
 * workbook and its formats, and TabelaArquivo lays one court file out over as many sheets as its
 * rows need, each with its own header. Rows go in from top to bottom; then TabelaArquivo::fecha
 * ends the last sheet and PastaTrabalho::fecha writes the workbook and reports a failure.
 */
#include "planilha/PastaTrabalho.h"

#include "banco/funcoes.h"

#include <xlsxwriter.h>

namespace planilha {

PastaTrabalho::PastaTrabalho(const QString &caminho) : m_caminho(caminho)
{
    lxw_workbook_options opcoes{};
    // Rows are flushed to disk as later ones begin, so memory stays flat on large files. In
    // return, cells must be written in row order: an earlier row cannot be gone back to.
    opcoes.constant_memory = LXW_TRUE;
    m_pasta = workbook_new_opt(caminho.toUtf8().constData(), &opcoes);
    if (!m_pasta)
        throw ErroArquivo(QStringLiteral("Não foi possível criar a planilha %1.").arg(caminho));
    m_negrito = workbook_add_format(m_pasta);
    format_set_bold(m_negrito);
    m_valor = workbook_add_format(m_pasta);
    format_set_num_format(m_valor, "#,##0.00");
    m_data = workbook_add_format(m_pasta);
    format_set_num_format(m_data, "dd/mm/yyyy");
    m_dataHora = workbook_add_format(m_pasta);
    format_set_num_format(m_dataHora, "dd/mm/yyyy hh:mm:ss");
}

PastaTrabalho::~PastaTrabalho()
{
    // The result is ignored because a destructor must not throw; fecha is the way to learn of a
    // failed write.
    if (m_pasta)
        workbook_close(m_pasta); // after a failure: frees what it holds
}

lxw_worksheet *PastaTrabalho::novaAba(const QString &nome)
{
    // Excel allows 31 characters in a sheet's name, and the library refuses a repeated name, so
    // sheets must differ within those 31. The sheet belongs to the workbook and is freed with it.
    lxw_worksheet *aba = workbook_add_worksheet(m_pasta, nome.left(31).toUtf8().constData());
    if (!aba)
        throw ErroArquivo(QStringLiteral("Não foi possível criar a aba %1 da planilha.").arg(nome));
    return aba;
}

void PastaTrabalho::largura(lxw_worksheet *aba, int coluna, double caracteres)
{
    worksheet_set_column(aba, lxw_col_t(coluna), lxw_col_t(coluna), caracteres, nullptr);
}

void PastaTrabalho::fecha()
{
    // Cleared before the close, which frees the workbook even when it fails: after the throw the
    // destructor would otherwise free it again.
    lxw_workbook *pasta = m_pasta;
    m_pasta = nullptr;
    const lxw_error erro = workbook_close(pasta);
    if (erro != LXW_NO_ERROR)
        throw ErroArquivo(QStringLiteral("Não foi possível gravar a planilha %1: %2.")
                              .arg(m_caminho, QString::fromUtf8(lxw_strerror(erro))));
}

void PastaTrabalho::escreve(lxw_worksheet *aba, qint64 linha, int coluna, const Valor &valor)
{
    switch (valor.tipo) {
    case Valor::Vazio:
        return;
    case Valor::Texto:
        escreveTexto(aba, linha, coluna, valor.texto);
        return;
    case Valor::Centavos:
        escreveCentavos(aba, linha, coluna, valor.centavos);
        return;
    case Valor::Data: {
        if (valor.data < 19000101) {
            // Before the spreadsheet's first day: as text, never a wrong date.
            QString t = QStringLiteral("%1/%2/%3")
                            .arg(valor.data % 100, 2, 10, QLatin1Char('0'))
                            .arg(valor.data / 100 % 100, 2, 10, QLatin1Char('0'))
                            .arg(valor.data / 10000, 4, 10, QLatin1Char('0'));
            if (valor.segundos >= 0)
                t += QStringLiteral(" %1:%2:%3")
                         .arg(valor.segundos / 3600, 2, 10, QLatin1Char('0'))
                         .arg(valor.segundos / 60 % 60, 2, 10, QLatin1Char('0'))
                         .arg(valor.segundos % 60, 2, 10, QLatin1Char('0'));
            escreveTexto(aba, linha, coluna, t);
            return;
        }
        lxw_datetime d{valor.data / 10000, valor.data / 100 % 100, valor.data % 100, 0, 0, 0};
        if (valor.segundos >= 0) {
            // 52215 gives 14, then 870 % 60 = 30, then 15, which is 14:30:15.
            d.hour = valor.segundos / 3600;
            d.min = valor.segundos / 60 % 60;
            d.sec = valor.segundos % 60;
        }
        worksheet_write_datetime(aba, lxw_row_t(linha), lxw_col_t(coluna), &d,
                                 valor.segundos >= 0 ? m_dataHora : m_data);
        return;
    }
    }
}

void PastaTrabalho::escreveTexto(lxw_worksheet *aba, qint64 linha, int coluna, const QString &texto, bool negrito)
{
    worksheet_write_string(aba, lxw_row_t(linha), lxw_col_t(coluna), texto.toUtf8().constData(),
                           negrito ? m_negrito : nullptr);
}

void PastaTrabalho::escreveCentavos(lxw_worksheet *aba, qint64 linha, int coluna, qint64 centavos)
{
    // 123450 becomes 1234.5, which the format shows with two decimals.
    worksheet_write_number(aba, lxw_row_t(linha), lxw_col_t(coluna), double(centavos) / 100.0, m_valor);
}

void PastaTrabalho::escreveNumero(lxw_worksheet *aba, qint64 linha, int coluna, double numero)
{
    worksheet_write_number(aba, lxw_row_t(linha), lxw_col_t(coluna), numero, nullptr);
}

TabelaArquivo::TabelaArquivo(PastaTrabalho &pasta, const ArquivoPlanilha &arquivo, qint64 linhasPorAba)
    : m_pasta(pasta), m_arquivo(arquivo), m_linhasPorAba(linhasPorAba)
{
    abre();
}

void TabelaArquivo::abre()
{
    ++m_abas;
    m_aba = m_pasta.novaAba(m_abas == 1 ? m_arquivo.aba : QStringLiteral("%1 (%2)").arg(m_arquivo.aba).arg(m_abas));
    m_linha = 0;
    const QList<ColunaPlanilha> &colunas = m_arquivo.colunas;
    for (int c = 0; c < colunas.size(); ++c) {
        // Wide enough for the header, the field, a date (dd/mm/yyyy) and an amount with its
        // thousands separators: no "###" at the default zoom.
        int largura = int(std::max(colunas.at(c).nome.size(), qsizetype(colunas.at(c).largura))) + 2;
        if (colunas.at(c).tipo == TipoColuna::Data)
            largura = std::max(largura, 12);
        else if (colunas.at(c).tipo == TipoColuna::Valor)
            largura = std::max(largura, 18);
        // A two-letter header over a two-character text field asks for 4 and gets 8; a very long
        // header stops at 60.
        m_pasta.largura(m_aba, c, qBound(8, largura, 60));
        m_pasta.escreveTexto(m_aba, 0, c, colunas.at(c).nome, true);
    }
    worksheet_freeze_panes(m_aba, 1, 0);
    m_linha = 1;
}

void TabelaArquivo::escreve(const QList<Valor> &valores)
{
    // Tested before writing, so a further sheet is opened only when a row needs it. The header
    // counts: with a limit of 1000, a sheet holds the header and 999 records, and the next record
    // goes to row 1 of "EMPENHO (2)".
    if (m_linha >= m_linhasPorAba) {
        fecha();
        abre();
    }
    for (int c = 0; c < valores.size(); ++c)
        m_pasta.escreve(m_aba, m_linha, c, valores.at(c));
    ++m_linha;
}

void TabelaArquivo::fecha()
{
    // m_linha is the next free row, so the filter ends one above it and covers the header alone
    // when no record came. Without columns the last column would be -1.
    if (!m_arquivo.colunas.isEmpty())
        worksheet_autofilter(m_aba, 0, 0, lxw_row_t(m_linha - 1), lxw_col_t(m_arquivo.colunas.size() - 1));
}

} // namespace planilha
