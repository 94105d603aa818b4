/*
 * Looks, on Unix systems other than macOS, for a platform option or one of three environment
 * variables, without trying to connect to a display; elsewhere it answers true at once.
 */
#include "app/affichage.h"

#include <QtGlobal>

#include <cstdio>
#include <cstring>

bool affichageDisponible(int argc, char *argv[])
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    }
    // A variable set to nothing counts as missing.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return true;
    std::fputs("Vorlune a besoin d'un affichage graphique : ni DISPLAY ni WAYLAND_DISPLAY "
               "n'est défini. Lancez-le depuis une session graphique.\n",
        stderr);
    return false;
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return true;
#endif
}
