#pragma once

#include <QObject>

#include <functional>
#include <vector>

class QMdiArea;
class QWidget;

// Tells which of `groupes` the user moved the keyboard focus into, inside the tab in front of
// `fenetre`, once the focus has settled.
class FocusDesGroupes : public QObject {
public:
    FocusDesGroupes(QWidget *fenetre, QMdiArea *zoneOnglets, std::vector<QWidget *> groupes,
        std::function<void(std::size_t groupe)> choisi);

private:
    void suivre(QWidget *focus);

    QWidget *fenetre;
    QMdiArea *zoneOnglets;
    std::vector<QWidget *> groupes;
    std::function<void(std::size_t)> choisi;
    bool enAttente = false;
};
