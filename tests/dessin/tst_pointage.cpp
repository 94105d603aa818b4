/*
 * Checks the arithmetic from pointer positions to console pixels, and from drags to frames,
 * picture positions and stylus boxes. Each test takes its rows from the data function of the same
 * name. Expected values are written by hand, and for frames and boxes the Lua code built from the
 * result is checked as well, so that numbers which look right but light or hold the wrong pixels
 * still fail.
 */
#include "common/consoledessin.h"
#include "common/maisontest.h"
#include "common/traces.h"
#include "dessin/dessin.h"
#include "dessin/pointage.h"
#include "lua/codecaneva.h"
#include "lua/codedessin.h"
#include "lua/termes.h"

#include <QTest>

// QTest data columns need these metatypes to carry the two structures.
Q_DECLARE_METATYPE(PixelConsole)
Q_DECLARE_METATYPE(ValeursCadre)

namespace {

// The caption line above each screen and the gap between them, as a picture might have them.
constexpr int legende = 17;
// Like the caption, counted in widget pixels and not multiplied by the scale.
constexpr int ecart = 10;

// At scale 2 the zone starts at y 17 and measures 512 by 384.
QRect zoneHaut(int echelle)
{
    return { 0, legende, largeurEcran * echelle, hauteurEcran * echelle };
}

// Below two captions, the top screen and the gap: at scale 2 it starts at 34 + 384 + 10 = 428.
QRect zoneBas(int echelle)
{
    return { 0, 2 * legende + hauteurEcran * echelle + ecart, largeurEcran * echelle,
        hauteurEcran * echelle };
}

const CouleurLua blanc { 31, 31, 31 };

} // namespace

namespace QTest {
// QCOMPARE uses this to print values that differ. QTest frees the text with delete[], which is why
// it comes from qstrdup.
template <> char *toString(const PixelConsole &p)
{
    return qstrdup(QByteArray("screen " + QByteArray::number(p.ecran) + " ("
        + QByteArray::number(p.x) + ", " + QByteArray::number(p.y) + ")"));
}
template <> char *toString(const ValeursCadre &c)
{
    return qstrdup(QByteArray("x " + QByteArray::number(c.x) + ", y " + QByteArray::number(c.y)
        + ", w " + QByteArray::number(c.largeur) + ", h " + QByteArray::number(c.hauteur)));
}
} // namespace QTest

class TestPointage : public QObject {
    Q_OBJECT

private slots:
    void pixelsDeFenetre_data();
    void pixelsDeFenetre();
    void pixelsSous_data();
    void pixelsSous();
    void coordonnees_data();
    void coordonnees();
    void cadresTraces_data();
    void cadresTraces();
    void imagesDeplacees_data();
    void imagesDeplacees();
    void boitesTracees_data();
    void boitesTracees();
};

void TestPointage::pixelsDeFenetre_data()
{
    QTest::addColumn<qreal>("ratio");
    // The fractional ratios matter most, since window positions then rarely fall on whole numbers.
    for (const qreal ratio : { 1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0 })
        QTest::addRow("%g", ratio) << ratio;
}

void TestPointage::pixelsDeFenetre()
{
    QFETCH(qreal, ratio);
    // A pointer on pixel p comes as p / ratio; anything up to the next pixel is still p.
    for (int p = 0; p < 4000; ++p) {
        // 0.999 shows that the result is not rounded to the nearest pixel. 0.0 shows that a
        // quotient rounded slightly down still gives p and not p - 1.
        for (const qreal dans : { 0.0, 0.5, 0.999 }) {
            const qreal logique = (p + dans) / ratio;
            if (pixelDeFenetre(QPointF(logique, logique), ratio) != QPoint(p, p))
                QFAIL(qPrintable(QStringLiteral("pixel %1 + %2 gives %3")
                                     .arg(p)
                                     .arg(dans)
                                     .arg(pixelDeFenetre(QPointF(logique, logique), ratio).x())));
        }
    }
}

