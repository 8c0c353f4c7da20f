// radiv-cli licitacon: the twenty LICITACON files, the same run as the export window.
// It reads the installation's settings and the database; it never reads or writes
// TCERSPARAM.ini (the window's own choices).
#include "banco/BaseDados.h"
#include "historico/AposExecucao.h"
#include "banco/TrataErros.h"
#include "Comandos.h"
#include "LinhaComando.h"
#include "OpcoesGeracao.h"
#include "PainelTerminal.h"
#include "texto/configuracao.h"
#include "exportacao/ExecucaoParalela.h"
#include "licitacon/CamposLicitacon.h"
#include "licitacon/ExportacaoLicitacon.h"

#include <QDir>
#include <QFileInfo>

namespace {
const AjudaComando kAjuda{
    QStringLiteral("licitacon [--instalacao PASTA] --entidade COD --saida PASTA [--fim DD/MM/AAAA] "
                   "[--sem-verificacao] [--sem-historico] [--sequencial | --faixas N]"),
    QStringLiteral("Gera os arquivos do LICITACON da entidade até a data final (padrão: hoje, ou 31/12 do exercício\n"
                   "já encerrado), como a janela de exportação: uma linha por arquivo gravado, depois a verificação\n"
                   "dos arquivos e o resultado. Ctrl-C cancela ao fim do arquivo em gravação."),
    {},
    QList<OpcaoCli>{
        {"instalacao", "PASTA", "a pasta da instalação (onde está o Zelt.ini)", "uma pasta"},
        {"entidade", "COD", "o código da entidade contábil"},
        {"saida", "PASTA", "a pasta onde os arquivos são gravados", "uma pasta"},
        {"fim", "DD/MM/AAAA", "a data final do período", "uma data"},
    } + OpcoesCliGeracao(),
    {
        {0, QStringLiteral("arquivos gerados")},
        {1, QStringLiteral("nenhum arquivo a exportar")},
        {2, QStringLiteral("escolha inválida: opção que falta, desconhecida, sem valor ou repetida, entidade\n"
                           "       inexistente, data inválida, pasta que falta, instalação sem Zelt.ini,\n"
                           "       arquivo do usuário com nome de arquivo do tribunal na pasta de saída, outra\n"
                           "       geração gravando na mesma pasta")},
        {3, QStringLiteral("cancelado (Ctrl-C, SIGTERM ou SIGHUP)")},
        {4, QStringLiteral("outro erro (banco de dados, arquivo); a mensagem vai para a saída de erros")},
        {5, QStringLiteral("arquivos gerados, mas a verificação achou erros neles")},
    },
};

struct OpcoesLicitacon {
    QString entidade;
    QString saida;
    QDate fim; // invalid: the proposed end
    OpcoesGeracao geracao;
};

// Reads the options; an empty result is fine, a message is a usage error.
QString leOpcoes(const LinhaComando &l, OpcoesLicitacon &o)
{
    if (!l.posicionais().isEmpty())
        return QStringLiteral("Argumento inesperado: %1").arg(l.posicionais().first());
    if (const QString erro = AplicaOpcaoInstalacao(l); !erro.isEmpty())
        return erro;
    if (l.tem("fim")) {
        o.fim = QDate::fromString(l.valor("fim"), QStringLiteral("dd/MM/yyyy"));
        if (!o.fim.isValid())
            return QStringLiteral("A data final deve ser uma data DD/MM/AAAA: %1").arg(l.valor("fim"));
    }
    if (!l.tem("entidade"))
        return QStringLiteral("Informe --entidade (o código da entidade).");
    if (!l.tem("saida"))
        return QStringLiteral("Informe --saida (a pasta onde os arquivos são gravados).");
    o.entidade = l.valor("entidade");
    o.saida = l.valor("saida");
    return LeOpcoesGeracao(l, o.geracao);
}

int executaLicitacon(const QStringList &args)
{
    LinhaComando linha(kAjuda);
    int codigo = 0;
    if (!linha.le(args, codigo))
        return codigo;
    OpcoesLicitacon o;
    if (const QString erro = leOpcoes(linha, o); !erro.isEmpty())
        return ErroUso(QStringLiteral("licitacon"), erro);
    // The folder is passed as an absolute path, as the window's folder chooser gives it.
    const QString saida = o.saida.isEmpty() ? o.saida : QFileInfo(o.saida).absoluteFilePath();
    PainelTerminal painel(saida);
    return ExecutaExportacaoCli([&]() {
        // The installation's database, as the windows reach it; the run opens a connection
        // of its own with the same parameters.
        licitacon::EscolhasLicitacon e;
        const fb::ParametrosConexao parametros = AbreBancoDaExportacao([&](fb::Conexao &conexao) {
            e.Fim = o.fim.isValid() ? o.fim
                                    : licitacon::FimProposto(QDate::currentDate(),
                                                             licitacon::ExportacaoLicitacon::AnoCliente(conexao));
        });
        e.Empresa = o.entidade;
        e.Caminho = saida;
        licitacon::ExportacaoLicitacon run(painel, parametros);
        e.AoIniciar = [&](const QString &pasta) { painel.DefinePastaSaida(pasta); };
        // The files are checked once written, and the run recorded in the year's history.
        run.AposArquivos = historico::AposArquivosLicitacon(run, !o.geracao.semVerificacao, !o.geracao.semHistorico);
        const int faixas = o.geracao.faixasDaExecucao();
        run.Paralela = faixas > 1;
        run.Faixas = faixas;
        return run.Executa(e);
    });
}

const RegistroComando registro({
    QStringLiteral("licitacon"),
    kAjuda.uso,
    QStringLiteral("gera os arquivos do LICITACON até a data final (padrão: hoje, ou 31/12 do exercício já "
                   "encerrado); saída 0 gerados, 1 nada a exportar, 2 escolha inválida, 3 cancelado (Ctrl-C), "
                   "4 erro, 5 gerados com erros"),
    executaLicitacon,
});
} // namespace
