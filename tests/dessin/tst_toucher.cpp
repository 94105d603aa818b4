/*
 * Checks that pointing at a drawing agrees with what is painted: which pixels of a scene respond,
 * which script entry lies under a point, and which frame and handles a shape gets. One test paints
 * random shapes and uses the lit pixels as the expected answer. The others build small scenes or
 * scripts and compare against values worked out by hand.
 */
#include "common/hasard.h"
#include "common/maisontest.h"
#include "dessin/dessin.h"
#include "dessin/toucher.h"
#include "script/exemplesscript.h"

#include <QImage>
#include <QTest>

#include <cstdlib>

namespace {

ImageVisible aucuneImage(const QString &)
{
    // The script tested with this loader holds no image entry, so an empty picture is enough.
    return {};
}

bool allume(const QImage &ecran, int x, int y)
{
    // The bounds come first because pres() asks for neighbours such as x = -1 at the screen's
    // edge, which QImage cannot read.
    return x >= 0 && y >= 0 && x < largeurEcran && y < hauteurEcran
        && ecran.pixel(x, y) != qRgb(0, 0, 0);
}

// Whether a pixel within one console pixel of (x, y) is lit.
bool pres(const QImage &ecran, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (allume(ecran, x + dx, y + dy))
                return true;
        }
    }
    return false;
}

} // namespace

class TestToucher : public QObject {
    Q_OBJECT

private slots:
    void commeLesPixels();
    void imageTransparente();
    void dessusDansLeScript();
    void cadreEtPoignees_data();
    void cadreEtPoignees();
};

// Every pixel of the screen against the shape painted alone, lines and rectangles running
// off the screen too.
void TestToucher::commeLesPixels()
{
    Hasard hasard(27);
    for (int tour = 0; tour < 90; ++tour) {
        // Ninety rounds give each of the three kinds thirty shapes; round 4, for example, takes
        // typesForme[1].
        const TypeForme type = typesForme[tour % 3];
        // Full white keeps the painted shape distinct from black, which allume() reads as unlit.
        // The shape goes on screen 1, the bottom one, hence ecrans.bas below.
        const Scene scene = sceneForme(type, 1, hasard.entre(0, 256), hasard.entre(0, 192),
            hasard.entre(0, 120), hasard.entre(0, 120), 31, 31, 31);
        const Ecrans ecrans = dessinerScene(scene);
        for (int y = 0; y < hauteurEcran; ++y) {
            for (int x = 0; x < largeurEcran; ++x) {
                // A line is thin, so it also responds one pixel away, diagonals included; the
                // other kinds must match their pixels exactly.
                const bool attendu
                    = type == TypeForme::Ligne ? pres(ecrans.bas, x, y) : allume(ecrans.bas, x, y);
                if (sceneTouche(scene, x, y) != attendu)
                    QFAIL(qPrintable(QStringLiteral("tour %1, pixel (%2, %3) : %4")
                                         .arg(tour)
                                         .arg(x)
                                         .arg(y)
                                         .arg(attendu)));
            }
        }
    }
}

void TestToucher::imageTransparente()
{
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(qRgba(255, 0, 0, 255));
    // Only the alpha differs here, so a miss at this pixel comes from transparency and not from
    // colour.
    image.setPixel(1, 1, qRgba(255, 0, 0, 0));
    const Scene scene = sceneImage(image, 0, 250, 10);
    QVERIFY(sceneTouche(scene, 250, 10));
    // Image pixel (1, 1) lands at 250 + 1, 10 + 1. The last one, (3, 2), lands at (253, 12), so x
    // = 254 and y = 13 are just outside.
    QVERIFY(!sceneTouche(scene, 251, 11));
    QVERIFY(sceneTouche(scene, 253, 12));
    QVERIFY(!sceneTouche(scene, 254, 12));
    QVERIFY(!sceneTouche(scene, 250, 13));
    QCOMPARE(cadreScene(scene), QRect(250, 10, 4, 3));
    QVERIFY(poigneesScene(scene).empty());
}

