#pragma once
// The export windows' status list (one row per court file, five columns, a state
// picture per row), its legend, and the double-click that opens a written file in the
// editor named in "Zelt.ini". Shared by the SIAPC and LICITACON windows.
#include "exportacao/PainelExportacao.h"

#include <QTreeWidget>

class QWidget;

class ListaStatus : public QTreeWidget {
    Q_OBJECT
public:
    // The state pictures (index into imgStatus).
    enum Estado { Gerado = 1, SendoPreenchido = 2, NenhumaInformacao = 3, DadosIncorretos = 4 };

    explicit ListaStatus(QWidget *pai = nullptr);

    // The row of a file. Code "2": a new row (being filled), scrolled into view and
    // focused. "3": no information. Any other code: the row completed from the file
    // pasta + nome (lines, date, size, path), or "no information" when it has no lines.
    // `linhas` (0 or more): the lines its writer counted, so the file is not read back.
    void AtualizaStatus(const QString &pasta, const QString &nome, EstadoArquivo estado, qint64 linhas = -1);
    // The rows of these files (names without regard to case) in red: "Dados incorretos
    // no arquivo".
    void MarcaIncorretos(const QStringList &arquivos);

    // The state picture of a row, as set by AtualizaStatus.
    static int EstadoDe(const QTreeWidgetItem *item);
    static QIcon Figura(int estado);

    // Opens the selected row's file with the editor of "Zelt.ini" [TCERS] BLOCO_NOTAS.
    // Silent on any failure (no row, a row still being written, no editor).
    void AbreArquivoSelecionado();

private:
    void defineEstado(QTreeWidgetItem *item, int estado);
    QTreeWidgetItem *ilst = nullptr; // the row of the file being written
};

// The legend below the list: each state picture with its meaning.
QWidget *CriaLegendaStatus(QWidget *pai);

// Starts `programa` with `argumentos` as a new process, without a shell and without
// waiting for it; true when it started.
bool ExecutaPrograma(const QString &programa, const QStringList &argumentos);
