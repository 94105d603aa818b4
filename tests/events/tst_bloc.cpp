/*
 * Drives the event page of the main window the way a user would: picks a block keyword, adds
 * condition terms with the buttons, presses the generate button and compares the Lua block with
 * the exact expected text. The blocks also go to a LuaConsole, which compiles them or tells
 * whether they are taken for given Keys and Stylus values. The condition grows with each added
 * term and is not cleared by generating, so the order of clicks decides the expected text. Each
 * test, and each data row, builds its own window, so no terms carry over.
 */
#include "app/principale.h"
#include "common/dialogues.h"
#include "common/erreurs.h"
#include "common/luaconsole.h"
#include "common/testmain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

// Qt Test runs the private slots in declaration order. A slot ending in _data is called first to
// fill the table of the slot it is named after, which then runs once per row.
class TestBloc : public QObject {
    Q_OBJECT

private slots:
    void sansTerme_data();
    void sansTerme();
    void bloc_data();
    void bloc();
    void motCleEntrePressions();
    void termeApresPression();
    void toutesSortes();
};

namespace {

QPushButton *generer(const Principale &fenetre)
{
    return champ<QPushButton>(fenetre, "boutonGenererEvenement");
}

// Adds a term with the operator prompt, when it opens, answered by `operateur`.
bool ajouter(const Principale &fenetre, const char *bouton, const char *operateur = " and")
{
    // A first term opens no prompt, so `operateur` has no effect on it. The list entries begin
    // with a space, so the argument has to as well: " or", not "or".
    const OperateurLu lu = cliquerEtRepondreOperateur(
        champ<QPushButton>(fenetre, bouton), ReponseOperateur::choisir(QLatin1String(operateur)));
    // The result does not tell whether the prompt opened; a test that needs to know reads `vu`
    // itself, as termeApresPression() does.
    return !lu.erreur.vue && lu.autres == 0;
}

} // namespace

// `motCle` is the index to select in typeBloc: 0 gives "if ... then", 1 gives "while ... do". The
// body is two empty lines, hence three line feeds before "end".
void TestBloc::sansTerme_data()
{
    QTest::addColumn<int>("motCle");
    QTest::addColumn<QString>("texte");

    QTest::newRow("if") << 0 << "if Keys.held.A then\n\n\nend";
    QTest::newRow("while") << 1 << "while Keys.held.A do\n\n\nend";
}

// "if  then" does not parse: without a term there is no block to show.
void TestBloc::sansTerme()
{
    QFETCH(int, motCle);
    QFETCH(QString, texte);

    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    champ<QComboBox>(fenetre, "typeBloc")->setCurrentIndex(motCle);
    // Bringing the tab forward reorders the sub-windows: compare the fields as sets.
    QStringList avant = etatChamps(&fenetre);
    avant.sort();
    // The second press has to raise the same error as the first, so a refusal must leave nothing
    // behind that changes the next attempt.
    for (int fois = 0; fois < 2; ++fois) {
        COMPARER_ERREUR(cliquerEtLireErreur(generer(fenetre)), erreurConditionVide());
    }
    QStringList apres = etatChamps(&fenetre);
    apres.sort();
    QCOMPARE(apres, avant);

    // Still empty: the first term shows no prompt, and the block is built around it alone.
    const OperateurLu terme
        = cliquerEtRepondreOperateur(champ<QPushButton>(fenetre, "boutonAjoutTouche"));
    QVERIFY(!terme.vu);
    const CodeLu lu = cliquerEtLireCode(generer(fenetre));
    QCOMPARE(lu.visionneuses, 1);
    QCOMPARE(lu.erreur, QString());
    QCOMPARE(lu.texte, texte);

    LuaConsole lua;
    QString erreur;
    // Comparing with a filled optional makes an empty result fail just like a wrong boolean.
    // Keys.held.A is not set yet, so the block is not taken; the assignment run next stays in the
    // same console and turns the answer to true.
    QCOMPARE(lua.blocPris(lu.texte, &erreur), std::optional<bool>(false));
    QVERIFY2(lua.execute(QStringLiteral("Keys.held.A = true"), &erreur), qPrintable(erreur));
    QCOMPARE(lua.blocPris(lu.texte, &erreur), std::optional<bool>(true));
}

