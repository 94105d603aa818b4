/*
 * Drives the main window's event page through its real controls to check that a condition built
 * term by term can be taken back one term at a time or cleared at once. Each step states the
 * expected condition and compares it with both the text that gets generated and the text on
 * display, so the two cannot drift apart unnoticed. Terms come in by mouse, keyboard, click() or a
 * direct slot call, and removal has to work the same for all of them. Each test builds its own
 * window and therefore starts from an empty condition.
 */
#include "app/principale.h"
#include "common/apercus.h"
#include "common/dialogues.h"
#include "common/testmain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>

#include <vector>

namespace {

QString montree(const Principale &fenetre)
{
    return texteDe(fenetre, "texteCondition")->text();
}

// What is shown is what "Générer" wraps; "aucun test" stands for the empty condition.
QString accord(const Principale &fenetre, const QString &attendue)
{
    // The wrapped text is compared with the expectation as given, so an empty condition must be
    // generated as empty; only the label swaps in "aucun test". The first difference found is
    // returned, and an empty string means that both agree.
    if (QString e = ecart("wrapped", conditionGeneree(fenetre), attendue); !e.isEmpty())
        return e;
    return ecart(
        "shown", montree(fenetre), attendue.isEmpty() ? QStringLiteral("aucun test") : attendue);
}

// How a term gets added: through its button, or by calling its slot as code may.
enum class Ajout { Souris, Clavier, Click, Slot };

// Adds the term of "Ajouter" button `rang` (keys, stylus, box) the `ajout` way, joining it
// with the operator the prompt proposes.
QString ajouter(Principale &fenetre, int rang, Ajout ajout)
{
    // This order fixes the meaning of `rang`, which indexes it unchecked: 0 to 2 only. The Slot
    // case below and the list of terms in chaqueFacon follow the same order.
    static const char *const noms[]
        = { "boutonAjoutTouche", "boutonAjoutStylet", "boutonAjoutBoite" };
    QPushButton *b = bouton(fenetre, noms[rang]);
    // Set up before the term is added and kept in scope through the switch, so that it is there
    // when the prompt opens. The first term on an empty condition opens no prompt, and the answer
    // then goes unused.
    const Reponse invite = repondre<QInputDialog>([](QInputDialog *dialogue) {
        dialogue->accept();
        return true;
    });
    switch (ajout) {
    case Ajout::Souris:
        cliquer(b);
        break;
    case Ajout::Clavier: {
        // The key press needs the button to hold the focus, which takes an active window with the
        // button's own tab in front. Failures come back as text, since QVERIFY cannot be used in a
        // function that returns a value.
        auto *zone = champ<QMdiArea>(fenetre, QStringLiteral("zoneOnglets"));
        zone->setActiveSubWindow(champ<QMdiSubWindow>(fenetre, QStringLiteral("ongletEvenement")));
        fenetre.activateWindow();
        if (!QTest::qWaitForWindowActive(&fenetre))
            return QStringLiteral("the window did not become active");
        b->setFocus(Qt::TabFocusReason);
        if (!QTest::qWaitFor([b]() { return b->hasFocus(); }))
            return QStringLiteral("the button did not take the focus");
        QTest::keyClick(b, Qt::Key_Space);
        break;
    }
    case Ajout::Click:
        b->click();
        break;
    case Ajout::Slot:
        // Calling the slot bypasses the button and its signal, so history kept only in a click
        // handler would miss this term.
        if (rang == 0)
            fenetre.ajoutTouche();
        else if (rang == 1)
            fenetre.ajoutStylet();
        else
            fenetre.ajoutInBox();
        break;
    }
    return {};
}

} // namespace

class TestHistorique : public QObject {
    Q_OBJECT

private slots:
    void retirerEtEffacer();
    void chaqueFacon_data();
    void chaqueFacon();
    void champsIntacts();
};

