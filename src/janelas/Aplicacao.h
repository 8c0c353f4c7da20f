#pragma once
// The windows' application object: an exception that escapes a slot or an event
// handler ends in the application-wide handler (AppException), and the program goes on.
#include <QApplication>
#include <QLoggingCategory>

// What the program tells of its course, off by default ("QT_LOGGING_RULES=radiv.info=true"):
// the main window ready, each message box shown.
Q_DECLARE_LOGGING_CATEGORY(lcRadiv)

// The program speaks Portuguese whatever the machine's locale: Qt's own texts (dialog
// buttons, the file and print dialogs) from Qt's pt_BR translations (Debian's
// qt6-translations-l10n), dates and month names (the calendar) of the Brazilian locale.
// False when the translations are not installed. The application object does it.
bool UsaPortuguesDoBrasil();

class AplicacaoRadiv : public QApplication {
public:
    AplicacaoRadiv(int &argc, char **argv);
    bool notify(QObject *receptor, QEvent *evento) override;
};