// `entrees` is Lua code run before the block; assignments can share a line because Lua needs no
// separator between statements. `pris` is the expected answer of blocPris() for those values.
void TestBloc::bloc_data()
{
    QTest::addColumn<int>("motCle");
    QTest::addColumn<bool>("boite");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("entrees");
    QTest::addColumn<bool>("pris");

    const QString touches = QStringLiteral("Keys.held.A or not Stylus.newPress");
    const QString boite = QStringLiteral(
        "Stylus.X > 10 and Stylus.X < 10 + 50 and\nStylus.Y > 20 and Stylus.Y < 20 + 30");
    // newPress is true, so "not Stylus.newPress" is false, and A is not held: false or false
    // leaves the block untaken.
    QTest::newRow("if around key or negated stylus")
        << 0 << false << "if " + touches + " then\n\n\nend"
        << "Stylus.newPress = true" << false;
    // The negated stylus term is false here too, so the result comes from Keys.held.A alone.
    QTest::newRow("while around key or negated stylus")
        << 1 << false << "while " + touches + " do\n\n\nend"
        << "Stylus.newPress = true Keys.held.A = true" << true;
    // 30 lies strictly between 10 and 60 and strictly between 20 and 50, so the point is inside
    // the box.
    QTest::newRow("if around the box, first line split")
        << 0 << true << "if " + boite + " then\n\n\nend"
        << "Stylus.X = 30 Stylus.Y = 30" << true;
    // The right edge is excluded: 60 < 10 + 50 is false, although Y = 30 fits.
    QTest::newRow("while around the box, first line split")
        << 1 << true << "while " + boite + " do\n\n\nend"
        << "Stylus.X = 60 Stylus.Y = 30" << false;
}

void TestBloc::bloc()
{
    QFETCH(int, motCle);
    QFETCH(bool, boite);
    QFETCH(QString, texte);
    QFETCH(QString, entrees);
    QFETCH(bool, pris);

    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    champ<QComboBox>(fenetre, "typeBloc")->setCurrentIndex(motCle);
    // The fields have to be set before the button is pressed, because a term takes their values at
    // that moment.
    if (boite) {
        champ<QSpinBox>(fenetre, "xBoite")->setValue(10);
        champ<QSpinBox>(fenetre, "yBoite")->setValue(20);
        champ<QSpinBox>(fenetre, "largeurBoite")->setValue(50);
        champ<QSpinBox>(fenetre, "hauteurBoite")->setValue(30);
        QVERIFY(ajouter(fenetre, "boutonAjoutBoite"));
    } else {
        QVERIFY(ajouter(fenetre, "boutonAjoutTouche"));
        // Index 2 gives Stylus.newPress, and the ticked box puts "not " in front of it.
        champ<QComboBox>(fenetre, "etatStylet")->setCurrentIndex(2);
        champ<QCheckBox>(fenetre, "nonStylet")->setChecked(true);
        QVERIFY(ajouter(fenetre, "boutonAjoutStylet", " or"));
    }

    const CodeLu lu = cliquerEtLireCode(generer(fenetre));
    QCOMPARE(lu.visionneuses, 1);
    QCOMPARE(lu.texte, texte);

    LuaConsole lua;
    QString erreur;
    QVERIFY2(lua.compile(lu.texte, &erreur), qPrintable(erreur));
    QVERIFY2(lua.execute(entrees, &erreur), qPrintable(erreur));
    const std::optional<bool> resultat = lua.blocPris(lu.texte, &erreur);
    // A failed QVERIFY2 returns from the test, so the optional holds a value when it is
    // dereferenced below.
    QVERIFY2(resultat.has_value(), qPrintable(erreur));
    QCOMPARE(*resultat, pris);
}

