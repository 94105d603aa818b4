// The floor of any window of this kind: a maximised main window around an empty tabbed area.
// With --un-onglet, the area holds one tab with one label: the least a window with text costs.
#include "premieretrame.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <cstring>

int main(int argc, char *argv[])
{
    const bool unOnglet = argc > 1 && std::strcmp(argv[1], "--un-onglet") == 0;
    QApplication application(argc, argv);
    QMainWindow fenetre;
    auto *zone = new QMdiArea;
    zone->setViewMode(QMdiArea::TabbedView);
    if (unOnglet)
        zone->addSubWindow(new QLabel(QStringLiteral("Vorlune")))
            ->setWindowTitle(QStringLiteral("Onglet"));
    fenetre.setCentralWidget(zone);
    fenetre.setWindowState(Qt::WindowMaximized);
    QuitterApresPremiereTrame quitter(&fenetre);
    fenetre.show();
    return application.exec();
}
