/*
 * Takes a DocumentScript through adds, moves, removals, undos and redos and, after each step,
 * compares its own drawing and words with a fresh peindreScript and descriptionsScript of the same
 * script. A short fixed list of actions also checks which pictures stay in memory. The two longer
 * walks write a script of hundreds of entries to a temporary folder, open it, then choose an entry
 * and a change with numbers from a fixed seed. Both walks share changer for the step and
 * verifierDessin for the comparison, and stop at the first step that differs.
 */
#include "common/maisontest.h"
#include "dessin/dessin.h"
#include "dessin/dessinscript.h"
#include "document/documentscript.h"
#include "script/textescript.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <random>

// The document's drawing, kept up to date change by change, against the script drawn whole
// from its files at each step.
// Changes made to the long script; fewer under wine, whose heap makes each one slow.
#ifndef VORLUNE_PAS_LONG
#define VORLUNE_PAS_LONG 80
#endif

namespace {

// One change of a long script's walk: a move either way, a removal, an add (the entry made
// only then, so that the walk's draws stay as they were), an undo or a redo.
template <typename Faire> void changer(DocumentScript &document, int choix, Faire &&entree)
{
    // Callers pass tirer(6), so 0 to 4 have their case and 5 falls to the redo. An undo or a redo
    // with nothing left on the stack does nothing, and the step then just compares the same state
    // again.
    switch (choix) {
    case 0:
        document.deplacer(1);
        break;
    case 1:
        document.deplacer(-1);
        break;
    case 2:
        document.retirer();
        break;
    case 3:
        document.ajouter(codeEntree(entree(), QString()));
        break;
    case 4:
        document.pile()->undo();
        break;
    default:
        document.pile()->redo();
    }
}

// The document's screens and words against the script drawn whole from its files.
void verifierDessin(
    const DocumentScript &document, const ChargeurImage &fichiers, const QByteArray &ici)
{
    // Both pairs of screens start black, so a pixel that neither side paints compares equal.
    Ecrans attendu { ecranNoir(), ecranNoir() };
    peindreScript(document.script(), fichiers, attendu);
    Ecrans montre { ecranNoir(), ecranNoir() };
    document.dessin().peindre(montre);
    QVERIFY2(montre.haut == attendu.haut, ici.constData());
    QVERIFY2(montre.bas == attendu.bas, ici.constData());
    const QStringList mots = descriptionsScript(document.script(), fichiers);
    QVERIFY2(document.dessin().descriptions() == mots, ici.constData());
    // Joined, as the picture describes the script: patched in place by a change.
    QVERIFY2(document.dessin().description()
            == (mots.isEmpty() ? QString()
                               : QStringLiteral("script : ") + mots.join(QStringLiteral(" ; "))),
        ici.constData());
}

} // namespace

// Each slot makes its own temporary folder and document, so a slot can run alone or in another
// order.
class TestDessinateur : public QObject {
    Q_OBJECT

private slots:
    void commeLeScriptEntier();
    void longScript();
    void couvertParUneImage();
};

