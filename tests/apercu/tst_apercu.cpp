/*
 * Drives the main window through its fields, buttons and dialogs and checks that the two screen
 * pictures, their captions and their descriptions keep up with it. Each test builds and shows its
 * own window, so no field value passes from one test to the next; the test object shares just a
 * temporary folder and two pictures, written before the tests run. The expected picture mostly
 * comes from the window itself: the snippet a button generates, or the condition text it builds,
 * is compared with the pixels shown. The remaining tests check layout, scale, scrolling and fixed
 * strings.
 */
#include "app/principale.h"
#include "common/apercus.h"
#include "common/dialogues.h"
#include "common/testmain.h"
#include "dessin/dessin.h"
#include "dessin/zonestylet.h"
#include "widgets/apercu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

// Types a value into a spin box from the keyboard, as a user does.
QString taper(QSpinBox *champ_, int valeur)
{
    // Select-all comes first because the digits must replace the old number: without it, typing 10
    // over 0 would add to the text already there. The value is read back afterwards, so a number
    // the field refuses or limits is reported with the field's name instead of spoiling a later
    // comparison.
    champ_->setFocus(Qt::TabFocusReason);
    QTest::keyClick(champ_, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(champ_, QString::number(valeur));
    return ecart(qPrintable(champ_->objectName()), champ_->value(), valeur);
}

// Picks a combo box item from the keyboard.
void choisir(QComboBox *liste, int index)
{
    // The item is reached one key at a time, so each item passed on the way becomes current and is
    // announced by the list. The index must belong to an existing item, since the loops end only
    // when the list reaches it.
    liste->setFocus(Qt::TabFocusReason);
    while (liste->currentIndex() < index)
        QTest::keyClick(liste, Qt::Key_Down);
    while (liste->currentIndex() > index)
        QTest::keyClick(liste, Qt::Key_Up);
}

QString legende(const Principale &fenetre)
{
    return texteDe(fenetre, "legendeApercu")->text();
}

// The focus chain of the window, from the window itself.
QList<QWidget *> chaineFocus(QWidget *fenetre)
{
    // Qt's focus chain is a ring, so the walk ends when it comes back to the window, which is
    // itself left out. The chain also holds widgets that Tab skips; callers have to filter on the
    // focus policy.
    QList<QWidget *> chaine;
    for (QWidget *w = fenetre->nextInFocusChain(); w != fenetre; w = w->nextInFocusChain())
        chaine << w;
    return chaine;
}

// The fields a group holds itself, not through a group inside it.
QList<QWidget *> champsDuGroupe(const QGroupBox *groupe)
{
    QList<QWidget *> champs;
    // findChildren goes down through nested groups too. Climbing from each widget to its nearest
    // group box tells whose field it is, so a field of an inner group is not counted again for the
    // outer one. Unnamed widgets are dropped because the test rows find their field by object
    // name.
    for (QWidget *w : groupe->findChildren<QWidget *>()) {
        QWidget *parent = w->parentWidget();
        while (parent && !qobject_cast<QGroupBox *>(parent))
            parent = parent->parentWidget();
        if (parent != groupe || w->objectName().isEmpty())
            continue;
        // The editor inside a spin box is the spin box's.
        const bool editeurInterne = qobject_cast<QAbstractSpinBox *>(w->parentWidget())
            || qobject_cast<QComboBox *>(w->parentWidget());
        // The name check is not enough to drop a spin box's inner editor, since Qt gives that
        // editor a name of its own, hence the separate test on its parent.
        if (qobject_cast<QSpinBox *>(w) || qobject_cast<QComboBox *>(w)
            || (qobject_cast<QLineEdit *>(w) && !editeurInterne) || qobject_cast<QCheckBox *>(w))
            champs << w;
    }
    return champs;
}

// Changes a field as a user may: one step, the next item, a letter more, the other state.
void changer(QWidget *champ_)
{
    // A spin box at its maximum goes to 0 and a list on its last item wraps to the first, so with
    // 3 items index 2 becomes 0. The values are set by code, with no key and no focus change:
    // signals Qt keeps for user input, such as textEdited or activated, are not sent, and the
    // picture has to follow the plain change signals.
    if (auto *nombre = qobject_cast<QSpinBox *>(champ_))
        nombre->setValue(nombre->value() < nombre->maximum() ? nombre->value() + 1 : 0);
    else if (auto *liste = qobject_cast<QComboBox *>(champ_))
        liste->setCurrentIndex((liste->currentIndex() + 1) % liste->count());
    else if (auto *ligne = qobject_cast<QLineEdit *>(champ_))
        ligne->setText(ligne->text() + QLatin1Char('a'));
    else if (auto *case_ = qobject_cast<QCheckBox *>(champ_))
        case_->toggle();
}

// Everything a picture column shows: its caption, the screens and their description.
QString vueDe(const Principale &fenetre, bool graphique)
{
    // The screens are reduced to a hash of their bytes, so the whole state fits in one string that
    // can be compared with == and printed when a test fails. The caption is part of it: a change
    // of form counts as a change even when both forms draw the same pixels.
    const Apercu *apercu = apercuDe(fenetre, graphique ? "apercuGraphique" : "apercuEvenement");
    const auto empreinte = [](const QImage &image) {
        return QString::number(qHashBits(image.constBits(), std::size_t(image.sizeInBytes())), 16);
    };
    return texteDe(fenetre, graphique ? "legendeApercu" : "legendeZone")->text() + QLatin1Char('|')
        + apercu->accessibleDescription() + QLatin1Char('|') + empreinte(apercu->ecrans().haut)
        + QLatin1Char('|') + empreinte(apercu->ecrans().bas);
}

} // namespace

