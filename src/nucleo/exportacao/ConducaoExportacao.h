#pragma once
// The run both exports share, written once: the choices common to both and the control a
// failed check points at, the output folder (normalised, locked, cleared of an earlier
// run's files), the files written one at a time or on lanes, the hook handed in for once
// the files are written, and the outcome. An export (GeraArquivoTXT,
// licitacon::ExportacaoLicitacon) derives from it and keeps only what is its own: its
// choices' checks, its context, its table of files and its writers.
//
// A run's steps, each export in its own order: Executa calls conduz, which gives the run
// its ExecucaoExportacao (the run's connection, the status rows) and, however the run
// ends, resets the panel and closes the connection. Inside, the export checks its choices
// (verificaSaida, leEntidade, invalido), locks the output folder (travaSaida), reads its
// context in the run's one picture of the database (iniciaLeitura), removes an earlier
// run's files (limpaSaida), and ends with geraArquivos.
#include "exportacao/ExecucaoExportacao.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TravaPasta;

// The choices both exports take (the window's controls, radiv-cli's options).
struct EscolhasExportacao {
    QString Empresa; // the entity code as typed
    QString Caminho; // output folder as typed, with or without a final separator
};

class ConducaoExportacao {
public:
    // The choice a failed check is about (the window focuses its control).
    enum class Controle { Nenhum, Bimestre, Empresa, Grupo, Caminho, CaminhoAnt, Fim };

    virtual ~ConducaoExportacao();
    ConducaoExportacao(const ConducaoExportacao &) = delete;
    ConducaoExportacao &operator=(const ConducaoExportacao &) = delete;

    // After a run: the choice a failed check was about, and the output folder as typed or,
    // once its check passed, as the run normalised it (ending with the separator).
    Controle ControleInvalido() const { return m_controleInvalido; }
    QString PastaSaida() const { return m_pastaSaida; }

    // What is done with the files once written, handed in by whoever starts the run (the
    // check and the year's history: historico/AposExecucao.h). Called once the run's
    // context is set and its picture of the database taken, before the first file, to set
    // the run's after-run hooks (ExecucaoExportacao::Verifica, AntesDoResultado). Unset by
    // default (the windows and radiv-cli set it).
    std::function<void(ExecucaoExportacao &execucao)> AposArquivos;

    // The files written on `Faixas` lanes at once (0: one per core, FaixasPorPadrao), each
    // on an attachment of its own (the rows, the files and the outcome as the serial run's).
    // Off by default (the windows and radiv-cli turn it on: FaixasConfiguradas).
    bool Paralela = false;
    int Faixas = 0;

    // ---- What the writers use.
    PainelExportacao &Painel() const { return m_painel; }
    fb::Conexao &Conexao() { return m_execucao->Conexao(); }
    // Opens `ds` on `sql` with the run's values bound.
    void Abre(fb::Consulta &ds, const QString &sql) const { m_execucao->Abre(ds, sql); }
    void Abre(fb::ConsultaBuferizada &ds, const QString &sql) const { m_execucao->Abre(ds, sql); }
    // Some file of the run had records.
    void MarcaExportado() { m_execucao->MarcaExportado(); }
    // Ends the run at once, as "Cancelar" does.
    [[noreturn]] void Aborta() { m_execucao->Aborta(); }
    // Ends the run over a problem the user is told of (ResultadoExportacao::Interrompido).
    [[noreturn]] void Interrompe(const QString &titulo, const QString &texto) { m_execucao->Interrompe(titulo, texto); }

protected:
    // `conexao`: how to reach the year's database (the installation's parameters).
    ConducaoExportacao(PainelExportacao &painel, fb::ParametrosConexao conexao);

    // One court file as the run writes it: its name, its measured cost (tenths of a
    // second at the demo's --escala 100), from which the lanes are chosen
    // (DistribuiFaixas), whether it reads what the file before it found (it then stays on
    // that file's lane), and its writer on this object.
    struct ArquivoExecucao {
        QString nome;
        int custo = 1;
        bool comAnterior = false;
        std::function<void()> escreve;
    };
    // How the export's files are told in a folder, for the clean-up of an earlier run.
    struct FamiliaArquivos {
        QString nome;         // "SIAPC": the messages name it
        QStringList arquivos; // every court file of the export
        // The file's first `bytesCabecalho` bytes are the export's header.
        std::function<bool(QByteArrayView)> ehDaFamilia;
        qint64 bytesCabecalho = 0;
    };

