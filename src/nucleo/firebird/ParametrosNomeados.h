#pragma once
// Statements written with named values (":FIM", ":EMPRESA") and run with bound
// parameters: each name becomes "?" and its value joins the parameter list, in the order
// the names appear. Names inside quoted literals and comments are left alone.
//     const auto [sql, valores] = ComParametros("select ... where A.DATAE <= :FIM", {{"FIM", fim}});
//     consulta.abre(sql, valores);
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace fb {

using ValoresNomeados = QHash<QString, QVariant>;

struct SqlComParametros {
    QString sql;
    QVariantList valores;
};

// A name the statement uses without a value throws std::invalid_argument (a fault of the
// writer, not of the data).
SqlComParametros ComParametros(const QString &sql, const ValoresNomeados &valores);

} // namespace fb
