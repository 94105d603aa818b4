/*
 * Checks the drawing functions and the texts that describe a scene, without running any Lua. The
 * drawing tests start from the black screen of ecranNoir(), draw on it, and read the result back
 * as a row by row list of lit points to compare with a list written by hand or built by aire().
 * Further tests cover the conversion of colours to five bits a channel, the sharing of pixels
 * between cleared screens, and the rule for transparent pixels. The last ones compare descriptions
 * as whole strings and check that a picture cut to the screen's size behaves like the full one.
 */
#include "common/maisontest.h"
#include "dessin/dessin.h"
#include "dessin/scene.h"
#include "dessin/zonestylet.h"

#include <QImage>
#include <QPoint>
#include <QSet>
#include <QTest>

namespace {

using Points = QList<QPoint>;

// White survives the reduction to five bits, 255 giving 31 and 31 giving 255 again, so it can be
// compared unchanged after copierImage too.
const QRgb blanc = qRgb(255, 255, 255);

// The lit points of a screen, row by row.
Points allumes(const QImage &ecran)
{
    Points points;
    for (int y = 0; y < ecran.height(); ++y) {
        for (int x = 0; x < ecran.width(); ++x) {
            // qRgb() sets alpha to 255 and the comparison covers all four bytes, so black counts
            // as unlit here when it is opaque, as it is on an RGB32 screen.
            if (ecran.pixel(x, y) != qRgb(0, 0, 0))
                points << QPoint(x, y);
        }
    }
    return points;
}

// Every point of the area between two corners, row by row.
Points aire(int x0, int y0, int x1, int y1)
{
    // Both corners are included: aire(0, 0, 2, 1) gives 3 × 2 = 6 points. The order must stay that
    // of allumes(), because the lists are compared element by element.
    Points points;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x)
            points << QPoint(x, y);
    }
    return points;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and calls a slot once per row of
// the _data slot with the same name.
class TestDessin : public QObject {
    Q_OBJECT

private slots:
    void canaux_data();
    void canaux();
    void ecranDeDepart();
    void ecransPartages();
    void lignes_data();
    void lignes();
    void rectangles_data();
    void rectangles();
    void rectanglesPleins_data();
    void rectanglesPleins();
    void copies_data();
    void copies();
    void pixelsImage_data();
    void pixelsImage();
    void transparenceImage();
    void depassements_data();
    void depassements();
    void descriptions_data();
    void descriptions();
    void imageCoupee_data();
    void imageCoupee();
};

void TestDessin::canaux_data()
{
    // The column names and types must match the QFETCH calls of canaux(), which look them up by
    // name at run time.
    QTest::addColumn<int>("composante");
    QTest::addColumn<int>("canal");

    // (c × 255 + 15) / 31, worked by hand.
    QTest::newRow("0") << 0 << 0;
    // (1 × 255 + 15) / 31 = 270 / 31, and the integer division drops the rest, giving 8.
    QTest::newRow("1") << 1 << 8;
    QTest::newRow("2") << 2 << 16;
    QTest::newRow("15") << 15 << 123;
    // (16 × 255 + 15) / 31 = 4095 / 31 = 132, while 15 gives 3840 / 31 = 123: the two middle steps
    // are 9 apart where others are 8 apart.
    QTest::newRow("16") << 16 << 132;
    QTest::newRow("30") << 30 << 247;
    QTest::newRow("31") << 31 << 255;
}

void TestDessin::canaux()
{
    QFETCH(int, composante);
    QFETCH(int, canal);

    QCOMPARE(canalConsole(composante), canal);
    // The tested value takes each channel's place in turn, with 0 and 31 in the other two, so that
    // swapped channels would show.
    QCOMPARE(couleurConsole(composante, 0, 31), qRgb(canal, 0, 255));
    QCOMPARE(couleurConsole(31, composante, 0), qRgb(255, canal, 0));
    QCOMPARE(couleurConsole(0, 31, composante), qRgb(0, 255, canal));
}

void TestDessin::ecranDeDepart()
{
    const QImage ecran = ecranNoir();
    QCOMPARE(ecran.size(), QSize(256, 192));
    QVERIFY(allumes(ecran).isEmpty());
}

