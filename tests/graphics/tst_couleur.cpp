/*
 * Checks how a colour with channels from 0 to 255 becomes Lua components from 0 to 31, and how a
 * choice travels from the colour dialog to the button's background and into the generated code.
 * The conversion tests call the functions directly. The dialog tests each open a main window, find
 * a form's two buttons through forme(), click them, and read the colour back with ligneCouleur().
 * A colour stays with its form between clicks, so the steps inside a test depend on their order.
 */
#include "app/principale.h"
#include "common/dialogues.h"
#include "common/testmain.h"
#include "graphics/formecouleur.h"
#include "lua/codecouleur.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// The two colour forms: which buttons and fields belong to each.
struct Forme {
    // Both pointers belong to the window and are valid only while it lives. They are null when no
    // button has the name, so the tests check them before clicking.
    QPushButton *couleur = nullptr;
    QPushButton *generer = nullptr;
};

Forme forme(Principale &fenetre, const QString &nom)
{
    Forme f;
    f.couleur = fenetre.findChild<QPushButton *>(QStringLiteral("boutonCouleur") + nom);
    f.generer = fenetre.findChild<QPushButton *>(QStringLiteral("boutonGenerer") + nom);
    // The canvas form generates nothing without a canvas name and an object name. The `o` set here
    // is the one that begins the expected line `o = Canvas.newLine(...)`.
    if (nom == QLatin1String("Caneva")) {
        fenetre.findChild<QLineEdit *>(QStringLiteral("nomCaneva"))->setText(QStringLiteral("c"));
        fenetre.findChild<QLineEdit *>(QStringLiteral("nomObjetCaneva"))
            ->setText(QStringLiteral("o"));
    }
    return f;
}

// The snippet line that carries the form's colour, with its line feed.
QString ligneCouleur(const Forme &f)
{
    // Each call presses the generate button, so the line reflects the form's state at that moment.
    const CodeLu lu = cliquerEtLireCode(f.generer);
    const QStringList lignes = lu.texte.split(QLatin1Char('\n'));
    for (const QString &ligne : lignes)
        if (ligne.contains(QLatin1String("Color.new(")))
            return ligne + QLatin1Char('\n');
    // The whole snippet is put in the result, so a failed comparison shows what was generated in
    // place of the colour.
    return QStringLiteral("<aucune couleur dans %1>").arg(lu.texte);
}

} // namespace

class TestCouleur : public QObject {
    Q_OBJECT

private slots:
    void composante_data();
    void composante();
    void pastille_data();
    void pastille();
    void dialogue_data();
    void dialogue();
    void jumellesIndependantes();
};

void TestCouleur::composante_data()
{
    QTest::addColumn<int>("canal");
    QTest::addColumn<double>("composante");

    // A step is eight channel values wide and fractions are dropped: 7 / 8 gives 0, 15 / 8 gives
    // 1, and 247 / 8 is 30.875 and gives 30. The rows stand on both sides of the edges, where
    // rounding to the nearest would differ.
    for (int canal = 0; canal <= 7; ++canal)
        QTest::addRow("%d gives 0", canal) << canal << 0.0;
    QTest::newRow("8 gives 1") << 8 << 1.0;
    QTest::newRow("15 gives 1") << 15 << 1.0;
    QTest::newRow("16 gives 2") << 16 << 2.0;
    QTest::newRow("128 gives 16") << 128 << 16.0;
    QTest::newRow("247 gives 30") << 247 << 30.0;
    for (int canal = 248; canal <= 255; ++canal)
        QTest::addRow("%d gives 31", canal) << canal << 31.0;
}

void TestCouleur::composante()
{
    QFETCH(int, canal);
    QFETCH(double, composante);

    QCOMPARE(composanteCouleur(canal), composante);
}

void TestCouleur::pastille_data()
{
    QTest::addColumn<QColor>("couleur");
    QTest::addColumn<double>("rouge");
    QTest::addColumn<double>("vert");
    QTest::addColumn<double>("bleu");
    QTest::addColumn<QString>("feuille");

    QTest::newRow("white") << QColor(255, 255, 255) << 31.0 << 31.0 << 31.0
                           << "background-color: rgb(255, 255, 255);";
    QTest::newRow("orange") << QColor(255, 128, 0) << 31.0 << 16.0 << 0.0
                            << "background-color: rgb(255, 128, 0);";
    QTest::newRow("black") << QColor(0, 0, 0) << 0.0 << 0.0 << 0.0
                           << "background-color: rgb(0, 0, 0);";
    // 7 and 8 are neighbours but fall in different steps, 0 and 1, and 247 is the last value
    // before 31. The style sheet keeps the channels as given, without this loss.
    QTest::newRow("channels on both sides of a step")
        << QColor(7, 8, 247) << 0.0 << 1.0 << 30.0 << "background-color: rgb(7, 8, 247);";
}

void TestCouleur::pastille()
{
    QFETCH(QColor, couleur);
    QFETCH(double, rouge);
    QFETCH(double, vert);
    QFETCH(double, bleu);
    QFETCH(QString, feuille);

    const CouleurLua triple = couleurLuaDe8Bits(couleur.red(), couleur.green(), couleur.blue());
    QCOMPARE(triple.rouge, rouge);
    QCOMPARE(triple.vert, vert);
    QCOMPARE(triple.bleu, bleu);
    QCOMPARE(feuillePastille(couleur.red(), couleur.green(), couleur.blue()), feuille);
}

