#include "app/principale.h"
#include "common/dialogues.h"
#include "common/panneaux.h"
#include "common/testmain.h"
#include "lua/clavierconsole.h"
#include "lua/termes.h"
#include "script/entree.h"
#include "script/textescript.h"
#include "widgets/apercu.h"
#include "widgets/vuescript.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>

#include <memory>

// The try through the real window: its buttons, the keys by their place, the try's own
// buttons, the stylus on the touch screen, pausing, editing while it plays, replaying, and a
// loop that cannot end.
class TestEssaiFenetre : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void clavier_data();
    void clavier();
    void saisieGardeSesTouches();
    void boutonsDeLaManette();
    void stylet_data();
    void stylet();
    void perteDuFocus();
    void pauseEtImageParImage();
    void editionPendantLEssai();
    void rejouer();
    void boucleSansFin();
    void marquesEnVue();
    void imagesPeintes();

private:
    QTemporaryDir dossier;
    QString chemin;
    std::unique_ptr<Principale> f;
};

namespace {

// Lines 0–2, 3–6 (the box's condition takes two), 7–9, 10, 11 and 12–14 of the view.
const QRgb rouge = qRgb(255, 0, 0);
const QRgb vert = qRgb(0, 255, 0);
const QRgb bleu = qRgb(0, 0, 255);
const QRgb blanc = qRgb(255, 255, 255);
const QRgb noir = qRgb(0, 0, 0);

Entree rectangle(int ecran, int x, int y, const CouleurLua &couleur)
{
    return entreeForme(TypeForme::RectanglePlein, ecran, { x, y, 10, 10 }, couleur);
}

Entree bloc(const QString &motCle, const QString &condition, Entree corps)
{
    Entree e = entreeBloc(motCle, condition);
    e.corps.push_back(std::move(corps));
    return e;
}

Script scriptEssai()
{
    Script s;
    s.entrees.push_back(
        bloc(QStringLiteral("if"), termeTouche(0, 0).texte, rectangle(0, 0, 0, { 31, 0, 0 })));
    // The stylus held inside the box of pixels 101..139 × 51..79.
    s.entrees.push_back(bloc(QStringLiteral("if"),
        texteTerme(termeStylet(0), false) + jonction(QStringLiteral("and"))
            + texteTerme(termeBoite(100, 50, 40, 30), false),
        rectangle(1, 0, 0, { 0, 31, 0 })));
    s.entrees.push_back(
        bloc(QStringLiteral("if"), termeTouche(6, 2).texte, rectangle(0, 200, 0, { 0, 0, 31 })));
    s.entrees.push_back(entreeTexte(QStringLiteral("print(1)\n")));
    s.entrees.push_back(rectangle(0, 100, 100, { 31, 31, 31 }));
    s.entrees.push_back(bloc(
        QStringLiteral("while"), termeTouche(7, 0).texte, rectangle(1, 200, 150, { 31, 31, 31 })));
    return s;
}

QPushButton *commande(const Principale &f, const char *nom, const char *onglet = "Graphique")
{
    return champ<QPushButton>(f, QLatin1String(nom) + QLatin1String(onglet));
}

Apercu *apercuDe(const Principale &f, const char *nom)
{
    return champ<Apercu>(f, QLatin1String(nom));
}

QRgb haut(const Principale &f, int x, int y)
{
    return apercuDe(f, "apercuGraphique")->ecrans().haut.pixel(x, y);
}

QRgb bas(const Principale &f, int x, int y)
{
    return apercuDe(f, "apercuGraphique")->ecrans().bas.pixel(x, y);
}

// A key at the place `code`, as the system gives it, to the widget with the focus.
// The tests name a key's place by its XKB code; Windows gives the same places other codes.
quint32 codeDuSysteme(quint32 xkb)
{
    if (codesDuSysteme() != CodesClavier::Windows)
        return xkb;
    static const QHash<quint32, quint32> windows = { { 53, 0x2D }, { 52, 0x2C }, { 39, 0x1F },
        { 38, 0x1E }, { 24, 0x10 }, { 26, 0x12 }, { 36, 0x1C }, { 62, 0x36 }, { 9, 0x01 },
        { 111, 0x148 }, { 116, 0x150 }, { 113, 0x14B }, { 114, 0x14D } };
    return windows.value(xkb, xkb);
}

void touche(const Principale &f, QEvent::Type type, int cle, quint32 code, bool repetee = false)
{
    QWidget *cible = QApplication::focusWidget();
    QKeyEvent evenement(type, cle, Qt::NoModifier, codeDuSysteme(code), 0, 0,
        cle >= Qt::Key_A && cle <= Qt::Key_Z ? QString(QChar(cle)).toLower() : QString(), repetee);
    QApplication::sendEvent(cible ? cible : const_cast<Principale *>(&f), &evenement);
}

void suivante(const Principale &f)
{
    commande(f, "boutonImageSuivante")->click();
}

QString numero(const Principale &f)
{
    return champ<QLabel>(f, QStringLiteral("numeroImageGraphique"))->text();
}

// Where console pixel (x, y) of the touch screen lies on the picture.
QPoint surTactile(const Apercu &a, int x, int y)
{
    const int e = a.echelle();
    return a.zoneBas().topLeft() + QPoint(x * e + e / 2, y * e + e / 2);
}

// The marks the try puts on the view, each as its kind (+ for a block that ran, - for a body
// dimmed) and its first and last lines.
QString marquees(const QPlainTextEdit *v)
{
    QStringList lignes;
    const auto *script = dynamic_cast<const VueScript *>(v);
    if (!script)
        return QStringLiteral("<pas la vue du script>");
    for (const VueScript::Bande &b : script->bandes())
        lignes << QStringLiteral("%1%2-%3").arg(b.joue ? '+' : '-').arg(b.premiere).arg(b.derniere);
    return lignes.join(QLatin1Char(' '));
}

// The first and last lines the view shows.
std::pair<int, int> enVue(const QPlainTextEdit *v)
{
    return { v->cursorForPosition(QPoint(0, 0)).blockNumber(),
        v->cursorForPosition(QPoint(0, v->viewport()->height() - 1)).blockNumber() };
}

// Those lines and as many again above and below them: the lines the try marks.
std::pair<int, int> marquables(const QPlainTextEdit *v)
{
    const auto [haut, bas] = enVue(v);
    return { haut - (bas - haut + 1), bas + (bas - haut + 1) };
}

// Where what the window shows of the picture's screens differs from their images, each console
// pixel an e × e block of its colour; nothing when it shows them. Read from what was painted,
// not painted again: the offscreen platform gives the window's own pixels.
QString ecartPeint(const Apercu &a)
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const QImage fenetre = a.screen()
                               ->grabWindow(a.window()->winId())
                               .toImage()
                               .convertToFormat(QImage::Format_RGB32);
    const int e = a.echelle();
    const QPoint origine = a.mapTo(a.window(), QPoint(0, 0));
    for (const auto &[zone, image] : { std::pair { a.zoneHaut(), &a.ecrans().haut },
             std::pair { a.zoneBas(), &a.ecrans().bas } }) {
        if (zone.isEmpty())
            continue;
        for (int y = 0; y < 192 * e; ++y) {
            for (int x = 0; x < 256 * e; ++x) {
                const QPoint p = origine + zone.topLeft() + QPoint(x, y);
                if (fenetre.pixel(p) != image->pixel(x / e, y / e))
                    return QStringLiteral("console pixel (%1, %2) of %3 shown as %4 at (%5, %6)")
                        .arg(x / e)
                        .arg(y / e)
                        .arg(image->pixel(x / e, y / e), 8, 16)
                        .arg(fenetre.pixel(p), 8, 16)
                        .arg(p.x())
                        .arg(p.y());
            }
        }
    }
    return {};
}

