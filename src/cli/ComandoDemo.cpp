// radiv-cli demo DIR [--ano AAAA] [--escala N]: the demo installation (two years of a
// municipality's accounting, the previous year's December SIAPC files, the settings), to
// try every export and the windows on, and the benchmark data (--escala 100).
#include "Comandos.h"
#include "texto/FormatosExibicao.h"
#include "LinhaComando.h"
#include "demo/InstalacaoDemo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <csignal>

namespace {

// executa builds its LinhaComando from this table and asks for "ano" and "escala" by name, so
// renaming an option here means renaming it there too. The status codes listed at the end repeat
// what executa returns and have to change with it.
const AjudaComando kAjuda{
    QStringLiteral("demo PASTA [--ano AAAA] [--escala N]"),
    QStringLiteral("Cria em PASTA (que não deve existir, ou deve estar vazia) uma instalação de demonstração: o\n"
                   "Zelt.ini, os bancos de dados do exercício e do anterior, os arquivos do SIAPC de dezembro do\n"
                   "ano anterior e as pastas de saída. Ao terminar, imprime os comandos que exportam e abrem as\n"
                   "janelas nela."),
    {{QStringLiteral("PASTA"), QStringLiteral("a pasta da instalação de demonstração")}},
    {
        {"ano", "AAAA", "o exercício (padrão 2026); o anterior também é criado"},
        {"escala", "N", "multiplica o movimento (100: uma capital)"},
    },
    {
        {0, QStringLiteral("instalação criada")},
        {2, QStringLiteral("argumentos inválidos: pasta que falta, existe com arquivos ou não se grava, ano ou\n"
                           "       escala inválidos, opção desconhecida, sem valor ou repetida")},
        {4, QStringLiteral("outra falha (banco de dados, arquivo); nada fica para trás")},
        {130, QStringLiteral("interrompida por Ctrl-C, SIGTERM ou SIGHUP; nada fica para trás")},
    },
};

// Written by the signal handler and read through the callback that the creation polls. A volatile
// sig_atomic_t is a type a handler may store to without a race against the code it interrupts.
volatile std::sig_atomic_t g_interrompida = 0;

extern "C" void pedeInterrupcao(int)
{
    // Storing a flag is all that is done here, because allocating, printing or removing files is
    // not allowed inside a signal handler. The signal's number is dropped, so SIGTERM and SIGHUP
    // end with 130 just as Ctrl-C does.
    g_interrompida = 1;
}

// Ctrl-C (or a termination) stops the creation at the next check; the half-made
// installation is removed before the program ends.
class GuardaSinais {
public:
    GuardaSinais()
    {
        // Cleared before the handlers go in; the other way round, a signal arriving between the
        // two steps would be forgotten.
        g_interrompida = 0;
        for (int i = 0; i < 3; ++i)
            m_antes[i] = std::signal(kSinais[i], pedeInterrupcao);
    }
    ~GuardaSinais()
    {
        // Runs on each way out of executa once the guard exists, the returns inside the catch
        // included, and gives the three signals back the handling they had before.
        for (int i = 0; i < 3; ++i)
            std::signal(kSinais[i], m_antes[i]);
    }

private:
    // The position in this array is also the position in m_antes, which is how each signal gets
    // its own former handler back.
    static constexpr int kSinais[3] = {SIGINT, SIGTERM, SIGHUP};
    void (*m_antes[3])(int) = {};
};

qint64 linhas(const QList<QPair<QString, qint64>> &l, const char *tabela)
{
    // The first pair with the table's name wins. A table that is not in the list counts as 0, so
    // the summary still prints.
    for (const auto &p : l)
        if (p.first == QLatin1String(tabela))
            return p.second;
    return 0;
}

// A word as the shell reads it back: quoted when it holds anything but safe characters.
QString paraShell(const QString &palavra)
{
    // The plus sign makes an empty word fail the match, so it comes out as '' and is not lost from
    // the command line.
    static const QRegularExpression segura(QStringLiteral("^[A-Za-z0-9_./,:=+@%-]+$"));
    if (segura.match(palavra).hasMatch())
        return palavra;
    // A single quote cannot appear inside single quotes, so each one closes the string, adds an
    // escaped quote and opens it again: d'agua becomes 'd'\''agua'.
    return QLatin1Char('\'') + QString(palavra).replace(QLatin1Char('\''), QStringLiteral("'\\''")) + QLatin1Char('\'');
}

// The two programs as this one was started, so the printed commands work when copied into
// the same shell: "radiv-cli" from the PATH, "build/src/cli/radiv-cli" from the project
// folder. The windows' program is beside it (installed) or in the build tree's janelas/.
std::pair<QString, QString> programas()
{
    const QString chamado = QCoreApplication::arguments().value(0);
    const QFileInfo cli(QCoreApplication::applicationFilePath());
    QString radiv = cli.dir().filePath(QStringLiteral("radiv"));
    const QString construido = QDir::cleanPath(cli.dir().filePath(QStringLiteral("../janelas/radiv")));
    // The program beside this one is preferred. The build tree's path replaces it only when the
    // first is not executable and the second is.
    if (!QFileInfo(radiv).isExecutable() && QFileInfo(construido).isExecutable())
        radiv = construido;
    // A name typed without a slash was found through the PATH, so the short names work again. The
    // windows' program is shortened only when it is the one beside this program; from elsewhere it
    // keeps its full path.
    if (!chamado.contains(QLatin1Char('/')))
        return {QStringLiteral("radiv-cli"), radiv == cli.dir().filePath(QStringLiteral("radiv")) ? QStringLiteral("radiv") : radiv};
    if (QFileInfo(chamado).isRelative()) {
        QString relativo = QDir::current().relativeFilePath(radiv);
        // The shell looks up a name without a slash in the PATH, not in the current folder.
        // Started as ./radiv-cli, the relative path is just "radiv" and has to become "./radiv".
        if (!relativo.contains(QLatin1Char('/')))
            relativo.prepend(QStringLiteral("./"));
        return {chamado, relativo};
    }
    return {chamado, radiv};
}

int executa(const QStringList &args)
{
    LinhaComando linha(kAjuda);
    int codigo = 0;
    if (!linha.le(args, codigo))
        return codigo;
    demo::OpcoesDemo o;
    // Each validator returns an error text, empty when the value is good, and stores the value
    // through the pointer. An option that was not given leaves the default of OpcoesDemo in place.
    for (const char *nome : {"ano", "escala"}) {
        if (!linha.tem(nome))
            continue;
        const QString erro = QLatin1String(nome) == QLatin1String("ano") ? demo::ValidaAno(linha.valor(nome), &o.ano)
                                                                          : demo::ValidaEscala(linha.valor(nome), &o.escala);
        if (!erro.isEmpty()) {
            ErroCli(erro);
            return 2;
        }
    }
    const QStringList posicionais = linha.posicionais();
    if (posicionais.size() > 1)
        return ErroUso(QStringLiteral("demo"), QStringLiteral("Argumentos demais: %1.").arg(posicionais.mid(1).join(QLatin1Char(' '))));
    if (posicionais.isEmpty() || posicionais.first().isEmpty())
        return ErroUso(QStringLiteral("demo"), QStringLiteral("Falta a pasta da instalação de demonstração."));
    const QString pasta = posicionais.first();
    o.pasta = pasta;
    if (const QString erro = demo::ValidaPasta(pasta); !erro.isEmpty()) {
        ErroCli(erro);
        return 2;
    }

    // Declared outside the try so that it covers the whole creation. A signal that comes after the
    // creation has returned only sets the flag, which is not read again, so a finished
    // installation still ends with 0.
    GuardaSinais sinais;
    demo::ResultadoDemo r;
    try {
        r = demo::CriaInstalacaoDemo(o, [](const QString &t) { SaidaCli(t); }, [] { return g_interrompida != 0; });
    } catch (const demo::ErroDemo &e) {
        ErroCli(e.mensagem());
        return e.interrompida() ? 130 : 4;
    }

    const QString d = r.pasta;
    // The single arg calls replace both %1 and then %2, and the last call fills %3 to %9 in one
    // pass, so a percent sign in the folder's name is not taken for a placeholder. For 2026 the
    // path ends in ARQ2026/ZELT2026.FDB.
    SaidaCli(QStringLiteral("\nExercício %1 (escala %2): %3/ARQ%1/ZELT%1.FDB, %4 - %5 empenhos, %6 liquidações, "
                            "%7 pagamentos, %8 códigos de receita, %9 itens de licitação")
                 .arg(o.ano)
                 .arg(o.escala)
                 .arg(d, FormataMegabytes(r.bytesBanco), FormataNumero(linhas(r.linhasAno, "DESPES")),
                      FormataNumero(linhas(r.linhasAno, "DESLIQ")), FormataNumero(linhas(r.linhasAno, "RATEIO_PAGAMENTO")),
                      FormataNumero(linhas(r.linhasAno, "RECTAB")), FormataNumero(linhas(r.linhasAno, "CADPROLIC"))));
    SaidaCli(QStringLiteral("Exercício %1: %2/ARQ%1/ZELT%1.FDB, %3").arg(o.ano - 1).arg(d, FormataMegabytes(r.bytesBancoAnterior)));
    SaidaCli(QStringLiteral("Arquivos do SIAPC de dezembro de %1 em %2/anterior/ (%3 gerados pela exportação; "
                            "os da Câmara em %2/anterior-2/ e os do grupo 1 em %2/anterior-grupo/)")
                 .arg(o.ano - 1)
                 .arg(d)
                 .arg(r.geradosAnterior.size()));
    const auto [cli, radiv] = programas();
    const QString q = paraShell(d);
    // The placeholders are not in reading order: %6 is the windows' program and %7 the previous
    // year's folder for the group. Each path is quoted after its subfolder is joined, so /tmp/a b
    // gives '/tmp/a b/saida/siapc' as a single word.
    SaidaCli(QStringLiteral(
                 "Entidades: 1 Prefeitura (tipo 1), 2 Câmara (tipo 2), 3 Fundo de Previdência; grupo 1 Consolidado.\n\n"
                 "Para exportar:\n"
                 "  %1 --instalacao %2 siapc --bimestre 1 --entidade 1 --saida %3 --anterior %4\n"
                 "  %1 --instalacao %2 siapc --bimestre 1 --grupo 1 --saida %3 --anterior %7\n"
                 "  %1 --instalacao %2 licitacon --entidade 1 --saida %5\n"
                 "Para abrir as janelas:\n"
                 "  %6 --instalacao %2")
                 .arg(paraShell(cli), q, paraShell(d + QStringLiteral("/saida/siapc")),
                      paraShell(d + QStringLiteral("/anterior")), paraShell(d + QStringLiteral("/saida/licitacon")),
                      paraShell(radiv), paraShell(d + QStringLiteral("/anterior-grupo"))));
    return 0;
}

// Constructed before main, which is how the command becomes known without a call by name. It reads
// kAjuda.uso, so it must stay below kAjuda: objects of one source file are initialized in the
// order they are defined.
const RegistroComando registro({
    QStringLiteral("demo"),
    kAjuda.uso,
    QStringLiteral("cria uma instalação de demonstração (dois exercícios de um município, arquivos de dezembro do ano "
                   "anterior); --escala multiplica o movimento (100: uma capital)"),
    executa,
});

} // namespace
