#pragma once

#include "dessin/dessinscript.h"
#include "dessin/pointage.h"
#include "dessin/scene.h"
#include "script/entree.h"

#include <QPoint>
#include <QRect>

#include <vector>

// Whether the scene, on its own screen, draws pixel (x, y): a rectangle's pixels, a picture's
// pixels that are not transparent, and for a line every pixel within one console pixel of the
// ones the screen shows, that a click need not fall on a line one pixel wide.
[[nodiscard]] bool sceneTouche(const Scene &scene, int x, int y);

// The topmost entry of the script that draws `pixel` on its screen, the one the script draws
// last; no entry when none does.
[[nodiscard]] Emplacement entreeSous(
    const Script &script, const PixelConsole &pixel, const ChargeurImage &charger);

// The console pixels the scene covers on its screen, cut at the screen's edges; empty for a
// scene that draws nothing there.
[[nodiscard]] QRect cadreScene(const Scene &scene);

// The points a drag takes to resize the scene: a rectangle's four corners, a line's two ends;
// none for a picture, which only moves.
[[nodiscard]] std::vector<QPoint> poigneesScene(const Scene &scene);

// Every entry with where it stands, blocks before their bodies, as the script runs them.
struct EntreePlacee {
    Emplacement position;
    const Entree *entree = nullptr;
};
[[nodiscard]] std::vector<EntreePlacee> entreesPlacees(const Script &script);
