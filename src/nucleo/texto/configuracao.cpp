/*
 * Finds the installation's folders and reads and writes its ini files. PastaPrograma is the root:
 * IniPrograma is opened there, PastaIni reads it to choose between the program's folder and the
 * user's, IniPrincipal opens the file found that way, and DiretorioPorCodigo builds the data paths
 * from its values. The program folder and the handler run by PastaIni are process-wide, so they
 * must be set before the paths are asked for. Ini contents are not cached: each read goes back to
 * the disk.
 */
#include "texto/configuracao.h"

#include "texto/CodificacaoAnsi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>

namespace {
QString g_pastaPrograma;
std::function<void()> g_instalaTratador;

// An empty folder stays empty; a "/" added to it would mean the root of the file system.
QString comSeparador(QString pasta)
{
    if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

// Ini files come from Windows installations (ANSI) or from here (UTF-8).
QString textoDoIni(const QByteArray &bytes)
{
    // UTF-8 is tried first because it can fail, while DeAnsi accepts any byte. An ANSI "ão" is
    // 0xE3 followed by "o", which is invalid UTF-8, so it reaches DeAnsi.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString t = utf8.decode(bytes);
    if (!utf8.hasError())
        return t;
    return DeAnsi(bytes);
}

// Keeps the raw text beside the parsed parts, so that grava can write back comments and unknown
// lines.
struct LinhaIni {
    QString secao; // section the line belongs to (lower case), empty before the first
    QString chave; // key (as written) when the line is key=value, else empty
    QString texto; // the line as read
};

// A file that cannot be opened gives an empty list: le then answers its default and grava starts
// from nothing.
QList<LinhaIni> leLinhas(const QString &caminho)
{
    QList<LinhaIni> linhas;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return linhas;
    const QString texto = textoDoIni(f.readAll());
    QString secao;
    for (QString linha : texto.split(QLatin1Char('\n'))) {
        if (linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
        LinhaIni l;
        l.texto = linha;
        const QString t = linha.trimmed();
        if (t.startsWith(QLatin1Char('[')) && t.contains(QLatin1Char(']'))) {
            secao = t.mid(1, t.indexOf(QLatin1Char(']')) - 1).trimmed().toLower();
        } else if (!t.startsWith(QLatin1Char(';')) && t.contains(QLatin1Char('='))) {
            l.chave = t.left(t.indexOf(QLatin1Char('='))).trimmed();
        }
        // Assigned after the header test, so a "[ZELT]" line belongs to its own section and grava
        // can find a section that has no keys yet.
        l.secao = secao;
        linhas.append(l);
    }
    // Text ending in a line break splits into one extra empty piece; kept, it would add a blank
    // line at every grava.
    if (!linhas.isEmpty() && linhas.last().texto.isEmpty())
        linhas.removeLast();
    return linhas;
}
} // namespace

// The folder set by DefinePastaPrograma wins, then the executable's, then, without an application
// object, the current one. It is worked out at each call, so a later definition takes effect at
// once.
QString PastaPrograma()
{
    if (!g_pastaPrograma.isEmpty())
        return comSeparador(g_pastaPrograma);
    if (QCoreApplication::instance())
        return comSeparador(QCoreApplication::applicationDirPath());
    return comSeparador(QDir::currentPath());
}

void DefinePastaPrograma(const QString &pasta)
{
    g_pastaPrograma = pasta;
}

bool PastaProgramaDefinida()
{
    return !g_pastaPrograma.isEmpty();
}

bool EhPastaInstalacao(const QString &pasta)
{
    return !pasta.isEmpty() && QFileInfo(ArquivoSemCaixa(pasta, QStringLiteral("Zelt.ini"))).isFile();
}

QString ArquivoConfiguracaoUsuario()
{
    const QString xdg = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return xdg.isEmpty() ? QString() : comSeparador(xdg) + QStringLiteral("radiv/radiv.conf");
}

QString InstalacaoLembrada()
{
    const QString arquivo = ArquivoConfiguracaoUsuario();
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile())
        return QString();
    return QSettings(arquivo, QSettings::IniFormat).value(QStringLiteral("instalacao/pasta")).toString();
}

bool LembraInstalacao(const QString &pasta)
{
    const QString arquivo = ArquivoConfiguracaoUsuario();
    if (arquivo.isEmpty())
        return false;
    QSettings s(arquivo, QSettings::IniFormat);
    // Stored as an absolute path, so that it still holds when the program starts from another
    // directory.
    s.setValue(QStringLiteral("instalacao/pasta"), QDir(pasta).absolutePath());
    // Writes now, so that the status below covers the write to disk as well.
    s.sync();
    return s.status() == QSettings::NoError;
}

void EsqueceInstalacao()
{
    const QString arquivo = ArquivoConfiguracaoUsuario();
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile())
        return;
    QSettings s(arquivo, QSettings::IniFormat);
    s.remove(QStringLiteral("instalacao/pasta"));
    s.sync();
}

