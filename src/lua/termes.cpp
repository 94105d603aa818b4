#include "lua/termes.h"

#include "lua/textelua.h"

#include <array>

namespace {

QString motEtat(int indexEtat)
{
    switch (indexEtat) {
    case 0:
        return QStringLiteral("held");
    case 1:
        return QStringLiteral("released");
    default:
        return QStringLiteral("newPress");
    }
}

QString nomTouche(int indexTouche)
{
    static const std::array<const char *, 12> noms = {
        "A",
        "B",
        "X",
        "Y",
        "L",
        "R",
        "Start",
        "Select",
        "Up",
        "Down",
        "Left",
        "Right",
    };
    if (indexTouche < 0 || indexTouche >= int(noms.size()))
        return {};
    return QLatin1String(noms[std::size_t(indexTouche)]);
}

} // namespace

Terme termeTouche(int indexTouche, int indexEtat)
{
    return { QStringLiteral("Keys.") + motEtat(indexEtat) + QLatin1Char('.')
            + nomTouche(indexTouche),
        false };
}

Terme termeStylet(int indexEtat)
{
    return { QStringLiteral("Stylus.") + motEtat(indexEtat), false };
}

Terme termePosStylet(const QString &operateur, int x, int y)
{
    return { QStringLiteral("Stylus.X ") + operateur + QLatin1Char(' ') + texteEntier(x)
            + QStringLiteral(" and Stylus.Y") + operateur + QLatin1Char(' ') + texteEntier(y),
        true };
}

Terme termeBoite(int x, int y, int largeur, int hauteur)
{
    const QString tx = texteEntier(x);
    const QString ty = texteEntier(y);
    return { QStringLiteral("Stylus.X > ") + tx + QStringLiteral(" and Stylus.X < ") + tx
            + QStringLiteral(" + ") + texteEntier(largeur) + QStringLiteral(" and\nStylus.Y > ")
            + ty + QStringLiteral(" and Stylus.Y < ") + ty + QStringLiteral(" + ")
            + texteEntier(hauteur),
        true };
}

QString texteTerme(const Terme &terme, bool negation)
{
    if (!negation)
        return terme.texte;
    if (terme.composite)
        return QStringLiteral("not (") + terme.texte + QLatin1Char(')');
    return QStringLiteral("not ") + terme.texte;
}

QStringList operateursJonction()
{
    return { QStringLiteral(" and"), QStringLiteral(" or") };
}

QString verifierOperateur(const QString &reponse)
{
    const QString mot = reponse.trimmed();
    if (mot.isEmpty())
        return QStringLiteral(
            "Veuillez choisir un opérateur pour relier cette condition à la précédente");
    const QString minuscules = mot.toLower();
    if (minuscules != QLatin1String("and") && minuscules != QLatin1String("or"))
        return messageCitant(
            QStringLiteral("« %1 » n'est pas un opérateur Lua : choisissez and ou or."), mot);
    return {};
}

QString jonction(const QString &reponse)
{
    return QLatin1Char(' ') + reponse.trimmed().toLower() + QLatin1Char(' ');
}

QString verifierCondition(const QString &condition)
{
    if (condition.trimmed().isEmpty())
        return QStringLiteral("Ajoutez au moins un test à la condition avant de générer le bloc.");
    return {};
}

QStringList motsClesBloc()
{
    return { QStringLiteral("if"), QStringLiteral("while") };
}

QString ouvertureBloc(const QString &motCle)
{
    return motCle == QLatin1String("while") ? QStringLiteral(" do") : QStringLiteral(" then");
}

QString blocEvenement(const QString &motCle, const QString &condition)
{
    return motCle + QLatin1Char(' ') + condition + ouvertureBloc(motCle)
        + QStringLiteral("\n\n\nend");
}

Extrait extraitBloc(const QString &motCle, const QString &condition)
{
    const QString erreur = verifierCondition(condition);
    if (!erreur.isEmpty())
        return { {}, erreur };
    return { blocEvenement(motCle, condition), {} };
}
