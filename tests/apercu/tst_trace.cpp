/*
 * Drags the mouse over the pictures of the main window and checks that the shown form or stylus
 * test takes its fields from the drag, and that the Lua generated from those fields gives the same
 * pixels as the picture. Rows name console pixels; position() turns them into widget positions and
 * souris() sends the events. coordonnees() and formes() share the window built by initTestCase(),
 * so each row sets what it depends on; the other tests build their own. A drag acts on whichever
 * form or test is shown, so formes(), image() and stylet() wait for its caption before dragging.
 */
#include "app/principale.h"
#include "common/apercus.h"
#include "common/consoledessin.h"
#include "common/dialogues.h"
#include "common/testmain.h"
#include "common/traces.h"
#include "dessin/dessin.h"
#include "dessin/scene.h"
#include "widgets/apercu.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>

#include <memory>

namespace {

QSpinBox *nombre(const Principale &fenetre, const QString &nom)
{
    return champ<QSpinBox>(fenetre, nom);
}

// Brings the tab of a picture to the front, laid out.
void montrerOnglet(Principale &fenetre, const char *onglet)
{
    // A tab that never shows fails the test, but the macro returns from this helper alone: the
    // caller carries on to its next line.
    auto *sousFenetre = champ<QMdiSubWindow>(fenetre, onglet);
    fenetre.findChild<QMdiArea *>()->setActiveSubWindow(sousFenetre);
    QTRY_VERIFY(sousFenetre->widget()->isVisible());
    // Visible does not yet mean laid out: the pending events are run so that the positions
    // computed next use the final geometry.
    traiterEvenementsEnAttente();
}

// Screen 0 is the top one; other values give the bottom one. The rectangle is in the picture's own
// coordinates.
QRect zone(const Apercu &apercu, int ecran)
{
    return ecran == 0 ? apercu.zoneHaut() : apercu.zoneBas();
}

// Scrolls the tab, where it is larger than its view, so that the whole screen is in view, as
// the user does before pointing at it.
void voir(Apercu *apercu, int ecran)
{
    auto *vue = apercu->window()->findChild<QMdiArea *>();
    // Answers whether the screen is wholly in view, and moves the scroll bars when it is not. It
    // returns false even after a move that suffices: the retry loop below calls it again, and that
    // next call measures the new place.
    const auto enVue = [&]() {
        // Both rectangles are in the viewport's coordinates, so an overrun is also the distance to
        // scroll. With a right edge at 640 in a view ending at 599, the bar moves on by 41.
        const QRect rect(apercu->mapTo(vue->viewport(), zone(*apercu, ecran).topLeft()),
            zone(*apercu, ecran).size());
        const QRect place = vue->viewport()->rect();
        if (place.contains(rect))
            return true;
        QScrollBar *horizontale = vue->horizontalScrollBar();
        QScrollBar *verticale = vue->verticalScrollBar();
        if (rect.right() > place.right())
            horizontale->setValue(horizontale->value() + rect.right() - place.right());
        if (rect.bottom() > place.bottom())
            verticale->setValue(verticale->value() + rect.bottom() - place.bottom());
        if (rect.top() < place.top())
            verticale->setValue(verticale->value() + rect.top() - place.top());
        return false;
    };
    // The scroll bars may not know the page's size yet when its tab has just come to the front.
    QTRY_VERIFY2(enVue(), "the screen does not fit in the tab's view");
}

// The widget position of a console pixel of a screen, found from where the picture draws it;
// pixels off the screen lie beyond its edges at the same scale. The scale counts device
// pixels, so the position need not be whole.
QPointF position(const Apercu &apercu, int ecran, const QPoint &pixel)
{
    // The result is the corner where the console pixel starts. With a scale of 3 and 2 device
    // pixels to a widget pixel, pixel 5 starts 15 device pixels into the screen, which is 7.5
    // widget pixels.
    return QPointF(zone(apercu, ecran).topLeft())
        + QPointF(pixel) * apercu.echelle() / apercu.devicePixelRatioF();
}

// A mouse event at a widget position that need not be whole, as a screen with more device
// pixels than widget pixels gives.
void souris(QWidget *apercu, QEvent::Type type, const QPointF &position, Qt::MouseButton bouton,
    Qt::MouseButtons boutons)
{
    // As the window gives them: the position in the widget rounded, the one in the window not.
    QMouseEvent evenement(type, position.toPoint(),
        position + apercu->mapTo(apercu->window(), QPointF()), apercu->mapToGlobal(position),
        bouton, boutons, Qt::NoModifier);
    // Sent, not posted: the picture has handled the event when this returns, so the callers can
    // compare fields on the next line. It also reaches the picture for positions outside the view
    // or outside the widget.
    QCoreApplication::sendEvent(apercu, &evenement);
}

// A move is caused by no button, so the button held during a drag goes in `boutons` alone. Left
// out, the move is a plain hover.
void bouger(QWidget *apercu, const QPointF &position, Qt::MouseButtons boutons = Qt::NoButton)
{
    souris(apercu, QEvent::MouseMove, position, Qt::NoButton, boutons);
}

// The set of held buttons describes the state after the event: the left one is in it for a press,
// and no longer in it for a release.
void appuyer(QWidget *apercu, const QPointF &position)
{
    souris(apercu, QEvent::MouseButtonPress, position, Qt::LeftButton, Qt::LeftButton);
}

void relacher(QWidget *apercu, const QPointF &position)
{
    souris(apercu, QEvent::MouseButtonRelease, position, Qt::LeftButton, Qt::NoButton);
}

// A drag with the left button on a screen, as the mouse sends it: press, a move half way,
// the end.
void glisser(Apercu *apercu, int ecran, const QPoint &pixelDepart, const QPoint &pixelArrivee,
    bool finir = true)
{
    // A screen out of view is scrolled into it first; the positions are relative to the picture,
    // so they hold whatever the scrolling.
    voir(apercu, ecran);
    const QPointF depart = position(*apercu, ecran, pixelDepart);
    const QPointF arrivee = position(*apercu, ecran, pixelArrivee);
    // The pointer comes to the start with no button held, as a real mouse does, before the press.
    bouger(apercu, depart);
    appuyer(apercu, depart);
    // From (10, 20) to (60, 50), this move lands on (35, 35), so the drag passes through an
    // intermediate state that the end must replace.
    bouger(apercu, (depart + arrivee) / 2, Qt::LeftButton);
    bouger(apercu, arrivee, Qt::LeftButton);
    // With `finir` false the button stays down: the caller can look at the fields in the middle of
    // the drag, then release, cancel or press again.
    if (finir)
        relacher(apercu, arrivee);
}

// The form's fields as "x, y, w, h".
QString cadre(const Principale &fenetre, const QString &forme)
{
    // A field's name is one of these followed by the form's: "largeur" and "Boite" give
    // "largeurBoite". The order here is the order of the numbers in the expected strings.
    const QStringList noms { "x", "y", "largeur", "hauteur" };
    QStringList valeurs;
    for (const QString &nom : noms)
        valeurs << QString::number(nombre(fenetre, nom + forme)->value());
    return valeurs.join(QStringLiteral(", "));
}

QString cadreBoite(const Principale &fenetre)
{
    return cadre(fenetre, QStringLiteral("Boite"));
}

// Every field and label of the window but the coordinates lines, which follow the mouse.
QStringList champsSansCoordonnees(const Principale &fenetre)
{
    // The drag itself moves the mouse, so the coordinates lines would differ before and after even
    // where the drag changes nothing else.
    QStringList etat = etatChamps(&fenetre);
    etat.removeIf([](const QString &e) { return e.startsWith(QLatin1String("coordonnees")); });
    return etat;
}

// Counts every modal window that opens while it lives, and closes it.
Reponse compterFenetres(int &compte)
{
    // The count is held by reference and must outlive the Reponse returned; aucunSlot() declares
    // it outside the block for that.
    return Reponse([&compte](QWidget *w) {
        ++compte;
        w->close();
        return false;
    });
}

} // namespace

