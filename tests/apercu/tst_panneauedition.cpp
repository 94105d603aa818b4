/*
 * Works the script panel of the main window through its buttons, fields and keys, and checks the
 * Lua text it shows. Each test makes a window of its own, sets form fields with regler, adds
 * entries and compares the view with lines written out here or with the code the generating
 * buttons give. The Graphique and Evenement tabs share one script, one selection and one history,
 * so several tests act on one tab and check the result on the other.
 */
#include "app/principale.h"
#include "common/dialogues.h"
#include "common/erreurs.h"
#include "common/luaconsole.h"
#include "common/panneaux.h"
#include "common/polices.h"
#include "common/testmain.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>

class TestPanneauEdition : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void ajoutCommeGenerer();
    void ajoutRefuse_data();
    void ajoutRefuse();
    void blocsImbriques();
    void editerAnnulerRetablir();
    void copieEtDeuxOnglets();
    void ordreTabulation();
    void dossierConsole();

private:
    QTemporaryDir dossier;
    QString image;
};

void TestPanneauEdition::initTestCase()
{
    QVERIFY(dossier.isValid());
    // The apostrophe, the spaces and the accents of this name have to come through unchanged in
    // the Lua text that dossierConsole reads.
    image = dossier.filePath(QStringLiteral("l'été à Noël.png"));
    QImage img(12, 8, QImage::Format_RGB32);
    img.fill(qRgb(250, 10, 10));
    QVERIFY(img.save(image));
}

void TestPanneauEdition::init()
{
    // QTest calls init before each test, so copied text found later was put there by the test
    // itself.
    QApplication::clipboard()->clear();
}

void TestPanneauEdition::ajoutCommeGenerer()
{
    Principale f;
    QVERIFY(montrer(f));
    QCOMPARE(f.windowTitle(), QStringLiteral("Vorlune"));
    QVERIFY(!f.isWindowModified());

    int visionneuses = 0;
    // Collects what the generating button gives for each form; at the end it must equal the whole
    // text of the panel.
    QString attendu;
    // Generates, then adds, from the same form values. A missing last line end is supplied,
    // because the script starts the next entry on a new line.
    const auto ajouter = [&](const char *onglet, QPushButton *generer) {
        attendu += cliquerEtLireCode(generer).texte;
        if (!attendu.endsWith(QLatin1Char('\n')))
            attendu += QLatin1Char('\n');
        // Named so that it lives until the lambda ends: a viewer opened by the click, or by the
        // events handled after it, is still counted.
        const Reponse compte = compterVisionneuses(visionneuses);
        cliquer(bouton(f, "boutonAjouterScript", onglet));
        traiterEvenementsEnAttente();
    };
    regler(f,
        { QStringLiteral("typeDessin=2"), QStringLiteral("ecranDessin=1"),
            QStringLiteral("xDessin=10"), QStringLiteral("largeurDessin=50") });
    ajouter("Graphique", champ<QPushButton>(f, "boutonGenererDessin"));
    // The spaces around the name reach the generating button and the panel alike, so both have to
    // treat them in the same way.
    regler(f,
        { QStringLiteral("nomCaneva= fond "), QStringLiteral("nomObjetCaneva=cadre"),
            QStringLiteral("typeCaneva=1"), QStringLiteral("hauteurCaneva=30") });
    ajouter("Graphique", champ<QPushButton>(f, "boutonGenererCaneva"));
    QVERIFY(
        cliquerEtChoisirFichier(champ<QPushButton>(f, "boutonChoixImage"), image).texte.isEmpty());
    regler(f, { QStringLiteral("nomObjetImage=logo"), QStringLiteral("xImage=64") });
    ajouter("Graphique", champ<QPushButton>(f, "boutonGenererImage"));
    cliquer(champ<QPushButton>(f, "boutonAjoutBoite"));
    // Makes the block a while, as the selected line shows further down; the condition comes from
    // the button clicked just before.
    regler(f, { QStringLiteral("typeBloc=1") });
    ajouter("Evenement", champ<QPushButton>(f, "boutonGenererEvenement"));

    QCOMPARE(visionneuses, 0);
    QCOMPARE(vue(f)->toPlainText(), attendu);
    QCOMPARE(vue(f, "Evenement")->toPlainText(), attendu);
    // The form keeps its values, the condition stays.
    QCOMPARE(champ<QLineEdit>(f, "nomObjetImage")->text(), QStringLiteral("logo"));
    // A viewer opens, so the block's condition is still there after the adding; without one the
    // form would be refused, as in ajoutRefuse.
    QCOMPARE(cliquerEtLireCode(champ<QPushButton>(f, "boutonGenererEvenement")).visionneuses, 1);
    // The entry added last is selected: the block.
    QVERIFY(ligneChoisie(vue(f)).startsWith(QStringLiteral("while Stylus.X > 0")));
    QCOMPARE(f.windowTitle(), QStringLiteral("Nouveau script[*] — Vorlune"));
    QVERIFY(f.isWindowModified());
    // Four pieces that are each right could still clash once joined, so the whole script is
    // compiled as one.
    LuaConsole lua;
    QString erreur;
    QVERIFY2(lua.compile(attendu, &erreur), qPrintable(erreur));
    QVERIFY(vue(f)->isReadOnly());
    // As in the viewer: where the platform follows no style hint, no face is fixed.
    if (!chasseFixe(QFontDatabase::systemFont(QFontDatabase::FixedFont)))
        QEXPECT_FAIL("", "this platform's font database matches no face to a style hint", Continue);
    // The expected failure set above holds for this one check. Should the check pass there after
    // all, QTest reports that as a failure too.
    QVERIFY(chasseFixe(vue(f)->font()));
}

