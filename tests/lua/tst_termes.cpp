/*
 * Fixes, character by character, the Lua text written for conditions on buttons and the stylus,
 * from a single term up to the if or while block around a joined condition. A term carries its
 * text and a composite flag, which texteTerme() uses to decide whether a negation needs
 * parentheses. jonction() then supplies the operator between terms, verifierOperateur() and
 * verifierCondition() answer with an empty string or an error message, and blocEvenement() wraps
 * the result. Most tests compare text with a table; conditionVide() also has Lua compile the
 * block.
 */
#include "common/erreurs.h"
#include "common/luaconsole.h"
#include "common/maisontest.h"
#include "lua/termes.h"

class TestTermes : public QObject {
    Q_OBJECT

private slots:
    void touche_data();
    void touche();
    void stylet_data();
    void stylet();
    void position_data();
    void position();
    void boite_data();
    void boite();
    void negation_data();
    void negation();
    void operateurs();
    void verification_data();
    void verification();
    void jonctionOperateur_data();
    void jonctionOperateur();
    void conditionVide_data();
    void conditionVide();
    void bloc_data();
    void bloc();
};

void TestTermes::touche_data()
{
    QTest::addColumn<int>("touche");
    QTest::addColumn<int>("etat");
    QTest::addColumn<QString>("texte");

    // The position in this list is the button number, so the order matters as much as the names: 6
    // is Start and 11 is Right. Swapping two names would make saved numbers mean other buttons.
    const QStringList noms
        = { "A", "B", "X", "Y", "L", "R", "Start", "Select", "Up", "Down", "Left", "Right" };
    for (int i = 0; i < noms.size(); ++i) {
        const QByteArray nom = "key " + QByteArray::number(i) + " is " + noms[i].toLatin1();
        QTest::newRow(nom.constData()) << i << 0 << QStringLiteral("Keys.held.") + noms[i];
    }
    QTest::newRow("state 1 is released") << 0 << 1 << "Keys.released.A";
    QTest::newRow("state 2 is newPress") << 6 << 2 << "Keys.newPress.Start";
    // States other than 0 and 1 fall to newPress. A button outside 0 to 11 has no name to add, so
    // the text stops after the dot, as in the last two rows.
    QTest::newRow("any other state is newPress") << 10 << 3 << "Keys.newPress.Left";
    QTest::newRow("negative state is newPress") << 11 << -1 << "Keys.newPress.Right";
    QTest::newRow("key outside the table ends at the state dot") << 12 << 1 << "Keys.released.";
    QTest::newRow("negative key ends at the state dot") << -1 << 0 << "Keys.held.";
}

void TestTermes::touche()
{
    QFETCH(int, touche);
    QFETCH(int, etat);
    QFETCH(QString, texte);

    const Terme terme = termeTouche(touche, etat);
    QCOMPARE(terme.texte, texte);
    QVERIFY(!terme.composite);
    // Without blanks the term is a single operand, so a not can stand before it with no
    // parentheses. That is what a false composite promises.
    QVERIFY(!terme.texte.contains(QLatin1Char(' ')));
}

void TestTermes::stylet_data()
{
    QTest::addColumn<int>("etat");
    QTest::addColumn<QString>("texte");

    QTest::newRow("state 0 is held") << 0 << "Stylus.held";
    QTest::newRow("state 1 is released") << 1 << "Stylus.released";
    QTest::newRow("state 2 is newPress") << 2 << "Stylus.newPress";
    QTest::newRow("any other state is newPress") << 7 << "Stylus.newPress";
}

void TestTermes::stylet()
{
    QFETCH(int, etat);
    QFETCH(QString, texte);

    const Terme terme = termeStylet(etat);
    QCOMPARE(terme.texte, texte);
    QVERIFY(!terme.composite);
}

void TestTermes::position_data()
{
    QTest::addColumn<QString>("operateur");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("texte");

    // The second operator follows Stylus.Y without a blank. lireCondition() takes this exact
    // spelling and refuses the one with the blank, as tst_manette checks, so writer and reader
    // have to change together.
    QTest::newRow("defaults") << "==" << 0 << 0 << "Stylus.X == 0 and Stylus.Y== 0";
    QTest::newRow("equal") << "==" << 12 << 34 << "Stylus.X == 12 and Stylus.Y== 34";
    QTest::newRow("not equal") << "~=" << 12 << 34 << "Stylus.X ~= 12 and Stylus.Y~= 34";
    QTest::newRow("less") << "<" << 12 << 34 << "Stylus.X < 12 and Stylus.Y< 34";
    QTest::newRow("less or equal") << "<=" << 100 << 50 << "Stylus.X <= 100 and Stylus.Y<= 50";
    QTest::newRow("greater") << ">" << 12 << 34 << "Stylus.X > 12 and Stylus.Y> 34";
    QTest::newRow("greater or equal") << ">=" << 12 << 34 << "Stylus.X >= 12 and Stylus.Y>= 34";
    QTest::newRow("largest point") << ">=" << 256 << 192 << "Stylus.X >= 256 and Stylus.Y>= 192";
}