// Qt Test runs the slots in the order declared and calls each `_data` slot to fill the rows of the
// test it is named after. initTestCase() runs before them all, and a failure there skips the rest.
class TestTrace : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void coordonnees_data();
    void coordonnees();
    void formes_data();
    void formes();
    void image_data();
    void image();
    void imageSansFichier();
    void stylet_data();
    void stylet();
    void styletAvantToutTest();
    void echap_data();
    void echap();
    void annulerLeTrace();
    void relachementPerdu();
    void aucunSlot();

private:
    // Shows the form of `champ` beside the graphics picture, through the focus.
    void montrerForme(const char *champ, const QString &nom);

    // Members are destroyed in reverse order, so the window goes first and the directory, with the
    // photo in it, last.
    QTemporaryDir dossier;
    QString photo;
    // Shared by coordonnees() and formes(), and kept until the test object is destroyed. What one
    // row leaves in the fields is still there for the next.
    std::unique_ptr<Principale> fenetre;
};

void TestTrace::initTestCase()
{
    QVERIFY(dossier.isValid());
    QImage image(30, 20, QImage::Format_RGB32);
    // Every pixel has its own colour, the largest being 8 * 29 = 232 in red and 12 * 19 = 228 in
    // green. A photo drawn shifted, mirrored or cut therefore cannot match the expected screens.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(8 * x, 12 * y, 200));
    }
    photo = dossier.filePath(QStringLiteral("photo.png"));
    QVERIFY(image.save(photo));

    // One window for the drags on shapes: white for both forms, so that Lua's screens show
    // every pixel drawn.
    fenetre = std::make_unique<Principale>();
    fenetre->show();
    QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
    // montrerForme() works through the keyboard focus, which a window must be active to give to a
    // field.
    fenetre->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fenetre.get()));
    for (const char *nom : { "boutonCouleurDessin", "boutonCouleurCaneva" })
        QVERIFY(cliquerEtChoisirCouleur(bouton(*fenetre, nom), QColor(Qt::white)).isValid());
    // Filled once for all the canvas rows of formes(), which change the type, the screen and the
    // frame but leave the names alone.
    champ<QLineEdit>(*fenetre, "nomCaneva")->setText(QStringLiteral("fond"));
    champ<QLineEdit>(*fenetre, "nomObjetCaneva")->setText(QStringLiteral("cadre"));
    // Every widget position in these tests comes from these two numbers, which depend on the
    // screen in use, so a failure is read with them.
    qInfo("picture scale %d, %g device pixels a widget pixel",
        apercuDe(*fenetre, "apercuGraphique")->echelle(),
        apercuDe(*fenetre, "apercuGraphique")->devicePixelRatioF());
}

