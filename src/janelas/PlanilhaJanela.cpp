// The export windows' files as a workbook: the status list's context menu writes the chosen
// row's file ("EMPENHO.xlsx") or every listed file ("SIAPC.xlsx", "LICITACON.xlsx") as a
// workbook beside them, and opens it with the desktop's application for workbooks. The
// names never are court names, so a later run's clean-up of the court files leaves them.
// Without an application for workbooks, a message names the workbook written (AbreArquivo.h).
#include "AbreArquivo.h"
#include "JanelaExportacao.h"
#include "ListaStatus.h"
#include "texto/Mensagens.h"
#include "PainelJanela.h"
#include "planilha/Planilha.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QUrl>

namespace {
// Lines out of their layout shown in the message; the rest are counted.
constexpr int kDefeitosMostrados = 15;

// A row can be current and hidden at once; it then counts as none, so the menu can't act on a row
// the user does not see.
const QTreeWidgetItem *itemAtual(const ListaStatus *lista)
{
    const QTreeWidgetItem *item = lista->currentItem();
    return item && !item->isHidden() ? item : nullptr;
}

// The row's file when it is there (a row still being written, or with nothing found, has none).
QString arquivoDaLinha(const QTreeWidgetItem *item)
{
    // Null is accepted so that itemAtual's result can be passed straight in.
    if (!item)
        return {};
    const QString caminho = item->text(4);
    return !caminho.isEmpty() && QFileInfo(caminho).isFile() ? caminho : QString();
}

QString textoDefeitos(const QString &saida, const QList<planilha::DefeitoPlanilha> &defeitos)
{
    QStringList linhas;
    for (const planilha::DefeitoPlanilha &d : defeitos) {
        if (linhas.size() == kDefeitosMostrados)
            break;
        // A line number of 0 means the defect belongs to the file as a whole, so only the file and
        // the text are given.
        linhas << (d.linha ? QStringLiteral("%1, linha %2: %3").arg(d.arquivo).arg(d.linha).arg(d.texto)
                           : QStringLiteral("%1: %2").arg(d.arquivo, d.texto));
    }
    // With 20 defects, 15 are listed and the last line counts 5 more; with exactly 15 there is no
    // such line.
    if (defeitos.size() > kDefeitosMostrados)
        linhas << QStringLiteral("... e mais %1.").arg(defeitos.size() - kDefeitosMostrados);
    return QStringLiteral("A planilha %1 foi gravada, mas há linhas fora do leiaute (gravadas como texto, ou "
                          "deixadas de fora quando a largura ou o número de campos não confere):\r")
               .arg(QDir::toNativeSeparators(saida))
        + linhas.join(QLatin1Char('\r'));
}
} // namespace

void JanelaExportacao::montaMenuStatus()
{
    // The actions belong to the list and last as long as it does, while the menu around them is
    // built anew for each request.
    acaoPlanilha = new QAction(QStringLiteral("Abrir como planilha"), lstStatus);
    acaoPlanilhaTodos = new QAction(QStringLiteral("Abrir todos como planilha"), lstStatus);
    connect(acaoPlanilha, &QAction::triggered, this, &JanelaExportacao::AbrePlanilhaSelecionada);
    connect(acaoPlanilhaTodos, &QAction::triggered, this, &JanelaExportacao::AbrePlanilhaTodos);
    lstStatus->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lstStatus, &QWidget::customContextMenuRequested, this, [this](const QPoint &ponto) {
        // The row under the pointer becomes current first, because the single-file action works on
        // the current row. A click on empty space keeps the earlier one.
        if (QTreeWidgetItem *item = lstStatus->itemAt(ponto))
            lstStatus->setCurrentItem(item);
        AtualizaMenuStatus();
        QMenu menu(lstStatus);
        menu.addAction(acaoPlanilha);
        menu.addAction(acaoPlanilhaTodos);
        menu.exec(lstStatus->viewport()->mapToGlobal(ponto));
    });
}

// Goes through the top-level rows in list order and keeps those whose file exists. Unlike
// itemAtual, it does not look at whether a row is hidden.
QStringList JanelaExportacao::arquivosListados() const
{
    QStringList arquivos;
    for (int i = 0; i < lstStatus->topLevelItemCount(); ++i) {
        const QString a = arquivoDaLinha(lstStatus->topLevelItem(i));
        if (!a.isEmpty())
            arquivos << a;
    }
    return arquivos;
}

// The state holds for the moment of the call, so the two slots check again for a run in progress
// and for files that have gone since.
void JanelaExportacao::AtualizaMenuStatus()
{
    const bool livre = !emExecucao();
    acaoPlanilha->setEnabled(livre && !arquivoDaLinha(itemAtual(lstStatus)).isEmpty());
    acaoPlanilhaTodos->setEnabled(livre && !arquivosListados().isEmpty());
}

void JanelaExportacao::AbrePlanilhaSelecionada()
{
    const QString arquivo = emExecucao() ? QString() : arquivoDaLinha(itemAtual(lstStatus));
    if (arquivo.isEmpty())
        return;
    const QFileInfo info(arquivo);
    // completeBaseName drops the last suffix alone: "EMPENHO.TXT" gives "EMPENHO.xlsx", and
    // "A.B.TXT" gives "A.B.xlsx".
    abrePlanilha(info.dir().filePath(info.completeBaseName() + QStringLiteral(".xlsx")), {arquivo});
}

void JanelaExportacao::AbrePlanilhaTodos()
{
    const QStringList arquivos = emExecucao() ? QStringList() : arquivosListados();
    if (arquivos.isEmpty())
        return;
    const QString nome = m_familia == verificacao::Familia::Siapc ? QStringLiteral("SIAPC.xlsx")
                                                                  : QStringLiteral("LICITACON.xlsx");
    // The workbook goes into the folder of the first listed file; first() needs the check for an
    // empty list above.
    abrePlanilha(QFileInfo(arquivos.first()).dir().filePath(nome), arquivos);
}

void JanelaExportacao::abrePlanilha(const QString &saida, const QStringList &arquivos)
{
    planilha::OpcoesPlanilha o;
    o.familia = m_familia;
    o.pasta = QFileInfo(saida).absolutePath();
    o.saida = saida;
    for (const QString &a : arquivos)
        o.arquivos << QFileInfo(a).fileName();
    planilha::ResultadoPlanilha r;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        r = planilha::GravaPlanilha(o);
    } catch (const std::exception &e) {
        QApplication::restoreOverrideCursor();
        // The core's text names the workbook when writing it failed; otherwise it is named here.
        QString texto = QString::fromUtf8(e.what());
        if (!texto.contains(saida))
            texto = QStringLiteral("Não foi possível gravar a planilha %1: %2").arg(QDir::toNativeSeparators(saida), texto);
        MostraMensagem(QStringLiteral("Planilha"), texto, IconeMensagem::Erro);
        return;
    }
    QApplication::restoreOverrideCursor();
    if (!r.defeitos.isEmpty())
        MostraMensagem(QStringLiteral("Planilha"), textoDefeitos(saida, r.defeitos), IconeMensagem::Aviso);
    const QString semAplicativo =
        QStringLiteral("A planilha %1 foi gravada, mas não há neste computador um programa que a abra.")
            .arg(QDir::toNativeSeparators(saida));
    // What the desktop's opener says when it finds no application (it tells only later).
    AbridorDesktop::DefineAvisoSemAplicativo(saida, semAplicativo);
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(saida)))
        MostraMensagem(QStringLiteral("Planilha"), semAplicativo, IconeMensagem::Aviso);
}