// Qt Test runs initTestCase first, then the other slots in the order declared here, and calls a
// slot whose name ends in _data to fill the rows of the test of the same name.
class TestApercu : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void disposition();
    void echelleEntiere_data();
    void echelleEntiere();
    void champsSuivis();
    void chaqueChampSuivi_data();
    void chaqueChampSuivi();
    void formeSuivieAuFocus();
    void image();
    void imageChangee_data();
    void imageChangee();
    void zoneStylet();
    void scriptSousLaZone();
    void descriptionAccessible();
    void toutAtteignable();

private:
    // Deleted with its contents when the test object goes, so the picture paths stay valid for all
    // the tests.
    QTemporaryDir dossier;
    // 300 × 250, larger than a 256 × 192 screen in both directions.
    QString grande;
    // 16 × 12, the top left corner of the large one; it fits on a screen unless it is placed near
    // an edge.
    QString petite;
};

// Writes the pictures the other tests choose in the file dialog. A failure here stops the run, as
// Qt Test executes no test after a failed initTestCase.
void TestApercu::initTestCase()
{
    QVERIFY(dossier.isValid());
    QImage image(300, 250, QImage::Format_RGB32);
    // The colour depends on the position, so a picture drawn shifted or cropped on the wrong side
    // shows. At (255, 191) the blue is 446 % 256 = 190, which gives the (255, 191, 190) that
    // image() looks for. PNG keeps these values exactly.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    }
    grande = dossier.filePath(QStringLiteral("grande.png"));
    QVERIFY(image.save(grande));
    petite = dossier.filePath(QStringLiteral("petite.png"));
    QVERIFY(image.copy(0, 0, 16, 12).save(petite));
}

// Checks a window nobody has touched: empty screens, the first captions, the place of each page
// beside its picture column, and the Tab order of the event page.
void TestApercu::disposition()
{
    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));

    for (const char *nom : { "apercuGraphique", "apercuEvenement" }) {
        Apercu *apercu = apercuDe(fenetre, nom);
        QVERIFY2(apercu, nom);
        QCOMPARE(apercu->focusPolicy(), Qt::NoFocus);
        QVERIFY(!apercu->accessibleName().isEmpty());
        QVERIFY(!apercu->accessibleDescription().isEmpty());
        QVERIFY(ecransVides(*apercu));
    }
    // The graphics tab shows both screens, the event tab the bottom one alone, so its upper area
    // has to be an invalid rectangle.
    QVERIFY(apercuDe(fenetre, "apercuGraphique")->zoneHaut().isValid());
    QVERIFY(!apercuDe(fenetre, "apercuEvenement")->zoneHaut().isValid());
    QCOMPARE(legende(fenetre), QStringLiteral("Formulaire montré : dessin classique"));
    QCOMPARE(texteDe(fenetre, "texteCondition")->text(), QStringLiteral("aucun test"));

    // Each page, whole, at the left of its column.
    const struct {
        const char *onglet;
        const char *page;
        const char *colonne;
    } onglets[] = {
        { "ongletGraphique", "pageGraphique", "colonneGraphique" },
        { "ongletEvenement", "pageEvenement", "colonneEvenement" },
    };
    for (const auto &o : onglets) {
        auto *sousFenetre = champ<QMdiSubWindow>(fenetre, o.onglet);
        // A page is laid out and visible once its tab is in front, which may take a turn of the
        // event loop; hence the wait on the column below.
        fenetre.findChild<QMdiArea *>()->setActiveSubWindow(sousFenetre);
        auto *page = champ<QWidget>(fenetre, o.page);
        auto *colonne = champ<QWidget>(fenetre, o.colonne);
        QTRY_VERIFY(colonne->isVisible());
        // Both widgets must have the same parent, because geometry() is relative to the parent and
        // the left-right comparison below would mean nothing otherwise.
        QCOMPARE(page->parentWidget(), sousFenetre->widget());
        QCOMPARE(colonne->parentWidget(), sousFenetre->widget());
        QVERIFY(page->geometry().right() < colonne->geometry().left());
    }

    // The two buttons come after every control of the event page in the Tab order.
    const QList<QWidget *> chaine = chaineFocus(&fenetre);
    auto *page = champ<QWidget>(fenetre, "pageEvenement");
    const qsizetype retirer = chaine.indexOf(bouton(fenetre, "boutonRetirerTest"));
    const qsizetype effacer = chaine.indexOf(bouton(fenetre, "boutonEffacerCondition"));
    // indexOf gives -1 for a widget that is not in the chain. Checking the first button against 0
    // and the second against the first rules that out for both.
    QVERIFY(retirer >= 0 && retirer < effacer);
    for (QWidget *w : page->findChildren<QWidget *>()) {
        // Widgets that Tab does not stop on, and those that hand their focus to a proxy, have no
        // place of their own in the order. The two buttons have to lie outside the page, as no
        // control of the page may equal or follow the first one.
        if (w->focusPolicy() & Qt::TabFocus && !w->focusProxy())
            QVERIFY2(chaine.indexOf(w) < retirer, qPrintable(w->objectName()));
    }
}

// A small window and two large ones. From 2400 wide on, the test also demands a scale of at least
// 2.
void TestApercu::echelleEntiere_data()
{
    QTest::addColumn<QSize>("taille");

    QTest::newRow("1366 x 768") << QSize(1366, 768);
    QTest::newRow("2400 x 1800") << QSize(2400, 1800);
    QTest::newRow("3600 x 2400") << QSize(3600, 2400);
}