// `forme` is the wording of the caption, not the suffix of the field names: "dessin classique"
// goes with the fields ending in "Dessin". Waiting for the caption makes sure that the drag which
// follows goes to this form.
void TestTrace::montrerForme(const char *nom, const QString &forme)
{
    QWidget *w = champ<QWidget>(*fenetre, QLatin1String(nom));
    w->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(
        texteDe(*fenetre, "legendeApercu")->text(), QStringLiteral("Formulaire montré : ") + forme);
}

void TestTrace::coordonnees_data()
{
    QTest::addColumn<QString>("apercu");
    QTest::addColumn<int>("ecran");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<int>("decalage");
    QTest::addColumn<QString>("texte");

    // A device position: the first device pixel of a console pixel of a screen, moved by
    // `decalage` device pixels on both axes (-1 the last device pixel of the previous one,
    // 1000 one console pixel less one device pixel: the last of the same pixel).
    const int dernier = 1000;
    // A screen runs from 0 to 255 and from 0 to 191, so 256 and 192 name the first position past
    // an edge. An empty text means a position off the screens. The edges are tested on both sides,
    // to the device pixel: "last of (122, 44)" starts from (123, 45) and steps back one.
    const struct {
        const char *nom;
        const char *apercu;
        int ecran;
        QPoint pixel;
        int decalage;
        const char *texte;
    } cas[] = {
        { "top left corner", "apercuGraphique", 0, { 0, 0 }, 0, "écran supérieur : x 0, y 0" },
        { "last device pixel of (0, 0)", "apercuGraphique", 0, { 0, 0 }, dernier,
            "écran supérieur : x 0, y 0" },
        { "first of (1, 1)", "apercuGraphique", 0, { 1, 1 }, 0, "écran supérieur : x 1, y 1" },
        { "last of (122, 44)", "apercuGraphique", 0, { 123, 45 }, -1,
            "écran supérieur : x 122, y 44" },
        { "right edge", "apercuGraphique", 0, { 255, 10 }, dernier,
            "écran supérieur : x 255, y 10" },
        { "past the right edge", "apercuGraphique", 0, { 256, 10 }, 0, "" },
        { "left margin", "apercuGraphique", 0, { 0, 10 }, -1, "" },
        { "caption above the top screen", "apercuGraphique", 0, { 5, 0 }, -1, "" },
        { "last row of the top screen", "apercuGraphique", 0, { 200, 191 }, dernier,
            "écran supérieur : x 200, y 191" },
        { "gap between the screens", "apercuGraphique", 0, { 20, 192 }, 0, "" },
        { "just above the bottom screen", "apercuGraphique", 1, { 20, 0 }, -1, "" },
        { "bottom screen", "apercuGraphique", 1, { 123, 45 }, 0, "écran inférieur : x 123, y 45" },
        { "last pixel of the bottom screen", "apercuGraphique", 1, { 255, 191 }, dernier,
            "écran inférieur : x 255, y 191" },
        { "below the bottom screen", "apercuGraphique", 1, { 255, 192 }, 0, "" },
        { "touch screen", "apercuEvenement", 1, { 7, 9 }, 0, "écran inférieur : x 7, y 9" },
        { "touch screen, last pixel", "apercuEvenement", 1, { 255, 191 }, dernier,
            "écran inférieur : x 255, y 191" },
        { "caption of the touch screen", "apercuEvenement", 1, { 7, 0 }, -1, "" },
        { "right of the touch screen", "apercuEvenement", 1, { 256, 191 }, 0, "" },
    };
    // The expected texts hold accented letters and are read as UTF-8; the widget names are plain
    // ASCII.
    for (const auto &c : cas)
        QTest::newRow(c.nom) << QString::fromLatin1(c.apercu) << c.ecran << c.pixel << c.decalage
                             << QString::fromUtf8(c.texte);
}

