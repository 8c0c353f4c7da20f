#pragma once
// The windows' application object: an exception that escapes a slot or an event
// handler ends in the application-wide handler (AppException), and the program goes on.
#include <QApplication>

class AplicacaoRadiv : public QApplication {
public:
    AplicacaoRadiv(int &argc, char **argv);
    bool notify(QObject *receptor, QEvent *evento) override;
};
