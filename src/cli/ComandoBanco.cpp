// radiv-cli banco criar ARQUIVO.FDB: an empty accounting database with the whole schema,
// owned by the configured database user, at the schema script the program requires.
#include "banco/TrataErros.h"
#include "banco/BaseDados.h"
#include "banco/Esquema.h"
#include "Comandos.h"
#include "LinhaComando.h"
#include "texto/configuracao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <unistd.h>

namespace {

const AjudaComando kAjuda{
    QStringLiteral("banco criar ARQUIVO.FDB"),
    QStringLiteral("Cria um banco de dados contábil vazio, com todo o esquema (embutido no programa), pertencente\n"
                   "ao usuário de banco configurado. Recusa um arquivo que já existe; uma criação que falha ou é\n"
                   "interrompida não deixa arquivo."),
    {{QStringLiteral("ARQUIVO.FDB"), QStringLiteral("o banco de dados a criar")}},
    {},
    {
        {0, QStringLiteral("banco de dados criado")},
        {2, QStringLiteral("argumentos inválidos: subcomando ou arquivo que falta, arquivo que já existe, pasta\n"
                           "       que não existe ou não aceita gravação, opção desconhecida")},
        {4, QStringLiteral("a criação falhou (nada fica para trás)")},
        {130, QStringLiteral("interrompida (128 mais o número do sinal: 130 Ctrl-C, 143 SIGTERM, 129 SIGHUP)")},
    },
};

// The database is built under a temporary name beside the target and renamed at the
// end, so the target never exists half made. A signal only asks the creation to stop:
// it stops between two steps, its connections closed, and the temporary file goes.
// Ending the process from the handler instead could leave the database engine's
// shared lock files held by a process that no longer exists, and every later use of
// the engine on the machine would wait for it.
volatile std::sig_atomic_t g_sinal = 0;

extern "C" void pedeFimCriacao(int sinal)
{
    g_sinal = sinal;
}

class GuardaInterrupcao {
public:
    GuardaInterrupcao()
    {
        g_sinal = 0;
        for (int s : {SIGINT, SIGTERM, SIGHUP})
            m_antes[indice(s)] = std::signal(s, pedeFimCriacao);
    }
    ~GuardaInterrupcao()
    {
        for (int s : {SIGINT, SIGTERM, SIGHUP})
            std::signal(s, m_antes[indice(s)]);
    }

private:
    static int indice(int s) { return s == SIGINT ? 0 : s == SIGTERM ? 1 : 2; }
    void (*m_antes[3])(int) = {};
};

// Whether a file can be made in the folder: the only sure test (root passes every
// permission check, and some file systems refuse what the bits allow).
bool podeGravarEm(const QString &pasta)
{
    QFile sonda(QDir(pasta).filePath(QStringLiteral(".radiv-sonda-%1").arg(::getpid())));
    if (!sonda.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    sonda.close();
    sonda.remove();
    return true;
}

int criaBanco(const QString &argumento)
{
    const QFileInfo alvo(QDir::current().absoluteFilePath(argumento));
    const QString arquivo = QDir::cleanPath(alvo.absoluteFilePath());
    const QString pasta = alvo.absolutePath();

    if (alvo.exists() || alvo.isSymLink()) {
        ErroCli(QStringLiteral("O arquivo já existe e não será sobrescrito: %1").arg(arquivo));
        return 2;
    }
    if (!QFileInfo(pasta).isDir()) {
        ErroCli(QStringLiteral("A pasta não existe: %1").arg(pasta));
        return 2;
    }
    if (!podeGravarEm(pasta)) {
        ErroCli(QStringLiteral("Sem permissão para gravar na pasta: %1").arg(pasta));
        return 2;
    }

    const QString temporario =
        QDir(pasta).filePath(QStringLiteral(".%1.%2.criando").arg(alvo.fileName()).arg(::getpid()));
    GuardaInterrupcao guarda;
    try {
        fb::ParametrosConexao p;
        p.banco = temporario;
        p.usuario = UsuarioBanco();
        p.senha = SenhaBanco();
        p.charset = CharsetBanco();
        CriaBancoComEsquema(p, [] { return g_sinal != 0; });
    } catch (const InterrupcaoCriacao &) {
        // below, as a signal that came after the last step
    } catch (const fb::ErroBanco &e) {
        QFile::remove(temporario);
        if (g_sinal)
            return 128 + g_sinal; // a call the signal cut short
        ErroCli(QStringLiteral("Não foi possível criar o banco de dados %1: %2")
                    .arg(arquivo, TextoErroBancoPortugues(e.mensagem(), e.codigos())));
        return 4;
    } catch (const std::exception &e) {
        QFile::remove(temporario);
        ErroCli(QStringLiteral("Não foi possível criar o banco de dados %1: %2")
                    .arg(arquivo, QString::fromLocal8Bit(e.what())));
        return 4;
    }
    if (g_sinal) {
        QFile::remove(temporario);
        return 128 + g_sinal;
    }
    // rename() refuses to replace: a file made meanwhile under the target name stays.
    if (!QFile::rename(temporario, arquivo)) {
        QFile::remove(temporario);
        ErroCli(QStringLiteral("Não foi possível criar o banco de dados %1: o arquivo apareceu durante a "
                               "criação ou a pasta não aceita a gravação.")
                    .arg(arquivo));
        return 4;
    }
    SaidaCli(QStringLiteral("Banco de dados criado: %1 (script %2)").arg(arquivo).arg(NroScriptEsquema));
    return 0;
}

int executa(const QStringList &args)
{
    LinhaComando linha(kAjuda);
    int codigo = 0;
    if (!linha.le(args, codigo))
        return codigo;
    const QStringList a = linha.posicionais();
    const QString banco = QStringLiteral("banco");
    if (a.isEmpty())
        return ErroUso(banco, QStringLiteral("Falta o subcomando: criar."));
    if (a.first() != QLatin1String("criar"))
        return ErroUso(banco, QStringLiteral("Subcomando desconhecido: %1.").arg(a.first()));
    if (a.size() < 2 || a.at(1).trimmed().isEmpty())
        return ErroUso(banco, QStringLiteral("Falta o arquivo do banco de dados."));
    if (a.size() > 2)
        return ErroUso(banco, QStringLiteral("Argumentos demais: %1.").arg(a.mid(2).join(QLatin1Char(' '))));
    return criaBanco(a.at(1));
}

const RegistroComando registro({
    QStringLiteral("banco"),
    kAjuda.uso,
    QStringLiteral("cria um banco de dados contábil vazio, com todo o esquema (script %1)").arg(NroScriptEsquema),
    executa,
});

} // namespace