void TestTrace::coordonnees()
{
    QFETCH(QString, apercu);
    QFETCH(int, ecran);
    QFETCH(QPoint, pixel);
    QFETCH(int, decalage);
    QFETCH(QString, texte);

    Principale &f = *fenetre;
    Apercu *image = apercuDe(f, qPrintable(apercu));
    montrerOnglet(
        f, image == apercuDe(*fenetre, "apercuGraphique") ? "ongletGraphique" : "ongletEvenement");
    QLabel *ligne = texteDe(*fenetre,
        image->objectName() == QLatin1String("apercuGraphique") ? "coordonneesGraphique"
                                                                : "coordonneesEvenement");
    QVERIFY(ligne);
    // A line hidden with its tab would still have a text, so its visibility is checked before
    // anything else.
    QVERIFY(ligne->isVisible());
    // The line stands right under its picture.
    QVERIFY(ligne->geometry().top() >= image->geometry().bottom());
    QVERIFY(ligne->geometry().top() - image->geometry().bottom() < 20);

    voir(image, ecran);
    // The offset counts device pixels, so it is added in device pixels and the sum is converted
    // back. With a scale of 3, a ratio of 2 and a screen starting at 0, the last device pixel of
    // (1, 1) is 3 + 2 = 5, or 2.5 widget pixels; 6 would already be pixel 2.
    const qreal rapport = image->devicePixelRatioF();
    const int k = image->echelle();
    const int d = decalage == 1000 ? k - 1 : decalage;
    const QPointF appareil = QPointF(position(*image, ecran, pixel)) * rapport + QPointF(d, d);
    const QPointF logique = appareil / rapport;
    // Whole widget positions in view through the test's mouse, others as the screen sends
    // them.
    auto *vue = f.findChild<QMdiArea *>()->viewport();
    // QTest::mouseMove takes whole positions. Rounding the 2.5 above would give 3, which is the
    // next console pixel, so such a position goes through souris() instead.
    if (logique == QPointF(logique.toPoint())
        && vue->rect().contains(image->mapTo(vue, logique.toPoint())))
        QTest::mouseMove(image, logique.toPoint());
    else
        bouger(image, logique);
    QCOMPARE(ligne->text(), texte);
    // Off the screens the cursor must be unset, not set to an arrow: the attribute tells the two
    // apart, where the cursor's shape would not.
    QCOMPARE(image->testAttribute(Qt::WA_SetCursor), !texte.isEmpty());
    if (!texte.isEmpty())
        QCOMPARE(image->cursor().shape(), Qt::CrossCursor);
    // A click on the picture must not take the focus from the field being edited; echap() relies
    // on this to find the focus where it was.
    QCOMPARE(image->focusPolicy(), Qt::NoFocus);
}

void TestTrace::formes_data()
{
    QTest::addColumn<QString>("forme");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("ecran");
    QTest::addColumn<QPoint>("depart");
    QTest::addColumn<QPoint>("arrivee");
    QTest::addColumn<QString>("champs");

    // The sizes are differences between the clamped ends, not pixel counts: 10 to 60 gives 50, and
    // 200 to 300 stops at 255 and gives 55. A rectangle is put the right way round from any
    // direction. A line keeps its start and has no negative size, so rising from (10, 50) to (60,
    // 20) gives a height of 0; going both up and left, its ends are swapped.
    const struct {
        const char *nom;
        QPoint depart;
        QPoint arrivee;
        const char *rectangle;
        const char *ligne;
    } traces[] = {
        { "down and right", { 10, 20 }, { 60, 50 }, "10, 20, 50, 30", "10, 20, 50, 30" },
        { "up and left", { 60, 50 }, { 10, 20 }, "10, 20, 50, 30", "10, 20, 50, 30" },
        { "up and right", { 10, 50 }, { 60, 20 }, "10, 20, 50, 30", "10, 50, 50, 0" },
        { "down and left", { 60, 20 }, { 50, 90 }, "50, 20, 10, 70", "60, 20, 0, 70" },
        { "zero length", { 100, 100 }, { 100, 100 }, "100, 100, 0, 0", "100, 100, 0, 0" },
        { "ending off the right and the bottom", { 200, 150 }, { 300, 230 }, "200, 150, 55, 41",
            "200, 150, 55, 41" },
        { "ending off the left and the top", { 30, 40 }, { -20, -30 }, "0, 0, 30, 40",
            "0, 0, 30, 40" },
        { "from corner to corner", { 0, 0 }, { 255, 191 }, "0, 0, 255, 191", "0, 0, 255, 191" },
    };
    // In the order of the type lists, since the index is set in them directly. Only index 0 takes
    // the `ligne` values.
    const char *types[] = { "line", "outline", "filled rectangle" };
    // Each drag is tried on two forms, three types and two screens, which makes 96 rows.
    for (const char *forme : { "Dessin", "Caneva" }) {
        for (int type = 0; type < 3; ++type) {
            for (int ecran : { 0, 1 }) {
                for (const auto &t : traces)
                    QTest::addRow("%s, %s, %s screen, %s", forme, types[type],
                        ecran == 0 ? "top" : "bottom", t.nom)
                        << QString::fromLatin1(forme) << type << ecran << t.depart << t.arrivee
                        << QString::fromLatin1(type == 0 ? t.ligne : t.rectangle);
            }
        }
    }
}