// Generates one condition three times while switching the keyword: if, while, if. Equal first and
// third texts show that neither generating nor switching alters the terms.
void TestBloc::motCleEntrePressions()
{
    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    auto *motCle = champ<QComboBox>(fenetre, "typeBloc");
    // The box origin stays at 0, so the limits read "0 + 256" and "0 + 192": the sum is written
    // out in the block, not computed.
    champ<QSpinBox>(fenetre, "largeurBoite")->setValue(256);
    champ<QSpinBox>(fenetre, "hauteurBoite")->setValue(192);
    QVERIFY(ajouter(fenetre, "boutonAjoutStylet"));
    QVERIFY(ajouter(fenetre, "boutonAjoutBoite"));
    const QString condition = QStringLiteral("Stylus.held and Stylus.X > 0 and Stylus.X < 0 + 256 "
                                             "and\nStylus.Y > 0 and Stylus.Y < 0 + 192");

    const QString si = cliquerEtLireCode(generer(fenetre)).texte;
    motCle->setCurrentIndex(1);
    const QString tantQue = cliquerEtLireCode(generer(fenetre)).texte;
    motCle->setCurrentIndex(0);
    const QString encoreSi = cliquerEtLireCode(generer(fenetre)).texte;

    // The keyword brings its own opener: "then" after an if, "do" after a while.
    QCOMPARE(si, QStringLiteral("if ") + condition + QStringLiteral(" then\n\n\nend"));
    QCOMPARE(tantQue, QStringLiteral("while ") + condition + QStringLiteral(" do\n\n\nend"));
    QCOMPARE(encoreSi, si);
    LuaConsole lua;
    QString erreur;
    // No inputs are set, so only the syntax of the two blocks is checked here.
    QVERIFY2(lua.compile(si, &erreur), qPrintable(erreur));
    QVERIFY2(lua.compile(tantQue, &erreur), qPrintable(erreur));
}

// Adds terms between presses of the generate button: each new block has to repeat the earlier
// terms and end with the new one.
void TestBloc::termeApresPression()
{
    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    champ<QComboBox>(fenetre, "toucheChoisie")->setCurrentIndex(8);
    QVERIFY(ajouter(fenetre, "boutonAjoutTouche"));
    QCOMPARE(
        cliquerEtLireCode(generer(fenetre)).texte, QStringLiteral("if Keys.held.Up then\n\n\nend"));

    // `vu` is needed here: the prompt must open although a block has just been generated, which
    // shows that the condition still counts as started.
    const OperateurLu lu = cliquerEtRepondreOperateur(
        champ<QPushButton>(fenetre, "boutonAjoutStylet"), ReponseOperateur::choisir(" or"));
    QVERIFY(lu.vu);
    QCOMPARE(cliquerEtLireCode(generer(fenetre)).texte,
        QStringLiteral("if Keys.held.Up or Stylus.held then\n\n\nend"));

    // Index 4 is ">". A position term applies the same operator to X and Y and joins the two with
    // "and".
    champ<QComboBox>(fenetre, "operateurPosStylet")->setCurrentIndex(4);
    QVERIFY(ajouter(fenetre, "boutonAjoutPosStylet"));
    const QString bloc = cliquerEtLireCode(generer(fenetre)).texte;
    QCOMPARE(bloc,
        QStringLiteral(
            "if Keys.held.Up or Stylus.held and Stylus.X > 0 and Stylus.Y> 0 then\n\n\nend"));

    LuaConsole lua;
    QString erreur;
    // Lua's "and" binds tighter than "or", so this reads Up or (held and X > 0 and Y > 0). Up is
    // not held, so the right side makes it true; after remettreEntrees() neither side holds.
    QVERIFY2(lua.execute(QStringLiteral("Stylus.held = true Stylus.X = 1 Stylus.Y = 1"), &erreur),
        qPrintable(erreur));
    QCOMPARE(lua.blocPris(bloc, &erreur), std::optional<bool>(true));
    lua.remettreEntrees();
    QCOMPARE(lua.blocPris(bloc, &erreur), std::optional<bool>(false));
}

