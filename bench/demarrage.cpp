// The program's own start-up, ended once its first frame is out.
#include "app/principale.h"
#include "premieretrame.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    Principale fenetre;
    QuitterApresPremiereTrame quitter(&fenetre);
    fenetre.show();
    return application.exec();
}
