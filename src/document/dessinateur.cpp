#include "document/dessinateur.h"

#include "dessin/dessin.h"
#include "dessin/lectureimage.h"

#include <QFileInfo>
#include <QImage>
#include <QSet>

#include <algorithm>
#include <cstring>

namespace {

// A state kept every so many drawn entries: a change paints from the one before it.
constexpr std::size_t pasEtapes = 256;

const QRect ecranEntier(0, 0, largeurEcran, hauteurEcran);

// The words of the drawing: the first, then each entry's with the separator before it.
const QString debutDescription = QStringLiteral("script : ");
const QString separateur = QStringLiteral(" ; ");

// The part of its screen the scene may change.
QRect zoneScene(const Scene &scene)
{
    if (scene.sorte == Scene::Sorte::Rien || (scene.ecran != 0 && scene.ecran != 1))
        return {};
    if (scene.sorte == Scene::Sorte::Image)
        return QRect(QPoint(scene.x0, scene.y0), scene.image.size()) & ecranEntier;
    return QRect(QPoint(std::min(scene.x0, scene.x1), std::min(scene.y0, scene.y1)),
               QPoint(std::max(scene.x0, scene.x1), std::max(scene.y0, scene.y1)))
        & ecranEntier;
}

// Puts `morceau` into `ecran` with its top left corner at `ou`.
void coller(QImage &ecran, const QImage &morceau, QPoint ou)
{
    for (int j = 0; j < morceau.height(); ++j)
        std::memcpy(ecran.scanLine(ou.y() + j) + ou.x() * 4, morceau.constScanLine(j),
            std::size_t(morceau.width()) * 4);
}

} // namespace

DessinateurScript::DessinateurScript()
    : dessin { ecranNoir(), ecranNoir() }
{
}

