/*
 * Writes the Lua code that shows a picture, and the messages for pictures that cannot be used.
 * extraitImage() trims the object name, validates it with the path, then either returns the error
 * or calls codeImage(), which does no checking of its own.
 */
#include "lua/codeimage.h"

#include "lua/textelua.h"

#include <QStringBuilder>

QString verifierImage(const QString &chemin, const QString &nomObjet)
{
    // Emptiness is tested first, so a missing name gets this request instead of the invalid-name
    // message.
    if (chemin.isEmpty() || nomObjet.isEmpty())
        return QStringLiteral("Veuillez choisir une image et entrer un nom d'objet");
    return verifierNomVariable(nomObjet);
}

QString messageImageIllisible(const QString &chemin)
{
    return messageCitant(
        QStringLiteral("Le fichier choisi n'est pas une image lisible :\n%1"), chemin);
}

QString messageImageRefusee(const QString &chemin, const QString &raison)
{
    // The reason is joined into the template, while the path takes the place of %1.
    return messageCitant(QStringLiteral("Le fichier choisi n'est pas lu comme une image : ")
            + raison + QStringLiteral(".\n%1"),
        chemin);
}

QString messageImageTropGrande(const QString &chemin, int largeur, int hauteur)
{
    return messageCitant(QStringLiteral("L'image choisie est trop grande pour être ouverte : ")
            + texteEntier(largeur) + QStringLiteral(" × ") + texteEntier(hauteur)
            + QStringLiteral(" pixels.\n%1"),
        chemin);
}

// The path sits inside a quoted Lua string, where a backslash or a quote would change its meaning,
// hence the escaping. The blit comes before the destroy because it still needs the loaded image,
// and the variable is cleared last.
QString codeImage(const QString &nomObjet, const QString &chemin, int indexEcran, int x, int y)
{
    const QString &o = nomObjet;
    // Joined at once into a text of their whole length.
    return o % QLatin1String(" = Image.load(\"") % echapperChaineLua(chemin)
        % QLatin1String("\", VRAM)\nscreen.blit(") % jetonEcranEtVirgule(indexEcran)
        % texteEntier(x) % QLatin1String(", ") % texteEntier(y) % QLatin1String(", ") % o
        % QLatin1String(")\nImage.destroy(") % o % QLatin1String(")\n") % o
        % QLatin1String(" = nil");
}

Extrait extraitImage(const QString &chemin, const QString &nomObjet, int indexEcran, int x, int y)
{
    // Only the name is trimmed; blanks in a path can belong to the file's name.
    const QString objet = nomObjet.trimmed();
    if (QString erreur = verifierImage(chemin, objet); !erreur.isEmpty())
        return { {}, erreur };
    return { codeImage(objet, chemin, indexEcran, x, y), {} };
}