// Walks one window through adding, removing and clearing, and checks at both ends that the two
// buttons are enabled only while there is a term to take back.
void TestHistorique::retirerEtEffacer()
{
    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QPushButton *retirer = bouton(fenetre, "boutonRetirerTest");
    QPushButton *effacer = bouton(fenetre, "boutonEffacerCondition");
    QPushButton *touche = bouton(fenetre, "boutonAjoutTouche");
    QPushButton *stylet = bouton(fenetre, "boutonAjoutStylet");
    QPushButton *boite = bouton(fenetre, "boutonAjoutBoite");
    QCOMPARE(retirer->text(), QStringLiteral("Retirer le dernier test"));
    QCOMPARE(effacer->text(), QStringLiteral("Effacer la condition"));
    VERIFIER_SANS_ECART(accord(fenetre, QString()));
    QVERIFY(!retirer->isEnabled());
    QVERIFY(!effacer->isEnabled());

    const QString a = QStringLiteral("Keys.held.A");
    const QString ab = a + QStringLiteral(" or Stylus.held");
    // Only x, width and the negation are set; y and height stay at 0, hence "Stylus.Y < 0 + 0" in
    // the expected text.
    champ<QSpinBox>(fenetre, "xBoite")->setValue(10);
    champ<QSpinBox>(fenetre, "largeurBoite")->setValue(5);
    champ<QCheckBox>(fenetre, "nonBoite")->setChecked(true);
    const QString abc = ab
        + QStringLiteral(" and not (Stylus.X > 10 and Stylus.X < 10 + 5 and\n"
                         "Stylus.Y > 0 and Stylus.Y < 0 + 0)");

    QVERIFY(!cliquerEtRepondreOperateur(touche).vu);
    VERIFIER_SANS_ECART(accord(fenetre, a));
    QVERIFY(
        cliquerEtRepondreOperateur(stylet, ReponseOperateur::choisir(QStringLiteral(" or"))).vu);
    VERIFIER_SANS_ECART(accord(fenetre, ab));
    // No operator is chosen here, so the proposed one is taken: "and", even though the previous
    // term was joined with "or".
    QVERIFY(cliquerEtRepondreOperateur(boite).vu);
    VERIFIER_SANS_ECART(accord(fenetre, abc));
    QVERIFY(retirer->isEnabled() && effacer->isEnabled());

    // A cancelled prompt and a refused operator add nothing, so there is nothing to take back.
    QVERIFY(cliquerEtRepondreOperateur(touche, ReponseOperateur::annuler()).vu);
    QVERIFY(cliquerEtRepondreOperateur(touche, ReponseOperateur::taper(QStringLiteral("xor")))
                .erreur.vue);
    VERIFIER_SANS_ECART(accord(fenetre, abc));

    // Taken back one by one, in the opposite order.
    cliquer(retirer);
    VERIFIER_SANS_ECART(accord(fenetre, ab));
    cliquer(retirer);
    VERIFIER_SANS_ECART(accord(fenetre, a));
    // A term remains: the next one is joined through the prompt.
    QVERIFY(cliquerEtRepondreOperateur(boite, ReponseOperateur::choisir(QStringLiteral(" or"))).vu);
    const QString ac = a
        + QStringLiteral(" or not (Stylus.X > 10 and Stylus.X < 10 + 5 and\n"
                         "Stylus.Y > 0 and Stylus.Y < 0 + 0)");
    VERIFIER_SANS_ECART(accord(fenetre, ac));
    cliquer(retirer);
    VERIFIER_SANS_ECART(accord(fenetre, a));
    cliquer(retirer);
    VERIFIER_SANS_ECART(accord(fenetre, QString()));
    QVERIFY(!retirer->isEnabled());
    QVERIFY(!effacer->isEnabled());
    // Down to the empty condition: the next term asks for no operator.
    QVERIFY(!cliquerEtRepondreOperateur(stylet).vu);
    VERIFIER_SANS_ECART(accord(fenetre, QStringLiteral("Stylus.held")));

    // Starting again from the empty condition, whatever was added before.
    QVERIFY(cliquerEtRepondreOperateur(touche).vu);
    QVERIFY(cliquerEtRepondreOperateur(boite).vu);
    // Clears three terms at once. The single add and removal that follow must end on the empty
    // condition, which shows that the cleared terms left no history behind.
    cliquer(effacer);
    VERIFIER_SANS_ECART(accord(fenetre, QString()));
    QVERIFY(!retirer->isEnabled());
    QVERIFY(!effacer->isEnabled());
    QVERIFY(!cliquerEtRepondreOperateur(touche).vu);
    VERIFIER_SANS_ECART(accord(fenetre, a));
    // Nothing before the clearing comes back.
    cliquer(retirer);
    VERIFIER_SANS_ECART(accord(fenetre, QString()));
    QVERIFY(!retirer->isEnabled());
}

