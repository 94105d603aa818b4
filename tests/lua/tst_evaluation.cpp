/*
 * Builds conditions from key, stylus and box terms, wraps them in Lua blocks and checks whether
 * each block is taken for given inputs. A data row holds a condition, the Lua assignments that set
 * the inputs, and the expected outcome. Both terme and conditionJointe pass these to verifierBloc,
 * which alone runs Lua; terme does so a second time with the condition negated and the outcome
 * reversed. The term functions take keys and states by index, so the touches and etats lists must
 * keep the same order as those functions.
 */
#include "common/luaconsole.h"
#include "common/maisontest.h"
#include "lua/termes.h"

// The blocks run in Lua 5.1 against stubbed Keys and Stylus values: each condition must be
// true exactly for the inputs it describes, negated or not, under `if` and under `while`.
class TestEvaluation : public QObject {
    Q_OBJECT

private slots:
    void terme_data();
    void terme();
    void conditionJointe_data();
    void conditionJointe();

private:
    static void verifierBloc(const QString &condition, const QString &entrees, bool attendu);
};

namespace {

// The position is the index given to termeTouche: 0 is A, 1 is B, 6 is Start and 7 is Select.
const QStringList touches
    = { "A", "B", "X", "Y", "L", "R", "Start", "Select", "Up", "Down", "Left", "Right" };
// The position is the state index of termeTouche and termeStylet, so 2 asks for newPress.
const QStringList etats = { "held", "released", "newPress" };

// Lua needs no separator between two assignments on a line. The text ends without a space, so
// whatever is added after it must start with one.
QString point(int x, int y)
{
    return QStringLiteral("Stylus.X = %1 Stylus.Y = %2").arg(x).arg(y);
}

// The space at the end lets several of these, or a point, be joined directly into one Lua chunk.
QString appui(const QString &etat, const QString &touche)
{
    return QStringLiteral("Keys.%1.%2 = true ").arg(etat, touche);
}

// The values must follow the order of the columns in terme_data: texte, composite, entrees,
// attendu.
void ligne(const QString &nom, const Terme &terme, const QString &entrees, bool attendu)
{
    QTest::newRow(nom.toUtf8().constData()) << terme.texte << terme.composite << entrees << attendu;
}

} // namespace

// QVERIFY2 and QFAIL return from this function only, so a caller with more to do must ask whether
// the test has failed.
void TestEvaluation::verifierBloc(const QString &condition, const QString &entrees, bool attendu)
{
    for (const QString &motCle : { QStringLiteral("if"), QStringLiteral("while") }) {
        // A new console for each keyword, so that nothing the first block did or was given reaches
        // the second.
        LuaConsole lua;
        QString erreur;
        QVERIFY2(lua.execute(entrees, &erreur), qPrintable(erreur));
        const QString bloc = blocEvenement(motCle, condition);
        // No value means that the block could not be run, which is reported apart from a block
        // that ran and was not taken.
        const std::optional<bool> pris = lua.blocPris(bloc, &erreur);
        QVERIFY2(pris.has_value(), qPrintable(bloc + QStringLiteral("\n") + erreur));
        if (*pris != attendu)
            QFAIL(qPrintable(QStringLiteral("%1\nwith %2\nexpected %3")
                                 .arg(bloc, entrees, attendu ? "taken" : "not taken")));
    }
}

