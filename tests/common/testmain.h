#pragma once

#include "common/maisontest.h"

#include <QApplication>

// Like QTEST_MAIN, in a throw-away home.
#define VORLUNE_TEST_MAIN(ClasseTest)                                                              \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        QTemporaryDir maison;                                                                      \
        preparerMaison(maison);                                                                    \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                        \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                               \
        QApplication application(argc, argv);                                                      \
        application.setAttribute(Qt::AA_Use96Dpi, true);                                           \
        ClasseTest test;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