// Whether what the window shows of the view, as it was painted a part at a time, is the view
// painted whole.
bool vueAJour(const QPlainTextEdit *v)
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const QWidget *w = v->viewport();
    const QPoint coin = w->mapTo(w->window(), QPoint(0, 0));
    const QImage peinte
        = w->screen()
              ->grabWindow(w->window()->winId(), coin.x(), coin.y(), w->width(), w->height())
              .toImage()
              .convertToFormat(QImage::Format_RGB32);
    const QImage entiere
        = const_cast<QWidget *>(w)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return !peinte.isNull() && peinte == entiere;
}

} // namespace

void TestEssaiFenetre::initTestCase()
{
    QVERIFY(dossier.isValid());
    chemin = dossier.filePath(QStringLiteral("essai.lua"));
    QVERIFY(ecrire(chemin, texteScript(scriptEssai()).toUtf8()));
}

void TestEssaiFenetre::init()
{
    f = std::make_unique<Principale>();
    QVERIFY(montrer(*f));
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    QVERIFY(!cliquerEtChoisirFichier(bouton(*f, "boutonOuvrirScript"), chemin).vue);
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    QCOMPARE(vue(*f)->document()->blockCount(), 16);
    vue(*f)->setFocus();
}

void TestEssaiFenetre::cleanup()
{
    f.reset();
}