void TestDessinateur::commeLeScriptEntier()
{
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString petite = dossier.filePath(QStringLiteral("l'été.png"));
    const QString grande = dossier.filePath(QStringLiteral("grande.png"));
    // This path is never written: the entry that uses it tests a picture that cannot be loaded.
    const QString absente = dossier.filePath(QStringLiteral("absente.png"));
    QImage image(30, 20, QImage::Format_RGB32);
    // The colour changes with x and y, so a picture drawn at the wrong offset does not compare
    // equal. The largest values, 29 * 8 = 232 and 19 * 12 = 228, still fit in a byte.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 8, y * 12, 200));
    QVERIFY(image.save(petite));
    // Stretched past the 256 × 192 screen. Placed at (200, 100), it runs over by 200 + 300 - 256 =
    // 244 px on the right and 100 + 250 - 192 = 158 px at the bottom, the figures expected in the
    // description after the loop.
    QVERIFY(image.scaled(300, 250).save(grande));

    DocumentScript document;
    const auto ajouter
        = [&document](const Entree &entree) { document.ajouter(codeEntree(entree, QString())); };
    // The order matters, as each action works on what the one before left. Five adds come first,
    // then { 3 } chooses the fourth entry, which is moved up. Two removals follow, the first also
    // undone and redone. The last two undos take back both removals but not the move, so the four
    // entries that draw are all there for the description checked after the loop.
    const std::function<void()> actions[] = {
        [&]() {
            ajouter(entreeForme(TypeForme::RectanglePlein, 0, { 0, 0, 100, 100 }, { 31, 0, 0 }));
        },
        [&]() { ajouter(entreeImage(QStringLiteral("a"), petite, 0, 40, 40)); },
        [&]() { ajouter(entreeImage(QStringLiteral("b"), absente, 0, 0, 0)); },
        [&]() { ajouter(entreeImage(QStringLiteral("c"), grande, 1, 200, 100)); },
        [&]() {
            // The last two numbers of the frame are a width and a height, not an end point: { 0,
            // 191, 256, 0 } is told as a line from (0, 191) to (256, 191).
            ajouter(entreeForme(TypeForme::Ligne, 1, { 0, 191, 256, 0 }, { 0, 31, 0 }));
        },
        [&]() { document.choisir({ 3 }); },
        [&]() { document.deplacer(-1); },
        [&]() { document.retirer(); },
        [&]() { document.pile()->undo(); },
        [&]() { document.pile()->redo(); },
        [&]() { document.choisir({ 1 }); },
        [&]() { document.retirer(); },
        [&]() { document.pile()->undo(); },
        [&]() { document.pile()->undo(); },
    };
    // Reads the file again at each call, so the reference drawing never leans on the pictures the
    // document keeps.
    const ChargeurImage fichiers
        = [](const QString &chemin) { return imageVisible(QImage(chemin)); };
    int pas = 0;
    for (const auto &action : actions) {
        action();
        const QByteArray ici
            = "step " + QByteArray::number(pas++) + ":\n" + texteScript(document.script()).toUtf8();
        Ecrans attendu { ecranNoir(), ecranNoir() };
        peindreScript(document.script(), fichiers, attendu);
        Ecrans montre { ecranNoir(), ecranNoir() };
        // Puts a colour other than black on the upper screen first: peindre must then write the
        // whole screen, background included, and not only the entries' pixels.
        remplirRectangle(montre.haut, 0, 0, 256, 192, qRgb(1, 2, 3));
        document.dessin().peindre(montre);
        QVERIFY2(montre.haut == attendu.haut, ici.constData());
        QVERIFY2(montre.bas == attendu.bas, ici.constData());
        QVERIFY2(
            document.dessin().descriptions() == descriptionsScript(document.script(), fichiers),
            ici.constData());

        // Only the pictures the script uses are kept.
        QSet<QString> utilisees;
        // What counts is the entry's kind, not whether its file loads, so the path of the missing
        // picture belongs to the set as well.
        for (const Entree *e : entreesDessinees(document.script())) {
            if (e->sorte == Entree::Sorte::Image)
                utilisees.insert(e->chemin);
        }
        const QStringList gardees = document.dessin().imagesGardees();
        QVERIFY2(QSet<QString>(gardees.begin(), gardees.end()) == utilisees, ici.constData());
    }

    // A picture that does not load draws nothing and is not told; a large one keeps its size.
    QCOMPARE(document.dessin().description(),
        QStringLiteral("script : rectangle plein de (0, 0) à (100, 100), écran supérieur, couleur "
                       "31, 0, 0 ; image de 30 × 20 px en (40, 40), écran supérieur ; image de "
                       "300 × 250 px en (200, 100), écran inférieur. L'image dépasse de "
                       "l'écran : 244 px à droite, 158 px en bas. ; ligne de (0, 191) à (256, "
                       "191), écran inférieur, couleur 0, 31, 0"));
    // Taking back the whole history leads to the empty script, where the words must be gone and no
    // picture may still be held.
    while (document.pile()->canUndo())
        document.pile()->undo();
    QCOMPARE(document.dessin().description(), QString());
    QVERIFY(document.dessin().imagesGardees().isEmpty());
}