void TestPanneauEdition::ajoutRefuse_data()
{
    // The settings bring one form into a state that cannot be added; the tab names the button to
    // click, and the last column is the message expected.
    QTest::addColumn<QStringList>("reglages");
    QTest::addColumn<QString>("onglet");
    QTest::addColumn<QString>("erreur");

    // A single canvas field is set, and the message expected is about the canvas: the field
    // touched is enough to tell the Graphique button which form is meant.
    QTest::newRow("canvas without names")
        << QStringList { QStringLiteral("xCaneva=4") } << QStringLiteral("Graphique")
        << erreurNomsCanevaManquants();
    QTest::newRow("canvas and object of one name")
        << QStringList { QStringLiteral("nomCaneva=a"), QStringLiteral("nomObjetCaneva=a") }
        << QStringLiteral("Graphique")
        << erreurVariablesLiees(QStringLiteral("a"), QStringLiteral("a"));
    // The generated drawing calls begin with screen, so a canvas of that name would take the place
    // of the console's own variable.
    QTest::newRow("canvas with a console name")
        << QStringList { QStringLiteral("nomCaneva=screen"), QStringLiteral("nomObjetCaneva=a") }
        << QStringLiteral("Graphique") << erreurNomConsole(QStringLiteral("screen"));
    QTest::newRow("picture never chosen") << QStringList { QStringLiteral("nomObjetImage=o") }
                                          << QStringLiteral("Graphique") << erreurImageManquante();
    QTest::newRow("block without a test") << QStringList { QStringLiteral("typeBloc=1") }
                                          << QStringLiteral("Evenement") << erreurConditionVide();
}

void TestPanneauEdition::ajoutRefuse()
{
    QFETCH(QStringList, reglages);
    QFETCH(QString, onglet);
    QFETCH(QString, erreur);

    Principale f;
    QVERIFY(montrer(f));
    regler(f, reglages);
    // Sorted here and after the click, so that the comparison depends on the fields' contents and
    // not on the order in which they are listed.
    QStringList avant = etatChamps(&f);
    avant.sort();
    const ErreurLue lue = cliquerEtLireErreur(bouton(f, "boutonAjouterScript", qPrintable(onglet)));
    COMPARER_ERREUR(lue, erreur);
    // The script is still empty, so its view must not have appeared.
    QVERIFY(!aLEcran(f, "vueScript", qPrintable(onglet)));
    QStringList apres = etatChamps(&f);
    apres.sort();
    QCOMPARE(apres, avant);
    // Not even "Nouveau script" may show: a refused entry begins no script.
    QCOMPARE(f.windowTitle(), QStringLiteral("Vorlune"));
}

