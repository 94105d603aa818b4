#include "common/luaconsole.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

namespace {

// The order matters: strict() comes last because from then on reading an unset global or API field
// raises an error, which is why the optional drawing hooks go through rawget. Only reads are
// guarded, so a snippet may still create globals. Objects stay in `vivants` until destroyed, and
// passing a destroyed one raises an error. Calls are noted only after their arguments pass;
// Color.new is checked but not recorded. Canvases and images share one counter: a first canvas is
// caneva1, and an image loaded next is image2.
const char *const prelude = R"lua(
__appels = {}
local appels = __appels

local function objet(sorte, nom)
  return setmetatable({ __sorte = sorte, __nom = nom }, { __tostring = function() return nom end })
end

local function rendu(v)
  if type(v) == "table" and v.__nom then return v.__nom end
  if type(v) == "string" then return string.format("%q", v) end
  if type(v) == "number" and v == math.floor(v) then return string.format("%d", v) end
  return tostring(v)
end

local function noter(nom, args, n)
  local textes = {}
  for i = 1, n do textes[i] = rendu(args[i]) end
  local texte = nom .. "(" .. table.concat(textes, ", ") .. ")"
  appels[#appels + 1] = { texte = texte, args = args }
  return texte
end

local verifs = {}
function verifs.entier(v) return type(v) == "number" and v == math.floor(v) end
function verifs.composante(v) return verifs.entier(v) and v >= 0 and v <= 31 end
function verifs.chaine(v) return type(v) == "string" end
local function sorte(s) return function(v) return type(v) == "table" and v.__sorte == s end end
verifs.ecran = sorte("ecran")
verifs.couleur = sorte("couleur")
verifs.vram = sorte("vram")
verifs.caneva = sorte("caneva")
verifs.forme = sorte("forme")
verifs.image = sorte("image")

local vivants = {}

-- A checked, recording stand-in for one API function.
local function fonction(nom, attendus, resultat)
  return function(...)
    local n = select("#", ...)
    local args = { ... }
    if n ~= #attendus then
      error(string.format("%s attend %d arguments, en a recu %d", nom, #attendus, n), 2)
    end
    for i, quoi in ipairs(attendus) do
      if not verifs[quoi](args[i]) then
        error(string.format("%s : l'argument %d n'est pas un(e) %s mais %s", nom, i, quoi, rendu(args[i])), 2)
      end
      if (quoi == "caneva" or quoi == "image" or quoi == "forme") and not vivants[args[i]] then
        error(string.format("%s : l'argument %d est detruit", nom, i), 2)
      end
    end
    local texte = noter(nom, args, n)
    if resultat then return resultat(args, texte) end
  end
end

local compte = 0
local function nouvel(sorte_)
  return function(args, texte)
    compte = compte + 1
    local o = objet(sorte_, sorte_ .. compte)
    vivants[o] = true
    o.objets = {}
    o.chemin = args[1]
    return o
  end
end
local function forme(typeForme)
  return function(args, texte)
    local o = objet("forme", (texte:gsub("^Canvas%.new", "")))
    vivants[o] = true
    o.typeForme = typeForme
    o.coins = { args[1], args[2], args[3], args[4] }
    o.couleur = args[5]
    return o
  end
end
local function detruire(args) vivants[args[1]] = nil end

-- In drawing mode the C++ side sets __peindre and __coller, which paint the two screens.
local function peindre(ecran, typeForme, coins, couleur, dx, dy)
  local p = rawget(_G, "__peindre")
  if p then
    p(ecran.__nom, typeForme, coins[1] + dx, coins[2] + dy, coins[3] + dx, coins[4] + dy,
      couleur.r, couleur.g, couleur.b)
  end
end
local function trace(typeForme)
  return function(args) peindre(args[1], typeForme, { args[2], args[3], args[4], args[5] }, args[6], 0, 0) end
end
local function ajouter(args) table.insert(args[1].objets, args[2]) end
local function dessinerCaneva(args)
  for _, o in ipairs(args[2].objets) do peindre(args[1], o.typeForme, o.coins, o.couleur, args[3], args[4]) end
end
local function coller(args)
  local c = rawget(_G, "__coller")
  if c then c(args[1].__nom, args[4].chemin, args[2], args[3]) end
end

SCREEN_UP = objet("ecran", "SCREEN_UP")
SCREEN_DOWN = objet("ecran", "SCREEN_DOWN")
VRAM = objet("vram", "VRAM")

Color = {
  new = function(r, g, b)
    for i, c in ipairs({ r, g, b }) do
      if not verifs.composante(c) then error("Color.new : composante " .. i .. " hors de 0..31 : " .. rendu(c), 2) end
    end
    local c = objet("couleur", string.format("Color.new(%d, %d, %d)", r, g, b))
    c.r, c.g, c.b = r, g, b
    return c
  end,
}

local coins = { "entier", "entier", "entier", "entier", "couleur" }
screen = {
  drawLine = fonction("screen.drawLine", { "ecran", unpack(coins) }, trace(0)),
  drawRect = fonction("screen.drawRect", { "ecran", unpack(coins) }, trace(1)),
  drawFillRect = fonction("screen.drawFillRect", { "ecran", unpack(coins) }, trace(2)),
  blit = fonction("screen.blit", { "ecran", "entier", "entier", "image" }, coller),
}
Canvas = {
  new = fonction("Canvas.new", {}, nouvel("caneva")),
  newLine = fonction("Canvas.newLine", coins, forme(0)),
  newRect = fonction("Canvas.newRect", coins, forme(1)),
  newFillRect = fonction("Canvas.newFillRect", coins, forme(2)),
  add = fonction("Canvas.add", { "caneva", "forme" }, ajouter),
  draw = fonction("Canvas.draw", { "ecran", "caneva", "entier", "entier" }, dessinerCaneva),
  destroy = fonction("Canvas.destroy", { "caneva" }, detruire),
}
Image = {
  load = fonction("Image.load", { "chaine", "vram" }, nouvel("image")),
  destroy = fonction("Image.destroy", { "image" }, detruire),
}

local function strict(t, quoi)
  return setmetatable(t, { __index = function(_, k) error(quoi .. " inconnu(e) : " .. tostring(k), 2) end })
end

local touches = { "A", "B", "X", "Y", "L", "R", "Start", "Select", "Up", "Down", "Left", "Right" }
function __remiseEntrees()
  Keys = strict({}, "etat de touche")
  for _, etat in ipairs({ "held", "released", "newPress" }) do
    local t = {}
    for _, k in ipairs(touches) do t[k] = false end
    Keys[etat] = strict(t, "touche")
  end
  Stylus = strict({ held = false, released = false, newPress = false, X = 0, Y = 0 }, "champ de Stylus")
end
__remiseEntrees()

for _, t in ipairs({ screen, Canvas, Image, Color }) do strict(t, "fonction") end
strict(_G, "variable")
)lua";

// Takes the string on top of the stack and removes it, so callers must have exactly one message or
// result waiting there.
QString messageLua(lua_State *lua)
{
    // Copied before the pop, since Lua may free the characters once the value has left the stack.
    QString message = QString::fromUtf8(lua_tostring(lua, -1));
    lua_pop(lua, 1);
    return message;
}

} // namespace

LuaConsole::LuaConsole()
    : etat(luaL_newstate())
{
    // The libraries come first: the prelude calls setmetatable, string, math and table functions
    // while it loads.
    luaL_openlibs(etat);
    if (luaL_dostring(etat, prelude) != 0)
        qFatal("Lua stand-in does not load: %s", lua_tostring(etat, -1));
}

LuaConsole::~LuaConsole()
{
    lua_close(etat);
}

QStringList LuaConsole::globalesStandard()
{
    lua_State *lua = luaL_newstate();
    luaL_openlibs(lua);
    QStringList noms;
    lua_pushnil(lua);
    while (lua_next(lua, LUA_GLOBALSINDEX) != 0) {
        // Drops the value but keeps the key, which lua_next needs to find the following entry.
        lua_pop(lua, 1);
        noms << QString::fromUtf8(lua_tostring(lua, -1));
    }
    lua_close(lua);
    // Table traversal has no defined order, so sorting makes the list stable.
    noms.sort();
    return noms;
}

// Checks syntax only: the chunk is loaded, then dropped without being run.
bool LuaConsole::compile(const QString &code, QString *erreur)
{
    const QByteArray octets = code.toUtf8();
    // The leading "=" makes Lua use the rest as the chunk name as it stands, so messages begin
    // with "extrait:" and the line.
    if (luaL_loadbuffer(etat, octets.constData(), std::size_t(octets.size()), "=extrait") != 0) {
        // Read even when the caller wants no message, because this is also what takes it off the
        // stack.
        const QString message = messageLua(etat);
        if (erreur)
            *erreur = message;
        return false;
    }
    lua_pop(etat, 1);
    return true;
}

// Calls recorded and globals set before a runtime error remain in place after the failure.
bool LuaConsole::execute(const QString &code, QString *erreur)
{
    const QByteArray octets = code.toUtf8();
    // Whether loading or running fails, exactly one message is left on the stack; on success, zero
    // requested results leave nothing.
    if (luaL_loadbuffer(etat, octets.constData(), std::size_t(octets.size()), "=extrait") != 0
        || lua_pcall(etat, 0, 0, 0) != 0) {
        const QString message = messageLua(etat);
        if (erreur)
            *erreur = message;
        return false;
    }
    return true;
}

// The copy lives in the registry, and the comparison is made from C: a snippet that replaces
// table, pairs or rawget would otherwise take the check down with it.
void LuaConsole::noterGlobales()
{
    lua_newtable(etat);
    lua_pushnil(etat);
    while (lua_next(etat, LUA_GLOBALSINDEX) != 0) {
        // From table, key, value, the stack becomes table, key, key, value; the raw set then
        // consumes the upper pair and leaves the key for lua_next.
        lua_pushvalue(etat, -2);
        lua_insert(etat, -2);
        lua_rawset(etat, -4);
    }
    // A second call replaces the earlier copy. The copy is shallow, so a change inside a table
    // such as `screen` goes unseen.
    lua_setfield(etat, LUA_REGISTRYINDEX, "vorlune.globales");
}

// Walks the copy, so globals set to nil are reported but new ones are not. noterGlobales() must
// have run, since lua_next needs a table. A remettreEntrees() in between makes Keys and Stylus
// appear, as it builds new tables for them.
QString LuaConsole::globalesRemplacees()
{
    QStringList noms;
    lua_getfield(etat, LUA_REGISTRYINDEX, "vorlune.globales");
    lua_pushnil(etat);
    while (lua_next(etat, -2) != 0) {
        lua_pushvalue(etat, -2);
        // Raw access skips the strict lookup, which would raise an error outside any protected
        // call for a global that has been removed.
        lua_rawget(etat, LUA_GLOBALSINDEX);
        if (!lua_rawequal(etat, -1, -2)) {
            // Converts a duplicate of the key: lua_tostring changes a number in place, which would
            // confuse lua_next.
            lua_pushvalue(etat, -3);
            noms << QString::fromUtf8(lua_tostring(etat, -1));
            lua_pop(etat, 1);
        }
        lua_pop(etat, 2);
    }
    lua_pop(etat, 1);
    noms.sort();
    return noms.join(QLatin1Char(' '));
}

QStringList LuaConsole::appels() const
{
    QStringList liste;
    lua_getglobal(etat, "__appels");
    const int n = int(lua_objlen(etat, -1));
    for (int i = 1; i <= n; ++i) {
        lua_rawgeti(etat, -1, i);
        lua_getfield(etat, -1, "texte");
        liste << QString::fromUtf8(lua_tostring(etat, -1));
        // Removes the text and its entry, leaving the list on top for the next index.
        lua_pop(etat, 2);
    }
    lua_pop(etat, 1);
    return liste;
}

// `appel` counts from 0 and `argument` from 1: (0, 1) after a single Image.load gives its path. A
// missing call or an argument that is not a string gives an empty array, the same as an empty
// string.
QByteArray LuaConsole::argumentChaine(int appel, int argument) const
{
    QByteArray octets;
    lua_getglobal(etat, "__appels");
    lua_rawgeti(etat, -1, appel + 1);
    if (lua_istable(etat, -1)) {
        lua_getfield(etat, -1, "args");
        lua_rawgeti(etat, -1, argument);
        // The exact type is tested because lua_isstring would accept numbers too.
        if (lua_type(etat, -1) == LUA_TSTRING) {
            std::size_t taille = 0;
            const char *donnees = lua_tolstring(etat, -1, &taille);
            // The explicit length keeps any zero bytes inside the string.
            octets = QByteArray(donnees, qsizetype(taille));
        }
        lua_pop(etat, 2);
    }
    lua_pop(etat, 2);
    return octets;
}

// One result is always requested, so a chunk that returns nothing yields nil and fails the type
// test below.
std::optional<QByteArray> LuaConsole::chaineRendue(const QString &code, QString *erreur)
{
    const QByteArray octets = code.toUtf8();
    if (luaL_loadbuffer(etat, octets.constData(), std::size_t(octets.size()), "=extrait") != 0
        || lua_pcall(etat, 0, 1, 0) != 0) {
        const QString message = messageLua(etat);
        if (erreur)
            *erreur = message;
        return std::nullopt;
    }
    if (lua_type(etat, -1) != LUA_TSTRING) {
        if (erreur)
            *erreur = QStringLiteral("le resultat est un(e) %1")
                          .arg(QString::fromUtf8(luaL_typename(etat, -1)));
        lua_pop(etat, 1);
        return std::nullopt;
    }
    std::size_t taille = 0;
    const char *donnees = lua_tolstring(etat, -1, &taille);
    QByteArray resultat(donnees, qsizetype(taille));
    lua_pop(etat, 1);
    return resultat;
}

// Evaluates the condition at each of the 256 x 192 points, row by row, giving 49152 characters
// where point (x, y) is at y * 256 + x. Lua truth applies: nil and false give '0', while the
// number 0 gives '1'. Stylus is left at (255, 191) until remettreEntrees().
std::optional<QByteArray> LuaConsole::pointsVrais(const QString &condition, QString *erreur)
{
    const QString code = QStringLiteral("local t = {}\n"
                                        "for y = 0, 191 do for x = 0, 255 do\n"
                                        "  Stylus.X = x Stylus.Y = y\n"
                                        "  t[#t + 1] = (%1) and '1' or '0'\n"
                                        "end end\n"
                                        "return table.concat(t)")
                             .arg(condition);
    return chaineRendue(code, erreur);
}

// Stops at the first point where Lua and `attendu` disagree; an empty string means they agree
// everywhere. `source` names the expected side in the message.
QString LuaConsole::differencePoints(const QString &condition,
    const std::function<bool(int x, int y)> &attendu, const QString &source)
{
    QString erreur;
    const auto vrais = pointsVrais(condition, &erreur);
    if (!vrais)
        return QStringLiteral("Lua: ") + erreur;
    for (int i = 0; i < int(vrais->size()); ++i) {
        // Undoes the row-by-row order: index 300 is x = 44, y = 1.
        const int x = i % 256;
        const int y = i / 256;
        const bool vu = attendu(x, y);
        if (vu != (vrais->at(i) == '1'))
            return QStringLiteral("point (%1, %2): Lua %3, %4 %5")
                .arg(x)
                .arg(y)
                .arg(QLatin1Char(vrais->at(i)))
                .arg(source)
                .arg(QLatin1Char(vu ? '1' : '0'));
    }
    return {};
}

// A failure comes back in the returned text, as "<erreur: ...>". Reading an unknown global is such
// a failure, because of the strict lookup.
QString LuaConsole::valeur(const QString &expression) const
{
    const QByteArray code = "return tostring(" + expression.toUtf8() + ")";
    if (luaL_loadbuffer(etat, code.constData(), std::size_t(code.size()), "=valeur") != 0
        || lua_pcall(etat, 0, 1, 0) != 0)
        return QStringLiteral("<erreur: %1>").arg(messageLua(etat));
    // Here the top of the stack is the result of tostring, not an error; the helper reads and pops
    // it the same way.
    return messageLua(etat);
}

// Restores keys and stylus to their released, zero state; recorded calls and other globals are
// kept.
void LuaConsole::remettreEntrees()
{
    execute(QStringLiteral("__remiseEntrees()"));
}

// Tells whether the block's condition lets its body run, by putting a marker in the empty body.
// "if c then" followed by that body becomes "if c then", "__corps = true", "end". An empty
// optional means the block has another ending or failed in Lua.
std::optional<bool> LuaConsole::blocPris(const QString &bloc, QString *erreur)
{
    const QString corpsVide = QStringLiteral("\n\n\nend");
    if (!bloc.endsWith(corpsVide)) {
        if (erreur)
            *erreur = QStringLiteral("le bloc ne finit pas par un corps vide");
        return std::nullopt;
    }
    const bool boucle = bloc.startsWith(QLatin1String("while "));
    QString programme = bloc.left(bloc.size() - corpsVide.size());
    // A loop needs the break, since nothing in its body would turn the condition false.
    programme += boucle ? QStringLiteral("\n__corps = true break\n\nend")
                        : QStringLiteral("\n__corps = true\n\nend");
    // Cleared first, so that a marker set by an earlier block is not taken for this one's.
    if (!execute(QStringLiteral("rawset(_G, '__corps', false)"), erreur)
        || !execute(programme, erreur))
        return std::nullopt;
    // rawget reads the marker without going through the strict lookup.
    return valeur(QStringLiteral("rawget(_G, '__corps')")) == QLatin1String("true");
}