void TestTermes::position()
{
    QFETCH(QString, operateur);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, texte);

    const Terme terme = termePosStylet(operateur, x, y);
    QCOMPARE(terme.texte, texte);
    QVERIFY(terme.composite);
}

void TestTermes::boite_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("largeur");
    QTest::addColumn<int>("hauteur");
    QTest::addColumn<QString>("texte");

    // The far edges are written as sums and never worked out, even for a zero size: 10 + 50 stays
    // as it is, not 60. This keeps the width in the text, where the reader can find it again.
    QTest::newRow("defaults") << 0 << 0 << 0 << 0
                              << "Stylus.X > 0 and Stylus.X < 0 + 0 and\n"
                                 "Stylus.Y > 0 and Stylus.Y < 0 + 0";
    QTest::newRow("box 10 20 50 30") << 10 << 20 << 50 << 30
                                     << "Stylus.X > 10 and Stylus.X < 10 + 50 and\n"
                                        "Stylus.Y > 20 and Stylus.Y < 20 + 30";
    QTest::newRow("whole screen") << 0 << 0 << 256 << 192
                                  << "Stylus.X > 0 and Stylus.X < 0 + 256 and\n"
                                     "Stylus.Y > 0 and Stylus.Y < 0 + 192";
    QTest::newRow("largest corner") << 256 << 192 << 256 << 192
                                    << "Stylus.X > 256 and Stylus.X < 256 + 256 and\n"
                                       "Stylus.Y > 192 and Stylus.Y < 192 + 192";
    QTest::newRow("zero width and height written as sums")
        << 5 << 7 << 0 << 0
        << "Stylus.X > 5 and Stylus.X < 5 + 0 and\n"
           "Stylus.Y > 7 and Stylus.Y < 7 + 0";
}

void TestTermes::boite()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, largeur);
    QFETCH(int, hauteur);
    QFETCH(QString, texte);

    const Terme terme = termeBoite(x, y, largeur, hauteur);
    QCOMPARE(terme.texte, texte);
    QCOMPARE(terme.texte.count(QLatin1Char('\n')), 1);
    QVERIFY(terme.composite);
}

void TestTermes::negation_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("composite");
    QTest::addColumn<bool>("negation");
    QTest::addColumn<QString>("resultat");

    // The terms come from the functions tested above, while the expected results are spelled out
    // by hand, so a change in a term's wording shows here as well.
    const Terme touche = termeTouche(6, 2);
    const Terme stylet = termeStylet(1);
    const Terme position = termePosStylet(QStringLiteral("<="), 100, 50);
    const Terme boite = termeBoite(0, 0, 256, 192);

    QTest::newRow("key as is") << touche.texte << touche.composite << false
                               << "Keys.newPress.Start";
    QTest::newRow("key negated") << touche.texte << touche.composite << true
                                 << "not Keys.newPress.Start";
    QTest::newRow("stylus state as is")
        << stylet.texte << stylet.composite << false << "Stylus.released";
    QTest::newRow("stylus state negated")
        << stylet.texte << stylet.composite << true << "not Stylus.released";
    QTest::newRow("position as is")
        << position.texte << position.composite << false << "Stylus.X <= 100 and Stylus.Y<= 50";
    // In Lua not binds tighter than a comparison and than and. Without the parentheses, not
    // Stylus.X would be worked out first, and a boolean compared with 100, which is an error when
    // the script runs.
    QTest::newRow("position negated in parentheses") << position.texte << position.composite << true
                                                     << "not (Stylus.X <= 100 and Stylus.Y<= 50)";
    QTest::newRow("box as is") << boite.texte << boite.composite << false
                               << "Stylus.X > 0 and Stylus.X < 0 + 256 and\n"
                                  "Stylus.Y > 0 and Stylus.Y < 0 + 192";
    QTest::newRow("box negated in parentheses") << boite.texte << boite.composite << true
                                                << "not (Stylus.X > 0 and Stylus.X < 0 + 256 and\n"
                                                   "Stylus.Y > 0 and Stylus.Y < 0 + 192)";
}

void TestTermes::negation()
{
    QFETCH(QString, texte);
    QFETCH(bool, composite);
    QFETCH(bool, negation);
    QFETCH(QString, resultat);

    QCOMPARE(texteTerme({ texte, composite }, negation), resultat);
}

void TestTermes::operateurs()
{
    // The items begin with a blank and have none at the end. Both verifierOperateur() and
    // jonction() must therefore accept that blank as well as a bare typed word.
    QCOMPARE(operateursJonction(), (QStringList { " and", " or" }));
}

