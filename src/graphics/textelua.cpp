/*
 * Writes values as pieces of Lua source and checks the variable names a user types. Numbers,
 * screen, colour and strings each have a function that returns text to be joined into a larger
 * call. Name checking goes through verifierNomVariable(), which tests the syntax first and the
 * console's own names second, and answers with a message or an empty string.
 */
#include "graphics/textelua.h"

#include <QStringList>

#include <algorithm>
#include <array>

QString texteEntier(int valeur)
{
    return QString::number(valeur, 10);
}

// The token carries its own comma and space, so an index other than 0 or 1 drops the whole
// argument and leaves no stray comma.
QString jetonEcran(int indexEcran)
{
    switch (indexEcran) {
    case 0:
        return QStringLiteral("SCREEN_UP, ");
    case 1:
        return QStringLiteral("SCREEN_DOWN, ");
    default:
        return {};
    }
}

// The parenthesis of Color.new stays open: the caller must close it. The 'g' format drops useless
// decimals, so 31 is written "31" and 0.5 is written "0.5".
QString expressionCouleur(const Triple &couleur)
{
    return QStringLiteral("Color.new(") + QString::number(couleur.rouge, 'g', 6)
        + QStringLiteral(", ") + QString::number(couleur.vert, 'g', 6) + QStringLiteral(", ")
        + QString::number(couleur.bleu, 'g', 6);
}

// The result goes between double quotes. Other control characters become three-digit decimal
// escapes, so character 7 gives \007; with fewer digits, Lua would take a digit that follows in
// the text as part of the escape.
QString echapperChaineLua(const QString &texte)
{
    QString resultat;
    // A lower bound only: each escape makes the result longer than the source.
    resultat.reserve(texte.size());
    for (const QChar c : texte) {
        const char16_t u = c.unicode();
        if (u == u'\\')
            resultat += QStringLiteral("\\\\");
        else if (u == u'"')
            resultat += QStringLiteral("\\\"");
        else if (u == u'\n')
            resultat += QStringLiteral("\\n");
        else if (u == u'\r')
            resultat += QStringLiteral("\\r");
        else if (u < 0x20 || u == 0x7f)
            resultat += QStringLiteral("\\%1").arg(int(u), 3, 10, QLatin1Char('0'));
        else
            resultat += c;
    }
    return resultat;
}

namespace {

// The comparison is case-sensitive, as Lua is: "end" is reserved, "End" is not.
bool estMotReserve(QStringView mot)
{
    static const std::array<QStringView, 22> reserves = {
        u"and",
        u"break",
        u"do",
        u"else",
        u"elseif",
        u"end",
        u"false",
        u"for",
        u"function",
        u"goto",
        u"if",
        u"in",
        u"local",
        u"nil",
        u"not",
        u"or",
        u"repeat",
        u"return",
        u"then",
        u"true",
        u"until",
        u"while",
    };
    return std::find(reserves.begin(), reserves.end(), mot) != reserves.end();
}

// Only ASCII letters, digits and the underscore pass, so an accented letter is refused; a digit is
// refused in first place only.
bool estIdentifiantLua(QStringView mot)
{
    if (mot.isEmpty())
        return false;
    for (qsizetype i = 0; i < mot.size(); ++i) {
        const char16_t c = mot[i].unicode();
        const bool lettre = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
        const bool chiffre = c >= u'0' && c <= u'9';
        if (!lettre && !(chiffre && i > 0))
            return false;
    }
    return !estMotReserve(mot);
}

} // namespace

bool estNomVariableLua(const QString &nom)
{
    // Empty parts are kept by the split, so "", ".a", "a." and "a..b" all fail on an empty
    // identifier.
    const auto parties = QStringView(nom).split(u'.');
    return std::all_of(parties.begin(), parties.end(), estIdentifiantLua);
}

QString messageNomInvalide(const QString &nom)
{
    return QStringLiteral("« %1 » n'est pas un nom de variable Lua valide.").arg(nom);
}

bool estNomConsole(const QString &nom)
{
    static const std::array<QStringView, 9> globales = {
        u"screen",
        u"Canvas",
        u"Image",
        u"Color",
        u"Keys",
        u"Stylus",
        u"SCREEN_UP",
        u"SCREEN_DOWN",
        u"VRAM",
    };
    // Only the part before the first dot counts: "Image.x" is refused, "x.Image" is not. The split
    // yields at least one part, even for an empty name.
    const QStringView premier = QStringView(nom).split(u'.').constFirst();
    return std::find(globales.begin(), globales.end(), premier) != globales.end();
}

QString verifierNomVariable(const QString &nom)
{
    if (!estNomVariableLua(nom))
        return messageNomInvalide(nom);
    if (estNomConsole(nom))
        return QStringLiteral("« %1 » est un nom de la console : choisissez-en un autre.").arg(nom);
    return {};
}
