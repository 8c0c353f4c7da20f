#pragma once
// The LICITACON run: checks the choices, reads the entity and the fiscal year, fixes the
// period and the header line, then calls the twenty file writers in the court's order.
// It talks only to a PainelExportacao (the export window, radiv-cli, a test recorder),
// runs its statements on a connection of its own (opened for the run, closed when it
// ends), and shows no widget.
// Executa is synchronous; the panel is called from the thread that runs it (a window may
// run it on a worker thread: "Cancelar" reaches the run only through CancelamentoPedido).
// AtualizaStatus gets the file's name; the file is in CaminhoTXT once the checks passed.
//
// A writer is a method GeraXXX of this class (all twenty are declared below), defined in
// the source file of its group of court files under licitacon/ beside its file's table of
// fields (LayoutLicitacon.h) and listed with them in its file's row
// (TabelaArquivosLicitacon.cpp). Its body sets the statement; GeraArquivo writes each row
// by the row's table and does the rest (status rows, header, progress, cancel):
//
//     void ExportacaoLicitacon::GeraCOMISSAO()
//     {
//         ArquivoLC a;
//         a.sql = "select ... where a.DATA <= " + Fim() + ...;
//         GeraArquivo(a);
//     }
//
// The shared rules (modality, document types, item base) are in SqlLicitacon.h, the field
// kinds in RegistroLicitacon (ArquivoLicitacon.h).
#include "exportacao/ExecucaoExportacao.h"
#include "licitacon/ArquivoLicitacon.h"
#include "licitacon/LayoutLicitacon.h"
#include "licitacon/TabelaArquivosLicitacon.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace licitacon {

// What the user chose.
struct EntradaLicitacon {
    QString empresa; // entity code as typed (edEmpresa)
    QString caminho; // output folder as typed (edCaminho), with or without a final separator
    QDate fim;       // end of the period (editfim); FimProposto gives the usual choice
    QDate hoje;      // the day of the run as the header writes it; invalid: today
    // Called once the checks have passed, before the first file (after the panel's
    // LimpaStatus), with the output folder: the window remembers it ("CAMINHOLC" of
    // "TCERSPARAM.ini").
    std::function<void(const QString &pasta)> aoIniciar;
};

// The control a failed check points at (the window focuses it).
enum class CampoLicitacon { Nenhum, Empresa, Caminho, Fim };

// What a run is about, fixed once the choices are valid; every writer reads it.
struct ContextoLicitacon {
    QString ANO;         // CADCLI.MEXER, trimmed
    QString CaminhoTXT;  // output folder, ending with the separator
    qint64 Empresa = 0;
    QString CNPJ;
    QString NOMEENTIDADE;
    QDate Fim;           // end of the period, bound as :FIM
    QString CabecalhoLC; // header line without its count
};

class ExportacaoLicitacon {
public:
    // `conexao`: how to reach the year's database (the installation's parameters).
    ExportacaoLicitacon(PainelExportacao &painel, fb::ParametrosConexao conexao);
    ~ExportacaoLicitacon();

    // The run. The outcome message ("Arquivos Gerados Com Sucesso!", "Nenhum Arquivo para
    // Ser Exportado!", "Operação Cancelada pelo Usuário!" or a check's) is shown through
    // the panel before it returns. Database and file errors end the run at the file being
    // written and pass on (fb::ErroBanco, ErroArquivo) after the panel is reset.
    ResultadoExportacao Executa(const EntradaLicitacon &entrada);

    CampoLicitacon campoInvalido() const { return m_campoInvalido; }
    // The output folder once the checks passed (ending with the separator).
    QString PastaSaida() const { return m_pastaSaida; }
    // The context of the last run that got past its checks (null before).
    const ContextoLicitacon *Contexto() const { return m_ctx ? &*m_ctx : nullptr; }

    // The fiscal year: MEXER of the client record, trimmed (empty when there is no row).
    static QString AnoCliente(fb::Conexao &conexao);

    // What is done with the files once written, handed in by whoever starts the run (the
    // check and the year's history: historico/AposExecucao.h). Called once the run's context
    // is set and its picture of the database taken, before the first file, to set the run's
    // after-run hooks (ExecucaoExportacao::Verifica, AntesDoResultado). Unset by default
    // (the windows and radiv-cli set it).
    std::function<void(ExportacaoLicitacon &run, ExecucaoExportacao &execucao)> AposArquivos;

    // The files written on `Faixas` lanes at once (0: one per core, FaixasPorPadrao), each
    // on an attachment of its own (the rows, the files and the outcome as the serial run's).
    // Off by default (the windows and radiv-cli turn it on: FaixasConfiguradas).
    bool Paralela = false;
    int Faixas = 0;

    // The benchmark's baseline: each file's statements are executed and every row fetched,
    // and nothing else is done (no file, no record, no status row).
    bool SoConsultas = false;

private:
    // What a writer tells the skeleton about its file (its name and title come from the
    // list of files).
    struct ArquivoLC {
        QString sql;               // the main statement
        QString sqlContagem;       // the header's count source when not the rows (column QTD)
    };

    // The generator skeleton: status row, file, header, one record per row by the current
    // file's layout, progress, final status, and the cancel check at the end of the file.
    void GeraArquivo(const ArquivoLC &arquivo);
    void soConsultas(const ArquivoLC &arquivo);
    // The end of the period as the statements compare with it: the bound value :FIM.
    QString Fim() const { return QStringLiteral(":FIM"); }
    const ContextoLicitacon &Ctx() const { return *m_ctx; }

    bool Valida(const EntradaLicitacon &entrada, ContextoLicitacon &c);
    bool LeEntidade(const QString &codigo, ContextoLicitacon &c);
    ResultadoExportacao executa(const EntradaLicitacon &entrada);
    // A lane of a parallel run: the files `nomes` alone, with `contexto`, through the
    // lane's `conexao` (in its reading transaction), no outcome.
    // The lane of each file (all 0 for a serial run).
    QList<int> faixasDosArquivos() const;
    ResultadoExportacao executaFaixa(const ContextoLicitacon &contexto, const QStringList &nomes,
                                     fb::Conexao &conexao);

    void GeraPESSOAS();
    void GeraCOMISSAO();
    void GeraMEMCOMISSAO();
    void GeraLICITACAO();
    void GeraLICITANTE();
    void GeraDOTACAO_LIC();
    void GeraEVENTO_LIC();
    void GeraDOCUMENTO_LIC();
    void GeraLOTE();
    void GeraITEM();
    void GeraPROPOSTA();
    void GeraLOTE_PROP();
    void GeraITEM_PROP();
    void GeraCONTRATO();
    void GeraDOTACAO_CON();
    void GeraEVENTO_CON();
    void GeraDOCUMENTO_CON();
    void GeraRESPONSAVEL_CON();
    void GeraLOTE_CON();
    void GeraITEM_CON();
    friend const QList<DefinicaoArquivoLicitacon> &ArquivosLicitacon();

    PainelExportacao &m_painel;
    fb::ParametrosConexao m_parametrosConexao;
    std::unique_ptr<ExecucaoExportacao> m_execucao;
    std::optional<ContextoLicitacon> m_ctx;
    const DefinicaoArquivoLicitacon *m_atual = nullptr;
    CampoLicitacon m_campoInvalido = CampoLicitacon::Nenhum;
    QString m_pastaSaida;
};

} // namespace licitacon
