#pragma once
// How a start of the windows finds its installation: "--instalacao" or RADIV_INSTALACAO,
// else the executable's folder when it holds "Zelt.ini", else the installation this user
// chose at an earlier start; failing all (the first start from the desktop's menu), the
// user is asked for the installation's folder.
#include <QString>
#include <QStringList>

class TFrmPrincipalRS;

struct InicioInstalacao {
    QStringList argumentos; // the command line without the installation option
    QString erro;           // shown before the program ends; empty to go on
    bool perguntada = false; // chosen by the user now
    bool lembrada = false;   // the one this user chose at an earlier start
    bool desistiu = false;   // the user left the chooser ("Sair"): the program ends
};

InicioInstalacao ResolveInstalacaoJanelas(const QStringList &argumentos);

// The folder chooser that takes only a folder holding "Zelt.ini". The folder chosen
// becomes the program folder and is returned; empty when the user left with "Sair".
QString PerguntaInstalacao();

// IniciaPrograma on the installation found. One the user has just chosen is remembered
// for later starts once the main window is up (one whose database did not open is asked
// for again at the next start); a remembered one whose database no longer opens is
// forgotten, so the next start asks instead of failing again.
TFrmPrincipalRS *IniciaNaInstalacao(const InicioInstalacao &inicio);