void TestTrace::formes()
{
    QFETCH(QString, forme);
    QFETCH(int, type);
    QFETCH(int, ecran);
    QFETCH(QPoint, depart);
    QFETCH(QPoint, arrivee);
    QFETCH(QString, champs);

    Principale &f = *fenetre;
    montrerOnglet(f, "ongletGraphique");
    const bool caneva = forme == QLatin1String("Caneva");
    champ<QComboBox>(f, QStringLiteral("type") + forme)->setCurrentIndex(type);
    // The other screen first: the press must choose it.
    auto *choixEcran = champ<QComboBox>(f, QStringLiteral("ecran") + forme);
    choixEcran->setCurrentIndex(1 - ecran);
    montrerForme(caneva ? "nomCaneva" : "typeDessin", caneva ? "Caneva" : "dessin classique");
    Apercu *apercu = apercuDe(f, "apercuGraphique");

    // The button stays down, so that the fields are first read in the middle of the drag.
    glisser(apercu, ecran, depart, arrivee, false);
    // The fields and the picture follow before the button is released.
    QCOMPARE(cadre(f, forme), champs);
    QCOMPARE(choixEcran->currentIndex(), ecran);
    // Released where the last move ended: the release must leave the same fields, neither adding
    // to them nor going back.
    relacher(apercu, position(*apercu, ecran, arrivee));
    QCOMPARE(cadre(f, forme), champs);

    const CodeLu lu
        = cliquerEtLireCode(bouton(f, caneva ? "boutonGenererCaneva" : "boutonGenererDessin"));
    QCOMPARE(lu.visionneuses, 1);
    // The first comparison sets the Lua against the picture. It would pass if both were wrong
    // alike, so the one at the end sets the Lua against a screen worked out here.
    QCOMPARE(differenceAvecLua(lu.texte, *apercu), QString());
    // A rectangle lights every pixel dragged over; a line runs between its ends, on the
    // pixels pressed and released unless it rises to the right.
    const QStringList v = champs.split(QStringLiteral(", "));
    // Adding the size gives the last pixel, not the one after it: "10, 50, 50, 0" is a line from
    // (10, 50) to (60, 50).
    const QPoint debut(v[0].toInt(), v[1].toInt());
    const QPoint fin = debut + QPoint(v[2].toInt(), v[3].toInt());
    // For a rectangle the expected pixels come from the drag itself, held to the screen's edges,
    // and not from the fields, so a wrong rule from pixels to fields shows up here.
    const QImage attendu = type == 0
        ? ecranAttendu(0, debut, fin)
        : ecranAttendu(type, auBordDeLEcran(depart), auBordDeLEcran(arrivee));
    // A new console for each row: nothing drawn by an earlier one can pass for this shape.
    ConsoleDessin lua;
    QCOMPARE(differenceTrace(lua, lu.texte, ecran, attendu), QString());
}

// The photo moves by the length of the drag, wherever on the screen it was pressed: from (40, 30),
// a drag from (50, 50) to (90, 61) adds (40, 11) and gives (80, 41). The result is held between 0
// and 256 across and 0 and 192 down, so 200 + 290 stops at 256. A click moves by nothing.
void TestTrace::image_data()
{
    QTest::addColumn<int>("ecran");
    QTest::addColumn<QPoint>("avant");
    QTest::addColumn<QPoint>("depart");
    QTest::addColumn<QPoint>("arrivee");
    QTest::addColumn<QPoint>("apres");

    for (int ecran : { 0, 1 }) {
        const char *nom = ecran == 0 ? "top" : "bottom";
        QTest::addRow("%s screen, right and down", nom)
            << ecran << QPoint(40, 30) << QPoint(50, 50) << QPoint(90, 61) << QPoint(80, 41);
        QTest::addRow("%s screen, left and up", nom)
            << ecran << QPoint(40, 30) << QPoint(100, 100) << QPoint(80, 95) << QPoint(20, 25);
        QTest::addRow("%s screen, past the left and the top", nom)
            << ecran << QPoint(40, 30) << QPoint(100, 100) << QPoint(10, 20) << QPoint(0, 0);
        QTest::addRow("%s screen, off the screen to the largest values", nom)
            << ecran << QPoint(200, 150) << QPoint(10, 10) << QPoint(300, 240) << QPoint(256, 192);
        QTest::addRow("%s screen, a click", nom)
            << ecran << QPoint(7, 9) << QPoint(128, 96) << QPoint(128, 96) << QPoint(7, 9);
    }
}

void TestTrace::image()
{
    QFETCH(int, ecran);
    QFETCH(QPoint, avant);
    QFETCH(QPoint, depart);
    QFETCH(QPoint, arrivee);
    QFETCH(QPoint, apres);

    Principale f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    champ<QLineEdit>(f, "nomObjetImage")->setText(QStringLiteral("logo"));
    QVERIFY(!cliquerEtChoisirFichier(bouton(f, "boutonChoixImage"), photo).vue);
    nombre(f, "xImage")->setValue(avant.x());
    nombre(f, "yImage")->setValue(avant.y());
    // Set to the other screen, so that the right choice after the drag can only come from the
    // press.
    champ<QComboBox>(f, "ecranImage")->setCurrentIndex(1 - ecran);
    Apercu *apercu = apercuDe(f, "apercuGraphique");
    // No focus is given here: filling the form's fields is what brings it up in the picture.
    QTRY_COMPARE(texteDe(f, "legendeApercu")->text(),
        QStringLiteral("Formulaire montré : ajouter une image"));

    glisser(apercu, ecran, depart, arrivee);
    QCOMPARE(champ<QComboBox>(f, "ecranImage")->currentIndex(), ecran);
    QCOMPARE(QPoint(nombre(f, "xImage")->value(), nombre(f, "yImage")->value()), apres);

    const CodeLu lu = cliquerEtLireCode(bouton(f, "boutonGenererImage"));
    QCOMPARE(lu.visionneuses, 1);
    QCOMPARE(differenceAvecLua(lu.texte, *apercu), QString());
    // The expected screens are built from the photo file and the row's `apres`, without reading
    // the form, then compared with what the generated Lua draws once run.
    const Ecrans attendus = dessinerScene(sceneImage(QImage(photo), ecran, apres.x(), apres.y()));
    ConsoleDessin lua;
    QVERIFY(lua.execute(lu.texte));
    QCOMPARE(differenceEcrans(lua, attendus.haut, attendus.bas), QString());
}