// Besides checking, this may change the program folder: when none was set and the default holds no
// installation, the remembered one is adopted if it still has its ini. Call it before using paths
// that depend on PastaPrograma. An empty result means an installation was found.
QString AvisoSemInstalacao()
{
    if (!PastaProgramaDefinida() && !EhPastaInstalacao(PastaPrograma())) {
        const QString lembrada = InstalacaoLembrada();
        if (EhPastaInstalacao(lembrada))
            DefinePastaPrograma(lembrada);
    }
    const QString pasta = PastaPrograma();
    if (EhPastaInstalacao(pasta))
        return QString();
    // The option begins a line: a message box wraps a line at its hyphens.
    return QStringLiteral("Não há Zelt.ini em %1: a pasta não é a de uma instalação.\n"
                          "Indique a pasta da instalação (a que contém o Zelt.ini) com a opção\n"
                          "--instalacao PASTA ou com a variável de ambiente RADIV_INSTALACAO.")
        .arg(pasta);
}

// Lets names written for a case-insensitive file system work on a case-sensitive one. An exact
// match wins; otherwise the first file in name order that differs only in case. With no match the
// name comes back as given, so the result may not exist and callers test it or create it.
QString ArquivoSemCaixa(const QString &pasta, const QString &nome)
{
    const QString base = comSeparador(pasta);
    if (QFileInfo::exists(base + nome))
        return base + nome;
    const QStringList nomes = QDir(base.isEmpty() ? QStringLiteral(".") : base)
                                  .entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &n : nomes)
        if (n.compare(nome, Qt::CaseInsensitive) == 0)
            return base + n;
    return base + nome;
}

ArquivoIni::ArquivoIni(const QString &caminho) : m_caminho(caminho) {}

QString ArquivoIni::le(const QString &secao, const QString &chave, const QString &padrao) const
{
    const QString s = secao.toLower();
    for (const LinhaIni &l : leLinhas(m_caminho)) {
        if (l.secao == s && !l.chave.isEmpty() && l.chave.compare(chave, Qt::CaseInsensitive) == 0) {
            // Cuts at the first "=", so a value may contain others. A key present without a value
            // gives an empty string, not padrao.
            const QString v = l.texto.mid(l.texto.indexOf(QLatin1Char('=')) + 1).trimmed();
            return v;
        }
    }
    return padrao;
}

// Replaces the first line with this key, else adds one to the section, else appends the section
// too.
bool ArquivoIni::grava(const QString &secao, const QString &chave, const QString &valor)
{
    QList<LinhaIni> linhas = leLinhas(m_caminho);
    const QString s = secao.toLower();
    const QString nova = chave + QLatin1Char('=') + valor;
    int fimSecao = -1;
    bool feito = false;
    for (int i = 0; i < linhas.size() && !feito; ++i) {
        if (linhas[i].secao != s)
            continue;
        // Ends up as the section's last line when the key is absent. With "[ZELT]", "Ano=2026", a
        // blank and "[TCERS]", it stops at the blank (2), steps back to 1, and the new key goes in
        // at 2, before the blank.
        fimSecao = i;
        if (!linhas[i].chave.isEmpty() && linhas[i].chave.compare(chave, Qt::CaseInsensitive) == 0) {
            linhas[i].texto = nova;
            feito = true;
        }
    }
    if (!feito) {
        LinhaIni l;
        l.texto = nova;
        if (fimSecao >= 0) {
            // after the last non-empty line of the section
            while (fimSecao > 0 && linhas[fimSecao].texto.trimmed().isEmpty())
                --fimSecao;
            linhas.insert(fimSecao + 1, l);
        } else {
            LinhaIni cab;
            cab.texto = QLatin1Char('[') + secao + QLatin1Char(']');
            linhas.append(cab);
            linhas.append(l);
        }
    }
    QString texto;
    // The whole file is rewritten with CRLF endings and in UTF-8, even if it was read as ANSI;
    // textoDoIni reads either.
    for (const LinhaIni &l : linhas)
        texto += l.texto + QLatin1String("\r\n");
    // The old file stays in place until commit replaces it, and commit also reports a failed
    // write.
    QSaveFile f(m_caminho);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(texto.toUtf8());
    return f.commit();
}

// Must not go through PastaIni, which itself reads this file to learn where the others are.
ArquivoIni IniPrograma()
{
    return ArquivoIni(ArquivoSemCaixa(PastaPrograma(), QStringLiteral("Zelt.ini")));
}

ArquivoIni IniPrincipal()
{
    return ArquivoIni(ArquivoSemCaixa(PastaIni(QStringLiteral("ZELT.INI")), QStringLiteral("zelt.ini")));
}

// Depends on the main ini, whose values give the data folder.
ArquivoIni IniParametros()
{
    return ArquivoIni(ArquivoSemCaixa(DiretorioPorCodigo(QStringLiteral("D")),
                                      QStringLiteral("TCERSPARAM.ini")));
}