void TestEssaiFenetre::clavier_data()
{
    QTest::addColumn<int>("cle");
    QTest::addColumn<uint>("code");
    // An AZERTY keyboard types W at the place of a US Z, and Q at that of A.
    QTest::newRow("place de X") << int(Qt::Key_X) << 53U;
    QTest::newRow("place de X, une autre lettre") << int(Qt::Key_W) << 53U;
    QTest::newRow("sans code, la lettre X") << int(Qt::Key_X) << 0U;
}

void TestEssaiFenetre::clavier()
{
    QFETCH(int, cle);
    QFETCH(uint, code);
    const QImage fixe = apercuDe(*f, "apercuGraphique")->ecrans().haut;
    // The still picture runs every body once.
    QCOMPARE(haut(*f, 5, 5), rouge);
    commande(*f, "boutonEssayer")->click();
    commande(*f, "boutonPause")->click();
    QCOMPARE(numero(*f), QStringLiteral("Image 1"));
    QCOMPARE(haut(*f, 5, 5), noir);
    QCOMPARE(haut(*f, 102, 102), blanc);
    touche(*f, QEvent::KeyPress, cle, code);
    suivante(*f);
    QCOMPARE(numero(*f), QStringLiteral("Image 2"));
    QCOMPARE(haut(*f, 5, 5), rouge);
    // Auto-repeat releases and presses nothing.
    touche(*f, QEvent::KeyRelease, cle, code, true);
    touche(*f, QEvent::KeyPress, cle, code, true);
    suivante(*f);
    QCOMPARE(haut(*f, 5, 5), rouge);
    touche(*f, QEvent::KeyRelease, cle, code);
    suivante(*f);
    QCOMPARE(haut(*f, 5, 5), noir);
    // A key of another place plays nothing.
    touche(*f, QEvent::KeyPress, Qt::Key_X, code == 0 ? 0 : 25);
    if (code != 0) {
        suivante(*f);
        QCOMPARE(haut(*f, 5, 5), noir);
    }
    touche(*f, QEvent::KeyRelease, Qt::Key_X, code == 0 ? 0 : 25);
    // The right Shift at its place holds Select, whose loop stops the try.
    if (code != 0) {
        touche(*f, QEvent::KeyPress, Qt::Key_Shift, 62);
        suivante(*f);
        QVERIFY(!commande(*f, "boutonImageSuivante")->isEnabled());
    }
    // Escape stops it: the still picture is back, as it was.
    touche(*f, QEvent::KeyPress, Qt::Key_Escape, 9);
    QVERIFY(!commande(*f, "boutonArreter")->isEnabled());
    QCOMPARE(apercuDe(*f, "apercuGraphique")->ecrans().haut, fixe);
    QCOMPARE(numero(*f), QString());
}

void TestEssaiFenetre::saisieGardeSesTouches()
{
    commande(*f, "boutonEssayer")->click();
    commande(*f, "boutonPause")->click();
    auto *nom = champ<QLineEdit>(*f, QStringLiteral("nomCaneva"));
    nom->setFocus();
    QCOMPARE(QApplication::focusWidget(), nom);
    touche(*f, QEvent::KeyPress, Qt::Key_X, 53);
    touche(*f, QEvent::KeyRelease, Qt::Key_X, 53);
    QCOMPARE(nom->text(), QStringLiteral("x"));
    // Held in a field, released in a field: nothing held.
    suivante(*f);
    QCOMPARE(haut(*f, 5, 5), noir);
    // Ctrl with a play key is a shortcut, not a button.
    vue(*f)->setFocus();
    QKeyEvent ctrlZ(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier, 52, 0, 0);
    QApplication::sendEvent(vue(*f), &ctrlZ);
    QKeyEvent ctrlZRelache(QEvent::KeyRelease, Qt::Key_Z, Qt::ControlModifier, 52, 0, 0);
    QApplication::sendEvent(vue(*f), &ctrlZRelache);
    // A button held while the focus moves to a field comes up when its key does.
    touche(*f, QEvent::KeyPress, Qt::Key_X, 53);
    suivante(*f);
    QCOMPARE(haut(*f, 5, 5), rouge);
    nom->setFocus();
    touche(*f, QEvent::KeyRelease, Qt::Key_X, 53);
    suivante(*f);
    QCOMPARE(haut(*f, 5, 5), noir);
    QCOMPARE(nom->text(), QStringLiteral("x"));
}

