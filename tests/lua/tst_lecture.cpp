/*
 * Checks the parentheses groupementLua puts into a condition, and the "Lua lit : " line
 * texteLectureLua makes of them, against Lua's own reading. Terms and operators travel as two
 * lists, with one operator fewer than terms; ecrit joins them into the text without added
 * parentheses. accordLua then compares that text with the grouped one for every value of the
 * variables a1, a2 and so on. Fixed rows give the exact text expected, console terms are compiled
 * but not evaluated, and auHasard repeats the comparison on 3000 drawn conditions.
 */
#include "common/hasard.h"
#include "common/luaconsole.h"
#include "common/maisontest.h"
#include "lua/lecture.h"
#include "lua/termes.h"

#include <QRegularExpression>

// How Lua groups a condition: the parenthesised text must read as Lua reads the text written,
// for every value of its terms.
class TestLecture : public QObject {
    Q_OBJECT

private slots:
    void groupement_data();
    void groupement();
    void termesConsole_data();
    void termesConsole();
    void auHasard();
};

namespace {

// The highest n of the a1 .. an the texts use.
int nombreVariables(const QString &texte)
{
    // The word boundaries keep out digits that end other names: for1 holds no variable, while "a2
    // == a3" holds two.
    static const QRegularExpression variable(QStringLiteral("\\ba(\\d+)\\b"));
    int n = 0;
    auto correspondances = variable.globalMatch(texte);
    // Takes the highest number, not how many there are, so a repeated variable or a gap in the
    // numbering does no harm.
    while (correspondances.hasNext())
        n = std::max(n, correspondances.next().captured(1).toInt());
    return n;
}

// Empty when both texts give the same value for every assignment of true and false to
// a1 .. an in Lua 5.1, else the first one that differs or Lua's error.
QString accordLua(LuaConsole &lua, const QString &ecrit, const QString &groupe)
{
    // At least one parameter, even for a text without variables. Only ecrit is counted, so groupe
    // must not use a higher variable: it would be read as a global instead of a parameter.
    const int n = std::max(nombreVariables(ecrit), 1);
    QStringList parametres;
    for (int i = 1; i <= n; ++i)
        parametres << QStringLiteral("a%1").arg(i);
    const QString liste = parametres.join(QStringLiteral(", "));
    // The bits of m are the assignment, lowest first: with three variables, m = 5 gives a1 true,
    // a2 false, a3 true. Lua 5.1 has no bit operators, hence the remainder and the halving. The
    // space in "r % 2" is needed, since arg would take "%2" as a place to fill.
    const QString code
        = QStringLiteral("local ecrit = function(%1) return %2 end\n"
                         "local groupe = function(%1) return %3 end\n"
                         "for m = 0, 2 ^ %4 - 1 do\n"
                         "  local v, r = {}, m\n"
                         "  for i = 1, %4 do v[i] = r % 2 == 1; r = (r - r % 2) / 2 end\n"
                         "  if ecrit(unpack(v, 1, %4)) ~= groupe(unpack(v, 1, %4)) then\n"
                         "    return 'differ for assignment ' .. m\n"
                         "  end\n"
                         "end\n"
                         "return ''\n")
              .arg(liste, ecrit, groupe)
              .arg(n);
    QString erreur;
    const std::optional<QByteArray> rendu = lua.chaineRendue(code, &erreur);
    // The prefix keeps this result from being empty, so a text that Lua cannot compile or run
    // never passes for agreement.
    if (!rendu)
        return QStringLiteral("Lua: ") + erreur;
    return QString::fromUtf8(*rendu);
}

// Needs at least one operator fewer than terms. value(0) gives an empty text for an empty list,
// where indexing would be out of range.
QString ecrit(const QStringList &termes, const QStringList &operateurs)
{
    QString texte = termes.value(0);
    for (qsizetype i = 1; i < termes.size(); ++i)
        texte += jonction(operateurs[i - 1]) + termes[i];
    return texte;
}

} // namespace

