/*
 * Keeps the two screens, and the text describing them, in step with a script by redoing just what
 * changed. Both forms of suivre look for the run of drawing entries that differs from the last one
 * drawn, and remplacer swaps its records, counts its pictures, patches the description and
 * repaints. Screen states saved along the way let redessiner start near the change instead of from
 * black. A long script can instead be drawn in slices, with suivrePeuAPeu and then avancer until
 * it returns false; retard marks that period.
 */
#include "document/dessinateur.h"

#include "dessin/dessin.h"
#include "dessin/lectureimage.h"

#include <QFileInfo>
#include <QImage>
#include <QSet>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// A state kept every so many drawn entries: a change paints from the one before it.
constexpr std::size_t pasEtapes = 256;

const QRect ecranEntier(0, 0, largeurEcran, hauteurEcran);

// The part of its screen the scene may change.
QRect zoneScene(const Scene &scene)
{
    // An entry with no valid screen gets an empty zone. Code that indexes an array by scene.ecran
    // relies on this and tests the zone first.
    if (scene.sorte == Scene::Sorte::Rien || (scene.ecran != 0 && scene.ecran != 1))
        return {};
    if (scene.sorte == Scene::Sorte::Image)
        return QRect(QPoint(scene.x0, scene.y0), scene.image.size()) & ecranEntier;
    // Both points belong to a QRect built this way, so the corners are sorted first and a shape
    // one pixel wide still has a zone.
    return QRect(QPoint(std::min(scene.x0, scene.x1), std::min(scene.y0, scene.y1)),
               QPoint(std::max(scene.x0, scene.x1), std::max(scene.y0, scene.y1)))
        & ecranEntier;
}

// Puts `morceau` into `ecran` with its top left corner at `ou`.
void coller(QImage &ecran, const QImage &morceau, QPoint ou)
{
    // Raw copy at four bytes per pixel with no clipping: both images must be 32-bit and the piece
    // must fit at that place. The pieces pasted here come from zones already cut to the screen.
    for (int j = 0; j < morceau.height(); ++j)
        std::memcpy(ecran.scanLine(ou.y() + j) + ou.x() * 4, morceau.constScanLine(j),
            std::size_t(morceau.width()) * 4);
}

} // namespace

DessinateurScript::DessinateurScript()
    : dessin { ecranNoir(), ecranNoir() }
{
}

// Gathers what a later repaint or comparison needs. The entry is copied, so that it can still be
// compared once the script has been edited.
DessinateurScript::Dessinee DessinateurScript::dessinee(const Entree &entree)
{
    Dessinee d;
    d.entree = entree;
    // Stays null unless sceneEntree asks for a picture. It points into the picture cache, so it is
    // used before anything else can change that cache.
    const Image *vue = nullptr;
    d.scene = sceneEntree(entree, [&](const QString &chemin) {
        vue = &image(chemin);
        return vue->visible;
    });
    if (vue && d.scene.sorte == Scene::Sorte::Image)
        d.console = vue->console;
    d.zone = zoneScene(d.scene);
    // A picture that does not load leaves the screens as they were: nothing to tell.
    d.decrite = d.scene.sorte != Scene::Sorte::Rien;
    return d;
}

namespace {

// How many of `entrees`, with their bodies, draw something.
std::size_t compterDessinees(
    std::vector<Entree>::const_iterator debut, std::vector<Entree>::const_iterator fin)
{
    // Counts by kind, even an entry whose picture fails to load. The result must agree with the
    // length of entreesDessinees, since suivre subtracts one from the other.
    std::size_t n = 0;
    for (auto e = debut; e != fin; ++e) {
        if (e->sorte == Entree::Sorte::Forme || e->sorte == Entree::Sorte::Caneva
            || e->sorte == Entree::Sorte::Image)
            ++n;
        n += compterDessinees(e->corps.begin(), e->corps.end());
    }
    return n;
}

} // namespace

// Forgets what was drawn and draws nothing yet. The use counts restart from zero while the
// pictures stay cached, so the slices to come can use them without reading the files again.
void DessinateurScript::suivrePeuAPeu(const Script &script)
{
    dessinees.clear();
    etapes.clear();
    descriptions_.clear();
    description_.clear();
    descriptionAJour = true;
    utilisations.clear();
    dessin = { ecranNoir(), ecranNoir() };
    // The pictures kept stay until the entries drawn no longer need them.
    retard = true;
    total = entreesDessinees(script).size();
    // With nothing to draw, this call ends the period at once and drops the cached pictures.
    if (total == 0)
        avancer(script, 0);
}