void TestPointage::pixelsSous_data()
{
    QTest::addColumn<int>("rapport");
    QTest::addColumn<int>("echelle");
    QTest::addColumn<bool>("deuxEcrans");
    QTest::addColumn<QPoint>("appareil");
    QTest::addColumn<bool>("dessus");
    QTest::addColumn<PixelConsole>("pixel");

    // Positions in device pixels: with `rapport` device pixels to a widget pixel and a picture
    // at `echelle` widget pixels to a console pixel, k = rapport × echelle device pixels make
    // one console pixel.
    for (int rapport : { 1, 2 }) {
        for (int echelle : { 1, 2, 3 }) {
            // With rapport 2 and echelle 3, k is 6, the top screen starts at device row 34 and the
            // bottom one at 620 * 2 = 1240.
            const int k = rapport * echelle;
            const int hautY = legende * rapport;
            const int basY = zoneBas(echelle).top() * rapport;
            // Each screen includes its first device pixel and excludes the one after its last:
            // column 256 * k - 1 is still pixel 255, and 256 * k is outside. The empty pixel in
            // the rows that miss is not compared.
            const struct {
                const char *nom;
                bool deuxEcrans;
                QPoint appareil;
                bool dessus;
                PixelConsole pixel;
            } cas[] = {
                { "top left corner", true, { 0, hautY }, true, { 0, 0, 0 } },
                { "last of pixel 0", true, { k - 1, hautY + k - 1 }, true, { 0, 0, 0 } },
                { "first of pixel 1", true, { k, hautY + k }, true, { 0, 1, 1 } },
                { "pixel (123, 45)", true, { 123 * k + k - 1, hautY + 45 * k }, true,
                    { 0, 123, 45 } },
                { "right edge", true, { 256 * k - 1, hautY + 10 * k }, true, { 0, 255, 10 } },
                { "past the right edge", true, { 256 * k, hautY + 10 * k }, false, {} },
                { "caption above", true, { 5, hautY - 1 }, false, {} },
                { "left margin", true, { -1, hautY + 5 }, false, {} },
                { "last row of the top screen", true, { 0, hautY + 192 * k - 1 }, true,
                    { 0, 0, 191 } },
                { "gap", true, { 40, hautY + 192 * k }, false, {} },
                { "caption of the bottom screen", true, { 40, basY - 1 }, false, {} },
                { "bottom screen", true, { 255 * k, basY }, true, { 1, 255, 0 } },
                { "last pixel of the bottom screen", true, { 256 * k - 1, basY + 192 * k - 1 },
                    true, { 1, 255, 191 } },
                { "below the bottom screen", true, { 0, basY + 192 * k }, false, {} },
                { "bottom screen alone", false, { 7 * k, basY + 9 * k }, true, { 1, 7, 9 } },
                { "where the top screen is not shown", false, { 7 * k, hautY + 9 * k }, false, {} },
            };
            for (const auto &c : cas)
                QTest::addRow("%s, %d device pixels a pixel, ratio %d", c.nom, k, rapport)
                    << rapport << echelle << c.deuxEcrans << c.appareil << c.dessus << c.pixel;
        }
    }
}

void TestPointage::pixelsSous()
{
    QFETCH(int, rapport);
    QFETCH(int, echelle);
    QFETCH(bool, deuxEcrans);
    QFETCH(QPoint, appareil);
    QFETCH(bool, dessus);
    QFETCH(PixelConsole, pixel);

    // The division can leave a fraction: device pixel 5 at rapport 2 is position 2.5, which at
    // scale 3 still belongs to pixel 0.
    const QPointF position = QPointF(appareil) / rapport;
    // An empty rectangle stands for a top screen that is not shown, and no position may fall in
    // it.
    const auto obtenu
        = pixelSous(position, deuxEcrans ? zoneHaut(echelle) : QRect(), zoneBas(echelle), echelle);
    QCOMPARE(obtenu.has_value(), dessus);
    if (dessus)
        QCOMPARE(*obtenu, pixel);
}

