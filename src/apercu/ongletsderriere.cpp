#include "apercu/ongletsderriere.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <initializer_list>

OngletsDerriere::OngletsDerriere(QWidget *fenetre_, QMdiArea *zoneOnglets_)
    : QObject(fenetre_)
    , fenetre(fenetre_)
    , zoneOnglets(zoneOnglets_)
{
    // While the window is being shown Qt brings each tab forward in passing: the one in front
    // once it is shown is the one that counts. A page is shown before its tab's activation
    // gives the focus to its first field.
    for (QMdiSubWindow *onglet : zoneOnglets->subWindowList()) {
        if (onglet != zoneOnglets->activeSubWindow() && onglet->widget())
            onglet->widget()->hide();
        connect(onglet, &QMdiSubWindow::aboutToActivate, this, [this, onglet]() {
            if (fenetreMontree && montrerPage(onglet))
                pageVenue = onglet;
        });
        // Once active, the tabbed area's scroll bars follow the new page at once, as they do
        // for a page laid out beforehand.
        connect(onglet, &QMdiSubWindow::windowStateChanged, this,
            [this, onglet](Qt::WindowStates, Qt::WindowStates etat) {
                if (!(etat & Qt::WindowActive) || pageVenue != onglet)
                    return;
                pageVenue = nullptr;
                for (QObject *objet : std::initializer_list<QObject *> {
                         onglet, zoneOnglets, zoneOnglets->viewport() })
                    QCoreApplication::sendPostedEvents(objet);
            });
    }
    // The area counts, while no tab is active on the way, the pages at the sizes they had
    // behind, and shows or hides its scroll bars on its next pass: at once, the first frame of
    // the tab does not show a bar only those sizes needed.
    connect(zoneOnglets, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *onglet) {
        if (onglet && fenetreMontree)
            QCoreApplication::sendPostedEvents(zoneOnglets, QEvent::MetaCall);
    });
    fenetre->installEventFilter(this);
}

bool OngletsDerriere::eventFilter(QObject *cible, QEvent *evenement)
{
    if (cible == fenetre && evenement->type() == QEvent::Show) {
        fenetreMontree = true;
        montrerPage(zoneOnglets->activeSubWindow());
    }
    return QObject::eventFilter(cible, evenement);
}

bool OngletsDerriere::montrerPage(QMdiSubWindow *onglet)
{
    if (!onglet || !onglet->widget() || !onglet->widget()->isHidden())
        return false;
    onglet->widget()->show();
    // Laid out now, with its picture fitted, as it would have been at the start: the tab's
    // first frame and the focus it gives find it in its place. Two passes: the page's own
    // layout, then the one the picture fitted to the room left asks for.
    for (int passe = 0; passe < 2; ++passe)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return true;
}
