#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

class ConsoleDessin;

// The nearest pixel of a screen: where a drag that leaves it stops.
[[nodiscard]] QPoint auBordDeLEcran(const QPoint &pixel);

// What a shape drawn in white from `debut` to `fin` lights, found without the program's
// rectangle rules: kind 0 the line between the two ends, 1 the outline and 2 the whole area
// between the two corners, both included.
[[nodiscard]] QImage ecranAttendu(int typeForme, const QPoint &debut, const QPoint &fin);

// Runs a shape or canvas snippet in Lua's drawing mode and gives the first pixel where its
// screens differ from `attendu` on screen `ecran` and black on the other one, or an empty
// string when they agree; Lua's error if it fails.
[[nodiscard]] QString differenceTrace(
    ConsoleDessin &lua, const QString &extrait, int ecran, const QImage &attendu);

// Evaluates a condition in Lua at every point of the bottom screen and gives the first point
// where it disagrees with "inside the pixels from `debut` to `fin`, except column 0 and
// row 0", or an empty string.
[[nodiscard]] QString differenceBoite(
    const QString &condition, const QPoint &debut, const QPoint &fin);