// Every cleared screen shares one black screen's pixels until it is drawn on: what is drawn on
// one copy, and what clears it again, reaches neither the others nor the screens cleared later.
void TestDessin::ecransPartages()
{
    QImage dessine = ecranNoir();
    // Taken before anything is drawn, this copy shows whether drawing on the other one writes into
    // the shared pixels.
    const QImage temoin = ecranNoir();
    tracerLigne(dessine, 3, 4, 9, 4, blanc);
    remplirRectangle(dessine, 20, 30, 22, 31, blanc);
    QImage carre(2, 2, QImage::Format_RGB32);
    carre.fill(blanc);
    copierImage(dessine, carre, 100, 100);
    // The line from x 3 to 9 lights 7 points, the 3 × 2 rectangle 6 and the 2 × 2 picture 4. The
    // three shapes do not overlap, so the counts add up.
    QCOMPARE(allumes(dessine).size(), 7 + 6 + 4);
    QVERIFY(allumes(temoin).isEmpty());
    QVERIFY(allumes(ecranNoir()).isEmpty());

    // Black on black changes nothing, and leaves the screen shared.
    QImage noirSurNoir = ecranNoir();
    // isDetached() is false as long as another image holds the same pixels, which temoin still
    // does here. A drawing call that asked for writable pixels before knowing that something
    // changes would make its own copy and fail the check.
    tracerLigne(noirSurNoir, 0, 0, 255, 191, qRgb(0, 0, 0));
    tracerRectangle(noirSurNoir, 0, 0, 255, 191, qRgb(0, 0, 0));
    QVERIFY(!noirSurNoir.isDetached());

    // Cleared where it is when it has pixels of its own, for the next drawing.
    const uchar *pixels = dessine.constBits();
    // constBits() is used on both sides because bits() would detach the image and could itself
    // change the address. An equal address after clearing shows that no new buffer was allocated.
    effacer(dessine);
    QVERIFY(allumes(dessine).isEmpty());
    QCOMPARE(dessine.constBits(), pixels);
    // One point is lit again so that the checks below can tell an untouched screen from a cleared
    // one.
    tracerLigne(dessine, 0, 0, 0, 0, blanc);
    QCOMPARE(allumes(dessine), Points { QPoint(0, 0) });
    QVERIFY(allumes(ecranNoir()).isEmpty());

    // A screen another holds too is not written through.
    QImage copie = dessine;
    // copie and dessine share their pixels at this point, so clearing in place would wipe dessine
    // as well.
    effacer(copie);
    QVERIFY(allumes(copie).isEmpty());
    QCOMPARE(allumes(dessine), Points { QPoint(0, 0) });
    // Both screens hold the same pixels as dessine, three holders in all. An empty scene must
    // leave the two black without touching the third.
    Ecrans ecrans { dessine, dessine };
    dessinerScene(Scene(), ecrans);
    QVERIFY(allumes(ecrans.haut).isEmpty() && allumes(ecrans.bas).isEmpty());
    QCOMPARE(allumes(dessine), Points { QPoint(0, 0) });
    // The same rule for the stylus picture: a default zone shades nothing, yet what the image held
    // before has to go.
    QImage zone = dessine;
    dessinerZone(ZoneStylet(), zone);
    QVERIFY(allumes(zone).isEmpty());
    QCOMPARE(allumes(dessine), Points { QPoint(0, 0) });
}

