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
//   ignored (a shorter text first), a null name before any other, then the sums.
#include "BaseDados/Firebird.h"
#include "BaseDados/ParametrosNomeados.h"
#include "Decimal.h"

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
    // each row with its collection only (no name); in the order of code and collection.
    QList<Linha> receita(const QDate &inicio, const QDate &fim, const QString &nome);

    // The codes of rows in the order above, each once (the union of the code column alone).
    static QStringList codigos(const QList<Linha> &linhas);

private:
    struct Codigo {
        bool valido = false;
        bool deducao = false; // begins with "9"
    };
    QList<Linha> uniao(const QDate &inicio, const QDate &fim, const QString &nome, bool comoBalanco);
    void leProcedimento(const QString &procedimento, bool deducoes, const QDate &inicio, const QDate &fim,
                        const QString &nome, bool comoBalanco, QHash<QByteArray, Linha> &grupos);
    const Codigo *codigo(QByteArrayView bytes) const;

    fb::Conexao &m_conexao;
    QHash<QByteArray, Codigo> m_codigos; // RECTAB by code: Windows-1252 bytes without trailing blanks
    QSet<qint64> m_fichas;            // the allocations that pass the entity filter
};
