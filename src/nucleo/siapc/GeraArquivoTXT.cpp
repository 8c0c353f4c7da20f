#include "siapc/GeraArquivoTXT.h"

#include "banco/BaseDados.h"
#include "texto/CodificacaoAnsi.h"
#include "texto/configuracao.h"
#include "exportacao/PastaExportacao.h"
#include "banco/funcoes.h"
#include "siapc/ArquivoSiapc.h"
#include "siapc/CamposSiapc.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace {
const QString kAtencao = QStringLiteral("Atenção");

const QString kSelectEntidade = QStringLiteral(
    "select NOME, REPLACE(REPLACE(REPLACE(CGC,'.',''),'-',''),'/','') CNPJ from TABEMPRESA ");

// The header record and the first byte after it.
constexpr qint64 kCabecalho = 119;
} // namespace

GeraArquivoTXT::GeraArquivoTXT(PainelExportacao &painel, fb::ParametrosConexao conexao)
    : ConducaoExportacao(painel, std::move(conexao))
{
}

// Defined here because a unique_ptr can only delete a complete type, and ArquivoSiapc is complete
// in this file.
GeraArquivoTXT::~GeraArquivoTXT() = default;

QList<DefinicaoArquivoSiapc> ArquivosChamados(int tipoEntidade)
{
    QList<DefinicaoArquivoSiapc> chamados;
    // Files with another condition than Sempre are left out for type 2 alone. A group's type is 0
    // or 1, so a group gets them too.
    for (const DefinicaoArquivoSiapc &a : ArquivosSiapc())
        if (a.condicao == DefinicaoArquivoSiapc::Sempre || tipoEntidade != 2)
            chamados.append(a);
    return chamados;
}

QStringList ArquivosAnterioresLidos(int tipoEntidade)
{
    static const QHash<QString, QStringList> lidos = {
        {QStringLiteral("ORGAO.TXT"), {QStringLiteral("ORGAO.TXT")}},
        {QStringLiteral("UNIORCAM.TXT"), {QStringLiteral("UNIORCAM.TXT")}},
        {QStringLiteral("FUNCAO.TXT"), {QStringLiteral("FUNCAO.TXT")}},
        {QStringLiteral("SUBFUNC.TXT"), {QStringLiteral("SUBFUNC.TXT")}},
        {QStringLiteral("PROGRAMA.TXT"), {QStringLiteral("PROGRAMA.TXT")}},
        {QStringLiteral("PROJATIV.TXT"), {QStringLiteral("PROJATIV.TXT")}},
        {QStringLiteral("RUBRICA.txt"), {QStringLiteral("RUBRICA.TXT")}},
        {QStringLiteral("BREC_ANT.TXT"), {QStringLiteral("BAL_REC.TXT")}},
        {QStringLiteral("REC_ANT.txt"), {QStringLiteral("RECEITA.TXT")}},
        {QStringLiteral("BRUB_ANT.txt"),
         {QStringLiteral("EMPENHO.TXT"), QStringLiteral("LIQUIDAC.TXT"), QStringLiteral("PAGAMENT.TXT")}},
        {QStringLiteral("BVER_ANT.txt"), {QStringLiteral("BAL_VER.TXT")}},
    };
    QStringList r;
    for (const DefinicaoArquivoSiapc &a : ArquivosChamados(tipoEntidade))
        r += lidos.value(QString::fromLatin1(a.nome));
    return r;
}

namespace {
// The names of the files written for an entity (or group) of this type, in order.
QStringList nomesChamados(int tipoEntidade)
{
    QStringList nomes;
    for (const DefinicaoArquivoSiapc &a : ArquivosChamados(tipoEntidade))
        nomes << QString::fromLatin1(a.nome);
    return nomes;
}
} // namespace

QStringList NomesArquivosSiapc()
{
    QStringList nomes;
    for (const DefinicaoArquivoSiapc &a : ArquivosSiapc())
        nomes << QString::fromLatin1(a.nome);
    return nomes;
}

