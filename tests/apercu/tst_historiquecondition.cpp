/*
 * Drives a HistoriqueCondition without a window, through tables of steps and one direct scenario.
 * Each row is a list of actions replayed in order on one fresh object, and after each action the
 * call's answer, the condition, its terms, its operators and the right to take back are compared.
 * The state carries over from step to step, so a row reads as a story and its steps can't be
 * reordered. The last test feeds the recorded terms to texteLectureLua.
 */
#include "apercu/historiquecondition.h"
#include "common/maisontest.h"
#include "lua/lecture.h"

#include <QTest>

namespace {

// One thing done to the history and what it holds after: "vu TEXTE" (the window's condition
// seen, its first term added when TEXTE is not empty), "debut" (the first-term flag set with
// no text yet), "retirer", "effacer". `fait` is what the call answered.
struct Pas {
    QString action;
    bool fait = false;
    QString condition;
    // With several terms, `operateurs` is one shorter than `termes`, and the two interleaved give
    // `condition` back.
    QStringList termes;
    QStringList operateurs;
    bool peutRetirer = false;
};

using Pas_ = QList<Pas>;

} // namespace

// QTest keeps row values in QVariant, so the list type has to be declared as a metatype, and this
// macro must stand outside any namespace.
Q_DECLARE_METATYPE(Pas_)

class TestHistoriqueCondition : public QObject {
    Q_OBJECT

private slots:
    void pas_data();
    void pas();
    void lectureLua();
};

void TestHistoriqueCondition::pas_data()
{
    QTest::addColumn<Pas_>("suite");

    const QString a = QStringLiteral("Keys.held.A");
    const QString b = QStringLiteral("not Stylus.held");
    // This term holds an " and " of its own, which must not split it: after a or b and c the row
    // expects three terms, not four.
    const QString c = QStringLiteral("Stylus.X > 10 and Stylus.Y> 5");
    const QString et = QStringLiteral(" and ");
    const QString ou = QStringLiteral(" or ");
    QTest::newRow("terms joined, then taken back one by one") << Pas_ {
        { QStringLiteral("vu ") + a, true, a, { a }, {}, true },
        { QStringLiteral("vu ") + a + ou + b, true, a + ou + b, { a, b }, { ou }, true },
        { QStringLiteral("vu ") + a + ou + b + et + c, true, a + ou + b + et + c, { a, b, c },
            { ou, et }, true },
        { QStringLiteral("retirer"), true, a + ou + b, { a, b }, { ou }, true },
        { QStringLiteral("retirer"), true, a, { a }, {}, true },
        { QStringLiteral("retirer"), true, QString(), {}, {}, false },
        { QStringLiteral("retirer"), false, QString(), {}, {}, false },
    };
    // The second sighting answers false and adds nothing, which a single "retirer" proves by
    // emptying the history.
    QTest::newRow("the same condition seen again is no step") << Pas_ {
        { QStringLiteral("vu ") + a, true, a, { a }, {}, true },
        { QStringLiteral("vu ") + a, false, a, { a }, {}, true },
        { QStringLiteral("retirer"), true, QString(), {}, {}, false },
    };
    // The false expected for "effacer" is the initial value of `fait` in pas(), since that branch
    // stores no answer.
    QTest::newRow("cleared, nothing to take back") << Pas_ {
        { QStringLiteral("vu ") + a, true, a, { a }, {}, true },
        { QStringLiteral("vu ") + a + et + b, true, a + et + b, { a, b }, { et }, true },
        { QStringLiteral("effacer"), false, QString(), {}, {}, false },
        { QStringLiteral("retirer"), false, QString(), {}, {}, false },
        { QStringLiteral("vu ") + b, true, b, { b }, {}, true },
    };
    // The text "b or c" does not begin with the recorded a, so it becomes one term with no
    // operator, in spite of the " or " inside it. The next text does begin with it, so just " and
    // " and a are added to the lists.
    QTest::newRow("a condition that does not follow is taken whole") << Pas_ {
        { QStringLiteral("vu ") + a, true, a, { a }, {}, true },
        { QStringLiteral("vu ") + b + ou + c, true, b + ou + c, { b + ou + c }, {}, true },
        { QStringLiteral("vu ") + b + ou + c + et + a, true, b + ou + c + et + a, { b + ou + c, a },
            { et }, true },
        { QStringLiteral("retirer"), true, b + ou + c, { b + ou + c }, {}, true },
    };
    // The step leaves one empty term and an empty condition, yet it can be taken back:
    // peutRetirer() can't be judged from the condition's text.
    QTest::newRow("the first-term flag alone is a step") << Pas_ {
        { QStringLiteral("debut"), true, QString(), { QString() }, {}, true },
        { QStringLiteral("retirer"), true, QString(), {}, {}, false },
    };
}

void TestHistoriqueCondition::pas()
{
    QFETCH(Pas_, suite);

    HistoriqueCondition historique;
    QVERIFY(!historique.peutRetirer());
    for (qsizetype i = 0; i < suite.size(); ++i) {
        const Pas &p = suite.at(i);
        const QByteArray ici = "step " + QByteArray::number(i) + " (" + p.action.toUtf8() + ")";
        bool fait = false;
        if (p.action.startsWith(QLatin1String("vu "))) {
            // mid(3) drops the three characters of "vu ", leaving the condition exactly as the
            // window would hold it.
            fait = historique.rattraper(p.action.mid(3), true);
        } else if (p.action == QLatin1String("debut")) {
            fait = historique.rattraper(QString(), true);
        } else if (p.action == QLatin1String("retirer")) {
            fait = historique.retirerDernier();
        } else {
            // Whatever matches none of the actions above ends here, so a new action name needs its
            // own branch first.
            historique.effacer();
        }
        QVERIFY2(fait == p.fait, ici.constData());
        QVERIFY2(historique.actuel().condition == p.condition, ici.constData());
        QVERIFY2(historique.actuel().termes == p.termes,
            (ici + ": " + historique.actuel().termes.join(QLatin1Char('|')).toUtf8()).constData());
        QVERIFY2(historique.actuel().operateurs == p.operateurs, ici.constData());
        QVERIFY2(historique.peutRetirer() == p.peutRetirer, ici.constData());
        // What is taken back is the window's state as it was: flag included.
        QVERIFY2(historique.actuel().commencee == !p.condition.isEmpty()
                || p.action == QLatin1String("debut"),
            ici.constData());
    }
}

// Lua's grouping of a condition mixing `and` and `or`, read from the terms recorded.
void TestHistoriqueCondition::lectureLua()
{
    HistoriqueCondition historique;
    QVERIFY(historique.rattraper(QStringLiteral("Keys.held.A"), true));
    QVERIFY(historique.rattraper(QStringLiteral("Keys.held.A or Stylus.held"), true));
    QVERIFY(
        historique.rattraper(QStringLiteral("Keys.held.A or Stylus.held and Keys.held.B"), true));
    // In Lua `and` binds tighter than `or`, so the operators or, and give A or (B and C), where
    // the text alone could be read from left to right.
    QCOMPARE(texteLectureLua(historique.actuel().termes, historique.actuel().operateurs),
        QStringLiteral("Lua lit : Keys.held.A or (Stylus.held and Keys.held.B)"));
    // One step back leaves a single `or`: with one kind of operator there is no grouping to
    // explain, and the text is empty.
    QVERIFY(historique.retirerDernier());
    QCOMPARE(
        texteLectureLua(historique.actuel().termes, historique.actuel().operateurs), QString());
}

VORLUNE_TEST_MAIN_SANS_GUI(TestHistoriqueCondition)
#include "tst_historiquecondition.moc"
