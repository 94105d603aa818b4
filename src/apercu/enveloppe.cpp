#include "apercu/enveloppe.h"

#include "widgets/tabulation.h"

#include <QList>
#include <QMdiSubWindow>
#include <QSplitter>
#include <QWidget>

namespace {

// The fields under `racine` that Tab stops at, in the order of the window's Tab chain.
QList<QWidget *> champsDansLOrdre(QWidget *racine)
{
    QList<QWidget *> champs;
    QWidget *fenetre = racine->window();
    QWidget *w = fenetre;
    do {
        if (racine->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            champs << w;
        w = w->nextInFocusChain();
    } while (w && w != fenetre);
    return champs;
}

} // namespace

QSplitter *envelopperPage(
    QMdiSubWindow *onglet, QWidget *colonne, const char *nomPage, const char *nomSeparation)
{
    QWidget *page = onglet->widget();
    page->setObjectName(QLatin1String(nomPage));
    const QList<QWidget *> champsPage = champsDansLOrdre(page);
    onglet->setWidget(nullptr);
    auto *separation = new QSplitter(Qt::Horizontal);
    separation->setObjectName(QLatin1String(nomSeparation));
    separation->setChildrenCollapsible(false);
    separation->addWidget(page);
    separation->addWidget(colonne);
    // What the window gains or loses goes to the part on the right, the script's.
    separation->setStretchFactor(0, 0);
    separation->setStretchFactor(1, 0);
    onglet->setWidget(separation);

    // On its way through a window of its own the page lost its place in the window's Tab
    // chain: its fields follow their sub-window again, as the tab's activation expects, and
    // the column's come after them.
    QList<QWidget *> champs = champsPage;
    champs << champsDansLOrdre(colonne);
    placerDansLaTabulation(onglet, champs);
    return separation;
}
