/*
 * Draws lines, rectangles and pictures on screens held as 32-bit images, with each colour channel
 * reduced to 32 levels. New screens share a single black image, and asking for writable pixels is
 * what gives one its own copy, so that request is delayed where possible. A picture drawn many
 * times goes through imageConsole() once, then copierImageConsole() at each drawing; copierImage()
 * does both in one pass.
 */
#include "dessin/dessin.h"

#include <algorithm>
#include <cstdlib>

namespace {

// One screen's pixels while a shape is drawn on it, its size and rows fetched once: a shape
// lights hundreds of pixels. Reading before the first write leaves a screen shared with the
// black one when nothing on it changes.
struct Pixels {
    // Must stay the first member: the ones below are initialised from it, in order of declaration.
    QImage &ecran;
    int largeur = ecran.width();
    int hauteur = ecran.height();
    QRgb *bits = nullptr;
    // Step from one row to the next counted in pixels, which supposes four bytes per pixel.
    qsizetype pas = ecran.bytesPerLine() / 4;

    void allumer(int x, int y, QRgb couleur)
    {
        if (x < 0 || y < 0 || x >= largeur || y >= hauteur)
            return;
        if (!bits) {
            // constScanLine() reads without detaching the image, so a pixel that already has the
            // colour costs no copy.
            if (reinterpret_cast<const QRgb *>(ecran.constScanLine(y))[x] == couleur)
                return;
            // bits() detaches a shared image; doing it once avoids that check for each later
            // pixel.
            bits = reinterpret_cast<QRgb *>(ecran.bits());
        }
        bits[y * pas + x] = couleur;
    }
};

} // namespace

// Spreads 0 to 31 over 0 to 255; adding 15, half the divisor, rounds to the nearest. So 16 gives
// 4095 / 31 = 132, and 31 gives 255. Values out of range are clamped first.
int canalConsole(int composante)
{
    const int c = std::clamp(composante, 0, 31);
    return (c * 255 + 15) / 31;
}

QRgb couleurConsole(int rouge, int vert, int bleu)
{
    return qRgb(canalConsole(rouge), canalConsole(vert), canalConsole(bleu));
}

// Only a fully transparent pixel is left out; any other alpha counts as opaque. Dropping three
// bits turns 200 into 25, which comes back as 206.
std::optional<QRgb> pixelImageConsole(QRgb pixel)
{
    if (qAlpha(pixel) == 0)
        return std::nullopt;
    return couleurConsole(qRed(pixel) >> 3, qGreen(pixel) >> 3, qBlue(pixel) >> 3);
}

QImage ecranNoir()
{
    // One black screen for all: each copy gets pixels of its own only when drawn on.
    static const QImage noir = [] {
        QImage ecran(largeurEcran, hauteurEcran, QImage::Format_RGB32);
        ecran.fill(qRgb(0, 0, 0));
        return ecran;
    }();
    return noir;
}

void effacer(QImage &ecran)
{
    // A screen with pixels of its own is cleared where it is, to be drawn on again; a shared
    // one becomes the black screen again rather than be copied to be cleared.
    const QImage noir = ecranNoir();
    if (!ecran.isDetached() && ecran.size() == noir.size() && ecran.format() == noir.format())
        ecran = noir;
    else
        ecran.fill(qRgb(0, 0, 0));
}

// The ends may lie off the screen, since allumer() drops the points outside it.
void tracerLigne(QImage &ecran, int x0, int y0, int x1, int y1, QRgb couleur)
{
    Pixels p { ecran };
    (void)parcourirLigne(x0, y0, x1, y1, [&p, couleur](int x, int y) {
        p.allumer(x, y, couleur);
        return false;
    });
}

// Corners may come in any order and both edges are included: x from 5 to 2 covers columns 2 to 5.
void tracerRectangle(QImage &ecran, int x0, int y0, int x1, int y1, QRgb couleur)
{
    const int gauche = std::min(x0, x1);
    const int droite = std::max(x0, x1);
    const int haut = std::min(y0, y1);
    const int bas = std::max(y0, y1);
    Pixels p { ecran };
    for (int x = gauche; x <= droite; ++x) {
        p.allumer(x, haut, couleur);
        p.allumer(x, bas, couleur);
    }
    for (int y = haut; y <= bas; ++y) {
        p.allumer(gauche, y, couleur);
        p.allumer(droite, y, couleur);
    }
}

