#pragma once

#include <QImage>
#include <QRgb>

#include <optional>

// The console's screens are 256 × 192 pixels; anything drawn outside is cut.
constexpr int largeurEcran = 256;
constexpr int hauteurEcran = 192;

// A colour component of Color.new (0..31) as an 8-bit channel; values outside 0..31 are
// taken as the nearest end.
[[nodiscard]] int canalConsole(int composante);

// The opaque colour that Color.new(rouge, vert, bleu) shows on the console.
[[nodiscard]] QRgb couleurConsole(int rouge, int vert, int bleu);

// A cleared screen: black, 256 × 192.
[[nodiscard]] QImage ecranNoir();

// Makes `ecran` a cleared screen.
void effacer(QImage &ecran);

// Both end points and the Bresenham pixels between them.
void tracerLigne(QImage &ecran, int x0, int y0, int x1, int y1, QRgb couleur);

// The pixels tracerLigne() lights, from (x0, y0) to (x1, y1), each handed to `visiter` until it
// answers true; whether one did.
template <class Visiteur>
bool parcourirLigne(int x0, int y0, int x1, int y1, const Visiteur &visiter)
{
    const int dx = x1 > x0 ? x1 - x0 : x0 - x1;
    const int dy = y1 > y0 ? y0 - y1 : y1 - y0;
    const int pasX = x0 < x1 ? 1 : -1;
    const int pasY = y0 < y1 ? 1 : -1;
    int erreur = dx + dy;
    int x = x0;
    int y = y0;
    for (;;) {
        if (visiter(x, y))
            return true;
        if (x == x1 && y == y1)
            return false;
        const int double_ = 2 * erreur;
        if (double_ >= dy) {
            erreur += dy;
            x += pasX;
        }
        if (double_ <= dx) {
            erreur += dx;
            y += pasY;
        }
    }
}

// The one-pixel outline of the area between the two corners, both included.
void tracerRectangle(QImage &ecran, int x0, int y0, int x1, int y1, QRgb couleur);

// The whole area between the two corners, both included.
void remplirRectangle(QImage &ecran, int x0, int y0, int x1, int y1, QRgb couleur);

// A picture's pixel as the console shows it: each 8-bit channel c keeps its five high bits
// and shows as canalConsole(c >> 3); alpha 0 leaves the screen as it is (nullopt), any other
// alpha counts as opaque.
[[nodiscard]] std::optional<QRgb> pixelImageConsole(QRgb pixel);

// `image` shown pixel for pixel by pixelImageConsole(), its top left corner at (x, y).
void copierImage(QImage &ecran, const QImage &image, int x, int y);

// `image` as pixelImageConsole() shows it, converted once: transparent where the screen stays
// as it is, and of format RGB32 when no pixel does.
[[nodiscard]] QImage imageConsole(const QImage &image);
// What copierImage() does with the picture imageConsole() gave.
void copierImageConsole(QImage &ecran, const QImage &convertie, int x, int y);
