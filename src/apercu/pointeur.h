#pragma once

#include "dessin/pointage.h"

#include <QPoint>

#include <optional>

class Apercu;
class QMouseEvent;

// The pixel of the window, in its own pixels, under the pointer of a mouse event on `apercu`:
// the one the screen shows there, at any scale factor.
[[nodiscard]] QPoint pixelDuPointeur(const Apercu &apercu, const QMouseEvent &evenement);
// The console pixel that the picture shows on a pixel of its window, if any.
[[nodiscard]] std::optional<PixelConsole> pixelConsoleDe(const Apercu &apercu, const QPoint &pixel);
[[nodiscard]] std::optional<PixelConsole> pixelSousPointeur(
    const Apercu &apercu, const QMouseEvent &evenement);
// The console pixel of screen `ecran` under the pointer, not cut at the screen's edges.
[[nodiscard]] QPoint pixelLibreSousPointeur(
    const Apercu &apercu, const QMouseEvent &evenement, int ecran);
