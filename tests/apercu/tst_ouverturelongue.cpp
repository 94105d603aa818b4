/*
 * Writes a script of 3000 entries to a temporary folder, opens it in a new window for each case
 * and looks at it twice: while the view and the drawing still lag behind the document, then when
 * both have caught up. The document holds the whole text from the start, so it is the measure for
 * the rest. Nothing may turn the event loop between the opening and the checks of the unfinished
 * state, because that is where the remaining slices run.
 */
#include "apercu/fichiersscript.h"
#include "app/principale.h"
#include "common/panneaux.h"
#include "common/testmain.h"
#include "dessin/dessin.h"
#include "dessin/dessinscript.h"
#include "document/documentscript.h"
#include "script/textescript.h"

#include <QImage>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QUndoStack>

// A long script opened by the window: the view and the pictures are finished from the event
// loop, a slice at a time, beside a progress bar; whatever is done meanwhile waits for them
// and does what it does on the whole script.
class TestOuvertureLongue : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void finiPeuAPeu();
    void actionPendantLOuverture_data();
    void actionPendantLOuverture();

private:
    // Opens the long script as « Ouvrir un script… » does, and gives its document.
    DocumentScript *ouvrir(Principale &f);
    // Waits for the opening to end, then checks the view and the drawing against the script.
    void verifierFini(Principale &f, DocumentScript &document);

    QTemporaryDir dossier;
    QString chemin;
    QString image;
    // The UTF-8 bytes of the file, compared with the opened text and with what a save writes.
    QByteArray octets;
};

void TestOuvertureLongue::initTestCase()
{
    QVERIFY(dossier.isValid());
    image = dossier.filePath(QStringLiteral("fond.png"));
    QImage fond(60, 40, QImage::Format_RGB32);
    fond.fill(qRgb(200, 90, 30));
    QVERIFY(fond.save(image));
    Script script;
    // Of ten entries in a row, one is a picture (i ending in 3), one a block around a line (i
    // ending in 7) and eight are rectangles: 300, 300 and 2400 in all. d runs from 0 to 96, so
    // neighbours differ: entry 1 has 1 as its first coordinate and entry 2 has 2, which lets a
    // swap of the two show.
    for (int i = 0; i < 3000; ++i) {
        const int d = i % 97;
        if (i % 10 == 3)
            script.entrees.push_back(entreeImage(QStringLiteral("f"), image, i % 2, d, d % 50));
        else if (i % 10 == 7) {
            Entree bloc = entreeBloc(QStringLiteral("if"), QStringLiteral("true"));
            bloc.corps.push_back(
                entreeForme(TypeForme::Ligne, 1, { d, 0, 100, 90 }, { 31, 31, 0 }));
            script.entrees.push_back(std::move(bloc));
        } else
            script.entrees.push_back(
                entreeForme(i % 3 == 0 ? TypeForme::RectanglePlein : TypeForme::RectangleVide,
                    i % 2, { d, d / 2, 20 + d % 40, 15 }, { double(d % 32), 10, 31 }));
    }
    chemin = dossier.filePath(QStringLiteral("long.lua"));
    octets = texteScript(script).toUtf8();
    QVERIFY(ecrire(chemin, octets));
}

DocumentScript *TestOuvertureLongue::ouvrir(Principale &f)
{
    DocumentScript *document = nullptr;
    // The document is found by its C++ type among the window's descendants. With none, the result
    // is null and nothing is opened, so callers check it first.
    for (QObject *o : f.findChildren<QObject *>()) {
        if (auto *d = dynamic_cast<DocumentScript *>(o))
            document = d;
    }
    if (document)
        ouvrirFichierScript(&f, *document, chemin);
    return document;
}

void TestOuvertureLongue::verifierFini(Principale &f, DocumentScript &document)
{
    auto *progression = f.findChild<QProgressBar *>(QStringLiteral("progressionScriptGraphique"));
    QVERIFY(progression);
    // The macro turns the event loop while it polls, which lets the opening go on; it gives up
    // after 20 seconds. A failed check leaves just this helper, and the calling test runs on.
    QTRY_VERIFY_WITH_TIMEOUT(!progression->isVisibleTo(&f), 20000);
    QVERIFY(!document.dessin().enRetard());
    QPlainTextEdit *v = vue(f);
    // A text of n line ends makes n + 1 blocks: two lines, each with its line end, give three, the
    // last one empty.
    QCOMPARE(v->document()->blockCount(), int(document.texteVue().count(QLatin1Char('\n'))) + 1);
    QCOMPARE(v->toPlainText(), document.texteVue());
    const ChargeurImage fichiers = [](const QString &c) { return imageVisible(QImage(c)); };
    Ecrans attendu { ecranNoir(), ecranNoir() };
    // The reference is painted in one go from the script. Both pairs of screens start black, so an
    // entry the sliced drawing missed is not hidden by older pixels.
    peindreScript(document.script(), fichiers, attendu);
    Ecrans montre { ecranNoir(), ecranNoir() };
    document.dessin().peindre(montre);
    QVERIFY(montre.haut == attendu.haut);
    QVERIFY(montre.bas == attendu.bas);
    QCOMPARE(document.dessin().descriptions(), descriptionsScript(document.script(), fichiers));
}

