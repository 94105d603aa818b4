#include "common/maisontest.h"
#include "dessin/dessin.h"
#include "dessin/dessinscript.h"
#include "document/documentscript.h"
#include "script/textescript.h"

#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

// The document's drawing, kept up to date change by change, against the script drawn whole
// from its files at each step.
class TestDessinateur : public QObject {
    Q_OBJECT

private slots:
    void commeLeScriptEntier();
};

void TestDessinateur::commeLeScriptEntier()
{
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString petite = dossier.filePath(QStringLiteral("l'été.png"));
    const QString grande = dossier.filePath(QStringLiteral("grande.png"));
    const QString absente = dossier.filePath(QStringLiteral("absente.png"));
    QImage image(30, 20, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 8, y * 12, 200));
    QVERIFY(image.save(petite));
    QVERIFY(image.scaled(300, 250).save(grande));

    DocumentScript document;
    const auto ajouter
        = [&document](const Entree &entree) { document.ajouter(codeEntree(entree, QString())); };
    const std::function<void()> actions[] = {
        [&]() {
            ajouter(entreeForme(TypeForme::RectanglePlein, 0, { 0, 0, 100, 100 }, { 31, 0, 0 }));
        },
        [&]() { ajouter(entreeImage(QStringLiteral("a"), petite, 0, 40, 40)); },
        [&]() { ajouter(entreeImage(QStringLiteral("b"), absente, 0, 0, 0)); },
        [&]() { ajouter(entreeImage(QStringLiteral("c"), grande, 1, 200, 100)); },
        [&]() {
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
        remplirRectangle(montre.haut, 0, 0, 256, 192, qRgb(1, 2, 3));
        document.dessin().peindre(montre);
        QVERIFY2(montre.haut == attendu.haut, ici.constData());
        QVERIFY2(montre.bas == attendu.bas, ici.constData());
        QVERIFY2(
            document.dessin().descriptions() == descriptionsScript(document.script(), fichiers),
            ici.constData());

        // Only the pictures the script uses are kept.
        QSet<QString> utilisees;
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
    while (document.pile()->canUndo())
        document.pile()->undo();
    QCOMPARE(document.dessin().description(), QString());
    QVERIFY(document.dessin().imagesGardees().isEmpty());
}

VORLUNE_TEST_MAIN_SANS_GUI(TestDessinateur)
#include "tst_dessinateur.moc"
