/*
 * Holds what one entry draws as a plain value, a Scene, and turns it into pixels or into French
 * text. sceneForme() and sceneImage() fill it in; peindreScene() adds it to what the screens show,
 * while dessinerScene() clears them first. descriptionScene() words the same values, and uses the
 * same test as the painting to decide that nothing is drawn.
 */
#include "dessin/scene.h"

#include "dessin/dessin.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace {

QString point(int x, int y)
{
    return QStringLiteral("(%1, %2)").arg(x).arg(y);
}

QString nomTypeForme(TypeForme type)
{
    switch (type) {
    case TypeForme::Ligne:
        return QStringLiteral("ligne");
    case TypeForme::RectangleVide:
        return QStringLiteral("rectangle vide");
    case TypeForme::RectanglePlein:
        break;
    }
    // Kept after the switch so that every path returns a value.
    return QStringLiteral("rectangle plein");
}

bool ecranValide(int ecran)
{
    return ecran == 0 || ecran == 1;
}

} // namespace

QString nomEcran(int ecran)
{
    // Any number other than 0 gets the lower screen's name, so descriptionScene() checks the
    // number before it asks.
    return ecran == 0 ? QStringLiteral("écran supérieur") : QStringLiteral("écran inférieur");
}

Scene sceneForme(TypeForme typeForme, int ecran, int x, int y, int largeur, int hauteur, int rouge,
    int vert, int bleu)
{
    Scene scene;
    // A kind without a call suffix has nothing to draw with: the scene is returned as built by
    // default.
    if (suffixeAppelForme(typeForme).isEmpty())
        return scene;
    scene.typeForme = typeForme;
    scene.sorte = Scene::Sorte::Forme;
    scene.ecran = ecran;
    scene.x0 = x;
    scene.y0 = y;
    // The far corner is itself drawn: x 5 with a width of 10 runs from column 5 to column 15,
    // eleven columns.
    scene.x1 = x + largeur;
    scene.y1 = y + hauteur;
    scene.rouge = rouge;
    scene.vert = vert;
    scene.bleu = bleu;
    return scene;
}

Scene sceneImage(const QImage &image, int ecran, int x, int y)
{
    return sceneImage(image, image.size(), ecran, x, y);
}

Scene sceneImage(const QImage &debut, QSize taille, int ecran, int x, int y)
{
    Scene scene;
    // The part decides, not the size: a null picture draws nothing whatever size comes with it.
    scene.sorte = debut.isNull() ? Scene::Sorte::Rien : Scene::Sorte::Image;
    scene.ecran = ecran;
    scene.x0 = x;
    scene.y0 = y;
    scene.image = debut;
    // Kept apart from the picture, which may have been cut to the screen: the texts need the whole
    // size.
    scene.tailleImage = taille;
    return scene;
}

Ecrans dessinerScene(const Scene &scene)
{
    Ecrans ecrans { ecranNoir(), ecranNoir() };
    dessinerScene(scene, ecrans);
    return ecrans;
}

void dessinerScene(const Scene &scene, Ecrans &ecrans)
{
    // Both screens are cleared, whichever the scene draws on, so that nothing of an earlier scene
    // remains on the other.
    effacer(ecrans.haut);
    effacer(ecrans.bas);
    peindreScene(scene, ecrans);
}