void TestOuvertureLongue::finiPeuAPeu()
{
    Principale f;
    QVERIFY(montrer(f));
    DocumentScript *document = ouvrir(f);
    QVERIFY(document);
    QCOMPARE(document->texte().toUtf8(), octets);
    // The window shows again before the view holds the whole text and the script is drawn.
    auto *progression = f.findChild<QProgressBar *>(QStringLiteral("progressionScriptGraphique"));
    QVERIFY(progression);
    QVERIFY(progression->isVisibleTo(&f));
    QVERIFY(progression->value() < progression->maximum());
    // A full view would have one block more than the text has line ends; fewer means part of the
    // text is still to come.
    QVERIFY(vue(f)->document()->blockCount() < document->texteVue().count(QLatin1Char('\n')));
    QVERIFY(document->dessin().enRetard());
    verifierFini(f, *document);
    QVERIFY(!f.isWindowModified());
}

void TestOuvertureLongue::actionPendantLOuverture_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("a line clicked, then « Retirer du script »") << QStringLiteral("retirer");
    QTest::newRow("« Descendre »") << QStringLiteral("descendre");
    QTest::newRow("« Ajouter au script »") << QStringLiteral("ajouter");
    QTest::newRow("« Enregistrer le script… »") << QStringLiteral("enregistrer");
    QTest::newRow("« Ajouter au script », then undone") << QStringLiteral("annuler");
}

void TestOuvertureLongue::actionPendantLOuverture()
{
    QFETCH(QString, action);
    Principale f;
    QVERIFY(montrer(f));
    DocumentScript *document = ouvrir(f);
    QVERIFY(document);
    // Without this the action could land after the end of the opening, and the case would prove
    // nothing.
    QVERIFY(document->dessin().enRetard());
    QPlainTextEdit *v = vue(f);
    // A copy taken before the action. Branches that edit the script make the same change on it;
    // saving and undoing leave it as it is.
    Script attendu = document->script();
    if (action == QLatin1String("retirer") || action == QLatin1String("descendre")) {
        // The line of the second entry, in the part already shown, scrolled to.
        v->verticalScrollBar()->setValue(0);
        cliquerLigne(v, 1);
        QCOMPARE(document->selection(), Emplacement { 1 });
        const bool retirer = action == QLatin1String("retirer");
        bouton(f, retirer ? "boutonRetirerScript" : "boutonDescendre")->click();
        if (retirer)
            attendu.entrees.erase(attendu.entrees.begin() + 1);
        else
            std::swap(attendu.entrees[1], attendu.entrees[2]);
    } else if (action == QLatin1String("ajouter")) {
        bouton(f, "boutonAjouterScript")->click();
        QCOMPARE(document->script().entrees.size(), attendu.entrees.size() + 1);
        // The new entry comes from the form's values, so it is taken from the document itself; the
        // comparison at the end still notices one put elsewhere than last.
        attendu.entrees.push_back(document->script().entrees.back());
    } else if (action == QLatin1String("enregistrer")) {
        // Other bytes go in first, so that equality afterwards proves a write. The save also puts
        // the long script back for the next row, which opens the same file.
        QVERIFY(ecrire(chemin, QByteArray("-- autre\n")));
        bouton(f, "boutonEnregistrerScript")->click();
        // The whole script, not the part shown.
        QCOMPARE(lire(chemin), octets);
    } else {
        bouton(f, "boutonAjouterScript")->click();
        document->pile()->undo();
        // One undo empties the stack: the opening itself left no step on it.
        QVERIFY(!document->pile()->canUndo());
        QVERIFY(document->pile()->canRedo());
    }
    QVERIFY(document->script() == attendu);
    verifierFini(f, *document);
    QCOMPARE(document->texte(), texteScript(attendu));
}

VORLUNE_TEST_MAIN(TestOuvertureLongue)
#include "tst_ouverturelongue.moc"