void TestDessin::lignes_data()
{
    QTest::addColumn<QRect>("coins");
    QTest::addColumn<Points>("points");

    // QRect(x0, y0, x1 - x0 + 1, y1 - y0 + 1) carries the two end points.
    const auto coins
        = [](int x0, int y0, int x1, int y1) { return QRect(QPoint(x0, y0), QPoint(x1, y1)); };
    // A line whose ends coincide still lights its one point.
    QTest::newRow("one point") << coins(5, 7, 5, 7) << Points { { 5, 7 } };
    QTest::newRow("flat") << coins(2, 3, 5, 3) << Points { { 2, 3 }, { 3, 3 }, { 4, 3 }, { 5, 3 } };
    QTest::newRow("upright") << coins(9, 0, 9, 2) << Points { { 9, 0 }, { 9, 1 }, { 9, 2 } };
    QTest::newRow("diagonal") << coins(0, 0, 2, 2) << Points { { 0, 0 }, { 1, 1 }, { 2, 2 } };
    // Slope 1/3: y is x / 3 rounded, both end points lit.
    QTest::newRow("gentle slope") << coins(0, 0, 3, 1)
                                  << Points { { 0, 0 }, { 1, 0 }, { 2, 1 }, { 3, 1 } };
    // The gentle slope with x and y exchanged: x is y / 3 rounded, so y = 1 gives 0 and y = 2
    // gives 1.
    QTest::newRow("steep slope") << coins(0, 0, 1, 3)
                                 << Points { { 0, 0 }, { 0, 1 }, { 1, 2 }, { 1, 3 } };
    // Points 256 to 258 are dropped. They must not run on into the start of the next row.
    QTest::newRow("cut at the right")
        << coins(253, 10, 258, 10) << Points { { 253, 10 }, { 254, 10 }, { 255, 10 } };
    QTest::newRow("cut at the bottom")
        << coins(4, 190, 4, 195) << Points { { 4, 190 }, { 4, 191 } };
    QTest::newRow("wholly off the screen") << coins(256, 192, 300, 200) << Points {};
    QTest::newRow("last pixel") << coins(255, 191, 255, 191) << Points { { 255, 191 } };
    // Drawn the other way, the steps go down.
    QTest::newRow("flat, right to left")
        << coins(5, 3, 2, 3) << Points { { 2, 3 }, { 3, 3 }, { 4, 3 }, { 5, 3 } };
    QTest::newRow("upright, bottom to top")
        << coins(9, 2, 9, 0) << Points { { 9, 0 }, { 9, 1 }, { 9, 2 } };
    // The expected points are listed from the top row down, as allumes() reads them, and not in
    // the order of the drawing.
    QTest::newRow("diagonal, bottom left to top right")
        << coins(0, 2, 2, 0) << Points { { 2, 0 }, { 1, 1 }, { 0, 2 } };
    // Thirds have no half-way case, so both directions light the same points.
    QTest::newRow("gentle slope, right to left")
        << coins(3, 1, 0, 0) << Points { { 0, 0 }, { 1, 0 }, { 2, 1 }, { 3, 1 } };
    QTest::newRow("steep slope, bottom to top")
        << coins(1, 3, 0, 0) << Points { { 0, 0 }, { 0, 1 }, { 1, 2 }, { 1, 3 } };
    // Slope 1/2: the half-way step goes to the side the line starts from.
    QTest::newRow("slope 1/2, left to right")
        << coins(0, 0, 2, 1) << Points { { 0, 0 }, { 1, 1 }, { 2, 1 } };
    // At x = 1 the exact y is 0.5. Drawn from (0, 0) the point is (1, 1), drawn from (2, 1) it is
    // (1, 0), so here the direction changes the result.
    QTest::newRow("slope 1/2, right to left")
        << coins(2, 1, 0, 0) << Points { { 0, 0 }, { 1, 0 }, { 2, 1 } };
    // The line starts off the screen: rows 195 to 192 are skipped, and the drawing must still go
    // on to 191 and 190.
    QTest::newRow("cut at the bottom, bottom to top")
        << coins(4, 195, 4, 190) << Points { { 4, 190 }, { 4, 191 } };
}

void TestDessin::lignes()
{
    QFETCH(QRect, coins);
    QFETCH(Points, points);

    QImage ecran = ecranNoir();
    // right() and bottom() give back the second corner as it was stored, even when it lies to the
    // left of or above the first. Normalising the QRect would lose the direction that the reversed
    // rows test.
    tracerLigne(ecran, coins.left(), coins.top(), coins.right(), coins.bottom(), blanc);
    QCOMPARE(allumes(ecran), points);
}

