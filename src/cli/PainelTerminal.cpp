/*
 * Shows an export run on the terminal and turns its outcome into an exit code. Rows, messages and
 * the progress bar share the cursor's line, so a method that prints erases the bar first, and a
 * finished row draws it again. Signals only set a process-wide flag, which the run polls through
 * CancelamentoPedido. ExecutaExportacaoCli goes around it all: it takes the signals, calls the
 * run, translates what it throws and gives the signals back. AbreBancoDaExportacao is meant to be
 * called inside it, as it reports failure by throwing.
 */
#include "PainelTerminal.h"

#include "banco/BaseDados.h"

#include "firebird/Firebird.h"
#include "Comandos.h"
#include "texto/FormatosExibicao.h"
#include "banco/StatusArquivo.h"
#include "banco/TrataErros.h"
#include "texto/configuracao.h"
#include "historico/RegistroEntrega.h"
#include "verificacao/Verificacao.h"

#include <QDir>
#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <unistd.h>

namespace {
// Written by the signal handler, hence the volatile sig_atomic_t, the type a handler may set
// without a data race on its own thread. Once set, it stays set until the next InstalaCtrlC.
volatile std::sig_atomic_t g_ctrlC = 0;

void aoCtrlC(int)
{
    g_ctrlC = 1;
    static const char aviso[] = "\nCancelando: a execução para ao fim do arquivo atual.\n";
    // write may be called from a signal handler, while stdio and QString may not: the signal can
    // arrive while one of them holds a lock. The -1 leaves out the terminating null.
    [[maybe_unused]] const auto n = write(STDERR_FILENO, aviso, sizeof aviso - 1);
}

void escreve(std::FILE *saida, const QString &texto)
{
    std::fputs(texto.toUtf8().constData(), saida);
    // The bar has no newline at its end, so a line-buffered stdout would hold it back without this
    // flush.
    std::fflush(saida);
}

constexpr int kLarguraBarra = 30;
constexpr qint64 kIntervaloBarraMs = 100;
} // namespace

// With stdout sent to a file or a pipe, m_terminal is false and no bar or escape sequence is
// written there.
PainelTerminal::PainelTerminal(const QString &pastaSaida)
    : m_pasta(pastaSaida), m_terminal(isatty(fileno(stdout)) != 0)
{
    m_relogio.start();
}

PainelTerminal::~PainelTerminal()
{
    apagaBarra();
}

void PainelTerminal::InstalaCtrlC()
{
    // Cleared before the handlers go in: the other way round, a signal arriving between the two
    // steps would be forgotten.
    g_ctrlC = 0;
    AssumeSinais();
}

