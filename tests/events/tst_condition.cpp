/*
 * Checks how the condition of the event page grows as its four add buttons are pressed, and how
 * the operator prompt steers that growth. Apart from the last test, which compares only the
 * fields, the path is the same: set fields, press a button, answer the prompt if it opens, then
 * read the condition through conditionGeneree() and compare it exactly, uneven spacing included. A
 * first term goes in without a prompt. Later ones wait for an operator, and a refused or cancelled
 * answer drops the new term but keeps the earlier ones.
 */
#include "app/principale.h"
#include "common/dialogues.h"
#include "common/erreurs.h"
#include "common/testmain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

// Makes the type known to Qt's meta-type system, through which QTest::addColumn and QFETCH carry
// column values. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(ReponseOperateur::Saisie)

class TestCondition : public QObject {
    Q_OBJECT

private slots:
    void premierTerme_data();
    void premierTerme();
    void invite();
    void reponse_data();
    void reponse();
    void negationConservee_data();
    void negationConservee();
    void champsConserves();
};

namespace {

// Every field of the window; sorted, since switching tabs reorders the widget tree.
QStringList champsTries(const Principale &fenetre)
{
    // The forms of the page, not the condition shown beside them.
    QStringList champs = etatChamps(fenetre.findChild<QWidget *>(QStringLiteral("pageEvenement")));
    champs.sort();
    return champs;
}

} // namespace

// A setting is a "field=value" string handed to regler(): an index for a list, a number for a
// coordinate, 1 for a ticked box. An empty list leaves the defaults in place.
void TestCondition::premierTerme_data()
{
    QTest::addColumn<QString>("bouton");
    QTest::addColumn<QStringList>("reglages");
    QTest::addColumn<QString>("texte");

    QTest::newRow("key, defaults") << "boutonAjoutTouche" << QStringList() << "Keys.held.A";
    // Key 6 is Start and state 2 is newPress. A term made of a single value is negated without
    // parentheses.
    QTest::newRow("key Start newly pressed, negated")
        << "boutonAjoutTouche" << QStringList { "toucheChoisie=6", "etatTouche=2", "nonTouche=1" }
        << "not Keys.newPress.Start";
    QTest::newRow("key left arrow released")
        << "boutonAjoutTouche" << QStringList { "toucheChoisie=10", "etatTouche=1" }
        << "Keys.released.Left";
    QTest::newRow("stylus state, defaults")
        << "boutonAjoutStylet" << QStringList() << "Stylus.held";
    QTest::newRow("stylus released, negated")
        << "boutonAjoutStylet" << QStringList { "etatStylet=1", "nonStylet=1" }
        << "not Stylus.released";
    QTest::newRow("stylus newly pressed")
        << "boutonAjoutStylet" << QStringList { "etatStylet=2" } << "Stylus.newPress";
    // The missing space before the second operator is part of the expected text; Lua reads it the
    // same way.
    QTest::newRow("position, defaults")
        << "boutonAjoutPosStylet" << QStringList() << "Stylus.X == 0 and Stylus.Y== 0";
    // The parentheses matter: Lua's "not" binds tighter than comparisons and "and", so without
    // them it would apply to Stylus.X alone.
    QTest::newRow("position <= 100 50, negated")
        << "boutonAjoutPosStylet"
        << QStringList { "operateurPosStylet=3", "xPosStylet=100", "yPosStylet=50",
               "nonPosStylet=1" }
        << "not (Stylus.X <= 100 and Stylus.Y<= 50)";
    // 999 is beyond the range of both fields; the expected term holds their maxima, 256 for X and
    // 192 for Y.
    QTest::newRow("position ~= past the maxima")
        << "boutonAjoutPosStylet"
        << QStringList { "operateurPosStylet=1", "xPosStylet=999", "yPosStylet=999" }
        << "Stylus.X ~= 256 and Stylus.Y~= 192";
    // With a width and height of 0 no position can satisfy X > 0 and X < 0 + 0, yet the term is
    // accepted without an error.
    QTest::newRow("box, defaults") << "boutonAjoutBoite" << QStringList()
                                   << "Stylus.X > 0 and Stylus.X < 0 + 0 and\n"
                                      "Stylus.Y > 0 and Stylus.Y < 0 + 0";
    QTest::newRow("box 10 20 50 30")
        << "boutonAjoutBoite"
        << QStringList { "xBoite=10", "yBoite=20", "largeurBoite=50", "hauteurBoite=30" }
        << "Stylus.X > 10 and Stylus.X < 10 + 50 and\nStylus.Y > 20 and Stylus.Y < 20 + 30";
    // Size and position are limited separately: at x = 256 a width of 256 remains possible, which
    // gives 256 + 256.
    QTest::newRow("box past the maxima, negated")
        << "boutonAjoutBoite"
        << QStringList { "xBoite=999", "yBoite=999", "largeurBoite=999", "hauteurBoite=999",
               "nonBoite=1" }
        << "not (Stylus.X > 256 and Stylus.X < 256 + 256 and\n"
           "Stylus.Y > 192 and Stylus.Y < 192 + 192)";
}