void TestDessin::rectangles_data()
{
    QTest::addColumn<QRect>("coins");
    QTest::addColumn<Points>("points");

    const auto coins
        = [](int x0, int y0, int x1, int y1) { return QRect(QPoint(x0, y0), QPoint(x1, y1)); };
    // The second corner is part of the shape, so equal corners give one point and not an empty
    // rectangle.
    QTest::newRow("zero size") << coins(5, 5, 5, 5) << Points { { 5, 5 } };
    QTest::newRow("zero height") << coins(2, 4, 4, 4) << Points { { 2, 4 }, { 3, 4 }, { 4, 4 } };
    // Ten points, 4 + 2 + 4: the inner points (2, 2) and (3, 2) must stay dark.
    QTest::newRow("four by three") << coins(1, 1, 4, 3)
                                   << Points { { 1, 1 }, { 2, 1 }, { 3, 1 }, { 4, 1 }, { 1, 2 },
                                          { 4, 2 }, { 1, 3 }, { 2, 3 }, { 3, 3 }, { 4, 3 } };
    // Only the top and left sides fall on the screen.
    QTest::newRow("running off the corner") << coins(253, 189, 300,
        250) << Points { { 253, 189 }, { 254, 189 }, { 255, 189 }, { 253, 190 }, { 253, 191 } };
    // Column 255 is the last one on the screen, so this side is drawn. In the row above, the side
    // at 300 is lost and must not be pulled back to 255.
    QTest::newRow("right side on the last column")
        << coins(254, 0, 255, 1) << Points { { 254, 0 }, { 255, 0 }, { 254, 1 }, { 255, 1 } };
    QTest::newRow("wholly off the screen") << coins(256, 0, 260, 4) << Points {};
}

void TestDessin::rectangles()
{
    QFETCH(QRect, coins);
    QFETCH(Points, points);

    QImage ecran = ecranNoir();
    tracerRectangle(ecran, coins.left(), coins.top(), coins.right(), coins.bottom(), blanc);
    QCOMPARE(allumes(ecran), points);
}

void TestDessin::rectanglesPleins_data()
{
    QTest::addColumn<QRect>("coins");
    QTest::addColumn<Points>("points");

    const auto coins
        = [](int x0, int y0, int x1, int y1) { return QRect(QPoint(x0, y0), QPoint(x1, y1)); };
    QTest::newRow("zero size") << coins(0, 0, 0, 0) << Points { { 0, 0 } };
    QTest::newRow("four by three") << coins(1, 1, 4, 3) << aire(1, 1, 4, 3);
    // Clipping leaves columns 250 to 255 and rows 186 to 191, 6 × 6 = 36 points.
    QTest::newRow("running off the corner")
        << coins(250, 186, 512, 384) << aire(250, 186, 255, 191);
    // The second corner lies one past the last pixel in both directions, as 0 + 256 and 0 + 192
    // give, and the whole 256 × 192 screen is lit.
    QTest::newRow("whole screen") << coins(0, 0, 256, 192) << aire(0, 0, 255, 191);
    QTest::newRow("wholly off the screen") << coins(10, 192, 20, 300) << Points {};
}

void TestDessin::rectanglesPleins()
{
    QFETCH(QRect, coins);
    QFETCH(Points, points);

    QImage ecran = ecranNoir();
    remplirRectangle(ecran, coins.left(), coins.top(), coins.right(), coins.bottom(), blanc);
    // The comparison covers the whole screen, so a point lit outside the expected area fails just
    // as a missing one does.
    QCOMPARE(allumes(ecran), points);
}

void TestDessin::copies_data()
{
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<Points>("points");

    // A 3 × 2 picture whose pixel (i, j) has red 80 + 8 i and green 160 + 8 j.
    QTest::newRow("top left") << QPoint(0, 0) << aire(0, 0, 2, 1);
    QTest::newRow("inside") << QPoint(100, 50) << aire(100, 50, 102, 51);
    // Columns 254 and 255 and row 191 remain, so two of the six pixels are shown: the first two of
    // the picture's top row.
    QTest::newRow("cut at the right and bottom") << QPoint(254, 191) << aire(254, 191, 255, 191);
    QTest::newRow("just off the right") << QPoint(256, 0) << Points {};
    QTest::newRow("just off the bottom") << QPoint(0, 192) << Points {};
}

