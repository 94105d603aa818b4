/*
 * Drives the whole application window with synthetic mouse and key events and checks that the
 * script text, the form fields, the picture and the undo history stay in step. A test pastes a
 * script through the clipboard, selects an entry by its line in the text view or by a pixel of the
 * picture, then edits it through form fields, drags or keys. Expected text comes from writing out
 * a Script model, and the picture is compared with what Lua draws from the same text. The window
 * is new for each test row, while the temporary folder and its image are made once and shared.
 */
#include "app/principale.h"
#include "common/apercus.h"
#include "common/consoledessin.h"
#include "common/dialogues.h"
#include "common/hasard.h"
#include "common/panneaux.h"
#include "common/testmain.h"
#include "document/documentscript.h"
#include "lua/codecaneva.h"
#include "lua/codedessin.h"
#include "lua/termes.h"
#include "script/editionscript.h"
#include "script/exemplesscript.h"
#include "script/lecturescript.h"
#include "script/textescript.h"
#include "widgets/apercu.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QUndoStack>

namespace {

// A mouse event at a widget position, as the mouse sends it.
void souris(QWidget *w, QEvent::Type type, const QPointF &position, Qt::MouseButtons boutons)
{
    // A move has no button that caused it, so it names none; press and release name the left one.
    // `boutons` is the state after the event: none for a release, left for a move inside a drag.
    QMouseEvent evenement(type, position, w->mapToGlobal(position),
        type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, boutons, Qt::NoModifier);
    // Sent directly rather than posted, so the widget has handled the event when this returns and
    // the next line can check the result.
    QCoreApplication::sendEvent(w, &evenement);
}

// The centre of a console pixel on the graphics picture.
QPointF place(const Apercu &apercu, int ecran, const QPoint &pixel)
{
    // 0 is the top screen; another number gives the bottom one.
    const QRect zone = ecran == 0 ? apercu.zoneHaut() : apercu.zoneBas();
    // The scale is divided by the device pixel ratio because widget positions are in logical
    // units. With a scale of 4 and a ratio of 2 a console pixel is 2 units wide, and pixel (10,
    // 20) is aimed at (21, 41) from the zone's corner. The added half pixel keeps the point off
    // the border between two pixels.
    const qreal pas = apercu.echelle() / apercu.devicePixelRatioF();
    return QPointF(zone.topLeft()) + (QPointF(pixel) + QPointF(0.5, 0.5)) * pas;
}

// The pointer first arrives with no button down, as a real one does, so hover handling has run at
// that spot before the press.
void cliquerPixel(Apercu *apercu, int ecran, const QPoint &pixel)
{
    const QPointF p = place(*apercu, ecran, pixel);
    souris(apercu, QEvent::MouseMove, p, Qt::NoButton);
    souris(apercu, QEvent::MouseButtonPress, p, Qt::LeftButton);
    souris(apercu, QEvent::MouseButtonRelease, p, Qt::NoButton);
}

// Both ends are worked out before the press, so what the drag changes can't shift its target. The
// pointer passes through the halfway point, which gives the widget two moves with the button down
// before the release.
void glisserPixels(Apercu *apercu, int ecran, const QPoint &de, const QPoint &a)
{
    const QPointF p = place(*apercu, ecran, de);
    const QPointF q = place(*apercu, ecran, a);
    souris(apercu, QEvent::MouseMove, p, Qt::NoButton);
    souris(apercu, QEvent::MouseButtonPress, p, Qt::LeftButton);
    souris(apercu, QEvent::MouseMove, (p + q) / 2, Qt::LeftButton);
    souris(apercu, QEvent::MouseMove, q, Qt::LeftButton);
    souris(apercu, QEvent::MouseButtonRelease, q, Qt::NoButton);
}

// Looks for a spin box, then a combo box, then a line edit with that object name. A combo box
// gives its index, not its text, so "typeDessin=2" means the third choice.
QString valeur(const Principale &f, const char *nom)
{
    if (auto *s = f.findChild<QSpinBox *>(QLatin1String(nom)))
        return QString::number(s->value());
    if (auto *c = f.findChild<QComboBox *>(QLatin1String(nom)))
        return QString::number(c->currentIndex());
    if (auto *l = f.findChild<QLineEdit *>(QLatin1String(nom)))
        return l->text();
    // No such field: the "?" shows up as a mismatch in the compared lists instead of a null
    // pointer being followed.
    return QStringLiteral("?");
}

// "nom=valeur" for each field, as regler() takes them.
QStringList valeurs(const Principale &f, const QStringList &noms)
{
    QStringList lues;
    for (const QString &nom : noms)
        lues << nom + QLatin1Char('=') + valeur(f, qPrintable(nom));
    return lues;
}

} // namespace

