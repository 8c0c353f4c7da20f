#include "siapc/GeraArquivoTXT.h"

#include "BaseDados/BaseDados.h"
#include "funcoes.h"
#include "siapc/ArquivoSiapc.h"
#include "siapc/CamposSiapc.h"

namespace {
const QString kAtencao = QStringLiteral("Atenção");
const QChar kSeparador = QLatin1Char('/');
// The progress of the file being written is reported every so many records.
constexpr qint64 kPassoProgresso = 500;

const QString kSelectEntidade = QStringLiteral(
    "select NOME, REPLACE(REPLACE(REPLACE(CGC,'.',''),'-',''),'/','') CNPJ from TABEMPRESA ");

// A typed entity or group code as the whole number it must be; false otherwise.
bool codigoInteiro(const QString &texto, qint64 &codigo)
{
    bool ok = false;
    codigo = texto.trimmed().toLongLong(&ok);
    return ok;
}

// Resets the panel's bars and title however the run ends.
struct ParteFinal {
    PainelExportacao &painel;
    ~ParteFinal()
    {
        painel.TituloArquivo(QString());
        painel.ProgressoArquivo(0, 0);
        painel.ProgressoGeral(0, 0);
        painel.ProcessaEventos();
    }
};
} // namespace

GeraArquivoTXT::GeraArquivoTXT(PainelExportacao &painel) : m_painel(painel) {}

GeraArquivoTXT::~GeraArquivoTXT() = default;

void GeraArquivoTXT::LeParametros()
{
    dm->qrCliente.abre(QStringLiteral("SELECT *  FROM CADCLI"));
    AnoExercicio = dm->qrCliente.fim() ? QString() : dm->qrCliente.texto(QStringLiteral("MEXER"));
    dm->qrCliente.fecha();

    CAMPO_CONTA = QStringLiteral("a.CONTA,");
    PARAM_SIAPC = QStringLiteral("V");
    PARAM_RELAC_FICHA = QStringLiteral("N");
    PARAM_RUBZEROS = QStringLiteral("0");
    dm->cdsParam.abre(QStringLiteral("select * from TCERS_PARAM"));
    if (!dm->cdsParam.fim()) {
        const fb::Consulta &p = dm->cdsParam;
        CAMPO_CONTA = p.texto(QStringLiteral("CTA_DISP")) == QLatin1String("R") ? QStringLiteral("a.CONTA, ")
                                                                              : QStringLiteral("a.CONTAC as CONTA, ");
        PARAM_SIAPC = p.texto(QStringLiteral("SIAPC")) == QLatin1String("F") ? QStringLiteral("F") : QStringLiteral("V");
        PARAM_RELAC_FICHA = p.texto(QStringLiteral("CAD_RELAC_FICHA")) == QLatin1String("S") ? QStringLiteral("S")
                                                                                           : QStringLiteral("N");
        PARAM_RUBZEROS = p.texto(QStringLiteral("RUBZEROS"));
    }
    dm->cdsParam.fecha();
}

void GeraArquivoTXT::DefineBimestre(int bimestre)
{
    if (bimestre < 1 || bimestre > 6) {
        Mes_Inicio = Mes_Fim = 0;
        DtIni = DtFim = QDate();
        sDtIni.clear();
        sDtFim.clear();
        return;
    }
    const int ano = AnoExercicio.toInt();
    const int m1 = 2 * bimestre - 1;
    const int m2 = 2 * bimestre;
    const int ultimo = UltimoDiaMes(m2, ano);
    const auto doisDigitos = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    Mes_Inicio = m1;
    Mes_Fim = m2;
    DtIni = QDate(ano, m1, 1);
    DtFim = QDate(ano, m2, ultimo);
    sDtIni = QStringLiteral("01.") + doisDigitos(m1) + QLatin1Char('.') + AnoExercicio;
    sDtFim = doisDigitos(ultimo) + QLatin1Char('.') + doisDigitos(m2) + QLatin1Char('.') + AnoExercicio;
}