void TestDessin::copies()
{
    QFETCH(QPoint, position);
    QFETCH(Points, points);

    // The middle column has alpha 1 and the others 255. Steps of 8 make neighbouring pixels differ
    // by one in five bits: 80, 88 and 96 become 10, 11 and 12.
    QImage image(3, 2, QImage::Format_ARGB32);
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 3; ++i)
            image.setPixel(i, j, qRgba(80 + 8 * i, 160 + 8 * j, 30, i == 1 ? 1 : 255));
    }
    QImage ecran = ecranNoir();
    copierImage(ecran, image, position.x(), position.y());
    QCOMPARE(allumes(ecran), points);
    for (const QPoint &p : points) {
        // Going back to the picture's own coordinates checks that the right pixel landed there,
        // and not just that some pixel did.
        const QPoint source = p - position;
        // Five bits a channel, and any alpha but 0 shows as opaque.
        QCOMPARE(ecran.pixel(p), couleurConsole(10 + source.x(), 20 + source.y(), 3));
    }
}

void TestDessin::pixelsImage_data()
{
    QTest::addColumn<QRgb>("pixel");
    QTest::addColumn<bool>("montre");
    QTest::addColumn<QRgb>("ecran");

    // 8-bit value, and the value the console shows for it: 7 loses its three low bits, 8 is
    // the first step of 32.
    const struct {
        int source;
        int montree;
    } valeurs[] = { { 0, 0 }, { 7, 0 }, { 8, 8 }, { 255, 255 } };
    const char *const canaux[] = { "red", "green", "blue", "grey" };
    // Three alphas, four channel choices and four values give 48 rows. The last choice, grey, sets
    // the three channels together. With alpha 0 the expected colour is not read, since nothing is
    // shown.
    for (int alpha : { 0, 1, 255 }) {
        for (int canal = 0; canal < 4; ++canal) {
            for (const auto &v : valeurs) {
                const int r = canal == 0 || canal == 3 ? v.source : 0;
                const int g = canal == 1 || canal == 3 ? v.source : 0;
                const int b = canal == 2 || canal == 3 ? v.source : 0;
                const int mr = canal == 0 || canal == 3 ? v.montree : 0;
                const int mg = canal == 1 || canal == 3 ? v.montree : 0;
                const int mb = canal == 2 || canal == 3 ? v.montree : 0;
                QTest::addRow("%s %d, alpha %d", canaux[canal], v.source, alpha)
                    << qRgba(r, g, b, alpha) << (alpha != 0) << qRgb(mr, mg, mb);
            }
        }
    }
    // 254 drops to 31, which shows as 255, and 1 drops to 0. The alpha of 1 does not darken the
    // colour.
    QTest::newRow("a gradient's end, alpha 1")
        << qRgba(255, 254, 1, 1) << true << qRgb(255, 255, 0);
    // 100, 130 and 200 become 12, 16 and 25 in five bits, which show as 99, 132 and 206.
    QTest::newRow("mid values") << qRgba(100, 130, 200, 128) << true << qRgb(99, 132, 206);
}

void TestDessin::pixelsImage()
{
    QFETCH(QRgb, pixel);
    QFETCH(bool, montre);
    QFETCH(QRgb, ecran);

    // An empty result means that the pixel is not drawn, which is different from an opaque black
    // one. The value may be read only after has_value() has been compared with montre.
    const std::optional<QRgb> vu = pixelImageConsole(pixel);
    QCOMPARE(vu.has_value(), montre);
    if (montre)
        QCOMPARE(*vu, ecran);

    // The same through the copy onto a screen that is not black, in both picture formats.
    for (const QImage::Format format :
        { QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied }) {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setPixel(0, 0, pixel);
        QImage sous = ecranNoir();
        // None of 40, 50 and 60 is a value the conversion can give (its nearby steps are 33, 41,
        // 49, 58 and 66), so a pixel left alone cannot be mistaken for a drawn one.
        sous.fill(qRgb(40, 50, 60));
        copierImage(sous, image.convertToFormat(format), 0, 0);
        // Premultiplied pixels store the colour scaled by alpha, so with alpha 1 a channel keeps
        // no more than 0 or 1 and the exact colour cannot be recovered. The colour is therefore
        // compared for the plain format, for opaque pixels, and for transparent ones, which leave
        // the background.
        if (format == QImage::Format_ARGB32 || qAlpha(pixel) == 255 || !montre)
            QCOMPARE(sous.pixel(0, 0), montre ? ecran : qRgb(40, 50, 60));
        // The picture is one pixel wide, so its right neighbour must keep the background.
        QCOMPARE(sous.pixel(1, 0), qRgb(40, 50, 60));
    }
}

