/*
 * Types into the spin boxes of Principale and checks the range each one enforces and the tool tip
 * that announces a refusal. Fields are split by range into two tables, 0 to 256 for the horizontal
 * ones and 0 to 192 for the vertical ones, and both tests go through both tables. infobulles
 * checks the fixed properties of the fields, while frappes_data builds the rows that frappes
 * replays as key events, each on a fresh window.
 */
#include "app/principale.h"
#include "common/dialogues.h"
#include "common/testmain.h"

#include <QSpinBox>
#include <QToolTip>

// Every spin box of the window refuses what would leave its range, and says so.
class TestBornes : public QObject {
    Q_OBJECT

private slots:
    void infobulles();
    void frappes_data();
    void frappes();
};

namespace {

const char *const champs256[] = { "xDessin", "largeurDessin", "xCaneva", "largeurCaneva", "xImage",
    "xPosStylet", "xBoite", "largeurBoite" };
const char *const champs192[] = { "yDessin", "hauteurDessin", "yCaneva", "hauteurCaneva", "yImage",
    "yPosStylet", "yBoite", "hauteurBoite" };

} // namespace

void TestBornes::infobulles()
{
    Principale fenetre;
    const QList<QSpinBox *> tous = fenetre.findChildren<QSpinBox *>();
    // Each table holds eight names, so a spin box added to the window fails here until a table
    // lists it.
    QCOMPARE(tous.size(), 16);
    for (const char *nom : champs256)
        QCOMPARE(
            champ<QSpinBox>(fenetre, nom)->toolTip(), QStringLiteral("Valeur entre 0 et 256 px."));
    for (const char *nom : champs192)
        QCOMPARE(
            champ<QSpinBox>(fenetre, nom)->toolTip(), QStringLiteral("Valeur entre 0 et 192 px."));
    // The rest of each field as it was.
    for (const QSpinBox *c : tous) {
        QCOMPARE(c->minimum(), 0);
        QCOMPARE(c->suffix(), QStringLiteral("px"));
        QVERIFY(c->isAccelerated());
        QCOMPARE(c->focusPolicy(), Qt::StrongFocus);
    }
}

void TestBornes::frappes_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("frappes");
    QTest::addColumn<int>("valeur");
    QTest::addColumn<bool>("refusee");

    // A case carries two outcomes because the same keys may fit one range and not the other: "193"
    // stays 193 in a 256 field, but in a 192 field the final 3 is refused and 19 remains. The
    // refusal flags stand for the tool tip: the letter in "4a" is dropped too, yet without one.
    const struct {
        const char *nom;
        const char *frappes;
        int valeur256;
        int valeur192;
        bool refusee256;
        bool refusee192;
    } cas[] = {
        { "300", "300", 30, 30, true, true },
        { "257", "257", 25, 25, true, true },
        { "193", "193", 193, 19, false, true },
        { "-50", "-50", 50, 50, true, true },
        { "the maximum of x", "256", 256, 25, false, true },
        { "the maximum of y", "192", 192, 192, false, false },
        { "0", "0", 0, 0, false, false },
        { "a letter", "4a", 4, 4, false, false },
        { "typing on past the range", "9999", 99, 99, true, true },
    };
    for (const auto &c : cas) {
        for (const char *nom : champs256)
            QTest::addRow("%s, %s", nom, c.nom)
                << QString::fromLatin1(nom) << QString::fromLatin1(c.frappes) << c.valeur256
                << c.refusee256;
        for (const char *nom : champs192)
            QTest::addRow("%s, %s", nom, c.nom)
                << QString::fromLatin1(nom) << QString::fromLatin1(c.frappes) << c.valeur192
                << c.refusee192;
    }
}

void TestBornes::frappes()
{
    QFETCH(QString, nom);
    QFETCH(QString, frappes);
    QFETCH(int, valeur);
    QFETCH(bool, refusee);

    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    auto *nombre = champ<QSpinBox>(fenetre, nom);
    VERIFIER_SANS_ECART(montrerOngletDe(nombre));
    VERIFIER_SANS_ECART(focaliser(fenetre, nombre));
    // The tool tip is shared by the whole application, so one left up by an earlier row would
    // falsify the check at the end. Hiding can take a moment, hence the wait.
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    // Selects the present value so that the first key replaces it.
    QTest::keyClick(nombre, Qt::Key_A, Qt::ControlModifier);
    // A refused keystroke leaves the value as the ones before made it.
    QTest::keyClicks(nombre, frappes);
    QCOMPARE(nombre->value(), valeur);
    QCOMPARE(nombre->text(), QString::number(valeur) + QStringLiteral("px"));
    if (refusee) {
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), nombre->toolTip());
    } else {
        QVERIFY(!QToolTip::isVisible());
    }
}

VORLUNE_TEST_MAIN(TestBornes)
#include "tst_bornes.moc"
