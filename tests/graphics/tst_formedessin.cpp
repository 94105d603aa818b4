/*
 * Checks the single screen.draw call that the classic drawing form generates, and the form itself.
 * One table drives the generator directly with sizes and colours already in Lua's scale, including
 * indexes out of range; another sets the widgets of a shown window and reads the code it displays.
 * Where the result is a complete call, it is run in a LuaConsole and the recorded call must equal
 * the text. The remaining tests fix the layout, labels and list order of the group, and the limits
 * of its four number boxes.
 */
#include "app/principale.h"
#include "common/dialogues.h"
#include "common/luaconsole.h"
#include "common/testmain.h"
#include "lua/codedessin.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// What a test does with the colour dialog before generating.
enum class Couleur { AucunChoix, Choisie, Annulee };

} // namespace

// These types travel through addColumn() and QFETCH as metatypes. The macro specialises a Qt
// template, so it has to stay outside the unnamed namespace, although Couleur is declared inside
// it.
Q_DECLARE_METATYPE(Cadre)
Q_DECLARE_METATYPE(CouleurLua)
Q_DECLARE_METATYPE(Couleur)

class TestFormeDessin : public QObject {
    Q_OBJECT

private slots:
    void codeDessin_data();
    void codeDessin();
    void formulaire_data();
    void formulaire();
    // Has no _data slot, so it runs once.
    void groupe();
    void coordonnees_data();
    void coordonnees();
};

void TestFormeDessin::codeDessin_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("ecran");
    // Position then size, in the order x, y, width, height; the generated call holds position and
    // far corner instead.
    QTest::addColumn<Cadre>("cadre");
    QTest::addColumn<CouleurLua>("couleur");
    QTest::addColumn<QString>("code");
    // False where the text lacks its function or its screen: such a row is compared as text and
    // not run.
    QTest::addColumn<bool>("lua");

    // 5 + 100 = 105, and a height of 0 keeps both ends at y = 10, which makes the line horizontal.
    QTest::newRow("orange line on the upper screen")
        << 0 << 0 << Cadre { 5, 10, 100, 0 } << CouleurLua { 31, 16, 0 }
        << "screen.drawLine(SCREEN_UP, 5, 10, 105, 10, Color.new(31, 16, 0))\n"
        << true;
    QTest::newRow("red filled rectangle on the lower screen")
        << 2 << 1 << Cadre { 10, 20, 50, 30 } << CouleurLua { 31, 0, 0 }
        << "screen.drawFillRect(SCREEN_DOWN, 10, 20, 60, 50, Color.new(31, 0, 0))\n"
        << true;
    QTest::newRow("all zero") << 0 << 0 << Cadre {} << CouleurLua {}
                              << "screen.drawLine(SCREEN_UP, 0, 0, 0, 0, Color.new(0, 0, 0))\n"
                              << true;
    QTest::newRow("empty rectangle on the lower screen")
        << 1 << 1 << Cadre {} << CouleurLua {}
        << "screen.drawRect(SCREEN_DOWN, 0, 0, 0, 0, Color.new(0, 0, 0))\n"
        << true;
    // The far corner is 512, 384: the sums are not cut to the size limits of the boxes.
    QTest::newRow("sums past the screen, white")
        << 1 << 0 << Cadre { 256, 192, 256, 192 } << CouleurLua { 31, 31, 31 }
        << "screen.drawRect(SCREEN_UP, 256, 192, 512, 384, Color.new(31, 31, 31))\n"
        << true;
    QTest::newRow("two-digit components")
        << 2 << 0 << Cadre { 1, 2, 3, 4 } << CouleurLua { 10, 20, 30 }
        << "screen.drawFillRect(SCREEN_UP, 1, 2, 4, 6, Color.new(10, 20, 30))\n"
        << true;
    // An unknown kind drops "screen.draw...(" with its opening bracket, while the rest, closing
    // bracket included, is still written. The result is a fragment, not a call.
    QTest::newRow("kind -1 leaves the call out") << -1 << 0 << Cadre { 1, 2, 3, 4 } << CouleurLua {}
                                                 << "SCREEN_UP, 1, 2, 4, 6, Color.new(0, 0, 0))\n"
                                                 << false;
    QTest::newRow("kind 3 leaves the call out") << 3 << 1 << Cadre { 1, 2, 3, 4 } << CouleurLua {}
                                                << "SCREEN_DOWN, 1, 2, 4, 6, Color.new(0, 0, 0))\n"
                                                << false;
    // An unknown screen drops the constant together with its comma, so the call starts straight at
    // the x value.
    QTest::newRow("screen -1 leaves the screen out")
        << 0 << -1 << Cadre { 1, 2, 3, 4 } << CouleurLua {}
        << "screen.drawLine(1, 2, 4, 6, Color.new(0, 0, 0))\n"
        << false;
    QTest::newRow("screen 2 leaves the screen out")
        << 2 << 2 << Cadre { 1, 2, 3, 4 } << CouleurLua {}
        << "screen.drawFillRect(1, 2, 4, 6, Color.new(0, 0, 0))\n"
        << false;
    QTest::newRow("kind and screen both out of range")
        << 7 << 9 << Cadre { 1, 2, 3, 4 } << CouleurLua {} << "1, 2, 4, 6, Color.new(0, 0, 0))\n"
        << false;
}