QString GeraArquivoTXT::FiltroGrupo(const QString &prefixo, const QString &grupo)
{
    qint64 codigo = 0;
    if (!codigoInteiro(grupo, codigo))
        return QString();
    QString filtro;
    dm->qrAux.abre(QStringLiteral("select EMPRESA from TABEMPREL WHERE GRUPO = ?"), {codigo});
    for (; !dm->qrAux.fim(); dm->qrAux.proxima())
        filtro += QStringLiteral(" OR ") + prefixo + QStringLiteral("EMPRESA=")
                  + QString::number(dm->qrAux.inteiro(QStringLiteral("EMPRESA")));
    dm->qrAux.fecha();
    if (filtro.isEmpty())
        return filtro;
    return QLatin1Char('(') + filtro.mid(3).trimmed() + QLatin1Char(')');
}

QList<GeradorSiapc> GeraArquivoTXT::GeradoresChamados() const
{
    QList<GeradorSiapc> chamados;
    for (const GeradorSiapc &g : ListaGeradores())
        if (g.condicao == GeradorSiapc::Sempre || TIPO_ENTIDADE != 2)
            chamados.append(g);
    return chamados;
}

ResultadoExportacao GeraArquivoTXT::Executa()
{
    ParteFinal parteFinal{m_painel};
    ControleInvalido = Controle::Nenhum;
    try {
        return executa();
    } catch (...) {
        m_arquivo.reset(); // the file being written stays as far as it got
        throw;
    }
}

ResultadoExportacao GeraArquivoTXT::invalido(Controle controle, const QString &texto)
{
    ControleInvalido = controle;
    m_painel.Mensagem(kAtencao, texto, IconeMensagem::Informacao);
    return ResultadoExportacao::Invalido;
}

// The folder text without its final separator (or trimmed), which must exist; the edit
// gets it back with the separator, and so does the run's field.
bool GeraArquivoTXT::normalizaPasta(QString &edicao, QString &caminho)
{
    const QString t = edicao.endsWith(kSeparador) ? edicao.chopped(1) : edicao.trimmed();
    if (!DiretorioExiste(t))
        return false;
    edicao = t + kSeparador;
    caminho = edicao;
    return true;
}

ResultadoExportacao GeraArquivoTXT::executa()
{
    dm->qrCliente.abre(QStringLiteral("SELECT *  FROM CADCLI"));
    ANO = dm->qrCliente.fim() ? QString() : dm->qrCliente.texto(QStringLiteral("MEXER"));
    dm->qrCliente.fecha();

    if (Bimestre < 1 || Bimestre > 6)
        return invalido(Controle::Bimestre, QStringLiteral("Informe o Bimestre de Referência !"));
    if (AnoExercicio.size() != 4)
        return invalido(Controle::Nenhum, QStringLiteral("O Exercício (") + AnoExercicio + QStringLiteral(") não é Válido!"));
    if (PorGrupo && EmBranco(edgrupo))
        return invalido(Controle::Grupo, QStringLiteral("Informe o Grupo de Entidade Contábil!"));
    if (!PorGrupo && EmBranco(edEmpresa))
        return invalido(Controle::Empresa, QStringLiteral("Informe a Entidade Contábil!"));
    if (!normalizaPasta(edCaminho, CaminhoTXT))
        return invalido(Controle::Caminho, QStringLiteral("Diretório não encontrado ou inacessível!"));
    if (!normalizaPasta(edCaminhoAnt, CaminhoTXTAnt))
        return invalido(Controle::CaminhoAnt, QStringLiteral("Diretório não encontrado ou inacessível!"));

    ARQUIVOEXPORTAR = false;
    m_painel.LimpaStatus();
    m_painel.ProgressoArquivo(0, 0);
    m_painel.ProgressoGeral(0, 0);
    m_painel.TituloArquivo(QString());
    Parar = false;
    zeros = QStringLiteral("000000");
    m_painel.ProcessaEventos();
    if (m_painel.CancelamentoPedido()) {
        m_painel.Mensagem(kAtencao, QStringLiteral("Operação Cancelada!!"), IconeMensagem::Informacao);
        return ResultadoExportacao::Cancelado;
    }

    if (!selecionaEntidade())
        return ResultadoExportacao::Invalido;
    corrigeDados();
    leTipoEntidade();
    return geraArquivos();
}

