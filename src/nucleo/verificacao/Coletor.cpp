#include "verificacao/Coletor.h"

#include "verificacao/Regras.h"

namespace verificacao {

void Coletor::adiciona(Achado achado)
{
    if (achado.severidade == Severidade::Erro) {
        ++m_resultado.erros;
        if (!achado.arquivo.isEmpty() && !m_resultado.arquivosComErro.contains(achado.arquivo))
            m_resultado.arquivosComErro.append(achado.arquivo);
    } else {
        ++m_resultado.avisos;
    }
    const qint64 n = ++m_contagem[achado.arquivo + QLatin1Char('\n') + achado.regra];
    if (m_limite <= 0 || n <= m_limite)
        m_resultado.achados.append(std::move(achado));
}

void Coletor::fechaArquivo(const QString &arquivo)
{
    const QString prefixo = arquivo + QLatin1Char('\n');
    QStringList regras;
    for (auto it = m_contagem.cbegin(); it != m_contagem.cend(); ++it)
        if (it.key().startsWith(prefixo) && m_limite > 0 && it.value() > m_limite)
            regras.append(it.key().mid(prefixo.size()));
    regras.sort();
    for (const QString &id : regras) {
        const Regra &r = RegraDe(id.toLatin1().constData());
        const qint64 resto = m_contagem.value(prefixo + id) - m_limite;
        Achado a = NovoAchado(r.id, arquivo, 0, QString(),
                              QStringLiteral("Mais %1 ocorrência(s) de \"%2\" neste arquivo, não listadas.")
                                  .arg(resto)
                                  .arg(QString::fromUtf8(r.titulo)));
        m_resultado.achados.append(a); // already counted
    }
}

} // namespace verificacao
