#include "widgets/apercu.h"

#include "dessin/dessin.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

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

// The side, in console pixels, of the squares whose changes are painted again: from one frame
// of a try to the next, the pixels that change are often a third of the rectangle that holds
// them all.
constexpr int carreau = 8;

// Where the two images differ, as squares of `carreau` pixels (cut at the image's edges),
// those side by side in a row of squares joined; the whole of `apres` when they do not match.
std::vector<QRect> difference(const QImage &avant, const QImage &apres)
{
    if (avant.size() != apres.size() || avant.format() != apres.format() || avant.depth() != 32)
        return { apres.rect() };
    if (avant.constBits() == apres.constBits())
        return {};
    const int largeur = apres.width();
    const int hauteur = apres.height();
    const int colonnes = (largeur + carreau - 1) / carreau;
    const auto octets = std::size_t(largeur) * sizeof(QRgb);
    std::vector<QRect> zones;
    std::vector<char> changes(static_cast<std::size_t>(colonnes));
    for (int haut = 0; haut < hauteur; haut += carreau) {
        const int bas = std::min(hauteur, haut + carreau);
        std::fill(changes.begin(), changes.end(), 0);
        bool rangee = false;
        for (int y = haut; y < bas; ++y) {
            const auto *a = reinterpret_cast<const QRgb *>(avant.constScanLine(y));
            const auto *b = reinterpret_cast<const QRgb *>(apres.constScanLine(y));
            if (std::memcmp(a, b, octets) == 0)
                continue;
            rangee = true;
            for (int c = 0; c < colonnes; ++c) {
                if (changes[std::size_t(c)])
                    continue;
                const int debut = c * carreau;
                const int fin = std::min(largeur, debut + carreau);
                // Of a constant size, the comparison is made in place, without a call.
                if (fin - debut == carreau) {
                    if (std::memcmp(a + debut, b + debut, carreau * sizeof(QRgb)) != 0)
                        changes[std::size_t(c)] = 1;
                    continue;
                }
                for (int x = debut; x < fin; ++x) {
                    if (a[x] != b[x]) {
                        changes[std::size_t(c)] = 1;
                        break;
                    }
                }
            }
        }
        if (!rangee)
            continue;
        for (int c = 0; c < colonnes;) {
            if (!changes[std::size_t(c)]) {
                ++c;
                continue;
            }
            const int debut = c;
            while (c < colonnes && changes[std::size_t(c)])
                ++c;
            zones.push_back(QRect(debut * carreau, haut,
                std::min(largeur, c * carreau) - debut * carreau, bas - haut));
        }
    }
    return zones;
}

} // namespace

void Apercu::montrer(const Ecrans &nouveaux)
{
    const qreal e = echelle() / devicePixelRatioF();
    const auto changer = [&](QImage &image, const QImage &nouvelle, const QRectF &zone) {
        const std::vector<QRect> changes = difference(image, nouvelle);
        image = nouvelle;
        if (changes.empty() || zone.isEmpty())
            return;
        QRegion region;
        if (zone == QRectF(zone.toRect()) && e == std::round(e)) {
            // On whole pixels the squares stay apart and in rows, as a region keeps them.
            const auto f = int(e);
            std::vector<QRect> rects;
            rects.reserve(changes.size());
            for (const QRect &c : changes)
                rects.push_back(QRect(zone.toRect().topLeft() + c.topLeft() * f, c.size() * f));
            region.setRects(rects.data(), int(rects.size()));
        } else {
            QRect tout;
            for (const QRect &c : changes)
                tout |= c;
            // Rounded out to whole logical pixels, so that no edge of a console pixel is left.
            const QRectF ecran(zone.left() + tout.left() * e, zone.top() + tout.top() * e,
                tout.width() * e, tout.height() * e);
            region = ecran.toAlignedRect().adjusted(-1, -1, 1, 1);
        }
        update(region);
    };
    if (disposition == Disposition::DeuxEcrans)
        changer(images.haut, nouveaux.haut, ecranDansLeWidget(0));
    else
        images.haut = nouveaux.haut;
    changer(images.bas, nouveaux.bas, ecranDansLeWidget(1));
}

void Apercu::peindreEnDirect(bool direct)
{
    enDirect = direct;
    // While a try plays the picture paints all its area itself: the widgets under it then
    // leave out the screens, which change at every frame, instead of filling them first.
    setAttribute(Qt::WA_OpaquePaintEvent, direct);
}

