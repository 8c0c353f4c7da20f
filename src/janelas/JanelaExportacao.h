#pragma once
// What both export windows share: the title strip, the lower area (status list over the
// error-log panel, the bars and the buttons), the run on a worker thread with the
// choices locked, closing refused while a run goes on, "Cancelar", help, opening a
// listed file, the listed files opened as a workbook, and the reset at the end of each run. Each window adds its own choices
// between the title and the lower area.
#include "exportacao/ResultadoExportacao.h"
#include "verificacao/Verificacao.h"

#include <QDate>
#include <QWidget>
#include <functional>
#include <memory>

class DivisorExportacao;
class ListaStatus;
class QAction;
namespace historico {
struct RegistroExecucao;
}
class PainelExportacao;
class PainelJanela;
class PainelLogErros;
class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;
class QVBoxLayout;

class JanelaExportacao : public QWidget {
    Q_OBJECT
public:
    ~JanelaExportacao() override;

    QLabel *pTitulo;
    QLabel *lblStatus = nullptr;
    DivisorExportacao *RzSplitter1 = nullptr;
    ListaStatus *lstStatus = nullptr;
    PainelLogErros *pnlLog = nullptr;
    QProgressBar *GParte = nullptr;
    QProgressBar *GTodos = nullptr;
    QPushButton *btnGeraArq = nullptr;
    QPushButton *BitParar = nullptr;
    QToolButton *spHelp = nullptr;
    QPushButton *btnVisualizar = nullptr; // "Imprimir Erros", shown when a check found something
    // The status list's context menu: the chosen row's file, or every listed file, written
    // as a workbook beside them and opened with the desktop's application for it.
    QAction *acaoPlanilha = nullptr;      // "Abrir como planilha"
    QAction *acaoPlanilhaTodos = nullptr; // "Abrir todos como planilha"
    // The log panel's context menu: "Comparar com a entrega anterior", after a run whose
    // delivery had one before it.
    QAction *acaoComparar = nullptr;
    // The files are checked after each run (tests that compare bytes turn it off).
    bool VerificaArquivos = true;

public Q_SLOTS:
    // Shown: the error-log panel at its saved height. Closed (or destroyed): the
    // window's choices saved, once.
    virtual void FormShow();
    void FormClose();
    void BitPararClick();
    void lstStatusDblClick();
    // The findings of the check after a run: the log panel filled and opened, the files
    // with errors in red, "Imprimir Erros" shown.
    void MostraAchados(const verificacao::ResultadoVerificacao &r);
    // The run's delivery recorded in the history: the changes to periods already
    // delivered added to the log panel as warnings, "Comparar com a entrega anterior"
    // enabled.
    void MostraMudancas(const historico::RegistroExecucao &r);
    // "Comparar com a entrega anterior": the whole comparison in its window.
    void ComparaComAnterior();
    // "Imprimir Erros": the findings printed (a PDF file where there is no printer).
    void ImprimeAchados();
    // What is printed: the panel's title, the export, the entity, the period and the date
    // of the run, then the grid's columns in its order with one row per finding.
    QString HtmlAchados() const;
    // Those pages as the PDF file `arquivo`; false when it could not be written.
    bool ImprimeAchadosEmPdf(const QString &arquivo) const;
    // Empties the log (a new run whose choices are valid).
    void LimpaAchados();
    // The findings as CSV, in a file the user names.
    void SalvaAchadosCsv();
    const QList<verificacao::Achado> &Achados() const { return m_achados; }
    void spHelpClick();
    virtual void btnGeraArqClick() = 0;
    // The menu's entries enabled as the list stands: not during a run, and only for files
    // that are there.
    void AtualizaMenuStatus();
    // "<file>.xlsx" of the chosen row's file, beside it.
    void AbrePlanilhaSelecionada();
    // "SIAPC.xlsx" or "LICITACON.xlsx" of every listed file, beside them.
    void AbrePlanilhaTodos();

protected:
    JanelaExportacao(QWidget *pai, const QString &nome, const QString &titulo);
    // The layout the window's own choices go into, under the title.
    QVBoxLayout *layoutPrincipal() const { return m_layout; }
    // Adds the lower area under the choices; `pasta` gives the folder the run writes into,
    // `familia` the export's court files (their workbook).
    void montaAreaExportacao(const std::function<QString()> &pasta, verificacao::Familia familia);
    PainelExportacao &painel() const;
    bool emExecucao() const;
    // Several files at a time, each on its own connection (one per core, or "FAIXAS=N" in
    // [TCERS] of Zelt.ini: FaixasConfiguradas), unless the machine has one core or
    // "GERACAO_PARALELA=N" in section [TCERS] of "TCERSPARAM.ini" turns it off.
    static bool GeracaoParalela();
    static int FaixasGeracao();

    // Runs `execucao` on the worker thread with the choices locked and "Cancelar" on;
    // afterwards, whatever happened, the bars go back to 0, the title clears and the
    // choices unlock. An exception of the run passes on from here.
    ResultadoExportacao executa(const std::function<ResultadoExportacao()> &execucao);

    // The window's own choices, locked during a run (the run owns the connection).
    virtual void habilitaEscolhas(bool habilita) = 0;
    // What the window shows again once a run has ended, however it ended.
    virtual void fimDaExecucao() {}
    // What the window keeps of its choices when it closes.
    virtual void salvaEscolhas() {}
    // The entity and the period of the run being checked, for the printed findings.
    virtual QString entidadeDaExecucao() const { return {}; }
    virtual QString periodoDaExecucao() const { return {}; }

    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void bloqueia(bool bloqueado);

    void abreArquivoDoAchado(const QModelIndex &indice);
    void montaMenuStatus();
    // The listed files that are there (paths), in the list's order.
    QStringList arquivosListados() const;
    // Writes the workbook `saida` of `arquivos` (paths in one folder), tells of lines out of
    // their layout or of a failure, and opens it.
    void abrePlanilha(const QString &saida, const QStringList &arquivos);

    QVBoxLayout *m_layout;
    QList<verificacao::Achado> m_achados;
    // Of the run the findings came from.
    QString m_entidadeAchados, m_periodoAchados;
    QDate m_dataAchados;
    std::function<QString()> m_pasta; // the folder the run writes into
    std::unique_ptr<PainelJanela> m_painel;
    verificacao::Familia m_familia = verificacao::Familia::Siapc;
    bool m_fechado = false;
    std::shared_ptr<const historico::RegistroExecucao> m_registro; // the last run's delivery
};