void TestEvaluation::terme_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("composite");
    QTest::addColumn<QString>("entrees");
    QTest::addColumn<bool>("attendu");

    // Each key is tried with its own state set, then with newPress alone, which must not count as
    // held.
    for (int i = 0; i < touches.size(); ++i) {
        const Terme terme = termeTouche(i, 0);
        ligne(QStringLiteral("%1 held, held").arg(touches[i]), terme, appui("held", touches[i]),
            true);
        ligne(QStringLiteral("%1 held, only newly pressed").arg(touches[i]), terme,
            appui("newPress", touches[i]), false);
    }
    // Start is tried in each state against near misses. For held, the second row sets released and
    // newPress of Start, and the third sets held for the eleven other keys; neither may satisfy
    // the term.
    for (int e = 0; e < etats.size(); ++e) {
        const Terme terme = termeTouche(6, e);
        QString autresEtats;
        for (const QString &autre : etats) {
            if (autre != etats[e])
                autresEtats += appui(autre, "Start");
        }
        QString autresTouches;
        for (const QString &touche : touches) {
            if (touche != QLatin1String("Start"))
                autresTouches += appui(etats[e], touche);
        }
        ligne(QStringLiteral("Start %1, in that state").arg(etats[e]), terme,
            appui(etats[e], "Start"), true);
        ligne(QStringLiteral("Start %1, in both other states").arg(etats[e]), terme, autresEtats,
            false);
        ligne(QStringLiteral("Start %1, every other key in that state").arg(etats[e]), terme,
            autresTouches, false);
        ligne(QStringLiteral("Start %1, nothing pressed").arg(etats[e]), terme, QString(), false);
    }

    // The same near misses for the stylus: a state must not be satisfied by the two others
    // together.
    for (int e = 0; e < etats.size(); ++e) {
        const Terme terme = termeStylet(e);
        QString autres;
        for (const QString &autre : etats) {
            if (autre != etats[e])
                autres += QStringLiteral("Stylus.%1 = true ").arg(autre);
        }
        ligne(QStringLiteral("stylus %1, in that state").arg(etats[e]), terme,
            QStringLiteral("Stylus.%1 = true").arg(etats[e]), true);
        ligne(
            QStringLiteral("stylus %1, in both other states").arg(etats[e]), terme, autres, false);
    }

    struct Position {
        const char *operateur;
        int x;
        int y;
        bool attendu;
    };
    // Both coordinates must satisfy the operator against (100, 50). So "~=" is not the reverse of
    // "==": at (100, 49) the point differs, but x is equal and the term is false.
    const Position positions[] = {
        { "==", 100, 50, true },
        { "==", 100, 51, false },
        { "==", 99, 50, false },
        { "~=", 99, 49, true },
        { "~=", 100, 49, false },
        { "~=", 99, 50, false },
        { "~=", 100, 50, false },
        { "<", 99, 49, true },
        { "<", 100, 49, false },
        { "<", 99, 50, false },
        { "<=", 100, 50, true },
        { "<=", 0, 0, true },
        { "<=", 101, 50, false },
        { "<=", 100, 51, false },
        { ">", 101, 51, true },
        { ">", 100, 51, false },
        { ">", 101, 50, false },
        { ">=", 100, 50, true },
        { ">=", 256, 192, true },
        { ">=", 99, 50, false },
        { ">=", 100, 49, false },
    };
    for (const Position &p : positions) {
        ligne(QStringLiteral("stylus %1 (100, 50) at (%2, %3)")
                  .arg(QLatin1String(p.operateur))
                  .arg(p.x)
                  .arg(p.y),
            termePosStylet(QLatin1String(p.operateur), 100, 50), point(p.x, p.y), p.attendu);
    }

    struct Point {
        const char *ou;
        int x;
        int y;
        bool attendu;
    };
    // The box is given as corner and size: it runs from 10 to 10 + 50 = 60 across and from 20 to
    // 20 + 30 = 50 down. Its edges are outside, so (59, 49) is in while (60, 30) and (30, 50) are
    // not.
    const Terme boite = termeBoite(10, 20, 50, 30);
    const Point points[] = {
        { "inside", 30, 30, true },
        { "inside near the top left corner", 11, 21, true },
        { "inside near the bottom right corner", 59, 49, true },
        { "on the left edge", 10, 30, false },
        { "on the right edge", 60, 30, false },
        { "on the top edge", 30, 20, false },
        { "on the bottom edge", 30, 50, false },
        { "on the top left corner", 10, 20, false },
        { "on the bottom right corner", 60, 50, false },
        { "left of it", 5, 30, false },
        { "right of it", 61, 30, false },
        { "above it", 30, 19, false },
        { "below it", 30, 51, false },
        { "at the origin", 0, 0, false },
        { "right of it at its height sum", 100, 100, false },
    };
    for (const Point &p : points) {
        ligne(QStringLiteral("box 10 20 50 30, %1 (%2, %3)")
                  .arg(QLatin1String(p.ou))
                  .arg(p.x)
                  .arg(p.y),
            boite, point(p.x, p.y), p.attendu);
    }
    // With the edges left out, even a box of the full 256 by 192 does not hold the point (0, 0).
    const Terme ecran = termeBoite(0, 0, 256, 192);
    ligne("whole screen box, (1, 1)", ecran, point(1, 1), true);
    ligne("whole screen box, (255, 191)", ecran, point(255, 191), true);
    ligne("whole screen box, its corner (0, 0)", ecran, point(0, 0), false);
    ligne("whole screen box, its corner (256, 192)", ecran, point(256, 192), false);
    // With no width, x would have to be above 5 and below 5 at once, so no point is inside, not
    // even the corner.
    const Terme plate = termeBoite(5, 7, 0, 0);
    ligne("empty box, its own point", plate, point(5, 7), false);
    ligne("empty box, next point", plate, point(6, 8), false);
}

