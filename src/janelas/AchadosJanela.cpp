// What the export windows do with the check of the files after a run: the error-log
// panel filled and opened, the files with errors in red, the findings printed or saved.
#include "JanelaExportacao.h"
#include "ListaStatus.h"
#include "texto/Mensagens.h"
#include "PainelLogErros.h"
#include "texto/configuracao.h"
#include "banco/funcoes.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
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
    // A finding tied to no file is placed by the title of its rule instead.
    if (a.arquivo.isEmpty())
        return verificacao::TituloRegra(a.regra);
    // Line numbers count from 1 here, so 0 or less means the finding concerns the whole file.
    return a.linha > 0 ? QStringLiteral("%1, linha %2").arg(a.arquivo).arg(a.linha) : a.arquivo;
}

// A file the user names for the findings: proposed in the folder the run wrote into (the
// dialog would open in the program's working folder), the home folder before any run.
QString propostaNaPasta(const QString &pasta, const QString &nome)
{
    // isDir() also turns down a folder that has been removed since the run, so the dialog does not
    // start from a path that no longer exists.
    const QString base = !pasta.isEmpty() && QFileInfo(pasta).isDir() ? pasta : QDir::homePath();
    return QDir(base).filePath(nome);
}
} // namespace

// Empties the kept findings and the grid together: abreArquivoDoAchado uses a grid row as an index
// into m_achados, so one must not be cleared without the other.
void JanelaExportacao::LimpaAchados()
{
    btnVisualizar->hide();
    m_achados.clear();
    pnlLog->cdsXML_Erros->removeRows(0, pnlLog->cdsXML_Erros->rowCount());
}

// Replaces the previous findings in both m_achados and the grid. The entity, period and date are
// stored beside them, so that HtmlAchados heads a report printed later with the values taken here
// and not with those of the moment of printing.
void JanelaExportacao::MostraAchados(const verificacao::ResultadoVerificacao &r)
{
    m_achados = r.achados;
    m_entidadeAchados = entidadeDaExecucao();
    m_periodoAchados = periodoDaExecucao();
    m_dataAchados = QDate::currentDate();
    QStandardItemModel *m = pnlLog->cdsXML_Erros;
    m->removeRows(0, m->rowCount());
    // Numbering starts at 1 and follows the order of r.achados: the finding at index 0 is shown as
    // 1.
    int seq = 0;
    for (const verificacao::Achado &a : r.achados)
        pnlLog->AdicionaErro(++seq, verificacao::TextoSeveridade(a.severidade), localDoAchado(a), a.chave, a.texto,
                             a.solucao);
    // Stands before the early return, so the status list is given its files even when there are no
    // findings to show.
    lstStatus->MarcaIncorretos(r.arquivosComErro);
    if (m_achados.isEmpty())
        return;
    // The panel opens by itself, below the status list.
    if (RzSplitter1->Percentual() > 60)
        RzSplitter1->DefinePercentual(60);
    // Reached only with findings in hand; LimpaAchados hides the button again.
    btnVisualizar->show();
}

// Opens the file of the finding on the given row in the editor set in the program's configuration.
// The row serves directly as the index into m_achados, so the grid has to keep the order in which
// MostraAchados added the findings.
void JanelaExportacao::abreArquivoDoAchado(const QModelIndex &indice)
{
    if (!indice.isValid() || indice.row() >= m_achados.size())
        return;
    const QString arquivo = m_achados.at(indice.row()).arquivo;
    // m_pasta is a function that may be unset; it is asked at each opening, so the folder is the
    // one it gives now, not one stored with the findings.
    QString pasta = m_pasta ? m_pasta() : QString();
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    const QString caminho = ArquivoSemCaixa(pasta, arquivo);
    const QString editor = IniPrograma().le(QStringLiteral("TCERS"), QStringLiteral("BLOCO_NOTAS"));
    // Nothing is opened, and nothing is said, for a finding without a file, an editor not
    // configured or not found, or a file no longer in the folder.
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
    // The dialog returns an empty name when the user cancels.
    if (arquivo.isEmpty())
        return;
    // A text returned here is the reason to refuse the chosen name: it is shown and nothing is
    // written. The check needs the folder, so it is skipped when m_pasta is unset.
    const QString sobre = m_pasta ? verificacao::SaidaSobreArquivoLido(m_familia, m_pasta(), arquivo) : QString();
    if (!sobre.isEmpty()) {
        MostraMensagem(QStringLiteral("Atenção"), sobre, IconeMensagem::Aviso);
        return;
    }
    verificacao::GravaCsvAchados(arquivo, m_achados);
}

