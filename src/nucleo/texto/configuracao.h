#pragma once
// The installation's settings: the program-folder "Zelt.ini", the main "zelt.ini"
// (possibly a per-user copy in terminal-services mode) and the program's own
// "TCERSPARAM.ini" in the year's data folder. Nothing is cached: each call reads again.
#include <QString>
#include <functional>

// The program folder: the executable's folder unless set (radiv-cli --instalacao).
QString PastaPrograma();
void DefinePastaPrograma(const QString &pasta);
// Whether the program folder was set (--instalacao, RADIV_INSTALACAO, a remembered or a
// chosen installation) rather than taken from the executable.
bool PastaProgramaDefinida();
// The program folder resolved for a start, then its check. When nothing set the program
// folder and the executable's folder holds no "Zelt.ini" (an installed program's own
// folder, /usr/bin, holds none), the installation this user chose at an earlier start
// (InstalacaoLembrada) becomes the program folder. Empty when the program folder holds
// "Zelt.ini" (in any letter case); otherwise the message that tells how to point the
// program at an installation.
QString AvisoSemInstalacao();
// True when `pasta` holds "Zelt.ini" (in any letter case).
bool EhPastaInstalacao(const QString &pasta);

// The installation this user chose in the windows, kept in the user's own settings (never
// in the installation's files) for later starts; empty when none was kept.
QString InstalacaoLembrada();
bool LembraInstalacao(const QString &pasta);
// The kept installation forgotten (one whose database no longer opens): the next start asks.
void EsqueceInstalacao();
// Those settings: "radiv/radiv.conf" in the user's config folder (XDG_CONFIG_HOME).
QString ArquivoConfiguracaoUsuario();

// The path of `nome` inside `pasta`, matched without regard to letter case;
// when no such file exists, pasta + nome as given.
QString ArquivoSemCaixa(const QString &pasta, const QString &nome);

// An ini file read with the installation's rules: sections and keys without regard
// to case, missing file or key read as the default (empty unless given).
class ArquivoIni {
public:
    explicit ArquivoIni(const QString &caminho);
    QString le(const QString &secao, const QString &chave, const QString &padrao = QString()) const;
    // Writes the key, keeping everything else of the file; creates it when missing.
    bool grava(const QString &secao, const QString &chave, const QString &valor);
    QString caminho() const { return m_caminho; }

private:
    QString m_caminho;
};

// The program-folder ini ("Zelt.ini", found without regard to case).
ArquivoIni IniPrograma();
// The main ini: "zelt.ini" in PastaIni("ZELT.INI").
ArquivoIni IniPrincipal();
// "TCERSPARAM.ini" in the folder of code "D".
ArquivoIni IniParametros();

// The value of an environment variable, empty when unset.
QString LeVariavelAmbiente(const QString &nome);
// A setting of the installation: the environment variable wins, then the program-folder
// ini's [TCERS] `chave`, then the default.
QString ConfiguracaoTCERS(const char *variavel, const char *chave, const char *padrao);

// The database account: environment RADIV_USUARIO_BD / RADIV_SENHA_BD win; else
// program-folder ini [TCERS] USUARIO_BD / SENHA_BD; else the installation's defaults.
// The password is never logged or shown.
QString UsuarioBanco();
QString SenhaBanco();
// Connection character set: env RADIV_CHARSET_BD, else [TCERS] CHARSET_BD, else "WIN1252".
QString CharsetBanco();

// The per-user folder of terminal-services mode ("APPDATA" + Tessaron + ZELT_8),
// or, when APPDATA is empty, the XDG config folder + "Tessaron/ZELT_8/".
QString PastaUsuario();

// The folder where the main ini is read, ending with a separator.
QString PastaIni(const QString &arquivo);

// Folder for a code ("D": the year's data folder as this computer sees it;
// "B": the year's database folder as the database server sees it).
QString DiretorioPorCodigo(const QString &codigo);

// Seam for the application-wide exception handler: PastaIni calls it on every call.
void DefineInstaladorTratador(std::function<void()> instalador);