void TestFormeDessin::codeDessin()
{
    QFETCH(int, type);
    QFETCH(int, ecran);
    QFETCH(Cadre, cadre);
    QFETCH(CouleurLua, couleur);
    QFETCH(QString, code);
    QFETCH(bool, lua);

    // The :: picks the free function over the slot of the same name. The index is converted before
    // the call, so -1, 3 and 7 go through typeFormeAIndex() too.
    const QString texte = ::codeDessin(typeFormeAIndex(type), ecran, cadre, couleur);
    QCOMPARE(texte, code);
    // The expected text ends with a newline that the recorded call does not have, hence chopped(1)
    // in the comparison.
    if (lua) {
        LuaConsole console;
        QString erreur;
        QVERIFY2(console.execute(texte, &erreur), qPrintable(erreur));
        // The console records the call with the values it really received.
        QCOMPARE(console.appels(), QStringList { code.chopped(1) });
    }
}

// Unlike the table above, colours here are 8-bit as the dialog gives them, so 255, 128, 0 has to
// come out as 31, 16, 0.
void TestFormeDessin::formulaire_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("ecran");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("largeur");
    QTest::addColumn<int>("hauteur");
    // Says whether the colour button is used at all; the couleur column counts only for Choisie.
    QTest::addColumn<Couleur>("choix");
    QTest::addColumn<QColor>("couleur");
    QTest::addColumn<QString>("code");
    // The call expected in the console, without the final newline. Empty means that the code is
    // not to be run.
    QTest::addColumn<QString>("appel");

    QTest::newRow("worked example: orange line on the upper screen")
        << 0 << 0 << 5 << 10 << 100 << 0 << Couleur::Choisie << QColor(255, 128, 0)
        << "screen.drawLine(SCREEN_UP, 5, 10, 105, 10, Color.new(31, 16, 0))\n"
        << "screen.drawLine(SCREEN_UP, 5, 10, 105, 10, Color.new(31, 16, 0))";
    QTest::newRow("worked example: red filled rectangle on the lower screen")
        << 2 << 1 << 10 << 20 << 50 << 30 << Couleur::Choisie << QColor(255, 0, 0)
        << "screen.drawFillRect(SCREEN_DOWN, 10, 20, 60, 50, Color.new(31, 0, 0))\n"
        << "screen.drawFillRect(SCREEN_DOWN, 10, 20, 60, 50, Color.new(31, 0, 0))";
    QTest::newRow("fresh form, no colour chosen")
        << 0 << 0 << 0 << 0 << 0 << 0 << Couleur::AucunChoix << QColor()
        << "screen.drawLine(SCREEN_UP, 0, 0, 0, 0, Color.new(0, 0, 0))\n"
        << "screen.drawLine(SCREEN_UP, 0, 0, 0, 0, Color.new(0, 0, 0))";
    QTest::newRow("empty rectangle on the lower screen, all zero")
        << 1 << 1 << 0 << 0 << 0 << 0 << Couleur::AucunChoix << QColor()
        << "screen.drawRect(SCREEN_DOWN, 0, 0, 0, 0, Color.new(0, 0, 0))\n"
        << "screen.drawRect(SCREEN_DOWN, 0, 0, 0, 0, Color.new(0, 0, 0))";
    QTest::newRow("every spin box at its maximum, white")
        << 2 << 0 << 256 << 192 << 256 << 192 << Couleur::Choisie << QColor(255, 255, 255)
        << "screen.drawFillRect(SCREEN_UP, 256, 192, 512, 384, Color.new(31, 31, 31))\n"
        << "screen.drawFillRect(SCREEN_UP, 256, 192, 512, 384, Color.new(31, 31, 31))";
    // A cancelled dialog must leave the starting black, just as if it had never been opened. The
    // corner is 7 + 9 = 16 and 8 + 10 = 18.
    QTest::newRow("colour dialog cancelled")
        << 1 << 0 << 7 << 8 << 9 << 10 << Couleur::Annulee << QColor()
        << "screen.drawRect(SCREEN_UP, 7, 8, 16, 18, Color.new(0, 0, 0))\n"
        << "screen.drawRect(SCREEN_UP, 7, 8, 16, 18, Color.new(0, 0, 0))";
    // Index -1 leaves a combo box with nothing selected. The form still generates, and the kind is
    // left out as in the direct test.
    QTest::newRow("kind list without a current item")
        << -1 << 1 << 3 << 4 << 5 << 6 << Couleur::AucunChoix << QColor()
        << "SCREEN_DOWN, 3, 4, 8, 10, Color.new(0, 0, 0))\n"
        << QString();
    QTest::newRow("screen list without a current item")
        << 0 << -1 << 3 << 4 << 5 << 6 << Couleur::AucunChoix << QColor()
        << "screen.drawLine(3, 4, 8, 10, Color.new(0, 0, 0))\n"
        << QString();
}

