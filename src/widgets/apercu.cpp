#include "widgets/apercu.h"

#include "dessin/dessin.h"

#include <QPaintEvent>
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
    for (QRect &change : changes)
        change = QRect(0, 0, largeurEcran, hauteurEcran);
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
    const auto changer = [&](QImage &image, const QImage &nouvelle, const QRectF &zone) {
        const QRect change = difference(image, nouvelle);
        image = nouvelle;
        QRect &changees = changes[&image == &images.haut ? 0 : 1];
        changees = changees.united(change);
        if (change.isEmpty() || zone.isEmpty())
            return;
        // Rounded out to whole logical pixels, so that no edge of a console pixel is left.
        const QRectF ecran(zone.left() + change.left() * e, zone.top() + change.top() * e,
            change.width() * e, change.height() * e);
        update(ecran.toAlignedRect().adjusted(-1, -1, 1, 1));
    };
    if (disposition == Disposition::DeuxEcrans)
        changer(images.haut, nouveaux.haut, ecranDansLeWidget(0));
    else {
        images.haut = nouveaux.haut;
        changes[0] = QRect(0, 0, largeurEcran, hauteurEcran);
    }
    changer(images.bas, nouveaux.bas, ecranDansLeWidget(1));
}

void Apercu::garderAgrandis(bool garder)
{
    agrandisGardes = garder;
    // While a try plays the picture paints all its area itself: the widgets under it then
    // leave out the screens, which change at every frame, instead of filling them first.
    setAttribute(Qt::WA_OpaquePaintEvent, garder);
    if (!garder) {
        for (QImage &grand : agrandis)
            grand = QImage();
    }
}

