/*
 * Checks the lines of text the main window shows under its pictures and its condition, and the
 * place of the condition's buttons. Each test opens its own window, acts through clicks, focus and
 * answered dialogs, then reads labels found by object name. Most readings go through ligne(),
 * which ties a label's text to its visibility. The expected texts are compared in full, line
 * breaks included, so a change of wording in the window has to be made here too.
 */
#include "app/principale.h"
#include "common/apercus.h"
#include "common/dialogues.h"
#include "common/testmain.h"
#include "widgets/apercu.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

// The lines under the pictures, and the buttons under the condition.
class TestLignes : public QObject {
    Q_OBJECT

private slots:
    void couleurNoire();
    void fichierImage();
    void lectureLua();
    void boutonsEnPlace();
};

namespace {

// Compared whole with the label's text, so the guillemets and the final full stop count.
const QString noire
    = QStringLiteral("Couleur noire : la forme ne se voit pas sur l'écran "
                     "effacé. Choisissez une couleur avec « Modifier la couleur ».");

// The line's text while it shows; empty while it is hidden, and then it must hold none.
QString ligne(const Principale &fenetre, const char *nom)
{
    // A hidden label that kept its text comes back with "hidden: " in front, which equals neither
    // the empty string nor an expected line, so a comparison fails in both cases and shows the
    // stale text.
    const QLabel *texte = texteDe(fenetre, nom);
    if (!texte->isVisible())
        return texte->text().isEmpty() ? QString() : QStringLiteral("hidden: ") + texte->text();
    return texte->text();
}

} // namespace

void TestLignes::couleurNoire()
{
    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));

    // Black at the start: the line is there, under the picture.
    QCOMPARE(ligne(fenetre, "couleurNoire"), noire);
    const Apercu *apercu = apercuDe(fenetre, "apercuGraphique");
    // geometry() is relative to the parent widget, so this comparison supposes that the label and
    // the picture share one.
    QVERIFY(texteDe(fenetre, "couleurNoire")->geometry().top() > apercu->geometry().bottom());

    QVERIFY(cliquerEtChoisirCouleur(bouton(fenetre, "boutonCouleurDessin"), QColor(255, 0, 0))
                .isValid());
    // Red on the classic drawing is enough for the line to go, and with it its text.
    QCOMPARE(ligne(fenetre, "couleurNoire"), QString());
    // The canvas form keeps a colour of its own, black until one is chosen.
    VERIFIER_SANS_ECART(focaliser(fenetre, champ<QSpinBox>(fenetre, "xCaneva")));
    QCOMPARE(ligne(fenetre, "couleurNoire"), noire);
    QVERIFY(
        cliquerEtChoisirCouleur(bouton(fenetre, "boutonCouleurCaneva"), QColor(0, 0, 8)).isValid());
    // A blue of 8 out of 255 is nearly black but already counts as a colour; plain black then
    // brings the line back.
    QCOMPARE(ligne(fenetre, "couleurNoire"), QString());
    QVERIFY(
        cliquerEtChoisirCouleur(bouton(fenetre, "boutonCouleurCaneva"), QColor(0, 0, 0)).isValid());
    QCOMPARE(ligne(fenetre, "couleurNoire"), noire);
    // A picture has no colour of its own to warn about.
    VERIFIER_SANS_ECART(focaliser(fenetre, champ<QLineEdit>(fenetre, "nomObjetImage")));
    QCOMPARE(ligne(fenetre, "couleurNoire"), QString());
    VERIFIER_SANS_ECART(focaliser(fenetre, champ<QSpinBox>(fenetre, "xDessin")));
    // The canvas was left black two forms ago and the drawing red, so an empty line here shows
    // that the warning follows the colour of the form in use.
    QCOMPARE(ligne(fenetre, "couleurNoire"), QString());
    // A cancelled colour dialog keeps the colour, and the line with it.
    QVERIFY(
        cliquerEtChoisirCouleur(bouton(fenetre, "boutonCouleurDessin"), std::nullopt).isValid());
    QCOMPARE(ligne(fenetre, "couleurNoire"), QString());
}

