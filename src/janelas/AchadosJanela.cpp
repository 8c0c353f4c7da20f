// What the export windows do with the check of the files after a run: the error-log
// panel filled and opened, the files with errors in red, the findings printed or saved.
#include "JanelaExportacao.h"
#include "ListaStatus.h"
#include "Mensagens.h"
#include "PainelLogErros.h"
#include "configuracao.h"
#include "funcoes.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextDocument>

namespace {
// The finding's place: "EMPENHO.txt, linha 12" (the file alone for a whole-file finding).
QString localDoAchado(const verificacao::Achado &a)
{
    if (a.arquivo.isEmpty())
        return verificacao::TituloRegra(a.regra);
    return a.linha > 0 ? QStringLiteral("%1, linha %2").arg(a.arquivo).arg(a.linha) : a.arquivo;
}

// A file the user names for the findings: proposed in the folder the run wrote into (the
// dialog would open in the program's working folder), the home folder before any run.
QString propostaNaPasta(const QString &pasta, const QString &nome)
{
    const QString base = !pasta.isEmpty() && QFileInfo(pasta).isDir() ? pasta : QDir::homePath();
    return QDir(base).filePath(nome);
}
} // namespace

void JanelaExportacao::MostraAchados(const verificacao::ResultadoVerificacao &r)
{
    m_achados = r.achados;
    QStandardItemModel *m = pnlLog->cdsXML_Erros;
    m->removeRows(0, m->rowCount());
    int seq = 0;
    for (const verificacao::Achado &a : r.achados)
        pnlLog->AdicionaErro(++seq, verificacao::TextoSeveridade(a.severidade), localDoAchado(a), a.chave, a.texto,
                             a.solucao);
    lstStatus->MarcaIncorretos(r.arquivosComErro);
    if (m_achados.isEmpty())
        return;
    // The panel opens by itself, below the status list.
    if (RzSplitter1->Percentual() > 60)
        RzSplitter1->DefinePercentual(60);
    btnVisualizar->show();
}

void JanelaExportacao::abreArquivoDoAchado(const QModelIndex &indice)
{
    if (!indice.isValid() || indice.row() >= m_achados.size())
        return;
    const QString arquivo = m_achados.at(indice.row()).arquivo;
    QString pasta = m_pasta ? m_pasta() : QString();
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    const QString caminho = ArquivoSemCaixa(pasta, arquivo);
    const QString editor = IniPrograma().le(QStringLiteral("TCERS"), QStringLiteral("BLOCO_NOTAS"));
    if (arquivo.isEmpty() || EmBranco(editor) || !QFileInfo(editor).isFile() || !QFileInfo(caminho).isFile())
        return;
    // The path goes as one argument, never through a shell.
    ExecutaPrograma(editor, {caminho});
}

void JanelaExportacao::SalvaAchadosCsv()
{
    if (m_achados.isEmpty())
        return;
    const QString arquivo = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar o Log de Erros"),
                                                         propostaNaPasta(m_pasta ? m_pasta() : QString(),
                                                                         QStringLiteral("log-de-erros.csv")),
                                                         QStringLiteral("CSV (*.csv)"));
    if (arquivo.isEmpty())
        return;
    const QString sobre = m_pasta ? verificacao::SaidaSobreArquivoLido(m_familia, m_pasta(), arquivo) : QString();
    if (!sobre.isEmpty()) {
        MostraMensagem(QStringLiteral("Atenção"), sobre, IconeMensagem::Aviso);
        return;
    }
    verificacao::GravaCsvAchados(arquivo, m_achados);
}

void JanelaExportacao::ImprimeAchados()
{
    if (m_achados.isEmpty())
        return;
    QString html = QStringLiteral("<h3>%1 - Log de Erros</h3><table border=1 cellspacing=0 cellpadding=2>"
                                  "<tr><th>SEQ</th><th>TIPO</th><th>LOCAL</th><th>CHAVE</th><th>ERRO</th>"
                                  "<th>SOLUÇÃO</th></tr>")
                       .arg(windowTitle().toHtmlEscaped());
    int seq = 0;
    for (const verificacao::Achado &a : m_achados)
        html += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td>%5</td><td>%6</td></tr>")
                    .arg(++seq)
                    .arg(verificacao::TextoSeveridade(a.severidade).toHtmlEscaped(),
                         localDoAchado(a).toHtmlEscaped(), a.chave.toHtmlEscaped(), a.texto.toHtmlEscaped(),
                         a.solucao.toHtmlEscaped());
    html += QStringLiteral("</table>");
    QTextDocument documento;
    documento.setHtml(html);
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setPageOrientation(QPageLayout::Landscape);
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        // No printer on this machine: the same pages as a PDF file.
        const QString pdf = QFileDialog::getSaveFileName(this, QStringLiteral("Imprimir Erros"),
                                                         propostaNaPasta(m_pasta ? m_pasta() : QString(),
                                                                         QStringLiteral("log-de-erros.pdf")),
                                                         QStringLiteral("PDF (*.pdf)"));
        if (pdf.isEmpty())
            return;
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(pdf);
    } else {
        QPrintDialog dialogo(&impressora, this);
        if (dialogo.exec() != QDialog::Accepted)
            return;
    }
    documento.print(&impressora);
}
