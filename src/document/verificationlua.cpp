/*
 * Compiles a text with the Lua library in a fresh state, which is closed on return, and turns a
 * refusal into a message and a line number. No value means the text was accepted.
 */
#include "document/verificationlua.h"

#include <QByteArray>
#include <QRegularExpression>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include <memory>

std::optional<RefusLua> refusLua(const QString &texte)
{
    QStringView sans(texte);
    if (sans.startsWith(QChar(0xFEFF)))
        sans = sans.mid(1);
    const QByteArray octets = sans.toUtf8();
    if (octets.startsWith('\x1b'))
        return RefusLua { QStringLiteral("un morceau de Lua compilé n'est pas un texte"), 1 };
    const std::unique_ptr<lua_State, void (*)(lua_State *)> etat(luaL_newstate(), lua_close);
    if (!etat)
        return RefusLua { QStringLiteral("mémoire insuffisante"), 1 };
    // The = makes Lua use the name script as it stands in its messages, which the pattern below
    // relies on.
    if (luaL_loadbuffer(etat.get(), octets.constData(), std::size_t(octets.size()), "=script") == 0)
        return std::nullopt;
    const QString message = QString::fromUtf8(lua_tostring(etat.get(), -1));
    // "script:3: '=' expected near 'x'"
    static const QRegularExpression forme(
        QStringLiteral("^script:(\\d+): (.*)$"), QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch lu = forme.match(message);
    if (!lu.hasMatch())
        return RefusLua { message, 1 };
    return RefusLua { lu.captured(2), lu.captured(1).toInt() };
}

QString texteRefusLua(const RefusLua &refus)
{
    return QStringLiteral("Lua 5.1 refuse ce texte, ligne %1 : %2")
        .arg(refus.ligne)
        .arg(refus.message);
}
