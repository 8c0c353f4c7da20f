// radiv-cli siapc: the SIAPC ("PAD") files of a bimester, the same run as the export window.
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
#include "siapc/GeraArquivoTXT.h"

#include <QDir>
#include <QFileInfo>

namespace {
// The list is spelled out as QList<OpcaoCli> because a bare braced list cannot be an operand of +.
// The options added from OpcoesCliGeracao() are the ones LeOpcoesGeracao reads at the end of
// leOpcoes.
const AjudaComando kAjuda{
    QStringLiteral("siapc [--instalacao PASTA] --bimestre 1..6 (--entidade COD | --grupo COD) --saida PASTA "
                   "--anterior PASTA [--sem-verificacao] [--sem-historico] [--sequencial | --faixas N]"),
    QStringLiteral("Gera os arquivos do SIAPC (PAD) do bimestre de uma entidade ou de um grupo de entidades, como a\n"
                   "janela de exportação: uma linha por arquivo gravado (nome, linhas, tamanho, tempo), depois a\n"
                   "verificação dos arquivos e o resultado. Ctrl-C cancela ao fim do arquivo em gravação."),
    {},
    QList<OpcaoCli>{
        {"instalacao", "PASTA", "a pasta da instalação (onde está o Zelt.ini)", "uma pasta"},
        {"bimestre", "1..6", "o bimestre do exercício"},
        {"entidade", "COD", "o código da entidade contábil"},
        {"grupo", "COD", "o código de um grupo de entidades, no lugar de --entidade"},
        {"saida", "PASTA", "a pasta onde os arquivos são gravados", "uma pasta"},
        {"anterior", "PASTA", "a pasta dos arquivos de dezembro do ano anterior", "uma pasta"},
    } + OpcoesCliGeracao(),
    {
        {0, QStringLiteral("arquivos gerados")},
        {1, QStringLiteral("nenhum arquivo a exportar")},
        {2, QStringLiteral("escolha inválida: opção que falta, desconhecida, sem valor ou repetida, bimestre,\n"
                           "       entidade ou grupo inexistente, pasta que falta, instalação sem Zelt.ini,\n"
                           "       arquivos de dezembro de outra entidade ou período, pasta de saída que é a\n"
                           "       dos arquivos de dezembro, arquivo do usuário com nome de arquivo do tribunal\n"
                           "       na pasta de saída, outra geração gravando na mesma pasta")},
        {3, QStringLiteral("cancelado (Ctrl-C, SIGTERM ou SIGHUP)")},
        {4, QStringLiteral("outro erro (banco de dados, disco cheio, arquivo de dezembro que falta ou com\n"
                           "       linha ilegível, tabela em uso por outro usuário além da espera); a mensagem\n"
                           "       vai para a saída de erros")},
        {5, QStringLiteral("arquivos gerados, mas a verificação achou erros neles")},
    },
};

// The choices as typed: folders are made absolute only when the run is set up, and entity or group
// codes are passed on unchecked by leOpcoes.
struct OpcoesSiapc {
    // 0 lies outside the accepted 1 to 6, so it cannot pass for a chosen bimester.
    int bimestre = 0;
    QString entidade;
    QString grupo;
    // Records that --grupo was given, whatever its value: "--grupo=" leaves grupo empty but still
    // selects a run by group.
    bool temGrupo = false;
    QString saida;
    QString anterior;
    OpcoesGeracao geracao;
};

// Reads the options; an empty result is fine, a message is a usage error.
QString leOpcoes(const LinhaComando &l, OpcoesSiapc &o)
{
    if (!l.posicionais().isEmpty())
        return QStringLiteral("Argumento inesperado: %1").arg(l.posicionais().first());
    // Takes effect at once: the program folder is changed here, before the remaining options are
    // checked, and so before the database is opened.
    if (const QString erro = AplicaOpcaoInstalacao(l); !erro.isEmpty())
        return erro;
    if (!l.tem("bimestre"))
        return QStringLiteral("Informe --bimestre (1 a 6).");
    bool ok = false;
    // toInt gives 0 and clears ok for text such as "abc", while "7" converts and is caught by the
    // range test; the message shows the text as typed in both cases.
    o.bimestre = l.valor("bimestre").toInt(&ok);
    if (!ok || o.bimestre < 1 || o.bimestre > 6)
        return QStringLiteral("O bimestre deve ser um número de 1 a 6: %1").arg(l.valor("bimestre"));
    // This test and the next leave exactly one of the two options present.
    if (l.tem("entidade") && l.tem("grupo"))
        return QStringLiteral("Informe --entidade ou --grupo, não os dois.");
    if (!l.tem("entidade") && !l.tem("grupo"))
        return QStringLiteral("Informe --entidade (o código da entidade) ou --grupo (o de um grupo de entidades).");
    // The option that was not given reads as an empty string, so both can be copied without a
    // condition.
    o.entidade = l.valor("entidade");
    o.grupo = l.valor("grupo");
    o.temGrupo = l.tem("grupo");
    // Tests that the option is present, not that its value is filled in or names an existing
    // folder.
    if (!l.tem("saida"))
        return QStringLiteral("Informe --saida (a pasta onde os arquivos são gravados).");
    if (!l.tem("anterior"))
        return QStringLiteral("Informe --anterior (a pasta dos arquivos de dezembro do ano anterior).");
    o.saida = l.valor("saida");
    o.anterior = l.valor("anterior");
    // The options shared with the other export are read last, and their message, if there is one,
    // becomes the result.
    return LeOpcoesGeracao(l, o.geracao);
}

// Reads the options, then hands the whole export to ExecutaExportacaoCli as a function whose
// result becomes the exit code. Usage errors return before the panel is created or the database
// opened.
int executaSiapc(const QStringList &args)
{
    LinhaComando linha(kAjuda);
    int codigo = 0;
    if (!linha.le(args, codigo))
        return codigo;
    OpcoesSiapc o;
    if (const QString erro = leOpcoes(linha, o); !erro.isEmpty())
        return ErroUso(QStringLiteral("siapc"), erro);
    // Folders are passed as absolute paths, as the window's folder chooser gives them.
    auto absoluto = [](const QString &p) { return p.isEmpty() ? p : QFileInfo(p).absoluteFilePath(); };
    // Declared outside the lambda because the lambda holds it by reference, as it does o and
    // absoluto; all of them must live until ExecutaExportacaoCli returns.
    PainelTerminal painel(absoluto(o.saida));
    return ExecutaExportacaoCli([&]() {
        // The installation's database, as the windows reach it; the run opens a connection
        // of its own with the same parameters.
        const fb::ParametrosConexao parametros = AbreBancoDaExportacao();
        // Needs the connection parameters obtained just above. The same object later receives the
        // after-files step and the number of lanes, all before Executa starts.
        GeraArquivoTXT run(painel, parametros);
        EscolhasSiapc e;
        e.Bimestre = o.bimestre;
        // Tells the run which of the two codes below counts; the other one is empty.
        e.PorGrupo = o.temGrupo;
        e.Empresa = o.entidade;
        e.Grupo = o.grupo;
        // An empty path stays empty here instead of going through QFileInfo, whose absolute path
        // is undefined for an empty name.
        e.Caminho = absoluto(o.saida);
        e.CaminhoAnt = absoluto(o.anterior);
        // The files are checked once written, and the run recorded in the year's history.
        run.AposArquivos = historico::AposArquivosSiapc(run, !o.geracao.semVerificacao, !o.geracao.semHistorico);
        // One lane means a sequential run: 1 gives Paralela false, 4 gives Paralela true with four
        // lanes.
        const int faixas = o.geracao.faixasDaExecucao();
        run.Paralela = faixas > 1;
        run.Faixas = faixas;
        // Everything set on run and e has to be in place by now, since this call does the work and
        // gives the result.
        return run.Executa(e);
    });
}

// Copies kAjuda.uso during static initialization, so it has to be defined after kAjuda in this
// file.
const RegistroComando registro({
    QStringLiteral("siapc"),
    kAjuda.uso,
    QStringLiteral("gera os arquivos do SIAPC (PAD) do bimestre; saída 0 gerados, 1 nada a exportar, "
                   "2 escolha inválida, 3 cancelado (Ctrl-C), 4 erro, 5 gerados com erros"),
    executaSiapc,
});
} // namespace
