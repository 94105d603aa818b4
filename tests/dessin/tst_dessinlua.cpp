/*
 * Runs the generated Lua snippets and checks that they draw what the C++ preview draws for the
 * same form values. One set of values goes two ways, to a code generator whose text a
 * ConsoleDessin executes and to a Scene that dessinerScene() paints, and comparer() returns an
 * empty string when the screens agree. Fixed tables cover the edges of the screen, and loops over
 * drawn values cover combinations the tables lack. initTestCase() must run first, since it writes
 * the picture files that the image tests load. Stylus tests follow the same plan, with one
 * character per screen point in place of colours.
 */
#include "common/consoledessin.h"
#include "common/hasard.h"
#include "common/maisontest.h"
#include "dessin/dessin.h"
#include "dessin/scene.h"
#include "dessin/zonestylet.h"
#include "lua/codecaneva.h"
#include "lua/codedessin.h"
#include "lua/codeimage.h"
#include "lua/termes.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A shape form's values, as the shape or the canvas form holds them.
struct Forme {
    // Chooses the code generator in extrait(). scene() ignores it, so the shape and canvas
    // snippets are held to the same picture.
    bool caneva = false;
    int type = 0;
    // 0 is the top screen and 1 the bottom one, so 1 - ecran is the other screen.
    int ecran = 0;
    Cadre cadre;
    // The components run from 0 to 31, five bits a channel, and not to 255.
    int rouge = 0;
    int vert = 0;
    int bleu = 0;
};

QString extrait(const Forme &f)
{
    // The generators take the colour as doubles, while sceneForme() takes the integers directly.
    const CouleurLua triple { double(f.rouge), double(f.vert), double(f.bleu) };
    return f.caneva ? codeCaneva(QStringLiteral("fond"), QStringLiteral("cadre"),
               typeFormeAIndex(f.type), f.ecran, f.cadre, triple)
                    : codeDessin(typeFormeAIndex(f.type), f.ecran, f.cadre, triple);
}

Scene scene(const Forme &f)
{
    return sceneForme(typeFormeAIndex(f.type), f.ecran, f.cadre.x, f.cadre.y, f.cadre.largeur,
        f.cadre.hauteur, f.rouge, f.vert, f.bleu);
}

// Runs the snippet on cleared screens and compares them with the picture of the same scene.
QString comparer(ConsoleDessin &lua, const QString &code, const Scene &s)
{
    // A console may serve many cases in a row, so without this the drawings of earlier cases would
    // stay and be compared too.
    lua.effacerEcrans();
    QString erreur;
    if (!lua.execute(code, &erreur))
        return QStringLiteral("Lua: ") + erreur;
    // The error case has already returned, with a text that is not empty, so callers need a single
    // comparison with an empty string for both kinds of failure.
    const Ecrans ecrans = dessinerScene(s);
    return differenceEcrans(lua, ecrans.haut, ecrans.bas);
}

QByteArray pointsOmbres(const QImage &ecran)
{
    QByteArray points;
    points.reserve(ecran.width() * ecran.height());
    for (int y = 0; y < ecran.height(); ++y) {
        for (int x = 0; x < ecran.width(); ++x) {
            const QRgb p = ecran.pixel(x, y);
            // A colour that is neither black nor the zone's becomes '?', which keeps it apart from
            // both instead of counting it as shaded or not. Point (x, y) ends up at index y ×
            // width + x.
            points += p == qRgb(0, 0, 0) ? '0' : (p == couleurZone() ? '1' : '?');
        }
    }
    return points;
}

} // namespace

// Qt Test calls initTestCase() before the other slots, and runs none of them if it fails.
class TestDessinLua : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void formes_data();
    void formes();
    void images_data();
    void images();
    void formesAuHasard();
    void imagesAuHasard();
    void couleursImages();
    void zonesStylet_data();
    void zonesStylet();

private:
    QString image(const QString &nom) const { return dossier.filePath(nom); }

    // The directory and the files in it are deleted when this object is destroyed, so the paths
    // are good only while the test object lives.
    QTemporaryDir dossier;
    // Full paths, in the order of the table in initTestCase(). The trailing underscore keeps the
    // name apart from the images() slot.
    QStringList images_;
};

