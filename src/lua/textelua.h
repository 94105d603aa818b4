#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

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

// The text a double-quoted Lua string literal's contents stand for, when they are written as
// echapperChaineLua() writes them; nullopt for anything else.
[[nodiscard]] std::optional<QString> lireChaineLua(QStringView contenu);

// Lua's reserved words: those of Lua 5.1, and goto, reserved since Lua 5.2.
[[nodiscard]] const QStringList &motsReservesLua();

// The globals through which the console offers its API.
[[nodiscard]] const QStringList &globalesConsole();

// The globals of Lua 5.1 with its standard libraries open: `table`, `print`, `_G`, ...
[[nodiscard]] const QStringList &globalesLua();

// One or more Lua identifiers joined by dots, none of them a reserved word.
[[nodiscard]] bool estNomVariableLua(const QString &nom);

// The error text shown for a name that estNomVariableLua() refuses.
[[nodiscard]] QString messageNomInvalide(const QString &nom);

// The global a valid name stores into: its first part once leading `_G.` parts are dropped,
// since `_G.screen` and `_G._G.screen` are `screen` itself.
[[nodiscard]] QStringView globaleAtteinte(const QString &nom);

// Whether the name stores into one of the console's own globals (screen, Canvas, Keys, ...):
// the snippet would then overwrite the API it goes on to call.
[[nodiscard]] bool estNomConsole(const QString &nom);

// Whether the name stores into one of Lua's own globals, which the user's script relies on.
[[nodiscard]] bool estNomLua(const QString &nom);

// The user's text as an Error box quotes it: control and format characters written as
// <U+200B>, and at most about 60 characters, the middle given up for "…".
[[nodiscard]] QString citer(const QString &texte);

// `modele` with each %n replaced by citer() of the matching text, followed by a line saying
// so when a quoted text holds invisible characters.
[[nodiscard]] QString messageCitant(const QString &modele, const QString &texte);
[[nodiscard]] QString messageCitant(
    const QString &modele, const QString &premier, const QString &second);

// The error text for a name that is present but cannot hold a snippet's object, or an empty
// string when it can.
[[nodiscard]] QString verifierNomVariable(const QString &nom);
