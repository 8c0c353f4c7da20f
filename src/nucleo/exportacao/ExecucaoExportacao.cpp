/*
 * Carries out one run: it owns or borrows the database attachments, reports progress to the panel
 * and turns the way the writing ended into a result. IniciaLeitura comes before the writers'
 * queries so that they read from snapshots. ExecutaArquivos then resets the counters and calls the
 * writers, which for each file go through IniciaArquivo, ContaRegistro and ConcluiArquivo.
 * Cancelling and interrupting are exceptions that unwind the writer and are caught in
 * ExecutaArquivos, so they must be raised inside its callback. The functions at the end clear an
 * earlier run's files and word a failed write.
 */
#include "exportacao/ExecucaoExportacao.h"
#include "banco/TrataErros.h"

#include "exportacao/ErroGravacao.h"
#include "exportacao/PastaExportacao.h"
#include "banco/funcoes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>

namespace {
// The progress of the file being written is reported every so many records.
constexpr qint64 kPassoProgresso = 500;
} // namespace

QString CodigoEstado(EstadoArquivo estado)
{
    switch (estado) {
    case EstadoArquivo::Gerando:
        return QStringLiteral("2");
    case EstadoArquivo::Gerado:
        return QStringLiteral("1");
    case EstadoArquivo::Vazio:
        return QStringLiteral("3");
    }
    // Reached just for a value outside the cases above. Without a default label, the compiler can
    // warn when a new state is added without its code.
    return QString();
}

// The connection is created closed; Conexao opens it at first use. m_conexao takes its pointer
// from m_propria, so m_propria has to be declared before it in the class.
ExecucaoExportacao::ExecucaoExportacao(PainelExportacao &painel, fb::ParametrosConexao parametros)
    : m_painel(painel), m_parametros(std::move(parametros)), m_propria(std::make_unique<fb::Conexao>()),
      m_conexao(m_propria.get())
{
}

// m_propria stays null, which is how the destructor knows to leave the lent connection open. The
// lender must keep it alive for as long as this object.
ExecucaoExportacao::ExecucaoExportacao(PainelExportacao &painel, fb::Conexao &conexao)
    : m_painel(painel), m_parametros(conexao.parametros()), m_conexao(&conexao)
{
}

ExecucaoExportacao::~ExecucaoExportacao()
{
    // The reading transactions end with their attachments (rolled back: they only read).
    std::vector<fb::Conexao *> conexoes;
    for (const std::unique_ptr<fb::Conexao> &f : m_faixas)
        conexoes.push_back(f.get());
    conexoes.push_back(m_propria.get());
    for (fb::Conexao *c : conexoes) {
        if (!c)
            continue;
        // The try is inside the loop so that one failed close does not keep the others from
        // closing. An exception leaving a destructor would end the program.
        try {
            c->fecha();
        } catch (...) {
            // closing after a failure: the failure already on its way is the one to report
        }
    }
}

// Opens on demand, so a run whose checks fail before any query never connects.
fb::Conexao &ExecucaoExportacao::Conexao()
{
    if (!m_conexao->aberta())
        m_conexao->abre(m_parametros);
    return *m_conexao;
}

void ExecucaoExportacao::IniciaGeracao()
{
    if (!m_geracao)
        m_geracao = std::make_unique<GeracaoEmAndamento>();
}

// faixas counts the main attachment: 4 opens three more, while 1 or 0 opens none.
void ExecucaoExportacao::IniciaLeitura(int faixas)
{
    IniciaGeracao();
    fb::Conexao &principal = Conexao();
    // Every lane's attachment opened before any snapshot starts.
    while (int(m_faixas.size()) < faixas - 1) {
        m_faixas.push_back(std::make_unique<fb::Conexao>());
        m_faixas.back()->abre(m_parametros);
    }
    // Each attachment gets its own snapshot. A commit landing between two starts would be seen by
    // the later one alone, so slow work such as connecting stays out of this stretch.
    fb::OpcoesTransacao leitura;
    leitura.isolamento = fb::OpcoesTransacao::Instantanea;
    leitura.somenteLeitura = true;
    // Started one right after the other, nothing in between.
    principal.iniciaTransacao(leitura);
    for (const std::unique_ptr<fb::Conexao> &f : m_faixas)
        f->iniciaTransacao(leitura);
}

// Lane 0 is the main attachment and lane n is m_faixas[n - 1]. Asking for lane 3 with none
// prepared creates three connections but opens just the third. References handed out earlier
// survive the growth, because the vector holds pointers.
fb::Conexao &ExecucaoExportacao::ConexaoFaixa(int faixa)
{
    if (faixa <= 0)
        return Conexao();
    // A lane IniciaLeitura did not open (a run that read outside one picture): its own
    // attachment now.
    while (int(m_faixas.size()) < faixa)
        m_faixas.push_back(std::make_unique<fb::Conexao>());
    fb::Conexao &c = *m_faixas[faixa - 1];
    if (!c.aberta())
        c.abre(m_parametros);
    return c;
}