void TestLecture::groupement_data()
{
    QTest::addColumn<QStringList>("termes");
    QTest::addColumn<QStringList>("operateurs");
    QTest::addColumn<QString>("groupe");

    QTest::newRow("one term") << QStringList { "a1" } << QStringList {} << "a1";
    QTest::newRow("only and") << QStringList { "a1", "a2", "a3" } << QStringList { "and", "and" }
                              << "a1 and a2 and a3";
    QTest::newRow("only or") << QStringList { "a1", "a2", "a3" } << QStringList { "or", "or" }
                             << "a1 or a2 or a3";
    // In Lua, and binds tighter than or, so the parentheses go around the and wherever it stands.
    QTest::newRow("or then and") << QStringList { "a1", "a2", "a3" } << QStringList { "or", "and" }
                                 << "a1 or (a2 and a3)";
    QTest::newRow("and then or") << QStringList { "a1", "a2", "a3" } << QStringList { "and", "or" }
                                 << "(a1 and a2) or a3";
    QTest::newRow("and, or, and") << QStringList { "a1", "a2", "a3", "a4" }
                                  << QStringList { "and", "or", "and" }
                                  << "(a1 and a2) or (a3 and a4)";
    QTest::newRow("or, and, or") << QStringList { "a1", "a2", "a3", "a4" }
                                 << QStringList { "or", "and", "or" } << "a1 or (a2 and a3) or a4";
    // The operators come with stray spaces and capitals, and the expected text has them in plain
    // form.
    QTest::newRow("operators as the prompt gives them") << QStringList { "a1", "a2",
        "a3" } << QStringList { " or", " AND " } << "a1 or (a2 and a3)";
    QTest::newRow("negated terms") << QStringList { "not a1", "a2", "not a3" }
                                   << QStringList { "or", "and" } << "not a1 or (a2 and not a3)";
    // The and is inside a single term, yet it must be grouped like one between terms as soon as an
    // or stands beside it.
    QTest::newRow("a term that is an and of comparisons, among or") << QStringList { "a1",
        "a2 == a3 and a4 ~= a5" } << QStringList { "or" } << "a1 or (a2 == a3 and a4 ~= a5)";
    QTest::newRow("a term that is an and of comparisons, and or after")
        << QStringList { "a1 == a2 and a3 == a4", "a5" } << QStringList { "or" }
        << "(a1 == a2 and a3 == a4) or a5";
    QTest::newRow("an and of comparisons over two lines")
        << QStringList { "a1", "a2 and a3 and\na4 and a5" } << QStringList { "or" }
        << "a1 or (a2 and a3 and\na4 and a5)";
    // The and is already enclosed, so the term needs nothing more beside an or; joined to a4 by
    // and, in the next row, it becomes part of a group.
    QTest::newRow("a negated and in parentheses stays one term") << QStringList { "a1",
        "not (a2 and a3)" } << QStringList { "or" } << "a1 or not (a2 and a3)";
    QTest::newRow("a negated and in parentheses joined by and")
        << QStringList { "a1", "not (a2 and a3)", "a4" } << QStringList { "or", "and" }
        << "a1 or (not (a2 and a3) and a4)";
    QTest::newRow("an and of comparisons joined by and") << QStringList { "a1 == a2 and a3 == a4",
        "a5" } << QStringList { "and" } << "a1 == a2 and a3 == a4 and a5";
    // Random, sand and for1 contain the letters of the operators, but only whole words may count
    // as such.
    QTest::newRow("names holding and and or") << QStringList { "Keys.held.Random", "sand",
        "for1" } << QStringList { "or", "or" } << "Keys.held.Random or sand or for1";
}

void TestLecture::groupement()
{
    QFETCH(QStringList, termes);
    QFETCH(QStringList, operateurs);
    QFETCH(QString, groupe);

    QCOMPARE(groupementLua(termes, operateurs), groupe);
    const QString texte = ecrit(termes, operateurs);
    // The line is empty when the grouping adds nothing to the text as written.
    QCOMPARE(texteLectureLua(termes, operateurs),
        groupe == texte ? QString() : QStringLiteral("Lua lit : ") + groupe);
    // A text without numbered variables has nothing to assign, so only its wording is checked.
    if (nombreVariables(texte) > 0) {
        LuaConsole lua;
        QCOMPARE(accordLua(lua, texte, groupe), QString());
    }
}

void TestLecture::termesConsole_data()
{
    QTest::addColumn<QStringList>("termes");
    QTest::addColumn<QStringList>("operateurs");
    QTest::addColumn<QString>("lecture");

    const QString a = texteTerme(termeTouche(0, 0), false);
    const QString b = texteTerme(termeStylet(2), true);
    const QString position = texteTerme(termePosStylet(QStringLiteral("<"), 10, 20), false);
    const QString boite = texteTerme(termeBoite(1, 2, 3, 4), false);
    const QString horsBoite = texteTerme(termeBoite(1, 2, 3, 4), true);
    QTest::newRow("keys or stylus and key")
        << QStringList { a, b, a } << QStringList { "or", "and" }
        << "Lua lit : Keys.held.A or (not Stylus.newPress and Keys.held.A)";
    // The missing space in "Stylus.Y< 20" belongs to the term: grouping must leave the wording of
    // terms alone.
    QTest::newRow("key or a position")
        << QStringList { a, position } << QStringList { "or" }
        << "Lua lit : Keys.held.A or (Stylus.X < 10 and Stylus.Y< 20)";
    QTest::newRow("a box or a key")
        << QStringList { boite, a } << QStringList { "or" }
        << "Lua lit : (Stylus.X > 1 and Stylus.X < 1 + 3 and\nStylus.Y > 2 and Stylus.Y < 2 + 4) "
           "or Keys.held.A";
    // Negating the box already puts it in parentheses, so beside an or it needs no more, unlike
    // the plain box above.
    QTest::newRow("outside a box or a key, nothing to add")
        << QStringList { horsBoite, a } << QStringList { "or" } << QString();
    QTest::newRow("a box and a key, nothing to add")
        << QStringList { boite, a } << QStringList { "and" } << QString();
    QTest::newRow("keys or keys, nothing to add")
        << QStringList { a, b } << QStringList { "or" } << QString();
}

