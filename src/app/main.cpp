#include "app/affichage.h"
#include "app/bureau.h"
#include "app/iconesonglets.h"
#include "app/ouverture.h"
#include "app/principale.h"
#include "app/traduction.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    if (!affichageDisponible(argc, argv))
        return 1;
    QApplication application(argc, argv);
    presenterAuBureau();
    traduireQt();
    differerIconesDesOnglets();
    Principale fenetre;
    preparerOuverture(fenetre);
    fenetre.show();
    return application.exec();
}