    // ---- What each export gives.
    // Every court file of the export, in the court's order.
    virtual QList<ArquivoExecucao> arquivos() = 0;
    virtual FamiliaArquivos familia() const = 0;
    // The values its statements name (":FIM", ":EMPRESA" ...), from the context.
    virtual fb::ValoresNomeados valores() const = 0;
    // A run of the same export with the same context, bound to `painel` (a lane).
    virtual std::unique_ptr<ConducaoExportacao> faixa(PainelExportacao &painel) const = 0;
    // What the export holds of the file being written, let go however the run ends.
    virtual void encerraArquivo() {}

    // ---- The steps.
    // A whole run: the last run's state cleared (the output folder as typed), a new
    // ExecucaoExportacao, then `executa`; however it ends, encerra.
    ResultadoExportacao conduz(const QString &caminho, const std::function<ResultadoExportacao()> &executa);
    // The files named (as the export's table names them; in its order) written with the
    // context as it stands, without the checks and the outcome message; the outcome as a
    // run's. With `conexao` (a lane of a run) the statements go through it, in the reading
    // transaction it is in. A lane's run (and the SIAPC tests' and benchmark's).
    ResultadoExportacao executaArquivos(const QStringList &nomes, fb::Conexao *conexao = nullptr);
    // A run's ExecucaoExportacao without the rest (the context prepared for the tests).
    void novaExecucao(fb::Conexao *conexao = nullptr);
    ExecucaoExportacao &execucao() const { return *m_execucao; }
    const fb::ParametrosConexao &parametrosConexao() const { return m_parametrosConexao; }

    // A check failed over `controle`: its message ("Atenção"); Invalido.
    ResultadoExportacao invalido(Controle controle, const QString &texto);
    // A typed entity or group code as the whole number it must be (the columns are
    // INTEGER: a larger number names no entity); false otherwise.
    static bool codigoInteiro(const QString &texto, qint64 &codigo);
    // The entity whose code was typed (`texto`): its code, its CNPJ with ".", "-" and "/"
    // removed, and its name. Not found: "Entidade Contábil (...) não Encontrada!" over
    // Empresa; false.
    bool leEntidade(const QString &texto, qint64 &codigo, QString &cnpj, QString &nome);
    // The folder typed in `texto` without one final separator (otherwise trimmed), which
    // must exist: `caminho` gets it with the separator. Otherwise "Diretório não encontrado
    // ou inacessível!" naming `qual` and the folder, over `controle`.
    bool verificaPasta(const QString &texto, const QString &qual, Controle controle, QString &caminho);
    // The output folder's check (verificaPasta): PastaSaida then holds it normalised.
    bool verificaSaida(const QString &texto, QString &caminho);
    // The output folder locked until `trava` is released; false, with the message, when
    // another run holds it.
    bool travaSaida(TravaPasta &trava, const QString &pasta);
    // The files of an earlier run removed from the output folder: every court file of the
    // export (RemoveArquivosAnteriores). A user's file of such a name stops the run
    // instead, with nothing removed (its message; false).
    bool limpaSaida(const QString &pasta);
    // The run's one picture of the database (ExecucaoExportacao::IniciaLeitura) on as many
    // attachments as the lanes of the files `nomes`.
    void iniciaLeitura(const QStringList &nomes);
    // The after-run hook handed in, then the files `nomes` (in the export's order), one at
    // a time or on lanes, into `pasta`; the outcome message and result.
    ResultadoExportacao geraArquivos(const QStringList &nomes, const QString &pasta);

private:
    void encerra();
    QList<ArquivoExecucao> selecionados(const QStringList &nomes);
    // The lane of each of `arquivos` (all 0 for a serial run).
    QList<int> faixasDe(const QList<ArquivoExecucao> &arquivos) const;

    PainelExportacao &m_painel;
    fb::ParametrosConexao m_parametrosConexao;
    std::unique_ptr<ExecucaoExportacao> m_execucao;
    Controle m_controleInvalido = Controle::Nenhum;
    QString m_pastaSaida;
};
