/*
 * Catches what an event's delivery throws and hands it to the installed handler, installing one
 * first when none is set, then reports the event as not handled.
 */
#include "Aplicacao.h"

#include "TrataErros.h"

Q_LOGGING_CATEGORY(lcRadiv, "radiv", QtWarningMsg)

AplicacaoRadiv::AplicacaoRadiv(int &argc, char **argv) : QApplication(argc, argv) {}

bool AplicacaoRadiv::notify(QObject *receptor, QEvent *evento)
{
    try {
        return QApplication::notify(receptor, evento);
    } catch (...) {
        auto tratador = TratadorExcecao();
        if (!tratador) {
            InstalaTratadorExcecao();
            tratador = TratadorExcecao();
        }
        // current_exception() carries a thrown object of whatever type, not just those derived
        // from std::exception.
        tratador(receptor, std::current_exception());
        return false;
    }
}
