#include "lua/textelua.h"

#include <QStringList>

#include <algorithm>

QString texteEntier(int valeur)
{
    return QString::number(valeur, 10);
}

QString jetonEcranEtVirgule(int indexEcran)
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

QString debutExpressionCouleur(const CouleurLua &couleur)
{
    return QStringLiteral("Color.new(") + QString::number(couleur.rouge, 'g', 6)
        + QStringLiteral(", ") + QString::number(couleur.vert, 'g', 6) + QStringLiteral(", ")
        + QString::number(couleur.bleu, 'g', 6);
}

QString echapperChaineLua(const QString &texte)
{
    QString resultat;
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

const QStringList &motsReservesLua()
{
    static const QStringList mots { QStringLiteral("and"), QStringLiteral("break"),
        QStringLiteral("do"), QStringLiteral("else"), QStringLiteral("elseif"),
        QStringLiteral("end"), QStringLiteral("false"), QStringLiteral("for"),
        QStringLiteral("function"), QStringLiteral("goto"), QStringLiteral("if"),
        QStringLiteral("in"), QStringLiteral("local"), QStringLiteral("nil"), QStringLiteral("not"),
        QStringLiteral("or"), QStringLiteral("repeat"), QStringLiteral("return"),
        QStringLiteral("then"), QStringLiteral("true"), QStringLiteral("until"),
        QStringLiteral("while") };
    return mots;
}

const QStringList &globalesConsole()
{
    static const QStringList noms { QStringLiteral("screen"), QStringLiteral("Canvas"),
        QStringLiteral("Image"), QStringLiteral("Color"), QStringLiteral("Keys"),
        QStringLiteral("Stylus"), QStringLiteral("SCREEN_UP"), QStringLiteral("SCREEN_DOWN"),
        QStringLiteral("VRAM") };
    return noms;
}

namespace {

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
    return !motsReservesLua().contains(mot);
}

} // namespace

bool estNomVariableLua(const QString &nom)
{
    const auto parties = QStringView(nom).split(u'.');
    return std::all_of(parties.begin(), parties.end(), estIdentifiantLua);
}

QString messageNomInvalide(const QString &nom)
{
    return QStringLiteral("« %1 » n'est pas un nom de variable Lua valide.").arg(nom);
}

bool estNomConsole(const QString &nom)
{
    return globalesConsole().contains(QStringView(nom).split(u'.').constFirst());
}

QString verifierNomVariable(const QString &nom)
{
    if (!estNomVariableLua(nom))
        return messageNomInvalide(nom);
    if (estNomConsole(nom))
        return QStringLiteral("« %1 » est un nom de la console : choisissez-en un autre.").arg(nom);
    return {};
}
