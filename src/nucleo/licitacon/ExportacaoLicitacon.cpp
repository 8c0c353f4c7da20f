#include "licitacon/ExportacaoLicitacon.h"

#include "exportacao/ExecucaoParalela.h"
#include "exportacao/PastaExportacao.h"
#include "banco/funcoes.h"
#include "licitacon/CamposLicitacon.h"

#include <QDir>
#include <limits>

namespace licitacon {

namespace {
const QString kAtencao = QStringLiteral("Atenção");
} // namespace

ExportacaoLicitacon::ExportacaoLicitacon(PainelExportacao &painel, fb::ParametrosConexao conexao)
    : m_painel(painel), m_parametrosConexao(std::move(conexao))
{
}

ExportacaoLicitacon::~ExportacaoLicitacon() = default;

bool ExportacaoLicitacon::Valida(const EntradaLicitacon &e, ContextoLicitacon &c)
{
    if (c.ANO.size() != 4) {
        m_painel.Mensagem(kAtencao, QStringLiteral("O Exercício (") + c.ANO + QStringLiteral(") não é Válido!"));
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
        m_painel.Mensagem(kAtencao, QStringLiteral("Diretório não encontrado ou inacessível! (pasta de saída: %1)")
                                        .arg(e.caminho.trimmed().isEmpty() ? QStringLiteral("não informada")
                                                                           : QDir::toNativeSeparators(e.caminho)));
        return false;
    }
    c.CaminhoTXT = pasta + QLatin1Char('/');
    if (!e.fim.isValid()) {
        m_campoInvalido = CampoLicitacon::Fim;
        m_painel.Mensagem(kAtencao, QStringLiteral("Informe a Data Final do Período!"));
        return false;
    }
    return true;
}

bool ExportacaoLicitacon::LeEntidade(const QString &codigo, ContextoLicitacon &c)
{
    // The typed code reaches the statement only as a bound whole number.
    bool ok = false;
    const qint64 empresa = codigo.trimmed().toLongLong(&ok);
    bool achou = false;
    // EMPRESA is an INTEGER column: a larger number names no entity.
    if (ok && empresa >= std::numeric_limits<qint32>::min() && empresa <= std::numeric_limits<qint32>::max()) {
        fb::Consulta q(m_execucao->Conexao());
        q.abre(QStringLiteral("select EMPRESA, NOME, REPLACE(REPLACE(REPLACE(CGC,'.',''),'-',''),'/','') CNPJ"
                              " from TABEMPRESA where EMPRESA = ?"),
               {empresa});
        if (!q.fim()) {
            achou = true;
            c.CNPJ = q.texto("CNPJ");
            c.NOMEENTIDADE = q.texto("NOME");
            c.Empresa = q.inteiro("EMPRESA");
        }
    }
    if (!achou) {
        m_campoInvalido = CampoLicitacon::Empresa;
        m_painel.Mensagem(kAtencao,
                          QStringLiteral("Entidade Contábil (") + codigo.trimmed() + QStringLiteral(") não Encontrada!"));
    }
    return achou;
}

QString ExportacaoLicitacon::AnoCliente(fb::Conexao &conexao)
{
    fb::Consulta cliente(conexao);
    cliente.abre(QStringLiteral("SELECT MEXER FROM CADCLI"));
    return cliente.fim() ? QString() : Apara(cliente.texto(QStringLiteral("MEXER")));
}

ResultadoExportacao ExportacaoLicitacon::Executa(const EntradaLicitacon &e)
{
    m_campoInvalido = CampoLicitacon::Nenhum;
    m_pastaSaida.clear();
    m_execucao = std::make_unique<ExecucaoExportacao>(m_painel, m_parametrosConexao);
    struct Final { // however the run ends: the panel reset, the connection closed
        ExportacaoLicitacon &run;
        ~Final()
        {
            run.m_atual = nullptr;
            run.m_execucao->ReiniciaPainel();
            run.m_execucao.reset();
        }
    } final{*this};
    return executa(e);
}

ResultadoExportacao ExportacaoLicitacon::executa(const EntradaLicitacon &e)
{
    ContextoLicitacon c;
    c.ANO = AnoCliente(m_execucao->Conexao());
    if (!Valida(e, c) || !LeEntidade(e.empresa, c))
        return ResultadoExportacao::Invalido;
    c.Fim = e.fim;
    c.CabecalhoLC = MontaCabecalho(c.CNPJ, c.ANO, e.fim, e.hoje.isValid() ? e.hoje : QDate::currentDate());
    m_ctx = c;
    m_pastaSaida = c.CaminhoTXT;
    m_execucao->DefineValores({{QStringLiteral("FIM"), c.Fim}});

    // Held until the run ends: no other run writes this folder meanwhile. Then the files
    // of an earlier run are removed, and a user's file of a court name stops the run
    // before anything is written.
    TravaPasta trava;
    if (!SoConsultas) {
        const QString saida = QDir::toNativeSeparators(c.CaminhoTXT);
        QString quem;
        if (!trava.trava(c.CaminhoTXT, &quem)) {
            m_campoInvalido = CampoLicitacon::Caminho;
            m_painel.Mensagem(kAtencao, QStringLiteral("Outra geração está gravando na pasta de saída (%1) neste "
                                                       "momento%2. Aguarde o fim dela ou escolha outra pasta de saída.")
                                            .arg(saida, quem.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(quem)));
            return ResultadoExportacao::Invalido;
        }
        const QString estranho = ExecucaoExportacao::RemoveArquivosAnteriores(
            c.CaminhoTXT, NomesArquivosLicitacon(), [](QByteArrayView b) { return ComecaComCabecalhoLicitacon(b); },
            64);
        if (!estranho.isEmpty()) {
            m_campoInvalido = CampoLicitacon::Caminho;
            m_painel.Mensagem(kAtencao,
                              QStringLiteral("O arquivo %1 da pasta de saída (%2) tem o nome de um arquivo do "
                                             "LICITACON, mas não é um arquivo do LICITACON (não começa com o cabeçalho "
                                             "dos arquivos do LICITACON). A geração o apagaria: mova-o ou renomeie-o, "
                                             "ou escolha outra pasta de saída.")
                                  .arg(estranho, saida));
            return ResultadoExportacao::Invalido;
        }
    }

    m_painel.LimpaStatus();
    if (e.aoIniciar)
        e.aoIniciar(c.CaminhoTXT);
    m_painel.ProgressoArquivo(0, 0);
    m_painel.TituloArquivo(QString());
    // The files' data (and the relationship gaps) as one picture of the database.
    const QList<int> faixas = faixasDosArquivos();
    m_execucao->IniciaLeitura(NumeroFaixas(faixas));
    if (AposArquivos && !SoConsultas)
        AposArquivos(*this, *m_execucao);
    if (NumeroFaixas(faixas) > 1) {
        const ExecutaFaixa faixa = [this](PainelExportacao &painel, const QStringList &seus, fb::Conexao &conexao) {
            ExportacaoLicitacon run(painel, m_parametrosConexao);
            return run.executaFaixa(Ctx(), seus, conexao);
        };
        return m_execucao->ExecutaArquivos(int(ArquivosLicitacon().size()), [&]() {
            ExecutaEmFaixas(*m_execucao, NomesArquivosLicitacon(), faixas, faixa, c.CaminhoTXT);
        });
    }
    return m_execucao->ExecutaArquivos(int(ArquivosLicitacon().size()), [this]() {
        for (const DefinicaoArquivoLicitacon &a : ArquivosLicitacon()) {
            m_atual = &a;
            (this->*a.gera)();
        }
    });
}

QList<int> ExportacaoLicitacon::faixasDosArquivos() const
{
    if (!Paralela || SoConsultas)
        return QList<int>(ArquivosLicitacon().size(), 0);
    QList<int> custos;
    QList<bool> comAnterior;
    for (const DefinicaoArquivoLicitacon &a : ArquivosLicitacon()) {
        custos << a.custo;
        comAnterior << a.comAnterior;
    }
    return DistribuiFaixas(custos, comAnterior, Faixas > 0 ? Faixas : FaixasPorPadrao());
}

ResultadoExportacao ExportacaoLicitacon::executaFaixa(const ContextoLicitacon &contexto, const QStringList &nomes,
                                                      fb::Conexao &conexao)
{
    m_ctx = contexto;
    m_execucao = std::make_unique<ExecucaoExportacao>(m_painel, conexao);
    m_execucao->DefineValores({{QStringLiteral("FIM"), contexto.Fim}});
    struct Final {
        ExportacaoLicitacon &run;
        ~Final()
        {
            run.m_atual = nullptr;
            run.m_execucao->ReiniciaPainel();
            run.m_execucao.reset();
        }
    } final{*this};
    int total = 0;
    for (const DefinicaoArquivoLicitacon &a : ArquivosLicitacon())
        total += nomes.contains(QString::fromLatin1(a.nome)) ? 1 : 0;
    return m_execucao->ExecutaArquivos(total, [&]() {
        for (const DefinicaoArquivoLicitacon &a : ArquivosLicitacon()) {
            if (!nomes.contains(QString::fromLatin1(a.nome)))
                continue;
            m_atual = &a;
            (this->*a.gera)();
        }
    }, false);
}

void ExportacaoLicitacon::soConsultas(const ArquivoLC &a)
{
    for (const QString &sql : {a.sqlContagem, a.sql}) {
        if (sql.isEmpty())
            continue;
        fb::Consulta q(m_execucao->Conexao());
        m_execucao->Abre(q, sql);
        while (!q.fim())
            q.proxima();
    }
}

void ExportacaoLicitacon::GeraArquivo(const ArquivoLC &a, const LayoutLicitacon &layout)
{
    if (SoConsultas) {
        soConsultas(a);
        return;
    }
    const QString nome = QString::fromLatin1(m_atual->nome);
    m_execucao->IniciaArquivo(nome, QString::fromUtf8(m_atual->titulo));
    ArquivoLicitacon arquivo(Ctx().CaminhoTXT + nome, Ctx().CabecalhoLC);

    fb::Consulta q(m_execucao->Conexao());
    if (!a.sqlContagem.isEmpty()) { // the count known first
        m_execucao->Abre(q, a.sqlContagem);
        const qint64 total = q.fim() ? 0 : q.inteiro("QTD");
        q.fecha();
        arquivo.defineContagem(total);
        m_execucao->DefineTotalArquivo(total);
    }
    m_execucao->Abre(q, a.sql);
    RegistroLicitacon r(q);
    for (; !q.fim(); q.proxima()) {
        r.inicia();
        r.escreve(layout.campos);
        arquivo.escreve(r.linha(layout.fim));
        m_execucao->ContaRegistro();
    }
    q.fecha();
    if (m_execucao->Registros() > 0)
        m_execucao->MarcaExportado();
    else
        m_execucao->DefineEstadoFinal(EstadoArquivo::Vazio);
    arquivo.fecha();
    m_execucao->DefineLinhasArquivo(arquivo.linhas());
    m_execucao->ConcluiArquivo();
}

} // namespace licitacon
