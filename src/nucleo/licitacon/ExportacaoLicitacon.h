#pragma once
// The LICITACON run: checks the choices, reads the entity and the fiscal year, fixes the
// period and the header line, then calls the twenty file writers in the court's order.
// It talks only to a PainelExportacao (the export window, radiv-cli, a test recorder),
// runs its statements on the data module `dm`, and shows no widget.
// Executa is synchronous; the panel is called from the thread that runs it (a window may
// run it on a worker thread: "Cancelar" reaches the run only through CancelamentoPedido).
// AtualizaStatus gets the file's name; the file is in CaminhoTXT once the checks passed.
//
// A writer is a method GeraXXX of this class (all twenty are declared below), defined in
// the source file of its group of court files under licitacon/ and listed in
// GeradoresLicitacon.cpp. Its body names the file, sets the statement and gives the record
// field by field; GeraArquivo does the rest (status rows, header, progress, cancel):
//
//     void ExportacaoLicitacon::GeraCOMISSAO()
//     {
//         ArquivoLC a("COMISSAO.txt", "1.3. COMISSAO ");
//         a.sql = "select ... where a.DATA <= " + Fim() + ...;
//         GeraArquivo(a, [](RegistroLicitacon &r) {
//             r.coluna("NR_COMISSAO"); // 1
//             ...
//         });
//     }
//
// The shared rules (modality, document types, item base) are in SqlLicitacon.h, the field
// kinds in RegistroLicitacon (ArquivoLicitacon.h).
#include "PainelExportacao.h"
#include "ResultadoExportacao.h"
#include "licitacon/ArquivoLicitacon.h"

#include <QDate>
#include <QString>
#include <functional>

namespace licitacon {

// What the user chose.
struct EntradaLicitacon {
    QString empresa; // entity code as typed (edEmpresa)
    QString caminho; // output folder as typed (edCaminho), with or without a final separator
    QDate fim;       // end of the period (editfim); FimProposto gives the usual choice
    QDate hoje;      // the day of the run as the header writes it; invalid: today
    // Called once the checks have passed, before the first file (after the panel's
    // LimpaStatus): the window remembers the folder ("CAMINHOLC" of "TCERSPARAM.ini").
    std::function<void()> aoIniciar;
};

// The control a failed check points at (the window focuses it).
enum class CampoLicitacon { Nenhum, Empresa, Caminho, Fim };

class ExportacaoLicitacon {
public:
    explicit ExportacaoLicitacon(PainelExportacao &painel);

    // The run. The outcome message ("Arquivos Gerados Com Sucesso!", "Nenhum Arquivo para
    // Ser Exportado!", "Operação Cancelada pelo Usuário!" or a check's) is shown through
    // the panel before it returns. Database and file errors end the run at the file being
    // written and pass on (fb::ErroBanco, ErroArquivo) after the panel is reset.
    ResultadoExportacao Executa(const EntradaLicitacon &entrada);

    CampoLicitacon campoInvalido() const { return m_campoInvalido; }

    // The fiscal year: MEXER of the client record, trimmed (empty when there is no row).
    static QString AnoCliente();

    // Overall progress: twenty files on a bar of 22.
    static constexpr int TotalProgresso = 22;

    // Run context, kept after the run for whoever drives it.
    QString ANO;
    QString CaminhoTXT;
    QString zeros;
    QString FILTRO_EMPRESA;
    bool ARQUIVOEXPORTAR = false;
    bool Parar = false;
    QString CNPJ;
    QString NOMEENTIDADE;
    QString sDtFimLC;    // dd.mm.yyyy
    QString CabecalhoLC; // header line without its count

    // The benchmark's baseline: each file's statements are executed and every row fetched,
    // and nothing else is done (no file, no record, no status row).
    bool SoConsultas = false;

private:
    // What a writer tells the skeleton about its file.
    struct ArquivoLC {
        ArquivoLC(const char *nome, const char *titulo) : nome(nome), titulo(titulo) {}
        const char *nome;          // file name in the output folder
        const char *titulo;        // status text while it is written
        QString sql;               // the main statement
        QString sqlContagem;       // the header's count source when not the rows (column QTD)
        FimRegistro fim = FimRegistro::ComSeparador;
    };
    using Registro = std::function<void(RegistroLicitacon &)>;

    // The generator skeleton: status row, file, header, one record per row, progress,
    // final status, and the cancel check at the end of the file.
    void GeraArquivo(const ArquivoLC &arquivo, const Registro &registro);
    // The end of the period as the statements compare with it: 'dd.mm.yyyy'.
    QString Fim() const;

    bool Valida(const EntradaLicitacon &entrada);
    bool LeEntidade(const QString &codigo);
    void Limpa();

    // The writers, in the court's order (GeradoresLicitacon.cpp lists them);
    // each lives in the file of its group.
    using Gerador = void (ExportacaoLicitacon::*)();
    static const QList<Gerador> &Geradores();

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

    PainelExportacao &m_painel;
    CampoLicitacon m_campoInvalido = CampoLicitacon::Nenhum;
    int m_arquivosFeitos = 0;
};

} // namespace licitacon
