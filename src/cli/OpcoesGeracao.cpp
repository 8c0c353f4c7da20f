/*
 * Offers the options the exports share as one table for the help and parser, and turns a parsed
 * line into an OpcoesGeracao, whose faixasDaExecucao settles how many lanes a run gets.
 */
#include "OpcoesGeracao.h"

#include "exportacao/ExecucaoParalela.h"

int OpcoesGeracao::faixasDaExecucao() const
{
    return sequencial ? 1 : faixas > 0 ? faixas : FaixasConfiguradas();
}

QList<OpcaoCli> OpcoesCliGeracao()
{
    return {
        {"sem-verificacao", nullptr, "não verifica os arquivos depois de gravá-los (sem a saída 5)"},
        {"sem-historico", nullptr, "não registra a entrega no histórico do exercício (nem a compara com a anterior)"},
        {"sequencial", nullptr, "grava um arquivo de cada vez, numa só conexão"},
        {"faixas", "N",
         "grava até N arquivos ao mesmo tempo, cada um na sua conexão\n"
         "                        (padrão: FAIXAS do Zelt.ini, ou um por núcleo; 1 é --sequencial)",
         "um número"},
    };
}

QString LeOpcoesGeracao(const LinhaComando &l, OpcoesGeracao &o)
{
    o.semVerificacao = l.tem("sem-verificacao");
    o.semHistorico = l.tem("sem-historico");
    o.sequencial = l.tem("sequencial");
    if (l.tem("faixas")) {
        if (o.sequencial)
            return QStringLiteral("Informe --sequencial ou --faixas, não os dois.");
        bool ok = false;
        // toInt clears ok for text such as "abc" or a number too large for an int, while 0
        // converts but fails the lower bound. So 0 can stay in a freshly built struct to mean that
        // no number was given.
        o.faixas = l.valor("faixas").toInt(&ok);
        if (!ok || o.faixas < 1)
            return QStringLiteral("O número de faixas deve ser um número de 1 em diante: %1").arg(l.valor("faixas"));
    }
    return QString();
}