void TestPointage::coordonnees_data()
{
    QTest::addColumn<bool>("dessus");
    QTest::addColumn<PixelConsole>("pixel");
    QTest::addColumn<QString>("texte");

    // No pixel gives an empty text, and not a text with zeros.
    QTest::newRow("off the screens") << false << PixelConsole {} << QString();
    QTest::newRow("top screen, origin")
        << true << PixelConsole { 0, 0, 0 } << QStringLiteral("écran supérieur : x 0, y 0");
    QTest::newRow("bottom screen")
        << true << PixelConsole { 1, 123, 45 } << QStringLiteral("écran inférieur : x 123, y 45");
    QTest::newRow("last pixel") << true << PixelConsole { 1, 255, 191 }
                                << QStringLiteral("écran inférieur : x 255, y 191");
}

void TestPointage::coordonnees()
{
    QFETCH(bool, dessus);
    QFETCH(PixelConsole, pixel);
    QFETCH(QString, texte);

    QCOMPARE(texteCoordonnees(dessus ? std::optional(pixel) : std::nullopt), texte);
}

void TestPointage::cadresTraces_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QPoint>("depart");
    QTest::addColumn<QPoint>("courant");
    QTest::addColumn<ValeursCadre>("cadre");

    // Both corners are kept, whichever way the drag goes; a drag off the screen stops at
    // its edge.
    const struct {
        const char *nom;
        QPoint depart;
        QPoint courant;
        // Width and height are differences between the two corners once brought onto the screen,
        // so a single pixel gives 0 and 0. From (200, 150) to (400, 300) the far corner becomes
        // (255, 191), which gives 55 and 41. A start at (-3, 500) becomes (0, 191) in the same
        // way.
        ValeursCadre cadre;
    } rectangles[] = {
        { "down and right", { 10, 20 }, { 60, 50 }, { 10, 20, 50, 30 } },
        { "up and left", { 60, 50 }, { 10, 20 }, { 10, 20, 50, 30 } },
        { "up and right", { 10, 50 }, { 60, 20 }, { 10, 20, 50, 30 } },
        { "down and left", { 60, 20 }, { 10, 50 }, { 10, 20, 50, 30 } },
        { "zero length", { 100, 100 }, { 100, 100 }, { 100, 100, 0, 0 } },
        { "flat", { 5, 70 }, { 200, 70 }, { 5, 70, 195, 0 } },
        { "off the right and the bottom", { 200, 150 }, { 400, 300 }, { 200, 150, 55, 41 } },
        { "off the left and the top", { 30, 40 }, { -20, -5 }, { 0, 0, 30, 40 } },
        { "starting off the screen", { -3, 500 }, { 10, 10 }, { 0, 10, 10, 181 } },
        { "the whole screen", { 0, 0 }, { 255, 191 }, { 0, 0, 255, 191 } },
    };
    // Type 1 is the outline and type 2 the filled rectangle; both must give the same frame. Type 0
    // is the line, with its own rows below.
    for (int type : { 1, 2 }) {
        for (const auto &r : rectangles)
            QTest::addRow("%s, %s", type == 1 ? "outline" : "filled", r.nom)
                << type << r.depart << r.courant << r.cadre;
    }
    // A line keeps its ends, swapped so that it runs down and to the right; one rising to
    // the right cannot, and lies along its longer direction from the pixel pressed.
    const struct {
        const char *nom;
        QPoint depart;
        QPoint courant;
        // From (10, 50) to (60, 20) the line goes 50 across and 30 up, so it lies flat with width
        // 50. From (60, 20) to (20, 60) both are 40, and the tie goes to the horizontal, starting
        // at the smaller x.
        ValeursCadre cadre;
    } lignes[] = {
        { "down and right", { 10, 20 }, { 60, 50 }, { 10, 20, 50, 30 } },
        { "up and left", { 60, 50 }, { 10, 20 }, { 10, 20, 50, 30 } },
        { "left", { 90, 7 }, { 3, 7 }, { 3, 7, 87, 0 } },
        { "up", { 90, 100 }, { 90, 1 }, { 90, 1, 0, 99 } },
        { "up and right, mostly right", { 10, 50 }, { 60, 20 }, { 10, 50, 50, 0 } },
        { "down and left, mostly down", { 60, 20 }, { 50, 90 }, { 60, 20, 0, 70 } },
        { "down and left, as far down as left", { 60, 20 }, { 20, 60 }, { 20, 20, 40, 0 } },
        { "zero length", { 255, 191 }, { 255, 191 }, { 255, 191, 0, 0 } },
        { "off the bottom right corner", { 250, 180 }, { 900, 900 }, { 250, 180, 5, 11 } },
        { "off the top left corner", { 4, 6 }, { -100, -1 }, { 0, 0, 4, 6 } },
    };
    for (const auto &l : lignes)
        QTest::addRow("line, %s", l.nom) << 0 << l.depart << l.courant << l.cadre;
}

