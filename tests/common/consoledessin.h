#pragma once

#include "common/luaconsole.h"

#include <QImage>

#include <array>

// The Lua stand-in in drawing mode: the drawing calls, Canvas.draw and screen.blit of an
// Image.load'ed file also paint two 256 × 192 screens, cleared black at the start, with the
// program's own pixel functions of src/dessin/ (tracerLigne, tracerRectangle,
// remplirRectangle, copierImage). Comparing its screens with the pictures therefore checks
// what the snippets draw and where, not those functions: tst_dessin's hand-worked tables
// are their independent check.
class ConsoleDessin : public LuaConsole {
public:
    ConsoleDessin();

    void effacerEcrans();
    // 0 the top screen, 1 the bottom one.
    [[nodiscard]] const QImage &ecran(int index) const;
    [[nodiscard]] QImage &ecranNomme(const char *nom);

private:
    std::array<QImage, 2> ecrans;
};

// The first pixel where the screens Lua drew differ from `haut` and `bas`, or an empty string
// when they agree.
[[nodiscard]] QString differenceEcrans(
    const ConsoleDessin &lua, const QImage &haut, const QImage &bas);

// Runs `extrait` on cleared screens, then compares them as differenceEcrans does; Lua's error
// when it does not run.
[[nodiscard]] QString differenceExtrait(
    ConsoleDessin &lua, const QString &extrait, const QImage &haut, const QImage &bas);
