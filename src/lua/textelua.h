#pragma once

#include <QString>
#include <QStringList>

// A colour as Color.new takes it: each component a whole number 0..31, kept as a double
// because the window stores it so.
struct CouleurLua {
    double rouge = 0;
    double vert = 0;
    double bleu = 0;
};

// Decimal text without leading zeros.
[[nodiscard]] QString texteEntier(int valeur);

// "SCREEN_UP, " for index 0, "SCREEN_DOWN, " for index 1, nothing for any other index.
[[nodiscard]] QString jetonEcranEtVirgule(int indexEcran);

// "Color.new(r, g, b" with the parenthesis left open for the caller to close.
[[nodiscard]] QString debutExpressionCouleur(const CouleurLua &couleur);

// The contents of a double-quoted Lua string literal that reads back as `texte`.
[[nodiscard]] QString echapperChaineLua(const QString &texte);

// Lua's reserved words: those of Lua 5.1, and goto, reserved since Lua 5.2.
[[nodiscard]] const QStringList &motsReservesLua();

// The globals through which the console offers its API.
[[nodiscard]] const QStringList &globalesConsole();

// One or more Lua identifiers joined by dots, none of them a reserved word.
[[nodiscard]] bool estNomVariableLua(const QString &nom);

// The error text shown for a name that estNomVariableLua() refuses.
[[nodiscard]] QString messageNomInvalide(const QString &nom);

// Whether the name stores into one of the console's own globals (screen, Canvas, Keys, ...):
// the snippet would then overwrite the API it goes on to call.
[[nodiscard]] bool estNomConsole(const QString &nom);

// The error text for a name that is present but cannot hold a snippet's object, or an empty
// string when it can.
[[nodiscard]] QString verifierNomVariable(const QString &nom);
