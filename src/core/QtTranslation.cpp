/*
 * Loads Qt's Brazilian Portuguese qtbase catalogue from Qt's translations directory into a
 * translator owned by the application object, and installs it once.
 */
#include "core/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstallQtTranslation()
{
    static bool installed = false;
    // Without an application object, false is returned and a later call tries again.
    if (installed || !QCoreApplication::instance())
        return installed;
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    installed = QCoreApplication::installTranslator(translator);
    return installed;
}
