/*
 * Turns the tree of script entries into scenes and paints them one over another, so a later entry
 * covers an earlier one. The tree is first flattened into a list of pointers to the entries that
 * draw; each then becomes a Scene, with pictures fetched through the loader handed in. Painting
 * and describing share peindreEntrees(), so the words follow the same order as the pixels.
 */
#include "dessin/dessinscript.h"

#include "dessin/dessin.h"
#include "script/entree.h"

#include <algorithm>

namespace {

template <class Faire> void parcourir(const std::vector<Entree> &entrees, const Faire &faire)
{
    for (const Entree &e : entrees) {
        faire(e);
        // The entry is visited before its body, which gives the order of the script's lines at any
        // depth.
        parcourir(e.corps, faire);
    }
}

int entier(double composante)
{
    // The fraction is dropped, towards zero: 30.9 gives 30.
    return int(composante);
}

} // namespace

ImageVisible imageVisible(const QImage &image)
{
    if (image.isNull())
        return {};
    // A 400 × 100 picture keeps a 256 × 100 part, while the size given with it stays 400 × 100.
    return { image.copy(0, 0, std::min(image.width(), largeurEcran),
                 std::min(image.height(), hauteurEcran)),
        image.size() };
}

Scene sceneEntree(const Entree &entree, const ChargeurImage &charger)
{
    switch (entree.sorte) {
    case Entree::Sorte::Forme:
    case Entree::Sorte::Caneva:
        return sceneForme(entree.typeForme, entree.ecran, entree.cadre.x, entree.cadre.y,
            entree.cadre.largeur, entree.cadre.hauteur, entier(entree.couleur.rouge),
            entier(entree.couleur.vert), entier(entree.couleur.bleu));
    case Entree::Sorte::Image: {
        const ImageVisible image = charger(entree.chemin);
        return sceneImage(image.debut, image.taille, entree.ecran, entree.cadre.x, entree.cadre.y);
    }
    case Entree::Sorte::Bloc:
    case Entree::Sorte::Texte:
        break;
    }
    return {};
}

std::vector<const Entree *> entreesDessinees(const Script &script)
{
    // The pointers lead into the script's own vectors: they hold only while the script lives and
    // its entries are not added to or moved.
    std::vector<const Entree *> entrees;
    parcourir(script.entrees, [&](const Entree &e) {
        if (e.sorte == Entree::Sorte::Forme || e.sorte == Entree::Sorte::Caneva
            || e.sorte == Entree::Sorte::Image)
            entrees.push_back(&e);
    });
    return entrees;
}

QStringList peindreEntrees(
    const std::vector<const Entree *> &entrees, const ChargeurImage &charger, Ecrans &ecrans)
{
    QStringList descriptions;
    for (const Entree *e : entrees) {
        const Scene scene = sceneEntree(*e, charger);
        peindreScene(scene, ecrans);
        // A picture that does not load leaves the screens as they were: nothing to tell.
        if (scene.sorte != Scene::Sorte::Rien)
            descriptions << descriptionScene(scene);
    }
    return descriptions;
}

void peindreScript(const Script &script, const ChargeurImage &charger, Ecrans &ecrans)
{
    (void)peindreEntrees(entreesDessinees(script), charger, ecrans);
}

QStringList descriptionsScript(const Script &script, const ChargeurImage &charger)
{
    // These screens are thrown away; peindreEntrees() needs some to paint on.
    Ecrans ecrans { ecranNoir(), ecranNoir() };
    return peindreEntrees(entreesDessinees(script), charger, ecrans);
}