void TestLignes::fichierImage()
{
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::green);
    // The space, the apostrophe and the capital must come out unchanged in the line, which gives
    // the file's name without its folder.
    const QString chemin = dossier.filePath(QStringLiteral("Fond d'écran.png"));
    QVERIFY(image.save(chemin));

    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    // No file is chosen yet, so there is nothing to name even though the window is up.
    QCOMPARE(ligne(fenetre, "fichierImage"), QString());
    QVERIFY(!cliquerEtChoisirFichier(bouton(fenetre, "boutonChoixImage"), chemin).vue);
    const QString nom = QStringLiteral("Image choisie : Fond d'écran.png");
    QCOMPARE(ligne(fenetre, "fichierImage"), nom);
    QVERIFY(texteDe(fenetre, "fichierImage")->geometry().top()
        > apercuDe(fenetre, "apercuGraphique")->geometry().bottom());
    // Only with the picture's form.
    VERIFIER_SANS_ECART(focaliser(fenetre, champ<QSpinBox>(fenetre, "xDessin")));
    QCOMPARE(ligne(fenetre, "fichierImage"), QString());
    // Any field of the picture's form brings its line back: yImage does here, and the name chosen
    // earlier is still known.
    VERIFIER_SANS_ECART(focaliser(fenetre, champ<QSpinBox>(fenetre, "yImage")));
    QCOMPARE(ligne(fenetre, "fichierImage"), nom);
    // Closing the dialog without a file keeps the earlier choice, so the line must not empty
    // itself.
    QVERIFY(!cliquerEtChoisirFichier(bouton(fenetre, "boutonChoixImage"), std::nullopt).vue);
    QCOMPARE(ligne(fenetre, "fichierImage"), nom);
}

void TestLignes::lectureLua()
{
    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    VERIFIER_SANS_ECART(montrerOngletDe(champ(fenetre, "colonneEvenement")));
    const auto ou = ReponseOperateur::choisir(QStringLiteral(" or"));
    const auto et = ReponseOperateur::choisir(QStringLiteral(" and"));

    // The first term has nothing to be joined to, so no operator is asked for; from the second on,
    // the question must be seen.
    QVERIFY(!cliquerEtRepondreOperateur(bouton(fenetre, "boutonAjoutTouche")).vu);
    QCOMPARE(ligne(fenetre, "lectureLua"), QString());
    QVERIFY(cliquerEtRepondreOperateur(bouton(fenetre, "boutonAjoutStylet"), ou).vu);
    QCOMPARE(ligne(fenetre, "lectureLua"), QString());
    // Set before the box is added, because the width is written into the term: it gives "Stylus.X
    // < 0 + 5", while the untouched height gives "0 + 0".
    champ<QSpinBox>(fenetre, "largeurBoite")->setValue(5);
    QVERIFY(cliquerEtRepondreOperateur(bouton(fenetre, "boutonAjoutBoite"), et).vu);
    const QString condition
        = QStringLiteral("Keys.held.A or Stylus.held and Stylus.X > 0 and Stylus.X < 0 + 5 and\n"
                         "Stylus.Y > 0 and Stylus.Y < 0 + 0");
    QCOMPARE(texteDe(fenetre, "texteCondition")->text(), condition);
    // The box's own `and`s join the same group as the stylus term, so one pair of parentheses runs
    // from Stylus.held to the end, across the line break.
    QCOMPARE(ligne(fenetre, "lectureLua"),
        QStringLiteral("Lua lit : Keys.held.A or (Stylus.held and Stylus.X > 0 and Stylus.X < 0 "
                       "+ 5 and\nStylus.Y > 0 and Stylus.Y < 0 + 0)"));
    // Both positions are mapped to the window, so the comparison holds even if the labels sit in
    // different containers.
    QVERIFY(texteDe(fenetre, "lectureLua")->mapTo(&fenetre, QPoint(0, 0)).y()
        > texteDe(fenetre, "texteCondition")->mapTo(&fenetre, QPoint(0, 0)).y());
    // The block itself is left as it is written.
    const CodeLu lu = cliquerEtLireCode(bouton(fenetre, "boutonGenererEvenement"));
    // The parentheses are an explanation for the reader: the generated `if` carries the condition
    // without them.
    QCOMPARE(lu.texte, QStringLiteral("if ") + condition + QStringLiteral(" then\n\n\nend"));

    // Taken back, then another term joined by or: the and now comes first.
    cliquer(bouton(fenetre, "boutonRetirerTest"));
    // The box goes as one term, with its four comparisons, and the lone `or` left needs no
    // grouping line.
    QCOMPARE(ligne(fenetre, "lectureLua"), QString());
    cliquer(bouton(fenetre, "boutonRetirerTest"));
    QVERIFY(cliquerEtRepondreOperateur(bouton(fenetre, "boutonAjoutStylet"), et).vu);
    QCOMPARE(ligne(fenetre, "lectureLua"), QString());
    QVERIFY(cliquerEtRepondreOperateur(bouton(fenetre, "boutonAjoutTouche"), ou).vu);
    // This time the group is on the left, (A and B) or C, whereas the first condition had it on
    // the right.
    QCOMPARE(ligne(fenetre, "lectureLua"),
        QStringLiteral("Lua lit : (Keys.held.A and Stylus.held) or Keys.held.A"));
    cliquer(bouton(fenetre, "boutonEffacerCondition"));
    QCOMPARE(ligne(fenetre, "lectureLua"), QString());
}

