/*
 * Checks the edits made to a script's tree of entries: where an addition goes, which moves are
 * allowed and where they lead, and what a removal gives back. A position is a list of indices, one
 * for each level from the top down. The first tests use small trees and compare them through
 * structure; the next use texts that limit what may stand around them. The last makes random edits
 * on hard texts and has Lua compile the result after each step.
 */
#include "common/hasard.h"
#include "common/luaconsole.h"
#include "common/maisontest.h"
#include "lua/termes.h"
#include "script/editionscript.h"
#include "script/exemplesscript.h"
#include "script/lecturescript.h"
#include "script/textescript.h"

Q_DECLARE_METATYPE(Emplacement)

namespace {

Entree carre()
{
    return entreeForme(TypeForme::RectangleVide, 0, { 1, 2, 3, 4 }, { 5, 6, 7 });
}

Entree bloc(const QString &mot, std::vector<Entree> corps)
{
    return blocAvec(mot, texteTerme(termeTouche(0, 0), false), std::move(corps));
}

const QString forme
    = QStringLiteral("screen.drawLine(SCREEN_UP, 0, 0, 5, 5, Color.new(1, 2, 3))\n");

// Scripts that load in Lua 5.1 whose texts hold snippet lines in strings and comments, blocks
// the text opens, a body that opens with a parenthesis, "else", "return" and "break".
QStringList scriptsPieges()
{
    const QString dans = QStringLiteral("    ") + forme;
    QStringList textes;
    QString longues;
    // Strings and comments in long brackets with 0 to 3 equal signs: at level 2 the string runs
    // from [==[ to ]==], and the shape line, blank lines and if block inside it are not code. The
    // shape line after each closing bracket is code again.
    for (int niveau = 0; niveau < 4; ++niveau) {
        const QString egal(niveau, QLatin1Char('='));
        longues += QStringLiteral("local s%1 = [%2[\n").arg(niveau).arg(egal) + forme
            + QStringLiteral("if Keys.held.A then\n\n\nend\n]%1]\n").arg(egal) + forme
            + QStringLiteral("--[%1[\n").arg(egal) + forme + QStringLiteral("]%1]\n").arg(egal)
            + forme;
    }
    // A bracket of another level does not close the string: ]=] leaves [==[ open, so the shape
    // line after it is still text.
    longues += QStringLiteral("x = [==[\n]=]\n") + forme + QStringLiteral("]==]\n");
    textes << longues;
    // After x = 1 the line (f)() starts a new statement, but straight after a call Lua 5.1 refuses
    // it, so a shape put just before it would keep the script from loading. The line inside t = {
    // } is an item of the table, and the final return must stay last.
    textes << QStringLiteral("local function f()\n") + forme + QStringLiteral("end\n")
            + QStringLiteral("while Keys.held.A do\n") + dans + QStringLiteral("    break\nend\n")
            + QStringLiteral("x = 1\n(f)()\n") + forme + QStringLiteral("if Stylus.held then\n")
            + dans + QStringLiteral("    else\n") + dans
            + QStringLiteral("end\nif Keys.held.B then\n    (f)()\n") + dans
            + QStringLiteral("end\nt = {\n") + forme + QStringLiteral("}\n") + forme
            + QStringLiteral("return\n");
    // The backslash at the end of the line carries the quoted string on to the next, and
    // chopped(1) drops the newline that would break it off. The first end closes the function,
    // though it stands at the margin like that of the if; the return in the do block ends only
    // that block, so a line may follow.
    textes << forme + QStringLiteral("y = \"a\\\n") + forme.chopped(1)
            + QStringLiteral("\"\nif Keys.held.A then\n    local g = function()\n") + dans
            + QStringLiteral("end\n") + dans + QStringLiteral("end\n") + forme
            + QStringLiteral("do return end\n") + forme;
    return textes;
}

} // namespace

class TestEditionScript : public QObject {
    Q_OBJECT

private slots:
    void ajouts_data();
    void ajouts();
    void deplacements_data();
    void deplacements();
    void retrait();
    void texteQuiFinitSonBloc_data();
    void texteQuiFinitSonBloc();
    void texteQuiResteDevant();
    void marcheDansLesPieges();
};

void TestEditionScript::ajouts_data()
{
    QTest::addColumn<Emplacement>("selection");
    QTest::addColumn<Emplacement>("place");
    QTest::addColumn<QString>("structure");

    // The script: F B(F B(F)) F; a new entry is a picture.
    QTest::newRow("nothing selected: at the end")
        << Emplacement {} << Emplacement { 3 } << QStringLiteral("F B(F B(F)) F I");
    QTest::newRow("a stale selection counts as none")
        << Emplacement { 7, 1 } << Emplacement { 3 } << QStringLiteral("F B(F B(F)) F I");
    QTest::newRow("after the first entry")
        << Emplacement { 0 } << Emplacement { 1 } << QStringLiteral("F I B(F B(F)) F");
    // The body holds two entries, so its end is index 2; a selected block takes the new entry
    // inside, not after it.
    QTest::newRow("block selected: at the end of its body")
        << Emplacement { 1 } << Emplacement { 1, 2 } << QStringLiteral("F B(F B(F) I) F");
    QTest::newRow("inside a body, after the selected entry")
        << Emplacement { 1, 0 } << Emplacement { 1, 1 } << QStringLiteral("F B(F I B(F)) F");
    QTest::newRow("nested block selected: the end of its body, two deep")
        << Emplacement { 1, 1 } << Emplacement { 1, 1, 1 } << QStringLiteral("F B(F B(F I)) F");
}