void TestDessinLua::initTestCase()
{
    QVERIFY(dossier.isValid());
    Hasard hasard(7);
    const struct {
        // The sizes are chosen around the 256 × 192 screen: smaller, equal, larger both ways, and
        // much taller. The last file is a JPEG, which keeps no alpha and changes the colours when
        // saved.
        const char *nom;
        QSize taille;
    } modeles[] = {
        { "petite.png", { 10, 8 } },
        { "ecran.png", { 256, 192 } },
        { "grande.png", { 300, 250 } },
        { "haute.png", { 20, 400 } },
        { "photo.jpg", { 40, 30 } },
    };
    for (const auto &m : modeles) {
        QImage img(m.taille, QImage::Format_ARGB32);
        // When pile(10) is true the pixel gets an alpha from 0 to 254, otherwise 255, so the PNG
        // files can mix transparent, partly transparent and opaque pixels.
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x)
                img.setPixel(x, y,
                    qRgba(hasard.entre(0, 255), hasard.entre(0, 255), hasard.entre(0, 255),
                        hasard.pile(10) ? hasard.entre(0, 254) : 255));
        }
        QVERIFY2(img.save(image(QLatin1String(m.nom))), m.nom);
        images_ << image(QLatin1String(m.nom));
    }
}

void TestDessinLua::formes_data()
{
    QTest::addColumn<bool>("caneva");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("ecran");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QList<int>>("couleur");

    const char *types[] = { "line", "rectangle", "filled rectangle" };
    const char *ecrans[] = { "top", "bottom" };
    const char *formes[] = { "shape", "canvas" };
    const QList<int> rouge { 31, 0, 0 };
    // QRect(x, y, width, height) stands for the four spin boxes.
    const struct {
        const char *nom;
        QRect rect;
    } cadres[] = {
        { "inside", QRect(10, 20, 50, 30) },
        { "zero size", QRect(5, 7, 0, 0) },
        { "zero height", QRect(3, 100, 40, 0) },
        { "zero width", QRect(250, 4, 0, 40) },
        { "all at the maximum", QRect(256, 192, 256, 192) },
        { "whole screen and its edges", QRect(0, 0, 256, 192) },
        { "last pixel", QRect(255, 191, 0, 0) },
        { "running off the corner", QRect(200, 150, 100, 100) },
        { "one past the edges", QRect(0, 0, 255, 191) },
    };
    // Two forms, three kinds, two screens and nine frames give 108 rows. The second corner is x +
    // width, so a width of 255 from 0 ends on the last column and 256 one past it.
    for (int f = 0; f < 2; ++f) {
        for (int t = 0; t < 3; ++t) {
            for (int e = 0; e < 2; ++e) {
                for (const auto &c : cadres)
                    QTest::addRow("%s, %s, %s screen, %s", formes[f], types[t], ecrans[e], c.nom)
                        << (f == 1) << t << e << c.rect << rouge;
            }
        }
    }
    // One channel varies while the other two stay at 31, so the colour is never wholly black.
    // canal % 2 puts red and blue on the top screen and green on the bottom one.
    const char *canaux[] = { "red", "green", "blue" };
    for (int canal = 0; canal < 3; ++canal) {
        for (int valeur : { 0, 15, 31 }) {
            QList<int> couleur { 31, 31, 31 };
            couleur[canal] = valeur;
            for (int f = 0; f < 2; ++f)
                QTest::addRow("%s, %s %d", formes[f], canaux[canal], valeur)
                    << (f == 1) << 2 << canal % 2 << QRect(30, 40, 20, 10) << couleur;
        }
    }
    // Black on black draws nothing visible, which is the case formes() must accept as a blank
    // screen.
    QTest::newRow("shape, black line")
        << false << 0 << 0 << QRect(0, 0, 0, 0) << QList<int> { 0, 0, 0 };
    // One step of blue is the darkest colour other than black that this channel can give, and it
    // must still count as drawn.
    QTest::newRow("canvas, dark blue outline")
        << true << 1 << 1 << QRect(1, 2, 3, 4) << QList<int> { 0, 0, 1 };
}