// Draws the next slice and tells whether more remain. With 600 entries and slices of 250, it draws
// 0 to 249, 250 to 499 and 500 to 599, and the third call returns false. Entries already drawn are
// not compared again, so an edited script has to go through suivre.
bool DessinateurScript::avancer(const Script &script, std::size_t combien)
{
    if (!retard)
        return false;
    const std::vector<const Entree *> entrees = entreesDessinees(script);
    const std::size_t debut = dessinees.size();
    const std::size_t fin = std::min(entrees.size(), debut + combien);
    if (fin > debut)
        remplacer(entrees, debut, debut, fin);
    if (fin < entrees.size())
        return true;
    retard = false;
    elaguer();
    return false;
}

void DessinateurScript::elaguer()
{
    for (auto ici = images.begin(); ici != images.end();) {
        if (utilisations.contains(ici.key()))
            ++ici;
        else {
            // The reason goes first, while the iterator still gives the key; erase then returns
            // the next position.
            raisons.remove(ici.key());
            ici = images.erase(ici);
        }
    }
}

void DessinateurScript::suivre(const Script &script)
{
    if (retard) {
        // What is drawn is the first entries: the rest is added as any change is.
        retard = false;
        suivre(script);
        // Has to wait until now: the use counts are complete only once the remaining entries have
        // been added.
        elaguer();
        return;
    }
    const std::vector<const Entree *> entrees = entreesDessinees(script);
    const std::size_t avant = dessinees.size();
    const std::size_t maintenant = entrees.size();
    const std::size_t plusCourt = std::min(avant, maintenant);
    std::size_t debut = 0;
    while (debut < plusCourt && dessinees[debut]->entree == *entrees[debut])
        ++debut;
    std::size_t fin = 0;
    // The common end may not reach into the common start. When A, A becomes A, the start takes the
    // one shared entry, nothing is left for the end, and entry 1 is removed.
    while (fin < plusCourt - debut
        && dessinees[avant - 1 - fin]->entree == *entrees[maintenant - 1 - fin])
        ++fin;
    if (debut == avant && debut == maintenant)
        return;
    // When A, B, C becomes A, X, B, C, the start is 1 and the end is 2, so the empty run [1, 1)
    // becomes [1, 2).
    remplacer(entrees, debut, avant - fin, maintenant - fin);
}

// Narrower form for a known edit: in the block at parent, apres entries now stand from debut on,
// and everything outside that run must be unchanged. That spares comparing the rest of the script.
void DessinateurScript::suivre(
    const Script &script, const Emplacement &parent, int debut, int apres)
{
    // While drawing in slices, dessinees holds just the first entries, and the counts below would
    // not match it.
    if (retard) {
        suivre(script);
        return;
    }
    // The drawn entries before the changed ones, level by level down to them.
    std::size_t premiere = 0;
    const std::vector<Entree> *niveau = &script.entrees;
    // One turn more than the path is long: the last one counts inside the block, before debut. For
    // a shape followed by a block holding a shape and a picture, parent {1} and debut 1 give 1 + 1
    // = 2.
    for (std::size_t k = 0; k <= parent.size(); ++k) {
        const int rang = k < parent.size() ? parent[k] : debut;
        premiere += compterDessinees(niveau->begin(), niveau->begin() + rang);
        if (k < parent.size())
            niveau = &(*niveau)[std::size_t(rang)].corps;
    }
    const std::size_t ajoutees
        = compterDessinees(niveau->begin() + debut, niveau->begin() + debut + apres);
    const std::vector<const Entree *> entrees = entreesDessinees(script);
    // The old run is no longer in the script, so its length is deduced: 10 drawn before, 11 now
    // and 2 in the new run mean 1 was removed. Adding first keeps the unsigned sum from wrapping.
    const std::size_t retirees = dessinees.size() + ajoutees - entrees.size();
    // Within them, what stayed the same at either end.
    std::size_t fin = premiere + retirees;
    std::size_t maintenant = premiere + ajoutees;
    while (premiere < fin && premiere < maintenant
        && dessinees[premiere]->entree == *entrees[premiere])
        ++premiere;
    while (premiere < fin && premiere < maintenant
        && dessinees[fin - 1]->entree == *entrees[maintenant - 1]) {
        --fin;
        --maintenant;
    }
    if (premiere == fin && premiere == maintenant)
        return;
    remplacer(entrees, premiere, fin, maintenant);
}