// The script draws in order, the body of a block after the block: the last entry that lights
// the pixel on its screen is the one under it.
void TestToucher::dessusDansLeScript()
{
    Script script;
    script.entrees.push_back(
        entreeForme(TypeForme::RectanglePlein, 1, { 10, 10, 100, 100 }, { 31, 0, 0 }));
    Entree bloc = entreeBloc(QStringLiteral("if"), QStringLiteral("Stylus.held"));
    // The body is filled before the block is moved into the script.
    bloc.corps.push_back(entreeCaneva(QStringLiteral("c"), QStringLiteral("o"),
        TypeForme::RectanglePlein, 1, { 50, 50, 10, 10 }, { 0, 31, 0 }));
    script.entrees.push_back(std::move(bloc));
    script.entrees.push_back(entreeTexte(QStringLiteral("local a = 1\n")));
    script.entrees.push_back(entreeForme(TypeForme::Ligne, 1, { 0, 100, 200, 0 }, { 0, 0, 31 }));
    script.entrees.push_back(
        entreeForme(TypeForme::RectangleVide, 0, { 50, 50, 10, 10 }, { 31, 31, 31 }));

    const auto sous = [&](int ecran, int x, int y) {
        return entreeSous(script, { ecran, x, y }, aucuneImage);
    };
    QCOMPARE(sous(1, 20, 20), (Emplacement { 0 }));
    QCOMPARE(sous(1, 55, 55), (Emplacement { 1, 0 }));
    QCOMPARE(sous(1, 55, 101), (Emplacement { 3 }));
    QCOMPARE(sous(1, 5, 20), Emplacement());
    // The same place on the other screen: only the outline there.
    QCOMPARE(sous(0, 55, 55), Emplacement());
    QCOMPARE(sous(0, 50, 55), (Emplacement { 4 }));

    const std::vector<EntreePlacee> placees = entreesPlacees(script);
    // Five top-level entries plus the one in the block's body, which comes right after its block,
    // at index 2.
    QCOMPARE(placees.size(), std::size_t(6));
    QCOMPARE(placees[2].position, (Emplacement { 1, 0 }));
    // Compares addresses: the list points into the script itself, so it must not outlive the
    // script or a change to its entries.
    QCOMPARE(placees[2].entree, &script.entrees[1].corps[0]);
}

void TestToucher::cadreEtPoignees_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QRect>("cadre");
    QTest::addColumn<QRect>("couvert");
    QTest::addColumn<QList<QPoint>>("poignees");

    // Both ends count: a width of 30 from x = 10 covers columns 10 to 40, which is 31.
    QTest::newRow("filled") << 2 << QRect(10, 20, 30, 40) << QRect(10, 20, 31, 41)
                            << QList<QPoint> { { 10, 20 }, { 40, 20 }, { 10, 60 }, { 40, 60 } };
    QTest::newRow("line") << 0 << QRect(10, 20, 30, 40) << QRect(10, 20, 31, 41)
                          << QList<QPoint> { { 10, 20 }, { 40, 60 } };
    // The frame is clipped to the screen, columns 250 to 255 and rows 180 to 191, while the
    // handles keep their places beyond the edge.
    QTest::newRow("cut at the edge")
        << 1 << QRect(250, 180, 30, 40) << QRect(250, 180, 6, 12)
        << QList<QPoint> { { 250, 180 }, { 280, 180 }, { 250, 220 }, { 280, 220 } };
}

void TestToucher::cadreEtPoignees()
{
    QFETCH(int, type);
    QFETCH(QRect, cadre);
    QFETCH(QRect, couvert);
    QFETCH(QList<QPoint>, poignees);
    const Scene scene = sceneForme(
        typeFormeAIndex(type), 0, cadre.x(), cadre.y(), cadre.width(), cadre.height(), 1, 1, 1);
    QCOMPARE(cadreScene(scene), couvert);
    const std::vector<QPoint> trouvees = poigneesScene(scene);
    // The order of the handles is compared too.
    QCOMPARE(QList<QPoint>(trouvees.begin(), trouvees.end()), poignees);
}

VORLUNE_TEST_MAIN_SANS_GUI(TestToucher)
#include "tst_toucher.moc"