// The scale must be the largest whole number that fits the widget, and every sampled console pixel
// must appear as a flat square of that size.
void TestApercu::echelleEntiere()
{
    QFETCH(QSize, taille);

    Principale fenetre;
    // In a maximised or full-screen state the window would not take the size asked for, so that
    // state is cleared before resizing.
    fenetre.setWindowState(Qt::WindowNoState);
    fenetre.resize(taille);
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QTRY_COMPARE(fenetre.size(), taille);
    // Delivers the pending layout events, so that the areas read further down belong to the final
    // size.
    QCoreApplication::sendPostedEvents();
    // A coloured line is drawn so that the pixel comparison at the end has more than black to look
    // at.
    VERIFIER_SANS_ECART(taper(champ<QSpinBox>(fenetre, "xDessin"), 3));
    VERIFIER_SANS_ECART(taper(champ<QSpinBox>(fenetre, "yDessin"), 2));
    VERIFIER_SANS_ECART(taper(champ<QSpinBox>(fenetre, "largeurDessin"), 250));
    VERIFIER_SANS_ECART(taper(champ<QSpinBox>(fenetre, "hauteurDessin"), 100));
    QVERIFY(cliquerEtChoisirCouleur(bouton(fenetre, "boutonCouleurDessin"), QColor(0, 200, 255))
                .isValid());

    Apercu *apercu = apercuDe(fenetre, "apercuGraphique");
    const int e = apercu->echelle();
    QVERIFY(e >= 1);
    const QRect haut = apercu->zoneHaut();
    const QRect bas = apercu->zoneBas();
    QCOMPARE(haut.size(), QSize(256 * e, 192 * e));
    QCOMPARE(bas.size(), haut.size());
    // QRect::bottom() is the last row inside the rectangle, so bottom() + 1 is the first row under
    // it. Requiring more than that leaves at least one row between the screens.
    QVERIFY2(bas.top() > haut.bottom() + 1, "no gap between the screens");
    QCOMPARE(bas.left(), haut.left());
    QVERIFY(apercu->rect().contains(haut) && apercu->rect().contains(bas));
    // The next scale up would not fit.
    const int hauteurs = bas.bottom() - haut.top() + 1 - 2 * 192 * e;
    // hauteurs is the gap between the screens, got by taking both screen heights from the full
    // span. At e = 1, scale 2 would need 512 px of width, or 768 px plus the gap and the top
    // margin in height; one of the two must exceed the widget.
    QVERIFY(256 * (e + 1) > apercu->width()
        || 2 * 192 * (e + 1) + hauteurs + haut.top() > apercu->height());
    if (taille.width() >= 2400)
        QVERIFY2(e >= 2, "a large window still shows the screens at scale 1");

    // Crisp pixels: each console pixel is an e × e block of its own colour.
    const QImage vue = apercu->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = vue.devicePixelRatio();
    // The positions below are widget coordinates used directly as image coordinates, which holds
    // only when one logical pixel is one image pixel.
    QCOMPARE(ratio, 1.0);
    for (const auto &[zone, ecran] :
        { std::pair { haut, &apercu->ecrans().haut }, std::pair { bas, &apercu->ecrans().bas } }) {
        // Steps of 7 and 5 take 28 rows and 52 columns per screen, which keeps the loop short
        // while still reaching the last column, 255.
        for (int y = 0; y < 192; y += 7) {
            for (int x = 0; x < 256; x += 5) {
                // The two opposite corners of the block are read, since smoothing or a shift by
                // one pixel shows there first. At e = 3, console pixel (5, 7) covers offsets (15,
                // 21) to (17, 23). At e = 1 both corners are the same pixel.
                for (const QPoint d : { QPoint(0, 0), QPoint(e - 1, e - 1) }) {
                    const QPoint p = zone.topLeft() + QPoint(x * e, y * e) + d;
                    if (vue.pixel(p) != ecran->pixel(x, y))
                        QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) shown as %3 at (%4, %5)")
                                             .arg(x)
                                             .arg(y)
                                             .arg(ecran->pixel(x, y), 8, 16)
                                             .arg(p.x())
                                             .arg(p.y())));
                }
            }
        }
    }
}

