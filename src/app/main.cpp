#include "app/bureau.h"
#include "app/principale.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    presenterAuBureau();
    Principale fenetre;
    fenetre.show();
    return application.exec();
}