void TestDessin::transparenceImage()
{
    // A transparent pixel leaves what the screen had; the others cover it.
    QImage image(3, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(255, 255, 255, 0));
    image.setPixel(1, 0, qRgba(255, 255, 255, 1));
    image.setPixel(2, 0, qRgba(0, 0, 0, 255));
    QImage ecran = ecranNoir();
    // Four red points under a picture of three: the fourth shows that the copy stops at the
    // picture's width.
    remplirRectangle(ecran, 0, 0, 3, 0, couleurConsole(31, 0, 0));
    copierImage(ecran, image, 0, 0);
    QCOMPARE(ecran.pixel(0, 0), couleurConsole(31, 0, 0));
    // White with alpha 1 covers the red fully. Blending would have left it almost red.
    QCOMPARE(ecran.pixel(1, 0), blanc);
    QCOMPARE(ecran.pixel(2, 0), qRgb(0, 0, 0));
    QCOMPARE(ecran.pixel(3, 0), couleurConsole(31, 0, 0));
}

void TestDessin::depassements_data()
{
    QTest::addColumn<QSize>("taille");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QString>("texte");

    QTest::newRow("fits") << QSize(256, 192) << QPoint(0, 0) << QString();
    // The excess is position + size - screen: 0 + 300 - 256 = 44 and 0 + 250 - 192 = 58.
    QTest::newRow("both sides")
        << QSize(300, 250) << QPoint(0, 0)
        << QStringLiteral("L'image dépasse de l'écran : 44 px à droite, 58 px en bas.");
    QTest::newRow("right only") << QSize(10, 10) << QPoint(250, 0)
                                << QStringLiteral("L'image dépasse de l'écran : 4 px à droite.");
    QTest::newRow("bottom only") << QSize(10, 10) << QPoint(0, 190)
                                 << QStringLiteral("L'image dépasse de l'écran : 8 px en bas.");
    // 255 + 1 = 256 and 191 + 1 = 192 touch the edges without passing them, so there is no
    // message.
    QTest::newRow("on the last pixel") << QSize(1, 1) << QPoint(255, 191) << QString();
    // For a picture that starts past the corner, the excess is its whole size, 2 and 3.
    QTest::newRow("wholly past the corner")
        << QSize(2, 3) << QPoint(256, 192)
        << QStringLiteral("L'image dépasse de l'écran : 2 px à droite, 3 px en bas.");
}

void TestDessin::depassements()
{
    QFETCH(QSize, taille);
    QFETCH(QPoint, position);
    QFETCH(QString, texte);

    QCOMPARE(texteDepassement(
                 depassementImage(taille.width(), taille.height(), position.x(), position.y())),
        texte);
}

