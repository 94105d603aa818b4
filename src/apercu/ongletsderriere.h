#pragma once

#include <QObject>

class QEvent;
class QMdiArea;
class QMdiSubWindow;
class QWidget;

// Qt lays out and shows the pages of the tabs behind the one in front as well, which no one
// sees: each waits, hidden, until its tab is first brought forward.
class OngletsDerriere : public QObject {
public:
    OngletsDerriere(QWidget *fenetre, QMdiArea *zoneOnglets);

protected:
    bool eventFilter(QObject *cible, QEvent *evenement) override;

private:
    // Shows a page kept hidden and lays it out; false when it was shown already.
    bool montrerPage(QMdiSubWindow *onglet);

    QWidget *fenetre;
    QMdiArea *zoneOnglets;
    bool fenetreMontree = false;
    // A page just shown, until its tab is active.
    QMdiSubWindow *pageVenue = nullptr;
};
