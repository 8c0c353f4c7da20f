#pragma once
// The SIAPC ("PAD") run of one bimester for one entity or a group of entities.
//
// The export window (or radiv-cli) sets the choices from its controls, calls LeParametros
// when it is shown and DefineBimestre when the bimester changes, then Executa: it
// validates, fills the run context every writer reads, selects the entity or group,
// applies the two data fixes and calls the writers of ListaGeradores() in the court's
// order. Everything it shows goes through the PainelExportacao; its SQL goes through dm.
// Executa is synchronous; the panel is called from the thread that runs it (a window may
// run it on a worker thread: "Cancelar" reaches the run only through CancelamentoPedido).
// AtualizaStatus gets the file's name; the file is in CaminhoTXT (edCaminho after the run's
// checks).
//
// A writer is a method GeraXXX of this class, defined in the source file of its group of
// court files under siapc/, and follows the skeleton below (IniciaArquivo ... FinalizaArquivo,
// or GeraArquivo for one record per row of one statement).
#include "PainelExportacao.h"
#include "ResultadoExportacao.h"
#include "siapc/LayoutSiapc.h"

#include <QDate>
#include <QList>
#include <QString>
#include <exception>
#include <memory>

class ArquivoSiapc;
namespace fb {
class Consulta;
class Leitura;
}

// The silent abort: a writer ends the run as "Cancelar" does (the driver reports
// "Operação Cancelada pelo Usuário!").
class AbortoSiapc : public std::exception {
public:
    const char *what() const noexcept override { return "Operação Cancelada pelo Usuário!"; }
};

class GeraArquivoTXT;

// One entry of the run's sequence: the writer and when the driver calls it.
struct GeradorSiapc {
    enum Condicao { Sempre, ExcetoTipo2 }; // ExcetoTipo2: only when TIPO_ENTIDADE is not 2
    const char *nome;                      // "GeraEMPENHO"
    void (GeraArquivoTXT::*gera)();        // nullptr: not built yet, writes nothing (no file, no row)
    Condicao condicao;
};

class GeraArquivoTXT {
public:
    explicit GeraArquivoTXT(PainelExportacao &painel);
    ~GeraArquivoTXT();

    // ---- The choices, as the window's controls hold them.
    int Bimestre = 0;      // CboMesSIAPC: 1 to 6; 0 when no item is selected
    bool PorGrupo = false; // cbGeraPadPor: item 1, "GRUPO DE ENTIDADE"
    QString edEmpresa;     // the entity code as typed
    QString edgrupo;       // the group code as typed
    QString edCaminho;     // output folder; a run puts it back ending with the separator
    QString edCaminhoAnt;  // folder of the previous year's December files; likewise

    // Which control a validation message is about (the window focuses it).
    enum class Controle { Nenhum, Bimestre, Empresa, Grupo, Caminho, CaminhoAnt };
    Controle ControleInvalido = Controle::Nenhum;

    // When the window is shown: AnoExercicio := CADCLI.MEXER, and the four settings from
    // the row of TCERS_PARAM (their defaults when it has none).
    void LeParametros();
    // Choosing the bimester: 1 to 6 sets Mes_Inicio, Mes_Fim and the four period fields in
    // the year AnoExercicio; anything else sets the months to 0 and clears the dates.
    void DefineBimestre(int bimestre);
    // The run ("Gerar Arquivos"). Database and file errors leave as exceptions after the
    // panel's bars and title are reset.
    ResultadoExportacao Executa();

    // The entries of ListaGeradores() whose condition holds for TIPO_ENTIDADE, built or not.
    QList<GeradorSiapc> GeradoresChamados() const;

    // SQL condition listing the entities of a group: "(prefixEMPRESA=1 OR prefixEMPRESA=3)",
    // empty when the group has none. A code that is not a whole number has none.
    QString FiltroGrupo(const QString &prefixo, const QString &grupo);

    // ---- Settings of the unit, from TCERS_PARAM (LeParametros).
    QString CAMPO_CONTA = QStringLiteral("a.CONTA,");
    QString PARAM_SIAPC = QStringLiteral("V");
    QString PARAM_RELAC_FICHA = QStringLiteral("N");
    QString PARAM_RUBZEROS = QStringLiteral("0");

    // ---- The run context the writers read.
    QString ANO;           // CADCLI.MEXER, read at the start of each run
    QString CaminhoTXT;    // output folder, ending with the separator
    QString CaminhoTXTAnt; // previous year's December files, ending with the separator
    QString zeros = QStringLiteral("000000");
    QDate DtIni, DtFim;
    QString sDtIni, sDtFim; // dd.mm.yyyy, as inside SQL date literals
    int Mes_Inicio = 0, Mes_Fim = 0;
    QString FILTRO_EMPRESA; // " AND TABEMPRESA.EMPRESA = '3' " or " AND (TABEMPRESA.EMPRESA=1 OR ...)"
    QString CNPJ;
    QString NOMEENTIDADE;
    int TIPO_ENTIDADE = 0;
    bool ARQUIVOEXPORTAR = false;
    bool Parar = false;    // set from the panel's CancelamentoPedido at the end of each file
    qint64 vCount = 0;
    qint64 CodigoEmpresa = 0; // the entity found (entity mode), as the database holds it

