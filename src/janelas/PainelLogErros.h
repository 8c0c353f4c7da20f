#pragma once
// The export windows' error-log panel ("Loq de Erros - Arquivos Exportados"): a grid
// DBGridLog over the in-memory dataset cdsXML_Erros, which the runs never fill. The
// windows open it collapsed below their status list, remember the splitter's percent
// ("PNLERRO") and the grid's column layout (one file shared by both windows).
#include <QSplitter>
#include <QWidget>

class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;

class PainelLogErros : public QWidget {
    Q_OBJECT
public:
    explicit PainelLogErros(QWidget *pai = nullptr);

    QLabel *lblTitulo;
    QTableView *DBGridLog;
    QStandardItemModel *cdsXML_Erros; // SEQ, STATUS, TIPO, ID, ERRO, SOLUCAO, CORRIGIR
    QPushButton *btnImprimir;         // stays hidden

    // Adds a row (CORRIGIR computed from SOLUCAO), for whoever fills the log.
    void AdicionaErro(int seq, const QString &status, const QString &tipo, const QString &id,
                      const QString &erro, const QString &solucao);

    // The grid's layout file: program folder + NomeExecutavel + "_DBGridLog.GRD".
    static QString ArquivoLayout();
    // Loads the columns' order, widths and titles when the file exists.
    void CarregaLayout(const QString &arquivo);
    bool SalvaLayout(const QString &arquivo) const;
};

// The vertical splitter RzSplitter1: the status list above, the error-log panel below.
class DivisorExportacao : public QSplitter {
    Q_OBJECT
public:
    DivisorExportacao(QWidget *superior, PainelLogErros *log, QWidget *pai = nullptr);

    // The upper part's share, 0 to 100 (100: the log panel has no height).
    int Percentual() const;
    void DefinePercentual(int percentual);
    // At open: 100 percent.
    void Recolhe() { DefinePercentual(100); }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    int m_percentual = 100; // kept while the splitter has no height yet
};

// What both export windows do with the panel when shown: collapsed, grid layout loaded
// from its file; and when closed: "PNLERRO" of "TCERSPARAM.ini" and the layout file written.
void AbrePainelLog(DivisorExportacao *divisor, PainelLogErros *log);
void FechaPainelLog(const DivisorExportacao *divisor, const PainelLogErros *log);
