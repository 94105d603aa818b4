#pragma once

#include "dessin/scene.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

struct Entree;
struct Script;

// The picture a chosen path holds (a null image when it does not load).
using ChargeurImage = std::function<QImage(const QString &chemin)>;

// What the entry draws on its own; Rien for blocks and text.
[[nodiscard]] Scene sceneEntree(const Entree &entree, const ChargeurImage &charger);

// The entries that draw something, in the order the script runs them.
[[nodiscard]] std::vector<const Entree *> entreesDessinees(const Script &script);

// Paints what the script draws, run from top to bottom with every block's body run once, over
// what the screens already show.
void peindreScript(const Script &script, const ChargeurImage &charger, Ecrans &ecrans);

// The entries that draw something, in words and in script order.
[[nodiscard]] QStringList descriptionsScript(const Script &script, const ChargeurImage &charger);