// Every kind of term, negated and not, joined both ways, as the buttons build them.
void TestBloc::toutesSortes()
{
    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    champ<QComboBox>(fenetre, "typeBloc")->setCurrentIndex(1);
    champ<QComboBox>(fenetre, "toucheChoisie")->setCurrentIndex(6);
    champ<QComboBox>(fenetre, "etatTouche")->setCurrentIndex(2);
    champ<QCheckBox>(fenetre, "nonTouche")->setChecked(true);
    QVERIFY(ajouter(fenetre, "boutonAjoutTouche"));
    champ<QComboBox>(fenetre, "etatStylet")->setCurrentIndex(1);
    QVERIFY(ajouter(fenetre, "boutonAjoutStylet", " or"));
    // The same state is added plain, then negated, so t2 and t3 below contradict each other and
    // their group cannot be true.
    champ<QCheckBox>(fenetre, "nonStylet")->setChecked(true);
    QVERIFY(ajouter(fenetre, "boutonAjoutStylet", " and"));
    champ<QComboBox>(fenetre, "operateurPosStylet")->setCurrentIndex(3);
    champ<QSpinBox>(fenetre, "xPosStylet")->setValue(100);
    champ<QSpinBox>(fenetre, "yPosStylet")->setValue(50);
    champ<QCheckBox>(fenetre, "nonPosStylet")->setChecked(true);
    QVERIFY(ajouter(fenetre, "boutonAjoutPosStylet", " and"));
    // The same comparison now goes in plain; the term already added keeps its "not (...)".
    champ<QCheckBox>(fenetre, "nonPosStylet")->setChecked(false);
    QVERIFY(ajouter(fenetre, "boutonAjoutPosStylet", " or"));
    champ<QSpinBox>(fenetre, "xBoite")->setValue(10);
    champ<QSpinBox>(fenetre, "yBoite")->setValue(20);
    champ<QSpinBox>(fenetre, "largeurBoite")->setValue(50);
    champ<QSpinBox>(fenetre, "hauteurBoite")->setValue(30);
    champ<QCheckBox>(fenetre, "nonBoite")->setChecked(true);
    QVERIFY(ajouter(fenetre, "boutonAjoutBoite", " and"));
    champ<QCheckBox>(fenetre, "nonBoite")->setChecked(false);
    QVERIFY(ajouter(fenetre, "boutonAjoutBoite", " or"));

    const CodeLu lu = cliquerEtLireCode(generer(fenetre));
    QCOMPARE(lu.texte,
        QStringLiteral("while not Keys.newPress.Start or Stylus.released and not Stylus.released"
                       " and not (Stylus.X <= 100 and Stylus.Y<= 50) or Stylus.X <= 100 and "
                       "Stylus.Y<= 50 and not (Stylus.X > 10 and Stylus.X < 10 + 50 and\n"
                       "Stylus.Y > 20 and Stylus.Y < 20 + 30) or Stylus.X > 10 and Stylus.X < 10 "
                       "+ 50 and\nStylus.Y > 20 and Stylus.Y < 20 + 30 do\n\n\nend"));

    // Lua reads the seven terms as t1 or (t2 and t3 and t4) or (t5 and t6) or t7.
    struct Cas {
        // Also serves as the failure message, so the output names the case that failed.
        const char *entrees;
        bool pris;
    };
    // With Start newly pressed t1 is false and the other groups decide. At (30, 30) the point is
    // in the box, so t6 fails and t7 holds. At (60, 30) and (10, 20) an edge excludes it, so t7
    // fails while t5 and t6 hold. At (150, 30) t5 fails as well. In the last case t2 is true, but
    // t3 is then false.
    const Cas cas[] = {
        { "Keys.newPress.Start = true Stylus.X = 200 Stylus.Y = 100", false },
        { "Stylus.X = 200 Stylus.Y = 100", true },
        { "Keys.newPress.Start = true Stylus.X = 30 Stylus.Y = 30", true },
        { "Keys.newPress.Start = true Stylus.X = 60 Stylus.Y = 30", true },
        { "Keys.newPress.Start = true Stylus.X = 10 Stylus.Y = 20", true },
        { "Keys.newPress.Start = true Stylus.X = 150 Stylus.Y = 30", false },
        { "Keys.newPress.Start = true Stylus.released = true Stylus.X = 200 Stylus.Y = 100",
            false },
    };
    for (const Cas &c : cas) {
        // A new console per case keeps the assignments apart; the second case relies on Start not
        // being pressed.
        LuaConsole lua;
        QString erreur;
        QVERIFY2(lua.execute(QLatin1String(c.entrees), &erreur), qPrintable(erreur));
        const std::optional<bool> pris = lua.blocPris(lu.texte, &erreur);
        QVERIFY2(pris.has_value(), qPrintable(erreur));
        QVERIFY2(*pris == c.pris, c.entrees);
    }
}

// The Q_OBJECT class is defined in a .cpp file, so moc's output has to be included after it, below
// the macro.
VORLUNE_TEST_MAIN(TestBloc)
#include "tst_bloc.moc"
