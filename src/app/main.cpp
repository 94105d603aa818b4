#include "app/bureau.h"
#include "app/iconesonglets.h"
#include "app/ouverture.h"
#include "app/principale.h"
#include "app/traduction.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    presenterAuBureau();
    traduireQt();
    differerIconesDesOnglets();
    Principale fenetre;
    preparerOuverture(fenetre);
    fenetre.show();
    return application.exec();
}
