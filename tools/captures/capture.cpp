/*
 * Photographs the front window, or the whole screen, and saves it as a PNG once the screen is
 * still and shows what the window paints. One successful capture takes at least two calls of
 * capturer: each keeps its grab in grabPrecedent, and the next must find an equal one. Until then
 * it answers attente and leaves the reason in mesure, while echec carries the message of a
 * failure.
 */
#include "pilote.h"

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QSet>

#include <cstdio>

// Counts the pixels that differ and gives the smallest rectangle around them. Differences at (2,
// 3) and (5, 3) read as 2 pixels in 4 × 1 at (2, 3); equal images give 0 pixels.
QString Pilote::difference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return QStringLiteral("tailles différentes");
    QRect zone;
    int nombre = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                ++nombre;
                // Uniting a null QRect with another gives the other, so the first pixel found sets
                // the rectangle.
                zone |= QRect(x, y, 1, 1);
            }
        }
    }
    return QStringLiteral("%1 pixels dans %2 × %3 en (%4, %5)")
        .arg(nombre)
        .arg(zone.width())
        .arg(zone.height())
        .arg(zone.x())
        .arg(zone.y());
}

Issue Pilote::capturer(bool ecran, const QString &nomFichier)
{
    QWidget *fenetre = devant();
    if (!pret(fenetre)) {
        mesure = QStringLiteral("la fenêtre de devant n'est pas prête");
        return Issue::attente();
    }
    const QString avant = ecarts();
    if (!avant.isEmpty())
        return Issue::echec(avant);
    QScreen *affichage = fenetre->screen();
    // The sizes and offsets below count one unit as one pixel, which holds only at scale 1.
    if (!qFuzzyCompare(affichage->devicePixelRatio(), 1.0))
        return Issue::echec(
            QStringLiteral("écran à l'échelle %1").arg(affichage->devicePixelRatio()));
    const QRect cadre = fenetre->frameGeometry();
    // Equal rectangles mean that no frame surrounds the window. That matters only for a window
    // capture, whose area is the frame.
    if (!ecran && cadre == fenetre->geometry())
        return Issue::echec(
            QStringLiteral("la fenêtre n'a pas de cadre du gestionnaire de fenêtres"));
    const QRect zone = ecran ? affichage->geometry() : cadre;
    if (!affichage->geometry().contains(zone))
        return Issue::echec(QStringLiteral("la fenêtre dépasse de l'écran"));

    QCoreApplication::sendPostedEvents();
    const QImage grab = affichage->grabWindow(0, zone.x(), zone.y(), zone.width(), zone.height())
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
    if (grab.size() != zone.size())
        return Issue::echec(QStringLiteral("capture de %1 × %2 au lieu de %3 × %4")
                                .arg(grab.width())
                                .arg(grab.height())
                                .arg(zone.width())
                                .arg(zone.height()));
    // The screen must have settled, and show what the window paints now.
    const QImage peint = fenetre->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // geometry() leaves out the frame. A window at (100, 130) in an area starting at (98, 100) is
    // cut out at (2, 30).
    const QImage client = grab.copy(fenetre->geometry().translated(-zone.topLeft()));
    // Compared before grabPrecedent is replaced, or each grab would equal itself. The first call
    // has nothing to compare with and is not stable.
    const bool stable = grabPrecedent && *grabPrecedent == grab;
    grabPrecedent = grab;
    if (client != peint) {
        // What the window painted before the window manager showed it can be lost:
        // have it painted again.
        fenetre->update();
        mesure = QStringLiteral("l'écran ne montre pas ce que peint la fenêtre : %1")
                     .arg(difference(client, peint));
        return Issue::attente();
    }
    if (!stable) {
        mesure = QStringLiteral("l'écran change encore");
        return Issue::attente();
    }
    // Forgotten so that the next capture needs two equal grabs of its own.
    grabPrecedent.reset();
    mesure.clear();

    // Looks at every other row and stops at 16 distinct colours; fewer count as a nearly empty
    // picture. Format_RGB32 stores 32 bits per pixel, which lets a row be read as QRgb.
    QSet<QRgb> couleurs;
    for (int y = 0; y < grab.height() && couleurs.size() < 16; y += 2) {
        const auto *pixels = reinterpret_cast<const QRgb *>(grab.constScanLine(y));
        for (int x = 0; x < grab.width() && couleurs.size() < 16; ++x)
            couleurs.insert(pixels[x]);
    }
    if (couleurs.size() < 16)
        return Issue::echec(
            QStringLiteral("capture presque vide (%1 couleurs)").arg(couleurs.size()));
    // Asked again because the state may have changed since the first check, and before the file is
    // written.
    const QString apres = ecarts();
    if (!apres.isEmpty())
        return Issue::echec(apres);
    const QString chemin = sortie.filePath(nomFichier);
    if (!grab.save(chemin, "PNG"))
        return Issue::echec(QStringLiteral("impossible d'écrire %1").arg(chemin));
    std::printf("%s %dx%d\n", qPrintable(nomFichier), grab.width(), grab.height());
    std::fflush(stdout);
    return Issue::fait();
}
