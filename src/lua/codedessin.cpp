/*
 * Writes a direct drawing call from a shape, a screen, a frame and a colour. The frame and shape
 * helpers return fragments that fit end to end, each bringing the separators it needs.
 */
#include "lua/codedessin.h"

#include <QStringBuilder>

QString coinsCadre(const Cadre &cadre)
{
    // Each piece joined at once into a text of their whole length.
    const QLatin1String virgule(", ");
    // The size becomes the opposite corner: x 10, y 20, largeur 30, hauteur 40 give "10, 20, 40,
    // 60, ". The last comma is there for the colour that follows.
    return texteEntier(cadre.x) % virgule % texteEntier(cadre.y) % virgule
        % texteEntier(cadre.x + cadre.largeur) % virgule % texteEntier(cadre.y + cadre.hauteur)
        % virgule;
}

QString suffixeAppelForme(TypeForme typeForme)
{
    switch (typeForme) {
    case TypeForme::Ligne:
        return QStringLiteral("Line");
    case TypeForme::RectangleVide:
        return QStringLiteral("Rect");
    case TypeForme::RectanglePlein:
        return QStringLiteral("FillRect");
    }
    // Reached for a value cast from an index outside the enum.
    return {};
}

QString codeDessin(
    TypeForme typeForme, int indexEcran, const Cadre &cadre, const CouleurLua &couleur)
{
    const QString forme = suffixeAppelForme(typeForme);
    // Arguments are built apart from the call's name because both outcomes below use them.
    const QString suite = jetonEcranEtVirgule(indexEcran) % coinsCadre(cadre)
        % debutExpressionCouleur(couleur) % QLatin1String("))\n");
    if (forme.isEmpty())
        return suite;
    return QLatin1String("screen.draw") % forme % QLatin1Char('(') % suite;
}
