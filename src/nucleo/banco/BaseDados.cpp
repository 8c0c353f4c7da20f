/*
 * Opens the program's database and checks its script version. The connection is made on first use:
 * Conexao calls Conecta, which uses the parameters given to ConectaEm or, without them, probes the
 * installation's file and reads its settings. The probe and the real connection both get their
 * credentials and character set from parametrosPara. The global dm is the module that the
 * reconnection callback acts on.
 */
#include "banco/BaseDados.h"

#include "texto/Mensagens.h"
#include "banco/TrataErros.h"
#include "texto/configuracao.h"

Tdm *dm = nullptr;
QString AnoExercicio;
// The windows program's name (radiv) in capitals, whatever executable runs the code.
QString NomeExecutavel = QStringLiteral("RADIV");

namespace {
fb::ParametrosConexao parametrosPara(const QString &banco, const QString &biblioteca)
{
    fb::ParametrosConexao p;
    p.banco = banco;
    p.usuario = UsuarioBanco();
    p.senha = SenhaBanco();
    p.charset = CharsetBanco();
    p.biblioteca = biblioteca;
    p.compressaoRede = CompressaoRedeBanco();
    return p;
}
} // namespace

int EsperaBloqueioBanco()
{
    bool ok = false;
    const int segundos = ConfiguracaoTCERS("RADIV_ESPERA_BLOQUEIO", "ESPERA_BLOQUEIO", "10").trimmed().toInt(&ok);
    // Zero is accepted. Text that is no number, or a negative one, falls back: "abc" and "-5" give
    // 10, "0" gives 0 and " 30 " gives 30.
    return ok && segundos >= 0 ? segundos : 10;
}

bool CompressaoRedeBanco()
{
    // Only a lone N, in either case, turns compression off; an empty value or "NAO" leaves it on.
    return ConfiguracaoTCERS("RADIV_COMPRESSAO_REDE", "COMPRESSAO_REDE", "S").trimmed().toUpper() != QLatin1String("N");
}

Tdm::Tdm()
{
    qrAux.nome = QStringLiteral("qrAux");
    qrAtualiza.nome = QStringLiteral("qrAtualiza");
    cdsAux.nome = QStringLiteral("cdsAux");
    cdsAux2.nome = QStringLiteral("cdsAux2");
    qrCliente.nome = QStringLiteral("qrCliente");
    cdsParam.nome = QStringLiteral("cdsParam");
    qrCliente.sql = QStringLiteral("SELECT *  FROM CADCLI");
    cdsParam.sql = QStringLiteral("select * from TCERS_PARAM");
    // Every dataset connects on first use, through the installation's set-up.
    Conexao.aoPrecisarConectar = [this] { Conecta(); };
    // Captures nothing and looks dm up when called, so it does nothing once the module is gone.
    // The close has to come first, because Conecta returns at once on an open connection.
    DefineReconexao([] {
        if (dm) {
            dm->Conexao.fecha();
            dm->Conecta();
        }
    });
    // The first module built becomes the global one; a later one does not replace it.
    if (!dm)
        dm = this;
}

Tdm::~Tdm()
{
    // Destroying a second module must not clear the pointer to the first.
    if (dm == this)
        dm = nullptr;
}

void Tdm::Conecta()
{
    if (Conexao.aberta())
        return;
    // Explicit parameters win and skip the installation probe along with its message.
    if (m_explicitos) {
        Conexao.abre(*m_explicitos);
        return;
    }
    // Fills m_parametros, so it must run before the open below.
    ConexaoBeforeConnect();
    Conexao.abre(m_parametros);
}

void Tdm::ConectaEm(const fb::ParametrosConexao &p)
{
    // Stored before connecting, so a later reconnection returns to this same database even if the
    // open below throws.
    m_explicitos = p;
    Conexao.fecha();
    Conexao.abre(p);
}

fb::ParametrosConexao ParametrosInstalacao()
{
    const ArquivoIni ini = IniPrograma();
    // A year of 2024 gives ZELT2024.FDB.
    const QString arquivo = QStringLiteral("ZELT") + ini.le(QStringLiteral("ZELT"), QStringLiteral("ano"))
                            + QStringLiteral(".FDB");
    QString biblioteca = ini.le(QStringLiteral("ZELT"), QStringLiteral("DLL"));
    // The installation's default names a Windows library; a name that does not load
    // here leaves the system's client in use.
    if (biblioteca.isEmpty())
        biblioteca = QStringLiteral("gds32.DLL");
    // Folder and file name are joined with no separator, so the folder text must already end in
    // one.
    return parametrosPara(DiretorioPorCodigo(QStringLiteral("B")) + arquivo, biblioteca);
}