void TestDessinLua::formes()
{
    QFETCH(bool, caneva);
    QFETCH(int, type);
    QFETCH(int, ecran);
    QFETCH(QRect, rect);
    QFETCH(QList<int>, couleur);

    // rect carries the frame's x, y, width and height here, not two corners, so width() and
    // height() are read and not right() and bottom().
    const Forme f { caneva, type, ecran, { rect.x(), rect.y(), rect.width(), rect.height() },
        couleur[0], couleur[1], couleur[2] };
    ConsoleDessin lua;
    const Scene s = scene(f);
    QCOMPARE(comparer(lua, extrait(f), s), QString());
    // Something is drawn on the chosen screen unless it all falls off it.
    const QImage &choisi = lua.ecran(ecran);
    // Sizes are never negative, so the shape extends right and down from (x, y). If that corner is
    // off the screen everything is, and if it is on the screen at least that point is lit.
    const bool dehors = rect.x() > 255 || rect.y() > 191;
    const bool noir = couleur == QList<int> { 0, 0, 0 };
    // Without this check, a snippet and a preview that both drew nothing would pass as equal.
    QCOMPARE(choisi == ecranNoir(), dehors || noir);
    QCOMPARE(lua.ecran(1 - ecran), ecranNoir());
}

void TestDessinLua::images_data()
{
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<int>("ecran");
    QTest::addColumn<QPoint>("position");

    const struct {
        const char *nom;
        QPoint position;
    } cas[] = {
        { "petite.png", { 0, 0 } },
        { "petite.png", { 250, 186 } },
        { "petite.png", { 255, 191 } },
        { "petite.png", { 256, 192 } },
        { "petite.png", { 246, 184 } },
        { "ecran.png", { 0, 0 } },
        { "ecran.png", { 1, 1 } },
        { "ecran.png", { 256, 0 } },
        { "grande.png", { 0, 0 } },
        { "grande.png", { 100, 100 } },
        { "haute.png", { 236, 0 } },
        { "haute.png", { 0, 191 } },
        { "photo.jpg", { 10, 10 } },
        { "photo.jpg", { 230, 170 } },
    };
    // The 10 × 8 picture fits exactly at (246, 184), shows 6 × 6 pixels at (250, 186), one at
    // (255, 191) and none at (256, 192). The 14 cases run on both screens, 28 rows in all.
    for (const auto &c : cas) {
        for (int e = 0; e < 2; ++e)
            QTest::addRow("%s at (%d, %d), %s screen", c.nom, c.position.x(), c.position.y(),
                e == 0 ? "top" : "bottom")
                << QString::fromLatin1(c.nom) << e << c.position;
    }
}

void TestDessinLua::images()
{
    QFETCH(QString, fichier);
    QFETCH(int, ecran);
    QFETCH(QPoint, position);

    const QString chemin = image(fichier);
    ConsoleDessin lua;
    // The expected picture is read back from the file and not taken from memory, so the losses of
    // the JPEG are the same on both sides.
    const QImage img(chemin);
    QVERIFY(!img.isNull());
    QCOMPARE(
        comparer(lua, codeImage(QStringLiteral("logo"), chemin, ecran, position.x(), position.y()),
            sceneImage(img, ecran, position.x(), position.y())),
        QString());
    const bool dehors = position.x() > 255 || position.y() > 191;
    // At (255, 191) just the first pixel of petite.png is visible, so this row relies on that
    // pixel being neither transparent nor black after conversion. Changing the value given to
    // Hasard in initTestCase(), or the order of its table, can change that pixel.
    QCOMPARE(lua.ecran(ecran) == ecranNoir(), dehors);
}

void TestDessinLua::formesAuHasard()
{
    ConsoleDessin lua;
    Hasard hasard(20261220);
    for (int i = 0; i < 2500; ++i) {
        // The ends of the range get extra weight, because 0 and the maximum are where clipping
        // matters and an even draw would seldom reach them.
        const auto coordonnee = [&](int maximum) {
            return hasard.pile(10) ? (hasard.pile(50) ? 0 : maximum) : hasard.entre(0, maximum);
        };
        const auto composante = [&]() {
            return hasard.pile(30) ? hasard.parmi({ "0", "15", "31" }).toInt()
                                   : hasard.entre(0, 31);
        };
        Forme f;
        f.caneva = hasard.pile(50);
        f.type = hasard.entre(0, 2);
        f.ecran = hasard.entre(0, 1);
        // The maxima are 256 and 192, one past the last pixel, so shapes wholly off the screen are
        // drawn too.
        f.cadre = { coordonnee(256), coordonnee(192), coordonnee(256), coordonnee(192) };
        f.rouge = composante();
        f.vert = composante();
        f.bleu = composante();
        const QString code = extrait(f);
        // Receives the case number and the snippet, and lives until the end of this turn of the
        // loop, so it covers the comparison below.
        const Contexte contexte(("case " + QString::number(i) + ": " + code).toUtf8());
        QCOMPARE(comparer(lua, code, scene(f)), QString());
    }
}

