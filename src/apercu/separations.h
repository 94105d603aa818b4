#pragma once

#include <QObject>

#include <functional>
#include <vector>

class QEvent;
class QSplitter;

// The splits a user chose between the forms, the screens and the script of each tab, kept in
// the settings for the next run.
class SeparationsGardees : public QObject {
public:
    // `choisie` is told the rank of a splitter the user moves, and of each one a saved choice
    // is given back to when it is first shown.
    SeparationsGardees(QObject *parent, std::vector<QSplitter *> separations,
        std::function<void(std::size_t)> choisie);

protected:
    bool eventFilter(QObject *cible, QEvent *evenement) override;

private:
    void rendre(std::size_t rang);

    std::vector<QSplitter *> separations;
    std::function<void(std::size_t)> choisie;
};
