#pragma once
// Errors that no window handles itself, in the user's words.
//
// The translations are pure functions that return the messages (caption, lines, icon)
// and what follows them (the program ends; the connection is re-opened); the
// functions with the program's own names (AppException, TrataErroBanco,
// TraduzCodigoFirebird) show those messages through MostraMensagem.
#include "texto/Mensagens.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <optional>

class QFileDevice;

namespace fb {
class ErroBanco;
}

// One message box: caption, lines (shown one per line), icon.
struct MensagemErro {
    QString titulo;
    QStringList linhas;
    IconeMensagem icone = IconeMensagem::Informacao;

    QString texto() const { return linhas.join(QLatin1Char('\n')); }
    bool operator==(const MensagemErro &o) const
    {
        return titulo == o.titulo && linhas == o.linhas && icone == o.icone;
    }
};

// What a translation decided: the messages, in the order they are shown, and what
// happens after them.
struct TraducaoErro {
    QList<MensagemErro> mensagens;
    bool finaliza = false;  // the program is told to end (a deadlock)
    bool reconecta = false; // dm's connection is closed and opened again
};

// The family an exception belongs to; it picks the handler's rule.
enum class FamiliaErro {
    Firebird,       // an error of the Firebird client: fb::ErroBanco with status codes
    Componente,     // a dataset or field error ("QRX: Field 'CODIGO' not found", a closed
                    // dataset...): fb::ErroBanco without status codes
    Conversao,      // text that is not a date or a number (std::invalid_argument, out_of_range)
    ViolacaoAcesso, // shown as nothing
    Outra,          // anything else, the driver's texts included
};

// Upper case of the letters a to z only, as the handler's comparisons expect
// (accented letters keep their case).
QString MaiusculasAscii(const QString &texto);

// The Firebird status-code table; nothing for a code that is not listed.
// `textoErro` is the error's own text, which some messages append.
std::optional<MensagemErro> MensagemCodigoFirebird(qint64 codigo, const QString &textoErro);

// The handler's rules for an exception of `familia` with message `mensagem`
// (and, for Firebird errors, its status codes). A Firebird error none of whose codes
// the table lists is read as a driver error (its text decides).
TraducaoErro TraduzExcecao(FamiliaErro familia, const QString &mensagem,
                           const QList<qint64> &codigos = {});

// The family, message and codes of a caught exception.
struct ExcecaoLida {
    FamiliaErro familia = FamiliaErro::Outra;
    QString mensagem;
    QList<qint64> codigos;
};
ExcecaoLida LeExcecao(std::exception_ptr e);

// The lock columns of CADCLI, read through a temporary connection.
struct EstadoBloqueio {
    QString bloqBanco;
    QString bloqNome;
    QString bloqMsg;
};
// Opens a temporary connection to the year's database the way the connection probe
// does (main-ini "DLL", folder "B", "ZELT" + main-ini "Ano" + ".FDB") and reads
// "SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"; nothing when it cannot.
std::optional<EstadoBloqueio> LeBloqueioBanco();
using ConsultaBloqueio = std::function<std::optional<EstadoBloqueio>()>;

// ---- The engine's and the file system's English texts in Portuguese.

// A system error text (the C library's, as Qt's file devices and the engine give it, or
// one of Qt's own file texts) in Portuguese; a text the table does not know is returned
// after "erro do sistema: ".
QString TraduzErroSistema(const QString &texto);
// The error of a file, a temporary or a save file, in Portuguese.
QString TextoErroArquivo(const QFileDevice &arquivo);

// The text of a Firebird error in Portuguese: its lines the table knows (each of the
// engine's message lines, the system's error lines), then the original in parentheses
// for support. A text none of whose lines is known says so with its first status code;
// without codes it is returned as it is (the program's own words).
QString TextoErroBancoPortugues(const QString &texto, const QList<qint64> &codigos = {});

// A local database file that another engine instance keeps for itself (another program's
// embedded engine in its default mode, a server): the message naming the file and the
// cause, caption "Erro na Base de Dados"; nothing for any other error.
std::optional<MensagemErro> MensagemBaseEmUso(const QString &texto, const QList<qint64> &codigos);

// The table of TrataErroBanco for the error text of a failed save.
TraducaoErro TraduzErroBanco(const QString &texto, const ConsultaBloqueio &consulta = LeBloqueioBanco);

// Shows the message of the code table for the first listed code of `erro`; false
// when none is listed (nothing shown).
bool TraduzCodigoFirebird(const fb::ErroBanco &erro);

// Shows the messages of TraduzErroBanco; true (the error has been reported).
bool TrataErroBanco(const QString &texto);

// Shows a translation: its messages, then the reconnect or the end of the program.
void MostraTraducao(const TraducaoErro &traducao);

// The owner of the application-wide handler: an invisible object, one per program.
class TfrmAppException : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Shows the message the rules choose for `e`; the program goes on.
    void AppException(QObject *sender, std::exception_ptr e);
};

// Creates the TfrmAppException instance if there is none and makes its AppException
// the handler for unhandled exceptions. PastaIni calls it on every call.
void InstalaTratadorExcecao();

// The handler in force, for whoever catches what no one else did (the windows'
// event loop, start-up); empty until InstalaTratadorExcecao.
std::function<void(QObject *sender, std::exception_ptr e)> TratadorExcecao();

// "The application is told to terminate": the running event loop ends, and a loop
// not yet started sees FinalizacaoPedida().
void FinalizaAplicacao();
// How the open database is connected again when a translation asks for it (`reconecta`):
// the data module sets it when it is made (BaseDados.h); unset, nothing reconnects.
void DefineReconexao(std::function<void()> reconecta);
bool FinalizacaoPedida();
void LimpaFinalizacao(); // tests