void TestLecture::termesConsole()
{
    QFETCH(QStringList, termes);
    QFETCH(QStringList, operateurs);
    QFETCH(QString, lecture);

    QCOMPARE(texteLectureLua(termes, operateurs), lecture);
    LuaConsole lua;
    QString erreur;
    const QString groupe = groupementLua(termes, operateurs);
    // Compiling shows that the parentheses leave valid Lua, without running it or giving any input
    // a value.
    QVERIFY2(lua.compile(QStringLiteral("return ") + groupe, &erreur), qPrintable(erreur));
}

void TestLecture::auHasard()
{
    // One console serves all the cases, as the code of accordLua declares only locals and leaves
    // nothing behind for the next.
    LuaConsole lua;
    // The fixed seed gives the same conditions on each run, so a failing case can be found again
    // by its number.
    Hasard hasard(18);
    int melanges = 0;
    for (int cas = 0; cas < 3000; ++cas) {
        int variable = 0;
        // Each call takes the next number. A term uses three at most, so five terms stay within
        // a15, or 32768 assignments to try in Lua.
        const auto nouvelle = [&]() { return QStringLiteral("a%1").arg(++variable); };
        QStringList termes;
        QStringList operateurs;
        const int nombre = hasard.entre(1, 5);
        for (int t = 0; t < nombre; ++t) {
            QString terme;
            switch (hasard.entre(0, 4)) {
            case 0:
                terme = nouvelle();
                break;
            case 1:
                terme = QStringLiteral("not ") + nouvelle();
                break;
            case 2:
                terme = nouvelle() + QStringLiteral(" == ") + nouvelle();
                break;
            // An and left without parentheses, over two lines: beside an or, this term alone calls
            // for a group.
            case 3: {
                const QString p = nouvelle();
                const QString q = nouvelle();
                terme = p + QStringLiteral(" ~= ") + q + QStringLiteral(" and\n") + nouvelle();
                break;
            }
            // Here the and is enclosed from the start, so parentheses are present even in the text
            // as written.
            default: {
                const QString p = nouvelle();
                terme = QStringLiteral("not (") + p + QStringLiteral(" and ") + nouvelle()
                    + QLatin1Char(')');
                break;
            }
            }
            // Now and then a term seen again, as a user adds the same test twice.
            if (!termes.isEmpty() && hasard.pile(10))
                terme = hasard.parmi(termes);
            // No operator before the first term, which keeps the list one shorter than termes.
            if (t > 0)
                operateurs << hasard.parmi({ "and", "or" });
            termes << terme;
        }
        const QString texte = ecrit(termes, operateurs);
        const QString groupe = groupementLua(termes, operateurs);
        const Contexte contexte(("case " + QString::number(cas) + ": " + texte).toUtf8());
        const QString lecture = texteLectureLua(termes, operateurs);
        // The line must appear exactly when the grouping changed something; those cases are
        // counted to show that enough of them came up.
        QCOMPARE(lecture.isEmpty(), groupe == texte);
        if (!lecture.isEmpty())
            ++melanges;
        // With the parentheses taken out of both, the texts must be equal: grouping may not change
        // a term, an operator or a line break. remove works in place, hence the copies.
        QCOMPARE(QString(groupe).remove(QLatin1Char('(')).remove(QLatin1Char(')')),
            QString(texte).remove(QLatin1Char('(')).remove(QLatin1Char(')')));
        QCOMPARE(accordLua(lua, texte, groupe), QString());
    }
    // Most draws mix the two operators, so the parentheses are really put to the test.
    QVERIFY2(melanges > 1000, qPrintable(QString::number(melanges)));
}

VORLUNE_TEST_MAIN_SANS_GUI(TestLecture)
#include "tst_lecture.moc"
