#pragma once
// The windows the main window opens, known by their class names. Each has a factory in
// the table of RegistroJanelas.cpp; a name without one is a window still to come (its
// button stays in place and says so). A new window plugs in with one line there.
#include <QString>
#include <functional>

class QWidget;

using FabricaJanela = std::function<QWidget *(QWidget *pai)>;

// A factory for a window class constructed as T(QWidget *pai).
template <class T>
QWidget *Fabrica(QWidget *pai)
{
    return new T(pai);
}

// The factory for a class name; empty while the window does not exist yet.
FabricaJanela FabricaDaJanela(const QString &classe);

// Adds or replaces a factory at run time (tests register stand-ins).
void RegistraJanela(const QString &classe, FabricaJanela fabrica);