// With no photo chosen there is nothing to move: the drag must leave every field, the screen
// choice included, and draw nothing.
void TestTrace::imageSansFichier()
{
    Principale f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    champ<QLineEdit>(f, "nomObjetImage")->setText(QStringLiteral("logo"));
    QTRY_COMPARE(texteDe(f, "legendeApercu")->text(),
        QStringLiteral("Formulaire montré : ajouter une image"));
    Apercu *apercu = apercuDe(f, "apercuGraphique");
    // Taken once the caption has settled, since the caption is itself one of the labels compared.
    const QStringList avant = champsSansCoordonnees(f);
    glisser(apercu, 1, { 10, 10 }, { 60, 70 });
    QCOMPARE(champsSansCoordonnees(f), avant);
    QVERIFY(ecransVides(*apercu));
}

// The box's borders lie one pixel outside the pixels dragged over. From 10 to 60, x is 9 and the
// width 52, so the right border is at 61. The left border cannot go below 0: from the origin to
// 10, x is 0 and the width 11. Ends off the screen are brought to its edge first, so 250 to 300
// gives 249 and 7. A point has no margin: it is the pixel released on.
void TestTrace::stylet_data()
{
    QTest::addColumn<QString>("test");
    QTest::addColumn<QPoint>("depart");
    QTest::addColumn<QPoint>("arrivee");
    QTest::addColumn<QString>("champs");

    QTest::newRow("box, down and right")
        << "Boite" << QPoint(10, 20) << QPoint(60, 50) << QStringLiteral("9, 19, 52, 32");
    QTest::newRow("box, up and left")
        << "Boite" << QPoint(60, 50) << QPoint(10, 20) << QStringLiteral("9, 19, 52, 32");
    QTest::newRow("box, down and left")
        << "Boite" << QPoint(60, 20) << QPoint(10, 50) << QStringLiteral("9, 19, 52, 32");
    QTest::newRow("box, one pixel")
        << "Boite" << QPoint(5, 5) << QPoint(5, 5) << QStringLiteral("4, 4, 2, 2");
    QTest::newRow("box, from the origin")
        << "Boite" << QPoint(0, 0) << QPoint(10, 10) << QStringLiteral("0, 0, 11, 11");
    QTest::newRow("box, whole screen")
        << "Boite" << QPoint(0, 0) << QPoint(255, 191) << QStringLiteral("0, 0, 256, 192");
    QTest::newRow("box, ending off the bottom right")
        << "Boite" << QPoint(250, 180) << QPoint(300, 230) << QStringLiteral("249, 179, 7, 13");
    QTest::newRow("box, ending off the top left")
        << "Boite" << QPoint(20, 30) << QPoint(-8, -9) << QStringLiteral("0, 0, 21, 31");
    QTest::newRow("point, a click")
        << "PosStylet" << QPoint(123, 45) << QPoint(123, 45) << QStringLiteral("123, 45");
    QTest::newRow("point, a drag ends where released")
        << "PosStylet" << QPoint(10, 10) << QPoint(200, 100) << QStringLiteral("200, 100");
    QTest::newRow("point, released off the screen")
        << "PosStylet" << QPoint(10, 10) << QPoint(280, 200) << QStringLiteral("255, 191");
    QTest::newRow("point, the origin")
        << "PosStylet" << QPoint(0, 0) << QPoint(0, 0) << QStringLiteral("0, 0");
}

void TestTrace::stylet()
{
    QFETCH(QString, test);
    QFETCH(QPoint, depart);
    QFETCH(QPoint, arrivee);
    QFETCH(QString, champs);

    Principale f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    montrerOnglet(f, "ongletEvenement");
    const bool boite = test == QLatin1String("Boite");
    // The test is chosen as the user does: by editing one of its fields.
    nombre(f, QStringLiteral("x") + test)->setValue(3);
    // The drag fills the test shown at that moment, so it must not start before the caption names
    // the right one.
    QTRY_COMPARE(texteDe(f, "legendeZone")->text(),
        QStringLiteral("Test du stylet montré : ")
            + (boite ? QStringLiteral("clique dedans") : QStringLiteral("Stylus.x/Stylus.y")));
    Apercu *apercu = apercuDe(f, "apercuEvenement");

    glisser(apercu, 1, depart, arrivee);
    const QString valeurs = boite ? cadreBoite(f)
                                  : QStringLiteral("%1, %2")
                                        .arg(nombre(f, "xPosStylet")->value())
                                        .arg(nombre(f, "yPosStylet")->value());
    QCOMPARE(valeurs, champs);
    // Nothing went into the condition.
    QCOMPARE(texteDe(f, "texteCondition")->text(), QStringLiteral("aucun test"));

    QVERIFY(
        !cliquerEtRepondreOperateur(bouton(f, boite ? "boutonAjoutBoite" : "boutonAjoutPosStylet"))
             .vu);
    // The term as "Générer" wraps it, true exactly where the picture shades.
    const QString condition = conditionGeneree(f);
    QCOMPARE(condition, texteDe(f, "texteCondition")->text());
    // Checks the condition against the picture's shading; the box and the point are then each
    // checked against the drag itself.
    QCOMPARE(differenceZone(condition, apercu->ecrans().bas), QString());
    if (boite) {
        QCOMPARE(
            differenceBoite(condition, auBordDeLEcran(depart), auBordDeLEcran(arrivee)), QString());
        return;
    }
    // With "==", the one point released on.
    const QPoint point = auBordDeLEcran(arrivee);
    LuaConsole lua;
    // A condition that cannot be evaluated gives an empty array here, hence a count of 0 and a
    // plain failure. The points run row by row: (123, 45) is at 45 * 256 + 123 = 11643.
    const QByteArray vrais = lua.pointsVrais(condition).value_or(QByteArray());
    QCOMPARE(vrais.count('1'), 1);
    QCOMPARE(vrais.indexOf('1'), point.y() * largeurEcran + point.x());
}

