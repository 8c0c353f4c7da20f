#pragma once
// The run skeleton both exports share: the run's own connection to the year's database,
// the status rows of its court files, the progress rhythm, the cancel request seen at the
// end of each file, and the outcome messages. A run (GeraArquivoTXT, ExportacaoLicitacon)
// owns one of these for the length of Executa; its writers reach the database only
// through Conexao(), from the run's thread alone.
#include "firebird/Firebird.h"
#include "firebird/ParametrosNomeados.h"
#include "exportacao/GeracaoEmAndamento.h"
#include "exportacao/PainelExportacao.h"
#include "exportacao/ResultadoExportacao.h"

#include <QByteArrayView>
#include <QElapsedTimer>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The silent abort: a writer ends the run as "Cancelar" does (the outcome message is
// "Operação Cancelada pelo Usuário!").
class CancelamentoExportacao : public std::exception {
public:
    const char *what() const noexcept override { return "Operação Cancelada pelo Usuário!"; }
};

// A writer's stop over a problem it names (a code table's previous file missing): the
// run ends as Interrompido after the panel's Interrupcao.
class InterrupcaoExportacao : public CancelamentoExportacao {
public:
    InterrupcaoExportacao(QString titulo, QString texto) : titulo(std::move(titulo)), texto(std::move(texto)) {}
    QString titulo;
    QString texto;
};

class ExecucaoExportacao {
public:
    ExecucaoExportacao(PainelExportacao &painel, fb::ParametrosConexao parametros);
    // A lane of a run (ExecucaoParalela): the statements go through `conexao`, the run's
    // attachment for the lane, already in its reading transaction and not closed here.
    ExecucaoExportacao(PainelExportacao &painel, fb::Conexao &conexao);
    ~ExecucaoExportacao(); // the connection closed, whatever the outcome
    ExecucaoExportacao(const ExecucaoExportacao &) = delete;
    ExecucaoExportacao &operator=(const ExecucaoExportacao &) = delete;

    PainelExportacao &Painel() const { return m_painel; }

    // The run's attachment (READ COMMITTED, as the installation's connection, until
    // IniciaLeitura), opened by the first call. Throws fb::ErroBanco.
    fb::Conexao &Conexao();

    // From here to the run's end the windows of this program do not commit
    // (GeracaoEmAndamento): called before the run's data fixes.
    void IniciaGeracao();
    // The run's data read as one picture of the database: once its data fixes are
    // committed, a read-only SNAPSHOT transaction on the run's attachment, in which every
    // later statement of the run reads. With `faixas` N > 1, the attachments of lanes 1 to
    // N-1 (all opened first) start their own right after it, one after the other; the
    // engine cannot start one attachment's snapshot at another's, so what is committed
    // between two starts reaches the later lanes only. Also IniciaGeracao.
    void IniciaLeitura(int faixas = 1);
    // The attachment of lane `faixa` (0: the run's own; others those of IniciaLeitura, or
    // one opened now). Used by the lane's thread alone while the lanes run.
    fb::Conexao &ConexaoFaixa(int faixa);
    // The values the run's statements name (":FIM", ":EMPRESA" ...), fixed once the
    // choices are valid.
    void DefineValores(const fb::ValoresNomeados &valores) { m_valores = valores; }
    const fb::ValoresNomeados &Valores() const { return m_valores; }
    // Opens `ds` on `sql` with the run's named values bound.
    void Abre(fb::Consulta &ds, const QString &sql) const;
    void Abre(fb::ConsultaBuferizada &ds, const QString &sql) const;

    // Runs the files (`arquivos`, of which there are `total`) and shows the outcome:
    // "Arquivos Gerados Com Sucesso!" when any file had records, "Nenhum Arquivo para Ser
    // Exportado!" otherwise, "Operação Cancelada pelo Usuário!" after a cancel, the
    // panel's Interrupcao after a writer's Interrompe. Database and file errors pass on.
    // `mostraResultado` false: no outcome message (a run of single files, for tests).
    ResultadoExportacao ExecutaArquivos(int total, const std::function<void()> &arquivos,
                                        bool mostraResultado = true);

