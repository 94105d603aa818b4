#pragma once

#include <QList>

class QMdiSubWindow;
class QWidget;

// Puts the tab's own page, whole, at the left of `colonne`: the sub-window then holds a
// plain widget with the page and the column side by side. The page is named `nomPage`.
void envelopperPage(QMdiSubWindow *onglet, QWidget *colonne, const char *nomPage);

// Puts `champs`, in this order, right after `apres` in the window's Tab chain; those that take
// no focus keep their places.
void placerDansLaTabulation(QWidget *apres, const QList<QWidget *> &champs);