void TestCouleur::dialogue_data()
{
    QTest::addColumn<QString>("nom");
    // The line up to the colour. The coordinates are all 0 because the test leaves those fields as
    // they are.
    QTest::addColumn<QString>("debut");

    QTest::newRow("shape form") << QStringLiteral("Dessin")
                                << QStringLiteral("screen.drawLine(SCREEN_UP, 0, 0, 0, 0, ");
    QTest::newRow("canvas form") << QStringLiteral("Caneva")
                                 << QStringLiteral("o = Canvas.newLine(0, 0, 0, 0, ");
}

void TestCouleur::dialogue()
{
    QFETCH(QString, nom);
    QFETCH(QString, debut);

    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    const Forme f = forme(fenetre, nom);
    QVERIFY(f.couleur && f.generer);

    // Before any choice the button has no background of its own, yet the snippet already has a
    // colour, black.
    QCOMPARE(f.couleur->styleSheet(), QString());
    QCOMPARE(ligneCouleur(f), debut + QStringLiteral("Color.new(0, 0, 0))\n"));

    // The helper returns the colour the dialog opened on, not the one picked. Here both are white;
    // the next choice, orange, tells them apart.
    QCOMPARE(cliquerEtChoisirCouleur(f.couleur, QColor(Qt::white)), QColor(Qt::white));
    QCOMPARE(f.couleur->styleSheet(), QStringLiteral("background-color: rgb(255, 255, 255);"));
    QCOMPARE(ligneCouleur(f), debut + QStringLiteral("Color.new(31, 31, 31))\n"));

    // The dialog opens on white again, not on the colour chosen before.
    QCOMPARE(cliquerEtChoisirCouleur(f.couleur, QColor(255, 128, 0)), QColor(Qt::white));
    QCOMPARE(f.couleur->styleSheet(), QStringLiteral("background-color: rgb(255, 128, 0);"));
    QCOMPARE(ligneCouleur(f), debut + QStringLiteral("Color.new(31, 16, 0))\n"));

    // No value stands for a cancelled dialog. The background and the snippet both have to keep the
    // orange chosen before: 255, 128, 0 becomes 31, 16, 0.
    QCOMPARE(cliquerEtChoisirCouleur(f.couleur, std::nullopt), QColor(Qt::white));
    QCOMPARE(f.couleur->styleSheet(), QStringLiteral("background-color: rgb(255, 128, 0);"));
    QCOMPARE(ligneCouleur(f), debut + QStringLiteral("Color.new(31, 16, 0))\n"));

    // Black chosen on purpose is taken, unlike a cancel.
    cliquerEtChoisirCouleur(f.couleur, QColor(Qt::black));
    QCOMPARE(f.couleur->styleSheet(), QStringLiteral("background-color: rgb(0, 0, 0);"));
    QCOMPARE(ligneCouleur(f), debut + QStringLiteral("Color.new(0, 0, 0))\n"));
}

// Both forms live in one window here, so a colour stored in a shared place would show up in the
// wrong form.
void TestCouleur::jumellesIndependantes()
{
    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    const Forme dessin = forme(fenetre, QStringLiteral("Dessin"));
    const Forme caneva = forme(fenetre, QStringLiteral("Caneva"));
    QVERIFY(dessin.couleur && caneva.couleur);

    cliquerEtChoisirCouleur(caneva.couleur, QColor(255, 128, 0));
    QCOMPARE(caneva.couleur->styleSheet(), QStringLiteral("background-color: rgb(255, 128, 0);"));
    // The form that was not touched still has no background and generates black, although the
    // other one is orange.
    QCOMPARE(dessin.couleur->styleSheet(), QString());
    QCOMPARE(ligneCouleur(dessin),
        QStringLiteral("screen.drawLine(SCREEN_UP, 0, 0, 0, 0, Color.new(0, 0, 0))\n"));

    // The second choice goes the other way round: blue for the shape, with the canvas form's
    // orange checked again afterwards in both its button and its snippet.
    cliquerEtChoisirCouleur(dessin.couleur, QColor(0, 0, 255));
    QCOMPARE(dessin.couleur->styleSheet(), QStringLiteral("background-color: rgb(0, 0, 255);"));
    QCOMPARE(caneva.couleur->styleSheet(), QStringLiteral("background-color: rgb(255, 128, 0);"));
    QCOMPARE(ligneCouleur(dessin),
        QStringLiteral("screen.drawLine(SCREEN_UP, 0, 0, 0, 0, Color.new(0, 0, 31))\n"));
    QCOMPARE(ligneCouleur(caneva),
        QStringLiteral("o = Canvas.newLine(0, 0, 0, 0, Color.new(31, 16, 0))\n"));

    // A cancel on one form leaves the other's choice alone too.
    cliquerEtChoisirCouleur(caneva.couleur, std::nullopt);
    // Blue stays at 0, 0, 31: a cancel that reset a shared colour would turn this line black or
    // orange.
    QCOMPARE(ligneCouleur(dessin),
        QStringLiteral("screen.drawLine(SCREEN_UP, 0, 0, 0, 0, Color.new(0, 0, 31))\n"));
    QCOMPARE(dessin.couleur->styleSheet(), QStringLiteral("background-color: rgb(0, 0, 255);"));
}

VORLUNE_TEST_MAIN(TestCouleur)
#include "tst_couleur.moc"