// The named values become bound parameters, so the SQL text and the value list must come from the
// same ComParametros call to stay in step.
void ExecucaoExportacao::Abre(fb::Consulta &ds, const QString &sql) const
{
    const fb::SqlComParametros s = fb::ComParametros(sql, m_valores);
    ds.abre(s.sql, s.valores);
}

void ExecucaoExportacao::Abre(fb::ConsultaBuferizada &ds, const QString &sql) const
{
    const fb::SqlComParametros s = fb::ComParametros(sql, m_valores);
    ds.abre(s.sql, s.valores);
}

// Other exceptions, such as a database error or ErroArquivo, are not caught and reach the caller.
// The same goes for whatever Verifica and AntesDoResultado throw, as they run after the try block.
ResultadoExportacao ExecucaoExportacao::ExecutaArquivos(int total, const std::function<void()> &arquivos,
                                                        bool mostraResultado)
{
    m_feitos = 0;
    m_total = total;
    m_exportou = false;
    m_painel.ProgressoGeral(0, m_total);
    try {
        arquivos();
    } catch (const InterrupcaoExportacao &i) {
        m_painel.Interrupcao(i.titulo, i.texto, mostraResultado);
        return ResultadoExportacao::Interrompido;
    } catch (const CancelamentoExportacao &) {
        // A lane stays silent here; the run that owns the lanes shows the message once.
        if (!mostraResultado)
            return ResultadoExportacao::Cancelado;
        m_painel.Mensagem(QStringLiteral("Gerando Arquivo"), QStringLiteral("Operação Cancelada pelo Usuário!"),
                          IconeMensagem::Erro);
        return ResultadoExportacao::Cancelado;
    }
    if (!mostraResultado)
        return m_exportou ? ResultadoExportacao::Sucesso : ResultadoExportacao::NadaExportado;
    // Verifica returns true when it found something pending. It is skipped when no file had
    // records, and AntesDoResultado runs before the message in both outcomes with files.
    if (m_exportou && Verifica) {
        m_painel.TituloArquivo(QStringLiteral("Verificando os arquivos gerados..."));
        if (Verifica()) {
            if (AntesDoResultado)
                AntesDoResultado();
            m_painel.Mensagem(QStringLiteral("Resultado..."),
                              QStringLiteral("Arquivos gerados com pendências: veja o Log de Erros"),
                              IconeMensagem::Aviso);
            return ResultadoExportacao::ComPendencias;
        }
    }
    if (m_exportou) {
        if (AntesDoResultado)
            AntesDoResultado();
        m_painel.Mensagem(QStringLiteral("Resultado..."), QStringLiteral("Arquivos Gerados Com Sucesso!"),
                          IconeMensagem::Informacao);
        return ResultadoExportacao::Sucesso;
    }
    m_painel.Mensagem(QStringLiteral("Resultado"), QStringLiteral("Nenhum Arquivo para Ser Exportado!"),
                      IconeMensagem::Aviso);
    return ResultadoExportacao::NadaExportado;
}

void ExecucaoExportacao::IniciaArquivo(const QString &nome, const QString &titulo, qint64 total)
{
    m_arquivo = nome;
    m_estadoFinal = EstadoArquivo::Gerado;
    m_registros = 0;
    // -1 means no line count was given, so ConcluiArquivo reports none; 0 is a real count and is
    // reported.
    m_linhasArquivo = -1;
    m_totalArquivo = total;
    m_tempoArquivo.start();
    m_painel.AtualizaStatus(nome, EstadoArquivo::Gerando);
    m_painel.ProcessaEventos();
    m_painel.TituloArquivo(titulo);
    m_painel.ProgressoArquivo(0, total);
}

void ExecucaoExportacao::DefineTotalArquivo(qint64 total)
{
    m_totalArquivo = total;
    m_painel.ProgressoArquivo(0, total);
}

void ExecucaoExportacao::ContaRegistro()
{
    // The total may be an estimate, so it is raised to the count when passed: with 1200 expected,
    // the reports are 500 of 1200, 1000 of 1200, then 1500 of 1500. An unknown total stays 0.
    if (++m_registros % kPassoProgresso == 0)
        m_painel.ProgressoArquivo(m_registros, m_totalArquivo > 0 ? qMax(m_totalArquivo, m_registros) : 0);
}

void ExecucaoExportacao::ConcluiArquivo()
{
    // Fills the bar whatever the estimate was: 1130 records out of 1200 expected ends as 1130 of
    // 1130. If nothing was counted against a positive total, the bar is left as it is.
    if (m_registros > 0 || m_totalArquivo == 0)
        m_painel.ProgressoArquivo(m_registros, m_registros);
    m_painel.TempoArquivo(m_arquivo, m_tempoArquivo.elapsed());
    if (m_linhasArquivo >= 0)
        m_painel.LinhasArquivo(m_arquivo, m_linhasArquivo);
    ConcluiLinha(m_arquivo, m_estadoFinal);
}