    // ---- The skeleton every writer follows.
    // Steps 1-5: status row "2" (final status "1"), the file CaminhoTXT + arquivo created
    // anew, the title, vCount 0, the header record.
    void IniciaArquivo(const QString &arquivo, const QString &titulo);
    // Step 7 for a main query already open on `ds`: with rows, ARQUIVOEXPORTAR and one
    // record per row from the layout, streamed; without rows, final status "3".
    void GravaConsulta(fb::Leitura &ds, const LayoutSiapc &layout);
    // One detail record built by the writer: CR LF, vCount + 1, progress.
    void GravaRegistro(const QString &registro);
    // A previous file's line written as its bytes stand: CR LF, vCount + 1, progress.
    void GravaRegistroBytes(const QByteArray &registro);
    // The code tables' copy of the previous year's December file `arquivo` (found in
    // CaminhoTXTAnt without regard to case): its detail lines, each cut to `largura`
    // bytes, counted in vCount. A missing file shows its message and ends the run.
    void CopiaTabelaAnterior(const QString &arquivo, int largura);
    // A line counted in vCount without being written (e.g. a previous file's skipped line).
    void ContaRegistro();
    // The final status of the row: "1" (default) or "3".
    void DefineStatusFinal(const QString &status) { m_statusFinal = status; }
    // Steps 8-11: overall progress, trailer, close, status row, cancel check (AbortoSiapc).
    void FinalizaArquivo();
    // The whole skeleton for a file with one record per row of one statement on `ds`.
    void GeraArquivo(const QString &arquivo, const QString &titulo, fb::Consulta &ds, const QString &sql,
                     const LayoutSiapc &layout);
    // Ends the run at once, as "Cancelar" does.
    [[noreturn]] void Aborta();

    // FILTRO_EMPRESA with every "TABEMPRESA" replaced by the query's alias for the table
    // whose EMPRESA identifies the entity.
    QString FiltroEmpresa(const QString &alias) const;
    // The entity-type lookup of PAGAMENT, ORGAO and UNIORCAM on `ds` ("SELECT TIPO, CGC
    // FROM TABEMPRESA WHERE ..."): for a group its entities of type 1 (or, with
    // `outrosTipos`, of any other type); for one entity that entity.
    void AbreTipoEntidade(fb::Consulta &ds, bool outrosTipos = false);
    ParametrosCampos Parametros() const { return {PARAM_SIAPC, PARAM_RUBZEROS}; }
    PainelExportacao &Painel() { return m_painel; }

    // ---- The writers, in the court's order (ListaGeradores).
    void GeraEMPENHO();
    void GeraLIQUIDAC();
    void GeraPAGAMENT();
    void GeraBAL_REC();
    void GeraRECEITA();
    void GeraBAL_DESP();
    void GeraBAL_VER();
    void GeraDECRETO();
    void GeraORGAO();
    void GeraUNIORCAM();
    void GeraFUNCAO();
    void GeraSUBFUNC();
    void GeraPROGRAMA();
    void GeraPROJATIV();
    void GeraRUBRICA();
    void GeraRECURSO();
    void GeraCREDOR();
    void GeraCTA_DISP();
    void GeraCTA_OPER();
    void GeraBREC_ANT();
    void GeraREC_ANT();
    void GeraBRUB_ANT();
    void GeraBVER_ANT();

    // The main statements of the movement files (the benchmark also runs them bare).
    QString SqlEMPENHO() const;
    QString SqlLIQUIDAC() const;
    QString SqlPAGAMENT(); // looks up the entity's type first

private:
    ResultadoExportacao executa();
    ResultadoExportacao invalido(Controle controle, const QString &texto);
    bool normalizaPasta(QString &edicao, QString &caminho);
    bool selecionaEntidade();
    void corrigeDados();
    void leTipoEntidade();
    ResultadoExportacao geraArquivos();

    PainelExportacao &m_painel;
    std::unique_ptr<ArquivoSiapc> m_arquivo;
    QString m_nomeArquivo;
    QString m_statusFinal;
    int m_arquivosFeitos = 0;
    int m_totalArquivos = 0;
};

// The 23 writers in the order the court's files are produced (ListaGeradores.cpp).
const QList<GeradorSiapc> &ListaGeradores();