void TestCondition::premierTerme()
{
    QFETCH(QString, bouton);
    QFETCH(QStringList, reglages);
    QFETCH(QString, texte);

    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    regler(fenetre, reglages);
    // `bouton` is the fetched column here and hides the helper function of the same name, so the
    // button is looked up through champ().
    const OperateurLu lu = cliquerEtRepondreOperateur(champ<QPushButton>(fenetre, bouton));
    QVERIFY(!lu.vu);
    QVERIFY(!lu.erreur.vue);
    QCOMPARE(lu.autres, 0);
    QCOMPARE(conditionGeneree(fenetre), texte);
}

// Follows one window through four additions. Each step builds on the condition left by the one
// before, so the steps cannot be reordered without changing the expected texts.
void TestCondition::invite()
{
    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));

    QVERIFY(!cliquerEtRepondreOperateur(bouton(fenetre, "boutonAjoutTouche")).vu);

    const OperateurLu premiere = cliquerEtRepondreOperateur(
        bouton(fenetre, "boutonAjoutStylet"), ReponseOperateur::choisir(QStringLiteral(" or")));
    QVERIFY(premiere.vu);
    QCOMPARE(premiere.titre, QStringLiteral("Choisissez d'opérateur"));
    QCOMPARE(premiere.libelle,
        QStringLiteral("Choisissez l'opérateur qui séparera cette condition de la précédente :"));
    // The entries carry the leading space that separates the operator from the previous term in
    // the generated text.
    QCOMPARE(premiere.elements, (QStringList { " and", " or" }));
    QCOMPARE(premiere.courant, QStringLiteral(" and"));
    // The list has to be editable for the rows of reponse_data() that type an operator instead of
    // picking one.
    QVERIFY(premiere.modifiable);
    QCOMPARE(premiere.autres, 0);

    // The prompt does not remember the previous answer.
    const OperateurLu seconde = cliquerEtRepondreOperateur(bouton(fenetre, "boutonAjoutPosStylet"));
    QVERIFY(seconde.vu);
    QCOMPARE(seconde.courant, QStringLiteral(" and"));
    QCOMPARE(seconde.elements, (QStringList { " and", " or" }));

    const QString avant = conditionGeneree(fenetre);
    QCOMPARE(
        avant, QStringLiteral("Keys.held.A or Stylus.held and Stylus.X == 0 and Stylus.Y== 0"));
    // A second reading must give the same text: reading the condition neither empties nor extends
    // it.
    QCOMPARE(conditionGeneree(fenetre), avant);

    // A term added after the condition was generated still brings up the prompt, and its text is
    // appended to what was there before.
    const OperateurLu apresGenerer = cliquerEtRepondreOperateur(
        bouton(fenetre, "boutonAjoutBoite"), ReponseOperateur::choisir(QStringLiteral(" or")));
    QVERIFY(apresGenerer.vu);
    QCOMPARE(apresGenerer.courant, QStringLiteral(" and"));
    QVERIFY(apresGenerer.modifiable);
    QCOMPARE(conditionGeneree(fenetre),
        avant
            + QStringLiteral(" or Stylus.X > 0 and Stylus.X < 0 + 0 and\n"
                             "Stylus.Y > 0 and Stylus.Y < 0 + 0"));
}

