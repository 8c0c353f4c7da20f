#pragma once
// An export run as the export windows show it. The run works on a worker thread so the
// window keeps repainting and "Cancelar" acts at once; whatever the run tells its panel
// reaches the widgets on the window's thread (status rows, title, bars, messages), and
// the cancel request reaches the run through CancelamentoPedido.
#include "exportacao/PainelExportacao.h"
#include "exportacao/ResultadoExportacao.h"

#include <QHash>
#include <QPointer>
#include <QTimer>
#include <atomic>
#include <functional>

class ListaStatus;
class QLabel;
class QProgressBar;
class QWidget;

class PainelJanela : public PainelExportacao {
public:
    // `pasta` gives the folder the run writes into (read once the run has checked it).
    PainelJanela(QWidget *janela, ListaStatus *lista, QLabel *titulo, QProgressBar *parte, QProgressBar *todos,
                 std::function<QString()> pasta);
    ~PainelJanela() override;

    void AtualizaStatus(const QString &arquivo, EstadoArquivo estado) override;
    void LinhasArquivo(const QString &arquivo, qint64 linhas) override;
    void LimpaStatus() override;
    void TituloArquivo(const QString &titulo) override;
    void ProgressoArquivo(qint64 atual, qint64 total) override;
    void ProgressoGeral(int atual, int total) override;
    RespostaMensagem Mensagem(const QString &titulo, const QString &texto, IconeMensagem icone,
                              BotoesMensagem botoes) override;
    void ProcessaEventos() override;
    bool CancelamentoPedido() const override { return m_cancelar; }
    // The findings: on the window's thread, to whoever the window named.
    void Verificacao(const verificacao::ResultadoVerificacao &r) override;
    std::function<void(const verificacao::ResultadoVerificacao &)> AoVerificar;
    // The run's reset (its choices valid): on the window's thread, after the list is emptied.
    std::function<void()> AoLimpar;
    // The delivery recorded in the history: likewise.
    void Historico(const historico::RegistroExecucao &r) override;
    std::function<void(const historico::RegistroExecucao &)> AoRegistrar;

    // "Cancelar".
    void Cancela() { m_cancelar = true; }
    bool Executando() const { return m_executando; }

    // Runs `execucao` on a worker thread while the window's events go on; returns its
    // result, or passes on its exception here, on the window's thread.
    ResultadoExportacao Executa(const std::function<ResultadoExportacao()> &execucao);

private:
    // Runs `f` on the window's thread and waits for it.
    void naJanela(const std::function<void()> &f);
    void atualizaParte();

    QWidget *m_janela;
    ListaStatus *m_lista;
    QLabel *m_titulo;
    QProgressBar *m_parte;
    QProgressBar *m_todos;
    std::function<QString()> m_pasta;
    QHash<QString, qint64> m_linhas; // each file's lines, told before its row completes
    std::atomic<bool> m_cancelar{false};
    bool m_executando = false;
    // The current file's records, shown by a timer rather than one call per record.
    std::atomic<qint64> m_atual{0};
    std::atomic<qint64> m_total{0};
    QTimer m_relogio;
};