QString LeVariavelAmbiente(const QString &nome)
{
    return qEnvironmentVariable(nome.toLocal8Bit().constData());
}

QString PastaUsuario()
{
    const QString appdata = LeVariavelAmbiente(QStringLiteral("APPDATA"));
    if (!appdata.trimmed().isEmpty()) {
        QString pasta = appdata;
        if (!pasta.endsWith(QLatin1Char('/')))
            pasta += QLatin1Char('/');
        return pasta + QStringLiteral("Tessaron/ZELT_8/");
    }
    const QString xdg = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (xdg.isEmpty())
        return QString();
    return comSeparador(xdg) + QStringLiteral("Tessaron/ZELT_8/");
}

void DefineInstaladorTratador(std::function<void()> instalador)
{
    g_instalaTratador = std::move(instalador);
}

// Gives the folder to use for `arquivo`: the user's only in terminal mode and when the file is
// there or can be copied there, otherwise the program's. The first request in terminal mode thus
// creates the user's copy.
QString PastaIni(const QString &arquivo)
{
    // Runs at every call, ahead of any lookup; a handler that called PastaIni would recurse
    // without end.
    if (g_instalaTratador)
        g_instalaTratador();
    const QString programa = PastaPrograma();
    const QString usuario = PastaUsuario();
    const bool terminal = IniPrograma().le(QStringLiteral("ZELT"), QStringLiteral("TERMINAL_SERVICES"),
                                           QStringLiteral("N")).trimmed() == QLatin1String("S");
    if (!terminal || usuario.isEmpty())
        return programa;
    const auto presente = [&] {
        const QString c = ArquivoSemCaixa(usuario, arquivo);
        return QFileInfo(c).isFile();
    };
    if (!presente()) {
        const QString origem = ArquivoSemCaixa(programa, arquivo);
        // The copy keeps the case of the name found on disk; presente ignores case, so it finds
        // the copy all the same.
        if (!QDir().mkpath(usuario) || !QFile::copy(origem, usuario + QFileInfo(origem).fileName()))
            return programa;
    }
    return presente() ? usuario : programa;
}

// Code "D" gives the data folder as this machine reaches it, "B" the database's location, with the
// server's name in front when there is one. With Ano=2026, Servidor=srv and
// Caminho_Base_Dados=C:\Dados\, "B" gives srv:C:\Dados\ARQ2026\. Nothing is inserted before "ARQ",
// so the configured folders must end in their separator. Other codes give an empty string.
QString DiretorioPorCodigo(const QString &codigo)
{
    const ArquivoIni ini = IniPrincipal();
    const QString secao = QStringLiteral("ZELT");
    const QString ano = ini.le(secao, QStringLiteral("Ano"));
    const QString servidor = ini.le(secao, QStringLiteral("Servidor"));
    const QString caminhoBase = ini.le(secao, QStringLiteral("Caminho_Base_Dados"));
    const QString dirServidor = ini.le(secao, QStringLiteral("Diretorio_Servidor"));
    const QString soServidor = ini.le(secao, QStringLiteral("SO_Servidor"), QStringLiteral("WINDOWS"));
    // The server's own separator: exactly "LINUX" selects "/".
    const QString sepServidor = soServidor == QLatin1String("LINUX") ? QStringLiteral("/") : QStringLiteral("\\");
    const QString sepLocal = QStringLiteral("/");
    const QString pastaAno = QStringLiteral("ARQ") + ano;
    const bool local = servidor.isEmpty();
    const QString c = codigo.toUpper();
    if (c == QLatin1String("D"))
        return (local ? caminhoBase : dirServidor) + pastaAno + sepLocal;
    if (c == QLatin1String("B"))
        return local ? caminhoBase + pastaAno + sepLocal
                     : servidor + QLatin1Char(':') + caminhoBase + pastaAno + sepServidor;
    return QString();
}

// The environment variable comes first, then the [TCERS] key, then padrao. An empty value counts
// as unset at both levels, so a key left blank in the ini still yields the default.
QString ConfiguracaoTCERS(const char *variavel, const char *chave, const char *padrao)
{
    const QString ambiente = LeVariavelAmbiente(QString::fromLatin1(variavel));
    if (!ambiente.isEmpty())
        return ambiente;
    const QString ini = IniPrograma().le(QStringLiteral("TCERS"), QString::fromLatin1(chave));
    return ini.isEmpty() ? QString::fromLatin1(padrao) : ini;
}

QString UsuarioBanco()
{
    return ConfiguracaoTCERS("RADIV_USUARIO_BD", "USUARIO_BD", "DBUSRZ08");
}

QString SenhaBanco()
{
    return ConfiguracaoTCERS("RADIV_SENHA_BD", "SENHA_BD", "vuda");
}

QString CharsetBanco()
{
    return ConfiguracaoTCERS("RADIV_CHARSET_BD", "CHARSET_BD", "WIN1252");
}