// Each row gives the way of answering, the text, whether the prompt is confirmed or cancelled, the
// condition expected afterwards and the expected error, empty for none. Keys.held.A is already in
// place, so `seul` is the result when the second term is not added.
void TestCondition::reponse_data()
{
    using Saisie = ReponseOperateur::Saisie;
    QTest::addColumn<Saisie>("saisie");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("confirmer");
    QTest::addColumn<QString>("attendue");
    QTest::addColumn<QString>("erreur");

    const QString et = QStringLiteral("Keys.held.A and Stylus.held");
    const QString ou = QStringLiteral("Keys.held.A or Stylus.held");
    const QString seul = QStringLiteral("Keys.held.A");
    const QString vide = erreurOperateurManquant();
    // The expected message depends on the rejected word, so each such row builds its own.
    const auto inconnu = [](const char *mot) { return erreurOperateurInconnu(QLatin1String(mot)); };

    QTest::newRow("preselected item confirmed") << Saisie::Aucune << "" << true << et << "";
    QTest::newRow("item and picked") << Saisie::Choisir << " and" << true << et << "";
    QTest::newRow("item or picked") << Saisie::Choisir << " or" << true << ou << "";
    QTest::newRow("and typed") << Saisie::Taper << "and" << true << et << "";
    QTest::newRow("AND typed in capitals") << Saisie::Taper << "AND" << true << et << "";
    // Typed text is matched without regard to case or surrounding blanks, and the condition
    // receives the lower-case form: "  Or " gives "Keys.held.A or Stylus.held".
    QTest::newRow("Or typed with blanks") << Saisie::Taper << "  Or " << true << ou << "";
    // Empty and blank text both count as a missing operator, which has a different error from an
    // unknown word such as "xor".
    QTest::newRow("field emptied") << Saisie::Taper << "" << true << seul << vide;
    QTest::newRow("blanks only typed") << Saisie::Taper << "   " << true << seul << vide;
    QTest::newRow("xor typed") << Saisie::Taper << "xor" << true << seul << inconnu("xor");
    QTest::newRow("&& typed") << Saisie::Taper << "&&" << true << seul << inconnu("&&");
    // "not" is a Lua operator but cannot join two terms, so it is refused like any unknown word.
    QTest::newRow("not typed") << Saisie::Taper << "not" << true << seul << inconnu("not");
    // Cancelling wins over what was picked or typed: even "xor" or an emptied field then raises no
    // error, and the condition stays as it was.
    QTest::newRow("cancelled untouched") << Saisie::Aucune << "" << false << seul << "";
    QTest::newRow("cancelled after picking or") << Saisie::Choisir << " or" << false << seul << "";
    QTest::newRow("cancelled after typing xor") << Saisie::Taper << "xor" << false << seul << "";
    QTest::newRow("cancelled after emptying") << Saisie::Taper << "" << false << seul << "";
}

void TestCondition::reponse()
{
    // QFETCH has to name the type given to addColumn; the shorter name used there is an alias of
    // this one.
    QFETCH(ReponseOperateur::Saisie, saisie);
    QFETCH(QString, texte);
    QFETCH(bool, confirmer);
    QFETCH(QString, attendue);
    QFETCH(QString, erreur);

    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QVERIFY(!cliquerEtRepondreOperateur(bouton(fenetre, "boutonAjoutTouche")).vu);

    const OperateurLu lu = cliquerEtRepondreOperateur(
        bouton(fenetre, "boutonAjoutStylet"), { saisie, texte, confirmer });
    QVERIFY(lu.vu);
    QCOMPARE(lu.autres, 0);
    // An error must appear exactly when the row names one; its text is compared only in that case.
    QCOMPARE(lu.erreur.vue, !erreur.isEmpty());
    if (lu.erreur.vue)
        COMPARER_ERREUR(lu.erreur, erreur);
    QCOMPARE(conditionGeneree(fenetre), attendue);

    // The condition is still started: the next term is joined to it.
    const OperateurLu suivant = cliquerEtRepondreOperateur(bouton(fenetre, "boutonAjoutTouche"));
    // An open prompt shows that the first term survived. After a refused "xor" the result is
    // "Keys.held.A and Keys.held.A"; after a confirmed "or" it is "Keys.held.A or Stylus.held and
    // Keys.held.A".
    QVERIFY(suivant.vu);
    QVERIFY(!suivant.erreur.vue);
    QCOMPARE(conditionGeneree(fenetre), attendue + QStringLiteral(" and Keys.held.A"));
}

// `terme` is written as it stands after "not ": bare for a key or stylus state, in parentheses for
// a position or box. The other button belongs to another group, whose negation box stays unticked.
void TestCondition::negationConservee_data()
{
    QTest::addColumn<QString>("bouton");
    QTest::addColumn<QString>("negation");
    QTest::addColumn<QString>("terme");
    QTest::addColumn<QString>("autreBouton");
    QTest::addColumn<QString>("autreTerme");

    QTest::newRow("key") << "boutonAjoutTouche"
                         << "nonTouche"
                         << "Keys.held.A"
                         << "boutonAjoutStylet"
                         << "Stylus.held";
    QTest::newRow("stylus state") << "boutonAjoutStylet"
                                  << "nonStylet"
                                  << "Stylus.held"
                                  << "boutonAjoutTouche"
                                  << "Keys.held.A";
    QTest::newRow("position") << "boutonAjoutPosStylet"
                              << "nonPosStylet"
                              << "(Stylus.X == 0 and Stylus.Y== 0)"
                              << "boutonAjoutTouche"
                              << "Keys.held.A";
    QTest::newRow("box") << "boutonAjoutBoite"
                         << "nonBoite"
                         << "(Stylus.X > 0 and Stylus.X < 0 + 0 and\n"
                            "Stylus.Y > 0 and Stylus.Y < 0 + 0)"
                         << "boutonAjoutTouche"
                         << "Keys.held.A";
}

