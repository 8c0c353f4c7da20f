#pragma once
// Where the checker's findings go: every one is counted; each file lists at most `limite`
// findings of one rule, and once the check is over one more says how many were left out,
// so a file broken on every line cannot fill the memory or the panel.
#include "verificacao/Achado.h"

#include <QHash>
#include <QString>

namespace verificacao {

class Coletor {
public:
    Coletor(ResultadoVerificacao &resultado, int limite) : m_resultado(resultado), m_limite(limite) {}

    void adiciona(Achado achado);
    // Adds the counts of `outro`, a collector of one file's check made apart (its findings
    // already appended to this one's result), as if its findings had come here.
    void junta(const Coletor &outro);
    // Ends the listing: one finding per file and rule over the limit, with how many more.
    void fecha();

private:
    struct Contagem {
        QString arquivo;
        QString regra;
        qint64 achados = 0;
    };
    ResultadoVerificacao &m_resultado;
    int m_limite;
    QList<Contagem> m_contagens;       // in the order each file and rule first came
    QHash<QString, int> m_indices;     // "file\nrule" -> m_contagens
};

} // namespace verificacao
