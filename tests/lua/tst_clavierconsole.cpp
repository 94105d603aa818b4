#include "common/maisontest.h"
#include "lua/clavierconsole.h"
#include "lua/manette.h"
#include "lua/termes.h"

#include <QTest>

#include <set>

// Which key plays which console button: by the place of the key, in each system's codes, and
// by the key of a US layout where no code is given.
class TestClavierConsole : public QObject {
    Q_OBJECT

private slots:
    void places_data();
    void places();
    void autresTouches();
    void legende();
};

void TestClavierConsole::places_data()
{
    QTest::addColumn<QString>("bouton");
    QTest::addColumn<uint>("xkb");
    QTest::addColumn<uint>("windows");
    QTest::addColumn<int>("cle");
    // XKB keycodes of a pc105 keyboard, whatever the layout: an AZERTY keyboard's W has Z's
    // place, its Q A's and its A Q's.
    QTest::newRow("A") << "A" << 53U << 0x2DU << int(Qt::Key_X);
    QTest::newRow("B") << "B" << 52U << 0x2CU << int(Qt::Key_Z);
    QTest::newRow("X") << "X" << 39U << 0x1FU << int(Qt::Key_S);
    QTest::newRow("Y") << "Y" << 38U << 0x1EU << int(Qt::Key_A);
    QTest::newRow("L") << "L" << 24U << 0x10U << int(Qt::Key_Q);
    QTest::newRow("R") << "R" << 26U << 0x12U << int(Qt::Key_E);
    QTest::newRow("Start") << "Start" << 36U << 0x1CU << int(Qt::Key_Return);
    QTest::newRow("Select") << "Select" << 62U << 0x36U << 0;
    QTest::newRow("Up") << "Up" << 111U << 0x148U << int(Qt::Key_Up);
    QTest::newRow("Down") << "Down" << 116U << 0x150U << int(Qt::Key_Down);
    QTest::newRow("Left") << "Left" << 113U << 0x14BU << int(Qt::Key_Left);
    QTest::newRow("Right") << "Right" << 114U << 0x14DU << int(Qt::Key_Right);
}

void TestClavierConsole::places()
{
    QFETCH(QString, bouton);
    QFETCH(uint, xkb);
    QFETCH(uint, windows);
    QFETCH(int, cle);
    int attendu = -1;
    for (int i = 0; i < nombreTouches(); ++i) {
        if (termeTouche(i, 0).texte == QStringLiteral("Keys.held.") + bouton)
            attendu = i;
    }
    QVERIFY(attendu >= 0);
    // The code decides, whatever key the layout types there.
    QCOMPARE(toucheAuClavier(xkb, int(Qt::Key_W), CodesClavier::Xkb), attendu);
    QCOMPARE(toucheAuClavier(windows, int(Qt::Key_W), CodesClavier::Windows), attendu);
    QCOMPARE(toucheAuClavier(xkb, cle, CodesClavier::Xkb), attendu);
    if (cle != 0) {
        QCOMPARE(toucheAuClavier(0, cle, CodesClavier::Xkb), attendu);
        QCOMPARE(toucheAuClavier(0, cle, CodesClavier::Windows), attendu);
    }
    if (windows > 0xFF)
        QCOMPARE(toucheAuClavier(windows & 0xFF, 0, CodesClavier::Windows), attendu);
    QVERIFY(!nomToucheClavier(attendu).isEmpty());
}

void TestClavierConsole::autresTouches()
{
    // A US layout's W, and the left Shift, play nothing, in either system's codes.
    for (const uint code : { 25U, 50U, 0U })
        QCOMPARE(toucheAuClavier(code, int(Qt::Key_W), CodesClavier::Xkb), -1);
    for (const uint code : { 0x11U, 0x2AU, 0U })
        QCOMPARE(toucheAuClavier(code, int(Qt::Key_W), CodesClavier::Windows), -1);
    // Without a code, neither Shift can be told from the other.
    QCOMPARE(toucheAuClavier(0, int(Qt::Key_Shift), CodesClavier::Xkb), -1);
    // The keys of the two systems do not mix: Windows' X is where XKB has K.
    QCOMPARE(toucheAuClavier(0x2D, int(Qt::Key_X), CodesClavier::Xkb), -1);
    QCOMPARE(toucheAuClavier(53, int(Qt::Key_X), CodesClavier::Windows), -1);
    QCOMPARE(toucheAuClavier(0, int(Qt::Key_Enter), CodesClavier::Xkb),
        toucheAuClavier(0, int(Qt::Key_Return), CodesClavier::Xkb));
    // Every button has one key, and no two buttons the same.
    std::set<int> vus;
    for (uint code = 1; code < 0x200; ++code) {
        const int b = toucheAuClavier(code, 0, CodesClavier::Xkb);
        if (b >= 0)
            QVERIFY(vus.insert(b).second);
    }
    QCOMPARE(int(vus.size()), nombreTouches());
}

void TestClavierConsole::legende()
{
    const QString texte = legendeClavier();
    for (const char *morceau : { "flèches : croix", "X : A", "Z : B", "S : X", "A : Y", "Q : L",
             "E : R", "Entrée : Start", "Maj droite : Select", "AZERTY" })
        QVERIFY2(texte.contains(QString::fromUtf8(morceau)), morceau);
}

VORLUNE_TEST_MAIN_SANS_GUI(TestClavierConsole)
#include "tst_clavierconsole.moc"