void TestFormeDessin::formulaire()
{
    QFETCH(int, type);
    QFETCH(int, ecran);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, largeur);
    QFETCH(int, hauteur);
    QFETCH(Couleur, choix);
    QFETCH(QColor, couleur);
    QFETCH(QString, code);
    QFETCH(QString, appel);

    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    champ<QComboBox>(fenetre, "typeDessin")->setCurrentIndex(type);
    champ<QComboBox>(fenetre, "ecranDessin")->setCurrentIndex(ecran);
    // setValue() clamps silently, so a box with a smaller range would show up later as wrong
    // numbers in the code.
    champ<QSpinBox>(fenetre, "xDessin")->setValue(x);
    champ<QSpinBox>(fenetre, "yDessin")->setValue(y);
    champ<QSpinBox>(fenetre, "largeurDessin")->setValue(largeur);
    champ<QSpinBox>(fenetre, "hauteurDessin")->setValue(hauteur);
    // AucunChoix never presses the button. Annulee does press it, and passes no colour.
    if (choix != Couleur::AucunChoix) {
        cliquerEtChoisirCouleur(champ<QPushButton>(fenetre, "boutonCouleurDessin"),
            choix == Couleur::Choisie ? std::optional<QColor>(couleur) : std::nullopt);
    }

    const CodeLu lu = cliquerEtLireCode(champ<QPushButton>(fenetre, "boutonGenererDessin"));
    // One click opens exactly one viewer.
    QCOMPARE(lu.visionneuses, 1);
    QCOMPARE(lu.texte, code);

    if (!appel.isEmpty()) {
        LuaConsole console;
        QString erreur;
        QVERIFY2(console.execute(lu.texte, &erreur), qPrintable(erreur));
        QCOMPARE(console.appels(), QStringList { appel });
    }
}

void TestFormeDessin::groupe()
{
    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    auto *generer = champ<QPushButton>(fenetre, "boutonGenererDessin");
    // The group is reached from a button known by name. The cast gives null if the button's parent
    // is no longer a group box, for example after wrapping it in another widget.
    auto *groupe = qobject_cast<QGroupBox *>(generer->parentWidget());
    QVERIFY(groupe);
    QCOMPARE(groupe->title(), QStringLiteral("dessin classique"));

    auto *colonne = qobject_cast<QVBoxLayout *>(groupe->layout());
    QVERIFY(colonne);
    // The three items are the labelled rows, the colour button and the row holding "Générer", and
    // they are read by position below.
    QCOMPARE(colonne->count(), 3);
    auto *rangees = qobject_cast<QFormLayout *>(colonne->itemAt(0)->layout());
    QVERIFY(rangees);
    // Rows from top to bottom, each with its label and the object name of its field. The labels
    // are compared letter by letter, uneven capitals and colons included.
    const std::pair<const char *, const char *> attendues[] = {
        { "choix de l'écran", "ecranDessin" },
        { "choix du type de dessin :", "typeDessin" },
        { "Position x :", "xDessin" },
        { "position y :", "yDessin" },
        { "largeur :", "largeurDessin" },
        { "hauteur :", "hauteurDessin" },
    };
    // Must hold before the loop, which reads six rows by index.
    QCOMPARE(rangees->rowCount(), 6);
    for (int i = 0; i < 6; ++i) {
        auto *etiquette
            = qobject_cast<QLabel *>(rangees->itemAt(i, QFormLayout::LabelRole)->widget());
        QVERIFY(etiquette);
        QCOMPARE(etiquette->text(), QString::fromUtf8(attendues[i].first));
        QCOMPARE(rangees->itemAt(i, QFormLayout::FieldRole)->widget()->objectName(),
            QLatin1String(attendues[i].second));
    }

    auto *couleur = champ<QPushButton>(fenetre, "boutonCouleurDessin");
    QCOMPARE(colonne->itemAt(1)->widget(), couleur);
    QCOMPARE(couleur->text(), QStringLiteral("Modifier la couleur"));
    QCOMPARE(generer->text(), QStringLiteral("Générer"));
    auto *rangee = qobject_cast<QHBoxLayout *>(colonne->itemAt(2)->layout());
    QVERIFY(rangee);
    // The row holds the button alone, with no spacer beside it; the layout's right alignment is
    // what pushes it to the edge.
    QCOMPARE(rangee->count(), 1);
    QCOMPARE(rangee->itemAt(0)->widget(), generer);
    QCOMPARE(rangee->alignment(), Qt::AlignRight);

    // On screen: "Générer" under the colour button, at its natural width, at the right edge.
    QVERIFY(generer->geometry().top() > couleur->geometry().bottom());
    // Right alignment keeps the button at its size hint instead of stretching it. The geometries
    // of the two buttons can be compared directly because both have the group as parent.
    QCOMPARE(generer->width(), generer->sizeHint().width());
    QCOMPARE(generer->geometry().right(), couleur->geometry().right());
    QVERIFY(generer->width() < couleur->width());

    // The order is part of the behaviour, since the code is chosen by index: 0 draws a line, 1 an
    // empty rectangle, 2 a filled one. Reordering the texts alone would make the form generate the
    // wrong shape.
    const QStringList types
        = { "faire un ligne", "faire un rectangle vide", "faire un rectangle plein" };
    const QStringList ecrans = { "ecran superieur", "ecran inferieur" };
    for (const auto &[nom, elements] :
        { std::pair { "typeDessin", types }, std::pair { "ecranDessin", ecrans } }) {
        auto *liste = champ<QComboBox>(fenetre, nom);
        QStringList lus;
        for (int i = 0; i < liste->count(); ++i)
            lus << liste->itemText(i);
        QCOMPARE(lus, elements);
        // The first entry is selected at the start, so an untouched form draws a line on the upper
        // screen.
        QCOMPARE(liste->currentIndex(), 0);
        QVERIFY(!liste->isEditable());
    }
}

