// The floor of any window of this kind: a maximised main window around an empty tabbed area.
#include "premieretrame.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QMainWindow fenetre;
    auto *zone = new QMdiArea;
    zone->setViewMode(QMdiArea::TabbedView);
    fenetre.setCentralWidget(zone);
    fenetre.setWindowState(Qt::WindowMaximized);
    QuitterApresPremiereTrame quitter(&fenetre);
    fenetre.show();
    return application.exec();
}