void TestEssaiFenetre::boutonsDeLaManette()
{
    commande(*f, "boutonEssayer")->click();
    commande(*f, "boutonPause")->click();
    auto *a = champ<QToolButton>(*f, QStringLiteral("toucheEssaiAGraphique"));
    auto *start = champ<QToolButton>(*f, QStringLiteral("toucheEssaiStartGraphique"));
    a->click();
    start->click();
    suivante(*f);
    // Both held at once; Start's newPress only on the frame it went down.
    QCOMPARE(haut(*f, 5, 5), rouge);
    QCOMPARE(haut(*f, 205, 5), bleu);
    suivante(*f);
    QCOMPARE(haut(*f, 5, 5), rouge);
    QCOMPARE(haut(*f, 205, 5), noir);
    // The other tab's buttons show the same.
    amenerDevant(*f, "Evenement");
    auto *autreA = champ<QToolButton>(*f, QStringLiteral("toucheEssaiAEvenement"));
    QVERIFY(autreA->isChecked());
    autreA->click();
    QVERIFY(!a->isChecked());
    suivante(*f);
    QCOMPARE(haut(*f, 5, 5), noir);
    // A key and a button holding the same one: it stays down until both let go.
    start->click();
    a->click();
    touche(*f, QEvent::KeyPress, Qt::Key_X, 53);
    a->click();
    suivante(*f);
    QCOMPARE(haut(*f, 5, 5), rouge);
    touche(*f, QEvent::KeyRelease, Qt::Key_X, 53);
    suivante(*f);
    QCOMPARE(haut(*f, 5, 5), noir);
}

void TestEssaiFenetre::stylet_data()
{
    QTest::addColumn<QString>("onglet");
    QTest::addColumn<int>("echelle");
    QTest::newRow("Evenement, échelle 1") << "Evenement" << 1;
    QTest::newRow("Evenement, échelle 2") << "Evenement" << 2;
    QTest::newRow("Genrateur graphique, échelle 1") << "Graphique" << 1;
}