// Edits the shape form field by field and, after most steps, asks for its snippet and compares it
// with the picture.
void TestApercu::champsSuivis()
{
    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    const Apercu *apercu = apercuDe(fenetre, "apercuGraphique");
    QPushButton *generer = bouton(fenetre, "boutonGenererDessin");
    // Gives an empty string when the picture agrees with the snippet, and otherwise a text that
    // says what differs. Anything but exactly one viewer counts as a failure, so a button that
    // shows nothing cannot pass for an agreement.
    const auto accord = [&]() {
        const CodeLu lu = cliquerEtLireCode(generer);
        return lu.visionneuses == 1 ? differenceAvecLua(lu.texte, *apercu)
                                    : QStringLiteral("no viewer");
    };

    // The default line is black on black; a colour shows it.
    QCOMPARE(accord(), QString());
    QCOMPARE(cliquerEtChoisirCouleur(bouton(fenetre, "boutonCouleurDessin"), QColor(255, 0, 0)),
        QColor(Qt::white));
    QVERIFY(!ecransVides(*apercu));
    QCOMPARE(apercu->ecrans().haut.pixel(0, 0), qRgb(255, 0, 0));
    QCOMPARE(accord(), QString());

    // A QImage copy keeps its pixels when the widget redraws, so it can serve as the state before
    // the change.
    QImage avant = apercu->ecrans().haut;
    VERIFIER_SANS_ECART(taper(champ<QSpinBox>(fenetre, "xDessin"), 10));
    QVERIFY(apercu->ecrans().haut != avant);
    QCOMPARE(accord(), QString());
    VERIFIER_SANS_ECART(taper(champ<QSpinBox>(fenetre, "yDessin"), 20));
    VERIFIER_SANS_ECART(taper(champ<QSpinBox>(fenetre, "largeurDessin"), 50));
    avant = apercu->ecrans().haut;
    // One step of the arrow key is enough.
    QTest::keyClick(champ<QSpinBox>(fenetre, "hauteurDessin"), Qt::Key_Up);
    QVERIFY(apercu->ecrans().haut != avant);
    VERIFIER_SANS_ECART(taper(champ<QSpinBox>(fenetre, "hauteurDessin"), 30));
    QCOMPARE(accord(), QString());

    choisir(champ<QComboBox>(fenetre, "typeDessin"), 2);
    QCOMPARE(accord(), QString());
    avant = apercu->ecrans().haut;
    choisir(champ<QComboBox>(fenetre, "ecranDessin"), 1);
    // Changing the screen must move the drawing, not repeat it: the top goes black and the bottom
    // becomes exactly what the top was.
    QCOMPARE(apercu->ecrans().haut, ecranNoir());
    QCOMPARE(apercu->ecrans().bas, avant);
    QCOMPARE(accord(), QString());

    // A cancelled dialog keeps the colour, in the snippet and in the picture.
    QVERIFY(
        cliquerEtChoisirCouleur(bouton(fenetre, "boutonCouleurDessin"), std::nullopt).isValid());
    QCOMPARE(apercu->ecrans().bas, avant);
    QVERIFY(cliquerEtChoisirCouleur(bouton(fenetre, "boutonCouleurDessin"), QColor(0, 128, 255))
                .isValid());
    // (30, 30) lies inside the rectangle from (10, 20) to (60, 50). The console keeps five bits a
    // channel, so (0, 128, 255) becomes (0, 128 / 8, 255 / 8) = (0, 16, 31).
    QCOMPARE(apercu->ecrans().bas.pixel(30, 30), couleurConsole(0, 16, 31));
    QCOMPARE(accord(), QString());

    // What "Générer" shows is unchanged by the picture.
    const CodeLu lu = cliquerEtLireCode(generer);
    // The form holds a width and a height, the snippet a second corner: 10 + 50 = 60 and 20 + 30 =
    // 50.
    QCOMPARE(lu.texte,
        QStringLiteral("screen.drawFillRect(SCREEN_DOWN, 10, 20, 60, 50, Color.new(0, 16, 31))\n"));
}

// The window built here serves to list the fields and is gone before the rows run. The rows
// therefore carry names and titles, never pointers, and the test finds the field again in its own
// window.
void TestApercu::chaqueChampSuivi_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("groupe");
    QTest::addColumn<QString>("autre");
    QTest::addColumn<bool>("graphique");
    QTest::addColumn<bool>("suivi");

    // Found by walking each page's groups: a field added to a form gets its row.
    Principale fenetre;
    for (const bool graphique : { true, false }) {
        const auto groupes = champ(
            fenetre, graphique ? QStringLiteral("pageGraphique") : QStringLiteral("pageEvenement"))
                                 ->findChildren<QGroupBox *>();
        // Every form is followed; of the event page, only the two stylus tests with an area.
        const auto suivi = [graphique](const QGroupBox *g) {
            // The groups are recognised by their displayed title, so changing a title on the event
            // page means changing it here too, or its fields will be expected to leave the picture
            // alone.
            return graphique || g->title() == QLatin1String("Stylus.x/Stylus.y")
                || g->title() == QLatin1String("clique dedans");
        };
        for (const QGroupBox *groupe : groupes) {
            // A field of another followed group, changed first so that the change shows.
            QString autre;
            // The first followed group other than the field's own supplies its first field. On the
            // event page this makes the two stylus tests with an area serve as each other's
            // starting point.
            for (const QGroupBox *g : groupes) {
                if (autre.isEmpty() && g != groupe && suivi(g) && !champsDuGroupe(g).isEmpty())
                    autre = champsDuGroupe(g).constFirst()->objectName();
            }
            for (const QWidget *w : champsDuGroupe(groupe))
                QTest::newRow(qPrintable(w->objectName()))
                    << w->objectName() << groupe->title() << autre << graphique << suivi(groupe);
        }
    }
}

// Every field of a form or of a stylus test with an area brings its picture up to date and
// names its group; the other fields leave the touch screen as it was.
void TestApercu::chaqueChampSuivi()
{
    QFETCH(QString, nom);
    QFETCH(QString, groupe);
    QFETCH(QString, autre);
    QFETCH(bool, graphique);
    QFETCH(bool, suivi);

    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    // Brings another form forward first. The caption then names that form, so the field under test
    // has to switch the caption at the least, even if its own value draws nothing.
    changer(champ(fenetre, autre));
    const QString avant = vueDe(fenetre, graphique);
    changer(champ(fenetre, nom));
    const QString apres = vueDe(fenetre, graphique);
    // A field that is not followed must leave all of it alone: caption, description and both
    // screens.
    if (!suivi) {
        QCOMPARE(apres, avant);
        return;
    }
    QVERIFY2(apres != avant, qPrintable(apres));
    QCOMPARE(texteDe(fenetre, graphique ? "legendeApercu" : "legendeZone")->text(),
        (graphique ? QStringLiteral("Formulaire montré : ")
                   : QStringLiteral("Test du stylet montré : "))
            + groupe);
}

