#pragma once
// The look of the program on an office desktop: Qt's own buttons and dialogs in Russian, Russian
// as the default locale (months, weekdays from Monday in the calendars), and a compact type so
// that every window fits a 1366 x 768 screen.

#include <QFont>
#include <QSize>

class QCoreApplication;

// Installs Qt's Russian translations and the Russian locale; false when the translations are
// not installed (Qt's own texts then stay English).
bool installRussian(QCoreApplication& app);

// The type of every window where no other is given: the desktop's family at 8 points.
QFont compactFont();

// The work area every window must fit: a 1366 x 768 screen less a task bar of 40 lines.
inline constexpr QSize WorkArea{1366, 728};