void TestEssaiFenetre::stylet()
{
    QFETCH(QString, onglet);
    QFETCH(int, echelle);
    const bool evenement = onglet == QLatin1String("Evenement");
    amenerDevant(*f, evenement ? "Evenement" : "Graphique");
    Apercu *a = apercuDe(*f, evenement ? "apercuEvenement" : "apercuGraphique");
    // Made smaller than the screen gives it, the picture covers nothing else.
    for (int h = 2000; h > 0 && a->echelle() != echelle; h -= 4) {
        a->limiterHauteur(h);
        a->resize(a->width(), a->heightForWidth(a->width()));
    }
    QCOMPARE(a->echelle(), echelle);
    QVERIFY(QTest::qWaitFor([a]() { return !a->zoneBas().isEmpty(); }));
    QCOMPARE(a->echelle(), echelle);
    auto *ligne = champ<QLabel>(
        *f, QLatin1String(evenement ? "coordonneesEvenement" : "coordonneesGraphique"));
    commande(*f, "boutonEssayer", evenement ? "Evenement" : "Graphique")->click();
    commande(*f, "boutonPause", evenement ? "Evenement" : "Graphique")->click();
    // Pressed inside the box, on the pixel the line names.
    QTest::mouseMove(a, surTactile(*a, 101, 51));
    QCOMPARE(ligne->text(), QStringLiteral("écran inférieur : x 101, y 51"));
    QTest::mousePress(a, Qt::LeftButton, {}, surTactile(*a, 101, 51));
    suivante(*f);
    QCOMPARE(bas(*f, 5, 5), vert);
    // Dragged to the box's last pixel, then past it.
    QTest::mouseMove(a, surTactile(*a, 139, 79));
    QCOMPARE(ligne->text(), QStringLiteral("écran inférieur : x 139, y 79"));
    suivante(*f);
    QCOMPARE(bas(*f, 5, 5), vert);
    QTest::mouseMove(a, surTactile(*a, 140, 79));
    suivante(*f);
    QCOMPARE(bas(*f, 5, 5), noir);
    QTest::mouseMove(a, surTactile(*a, 120, 60));
    suivante(*f);
    QCOMPARE(bas(*f, 5, 5), vert);
    QTest::mouseRelease(a, Qt::LeftButton, {}, surTactile(*a, 120, 60));
    suivante(*f);
    QCOMPARE(bas(*f, 5, 5), noir);
    // Leaving the touch screen lifts the stylus, and coming back does not put it down.
    QTest::mousePress(a, Qt::LeftButton, {}, surTactile(*a, 120, 60));
    suivante(*f);
    QCOMPARE(bas(*f, 5, 5), vert);
    QTest::mouseMove(a, a->zoneBas().bottomRight() + QPoint(3, 3));
    suivante(*f);
    QCOMPARE(bas(*f, 5, 5), noir);
    QTest::mouseMove(a, surTactile(*a, 120, 60));
    suivante(*f);
    QCOMPARE(bas(*f, 5, 5), noir);
    QTest::mouseRelease(a, Qt::LeftButton, {}, surTactile(*a, 120, 60));
    // A press that starts off the touch screen is no touch.
    const QPoint ailleurs
        = evenement ? a->zoneBas().bottomRight() + QPoint(3, 3) : a->zoneHaut().center();
    QTest::mousePress(a, Qt::LeftButton, {}, ailleurs);
    QTest::mouseMove(a, surTactile(*a, 120, 60));
    suivante(*f);
    QCOMPARE(bas(*f, 5, 5), noir);
    QTest::mouseRelease(a, Qt::LeftButton, {}, surTactile(*a, 120, 60));
    // A tap inside one frame counts for it.
    QTest::mouseClick(a, Qt::LeftButton, {}, surTactile(*a, 130, 70));
    suivante(*f);
    QCOMPARE(bas(*f, 5, 5), vert);
    suivante(*f);
    QCOMPARE(bas(*f, 5, 5), noir);
}

void TestEssaiFenetre::perteDuFocus()
{
    commande(*f, "boutonEssayer")->click();
    commande(*f, "boutonPause")->click();
    auto *start = champ<QToolButton>(*f, QStringLiteral("toucheEssaiStartGraphique"));
    touche(*f, QEvent::KeyPress, Qt::Key_X, 53);
    start->click();
    Apercu *a = apercuDe(*f, "apercuGraphique");
    QTest::mousePress(a, Qt::LeftButton, {}, surTactile(*a, 120, 60));
    suivante(*f);
    QCOMPARE(haut(*f, 5, 5), rouge);
    QCOMPARE(bas(*f, 5, 5), vert);
    QEvent desactivation(QEvent::WindowDeactivate);
    QApplication::sendEvent(f.get(), &desactivation);
    QVERIFY(!start->isChecked());
    suivante(*f);
    QCOMPARE(haut(*f, 5, 5), noir);
    QCOMPARE(bas(*f, 5, 5), noir);
    // The stylus stays up until pressed again.
    QTest::mouseMove(a, surTactile(*a, 121, 60));
    suivante(*f);
    QCOMPARE(bas(*f, 5, 5), noir);
    QTest::mouseRelease(a, Qt::LeftButton, {}, surTactile(*a, 121, 60));
}

