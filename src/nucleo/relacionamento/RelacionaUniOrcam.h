#pragma once
// The three budget-unit relationship tables: organs and budget units (TABUNIDADE.CODTCE,
// the court's entity-type code), revenue accounts (RECDIS.TIPO_TCE) and entities
// (TABEMPRESA.TIPO_TCE4). One description each; one grid serves all three.
#include "relacionamento/GradeEditavel.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

enum class TipoRelacionamento { Orgao, Receita, Entidade };

struct DefinicaoRelacionamento {
    QString legenda;       // the window's caption
    QString titulo;        // the text of its title bar
    QString inicioComando; // the grid statement before the filter
    QString fimComando;    // and after it
    QString filtroVazios;  // the "not filled" condition
    QString tabela;
    QString campoRelacao;  // the one editable column
    int tamanho = 0;
    QList<GradeEditavel::Coluna> colunas;
    bool memoUnidades = false; // side memo from the budget units (else the entity types)
};

const DefinicaoRelacionamento &Relacionamento(TipoRelacionamento tipo);

// The filter text: one blank, or the not-filled condition.
QString FiltroRelacionamento(TipoRelacionamento tipo, bool somenteVazios);
QString ComandoRelacionamento(TipoRelacionamento tipo, const QString &filtro);

// Table, key, columns, editable column, value check and name look-up of one grid.
void ConfiguraGradeRelacionamento(GradeEditavel &grade, TipoRelacionamento tipo);

// The organ's code: 1 to 12, kept as two digits ("2" becomes "02"); an empty text
// clears it. Returns the refusal message, or an empty text.
QString ValidaCodigoOrgao(QString &valor);
extern const QString MsgIntervaloOrgao;

// The pick list of the organ code, "01" to "12".
QStringList ListaCodigosOrgao();
// The court's entity types, one line each, as the organ window's side memo shows them.
QStringList ListaTiposEntidade();
// Budget units as "code - name", from the accounting database.
QStringList ListaUnidadesOrcamentarias(fb::Conexao &conexao);
// The valid revenue codes and their names (the revenue table of the data module).
QHash<QString, QString> NomesReceitas(fb::Conexao &conexao);
