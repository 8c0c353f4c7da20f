/*
 * Holds the rows of a query in memory as a Qt table model in which one column can be edited, and
 * writes the changed rows back in one transaction. The table, editable column and lookups are
 * defined first; abre then reads the rows into m_linhas. m_ordem maps displayed rows to positions
 * in m_linhas, so sorting rearranges m_ordem alone, and pending edits stay with their rows. Edits
 * arrive through setData and defineValor, wait as changed rows, and are either undone by
 * cancelaAlteracoes or saved by AplicaAlteracoes. The functions at the end choose the order when a
 * column title is clicked.
 */
#include "relacionamento/GradeEditavel.h"

#include "exportacao/GeracaoEmAndamento.h"
#include "texto/Mensagens.h"
#include "banco/TrataErros.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace {

// What the user is told when the row to update is no longer there.
const QString RegistroNaoEncontrado =
    QStringLiteral("Registro não encontrado ou alterado por outro usuário.");

// Decimal is not listed: it is a type of its own, which compara handles before asking here.
bool ehNumero(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Ascending order of two values of one column: nulls first, numbers by value, dates by
// date, text by the Portuguese collation (the machine's locale plays no part).
int compara(const QVariant &a, const QVariant &b, const QCollator &collator)
{
    // Two nulls are equal, which a valid sort order requires; a single null comes before any
    // value.
    const bool na = a.isNull(), nb = b.isNull();
    if (na || nb)
        return na == nb ? 0 : (na ? -1 : 1);
    if (a.canConvert<Decimal>() && a.metaType() == QMetaType::fromType<Decimal>()
        && b.metaType() == QMetaType::fromType<Decimal>()) {
        const Decimal x = a.value<Decimal>(), y = b.value<Decimal>();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (ehNumero(a) && ehNumero(b)) {
        // One Double is enough to compare both as double. Integers are compared in 64 bits, since
        // a double is exact only up to 2^53 and large codes could appear equal.
        if (a.metaType().id() == QMetaType::Double || b.metaType().id() == QMetaType::Double) {
            const double x = a.toDouble(), y = b.toDouble();
            return x < y ? -1 : (y < x ? 1 : 0);
        }
        const qint64 x = a.toLongLong(), y = b.toLongLong();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (a.metaType().id() == QMetaType::QDate && b.metaType().id() == QMetaType::QDate) {
        const QDate x = a.toDate(), y = b.toDate();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (a.metaType().id() == QMetaType::QDateTime && b.metaType().id() == QMetaType::QDateTime) {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    // Also reached by pairs of different types, such as a date and a text, which are compared by
    // their text form.
    return collator.compare(a.toString(), b.toString());
}

// Drops trailing spaces alone: "AB  " becomes "AB", while leading spaces and tabs stay.
// Fixed-length CHAR columns come padded, so localiza needs this on both sides.
QString semBrancosFinais(QString t)
{
    int n = int(t.size());
    while (n > 0 && t.at(n - 1) == QLatin1Char(' '))
        --n;
    t.truncate(n);
    return t;
}

} // namespace

GradeEditavel::GradeEditavel(fb::Conexao &conexao, QObject *pai)
    : QAbstractTableModel(pai), m_conexao(conexao)
{
    // The default handler shows each failure through TrataErroBanco; assigning another function
    // replaces it.
    ReconcileError = [](const QString &mensagem) { TrataErroBanco(mensagem); };
}

GradeEditavel::~GradeEditavel() = default;

// Firebird stores unquoted names in capitals, and chavePrimaria compares the table name exactly.
// An empty key means the primary key is looked up in the catalogue when the grid opens.
void GradeEditavel::defineTabela(const QString &tabela, const QStringList &chave)
{
    m_tabela = tabela.toUpper();
    m_chave.clear();
    for (const QString &c : chave)
        m_chave << c.toUpper();
}

void GradeEditavel::defineColunaEditavel(const QString &campo, int tamanho)
{
    // A size of 0 or less sets no limit on the text, as defineValor reads it.
    m_campoEditavel = campo.toUpper();
    m_tamanho = tamanho;
}

void GradeEditavel::defineColunas(const QList<Coluna> &colunas)
{
    beginResetModel();
    m_colunasDefinidas = colunas;
    for (Coluna &c : m_colunasDefinidas)
        c.campo = c.campo.toUpper();
    m_colunasVisiveis = m_colunasDefinidas;
    endResetModel();
}

// Adds a column that the query does not return: the text of campoChave is looked up in the table
// that carrega supplies. It takes effect at the next abre.
void GradeEditavel::defineColunaBusca(const QString &campo, const QString &campoChave,
                                      std::function<QHash<QString, QString>()> carrega)
{
    m_buscas.append({campo.toUpper(), campoChave.toUpper(), std::move(carrega)});
}

// The one text form of a value, used for display, for searching, for lookup keys and to decide
// whether an edit changed anything. A change of format here reaches all of these. A Decimal keeps
// its own scale: 12.50 with scale 2 gives "12,50".
QString GradeEditavel::textoDe(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.metaType() == QMetaType::fromType<Decimal>()) {
        const Decimal d = v.value<Decimal>();
        return d.formata(d.escala(), QLatin1Char(','));
    }
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    return v.toString();
}

int GradeEditavel::indiceCampo(const QString &campo) const
{
    const QString c = campo.toUpper();
    return int(m_campos.indexOf(c));
}

QStringList GradeEditavel::chavePrimaria() const
{
    // A key given to defineTabela wins, and the catalogue is not asked.
    if (!m_chave.isEmpty())
        return m_chave;
    QStringList chave;
    fb::Consulta q(m_conexao);
    // Ordered by position so that a composite key keeps its declared order. Catalogue names may be
    // padded with spaces, hence the trim.
    q.abre(QStringLiteral(
               "select trim(s.rdb$field_name) as campo from rdb$relation_constraints c "
               "join rdb$index_segments s on s.rdb$index_name = c.rdb$index_name "
               "where c.rdb$relation_name = ? and c.rdb$constraint_type = 'PRIMARY KEY' "
               "order by s.rdb$field_position"),
           {m_tabela});
    while (!q.fim()) {
        chave << q.texto(QStringLiteral("CAMPO")).trimmed();
        q.proxima();
    }
    return chave;
}

void GradeEditavel::abre()
{
    // From here on each way out must reach endResetModel, which is why the catch below calls it
    // before throwing again.
    beginResetModel();
    m_linhas.clear();
    m_ordem.clear();
    m_campos.clear();
    m_falhas.clear();
    m_atual = -1;
    m_ativa = false;
    try {
        // Each lookup table is loaded once per opening and not once per row.
        QList<QHash<QString, QString>> tabelasBusca;
        for (const Busca &b : m_buscas)
            tabelasBusca.append(b.carrega ? b.carrega() : QHash<QString, QString>());

        fb::Consulta q(m_conexao);
        q.abre(CommandText, Parametros);
        m_campos = q.colunas();
        QList<int> chavesBusca;
        for (const Busca &b : m_buscas) {
            // Searched before this lookup's own field is appended, so a key may be a column of the
            // query or of an earlier lookup. The rows are filled in the same order, so the value
            // is already there when it is needed. A key that is not found gives -1.
            chavesBusca.append(int(m_campos.indexOf(b.campoChave)));
            m_campos.append(b.campo);
        }
        // The count of columns actually read; m_campos is already longer by the lookup fields.
        const int nLidos = int(q.colunas().size());
        const int iEditavel = indiceCampo(m_campoEditavel);
        while (!q.fim()) {
            Linha l;
            l.valores.reserve(m_campos.size());
            for (int i = 0; i < nLidos; ++i)
                l.valores.append(q.valor(i));
            for (int b = 0; b < m_buscas.size(); ++b) {
                const int ic = chavesBusca.at(b);
                const QString k = ic >= 0 ? textoDe(l.valores.at(ic)).trimmed() : QString();
                // A key without an entry gives an empty text.
                l.valores.append(tabelasBusca.at(b).value(k));
            }
            // Kept to tell whether an edit differs from what was read, and to undo it.
            if (iEditavel >= 0)
                l.original = l.valores.at(iEditavel);
            m_linhas.append(l);
            q.proxima();
        }
        // Without a table name there is no key, and AplicaAlteracoes then reports each changed row
        // as a failure.
        m_chaveUsada = m_tabela.isEmpty() ? QStringList() : chavePrimaria();
    } catch (...) {
        // Drops the rows read before the failure, so the grid is left empty and inactive rather
        // than half filled. Columns taken from an earlier query go too; defined ones remain.
        m_linhas.clear();
        m_campos.clear();
        if (m_colunasDefinidas.isEmpty())
            m_colunasVisiveis.clear();
        endResetModel();
        throw;
    }
    m_colunasVisiveis = m_colunasDefinidas;
    // With no defined columns, all fields are shown under their own names, lookups included.
    if (m_colunasVisiveis.isEmpty())
        for (const QString &c : std::as_const(m_campos))
            m_colunasVisiveis.append({c, c, 0});
    m_ativa = true;
    m_ordem.resize(m_linhas.size());
    for (int i = 0; i < m_ordem.size(); ++i)
        m_ordem[i] = i;
    ordena();
    // The current row is set before the reset ends and the signals are sent after it, so listeners
    // find the model complete. An empty result reports row -1.
    if (!m_linhas.isEmpty())
        m_atual = 0;
    endResetModel();
    Q_EMIT aberta();
    Q_EMIT linhaAtualMudou(m_atual);
}

// Discards pending edits along with the rows. Field names and visible columns stay, so the headers
// remain.
void GradeEditavel::fecha()
{
    beginResetModel();
    m_linhas.clear();
    m_ordem.clear();
    m_atual = -1;
    m_ativa = false;
    endResetModel();
}

void GradeEditavel::atualiza()
{
    // Edits not yet applied are lost; the rows are read again.
    fecha();
    abre();
    primeiro();
}

// Takes a displayed row. An unknown row or field gives a null value, not an error.
QVariant GradeEditavel::valor(int linha, const QString &campo) const
{
    const int f = fisica(linha);
    const int c = indiceCampo(campo);
    if (f < 0 || c < 0)
        return {};
    return m_linhas.at(f).valores.at(c);
}

QString GradeEditavel::texto(int linha, const QString &campo) const
{
    return textoDe(valor(linha, campo));
}

int GradeEditavel::localiza(const QString &campo, const QString &valorProcurado) const
{
    // The comparison is on the displayed text, so a date is searched as "31/12/2024". The result
    // is a displayed row, or -1.
    const QString alvo = semBrancosFinais(valorProcurado);
    for (int i = 0; i < m_ordem.size(); ++i)
        if (semBrancosFinais(texto(i, campo)) == alvo)
            return i;
    return -1;
}

void GradeEditavel::defineLinhaAtual(int linha)
{
    // -1 is accepted and means no current row; other numbers out of range are ignored.
    if (linha < -1 || linha >= quantidade())
        return;
    if (linha == m_atual)
        return;
    m_atual = linha;
    Q_EMIT linhaAtualMudou(m_atual);
}

// Returns the reason for a refusal, with the row left as it was, or an empty text. The row is not
// moved even when the grid is sorted by the edited column; the order is worked out again by
// defineIndexName or abre.
QString GradeEditavel::defineValor(int linha, const QString &novo)
{
    const int f = fisica(linha);
    const int c = indiceCampo(m_campoEditavel);
    if (f < 0 || c < 0)
        return {};
    QString v = novo;
    // Cut before validation, so Validador judges the text that will be stored.
    if (m_tamanho > 0 && v.size() > m_tamanho)
        v.truncate(m_tamanho);
    if (Validador) {
        const QString recusa = Validador(v);
        if (!recusa.isEmpty())
            return recusa;
    }
    Linha &l = m_linhas[f];
    // An emptied cell is stored as null, not as an empty text.
    const QVariant guardado = v.isEmpty() ? QVariant() : QVariant(v);
    l.valores[c] = guardado;
    // Typing the original back clears the mark: "KG" to "UN" to "KG" leaves nothing to save.
    // Nullness is compared as well, because null and an empty text look the same in textoDe.
    l.alterada = textoDe(guardado) != textoDe(l.original) || guardado.isNull() != l.original.isNull();
    const int col = colunaDoCampo(m_campoEditavel);
    // Announces the whole row, since PapelAlterada answers alike for all its cells.
    if (col >= 0)
        Q_EMIT dataChanged(index(linha, 0), index(linha, columnCount() - 1));
    return {};
}

bool GradeEditavel::alterada(int linha) const
{
    const int f = fisica(linha);
    return f >= 0 && m_linhas.at(f).alterada;
}

int GradeEditavel::alteracoesPendentes() const
{
    return int(std::count_if(m_linhas.cbegin(), m_linhas.cend(),
                             [](const Linha &l) { return l.alterada; }));
}

void GradeEditavel::cancelaAlteracoes()
{
    const int c = indiceCampo(m_campoEditavel);
    if (c < 0)
        return;
    for (Linha &l : m_linhas) {
        if (!l.alterada)
            continue;
        // Puts back the value last read or last committed, without touching the database.
        l.valores[c] = l.original;
        l.alterada = false;
    }
    if (!m_linhas.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// Returns the number of failures; 0 also when there was nothing to change. A negative maxErros
// sets no limit. The collected indexes are positions in m_linhas, not displayed rows.
int GradeEditavel::AplicaAlteracoes(int maxErros)
{
    m_falhas.clear();
    QList<int> alteradas;
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas.at(i).alterada)
            alteradas << i;

    QList<int> chaves;
    for (const QString &k : std::as_const(m_chaveUsada))
        chaves << int(m_campos.indexOf(k));
    // A key field that the query does not return could not be bound in the WHERE clause, so it
    // counts as having no key.
    const bool semChave = m_chaveUsada.isEmpty() || chaves.contains(-1);

    // A run of this program in progress: nothing is written and the edits stay pending
    // (GravacaoDuranteGeracao); otherwise no run starts until the edits are committed.
    GravaForaDeGeracao([&]() { gravaAlteradas(alteradas, chaves, semChave, maxErros); });
    // Called once the transaction has ended, so a handler that waits for the user does not keep it
    // open.
    if (!m_falhas.isEmpty() && ReconcileError)
        for (const Falha &falha : std::as_const(m_falhas))
            ReconcileError(falha.mensagem);
    if (ContadorErros)
        *ContadorErros = int(m_falhas.size());
    return int(m_falhas.size());
}

// All or nothing: one failed row rolls back the others too. A transaction already open is used as
// it is, so the commit or rollback here also settles whatever was done in it before.
void GradeEditavel::gravaAlteradas(const QList<int> &alteradas, const QList<int> &chaves, bool semChave,
                                   int maxErros)
{
    const int c = indiceCampo(m_campoEditavel);
    if (!m_conexao.emTransacao())
        m_conexao.iniciaTransacao();

    QString sql;
    if (!semChave) {
        QStringList condicoes;
        for (const QString &k : std::as_const(m_chaveUsada))
            condicoes << k + QStringLiteral(" = ?");
        // For a two-field key this gives "UPDATE T SET F = ? WHERE K1 = ? AND K2 = ?". Names go
        // into the text and values are bound, in the order built below: the new value, then the
        // keys.
        sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3")
                  .arg(m_tabela, m_campoEditavel, condicoes.join(QStringLiteral(" AND ")));
    }

    for (const int f : std::as_const(alteradas)) {
        const Linha &l = m_linhas.at(f);
        Falha falha;
        // Filled in before the update is tried, so a failure can tell which row it belongs to.
        // Without a usable key some indexes may be -1.
        for (const int k : std::as_const(chaves))
            falha.chave << (k >= 0 ? textoDe(l.valores.at(k)) : QString());
        if (semChave) {
            falha.mensagem = QStringLiteral("A tabela %1 não tem chave primária na consulta.")
                                 .arg(m_tabela);
        } else {
            QVariantList parametros{l.valores.at(c)};
            for (const int k : std::as_const(chaves))
                parametros << l.valores.at(k);
            try {
                // An UPDATE that matches no row raises no error in the database, so the count of 0
                // is turned into a failure here.
                if (m_conexao.executa(sql, parametros) == 0)
                    falha.mensagem = RegistroNaoEncontrado;
            } catch (const fb::ErroBanco &e) {
                falha.mensagem = e.mensagem();
            } catch (const std::exception &e) {
                falha.mensagem = QString::fromLocal8Bit(e.what());
            }
        }
        if (falha.mensagem.isEmpty())
            continue;
        m_falhas.append(falha);
        // With maxErros 0 the first failure stops the loop (1 > 0); with 2 the third does.
        if (maxErros >= 0 && m_falhas.size() > maxErros)
            break;
    }

    if (m_falhas.isEmpty()) {
        m_conexao.commit();
        for (const int f : std::as_const(alteradas)) {
            // The saved values become the new originals only after the commit has succeeded. In
            // the other branch the marks stay, so the user can correct the value and apply again.
            m_linhas[f].original = m_linhas.at(f).valores.at(c);
            m_linhas[f].alterada = false;
        }
        if (!alteradas.isEmpty())
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    } else {
        m_conexao.rollback();
    }
}

void GradeEditavel::defineIndexName(const QString &nome)
{
    // On a closed grid the name is just kept; abre applies it through ordena.
    m_indexName = nome;
    if (!m_ativa)
        return;
    // The current row is remembered by its position in m_linhas, so the selection follows the
    // record: displayed row 0 may become row 3 after sorting.
    const int fisicaAtual = fisica(m_atual);
    beginResetModel();
    ordena();
    endResetModel();
    if (fisicaAtual >= 0)
        m_atual = int(m_ordem.indexOf(fisicaAtual));
    Q_EMIT linhaAtualMudou(m_atual);
}

void GradeEditavel::ordena()
{
    QString campo = IndexFieldNames.toUpper();
    bool descendente = false;
    if (!m_indexName.isEmpty()) {
        // An index chosen by name wins over IndexFieldNames; a name that is not in IndexDefs
        // leaves IndexFieldNames in force, ascending.
        for (const DefinicaoIndice &d : std::as_const(IndexDefs))
            if (d.nome.compare(m_indexName, Qt::CaseInsensitive) == 0) {
                campo = d.campo.toUpper();
                descendente = d.descendente;
            }
    }
    // Starts from the order read and not from the previous sort, so rows with equal values do not
    // depend on earlier clicks. It is also the final order when the field is unknown.
    for (int i = 0; i < m_ordem.size(); ++i)
        m_ordem[i] = i;
    const int c = indiceCampo(campo);
    if (c < 0)
        return;
    QCollator collator{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    std::stable_sort(m_ordem.begin(), m_ordem.end(), [&](int a, int b) {
        const int r = compara(m_linhas.at(a).valores.at(c), m_linhas.at(b).valores.at(c), collator);
        // Descending turns the test around instead of reversing the list, so equal rows keep the
        // order read: B1, A, B2 gives B1, B2, A. Nulls then come last.
        return descendente ? r > 0 : r < 0;
    });
}

// --- Qt model ------------------------------------------------------------------------

int GradeEditavel::rowCount(const QModelIndex &pai) const
{
    // The rows of a table have no children, so a valid parent gives 0.
    return pai.isValid() ? 0 : int(m_ordem.size());
}

int GradeEditavel::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(m_colunasVisiveis.size());
}

QString GradeEditavel::campoDaColuna(int coluna) const
{
    // An empty name for a column out of range makes texto return an empty text further on.
    return coluna >= 0 && coluna < m_colunasVisiveis.size() ? m_colunasVisiveis.at(coluna).campo
                                                           : QString();
}

int GradeEditavel::colunaDoCampo(const QString &campo) const
{
    if (campo.isEmpty())
        return -1;
    for (int i = 0; i < m_colunasVisiveis.size(); ++i)
        if (m_colunasVisiveis.at(i).campo.compare(campo, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant GradeEditavel::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid())
        return {};
    const QString campo = campoDaColuna(indice.column());
    switch (papel) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // The editor starts from the same formatted text that is displayed.
        return texto(indice.row(), campo);
    case Qt::ToolTipRole: {
        // A description wider than its column is cut short on screen; the hint shows it whole.
        const QString t = texto(indice.row(), campo).trimmed();
        return t.isEmpty() ? QVariant() : QVariant(t);
    }
    case PapelAlterada:
        // Lets a view mark the rows with unsaved edits.
        return alterada(indice.row());
    default:
        return {};
    }
}

bool GradeEditavel::setData(const QModelIndex &indice, const QVariant &valor, int papel)
{
    if (!indice.isValid() || papel != Qt::EditRole || indice.column() != colunaEditavel())
        return false;
    const QString antes = texto(indice.row(), m_campoEditavel);
    const QString novo = valor.toString();
    // Closing the editor without a change succeeds and marks nothing; a null shown as empty stays
    // null.
    if (novo == antes)
        return true;
    const QString recusa = defineValor(indice.row(), novo);
    if (!recusa.isEmpty()) {
        MostraMensagem(QStringLiteral("Atenção"), recusa, IconeMensagem::Informacao);
        // False tells the view that the edit was not taken; the old value is still in the row.
        return false;
    }
    return true;
}

Qt::ItemFlags GradeEditavel::flags(const QModelIndex &indice) const
{
    if (!indice.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (indice.column() == colunaEditavel())
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant GradeEditavel::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0
        && secao < m_colunasVisiveis.size())
        return m_colunasVisiveis.at(secao).titulo;
    // Row headers and other roles keep Qt's default answer.
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}

bool GradeEditavel::insertRows(int, int, const QModelIndex &)
{
    // The set of rows comes from the query; the grid changes values but adds and removes nothing.
    return false;
}

bool GradeEditavel::removeRows(int, int, const QModelIndex &)
{
    return false;
}

// --- Sorting by a clicked column title ------------------------------------------------

void CriaIndicesColuna(const QString &campo, GradeEditavel *grade)
{
    // Replaces earlier definitions with a pair for this column, such as "idxNOMEAsc" and
    // "idxNOMEDec", and applies the ascending one. OrdenaPorColuna builds the same names, so the
    // pattern must match in both.
    grade->IndexDefs.clear();
    grade->IndexDefs.append({QStringLiteral("idx") + campo + QStringLiteral("Asc"), campo, false});
    grade->IndexDefs.append({QStringLiteral("idx") + campo + QStringLiteral("Dec"), campo, true});
    grade->defineIndexName(QStringLiteral("idx") + campo + QStringLiteral("Asc"));
}

void OrdenaPorColuna(GradeEditavel *grade, const QString &campo)
{
    if (!grade || !grade->ativa())
        return;
    if (grade->IndexDefs.isEmpty()) {
        // The grid is already in ascending order of this field through IndexFieldNames, so the
        // first click goes straight to descending. A click on another column starts ascending.
        if (grade->IndexFieldNames.compare(campo, Qt::CaseInsensitive) == 0) {
            CriaIndicesColuna(campo, grade);
            grade->defineIndexName(QStringLiteral("idx") + campo + QStringLiteral("Dec"));
        } else {
            CriaIndicesColuna(campo, grade);
        }
    } else {
        if (grade->indexName().isEmpty())
            CriaIndicesColuna(campo, grade);
        // Points into IndexDefs, so it must not be used after CriaIndicesColuna has cleared that
        // list.
        const GradeEditavel::DefinicaoIndice *atual = nullptr;
        for (const auto &d : std::as_const(grade->IndexDefs))
            if (d.nome.compare(grade->indexName(), Qt::CaseInsensitive) == 0)
                atual = &d;
        // A further click on the sorted column switches direction within the existing pair; a
        // different column gets a new pair, ascending.
        if (atual && atual->campo.compare(campo, Qt::CaseInsensitive) == 0) {
            const QString sufixo = atual->descendente ? QStringLiteral("Asc") : QStringLiteral("Dec");
            grade->defineIndexName(QStringLiteral("idx") + atual->campo + sufixo);
        } else {
            CriaIndicesColuna(campo, grade);
        }
    }
    // After a click the grid goes to the first row, overriding the record that defineIndexName had
    // kept current.
    grade->primeiro();
}
