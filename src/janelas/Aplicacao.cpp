/*
 * Sets up the application object with Brazilian texts and a last catch around event delivery. The
 * translator is a child of the application object, and the QPointer turns null with it, so a later
 * application object loads its own. Missing translations only cause a warning.
 */
#include "Aplicacao.h"

#include "banco/TrataErros.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

Q_LOGGING_CATEGORY(lcRadiv, "radiv", QtWarningMsg)

bool UsaPortuguesDoBrasil()
{
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brasil);
    static QPointer<QTranslator> traducao; // once for each application object
    if (traducao)
        return true;
    auto *t = new QTranslator(QCoreApplication::instance());
    if (!t->load(brasil, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(t)) {
        delete t;
        return false;
    }
    traducao = t;
    return true;
}

AplicacaoRadiv::AplicacaoRadiv(int &argc, char **argv) : QApplication(argc, argv)
{
    if (!UsaPortuguesDoBrasil())
        qCWarning(lcRadiv, "as traduções do Qt para o português (qt6-translations-l10n) não estão instaladas");
}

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
        // Called inside the catch block, where std::current_exception() still holds the exception.
        // The false returned afterwards reports the event as not handled.
        tratador(receptor, std::current_exception());
        return false;
    }
}
