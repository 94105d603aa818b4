#pragma once

#include <QList>

class QWidget;

// Puts `champs`, in this order, right after `apres` in the window's Tab chain; those that take
// no focus keep their places.
void placerDansLaTabulation(QWidget *apres, const QList<QWidget *> &champs);