void TestEditionScript::ajouts()
{
    QFETCH(Emplacement, selection);
    QFETCH(Emplacement, place);
    QFETCH(QString, structure);

    Script script;
    script.entrees = { carre(),
        bloc(QStringLiteral("if"), { carre(), bloc(QStringLiteral("while"), { carre() }) }),
        carre() };
    const Emplacement ici = placeAjout(script, selection);
    QCOMPARE(ici, place);
    insererEntree(script, ici, entreeImage(QStringLiteral("o"), QStringLiteral("/p.png"), 0, 0, 0));
    QCOMPARE(::structure(script.entrees), structure);
    QCOMPARE(entreeA(script, ici)->sorte, Entree::Sorte::Image);
}

void TestEditionScript::deplacements_data()
{
    QTest::addColumn<Emplacement>("position");
    QTest::addColumn<int>("sens");
    // An empty string stands for a move that must be refused.
    QTest::addColumn<QString>("structure");

    // The script: C B(F I) T.
    QTest::newRow("up at the top stays") << Emplacement { 0 } << -1 << QString();
    QTest::newRow("down past the last stays") << Emplacement { 2 } << 1 << QString();
    QTest::newRow("block down with its body")
        << Emplacement { 1 } << 1 << QStringLiteral("C T B(F I)");
    QTest::newRow("block up with its body")
        << Emplacement { 1 } << -1 << QStringLiteral("B(F I) C T");
    QTest::newRow("within a body") << Emplacement { 1, 0 } << 1 << QStringLiteral("C B(I F) T");
    QTest::newRow("never out of its body") << Emplacement { 1, 1 } << 1 << QString();
    QTest::newRow("never up out of its body") << Emplacement { 1, 0 } << -1 << QString();
}

void TestEditionScript::deplacements()
{
    QFETCH(Emplacement, position);
    QFETCH(int, sens);
    QFETCH(QString, structure);

    Script script;
    script.entrees
        = { entreeCaneva(QStringLiteral("a"), QStringLiteral("b"), TypeForme::Ligne, 0, {}, {}),
              bloc(QStringLiteral("if"),
                  { carre(), entreeImage(QStringLiteral("o"), QStringLiteral("/p.png"), 0, 0, 0) }),
              entreeTexte(QStringLiteral("--\n")) };
    const Script avant = script;
    const auto place = placeDeplacement(script, position, sens);
    if (structure.isEmpty()) {
        QVERIFY(!place);
        // The move itself must refuse too, and not count on the caller having asked
        // placeDeplacement first.
        deplacerEntree(script, position, sens);
        QVERIFY(script == avant);
        return;
    }
    QVERIFY(place);
    // A copy, since after the move the old position names another entry.
    const Entree deplacee = *entreeA(script, position);
    deplacerEntree(script, position, sens);
    QCOMPARE(::structure(script.entrees), structure);
    QVERIFY(*entreeA(script, *place) == deplacee);
}

void TestEditionScript::retrait()
{
    Script script = scriptComplet();
    const Entree bloc_ = *entreeA(script, { 2 });
    QCOMPARE(::structure(script.entrees), QStringLiteral("F C B(F B(I B)) T"));
    // Reads down the tree: third entry of the script, second of its body, first of that one's,
    // which is the picture.
    QVERIFY(retirerEntree(script, { 2, 1, 0 }).sorte == Entree::Sorte::Image);
    QCOMPARE(::structure(script.entrees), QStringLiteral("F C B(F B(B)) T"));
    QVERIFY(retirerEntree(script, { 2 }).corps.size() == 2);
    QCOMPARE(::structure(script.entrees), QStringLiteral("F C T"));
    const Script avant = script;
    // A position that names nothing gives back a default entry and leaves the script alone.
    QVERIFY(retirerEntree(script, { 5 }) == Entree());
    QVERIFY(retirerEntree(script, {}) == Entree());
    QVERIFY(script == avant);
    // The script is F C T by now, so index 2 puts the block back before the text.
    insererEntree(script, { 2 }, bloc_);
    QVERIFY(*entreeA(script, { 2 }) == bloc_);
}

// Lua 5.1 allows return and break only at the end of a block, so no statement may follow such a
// text; a comment after it is no statement and does not count.
void TestEditionScript::texteQuiFinitSonBloc_data()
{
    QTest::addColumn<QString>("fin");
    QTest::newRow("return") << QStringLiteral("return\n");
    QTest::newRow("return of a value, then a comment")
        << QStringLiteral("local a = 1\nreturn a\n-- fin\n");
    QTest::newRow("break") << QStringLiteral("    break\n");
}

