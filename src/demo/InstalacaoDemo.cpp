#include "demo/InstalacaoDemo.h"
#include "banco/TrataErros.h"

#include "banco/BaseDados.h"
#include "banco/Esquema.h"
#include "firebird/Firebird.h"
#include "exportacao/PainelExportacao.h"
#include "texto/configuracao.h"
#include "demo/GeradorDemo.h"
#include "siapc/ArquivoSiapc.h"
#include "siapc/CamposSiapc.h"
#include "siapc/GeraArquivoTXT.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/types.h>
#include <unistd.h>

namespace demo {

namespace {
// temporarioDe and limpaRestosDeCriacoes must build names the same way from this prefix, or
// leftovers are no longer found. The leading dot hides the folder on Unix, which is why the
// listing there asks for QDir::Hidden.
const QString kPrefixoTemporario = QStringLiteral(".radiv-demo-");

// Whether a file can be made in the folder: the only sure test (root passes every
// permission check, and some file systems refuse what the bits allow).
bool podeGravarEm(const QString &pasta)
{
    // NewOnly makes the open fail instead of truncating a file that is already there, and the
    // process id keeps two running creations from using the same probe name.
    QFile sonda(QDir(pasta).filePath(QStringLiteral(".radiv-sonda-%1").arg(::getpid())));
    if (!sonda.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    sonda.close();
    // The probe has to go at once: left inside DIR, it would make the folder non-empty and the
    // final rename would fail.
    sonda.remove();
    return true;
}

QString absoluta(const QString &pasta)
{
    // Works for paths that do not exist yet. cleanPath drops a trailing slash, without which
    // QFileInfo::fileName() would be empty for "demo/" and the working folder would lose DIR's
    // name.
    return QDir::cleanPath(QFileInfo(pasta).absoluteFilePath());
}

// The hidden folder the creation works in: beside DIR, named after it and this process.
QString temporarioDe(const QString &alvo)
{
    const QFileInfo fi(alvo);
    // For /srv/demo and process 4321 this gives /srv/.radiv-demo-demo.4321. Sharing DIR's parent
    // matters because rename() cannot move a folder to another file system.
    return QDir(fi.absolutePath()).filePath(kPrefixoTemporario + fi.fileName() + QLatin1Char('.')
                                            + QString::number(::getpid()));
}

// Working folders of earlier creations of the same DIR whose process is gone (killed
// before it could clean up).
void limpaRestosDeCriacoes(const QString &alvo)
{
    const QFileInfo fi(alvo);
    QDir pai(fi.absolutePath());
    const QString prefixo = kPrefixoTemporario + fi.fileName() + QLatin1Char('.');
    const QStringList restos = pai.entryList({prefixo + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &nome : restos) {
        bool ok = false;
        // What follows the prefix must be a plain number. With DIR "demo", the pattern also
        // matches ".radiv-demo-demo.old.77", which belongs to a DIR named "demo.old"; "old.77"
        // does not convert, so that folder is left alone. Zero and negative values are dropped
        // because kill() takes them as process groups.
        const qint64 pid = nome.mid(prefixo.size()).toLongLong(&ok);
        if (!ok || pid <= 0)
            continue;
        // Signal 0 delivers nothing and only tests whether the process exists. Only ESRCH proves
        // it is gone: EPERM means it is alive under another user, and its folder may still be in
        // use.
        if (pid != ::getpid() && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            QDir(pai.filePath(nome)).removeRecursively();
    }
}

fb::ParametrosConexao parametros(const QString &arquivo)
{
    // Shared by creation, reading, the SIAPC run and the forced-write switch, so they all connect
    // with the same user, password and character set. Callers change the other fields on their own
    // copy.
    fb::ParametrosConexao p;
    p.banco = arquivo;
    p.usuario = UsuarioBanco();
    p.senha = SenhaBanco();
    p.charset = CharsetBanco();
    return p;
}

void escreveTexto(const QString &caminho, const QString &texto)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(texto.toUtf8()) < 0 || !f.flush())
        throw ErroDemo(QStringLiteral("Não foi possível gravar %1: %2").arg(caminho, TextoErroArquivo(f)));
}

// A quiet face for the previous year's SIAPC run: it records what the run says and lets
// an interruption through as "Cancelar".
class PainelDemo : public PainelExportacao {
public:
    explicit PainelDemo(const std::function<bool()> &interrompida) : m_interrompida(interrompida) {}
    void AtualizaStatus(const QString &arquivo, EstadoArquivo estado) override
    {
        // Reports with the state Gerando are ignored, and any other state appends the file's name.
        // The list ends up in ResultadoDemo::geradosAnterior.
        if (estado != EstadoArquivo::Gerando)
            concluidos.append(arquivo);
    }
    void TituloArquivo(const QString &) override {}
    void ProgressoArquivo(qint64, qint64) override {}
    void ProgressoGeral(int, int) override {}
    RespostaMensagem Mensagem(const QString &, const QString &texto, IconeMensagem, BotoesMensagem botoes) override
    {
        // Nobody is there to answer, so the reply comes at once: Sim to a yes/no question, Ok to
        // anything else. The texts are kept because CriaInstalacaoDemo joins them into its error
        // when the run does not succeed.
        mensagens.append(texto);
        return botoes == BotoesMensagem::SimNao ? RespostaMensagem::Sim : RespostaMensagem::Ok;
    }
    // The function is tested first because calling an empty std::function throws
    // std::bad_function_call.
    bool CancelamentoPedido() const override { return m_interrompida && m_interrompida(); }

    QStringList concluidos;
    QStringList mensagens;

private:
    std::function<bool()> m_interrompida;
};

} // namespace


QString ValidaAno(const QString &texto, int *ano)
{
    static const QRegularExpression quatro(QStringLiteral("^[0-9]{4}$"));
    const QString t = texto.trimmed();
    // The pattern is tested first, so toInt() only sees four digits and cannot fail or overflow. "
    // 2026 " passes after trimming, while "1900" and "26" are refused. On refusal `ano` is left
    // untouched.
    if (!quatro.match(t).hasMatch() || t.toInt() < 1901)
        return QStringLiteral("O ano deve ter quatro dígitos (por exemplo 2026): %1").arg(texto);
    if (ano)
        *ano = t.toInt();
    return QString();
}

QString ValidaEscala(const QString &texto, int *escala)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    // A number too large for an int also clears `ok`, so "99999999999" gets this message and not
    // the one about the maximum. 1000 itself is accepted.
    if (!ok || n <= 0)
        return QStringLiteral("A escala deve ser um número inteiro maior que zero: %1").arg(texto);
    if (n > 1000)
        return QStringLiteral("A escala máxima é 1000: %1").arg(texto);
    if (escala)
        *escala = n;
    return QString();
}

// The checks go from the cheapest to those that touch the disk. This one is not read-only: it may
// create DIR's parents, and it makes and removes probe files.
QString ValidaPasta(const QString &pasta)
{
    if (pasta.trimmed().isEmpty())
        return QStringLiteral("Informe a pasta da instalação de demonstração.");
    const QString alvo = absoluta(pasta);
    const QFileInfo fi(alvo);
    if (fi.exists() && !fi.isDir())
        return QStringLiteral("O caminho já existe e não é uma pasta: %1").arg(alvo);
    // Hidden and system entries count too, since rename() refuses to replace a folder that holds
    // even a single dot file.
    if (fi.isDir() && !QDir(alvo).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        return QStringLiteral("A pasta já existe e não está vazia: %1").arg(alvo);
    const QString pai = fi.absolutePath();
    // The missing parents are created here because a probe can only be made in a folder that
    // exists; mkpath also succeeds when they are already there.
    if (!QDir().mkpath(pai) || !podeGravarEm(pai))
        return QStringLiteral("Sem permissão para gravar a pasta %1 (não é possível criar arquivos em %2).")
            .arg(alvo, pai);
    if (fi.isDir() && !podeGravarEm(alvo))
        return QStringLiteral("Sem permissão para gravar na pasta: %1").arg(alvo);
    return QString();
}

int EscalaAnterior(int escala)
{
    // Scale 9 stays 9, 10 to 43 give 10, 100 gives 25 and 1000 gives 250. Without the floor of 10,
    // scale 10 would drop to 2, below what scale 9 gets.
    return escala < 10 ? escala : qMax(10, escala / 4);
}

namespace {
// The database of a year, created and filled; returns the rows per table.
// `encerramento`: last year's closing to open the books with (none: a first year), and
// on return this year's.
QList<QPair<QString, qint64>> criaBanco(const QString &arquivo, int ano, int escala,
                                        const std::function<void()> &verifica,
                                        std::unique_ptr<GeradorDemo::Encerramento> &encerramento)
{
    // Loaded without waiting for the disk at every page, with a large page cache; the
    // forced writes come back on when the installation is complete (gravacaoSegura).
    fb::ParametrosConexao p = parametros(arquivo);
    p.gravacaoForcada = 0;
    p.paginasCache = 20000;
    fb::Conexao con;
    con.criaBanco(p);
    CriaEsquema(con);
    GeradorDemo gerador(con, ano, escala, verifica);
    if (encerramento)
        gerador.AbreCom(std::move(*encerramento));
    gerador.Gera();
    encerramento = std::make_unique<GeradorDemo::Encerramento>(gerador.Encerra());
    con.fecha();
    return gerador.Contagens();
}

// The database as users will have it: every write on the disk before a commit returns.
void gravacaoSegura(const QString &arquivo)
{
    fb::ParametrosConexao p = parametros(arquivo);
    p.gravacaoForcada = 1;
    fb::Conexao con;
    // Opening with the flag set is the whole job, with no statement to run: Firebird keeps the
    // forced-writes setting in the database file, so it outlasts this connection.
    con.abre(p);
    con.fecha();
}

// An entity as the header of its files names it.
void leEntidade(const QString &arquivo, int empresa, QString &cnpj, QString &nome)
{
    fb::Conexao con;
    con.abre(parametros(arquivo));
    fb::Consulta q(con);
    q.abre(QStringLiteral("select NOME, REPLACE(REPLACE(REPLACE(CGC,'.',''),'-',''),'/','') CNPJ from TABEMPRESA "
                          "where EMPRESA = ?"),
           {empresa});
    cnpj = q.texto(QStringLiteral("CNPJ"));
    nome = q.texto(QStringLiteral("NOME"));
    q.fecha();
    con.fecha();
}

// A file of the court's layout without records: the header of the sixth bimester of
// `ano` and the trailer, as every writer makes it when it has nothing to write.
void gravaArquivoVazio(const QString &caminho, const QString &cnpj, const QString &nome, int ano)
{
    ArquivoSiapc f(caminho);
    // CriaInstalacaoDemo passes the year before the previous one: for a demo of 2026 the header
    // says 2024 and 31.12.2024. The zero in the trailer is the record count.
    f.escreveLinha(CabecalhoSiapc(cnpj, QString::number(ano), QStringLiteral("31.12.%1").arg(ano), nome));
    f.escreveFinalizador(0);
    f.fecha();
}

// The installation's settings (Zelt.ini) and the demo year's export folders
// (TCERSPARAM.ini), written in `t` with DIR's final path `pasta`.
void gravaConfiguracoes(const QDir &t, const QString &pasta, int ano, const QString &arqAno)
{
    // The paths are built from `pasta` and not from `t`, because the working folder's name is gone
    // after the rename.
    const QString base = pasta + QLatin1Char('/');
    // The year is filled in first and the path last, so a percent sequence inside the path is not
    // taken for a place marker.
    escreveTexto(t.filePath(QStringLiteral("Zelt.ini")),
                 QStringLiteral("; Instalação de demonstração do RAD-IV (radiv-cli demo).\n"
                                "; Um só arquivo serve de Zelt.ini da pasta do programa e de zelt.ini principal.\n"
                                "[ZELT]\n"
                                "ano=%1\n"
                                "Servidor=\n"
                                "SO_Servidor=LINUX\n"
                                "Caminho_Base_Dados=%2\n"
                                "Diretorio_Servidor=\n"
                                "DLL=\n"
                                "TERMINAL_SERVICES=N\n")
                     .arg(ano)
                     .arg(base));
    // A single arg() replaces all three %1 marks. For /srv/demo, CAMINHO becomes
    // /srv/demo/saida/siapc/. The ARQ folder must already exist, since QFile does not create
    // folders.
    escreveTexto(t.filePath(arqAno + QStringLiteral("/TCERSPARAM.ini")),
                 QStringLiteral("[TCERS]\n"
                                "CAMINHO=%1saida/siapc/\n"
                                "CAMINHO_ANT=%1anterior/\n"
                                "GERAPADPOR=ENTIDADE\n"
                                "CAMINHOLC=%1saida/licitacon/\n")
                     .arg(base));
}
} // namespace

ResultadoDemo CriaInstalacaoDemo(const OpcoesDemo &o, const std::function<void(const QString &)> &progresso,
                                 const std::function<bool()> &interrompida)
{
    auto informa = [&](const QString &t) {
        if (progresso)
            progresso(t);
    };
    if (const QString e = ValidaAno(QString::number(o.ano), nullptr); !e.isEmpty())
        throw ErroDemo(e);
    if (const QString e = ValidaEscala(QString::number(o.escala), nullptr); !e.isEmpty())
        throw ErroDemo(e);
    if (const QString e = ValidaPasta(o.pasta); !e.isEmpty())
        throw ErroDemo(e);
    const auto verifica = [&] {
        if (interrompida && interrompida())
            throw ErroDemo(QStringLiteral("Criação da instalação de demonstração interrompida."), true);
    };

    ResultadoDemo res;
    res.pasta = absoluta(o.pasta);
    limpaRestosDeCriacoes(res.pasta);
    const QString tmp = temporarioDe(res.pasta);
    QDir(tmp).removeRecursively();
    if (!QDir().mkpath(tmp))
        throw ErroDemo(QStringLiteral("Não foi possível criar a pasta de trabalho %1.").arg(tmp));

    const int ano = o.ano, anterior = o.ano - 1;
    const QString arqAno = QStringLiteral("ARQ%1").arg(ano), arqAnterior = QStringLiteral("ARQ%1").arg(anterior);
    const QString bancoAno = QStringLiteral("%1/ZELT%2.FDB").arg(arqAno).arg(ano);
    const QString bancoAnterior = QStringLiteral("%1/ZELT%2.FDB").arg(arqAnterior).arg(anterior);
    const QString primeiroAno = arqAnterior + QStringLiteral("/anterior");
    QDir t(tmp);
    try {
        for (const QString &p : {arqAno, arqAnterior, primeiroAno, QStringLiteral("anterior"),
                                 QStringLiteral("saida/siapc"), QStringLiteral("saida/licitacon")})
            if (!t.mkpath(p))
                throw ErroDemo(QStringLiteral("Não foi possível criar a pasta %1.").arg(t.filePath(p)));

        informa(QStringLiteral("Banco de dados de %1 (escala %2)...").arg(anterior).arg(EscalaAnterior(o.escala)));
        // The demo year's books open with the previous year's December closing.
        std::unique_ptr<GeradorDemo::Encerramento> encerramento;
        res.linhasAnterior = criaBanco(t.filePath(bancoAnterior), anterior, EscalaAnterior(o.escala), verifica, encerramento);
        informa(QStringLiteral("Banco de dados de %1 (escala %2)...").arg(ano).arg(o.escala));
        res.linhasAno = criaBanco(t.filePath(bancoAno), ano, o.escala, verifica, encerramento);

        // The previous year's December files of the city hall (anterior/), of the chamber
        // (anterior-2/) and of the consolidated group (anterior-grupo/), each this program's
        // SIAPC run on that year's database. A run reads only the files of its own entity or
        // group, so each has its folder (the group's headers carry the city hall's CNPJ).
        // Each run's own previous-year folder is that of a body in its first year on the
        // system.
        informa(QStringLiteral("Arquivos do SIAPC de dezembro de %1 (pasta anterior)...").arg(anterior));
        const struct {
            int empresa; // the entity, or the one whose CNPJ the group's headers carry
            int grupo;   // 0: an entity's run
            QString pasta;
        } dezembros[] = {{GeradorDemo::Prefeitura, 0, QStringLiteral("anterior")},
                         {GeradorDemo::Camara, 0, QStringLiteral("anterior-%1").arg(GeradorDemo::Camara)},
                         {GeradorDemo::Prefeitura, GeradorDemo::GrupoConsolidado, QStringLiteral("anterior-grupo")}};
        for (const auto &d : dezembros) {
            const QString primeiro = arqAnterior + QLatin1Char('/') + d.pasta;
            if (!t.mkpath(primeiro) || !t.mkpath(d.pasta))
                throw ErroDemo(QStringLiteral("Não foi possível criar a pasta %1.").arg(t.filePath(d.pasta)));
            QString cnpj, nome;
            leEntidade(t.filePath(bancoAnterior), d.empresa, cnpj, nome);
            for (const QString &arquivo : NomesArquivosSiapc())
                gravaArquivoVazio(t.filePath(primeiro + QLatin1Char('/') + arquivo), cnpj, nome, anterior - 1);
            PainelDemo painel(interrompida);
            GeraArquivoTXT run(painel, parametros(t.filePath(bancoAnterior)));
            EscolhasSiapc escolhas;
            escolhas.Bimestre = 6;
            escolhas.PorGrupo = d.grupo != 0;
            if (escolhas.PorGrupo)
                escolhas.Grupo = QString::number(d.grupo);
            else
                escolhas.Empresa = QString::number(d.empresa);
            escolhas.Caminho = t.filePath(d.pasta);
            escolhas.CaminhoAnt = t.filePath(primeiro);
            const ResultadoExportacao r = run.Executa(escolhas);
            if (r == ResultadoExportacao::Cancelado && interrompida && interrompida())
                throw ErroDemo(QStringLiteral("Criação da instalação de demonstração interrompida."), true);
            if (r != ResultadoExportacao::Sucesso)
                throw ErroDemo(QStringLiteral("A geração do SIAPC de dezembro de %1 não terminou: %2")
                                   .arg(anterior)
                                   .arg(painel.mensagens.join(QStringLiteral(" / "))));
            if (d.empresa == GeradorDemo::Prefeitura && d.grupo == 0)
                res.geradosAnterior = painel.concluidos;
        }
        // The settings, with DIR's final path.
        gravaConfiguracoes(t, res.pasta, ano, arqAno);
        gravacaoSegura(t.filePath(bancoAnterior));
        gravacaoSegura(t.filePath(bancoAno));
        res.bytesBanco = QFileInfo(t.filePath(bancoAno)).size();
        res.bytesBancoAnterior = QFileInfo(t.filePath(bancoAnterior)).size();
        verifica();

        // The last step: DIR appears whole or not at all (an empty DIR is replaced).
        if (::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(res.pasta).constData()) != 0)
            throw ErroDemo(QStringLiteral("Não foi possível criar a pasta %1: %2")
                               .arg(res.pasta, TraduzErroSistema(QString::fromLocal8Bit(std::strerror(errno)))));
    } catch (const fb::ErroBanco &e) {
        QDir(tmp).removeRecursively();
        throw ErroDemo(QStringLiteral("Erro no banco de dados ao criar a demonstração: %1")
                           .arg(TextoErroBancoPortugues(e.mensagem(), e.codigos())));
    } catch (const ErroDemo &) {
        QDir(tmp).removeRecursively();
        throw;
    } catch (const std::exception &e) {
        QDir(tmp).removeRecursively();
        throw ErroDemo(QStringLiteral("Erro ao criar a demonstração: %1").arg(QString::fromLocal8Bit(e.what())));
    }
    informa(QStringLiteral("Instalação de demonstração criada em %1").arg(res.pasta));
    return res;
}

} // namespace demo