void TestPointage::cadresTraces()
{
    QFETCH(int, type);
    QFETCH(QPoint, depart);
    QFETCH(QPoint, courant);
    QFETCH(ValeursCadre, cadre);

    const ValeursCadre obtenu = cadreTrace(typeFormeAIndex(type), depart, courant);
    QCOMPARE(obtenu, cadre);
    // Taken from the expected frame and not from the drag, because a line that had to be flattened
    // does not end where the pointer did.
    const QPoint debut(cadre.x, cadre.y);
    const QPoint fin(cadre.x + cadre.largeur, cadre.y + cadre.hauteur);
    // Rectangles light every pixel dragged over; a line both pixels its ends are on.
    const QImage attendu = type == 0
        ? ecranAttendu(0, debut, fin)
        : ecranAttendu(type, bornerAEcran(depart), bornerAEcran(courant));
    // Makes sure that the expected picture has both ends lit; otherwise two empty pictures could
    // agree.
    if (type == 0) {
        QCOMPARE(attendu.pixel(debut), qRgb(255, 255, 255));
        QCOMPARE(attendu.pixel(fin), qRgb(255, 255, 255));
    }
    ConsoleDessin lua;
    const Cadre champs { obtenu.x, obtenu.y, obtenu.largeur, obtenu.hauteur };
    // The same frame is drawn on both screens, by the plain drawing code and by the canvas code.
    // An empty difference means that the pixels match.
    for (int ecran : { 0, 1 }) {
        QCOMPARE(differenceTrace(
                     lua, codeDessin(typeFormeAIndex(type), ecran, champs, blanc), ecran, attendu),
            QString());
        QCOMPARE(differenceTrace(lua,
                     codeCaneva(QStringLiteral("fond"), QStringLiteral("cadre"),
                         typeFormeAIndex(type), ecran, champs, blanc),
                     ecran, attendu),
            QString());
    }
}

void TestPointage::imagesDeplacees_data()
{
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QPoint>("depart");
    QTest::addColumn<QPoint>("courant");
    QTest::addColumn<QPoint>("attendue");

    // The picture moves by the pointer's displacement, wherever in it the press was: from (40,
    // 30), a drag from (50, 50) to (70, 61) adds (20, 11) and gives (60, 41).
    QTest::newRow("still") << QPoint(40, 30) << QPoint(50, 50) << QPoint(50, 50) << QPoint(40, 30);
    QTest::newRow("right and down")
        << QPoint(40, 30) << QPoint(50, 50) << QPoint(70, 61) << QPoint(60, 41);
    QTest::newRow("left and up") << QPoint(40, 30) << QPoint(50, 50) << QPoint(20, 45)
                                 << QPoint(10, 25);
    QTest::newRow("past the left and the top")
        << QPoint(40, 30) << QPoint(50, 50) << QPoint(-100, 0) << QPoint(0, 0);
    // 200 + 56 and 150 + 42 land exactly on the limits, one past the last column and row. The next
    // row goes beyond them and must give the same position.
    QTest::newRow("to the largest values")
        << QPoint(200, 150) << QPoint(10, 10) << QPoint(66, 52) << QPoint(256, 192);
    QTest::newRow("past the largest values")
        << QPoint(200, 150) << QPoint(10, 10) << QPoint(600, 400) << QPoint(256, 192);
}

