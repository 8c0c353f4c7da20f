/*
 * Stands in for the export window by storing what the run reports in public fields that the test
 * reads afterwards. Cancelling goes round through the run: AtualizaStatus sets cancelado when the
 * chosen file completes, and the run sees it by asking CancelamentoPedido.
 */
#include "PainelGravador.h"

void PainelGravador::AtualizaStatus(const QString &arquivo, EstadoArquivo estado)
{
    const QString st = CodigoEstado(estado);
    status.append({arquivo, st});
    // Code "2" only starts a row, so cancelling waits for a later code of that file; an empty
    // m_cancelaApos turns this off.
    if (st != QLatin1String("2") && !m_cancelaApos.isEmpty() && arquivo == m_cancelaApos)
        cancelado = true;
}

void PainelGravador::TituloArquivo(const QString &titulo)
{
    titulos.append(titulo);
}

void PainelGravador::ProgressoArquivo(qint64 atual, qint64)
{
    progressoArquivo = atual;
}

void PainelGravador::ProgressoGeral(int atual, int total)
{
    progressoGeral = atual;
    totalGeral = total;
}

RespostaMensagem PainelGravador::Mensagem(const QString &titulo, const QString &texto, IconeMensagem icone,
                                          BotoesMensagem botoes)
{
    mensagens.append({titulo, texto, icone, botoes});
    if (!m_respostas.isEmpty())
        return m_respostas.takeFirst();
    return botoes == BotoesMensagem::SimNao ? RespostaMensagem::Sim : RespostaMensagem::Ok;
}

QStringList PainelGravador::concluidos() const
{
    QStringList r;
    for (const Status &s : status)
        if (s.status != QLatin1String("2"))
            r << s.arquivo + QLatin1Char('=') + s.status;
    return r;
}

QString PainelGravador::statusDe(const QString &arquivo) const
{
    // The loop does not stop at the first match, so the latest row wins: "2" then "1" gives "1".
    QString r;
    for (const Status &s : status)
        if (s.arquivo == arquivo)
            r = s.status;
    return r;
}

QStringList PainelGravador::textos() const
{
    QStringList r;
    for (const MensagemGravada &m : mensagens)
        r << m.texto;
    return r;
}