// With no stylus test edited yet, a drag falls to the box and shows it. The pixels 30 to 100 and
// 40 to 80 give 29, 39, 72, 42, and the point's field keeps its 0.
void TestTrace::styletAvantToutTest()
{
    Principale f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    montrerOnglet(f, "ongletEvenement");
    QCOMPARE(texteDe(f, "legendeZone")->text(), QStringLiteral("Test du stylet montré : aucun"));
    Apercu *apercu = apercuDe(f, "apercuEvenement");
    glisser(apercu, 1, { 30, 40 }, { 100, 80 });
    QCOMPARE(cadreBoite(f), QStringLiteral("29, 39, 72, 42"));
    QCOMPARE(nombre(f, "xPosStylet")->value(), 0);
    QCOMPARE(
        texteDe(f, "legendeZone")->text(), QStringLiteral("Test du stylet montré : clique dedans"));
}

// The focus is put on a field the drag leaves alone, then on one that it writes to: Escape must
// cancel the drag in both cases, although the key reaches the field first.
void TestTrace::echap_data()
{
    QTest::addColumn<QString>("onglet");
    QTest::addColumn<QString>("apercu");
    QTest::addColumn<QString>("focus");

    QTest::newRow("shape, focus on a name") << "ongletGraphique"
                                            << "apercuGraphique"
                                            << "nomCaneva";
    QTest::newRow("shape, focus on a field the drag sets") << "ongletGraphique"
                                                           << "apercuGraphique"
                                                           << "xDessin";
    QTest::newRow("stylus box") << "ongletEvenement"
                                << "apercuEvenement"
                                << "typeBloc";
}

void TestTrace::echap()
{
    QFETCH(QString, onglet);
    QFETCH(QString, apercu);
    QFETCH(QString, focus);

    Principale f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    montrerOnglet(f, qPrintable(onglet));
    // Values that a mere reset to zero would not give back: Escape has to restore what was there.
    nombre(f, "xDessin")->setValue(5);
    nombre(f, "largeurBoite")->setValue(9);
    QWidget *champFocus = champ<QWidget>(f, focus);
    champFocus->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), champFocus);
    // Whatever the change of focus still has to update must be done before the state is recorded,
    // or it would count as a change made by the drag.
    traiterEvenementsEnAttente();
    Apercu *image = apercuDe(f, qPrintable(apercu));
    const QStringList avant = champsSansCoordonnees(f);
    // A copy, so what the drag draws does not alter it.
    const Ecrans ecransAvant = image->ecrans();

    // The bottom screen is the one stylus drags use, and shapes accept it too.
    const int ecran = 1;
    glisser(image, ecran, { 20, 30 }, { 90, 80 }, false);
    // Without this, a drag that did nothing would pass the comparison after Escape.
    QVERIFY(champsSansCoordonnees(f) != avant);
    // Escape goes where the keyboard goes, to the field that has the focus.
    QTest::keyClick(f.windowHandle(), Qt::Key_Escape);
    QCOMPARE(champsSansCoordonnees(f), avant);
    QCOMPARE(image->ecrans().haut, ecransAvant.haut);
    QCOMPARE(image->ecrans().bas, ecransAvant.bas);
    // The rest of the drag is not one.
    bouger(image, position(*image, ecran, { 120, 100 }), Qt::LeftButton);
    relacher(image, position(*image, ecran, { 120, 100 }));
    QCOMPARE(champsSansCoordonnees(f), avant);
    QCOMPARE(QApplication::focusWidget(), champFocus);

    // Escape with no drag is the field's again.
    QTest::keyClick(f.windowHandle(), Qt::Key_Escape);
    QCOMPARE(champsSansCoordonnees(f), avant);
}

