/*
 * Turns a command's AjudaComando into a parser, its help text and its error messages, so that the
 * three agree. A command builds a LinhaComando, calls le, and goes on to tem, valor and
 * posicionais only if le returned true; otherwise it returns the code le set. ErroUso gives usage
 * errors one form and exit code 2, and AplicaOpcaoInstalacao applies the installation folder
 * option for the commands that have it.
 */
#include "LinhaComando.h"

#include "Comandos.h"
#include <QFileInfo>
#include <QDir>
#include "texto/configuracao.h"

namespace {
const OpcaoCli kAjudaOpcao{"help", nullptr, "mostra esta ajuda"};

// The command's name in its usage: "banco criar ARQUIVO.FDB" -> "banco".
QString nomeComando(const QString &uso)
{
    // A usage that starts with an option or a bracket has no lower-case first letter and gives an
    // empty name, which makes ErroUso point to the general help.
    const QString nome = uso.section(QLatin1Char(' '), 0, 0);
    return nome.isEmpty() || !nome.at(0).isLower() ? QString() : nome;
}
} // namespace

LinhaComando::LinhaComando(const AjudaComando &ajuda, QCommandLineParser::OptionsAfterPositionalArgumentsMode apos)
    : m_ajuda(ajuda), m_apos(apos)
{
    // Added to the member copy before the loop, so that help is parsed, listed by Ajuda and found
    // by opcao like the command's own options.
    m_ajuda.opcoes.append(kAjudaOpcao);
    m_parser.setOptionsAfterPositionalArgumentsMode(apos);
    for (const OpcaoCli &o : std::as_const(m_ajuda.opcoes)) {
        QCommandLineOption opcao(QString::fromLatin1(o.nome), QString::fromUtf8(o.descricao));
        // Without a value name, QCommandLineParser treats the option as a flag.
        if (o.valor)
            opcao.setValueName(QString::fromLatin1(o.valor));
        m_parser.addOption(opcao);
    }
}

// The pointer leads into m_ajuda.opcoes and holds only while that list is unchanged; nullptr means
// an unknown name.
const OpcaoCli *LinhaComando::opcao(const QString &nome) const
{
    for (const OpcaoCli &o : m_ajuda.opcoes)
        if (nome == QLatin1String(o.nome))
            return &o;
    return nullptr;
}

// QCommandLineParser's own texts are English: the argument it stopped at, found again
// by the same rules, gets a message of ours.
QString LinhaComando::erroDeLeitura(const QStringList &args) const
{
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == QLatin1String("--"))
            break;
        // A lone "-" counts as a positional argument. In the mode where options end at the first
        // positional, nothing after it can be the cause.
        if (!a.startsWith(QLatin1Char('-')) || a == QLatin1String("-")) {
            if (m_apos == QCommandLineParser::ParseAsPositionalArguments)
                break;
            continue;
        }
        const bool longa = a.startsWith(QLatin1String("--"));
        const qsizetype igual = a.indexOf(QLatin1Char('='));
        // For "--fim=01/02/2024" the sign is at 5, so 3 characters are taken from position 2:
        // "fim". Without a sign, -1 takes the rest.
        const QString nome = a.mid(longa ? 2 : 1, igual < 0 ? -1 : igual - (longa ? 2 : 1));
        const OpcaoCli *o = longa ? opcao(nome) : nullptr;
        // No command option has a one-letter name, so anything with a single dash is reported as
        // unknown.
        if (!o)
            return QStringLiteral("Opção desconhecida: %1").arg(igual < 0 ? a : a.left(igual));
        // The increment also steps over the value, so a value that starts with a dash is not
        // examined as an option. It happens only when the value is not joined by "=".
        if (o->valor && igual < 0 && ++i >= args.size())
            return QStringLiteral("A opção %1 precisa de %2.").arg(a, QString::fromUtf8(o->falta));
        if (!o->valor && igual >= 0)
            return QStringLiteral("A opção --%1 não leva valor: %2").arg(nome, a);
    }
    // Reached when the walk finds no cause; the parser's own text is better than none.
    return QStringLiteral("Argumentos inválidos: %1").arg(m_parser.errorText());
}