// The entries before debut, and those from avant on, must be the same as in the new list. The
// records, picture counts, description and saved states are all brought up to date here, in an
// order that matters.
void DessinateurScript::remplacer(const std::vector<const Entree *> &entrees, std::size_t debut,
    std::size_t avant, std::size_t maintenant)
{
    // The entries [debut, avant) became [debut, maintenant).
    QRect zones[2];
    // Collects, for each screen, the rectangle around all that the old and new entries may have
    // touched.
    const auto noter = [&](const Dessinee &d) {
        if (!d.zone.isEmpty())
            zones[std::size_t(d.scene.ecran)] |= d.zone;
    };
    // Entries that draw nothing have no words, so a rank in descriptions_ differs from the rank in
    // dessinees.
    std::size_t decrites = 0;
    for (std::size_t i = 0; i < debut; ++i)
        decrites += dessinees[i]->decrite ? 1U : 0U;
    std::vector<std::unique_ptr<Dessinee>> nouvelles;
    nouvelles.reserve(maintenant - debut);
    QStringList mots;
    for (std::size_t i = debut; i < maintenant; ++i) {
        nouvelles.push_back(std::make_unique<Dessinee>(dessinee(*entrees[i])));
        noter(*nouvelles.back());
        // New uses are counted before old ones are released, so a picture found in both runs does
        // not drop to zero and get read again. The entry's kind decides, not its scene, so a
        // picture that failed to load is counted too and its reason is kept.
        if (nouvelles.back()->entree.sorte == Entree::Sorte::Image)
            garderImage(nouvelles.back()->entree.chemin);
        if (nouvelles.back()->decrite)
            mots << descriptionScene(nouvelles.back()->scene);
    }
    qsizetype retireesDecrites = 0;
    for (std::size_t i = debut; i < avant; ++i) {
        noter(*dessinees[i]);
        retireesDecrites += dessinees[i]->decrite ? 1 : 0;
        if (dessinees[i]->entree.sorte == Entree::Sorte::Image)
            laisserImage(dessinees[i]->entree.chemin);
    }
    // Must come before descriptions_ changes, as it measures the words about to be removed.
    suivreDescription(qsizetype(decrites), retireesDecrites, mots);
    descriptions_.remove(qsizetype(decrites), retireesDecrites);
    for (qsizetype i = 0; i < mots.size(); ++i)
        descriptions_.insert(qsizetype(decrites) + i, mots[i]);
    const std::size_t fin = dessinees.size() - avant;
    const std::size_t taille = dessinees.size() - (avant - debut) + nouvelles.size();
    // Leaves room to spare, so that repeated additions do not each move the whole list: 1000
    // entries reserve 1189.
    if (taille > dessinees.capacity())
        dessinees.reserve(taille + taille / 8 + 64);
    dessinees.erase(
        dessinees.begin() + std::ptrdiff_t(debut), dessinees.begin() + std::ptrdiff_t(avant));
    dessinees.insert(dessinees.begin() + std::ptrdiff_t(debut),
        std::make_move_iterator(nouvelles.begin()), std::make_move_iterator(nouvelles.end()));

    // nouvelles still has its size below; only the pointers it held were moved out.
    const std::size_t retirees = avant - debut;
    if (fin == 0 && debut == avant) {
        // Added after all that draws: painted over what is drawn.
        for (std::size_t i = debut; i < maintenant; ++i) {
            // A state of rank i shows the screens before entry i is painted.
            if (i % pasEtapes == 0 && i > 0)
                etapes.push_back({ i, dessin });
            const Dessinee &d = *dessinees[i];
            if (d.scene.sorte == Scene::Sorte::Image)
                copierImageConsole(d.scene.ecran == 0 ? dessin.haut : dessin.bas, d.console,
                    d.scene.x0, d.scene.y0);
            else
                peindreScene(d.scene, dessin);
        }
    } else if (retirees > pasEtapes || nouvelles.size() > pasEtapes)
        toutRedessiner();
    else {
        // The states kept after the change stand before the same entries as they did.
        std::vector<Etape> gardees;
        // States at or before the change still hold, those inside the replaced run are dropped,
        // and later ones are renumbered: rank 512 becomes 514 when 3 entries give way to 5. Their
        // pixels are still the old ones until redessiner patches them.
        for (Etape &e : etapes) {
            if (e.rang <= debut)
                gardees.push_back(std::move(e));
            else if (e.rang >= avant) {
                e.rang = e.rang - retirees + nouvelles.size();
                gardees.push_back(std::move(e));
            }
        }
        etapes = std::move(gardees);
        redessiner(debut, maintenant, zones);
    }
}