QList<ConducaoExportacao::ArquivoExecucao> GeraArquivoTXT::arquivos()
{
    QList<ArquivoExecucao> r;
    for (const DefinicaoArquivoSiapc &a : ArquivosSiapc())
        r.append({QString::fromLatin1(a.nome), a.custo, a.comAnterior, [this, &a]() { escreve(a); }});
    return r;
}

ConducaoExportacao::FamiliaArquivos GeraArquivoTXT::familia() const
{
    return {QStringLiteral("SIAPC"), NomesArquivosSiapc(),
            [](QByteArrayView b) { return LeCabecalhoSiapc(b).valido; }, kCabecalho};
}

std::unique_ptr<ConducaoExportacao> GeraArquivoTXT::faixa(PainelExportacao &painel) const
{
    auto run = std::make_unique<GeraArquivoTXT>(painel, parametrosConexao());
    run->m_ctx = m_ctx;
    return run;
}

void GeraArquivoTXT::encerraArquivo()
{
    m_arquivo.reset();
    m_atual = nullptr;
}

ResultadoExportacao GeraArquivoTXT::Executa(const EscolhasSiapc &escolhas)
{
    m_pastaAnterior = escolhas.CaminhoAnt;
    return conduz(escolhas.Caminho, [&]() { return executa(escolhas); });
}

ResultadoExportacao GeraArquivoTXT::ExecutaArquivos(const ContextoSiapc &contexto, const QStringList &nomes,
                                                   fb::Conexao *conexao)
{
    m_ctx = contexto;
    return executaArquivos(nomes, conexao);
}

bool GeraArquivoTXT::PreparaContexto(const EscolhasSiapc &escolhas)
{
    novaExecucao();
    ContextoSiapc c;
    if (!validaEscolhas(escolhas, c) || !selecionaEntidade(escolhas, c))
        return false;
    leParametros(c);
    leTipoEntidade(c);
    m_ctx = c;
    execucao().DefineValores(m_ctx->Valores());
    return true;
}

bool GeraArquivoTXT::validaEscolhas(const EscolhasSiapc &e, ContextoSiapc &c)
{
    {
        fb::Consulta cliente(Conexao());
        cliente.abre(QStringLiteral("SELECT MEXER FROM CADCLI"));
        c.ANO = cliente.fim() ? QString() : cliente.texto(QStringLiteral("MEXER"));
    }
    if (e.Bimestre < 1 || e.Bimestre > 6)
        return invalido(Controle::Bimestre, QStringLiteral("Informe o Bimestre de Referência !")), false;
    if (c.ANO.size() != 4)
        return invalido(Controle::Nenhum, QStringLiteral("O Exercício (") + c.ANO + QStringLiteral(") não é Válido!")),
               false;
    if (e.PorGrupo && EmBranco(e.Grupo))
        return invalido(Controle::Grupo, QStringLiteral("Informe o Grupo de Entidade Contábil!")), false;
    if (!e.PorGrupo && EmBranco(e.Empresa))
        return invalido(Controle::Empresa, QStringLiteral("Informe a Entidade Contábil!")), false;
    if (!verificaSaida(e.Caminho, c.CaminhoTXT)
        || !verificaPasta(e.CaminhoAnt, QStringLiteral("pasta dos arquivos do exercício anterior"),
                          Controle::CaminhoAnt, c.CaminhoTXTAnt))
        return false;
    m_pastaAnterior = c.CaminhoTXTAnt;
    // Writing into the folder of last December's files would overwrite the files the run
    // reads (the code tables and the prior-period files), whatever spelling or link leads
    // there.
    // One folder by device and inode: a second mount of a share, a bind mount, a pen drive
    // that ignores letter case ("DEZ2025" and "dez2025") are no other folder.
    const QString saidaReal = QFileInfo(c.CaminhoTXT).canonicalFilePath();
    if (MesmaPasta(c.CaminhoTXT, c.CaminhoTXTAnt)
        || (!saidaReal.isEmpty() && saidaReal == QFileInfo(c.CaminhoTXTAnt).canonicalFilePath()))
        return invalido(Controle::Caminho,
                        QStringLiteral("A pasta de saída (%1) é a mesma pasta dos arquivos do exercício anterior (%2)! "
                                       "Os arquivos gerados substituiriam os arquivos de dezembro do exercício "
                                       "anterior que a geração lê. Escolha outra pasta de saída.")
                            .arg(QDir::toNativeSeparators(c.CaminhoTXT), QDir::toNativeSeparators(c.CaminhoTXTAnt))),
               false;

    c.Bimestre = e.Bimestre;
    const PeriodoBimestre p = PeriodoDoBimestre(c.ANO.toInt(), e.Bimestre);
    c.Mes_Inicio = p.Mes_Inicio;
    c.Mes_Fim = p.Mes_Fim;
    c.DtIni = p.DtIni;
    c.DtFim = p.DtFim;
    c.sDtIni = p.sDtIni;
    c.sDtFim = p.sDtFim;
    c.PorGrupo = e.PorGrupo;
    c.Grupo = e.Grupo;
    return true;
}