void TestTermes::verification_data()
{
    QTest::addColumn<QString>("reponse");
    QTest::addColumn<QString>("erreur");

    // The expected messages are built by the functions of common/erreurs.h, so these rows check
    // which error is chosen and what it quotes, not its wording.
    const QString vide = erreurOperateurManquant();
    const auto inconnu = [](const char *mot) { return erreurOperateurInconnu(QLatin1String(mot)); };

    QTest::newRow("item and") << " and" << QString();
    QTest::newRow("item or") << " or" << QString();
    QTest::newRow("typed and") << "and" << QString();
    QTest::newRow("upper case AND") << "AND" << QString();
    // Blanks around the word, tabs included, and its case are ignored. What is left must be
    // exactly one operator: "and or" and "andnot" are refused as whole words, and the error quotes
    // them without the outer blanks.
    QTest::newRow("mixed case Or with blanks") << "  Or \t" << QString();
    QTest::newRow("empty") << "" << vide;
    QTest::newRow("blanks only") << "   " << vide;
    QTest::newRow("unknown word") << "xor" << inconnu("xor");
    QTest::newRow("C operator") << "&&" << inconnu("&&");
    QTest::newRow("not is no join") << " not" << inconnu("not");
    QTest::newRow("two operators") << " and or " << inconnu("and or");
    QTest::newRow("operator glued to a word") << "andnot" << inconnu("andnot");
}

void TestTermes::verification()
{
    QFETCH(QString, reponse);
    QFETCH(QString, erreur);

    QCOMPARE(verifierOperateur(reponse), erreur);
}

void TestTermes::jonctionOperateur_data()
{
    QTest::addColumn<QString>("reponse");
    QTest::addColumn<QString>("texte");

    QTest::newRow("item and") << " and"
                              << " and ";
    QTest::newRow("item or") << " or"
                             << " or ";
    QTest::newRow("typed and") << "and"
                               << " and ";
    // Whatever the answer's case and blanks, the join comes out in lower case with one blank on
    // each side; Lua would take AND for a variable name.
    QTest::newRow("typed AND lower-cased") << "AND"
                                           << " and ";
    QTest::newRow("typed Or with blanks") << "  Or  "
                                          << " or ";
}

void TestTermes::jonctionOperateur()
{
    QFETCH(QString, reponse);
    QFETCH(QString, texte);

    QCOMPARE(jonction(reponse), texte);
}

void TestTermes::conditionVide_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("refusee");

    QTest::newRow("no term yet") << "" << true;
    QTest::newRow("blanks only") << "  " << true;
    QTest::newRow("one term") << "Keys.held.A" << false;
    QTest::newRow("negated term") << "not Stylus.held" << false;
    QTest::newRow("box term over two lines")
        << "Stylus.X > 0 and Stylus.X < 0 + 0 and\nStylus.Y > 0 and Stylus.Y < 0 + 0" << false;
}

// A condition is refused exactly when the block around it would not parse.
void TestTermes::conditionVide()
{
    QFETCH(QString, condition);
    QFETCH(bool, refusee);

    const QString erreur = verifierCondition(condition);
    QCOMPARE(erreur, refusee ? erreurConditionVide() : QString());
    // Lua itself judges both kinds of block. An empty condition puts then right after if, or do
    // right after while, which is a syntax error, so compile() must succeed exactly when
    // verifierCondition() found nothing to refuse.
    for (const char *motCle : { "if", "while" }) {
        LuaConsole lua;
        QCOMPARE(lua.compile(blocEvenement(QLatin1String(motCle), condition)), !refusee);
    }
}

void TestTermes::bloc_data()
{
    QTest::addColumn<QString>("motCle");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("texte");

    // Two empty lines stand between the head and end, leaving room for the body. The keyword also
    // picks the word that closes the head: then for if, do for while.
    QTest::newRow("if, joined condition") << "if"
                                          << "Keys.held.A or not Stylus.newPress"
                                          << "if Keys.held.A or not Stylus.newPress then\n\n\nend";
    QTest::newRow("while, joined condition")
        << "while"
        << "Keys.held.A or not Stylus.newPress"
        << "while Keys.held.A or not Stylus.newPress do\n\n\nend";
    // The line feed inside the box is kept, so the head takes two lines and the body starts one
    // line lower than in the other rows.
    QTest::newRow("if, box splits the first line")
        << "if"
        << "Stylus.X > 10 and Stylus.X < 10 + 50 and\nStylus.Y > 20 and Stylus.Y < 20 + 30"
        << "if Stylus.X > 10 and Stylus.X < 10 + 50 and\n"
           "Stylus.Y > 20 and Stylus.Y < 20 + 30 then\n\n\nend";
}

void TestTermes::bloc()
{
    QFETCH(QString, motCle);
    QFETCH(QString, condition);
    QFETCH(QString, texte);

    QCOMPARE(blocEvenement(motCle, condition), texte);
}

VORLUNE_TEST_MAIN_SANS_GUI(TestTermes)
#include "tst_termes.moc"