void TestEditionScript::texteQuiFinitSonBloc()
{
    QFETCH(QString, fin);
    Script script;
    // The tree is F B(F T) F T, with the text last on both levels. A break would not load outside
    // a loop, but this test only asks for places.
    script.entrees = { carre(), bloc(QStringLiteral("while"), { carre(), entreeTexte(fin) }),
        carre(), entreeTexte(fin) };
    // Added after the text or at the end of its level: before it.
    QCOMPARE(placeAjout(script, {}), Emplacement { 3 });
    QCOMPARE(placeAjout(script, { 3 }), Emplacement { 3 });
    QCOMPARE(placeAjout(script, { 2 }), Emplacement { 3 });
    QCOMPARE(placeAjout(script, { 1 }), (Emplacement { 1, 1 }));
    QCOMPARE(placeAjout(script, { 1, 1 }), (Emplacement { 1, 1 }));
    QCOMPARE(placeAjout(script, { 1, 0 }), (Emplacement { 1, 1 }));
    // It never moves, and nothing moves past it.
    QVERIFY(!placeDeplacement(script, { 3 }, -1));
    QVERIFY(!placeDeplacement(script, { 2 }, 1));
    QVERIFY(!placeDeplacement(script, { 1, 0 }, 1));
    QVERIFY(!placeDeplacement(script, { 1, 1 }, -1));
    // The shape before the text is held on one side only and may still go up.
    QVERIFY(placeDeplacement(script, { 2 }, -1));
    // A return inside a function or a loop of the text ends no block around it.
    script.entrees.back() = entreeTexte(QStringLiteral("local function f()\n    return 1\nend\n"
                                                       "while true do break end\n"));
    QCOMPARE(placeAjout(script, {}), Emplacement { 4 });
    QVERIFY(placeDeplacement(script, { 3 }, -1));
}

void TestEditionScript::texteQuiResteDevant()
{
    // Lua 5.1 reads "(" on the line after a call as a call of it, and refuses it.
    const Script lu = lireScript(QStringLiteral("if Keys.held.A then\n    -- appel\n    (f)()\n")
        + QStringLiteral("    ") + forme + QStringLiteral("end\n"));
    // The whole body, shape line included, comes back as one text.
    QCOMPARE(structure(lu.entrees), QStringLiteral("B(T)"));
    Script script = lu;
    insererEntree(script, placeAjout(script, { 0 }), carre());
    QCOMPARE(structure(script.entrees), QStringLiteral("B(T F)"));
    // The shape is a call, and a comment between it and (f)() does not part them for Lua.
    QVERIFY(!placeDeplacement(script, { 0, 1 }, -1));
    QVERIFY(!placeDeplacement(script, { 0, 0 }, 1));
    insererEntree(script, placeAjout(script, { 0, 1 }), carre());
    // Between the two shapes the order is free, as neither comes to stand before the text.
    QVERIFY(placeDeplacement(script, { 0, 2 }, -1));
}

// Moves, removals and additions over scripts whose texts hold snippet lines where Lua does not
// read them as statements: the script always loads, and reads back as it is.
void TestEditionScript::marcheDansLesPieges()
{
    LuaConsole lua;
    Hasard hasard(30);
    for (const QString &texte : scriptsPieges()) {
        QString erreur;
        QVERIFY2(lua.compile(texte, &erreur), qPrintable(erreur + QLatin1Char('\n') + texte));
        Script script = lireScript(texte);
        QCOMPARE(texteScript(script), texte);
        for (int pas = 0; pas < 400; ++pas) {
            const auto plages = plagesEntrees(script);
            // With nothing left the position is empty, and a later addition goes to the end, so
            // the walk goes on.
            const Emplacement choisie = plages.empty()
                ? Emplacement()
                : plages[std::size_t(hasard.entre(0, int(plages.size()) - 1))].position;
            const int choix = hasard.entre(0, 9);
            QString action;
            if (choix < 5) {
                const int sens = hasard.pile(50) ? -1 : 1;
                // Not asked first: a refused move leaves the script as it was and still counts as
                // a step.
                deplacerEntree(script, choisie, sens);
                action = QStringLiteral("move");
            } else if (choix < 7) {
                (void)retirerEntree(script, choisie);
                action = QStringLiteral("remove");
            } else {
                insererEntree(script, placeAjout(script, choisie),
                    hasard.pile(50)
                        ? carre()
                        : entreeBloc(QStringLiteral("if"), QStringLiteral("Stylus.held")));
                action = QStringLiteral("add");
            }
            const QString ecrit = texteScript(script);
            QVERIFY2(lua.compile(ecrit, &erreur),
                qPrintable(
                    QStringLiteral("step %1 (%2): %3\n%4").arg(pas).arg(action, erreur, ecrit)));
            // Only the text is compared here, not how it splits into entries.
            QCOMPARE(texteScript(lireScript(ecrit)), ecrit);
        }
    }
}

VORLUNE_TEST_MAIN_SANS_GUI(TestEditionScript)
#include "tst_editionscript.moc"
