#pragma once

#include <QImage>
#include <QString>

class Apercu;
class ConsoleDessin;
class Principale;
class QLabel;

// The picture of the graphics tab ("apercuGraphique") or of the event tab ("apercuEvenement").
[[nodiscard]] Apercu *apercuDe(const Principale &fenetre, const char *nom);
[[nodiscard]] QLabel *texteDe(const Principale &fenetre, const char *nom);

// Runs a graphics snippet in Lua's drawing mode and gives the first pixel where its screens
// differ from the picture's, or an empty string when they agree; Lua's error if it fails.
[[nodiscard]] QString differenceAvecLua(const QString &extrait, const Apercu &apercu);
// The same in a console already in drawing mode, whose screens it clears first.
[[nodiscard]] QString differenceAvecLua(
    ConsoleDessin &lua, const QString &extrait, const Apercu &apercu);

// Evaluates a condition in Lua for every point of the bottom screen and gives the first point
// where it disagrees with the shaded area of `ecranBas`, or an empty string.
[[nodiscard]] QString differenceZone(const QString &condition, const QImage &ecranBas);

// Whether the screens are both cleared black.
[[nodiscard]] bool ecransVides(const Apercu &apercu);