const QImage &Apercu::agrandi(int ecran, int echelle_)
{
    const QImage &image = ecran == 0 ? images.haut : images.bas;
    QImage &grand = agrandis[ecran];
    QRect zone = changes[ecran] & image.rect();
    // A new copy has every pixel to write; a kept one only those whose colour changed.
    bool tous = false;
    if (grand.size() != image.size() * echelle_ || grand.format() != image.format()) {
        grand = QImage(image.size() * echelle_, image.format());
        zone = image.rect();
        tous = true;
    }
    changes[ecran] = QRect();
    if (zone.isEmpty())
        return grand;
    // Each console pixel becomes echelle_ × echelle_ of the same colour: each run of changed
    // pixels made in the first of its rows, then copied into the others.
    const auto e = std::size_t(echelle_);
    uchar *const bits = grand.bits();
    const auto pas = std::size_t(grand.bytesPerLine());
    for (int y = zone.top(); y <= zone.bottom(); ++y) {
        const auto *source = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        auto *const premiere = reinterpret_cast<QRgb *>(bits + std::size_t(y) * e * pas);
        int x = zone.left();
        while (x <= zone.right()) {
            if (!tous && premiere[std::size_t(x) * e] == source[x]) {
                ++x;
                continue;
            }
            const int debut = x;
            for (; x <= zone.right() && (tous || premiere[std::size_t(x) * e] != source[x]); ++x)
                std::fill_n(premiere + std::size_t(x) * e, e, source[x]);
            const std::size_t octets = std::size_t(x - debut) * e * sizeof(QRgb);
            for (std::size_t r = 1; r < e; ++r)
                std::memcpy(reinterpret_cast<uchar *>(premiere + std::size_t(debut) * e) + r * pas,
                    premiere + std::size_t(debut) * e, octets);
        }
    }
    return grand;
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
    // When a logical pixel is more than one of the window's, a screen may start up to one
    // later than laid out, on its window's next whole pixel, and Qt gives a mouse event to
    // the widget under its position rounded to a whole logical pixel, past the last half of
    // one: one more keeps the screen's last pixels inside the picture, and its own.
    const qreal ratio = devicePixelRatioF();
    const int plus = std::abs(ratio - 1) < 1e-9 ? 0 : 1;
    return int(std::ceil(pixelsEcran / ratio - 1e-9)) + plus;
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

QPoint Apercu::coinPrevu(int rang) const
{
    // At the top left, under the column's own caption.
    const int pas = hauteurLegende() + logiques(hauteurEcran * echelle()) + ecart;
    return { 0, rang * pas + hauteurLegende() };
}

QPoint Apercu::origineDansLaFenetre() const
{
    return mapTo(window(), QPoint(0, 0));
}

QRect Apercu::ecranEnPixels(int ecran) const
{
    if (disposition == Disposition::EcranBas && ecran == 0)
        return {};
    const int rang = disposition == Disposition::EcranBas ? 0 : ecran;
    const qreal ratio = devicePixelRatioF();
    const QPoint coin = origineDansLaFenetre() + coinPrevu(rang);
    const auto pixel = [ratio](int logique) { return int(std::ceil(logique * ratio - 1e-9)); };
    const int e = echelle();
    return { pixel(coin.x()), pixel(coin.y()), largeurEcran * e, hauteurEcran * e };
}

QRectF Apercu::ecranDansLeWidget(int ecran) const
{
    const QRect pixels = ecranEnPixels(ecran);
    if (pixels.isEmpty())
        return {};
    const qreal ratio = devicePixelRatioF();
    return { QPointF(pixels.topLeft()) / ratio - QPointF(origineDansLaFenetre()),
        QSizeF(pixels.size()) / ratio };
}

QRect Apercu::zoneEcran(int ecran) const
{
    const qreal ratio = devicePixelRatioF();
    const QRect pixels = ecranEnPixels(ecran);
    if (pixels.isEmpty())
        return {};
    const QPoint origine = origineDansLaFenetre();
    const auto debut = [ratio](int p) { return int(std::floor(p / ratio + 1e-9)); };
    const auto fin = [ratio](int p) { return int(std::ceil(p / ratio - 1e-9)); };
    return QRect(QPoint(debut(pixels.left()), debut(pixels.top())),
        QPoint(fin(pixels.left() + pixels.width()) - 1, fin(pixels.top() + pixels.height()) - 1))
        .translated(-origine);
}

QRect Apercu::zoneHaut() const
{
    return zoneEcran(0);
}

QRect Apercu::zoneBas() const
{
    return zoneEcran(1);
}

QSize Apercu::sizeHint() const
{
    return tailleA(1);
}

QSize Apercu::minimumSizeHint() const
{
    return tailleA(1);
}

void Apercu::paintEvent(QPaintEvent *evenement)
{
    QPainter peintre(this);
    peintre.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Exactly e × e of the window's pixels for each console pixel, from a whole one.
    const qreal e = echelle() / devicePixelRatioF();
    // Whether a screen is painted from its kept copy at its drawn scale.
    const auto depuisAgrandi = [this](const QImage &image) {
        return agrandisGardes && devicePixelRatioF() == 1.0 && image.depth() == 32;
    };
    if (testAttribute(Qt::WA_OpaquePaintEvent)) {
        QRegion fond = evenement->region();
        // Where a kept copy is drawn from a whole pixel it covers its screen.
        for (int ecran = disposition == Disposition::DeuxEcrans ? 0 : 1; ecran < 2; ++ecran) {
            const QRectF cible = ecranDansLeWidget(ecran);
            if (depuisAgrandi(ecran == 0 ? images.haut : images.bas)
                && cible == QRectF(cible.toRect()))
                fond -= cible.toRect();
        }
        for (const QRect &r : fond)
            peintre.fillRect(r, palette().brush(backgroundRole()));
    }
    const auto peindreEcran = [&](int ecran, const QImage &image, const QString &legende) {
        const QPoint coin = coinPrevu(disposition == Disposition::EcranBas ? 0 : ecran);
        const QRect zone = zoneEcran(ecran);
        const QRect ligne(coin.x(), coin.y() - hauteurLegende(), zone.width(), hauteurLegende());
        peintre.drawText(ligne, Qt::AlignLeft | Qt::AlignVCenter, legende);
        const QRectF cible = ecranDansLeWidget(ecran);
        if (depuisAgrandi(image))
            peintre.drawImage(cible.topLeft(), agrandi(ecran, echelle()));
        else
            peintre.drawImage(cible, image);
    };
    if (disposition == Disposition::DeuxEcrans)
        peindreEcran(0, images.haut, nomEcran(0));
    peindreEcran(1, images.bas, nomEcran(1));
    if (marque_.ecran == 1 || (marque_.ecran == 0 && disposition == Disposition::DeuxEcrans))
        peindreSurimpression(peintre, marque_, marque_.ecran == 0 ? zoneHaut() : zoneBas(), e);
}
