#pragma once
// The revenue codes of every level over one period, as BAL_REC and RECEITA list them.
//
// The court's layout reads them through a union of one select per level over the two
// revenue procedures, RECEITA_NIVEL (the regular codes) and RECEITA_NIVEL_DEDUCOES_TCE
// (the deductions): each select executes its procedure again, with the same dates, for
// the same rows. Here each procedure is executed once per period and every level is taken
// from its rows, with the selects' own meaning:
//
// - level k of a row counts when its code Nk is not null and is a valid RECTAB code
//   (for a deduction, "9" followed by a valid code), and the row's allocation passes the
//   entity filter;
// - a regular level k counts only when its code does not begin with "9" and, from level 2
//   on, when it differs from the level above (a null level above fails that test too):
//   a code equal to the level above is taken once, from the upper level;
// - each select sums its rows per code (and name, for BAL_REC);
// - equal rows of different selects are one row of the union (a code that two selects
//   give with different sums stays twice);
// - rows are ordered as the database sorts them: Windows-1252 bytes with trailing blanks
//   ignored (a shorter text first), a null name before any other, then the sums;
// - codes and names compare as the database compares them: trailing blanks ignored, so
//   that "1100 " and "1100" are one code of a select's group and of the union.
//
// Where the database's answer depends on what the program cannot say, the union's own
// statement is sent instead: when the columns' character set or collation is not the
// Windows-1252 binary one (whose order the program reproduces), or when two texts that
// the database takes as equal differ in their trailing blanks (which of them a group or
// the union keeps is the engine's choice).
#include "firebird/Firebird.h"
#include "firebird/ParametrosNomeados.h"
#include "texto/Decimal.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class NiveisReceita {
public:
    // One row of the union: a code, its name (BAL_REC's; null when RECTAB has none) and
    // the sums of the initial budget, the collection and the updated budget.
    struct Linha {
        QString codigo;
        std::optional<QString> nome;
        Decimal orcada;
        Decimal realizada;
        Decimal atualizada;
    };

    // Reads the valid codes and the allocations that pass `filtroEmpresa` (the entity
    // filter on RECDIS, " AND ..."; its named values in `valores`).
    NiveisReceita(fb::Conexao &conexao, const QString &filtroEmpresa, const fb::ValoresNomeados &valores);

    // BAL_REC: the regular levels 1 to 11 and the deduction levels 1 to 11, each row with
    // its name and its three sums; in the order of code and name ("ORDER BY 1,2").
    // `nome` names the reading in errors.
    QList<Linha> balanco(const QDate &inicio, const QDate &fim, const QString &nome);

    // RECEITA: the regular levels 1 to 11, the deductions' root (every deduction of a
    // valid level 1, under "90000.00.00.00.00.00.00") and the deduction levels 1 to 11,
    // each row with its collection only (no name), as one month's union gives them.
    QList<Linha> receita(const QDate &inicio, const QDate &fim, const QString &nome);

    // RECEITA's code list: the codes of the same union, each once, in the database's order.
    QStringList codigos(const QDate &inicio, const QDate &fim, const QString &nome);

    // Whether the texts the revenue files compare (the procedures' levels and names, the
    // codes of RECTAB, RECDIS, PREREC and RECORC_DEDUCOES) are of a character set and
    // collation whose comparisons and order the program reproduces: Windows-1252 with its
    // binary collation, or no character set.
    static bool ColacaoReproduzivel(fb::Conexao &conexao);
    // Its answer for this reading's connection, asked once.
    bool reproduzivel() const { return m_reproduzivel; }

private:
    struct Codigo {
        bool valido = false;
        bool deducao = false; // begins with "9"
    };
    // A select's group: its row, with the bytes of the code and the name it was made with.
    struct Grupo {
        Linha linha;
        QByteArray codigo;
        std::optional<QByteArray> nome;
    };
    // One of the unions computed from the procedures' rows; none when the database's
    // answer is not the program's to give (two texts equal but for trailing blanks).
    std::optional<QList<Linha>> uniao(const QDate &inicio, const QDate &fim, const QString &nome, bool comoBalanco);
    bool leProcedimento(const QString &procedimento, bool deducoes, const QDate &inicio, const QDate &fim,
                        const QString &nome, bool comoBalanco, QHash<QByteArray, Grupo> &grupos);
    // The union's own statement: BAL_REC's (`comoBalanco`), a month of RECEITA, or the code list.
    enum class Uniao { Balanco, Mes, Codigos };
    QList<Linha> uniaoDoBanco(Uniao tipo, const QDate &inicio, const QDate &fim, const QString &nome);
    const Codigo *codigo(QByteArrayView semBrancos) const; // a code without its trailing blanks

    fb::Conexao &m_conexao;
    QString m_filtro;
    fb::ValoresNomeados m_valores;
    bool m_reproduzivel = true;
    QHash<QByteArray, Codigo> m_codigos; // RECTAB by code: Windows-1252 bytes without trailing blanks
    QSet<qint64> m_fichas;            // the allocations that pass the entity filter
};
