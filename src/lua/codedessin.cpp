#include "lua/codedessin.h"

QString coinsCadre(const Cadre &cadre)
{
    const QString virgule = QStringLiteral(", ");
    return texteEntier(cadre.x) + virgule + texteEntier(cadre.y) + virgule
        + texteEntier(cadre.x + cadre.largeur) + virgule + texteEntier(cadre.y + cadre.hauteur)
        + virgule;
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
    return {};
}

QString codeDessin(
    TypeForme typeForme, int indexEcran, const Cadre &cadre, const CouleurLua &couleur)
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