// The form shown is the one last edited or last given the focus, and each form keeps its values
// while another is shown.
void TestApercu::formeSuivieAuFocus()
{
    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    const Apercu *apercu = apercuDe(fenetre, "apercuGraphique");
    QCOMPARE(legende(fenetre), QStringLiteral("Formulaire montré : dessin classique"));

    // A canvas filled in, then the focus back on the shape form, then on the canvas form.
    champ<QLineEdit>(fenetre, "nomCaneva")->setText(QStringLiteral("fond"));
    champ<QLineEdit>(fenetre, "nomObjetCaneva")->setText(QStringLiteral("cadre"));
    QCOMPARE(legende(fenetre), QStringLiteral("Formulaire montré : Caneva"));
    VERIFIER_SANS_ECART(taper(champ<QSpinBox>(fenetre, "largeurCaneva"), 80));
    VERIFIER_SANS_ECART(taper(champ<QSpinBox>(fenetre, "hauteurCaneva"), 60));
    QVERIFY(cliquerEtChoisirCouleur(bouton(fenetre, "boutonCouleurCaneva"), QColor(0, 255, 0))
                .isValid());
    // Kept to prove, once the focus has gone away and come back, that the same canvas is drawn
    // again.
    const QImage caneva = apercu->ecrans().haut;
    QVERIFY(caneva != ecranNoir());
    CodeLu lu = cliquerEtLireCode(bouton(fenetre, "boutonGenererCaneva"));
    QCOMPARE(lu.visionneuses, 1);
    QCOMPARE(differenceAvecLua(lu.texte, *apercu), QString());

    VERIFIER_SANS_ECART(focaliser(fenetre, champ<QComboBox>(fenetre, "typeDessin")));
    QCOMPARE(legende(fenetre), QStringLiteral("Formulaire montré : dessin classique"));
    // Empty although the form does describe a line: its colour is still the default black.
    QVERIFY(ecransVides(*apercu));
    lu = cliquerEtLireCode(bouton(fenetre, "boutonGenererDessin"));
    QCOMPARE(differenceAvecLua(lu.texte, *apercu), QString());

    // Nothing is edited here; the focus alone has to bring the canvas back, pixel for pixel.
    VERIFIER_SANS_ECART(focaliser(fenetre, champ<QSpinBox>(fenetre, "yCaneva")));
    QCOMPARE(legende(fenetre), QStringLiteral("Formulaire montré : Caneva"));
    QCOMPARE(apercu->ecrans().haut, caneva);

    // The picture form with no picture chosen: empty screens.
    VERIFIER_SANS_ECART(focaliser(fenetre, champ<QLineEdit>(fenetre, "nomObjetImage")));
    QCOMPARE(legende(fenetre), QStringLiteral("Formulaire montré : ajouter une image"));
    QVERIFY(ecransVides(*apercu));

    // Leaving the forms for the other tab keeps the form shown.
    VERIFIER_SANS_ECART(focaliser(fenetre, champ<QSpinBox>(fenetre, "xBoite")));
    QCOMPARE(legende(fenetre), QStringLiteral("Formulaire montré : ajouter une image"));
}

// Follows the picture form through a large and a small picture, both screens, a shifted position
// and a cancelled dialog, checking the overflow line beside the pixels.
void TestApercu::image()
{
    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    const Apercu *apercu = apercuDe(fenetre, "apercuGraphique");
    QLabel *depasse = texteDe(fenetre, "depassementImage");
    champ<QLineEdit>(fenetre, "nomObjetImage")->setText(QStringLiteral("logo"));
    QVERIFY(ecransVides(*apercu));
    QCOMPARE(depasse->text(), QString());

    // vue is expected to be false for a picture that loads; imageChangee expects true for a file
    // that is not a picture.
    QVERIFY(!cliquerEtChoisirFichier(bouton(fenetre, "boutonChoixImage"), grande).vue);
    QCOMPARE(legende(fenetre), QStringLiteral("Formulaire montré : ajouter une image"));
    // 300 - 256 = 44 and 250 - 192 = 58, with the picture at (0, 0).
    QCOMPARE(depasse->text(),
        QStringLiteral("L'image dépasse de l'écran : 44 px à droite, 58 px en bas."));
    const auto accord = [&]() {
        const CodeLu lu = cliquerEtLireCode(bouton(fenetre, "boutonGenererImage"));
        return lu.visionneuses == 1 ? differenceAvecLua(lu.texte, *apercu)
                                    : QStringLiteral("no viewer: ") + lu.erreur;
    };
    QCOMPARE(accord(), QString());
    // The picture's (255, 191, 190) in the console's five bits a channel: 31, 23, 23.
    QCOMPARE(apercu->ecrans().haut.pixel(255, 191), couleurConsole(31, 23, 23));

    choisir(champ<QComboBox>(fenetre, "ecranImage"), 1);
    VERIFIER_SANS_ECART(taper(champ<QSpinBox>(fenetre, "xImage"), 200));
    // The position counts too: 200 + 300 - 256 = 244 on the right, while the bottom overflow does
    // not change.
    QCOMPARE(depasse->text(),
        QStringLiteral("L'image dépasse de l'écran : 244 px à droite, 58 px en bas."));
    QCOMPARE(accord(), QString());

    QVERIFY(!cliquerEtChoisirFichier(bouton(fenetre, "boutonChoixImage"), petite).vue);
    // x is still 200, but 200 + 16 = 216 stays within 256, so the line has to empty itself rather
    // than keep the large picture's figures.
    QCOMPARE(depasse->text(), QString());
    QCOMPARE(accord(), QString());
    VERIFIER_SANS_ECART(taper(champ<QSpinBox>(fenetre, "yImage"), 185));
    // 185 + 12 - 192 = 5. The right side fits, so it is not mentioned at all.
    QCOMPARE(depasse->text(), QStringLiteral("L'image dépasse de l'écran : 5 px en bas."));
    QCOMPARE(accord(), QString());

    // A cancelled dialog keeps the picture.
    const QImage avant = apercu->ecrans().bas;
    QVERIFY(!cliquerEtChoisirFichier(bouton(fenetre, "boutonChoixImage"), std::nullopt).vue);
    QCOMPARE(apercu->ecrans().bas, avant);
    QCOMPARE(accord(), QString());
}