void TestEvaluation::terme()
{
    QFETCH(QString, texte);
    QFETCH(bool, composite);
    QFETCH(QString, entrees);
    QFETCH(bool, attendu);

    // composite goes along with the text because a term made of several comparisons needs
    // parentheses when negated: in Lua, not binds tighter than both comparisons and and.
    verifierBloc(texteTerme({ texte, composite }, false), entrees, attendu);
    // Without this check the negated block would still run after a failure of the plain one.
    if (QTest::currentTestFailed())
        return;
    // Every row thus tests the negation as well: where nothing is pressed, "not Keys.held.A" has
    // to be taken.
    verifierBloc(texteTerme({ texte, composite }, true), entrees, !attendu);
}

void TestEvaluation::conditionJointe_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("entrees");
    QTest::addColumn<bool>("attendu");

    const QString et = jonction(QStringLiteral(" and"));
    const QString ou = jonction(QStringLiteral(" or"));
    const QString toucheA = texteTerme(termeTouche(0, 0), false);
    const QString horsBoite = texteTerme(termeBoite(10, 20, 50, 30), true);
    const QString dansBoite = texteTerme(termeBoite(10, 20, 50, 30), false);
    const QString basGauche = texteTerme(termePosStylet(QStringLiteral("<="), 100, 50), false);
    const QString pasNouveau = texteTerme(termeStylet(2), true);
    const QString dedans = point(30, 30);
    const QString dehors = point(5, 5);

    // The next four rows cover both values of each term; only A held with the stylus outside gives
    // true.
    const QString aEtHors = toucheA + et + horsBoite;
    QTest::newRow("A and not box: A held, outside")
        << aEtHors << appui("held", "A") + dehors << true;
    QTest::newRow("A and not box: A held, inside")
        << aEtHors << appui("held", "A") + dedans << false;
    // Released means here that held is not set for A; Keys.released.A is not set either.
    QTest::newRow("A and not box: A released, outside") << aEtHors << dehors << false;
    QTest::newRow("A and not box: A released, inside") << aEtHors << dedans << false;

    const QString aOuDans = toucheA + ou + dansBoite;
    QTest::newRow("A or box: A held, outside") << aOuDans << appui("held", "A") + dehors << true;
    QTest::newRow("A or box: A held, inside") << aOuDans << appui("held", "A") + dedans << true;
    QTest::newRow("A or box: A released, inside") << aOuDans << dedans << true;
    QTest::newRow("A or box: A released, outside") << aOuDans << dehors << false;

    // Reads as x <= 100 and y <= 50, or no new press. At (101, 50) the position fails, so the
    // outcome rests on newPress alone.
    const QString hautOuPas = basGauche + ou + pasNouveau;
    QTest::newRow("position or not newPress: beyond, newly pressed")
        << hautOuPas << point(101, 50) + " Stylus.newPress = true" << false;
    QTest::newRow("position or not newPress: beyond, not newly pressed")
        << hautOuPas << point(101, 50) << true;
    QTest::newRow("position or not newPress: within, newly pressed")
        << hautOuPas << point(100, 50) + " Stylus.newPress = true" << true;

    // Lua's keywords are lower case, so jonction has to turn AND and Or into and and or for the
    // block to compile.
    const QString typee = toucheA + jonction(QStringLiteral("AND")) + dansBoite
        + jonction(QStringLiteral("Or")) + texteTerme(termeTouche(7, 2), false);
    QTest::newRow("typed AND then Or: A held, inside")
        << typee << appui("held", "A") + dedans << true;
    // This row tells the grouping: (A and box) or Select is true here, while A and (box or Select)
    // would be false as A is not held.
    QTest::newRow("typed AND then Or: Select newly pressed only")
        << typee << appui("newPress", "Select") << true;
    QTest::newRow("typed AND then Or: A held, outside")
        << typee << appui("held", "A") + dehors << false;

    // The terms are B not released, a position up to (100, 50), and the stylus held. The first row
    // meets all three, and each of the next two breaks one.
    const QString troisEt = texteTerme(termeTouche(1, 1), true) + et + basGauche + et
        + texteTerme(termeStylet(0), false);
    QTest::newRow("three terms and: all true")
        << troisEt << point(3, 4) + " Stylus.held = true" << true;
    QTest::newRow("three terms and: B released")
        << troisEt << appui("released", "B") + point(3, 4) + " Stylus.held = true" << false;
    QTest::newRow("three terms and: stylus up") << troisEt << point(3, 4) << false;
}

void TestEvaluation::conditionJointe()
{
    QFETCH(QString, condition);
    QFETCH(QString, entrees);
    QFETCH(bool, attendu);

    verifierBloc(condition, entrees, attendu);
}

VORLUNE_TEST_MAIN_SANS_GUI(TestEvaluation)
#include "tst_evaluation.moc"