// A script longer than the drawer's steps between kept states, changed anywhere: each change
// draws again only what it covers, from the state kept before it.
void TestDessinateur::longScript()
{
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString trouee = dossier.filePath(QStringLiteral("trouee.png"));
    QImage image(90, 70, QImage::Format_ARGB32);
    // Pixels where x + y is a multiple of 7 are fully transparent, which makes diagonal gaps. What
    // lies under the picture shows through them, so a redraw that skips the entries below is
    // caught.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, (x + y) % 7 == 0 ? 0 : qRgba(x * 2, y * 3, 90, 255));
    QVERIFY(image.save(trouee));
    // The seed is fixed, so a failing step number can be played again. The plain remainder in
    // tirer is used with it because the results of the standard distributions differ between
    // libraries.
    std::mt19937 hasard(2027);
    const auto tirer = [&hasard](int n) { return int(hasard() % unsigned(n)); };
    const auto entree = [&]() {
        const int ecran = tirer(2);
        // x runs from -20 to 279, y from -20 to 199, the width from -10 to 109 and the height from
        // -10 to 79. Frames thus cross the screen's edges or lie outside it, and some sizes are
        // zero or negative. The braces fix the order of the four draws.
        const Cadre cadre { tirer(300) - 20, tirer(220) - 20, tirer(120) - 10, tirer(90) - 10 };
        const CouleurLua couleur { double(tirer(32)), double(tirer(32)), double(tirer(32)) };
        // Mostly thin shapes, so that what a change draws stays in sight.
        const int sorte = tirer(10);
        // Screen, frame, colour and kind are drawn before the choice, so an entry uses nine
        // numbers whichever kind it becomes. Out of ten, one is a picture, one a filled rectangle,
        // four are lines (2 to 5) and four are outlines (6 to 9).
        if (sorte == 0)
            return entreeImage(QStringLiteral("i"), trouee, ecran, cadre.x, cadre.y);
        if (sorte == 1)
            return entreeForme(TypeForme::RectanglePlein, ecran, cadre, couleur);
        return entreeForme(
            sorte < 6 ? TypeForme::Ligne : TypeForme::RectangleVide, ecran, cadre, couleur);
    };
    Script script;
    for (int i = 0; i < 600; ++i)
        script.entrees.push_back(entree());
    const QString chemin = dossier.filePath(QStringLiteral("long.lua"));
    {
        // The inner block closes the file, and so flushes it, before ouvrir reads it.
        QFile fichier(chemin);
        QVERIFY(fichier.open(QIODevice::WriteOnly));
        fichier.write(texteScript(script).toUtf8());
    }
    DocumentScript document;
    QCOMPARE(document.ouvrir(chemin), QString());
    const ChargeurImage fichiers
        = [](const QString &chemin_) { return imageVisible(QImage(chemin_)); };
    for (int pas = 0; pas < VORLUNE_PAS_LONG; ++pas) {
        // Read again at each step since adds and removals change it. tirer must not be given 0:
        // with 600 entries and the default 80 steps, each removing one at most, at least 520
        // remain.
        const int taille = int(document.script().entrees.size());
        document.choisir({ tirer(taille) });
        changer(document, tirer(6), entree);
        verifierDessin(document, fichiers, "step " + QByteArray::number(pas));
        // A QVERIFY2 that fails inside verifierDessin returns from that function only. Without
        // this test the walk would go on and report the same difference again and again.
        if (QTest::currentTestFailed())
            return;
    }
}