namespace {

// Writes `image` at `echelle` times its size, its top left at `coin` in the painter's
// coordinates, into the pixels the painter paints into, inside `region` (in the same
// coordinates) alone: each of its pixels becomes echelle × echelle of the same colour. Writes
// nothing and gives false where the painter paints into no plain 32-bit image at one pixel for
// each of its own, or clips.
bool ecrireAgrandie(
    QPainter &peintre, const QImage &image, QPoint coin, int echelle, const QRegion &region)
{
    QPaintEngine *moteur = peintre.paintEngine();
    if (!moteur || moteur->type() != QPaintEngine::Raster || !moteur->paintDevice()
        || moteur->paintDevice()->devType() != QInternal::Image || peintre.hasClipping()
        || image.format() != QImage::Format_RGB32)
        return false;
    auto *cible = static_cast<QImage *>(moteur->paintDevice());
    if (cible->format() != QImage::Format_RGB32
        && cible->format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    const QTransform t = peintre.deviceTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != std::round(t.dx())
        || t.dy() != std::round(t.dy()))
        return false;
    const QPoint decalage(int(t.dx()), int(t.dy()));
    const QPoint origine = coin + decalage;
    QRegion zone
        = region.translated(decalage) & QRect(origine, image.size() * echelle) & cible->rect();
    if (!moteur->systemClip().isEmpty())
        zone &= moteur->systemClip();
    // The painter's own image, written in place: bits() would copy it if it were shared, and
    // the painter would go on painting into the other.
    uchar *const bits = const_cast<uchar *>(cible->constBits());
    const auto pas = std::size_t(cible->bytesPerLine());
    for (const QRect &r : zone) {
        const auto debut = std::size_t(r.left());
        const auto largeur = std::size_t(r.width()) * sizeof(QRgb);
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto *const ligne = reinterpret_cast<QRgb *>(bits + std::size_t(y) * pas);
            const int rangee = (y - origine.y()) / echelle;
            // The rows of one console row are alike: made in the first, copied into the others.
            if (y > r.top() && (y - 1 - origine.y()) / echelle == rangee) {
                std::memcpy(
                    ligne + debut, bits + std::size_t(y - 1) * pas + debut * sizeof(QRgb), largeur);
                continue;
            }
            const auto *source = reinterpret_cast<const QRgb *>(image.constScanLine(rangee));
            int colonne = (r.left() - origine.x()) / echelle;
            int finPixel = origine.x() + (colonne + 1) * echelle;
            for (int x = r.left(); x <= r.right(); ++colonne, finPixel += echelle) {
                const int fin = std::min(r.right() + 1, finPixel);
                // Opaque whatever the image's unused byte holds, as Qt paints it.
                const QRgb couleur = source[colonne] | 0xff000000U;
                for (; x < fin; ++x)
                    ligne[x] = couleur;
            }
        }
    }
    return true;
}

} // namespace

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
    // Whether a screen may be written straight into the painter's pixels at its drawn scale:
    // at one pixel for each logical one, from a whole pixel.
    const auto direct = [this](const QImage &image, const QRectF &cible) {
        return enDirect && devicePixelRatioF() == 1.0 && image.format() == QImage::Format_RGB32
            && cible == QRectF(cible.toRect());
    };
    if (testAttribute(Qt::WA_OpaquePaintEvent)) {
        QRegion fond = evenement->region();
        // A screen written straight at its whole scale covers its area.
        for (int ecran = disposition == Disposition::DeuxEcrans ? 0 : 1; ecran < 2; ++ecran) {
            const QRectF cible = ecranDansLeWidget(ecran);
            if (direct(ecran == 0 ? images.haut : images.bas, cible))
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
        if (!direct(image, cible)
            || !ecrireAgrandie(
                peintre, image, cible.topLeft().toPoint(), echelle(), evenement->region()))
            peintre.drawImage(cible, image);
    };
    if (disposition == Disposition::DeuxEcrans)
        peindreEcran(0, images.haut, nomEcran(0));
    peindreEcran(1, images.bas, nomEcran(1));
    if (marque_.ecran == 1 || (marque_.ecran == 0 && disposition == Disposition::DeuxEcrans))
        peindreSurimpression(peintre, marque_, marque_.ecran == 0 ? zoneHaut() : zoneBas(), e);
}