void peindreScene(const Scene &scene, Ecrans &ecrans)
{
    // Has to come before the choice of screen below, which would send any number other than 0 to
    // the bottom one.
    if (scene.sorte == Scene::Sorte::Rien || !ecranValide(scene.ecran))
        return;
    QImage &ecran = scene.ecran == 0 ? ecrans.haut : ecrans.bas;
    if (scene.sorte == Scene::Sorte::Image) {
        // A picture uses only the top left corner; the second corner and the colour matter to
        // shapes alone.
        copierImage(ecran, scene.image, scene.x0, scene.y0);
        return;
    }
    const QRgb couleur = couleurConsole(scene.rouge, scene.vert, scene.bleu);
    switch (scene.typeForme) {
    case TypeForme::Ligne:
        tracerLigne(ecran, scene.x0, scene.y0, scene.x1, scene.y1, couleur);
        break;
    case TypeForme::RectangleVide:
        tracerRectangle(ecran, scene.x0, scene.y0, scene.x1, scene.y1, couleur);
        break;
    case TypeForme::RectanglePlein:
        remplirRectangle(ecran, scene.x0, scene.y0, scene.x1, scene.y1, couleur);
        break;
    }
}

Depassement depassementImage(int largeur, int hauteur, int x, int y)
{
    // A picture 200 wide and 100 high at (100, 50) gives 300 − 256 = 44 on the right and, as 150
    // is less than 192, 0 at the bottom. Only these two sides are measured.
    return { std::max(0, x + largeur - largeurEcran), std::max(0, y + hauteur - hauteurEcran) };
}

QString texteDepassement(const Depassement &depassement)
{
    QStringList cotes;
    if (depassement.droite > 0)
        cotes << QStringLiteral("%1 px à droite").arg(depassement.droite);
    if (depassement.bas > 0)
        cotes << QStringLiteral("%1 px en bas").arg(depassement.bas);
    // A picture that fits gives an empty text, which descriptionScene() takes as nothing to add.
    if (cotes.isEmpty())
        return {};
    return QStringLiteral("L'image dépasse de l'écran : ") + cotes.join(QStringLiteral(", "))
        + QLatin1Char('.');
}

QString descriptionScene(const Scene &scene)
{
    if (scene.sorte == Scene::Sorte::Rien || !ecranValide(scene.ecran))
        return QStringLiteral("écrans vides");
    if (scene.sorte == Scene::Sorte::Image) {
        QString texte = QStringLiteral("image de %1 × %2 px en ")
                            .arg(scene.tailleImage.width())
                            .arg(scene.tailleImage.height())
            + point(scene.x0, scene.y0) + QStringLiteral(", ") + nomEcran(scene.ecran);
        // Measured on the whole size: a picture 400 wide at x 0 goes 144 over, whereas its part
        // cut to 256 would seem to fit.
        const QString depasse = texteDepassement(depassementImage(
            scene.tailleImage.width(), scene.tailleImage.height(), scene.x0, scene.y0));
        if (!depasse.isEmpty())
            texte += QStringLiteral(". ") + depasse;
        return texte;
    }
    // The corners and colour components are given as the scene holds them, before any cut at the
    // screen's edge or at the ends of 0..31.
    return nomTypeForme(scene.typeForme) + QStringLiteral(" de ") + point(scene.x0, scene.y0)
        + QStringLiteral(" à ") + point(scene.x1, scene.y1) + QStringLiteral(", ")
        + nomEcran(scene.ecran)
        + QStringLiteral(", couleur %1, %2, %3").arg(scene.rouge).arg(scene.vert).arg(scene.bleu);
}

QString texteCouleurNoire(const Scene &scene)
{
    // Only shapes are painted in the scene's colour, so for a picture three zeros mean nothing.
    if (scene.sorte != Scene::Sorte::Forme || scene.rouge != 0 || scene.vert != 0
        || scene.bleu != 0)
        return {};
    return QStringLiteral("Couleur noire : la forme ne se voit pas sur l'écran effacé. Choisissez "
                          "une couleur avec « Modifier la couleur ».");
}

QString texteFichierImage(const Scene &scene, const QString &chemin)
{
    // A path is not enough: a picture that did not load makes a scene of kind Rien, and its name
    // is not announced.
    if (scene.sorte != Scene::Sorte::Image || chemin.isEmpty())
        return {};
    // The name alone is shown, without its folders.
    return QStringLiteral("Image choisie : ") + QFileInfo(chemin).fileName();
}