    // A file's row added (Gerando), its title, its bar at 0 of `total` (0: unknown).
    void IniciaArquivo(const QString &nome, const QString &titulo, qint64 total = 0);
    // The current file's record count when known before its records (its bar at 0 of it).
    void DefineTotalArquivo(qint64 total);
    // One record more of the current file; the bar moves every so many records.
    void ContaRegistro();
    qint64 Registros() const { return m_registros; }
    // The lines of the current file as written (told to the panel with its row).
    void DefineLinhasArquivo(qint64 linhas) { m_linhasArquivo = linhas; }
    // The state the row gets when the file is complete (Gerado unless told otherwise).
    void DefineEstadoFinal(EstadoArquivo estado) { m_estadoFinal = estado; }
    // The file is on disk: bars, the row's final state, and the cancel check (which ends
    // the run with CancelamentoExportacao).
    void ConcluiArquivo();
    // A row completed with `estado` for a file written elsewhere (a lane of a parallel
    // run): the general bar, the row, and the cancel check, as ConcluiArquivo.
    void ConcluiLinha(const QString &nome, EstadoArquivo estado);
    // Any file of the run had records.
    void MarcaExportado() { m_exportou = true; }
    bool Exportou() const { return m_exportou; }
    [[noreturn]] void Aborta() const;
    // Ends the run over the problem `texto` (InterrupcaoExportacao).
    [[noreturn]] void Interrompe(const QString &titulo, const QString &texto) const;

    // Removes from `pasta` the files named `nomes` (the export's court files, found in
    // any letter case) that an earlier run left, so the folder holds only this run's
    // files whether it finishes or stops. Only what is surely such a file goes: a file
    // whose first `bytesCabecalho` bytes `ehDaFamilia` takes for the export's header, an
    // empty file, a link (removing it loses no file). When any other file has a court
    // name (a user's "receita.txt"), nothing is removed and its name is returned: the run
    // stops before writing. Throws ErroArquivo when a file cannot be removed.
    static QString RemoveArquivosAnteriores(const QString &pasta, const QStringList &nomes,
                                            const std::function<bool(QByteArrayView)> &ehDaFamilia,
                                            qint64 bytesCabecalho);

    // The check run once every file is written, before the outcome, handed in with the
    // run (the checker): it tells the panel what it found and returns true when that holds
    // errors, which turn the outcome into "Arquivos gerados com pendências".
    std::function<bool()> Verifica;
    // Told of each file whose row is complete (in court order, the lanes' files too), so
    // that the check reads it while the run goes on.
    std::function<void(const QString &nome)> ArquivoConcluido;
    // Called once the files are written and checked, just before the outcome message
    // (the delivery recorded in the year's history).
    std::function<void()> AntesDoResultado;

    // The bars and the title back to empty, however the run ended.
    void ReiniciaPainel() const;

private:
    PainelExportacao &m_painel;
    fb::ParametrosConexao m_parametros;
    std::unique_ptr<fb::Conexao> m_propria; // null for a lane's (borrowed) attachment
    fb::Conexao *m_conexao = nullptr;
    std::vector<std::unique_ptr<fb::Conexao>> m_faixas; // lanes 1, 2, ...
    std::unique_ptr<GeracaoEmAndamento> m_geracao;
    fb::ValoresNomeados m_valores;
    QString m_arquivo;
    EstadoArquivo m_estadoFinal = EstadoArquivo::Gerado;
    qint64 m_registros = 0;
    qint64 m_totalArquivo = 0;
    qint64 m_linhasArquivo = -1;
    QElapsedTimer m_tempoArquivo;
    int m_feitos = 0;
    int m_total = 0;
    bool m_exportou = false;
};