void TestDessinLua::imagesAuHasard()
{
    ConsoleDessin lua;
    QList<QImage> chargees;
    // The pictures are loaded once, not for each of the 500 cases. qAsConst keeps the loop from
    // detaching the list, and chargees keeps the same indexes as images_.
    for (const QString &chemin : qAsConst(images_))
        chargees << QImage(chemin);
    Hasard hasard(1220);
    for (int i = 0; i < 500; ++i) {
        // entre() is given the last valid index, hence the size less one.
        const int n = hasard.entre(0, int(images_.size()) - 1);
        const int ecran = hasard.entre(0, 1);
        const int x = hasard.entre(0, 256);
        const int y = hasard.entre(0, 192);
        const QString code = codeImage(QStringLiteral("logo"), images_[n], ecran, x, y);
        const Contexte contexte(("case " + QString::number(i) + ": " + code).toUtf8());
        QCOMPARE(comparer(lua, code, sceneImage(chargees[n], ecran, x, y)), QString());
    }
}

void TestDessinLua::couleursImages()
{
    // Pictures of the channel values where the five high bits change or not, and of every
    // kind of alpha, blitted in Lua: the screen shows the console's colours, as the picture.
    const int valeurs[] = { 0, 7, 8, 255 };
    // Transparent, almost transparent and opaque. The middle one must show at full strength, not
    // blended.
    const int alphas[] = { 0, 1, 255 };
    Hasard hasard(33);
    ConsoleDessin lua;
    for (int n = 0; n < 6; ++n) {
        QImage img(hasard.entre(1, 40), hasard.entre(1, 30), QImage::Format_ARGB32);
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                // Most draws are meant to hit 0, 7, 8 or 255: 7 falls to step 0 and 8 to step 1,
                // so a rounding mistake shows at once.
                const auto canal = [&]() {
                    return hasard.pile(70) ? valeurs[hasard.entre(0, 3)] : hasard.entre(0, 255);
                };
                // Separate statements fix the order in which the channels are drawn, which
                // function arguments would not.
                const int r = canal();
                const int g = canal();
                const int b = canal();
                img.setPixel(x, y, qRgba(r, g, b, alphas[hasard.entre(0, 2)]));
            }
        }
        const QString chemin = image(QStringLiteral("couleurs%1.png").arg(n));
        QVERIFY(img.save(chemin));
        const QImage relue(chemin);
        const int ecran = n % 2;
        // The corner stays on the screen: from 250 there are 6 columns left and from 180 there are
        // 12 rows, so a part of the picture is visible unless the picture itself is transparent or
        // black.
        const int px = hasard.entre(0, 250);
        const int py = hasard.entre(0, 180);
        const QString code = codeImage(QStringLiteral("logo"), chemin, ecran, px, py);
        const Contexte contexte(code.toUtf8());
        QCOMPARE(comparer(lua, code, sceneImage(relue, ecran, px, py)), QString());
        const QImage &vu = lua.ecran(ecran);
        // Pixels past the screen's edge are left out, since vu has no such points to read.
        for (int y = 0; y < img.height() && py + y < hauteurEcran; ++y) {
            for (int x = 0; x < img.width() && px + x < largeurEcran; ++x) {
                const QRgb p = img.pixel(x, y);
                // The conversion is written out again here and not taken from couleurConsole(), so
                // a mistake shared by the snippet and the preview would still be found. For
                // example 100 gives 12, then 3075 / 31 = 99.
                const auto montre = [](int c) { return ((c >> 3) * 255 + 15) / 31; };
                // The screen was cleared before the snippet ran, so a transparent pixel leaves
                // black. PNG is lossless, which allows comparing with img and not just with relue.
                const QRgb attendu = qAlpha(p) == 0
                    ? qRgb(0, 0, 0)
                    : qRgb(montre(qRed(p)), montre(qGreen(p)), montre(qBlue(p)));
                QCOMPARE(vu.pixel(px + x, py + y), attendu);
            }
        }
    }
}