// The entity or group of the run: FILTRO_EMPRESA, CNPJ and NOMEENTIDADE. A group without
// entities or an entity code not found stops the run (its message names what was typed),
// so no run ever exports every entity's data under another entity's name.
bool GeraArquivoTXT::selecionaEntidade()
{
    fb::Consulta &ds = dm->cdsAux;
    if (PorGrupo) {
        if (FiltroGrupo(QString(), edgrupo).isEmpty()) {
            invalido(Controle::Grupo, QStringLiteral("Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\") !"));
            return false;
        }
        FILTRO_EMPRESA = QStringLiteral(" AND ") + FiltroGrupo(QStringLiteral("TABEMPRESA."), edgrupo);
        CodigoEmpresa = 0;
        ds.abre(kSelectEntidade + QStringLiteral("where tipo = 1 ") + FILTRO_EMPRESA);
        if (ds.fim())
            ds.abre(kSelectEntidade + QStringLiteral("where tipo <> 1 ") + FILTRO_EMPRESA);
        if (!ds.fim()) {
            CNPJ = ds.texto(QStringLiteral("CNPJ"));
            NOMEENTIDADE = ds.texto(QStringLiteral("NOME"));
        }
        ds.fecha();
        return true;
    }

    qint64 codigo = 0;
    bool achou = codigoInteiro(edEmpresa, codigo);
    if (achou) {
        ds.abre(kSelectEntidade + QStringLiteral("where empresa = ? "), {codigo});
        achou = !ds.fim();
        if (achou) {
            CNPJ = ds.texto(QStringLiteral("CNPJ"));
            NOMEENTIDADE = ds.texto(QStringLiteral("NOME"));
            CodigoEmpresa = codigo;
            FILTRO_EMPRESA = QStringLiteral(" AND TABEMPRESA.EMPRESA = '") + QString::number(codigo) + QStringLiteral("' ");
        }
        ds.fecha();
    }
    if (!achou)
        invalido(Controle::Empresa,
                 QStringLiteral("Entidade Contábil (") + edEmpresa.trimmed() + QStringLiteral(") não Encontrada!"));
    return achou;
}

// The two data fixes every run applies: deduction codes without a court code, entities
// without an audit code.
void GeraArquivoTXT::corrigeDados()
{
    fb::Consulta &ds = dm->cdsAux;
    ds.abre(QStringLiteral("select CODRE from RECORC_DEDUCOES where COD_TCE IS NULL"));
    const bool deducoes = !ds.fim();
    ds.fecha();
    if (deducoes)
        dm->Conexao.executa(QStringLiteral("update RECORC_DEDUCOES set COD_TCE = '9'||CODRE  where COD_TCE IS NULL"));

    ds.abre(QStringLiteral("select CODAUDESP from TABEMPRESA where CODAUDESP IS NULL"));
    const bool entidades = !ds.fim();
    ds.fecha();
    if (entidades)
        dm->Conexao.executa(QStringLiteral("update TABEMPRESA set CODAUDESP = EMPRESA where CODAUDESP IS NULL"));
}

// TIPO_ENTIDADE: the entity's type; for a group 1 when it has an entity of type 1, else 0.
void GeraArquivoTXT::leTipoEntidade()
{
    fb::Consulta &ds = dm->cdsAux;
    if (PorGrupo)
        ds.abre(QStringLiteral("select TIPO from TABEMPRESA where tipo = 1 ") + FILTRO_EMPRESA);
    else
        ds.abre(QStringLiteral("select TIPO from TABEMPRESA where EMPRESA = ? "), {CodigoEmpresa});
    TIPO_ENTIDADE = ds.fim() ? 0 : ds.texto(QStringLiteral("TIPO")).trimmed().toInt();
    ds.fecha();
}

ResultadoExportacao GeraArquivoTXT::geraArquivos()
{
    QList<void (GeraArquivoTXT::*)()> geradores;
    for (const GeradorSiapc &g : GeradoresChamados())
        if (g.gera)
            geradores.append(g.gera);
    m_arquivosFeitos = 0;
    m_totalArquivos = int(geradores.size());
    m_painel.ProgressoGeral(0, m_totalArquivos);
    try {
        for (const auto gera : geradores)
            (this->*gera)();
    } catch (const AbortoSiapc &) {
        m_arquivo.reset();
        m_painel.Mensagem(QStringLiteral("Gerando Arquivo"), QStringLiteral("Operação Cancelada pelo Usuário!"),
                          IconeMensagem::Erro);
        return ResultadoExportacao::Cancelado;
    }
    if (ARQUIVOEXPORTAR) {
        m_painel.Mensagem(QStringLiteral("Resultado..."), QStringLiteral("Arquivos Gerados Com Sucesso!"),
                          IconeMensagem::Informacao);
        return ResultadoExportacao::Sucesso;
    }
    m_painel.Mensagem(QStringLiteral("Resultado"), QStringLiteral("Nenhum Arquivo para Ser Exportado!"),
                      IconeMensagem::Aviso);
    return ResultadoExportacao::NadaExportado;
}

