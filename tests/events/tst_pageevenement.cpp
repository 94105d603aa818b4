/*
 * Checks the event page as it stands in a newly built main window: the entries and defaults of its
 * lists, the labels of its negation boxes, the ranges of its coordinate fields, and the
 * arrangement of its groups and forms. Widgets are looked up by name or group title and their
 * properties read; no button is pressed and the window is not shown. Layout contents are compared
 * by pointer, so a layout has to hold the very widgets that the lookup returns.
 */
#include "app/principale.h"
#include "common/dialogues.h"
#include "common/testmain.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

class TestPageEvenement : public QObject {
    Q_OBJECT

private slots:
    void listes_data();
    void listes();
    void negations_data();
    void negations();
    void coordonnees_data();
    void coordonnees();
    void groupes();
    void formulaires_data();
    void formulaires();
};

namespace {

// Returns the first group box in the window with exactly this title, so the titles need to be
// distinct. qFatal() ends the program, which is why no return follows the loop and callers need no
// null check.
QGroupBox *groupe(const Principale &fenetre, const QString &titre)
{
    const auto groupes = fenetre.findChildren<QGroupBox *>();
    for (QGroupBox *g : groupes) {
        if (g->title() == titre)
            return g;
    }
    qFatal("no group %s", qPrintable(titre));
}

// The widgets of a box layout, top to bottom or left to right.
QList<QWidget *> contenu(const QLayout *disposition)
{
    QList<QWidget *> widgets;
    for (int i = 0; i < disposition->count(); ++i) {
        // widget() is null for a spacer or a nested layout. These are skipped, and the contents of
        // a nested layout are not collected.
        if (QWidget *w = disposition->itemAt(i)->widget())
            widgets << w;
    }
    return widgets;
}

} // namespace

// Entries are listed in index order, and tests that select by index depend on it: key 6 is Start,
// key 8 the up arrow, comparison 3 is "<=" and state 2 a new press.
void TestPageEvenement::listes_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QStringList>("elements");

    QTest::newRow("block keyword") << "typeBloc" << QStringList { "if", "while" };
    QTest::newRow("key") << "toucheChoisie"
                         << QStringList { "A", "B", "X", "Y", "L", "R", "Start", "Select",
                                "flèche Haut", "flèche Bas", "flèche Gauche", "flèche Droite" };
    QTest::newRow("key state") << "etatTouche"
                               << QStringList { "Appuyé", "Relaché", "Nouvelle Pression" };
    QTest::newRow("stylus state") << "etatStylet"
                                  << QStringList { "Appuyé", "Relaché", "Nouvelle Pression" };
    QTest::newRow("comparison") << "operateurPosStylet"
                                << QStringList { "==", "~=", "<", "<=", ">", ">=" };
}

void TestPageEvenement::listes()
{
    QFETCH(QString, nom);
    QFETCH(QStringList, elements);

    Principale fenetre;
    auto *liste = champ<QComboBox>(fenetre, nom);
    QStringList vus;
    for (int i = 0; i < liste->count(); ++i)
        vus << liste->itemText(i);
    QCOMPARE(vus, elements);
    // The first entry is the default, so an untouched page starts from "if", key A, the held state
    // and "==".
    QCOMPARE(liste->currentIndex(), 0);
    QVERIFY(!liste->isEditable());
}

// The key label starts with a capital and the other three with a small letter. The comparison is
// exact, so this difference is part of the expected result.
void TestPageEvenement::negations_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("texte");

    QTest::newRow("key, capital A") << "nonTouche"
                                    << "Ajouter \"not\" à la condition";
    QTest::newRow("stylus state, small a") << "nonStylet"
                                           << "ajouter \"not\" à la condition";
    QTest::newRow("position, small a") << "nonPosStylet"
                                       << "ajouter \"not\" à la condition";
    QTest::newRow("box, small a") << "nonBoite"
                                  << "ajouter \"not\" à la condition";
}

void TestPageEvenement::negations()
{
    QFETCH(QString, nom);
    QFETCH(QString, texte);

    Principale fenetre;
    auto *negation = champ<QCheckBox>(fenetre, nom);
    QCOMPARE(negation->text(), texte);
    QVERIFY(!negation->isChecked());
}

// Horizontal fields stop at 256 and vertical ones at 192, for sizes as well as positions.
void TestPageEvenement::coordonnees_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<int>("maximum");

    QTest::newRow("position x") << "xPosStylet" << 256;
    QTest::newRow("position y") << "yPosStylet" << 192;
    QTest::newRow("box x") << "xBoite" << 256;
    QTest::newRow("box y") << "yBoite" << 192;
    QTest::newRow("box width") << "largeurBoite" << 256;
    QTest::newRow("box height") << "hauteurBoite" << 192;
}

void TestPageEvenement::coordonnees()
{
    QFETCH(QString, nom);
    QFETCH(int, maximum);

    Principale fenetre;
    auto *nombre = champ<QSpinBox>(fenetre, nom);
    QCOMPARE(nombre->minimum(), 0);
    QCOMPARE(nombre->maximum(), maximum);
    QCOMPARE(nombre->value(), 0);
    QCOMPARE(nombre->suffix(), QStringLiteral("px"));
    QCOMPARE(nombre->prefix(), QString());
    // Acceleration makes the value change faster while an arrow button is held down.
    QVERIFY(nombre->isAccelerated());
    // text() includes the suffix, which follows the number without a space: the maximum 256 reads
    // "256px".
    nombre->setValue(maximum);
    QCOMPARE(nombre->text(), QString::number(maximum) + QStringLiteral("px"));
}