void TestApercu::imageChangee_data()
{
    // nouvelle: what the file holds when it is chosen again; a null image writes text instead.
    QTest::addColumn<QImage>("nouvelle");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("depassement");

    // Smaller than the screen, so the overflow text left by the first picture has to disappear.
    QImage bleue(40, 30, QImage::Format_RGB32);
    bleue.fill(qRgb(0, 0, 255));
    QTest::newRow("smaller picture")
        << bleue << QStringLiteral("image de 40 × 30 px en (0, 0), écran supérieur") << QString();
    // As large, as long on disk and written within the same second: only its pixels differ.
    QImage memeTaille(300, 250, QImage::Format_RGB32);
    memeTaille.fill(qRgb(0, 255, 0));
    QTest::newRow("same size, other colour")
        << memeTaille
        << QStringLiteral("image de 300 × 250 px en (0, 0), écran supérieur. L'image dépasse "
                          "de l'écran : 44 px à droite, 58 px en bas.")
        << QStringLiteral("L'image dépasse de l'écran : 44 px à droite, 58 px en bas.");
    QImage large(400, 100, QImage::Format_RGB32);
    // 400 - 256 = 144 on the right; 100 rows fit in 192, so the bottom is not named.
    large.fill(qRgb(255, 255, 0));
    QTest::newRow("wider picture")
        << large
        << QStringLiteral("image de 400 × 100 px en (0, 0), écran supérieur. L'image dépasse "
                          "de l'écran : 144 px à droite.")
        << QStringLiteral("L'image dépasse de l'écran : 144 px à droite.");
    // The expected texts are those of the first picture, 300 × 250: a file that cannot be read
    // leaves the former picture in place.
    QTest::newRow("no longer a picture")
        << QImage()
        << QStringLiteral("image de 300 × 250 px en (0, 0), écran supérieur. L'image dépasse "
                          "de l'écran : 44 px à droite, 58 px en bas.")
        << QStringLiteral("L'image dépasse de l'écran : 44 px à droite, 58 px en bas.");
}

