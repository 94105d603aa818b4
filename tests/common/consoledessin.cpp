/*
 * Lets Lua scripts paint on two images held in C++ and compares these with expected pictures. The
 * constructor registers two global functions, __peindre and __coller, each carrying a pointer to
 * the console so that it can find the named screen. differenceExtrait clears the screens, runs the
 * script, then has differenceEcrans look for the first pixel that differs.
 */
#include "common/consoledessin.h"

#include "dessin/dessin.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

namespace {

ConsoleDessin *consoleDe(lua_State *lua)
{
    // The first upvalue is the pointer bound by the constructor.
    return static_cast<ConsoleDessin *>(lua_touserdata(lua, lua_upvalueindex(1)));
}

int entierLua(lua_State *lua, int index)
{
    // Raises a Lua error when the argument is not a number, so the caller does not continue.
    return int(luaL_checkinteger(lua, index));
}

// __peindre(screen, kind, x0, y0, x1, y1, red, green, blue)
int peindreLua(lua_State *lua)
{
    QImage &ecran = consoleDe(lua)->ecranNomme(luaL_checkstring(lua, 1));
    const int sorte = entierLua(lua, 2);
    const int x0 = entierLua(lua, 3);
    const int y0 = entierLua(lua, 4);
    const int x1 = entierLua(lua, 5);
    const int y1 = entierLua(lua, 6);
    const QRgb couleur = couleurConsole(entierLua(lua, 7), entierLua(lua, 8), entierLua(lua, 9));
    if (sorte == 0)
        tracerLigne(ecran, x0, y0, x1, y1, couleur);
    else if (sorte == 1)
        tracerRectangle(ecran, x0, y0, x1, y1, couleur);
    else
        remplirRectangle(ecran, x0, y0, x1, y1, couleur);
    return 0;
}

// __coller(screen, path, x, y)
int collerLua(lua_State *lua)
{
    QImage &ecran = consoleDe(lua)->ecranNomme(luaL_checkstring(lua, 1));
    std::size_t taille = 0;
    const char *chemin = luaL_checklstring(lua, 2, &taille);
    const QImage image(QString::fromUtf8(chemin, qsizetype(taille)));
    // An unreadable picture stops the script with an error, which differenceExtrait then returns.
    if (image.isNull())
        return luaL_error(lua, "screen.blit : image illisible : %s", chemin);
    copierImage(ecran, image, entierLua(lua, 3), entierLua(lua, 4));
    return 0;
}

} // namespace

ConsoleDessin::ConsoleDessin()
{
    effacerEcrans();
    lua_State *lua = etatLua();
    // Lua keeps this bare address and does not own the object, so the console must stay at the
    // same place in memory while scripts can run.
    lua_pushlightuserdata(lua, this);
    lua_pushcclosure(lua, peindreLua, 1);
    lua_setfield(lua, LUA_GLOBALSINDEX, "__peindre");
    lua_pushlightuserdata(lua, this);
    lua_pushcclosure(lua, collerLua, 1);
    lua_setfield(lua, LUA_GLOBALSINDEX, "__coller");
}

void ConsoleDessin::effacerEcrans()
{
    ecrans = { ecranNoir(), ecranNoir() };
}

const QImage &ConsoleDessin::ecran(int index) const
{
    return ecrans.at(std::size_t(index));
}

QImage &ConsoleDessin::ecranNomme(const char *nom)
{
    // Any name other than SCREEN_UP gives the bottom screen.
    return ecrans.at(qstrcmp(nom, "SCREEN_UP") == 0 ? 0 : 1);
}

QString differenceEcrans(const ConsoleDessin &lua, const QImage &haut, const QImage &bas)
{
    const QImage *attendus[] = { &haut, &bas };
    for (int e = 0; e < 2; ++e) {
        const QImage &obtenu = lua.ecran(e);
        const QImage &attendu = *attendus[e];
        // Checked first, as the pixel loops read both images with the same coordinates.
        if (obtenu.size() != attendu.size())
            return QStringLiteral("screen %1: sizes differ").arg(e);
        // Skips the slow pixel search when the screens agree.
        if (obtenu == attendu)
            continue;
        for (int y = 0; y < obtenu.height(); ++y) {
            for (int x = 0; x < obtenu.width(); ++x) {
                if (obtenu.pixel(x, y) != attendu.pixel(x, y))
                    return QStringLiteral("screen %1, pixel (%2, %3): Lua %4, picture %5")
                        .arg(e)
                        .arg(x)
                        .arg(y)
                        .arg(obtenu.pixel(x, y), 8, 16)
                        .arg(attendu.pixel(x, y), 8, 16);
            }
        }
        // Reached when the images compare unequal although every pixel reads the same.
        return QStringLiteral("screen %1 differs in format").arg(e);
    }
    return {};
}

QString differenceExtrait(
    ConsoleDessin &lua, const QString &extrait, const QImage &haut, const QImage &bas)
{
    // Removes what an earlier snippet drew in the same console.
    lua.effacerEcrans();
    QString erreur;
    if (!lua.execute(extrait, &erreur))
        return QStringLiteral("Lua: ") + erreur;
    return differenceEcrans(lua, haut, bas);
}
