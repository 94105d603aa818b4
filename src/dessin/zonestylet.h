#pragma once

#include <QImage>
#include <QRgb>
#include <QString>

// A stylus test of the event tab that covers part of the bottom screen.
struct ZoneStylet {
    enum class Sorte { Aucune, Position, Boite };
    Sorte sorte = Sorte::Aucune;
    // For a position: one of ==, ~=, <, <=, >, >=, applied to both coordinates.
    QString operateur;
    int x = 0;
    int y = 0;
    // For a box.
    int largeur = 0;
    int hauteur = 0;
    bool negation = false;
};

[[nodiscard]] bool operator==(const ZoneStylet &a, const ZoneStylet &b);
[[nodiscard]] inline bool operator!=(const ZoneStylet &a, const ZoneStylet &b)
{
    return !(a == b);
}

[[nodiscard]] ZoneStylet zonePosition(const QString &operateur, int x, int y, bool negation);
[[nodiscard]] ZoneStylet zoneBoite(int x, int y, int largeur, int hauteur, bool negation);

// Whether the test holds with the stylus at (stylusX, stylusY), as Lua evaluates its term.
[[nodiscard]] bool zoneContient(const ZoneStylet &zone, int stylusX, int stylusY);

// The colour of the points where the test holds.
[[nodiscard]] QRgb couleurZone();

// The bottom screen with the points where the test holds shaded, and nothing else.
[[nodiscard]] QImage dessinerZone(const ZoneStylet &zone);
void dessinerZone(const ZoneStylet &zone, QImage &ecran);
// The same over `dessous` dimmed, each channel halved: what the script draws on the bottom
// screen shows under the area, and never in the area's own colour.
void dessinerZone(const ZoneStylet &zone, const QImage &dessous, QImage &ecran);

// The area in words, for the accessible description.
[[nodiscard]] QString descriptionZone(const ZoneStylet &zone);
