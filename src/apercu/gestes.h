#pragma once

#include "apercu/traceapercu.h"

#include <functional>

class QComboBox;
class QSpinBox;

// The fields of a shape form that a drag sets.
struct ChampsForme {
    QComboBox *type = nullptr;
    QComboBox *ecran = nullptr;
    QSpinBox *x = nullptr;
    QSpinBox *y = nullptr;
    QSpinBox *largeur = nullptr;
    QSpinBox *hauteur = nullptr;
};

struct ChampsGraphique {
    ChampsForme dessin;
    ChampsForme caneva;
    QComboBox *ecranImage = nullptr;
    QSpinBox *xImage = nullptr;
    QSpinBox *yImage = nullptr;
};

struct ChampsStylet {
    QSpinBox *xPosition = nullptr;
    QSpinBox *yPosition = nullptr;
    QSpinBox *xBoite = nullptr;
    QSpinBox *yBoite = nullptr;
    QSpinBox *largeurBoite = nullptr;
    QSpinBox *hauteurBoite = nullptr;
};

enum class FormeMontree { Dessin, Caneva, Image };
enum class TestMontre { Aucun, Position, Boite };

// On the graphics picture: a shape drawn from corner to corner for the shape and canvas
// forms, the picture moved for the image form once a picture is chosen.
[[nodiscard]] ChoixGeste gestesGraphique(const ChampsGraphique &champs,
    std::function<FormeMontree()> forme, std::function<bool()> imageChoisie);

// On the touch screen: the point of a position test, or the box of a "clique dedans" test,
// which a drag also edits before any stylus test has been.
[[nodiscard]] ChoixGeste gestesStylet(const ChampsStylet &champs, std::function<TestMontre()> test);
