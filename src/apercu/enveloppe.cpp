#include "apercu/enveloppe.h"

#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QWidget>

void envelopperPage(QMdiSubWindow *onglet, QWidget *colonne, const char *nomPage)
{
    QWidget *page = onglet->widget();
    page->setObjectName(QLatin1String(nomPage));
    onglet->setWidget(nullptr);
    auto *enveloppe = new QWidget;
    auto *rangee = new QHBoxLayout;
    rangee->setContentsMargins(0, 0, 0, 0);
    rangee->setSpacing(0);
    enveloppe->setLayout(rangee);
    // The page first, so that its fields keep their place in the Tab order before the column's.
    rangee->addWidget(page);
    rangee->addWidget(colonne);
    onglet->setWidget(enveloppe);
}