// A finished drag is undone field by field, not in one step: Ctrl+Z in a field restores that
// field's value from before the drag and leaves the other three.
void TestTrace::annulerLeTrace()
{
    Principale f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QVERIFY(cliquerEtChoisirCouleur(bouton(f, "boutonCouleurDessin"), QColor(Qt::white)).isValid());
    // The colour dialog took the activation, and the keys sent later need a focused field in an
    // active window.
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    champ<QComboBox>(f, "typeDessin")->setCurrentIndex(2);
    // With x at 5 and the height at 7 before the drag, the undone values can be told from zeros:
    // "10, 20, 50, 30" must end as "5, 0, 0, 7".
    nombre(f, "xDessin")->setValue(5);
    nombre(f, "hauteurDessin")->setValue(7);
    Apercu *apercu = apercuDe(f, "apercuGraphique");
    const Ecrans avant = apercu->ecrans();

    glisser(apercu, 0, { 10, 20 }, { 60, 50 });
    QCOMPARE(cadre(f, QStringLiteral("Dessin")), QStringLiteral("10, 20, 50, 30"));
    // The field that changed last takes its change back as it would take back typing; the
    // picture follows.
    QSpinBox *hauteur = nombre(f, "hauteurDessin");
    hauteur->setFocus(Qt::MouseFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), hauteur);
    QTest::keyClick(f.windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(cadre(f, QStringLiteral("Dessin")), QStringLiteral("10, 20, 50, 7"));
    const CodeLu lu = cliquerEtLireCode(bouton(f, "boutonGenererDessin"));
    // The picture and the generated Lua must agree on the half-undone frame too, with the new
    // width and the old height.
    QCOMPARE(differenceAvecLua(lu.texte, *apercu), QString());
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    // Each of the others takes back its own.
    for (const char *nom : { "xDessin", "yDessin", "largeurDessin" }) {
        QSpinBox *champ_ = nombre(f, nom);
        champ_->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), champ_);
        QTest::keyClick(f.windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    }
    // The fields are back to their values from before the drag, so the picture must match the
    // screens kept then, pixel for pixel.
    QCOMPARE(cadre(f, QStringLiteral("Dessin")), QStringLiteral("5, 0, 0, 7"));
    QCOMPARE(apercu->ecrans().haut, avant.haut);
    QCOMPARE(apercu->ecrans().bas, avant.bas);
}

// The two drags use different screens and different sizes, so the fields tell which one they come
// from: 10, 20 is the distance from (100, 100) to (110, 120), with nothing added from the first.
void TestTrace::relachementPerdu()
{
    Principale f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    Apercu *apercu = apercuDe(f, "apercuGraphique");
    glisser(apercu, 0, { 10, 20 }, { 60, 50 }, false);
    // The release went to another window: the next press ends that drag where it was and
    // starts one of its own.
    voir(apercu, 1);
    appuyer(apercu, position(*apercu, 1, { 100, 100 }));
    bouger(apercu, position(*apercu, 1, { 110, 120 }), Qt::LeftButton);
    relacher(apercu, position(*apercu, 1, { 110, 120 }));
    QCOMPARE(champ<QComboBox>(f, "ecranDessin")->currentIndex(), 1);
    QCOMPARE(cadre(f, QStringLiteral("Dessin")), QStringLiteral("100, 100, 10, 20"));
    // Both are over: Escape changes nothing.
    QTest::keyClick(f.windowHandle(), Qt::Key_Escape);
    QCOMPARE(cadre(f, QStringLiteral("Dessin")), QStringLiteral("100, 100, 10, 20"));
}

// Drags and clicks on the pictures must neither open a window nor add a test to the condition,
// whichever screen or test they act on.
void TestTrace::aucunSlot()
{
    Principale f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    int fenetres = 0;
    {
        // Lives to the end of the block, so it watches every gesture in it and is gone before the
        // count is read.
        const Reponse reponse = compterFenetres(fenetres);
        Apercu *graphique = apercuDe(f, "apercuGraphique");
        for (int ecran : { 0, 1 }) {
            glisser(graphique, ecran, { 1, 2 }, { 250, 190 });
            glisser(graphique, ecran, { 30, 30 }, { 30, 30 });
        }
        montrerOnglet(f, "ongletEvenement");
        Apercu *evenement = apercuDe(f, "apercuEvenement");
        glisser(evenement, 1, { 1, 2 }, { 90, 90 });
        // Editing this field shows the point test, so that the drag after it goes to the point and
        // not to the box filled just before.
        nombre(f, "xPosStylet")->setValue(4);
        glisser(evenement, 1, { 40, 2 }, { 9, 9 });
        // Double clicks and the other buttons do nothing more.
        QTest::mouseDClick(
            evenement, Qt::LeftButton, Qt::NoModifier, position(*evenement, 1, { 5, 5 }).toPoint());
        QTest::mouseClick(evenement, Qt::RightButton, Qt::NoModifier,
            position(*evenement, 1, { 6, 6 }).toPoint());
        // A window opened by an event still waiting must appear while it can be counted.
        traiterEvenementsEnAttente();
    }
    QCOMPARE(fenetres, 0);
    QCOMPARE(f.findChildren<QDialog *>().size(), 0);
    QCOMPARE(texteDe(f, "texteCondition")->text(), QStringLiteral("aucun test"));
    // The point comes from the double click at (5, 5): it replaced the (9, 9) of the drag, and the
    // right click at (6, 6) changed nothing.
    QCOMPARE(nombre(f, "xPosStylet")->value(), 5);
    QCOMPARE(nombre(f, "yPosStylet")->value(), 5);
}

VORLUNE_TEST_MAIN(TestTrace)
#include "tst_trace.moc"
