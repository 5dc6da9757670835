/*
 * Puts the program in Russian for Qt: the default locale first, then Qt's own base translations
 * from its installed folder; it also derives the compact type from the application font.
 */
#include "platform/desktop_look.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool installRussian(QCoreApplication& app)
{
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    QLocale::setDefault(russian);
    auto* translator = new QTranslator(&app);
    if (!translator->load(russian, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // A translator that found no file is dropped, not installed.
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

QFont compactFont()
{
    QFont font = QGuiApplication::font();
    font.setPointSize(8);
    return font;
}
