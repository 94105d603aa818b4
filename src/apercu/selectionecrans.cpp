/*
 * Turns mouse and key events on the picture into selections, moves and resizes of the script's
 * entries. A press finds a handle or an entry and records the grab in prise, with a copy of the
 * entry as it was; each move then works out a new entry from that copy and hands it to the
 * document. Releasing the left button keeps the result, Escape puts the copy back, and both end
 * the grab. While prise is empty, moves only report the entry under the pointer.
 */
#include "apercu/selectionecrans.h"

#include "apercu/editionentree.h"
#include "apercu/pointeur.h"
#include "dessin/dessin.h"
#include "dessin/pointage.h"
#include "dessin/toucher.h"
#include "document/documentscript.h"
#include "script/editionscript.h"
#include "widgets/apercu.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace {

// Only these kinds are given handles to grab; a selected entry of another kind skips that search.
bool dessine(const Entree &e)
{
    return e.sorte == Entree::Sorte::Forme || e.sorte == Entree::Sorte::Caneva
        || e.sorte == Entree::Sorte::Image;
}

} // namespace

SelectionEcrans::SelectionEcrans(Apercu &apercu_, DocumentScript &document_,
    EditionEntree &edition_, std::function<void(const Emplacement &)> survoler_)
    : QObject(&apercu_)
    , apercu(apercu_)
    , document(document_)
    , edition(edition_)
    , survoler(std::move(survoler_))
{
    apercu.installEventFilter(this);
}

bool SelectionEcrans::eventFilter(QObject *, QEvent *evenement)
{
    switch (evenement->type()) {
    case QEvent::MouseMove: {
        const auto *souris = static_cast<QMouseEvent *>(evenement);
        if (prise) {
            glisser(*souris);
            // The line under the picture still gives the pixel.
            return false;
        }
        const auto pixel = pixelSousPointeur(apercu, *souris);
        survoler(pixel ? entreeSous(document.script(), *pixel,
                     [this](const QString &c) { return edition.image(c); })
                       : Emplacement());
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto *souris = static_cast<QMouseEvent *>(evenement);
        if (souris->button() != Qt::LeftButton)
            return false;
        // A press can come while a grab is still held, its release never seen: that drag is kept
        // and closed before a new one starts.
        if (prise)
            finir(true);
        return appuyer(*souris);
    }
    case QEvent::MouseButtonRelease:
        if (prise && static_cast<QMouseEvent *>(evenement)->button() == Qt::LeftButton) {
            // The release may lie further on than the last move: its own position is the one kept.
            glisser(*static_cast<QMouseEvent *>(evenement));
            finir(true);
            return true;
        }
        return false;
    case QEvent::KeyPress:
        if (prise && static_cast<QKeyEvent *>(evenement)->key() == Qt::Key_Escape) {
            finir(false);
            return true;
        }
        return false;
    case QEvent::Leave:
        survoler({});
        return false;
    default:
        return false;
    }
}

bool SelectionEcrans::appuyer(const QMouseEvent &evenement)
{
    const auto pixel = pixelSousPointeur(apercu, evenement);
    if (!pixel)
        return false;
    const auto charger = [this](const QString &c) { return edition.image(c); };
    const Script &script = document.script();
    Prise p;
    p.ecran = pixel->ecran;
    p.depart = { pixel->x, pixel->y };
    const Entree *choisie = entreeA(script, document.selection());
    if (choisie && dessine(*choisie) && choisie->ecran == pixel->ecran) {
        const Scene scene = sceneEntree(*choisie, charger);
        // A handle of the selected entry first, even under another entry.
        const qreal pas = apercu.echelle() / apercu.devicePixelRatioF();
        const QRect zone = pixel->ecran == 0 ? apercu.zoneHaut() : apercu.zoneBas();
        const std::vector<QPoint> poignees = poigneesScene(scene);
        // The handles pair up from the two ends of the list: of four, grabbing number 0 fixes
        // number 3, and grabbing 1 fixes 2.
        for (std::size_t i = 0; i < poignees.size(); ++i) {
            // The event's position is in logical pixels, hence pas: a scale of 3 at a device ratio
            // of 1.5 makes a console pixel 2 wide.
            const QPointF centre = centrePixel(poignees[i], zone, pas);
            if (std::abs(centre.x() - evenement.position().x()) <= demiPoignee
                && std::abs(centre.y() - evenement.position().y()) <= demiPoignee) {
                // The opposite corner of a rectangle, the other end of a line.
                p.fixe = poignees[poignees.size() - 1 - i];
                break;
            }
        }
        if (p.fixe)
            p.position = document.selection();
    }
    // The topmost entry there, the selected one or another.
    if (p.position.empty())
        p.position = entreeSous(script, *pixel, charger);
    if (p.position.empty()) {
        // Where nothing is drawn the form's drag sets a new shape, nothing selected.
        document.choisir({});
        return false;
    }
    // Closes any modification still open, so that this drag does not join it.
    document.fermerModification();
    document.choisir(p.position);
    p.avant = *entreeA(document.script(), p.position);
    prise = std::move(p);
    // Escape reaches this filter only if the picture has the keyboard focus.
    apercu.setFocus(Qt::MouseFocusReason);
    return true;
}

void SelectionEcrans::glisser(const QMouseEvent &evenement)
{
    const QPoint courant = pixelLibreSousPointeur(apercu, evenement, prise->ecran);
    // Starts from the entry as it was at the press, not as the last move left it, so that rounding
    // and clamping do not add up along the drag.
    Entree nouvelle = prise->avant;
    if (prise->fixe) {
        const ValeursCadre c = cadreTrace(nouvelle.typeForme, *prise->fixe, courant);
        nouvelle.cadre = { c.x, c.y, c.largeur, c.hauteur };
    } else if (nouvelle.sorte == Entree::Sorte::Image) {
        const QPoint p
            = positionDeplacee({ nouvelle.cadre.x, nouvelle.cadre.y }, prise->depart, courant);
        nouvelle.cadre.x = p.x();
        nouvelle.cadre.y = p.y();
    } else {
        // Whole on its screen.
        const Cadre &a = prise->avant.cadre;
        // On a screen 400 wide, a shape 50 wide stops at 350. One already at 380 keeps 380 as its
        // limit, so that it does not jump back on the first move. The outer max keeps the upper
        // bound from falling below 0, which std::clamp requires.
        const int maxX = std::max(a.x, largeurEcran - a.largeur);
        const int maxY = std::max(a.y, hauteurEcran - a.hauteur);
        nouvelle.cadre.x = std::clamp(a.x + courant.x() - prise->depart.x(), 0, std::max(0, maxX));
        nouvelle.cadre.y = std::clamp(a.y + courant.y() - prise->depart.y(), 0, std::max(0, maxY));
    }
    document.modifier(prise->position, std::move(nouvelle), true);
}

// Needs a grab in prise. Giving up writes the first copy back as one more step of the same
// modification, so it must come before that is closed.
void SelectionEcrans::finir(bool garder)
{
    if (!garder)
        document.modifier(prise->position, prise->avant, true);
    document.fermerModification();
    prise.reset();
}
