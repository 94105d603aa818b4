/*
 * Paints whole scripts with peindreScript and compares both screens with what ConsoleDessin shows
 * after running the Lua text made from the same script. initTestCase writes two pictures to a
 * temporary folder, and the cases and tests that follow use their paths, so it has to succeed
 * first. Smaller tests check that painting leaves earlier pixels in place and that the French
 * descriptions of a script match.
 */
#include "common/consoledessin.h"
#include "common/maisontest.h"
#include "dessin/dessin.h"
#include "dessin/dessinscript.h"
#include "lua/termes.h"
#include "script/exemplesscript.h"
#include "script/textescript.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

// QTest needs the metatype to carry a whole Script in a data column and fetch it back.
Q_DECLARE_METATYPE(Script)

namespace {

// Gives every block the same condition. peindreScript receives no buttons or stylus, so the
// condition cannot decide what gets painted.
Entree bloc(const QString &mot, std::vector<Entree> corps)
{
    return blocAvec(mot, texteTerme(termeTouche(3, 1), true), std::move(corps));
}

} // namespace

class TestDessinScript : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void commeLua_data();
    void commeLua();
    void parDessus();
    void descriptions();

private:
    // Reads the file anew at each call. An unreadable path makes QImage null, and imageVisible
    // receives that null image.
    ChargeurImage chargeur() const
    {
        return [](const QString &chemin) { return imageVisible(QImage(chemin)); };
    }

    QTemporaryDir dossier;
    QString petite;
    QString grande;
};

void TestDessinScript::initTestCase()
{
    QVERIFY(dossier.isValid());
    // The apostrophe, accents and spaces have to survive both the Lua string in the generated text
    // and the opening of the file.
    petite = dossier.filePath(QStringLiteral("l'été à Noël.png"));
    grande = dossier.filePath(QStringLiteral("grande.png"));
    QImage image(30, 20, QImage::Format_RGB32);
    // The channels reach at most 29 * 8 = 232 and 19 * 12 = 228, and no two pixels share a colour,
    // so a shifted or flipped picture shows.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 8, y * 12, 200));
    QVERIFY(image.save(petite));
    // Larger than a 256 by 192 screen both ways, so part of it is cut off wherever it is placed.
    QVERIFY(image.scaled(300, 250).save(grande));
}

void TestDessinScript::commeLua_data()
{
    QTest::addColumn<Script>("script");

    const CouleurLua rouge { 31, 0, 0 };
    const CouleurLua vert { 0, 31, 0 };
    QTest::newRow("empty script draws nothing") << Script();
    QTest::newRow("later entries over earlier ones, both screens") << [&] {
        Script s;
        // The shapes overlap so that a wrong order changes pixels: the picture covers x 40 to 69
        // and y 40 to 59, hence the outline's corner at (50, 50). The height of -191 makes a line
        // rise from (0, 191) to (256, 0).
        s.entrees = { entreeForme(TypeForme::RectanglePlein, 0, { 0, 0, 100, 100 }, rouge),
            entreeCaneva(QStringLiteral("c"), QStringLiteral("o"), TypeForme::RectangleVide, 0,
                { 50, 50, 100, 100 }, vert),
            entreeForme(TypeForme::Ligne, 1, { 0, 191, 256, -191 }, { 31, 31, 31 }),
            entreeImage(QStringLiteral("i"), petite, 0, 40, 40),
            entreeForme(TypeForme::Ligne, 0, { 0, 0, 256, 192 }, { 0, 0, 31 }) };
        return s;
    }();
    QTest::newRow("bodies run once, nested two deep, while and if") << [&] {
        Script s;
        s.entrees = { bloc(QStringLiteral("while"),
                          { entreeForme(TypeForme::RectanglePlein, 1, { 10, 10, 20, 20 }, rouge),
                              bloc(QStringLiteral("if"),
                                  { entreeImage(QStringLiteral("i"), grande, 1, 200, 100) }) }),
            entreeForme(TypeForme::RectangleVide, 1, { 5, 5, 250, 180 }, vert),
            bloc(QStringLiteral("while"), {}) };
        return s;
    }();
    QTest::newRow("text entries draw nothing") << [&] {
        Script s;
        s.entrees = { entreeTexte(QStringLiteral("local n = 3\n")),
            entreeForme(TypeForme::RectanglePlein, 0, { 0, 0, 256, 192 }, rouge) };
        return s;
    }();
    QTest::newRow("pictures from the console folder") << [&] {
        Script s = scriptComplet(dossier.path() + QLatin1Char('/'));
        // These indexes follow the shape of the script scriptComplet builds; the nested picture
        // gets a file that exists here.
        s.entrees[2].corps[1].corps[0].chemin = grande;
        // At (250, 180), 6 columns and 12 rows of the 30 by 20 picture remain on the screen.
        s.entrees.push_back(entreeImage(QStringLiteral("x"), petite, 1, 250, 180));
        return s;
    }();
}

void TestDessinScript::commeLua()
{
    QFETCH(Script, script);

    Ecrans ecrans { ecranNoir(), ecranNoir() };
    peindreScript(script, chargeur(), ecrans);

    ConsoleDessin lua;
    QString erreur;
    // The full text is only compiled. What runs is the text from texteUneFois, and a failure
    // prints it.
    QVERIFY2(lua.compile(texteScript(script), &erreur), qPrintable(erreur));
    const QString texte = texteUneFois(script);
    QVERIFY2(lua.execute(texte, &erreur), qPrintable(erreur + QLatin1Char('\n') + texte));
    const QString difference = differenceEcrans(lua, ecrans.haut, ecrans.bas);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestDessinScript::parDessus()
{
    Script script;
    script.entrees.push_back(
        entreeForme(TypeForme::RectanglePlein, 0, { 0, 0, 10, 10 }, { 31, 0, 0 }));
    Ecrans ecrans { ecranNoir(), ecranNoir() };
    // Lies clear of the script's red square, so it survives only if peindreScript paints over the
    // screens it is given without clearing them.
    remplirRectangle(ecrans.haut, 20, 20, 30, 30, qRgb(1, 2, 3));
    peindreScript(script, chargeur(), ecrans);
    QCOMPARE(ecrans.haut.pixel(25, 25), qRgb(1, 2, 3));
    QCOMPARE(ecrans.haut.pixel(5, 5), couleurConsole(31, 0, 0));
}

void TestDessinScript::descriptions()
{
    Script script = scriptComplet();
    // The description states the picture's size, 30 × 20, so the path has to lead to a file the
    // loader can read.
    script.entrees[2].corps[1].corps[0].chemin = petite;
    QCOMPARE(descriptionsScript(script, chargeur()),
        QStringList({ QStringLiteral("rectangle plein de (10, 20) à (60, 50), écran inférieur, "
                                     "couleur 31, 0, 0"),
            QStringLiteral(
                "rectangle vide de (5, 6) à (105, 46), écran supérieur, couleur 0, 16, 31"),
            QStringLiteral("ligne de (0, 0) à (256, 192), écran supérieur, couleur 31, 31, 31"),
            QStringLiteral("image de 30 × 20 px en (64, 32), écran supérieur") }));
}

VORLUNE_TEST_MAIN_SANS_GUI(TestDessinScript)
#include "tst_dessinscript.moc"
