#include "widgets/tabulation.h"

#include <QWidget>

void placerDansLaTabulation(QWidget *apres, const QList<QWidget *> &champs)
{
    QWidget *precedent = apres;
    for (QWidget *champ : champs) {
        // Qt leaves a widget that takes no focus out of the Tab chain.
        if (champ->focusPolicy() == Qt::NoFocus)
            continue;
        QWidget::setTabOrder(precedent, champ);
        precedent = champ;
    }
}