void TestEssaiFenetre::pauseEtImageParImage()
{
    Apercu *a = apercuDe(*f, "apercuGraphique");
    const Ecrans fixe = a->ecrans();
    QVERIFY(!commande(*f, "boutonPause")->isEnabled());
    commande(*f, "boutonEssayer")->click();
    QVERIFY(!commande(*f, "boutonEssayer")->isEnabled());
    // The try says once what it leaves out.
    const auto *message = champ<QLabel>(*f, QStringLiteral("messageEssaiGraphique"));
    QVERIFY2(
        message->text().contains(QStringLiteral("1 ligne de texte")), qPrintable(message->text()));
    QTRY_VERIFY(numero(*f).mid(6).toInt() >= 5);
    commande(*f, "boutonPause")->click();
    const QString arrete = numero(*f);
    QTest::qWait(100);
    QCOMPARE(numero(*f), arrete);
    suivante(*f);
    QCOMPARE(numero(*f), QStringLiteral("Image %1").arg(arrete.mid(6).toInt() + 1));
    // One frame at a time also from a try that plays: it waits after it.
    commande(*f, "boutonPause")->click();
    QTRY_VERIFY(numero(*f).mid(6).toInt() >= arrete.mid(6).toInt() + 4);
    suivante(*f);
    QVERIFY(commande(*f, "boutonPause")->isChecked());
    const QString apres = numero(*f);
    QTest::qWait(100);
    QCOMPARE(numero(*f), apres);
    commande(*f, "boutonArreter")->click();
    QCOMPARE(a->ecrans().haut, fixe.haut);
    QCOMPARE(a->ecrans().bas, fixe.bas);
    QVERIFY(message->isHidden());
}

void TestEssaiFenetre::editionPendantLEssai()
{
    commande(*f, "boutonEssayer")->click();
    commande(*f, "boutonPause")->click();
    QCOMPARE(haut(*f, 102, 102), blanc);
    // The view marks what ran: no first line of a block, every body dimmed.
    QPlainTextEdit *v = vue(*f);
    QCOMPARE(marquees(v), QStringLiteral("-1-1 -5-5 -8-8 -13-13"));
    touche(*f, QEvent::KeyPress, Qt::Key_X, 53);
    suivante(*f);
    QCOMPARE(marquees(v), QStringLiteral("+0-0 -5-5 -8-8 -13-13"));
    // The white square's entry removed while the try waits: the next frame goes without it.
    cliquerLigne(v, 11);
    QCOMPARE(ligneChoisie(v),
        QStringLiteral(
            "screen.drawFillRect(SCREEN_UP, 100, 100, 110, 110, Color.new(31, 31, 31))"));
    bouton(*f, "boutonRetirerScript")->click();
    QCOMPARE(haut(*f, 102, 102), blanc);
    suivante(*f);
    QCOMPARE(haut(*f, 102, 102), noir);
    QCOMPARE(haut(*f, 5, 5), rouge);
    QCOMPARE(marquees(v), QStringLiteral("+0-0 -5-5 -8-8 -12-12"));
    // Undone, it is back at the frame after.
    QKeyEvent annuler(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier, 52, 0, 0);
    QApplication::sendEvent(v, &annuler);
    suivante(*f);
    QCOMPARE(haut(*f, 102, 102), blanc);
    QCOMPARE(haut(*f, 5, 5), rouge);
    commande(*f, "boutonArreter")->click();
    QCOMPARE(marquees(v), QString());
}

void TestEssaiFenetre::rejouer()
{
    QVERIFY(!commande(*f, "boutonRejouer")->isEnabled());
    commande(*f, "boutonEssayer")->click();
    commande(*f, "boutonPause")->click();
    Apercu *a = apercuDe(*f, "apercuGraphique");
    std::vector<Ecrans> vues { a->ecrans() };
    const auto image = [&]() {
        suivante(*f);
        vues.push_back(a->ecrans());
    };
    touche(*f, QEvent::KeyPress, Qt::Key_X, 53);
    image();
    QTest::mousePress(a, Qt::LeftButton, {}, surTactile(*a, 120, 60));
    image();
    touche(*f, QEvent::KeyRelease, Qt::Key_X, 53);
    touche(*f, QEvent::KeyPress, Qt::Key_Return, 36);
    image();
    QTest::mouseRelease(a, Qt::LeftButton, {}, surTactile(*a, 120, 60));
    touche(*f, QEvent::KeyRelease, Qt::Key_Return, 36);
    image();
    QCOMPARE(numero(*f), QStringLiteral("Image 5"));
    commande(*f, "boutonArreter")->click();
    QVERIFY(commande(*f, "boutonRejouer")->isEnabled());

    // Live input now plays nothing: the replay reads what was recorded.
    touche(*f, QEvent::KeyPress, Qt::Key_E, 26);
    commande(*f, "boutonRejouer")->click();
    commande(*f, "boutonPause")->click();
    QCOMPARE(numero(*f), QStringLiteral("Image 1 / 5"));
    for (std::size_t i = 0; i < vues.size(); ++i) {
        if (i > 0)
            suivante(*f);
        QCOMPARE(a->ecrans().haut, vues[i].haut);
        QCOMPARE(a->ecrans().bas, vues[i].bas);
    }
    QCOMPARE(numero(*f), QStringLiteral("Image 5 / 5"));
    QVERIFY(!commande(*f, "boutonImageSuivante")->isEnabled());
    QVERIFY(champ<QLabel>(*f, QStringLiteral("messageEssaiGraphique"))
                ->text()
                .contains(QStringLiteral("Reprise finie")));
    QVERIFY(commande(*f, "boutonRejouer")->isEnabled());
    // Played through at its own pace, it ends at the same frame.
    commande(*f, "boutonRejouer")->click();
    QTRY_COMPARE(numero(*f), QStringLiteral("Image 5 / 5"));
    QCOMPARE(a->ecrans().haut, vues.back().haut);
}

