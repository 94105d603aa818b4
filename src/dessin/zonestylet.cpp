/*
 * Turns a stylus test into pixels, a yes or no for one point, or words. zonePosition and zoneBoite
 * fill a ZoneStylet; the dessinerZone overloads prepare the background, cleared or dimmed, and
 * then ombrer shades the points where the test holds. zoneContient answers the same question for a
 * single point, so a change to the test must be made in both places.
 */
#include "dessin/zonestylet.h"

#include "dessin/dessin.h"

#include <vector>

namespace {

// An unknown operator gives false, so a position test using one covers nothing, or the whole
// screen once negated.
bool comparer(const QString &operateur, int valeur, int borne)
{
    if (operateur == QLatin1String("=="))
        return valeur == borne;
    if (operateur == QLatin1String("~="))
        return valeur != borne;
    if (operateur == QLatin1String("<"))
        return valeur < borne;
    if (operateur == QLatin1String("<="))
        return valeur <= borne;
    if (operateur == QLatin1String(">"))
        return valeur > borne;
    if (operateur == QLatin1String(">="))
        return valeur >= borne;
    return false;
}

// Shades the points where the test holds.
void ombrer(const ZoneStylet &zone, QImage &ecran)
{
    if (zone.sorte == ZoneStylet::Sorte::Aucune)
        return;
    // Both tests are one condition on x and one on y: the area is a product of columns and
    // rows, taken whole or negated.
    std::vector<char> colonnes(std::size_t(ecran.width()));
    std::vector<char> lignes(std::size_t(ecran.height()));
    for (int x = 0; x < ecran.width(); ++x)
        colonnes[std::size_t(x)] = zone.sorte == ZoneStylet::Sorte::Boite
            ? x > zone.x && x < zone.x + zone.largeur
            : comparer(zone.operateur, x, zone.x);
    // A box leaves out its own border: y = 10 with hauteur = 5 keeps rows 11 to 14.
    for (int y = 0; y < ecran.height(); ++y)
        lignes[std::size_t(y)] = zone.sorte == ZoneStylet::Sorte::Boite
            ? y > zone.y && y < zone.y + zone.hauteur
            : comparer(zone.operateur, y, zone.y);
    const QRgb couleur = couleurZone();
    for (int y = 0; y < ecran.height(); ++y) {
        // The rows are written as QRgb, so ecran must have 32 bits per pixel.
        QRgb *ligne = reinterpret_cast<QRgb *>(ecran.scanLine(y));
        for (int x = 0; x < ecran.width(); ++x) {
            const bool vrai = lignes[std::size_t(y)] && colonnes[std::size_t(x)];
            // The negation applies to the whole product. "<" at (100, 50) shades columns 0 to 99
            // of rows 0 to 49; negated, it shades all the rest, not just the opposite corner.
            if (vrai != zone.negation)
                ligne[x] = couleur;
        }
    }
}

} // namespace

// Fields the kind does not use count too; the two builders leave those at their defaults, so zones
// built alike compare equal.
bool operator==(const ZoneStylet &a, const ZoneStylet &b)
{
    return a.sorte == b.sorte && a.operateur == b.operateur && a.x == b.x && a.y == b.y
        && a.largeur == b.largeur && a.hauteur == b.hauteur && a.negation == b.negation;
}

ZoneStylet zonePosition(const QString &operateur, int x, int y, bool negation)
{
    ZoneStylet zone;
    zone.sorte = ZoneStylet::Sorte::Position;
    zone.operateur = operateur;
    zone.x = x;
    zone.y = y;
    zone.negation = negation;
    return zone;
}

ZoneStylet zoneBoite(int x, int y, int largeur, int hauteur, bool negation)
{
    ZoneStylet zone;
    zone.sorte = ZoneStylet::Sorte::Boite;
    zone.x = x;
    zone.y = y;
    zone.largeur = largeur;
    zone.hauteur = hauteur;
    zone.negation = negation;
    return zone;
}

bool zoneContient(const ZoneStylet &zone, int stylusX, int stylusY)
{
    bool vrai = false;
    switch (zone.sorte) {
    case ZoneStylet::Sorte::Aucune:
        // Without a test the negation is ignored, as in ombrer.
        return false;
    case ZoneStylet::Sorte::Position:
        vrai = comparer(zone.operateur, stylusX, zone.x)
            && comparer(zone.operateur, stylusY, zone.y);
        break;
    case ZoneStylet::Sorte::Boite:
        vrai = stylusX > zone.x && stylusX < zone.x + zone.largeur && stylusY > zone.y
            && stylusY < zone.y + zone.hauteur;
        break;
    }
    return vrai != zone.negation;
}

QRgb couleurZone()
{
    // Blue is 255 here, while a halved channel reaches 127 at most, so a dimmed background cannot
    // take this colour.
    return qRgb(64, 160, 255);
}

QImage dessinerZone(const ZoneStylet &zone)
{
    QImage ecran = ecranNoir();
    dessinerZone(zone, ecran);
    return ecran;
}

void dessinerZone(const ZoneStylet &zone, QImage &ecran)
{
    effacer(ecran);
    ombrer(zone, ecran);
}

void dessinerZone(const ZoneStylet &zone, const QImage &dessous, QImage &ecran)
{
    // The conversion may share its pixels with dessous; the non-const scanLine below detaches them
    // before the first write.
    ecran = dessous.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < ecran.height(); ++y) {
        QRgb *ligne = reinterpret_cast<QRgb *>(ecran.scanLine(y));
        // Shifting the whole pixel lets the low bit of one channel fall into the next, and the
        // mask removes it: 0xffff8040 becomes 0x7fffc020, then 0x7f4020, and the alpha is put
        // back.
        for (int x = 0; x < ecran.width(); ++x)
            ligne[x] = (ligne[x] >> 1 & 0x7f7f7fu) | 0xff000000u;
    }
    ombrer(zone, ecran);
}

QString descriptionZone(const ZoneStylet &zone)
{
    QString test;
    switch (zone.sorte) {
    case ZoneStylet::Sorte::Aucune:
        return QStringLiteral("écran inférieur vide : aucune zone du stylet");
    case ZoneStylet::Sorte::Position:
        test = (zone.negation ? QStringLiteral("partout sauf là où ") : QStringLiteral("là où "))
            + QStringLiteral("x %1 %2 et y %1 %3").arg(zone.operateur).arg(zone.x).arg(zone.y);
        break;
    case ZoneStylet::Sorte::Boite:
        // The border fails the strict test, so the negated wording speaks of the inside of the
        // rectangle: points on the border belong to the negated area.
        test = (zone.negation ? QStringLiteral("hors de l'intérieur du rectangle")
                              : QStringLiteral("strictement dans le rectangle"))
            + QStringLiteral(" de (%1, %2) à (%3, %4)")
                  .arg(zone.x)
                  .arg(zone.y)
                  .arg(zone.x + zone.largeur)
                  .arg(zone.y + zone.hauteur);
        break;
    }
    return QStringLiteral("zone du stylet ") + test + QStringLiteral(", écran inférieur");
}
