#pragma once

#include "dessin/dessinscript.h"
#include "dessin/scene.h"
#include "script/entree.h"

#include <QHash>
#include <QRect>
#include <QString>
#include <QStringList>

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
    // The drawn entry of rank `rang` (in script order, among those that draw) became `entree`,
    // which draws too, and nothing else changed: only the parts both cover are painted again.
    void remplacer(std::size_t rang, const Entree &entree);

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
    [[nodiscard]] const Image &image(const QString &chemin);
    // Paints every entry from the first again, keeping a state every so many.
    void toutRedessiner();
    // Paints again the parts `zones` of both screens, from the state kept before `debut`.
    void redessiner(std::size_t debut, const QRect (&zones)[2]);
    void garderImagesUtilisees();

    Ecrans dessin;
    std::vector<Dessinee> dessinees;
    std::vector<Etape> etapes;
    QStringList descriptions_;
    mutable QString description_;
    mutable bool descriptionAJour = true;
    QHash<QString, Image> images;
    // Why each picture kept null was not read.
    QHash<QString, QString> raisons;
    // The entries' picture files, in script order, once each.
    QStringList cheminsImages;
};