void TestEssaiFenetre::boucleSansFin()
{
    commande(*f, "boutonEssayer")->click();
    commande(*f, "boutonPause")->click();
    touche(*f, QEvent::KeyPress, Qt::Key_X, 53);
    suivante(*f);
    const Ecrans avant = apercuDe(*f, "apercuGraphique")->ecrans();
    champ<QToolButton>(*f, QStringLiteral("toucheEssaiSelectGraphique"))->click();
    suivante(*f);
    QCOMPARE(numero(*f), QStringLiteral("Image 3"));
    // The last finished frame stays, the loop is selected and the try says why it stopped.
    QCOMPARE(apercuDe(*f, "apercuGraphique")->ecrans().haut, avant.haut);
    QCOMPARE(apercuDe(*f, "apercuGraphique")->ecrans().bas, avant.bas);
    QCOMPARE(ligneChoisie(vue(*f)), QStringLiteral("while Keys.held.Select do"));
    const QString message = champ<QLabel>(*f, QStringLiteral("messageEssaiGraphique"))->text();
    QVERIFY2(message.contains(QStringLiteral("Image 3 : la boucle « while Keys.held.Select do » "
                                             "(ligne 13) ne se termine jamais")),
        qPrintable(message));
    QVERIFY(!commande(*f, "boutonImageSuivante")->isEnabled());
    QVERIFY(!commande(*f, "boutonPause")->isEnabled());
    QVERIFY(commande(*f, "boutonArreter")->isEnabled());
    // Running it again plays to the same frame.
    commande(*f, "boutonRejouer")->click();
    QTRY_VERIFY(!commande(*f, "boutonImageSuivante")->isEnabled());
    QCOMPARE(numero(*f), QStringLiteral("Image 3 / 3"));
    QCOMPARE(apercuDe(*f, "apercuGraphique")->ecrans().haut, avant.haut);
}