fb::ParametrosConexao PreparaConexaoInstalacao(const std::function<void()> &aoFinalizarAplicacao)
{
    const QString ano = IniPrograma().le(QStringLiteral("ZELT"), QStringLiteral("ano"));
    const QString arquivo = QStringLiteral("ZELT") + ano + QStringLiteral(".FDB");
    std::optional<fb::ErroBanco> erro;
    // A file another program keeps for itself is there, not missing: the connection
    // attempt that follows fails with that error, which the handler shows.
    if (!TestaConexao(arquivo, QStringLiteral("D"), &erro)
        && !(erro && MensagemBaseEmUso(erro->mensagem(), erro->codigos()))) {
        MostraMensagem(QStringLiteral("Erro na Base de Dados"),
                       QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."),
                       IconeMensagem::Erro);
        // Calling an empty std::function would throw, hence the test. If the callback returns, the
        // parameters are still handed back and Conecta goes on to open them.
        if (aoFinalizarAplicacao)
            aoFinalizarAplicacao();
    }
    return ParametrosInstalacao();
}

void Tdm::ConexaoBeforeConnect()
{
    m_parametros = PreparaConexaoInstalacao(AoFinalizarAplicacao);
}

bool Tdm::VerificaVersaoBanco(bool mostraMensagem)
{
    // The leading :: selects the free function, which this member's name would otherwise hide.
    return ::VerificaVersaoBanco(qrAux, mostraMensagem);
}

bool VerificaVersaoBanco(fb::Consulta &qrAux, bool mostraMensagem)
{
    // The caller's query may still be open from another use, so it is closed before its SQL is
    // replaced.
    qrAux.fecha();
    qrAux.sql = QStringLiteral("SELECT NROSCRIPT FROM VERSAO");
    qrAux.abre();
    // No row (or a null) reads as 0 and shows as an empty text.
    const qint64 versao = qrAux.inteiro(QStringLiteral("NROSCRIPT"));
    const QString atual = qrAux.texto(QStringLiteral("NROSCRIPT"));
    qrAux.fecha();
    // The minimum itself passes: were it 500, a database at 500 would be accepted and one at 499
    // refused.
    if (versao >= VersaoMinimaBanco)
        return true;
    if (mostraMensagem)
        MostraMensagem(QStringLiteral("Atenção"),
                       QStringLiteral("Para utilizar essa versão do Gerador TCE! É necessário ATUALIZAR O TABDEF "
                                      "no mínimo para o script ")
                           + QString::number(VersaoMinimaBanco) + QStringLiteral(" !") + QLatin1Char('\r')
                           + QStringLiteral("O script atual do seu banco de dados é ") + atual
                           + QLatin1Char('.') + QLatin1Char('\r') + QStringLiteral("O módulo será finalizado!"),
                       IconeMensagem::Informacao);
    return false;
}

bool TestaConexao(const QString &arquivo, const QString &codigo)
{
    return TestaConexao(arquivo, codigo, nullptr);
}

// Returns false only for fb::ErroBanco; other exceptions pass to the caller. On success erro is
// left untouched, so the caller should pass it in empty.
bool TestaConexao(const QString &arquivo, const QString &codigo, std::optional<fb::ErroBanco> *erro)
{
    QString dll = IniPrincipal().le(QStringLiteral("ZELT"), QStringLiteral("DLL"));
    if (dll.isEmpty())
        dll = QStringLiteral("fbclient.dll");
    // "D" (the data folder as this computer sees it) becomes "B" (as the server sees it).
    QString codigoBanco = codigo;
    // Only the first D is replaced, and a code without one is used as given.
    const qsizetype d = codigoBanco.indexOf(QLatin1Char('D'));
    if (d >= 0)
        codigoBanco[d] = QLatin1Char('B');
    try {
        // A connection of its own, so the test neither opens nor closes the one in dm.
        fb::Conexao probe;
        probe.abre(parametrosPara(DiretorioPorCodigo(codigoBanco) + arquivo, dll));
        probe.fecha();
        return true;
    } catch (const fb::ErroBanco &e) {
        // The error is copied out because the caught object does not outlive this handler.
        if (erro)
            erro->emplace(e);
        return false;
    }
}