void ExecucaoExportacao::ConcluiLinha(const QString &nome, EstadoArquivo estado)
{
    if (ArquivoConcluido)
        ArquivoConcluido(nome);
    m_painel.ProgressoGeral(++m_feitos, m_total);
    m_painel.AtualizaStatus(nome, estado);
    // Pending events are processed first so that a click on cancel is seen by the test below.
    // Aborta throws, so it comes last, with the file's row already final; a cancel during the last
    // file still makes the run Cancelado.
    m_painel.ProcessaEventos();
    if (m_painel.CancelamentoPedido())
        Aborta();
}

void ExecucaoExportacao::Aborta() const
{
    throw CancelamentoExportacao();
}

void ExecucaoExportacao::Interrompe(const QString &titulo, const QString &texto) const
{
    throw InterrupcaoExportacao(titulo, texto);
}

void PainelExportacao::Interrupcao(const QString &titulo, const QString &texto, bool comResultado)
{
    Mensagem(titulo, texto, IconeMensagem::Erro, BotoesMensagem::Ok);
    if (comResultado)
        Mensagem(QStringLiteral("Gerando Arquivo"), QStringLiteral("Operação Cancelada pelo Usuário!"),
                 IconeMensagem::Erro);
}

void ExecucaoExportacao::ReiniciaPainel() const
{
    m_painel.TituloArquivo(QString());
    m_painel.ProgressoArquivo(0, 0);
    m_painel.ProgressoGeral(0, 0);
    m_painel.ProcessaEventos();
}

// Returns the name of the first file that is not the export's, with nothing deleted, or an empty
// string once the removal is done. Names are compared in upper case, so "a.txt" matches "A.TXT".
QString ExecucaoExportacao::RemoveArquivosAnteriores(const QString &pasta, const QStringList &nomes,
                                                     const std::function<bool(QByteArrayView)> &ehDaFamilia,
                                                     qint64 bytesCabecalho)
{
    QSet<QString> procurados;
    for (const QString &n : nomes)
        procurados.insert(n.toUpper());
    const QDir dir(pasta);
    // Files and links (a link to nowhere included); a folder of a court name is left to
    // the writer, which then fails with its message. Every one is looked at before any
    // is removed.
    QStringList remover;
    for (const QFileInfo &info : dir.entryInfoList(QDir::Files | QDir::System | QDir::Hidden)) {
        if (!procurados.contains(info.fileName().toUpper()))
            continue;
        // A link is not read: removing it deletes the link itself and leaves its target alone.
        if (!info.isSymLink()) {
            bool legivel = false;
            const QByteArray inicio = InicioArquivo(info.filePath(), bytesCabecalho, &legivel);
            // An empty file counts as the export's, as a run stopped before its header would leave
            // one. An unreadable file is treated as the user's.
            if (!legivel || (!inicio.isEmpty() && !ehDaFamilia(inicio)))
                return info.fileName();
        }
        remover << info.filePath();
    }
    for (const QString &caminho : std::as_const(remover)) {
        QFile arquivo(caminho);
        // Files deleted before the failing one stay deleted; the exception stops the rest.
        if (!arquivo.remove())
            throw ErroArquivo(QStringLiteral("Não foi possível apagar o arquivo %1 de uma geração anterior: %2")
                                  .arg(QDir::toNativeSeparators(arquivo.fileName()), TextoErroArquivo(arquivo)));
    }
    return QString();
}

QString MensagemErroGravacao(const QString &caminho, const QString &erro)
{
    // A write that fails for want of room may leave a few blocks free (a longer write
    // than what was left); the device's text is often only "Unknown error".
    constexpr qint64 kFolga = 1 << 20;
    // The folder is queried rather than the file, which may not exist after a failed write.
    const QStorageInfo disco(QFileInfo(caminho).absolutePath());
    // Either sign is enough: the error text, or less than 1 MiB (1 << 20 bytes) free. With 300,000
    // bytes left, even "Unknown error" is reported as a full disk.
    if (erro.contains(QLatin1String("No space left"), Qt::CaseInsensitive)
        || (disco.isValid() && disco.bytesAvailable() < kFolga))
        return QStringLiteral("Não foi possível gravar o arquivo %1: o disco está cheio (não há espaço livre em %2).")
            .arg(QDir::toNativeSeparators(caminho), QDir::toNativeSeparators(disco.isValid() ? disco.rootPath()
                                                                                             : QFileInfo(caminho).absolutePath()));
    return QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, TraduzErroSistema(erro));
}