void TestCondition::negationConservee()
{
    QFETCH(QString, bouton);
    QFETCH(QString, negation);
    // The plain form is derived from it by dropping the outer parentheses: "(Stylus.X == 0 and
    // Stylus.Y== 0)" becomes "Stylus.X == 0 and Stylus.Y== 0".
    QFETCH(QString, terme);
    QFETCH(QString, autreBouton);
    QFETCH(QString, autreTerme);

    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    auto *ajouter = champ<QPushButton>(fenetre, bouton);
    auto *autre = champ<QPushButton>(fenetre, autreBouton);
    auto *nier = champ<QCheckBox>(fenetre, negation);
    // A plain term of the group, as it reads without "not ".
    const QString simple
        = terme.startsWith(QLatin1Char('(')) ? terme.mid(1, terme.size() - 2) : terme;
    const QString nie = QStringLiteral("not ") + terme;

    // One tick has to last for three presses of the same button. The key row gives "not
    // Keys.held.A and Stylus.held and not Keys.held.A or not Keys.held.A".
    cliquer(nier);
    QVERIFY(nier->isChecked());
    QVERIFY(!cliquerEtRepondreOperateur(ajouter).vu);
    QVERIFY(cliquerEtRepondreOperateur(autre).vu);
    QVERIFY(cliquerEtRepondreOperateur(ajouter).vu);
    QVERIFY(
        cliquerEtRepondreOperateur(ajouter, ReponseOperateur::choisir(QStringLiteral(" or"))).vu);
    QVERIFY(nier->isChecked());
    QCOMPARE(conditionGeneree(fenetre),
        nie + QStringLiteral(" and ") + autreTerme + QStringLiteral(" and ") + nie
            + QStringLiteral(" or ") + nie);

    // Unticking affects only terms added from now on. The key row then ends in " or not
    // Keys.held.A and Keys.held.A".
    cliquer(nier);
    QVERIFY(!nier->isChecked());
    QVERIFY(cliquerEtRepondreOperateur(ajouter).vu);
    QVERIFY(conditionGeneree(fenetre).endsWith(
        QStringLiteral(" or ") + nie + QStringLiteral(" and ") + simple));
}

void TestCondition::champsConserves()
{
    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    // Each value differs from the field's default of 0 or unticked, so a button that reset a field
    // would change the list.
    regler(fenetre,
        { "typeBloc=1", "toucheChoisie=11", "etatTouche=1", "nonTouche=1", "etatStylet=2",
            "nonStylet=1", "operateurPosStylet=5", "xPosStylet=17", "yPosStylet=191",
            "nonPosStylet=1", "xBoite=256", "yBoite=3", "largeurBoite=40", "hauteurBoite=192",
            "nonBoite=1" });
    // Taken after the settings and compared after each press, so a failure points at the button
    // just pressed.
    const QStringList avant = champsTries(fenetre);

    QVERIFY(!cliquerEtRepondreOperateur(bouton(fenetre, "boutonAjoutTouche")).vu);
    QCOMPARE(champsTries(fenetre), avant);
    // The key term above has started the condition, so the prompt has to open for each of these
    // three.
    for (const char *nom : { "boutonAjoutStylet", "boutonAjoutPosStylet", "boutonAjoutBoite" }) {
        QVERIFY(cliquerEtRepondreOperateur(bouton(fenetre, nom)).vu);
        QCOMPARE(champsTries(fenetre), avant);
    }
    // A refused operator changes nothing either.
    QVERIFY(
        cliquerEtRepondreOperateur(bouton(fenetre, "boutonAjoutTouche"), ReponseOperateur::vider())
            .erreur.vue);
    // Here the prompt ends in an error and no term is added, so this covers the other way out of a
    // press.
    QCOMPARE(champsTries(fenetre), avant);
}

VORLUNE_TEST_MAIN(TestCondition)
#include "tst_condition.moc"