void TestPanneauEdition::blocsImbriques()
{
    Principale f;
    QVERIFY(montrer(f));
    QPushButton *ajouterBloc = bouton(f, "boutonAjouterScript", "Evenement");
    QPushButton *ajouterForme = bouton(f, "boutonAjouterScript");
    // This condition stays in the form for both blocks, which is why the while further down tests
    // Keys.held.A as well.
    cliquer(champ<QPushButton>(f, "boutonAjoutTouche"));
    cliquer(ajouterBloc);
    regler(f, { QStringLiteral("xDessin=1") });
    // The block just added is selected, so the shape goes inside it. The shape is then selected in
    // turn, and the next entry goes beside it, still in the block.
    cliquer(ajouterForme);
    cliquer(ajouterForme);
    regler(f, { QStringLiteral("typeBloc=1") });
    // Added with a shape of the if selected, the while becomes that shape's neighbour and is
    // selected; the shape with x 2 then goes one level deeper.
    cliquer(ajouterBloc);
    regler(f, { QStringLiteral("xDessin=2") });
    cliquer(ajouterForme);
    // Escape on one tab clears the selection on the other as well. With nothing selected, the next
    // shape goes to the end of the script, outside both blocks.
    QTest::keyClick(vue(f, "Evenement"), Qt::Key_Escape);
    QCOMPARE(ligneChoisie(vue(f)), QString());
    regler(f, { QStringLiteral("xDessin=3") });
    cliquer(ajouterForme);

    const QString forme1
        = QStringLiteral("screen.drawLine(SCREEN_UP, 1, 0, 1, 0, Color.new(0, 0, 0))\n");
    const QString forme2
        = QStringLiteral("screen.drawLine(SCREEN_UP, 2, 0, 2, 0, Color.new(0, 0, 0))\n");
    const QString forme3
        = QStringLiteral("screen.drawLine(SCREEN_UP, 3, 0, 3, 0, Color.new(0, 0, 0))\n");
    // Four spaces for each level: the shapes with x 1 have four, the one with x 2 has eight, the
    // one with x 3 none.
    const QString attendu = QStringLiteral("if Keys.held.A then\n    ") + forme1
        + QStringLiteral("    ") + forme1 + QStringLiteral("    while Keys.held.A do\n        ")
        + forme2 + QStringLiteral("    end\nend\n") + forme3;
    QCOMPARE(vue(f)->toPlainText(), attendu);
    // The selected line is read without its line end, so the last character of the expected one is
    // cut off.
    QCOMPARE(ligneChoisie(vue(f)), forme3.chopped(1));
    LuaConsole lua;
    QString erreur;
    QVERIFY2(lua.compile(attendu, &erreur), qPrintable(erreur));
}

