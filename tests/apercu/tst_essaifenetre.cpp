#include "app/principale.h"
#include "common/dialogues.h"
#include "common/panneaux.h"
#include "common/testmain.h"
#include "lua/clavierconsole.h"
#include "lua/termes.h"
#include "script/entree.h"
#include "script/textescript.h"
#include "widgets/apercu.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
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
    const auto marquees = [v]() {
        QStringList lignes;
        for (const QTextEdit::ExtraSelection &s : v->extraSelections()) {
            if (!s.format.hasProperty(QTextFormat::UserProperty + 0x45))
                continue;
            const int premiere = v->document()->findBlock(s.cursor.selectionStart()).blockNumber();
            const int derniere = v->document()->findBlock(s.cursor.selectionEnd()).blockNumber();
            lignes << QStringLiteral("%1%2-%3")
                          .arg(s.format.hasProperty(QTextFormat::BackgroundBrush) ? '+' : '-')
                          .arg(premiere)
                          .arg(derniere);
        }
        return lignes.join(QLatin1Char(' '));
    };
    QCOMPARE(marquees(), QStringLiteral("-1-1 -5-5 -8-8 -13-13"));
    touche(*f, QEvent::KeyPress, Qt::Key_X, 53);
    suivante(*f);
    QCOMPARE(marquees(), QStringLiteral("+0-0 -5-5 -8-8 -13-13"));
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
    QCOMPARE(marquees(), QStringLiteral("+0-0 -5-5 -8-8 -12-12"));
    // Undone, it is back at the frame after.
    QKeyEvent annuler(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier, 52, 0, 0);
    QApplication::sendEvent(v, &annuler);
    suivante(*f);
    QCOMPARE(haut(*f, 102, 102), blanc);
    QCOMPARE(haut(*f, 5, 5), rouge);
    commande(*f, "boutonArreter")->click();
    QCOMPARE(marquees(), QString());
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

VORLUNE_TEST_MAIN(TestEssaiFenetre)
#include "tst_essaifenetre.moc"