void PainelTerminal::AssumeSinais()
{
    struct sigaction sa = {};
    sa.sa_handler = aoCtrlC;
    // The reset is per signal: after one Ctrl-C, a first SIGTERM is still only a cancel. Each call
    // of AssumeSinais arms all three again.
    sa.sa_flags = SA_RESETHAND; // the second Ctrl-C ends the program
    sigemptyset(&sa.sa_mask);
    // A termination request (kill, a closed terminal) is a cancel too: the file in
    // progress is completed and the database closed, instead of dying mid-statement.
    for (int sinal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(sinal, &sa, nullptr);
}

void PainelTerminal::RestauraCtrlC()
{
    for (int sinal : {SIGINT, SIGTERM, SIGHUP})
        std::signal(sinal, SIG_DFL);
}

// The file column fits the longest court file name, "RESPONSAVEL_CON.txt".
constexpr int kLarguraNome = 19;

void PainelTerminal::AtualizaStatus(const QString &arquivo, EstadoArquivo estado)
{
    if (estado == EstadoArquivo::Gerando)
        return; // the row appears when the file is complete
    apagaBarra();
    QString linha;
    if (estado == EstadoArquivo::Vazio) {
        linha = QStringLiteral("%1 Nenhuma Informação Encontrada").arg(arquivo, -kLarguraNome);
    } else {
        // The count comes from LinhasArquivo, and -1 stands for a file it was not told about.
        const StatusArquivo s = LeStatusArquivo(QDir(m_pasta).filePath(arquivo), m_linhas.value(arquivo, -1));
        linha = QStringLiteral("%1 %2 linhas %3").arg(arquivo, -kLarguraNome).arg(FormataNumero(s.linhas), 9).arg(s.tamanho, 14);
    }
    // Count and time are dropped once used, so a later row for the same name can't show old
    // numbers. Both must be told before the file's final status, or they miss its row.
    m_linhas.remove(arquivo);
    if (m_tempos.contains(arquivo))
        linha += QStringLiteral(" %1").arg(FormataSegundos(m_tempos.take(arquivo)), 10);
    escreve(stdout, linha + QLatin1Char('\n'));
    desenhaBarra(true);
}

void PainelTerminal::TempoArquivo(const QString &arquivo, qint64 milissegundos)
{
    m_tempos.insert(arquivo, milissegundos);
}

void PainelTerminal::LinhasArquivo(const QString &arquivo, qint64 linhas)
{
    m_linhas.insert(arquivo, linhas);
}

void PainelTerminal::Verificacao(const verificacao::ResultadoVerificacao &r)
{
    apagaBarra();
    for (const verificacao::Achado &a : r.achados)
        escreve(stdout, verificacao::LinhaAchado(a) + QLatin1Char('\n'));
    escreve(stdout, verificacao::ResumoVerificacao(r) + QLatin1Char('\n'));
}

void PainelTerminal::TituloArquivo(const QString &titulo)
{
    m_titulo = titulo.trimmed();
    m_registros = 0;
    // An empty title means no file is in progress: the bar goes, and desenhaBarra below returns
    // without drawing.
    if (m_titulo.isEmpty())
        apagaBarra();
    desenhaBarra(true);
}

void PainelTerminal::ProgressoArquivo(qint64 atual, qint64)
{
    // The bar's length follows the files done, not the records, so the file's total is not used
    // and only the running count is shown.
    m_registros = atual;
    desenhaBarra(false);
}

void PainelTerminal::ProgressoGeral(int atual, int total)
{
    m_geral = atual;
    m_totalGeral = total;
    desenhaBarra(true);
}

RespostaMensagem PainelTerminal::Mensagem(const QString &, const QString &texto, IconeMensagem,
                                          BotoesMensagem botoes)
{
    apagaBarra();
    escreve(stdout, texto + QLatin1Char('\n'));
    // Nobody is asked anything: a yes/no question is printed and answered yes at once, so the run
    // goes on unattended.
    return botoes == BotoesMensagem::SimNao ? RespostaMensagem::Sim : RespostaMensagem::Ok;
}

void PainelTerminal::Historico(const historico::RegistroExecucao &r)
{
    constexpr int kMostradas = 20;
    apagaBarra();
    if (!r.erro.isEmpty()) {
        escreve(stderr, QStringLiteral("Aviso: a entrega não foi registrada no histórico: %1\n").arg(r.erro));
        return;
    }
    escreve(stderr, QStringLiteral("Entrega %1 registrada no histórico do exercício.\n").arg(r.entrega.numero));
    // A comparison, or an error in making one, implies an earlier delivery: r.anterior is
    // dereferenced from here on without a test, so whoever fills the record must set it in both
    // cases.
    if (!r.erroComparacao.isEmpty())
        escreve(stderr, QStringLiteral("Aviso: não foi possível compará-la com a entrega %1: %2\n")
                            .arg(r.anterior->numero)
                            .arg(r.erroComparacao));
    if (!r.comparacao)
        return;
    const historico::Comparacao &c = *r.comparacao;
    int n = 0;
    for (const historico::DiferencaRegistro &d : c.diferencas)
        if (n++ < kMostradas)
            escreve(stderr, QStringLiteral("Aviso: ") + historico::TextoDiferenca(d, c) + QLatin1Char('\n'));
    // With 27 differences, 20 are printed and this line tells of the other 7.
    if (c.diferencas.size() > kMostradas)
        escreve(stderr, QStringLiteral("... e mais %1 (radiv-cli compara %2 %3)\n")
                            .arg(FormataNumero(c.diferencas.size() - kMostradas))
                            .arg(r.anterior->numero)
                            .arg(r.entrega.numero));
    escreve(stderr, QStringLiteral("Comparada com a entrega %1 de %2: %3 em períodos já entregues.\n")
                        .arg(r.anterior->numero)
                        .arg(FormataData(r.anterior->momento.date()),
                             c.diferencas.isEmpty() ? QStringLiteral("nenhuma mudança")
                                                    : FormataContagem(c.diferencas.size(), QStringLiteral("mudança"),
                                                                      QStringLiteral("mudanças"))));
}

void PainelTerminal::Interrupcao(const QString &, const QString &texto, bool)
{
    apagaBarra();
    ErroCli(texto);
}

bool PainelTerminal::CancelamentoPedido() const
{
    return g_ctrlC != 0;
}

void PainelTerminal::desenhaBarra(bool forca)
{
    if (!m_terminal || m_titulo.isEmpty())
        return;
    // Unforced calls may come once per record, so they draw at most every 100 ms. A forced draw
    // restarts the clock too.
    if (!forca && m_relogio.elapsed() < kIntervaloBarraMs)
        return;
    m_relogio.restart();
    const int total = qMax(m_totalGeral, 1);
    // Integer division rounds down: 3 of 8 files give 3 * 30 / 8 = 11 marks and 19 dots. The qMax
    // above avoids dividing by zero before the total is known, and the bound keeps both string
    // lengths from going negative.
    const int cheios = qBound(0, m_geral * kLarguraBarra / total, kLarguraBarra);
    // The carriage return and the erase-to-end sequence clear the old bar first, so a shorter text
    // leaves no tail behind.
    QString barra = QStringLiteral("\r\033[K[%1%2] %3/%4 %5")
                        .arg(QString(cheios, QLatin1Char('#')), QString(kLarguraBarra - cheios, QLatin1Char('.')))
                        .arg(m_geral)
                        .arg(m_totalGeral)
                        .arg(m_titulo);
    if (m_registros > 0)
        barra += QStringLiteral(" (%1)").arg(FormataContagem(m_registros, QStringLiteral("registro"), QStringLiteral("registros")));
    escreve(stdout, barra);
    m_barraVisivel = true;
}

void PainelTerminal::apagaBarra()
{
    if (!m_barraVisivel)
        return;
    escreve(stdout, QStringLiteral("\r\033[K"));
    m_barraVisivel = false;
}

int CodigoSaida(ResultadoExportacao resultado)
{
    // Without a default label the compiler can warn when a new result has no code here. 5 is the
    // outcome that --sem-verificacao rules out.
    switch (resultado) {
    case ResultadoExportacao::Sucesso:
        return 0;
    case ResultadoExportacao::NadaExportado:
        return 1;
    case ResultadoExportacao::Invalido:
        return 2;
    case ResultadoExportacao::Cancelado:
        return 3;
    case ResultadoExportacao::ComPendencias:
        return 5;
    case ResultadoExportacao::Interrompido:
        return 4;
    }
    return 4;
}

fb::ParametrosConexao AbreBancoDaExportacao(const std::function<void(fb::Conexao &)> &le)
{
    const fb::ParametrosConexao parametros = PreparaConexaoInstalacao(FinalizaAplicacao);
    fb::Conexao conexao;
    conexao.abre(parametros);
    PainelTerminal::AssumeSinais();
    {
        // The block ends the version query before `le` uses the same connection.
        fb::Consulta versao(conexao);
        if (!VerificaVersaoBanco(versao, true))
            throw std::runtime_error("O banco de dados não tem a versão exigida.");
    }
    if (le)
        le(conexao);
    return parametros;
}

int ExecutaExportacaoCli(const std::function<ResultadoExportacao()> &execucao)
{
    // An installed radiv-cli (/usr/bin) has no installation beside it: say how to give one.
    if (const QString aviso = AvisoSemInstalacao(); !aviso.isEmpty()) {
        ErroCli(aviso);
        return 2;
    }
    PainelTerminal::InstalaCtrlC();
    // Every attachment of the run (its own, and a lane's) may give the signals to the
    // engine: they are taken back each time.
    fb::DefineAoConectar(&PainelTerminal::AssumeSinais);
    // A destructor, so that the hook is removed on each way out, the early return of a cancel
    // included.
    struct Fim {
        ~Fim() { fb::DefineAoConectar({}); }
    } const fim;
    // Stays 4 unless the run returns a result, which makes 4 the code of an exception.
    int codigo = 4;
    try {
        codigo = CodigoSaida(execucao());
    } catch (...) {
        // Throwing again inside the handler sorts the exception by type without leaving it: the
        // original stays current, which current_exception below relies on.
        bool doBanco = false;
        try {
            throw;
        } catch (const fb::ErroBanco &) {
            doBanco = true;
        } catch (...) {
        }
        if (g_ctrlC != 0 && doBanco) {
            // Ctrl-C (or a termination request) while connecting breaks the attachment:
            // the user's cancel, not a missing database. A file's error (a full disk) is
            // never taken for the cancel, whenever it comes.
            SaidaCli(QStringLiteral("Operação Cancelada pelo Usuário!"));
            PainelTerminal::RestauraCtrlC();
            return 3;
        }
        // The application handler's translation, printed instead of shown.
        const ExcecaoLida lida = LeExcecao(std::current_exception());
        const TraducaoErro traducao = TraduzExcecao(lida.familia, lida.mensagem, lida.codigos);
        QStringList textos;
        for (const MensagemErro &m : traducao.mensagens)
            textos << m.texto();
        // An exception the translation has no text for is still reported, with its raw message.
        ErroCli(textos.isEmpty() ? lida.mensagem : textos.join(QLatin1Char('\n')));
    }
    PainelTerminal::RestauraCtrlC();
    return codigo;
}