// contenu() keeps the layout order, so each list comparison checks both which widgets are present
// and how they are arranged. The position and box groups are forms, whose rows are checked by
// formulaires().
void TestPageEvenement::groupes()
{
    Principale fenetre;
    QGroupBox *touches = groupe(fenetre, QStringLiteral("Touches"));
    QGroupBox *stylet = groupe(fenetre, QStringLiteral("Stylet"));
    // Whole titles are compared, so "Stylus." is not confused with "Stylus.x/Stylus.y".
    QGroupBox *etat = groupe(fenetre, QStringLiteral("Stylus."));
    QGroupBox *position = groupe(fenetre, QStringLiteral("Stylus.x/Stylus.y"));
    QGroupBox *boite = groupe(fenetre, QStringLiteral("clique dedans"));

    QVERIFY(qobject_cast<QVBoxLayout *>(touches->layout()));
    QCOMPARE(contenu(touches->layout()),
        (QList<QWidget *> { champ<QComboBox>(fenetre, "toucheChoisie"),
            champ<QComboBox>(fenetre, "etatTouche"), champ<QCheckBox>(fenetre, "nonTouche"),
            champ<QPushButton>(fenetre, "boutonAjoutTouche") }));
    QVERIFY(qobject_cast<QVBoxLayout *>(stylet->layout()));
    // The stylus group holds no field directly, just three inner groups from top to bottom.
    QCOMPARE(contenu(stylet->layout()), (QList<QWidget *> { etat, position, boite }));
    QVERIFY(qobject_cast<QVBoxLayout *>(etat->layout()));
    QCOMPARE(contenu(etat->layout()),
        (QList<QWidget *> { champ<QComboBox>(fenetre, "etatStylet"),
            champ<QCheckBox>(fenetre, "nonStylet"),
            champ<QPushButton>(fenetre, "boutonAjoutStylet") }));

    // The four add buttons share one label, so they can be told apart only by name.
    for (const char *nom :
        { "boutonAjoutTouche", "boutonAjoutStylet", "boutonAjoutPosStylet", "boutonAjoutBoite" })
        QCOMPARE(champ<QPushButton>(fenetre, nom)->text(), QStringLiteral("Ajouter"));
    QCOMPARE(
        champ<QPushButton>(fenetre, "boutonGenererEvenement")->text(), QStringLiteral("Générer"));
}

// Rows are listed from top to bottom and labels matched exactly: the first form has "Position x :"
// with a capital, the second "position x :" without.
void TestPageEvenement::formulaires_data()
{
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QStringList>("lignes");

    // One entry per row: "label|field", or "|field" for a row without label.
    QTest::newRow("position") << "Stylus.x/Stylus.y"
                              << QStringList { "|operateurPosStylet", "Position x :|xPosStylet",
                                     "position y :|yPosStylet", "|nonPosStylet",
                                     "|boutonAjoutPosStylet" };
    QTest::newRow("box") << "clique dedans"
                         << QStringList { "position x :|xBoite", "position y :|yBoite",
                                "position w :|largeurBoite", "position h :|hauteurBoite",
                                "|nonBoite", "|boutonAjoutBoite" };
}

void TestPageEvenement::formulaires()
{
    QFETCH(QString, titre);
    QFETCH(QStringList, lignes);

    Principale fenetre;
    // The cast gives null if the group has another kind of layout, and QVERIFY then stops the test
    // before the pointer is used.
    auto *formulaire = qobject_cast<QFormLayout *>(groupe(fenetre, titre)->layout());
    QVERIFY(formulaire);
    // The loop visits only the expected rows; comparing the counts first also catches an extra row
    // in the form.
    QCOMPARE(formulaire->rowCount(), lignes.size());
    for (int ligne = 0; ligne < lignes.size(); ++ligne) {
        // Splits at the bar: "Position x :|xPosStylet" gives the label "Position x :" and the
        // field xPosStylet, while "|nonBoite" gives an empty label and nonBoite.
        const QString libelle = lignes[ligne].section(QLatin1Char('|'), 0, 0);
        QWidget *w = champ<QWidget>(fenetre, lignes[ligne].section(QLatin1Char('|'), 1));
        // -1 matches no row, so a widget that is not in this form fails the comparison with
        // `ligne`.
        int rang = -1;
        QFormLayout::ItemRole role = QFormLayout::LabelRole;
        formulaire->getWidgetPosition(w, &rang, &role);
        QCOMPARE(rang, ligne);
        // A row without a label is one widget across both columns, which Qt reports as
        // SpanningRole, not FieldRole.
        if (libelle.isEmpty()) {
            QCOMPARE(role, QFormLayout::SpanningRole);
        } else {
            QCOMPARE(role, QFormLayout::FieldRole);
            auto *etiquette = qobject_cast<QLabel *>(formulaire->labelForField(w));
            QVERIFY(etiquette);
            QCOMPARE(etiquette->text(), libelle);
        }
    }
}

VORLUNE_TEST_MAIN(TestPageEvenement)
#include "tst_pageevenement.moc"