void TestDessinLua::zonesStylet_data()
{
    QTest::addColumn<bool>("boite");
    QTest::addColumn<QString>("operateur");
    QTest::addColumn<QRect>("valeurs");
    QTest::addColumn<bool>("negation");

    // For a position only x and y count; for a box, QRect(x, y, w, h) holds the four spin boxes.
    Hasard hasard(31);
    for (const char *op : { "==", "~=", "<", "<=", ">", ">=" }) {
        // The point (256, 192) lies outside the screen: no point satisfies x == 256 and all
        // satisfy x < 256, so both uniform results occur.
        QList<QPoint> points { { 0, 0 }, { 100, 50 }, { 255, 191 }, { 256, 192 } };
        points << QPoint(hasard.entre(0, 256), hasard.entre(0, 192));
        for (const QPoint &p : points) {
            for (bool negation : { false, true })
                QTest::addRow("Stylus.X %s %d and Y %s %d%s", op, p.x(), op, p.y(),
                    negation ? ", negated" : "")
                    << false << QString::fromLatin1(op) << QRect(p, QSize(1, 1)) << negation;
        }
    }
    // The small boxes are sensitive to how the bounds are tested: strictly between 5 and 6 there
    // is no whole number, and between 5 and 7 just 6.
    const QList<QRect> boites {
        { 10, 20, 50, 30 }, { 0, 0, 256, 192 }, { 0, 0, 0, 0 }, { 250, 186, 10, 10 },
        { 254, 190, 2, 2 }, { 5, 5, 1, 1 }, { 5, 5, 2, 2 }, { 256, 192, 256, 192 },
        { hasard.entre(0, 256), hasard.entre(0, 192), hasard.entre(0, 256), hasard.entre(0, 192) }
    };
    for (const QRect &b : boites) {
        for (bool negation : { false, true })
            QTest::addRow("box %d, %d, %d, %d%s", b.x(), b.y(), b.width(), b.height(),
                negation ? ", negated" : "")
                << true << QString() << b << negation;
    }
}

void TestDessinLua::zonesStylet()
{
    QFETCH(bool, boite);
    QFETCH(QString, operateur);
    QFETCH(QRect, valeurs);
    QFETCH(bool, negation);

    // Both sides get the same values, but the negation enters differently: through texteTerme()
    // for the Lua text and as an argument of the zone for the picture.
    const Terme terme = boite
        ? termeBoite(valeurs.x(), valeurs.y(), valeurs.width(), valeurs.height())
        : termePosStylet(operateur, valeurs.x(), valeurs.y());
    const ZoneStylet zone = boite
        ? zoneBoite(valeurs.x(), valeurs.y(), valeurs.width(), valeurs.height(), negation)
        : zonePosition(operateur, valeurs.x(), valeurs.y(), negation);
    LuaConsole lua;
    QString erreur;
    const QByteArray vrais
        = lua.pointsVrais(texteTerme(terme, negation), &erreur).value_or(QByteArray());
    // A failed run gives an empty array through value_or(), so this check stops the test with the
    // Lua error before any comparison.
    QVERIFY2(!vrais.isEmpty(), qPrintable(erreur));
    const QByteArray ombres = pointsOmbres(dessinerZone(zone));
    // The loop below indexes both arrays up to the size of vrais, so the sizes have to agree
    // first.
    QCOMPARE(ombres.size(), vrais.size());
    for (int i = 0; i < vrais.size(); ++i) {
        // The index is turned back into a point by the 256 points of a row: 25700 is x = 25700 %
        // 256 = 100 and y = 25700 / 256 = 100. QFAIL returns from the slot, so the first
        // difference is the one reported.
        if (vrais[i] != ombres[i])
            QFAIL(qPrintable(QStringLiteral("point (%1, %2): Lua %3, picture %4")
                                 .arg(i % 256)
                                 .arg(i / 256)
                                 .arg(QLatin1Char(vrais[i]))
                                 .arg(QLatin1Char(ombres[i]))));
    }
}

VORLUNE_TEST_MAIN_SANS_GUI(TestDessinLua)
#include "tst_dessinlua.moc"
