/*
 * Drives one export run from the typed choices to the outcome. conduz builds the execution object
 * and guarantees the clean-up, and the callback it receives is where an export calls the checks,
 * the lock, the snapshot and the clearing of old files, ending with geraArquivos. The checks share
 * one convention: on failure they record the control and show the message through invalido, then
 * return false. Writers and checks reach the database through m_execucao, so they are usable just
 * between novaExecucao and encerra. A parallel run makes one further object of this kind per lane,
 * which enters through executaArquivos instead of conduz.
 */
#include "exportacao/ConducaoExportacao.h"

#include "exportacao/ExecucaoParalela.h"
#include "exportacao/PastaExportacao.h"
#include "banco/funcoes.h"

#include <QDir>
#include <limits>

namespace {
const QString kAtencao = QStringLiteral("Atenção");
const QChar kSeparador = QLatin1Char('/');
} // namespace

ConducaoExportacao::ConducaoExportacao(PainelExportacao &painel, fb::ParametrosConexao conexao)
    : m_painel(painel), m_parametrosConexao(std::move(conexao))
{
}

ConducaoExportacao::~ConducaoExportacao() = default;

// A lent connection stays the lender's: the execution built on it neither opens a second main
// attachment nor closes this one at the end. With null, the execution makes its own from the
// stored parameters and opens it at first use.
void ConducaoExportacao::novaExecucao(fb::Conexao *conexao)
{
    m_execucao = conexao ? std::make_unique<ExecucaoExportacao>(m_painel, *conexao)
                         : std::make_unique<ExecucaoExportacao>(m_painel, m_parametrosConexao);
}

// However a run ends: the file being written closed (it stays as far as it got), the
// panel reset, the run's connection closed.
void ConducaoExportacao::encerra()
{
    // The order matters: the file may still depend on the run, and the panel is reset through
    // m_execucao, so the execution is destroyed last. Its destructor is what closes the
    // attachments.
    encerraArquivo();
    if (m_execucao)
        m_execucao->ReiniciaPainel();
    m_execucao.reset();
}

// The local Fim object calls encerra from its destructor, so the clean-up happens on a normal
// return, a failed check or an exception alike. It is declared after novaExecucao, and the result
// of executa is already computed when it fires.
ResultadoExportacao ConducaoExportacao::conduz(const QString &caminho,
                                               const std::function<ResultadoExportacao()> &executa)
{
    m_controleInvalido = Controle::Nenhum;
    m_pastaSaida = caminho;
    novaExecucao();
    struct Fim {
        ConducaoExportacao &run;
        ~Fim() { run.encerra(); }
    } const fim{*this};
    return executa();
}

ResultadoExportacao ConducaoExportacao::executaArquivos(const QStringList &nomes, fb::Conexao *conexao)
{
    novaExecucao(conexao);
    struct Fim {
        ConducaoExportacao &run;
        ~Fim() { run.encerra(); }
    } const fim{*this};
    // Must come before the first writer: Abre resolves the named values of each statement from
    // what is stored here.
    m_execucao->DefineValores(valores());
    const QList<ArquivoExecucao> lista = selecionados(nomes);
    // The false keeps the outcome message quiet; a lane hands its result back and the run that
    // started it does the reporting.
    return m_execucao->ExecutaArquivos(int(lista.size()), [&]() {
        for (const ArquivoExecucao &a : lista)
            a.escreve();
    }, false);
}

ResultadoExportacao ConducaoExportacao::invalido(Controle controle, const QString &texto)
{
    m_controleInvalido = controle;
    m_painel.Mensagem(kAtencao, texto, IconeMensagem::Informacao);
    return ResultadoExportacao::Invalido;
}

// Parsing in 64 bits first lets the range test reject what a 32-bit column cannot hold:
// "2147483648" parses but returns false. Empty text or "12a" fails in the parse and leaves codigo
// at 0.
bool ConducaoExportacao::codigoInteiro(const QString &texto, qint64 &codigo)
{
    bool ok = false;
    codigo = texto.trimmed().toLongLong(&ok);
    return ok && codigo >= std::numeric_limits<qint32>::min() && codigo <= std::numeric_limits<qint32>::max();
}

bool ConducaoExportacao::leEntidade(const QString &texto, qint64 &codigo, QString &cnpj, QString &nome)
{
    // The typed code reaches the statement only as a bound whole number.
    bool achou = codigoInteiro(texto, codigo);
    if (achou) {
        fb::Consulta ds(Conexao());
        ds.abre(QStringLiteral("select NOME, REPLACE(REPLACE(REPLACE(CGC,'.',''),'-',''),'/','') CNPJ from TABEMPRESA "
                               "where empresa = ? "),
                {codigo});
        achou = !ds.fim();
        if (achou) {
            cnpj = ds.texto(QStringLiteral("CNPJ"));
            nome = ds.texto(QStringLiteral("NOME"));
        }
    }
    // Both failures end here with the same message: text that is no valid code, for which no query
    // is run, and a code without a row. cnpj and nome are then left untouched.
    if (!achou)
        invalido(Controle::Empresa,
                 QStringLiteral("Entidade Contábil (") + texto.trimmed() + QStringLiteral(") não Encontrada!"));
    return achou;
}