// Edits the joined text in place instead of joining all the words again. rang and retirees count
// described entries.
void DessinateurScript::suivreDescription(
    qsizetype rang, qsizetype retirees, const QStringList &ajoutees)
{
    if (retirees == 0 && ajoutees.isEmpty())
        return;
    // A stale or empty text cannot be patched, and removing every word would leave no neighbour to
    // carry the separator. description() then rebuilds it when asked.
    if (!descriptionAJour || description_.isEmpty() || retirees == descriptions_.size()) {
        descriptionAJour = false;
        return;
    }
    static const QString separateur = QStringLiteral(" ; ");
    // "script : " and the words of each, joined by the separator.
    qsizetype debut = 9;
    for (qsizetype i = 0; i < rang; ++i)
        debut += descriptions_[i].size() + separateur.size();
    qsizetype longueur = 0;
    for (qsizetype i = rang; i < rang + retirees; ++i)
        longueur += descriptions_[i].size() + separateur.size();
    QString morceau;
    // In "script : a ; b ; c", replacing b by d starts at 13 with length 4. Moved back by 3, the
    // cut takes " ; b" and puts " ; d" in its place, which also works when the last words go.
    if (rang > 0) {
        // Each with the separator before it.
        debut -= separateur.size();
        for (const QString &mot : ajoutees)
            morceau += separateur + mot;
    } else {
        // Each with the separator after it, which the first one kept also has.
        for (const QString &mot : ajoutees)
            morceau += mot + separateur;
    }
    description_.replace(debut, longueur, morceau);
}

// Paints everything from cleared screens and saves new states, for a change of more than pasEtapes
// entries on either side.
void DessinateurScript::toutRedessiner()
{
    etapes.clear();
    dessinerScene(Scene(), dessin);
    for (std::size_t i = 0; i < dessinees.size(); ++i) {
        if (i % pasEtapes == 0 && i > 0)
            etapes.push_back({ i, dessin });
        const Dessinee &d = *dessinees[i];
        if (d.scene.sorte == Scene::Sorte::Image)
            copierImageConsole(
                d.scene.ecran == 0 ? dessin.haut : dessin.bas, d.console, d.scene.x0, d.scene.y0);
        else
            peindreScene(d.scene, dessin);
    }
}

void DessinateurScript::redessiner(std::size_t debut, std::size_t fin, const QRect (&zones)[2])
{
    // Neither the old nor the new entries reach a screen, so the pixels and the saved states stay
    // right.
    if (zones[0].isEmpty() && zones[1].isEmpty())
        return;
    // The last state kept at or before the first changed entry, or the cleared screens.
    auto depuis = std::upper_bound(etapes.begin(), etapes.end(), debut,
        [](std::size_t rang, const Etape &e) { return rang < e.rang; });
    std::size_t rang = 0;
    Ecrans origine { ecranNoir(), ecranNoir() };
    if (depuis != etapes.begin()) {
        --depuis;
        rang = depuis->rang;
        origine = depuis->ecrans;
        // From here on depuis points to the first state after the change, the next one to patch.
        ++depuis;
    }
    // Each screen's part, drawn as the screen would be with its corner moved to the part's.
    QImage parties[2] = { origine.haut.copy(zones[0]), origine.bas.copy(zones[1]) };
    // A screen whose part an opaque picture after the change covers whole is, from that picture
    // on, as it was: nothing after it is painted again there.
    bool finis[2] = { zones[0].isEmpty(), zones[1].isEmpty() };
    // Writes the repainted parts back into a pair of screens, leaving alone a screen that needs no
    // more work.
    const auto poser = [&](Ecrans &ecrans) {
        if (!finis[0])
            coller(ecrans.haut, parties[0], zones[0].topLeft());
        if (!finis[1])
            coller(ecrans.bas, parties[1], zones[1].topLeft());
    };
    for (std::size_t i = rang; i < dessinees.size(); ++i) {
        // At this moment the parts show what was drawn before entry i, which is what a state of
        // that rank must hold, so it is patched before i is painted.
        if (depuis != etapes.end() && depuis->rang == i) {
            poser(depuis->ecrans);
            ++depuis;
        }
        const Dessinee &d = *dessinees[i];
        const std::size_t ecran = std::size_t(d.scene.ecran);
        // The order of the tests matters: the zone is empty for a screen index that would fall
        // outside the arrays.
        if (d.zone.isEmpty() || finis[ecran] || !d.zone.intersects(zones[ecran]))
            continue;
        // The picture must come after the replaced run, as one inside it is itself new. RGB32 has
        // no transparency, so such a picture hides the change completely.
        if (i >= fin && d.scene.sorte == Scene::Sorte::Image
            && d.console.format() == QImage::Format_RGB32
            && QRect(QPoint(d.scene.x0, d.scene.y0), d.console.size()).contains(zones[ecran])) {
            finis[ecran] = true;
            if (finis[0] && finis[1])
                return;
            continue;
        }
        const QPoint coin = zones[ecran].topLeft();
        QImage &partie = parties[ecran];
        if (d.scene.sorte == Scene::Sorte::Image) {
            copierImageConsole(partie, d.console, d.scene.x0 - coin.x(), d.scene.y0 - coin.y());
            continue;
        }
        // With the part's corner at (100, 40), a shape at (110, 50) is painted at (10, 10).
        Scene deplacee = d.scene;
        deplacee.x0 -= coin.x();
        deplacee.x1 -= coin.x();
        deplacee.y0 -= coin.y();
        deplacee.y1 -= coin.y();
        // The part is swapped in and out rather than assigned: a shared image would be copied in
        // full at the first write.
        Ecrans ecrans;
        (d.scene.ecran == 0 ? ecrans.haut : ecrans.bas).swap(partie);
        peindreScene(deplacee, ecrans);
        (d.scene.ecran == 0 ? ecrans.haut : ecrans.bas).swap(partie);
    }
    // Last, the current screens get the parts, now painted through the final entry.
    poser(dessin);
}