void TestPointage::imagesDeplacees()
{
    QFETCH(QPoint, position);
    QFETCH(QPoint, depart);
    QFETCH(QPoint, courant);
    QFETCH(QPoint, attendue);

    QCOMPARE(positionDeplacee(position, depart, courant), attendue);
}

void TestPointage::boitesTracees_data()
{
    QTest::addColumn<QPoint>("depart");
    QTest::addColumn<QPoint>("courant");
    // The box's comparisons are strict, which explains the extra pixel on each side. A drag over
    // columns 10 to 60 gives x 9 and width 52, that is X > 9 and X < 61.
    QTest::addColumn<ValeursCadre>("boite");

    // The box starts one pixel before the first one dragged over and ends one after the
    // last, except at column 0 and row 0, which no box holds.
    QTest::newRow("inside") << QPoint(10, 20) << QPoint(60, 50) << ValeursCadre { 9, 19, 52, 32 };
    QTest::newRow("backwards") << QPoint(60, 50) << QPoint(10, 20)
                               << ValeursCadre { 9, 19, 52, 32 };
    QTest::newRow("up and right") << QPoint(10, 50) << QPoint(60, 20)
                                  << ValeursCadre { 9, 19, 52, 32 };
    QTest::newRow("one pixel") << QPoint(5, 5) << QPoint(5, 5) << ValeursCadre { 4, 4, 2, 2 };
    // x would be -1 and is held at 0, and the far side stays at 11. The box then holds 1 to 10 and
    // loses column 0 and row 0.
    QTest::newRow("from the origin")
        << QPoint(0, 0) << QPoint(10, 10) << ValeursCadre { 0, 0, 11, 11 };
    // The smallest result: no whole number lies strictly between 0 and 1, so this box holds no
    // pixel.
    QTest::newRow("origin alone") << QPoint(0, 0) << QPoint(0, 0) << ValeursCadre { 0, 0, 1, 1 };
    QTest::newRow("whole screen") << QPoint(0, 0) << QPoint(255, 191)
                                  << ValeursCadre { 0, 0, 256, 192 };
    // The same box as for the whole screen, since pixel 1 is the first one a box can hold.
    QTest::newRow("from pixel 1 to the far corner")
        << QPoint(1, 1) << QPoint(255, 191) << ValeursCadre { 0, 0, 256, 192 };
    QTest::newRow("last pixel") << QPoint(255, 191) << QPoint(255, 191)
                                << ValeursCadre { 254, 190, 2, 2 };
    // The drag is first brought back to (255, 191); the far sides are then 256 and 192, which
    // gives 256 - 249 = 7 and 192 - 179 = 13.
    QTest::newRow("off the bottom right")
        << QPoint(250, 180) << QPoint(300, 250) << ValeursCadre { 249, 179, 7, 13 };
    QTest::newRow("off the top left")
        << QPoint(20, 30) << QPoint(-8, -9) << ValeursCadre { 0, 0, 21, 31 };
}

void TestPointage::boitesTracees()
{
    QFETCH(QPoint, depart);
    QFETCH(QPoint, courant);
    QFETCH(ValeursCadre, boite);

    const ValeursCadre obtenue = boiteTracee(depart, courant);
    QCOMPARE(obtenue, boite);
    // The far side may be 256 or 192, one past the last pixel, because the comparison there is
    // strict.
    QVERIFY(obtenue.x >= 0 && obtenue.x + obtenue.largeur <= 256 && obtenue.largeur <= 256);
    QVERIFY(obtenue.y >= 0 && obtenue.y + obtenue.hauteur <= 192 && obtenue.hauteur <= 192);
    const Terme terme = termeBoite(obtenue.x, obtenue.y, obtenue.largeur, obtenue.hauteur);
    // Tries the condition's text against the pixels dragged over, with both ends brought onto the
    // screen as for the box itself.
    QCOMPARE(differenceBoite(texteTerme(terme, false), bornerAEcran(depart), bornerAEcran(courant)),
        QString());
}

VORLUNE_TEST_MAIN_SANS_GUI(TestPointage)
#include "tst_pointage.moc"
