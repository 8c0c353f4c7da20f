#pragma once
// A PainelExportacao for tests: records every status row, title and message, answers
// messages from a script, and can press "Cancelar" once a given file is complete.
#include "exportacao/PainelExportacao.h"

#include <QList>
#include <QString>
#include <QStringList>

class PainelGravador : public PainelExportacao {
public:
    struct Status {
        QString arquivo;
        QString status; // the list's code: "2" being written, "1" written, "3" nothing
    };
    struct MensagemGravada {
        QString titulo;
        QString texto;
        IconeMensagem icone;
        BotoesMensagem botoes;
    };

    void AtualizaStatus(const QString &arquivo, EstadoArquivo estado) override;
    void LimpaStatus() override { status.clear(); ++limpezas; }
    void TituloArquivo(const QString &titulo) override;
    void ProgressoArquivo(qint64 atual, qint64 total) override;
    void ProgressoGeral(int atual, int total) override;
    RespostaMensagem Mensagem(const QString &titulo, const QString &texto, IconeMensagem icone,
                              BotoesMensagem botoes) override;
    void ProcessaEventos() override { ++eventosProcessados; }
    bool CancelamentoPedido() const override { return cancelado; }

    // "Cancelar" is pressed as soon as `arquivo`'s row is completed ("1" or "3").
    void cancelaApos(const QString &arquivo) { m_cancelaApos = arquivo; }
    // Answers for the next messages, in order; without one a message gets Ok (Sim for Sim/Não).
    void respostas(const QList<RespostaMensagem> &r) { m_respostas = r; }

    // Every AtualizaStatus call, in order.
    QList<Status> status;
    // The title of each file, in order ("" when the run clears it).
    QStringList titulos;
    QList<MensagemGravada> mensagens;
    bool cancelado = false;
    int eventosProcessados = 0;
    int limpezas = 0;
    qint64 progressoArquivo = 0;
    int progressoGeral = 0;
    int totalGeral = 0;

    // The files whose rows were completed, with their final code: "EMPENHO.txt=1".
    QStringList concluidos() const;
    // The final code of a file's row ("2" while only started, "" when there is no row).
    QString statusDe(const QString &arquivo) const;
    // The texts of the messages, in order.
    QStringList textos() const;

private:
    QString m_cancelaApos;
    QList<RespostaMensagem> m_respostas;
};