// Builds the report that both the printer and the PDF file receive. Texts taken from the window,
// the run and the grid pass through the lambda `e`, so a "<" or "&" in a finding is printed as
// such and does not break the table.
QString JanelaExportacao::HtmlAchados() const
{
    const auto e = [](const QString &t) { return t.toHtmlEscaped(); };
    qint64 erros = 0;
    // The comparison adds 1 or 0; whatever is not Erro counts as a warning. Five findings, one of
    // them an Erro, give "1 erro, 4 avisos".
    for (const verificacao::Achado &a : m_achados)
        erros += a.severidade == verificacao::Severidade::Erro;
    const qint64 avisos = m_achados.size() - erros;
    // Both texts go in a single arg() call, which does not look for place markers inside what it
    // inserts, so a "%2" within the title stays as it is.
    QString html = QStringLiteral("<h3>%1</h3><p><b>%2</b>").arg(e(pnlLog->lblTitulo->text()), e(windowTitle()));
    if (!m_entidadeAchados.isEmpty())
        html += QStringLiteral("<br>Entidade: ") + e(m_entidadeAchados);
    if (!m_periodoAchados.isEmpty())
        html += QStringLiteral("<br>Período: ") + e(m_periodoAchados);
    // dd/mm/yyyy whatever the machine's language.
    html += QStringLiteral("<br>Data da geração: ") + m_dataAchados.toString(QStringLiteral("dd/MM/yyyy"));
    html += QStringLiteral("<br>%1 %2, %3 %4</p>")
                .arg(erros)
                .arg(erros == 1 ? QStringLiteral("erro") : QStringLiteral("erros"))
                .arg(avisos)
                .arg(avisos == 1 ? QStringLiteral("aviso") : QStringLiteral("avisos"));

    // The grid's columns as the user sees them (order and titles); the solution in full.
    const QTableView *grade = pnlLog->DBGridLog;
    // The header's visual positions are walked and turned into model columns. If the user dragged
    // model column 3 to the front, v = 0 gives 3 and the report starts with it; hidden columns are
    // left out.
    const QHeaderView *h = grade->horizontalHeader();
    const QStandardItemModel *m = pnlLog->cdsXML_Erros;
    QList<int> colunas;
    for (int v = 0; v < h->count(); ++v)
        if (!h->isSectionHidden(h->logicalIndex(v)))
            colunas << h->logicalIndex(v);
    // The header's UserRole holds the field name, which identifies a column whatever title is
    // displayed.
    const auto campo = [m](int c) { return m->headerData(c, Qt::Horizontal, Qt::UserRole).toString(); };
    html += QStringLiteral("<table border=1 cellspacing=0 cellpadding=3 width=\"100%\"><tr>");
    for (int c : colunas) {
        const QString titulo = campo(c) == QLatin1String("STATUS") ? QStringLiteral("GRAVIDADE")
                                                                   : m->headerData(c, Qt::Horizontal).toString();
        html += QStringLiteral("<th bgcolor=\"#b8dcdc\">") + e(titulo) + QStringLiteral("</th>");
    }
    html += QStringLiteral("</tr>");
    // Looked up among all the model's columns, hidden ones included. With -1 the index built below
    // is invalid and its cell comes out empty.
    const int solucao = [&] {
        for (int c = 0; c < m->columnCount(); ++c)
            if (campo(c) == QLatin1String("SOLUCAO"))
                return c;
        return -1;
    }();
    for (int r = 0; r < m->rowCount(); ++r) {
        html += QStringLiteral("<tr>");
        for (int c : colunas) {
            // The CORRIGIR column keeps its place and title, but its cells take the SOLUCAO text
            // of the same row.
            const int fonte = campo(c) == QLatin1String("CORRIGIR") ? solucao : c;
            html += QStringLiteral("<td>") + e(m->index(r, fonte).data().toString()) + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    return html;
}

void JanelaExportacao::ImprimeAchados()
{
    if (m_achados.isEmpty())
        return;
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        // No printer on this machine: the same pages as a PDF file.
        const QString pdf = QFileDialog::getSaveFileName(this, QStringLiteral("Imprimir Erros"),
                                                         propostaNaPasta(m_pasta ? m_pasta() : QString(),
                                                                         QStringLiteral("log-de-erros.pdf")),
                                                         QStringLiteral("PDF (*.pdf)"));
        if (!pdf.isEmpty())
            ImprimeAchadosEmPdf(pdf);
        return;
    }
    // Landscape is set before the dialog opens, so it is the dialog's starting choice and the user
    // can still change it.
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialogo(&impressora, this);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    QTextDocument documento;
    documento.setHtml(HtmlAchados());
    documento.print(&impressora);
}

// print() returns no result, so success is judged by the file: size() is 0 for a missing file as
// well as for an empty one.
bool JanelaExportacao::ImprimeAchadosEmPdf(const QString &arquivo) const
{
    QTextDocument documento;
    documento.setHtml(HtmlAchados());
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setPageOrientation(QPageLayout::Landscape);
    // Set explicitly, so a name typed without ".pdf" still produces a PDF.
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(arquivo);
    documento.print(&impressora);
    return QFileInfo(arquivo).size() > 0;
}