ResultadoExportacao GeraArquivoTXT::executa(const EscolhasSiapc &e)
{
    ContextoSiapc c;
    if (!validaEscolhas(e, c))
        return ResultadoExportacao::Invalido;

    PainelExportacao &painel = Painel();
    painel.LimpaStatus();
    painel.ProgressoArquivo(0, 0);
    painel.ProgressoGeral(0, 0);
    painel.TituloArquivo(QString());
    painel.ProcessaEventos();
    if (painel.CancelamentoPedido()) {
        painel.Mensagem(kAtencao, QStringLiteral("Operação Cancelada!!"), IconeMensagem::Informacao);
        return ResultadoExportacao::Cancelado;
    }

    if (!selecionaEntidade(e, c))
        return ResultadoExportacao::Invalido;
    // The type decides which of last December's files the run reads; the data fixes do
    // not touch it.
    leTipoEntidade(c);
    // Held until the run ends: no other run writes this folder meanwhile.
    TravaPasta trava;
    if (ResultadoExportacao r; !verificaPastas(c, trava, r))
        return r;
    execucao().IniciaGeracao();
    if (const ResultadoExportacao r = corrigeDados(); r != ResultadoExportacao::Sucesso)
        return r;
    // Everything read from here on, the files included, is one picture of the database
    // taken once the fixes are committed.
    iniciaLeitura(nomesChamados(c.TIPO_ENTIDADE));
    leParametros(c);
    leTipoEntidade(c);
    // Only now, with nothing left that could stop the run before its first file: the
    // files of an earlier run removed, every court file of the export, also those this
    // entity's type does not write.
    if (!limpaSaida(c.CaminhoTXT))
        return ResultadoExportacao::Invalido;
    m_ctx = c;
    execucao().DefineValores(m_ctx->Valores());
    return geraArquivos(nomesChamados(c.TIPO_ENTIDADE), c.CaminhoTXT);
}

