/*
 * Gives a test process a temporary home and runs one QtTest class in it under a QCoreApplication.
 * The generated main() creates the directory, redirects the environment to it and only then builds
 * the application, because Qt reads the platform theme while starting up. The directory is
 * declared first, so it is destroyed last, after the test object and the application that may
 * still write there.
 */
#pragma once

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// A throw-away home, so that no desktop setting leaks into a test.
inline void preparerMaison(const QTemporaryDir &maison)
{
    // These settings act on the whole process and are inherited by programs it starts, so they
    // must come before anything looks up a standard path.
    qputenv("HOME", maison.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (maison.path() + QStringLiteral("/.config")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (maison.path() + QStringLiteral("/.cache")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (maison.path() + QStringLiteral("/.local/share")).toLocal8Bit());
    qputenv("QT_QPA_PLATFORMTHEME", QByteArray());
    // Windows keeps settings under its user profile whatever HOME says.
    QSettings::setPath(
        QSettings::IniFormat, QSettings::UserScope, maison.path() + QStringLiteral("/.config"));
}

// Like QTEST_GUILESS_MAIN, in a throw-away home.
#define VORLUNE_TEST_MAIN_SANS_GUI(ClasseTest)                                                     \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        QTemporaryDir maison;                                                                      \
        preparerMaison(maison);                                                                    \
        QCoreApplication application(argc, argv);                                                  \
        ClasseTest test;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
