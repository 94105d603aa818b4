#include "widgets/apercu.h"

#include "dessin/dessin.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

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

void Apercu::surimprimer(const Surimpression &marque)
{
    marque_ = marque;
    update();
}

namespace {

// The smallest rectangle that holds every pixel where the two images differ.
QRect difference(const QImage &avant, const QImage &apres)
{
    if (avant.size() != apres.size() || avant.format() != apres.format())
        return apres.rect();
    if (avant.constBits() == apres.constBits())
        return {};
    const auto octets = std::size_t(apres.bytesPerLine());
    int haut = -1;
    int bas = -1;
    int gauche = apres.width();
    int droite = -1;
    for (int y = 0; y < apres.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(avant.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(apres.constScanLine(y));
        if (std::memcmp(a, b, octets) == 0)
            continue;
        if (haut < 0)
            haut = y;
        bas = y;
        int x = 0;
        while (x < gauche && a[x] == b[x])
            ++x;
        gauche = std::min(gauche, x);
        x = apres.width() - 1;
        while (x > droite && a[x] == b[x])
            --x;
        droite = std::max(droite, x);
    }
    if (haut < 0)
        return {};
    return QRect(QPoint(gauche, haut), QPoint(droite, bas));
}

} // namespace

void Apercu::montrer(const Ecrans &nouveaux)
{
    const qreal e = echelle() / devicePixelRatioF();
    const auto changer = [&](QImage &image, const QImage &nouvelle, const QRect &zone) {
        const QRect change = difference(image, nouvelle);
        image = nouvelle;
        if (change.isEmpty() || zone.isEmpty())
            return;
        // Rounded out to whole logical pixels, so that no edge of a console pixel is left.
        const QRectF ecran(zone.left() + change.left() * e, zone.top() + change.top() * e,
            change.width() * e, change.height() * e);
        update(ecran.toAlignedRect().adjusted(-1, -1, 1, 1));
    };
    if (disposition == Disposition::DeuxEcrans)
        changer(images.haut, nouveaux.haut, zoneHaut());
    else
        images.haut = nouveaux.haut;
    changer(images.bas, nouveaux.bas, zoneBas());
}

int Apercu::nombreEcrans() const
{
    return disposition == Disposition::DeuxEcrans ? 2 : 1;
}

int Apercu::hauteurLegende() const
{
    return fontMetrics().height() + 2;
}

int Apercu::logiques(int pixelsEcran) const
{
    return int(std::ceil(pixelsEcran / devicePixelRatioF() - 1e-9));
}

QSize Apercu::tailleA(int echelle_) const
{
    const int n = nombreEcrans();
    return { logiques(largeurEcran * echelle_),
        n * (hauteurLegende() + logiques(hauteurEcran * echelle_)) + (n - 1) * ecart };
}

int Apercu::echellePour(int largeur, int hauteur) const
{
    // Counted in the screen's own pixels: at twice the scale, scale 1 takes half a logical
    // pixel for each console pixel.
    int e = 1;
    for (QSize suivante = tailleA(2);
         suivante.width() <= largeur && (hauteur <= 0 || suivante.height() <= hauteur);
         suivante = tailleA(e + 1))
        ++e;
    return e;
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
    const int pas = hauteurLegende() + logiques(hauteurEcran * e) + ecart;
    return { 0, rang * pas + hauteurLegende(), logiques(largeurEcran * e),
        logiques(hauteurEcran * e) };
}

QRect Apercu::zoneHaut() const
{
    return disposition == Disposition::DeuxEcrans ? zoneEcran(0) : QRect();
}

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
    peintre.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Exactly e × e of the screen's pixels for each console pixel.
    const qreal e = echelle() / devicePixelRatioF();
    const auto peindreEcran = [&](const QRect &zone, const QImage &image, const QString &legende) {
        const QRect ligne(
            zone.left(), zone.top() - hauteurLegende(), zone.width(), hauteurLegende());
        peintre.drawText(ligne, Qt::AlignLeft | Qt::AlignVCenter, legende);
        peintre.drawImage(
            QRectF(zone.topLeft(), QSizeF(largeurEcran * e, hauteurEcran * e)), image);
    };
    if (disposition == Disposition::DeuxEcrans)
        peindreEcran(zoneHaut(), images.haut, nomEcran(0));
    peindreEcran(zoneBas(), images.bas, nomEcran(1));
    if (marque_.ecran == 1 || (marque_.ecran == 0 && disposition == Disposition::DeuxEcrans))
        peindreSurimpression(peintre, marque_, marque_.ecran == 0 ? zoneHaut() : zoneBas(), e);
}