void TestHistorique::chaqueFacon_data()
{
    // Position in the vector is the term's rank: "slot, then buttons" adds the keys by slot, the
    // stylus by mouse and the box by keyboard.
    QTest::addColumn<std::vector<Ajout>>("ajouts");
    QTest::newRow("mouse") << std::vector { Ajout::Souris, Ajout::Souris, Ajout::Souris };
    QTest::newRow("keyboard") << std::vector { Ajout::Clavier, Ajout::Clavier, Ajout::Clavier };
    QTest::newRow("click()") << std::vector { Ajout::Click, Ajout::Click, Ajout::Click };
    QTest::newRow("slots called") << std::vector { Ajout::Slot, Ajout::Slot, Ajout::Slot };
    QTest::newRow("slot, then buttons")
        << std::vector { Ajout::Slot, Ajout::Souris, Ajout::Clavier };
    QTest::newRow("buttons around a slot")
        << std::vector { Ajout::Click, Ajout::Slot, Ajout::Souris };
}

// However a term came in, it is shown, and one "Retirer" takes back that term alone.
void TestHistorique::chaqueFacon()
{
    QFETCH(std::vector<Ajout>, ajouts);
    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    const QStringList termes { QStringLiteral("Keys.held.A"), QStringLiteral("Stylus.held"),
        QStringLiteral(
            "Stylus.X > 0 and Stylus.X < 0 + 0 and\nStylus.Y > 0 and Stylus.Y < 0 + 0") };
    // Entry n is the condition with n terms, starting with the empty one. After the three adds it
    // holds four entries, so removing the term of rank 2 must give back entry 2, and removing rank
    // 0 gives entry 0, the empty condition.
    QStringList attendues { QString() };
    for (int rang = 0; rang < 3; ++rang) {
        VERIFIER_SANS_ECART(ajouter(fenetre, rang, ajouts[std::size_t(rang)]));
        attendues << (rang == 0 ? termes[0]
                                : attendues.last() + QStringLiteral(" and ") + termes[rang]);
        VERIFIER_SANS_ECART(accord(fenetre, attendues.last()));
    }
    QPushButton *retirer = bouton(fenetre, "boutonRetirerTest");
    for (int rang = 2; rang >= 0; --rang) {
        QVERIFY(retirer->isEnabled());
        cliquer(retirer);
        VERIFIER_SANS_ECART(accord(fenetre, attendues[rang]));
    }
    QVERIFY(!retirer->isEnabled());
    QVERIFY(!bouton(fenetre, "boutonEffacerCondition")->isEnabled());
}

// Removing and clearing act on the condition alone: what the user has entered in the fields of
// either page must survive both.
void TestHistorique::champsIntacts()
{
    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    champ<QComboBox>(fenetre, "toucheChoisie")->setCurrentIndex(9);
    champ<QComboBox>(fenetre, "operateurPosStylet")->setCurrentIndex(4);
    champ<QSpinBox>(fenetre, "yPosStylet")->setValue(77);
    champ<QCheckBox>(fenetre, "nonStylet")->setChecked(true);
    champ<QComboBox>(fenetre, "typeBloc")->setCurrentIndex(1);
    // Two terms are needed: the first removal leaves one, so that clearing still has something to
    // erase.
    QVERIFY(!cliquerEtRepondreOperateur(bouton(fenetre, "boutonAjoutPosStylet")).vu);
    QVERIFY(cliquerEtRepondreOperateur(bouton(fenetre, "boutonAjoutStylet")).vu);
    QWidget *page = champ<QWidget>(fenetre, "pageEvenement");
    QWidget *graphique = champ<QWidget>(fenetre, "pageGraphique");
    // Taken after the adds, so that any difference found later comes from the removal or the
    // clearing and not from adding.
    const QStringList avant = etatChamps(page);
    const QStringList avantGraphique = etatChamps(graphique);

    cliquer(bouton(fenetre, "boutonRetirerTest"));
    QCOMPARE(etatChamps(page), avant);
    cliquer(bouton(fenetre, "boutonEffacerCondition"));
    QCOMPARE(etatChamps(page), avant);
    QCOMPARE(etatChamps(graphique), avantGraphique);
}

// The moc output is included after this because the Q_OBJECT class is defined in a source file,
// not in a header.
VORLUNE_TEST_MAIN(TestHistorique)
#include "tst_historique.moc"