void TestPanneauEdition::editerAnnulerRetablir()
{
    Principale f;
    QVERIFY(montrer(f));
    QStringList lignes;
    for (int x = 1; x <= 3; ++x) {
        regler(f, { QStringLiteral("xDessin=%1").arg(x) });
        cliquer(bouton(f, "boutonAjouterScript"));
        lignes << QStringLiteral("screen.drawLine(SCREEN_UP, %1, 0, %1, 0, Color.new(0, 0, 0))")
                      .arg(x);
    }
    QPlainTextEdit *v = vue(f);
    // Builds the expected text from the numbers of the added lines, counted from 0: { 1, 0, 2 }
    // gives the lines with x 2, 1 and 3.
    const auto texte = [&](const QList<int> &ordre) {
        QString t;
        for (int i : ordre)
            t += lignes[i] + QLatin1Char('\n');
        return t;
    };
    QCOMPARE(v->toPlainText(), texte({ 0, 1, 2 }));
    // The entry added last is selected and stands at the bottom, so it has nowhere lower to go.
    QVERIFY(!bouton(f, "boutonDescendre")->isEnabled());

    cliquerLigne(v, 0);
    QCOMPARE(ligneChoisie(v), lignes[0]);
    QVERIFY(!bouton(f, "boutonMonter")->isEnabled());
    cliquer(bouton(f, "boutonDescendre"));
    QCOMPARE(v->toPlainText(), texte({ 1, 0, 2 }));
    QCOMPARE(ligneChoisie(v), lignes[0]);
    QTest::keyClick(v, Qt::Key_Down);
    QCOMPARE(ligneChoisie(v), lignes[2]);
    // The other tab, brought forward, shows the same script and works on the same entry.
    QVERIFY(montrerOngletDe(bouton(f, "boutonAjouterScript", "Evenement")).isEmpty());
    cliquer(bouton(f, "boutonMonter", "Evenement"));
    QCOMPARE(v->toPlainText(), texte({ 1, 2, 0 }));
    QTest::keyClick(v, Qt::Key_Up);
    QCOMPARE(ligneChoisie(v), lignes[1]);
    cliquer(bouton(f, "boutonRetirerScript"));
    QCOMPARE(v->toPlainText(), texte({ 2, 0 }));
    // The button is disabled after a removal, so a second click cannot take another entry along.
    QVERIFY(!bouton(f, "boutonRetirerScript")->isEnabled());

    // The script after each of the six changes, from empty: three additions, two moves, one
    // removal. Clicks and arrow keys that just select are not among them, so they must not take a
    // step of the history.
    const QList<QList<int>> etats { {}, { 0 }, { 0, 1 }, { 0, 1, 2 }, { 1, 0, 2 }, { 1, 2, 0 },
        { 2, 0 } };
    // The last state is on screen already, so the undoing starts from the one before it, index 5,
    // and ends with the empty script at index 0.
    for (int i = int(etats.size()) - 2; i >= 0; --i) {
        QTest::keyClick(v, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(v->toPlainText(), texte(etats[i]));
    }
    QCOMPARE(f.windowTitle(), QStringLiteral("Vorlune"));
    // One undo more than there were changes: it must do nothing.
    QTest::keyClick(v, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(v->toPlainText(), QString());
    for (int i = 1; i < int(etats.size()); ++i) {
        // The redoing goes through the other tab's view and is checked in the first one, since the
        // history is shared.
        QTest::keyClick(vue(f, "Evenement"), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(v->toPlainText(), texte(etats[i]));
    }
}

void TestPanneauEdition::copieEtDeuxOnglets()
{
    Principale f;
    QVERIFY(montrer(f));
    // The script is empty, and the panel does not show its copy button yet.
    QVERIFY(!aLEcran(f, "boutonCopierScript"));
    regler(f, { QStringLiteral("nomCaneva=c"), QStringLiteral("nomObjetCaneva=o") });
    cliquer(bouton(f, "boutonAjouterScript"));
    cliquer(champ<QPushButton>(f, "boutonAjoutStylet"));
    cliquer(bouton(f, "boutonAjouterScript", "Evenement"));
    const QString texte = vue(f)->toPlainText();
    QCOMPARE(vue(f, "Evenement")->toPlainText(), texte);
    // A block spans several lines; the one read as selected is the line that opens it.
    QCOMPARE(ligneChoisie(vue(f)), QStringLiteral("if Stylus.held then"));
    QCOMPARE(ligneChoisie(vue(f, "Evenement")), QStringLiteral("if Stylus.held then"));
    cliquer(bouton(f, "boutonCopierScript", "Evenement"));
    QCOMPARE(QApplication::clipboard()->text(), texte);
    QVERIFY(texte.startsWith(QStringLiteral("c = Canvas.new()\n")));
    // A block with nothing in it is written with two blank lines before its end.
    QVERIFY(texte.endsWith(QStringLiteral("if Stylus.held then\n\n\nend\n")));
}

namespace {

// The names of the shown widgets Tab stops at, in the window's Tab chain from the window
// round; the other tab's count as shown once it was brought forward.
QStringList chaineTabulation(const QWidget &fenetre)
{
    QStringList noms;
    // The chain is a ring, so the walk ends when it comes back to the window it started from.
    for (QWidget *w = fenetre.nextInFocusChain(); w && w != &fenetre; w = w->nextInFocusChain()) {
        // The policy is tested for the Tab bit, which StrongFocus contains as well. A widget with
        // a focus proxy hands its focus on, so it is no stop of its own.
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && !w->objectName().isEmpty()
            && w->isVisibleTo(&fenetre))
            noms << w->objectName();
    }
    return noms;
}

} // namespace

// Once the script shows, Tab goes through its view and its buttons, in the order they stand,
// to the pictures' folder, from where it came to "Ajouter au script" before: in both tabs.
void TestPanneauEdition::ordreTabulation()
{
    Principale f;
    QVERIFY(montrer(f));
    // Both tabs seen once, each page laid out.
    QVERIFY(montrerOngletDe(bouton(f, "boutonAjouterScript", "Evenement")).isEmpty());
    QVERIFY(montrerOngletDe(bouton(f, "boutonAjouterScript")).isEmpty());
    // The order before any entry, from which the expected one is built: the panel is empty and
    // shows its adding and opening buttons.
    const QStringList avant = chaineTabulation(f);
    cliquer(bouton(f, "boutonAjouterScript"));
    QVERIFY(vue(f)->isVisible());
    QVERIFY(montrerOngletDe(bouton(f, "boutonAjouterScript", "Evenement")).isEmpty());
    QVERIFY(vue(f, "Evenement")->isVisible());

    // For each tab, those two buttons are replaced by the full row of the panel's controls; the
    // stops around them must stay where they were.
    QStringList attendu = avant;
    for (const char *onglet : { "Graphique", "Evenement" }) {
        QStringList panneau;
        for (const char *nom : { "vueScript", "boutonAjouterScript", "boutonOuvrirScript",
                 "boutonMonter", "boutonDescendre", "boutonRetirerScript", "boutonCopierScript",
                 "boutonEnregistrerScript", "boutonEnregistrerSous", "boutonAjouterLua",
                 "dossierImages",
                 // The try's controls and the console's buttons, after the panel's own.
                 "boutonEssayer", "boutonRejouer", "boutonPause", "boutonImageSuivante",
                 "boutonArreter", "toucheEssaiA", "toucheEssaiB", "toucheEssaiX", "toucheEssaiY",
                 "toucheEssaiL", "toucheEssaiR", "toucheEssaiStart", "toucheEssaiSelect",
                 "toucheEssaiUp", "toucheEssaiDown", "toucheEssaiLeft", "toucheEssaiRight" }) {
            // The widgets bear the tab in their names: "vueScript" and "Graphique" give
            // "vueScriptGraphique".
            const QString complet = QLatin1String(nom) + QLatin1String(onglet);
            // The same test as in chaineTabulation, so that a control that does not take Tab is
            // missing from both lists.
            if (champ(f, complet)->focusPolicy() & Qt::TabFocus)
                panneau << complet;
        }
        const qsizetype ici
            = attendu.indexOf(QStringLiteral("boutonAjouterScript") + QLatin1String(onglet));
        // Checked before the list is read at this index: a name not found gives -1.
        QVERIFY(ici >= 0);
        // Makes sure that the two names removed next are the right ones.
        QCOMPARE(attendu.at(ici + 1), QStringLiteral("boutonOuvrirScript") + QLatin1String(onglet));
        attendu.remove(ici, 2);
        // Each name goes one place further than the one before, which keeps their order: with ici
        // at 5 they land at 5, 6, 7 and so on.
        for (qsizetype i = 0; i < panneau.size(); ++i)
            attendu.insert(ici + i, panneau.at(i));
    }
    QCOMPARE(chaineTabulation(f), attendu);

    // And the keys follow it.
    QWidget *dossierImages = champ(f, "dossierImagesGraphique");
    // The Evenement tab was shown last, and a field on a hidden page cannot take the focus.
    QVERIFY(montrerOngletDe(dossierImages).isEmpty());
    // Two Tabs must lead over "boutonAjouterLuaGraphique" to the folder, and two Backtabs the same
    // way back. The focused widget is asked for anew before the presses, as each one moves it.
    QVERIFY(focaliser(f, champ(f, "boutonEnregistrerSousGraphique")).isEmpty());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(
        QApplication::focusWidget()->objectName(), QStringLiteral("boutonAjouterLuaGraphique"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), dossierImages);
    QTest::keyClick(dossierImages, Qt::Key_Backtab);
    QCOMPARE(
        QApplication::focusWidget()->objectName(), QStringLiteral("boutonAjouterLuaGraphique"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(),
        QStringLiteral("boutonEnregistrerSousGraphique"));
}

void TestPanneauEdition::dossierConsole()
{
    Principale f;
    QVERIFY(montrer(f));
    QVERIFY(
        cliquerEtChoisirFichier(champ<QPushButton>(f, "boutonChoixImage"), image).texte.isEmpty());
    regler(f, { QStringLiteral("nomObjetImage=logo") });
    cliquer(bouton(f, "boutonAjouterScript"));
    // Without a console folder the script loads the picture by the full path chosen on this
    // machine.
    const QString choisi
        = QStringLiteral("logo = Image.load(\"") + image + QStringLiteral("\", VRAM)");
    QCOMPARE(vue(f)->document()->firstBlock().text(), choisi);
    auto *champGraphique = champ<QLineEdit>(f, "dossierImagesGraphique");
    QCOMPARE(champGraphique->text(), QString());
    champGraphique->setFocus();
    QTest::keyClicks(champGraphique, QStringLiteral("/sd/\""));
    // QTest's keys given as characters are meant for ASCII, so the é is sent with its key and its
    // text spelled out.
    QTest::sendKeyEvent(QTest::Click, champGraphique, Qt::Key_Eacute, QStringLiteral("é"), {});
    QTest::keyClick(champGraphique, '"');
    // The other tab shows the same folder once brought forward.
    QVERIFY(montrerOngletDe(bouton(f, "boutonAjouterScript", "Evenement")).isEmpty());
    // The field holds the folder as typed; the backslashes before the quotes appear in the Lua
    // text alone.
    QCOMPARE(champ<QLineEdit>(f, "dossierImagesEvenement")->text(), QStringLiteral("/sd/\"é\""));
    QVERIFY(montrerOngletDe(champGraphique).isEmpty());
    // The folder's line comes first and the picture's third. The folder replaces the chosen path
    // up to the file name, joined with a slash; the double quotes typed are escaped, while the
    // apostrophe in the name stays as it is.
    const QStringList lignes = vue(f)->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lignes.value(0),
        QStringLiteral("-- Dossier des images sur la console : \"/sd/\\\"é\\\"\""));
    QCOMPARE(lignes.value(2),
        QStringLiteral("logo = Image.load(\"/sd/\\\"é\\\"/l'été à Noël.png\", VRAM)"));
    // The viewer keeps the chosen path.
    QVERIFY(
        cliquerEtLireCode(champ<QPushButton>(f, "boutonGenererImage")).texte.startsWith(choisi));
    // One change however many keys: one undo takes the whole folder back.
    QTest::keyClick(vue(f), Qt::Key_Z, Qt::ControlModifier);
    // Seven keys were typed and one undo empties the field; the entry, a change of its own,
    // remains and shows its first path again.
    QCOMPARE(champGraphique->text(), QString());
    QCOMPARE(vue(f)->document()->firstBlock().text(), choisi);
}

VORLUNE_TEST_MAIN(TestPanneauEdition)
#include "tst_panneauedition.moc"
