#pragma once

#include "dessin/scene.h"
#include "widgets/surimpression.h"

#include <QWidget>

#include <functional>

// The console's screens drawn at the largest whole scale that fits, with crisp pixels: the
// top screen above the bottom one, or the bottom (touch) screen alone.
class Apercu : public QWidget {
public:
    enum class Disposition { DeuxEcrans, EcranBas };
    explicit Apercu(Disposition quels);

    // The images shown.
    [[nodiscard]] const Ecrans &ecrans() const { return images; }
    // Lets `peintre` change the images in place, then paints them again.
    void redessiner(const std::function<void(Ecrans &)> &peintre);
    // Shows `nouveaux`, painting again only the pixels that differ from the images shown:
    // from one frame of a try to the next, little changes.
    void montrer(const Ecrans &nouveaux);

    // While `direct`, each screen is written at its drawn scale straight into the pixels the
    // picture is painted into, where those are a plain image at one pixel for each logical
    // one: for the frames of a try, where Qt's scaling of the whole of what changed would cost
    // more than the frame itself.
    void peindreEnDirect(bool direct);

    // Drawn over the screens in the widget's pixels until replaced; an empty one draws nothing.
    void surimprimer(const Surimpression &marque);
    [[nodiscard]] const Surimpression &surimpression() const { return marque_; }

    // The scale the screens are drawn at in the current size, in the screen's own pixels for
    // each console pixel.
    [[nodiscard]] int echelle() const;
    // The most height the picture may take, captions included; 0 for no limit but the width.
    void limiterHauteur(int hauteur);
    // The size the picture takes at scale `echelle_`, captions included.
    [[nodiscard]] QSize tailleA(int echelle_) const;
    // Where each screen is drawn, in widget coordinates, rounded out to whole logical pixels;
    // empty for a screen not shown.
    [[nodiscard]] QRect zoneHaut() const;
    [[nodiscard]] QRect zoneBas() const;
    // Where screen `ecran` (0 top, 1 bottom) is drawn in its window's own pixels, which is where
    // the screen shows it: starting on a whole one, at any ratio of them to logical pixels.
    // Empty for a screen not shown.
    [[nodiscard]] QRect ecranEnPixels(int ecran) const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int largeur) const override;

protected:
    void paintEvent(QPaintEvent *evenement) override;

private:
    [[nodiscard]] int nombreEcrans() const;
    // The logical pixels that this many of the screen's own pixels take, rounded up.
    [[nodiscard]] int logiques(int pixelsEcran) const;
    [[nodiscard]] int hauteurLegende() const;
    [[nodiscard]] int echellePour(int largeur, int hauteur) const;
    [[nodiscard]] QRect zoneEcran(int ecran) const;
    // The same in the widget's coordinates, not rounded.
    [[nodiscard]] QRectF ecranDansLeWidget(int ecran) const;
    // The top left corner of the screen in row `rang` as laid out, before it is put on a whole
    // pixel.
    [[nodiscard]] QPoint coinPrevu(int rang) const;
    [[nodiscard]] QPoint origineDansLaFenetre() const;

    Disposition disposition;
    int hauteurMaximale = 0;
    Ecrans images;
    bool enDirect = false;
    Surimpression marque_;
};
