#pragma once
// The one application the window benchmarks need, made offscreen at the first use.

#include <QApplication>

inline QApplication& benchApplication()
{
    static int argc = 1;
    static char name[] = "tamrex_bench";
    static char* argv[] = {name, nullptr};
    if (!qApp) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
    return *qApp;
}
