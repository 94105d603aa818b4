#pragma once

#include "apercu/suivicondition.h"

class Apercu;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class QWidget;

// Keeps the room of `w` in its layout while it is hidden.
void garderLaPlace(QWidget *w);

// The column beside the graphics tab: the form shown, both screens, the lines under them.
struct ColonneGraphique {
    QWidget *colonne = nullptr;
    QVBoxLayout *rangees = nullptr;
    Apercu *apercu = nullptr;
    QLabel *legende = nullptr;
    QLabel *depassement = nullptr;
    QLabel *fichierImage = nullptr;
    QLabel *couleurNoire = nullptr;
    // Why pictures of the script draw nothing.
    QLabel *imagesNonLues = nullptr;
};
[[nodiscard]] ColonneGraphique creerColonneGraphique();

// The column beside the event tab: the stylus test shown, the touch screen, the condition.
struct ColonneEvenement {
    QWidget *colonne = nullptr;
    Apercu *apercu = nullptr;
    QLabel *legende = nullptr;
    // Holds the condition's texts; it scrolls in the room left under the buttons.
    QWidget *zoneCondition = nullptr;
    QScrollArea *defilementCondition = nullptr;
    VueCondition condition;
};
[[nodiscard]] ColonneEvenement creerColonneEvenement();