// Qt Test calls the private slots by name: a slot ending in _data supplies the rows of the one
// without the suffix, and init() and cleanup() run around each row. A row can't depend on what an
// earlier one left in the window.
class TestEdition : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void choisirRemplit_data();
    void choisirRemplit();
    void modifier_data();
    void modifier();
    void refus();
    void choisirNeChangeRien();
    void dessusEtGestes();
    void touches();
    void collerDAilleurs();
    void saisieAnnuleeEtRetablie();

private:
    // The window with `script` pasted into it, nothing else done.
    void coller(const QString &texte);
    // Read from the view rather than from the document, so the tests check what is on screen.
    [[nodiscard]] QString texte() const { return vue(*f)->toPlainText(); }
    [[nodiscard]] Apercu *ecrans() const { return apercuDe(*f, "apercuGraphique"); }
    // Empty when no entry is selected; otherwise it tells which entry the form changes, or why a
    // value was not applied.
    [[nodiscard]] QString ligneEdition() const
    {
        return champ<QLabel>(*f, "ligneEditionGraphique")->text();
    }
    // The picture against Lua running the script's text, every body once.
    [[nodiscard]] QString differencePicture() const
    {
        // A new console for each call, so nothing drawn for an earlier comparison remains. The
        // result is empty when the pictures agree; otherwise it becomes the failure message of the
        // QCOMPARE around it.
        ConsoleDessin lua;
        return differenceAvecLua(lua, texteUneFois(lireScript(texte())), *ecrans());
    }

    // Deleted with its contents when the test object goes; holds the image and the script that
    // saisieAnnuleeEtRetablie() saves.
    QTemporaryDir dossier;
    QString image;
    // Owned here: made by init(), deleted by cleanup(), null in between.
    Principale *f = nullptr;
};

void TestEdition::initTestCase()
{
    QVERIFY(dossier.isValid());
    image = dossier.filePath(QStringLiteral("sapin.png"));
    // The size matters to the "picture" row: placed at (10, 150), 20 by 10 pixels reach the
    // clicked pixel (15, 155).
    QImage sapin(20, 10, QImage::Format_ARGB32);
    sapin.fill(qRgba(0, 255, 0, 255));
    QVERIFY(sapin.save(image));
}

void TestEdition::init()
{
    f = new Principale;
    QVERIFY(montrer(*f));
}

// Qt Test calls this after a failed check too, so a failing row doesn't leave its window to the
// next one.
void TestEdition::cleanup()
{
    f->setWindowModified(false);
    delete f;
    f = nullptr;
}

