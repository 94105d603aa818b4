#include "apercu/focus.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

FocusDesGroupes::FocusDesGroupes(QWidget *fenetre_, QMdiArea *zoneOnglets_,
    std::vector<QWidget *> groupes_, std::function<void(std::size_t)> choisi_)
    : QObject(fenetre_)
    , fenetre(fenetre_)
    , zoneOnglets(zoneOnglets_)
    , groupes(std::move(groupes_))
    , choisi(std::move(choisi_))
{
    // Acted on once the focus has settled: while it switches tabs, the tabbed area passes the
    // focus around the fields of both pages. Focus given back with the window's activation
    // alone is no choice of the user's.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *avant, QWidget *) {
        if (!avant || enAttente)
            return;
        enAttente = true;
        QMetaObject::invokeMethod(
            this,
            [this]() {
                enAttente = false;
                suivre(QApplication::focusWidget());
            },
            Qt::QueuedConnection);
    });
}

void FocusDesGroupes::suivre(QWidget *focus)
{
    if (!focus || focus->window() != fenetre || !focus->isVisible())
        return;
    const QMdiSubWindow *onglet = zoneOnglets->activeSubWindow();
    if (!onglet || !onglet->isAncestorOf(focus))
        return;
    for (std::size_t i = 0; i < groupes.size(); ++i) {
        if (groupes[i]->isAncestorOf(focus)) {
            choisi(i);
            return;
        }
    }
}