void TestDessin::descriptions_data()
{
    // The texts are produced while the table is built, so one comparison in descriptions() serves
    // shapes, pictures and stylus zones, whose arguments differ.
    QTest::addColumn<QString>("obtenue");
    QTest::addColumn<QString>("attendue");

    // The form gives a corner and a size, the text two corners: 10 + 50 = 60 and 20 + 30 = 50.
    QTest::newRow("filled rectangle")
        << descriptionScene(sceneForme(TypeForme::RectanglePlein, 1, 10, 20, 50, 30, 31, 0, 0))
        << QStringLiteral(
               "rectangle plein de (10, 20) à (60, 50), écran inférieur, couleur 31, 0, 0");
    QTest::newRow("line") << descriptionScene(sceneForme(TypeForme::Ligne, 0, 5, 10, 100, 0, 31, 16,
        0)) << QStringLiteral("ligne de (5, 10) à (105, 10), écran supérieur, couleur 31, 16, 0");
    QTest::newRow("empty rectangle")
        << descriptionScene(sceneForme(TypeForme::RectangleVide, 0, 0, 0, 0, 0, 0, 0, 0))
        << QStringLiteral("rectangle vide de (0, 0) à (0, 0), écran supérieur, couleur 0, 0, 0");
    QImage grande(300, 250, QImage::Format_RGB32);
    grande.fill(Qt::red);
    QTest::newRow("picture running off")
        << descriptionScene(sceneImage(grande, 1, 0, 0))
        << QStringLiteral("image de 300 × 250 px en (0, 0), écran inférieur. L'image dépasse de "
                          "l'écran : 44 px à droite, 58 px en bas.");
    // A null picture makes the scene read as empty, and its position is not mentioned.
    QTest::newRow("no picture") << descriptionScene(sceneImage(QImage(), 0, 5, 5))
                                << QStringLiteral("écrans vides");
    // A kind index the selector has not draws nothing, as its snippet leaves the call out.
    for (const int type : { -1, 3, 1000 }) {
        const Scene scene = sceneForme(typeFormeAIndex(type), 0, 1, 2, 3, 4, 31, 31, 31);
        QTest::addRow("shape kind %d", type)
            << descriptionScene(scene) << QStringLiteral("écrans vides");
        // The drawing's result is turned into a word so that it fits the two text columns. The
        // shape is white and meant for screen 0, so anything drawn there would show on haut.
        QTest::addRow("shape kind %d drawn", type) << (dessinerScene(scene).haut == ecranNoir()
                ? QStringLiteral("black")
                : QStringLiteral("drawn")) << QStringLiteral("black");
    }
    QTest::newRow("stylus point") << descriptionZone(zonePosition(QStringLiteral("<="), 100, 50,
        false)) << QStringLiteral("zone du stylet là où x <= 100 et y <= 50, écran inférieur");
    // The last argument negates the test, which changes the wording to the outside of the box.
    QTest::newRow("stylus outside a box")
        << descriptionZone(zoneBoite(10, 20, 50, 30, true))
        << QStringLiteral("zone du stylet hors de l'intérieur du rectangle de (10, 20) à (60, 50), "
                          "écran inférieur");
    QTest::newRow("no stylus test") << descriptionZone(
        ZoneStylet()) << QStringLiteral("écran inférieur vide : aucune zone du stylet");
}

void TestDessin::descriptions()
{
    QFETCH(QString, obtenue);
    QFETCH(QString, attendue);

    QCOMPARE(obtenue, attendue);
}

void TestDessin::imageCoupee_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");

    QTest::newRow("top left corner") << 0 << 0;
    QTest::newRow("inside, running off") << 200 << 150;
    // Nothing of the picture can be seen from here, but the description must still report how far
    // it runs off.
    QTest::newRow("bottom right corner") << 256 << 192;
    QTest::newRow("last pixel of the screen") << 255 << 191;
}

// The top left part of a picture, a screen's size, draws and reads as the whole picture
// wherever the form can place it.
void TestDessin::imageCoupee()
{
    QFETCH(int, x);
    QFETCH(int, y);

    // Larger than the screen in both directions, so that the cut really removes pixels. The colour
    // depends on column and row, which makes a shifted copy visible.
    QImage entiere(300, 250, QImage::Format_RGB32);
    for (int j = 0; j < entiere.height(); ++j) {
        for (int i = 0; i < entiere.width(); ++i)
            entiere.setPixel(i, j, qRgb(i % 256, j % 256, (i * j) % 256));
    }
    const Scene complete = sceneImage(entiere, 1, x, y);
    // The full size is passed beside the cut picture because the description needs 300 × 250. The
    // cut loses nothing visible: with x and y at 0 or more, column 256 and row 192 of the picture
    // fall off the screen.
    const Scene coupee = sceneImage(entiere.copy(0, 0, 256, 192), entiere.size(), 1, x, y);
    const Ecrans attendus = dessinerScene(complete);
    const Ecrans vus = dessinerScene(coupee);
    // The scenes use screen 1, so bas carries the picture. Comparing haut as well checks that the
    // cut version draws nothing elsewhere.
    QCOMPARE(vus.bas, attendus.bas);
    QCOMPARE(vus.haut, attendus.haut);
    QCOMPARE(descriptionScene(coupee), descriptionScene(complete));
}

// The moc include after this line is needed because the Q_OBJECT class is defined in a source file
// and not in a header.
VORLUNE_TEST_MAIN_SANS_GUI(TestDessin)
#include "tst_dessin.moc"