bool ConducaoExportacao::verificaPasta(const QString &texto, const QString &qual, Controle controle,
                                       QString &caminho)
{
    // DiretorioExiste rejects a final separator, so one is cut before the test and "/" is put back
    // after it: "C:\saida\" is tested as "C:\saida" and returned as "C:\saida/".
    const QString t = texto.endsWith(kSeparador) || texto.endsWith(QLatin1Char('\\')) ? texto.chopped(1)
                                                                                       : texto.trimmed();
    if (!DiretorioExiste(t)) {
        invalido(controle, QStringLiteral("Diretório não encontrado ou inacessível! (%1: %2)")
                               .arg(qual, texto.trimmed().isEmpty() ? QStringLiteral("não informada")
                                                                    : QDir::toNativeSeparators(texto)));
        return false;
    }
    caminho = t + kSeparador;
    return true;
}

bool ConducaoExportacao::verificaSaida(const QString &texto, QString &caminho)
{
    if (!verificaPasta(texto, QStringLiteral("pasta de saída"), Controle::Caminho, caminho))
        return false;
    m_pastaSaida = caminho;
    return true;
}

bool ConducaoExportacao::travaSaida(TravaPasta &trava, const QString &pasta)
{
    QString quem;
    if (trava.trava(pasta, &quem))
        return true;
    invalido(Controle::Caminho, QStringLiteral("Outra geração está gravando na pasta de saída (%1) neste momento%2. "
                                               "Aguarde o fim dela ou escolha outra pasta de saída.")
                                    .arg(QDir::toNativeSeparators(pasta),
                                         quem.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(quem)));
    return false;
}

bool ConducaoExportacao::limpaSaida(const QString &pasta)
{
    // Call it with the folder already locked, or the files removed could be those another run is
    // writing. A file that cannot be deleted does not return false: ErroArquivo passes through to
    // the caller.
    const FamiliaArquivos f = familia();
    const QString estranho =
        ExecucaoExportacao::RemoveArquivosAnteriores(pasta, f.arquivos, f.ehDaFamilia, f.bytesCabecalho);
    if (estranho.isEmpty())
        return true;
    invalido(Controle::Caminho,
             QStringLiteral("O arquivo %1 da pasta de saída (%2) tem o nome de um arquivo do %3, mas não é um arquivo "
                            "do %3 (não começa com o cabeçalho dos arquivos do %3). A geração o apagaria: mova-o ou "
                            "renomeie-o, ou escolha outra pasta de saída.")
                 .arg(estranho, QDir::toNativeSeparators(pasta), f.nome));
    return false;
}

// The order comes from arquivos(), not from nomes: asking for B, A from a table holding A, B gives
// A, B. A name missing from the table is ignored, and a repeated one selects its file once.
QList<ConducaoExportacao::ArquivoExecucao> ConducaoExportacao::selecionados(const QStringList &nomes)
{
    QList<ArquivoExecucao> r;
    for (ArquivoExecucao &a : arquivos())
        if (nomes.contains(a.nome))
            r << std::move(a);
    return r;
}

QList<int> ConducaoExportacao::faixasDe(const QList<ArquivoExecucao> &arquivos) const
{
    if (!Paralela)
        return QList<int>(arquivos.size(), 0);
    QList<int> custos;
    QList<bool> comAnterior;
    for (const ArquivoExecucao &a : arquivos) {
        custos << a.custo;
        comAnterior << a.comAnterior;
    }
    return DistribuiFaixas(custos, comAnterior, Faixas > 0 ? Faixas : FaixasPorPadrao());
}

// Pass the same names here as to geraArquivos. Both derive the lanes from them, so a different
// list could call for a lane whose attachment was not opened with the snapshots.
void ConducaoExportacao::iniciaLeitura(const QStringList &nomes)
{
    m_execucao->IniciaLeitura(NumeroFaixas(faixasDe(selecionados(nomes))));
}

ResultadoExportacao ConducaoExportacao::geraArquivos(const QStringList &nomes, const QString &pasta)
{
    if (AposArquivos)
        AposArquivos(*m_execucao);
    const QList<ArquivoExecucao> lista = selecionados(nomes);
    if (const QList<int> faixas = faixasDe(lista); NumeroFaixas(faixas) > 1) {
        QStringList ordem;
        for (const ArquivoExecucao &a : lista)
            ordem << a.nome;
        // Each lane is a run of its files alone, on its own attachment, with this context.
        const ExecutaFaixa executa = [this](PainelExportacao &painel, const QStringList &seus, fb::Conexao &conexao) {
            // The temporary lane object lives until executaArquivos returns, and its own clean-up
            // has run by then. The connection belongs to the main execution and stays open.
            return faixa(painel)->executaArquivos(seus, &conexao);
        };
        return m_execucao->ExecutaArquivos(int(lista.size()), [&]() {
            ExecutaEmFaixas(*m_execucao, ordem, faixas, executa, pasta);
        });
    }
    return m_execucao->ExecutaArquivos(int(lista.size()), [&]() {
        for (const ArquivoExecucao &a : lista)
            a.escreve();
    });
}
