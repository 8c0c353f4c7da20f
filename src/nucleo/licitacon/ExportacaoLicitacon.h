#pragma once
// The LICITACON run: checks the choices, reads the entity and the fiscal year, fixes the
// period and the header line, then calls the twenty file writers in the court's order.
// It talks only to a PainelExportacao (the export window, radiv-cli, a test recorder),
// runs its statements on a connection of its own (opened for the run, closed when it
// ends), and shows no widget.
// Executa is synchronous; the panel is called from the thread that runs it (a window may
// run it on a worker thread: "Cancelar" reaches the run only through CancelamentoPedido).
// AtualizaStatus gets the file's name; the file is in CaminhoTXT once the checks passed.
// What it shares with the SIAPC run (the output folder's check, lock and clean-up, the
// lanes, the after-run hook, the outcome) is the driver's, ConducaoExportacao.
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
#include "exportacao/ConducaoExportacao.h"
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

// What the user chose: the entity code (edEmpresa) and the output folder (edCaminho) are
// EscolhasExportacao's.
struct EscolhasLicitacon : EscolhasExportacao {
    QDate Fim;  // end of the period (editfim); FimProposto gives the usual choice
    QDate Hoje; // the day of the run as the header writes it; invalid: today
    // Called once the checks have passed, before the first file (after the panel's
    // LimpaStatus), with the output folder: the window remembers it ("CAMINHOLC" of
    // "TCERSPARAM.ini").
    std::function<void(const QString &pasta)> AoIniciar;
};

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

class ExportacaoLicitacon : public ConducaoExportacao {
public:
    // `conexao`: how to reach the year's database (the installation's parameters).
    ExportacaoLicitacon(PainelExportacao &painel, fb::ParametrosConexao conexao);
    ~ExportacaoLicitacon() override;

    // The run. The outcome message ("Arquivos Gerados Com Sucesso!", "Nenhum Arquivo para
    // Ser Exportado!", "Operação Cancelada pelo Usuário!" or a check's) is shown through
    // the panel before it returns. Database and file errors end the run at the file being
    // written and pass on (fb::ErroBanco, ErroArquivo) after the panel is reset. The
    // choice a failed check was about, and the output folder: ControleInvalido(),
    // PastaSaida().
    ResultadoExportacao Executa(const EscolhasLicitacon &escolhas);

    // The context of the last run that got past its checks (null before).
    const ContextoLicitacon *Contexto() const { return m_ctx ? &*m_ctx : nullptr; }

    // The fiscal year: MEXER of the client record, trimmed (empty when there is no row).
    static QString AnoCliente(fb::Conexao &conexao);

protected:
    // What a writer tells the skeleton about its file (its name and title come from the
    // list of files).
    struct ArquivoLC {
        QString sql;               // the main statement
        QString sqlContagem;       // the header's count source when not the rows (column QTD)
    };

    // The generator skeleton: status row, file, header, one record per row by the current
    // file's layout, progress, final status, and the cancel check at the end of the file.
    // The writers hand it their statements; a class derived from this one may do otherwise
    // with them.
    virtual void GeraArquivo(const ArquivoLC &arquivo);

    QList<ArquivoExecucao> arquivos() override;
    FamiliaArquivos familia() const override;
    fb::ValoresNomeados valores() const override;
    std::unique_ptr<ConducaoExportacao> faixa(PainelExportacao &painel) const override;
    void encerraArquivo() override { m_atual = nullptr; }

private:
    // The end of the period as the statements compare with it: the bound value :FIM.
    QString Fim() const { return QStringLiteral(":FIM"); }
    const ContextoLicitacon &Ctx() const { return *m_ctx; }

    bool Valida(const EscolhasLicitacon &escolhas, ContextoLicitacon &c);
    ResultadoExportacao executa(const EscolhasLicitacon &escolhas);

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

    std::optional<ContextoLicitacon> m_ctx;
    const DefinicaoArquivoLicitacon *m_atual = nullptr;
};

} // namespace licitacon