DessinateurScript::Dessinee DessinateurScript::dessinee(const Entree &entree)
{
    Dessinee d;
    d.entree = entree;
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

void DessinateurScript::suivre(const Script &script)
{
    const std::vector<const Entree *> entrees = entreesDessinees(script);
    const std::size_t avant = dessinees.size();
    const std::size_t maintenant = entrees.size();
    const std::size_t plusCourt = std::min(avant, maintenant);
    std::size_t debut = 0;
    while (debut < plusCourt && dessinees[debut].entree == *entrees[debut])
        ++debut;
    std::size_t fin = 0;
    while (fin < plusCourt - debut
        && dessinees[avant - 1 - fin].entree == *entrees[maintenant - 1 - fin])
        ++fin;
    if (debut == avant && debut == maintenant)
        return;

    // The entries [debut, avant - fin) became [debut, maintenant - fin).
    QRect zones[2];
    bool images_ = false;
    const auto noter = [&](const Dessinee &d) {
        if (!d.zone.isEmpty())
            zones[std::size_t(d.scene.ecran)] |= d.zone;
        images_ = images_ || d.entree.sorte == Entree::Sorte::Image;
    };
    std::size_t decrites = 0;
    for (std::size_t i = 0; i < debut; ++i)
        decrites += dessinees[i].decrite ? 1U : 0U;
    for (std::size_t i = debut; i < avant - fin; ++i) {
        noter(dessinees[i]);
        if (dessinees[i].decrite)
            descriptions_.removeAt(qsizetype(decrites));
    }
    std::vector<Dessinee> nouvelles;
    nouvelles.reserve(maintenant - fin - debut);
    for (std::size_t i = debut; i < maintenant - fin; ++i) {
        nouvelles.push_back(dessinee(*entrees[i]));
        noter(nouvelles.back());
        if (nouvelles.back().decrite)
            descriptions_.insert(qsizetype(decrites++), descriptionScene(nouvelles.back().scene));
    }
    dessinees.erase(
        dessinees.begin() + std::ptrdiff_t(debut), dessinees.begin() + std::ptrdiff_t(avant - fin));
    dessinees.insert(dessinees.begin() + std::ptrdiff_t(debut),
        std::make_move_iterator(nouvelles.begin()), std::make_move_iterator(nouvelles.end()));
    descriptionAJour = false;

    const std::size_t retirees = avant - fin - debut;
    if (fin == 0 && debut == avant) {
        // Added after all that draws: painted over what is drawn.
        for (std::size_t i = debut; i < maintenant; ++i) {
            if (i % pasEtapes == 0 && i > 0)
                etapes.push_back({ i, dessin });
            const Dessinee &d = dessinees[i];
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
        for (Etape &e : etapes) {
            if (e.rang <= debut)
                gardees.push_back(std::move(e));
            else if (e.rang >= avant - fin) {
                e.rang = e.rang - retirees + nouvelles.size();
                gardees.push_back(std::move(e));
            }
        }
        etapes = std::move(gardees);
        redessiner(debut, zones);
    }
    if (images_)
        garderImagesUtilisees();
}

void DessinateurScript::remplacer(std::size_t rang, const Entree &entree)
{
    Dessinee &ancienne = dessinees[rang];
    if (ancienne.entree == entree)
        return;
    Dessinee nouvelle = dessinee(entree);
    QRect zones[2];
    for (const Dessinee *d : { &ancienne, &nouvelle }) {
        if (!d->zone.isEmpty())
            zones[std::size_t(d->scene.ecran)] |= d->zone;
    }
    if (ancienne.decrite || nouvelle.decrite) {
        qsizetype decrites = 0;
        for (std::size_t i = 0; i < rang; ++i)
            decrites += dessinees[i].decrite ? 1 : 0;
        const QString mots = nouvelle.decrite ? descriptionScene(nouvelle.scene) : QString();
        if (ancienne.decrite && nouvelle.decrite) {
            // Put in place in the words joined already, which are long.
            if (descriptionAJour) {
                qsizetype debut = debutDescription.size();
                for (qsizetype i = 0; i < decrites; ++i)
                    debut += descriptions_[i].size() + separateur.size();
                description_.replace(debut, descriptions_[decrites].size(), mots);
            }
            descriptions_[decrites] = mots;
        } else {
            if (ancienne.decrite)
                descriptions_.removeAt(decrites);
            else
                descriptions_.insert(decrites, mots);
            descriptionAJour = false;
        }
    }
    // The files kept follow the script's pictures.
    const bool images_
        = (ancienne.entree.sorte == Entree::Sorte::Image || entree.sorte == Entree::Sorte::Image)
        && ancienne.entree.chemin != entree.chemin;
    ancienne = std::move(nouvelle);
    redessiner(rang, zones);
    if (images_)
        garderImagesUtilisees();
}

void DessinateurScript::toutRedessiner()
{
    etapes.clear();
    dessinerScene(Scene(), dessin);
    for (std::size_t i = 0; i < dessinees.size(); ++i) {
        if (i % pasEtapes == 0 && i > 0)
            etapes.push_back({ i, dessin });
        const Dessinee &d = dessinees[i];
        if (d.scene.sorte == Scene::Sorte::Image)
            copierImageConsole(
                d.scene.ecran == 0 ? dessin.haut : dessin.bas, d.console, d.scene.x0, d.scene.y0);
        else
            peindreScene(d.scene, dessin);
    }
}

void DessinateurScript::redessiner(std::size_t debut, const QRect (&zones)[2])
{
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
        ++depuis;
    }
    // Each screen's part, drawn as the screen would be with its corner moved to the part's.
    QImage parties[2] = { origine.haut.copy(zones[0]), origine.bas.copy(zones[1]) };
    const auto poser = [&](Ecrans &ecrans) {
        if (!zones[0].isEmpty())
            coller(ecrans.haut, parties[0], zones[0].topLeft());
        if (!zones[1].isEmpty())
            coller(ecrans.bas, parties[1], zones[1].topLeft());
    };
    for (std::size_t i = rang; i < dessinees.size(); ++i) {
        if (depuis != etapes.end() && depuis->rang == i) {
            poser(depuis->ecrans);
            ++depuis;
        }
        const Dessinee &d = dessinees[i];
        if (d.zone.isEmpty() || !d.zone.intersects(zones[std::size_t(d.scene.ecran)]))
            continue;
        const QPoint coin = zones[std::size_t(d.scene.ecran)].topLeft();
        QImage &partie = parties[std::size_t(d.scene.ecran)];
        if (d.scene.sorte == Scene::Sorte::Image) {
            copierImageConsole(partie, d.console, d.scene.x0 - coin.x(), d.scene.y0 - coin.y());
            continue;
        }
        Scene deplacee = d.scene;
        deplacee.x0 -= coin.x();
        deplacee.x1 -= coin.x();
        deplacee.y0 -= coin.y();
        deplacee.y1 -= coin.y();
        Ecrans ecrans;
        (d.scene.ecran == 0 ? ecrans.haut : ecrans.bas).swap(partie);
        peindreScene(deplacee, ecrans);
        (d.scene.ecran == 0 ? ecrans.haut : ecrans.bas).swap(partie);
    }
    poser(dessin);
}

void DessinateurScript::garderImagesUtilisees()
{
    QSet<QString> utilisees;
    cheminsImages.clear();
    for (const Dessinee &d : dessinees) {
        if (d.entree.sorte == Entree::Sorte::Image && !utilisees.contains(d.entree.chemin)) {
            utilisees.insert(d.entree.chemin);
            cheminsImages << d.entree.chemin;
        }
    }
    for (auto ici = images.begin(); ici != images.end();) {
        if (utilisees.contains(ici.key()))
            ++ici;
        else {
            raisons.remove(ici.key());
            ici = images.erase(ici);
        }
    }
}

void DessinateurScript::peindre(Ecrans &ecrans) const
{
    // Over nothing drawn, clearing the screens in place spares copying black ones.
    if (dessinees.empty()) {
        dessinerScene(Scene(), ecrans);
        return;
    }
    ecrans.haut = dessin.haut;
    ecrans.bas = dessin.bas;
}

const QString &DessinateurScript::description() const
{
    if (!descriptionAJour) {
        description_ = descriptions_.isEmpty() ? QString()
                                               : debutDescription + descriptions_.join(separateur);
        descriptionAJour = true;
    }
    return description_;
}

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
    QStringList lignes;
    for (const QString &chemin : cheminsImages) {
        const auto raison = raisons.constFind(chemin);
        if (raison == raisons.constEnd())
            continue;
        const QString nom = QFileInfo(chemin).fileName();
        lignes << QStringLiteral("Image « %1 » non lue : %2.")
                      .arg(nom.isEmpty() ? chemin : nom, *raison);
    }
    return lignes.join(QLatin1Char('\n'));
}
