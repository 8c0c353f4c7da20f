#pragma once
// The checker's rules, each declared once: its id, its severity, a short title and how a
// finding of it is corrected. The solution may name, through %1, where the offending value
// is kept (each file's and each cross-file rule's own text, see RegrasArquivosSiapc.cpp and
// RegrasArquivosLicitacon.cpp). docs/verificacao.md lists the same rules with the reason for each.
#include "verificacao/Achado.h"

#include <QList>

namespace verificacao {

struct Regra {
    const char *id;
    Severidade severidade;
    const char *titulo;  // e.g. "Largura do registro"
    const char *solucao; // Portuguese; "%1": where the value comes from
};

// Every rule, structure rules first, then the cross-file ones, the database's gaps and the
// accounting rules (RegrasContabeis.h).
const QList<Regra> &Regras();
// The rule of an id; an unknown id is a fault of the checker (std::logic_error).
const Regra &RegraDe(const char *id);

// A finding of a rule: its severity and its solution (with `onde` in place of %1).
Achado NovoAchado(const char *regra, const QString &arquivo, qint64 linha, const QString &chave,
                  const QString &texto, const QString &onde = {});

} // namespace verificacao