void TestLignes::boutonsEnPlace()
{
    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    VERIFIER_SANS_ECART(montrerOngletDe(champ(fenetre, "colonneEvenement")));
    QPushButton *retirer = bouton(fenetre, "boutonRetirerTest");
    QWidget *colonne = champ(fenetre, "colonneEvenement");
    // Pending events are handled first, since a layout moves its widgets through posted events and
    // the old position would be read otherwise. The height is taken within the column, not the
    // window.
    const auto hauteurBoutons = [&]() {
        traiterEvenementsEnAttente();
        return retirer->mapTo(colonne, QPoint(0, 0)).y();
    };
    const auto ou = ReponseOperateur::choisir(QStringLiteral(" or"));

    // Terms over one line, then two, and the grouping line: the buttons stay, above them.
    const int haut = hauteurBoutons();
    QVERIFY(haut < texteDe(fenetre, "texteCondition")->mapTo(colonne, QPoint(0, 0)).y());
    QVERIFY(!cliquerEtRepondreOperateur(bouton(fenetre, "boutonAjoutTouche")).vu);
    QCOMPARE(hauteurBoutons(), haut);
    QVERIFY(cliquerEtRepondreOperateur(bouton(fenetre, "boutonAjoutStylet"), ou).vu);
    QCOMPARE(hauteurBoutons(), haut);
    QVERIFY(cliquerEtRepondreOperateur(bouton(fenetre, "boutonAjoutBoite"), ou).vu);
    QCOMPARE(hauteurBoutons(), haut);
    QVERIFY(cliquerEtRepondreOperateur(
        bouton(fenetre, "boutonAjoutTouche"), ReponseOperateur::choisir(QStringLiteral(" and")))
                .vu);
    // Makes sure the grouping line is really showing, or the height check below would pass without
    // having covered that case.
    QVERIFY(!ligne(fenetre, "lectureLua").isEmpty());
    QCOMPARE(hauteurBoutons(), haut);

    // Clicked again and again at the same spot, the button takes every term back.
    const QPoint point = retirer->mapTo(colonne, retirer->rect().center());
    // Four terms were added, so four clicks empty the condition. The third term spans two lines
    // but leaves in one click, from the first text to "Keys.held.A or Stylus.held".
    for (const char *attendue :
        { "Keys.held.A or Stylus.held or Stylus.X > 0 and Stylus.X < 0 + 0 and\n"
          "Stylus.Y > 0 and Stylus.Y < 0 + 0",
            "Keys.held.A or Stylus.held", "Keys.held.A", "aucun test" }) {
        // The widget is looked up again from the fixed point at each turn: if the button had
        // moved, childAt() would return something else and the comparison would fail.
        QWidget *sous = colonne->childAt(point);
        QCOMPARE(sous, static_cast<QWidget *>(retirer));
        QTest::mouseClick(sous, Qt::LeftButton, {}, sous->mapFrom(colonne, point));
        QCOMPARE(texteDe(fenetre, "texteCondition")->text(), QString::fromUtf8(attendue));
        QCOMPARE(hauteurBoutons(), haut);
    }
    // With no term left there is nothing to take back, so the button is off.
    QVERIFY(!retirer->isEnabled());
}

VORLUNE_TEST_MAIN(TestLignes)
#include "tst_lignes.moc"
