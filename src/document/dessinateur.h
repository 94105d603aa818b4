#pragma once

#include "dessin/dessinscript.h"
#include "dessin/scene.h"
#include "script/entree.h"

#include <QHash>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// What a script draws, kept up to date as it changes: the window's picture and the tests draw
// it the same way. A change draws again only the screens' parts that the entries it touches
// cover, from the nearest state kept before the first of them: an entry added after all that
// draws is painted over what is drawn already. Each entry's scene and words are made once, and
// each picture file is read and converted to the console's colours once, keeping only what a
// screen can show of it, as long as an entry uses it.
class DessinateurScript {
public:
    DessinateurScript();

    void suivre(const Script &script);
    // The same when only the entries [debut, debut + apres) of the level `parent` holds (its
    // top level when empty) may have changed: the rest is not compared.
    void suivre(const Script &script, const Emplacement &parent, int debut, int apres);

    // Forgets what was drawn and leaves the entries of `script` to be drawn a few at a time:
    // until avancer() has drawn them all, the drawing shows the first ones. Following a change
    // of the script draws the rest first.
    void suivrePeuAPeu(const Script &script);
    // Draws up to `combien` more of the entries left of `script`; whether some are still left.
    bool avancer(const Script &script, std::size_t combien);
    [[nodiscard]] bool enRetard() const { return retard; }
    // The entries drawn, out of those the script draws, while some are left.
    [[nodiscard]] std::size_t faites() const { return dessinees.size(); }
    [[nodiscard]] std::size_t aFaire() const { return total; }

    // What the script draws, over cleared screens.
    void peindre(Ecrans &ecrans) const;
    // The entries that draw something, in words and in script order.
    [[nodiscard]] const QStringList &descriptions() const { return descriptions_; }
    // "script : " and those words, or nothing when no entry draws.
    [[nodiscard]] const QString &description() const;
    // The picture files kept.
    [[nodiscard]] QStringList imagesGardees() const { return images.keys(); }
    // One line for each picture of the script that draws nothing, with the reason, in script
    // order; empty when every picture was read.
    [[nodiscard]] QString imagesNonLues() const;

private:
    struct Image {
        ImageVisible visible;
        QImage console;
    };
    // An entry that draws, as drawn.
    struct Dessinee {
        Entree entree;
        Scene scene;
        QImage console;
        // The screen's part it may change; empty when it draws nothing.
        QRect zone;
        bool decrite = false;
    };
    // The screens before the drawn entry of rank `rang`.
    struct Etape {
        std::size_t rang = 0;
        Ecrans ecrans;
    };

    [[nodiscard]] Dessinee dessinee(const Entree &entree);
    // The drawn entries [debut, avant) became `entrees` [debut, maintenant), in a script of
    // `entrees.size()` drawn entries.
    void remplacer(const std::vector<const Entree *> &entrees, std::size_t debut, std::size_t avant,
        std::size_t maintenant);
    // Patches the words of every entry, if they were joined, where `retirees` were taken out
    // at `rang` and `ajoutees` put in.
    void suivreDescription(qsizetype rang, qsizetype retirees, const QStringList &ajoutees);
    [[nodiscard]] const Image &image(const QString &chemin);
    // Paints every entry from the first again, keeping a state every so many.
    void toutRedessiner();
    // Paints again the parts `zones` of both screens, from the state kept before `debut`, the
    // changed entries ending before `fin`.
    void redessiner(std::size_t debut, std::size_t fin, const QRect (&zones)[2]);
    void garderImage(const QString &chemin);
    // Forgets the pictures no entry uses.
    void elaguer();
    void laisserImage(const QString &chemin);
    void garderImagesUtilisees();

    Ecrans dessin;
    // Each on its own, so that a change in the middle moves only pointers.
    std::vector<std::unique_ptr<Dessinee>> dessinees;
    std::vector<Etape> etapes;
    QStringList descriptions_;
    mutable QString description_;
    mutable bool descriptionAJour = true;
    QHash<QString, Image> images;
    // Why each picture kept null was not read.
    QHash<QString, QString> raisons;
    // How many drawn entries use each picture file.
    QHash<QString, int> utilisations;
    bool retard = false;
    std::size_t total = 0;
};