// ---- The skeleton.

void GeraArquivoTXT::IniciaArquivo(const QString &arquivo, const QString &titulo)
{
    m_nomeArquivo = arquivo;
    m_painel.AtualizaStatus(arquivo, QStringLiteral("2"));
    m_painel.ProcessaEventos();
    m_statusFinal = QStringLiteral("1");
    m_arquivo.reset();
    m_arquivo = std::make_unique<ArquivoSiapc>(CaminhoTXT + arquivo);
    m_painel.TituloArquivo(titulo);
    m_painel.ProgressoArquivo(0, 0);
    vCount = 0;
    m_arquivo->escreveLinha(CabecalhoSiapc(CNPJ, ANO, sDtFim, NOMEENTIDADE));
}

void GeraArquivoTXT::GravaConsulta(fb::Leitura &ds, const LayoutSiapc &layout)
{
    if (ds.fim()) {
        m_statusFinal = QStringLiteral("3");
        return;
    }
    ARQUIVOEXPORTAR = true;
    const RegistroSiapc registro(layout, ds, Parametros());
    QByteArray linha; // one buffer for every record
    for (; !ds.fim(); ds.proxima()) {
        linha.resize(0);
        registro.monta(linha);
        GravaRegistroBytes(linha);
    }
}

void GeraArquivoTXT::GravaRegistro(const QString &registro)
{
    m_arquivo->escreveLinha(registro);
    ContaRegistro();
}

void GeraArquivoTXT::GravaRegistroBytes(const QByteArray &registro)
{
    m_arquivo->escreveLinhaBytes(registro);
    ContaRegistro();
}

void GeraArquivoTXT::ContaRegistro()
{
    if (++vCount % kPassoProgresso == 0)
        m_painel.ProgressoArquivo(vCount, 0);
}

void GeraArquivoTXT::FinalizaArquivo()
{
    m_painel.ProgressoArquivo(vCount, vCount);
    m_painel.ProgressoGeral(++m_arquivosFeitos, m_totalArquivos);
    m_arquivo->escreveFinalizador(vCount);
    m_arquivo->fecha();
    m_arquivo.reset();
    m_painel.AtualizaStatus(m_nomeArquivo, m_statusFinal);
    m_painel.ProcessaEventos();
    if (m_painel.CancelamentoPedido())
        Parar = true;
    if (Parar)
        Aborta();
}

void GeraArquivoTXT::GeraArquivo(const QString &arquivo, const QString &titulo, fb::Consulta &ds,
                                 const QString &sql, const LayoutSiapc &layout)
{
    IniciaArquivo(arquivo, titulo);
    ds.abre(sql);
    GravaConsulta(ds, layout);
    ds.fecha();
    FinalizaArquivo();
}

void GeraArquivoTXT::Aborta()
{
    throw AbortoSiapc();
}

QString GeraArquivoTXT::FiltroEmpresa(const QString &alias) const
{
    QString f = FILTRO_EMPRESA;
    return f.replace(QStringLiteral("TABEMPRESA"), alias);
}

void GeraArquivoTXT::AbreTipoEntidade(fb::Consulta &ds, bool outrosTipos)
{
    if (PorGrupo)
        ds.abre((outrosTipos ? QStringLiteral("SELECT TIPO, CGC FROM TABEMPRESA WHERE tipo <> 1 ")
                             : QStringLiteral("SELECT TIPO, CGC FROM TABEMPRESA WHERE tipo = 1 "))
                + FILTRO_EMPRESA);
    else
        ds.abre(QStringLiteral("SELECT TIPO, CGC FROM TABEMPRESA WHERE EMPRESA = ? "), {CodigoEmpresa});
}
