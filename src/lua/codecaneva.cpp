/*
 * Checks the two names of the canvas form and writes the Lua code that creates, draws and releases
 * a canvas. extraitCaneva() is the way in for typed text: it trims the names, has them checked,
 * and calls codeCaneva() only when no error came back. codeCaneva() itself checks nothing and
 * inserts the names as they are.
 */
#include "lua/codecaneva.h"

#include "lua/textelua.h"

#include <QStringBuilder>

namespace {

// `_G.fond` is the variable `fond`.
QString variable(const QString &nom)
{
    // The prefix is removed in a loop because it can be repeated: "_G._G.fond" is also `fond`.
    QString v = nom;
    while (v.startsWith(QLatin1String("_G.")))
        v.remove(0, 3);
    return v;
}

} // namespace

// Checks run from the simplest to the most specific, and the first failure gives the message; the
// comparison at the end relies on both names being valid.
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
    // The dot keeps mere common beginnings apart: "fond" and "fond.objet" clash, "fond" and
    // "fondu" do not.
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
    // The suffix completes Canvas.new: "FillRect" gives Canvas.newFillRect. The object must be
    // added before the draw, and the canvas destroyed before its variable is set to nil, since
    // destroy needs that variable.
    const QString forme = suffixeAppelForme(typeForme);
    // Joined at once into a text of their whole length.
    return c % QLatin1String(" = Canvas.new()\n") % o % QLatin1String(" = Canvas.new") % forme
        % (forme.isEmpty() ? QLatin1String() : QLatin1String("(")) % coinsCadre(cadre)
        % debutExpressionCouleur(couleur) % QLatin1String("))\nCanvas.add(") % c
        % QLatin1String(", ") % o % QLatin1String(");\nCanvas.draw(")
        % jetonEcranEtVirgule(indexEcran) % c % QLatin1String(", 0, 0)\nCanvas.destroy(") % c
        % QLatin1String(")\n") % c % QLatin1String(" = nil\n");
}

Extrait extraitCaneva(const QString &nomCaneva, const QString &nomObjet, TypeForme typeForme,
    int indexEcran, const Cadre &cadre, const CouleurLua &couleur)
{
    const QString nom = nomCaneva.trimmed();
    const QString objet = nomObjet.trimmed();
    // Exactly one side of the Extrait is filled: the message here, the code below.
    if (QString erreur = verifierNomsCaneva(nom, objet); !erreur.isEmpty())
        return { {}, erreur };
    return { codeCaneva(nom, objet, typeForme, indexEcran, cadre, couleur), {} };
}