// Before anything is written or deleted: the output folder locked for this run and not a
// folder of December files; every previous-year file the run reads there, readable and
// of 31 December of the year before for this run's CNPJ. False, with the run's result,
// when the run stops (its message shown, the folders as they were).
bool GeraArquivoTXT::verificaPastas(const ContextoSiapc &c, TravaPasta &trava, ResultadoExportacao &resultado)
{
    const QString saida = QDir::toNativeSeparators(c.CaminhoTXT);
    const QString anteriores = QDir::toNativeSeparators(c.CaminhoTXTAnt);
    if (!travaSaida(trava, c.CaminhoTXT)) {
        resultado = ResultadoExportacao::Invalido;
        return false;
    }
    const int ano = c.ANO.toInt();

    // A folder of December files of an earlier year (whichever entity's) is no output folder.
    QSet<QString> nomes;
    for (const QString &n : NomesArquivosSiapc())
        nomes.insert(n.toUpper());
    for (const QFileInfo &info : QDir(c.CaminhoTXT).entryInfoList(QDir::Files)) {
        if (!nomes.contains(info.fileName().toUpper()))
            continue;
        const CabecalhoSiapcLido h = LeCabecalhoSiapc(InicioArquivo(info.filePath(), kCabecalho));
        if (h.valido && h.fim.startsWith("3112") && h.fim.mid(4).toInt() < ano) {
            resultado = invalido(Controle::Caminho,
                                 QStringLiteral("A pasta de saída (%1) guarda os arquivos de dezembro de %2 (%3 é de "
                                                "%4): é uma pasta de arquivos de um exercício anterior, que a geração "
                                                "apagaria. Escolha outra pasta de saída.")
                                     .arg(saida, QString::fromLatin1(h.fim.mid(4)), info.fileName(), h.descricao()));
            return false;
        }
    }

    // The previous year's files, each as the writers will read it.
    const QByteArray cnpj = ParaAnsi(ZerosEsquerda(c.CNPJ, 14));
    const QByteArray fim = "3112" + QByteArray::number(ano - 1);
    CabecalhoSiapcLido esperado;
    esperado.cnpj = cnpj;
    esperado.fim = fim;
    for (const QString &nome : ArquivosAnterioresLidos(c.TIPO_ENTIDADE)) {
        const QString caminho = ArquivoSemCaixa(c.CaminhoTXTAnt, nome);
        const QFileInfo info(caminho);
        bool legivel = false;
        const QByteArray inicio = info.exists() ? InicioArquivo(caminho, kCabecalho, &legivel) : QByteArray();
        if (!legivel) {
            const QString texto =
                !info.exists()
                    ? QStringLiteral("Arquivo %1 não encontrado no diretório dos Arquivos Auxiliares!").arg(nome)
                    : QStringLiteral("Não foi possível ler o arquivo %1 do diretório dos Arquivos Auxiliares: %2")
                          .arg(info.fileName(), info.isFile() ? QStringLiteral("sem permissão de leitura")
                                                              : QStringLiteral("não é um arquivo"));
            Painel().Interrupcao(QStringLiteral("Erro"), texto, true);
            resultado = ResultadoExportacao::Interrompido;
            return false;
        }
        if (inicio.isEmpty())
            continue; // an empty file: read as a file without records
        const CabecalhoSiapcLido h = LeCabecalhoSiapc(inicio);
        QString problema;
        if (!h.valido)
            problema = QStringLiteral("%1 não começa com o cabeçalho de um arquivo do SIAPC").arg(info.fileName());
        else if (h.cnpj != cnpj || h.fim != fim)
            problema = QStringLiteral("%1 é de %2").arg(info.fileName(), h.descricao());
        if (!problema.isEmpty()) {
            resultado = invalido(Controle::CaminhoAnt,
                                 QStringLiteral("A pasta dos arquivos do exercício anterior (%1) não tem os arquivos de "
                                                "dezembro de %2 desta entidade: %3. A geração precisa dos arquivos de "
                                                "%4. Escolha a pasta dos arquivos transmitidos em dezembro de %2.")
                                     .arg(anteriores, QString::number(ano - 1), problema, esperado.descricao()));
            return false;
        }
    }

    return true;
}

