#include "dessin/dessinscript.h"

#include "script/entree.h"

namespace {

template <class Faire> void parcourir(const std::vector<Entree> &entrees, const Faire &faire)
{
    for (const Entree &e : entrees) {
        faire(e);
        parcourir(e.corps, faire);
    }
}

int entier(double composante)
{
    return int(composante);
}

} // namespace

Scene sceneEntree(const Entree &entree, const ChargeurImage &charger)
{
    switch (entree.sorte) {
    case Entree::Sorte::Forme:
    case Entree::Sorte::Caneva:
        return sceneForme(entree.typeForme, entree.ecran, entree.cadre.x, entree.cadre.y,
            entree.cadre.largeur, entree.cadre.hauteur, entier(entree.couleur.rouge),
            entier(entree.couleur.vert), entier(entree.couleur.bleu));
    case Entree::Sorte::Image:
        return sceneImage(charger(entree.chemin), entree.ecran, entree.cadre.x, entree.cadre.y);
    case Entree::Sorte::Bloc:
    case Entree::Sorte::Texte:
        break;
    }
    return {};
}

std::vector<const Entree *> entreesDessinees(const Script &script)
{
    std::vector<const Entree *> entrees;
    parcourir(script.entrees, [&](const Entree &e) {
        if (e.sorte == Entree::Sorte::Forme || e.sorte == Entree::Sorte::Caneva
            || e.sorte == Entree::Sorte::Image)
            entrees.push_back(&e);
    });
    return entrees;
}

void peindreScript(const Script &script, const ChargeurImage &charger, Ecrans &ecrans)
{
    for (const Entree *e : entreesDessinees(script))
        peindreScene(sceneEntree(*e, charger), ecrans);
}

QStringList descriptionsScript(const Script &script, const ChargeurImage &charger)
{
    QStringList descriptions;
    for (const Entree *e : entreesDessinees(script)) {
        const Scene scene = sceneEntree(*e, charger);
        if (scene.sorte != Scene::Sorte::Rien)
            descriptions << descriptionScene(scene);
    }
    return descriptions;
}
