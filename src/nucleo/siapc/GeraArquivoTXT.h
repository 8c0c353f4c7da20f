#pragma once
// The SIAPC ("PAD") run of one bimester for one entity or a group of entities.
//
// Executa takes the user's choices, opens the run's own connection to the year's
// database, validates the choices, fixes the run context (ContextoSiapc) every writer
// reads, applies the two data fixes and calls the writers of ArquivosSiapc() in the
// court's order. Everything it shows goes through the PainelExportacao; its statements
// go through its own connection, used by the thread that calls Executa alone and closed
// when the run ends. A window may run it on a worker thread: "Cancelar" reaches the run
// only through CancelamentoPedido. What it shares with the LICITACON run (the output
// folder's check, lock and clean-up, the lanes, the after-run hook, the outcome) is the
// driver's, ConducaoExportacao.
//
// A writer is a method GeraXXX of this class, defined in the source file of its group of
// court files under siapc/ and listed with its file name and title in TabelaArquivosSiapc.cpp.
// It follows the skeleton below (IniciaArquivo ... FinalizaArquivo, or GeraArquivo for
// one record per row of one statement). A file of one record per row of one fixed
// statement has no writer: its row holds the statement (CREDOR). Statements name the run's values (":INICIO",
// ":FIM", ":INICIO_ANO", ":EMPRESA"), which are bound as parameters.
#include "exportacao/ConducaoExportacao.h"
#include "siapc/ContextoSiapc.h"
#include "siapc/LayoutSiapc.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

class ArquivoSiapc;
class GeraArquivoTXT;
class TravaPasta;

// One court file of the run: its name in the output folder, the status title, when it
// is written, its writer, its record and what the checker tells of it. ArquivosSiapc()
// lists them in the court's order.
struct DefinicaoArquivoSiapc {
    enum Condicao { Sempre, ExcetoTipo2 }; // ExcetoTipo2: only when TIPO_ENTIDADE is not 2
    // How the file is written: its writer, or, for a file of one record per row of one
    // statement that names none of the run's values, the statement itself (GeraArquivo).
    struct Escrita {
        Escrita(void (GeraArquivoTXT::*gera)()) : gera(gera) {}
        Escrita(const char *sql) : sql(sql) {}
        void (GeraArquivoTXT::*gera)() = nullptr;
        const char *sql = nullptr;
    };
    const char *nome;                      // "EMPENHO.txt"
    const char *titulo;                    // "1.1. EMPENHO " (UTF-8)
    Condicao condicao;
    Escrita escrita;
    // The detail record as the writer writes it and the checker and the workbook read it;
    // null for a file of no records (CTA_OPER).
    const LayoutSiapc &(*layout)();
    const char *origem;        // where its values are kept, e.g. "nos empenhos da contabilidade" (UTF-8)
    QList<const char *> chave; // the fields (by their source) that name a record in a finding
    // Its measured cost (tenths of a second at the demo's --escala 100), from which the
    // lanes are chosen (DistribuiFaixas), and whether it reads what the file before it found
    // (it then stays on that file's lane).
    int custo = 1;
    bool comAnterior = false;
};
const QList<DefinicaoArquivoSiapc> &ArquivosSiapc();
// The record layout of the file of that name (as ArquivosSiapc names it), for the writers
// that read another file's records (the prior-period files) and the tests.
const LayoutSiapc &LayoutArquivoSiapc(const char *nome);
// The files written for an entity (or group) of this type, in order.
QList<DefinicaoArquivoSiapc> ArquivosChamados(int tipoEntidade);
// Every file name of the export, in order (the demo, the checks).
QStringList NomesArquivosSiapc();
// The previous year's December files the files written for this type read (the code
// tables' and the prior-period files' inputs), as the court names them.
QStringList ArquivosAnterioresLidos(int tipoEntidade);

class GeraArquivoTXT : public ConducaoExportacao {
public:
    // `conexao`: how to reach the year's database (the installation's parameters).
    GeraArquivoTXT(PainelExportacao &painel, fb::ParametrosConexao conexao);
    ~GeraArquivoTXT() override;

    // The run ("Gerar Arquivos"). Database and file errors leave as exceptions after the
    // panel's bars and title are reset.
    ResultadoExportacao Executa(const EscolhasSiapc &escolhas);

    // After a run: the folder of last December's files as the run normalised it (ending
    // with the separator; unchanged when its check failed). The output folder and the
    // choice a failed check was about: PastaSaida(), ControleInvalido().
    QString PastaAnterior() const { return m_pastaAnterior; }
    // The context of the last run that got past its checks (null before).
    const ContextoSiapc *Contexto() const { return m_ctx ? &*m_ctx : nullptr; }

    // How long the data fixes wait, in all, for rows another user holds before the run
    // stops with a message naming the table (seconds; -1: the installation's setting,
    // EsperaBloqueioBanco).
    int EsperaBloqueio = -1;

