#pragma once

#include "dessin/dessinscript.h"
#include "dessin/scene.h"
#include "script/entree.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

// What a script draws, kept up to date as it changes: the window's picture and the tests draw
// it the same way. An entry added after all that draws is painted over what is drawn already;
// any other change draws everything again. Each picture file is read once, and only what a
// screen can show of it is kept, as long as an entry uses it.
class DessinateurScript {
public:
    DessinateurScript();

    void suivre(const Script &script);

    // What the script draws, over cleared screens.
    void peindre(Ecrans &ecrans) const;
    // The entries that draw something, in words and in script order.
    [[nodiscard]] const QStringList &descriptions() const { return descriptions_; }
    // "script : " and those words, or nothing when no entry draws.
    [[nodiscard]] QString description() const;
    // The picture files kept.
    [[nodiscard]] QStringList imagesGardees() const { return images.keys(); }
    // One line for each picture of the script that draws nothing, with the reason, in script
    // order; empty when every picture was read.
    [[nodiscard]] QString imagesNonLues() const;

private:
    [[nodiscard]] ImageVisible image(const QString &chemin);

    Ecrans dessin;
    // The entries drawn, in order.
    std::vector<Entree> dessinees;
    QStringList descriptions_;
    QHash<QString, ImageVisible> images;
    // Why each picture kept null was not read.
    QHash<QString, QString> raisons;
    // The entries' picture files, in script order, once each.
    QStringList cheminsImages;
};