void DessinateurScript::garderImage(const QString &chemin)
{
    ++utilisations[chemin];
}

// When the last use goes, the picture and its reason go too, so a later use reads the file again.
// chemin must not be a reference to a key of these maps, which are erased while it is still
// needed.
void DessinateurScript::laisserImage(const QString &chemin)
{
    const auto ici = utilisations.find(chemin);
    if (ici == utilisations.end() || --*ici > 0)
        return;
    utilisations.erase(ici);
    images.remove(chemin);
    raisons.remove(chemin);
}

void DessinateurScript::peindre(Ecrans &ecrans) const
{
    // Over nothing drawn, clearing the screens in place spares copying black ones.
    if (dessinees.empty()) {
        dessinerScene(Scene(), ecrans);
        return;
    }
    // The images share their pixels until one side writes, so this costs little if the caller only
    // displays them.
    ecrans.haut = dessin.haut;
    ecrans.bas = dessin.bas;
}

// The text is joined on demand, so a run of changes that left it stale costs one join. With no
// words it is empty, without the "script : " prefix.
const QString &DessinateurScript::description() const
{
    if (!descriptionAJour) {
        description_ = descriptions_.isEmpty()
            ? QString()
            : QStringLiteral("script : ") + descriptions_.join(QStringLiteral(" ; "));
        descriptionAJour = true;
    }
    return description_;
}

// Reads a file once per stay in the cache, failures included, so a missing picture is not tried
// again at each change; nor is a file modified on disk noticed meanwhile. The reference holds only
// until the cache changes.
const DessinateurScript::Image &DessinateurScript::image(const QString &chemin)
{
    auto ici = images.find(chemin);
    if (ici == images.end()) {
        const LectureImage lue = lireImage(chemin);
        if (lue.image.isNull())
            raisons.insert(chemin, lue.raison);
        Image nouvelle;
        nouvelle.visible = imageVisible(lue.image);
        nouvelle.console = imageConsole(nouvelle.visible.debut);
        ici = images.insert(chemin, nouvelle);
    }
    return *ici;
}

QString DessinateurScript::imagesNonLues() const
{
    if (raisons.isEmpty())
        return {};
    QStringList lignes;
    QSet<QString> dites;
    // Going through the drawn entries gives the reasons in drawing order and passes over those
    // kept for pictures not drawn now. dites keeps a picture used twice to one line.
    for (const auto &dessinee_ : dessinees) {
        const Dessinee &d = *dessinee_;
        if (d.entree.sorte != Entree::Sorte::Image)
            continue;
        const QString &chemin = d.entree.chemin;
        const auto raison = raisons.constFind(chemin);
        if (raison == raisons.constEnd() || dites.contains(chemin))
            continue;
        dites.insert(chemin);
        const QString nom = QFileInfo(chemin).fileName();
        // Giving both values in one call keeps a "%2" in a file name from being taken as a
        // placeholder. A path with no file name, such as one ending in a slash, is shown whole.
        lignes << QStringLiteral("Image « %1 » non lue : %2.")
                      .arg(nom.isEmpty() ? chemin : nom, *raison);
    }
    return lignes.join(QLatin1Char('\n'));
}
