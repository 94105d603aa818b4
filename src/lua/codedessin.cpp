#include "lua/codedessin.h"

QString coinsCadre(const Cadre &cadre)
{
    const QString virgule = QStringLiteral(", ");
    return texteEntier(cadre.x) + virgule + texteEntier(cadre.y) + virgule
        + texteEntier(cadre.x + cadre.largeur) + virgule + texteEntier(cadre.y + cadre.hauteur)
        + virgule;
}

QString suffixeAppelForme(int typeForme)
{
    switch (typeForme) {
    case 0:
        return QStringLiteral("Line");
    case 1:
        return QStringLiteral("Rect");
    case 2:
        return QStringLiteral("FillRect");
    default:
        return {};
    }
}

QString codeDessin(int typeForme, int indexEcran, const Cadre &cadre, const CouleurLua &couleur)
{
    QString code;
    const QString forme = suffixeAppelForme(typeForme);
    if (!forme.isEmpty())
        code += QStringLiteral("screen.draw") + forme + QLatin1Char('(');
    code += jetonEcranEtVirgule(indexEcran);
    code += coinsCadre(cadre);
    code += debutExpressionCouleur(couleur);
    code += QStringLiteral("))\n");
    return code;
}
