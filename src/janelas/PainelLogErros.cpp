/*
 * Shows the findings of a check in a grid and keeps the grid's layout and its share of the window
 * between sessions. The model's columns follow Campo, while their order on screen is separate and
 * can be changed by dragging. Each column's field name sits in its header under Qt::UserRole, and
 * a saved layout is matched by that name, not by title or position. The splitter remembers a
 * percentage instead of pixels. AbrePainelLog loads the layout and FechaPainelLog saves it with
 * the percentage.
 */
#include "PainelLogErros.h"

#include "banco/BaseDados.h"
#include "texto/configuracao.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QSaveFile>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextStream>
#include <QVBoxLayout>

namespace {
// These values are the model's column numbers. kCampos and the `valores` of AdicionaErro list
// their entries in this same order, so a new field must go into all three at the same place.
enum Campo { SEQ, STATUS, TIPO, ID, ERRO, SOLUCAO, CORRIGIR, NCampos };
const char *const kCampos[NCampos] = {"SEQ", "STATUS", "TIPO", "ID", "ERRO", "SOLUCAO", "CORRIGIR"};

// The grid's columns at design time: field, title, width, alignment.
struct ColunaLog {
    Campo campo;
    const char *titulo;
    int largura;
    bool centro;
};
// The severity column holds an icon and "erro" or "aviso": at least that wide (a layout
// file of an older design keeps it at 20).
const ColunaLog kColunas[] = {
    {STATUS, "...", 76, true},  {SEQ, "SEQ", 34, true},    {TIPO, "TIPO", 150, false},
    {ID, "CHAVE", 116, false}, {ERRO, "ERRO", 300, false}, {CORRIGIR, "SOLUÇÃO", 400, false},
};

int larguraMinimaStatus(const QWidget *w)
{
    // Example: if "aviso" measures 34 pixels, the minimum is 34 + 16 + 22 = 72 and the design
    // width of 76 holds; at 50 pixels it is 88 and the column is widened. The 16 is the icon's
    // width.
    return w->fontMetrics().horizontalAdvance(QStringLiteral("aviso")) + 16 + 22;
}

// Rows in two shades of teal by record number, the selected row in salmon, black text.
class DelegadoLog : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override
    {
        QStyleOptionViewItem o(opcao);
        const bool selecionada = o.state & (QStyle::State_Selected | QStyle::State_HasFocus);
        // Counted from 1: row 0 is record 1, odd, and gets the lighter teal; row 1 gets the darker
        // one.
        const int registro = indice.row() + 1;
        const QColor fundo = selecionada ? QColor(255, 184, 149)
                                         : (registro % 2 ? QColor(226, 241, 241) : QColor(184, 220, 220));
        p->fillRect(o.rect, fundo);
        // With these flags left on, the style would draw its own highlight and focus frame over
        // the salmon.
        o.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        o.palette.setColor(QPalette::Text, Qt::black);
        o.backgroundBrush = fundo;
        QStyledItemDelegate::paint(p, o, indice);
    }
};
} // namespace

