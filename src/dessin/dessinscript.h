#pragma once

#include "dessin/scene.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

struct Entree;
struct Script;

// What the screens can show of a picture: its top left part, no larger than a screen (entries
// place pictures at x, y >= 0), and its whole size; a null part for a picture that did not
// load.
struct ImageVisible {
    QImage debut;
    QSize taille;
};
[[nodiscard]] ImageVisible imageVisible(const QImage &image);

// The picture a chosen path holds.
using ChargeurImage = std::function<ImageVisible(const QString &chemin)>;

// What the entry draws on its own; Rien for blocks, text and a picture that does not load.
[[nodiscard]] Scene sceneEntree(const Entree &entree, const ChargeurImage &charger);

// The entries that draw something, in the order the script runs them.
[[nodiscard]] std::vector<const Entree *> entreesDessinees(const Script &script);

// Paints `entrees` in this order over what the screens already show, and gives the words of
// each that draws something.
[[nodiscard]] QStringList peindreEntrees(
    const std::vector<const Entree *> &entrees, const ChargeurImage &charger, Ecrans &ecrans);

// Paints what the script draws, run from top to bottom with every block's body run once, over
// what the screens already show.
void peindreScript(const Script &script, const ChargeurImage &charger, Ecrans &ecrans);

// The entries that draw something, in words and in script order.
[[nodiscard]] QStringList descriptionsScript(const Script &script, const ChargeurImage &charger);