// The same path chosen again after the file changed on disk: the picture, its description and
// the overflow line follow the file as the form's thumbnail and snippet do.
void TestApercu::imageChangee()
{
    QFETCH(QImage, nouvelle);
    QFETCH(QString, description);
    QFETCH(QString, depassement);

    QImage rouge(300, 250, QImage::Format_RGB32);
    rouge.fill(qRgb(255, 0, 0));
    const QString chemin = dossier.filePath(QStringLiteral("changeante.png"));
    // Every row starts from the same red picture under the same path, overwriting what the row
    // before left there.
    QVERIFY(rouge.save(chemin));

    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    const Apercu *apercu = apercuDe(fenetre, "apercuGraphique");
    const QLabel *vignette = champ<QLabel>(fenetre, "apercuImage");
    champ<QLineEdit>(fenetre, "nomObjetImage")->setText(QStringLiteral("logo"));
    QVERIFY(!cliquerEtChoisirFichier(bouton(fenetre, "boutonChoixImage"), chemin).vue);
    QCOMPARE(apercu->ecrans().haut.pixel(10, 10), qRgb(255, 0, 0));

    // The file now holds text, so choosing it must be reported and the red pixels must stay,
    // although the disk no longer has them.
    if (nouvelle.isNull()) {
        QFile fichier(chemin);
        QVERIFY(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(fichier.write("plus une image\n") > 0);
        fichier.close();
        QVERIFY(cliquerEtChoisirFichier(bouton(fenetre, "boutonChoixImage"), chemin).vue);
        QCOMPARE(apercu->ecrans().haut.pixel(10, 10), qRgb(255, 0, 0));
    } else {
        QVERIFY(nouvelle.save(chemin));
        QVERIFY(!cliquerEtChoisirFichier(bouton(fenetre, "boutonChoixImage"), chemin).vue);
        // QImage's == compares size and format as well as pixels. The thumbnail is therefore
        // converted to the format of the new picture first, and must hold it at full size.
        QCOMPARE(vignette->pixmap().toImage().convertToFormat(QImage::Format_RGB32), nouvelle);
        const CodeLu lu = cliquerEtLireCode(bouton(fenetre, "boutonGenererImage"));
        QCOMPARE(lu.visionneuses, 1);
        QCOMPARE(differenceAvecLua(lu.texte, *apercu), QString());
    }
    QCOMPARE(apercu->accessibleDescription(), description);
    QCOMPARE(texteDe(fenetre, "depassementImage")->text(), depassement);
}

// Checks the shaded area of the touch screen against the condition text built from the same
// fields, for a position test and a box test, each plain and negated.
void TestApercu::zoneStylet()
{
    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    const Apercu *apercu = apercuDe(fenetre, "apercuEvenement");
    QLabel *condition = texteDe(fenetre, "texteCondition");
    QVERIFY(ecransVides(*apercu));

    // Fields of the groups without an area change nothing.
    choisir(champ<QComboBox>(fenetre, "toucheChoisie"), 3);
    choisir(champ<QComboBox>(fenetre, "etatStylet"), 1);
    QVERIFY(ecransVides(*apercu));

    choisir(champ<QComboBox>(fenetre, "operateurPosStylet"), 3);
    VERIFIER_SANS_ECART(taper(champ<QSpinBox>(fenetre, "xPosStylet"), 100));
    VERIFIER_SANS_ECART(taper(champ<QSpinBox>(fenetre, "yPosStylet"), 50));
    QVERIFY(!ecransVides(*apercu));
    QCOMPARE(apercu->ecrans().haut, ecranNoir());
    // The term the button adds is true exactly where the screen is shaded.
    QVERIFY(!cliquerEtRepondreOperateur(bouton(fenetre, "boutonAjoutPosStylet")).vu);
    // An exact comparison: the uneven spaces around the operators are part of the expected text.
    QCOMPARE(condition->text(), QStringLiteral("Stylus.X <= 100 and Stylus.Y<= 50"));
    QCOMPARE(differenceZone(condition->text(), apercu->ecrans().bas), QString());

    cliquer(champ<QCheckBox>(fenetre, "nonPosStylet"));
    // The condition is emptied before each new term so that the text holds that term alone. With
    // an older term still in it, the text would no longer describe the area shaded by the current
    // group.
    bouton(fenetre, "boutonEffacerCondition")->click();
    QVERIFY(!cliquerEtRepondreOperateur(bouton(fenetre, "boutonAjoutPosStylet")).vu);
    QCOMPARE(differenceZone(condition->text(), apercu->ecrans().bas), QString());
    // The negated position area, kept for two later checks: the key group must not replace it, and
    // the focus must bring it back after the box test.
    const QImage position = apercu->ecrans().bas;

    // The key group has no area: the last one stays.
    choisir(champ<QComboBox>(fenetre, "etatTouche"), 2);
    cliquer(champ<QCheckBox>(fenetre, "nonTouche"));
    QCOMPARE(apercu->ecrans().bas, position);

    VERIFIER_SANS_ECART(taper(champ<QSpinBox>(fenetre, "xBoite"), 10));
    VERIFIER_SANS_ECART(taper(champ<QSpinBox>(fenetre, "yBoite"), 20));
    VERIFIER_SANS_ECART(taper(champ<QSpinBox>(fenetre, "largeurBoite"), 50));
    VERIFIER_SANS_ECART(taper(champ<QSpinBox>(fenetre, "hauteurBoite"), 30));
    bouton(fenetre, "boutonEffacerCondition")->click();
    QVERIFY(!cliquerEtRepondreOperateur(bouton(fenetre, "boutonAjoutBoite")).vu);
    QCOMPARE(differenceZone(condition->text(), apercu->ecrans().bas), QString());
    // Strictly inside: 49 × 29 points.
    QCOMPARE(apercu->ecrans().bas.pixel(11, 21), couleurZone());
    QCOMPARE(apercu->ecrans().bas.pixel(10, 21), qRgb(0, 0, 0));

    cliquer(champ<QCheckBox>(fenetre, "nonBoite"));
    bouton(fenetre, "boutonEffacerCondition")->click();
    QVERIFY(!cliquerEtRepondreOperateur(bouton(fenetre, "boutonAjoutBoite")).vu);
    QCOMPARE(differenceZone(condition->text(), apercu->ecrans().bas), QString());

    // Back to the position group by the focus alone.
    VERIFIER_SANS_ECART(focaliser(fenetre, champ<QSpinBox>(fenetre, "yPosStylet")));
    QCOMPARE(apercu->ecrans().bas, position);
}

// The touch screen draws the script's bottom-screen content underneath the stylus area, at half
// brightness, and the graphics tab keeps it at full brightness.
void TestApercu::scriptSousLaZone()
{
    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    // A white filled rectangle from (20, 30) to (120, 90) on the bottom screen, in the script.
    regler(fenetre,
        { "ecranDessin=1", "typeDessin=2", "xDessin=20", "yDessin=30", "largeurDessin=100",
            "hauteurDessin=60" });
    QVERIFY(cliquerEtChoisirCouleur(bouton(fenetre, "boutonCouleurDessin"), QColor(Qt::white))
                .isValid());
    cliquer(bouton(fenetre, "boutonAjouterScriptGraphique"));
    const Apercu *graphique = apercuDe(fenetre, "apercuGraphique");
    QCOMPARE(graphique->ecrans().bas.pixel(50, 50), qRgb(255, 255, 255));

    // The touch screen shows it dimmed, under a box from (60, 40) to (200, 80), inside.
    regler(fenetre, { "xBoite=60", "yBoite=40", "largeurBoite=140", "hauteurBoite=40" });
    const Apercu *evenement = apercuDe(fenetre, "apercuEvenement");
    const QImage bas = evenement->ecrans().bas;
    // Half of 255 is 127. The first two points are opposite corners of the rectangle, which belong
    // to it; (59, 60) is in the rectangle but left of the box. At (61, 60) both overlap and the
    // area's colour wins, while at (150, 60) there is the box alone. The last three lie just
    // outside the rectangle or away from both shapes, and stay black.
    const struct {
        QPoint pixel;
        QRgb couleur;
    } attendus[] = {
        { { 20, 30 }, qRgb(127, 127, 127) },
        { { 120, 90 }, qRgb(127, 127, 127) },
        { { 59, 60 }, qRgb(127, 127, 127) },
        { { 61, 60 }, couleurZone() },
        { { 150, 60 }, couleurZone() },
        { { 19, 30 }, qRgb(0, 0, 0) },
        { { 121, 90 }, qRgb(0, 0, 0) },
        { { 150, 100 }, qRgb(0, 0, 0) },
    };
    for (const auto &a : attendus) {
        if (bas.pixel(a.pixel) != a.couleur)
            QFAIL(qPrintable(QStringLiteral("(%1, %2) shows %3")
                                 .arg(a.pixel.x())
                                 .arg(a.pixel.y())
                                 .arg(bas.pixel(a.pixel), 8, 16)));
    }
    QVERIFY(evenement->accessibleDescription().contains(QStringLiteral("assombri")));
    QCOMPARE(graphique->ecrans().bas.pixel(50, 50), qRgb(255, 255, 255));

    // Taken out of the script, it leaves the touch screen as before.
    cliquer(bouton(fenetre, "boutonRetirerScriptGraphique"));
    // The former corner of the rectangle is black again, while the stylus area, which does not
    // depend on the script, is still drawn.
    QCOMPARE(evenement->ecrans().bas.pixel(20, 30), qRgb(0, 0, 0));
    QCOMPARE(evenement->ecrans().bas.pixel(61, 60), couleurZone());
}

// The description has to name the shape, its corners, the screen and the colour as the console
// holds it, so a width of 50 from x = 10 reads as 60 and a red of 255 as 31.
void TestApercu::descriptionAccessible()
{
    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    choisir(champ<QComboBox>(fenetre, "typeDessin"), 2);
    choisir(champ<QComboBox>(fenetre, "ecranDessin"), 1);
    VERIFIER_SANS_ECART(taper(champ<QSpinBox>(fenetre, "xDessin"), 10));
    VERIFIER_SANS_ECART(taper(champ<QSpinBox>(fenetre, "yDessin"), 20));
    VERIFIER_SANS_ECART(taper(champ<QSpinBox>(fenetre, "largeurDessin"), 50));
    VERIFIER_SANS_ECART(taper(champ<QSpinBox>(fenetre, "hauteurDessin"), 30));
    QVERIFY(cliquerEtChoisirCouleur(bouton(fenetre, "boutonCouleurDessin"), QColor(255, 0, 0))
                .isValid());
    QCOMPARE(apercuDe(fenetre, "apercuGraphique")->accessibleDescription(),
        QStringLiteral(
            "rectangle plein de (10, 20) à (60, 50), écran inférieur, couleur 31, 0, 0"));

    // Just the operator is changed, so both coordinates keep their starting value of 0.
    choisir(champ<QComboBox>(fenetre, "operateurPosStylet"), 1);
    QCOMPARE(apercuDe(fenetre, "apercuEvenement")->accessibleDescription(),
        QStringLiteral("zone du stylet là où x ~= 0 et y ~= 0, écran inférieur"));
}

// At 1366 × 768 the tabbed area scrolls to every control of both tabs and both columns.
void TestApercu::toutAtteignable()
{
    Principale fenetre;
    fenetre.setWindowState(Qt::WindowNoState);
    fenetre.resize(1366, 768);
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QTRY_COMPARE(fenetre.size(), QSize(1366, 768));
    auto *zone = fenetre.findChild<QMdiArea *>();
    QWidget *vue = zone->viewport();
    for (QMdiSubWindow *onglet : zone->subWindowList()) {
        zone->setActiveSubWindow(onglet);
        QTRY_VERIFY(onglet->widget()->isVisible());
        // Showing the tab queues layout work. It has to be done before positions and scroll ranges
        // are read.
        QCoreApplication::sendPostedEvents();
        const auto controles = onglet->widget()->findChildren<QWidget *>();
        int vus = 0;
        for (QWidget *w : controles) {
            // Leaves out what the keyboard does not stop on, what passes its focus to another
            // widget, and what is hidden within its own tab.
            if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() || !w->isVisibleTo(onglet))
                continue;
            const auto enVue = [&]() {
                // The whole rectangle of the control must lie in the viewport at one scroll
                // position; a part of it is not enough.
                return vue->rect().contains(QRect(w->mapTo(vue, QPoint(0, 0)), w->size()));
            };
            bool vu = false;
            QScrollBar *verticale = zone->verticalScrollBar();
            QScrollBar *horizontale = zone->horizontalScrollBar();
            // The extra 19 makes sure the end of the range is tried, as setValue limits what goes
            // past it. With a maximum of 50 the steps are 0, 20, 40 and 60, the last one landing
            // on 50. With nothing to scroll, the loop still runs once.
            for (int v = verticale->minimum(); !vu && v <= verticale->maximum() + 19; v += 20) {
                verticale->setValue(v);
                for (int h = horizontale->minimum(); !vu && h <= horizontale->maximum() + 19;
                     h += 20) {
                    horizontale->setValue(h);
                    // The scroll area may move its contents through posted events, so these are
                    // delivered before the control's position is read.
                    QCoreApplication::sendPostedEvents();
                    vu = enVue();
                }
            }
            QVERIFY2(vu, qPrintable(onglet->windowTitle() + QLatin1Char('/') + w->objectName()));
            ++vus;
        }
        // Guards against an empty success: if the filter above let almost nothing through, the
        // loop would pass without having checked a tab.
        QVERIFY(vus >= 10);
    }
}

// The class is declared in a .cpp with Q_OBJECT, so its moc output has to be included in this same
// source, after the class.
VORLUNE_TEST_MAIN(TestApercu)
#include "tst_apercu.moc"