// Returns true when the command should go on. On false, codigo holds the exit code: 2 after an
// error, 0 after help. A given ajuda function replaces the standard help text.
bool LinhaComando::le(const QStringList &args, int &codigo, const std::function<void()> &ajuda)
{
    const QString comando = nomeComando(m_ajuda.uso);
    // parse expects the program name as the first word and skips it; args starts after the command
    // name.
    if (!m_parser.parse(QStringList{QStringLiteral("radiv-cli")} + args)) {
        codigo = ErroUso(comando, erroDeLeitura(args));
        return false;
    }
    // Comes before the check for repeats, and before the command's own checks, so --help works
    // with required options absent.
    if (m_parser.isSet(QStringLiteral("help"))) {
        if (ajuda)
            ajuda();
        else
            SaidaCli(Ajuda());
        codigo = 0;
        return false;
    }
    // Only options with a value are refused when repeated, since value() would silently keep the
    // last one; a repeated flag changes nothing.
    for (const OpcaoCli &o : std::as_const(m_ajuda.opcoes))
        if (o.valor && m_parser.values(QString::fromLatin1(o.nome)).size() > 1) {
            codigo = ErroUso(comando, QStringLiteral("A opção --%1 foi informada mais de uma vez.").arg(QLatin1String(o.nome)));
            return false;
        }
    return true;
}

bool LinhaComando::tem(const char *nome) const
{
    return m_parser.isSet(QString::fromLatin1(nome));
}

QString LinhaComando::valor(const char *nome) const
{
    return m_parser.value(QString::fromLatin1(nome));
}

QStringList LinhaComando::posicionais() const
{
    return m_parser.positionalArguments();
}

QString LinhaComando::Ajuda() const
{
    // Texts start at column 24. "  --siapc" has 9 characters and is padded; a left part of 24 or
    // more puts its text on the next line, at the same column.
    const auto coluna = [](QString t, const QString &texto) {
        t = QStringLiteral("  ") + t;
        if (t.size() < 24)
            return t.leftJustified(24) + texto;
        return t + QStringLiteral("\n") + QString(24, QLatin1Char(' ')) + texto;
    };
    QString t = QStringLiteral("Uso: radiv-cli %1\n\n%2\n").arg(m_ajuda.uso, m_ajuda.descricao);
    if (!m_ajuda.argumentos.isEmpty()) {
        t += QStringLiteral("\nArgumentos:\n");
        for (const auto &[nome, texto] : m_ajuda.argumentos)
            t += coluna(nome, texto) + QLatin1Char('\n');
    }
    t += QStringLiteral("\nOpções:\n");
    for (const OpcaoCli &o : m_ajuda.opcoes)
        t += coluna(QStringLiteral("--%1%2").arg(QLatin1String(o.nome),
                                                 o.valor ? QLatin1Char(' ') + QLatin1String(o.valor) : QString()),
                    QString::fromUtf8(o.descricao))
             + QLatin1Char('\n');
    t += QStringLiteral("\nCódigos de saída:\n");
    for (const auto &[codigo, texto] : m_ajuda.saidas)
        t += QStringLiteral("  %1  %2\n").arg(codigo, 3).arg(texto);
    // Drops the newline left by the last line of the list.
    t.chop(1);
    return t;
}

int ErroUso(const QString &comando, const QString &texto)
{
    ErroCli(texto);
    ErroCli(comando.isEmpty() ? QStringLiteral("Veja radiv-cli --help")
                              : QStringLiteral("Veja radiv-cli %1 --help").arg(comando));
    return 2;
}

// Returns an empty string when the option is absent, leaving the program folder as it was, or when
// the folder was applied. A missing folder, or an empty value, gives a message and changes
// nothing.
QString AplicaOpcaoInstalacao(const LinhaComando &l)
{
    if (!l.tem("instalacao"))
        return QString();
    const QString pasta = l.valor("instalacao");
    if (!QFileInfo(pasta).isDir())
        return QStringLiteral("A pasta da instalação não existe: %1").arg(pasta);
    DefinePastaPrograma(QDir(pasta).absolutePath());
    return QString();
}
