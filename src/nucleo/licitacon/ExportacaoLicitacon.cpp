#include "licitacon/ExportacaoLicitacon.h"

#include "BaseDados/BaseDados.h"
#include "funcoes.h"
#include "licitacon/CamposLicitacon.h"

namespace licitacon {

namespace {
// The silent abort a writer raises when "Cancelar" was pressed.
struct AbortoLicitacon {};

const QString kAtencao = QStringLiteral("Atenção");

// Rows between two progress reports of a file (the panel is never told per record).
constexpr qint64 kPassoProgresso = 500;
} // namespace

ExportacaoLicitacon::ExportacaoLicitacon(PainelExportacao &painel) : m_painel(painel) {}

QString ExportacaoLicitacon::Fim() const
{
    return QLatin1Char('\'') + sDtFimLC + QLatin1Char('\'');
}

bool ExportacaoLicitacon::Valida(const EntradaLicitacon &e)
{
    if (ANO.size() != 4) {
        m_painel.Mensagem(kAtencao, QStringLiteral("O Exercício (") + ANO + QStringLiteral(") não é Válido!"));
        return false;
    }
    if (e.empresa.trimmed().isEmpty()) {
        m_campoInvalido = CampoLicitacon::Empresa;
        m_painel.Mensagem(kAtencao, QStringLiteral("Informe a Entidade Contábil!"));
        return false;
    }
    QString pasta = e.caminho;
    if (pasta.endsWith(QLatin1Char('/')) || pasta.endsWith(QLatin1Char('\\')))
        pasta.chop(1);
    if (!DiretorioExiste(pasta)) {
        m_campoInvalido = CampoLicitacon::Caminho;
        m_painel.Mensagem(kAtencao, QStringLiteral("Diretório não encontrado ou inacessível!"));
        return false;
    }
    CaminhoTXT = pasta + QLatin1Char('/');
    if (!e.fim.isValid()) {
        m_campoInvalido = CampoLicitacon::Fim;
        m_painel.Mensagem(kAtencao, QStringLiteral("Informe a Data Final do Período!"));
        return false;
    }
    return true;
}

bool ExportacaoLicitacon::LeEntidade(const QString &codigo)
{
    // The typed code reaches the statement only as a bound whole number.
    bool ok = false;
    const qint64 empresa = codigo.trimmed().toLongLong(&ok);
    fb::Consulta &q = dm->cdsAux;
    q.fecha();
    bool achou = false;
    if (ok) {
        q.abre(QStringLiteral("select EMPRESA, NOME, REPLACE(REPLACE(REPLACE(CGC,'.',''),'-',''),'/','') CNPJ"
                              " from TABEMPRESA where EMPRESA = ?"),
               {empresa});
        if (!q.fim()) {
            achou = true;
            CNPJ = q.texto("CNPJ");
            NOMEENTIDADE = q.texto("NOME");
            FILTRO_EMPRESA = QStringLiteral(" AND TABEMPRESA.EMPRESA = '%1' ").arg(q.inteiro("EMPRESA"));
        }
        q.fecha();
    }
    if (!achou) {
        m_campoInvalido = CampoLicitacon::Empresa;
        m_painel.Mensagem(kAtencao,
                          QStringLiteral("Entidade Contábil (") + codigo.trimmed() + QStringLiteral(") não Encontrada!"));
    }
    return achou;
}

void ExportacaoLicitacon::Limpa()
{
    dm->cdsAux.fecha();
    m_painel.ProgressoArquivo(0, 0);
    m_painel.ProgressoGeral(0, TotalProgresso);
    m_painel.TituloArquivo(QString());
    m_painel.ProcessaEventos();
}

QString ExportacaoLicitacon::AnoCliente()
{
    fb::Consulta &cliente = dm->qrCliente;
    cliente.fecha();
    cliente.abre();
    const QString ano = cliente.fim() ? QString() : Apara(cliente.texto(QStringLiteral("MEXER")));
    cliente.fecha();
    return ano;
}

ResultadoExportacao ExportacaoLicitacon::Executa(const EntradaLicitacon &e)
{
    m_campoInvalido = CampoLicitacon::Nenhum;
    m_arquivosFeitos = 0;

    ANO = AnoCliente();

    if (!Valida(e) || !LeEntidade(e.empresa))
        return ResultadoExportacao::Invalido;

    ARQUIVOEXPORTAR = false;
    Parar = false;
    zeros = QStringLiteral("000000");
    m_painel.LimpaStatus();
    if (e.aoIniciar)
        e.aoIniciar();

    sDtFimLC = DataSql(e.fim);
    CabecalhoLC = MontaCabecalho(CNPJ, ANO, e.fim, e.hoje.isValid() ? e.hoje : QDate::currentDate());

    try {
        m_painel.ProgressoArquivo(0, 0);
        m_painel.ProgressoGeral(0, TotalProgresso);
        m_painel.TituloArquivo(QString());
        for (const Gerador g : Geradores())
            if (g)
                (this->*g)();
    } catch (const AbortoLicitacon &) {
        Limpa();
        m_painel.Mensagem(QStringLiteral("Gerando Arquivo"), QStringLiteral("Operação Cancelada pelo Usuário!"),
                          IconeMensagem::Erro);
        return ResultadoExportacao::Cancelado;
    } catch (...) {
        Limpa();
        throw;
    }
    Limpa();
    if (ARQUIVOEXPORTAR) {
        m_painel.Mensagem(QStringLiteral("Resultado..."), QStringLiteral("Arquivos Gerados Com Sucesso!"));
        return ResultadoExportacao::Sucesso;
    }
    m_painel.Mensagem(QStringLiteral("Resultado"), QStringLiteral("Nenhum Arquivo para Ser Exportado!"),
                      IconeMensagem::Aviso);
    return ResultadoExportacao::NadaExportado;
}

void ExportacaoLicitacon::GeraArquivo(const ArquivoLC &a, const Registro &registro)
{
    if (SoConsultas) {
        fb::Consulta &q = dm->cdsAux;
        for (const QString &sql : {a.sqlContagem, a.sql}) {
            if (sql.isEmpty())
                continue;
            q.fecha();
            q.abre(sql);
            while (!q.fim())
                q.proxima();
            q.fecha();
        }
        return;
    }
    const QString nome = QLatin1String(a.nome);
    const QString caminho = CaminhoTXT + nome;
    m_painel.AtualizaStatus(nome, QStringLiteral("2"));
    m_painel.ProcessaEventos();
    QString status = QStringLiteral("1");

    ArquivoLicitacon arquivo(caminho, CabecalhoLC);
    m_painel.TituloArquivo(QLatin1String(a.titulo));

    fb::Consulta &q = dm->cdsAux;
    qint64 total = 0; // unknown until the last row, unless counted first
    if (!a.sqlContagem.isEmpty()) {
        q.fecha();
        q.abre(a.sqlContagem);
        total = q.fim() ? 0 : q.inteiro("QTD");
        q.fecha();
        arquivo.defineContagem(total);
    }
    q.fecha();
    q.abre(a.sql);
    m_painel.ProgressoArquivo(0, total);

    RegistroLicitacon r(q);
    qint64 linhas = 0;
    while (!q.fim()) {
        r.inicia();
        registro(r);
        arquivo.escreve(r.linha(a.fim));
        // The total is known only when counted first (0: unknown until the last row).
        if (++linhas % kPassoProgresso == 0)
            m_painel.ProgressoArquivo(linhas, total > 0 ? qMax(total, linhas) : 0);
        q.proxima();
    }
    q.fecha();
    if (linhas > 0) {
        ARQUIVOEXPORTAR = true;
        m_painel.ProgressoArquivo(linhas, linhas);
    } else {
        status = QStringLiteral("3");
    }

    m_painel.ProgressoGeral(++m_arquivosFeitos, TotalProgresso);
    arquivo.fecha();
    m_painel.AtualizaStatus(nome, status);

    m_painel.ProcessaEventos();
    Parar = Parar || m_painel.CancelamentoPedido();
    if (Parar)
        throw AbortoLicitacon{};
}

} // namespace licitacon