QList<qint64> GeraArquivoTXT::entidadesDoGrupo(const QString &grupo)
{
    QList<qint64> entidades;
    qint64 codigo = 0;
    // A code that is not a number gives an empty list, just like a group without entities, so
    // selecionaEntidade handles both with one message.
    if (!codigoInteiro(grupo, codigo))
        return entidades;
    fb::Consulta q(Conexao());
    for (q.abre(QStringLiteral("select EMPRESA from TABEMPREL WHERE GRUPO = ?"), {codigo}); !q.fim(); q.proxima())
        entidades << q.inteiro(QStringLiteral("EMPRESA"));
    return entidades;
}

// The entity or group of the run: FILTRO_EMPRESA, CNPJ and NOMEENTIDADE. A group without
// entities or an entity code not found stops the run (its message names what was typed),
// so no run ever exports every entity's data under another entity's name.
bool GeraArquivoTXT::selecionaEntidade(const EscolhasSiapc &e, ContextoSiapc &c)
{
    fb::Consulta ds(Conexao());
    if (e.PorGrupo) {
        c.Entidades = entidadesDoGrupo(e.Grupo);
        if (c.Entidades.isEmpty()) {
            invalido(Controle::Grupo, QStringLiteral("Nenhuma Empresa foi Encontrada Nesse Grupo(\"")
                                          + e.Grupo.trimmed() + QStringLiteral("\") !"));
            return false;
        }
        QStringList termos;
        for (const qint64 empresa : c.Entidades)
            termos << QStringLiteral("TABEMPRESA.EMPRESA=") + QString::number(empresa);
        c.FILTRO_EMPRESA = QStringLiteral(" AND (") + termos.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        c.CodigoEmpresa = 0;
        ds.abre(kSelectEntidade + QStringLiteral("where tipo = 1 ") + c.FILTRO_EMPRESA);
        if (ds.fim())
            ds.abre(kSelectEntidade + QStringLiteral("where tipo <> 1 ") + c.FILTRO_EMPRESA);
        if (!ds.fim()) {
            c.CNPJ = ds.texto(QStringLiteral("CNPJ"));
            c.NOMEENTIDADE = ds.texto(QStringLiteral("NOME"));
        }
        return true;
    }

    qint64 codigo = 0;
    QString cnpj, nome;
    if (!leEntidade(e.Empresa, codigo, cnpj, nome))
        return false;
    c.CNPJ = cnpj;
    c.NOMEENTIDADE = nome;
    c.CodigoEmpresa = codigo;
    c.Entidades = {codigo};
    c.FILTRO_EMPRESA = QStringLiteral(" AND TABEMPRESA.EMPRESA = :EMPRESA ");
    return true;
}

// The unit's four settings from the row of TCERS_PARAM (their defaults when it has none).
void GeraArquivoTXT::leParametros(ContextoSiapc &c)
{
    fb::Consulta p(Conexao());
    p.abre(QStringLiteral("select * from TCERS_PARAM"));
    if (p.fim())
        return;
    // The fragment ends in a comma because GeraCTA_DISP places it inside its select list, and
    // CONTAC takes the alias CONTA because the layout reads that column name. Any value other than
    // "R" selects CONTAC.
    c.CAMPO_CONTA = p.texto(QStringLiteral("CTA_DISP")) == QLatin1String("R") ? QStringLiteral("a.CONTA, ")
                                                                            : QStringLiteral("a.CONTAC as CONTA, ");
    c.PARAM_SIAPC = p.texto(QStringLiteral("SIAPC")) == QLatin1String("F") ? QStringLiteral("F") : QStringLiteral("V");
    c.PARAM_RELAC_FICHA = p.texto(QStringLiteral("CAD_RELAC_FICHA")) == QLatin1String("S") ? QStringLiteral("S")
                                                                                         : QStringLiteral("N");
    // Taken as it stands, unlike the other three settings, which are reduced to one of two values.
    // An empty column therefore replaces the default "0".
    c.PARAM_RUBZEROS = p.texto(QStringLiteral("RUBZEROS"));
}

