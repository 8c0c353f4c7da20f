#pragma once
// Where the checker's findings go: every one is counted; each file lists at most `limite`
// findings of one rule and then one more that says how many were left out, so a file
// broken on every line cannot fill the memory or the panel.
#include "verificacao/Achado.h"

#include <QHash>
#include <QString>

namespace verificacao {

class Coletor {
public:
    Coletor(ResultadoVerificacao &resultado, int limite) : m_resultado(resultado), m_limite(limite) {}

    void adiciona(Achado achado);
    // Ends the listing of one file: its "and N more" findings.
    void fechaArquivo(const QString &arquivo);

private:
    ResultadoVerificacao &m_resultado;
    int m_limite;
    QHash<QString, qint64> m_contagem; // "file\nrule" -> findings
};

} // namespace verificacao
