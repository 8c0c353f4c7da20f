/*
 * Runs one LICITACON export from the user's choices to the finished text files. Executa hands the
 * work to the driver's conduz, which calls back executa; that checks the choices, fixes the
 * context in m_ctx, secures the output folder and has the file table generated. The driver learns
 * about this export through the overrides: its files, its folder family, its bound values and a
 * further run for a lane. Two members carry the state: m_ctx must be set before a statement or
 * writer uses it, and m_atual before GeraArquivo.
 */
#include "licitacon/ExportacaoLicitacon.h"

#include "exportacao/PastaExportacao.h"
#include "banco/funcoes.h"
#include "licitacon/CamposLicitacon.h"

#include <QDir>

namespace licitacon {

ExportacaoLicitacon::ExportacaoLicitacon(PainelExportacao &painel, fb::ParametrosConexao conexao)
    : ConducaoExportacao(painel, std::move(conexao))
{
}

ExportacaoLicitacon::~ExportacaoLicitacon() = default;

// The checks run in order and the first that fails is the one reported; the comma expressions show
// the message and then yield false. c.ANO must be filled beforehand: a client table without rows
// leaves it empty, and the length test then ends the run here.
bool ExportacaoLicitacon::Valida(const EscolhasLicitacon &e, ContextoLicitacon &c)
{
    if (c.ANO.size() != 4)
        return invalido(Controle::Nenhum, QStringLiteral("O Exercício (") + c.ANO + QStringLiteral(") não é Válido!")),
               false;
    if (e.Empresa.trimmed().isEmpty())
        return invalido(Controle::Empresa, QStringLiteral("Informe a Entidade Contábil!")), false;
    if (!verificaSaida(e.Caminho, c.CaminhoTXT))
        return false;
    if (!e.Fim.isValid())
        return invalido(Controle::Fim, QStringLiteral("Informe a Data Final do Período!")), false;
    return true;
}

QString ExportacaoLicitacon::AnoCliente(fb::Conexao &conexao)
{
    fb::Consulta cliente(conexao);
    cliente.abre(QStringLiteral("SELECT MEXER FROM CADCLI"));
    return cliente.fim() ? QString() : Apara(cliente.texto(QStringLiteral("MEXER")));
}

ResultadoExportacao ExportacaoLicitacon::Executa(const EscolhasLicitacon &e)
{
    return conduz(e.Caminho, [&]() { return executa(e); });
}

ResultadoExportacao ExportacaoLicitacon::executa(const EscolhasLicitacon &e)
{
    ContextoLicitacon c;
    c.ANO = AnoCliente(Conexao());
    // The order matters: leEntidade is reached only with an entity code that is not blank. Until
    // both pass, m_ctx keeps the context of the earlier run.
    if (!Valida(e, c) || !leEntidade(e.Empresa, c.Empresa, c.CNPJ, c.NOMEENTIDADE))
        return ResultadoExportacao::Invalido;
    c.Fim = e.Fim;
    c.CabecalhoLC = MontaCabecalho(c.CNPJ, c.ANO, e.Fim, e.Hoje.isValid() ? e.Hoje : QDate::currentDate());
    m_ctx = c;
    // Comes after m_ctx is assigned because valores() reads the period's end through Ctx(), which
    // dereferences the optional.
    execucao().DefineValores(valores());

    // Held until the run ends: no other run writes this folder meanwhile. Then the files
    // of an earlier run are removed, and a user's file of a court name stops the run
    // before anything is written.
    TravaPasta trava;
    if (!travaSaida(trava, c.CaminhoTXT) || !limpaSaida(c.CaminhoTXT))
        return ResultadoExportacao::Invalido;

    PainelExportacao &painel = Painel();
    painel.LimpaStatus();
    if (e.AoIniciar)
        e.AoIniciar(c.CaminhoTXT);
    painel.ProgressoArquivo(0, 0);
    painel.TituloArquivo(QString());
    // The files' data (and the relationship gaps) as one picture of the database.
    iniciaLeitura(NomesArquivosLicitacon());
    return geraArquivos(NomesArquivosLicitacon(), c.CaminhoTXT);
}

QList<ConducaoExportacao::ArquivoExecucao> ExportacaoLicitacon::arquivos()
{
    QList<ArquivoExecucao> r;
    for (const DefinicaoArquivoLicitacon &a : ArquivosLicitacon())
        r.append({QString::fromLatin1(a.nome), a.custo, a.comAnterior, [this, &a]() {
                      // GeraArquivo takes the name, title and layout from m_atual, so it is set
                      // just before the writer is called. It points into the list itself, which
                      // must outlive these lambdas.
                      m_atual = &a;
                      (this->*a.gera)();
                  }});
    return r;
}

ConducaoExportacao::FamiliaArquivos ExportacaoLicitacon::familia() const
{
    // A file's name alone does not decide: its bytes are also tested for the LICITACON header.
    return {QStringLiteral("LICITACON"), NomesArquivosLicitacon(),
            [](QByteArrayView b) { return ComecaComCabecalhoLicitacon(b); }, 64};
}

fb::ValoresNomeados ExportacaoLicitacon::valores() const
{
    // The name has to match the ":FIM" that Fim() puts into the statements, here without its
    // colon.
    return {{QStringLiteral("FIM"), Ctx().Fim}};
}

// A lane gets its own run, built from the same connection parameters, and a copy of the context,
// so it writes for the same period and folder without repeating the checks. m_atual is not copied;
// the lane's own arquivos() sets it.
std::unique_ptr<ConducaoExportacao> ExportacaoLicitacon::faixa(PainelExportacao &painel) const
{
    auto run = std::make_unique<ExportacaoLicitacon>(painel, parametrosConexao());
    run->m_ctx = m_ctx;
    return run;
}

void ExportacaoLicitacon::GeraArquivo(const ArquivoLC &a)
{
    const LayoutLicitacon &layout = m_atual->layout();
    const QString nome = QString::fromLatin1(m_atual->nome);
    execucao().IniciaArquivo(nome, QString::fromUtf8(m_atual->titulo));
    ArquivoLicitacon arquivo(Ctx().CaminhoTXT + nome, Ctx().CabecalhoLC);

    fb::Consulta q(Conexao());
    // Used when the header's count differs from the number of rows. The count must reach the file
    // before the first record, and q is closed so that the main statement can reuse it.
    if (!a.sqlContagem.isEmpty()) { // the count known first
        execucao().Abre(q, a.sqlContagem);
        const qint64 total = q.fim() ? 0 : q.inteiro("QTD");
        q.fecha();
        arquivo.defineContagem(total);
        execucao().DefineTotalArquivo(total);
    }
    execucao().Abre(q, a.sql);
    RegistroLicitacon r(q);
    for (; !q.fim(); q.proxima()) {
        r.inicia();
        r.escreve(layout.campos);
        arquivo.escreve(r.linha(layout.fim));
        execucao().ContaRegistro();
    }
    q.fecha();
    // Decided by the records written, not by the count statement, so a file with a positive count
    // but no rows still ends as Vazio.
    if (execucao().Registros() > 0)
        execucao().MarcaExportado();
    else
        execucao().DefineEstadoFinal(EstadoArquivo::Vazio);
    arquivo.fecha();
    execucao().DefineLinhasArquivo(arquivo.linhas());
    execucao().ConcluiArquivo();
}

} // namespace licitacon
