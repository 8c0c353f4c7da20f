#pragma once
// The data module: the one connection `Conexao` to the open year's accounting database,
// its set-up before the first connect, the schema gate and the shared datasets
// through which windows and writers run their SQL ("close, set the statement, open, walk").
#include "firebird/Firebird.h"

#include <QString>
#include <functional>
#include <optional>

// Lowest schema script this program works with.
constexpr int VersaoMinimaBanco = 9878;

// How many seconds a run's data fixes wait, in all, for rows another user holds
// (RADIV_ESPERA_BLOQUEIO, else [TCERS] ESPERA_BLOQUEIO of Zelt.ini; default 10).
int EsperaBloqueioBanco();
// A database on a server is reached with the wire compressed (fb::ParametrosConexao::
// compressaoRede) unless RADIV_COMPRESSAO_REDE, else [TCERS] COMPRESSAO_REDE of Zelt.ini,
// is "N".
bool CompressaoRedeBanco();

// Connection parameters of the installation: "ZELT" + ano + ".FDB" in folder "B", the
// client library of the program-folder ini, the user, password and character set of the
// settings. What the data module connects with, and what radiv-cli hands its runs.
fb::ParametrosConexao ParametrosInstalacao();
// The steps before a connect to the installation's database (ConexaoBeforeConnect): the
// probe; when it finds no database, the message and `aoFinalizarAplicacao` (unset: nothing
// ends); then the parameters, with which the connection attempt that follows fails.
fb::ParametrosConexao PreparaConexaoInstalacao(const std::function<void()> &aoFinalizarAplicacao);
// The schema gate, on the connection of `q` (the data module's qrAux, or radiv-cli's own):
// NROSCRIPT of VERSAO at least VersaoMinimaBanco, else false and, with `mostraMensagem`,
// the message.
bool VerificaVersaoBanco(fb::Consulta &q, bool mostraMensagem);

class Tdm {
public:
    Tdm();
    ~Tdm();

    // Connected on first use (Conecta, or any shared dataset): the before-connect
    // steps run then.
    fb::Conexao Conexao;

    // Connects if not yet connected (ConexaoBeforeConnect runs first). Throws fb::ErroBanco.
    void Conecta();
    // Connects to an explicit database instead of the installation's (tests).
    void ConectaEm(const fb::ParametrosConexao &p);

    // The shared datasets, all on Conexao.
    fb::Consulta qrAux{Conexao};
    fb::Consulta qrAtualiza{Conexao};
    fb::Consulta cdsAux{Conexao};
    fb::Consulta cdsAux2{Conexao};
    fb::Consulta qrCliente{Conexao}; // "SELECT *  FROM CADCLI"
    fb::Consulta cdsParam{Conexao};  // "select * from TCERS_PARAM"

    // The schema gate, on qrAux.
    bool VerificaVersaoBanco(bool mostraMensagem);

    // Failed updates of the relationship windows.
    int ErrosAtualizacao = 0;

    // How "the application is told to terminate" when the installation's database is
    // not found, set by the program that made the module (FinalizaAplicacao of TrataErros.h
    // for the windows and radiv-cli); unset, nothing ends.
    std::function<void()> AoFinalizarAplicacao;

private:
    // Before every connect to the installation's database: probe, message, parameters.
    void ConexaoBeforeConnect();
    fb::ParametrosConexao m_parametros;
    std::optional<fb::ParametrosConexao> m_explicitos; // set by ConectaEm
};

// The single instance, created at start-up (windows, CLI, tests).
extern Tdm *dm;

// Opens and closes a throw-away connection to `arquivo` in the folder of `codigo`
// (its first "D" read as "B"); true when it opened. Shows nothing.
bool TestaConexao(const QString &arquivo, const QString &codigo);
// The same, keeping in `erro` why it did not open.
bool TestaConexao(const QString &arquivo, const QString &codigo, std::optional<fb::ErroBanco> *erro);

// The open year as text (filled when the SIAPC window is shown).
extern QString AnoExercicio;
// The executable's name in upper case (for the grid layout files).
extern QString NomeExecutavel;
