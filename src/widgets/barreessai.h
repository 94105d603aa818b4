#pragma once

#include <QString>
#include <QWidget>

#include <array>

class QLabel;
class QPushButton;
class QToolButton;

// The try's controls beside one tab's script: start, replay, pause, one frame, stop, the frame
// shown, what the try has to say, and the console's twelve buttons with the keys that play
// them.
class BarreEssai : public QWidget {
public:
    // `suffixe` ends the object names ("Graphique", "Evenement"); the controls stand in
    // `colonnes` columns.
    BarreEssai(const QString &suffixe, int colonnes);

    // Shown under the controls, or hidden while there is nothing to say.
    void montrerMessage(const QString &texte);

    QPushButton *essayer;
    QPushButton *rejouer;
    // Checkable: down while the try waits.
    QPushButton *pause;
    QPushButton *suivante;
    QPushButton *arreter;
    QLabel *numero;
    QLabel *message;
    QLabel *legende;
    // Checkable, by termeTouche()'s index: a click holds the button until the next one.
    std::array<QToolButton *, 12> touches {};
};
