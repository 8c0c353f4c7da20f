#pragma once
// The demo installation (`radiv-cli demo DIR [--ano AAAA] [--escala N]`): in DIR,
//   Zelt.ini                     the installation's settings (a local one based in DIR),
//   ARQ<ano>/ZELT<ano>.FDB       the demo year's accounting database,
//   ARQ<ano>/TCERSPARAM.ini      the export windows' folders, set to the ones below,
//   ARQ<ano-1>/ZELT<ano-1>.FDB   the previous year's database,
//   ARQ<ano-1>/anterior/         its own previous-year folder: the files of a body in its
//                                first year on the system (header and trailer only),
//   anterior/                    the previous year's December SIAPC files, written by this
//                                program's SIAPC run on the previous year's database,
//   anterior-2/, anterior-grupo/ the same for the chamber and for the consolidated group,
//   saida/siapc, saida/licitacon where the exports of the demo year may go.
// Everything is built in a hidden folder beside DIR and renamed to DIR at the end, so an
// interrupted or failed creation never leaves a half-made DIR (and the next creation
// clears what such a run left behind).
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

namespace demo {

struct OpcoesDemo {
    QString pasta;   // DIR, relative to the current folder or absolute
    int ano = 2026;
    int escala = 1;
};

// The checks of the command line, in Portuguese; empty when the value is good.
QString ValidaAno(const QString &texto, int *ano);
QString ValidaEscala(const QString &texto, int *escala);
// The folder: it may not exist or be empty, and its parent must take files.
QString ValidaPasta(const QString &pasta);

// The previous year's movement for a demo of `escala` (smaller from scale 10 on: it only
// feeds the December files).
int EscalaAnterior(int escala);

// A failed or interrupted creation; `interrompida` when the user stopped it.
class ErroDemo : public std::runtime_error {
public:
    ErroDemo(const QString &mensagem, bool interrompida = false)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem), m_interrompida(interrompida)
    {
    }
    QString mensagem() const { return m_mensagem; }
    bool interrompida() const { return m_interrompida; }

private:
    QString m_mensagem;
    bool m_interrompida;
};

struct ResultadoDemo {
    QString pasta;                           // DIR, absolute
    QList<QPair<QString, qint64>> linhasAno; // rows per table of the demo year
    QList<QPair<QString, qint64>> linhasAnterior;
    QStringList geradosAnterior;  // files of anterior/ the previous year's run wrote
    qint64 bytesBanco = 0;        // size of the demo year's database file
    qint64 bytesBancoAnterior = 0;
};

// Creates the installation. `progresso` gets a line per step; `interrompida` is polled
// (every few thousand rows and between files) and stops the creation when it returns true.
// Throws ErroDemo; nothing is left behind then.
ResultadoDemo CriaInstalacaoDemo(const OpcoesDemo &opcoes, const std::function<void(const QString &)> &progresso = {},
                                 const std::function<bool()> &interrompida = {});

} // namespace demo
