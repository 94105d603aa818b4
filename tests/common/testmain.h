#pragma once

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

// Like QTEST_MAIN, with a throw-away home so that no desktop setting leaks into a test.
#define VORLUNE_TEST_MAIN(ClasseTest)                                                              \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        QTemporaryDir maison;                                                                      \
        qputenv("HOME", maison.path().toLocal8Bit());                                              \
        qputenv("XDG_CONFIG_HOME", (maison.path() + QStringLiteral("/.config")).toLocal8Bit());    \
        qputenv("XDG_CACHE_HOME", (maison.path() + QStringLiteral("/.cache")).toLocal8Bit());      \
        qputenv("XDG_DATA_HOME", (maison.path() + QStringLiteral("/.local/share")).toLocal8Bit()); \
        qputenv("QT_QPA_PLATFORMTHEME", QByteArray());                                             \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                        \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                               \
        QApplication application(argc, argv);                                                      \
        application.setAttribute(Qt::AA_Use96Dpi, true);                                           \
        ClasseTest test;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
