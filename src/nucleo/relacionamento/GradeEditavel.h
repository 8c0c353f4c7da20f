#pragma once
// An editable grid over one statement: the buffered dataset behind the relationship and
// parameter windows. Its rows are read once and kept in memory; one column may be edited;
// edits stay pending until AplicaAlteracoes, which writes one UPDATE by primary key per
// changed row, with bound parameters, inside one transaction (all or nothing). No new rows.
// The windows show it through a view; tests drive it directly.
#include "firebird/Firebird.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

class GradeEditavel : public QAbstractTableModel {
    Q_OBJECT
public:
    // A column the grid shows: field, caption, width in pixels (0: the view's default).
    struct Coluna {
        QString campo;
        QString titulo;
        int largura = 0;
    };

    // A pending edit that the database refused (reconcile error).
    struct Falha {
        QStringList chave; // the row's key values, as text
        QString mensagem;  // the database's message
    };

    explicit GradeEditavel(fb::Conexao &conexao, QObject *pai = nullptr);
    ~GradeEditavel() override;

    fb::Conexao &conexao() const { return m_conexao; }

    // --- Set-up (before abre) ---------------------------------------------------------
    // The statement whose rows the grid holds, and its bound parameters.
    QString CommandText;
    QVariantList Parametros;

    // The table the edited column belongs to. Without explicit key columns the table's
    // primary key is read from the database's metadata when the rows are opened.
    void defineTabela(const QString &tabela, const QStringList &chave = {});
    // The one editable column; longer texts are cut to `tamanho` characters (0: no limit).
    void defineColunaEditavel(const QString &campo, int tamanho = 0);
    // The columns shown, in order (default: every column of the statement).
    void defineColunas(const QList<Coluna> &colunas);
    // A read-only column looked up by the trimmed text of `campoChave` in a table that
    // `carrega` rebuilds before every open (no match: empty).
    void defineColunaBusca(const QString &campo, const QString &campoChave,
                           std::function<QHash<QString, QString>()> carrega);
    // Checks (and may normalise) a value about to be stored in the editable column;
    // returns the refusal message, or an empty text to accept it.
    std::function<QString(QString &valor)> Validador;
    // Receives the message of every update the database refused. Default: the
    // program's translation of database errors (TrataErroBanco).
    std::function<void(const QString &mensagem)> ReconcileError;

    // --- Rows ------------------------------------------------------------------------
    void abre();        // reads the rows (the current sort is kept)
    void fecha();       // drops rows and pending edits
    void atualiza();    // fecha + abre, then the first row is current
    bool ativa() const { return m_ativa; }

    int quantidade() const { return int(m_linhas.size()); }
    QStringList campos() const { return m_campos; }
    bool temCampo(const QString &campo) const { return indiceCampo(campo) >= 0; }
    QString campoEditavel() const { return m_campoEditavel; }
    // Values by row (in the grid's order) and field name (case ignored).
    QVariant valor(int linha, const QString &campo) const;
    QString texto(int linha, const QString &campo) const; // null -> ""
    // First row whose field has the given text (trailing blanks ignored); -1 when none.
    int localiza(const QString &campo, const QString &valorProcurado) const;

    // The current row (the dataset's cursor); -1 when there is no row.
    int linhaAtual() const { return m_atual; }
    void defineLinhaAtual(int linha);
    void primeiro() { defineLinhaAtual(m_linhas.isEmpty() ? -1 : 0); }

    // Stores a value in the editable column of a row. Returns the refusal message
    // (Validador) or an empty text. An empty value is stored as NULL.
    QString defineValor(int linha, const QString &novo);
    bool alterada(int linha) const;
    int alteracoesPendentes() const; // ChangeCount
    void cancelaAlteracoes();        // CancelUpdates: every row back to what was read

    // Writes the pending edits: starts a transaction when the connection has none, one
    // UPDATE per changed row; stops after more than `maxErros` failures (-1: no limit).
    // No failure: commit, the edits become the rows' values. Any failure: rollback, every
    // edit stays pending, each failure goes to ReconcileError. Returns the number of
    // failures, which is also left in *ContadorErros when set. While a run of this program is
    // in progress nothing is written, the edits stay pending, and GravacaoDuranteGeracao
    // (exportacao/GeracaoEmAndamento.h) is thrown.
    int AplicaAlteracoes(int maxErros = -1);
    // Where the failures of the last save are counted: the data module's ErrosAtualizacao,
    // which the window that owns the grid hands it.
    int *ContadorErros = nullptr;
    const QList<Falha> &ultimasFalhas() const { return m_falhas; }

    // --- Sorting (index definitions of a buffered dataset) --------------------------
    struct DefinicaoIndice {
        QString nome;
        QString campo;
        bool descendente = false;
    };
    QList<DefinicaoIndice> IndexDefs;
    QString IndexFieldNames; // a sort by field without a definition
    QString indexName() const { return m_indexName; }
    // Selects an index by name ("" for none) and sorts the rows by it.
    void defineIndexName(const QString &nome);

    // --- Qt model ----------------------------------------------------------------------
    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &indice, const QVariant &valor, int papel = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &indice) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    // New rows are refused silently.
    bool insertRows(int linha, int quantas, const QModelIndex &pai = {}) override;
    bool removeRows(int linha, int quantas, const QModelIndex &pai = {}) override;

    // The shown columns (for the views), and which of them is the editable one (-1).
    const QList<Coluna> &colunas() const { return m_colunasVisiveis; }
    QString campoDaColuna(int coluna) const;
    int colunaDoCampo(const QString &campo) const;
    int colunaEditavel() const { return colunaDoCampo(m_campoEditavel); }

    // Role for whether a row holds a pending edit (bool).
    static constexpr int PapelAlterada = Qt::UserRole + 1;

Q_SIGNALS:
    void linhaAtualMudou(int linha); // AfterScroll
    void aberta();                   // rows (re)read

private:
    struct Linha {
        QVariantList valores;
        QVariant original; // the editable column as read
        bool alterada = false;
    };

    int indiceCampo(const QString &campo) const;
    void gravaAlteradas(const QList<int> &alteradas, const QList<int> &chaves, bool semChave, int maxErros);
    int fisica(int linha) const { return m_ordem.value(linha, -1); }
    QStringList chavePrimaria() const;
    void ordena();
    static QString textoDe(const QVariant &v);

    fb::Conexao &m_conexao;
    QString m_tabela;
    QStringList m_chave;
    QStringList m_chaveUsada;
    QString m_campoEditavel;
    int m_tamanho = 0;
    QList<Coluna> m_colunasDefinidas;
    QList<Coluna> m_colunasVisiveis;
    struct Busca {
        QString campo;
        QString campoChave;
        std::function<QHash<QString, QString>()> carrega;
    };
    QList<Busca> m_buscas;

    bool m_ativa = false;
    QStringList m_campos;
    QVector<Linha> m_linhas; // as read
    QVector<int> m_ordem;    // grid row -> row as read
    int m_atual = -1;
    QString m_indexName;
    QList<Falha> m_falhas;
};

// Index definitions of a grid column: "idx" + field + "Asc" and "idx" + field + "Dec"
// (descending); the ascending one is selected.
void CriaIndicesColuna(const QString &campo, GradeEditavel *grade);
// A click on a column title: sort by that column, ascending, and the other way round on
// the next click of the same title; then the first row is current.
void OrdenaPorColuna(GradeEditavel *grade, const QString &campo);
