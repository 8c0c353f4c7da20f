// radiv-cli: the court files and the demo from the command line.
#include "Comandos.h"
#include "LinhaComando.h"
#include "texto/configuracao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <csignal>
#include <cstdio>

QList<ComandoCli> &ComandosCli()
{
    // The RegistroComando objects of other source files are built before main, in an order the
    // language leaves open between files. A static inside the function is created at the first
    // call, so the list exists whichever command registers first.
    static QList<ComandoCli> lista;
    return lista;
}

void SaidaCli(const QString &texto)
{
    std::fputs(texto.toUtf8().constData(), stdout);
    std::fputs("\n", stdout);
    std::fflush(stdout);
}

void ErroCli(const QString &texto)
{
    std::fputs(texto.toUtf8().constData(), stderr);
    std::fputs("\n", stderr);
    std::fflush(stderr);
}

namespace {
void mostraAjuda()
{
    QString t = QStringLiteral(
        "radiv-cli " RADIV_VERSAO " - arquivos do TCE-RS (SIAPC/PAD e LICITACON)\n\n"
        "Uso: radiv-cli [--instalacao PASTA] COMANDO [argumentos]\n"
        "     radiv-cli COMANDO --help   (o uso, as opções e os códigos de saída do comando)\n\n"
        "  --instalacao PASTA  pasta da instalação (onde está o Zelt.ini);\n"
        "                      padrão: a da variável RADIV_INSTALACAO,\n"
        "                      senão a pasta do próprio radiv-cli\n"
        "  --help              esta ajuda\n"
        "  --version           a versão\n\n"
        "Comandos:\n");
    for (const ComandoCli &c : ComandosCli())
        t += QStringLiteral("  %1\n      %2\n").arg(c.uso, c.resumo);
    SaidaCli(t);
}
} // namespace

int main(int argc, char **argv)
{
    // A reader of the lines that goes away (`| head -1`) must not end a run half way, its
    // earlier files already removed: the lines are lost, the files are written.
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication app(argc, argv);
    // The options before the command are the program's; the command's name and what
    // follows it are the command's.
    const AjudaComando global{
        QString(), QString(), {},
        {{"instalacao", "PASTA", "", "uma pasta"}, {"version", nullptr, ""}}, {}};
    LinhaComando linha(global, QCommandLineParser::ParseAsPositionalArguments);
    int codigo = 0;
    if (!linha.le(app.arguments().mid(1), codigo, mostraAjuda))
        return codigo;
    if (linha.tem("version")) {
        SaidaCli(QStringLiteral("radiv-cli " RADIV_VERSAO));
        return 0;
    }
    if (linha.tem("instalacao")) {
        const QString pasta = linha.valor("instalacao");
        if (!QFileInfo(pasta).isDir()) {
            ErroCli(QStringLiteral("A pasta da instalação não existe: %1").arg(pasta));
            return 2;
        }
        DefinePastaPrograma(QDir(pasta).absolutePath());
    } else if (const QString doAmbiente = LeVariavelAmbiente(QStringLiteral("RADIV_INSTALACAO"));
               !doAmbiente.isEmpty()) {
        // Without --instalacao, the environment's installation, then the executable's folder.
        // A command that needs the installation says so when it has no Zelt.ini.
        DefinePastaPrograma(QDir(doAmbiente).absolutePath());
    }
    QStringList args = linha.posicionais();
    if (args.isEmpty()) {
        mostraAjuda();
        return 2;
    }
    const QString nome = args.takeFirst();
    for (const ComandoCli &c : ComandosCli())
        if (c.nome == nome)
            return c.executa(args);
    ErroCli(QStringLiteral("Comando desconhecido: %1 (veja radiv-cli --help)").arg(nome));
    return 2;
}