// The two data fixes every run applies: deduction codes without a court code, entities
// without an audit code. Each commits in a transaction of its own. A row another user
// holds (changed and not yet saved) is found at once (no wait: the panel tells what the
// run waits for), then waited for in steps of a second, up to EsperaBloqueio seconds in
// all; a cancel asked meanwhile is honoured between steps. When the rows stay held the
// run stops, naming the table, before any file is touched.
ResultadoExportacao GeraArquivoTXT::corrigeDados()
{
    struct Correcao {
        const char *tabela;
        const char *existe;
        const char *atualiza;
    };
    static const Correcao kCorrecoes[] = {
        {"RECORC_DEDUCOES", "select first 1 1 from RECORC_DEDUCOES where COD_TCE IS NULL",
         "update RECORC_DEDUCOES set COD_TCE = '9'||CODRE  where COD_TCE IS NULL"},
        {"TABEMPRESA", "select first 1 1 from TABEMPRESA where CODAUDESP IS NULL",
         "update TABEMPRESA set CODAUDESP = EMPRESA where CODAUDESP IS NULL"},
    };
    const int espera = EsperaBloqueio >= 0 ? EsperaBloqueio : EsperaBloqueioBanco();
    fb::Conexao &con = Conexao();
    PainelExportacao &painel = Painel();
    bool aguardou = false;
    for (const Correcao &c : kCorrecoes) {
        const QString tabela = QString::fromLatin1(c.tabela);
        for (int passo = 0;; ++passo) { // passo seconds waited so far
            fb::OpcoesTransacao opcoes;
            opcoes.esperaBloqueio = passo == 0 ? 0 : 1;
            con.iniciaTransacao(opcoes);
            try {
                if (!con.valor(QString::fromLatin1(c.existe)).isNull())
                    con.executa(QString::fromLatin1(c.atualiza));
                con.commit();
                break;
            } catch (const fb::ErroBanco &erro) {
                con.rollback();
                if (!fb::ConflitoBloqueio(erro))
                    throw;
            }
            if (!aguardou) {
                painel.TituloArquivo(
                    QStringLiteral("Aguardando a tabela %1, em uso por outro usuário...").arg(tabela));
                aguardou = true;
            }
            painel.ProcessaEventos();
            if (painel.CancelamentoPedido()) {
                painel.TituloArquivo(QString());
                painel.Mensagem(QStringLiteral("Gerando Arquivo"), QStringLiteral("Operação Cancelada pelo Usuário!"),
                                  IconeMensagem::Erro);
                return ResultadoExportacao::Cancelado;
            }
            if (passo >= espera) {
                painel.TituloArquivo(QString());
                painel.Interrupcao(
                    kAtencao,
                    QStringLiteral("A tabela %1 está em uso por outro usuário, que alterou registros dela e ainda não "
                                   "gravou as alterações (a geração esperou %2 segundo(s) por eles). Nenhum arquivo "
                                   "foi gerado.\nTente novamente quando o outro usuário tiver gravado suas "
                                   "alterações.")
                        .arg(tabela)
                        .arg(qMax(espera, 0)),
                    false);
                return ResultadoExportacao::Interrompido;
            }
        }
    }
    if (aguardou)
        painel.TituloArquivo(QString());
    return ResultadoExportacao::Sucesso;
}

// TIPO_ENTIDADE: the entity's type; for a group 1 when it has an entity of type 1, else 0.
void GeraArquivoTXT::leTipoEntidade(ContextoSiapc &c)
{
    fb::Consulta ds(Conexao());
    if (c.PorGrupo)
        ds.abre(QStringLiteral("select TIPO from TABEMPRESA where tipo = 1 ") + c.FILTRO_EMPRESA);
    else
        ds.abre(QStringLiteral("select TIPO from TABEMPRESA where EMPRESA = ? "), {c.CodigoEmpresa});
    // A blank or non-numeric type becomes 0, which ArquivosChamados treats like any type other
    // than 2.
    c.TIPO_ENTIDADE = ds.fim() ? 0 : ds.texto(QStringLiteral("TIPO")).trimmed().toInt();
}

