/*
 * Displays a comparison that has already been made and writes it as CSV when asked. The
 * constructor fills the title, the grid and the summary once; nothing refreshes them later. The
 * dialog keeps its own copy of the comparison, so the CSV comes from that data and not from the
 * grid's cells, and the caller's object need not outlive the constructor.
 */
#include "ComparacaoJanela.h"

#include "texto/FormatosExibicao.h"

#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

ComparacaoJanela::ComparacaoJanela(const historico::Comparacao &c, QWidget *pai) : QDialog(pai), m_comparacao(c)
{
    setObjectName(QStringLiteral("ComparacaoJanela"));
    setWindowTitle(QStringLiteral("Comparar com a entrega anterior"));
    auto *layout = new QVBoxLayout(this);
    // The count is of records, not of grid rows: one altered record with three changed fields plus
    // one included record count as 2 here and fill four rows below.
    lblTitulo = new QLabel(QStringLiteral("Comparando %1 (até %2) com %3 (até %4): %5 nos períodos já entregues.")
                               .arg(c.anterior.descricao, FormataData(c.anterior.fim), c.nova.descricao,
                                    FormataData(c.nova.fim),
                                    c.diferencas.isEmpty()
                                        ? QStringLiteral("nenhuma mudança")
                                        : FormataContagem(c.diferencas.size(), QStringLiteral("mudança"),
                                                          QStringLiteral("mudanças"))),
                           this);
    lblTitulo->setWordWrap(true);
    layout->addWidget(lblTitulo);

    grdMudancas = new QTableWidget(this);
    grdMudancas->setObjectName(QStringLiteral("grdMudancas"));
    grdMudancas->setColumnCount(6);
    grdMudancas->setHorizontalHeaderLabels({QStringLiteral("Arquivo"), QStringLiteral("Situação"), QStringLiteral("Registro"),
                                            QStringLiteral("Campo"), QStringLiteral("Anterior"), QStringLiteral("Novo")});
    grdMudancas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdMudancas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdMudancas->verticalHeader()->hide();
    // Appends one row. `f` is null for a record included or excluded as a whole, which leaves the
    // last three columns blank.
    const auto linha = [&](const historico::DiferencaRegistro &d, const QString &situacao, const historico::DiferencaCampo *f) {
        const int r = grdMudancas->rowCount();
        grdMudancas->insertRow(r);
        // The order must match the header labels above, and the loop's 6 must match both this
        // array and the column count.
        const QString valores[] = {d.arquivo, situacao, d.descricao, f ? f->campo : QString(),
                                   f ? f->anterior : QString(), f ? f->novo : QString()};
        for (int i = 0; i < 6; ++i) {
            auto *item = new QTableWidgetItem(valores[i]);
            // Columns 4 and 5, the previous and new values, are aligned right so that they can be
            // compared down the column.
            if (i >= 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdMudancas->setItem(r, i, item);
        }
    };
    // An altered record gives one row per changed field, so one with an empty `campos` adds none.
    // Any situation other than Alterado and Incluido is shown as excluded; `feminino` picks the
    // ending that agrees with the record's noun.
    for (const historico::DiferencaRegistro &d : c.diferencas) {
        if (d.situacao == historico::Situacao::Alterado) {
            for (const historico::DiferencaCampo &f : d.campos)
                linha(d, d.feminino ? QStringLiteral("alterada") : QStringLiteral("alterado"), &f);
        } else {
            linha(d, d.situacao == historico::Situacao::Incluido
                         ? (d.feminino ? QStringLiteral("incluída") : QStringLiteral("incluído"))
                         : (d.feminino ? QStringLiteral("excluída") : QStringLiteral("excluído")),
                  nullptr);
        }
    }
    // Done after the rows are in, since the widths are measured from the contents.
    grdMudancas->resizeColumnsToContents();
    grdMudancas->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grdMudancas, 3);

    memResumo = new QPlainTextEdit(this);
    memResumo->setObjectName(QStringLiteral("memResumo"));
    memResumo->setReadOnly(true);
    QStringList resumo;
    // Each file's line is made from its own summary together with the whole comparison.
    for (const historico::ResumoArquivo &r : c.arquivos)
        resumo << historico::TextoResumo(r, c);
    memResumo->setPlainText(resumo.join(QLatin1Char('\n')));
    // Stretch 2 against the grid's 3: the summary gets about two fifths of the height they share.
    layout->addWidget(memResumo, 2);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnCsv = new QPushButton(QStringLiteral("Salvar como CSV..."), this);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    botoes->addWidget(btnCsv);
    botoes->addWidget(btnFechar);
    layout->addLayout(botoes);
    connect(btnCsv, &QPushButton::clicked, this, &ComparacaoJanela::SalvaCsv);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);
    resize(1100, 600);
}

// Asks for a name and writes the full list as UTF-8; a cancelled dialog gives an empty name and
// nothing is written.
void ComparacaoJanela::SalvaCsv()
{
    const QString arquivo = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar a comparação"),
                                                         QStringLiteral("comparacao.csv"), QStringLiteral("CSV (*.csv)"));
    if (arquivo.isEmpty())
        return;
    // Truncate discards the former contents of an existing file, so no old lines remain after a
    // shorter list.
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(historico::CsvComparacao(m_comparacao).toUtf8());
}