// Opaque pictures over the whole part a change covers: a change stops painting there, and what
// follows must still show. The joined words follow each change too.
void TestDessinateur::couvertParUneImage()
{
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString pleine = dossier.filePath(QStringLiteral("pleine.png"));
    const QString petite = dossier.filePath(QStringLiteral("petite.png"));
    QImage image(256, 192, QImage::Format_RGB32);
    // Blue goes from 64 to 255 and red and green follow x and y, so a shifted or stale part of the
    // picture does not match.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x, y, 64 + (x * y) % 192));
    QVERIFY(image.save(pleine));
    QVERIFY(image.copy(0, 0, 40, 30).save(petite));
    std::mt19937 hasard(2031);
    const auto tirer = [&hasard](int n) { return int(hasard() % unsigned(n)); };
    const auto entree = [&]() {
        const int ecran = tirer(2);
        // Sizes start at 1 here, so no frame is empty or reversed, unlike in longScript.
        const Cadre cadre { tirer(260) - 2, tirer(200) - 2, tirer(60) + 1, tirer(50) + 1 };
        const CouleurLua couleur { double(tirer(32)), double(tirer(32)), double(tirer(32)) };
        switch (tirer(24)) {
        case 0:
            // The picture is as large as a screen and its corner lies between (0, 0) and (99, 79),
            // so it hides everything below and to the right of that corner. Only one entry in 24
            // is such a picture; 20 are outlines, which leave most of what they surround in sight.
            return entreeImage(QStringLiteral("p"), pleine, ecran, tirer(100), tirer(80));
        case 1:
        case 2:
            return entreeImage(QStringLiteral("q"), petite, ecran, cadre.x, cadre.y);
        case 3:
            return entreeForme(TypeForme::RectanglePlein, ecran, cadre, couleur);
        default:
            return entreeForme(TypeForme::RectangleVide, ecran, cadre, couleur);
        }
    };
    Script script;
    for (int i = 0; i < 540; ++i) {
        // Entries 0, 50, up to 500 become eleven blocks of two entries each, so that changes are
        // also made inside a block.
        if (i % 50 == 0) {
            Entree bloc = entreeBloc(QStringLiteral("if"), QStringLiteral("true"));
            bloc.corps.push_back(entree());
            bloc.corps.push_back(entree());
            script.entrees.push_back(std::move(bloc));
        } else
            script.entrees.push_back(entree());
    }
    const QString chemin = dossier.filePath(QStringLiteral("couvert.lua"));
    {
        QFile fichier(chemin);
        QVERIFY(fichier.open(QIODevice::WriteOnly));
        fichier.write(texteScript(script).toUtf8());
    }
    DocumentScript document;
    QCOMPARE(document.ouvrir(chemin), QString());
    QHash<QString, ImageVisible> lues;
    // The files do not change once written, so each is read once for the whole walk. This store
    // belongs to the test and is separate from the document's own.
    const ChargeurImage fichiers = [&lues](const QString &chemin_) {
        if (!lues.contains(chemin_))
            lues.insert(chemin_, imageVisible(QImage(chemin_)));
        return lues.value(chemin_);
    };
    for (int pas = 0; pas < VORLUNE_PAS_LONG / 2; ++pas) {
        const int taille = int(document.script().entrees.size());
        Emplacement choisie { tirer(taille) };
        // A second number leads into the block's body: { 50, 1 } is the second entry of the block
        // at 50. The extra draws are made only when the chosen entry has a body.
        if (!document.script().entrees[std::size_t(choisie[0])].corps.empty() && tirer(2) == 0)
            choisie.push_back(tirer(2));
        document.choisir(choisie);
        changer(document, tirer(6), entree);
        verifierDessin(document, fichiers, "step " + QByteArray::number(pas));
        if (QTest::currentTestFailed())
            return;
    }
}

// The class is declared in a .cpp file with Q_OBJECT, so the .moc file has to be included here,
// after it.
VORLUNE_TEST_MAIN_SANS_GUI(TestDessinateur)
#include "tst_dessinateur.moc"
