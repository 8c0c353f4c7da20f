#pragma once
#include "firebird/Firebird.h"
// An export run on the terminal: one line per file as it completes (name, lines, size:
// the status list's columns; then the time it took to write), a progress bar when the output is a terminal (none
// otherwise), the run's messages printed, Ctrl-C as "Cancelar".
// Used by `radiv-cli siapc` and `radiv-cli licitacon`.
#include "exportacao/PainelExportacao.h"
#include "exportacao/ResultadoExportacao.h"

#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <functional>

class PainelTerminal : public PainelExportacao {
public:
    // `pastaSaida`: where the run writes, to find each file for its line count and size.
    explicit PainelTerminal(const QString &pastaSaida);
    ~PainelTerminal() override;

    void AtualizaStatus(const QString &arquivo, EstadoArquivo estado) override;
    void TempoArquivo(const QString &arquivo, qint64 milissegundos) override;
    void LinhasArquivo(const QString &arquivo, qint64 linhas) override;
    void TituloArquivo(const QString &titulo) override;
    void ProgressoArquivo(qint64 atual, qint64 total) override;
    void ProgressoGeral(int atual, int total) override;
    RespostaMensagem Mensagem(const QString &titulo, const QString &texto, IconeMensagem icone,
                              BotoesMensagem botoes) override;
    bool CancelamentoPedido() const override;
    // One line per finding, then the summary.
    void Verificacao(const verificacao::ResultadoVerificacao &r) override;
    // The problem that stopped the run, as an error (no "cancelled" line: nobody cancelled).
    void Interrupcao(const QString &titulo, const QString &texto, bool comResultado) override;
    // The delivery's number in the history and the changes to periods already delivered
    // (the first few; radiv-cli compara lists them all), on stderr: notes beside the
    // run's lines, which stay one per file.
    void Historico(const historico::RegistroExecucao &r) override;

    // The output folder may change once the run has normalised it.
    void DefinePastaSaida(const QString &pasta) { m_pasta = pasta; }

    // Ctrl-C sets the cancel request (a second Ctrl-C ends the program at once).
    static void InstalaCtrlC();
    // Takes Ctrl-C, SIGTERM and SIGHUP back as "Cancelar" without clearing a request
    // already made: the database engine sets its own handlers when it attaches.
    static void AssumeSinais();
    static void RestauraCtrlC();

private:
    void desenhaBarra(bool forca);
    void apagaBarra();

    QString m_pasta;
    QString m_titulo;
    QHash<QString, qint64> m_tempos; // each file's time, told before its row completes
    QHash<QString, qint64> m_linhas; // each file's lines, likewise
    qint64 m_registros = 0;
    int m_geral = 0;
    int m_totalGeral = 0;
    bool m_terminal = false;
    bool m_barraVisivel = false;
    QElapsedTimer m_relogio;
};

// radiv-cli's exit code of a run's result: 0 success, 1 nothing to export, 2 a validation
// message, 3 cancelled or aborted, 4 stopped over a problem (a previous file missing).
int CodigoSaida(ResultadoExportacao resultado);

// Runs an export for radiv-cli with Ctrl-C as "Cancelar": the result's exit code, or 4
// for any error, whose message (as the application handler translates it) goes to stderr.
int ExecutaExportacaoCli(const std::function<ResultadoExportacao()> &execucao);

// Inside ExecutaExportacaoCli: the installation's connection parameters, once a connection of
// them has passed the schema check (and `le`, if given, has read what the run's choices need
// through it). That connection is closed before the run, which opens its own: it would hold
// its page cache through the run.
fb::ParametrosConexao AbreBancoDaExportacao(const std::function<void(fb::Conexao &)> &le = {});