// ---- The skeleton.

void GeraArquivoTXT::escreve(const DefinicaoArquivoSiapc &arquivo)
{
    m_atual = &arquivo;
    if (arquivo.escrita.gera)
        (this->*arquivo.escrita.gera)();
    else
        GeraArquivo(QString::fromUtf8(arquivo.escrita.sql), arquivo.layout());
}

void GeraArquivoTXT::IniciaArquivo()
{
    const QString nome = QString::fromLatin1(m_atual->nome);
    execucao().IniciaArquivo(nome, QString::fromUtf8(m_atual->titulo));
    m_arquivo.reset();
    m_arquivo = std::make_unique<ArquivoSiapc>(Ctx().CaminhoTXT + nome);
    m_arquivo->escreveLinha(CabecalhoSiapc(Ctx().CNPJ, Ctx().ANO, Ctx().sDtFim, Ctx().NOMEENTIDADE));
}

void GeraArquivoTXT::GravaConsulta(fb::Leitura &ds, const LayoutSiapc &layout)
{
    // Expects ds opened and on its first row. Without rows only the status is set, and the caller
    // still has to call FinalizaArquivo, which leaves a file of header and trailer.
    if (ds.fim()) {
        DefineStatusFinal(EstadoArquivo::Vazio);
        return;
    }
    MarcaExportado();
    const RegistroSiapc registro(layout, ds, Ctx().Parametros());
    QByteArray linha; // one buffer for every record
    for (; !ds.fim(); ds.proxima()) {
        // resize(0) empties the buffer but keeps its memory for the next record.
        linha.resize(0);
        registro.monta(linha);
        GravaRegistroBytes(linha);
    }
}

void GeraArquivoTXT::GravaRegistro(const QString &registro)
{
    m_arquivo->escreveLinha(registro);
    execucao().ContaRegistro();
}

void GeraArquivoTXT::GravaRegistroBytes(const QByteArray &registro)
{
    m_arquivo->escreveLinhaBytes(registro);
    execucao().ContaRegistro();
}

void GeraArquivoTXT::FinalizaArquivo()
{
    m_arquivo->escreveFinalizador(execucao().Registros());
    m_arquivo->fecha();
    execucao().DefineLinhasArquivo(m_arquivo->linhas());
    m_arquivo.reset();
    execucao().ConcluiArquivo();
}

// The whole path of a file fed by one query. The caller builds the SQL first, so if that fails, as
// it can in SqlPAGAMENT, which runs a query of its own, the file has not been started. The inner
// block ends the query before the trailer is written.
void GeraArquivoTXT::GeraArquivo(const QString &sql, const LayoutSiapc &layout)
{
    IniciaArquivo();
    {
        fb::Consulta ds(Conexao());
        ds.antecipaLinhas = true; // the engine fetches while the records are written
        Abre(ds, sql);
        GravaConsulta(ds, layout);
    }
    FinalizaArquivo();
}

void GeraArquivoTXT::AbreTipoEntidade(fb::Consulta &ds, bool outrosTipos)
{
    ::AbreTipoEntidade(ds, Ctx(), outrosTipos);
}

void AbreTipoEntidade(fb::Consulta &ds, const ContextoSiapc &ctx, bool outrosTipos)
{
    if (ctx.PorGrupo)
        ds.abre((outrosTipos ? QStringLiteral("SELECT TIPO, CGC FROM TABEMPRESA WHERE tipo <> 1 ")
                             : QStringLiteral("SELECT TIPO, CGC FROM TABEMPRESA WHERE tipo = 1 "))
                + ctx.FILTRO_EMPRESA);
    else
        ds.abre(QStringLiteral("SELECT TIPO, CGC FROM TABEMPRESA WHERE EMPRESA = ? "), {ctx.CodigoEmpresa});
}
