/*
 * Shows one or two console screens at a whole-number scale, each under a one-line caption.
 * redessiner() lets a painter change the images held here and asks for a repaint; paintEvent()
 * then draws them enlarged. tailleA() turns a scale into a size and echellePour() a size into a
 * scale: the layout goes through both in heightForWidth(), under the limit limiterHauteur() sets,
 * while drawing takes its scale from the widget's real size.
 */
#include "apercu/apercu.h"

#include "dessin/dessin.h"

#include <QPainter>

#include <algorithm>

namespace {

// Between the two screens, as on the console.
constexpr int ecart = 10;

} // namespace

Apercu::Apercu(Disposition quels)
    : disposition(quels)
    , images { ecranNoir(), ecranNoir() }
{
    setObjectName(quels == Disposition::DeuxEcrans ? QStringLiteral("apercuGraphique")
                                                   : QStringLiteral("apercuEvenement"));
    setFocusPolicy(Qt::NoFocus);
    // As tall as its scale needs, the scale being set by the width and the height it may take.
    QSizePolicy politique(QSizePolicy::Expanding, QSizePolicy::Preferred);
    politique.setHeightForWidth(true);
    setSizePolicy(politique);
    setAccessibleName(quels == Disposition::DeuxEcrans
            ? QStringLiteral("Aperçu des deux écrans de la console")
            : QStringLiteral("Aperçu de l'écran inférieur de la console"));
}

void Apercu::redessiner(const std::function<void(Ecrans &)> &peintre)
{
    peintre(images);
    update();
}

int Apercu::nombreEcrans() const
{
    return disposition == Disposition::DeuxEcrans ? 2 : 1;
}

int Apercu::hauteurLegende() const
{
    return fontMetrics().height() + 2;
}

QSize Apercu::tailleA(int echelle_) const
{
    const int n = nombreEcrans();
    return { largeurEcran * echelle_,
        n * (hauteurLegende() + hauteurEcran * echelle_) + (n - 1) * ecart };
}

// The largest whole scale that fits, but at least 1, even where the screens then overflow. A width
// of two and a half screens gives 2; a positive height may lower that, once the captions and the
// gap are taken off it. With `hauteur` at 0 or less, the width alone decides.
int Apercu::echellePour(int largeur, int hauteur) const
{
    const int n = nombreEcrans();
    int e = largeur / largeurEcran;
    if (hauteur > 0)
        e = std::min(e, (hauteur - n * hauteurLegende() - (n - 1) * ecart) / (n * hauteurEcran));
    return std::max(1, e);
}

int Apercu::echelle() const
{
    return echellePour(width(), height());
}

void Apercu::limiterHauteur(int hauteur)
{
    if (hauteur == hauteurMaximale)
        return;
    hauteurMaximale = hauteur;
    // Makes the layout ask for heightForWidth() again; an unchanged limit spares it that work.
    updateGeometry();
}

int Apercu::heightForWidth(int largeur) const
{
    return tailleA(echellePour(largeur, hauteurMaximale)).height();
}

QRect Apercu::zoneEcran(int rang) const
{
    // At the top left, under the column's own caption.
    const int e = echelle();
    const int pas = hauteurLegende() + hauteurEcran * e + ecart;
    return { 0, rang * pas + hauteurLegende(), largeurEcran * e, hauteurEcran * e };
}

QRect Apercu::zoneHaut() const
{
    return disposition == Disposition::DeuxEcrans ? zoneEcran(0) : QRect();
}

// The last rank: 1 with two screens, 0 with the touch screen alone.
QRect Apercu::zoneBas() const
{
    return zoneEcran(nombreEcrans() - 1);
}

QSize Apercu::sizeHint() const
{
    return tailleA(1);
}

QSize Apercu::minimumSizeHint() const
{
    return tailleA(1);
}

void Apercu::paintEvent(QPaintEvent *)
{
    QPainter peintre(this);
    // Without smoothing, each enlarged pixel stays a sharp square.
    peintre.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const auto peindreEcran = [&](const QRect &zone, const QImage &image, const QString &legende) {
        const QRect ligne(
            zone.left(), zone.top() - hauteurLegende(), zone.width(), hauteurLegende());
        peintre.drawText(ligne, Qt::AlignLeft | Qt::AlignVCenter, legende);
        peintre.drawImage(zone, image);
    };
    if (disposition == Disposition::DeuxEcrans)
        peindreEcran(zoneHaut(), images.haut, nomEcran(0));
    peindreEcran(zoneBas(), images.bas, nomEcran(1));
}