// Sizes have the same limits as positions, so position plus size can reach 512 by 384.
void TestFormeDessin::coordonnees_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<int>("maximum");

    QTest::newRow("x 0..256") << "xDessin" << 256;
    QTest::newRow("y 0..192") << "yDessin" << 192;
    QTest::newRow("width 0..256") << "largeurDessin" << 256;
    QTest::newRow("height 0..192") << "hauteurDessin" << 192;
}

void TestFormeDessin::coordonnees()
{
    QFETCH(QString, nom);
    QFETCH(int, maximum);

    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    auto *boite = fenetre.findChild<QSpinBox *>(nom);
    QVERIFY(boite);
    QCOMPARE(boite->minimum(), 0);
    QCOMPARE(boite->maximum(), maximum);
    QCOMPARE(boite->value(), 0);
    // The suffix is shown in the box but is not part of its value: 0 reads "0px".
    QCOMPARE(boite->suffix(), QStringLiteral("px"));
    QCOMPARE(boite->prefix(), QString());
    QCOMPARE(boite->text(), QStringLiteral("0px"));
    QVERIFY(boite->isAccelerated());
    QCOMPARE(boite->displayIntegerBase(), 10);

    // The user can type the maximum itself, and no more.
    auto *saisie = boite->findChild<QLineEdit *>();
    boite->setFocus();
    // Selecting everything makes the typed digits replace "0px" instead of being inserted into it.
    QTest::keySequence(saisie, QKeySequence::SelectAll);
    QTest::keyClicks(saisie, QString::number(maximum));
    QTest::keyClick(saisie, Qt::Key_Enter);
    QCOMPARE(boite->value(), maximum);
    QCOMPARE(boite->text(), QString::number(maximum) + QStringLiteral("px"));
    // A step up at the maximum stays there; with wrapping on, it would jump to 0.
    QTest::keyClick(saisie, Qt::Key_Up);
    QCOMPARE(boite->value(), maximum);
    // From code, a value out of range is brought back to the nearest limit: 257 becomes 256 for x.
    boite->setValue(maximum + 1);
    QCOMPARE(boite->value(), maximum);
    // Shows that the arrow keys do reach the box, so the step up above was stopped by the limit
    // and not lost: 256 becomes 255 for x.
    QTest::keyClick(saisie, Qt::Key_Down);
    QCOMPARE(boite->value(), maximum - 1);
    boite->setValue(-1);
    QCOMPARE(boite->value(), 0);
}

// The .moc include must follow the class, as Q_OBJECT is used in a .cpp here.
VORLUNE_TEST_MAIN(TestFormeDessin)
#include "tst_formedessin.moc"