void TestEssaiFenetre::marquesEnVue()
{
    // Two hundred blocks on A held, three lines each: many times what the view shows.
    Script s;
    for (int i = 0; i < 200; ++i)
        s.entrees.push_back(
            bloc(QStringLiteral("if"), termeTouche(0, 0).texte, rectangle(0, i, i, { 31, 0, 0 })));
    const QString long_ = dossier.filePath(QStringLiteral("long.lua"));
    QVERIFY(ecrire(long_, texteScript(s).toUtf8()));
    QVERIFY(!cliquerEtChoisirFichier(bouton(*f, "boutonOuvrirScript"), long_).vue);
    QPlainTextEdit *v = vue(*f);
    QCOMPARE(v->document()->blockCount(), 601);
    // The first line of each block that ran, or its body dimmed, in sight and around it only:
    // each mark the view is handed costs it.
    const auto attendues = [v](bool joue) {
        const auto [premiere, derniere] = marquables(v);
        QStringList lignes;
        for (int b = 0; b < 200; ++b) {
            const int ligne = 3 * b + (joue ? 0 : 1);
            if (ligne >= premiere && ligne <= derniere)
                lignes << QStringLiteral("%1%2-%2").arg(joue ? '+' : '-').arg(ligne);
        }
        return lignes.join(QLatin1Char(' '));
    };
    v->verticalScrollBar()->setValue(0);
    commande(*f, "boutonEssayer")->click();
    commande(*f, "boutonPause")->click();
    const int bas = enVue(v).second;
    QVERIFY2(marquables(v).second < 550, qPrintable(QString::number(bas)));
    QVERIFY(!marquees(v).isEmpty());
    QCOMPARE(marquees(v), attendues(false));
    // Scrolled to the end while paused: what comes into sight is marked at once.
    v->verticalScrollBar()->setValue(v->verticalScrollBar()->maximum());
    QCOMPARE(enVue(v).second, 600);
    QVERIFY(enVue(v).first > bas);
    QCOMPARE(marquees(v), attendues(false));
    QVERIFY(vueAJour(v));
    touche(*f, QEvent::KeyPress, Qt::Key_X, 53);
    suivante(*f);
    QCOMPARE(marquees(v), attendues(true));
    // Lines far apart changed: painted each on its own, they show as the whole view would.
    QVERIFY(vueAJour(v));
    v->verticalScrollBar()->setValue(0);
    QCOMPARE(marquees(v), attendues(true));
    QVERIFY(vueAJour(v));
    touche(*f, QEvent::KeyRelease, Qt::Key_X, 53);
    suivante(*f);
    QCOMPARE(marquees(v), attendues(false));
    QVERIFY(vueAJour(v));
    touche(*f, QEvent::KeyPress, Qt::Key_X, 53);
    suivante(*f);
    // A taller view shows more lines, marked too.
    v->setMinimumHeight(v->height() + 150);
    QTRY_VERIFY(enVue(v).second > bas);
    QCOMPARE(marquees(v), attendues(true));
    commande(*f, "boutonArreter")->click();
    QCOMPARE(marquees(v), QString());
}

void TestEssaiFenetre::imagesPeintes()
{
    // What each frame changes is painted again from the screens kept at the drawn scale: what
    // the window shows is each frame's screens, through pausing, live edits, stopping and
    // replaying.
    Apercu *a = apercuDe(*f, "apercuGraphique");
    QCOMPARE(ecartPeint(*a), QString());
    commande(*f, "boutonEssayer")->click();
    commande(*f, "boutonPause")->click();
    QCOMPARE(ecartPeint(*a), QString());
    touche(*f, QEvent::KeyPress, Qt::Key_X, 53);
    suivante(*f);
    QCOMPARE(haut(*f, 5, 5), rouge);
    QCOMPARE(ecartPeint(*a), QString());
    QTest::mousePress(a, Qt::LeftButton, {}, surTactile(*a, 120, 60));
    suivante(*f);
    QCOMPARE(bas(*f, 5, 5), vert);
    QCOMPARE(ecartPeint(*a), QString());
    touche(*f, QEvent::KeyRelease, Qt::Key_X, 53);
    suivante(*f);
    QCOMPARE(ecartPeint(*a), QString());
    // The white square taken out while the try waits, then the frame after.
    cliquerLigne(vue(*f), 11);
    bouton(*f, "boutonRetirerScript")->click();
    QCOMPARE(ecartPeint(*a), QString());
    suivante(*f);
    QCOMPARE(haut(*f, 102, 102), noir);
    QCOMPARE(ecartPeint(*a), QString());
    QTest::mouseRelease(a, Qt::LeftButton, {}, surTactile(*a, 120, 60));
    commande(*f, "boutonArreter")->click();
    QCOMPARE(ecartPeint(*a), QString());
    commande(*f, "boutonRejouer")->click();
    commande(*f, "boutonPause")->click();
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(ecartPeint(*a), QString());
        suivante(*f);
    }
    QCOMPARE(ecartPeint(*a), QString());
    // The event tab's touch screen, at its own scale.
    amenerDevant(*f, "Evenement");
    QCOMPARE(ecartPeint(*apercuDe(*f, "apercuEvenement")), QString());
    commande(*f, "boutonArreter", "Evenement")->click();
    QCOMPARE(ecartPeint(*apercuDe(*f, "apercuEvenement")), QString());
}

VORLUNE_TEST_MAIN(TestEssaiFenetre)
#include "tst_essaifenetre.moc"
