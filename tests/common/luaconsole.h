#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

struct lua_State;

// A real Lua 5.1 interpreter with a recording stand-in for the console's API: screen,
// Color, Canvas, Image, Keys, Stylus, SCREEN_UP, SCREEN_DOWN and VRAM. Every call is
// checked (argument count and kinds, live objects) and recorded as text such as
// "screen.drawLine(SCREEN_UP, 5, 10, 105, 10, Color.new(31, 16, 0))". Reading an unknown
// global, key name or stylus field is an error, so a misspelt name fails the run.
class LuaConsole {
public:
    LuaConsole();
    ~LuaConsole();
    LuaConsole(const LuaConsole &) = delete;
    LuaConsole &operator=(const LuaConsole &) = delete;

    // The globals of a plain Lua 5.1 state with its standard libraries open, the stand-in's
    // own left out, sorted.
    [[nodiscard]] static QStringList globalesStandard();

    // Compiles without running: false, with Lua's message, on a syntax error.
    bool compile(const QString &code, QString *erreur = nullptr);
    // Compiles and runs: false, with Lua's message, on any error.
    bool execute(const QString &code, QString *erreur = nullptr);

    // The calls made so far, in order.
    [[nodiscard]] QStringList appels() const;
    // The string passed as argument `argument` (from 1) of call `appel` (from 0), byte for byte.
    [[nodiscard]] QByteArray argumentChaine(int appel, int argument) const;
    // Runs a chunk that returns one string and gives that string byte for byte; nullopt,
    // with Lua's message, on an error or when the result is not a string.
    std::optional<QByteArray> chaineRendue(const QString &code, QString *erreur = nullptr);
    // Evaluates a condition with the stylus at every point of the bottom screen: '1' where it
    // holds and '0' elsewhere, row by row; nullopt, with Lua's message, on an error.
    std::optional<QByteArray> pointsVrais(const QString &condition, QString *erreur = nullptr);
    // The first point of the bottom screen where the condition and `attendu` disagree, what
    // `attendu` stands for named `source`; an empty string when they agree everywhere, Lua's
    // message on an error.
    [[nodiscard]] QString differencePoints(const QString &condition,
        const std::function<bool(int x, int y)> &attendu, const QString &source);
    // tostring() of a Lua expression evaluated now, or "<erreur: ...>".
    [[nodiscard]] QString valeur(const QString &expression) const;

    // Notes every global as it is now; globalesRemplacees() then names those that a run since
    // replaced or removed, sorted and joined by blanks (empty when none was).
    void noterGlobales();
    [[nodiscard]] QString globalesRemplacees();

    // Puts every key and the stylus back to released and not pressed, at (0, 0).
    void remettreEntrees();
    // Runs an `if` or `while` block whose body is still empty, with a body that records that
    // it ran (and leaves the loop). Returns whether the body ran; nullopt on a Lua error.
    std::optional<bool> blocPris(const QString &bloc, QString *erreur = nullptr);

protected:
    // For extensions of the stand-in that register functions of their own.
    [[nodiscard]] lua_State *etatLua() const { return etat; }

private:
    lua_State *etat;
};
