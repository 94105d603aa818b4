// The program's own start-up, as in src/app/main.cpp, ended once its first frame is out.
#include "app/bureau.h"
#include "app/iconesonglets.h"
#include "app/ouverture.h"
#include "app/principale.h"
#include "app/traduction.h"
#include "premieretrame.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    presenterAuBureau();
    traduireQt();
    differerIconesDesOnglets();
    Principale fenetre;
    preparerOuverture(fenetre);
    QuitterApresPremiereTrame quitter(&fenetre);
    fenetre.show();
    return application.exec();
}