PainelLogErros::PainelLogErros(QWidget *pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("pnlLog"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    lblTitulo = new QLabel(QStringLiteral("Loq de Erros - Arquivos Exportados"), this);
    lblTitulo->setStyleSheet(QStringLiteral("background:#008080; color:white; font-weight:bold; padding:3px;"));
    l->addWidget(lblTitulo);

    cdsXML_Erros = new QStandardItemModel(0, NCampos, this);
    cdsXML_Erros->setObjectName(QStringLiteral("cdsXML_Erros"));
    for (int c = 0; c < NCampos; ++c) {
        // The field name is stored apart from the visible title, which is replaced below and again
        // by a loaded layout. SalvaLayout and CarregaLayout depend on this copy.
        cdsXML_Erros->setHeaderData(c, Qt::Horizontal, QString::fromLatin1(kCampos[c]), Qt::UserRole);
        cdsXML_Erros->setHeaderData(c, Qt::Horizontal, QString::fromLatin1(kCampos[c]));
    }

    // The grid over the dataset: the design columns in their order, SOLUCAO not shown
    // (CORRIGIR holds its first 250 characters).
    DBGridLog = new QTableView(this);
    DBGridLog->setObjectName(QStringLiteral("DBGridLog"));
    DBGridLog->setModel(cdsXML_Erros);
    QHeaderView *h = DBGridLog->horizontalHeader();
    h->setSectionsMovable(true);
    // Hidden but still filled, so the model keeps the whole solution text.
    DBGridLog->setColumnHidden(SOLUCAO, true);
    for (int v = 0; v < int(std::size(kColunas)); ++v) {
        const ColunaLog &c = kColunas[v];
        cdsXML_Erros->setHeaderData(c.campo, Qt::Horizontal, QString::fromUtf8(c.titulo));
        DBGridLog->setColumnWidth(c.campo, c.largura);
        // Places fill from the left, so a move never disturbs a column already placed. STATUS goes
        // from 1 to 0 and pushes SEQ to 1; at the end CORRIGIR goes from 6 to 5 and the hidden
        // SOLUCAO is left last.
        h->moveSection(h->visualIndex(c.campo), v);
    }
    DBGridLog->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridLog->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridLog->verticalHeader()->hide();
    // Two lines of a long text in each row; the whole text on hover.
    DBGridLog->setWordWrap(true);
    // Example: a line spacing of 15 pixels gives rows of 38.
    DBGridLog->verticalHeader()->setDefaultSectionSize(2 * DBGridLog->fontMetrics().lineSpacing() + 8);
    DBGridLog->horizontalHeader()->setStyleSheet(QStringLiteral(
        "QHeaderView::section { color: white; padding: 2px; border: 0px; border-right: 1px solid #005858;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #20a0a0, stop:1 #006868); }"));
    // The view does not own its delegate; the grid as parent is what frees it.
    DBGridLog->setItemDelegate(new DelegadoLog(DBGridLog));
    // The last column takes what the panel has left; each cell shows its whole text on hover.
    h->setStretchLastSection(true);
    DBGridLog->setTextElideMode(Qt::ElideRight);
    DBGridLog->setIconSize(QSize(16, 16));
    DBGridLog->setColumnWidth(STATUS, qMax(DBGridLog->columnWidth(STATUS), larguraMinimaStatus(DBGridLog)));
    cdsXML_Erros->setHeaderData(STATUS, Qt::Horizontal, QStringLiteral("Gravidade: erro ou aviso"), Qt::ToolTipRole);
    cdsXML_Erros->setHeaderData(TIPO, Qt::Horizontal, QStringLiteral("Arquivo e linha do achado"), Qt::ToolTipRole);
    cdsXML_Erros->setHeaderData(ID, Qt::Horizontal, QStringLiteral("Chave do registro (empenho, licitação, código...)"),
                                Qt::ToolTipRole);
    cdsXML_Erros->setHeaderData(ERRO, Qt::Horizontal, QStringLiteral("O que está errado"), Qt::ToolTipRole);
    cdsXML_Erros->setHeaderData(CORRIGIR, Qt::Horizontal, QStringLiteral("Como corrigir"), Qt::ToolTipRole);
    l->addWidget(DBGridLog);

    btnImprimir = new QPushButton(QStringLiteral("Imprimir Erros"), this);
    // Starts hidden and is not added to this panel's layout.
    btnImprimir->hide();
}

void PainelLogErros::AdicionaErro(int seq, const QString &status, const QString &tipo, const QString &id,
                                  const QString &erro, const QString &solucao)
{
    QList<QStandardItem *> dados;
    // One value per column in Campo's order. A solution of 300 characters is whole in SOLUCAO and
    // in the tooltip, but cut to 250 in CORRIGIR.
    const QString valores[NCampos] = {QString::number(seq), status, tipo, id, erro, solucao, solucao.left(250)};
    for (const QString &v : valores)
        dados.append(new QStandardItem(v));
    dados[SEQ]->setTextAlignment(Qt::AlignCenter);
    dados[STATUS]->setTextAlignment(Qt::AlignCenter);
    // Errors and warnings told apart at a glance: the icon, and the word beside it.
    const bool ehErro = status == QLatin1String("erro");
    // Only the exact text "erro" counts as an error; any other status, even "Erro", gets the
    // warning icon and tooltip.
    dados[STATUS]->setIcon(style()->standardIcon(ehErro ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxWarning));
    dados[STATUS]->setToolTip(ehErro ? QStringLiteral("Erro: o programa do Tribunal recusaria o arquivo.")
                                     : QStringLiteral("Aviso: os dados parecem incoerentes; confira-os."));
    dados[TIPO]->setToolTip(tipo);
    dados[ID]->setToolTip(id);
    // Rich text, so a long text wraps in its tooltip.
    dados[ERRO]->setToolTip(QStringLiteral("<p>%1</p>").arg(erro.toHtmlEscaped()));
    // Escaped because the tooltip is HTML: a "<" in the text would otherwise be taken for the
    // start of a tag.
    dados[CORRIGIR]->setToolTip(QStringLiteral("<p>%1</p>").arg(solucao.toHtmlEscaped()));
    cdsXML_Erros->appendRow(dados);
}

QString PainelLogErros::ArquivoLayout()
{
    return PastaPrograma() + NomeExecutavel + QStringLiteral("_DBGridLog.GRD");
}

// One line per column in visual order: field, width and title separated by tabs.
bool PainelLogErros::SalvaLayout(const QString &arquivo) const
{
    // QSaveFile replaces the old file only at commit, so a failed write leaves the previous layout
    // in place.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QTextStream s(&f);
    s.setEncoding(QStringConverter::Utf8);
    const QHeaderView *h = DBGridLog->horizontalHeader();
    for (int v = 0; v < h->count(); ++v) {
        const int c = h->logicalIndex(v);
        // SOLUCAO is skipped here, so a layout file can't bring it into view.
        if (h->isSectionHidden(c))
            continue;
        const QAbstractItemModel *m = DBGridLog->model();
        // A column at its design settings gives, for example, ID, 116 and CHAVE with tabs between
        // them.
        s << m->headerData(c, Qt::Horizontal, Qt::UserRole).toString() << '\t' << h->sectionSize(c) << '\t'
          << m->headerData(c, Qt::Horizontal).toString() << '\n';
    }
    // The stream buffers its text; without the flush, commit could close the file before the last
    // of it was written.
    s.flush();
    return f.commit();
}

void PainelLogErros::CarregaLayout(const QString &arquivo)
{
    QFile f(arquivo);
    // With no layout file the design columns simply stay.
    if (!f.open(QIODevice::ReadOnly))
        return;
    QTextStream s(&f);
    s.setEncoding(QStringConverter::Utf8);
    QHeaderView *h = DBGridLog->horizontalHeader();
    QAbstractItemModel *m = DBGridLog->model();
    int visual = 0;
    while (!s.atEnd() && visual < h->count()) {
        const QStringList partes = s.readLine().split(QLatin1Char('\t'));
        // A short line is skipped without using up a place on screen, and so is one whose field is
        // not in the model.
        if (partes.size() < 3)
            continue;
        for (int c = 0; c < m->columnCount(); ++c) {
            if (m->headerData(c, Qt::Horizontal, Qt::UserRole).toString() != partes.at(0))
                continue;
            bool ok = false;
            const int largura = partes.at(1).toInt(&ok);
            // A width that is not a number, or is negative, leaves the column as wide as it was;
            // its title and place are still taken from the line.
            if (ok && largura >= 0)
                h->resizeSection(c, largura);
            m->setHeaderData(c, Qt::Horizontal, partes.at(2));
            // `visual` advances only on a match, so the listed columns fill the places from 0 and
            // those the file doesn't name end up after them.
            h->moveSection(h->visualIndex(c), visual++);
            break;
        }
    }
    if (h->sectionSize(STATUS) < larguraMinimaStatus(DBGridLog))
        h->resizeSection(STATUS, larguraMinimaStatus(DBGridLog));
}

DivisorExportacao::DivisorExportacao(QWidget *superior, PainelLogErros *log, QWidget *pai)
    : QSplitter(Qt::Vertical, pai)
{
    setObjectName(QStringLiteral("RzSplitter1"));
    addWidget(superior);
    addWidget(log);
    setCollapsible(0, false);
    // The upper part's own setting above wins over this general one, so only the log panel can be
    // folded away.
    setChildrenCollapsible(true);
    // The signal comes from dragging the handle, not from setSizes, so the share changes with the
    // user's hand only. Heights of 300 and 100 give 75, the upper part's percentage.
    connect(this, &QSplitter::splitterMoved, this, [this]() {
        const QList<int> s = sizes();
        const int total = s.value(0) + s.value(1);
        if (total > 0)
            m_percentual = qRound(s.value(0) * 100.0 / total);
    });
}

int DivisorExportacao::Percentual() const
{
    return m_percentual;
}

void DivisorExportacao::DefinePercentual(int percentual)
{
    m_percentual = qBound(0, percentual, 100);
    const QList<int> s = sizes();
    int total = s.value(0) + s.value(1);
    // Before the first layout the sizes may add up to 0. Any positive total will do then, as the
    // splitter scales the sizes to its real height.
    if (total <= 0)
        total = 1000;
    const int superior = qRound(total * m_percentual / 100.0);
    // The lower part is the remainder, so rounding loses no pixel: 75 percent of 401 gives 301 and
    // 100.
    setSizes({superior, total - superior});
}

void DivisorExportacao::resizeEvent(QResizeEvent *e)
{
    // The base class goes first so that sizes() already reports the new height. The percentage is
    // reused, not measured again, so rounding does not build up over many resizes.
    QSplitter::resizeEvent(e);
    DefinePercentual(m_percentual); // the share stays as the window grows
}

void AbrePainelLog(DivisorExportacao *divisor, PainelLogErros *log)
{
    divisor->Recolhe();
    log->CarregaLayout(PainelLogErros::ArquivoLayout());
}

void FechaPainelLog(const DivisorExportacao *divisor, const PainelLogErros *log)
{
    // What is stored is the upper part's share, not the log's: 100 means the log panel had no
    // height.
    IniParametros().grava(QStringLiteral("TCERS"), QStringLiteral("PNLERRO"), QString::number(divisor->Percentual()));
    // The result is not looked at, so a layout that can't be written doesn't hold up the closing.
    log->SalvaLayout(PainelLogErros::ArquivoLayout());
}
