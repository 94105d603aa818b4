// The seeded source of the random tests: every value of a range can come out and none outside
// it, and a seed draws the same numbers on every machine.
#include "common/hasard.h"
#include "common/maisontest.h"

#include <climits>
#include <set>

class TestHasard : public QObject {
    Q_OBJECT

private slots:
    void bornes_data();
    void bornes();
    void memeTiragePartout();
};

void TestHasard::bornes_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");

    QTest::newRow("one value") << 5 << 5;
    QTest::newRow("two values") << 0 << 1;
    QTest::newRow("a die") << 1 << 6;
    QTest::newRow("negative to positive") << -1 << 1;
    QTest::newRow("a screen width") << 0 << 256;
}

void TestHasard::bornes()
{
    QFETCH(int, min);
    QFETCH(int, max);

    Hasard hasard(20261220);
    std::set<int> vus;
    for (int i = 0; i < 100 * (max - min + 1); ++i) {
        const int tirage = hasard.entre(min, max);
        QVERIFY2(tirage >= min && tirage <= max, qPrintable(QString::number(tirage)));
        vus.insert(tirage);
    }
    QCOMPARE(int(vus.size()), max - min + 1);
}

// Over the whole range of int each draw is one output of the engine, whose 10000th output
// from the default seed 5489 the C++ standard gives as 4123659995.
void TestHasard::memeTiragePartout()
{
    Hasard hasard(5489);
    for (int i = 1; i < 10000; ++i)
        hasard.entre(INT_MIN, INT_MAX);
    QCOMPARE(qint64(hasard.entre(INT_MIN, INT_MAX)) - INT_MIN, Q_INT64_C(4123659995));
}

VORLUNE_TEST_MAIN_SANS_GUI(TestHasard)
#include "tst_hasard.moc"