    // ---- What the writers use.
    const ContextoSiapc &Ctx() const { return *m_ctx; }

    // Steps 1-5 of the current file (its name and title from ArquivosSiapc): status row,
    // the file created anew, the title, the header record.
    void IniciaArquivo();
    // Step 7 for a main query already open on `ds`: with rows, one record per row from
    // the layout, streamed; without rows, the final state Vazio.
    void GravaConsulta(fb::Leitura &ds, const LayoutSiapc &layout);
    // One detail record built by the writer: CR LF, counted, progress.
    void GravaRegistro(const QString &registro);
    // A record already in the file's bytes: CR LF, counted, progress.
    void GravaRegistroBytes(const QByteArray &registro);
    // The code tables' copy of the previous year's December file `arquivo` (found in
    // CaminhoTXTAnt without regard to case): its detail lines, each cut to `largura`
    // bytes. A missing file ends the run with a message that names it (Interrompe).
    void CopiaTabelaAnterior(const QString &arquivo, int largura);
    // The final state of the row (Gerado unless told otherwise).
    void DefineStatusFinal(EstadoArquivo estado) { execucao().DefineEstadoFinal(estado); }
    // Steps 8-11: trailer with the count, close, bars, status row, cancel check.
    void FinalizaArquivo();
    // The whole skeleton for a file with one record per row of one statement.
    void GeraArquivo(const QString &sql, const LayoutSiapc &layout);
    // The entity-type lookup of PAGAMENT, ORGAO and UNIORCAM (AbreTipoEntidade below) for
    // the current run.
    void AbreTipoEntidade(fb::Consulta &ds, bool outrosTipos = false);

    // ---- The writers, in the court's order (ArquivosSiapc).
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
    void GeraCTA_DISP();
    void GeraCTA_OPER();
    void GeraBREC_ANT();
    void GeraREC_ANT();
    void GeraBRUB_ANT();
    void GeraBVER_ANT();

    // Tests and the benchmark: the run's checks and context only (no data fix, no file
    // written); false when a check failed. Contexto() then holds it.
    bool PreparaContexto(const EscolhasSiapc &escolhas);
    // Tests and the benchmark: the files named (as ArquivosSiapc names them) written with
    // `contexto`, without the checks, the data fixes and the outcome message; the outcome
    // as a run's. With `conexao` the statements go through it, in the reading transaction
    // it is in.
    ResultadoExportacao ExecutaArquivos(const ContextoSiapc &contexto, const QStringList &nomes,
                                        fb::Conexao *conexao = nullptr);

protected:
    QList<ArquivoExecucao> arquivos() override;
    FamiliaArquivos familia() const override;
    fb::ValoresNomeados valores() const override { return m_ctx->Valores(); }
    std::unique_ptr<ConducaoExportacao> faixa(PainelExportacao &painel) const override;
    void encerraArquivo() override;

private:
    void escreve(const DefinicaoArquivoSiapc &arquivo);
    ResultadoExportacao executa(const EscolhasSiapc &escolhas);
    bool validaEscolhas(const EscolhasSiapc &e, ContextoSiapc &c);
    bool selecionaEntidade(const EscolhasSiapc &e, ContextoSiapc &c);
    QList<qint64> entidadesDoGrupo(const QString &grupo);
    void leParametros(ContextoSiapc &c);
    ResultadoExportacao corrigeDados();
    void leTipoEntidade(ContextoSiapc &c);
    bool verificaPastas(const ContextoSiapc &c, TravaPasta &trava, ResultadoExportacao &resultado);

    std::optional<ContextoSiapc> m_ctx;
    std::unique_ptr<ArquivoSiapc> m_arquivo;
    const DefinicaoArquivoSiapc *m_atual = nullptr;
    QString m_pastaAnterior;
    bool m_contasDisponiveis = false; // CTA_DISP had accounts (CTA_OPER's state)
};

// The entity-type lookup of PAGAMENT, ORGAO and UNIORCAM ("SELECT TIPO, CGC FROM
// TABEMPRESA WHERE ..."): for a group its entities of type 1 (or, with `outrosTipos`, of
// any other type); for one entity that entity.
void AbreTipoEntidade(fb::Consulta &ds, const ContextoSiapc &ctx, bool outrosTipos = false);

// The main statements of the movement files for the context `ctx` (their writers run
// them; a benchmark may run them bare). LIQUIDAC's `agrupado` false: without its GROUP BY
// (the settlements' rows, which the program groups). PAGAMENT's depends on the entity's
// type, read through `conexao`.
QString SqlEMPENHO(const ContextoSiapc &ctx);
QString SqlLIQUIDAC(const ContextoSiapc &ctx, bool agrupado = true);
QString SqlPAGAMENT(fb::Conexao &conexao, const ContextoSiapc &ctx);
