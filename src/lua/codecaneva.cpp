#include "lua/codecaneva.h"

#include "lua/textelua.h"

namespace {

// `_G.fond` is the variable `fond`.
QString variable(const QString &nom)
{
    QString v = nom;
    while (v.startsWith(QLatin1String("_G.")))
        v.remove(0, 3);
    return v;
}

} // namespace

QString verifierNomsCaneva(const QString &nomCaneva, const QString &nomObjet)
{
    if (nomCaneva.isEmpty() || nomObjet.isEmpty())
        return QStringLiteral("Veuillez entrer un nom de Caneva et un nom d'objet");
    if (QString erreur = verifierNomVariable(nomCaneva); !erreur.isEmpty())
        return erreur;
    if (QString erreur = verifierNomVariable(nomObjet); !erreur.isEmpty())
        return erreur;
    // The object line would overwrite the canvas, or write into it.
    const QChar point = QLatin1Char('.');
    const QString caneva = variable(nomCaneva);
    const QString objet = variable(nomObjet);
    if (caneva == objet || caneva.startsWith(objet + point) || objet.startsWith(caneva + point))
        return messageCitant(
            QStringLiteral(
                "Le caneva et l'objet doivent être deux variables distinctes : « %1 » et « %2 »."),
            nomCaneva, nomObjet);
    return {};
}

QString codeCaneva(const QString &nomCaneva, const QString &nomObjet, TypeForme typeForme,
    int indexEcran, const Cadre &cadre, const CouleurLua &couleur)
{
    const QString &c = nomCaneva;
    const QString &o = nomObjet;
    QString code = c + QStringLiteral(" = Canvas.new()\n");
    code += o + QStringLiteral(" = Canvas.new");
    const QString forme = suffixeAppelForme(typeForme);
    if (!forme.isEmpty())
        code += forme + QLatin1Char('(');
    code += coinsCadre(cadre);
    code += debutExpressionCouleur(couleur) + QStringLiteral("))\n");
    code += QStringLiteral("Canvas.add(") + c + QStringLiteral(", ") + o + QStringLiteral(");\n");
    code += QStringLiteral("Canvas.draw(") + jetonEcranEtVirgule(indexEcran) + c
        + QStringLiteral(", 0, 0)\n");
    code += QStringLiteral("Canvas.destroy(") + c + QStringLiteral(")\n");
    code += c + QStringLiteral(" = nil\n");
    return code;
}

Extrait extraitCaneva(const QString &nomCaneva, const QString &nomObjet, TypeForme typeForme,
    int indexEcran, const Cadre &cadre, const CouleurLua &couleur)
{
    const QString nom = nomCaneva.trimmed();
    const QString objet = nomObjet.trimmed();
    if (QString erreur = verifierNomsCaneva(nom, objet); !erreur.isEmpty())
        return { {}, erreur };
    return { codeCaneva(nom, objet, typeForme, indexEcran, cadre, couleur), {} };
}