// Expects an empty script, since the view must then hold exactly the pasted text. It overwrites
// the clipboard, and the key goes to the picture, not to the text view.
void TestEdition::coller(const QString &lua)
{
    QGuiApplication::clipboard()->setText(lua);
    QTest::keyClick(ecrans(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(texte(), lua);
}

namespace {

// One entry of every kind, apart on the screens, a shape inside a block.
Script scriptTable(const QString &image)
{
    // The data rows rely on this order: 0 is the shape, 1 the canvas, 2 the picture, 3 the block,
    // and { 3, 0 } the line in its body. The frames don't overlap on either screen, so a clicked
    // pixel belongs to one entry.
    Script s;
    s.entrees.push_back(
        entreeForme(TypeForme::RectanglePlein, 1, { 10, 20, 30, 40 }, { 31, 0, 0 }));
    s.entrees.push_back(entreeCaneva(QStringLiteral("fond"), QStringLiteral("cadre"),
        TypeForme::RectangleVide, 0, { 100, 50, 40, 30 }, { 0, 16, 31 }));
    s.entrees.push_back(entreeImage(QStringLiteral("logo"), image, 0, 10, 150));
    // A negated key test joined by "or" to a stylus test. Two terms are needed so that
    // choisirRemplit() can take one away and still find a condition.
    Entree si = entreeBloc(QStringLiteral("if"),
        texteTerme(termeTouche(0, 2), true) + jonction(QStringLiteral("or"))
            + texteTerme(termeStylet(1), false));
    // A line's frame is its start and its extent: this one runs from (150, 100) to (200, 120).
    si.corps.push_back(entreeForme(TypeForme::Ligne, 1, { 150, 100, 50, 20 }, { 31, 31, 0 }));
    s.entrees.push_back(std::move(si));
    return s;
}

// The first line of the entry at `position`.
int ligneDe(const Script &script, const Emplacement &position)
{
    // Matches the whole path, so { 3 } finds the block's own first line and { 3, 0 } the line
    // inside it. Lines count from 0; -1 means no entry has that path.
    for (const PlageEntree &p : plagesEntrees(script)) {
        if (p.position == position)
            return p.premiere;
    }
    return -1;
}

} // namespace

// Needed for Emplacement to be a test data column and to be fetched back; it has to stand at
// global scope, before the first use.
Q_DECLARE_METATYPE(Emplacement)

void TestEdition::choisirRemplit_data()
{
    QTest::addColumn<Emplacement>("position");
    QTest::addColumn<int>("ecran");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QString>("onglet");
    QTest::addColumn<QStringList>("attendu");

    // The pixel is 10 in from the corner (10, 20) on both axes, well inside the filled rectangle.
    QTest::newRow("shape") << Emplacement { 0 } << 1 << QPoint(20, 30) << "ongletGraphique"
                           << QStringList { "typeDessin=2", "ecranDessin=1", "xDessin=10",
                                  "yDessin=20", "largeurDessin=30", "hauteurDessin=40" };
    // An empty rectangle is drawn along its edges alone, so the pixel is taken on the left side: x
    // = 100, with y = 60 between 50 and 80.
    QTest::newRow("canvas") << Emplacement { 1 } << 0 << QPoint(100, 60) << "ongletGraphique"
                            << QStringList { "nomCaneva=fond", "nomObjetCaneva=cadre",
                                   "typeCaneva=1", "ecranCaneva=0", "xCaneva=100", "yCaneva=50",
                                   "largeurCaneva=40", "hauteurCaneva=30" };
    QTest::newRow("picture") << Emplacement { 2 } << 0 << QPoint(15, 155) << "ongletGraphique"
                             << QStringList { "nomObjetImage=logo", "ecranImage=0", "xImage=10",
                                    "yImage=150" };
    // The line's halfway point is (175, 110); the pixel is taken right beside it.
    QTest::newRow("line in a block")
        << Emplacement { 3, 0 } << 1 << QPoint(175, 111) << "ongletGraphique"
        << QStringList { "typeDessin=0", "ecranDessin=1", "xDessin=150", "yDessin=100",
               "largeurDessin=50", "hauteurDessin=20" };
    // A block draws nothing of its own. Screen -1 says there is no pixel to click, so this row is
    // selected through the text view alone.
    QTest::newRow("block") << Emplacement { 3 } << -1 << QPoint() << "ongletEvenement"
                           << QStringList { "typeBloc=0" };
}

void TestEdition::choisirRemplit()
{
    QFETCH(Emplacement, position);
    QFETCH(int, ecran);
    QFETCH(QPoint, pixel);
    QFETCH(QString, onglet);
    QFETCH(QStringList, attendu);
    const Script script = scriptTable(image);
    coller(texteScript(script));
    const int ligne = ligneDe(script, position);
    QStringList noms;
    // Takes the field names out of the expected "name=value" pairs, so the values are read back in
    // the same order and both lists compare directly.
    for (const QString &a : attendu)
        noms << a.section(QLatin1Char('='), 0, 0);

    // The same entry is chosen twice, by its line and then by its pixel, and both ways must fill
    // the form alike.
    for (const bool parLaVue : { true, false }) {
        if (!parLaVue && ecran < 0)
            continue;
        // Drops the selection of the previous pass; otherwise the second pass could succeed on
        // what the first one left selected.
        QTest::keyClick(vue(*f), Qt::Key_Escape);
        if (parLaVue)
            cliquerLigne(vue(*f), ligne);
        else {
            amenerDevant(*f, "Graphique");
            cliquerPixel(ecrans(), ecran, pixel);
        }
        QCOMPARE(valeurs(*f, noms), attendu);
        // Choosing an entry also has to bring forward the window holding its form.
        QCOMPARE(f->findChild<QMdiArea *>()->activeSubWindow()->objectName(), onglet);
        QVERIFY2(ligneEdition().startsWith(QStringLiteral("Modifie l'entrée ")),
            qPrintable(ligneEdition()));
        QVERIFY(ligneEdition().endsWith(QStringLiteral(". Échap pour en préparer une nouvelle.")));
    }
    if (ecran < 0) {
        // The block's condition, term by term.
        QCOMPARE(champ<QLabel>(*f, "texteCondition")->text(), script.entrees[3].condition);
        // Taking a term away rewrites the selected block in the script: the stylus test goes with
        // its "or", and the negated key test stays.
        cliquer(champ<QPushButton>(*f, "boutonRetirerTest"));
        QCOMPARE(texte().count(QStringLiteral("if not Keys.newPress.A then")), 1);
        return;
    }
    // The last pass chose the entry on the picture, so the overlay must be on that entry's screen.
    QVERIFY(ecrans()->surimpression().ecran == ecran);
    // The picture is the script's, the form's part not drawn over it again.
    QCOMPARE(differencePicture(), QString());
}

void TestEdition::modifier_data()
{
    // Each row sets one field to a value other than the one in scriptTable(), such as x from 10 to
    // 60, since modifier() requires the text to change. The last column names the button of the
    // form that owns the field.
    QTest::addColumn<Emplacement>("position");
    QTest::addColumn<QStringList>("reglages");
    QTest::addColumn<QString>("generer");

    QTest::newRow("shape x") << Emplacement { 0 } << QStringList { "xDessin=60" }
                             << "boutonGenererDessin";
    QTest::newRow("shape kind") << Emplacement { 0 } << QStringList { "typeDessin=0" }
                                << "boutonGenererDessin";
    QTest::newRow("shape screen") << Emplacement { 0 } << QStringList { "ecranDessin=0" }
                                  << "boutonGenererDessin";
    QTest::newRow("canvas name") << Emplacement { 1 } << QStringList { "nomCaneva=decor" }
                                 << "boutonGenererCaneva";
    QTest::newRow("canvas height")
        << Emplacement { 1 } << QStringList { "hauteurCaneva=7" } << "boutonGenererCaneva";
    QTest::newRow("picture y") << Emplacement { 2 } << QStringList { "yImage=3" }
                               << "boutonGenererImage";
    QTest::newRow("picture name") << Emplacement { 2 } << QStringList { "nomObjetImage=arbre" }
                                  << "boutonGenererImage";
    QTest::newRow("line in a block")
        << Emplacement { 3, 0 } << QStringList { "largeurDessin=3" } << "boutonGenererDessin";
}

// Each kind of field changes exactly its entry, as "Générer" writes it; one Ctrl+Z gives the
// bytes back.
void TestEdition::modifier()
{
    QFETCH(Emplacement, position);
    QFETCH(QStringList, reglages);
    QFETCH(QString, generer);
    const Script script = scriptTable(image);
    coller(texteScript(script));
    cliquerLigne(vue(*f), ligneDe(script, position));
    // Taken after the selection, so the difference with `apres` comes from the field alone.
    const QString avant = texte();
    regler(*f, reglages);
    const QString apres = texte();
    QVERIFY(apres != avant);
    // The form still holds the new values, so its button gives the snippet they stand for. `apres`
    // was read before this click and owes nothing to it.
    const CodeLu code = cliquerEtLireCode(champ<QPushButton>(*f, generer));
    QCOMPARE(code.erreur, QString());
    // Only that entry changed, into the snippet of its form.
    const Script lu = lireScript(apres);
    // Will point into `lu`, which has to outlive it.
    const Entree *changee = nullptr;
    int differentes = 0;
    const std::vector<PlageEntree> plages = plagesEntrees(lu);
    const std::vector<PlageEntree> plagesAvant = plagesEntrees(script);
    // The entries are paired by index below, which needs as many in both scripts.
    QCOMPARE(plages.size(), plagesAvant.size());
    for (std::size_t i = 0; i < plages.size(); ++i) {
        const Entree *a = entreeA(script, plagesAvant[i].position);
        const Entree *b = entreeA(lu, plages[i].position);
        // A block carries its body: in the { 3, 0 } row it could differ along with its line and be
        // counted as a second change. The line has its own place in the list and is compared
        // there.
        if (b->sorte == Entree::Sorte::Bloc)
            continue;
        if (*a != *b) {
            ++differentes;
            changee = b;
        }
    }
    // Exactly one change also means `changee` was set, which the next line relies on.
    QCOMPARE(differentes, 1);
    QCOMPARE(codeEntree(*changee, QString()) + QLatin1Char('\n'), code.texte + QLatin1Char('\n'));
    QCOMPARE(differencePicture(), QString());
    QVERIFY(f->isWindowModified());
    QTest::keyClick(vue(*f), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(texte(), avant);
}

// A name the form refuses is not applied; the line says why.
void TestEdition::refus()
{
    coller(texteScript(scriptTable(image)));
    cliquerLigne(vue(*f), 1);
    const QString avant = texte();
    // Counts the dialogs opened while the field is set: a refused name is told in the edit line,
    // without a box to close.
    const int fenetres = dialoguesPendant([this]() { regler(*f, { "nomCaneva=screen" }); });
    QCOMPARE(fenetres, 0);
    QCOMPARE(texte(), avant);
    QVERIFY2(
        ligneEdition().contains(QStringLiteral("Non appliqué : ")), qPrintable(ligneEdition()));
    QVERIFY(ligneEdition().contains(QStringLiteral("screen")));
    // A refusal doesn't stick: the next valid name in the same field is applied and the message
    // goes.
    regler(*f, { "nomCaneva=ciel" });
    QVERIFY(texte().contains(QStringLiteral("ciel = Canvas.new")));
    QVERIFY(!ligneEdition().contains(QStringLiteral("Non appliqué")));
}

// Selecting each entry in turn, by the view and by the keys, changes nothing.
void TestEdition::choisirNeChangeRien()
{
    // Taken after the paste, so the title and the modified flag compared below are those of a
    // script already changed.
    coller(texteScript(scriptComplet()));
    const QString avant = texte();
    const QString titre = f->windowTitle();
    const bool modifie = f->isWindowModified();
    QPlainTextEdit *v = vue(*f);
    const int lignes = v->document()->blockCount();
    for (int ligne = 0; ligne < lignes; ++ligne)
        cliquerLigne(vue(*f), ligne);
    // The last click left the cursor at the end, so the Up key walks back through the final lines.
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(vue(*f), Qt::Key_Up);
    QCOMPARE(texte(), avant);
    QCOMPARE(f->windowTitle(), titre);
    QCOMPARE(f->isWindowModified(), modifie);
    // One undo takes the paste away: no step was added.
    QTest::keyClick(vue(*f), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(texte(), QString());
}

// Overlapping entries: the topmost is selected; a drag moves it, a handle resizes it, a press
// where nothing is drawn lets the form's drag run with nothing selected.
void TestEdition::dessusEtGestes()
{
    // The second rectangle lies inside the first and is drawn after it, hence on top. The
    // differing x, 10 and 50, tells which one the form was filled from.
    Script s;
    s.entrees.push_back(
        entreeForme(TypeForme::RectanglePlein, 1, { 10, 10, 100, 100 }, { 31, 0, 0 }));
    s.entrees.push_back(
        entreeForme(TypeForme::RectanglePlein, 1, { 50, 50, 20, 20 }, { 0, 31, 0 }));
    coller(texteScript(s));
    amenerDevant(*f, "Graphique");
    cliquerPixel(ecrans(), 1, { 55, 55 });
    QCOMPARE(valeur(*f, "xDessin"), QStringLiteral("50"));
    // Inside the large rectangle, outside the small one, which starts at 50.
    cliquerPixel(ecrans(), 1, { 20, 20 });
    QCOMPARE(valeur(*f, "xDessin"), QStringLiteral("10"));

    const QString avant = texte();
    // A move by (5, 3): the corners (10, 10) and (110, 110) become (15, 13) and (115, 113), the
    // size unchanged.
    glisserPixels(ecrans(), 1, { 20, 20 }, { 25, 23 });
    QVERIFY2(texte().contains(QStringLiteral("screen.drawFillRect(SCREEN_DOWN, 15, 13, 115, 113")),
        qPrintable(texte()));
    QCOMPARE(differencePicture(), QString());
    // Clamped to the screen.
    glisserPixels(ecrans(), 1, { 20, 20 }, { 250, 190 });
    QVERIFY2(texte().contains(QStringLiteral("drawFillRect(SCREEN_DOWN, 156, 92, 256, 192")),
        qPrintable(texte()));
    // Two undos for two drags: the moves within a drag add up to one step.
    QTest::keyClick(ecrans(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(ecrans(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(texte(), avant);

    // The bottom right handle of the green one.
    cliquerPixel(ecrans(), 1, { 55, 55 });
    glisserPixels(ecrans(), 1, { 70, 70 }, { 90, 80 });
    QVERIFY2(texte().contains(QStringLiteral("drawFillRect(SCREEN_DOWN, 50, 50, 90, 80")),
        qPrintable(texte()));
    QCOMPARE(differencePicture(), QString());

    // Where nothing is drawn: the form's fields, nothing selected, the script as it was.
    const QString script = texte();
    // Outside both rectangles. The drag fills the form for a new shape, x = 200, without writing
    // to the script.
    glisserPixels(ecrans(), 1, { 200, 150 }, { 210, 160 });
    QCOMPARE(texte(), script);
    QCOMPARE(ligneEdition(), QString());
    QCOMPARE(valeur(*f, "xDessin"), QStringLiteral("200"));
}

void TestEdition::touches()
{
    Script s;
    s.entrees.push_back(
        entreeForme(TypeForme::RectanglePlein, 1, { 10, 10, 20, 20 }, { 31, 0, 0 }));
    coller(texteScript(s));
    amenerDevant(*f, "Graphique");
    cliquerPixel(ecrans(), 1, { 15, 15 });
    const QString debut = texte();
    // An arrow moves by 1 pixel, with Shift by 8: from (10, 10) to (11, 10), then (11, 18).
    // Shift+Left then gives x = 3, and the far corner follows, 20 further on both axes.
    QTest::keyClick(ecrans(), Qt::Key_Right);
    QTest::keyClick(ecrans(), Qt::Key_Down, Qt::ShiftModifier);
    QVERIFY2(texte().contains(QStringLiteral("(SCREEN_DOWN, 11, 18, 31, 38")), qPrintable(texte()));
    QTest::keyClick(ecrans(), Qt::Key_Left, Qt::ShiftModifier);
    QVERIFY2(texte().contains(QStringLiteral("(SCREEN_DOWN, 3, 18, 23, 38")), qPrintable(texte()));
    QTest::keyClick(ecrans(), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(texte().count(QStringLiteral("drawFillRect")), 2);
    QTest::keyClick(ecrans(), Qt::Key_Delete);
    QCOMPARE(texte().count(QStringLiteral("drawFillRect")), 1);
    // Copy and paste: a round trip of the entry's text.
    cliquerPixel(ecrans(), 1, { 15, 25 });
    // With one entry left, its copied text is the whole script.
    QTest::keyClick(ecrans(), Qt::Key_C, Qt::ControlModifier);
    const QString copie = QGuiApplication::clipboard()->text();
    QCOMPARE(copie + copie, texte() + texte());
    QTest::keyClick(ecrans(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(texte(), copie + copie);
    // Cutting removes one of the two equal entries, which brings the script back to a single copy.
    QTest::keyClick(ecrans(), Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(texte(), copie);
    QTest::keyClick(ecrans(), Qt::Key_Escape);
    QCOMPARE(ligneEdition(), QString());
    // Seven steps since the paste: three moves, the duplicate, the deletion, the second paste and
    // the cut. Copying adds none. If fewer steps had been recorded, the undos would also take away
    // the first paste and the text would not match `debut`.
    for (int i = 0; i < 7; ++i)
        QTest::keyClick(ecrans(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(texte(), debut);
}

// Lua written elsewhere: every snippet the forms write becomes its entry, the rest text
// entries; a text Lua would refuse is not pasted.
void TestEdition::collerDAilleurs()
{
    const QString ailleurs = QStringLiteral("local n = 3\n")
        + codeDessin(TypeForme::Ligne, 0, { 1, 2, 3, 4 }, { 1, 2, 3 });
    coller(ailleurs);
    // One letter for each entry: the local declaration is kept as a text entry, the line snippet
    // becomes a shape.
    QCOMPARE(structure(lireScript(texte()).entrees), QStringLiteral("T F"));
    // Not valid Lua, as a name is missing after "local". Unlike a refused field, this opens one
    // dialog, and the script keeps its text.
    QGuiApplication::clipboard()->setText(QStringLiteral("local = 4\n"));
    const int boites
        = dialoguesPendant([&]() { QTest::keyClick(ecrans(), Qt::Key_V, Qt::ControlModifier); });
    QCOMPARE(boites, 1);
    QCOMPARE(texte(), ailleurs);
}

namespace {

// What the user sees of the script and its history, and where the history stands.
struct Vu {
    QString texte;
    QString titre;
    // The window's flag, kept apart from `propre`, the undo stack's own state, so that a
    // disagreement between them shows.
    bool modifie = false;
    // The undo stack's position, which goes down on undo and up on redo.
    int index = 0;
    bool propre = false;

    bool operator==(const Vu &autre) const
    {
        return texte == autre.texte && titre == autre.titre && modifie == autre.modifie
            && index == autre.index && propre == autre.propre;
    }
};

// QCOMPARE finds this through the argument's namespace, so it has to stay beside Vu; without it a
// failure would not print the two values. The caller frees the returned string.
char *toString(const Vu &v)
{
    // The script goes in last: a "%" and a digit in its text would otherwise be taken as a place
    // marker by a later arg().
    return QTest::toString(QStringLiteral("title %1, modified %2, index %3, clean %4, text:\n%5")
                               .arg(v.titre)
                               .arg(v.modifie)
                               .arg(v.index)
                               .arg(v.propre)
                               .arg(v.texte));
}

} // namespace

// Typing in two fields of an entry deep in a block's body, the first field typed in twice, then
// each step undone and redone: every step gives back the exact bytes, the picture Lua draws of
// them, the title's "*" and the history's place and saved state.
void TestEdition::saisieAnnuleeEtRetablie()
{
    Script s;
    s.entrees.push_back(entreeForme(TypeForme::RectanglePlein, 1, { 5, 5, 20, 20 }, { 0, 0, 31 }));
    Entree si = entreeBloc(QStringLiteral("if"), texteTerme(termeTouche(0, 2), true));
    // Built from the inside out: a body is filled before its block is moved into the parent, since
    // the local is not to be used after the move.
    Entree tantQue = entreeBloc(QStringLiteral("while"), texteTerme(termeStylet(0), false));
    tantQue.corps.push_back(
        entreeForme(TypeForme::RectanglePlein, 1, { 10, 20, 30, 40 }, { 31, 0, 0 }));
    // Over it, and after the block a line across both.
    tantQue.corps.push_back(
        entreeForme(TypeForme::RectangleVide, 1, { 12, 22, 30, 40 }, { 0, 31, 0 }));
    si.corps.push_back(std::move(tantQue));
    s.entrees.push_back(std::move(si));
    s.entrees.push_back(entreeForme(TypeForme::Ligne, 1, { 0, 0, 100, 100 }, { 31, 31, 0 }));
    coller(texteScript(s));
    DocumentScript *document = nullptr;
    // Searches by C++ type among the window's descendants, so it depends on no object name.
    for (QObject *o : f->findChildren<QObject *>()) {
        if (auto *d = dynamic_cast<DocumentScript *>(o))
            document = d;
    }
    QVERIFY(document);
    const QString chemin = dossier.filePath(QStringLiteral("saisie.lua"));
    // An empty result means it was saved. Saving makes this the clean state that the undos below
    // must come back to.
    QCOMPARE(document->enregistrer(chemin), QString());
    // Captures by reference, so each call reads the present state.
    const auto vu = [&]() {
        return Vu { texte(), f->windowTitle(), f->isWindowModified(), document->pile()->index(),
            document->pile()->isClean() };
    };
    const Vu enregistre = vu();
    QVERIFY(!enregistre.modifie);

    // A path from the outside in: entry 1 is the "if", its first entry the "while", and that one's
    // first entry the red rectangle.
    const Emplacement position { 1, 0, 0 };
    cliquerLigne(vue(*f), ligneDe(s, position));
    // Choosing the entry must change neither the text nor the history.
    QCOMPARE(vu(), enregistre);
    auto *x = champ<QSpinBox>(*f, "xDessin");
    auto *y = champ<QSpinBox>(*f, "yDessin");
    QCOMPARE(x->value(), 10);
    QCOMPARE(focaliser(*f, x), QString());
    // With the old 10 selected, the first digit replaces it: the field reads 4, then 42.
    x->selectAll();
    QTest::keyClicks(x, QStringLiteral("4"));
    QCOMPARE(x->value(), 4);
    // Kept to show that the first digit already made the step and that the second one joined it:
    // both snapshots have the same index.
    const Vu premiereTouche = vu();
    QTest::keyClicks(x, QStringLiteral("2"));
    Script attendu = s;
    // The expected text comes from changing the model and writing it out again, so the bytes of
    // the other entries are compared too.
    attendu.entrees[1].corps[0].corps[0].cadre.x = 42;
    // Typed in one field: one step.
    const Vu x42 = vu();
    QCOMPARE(x42.texte, texteScript(attendu));
    QCOMPARE(x42.index, enregistre.index + 1);
    QCOMPARE(premiereTouche.index, x42.index);
    QVERIFY(x42.modifie && !x42.propre);
    QCOMPARE(differencePicture(), QString());
    // Another field: a step of its own.
    QCOMPARE(focaliser(*f, y), QString());
    y->selectAll();
    QTest::keyClicks(y, QStringLiteral("7"));
    attendu.entrees[1].corps[0].corps[0].cadre.y = 7;
    const Vu y7 = vu();
    QCOMPARE(y7.texte, texteScript(attendu));
    QCOMPARE(y7.index, enregistre.index + 2);
    QCOMPARE(differencePicture(), QString());

    // A second round shows that undo and redo leave the steps themselves intact.
    for (int tour = 0; tour < 2; ++tour) {
        const Contexte contexte(tour == 0 ? "first round" : "second round");
        QTest::keyClick(vue(*f), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(vu(), x42);
        QCOMPARE(differencePicture(), QString());
        QTest::keyClick(vue(*f), Qt::Key_Z, Qt::ControlModifier);
        // Being equal to the saved snapshot includes the clean state and the title without its
        // mark.
        QCOMPARE(vu(), enregistre);
        QCOMPARE(differencePicture(), QString());
        // Read back from disk: the clean state must mean that the document and the saved file hold
        // the same bytes.
        QFile fichier(chemin);
        QVERIFY(fichier.open(QIODevice::ReadOnly));
        QCOMPARE(fichier.readAll(), document->texte().toUtf8());
        QTest::keyClick(vue(*f), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(vu(), x42);
        QCOMPARE(differencePicture(), QString());
        QTest::keyClick(vue(*f), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(vu(), y7);
        QCOMPARE(differencePicture(), QString());
    }
    // The entry stays in its block, selected.
    QCOMPARE(document->selection(), position);
}

// The class with Q_OBJECT is declared in a .cpp, so its meta-object code is included below, once
// the class is complete.
VORLUNE_TEST_MAIN(TestEdition)
#include "tst_edition.moc"
