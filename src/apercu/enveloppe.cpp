#include "apercu/enveloppe.h"

#include "widgets/tabulation.h"

#include <QHBoxLayout>
#include <QList>
#include <QMdiSubWindow>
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

QHBoxLayout *envelopperPage(QMdiSubWindow *onglet, QWidget *colonne, const char *nomPage)
{
    QWidget *page = onglet->widget();
    page->setObjectName(QLatin1String(nomPage));
    const QList<QWidget *> champsPage = champsDansLOrdre(page);
    onglet->setWidget(nullptr);
    auto *enveloppe = new QWidget;
    auto *rangee = new QHBoxLayout;
    rangee->setContentsMargins(0, 0, 0, 0);
    rangee->setSpacing(0);
    enveloppe->setLayout(rangee);
    rangee->addWidget(page);
    rangee->addWidget(colonne);
    onglet->setWidget(enveloppe);

    // On its way through a window of its own the page lost its place in the window's Tab
    // chain: its fields follow their sub-window again, as the tab's activation expects, and
    // the column's come after them.
    QList<QWidget *> champs = champsPage;
    champs << champsDansLOrdre(colonne);
    placerDansLaTabulation(onglet, champs);
    return rangee;
}
