/*
 * Starts the program in a fixed order: display check, application-wide settings, window, then
 * event loop, whose result is the exit code; without a display it returns 1.
 */
#include "app/lancement.h"

#include "apercu/reprisefenetre.h"
#include "apercu/signaux.h"
#include "app/affichage.h"
#include "app/bureau.h"
#include "app/iconesonglets.h"
#include "app/ouverture.h"
#include "app/principale.h"
#include "app/traduction.h"

#include <QApplication>

int lancer(int argc, char *argv[], const std::function<void(Principale &)> &pret)
{
    if (!affichageDisponible(argc, argv))
        return 1;
    QApplication application(argc, argv);
    presenterAuBureau();
    traduireQt();
    differerIconesDesOnglets();
    arreterSurSignal();
    // Declared after the application object, so it is destroyed first, as Qt's widgets need.
    Principale fenetre;
    preparerOuverture(fenetre);
    fenetre.show();
    // Once the loop runs, over the window's first frame.
    QMetaObject::invokeMethod(
        &fenetre, [&fenetre]() { RepriseFenetre::proposer(&fenetre); }, Qt::QueuedConnection);
    if (pret)
        pret(fenetre);
    return application.exec();
}