void remplirRectangle(QImage &ecran, int x0, int y0, int x1, int y1, QRgb couleur)
{
    const int gauche = std::max(std::min(x0, x1), 0);
    const int droite = std::min(std::max(x0, x1), ecran.width() - 1);
    const int haut = std::max(std::min(y0, y1), 0);
    const int bas = std::min(std::max(y0, y1), ecran.height() - 1);
    // Nothing visible: leaving before bits() keeps a shared screen shared.
    if (haut > bas || gauche > droite)
        return;
    QRgb *bits = reinterpret_cast<QRgb *>(ecran.bits());
    const qsizetype pas = ecran.bytesPerLine() / 4;
    for (int y = haut; y <= bas; ++y) {
        QRgb *ligne = bits + y * pas;
        // The end of std::fill is excluded, hence the + 1 to include column `droite`.
        std::fill(ligne + gauche, ligne + droite + 1, couleur);
    }
}

void copierImage(QImage &ecran, const QImage &image, int x, int y)
{
    if (image.isNull())
        return;
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    // Bounds are in the image's own columns. With x = -3, copying starts at its column 3, which
    // lands in column 0; with x = 15 on a screen 20 wide, it stops after 5 columns.
    const int debutX = std::max(0, -x);
    const int finX = std::min(source.width(), ecran.width() - x);
    const int debutY = std::max(0, -y);
    const int finY = std::min(source.height(), ecran.height() - y);
    for (int j = debutY; j < finY; ++j) {
        const QRgb *depart = reinterpret_cast<const QRgb *>(source.constScanLine(j));
        QRgb *arrivee = reinterpret_cast<QRgb *>(ecran.scanLine(y + j));
        for (int i = debutX; i < finX; ++i) {
            if (const std::optional<QRgb> pixel = pixelImageConsole(depart[i]))
                arrivee[x + i] = *pixel;
        }
    }
}

QImage imageConsole(const QImage &image)
{
    if (image.isNull())
        return {};
    QImage convertie = image.convertToFormat(QImage::Format_ARGB32);
    bool opaque = true;
    for (int j = 0; j < convertie.height(); ++j) {
        QRgb *ligne = reinterpret_cast<QRgb *>(convertie.scanLine(j));
        for (int i = 0; i < convertie.width(); ++i) {
            // A visible pixel has alpha 255, even a black one, so zero can only mean transparent.
            ligne[i] = pixelImageConsole(ligne[i]).value_or(0);
            opaque = opaque && ligne[i] != 0;
        }
    }
    // Without a pixel that leaves the screen as it is, rows are copied whole.
    if (opaque)
        convertie.reinterpretAsFormat(QImage::Format_RGB32);
    return convertie;
}

// Expects a picture prepared by imageConsole(), whose format tells whether it has transparent
// pixels.
void copierImageConsole(QImage &ecran, const QImage &convertie, int x, int y)
{
    if (convertie.isNull())
        return;
    const int debutX = std::max(0, -x);
    const int finX = std::min(convertie.width(), ecran.width() - x);
    const int debutY = std::max(0, -y);
    const int finY = std::min(convertie.height(), ecran.height() - y);
    if (debutX >= finX || debutY >= finY)
        return;
    QRgb *bits = reinterpret_cast<QRgb *>(ecran.bits());
    const qsizetype pas = ecran.bytesPerLine() / 4;
    const bool opaque = convertie.format() == QImage::Format_RGB32;
    for (int j = debutY; j < finY; ++j) {
        const QRgb *depart = reinterpret_cast<const QRgb *>(convertie.constScanLine(j));
        QRgb *arrivee = bits + (y + j) * pas + x;
        if (opaque) {
            // No pixel to skip, so the visible part of the row is copied in one go.
            std::copy(depart + debutX, depart + finX, arrivee + debutX);
            continue;
        }
        for (int i = debutX; i < finX; ++i) {
            if (qAlpha(depart[i]) != 0)
                arrivee[i] = depart[i];
        }
    }
}
