/*
 * Keeps one row per exported file and moves it through its states. A Gerando call adds the row and
 * remembers it in ilst, and the calls that follow complete that same row, so a file's result must
 * arrive before the next file's Gerando. Each state is held as a number and as a drawn picture,
 * set together by defineEstado. A completed row carries its path in column 4, and that path is
 * what a double-click hands to the editor.
 */
#include "ListaStatus.h"

#include "texto/FormatosExibicao.h"
#include "banco/StatusArquivo.h"
#include "texto/configuracao.h"
#include "banco/funcoes.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QProcess>

namespace {
constexpr int kPapelEstado = Qt::UserRole + 1;

// A round mark in the state's colour (green written, red wrong data, yellow being filled,
// grey nothing found).
QColor corEstado(int estado)
{
    switch (estado) {
    case ListaStatus::Gerado:
        return QColor(40, 160, 60);
    case ListaStatus::SendoPreenchido:
        return QColor(230, 180, 20);
    case ListaStatus::NenhumaInformacao:
        return QColor(140, 140, 140);
    case ListaStatus::DadosIncorretos:
        return QColor(200, 40, 40);
    }
    // A number outside Estado, such as the 0 that EstadoDe gives for a row without a state, leaves
    // the picture blank.
    return QColor(Qt::transparent);
}
} // namespace

ListaStatus::ListaStatus(QWidget *pai) : QTreeWidget(pai)
{
    setObjectName(QStringLiteral("lstStatus"));
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformRowHeights(true);
    setHeaderLabels({QStringLiteral("Arquivo Gerado"), QStringLiteral("Linhas"), QStringLiteral("Data"),
                     QStringLiteral("Tamanho"), QStringLiteral("Arquivo Gerado em...")});
    const int larguras[] = {330, 75, 90, 95, 200};
    for (int i = 0; i < 5; ++i)
        setColumnWidth(i, larguras[i]);
    header()->setStretchLastSection(true);
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this]() { AbreArquivoSelecionado(); });
}

QIcon ListaStatus::Figura(int estado)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(corEstado(estado).darker(140));
    g.setBrush(corEstado(estado));
    // An 11-pixel circle starting at 2.5 ends at 13.5, so 2.5 pixels stay free on every side of
    // the 16-pixel picture.
    g.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    return QIcon(p);
}

int ListaStatus::EstadoDe(const QTreeWidgetItem *item)
{
    return item ? item->data(0, kPapelEstado).toInt() : 0;
}

void ListaStatus::defineEstado(QTreeWidgetItem *item, int estado)
{
    item->setData(0, kPapelEstado, estado);
    item->setIcon(0, Figura(estado));
}

void ListaStatus::AtualizaStatus(const QString &pasta, const QString &nome, EstadoArquivo estado, qint64 linhas)
{
    if (estado == EstadoArquivo::Gerando) {
        ilst = new QTreeWidgetItem(this, {nome});
        defineEstado(ilst, SendoPreenchido);
        scrollToItem(ilst);
        setFocus();
        return;
    }
    // Nothing to complete before the first Gerando. `nome` is not compared with the row's name, so
    // the order of calls alone ties the result to its row.
    if (!ilst)
        return;
    if (estado == EstadoArquivo::Vazio) {
        defineEstado(ilst, NenhumaInformacao);
        return;
    }
    // Joined as they are: `pasta` must already end in its separator.
    const QString caminho = pasta + nome;
    StatusArquivo s;
    if (QFileInfo::exists(caminho))
        s = LeStatusArquivo(caminho, linhas);
    // A file of 0 lines ends like Vazio: grey, with columns 1 to 4 empty, so a double-click on it
    // opens nothing.
    if (s.linhas == 0) {
        defineEstado(ilst, NenhumaInformacao);
        return;
    }
    ilst->setText(1, FormataNumero(s.linhas));
    ilst->setText(2, s.data);
    ilst->setText(3, s.tamanho);
    ilst->setText(4, s.caminho);
    defineEstado(ilst, Gerado);
}

// Only the state changes. The path in column 4 stays, so a file marked red can still be opened and
// looked at.
void ListaStatus::MarcaIncorretos(const QStringList &arquivos)
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = topLevelItem(i);
        for (const QString &a : arquivos)
            if (item->text(0).compare(a, Qt::CaseInsensitive) == 0)
                defineEstado(item, DadosIncorretos);
    }
}

void ListaStatus::AbreArquivoSelecionado()
{
    const QTreeWidgetItem *item = currentItem();
    if (!item)
        return;
    const QString arquivo = item->text(4);
    // The path is written only when a row completes, so a row still being filled stops here, as
    // does one whose file has since been deleted or moved.
    if (EmBranco(arquivo) || !QFileInfo(arquivo).isFile())
        return;
    const QString editor = IniPrograma().le(QStringLiteral("TCERS"), QStringLiteral("BLOCO_NOTAS"));
    if (EmBranco(editor) || !QFileInfo(editor).isFile())
        return;
    // The path goes as one argument, never through a shell.
    ExecutaPrograma(editor, {arquivo});
}

bool ExecutaPrograma(const QString &programa, const QStringList &argumentos)
{
    return QProcess::startDetached(programa, argumentos);
}

QWidget *CriaLegendaStatus(QWidget *pai)
{
    auto *legenda = new QWidget(pai);
    auto *l = new QHBoxLayout(legenda);
    l->setContentsMargins(4, 2, 4, 2);
    const std::pair<int, const char *> itens[] = {
        {ListaStatus::Gerado, "Gerado com Sucesso"},
        {ListaStatus::DadosIncorretos, "Dados incorretos no arquivo"},
        {ListaStatus::SendoPreenchido, "Sendo Preenchido"},
        {ListaStatus::NenhumaInformacao, "Nenhuma Informação Encontrada"},
    };
    for (const auto &[estado, texto] : itens) {
        auto *figura = new QLabel(legenda);
        // Drawn by the same function as the rows, so the legend follows any change of colour.
        figura->setPixmap(ListaStatus::Figura(estado).pixmap(16, 16));
        l->addWidget(figura);
        l->addWidget(new QLabel(QString::fromUtf8(texto), legenda));
        l->addSpacing(16);
    }
    l->addStretch();
    return legenda;
}
