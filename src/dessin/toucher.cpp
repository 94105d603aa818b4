/*
 * Hit testing for the drawing of a script: which entry draws a given console pixel, and where a
 * scene's frame and handles stand. entreeSous flattens the script into drawing order, walks it
 * backwards, and turns the candidates on the pixel's screen into scenes for sceneTouche to test.
 * sceneTouche itself does not look at the screen index, so its caller must match the screens
 * first.
 */
#include "dessin/toucher.h"

#include "dessin/dessin.h"

#include <algorithm>
#include <cstdlib>

namespace {

QRect entreCoins(const Scene &scene)
{
    return QRect(QPoint(scene.x0, scene.y0), QPoint(scene.x1, scene.y1)).normalized();
}

// The path is one shared buffer, pushed before an entry and popped after its body; placees gets
// copies. The first entry in the body of the script's second one gets {1, 0}. The stored pointers
// lead into the script, which must outlive them unchanged.
void placer(
    const std::vector<Entree> &entrees, Emplacement &position, std::vector<EntreePlacee> &placees)
{
    for (std::size_t i = 0; i < entrees.size(); ++i) {
        position.push_back(int(i));
        placees.push_back({ position, &entrees[i] });
        placer(entrees[i].corps, position, placees);
        position.pop_back();
    }
}

} // namespace

bool sceneTouche(const Scene &scene, int x, int y)
{
    switch (scene.sorte) {
    case Scene::Sorte::Rien:
        return false;
    case Scene::Sorte::Image: {
        const QPoint dedans(x - scene.x0, y - scene.y0);
        if (!scene.image.rect().contains(dedans))
            return false;
        return pixelImageConsole(scene.image.pixel(dedans)).has_value();
    }
    case Scene::Sorte::Forme:
        break;
    }
    const QRect cadre = entreCoins(scene);
    switch (scene.typeForme) {
    case TypeForme::Ligne:
        if (!cadre.adjusted(-1, -1, 1, 1).contains(x, y))
            return false;
        // A line at x = -1 is not touched by a click at x = 0, though it is one pixel away.
        return parcourirLigne(scene.x0, scene.y0, scene.x1, scene.y1, [x, y](int lx, int ly) {
            // Only what the screen shows of it.
            return lx >= 0 && ly >= 0 && lx < largeurEcran && ly < hauteurEcran
                && std::abs(lx - x) <= 1 && std::abs(ly - y) <= 1;
        });
    case TypeForme::RectangleVide:
        return cadre.contains(x, y)
            && (x == cadre.left() || x == cadre.right() || y == cadre.top() || y == cadre.bottom());
    case TypeForme::RectanglePlein:
        break;
    }
    return cadre.contains(x, y);
}

std::vector<EntreePlacee> entreesPlacees(const Script &script)
{
    std::vector<EntreePlacee> placees;
    Emplacement position;
    placer(script.entrees, position, placees);
    return placees;
}

Emplacement entreeSous(
    const Script &script, const PixelConsole &pixel, const ChargeurImage &charger)
{
    const std::vector<EntreePlacee> placees = entreesPlacees(script);
    for (auto ici = placees.rbegin(); ici != placees.rend(); ++ici) {
        const Entree &e = *ici->entree;
        if (e.sorte != Entree::Sorte::Forme && e.sorte != Entree::Sorte::Caneva
            && e.sorte != Entree::Sorte::Image)
            continue;
        // Kind and screen are tested before sceneEntree, which may have to load a picture.
        if (e.ecran != pixel.ecran)
            continue;
        if (sceneTouche(sceneEntree(e, charger), pixel.x, pixel.y))
            return ici->position;
    }
    return {};
}

QRect cadreScene(const Scene &scene)
{
    const QRect ecran(0, 0, largeurEcran, hauteurEcran);
    switch (scene.sorte) {
    case Scene::Sorte::Rien:
        return {};
    case Scene::Sorte::Image:
        // The whole size is used, as image may hold just the top left part.
        return QRect(QPoint(scene.x0, scene.y0), scene.tailleImage).intersected(ecran);
    case Scene::Sorte::Forme:
        break;
    }
    return entreCoins(scene).intersected(ecran);
}

std::vector<QPoint> poigneesScene(const Scene &scene)
{
    if (scene.sorte != Scene::Sorte::Forme)
        return {};
    if (scene.typeForme == TypeForme::Ligne)
        return { QPoint(scene.x0, scene.y0), QPoint(scene.x1, scene.y1) };
    // These corners are not cut to the screen, unlike cadreScene's.
    const QRect c = entreCoins(scene);
    return { c.topLeft(), c.topRight(), c.bottomLeft(), c.bottomRight() };
}
