// Seeded random conditions built the way the four "Ajouter" buttons build them: terms,
// operators picked, typed, emptied or cancelled in the prompt, negations. Every block loads in
// Lua 5.1, and its condition holds for exactly the key and stylus states for which the same
// terms, combined here by Lua's precedence (and before or), hold.
#include "app/principale.h"
#include "common/dialogues.h"
#include "common/erreurs.h"
#include "common/hasard.h"
#include "common/luaconsole.h"
#include "common/testmain.h"
#include "lua/termes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

#include <array>
#include <random>
#include <vector>

namespace {

// With a fixed seed each run draws the same terms, answers and states, so a failure can be
// repeated. Adding or moving a draw shifts those that come after it.
constexpr unsigned graine = 20261221;
constexpr int nombreSuites = 300;
// Each suite is tried as an if and as a while, so blocs makes 300 x 2 x 8 = 4800 comparisons.
constexpr int etatsParBloc = 8;

// Terms carry positions in these arrays, and the same numbers go to termeTouche, termeStylet and
// the combo boxes. The order must therefore match the program's, or the model would read one key
// while the block tests another.
const std::array<const char *, 12> touches
    = { "A", "B", "X", "Y", "L", "R", "Start", "Select", "Up", "Down", "Left", "Right" };
const std::array<const char *, 3> etats = { "held", "released", "newPress" };
// parLesBoutons looks up an operator's position here and uses it as the combo box index, so this
// order matters too.
const QStringList comparaisons = { "==", "~=", "<", "<=", ">", ">=" };

struct Entrees {
    // The first index is the state and the second the key: touches[1][0] stands for
    // Keys.released.A.
    bool touches[3][12] = {};
    bool stylet[3] = {};
    int x = 0;
    int y = 0;
};

// HasardCondition::terme casts a number from 0 to 3 to this type, so a new kind also needs a wider
// draw there.
enum class Sorte { Touche, Stylet, Position, Boite };

struct TermeModele {
    Sorte sorte = Sorte::Touche;
    // The four numbers change meaning with sorte. A key uses a for the key and b for the state,
    // and a stylus state uses a alone. A position compares x with a and y with b, while a box
    // starts at (a, b) and is c wide and d high.
    int a = 0;
    int b = 0;
    int c = 0;
    int d = 0;
    QString comparaison;
    bool negation = false;

    [[nodiscard]] bool vrai(const Entrees &e) const
    {
        bool v = false;
        switch (sorte) {
        case Sorte::Touche:
            v = e.touches[b][a];
            break;
        case Sorte::Stylet:
            v = e.stylet[a];
            break;
        case Sorte::Position:
            // One operator serves both axes and both must hold: with ~= and (10, 20), the stylus
            // at (10, 5) gives false because x is equal.
            v = compare(e.x, a) && compare(e.y, b);
            break;
        case Sorte::Boite:
            // The edges are outside: with a = 10 and c = 5, x is inside from 11 to 14. A width or
            // height of 0 or 1 leaves no whole number inside, so such a box is never hit.
            v = e.x > a && e.x < a + c && e.y > b && e.y < b + d;
            break;
        }
        // Applied last, the negation covers the whole term: a negated position means that x or y
        // fails, not that both do.
        return negation ? !v : v;
    }

    [[nodiscard]] bool compare(int gauche, int droite) const
    {
        if (comparaison == QLatin1String("=="))
            return gauche == droite;
        if (comparaison == QLatin1String("~="))
            return gauche != droite;
        if (comparaison == QLatin1String("<"))
            return gauche < droite;
        if (comparaison == QLatin1String("<="))
            return gauche <= droite;
        if (comparaison == QLatin1String(">"))
            return gauche > droite;
        // Reached for >=, the one operator left in comparaisons, but also for any text not listed
        // above.
        return gauche >= droite;
    }
};

// The condition as the test understands it: groups joined by or, each the and of its terms.
struct ConditionModele {
    // A and B or C and D is kept as { { A, B }, { C, D } }. With no group the condition is false;
    // ajouterAuModele fills each group as it opens it, so none stays empty.
    std::vector<std::vector<TermeModele>> groupes;

    [[nodiscard]] bool vraie(const Entrees &e) const
    {
        return std::any_of(groupes.begin(), groupes.end(), [&e](const auto &groupe) {
            return std::all_of(groupe.begin(), groupe.end(),
                [&e](const TermeModele &terme) { return terme.vrai(e); });
        });
    }
};

// Writes all 36 key flags, the 3 stylus flags and both coordinates on each call. The same Lua
// state serves several draws, and a value left out would keep its answer from the one before.
QString chargementEntrees(const Entrees &e)
{
    QString code;
    for (int etat = 0; etat < 3; ++etat) {
        for (int t = 0; t < 12; ++t)
            code += QStringLiteral("Keys.%1.%2 = %3\n")
                        .arg(QLatin1String(etats[std::size_t(etat)]),
                            QLatin1String(touches[std::size_t(t)]),
                            e.touches[etat][t] ? QStringLiteral("true") : QStringLiteral("false"));
        code += QStringLiteral("Stylus.%1 = %2\n")
                    .arg(QLatin1String(etats[std::size_t(etat)]),
                        e.stylet[etat] ? QStringLiteral("true") : QStringLiteral("false"));
    }
    return code + QStringLiteral("Stylus.X = %1\nStylus.Y = %2\n").arg(e.x).arg(e.y);
}

class HasardCondition : public Hasard {
public:
    using Hasard::Hasard;

    TermeModele terme()
    {
        TermeModele t;
        // The kind is drawn first and decides which numbers follow. Fields it does not use keep
        // their 0, which ajouterAuModele relies on for positions.
        t.sorte = Sorte(entre(0, 3));
        switch (t.sorte) {
        case Sorte::Touche:
            t.a = entre(0, 11);
            t.b = entre(0, 2);
            break;
        case Sorte::Stylet:
            t.a = entre(0, 2);
            break;
        case Sorte::Position:
            t.comparaison = parmi(comparaisons);
            t.a = entre(0, 256);
            t.b = entre(0, 192);
            break;
        case Sorte::Boite:
            t.a = entre(0, 256);
            t.b = entre(0, 192);
            t.c = entre(0, 256);
            t.d = entre(0, 192);
            break;
        }
        t.negation = pile(35);
        return t;
    }

    // Stylus positions near the terms' own numbers, where comparisons change their answer.
    Entrees entrees(const std::vector<int> &xs, const std::vector<int> &ys)
    {
        Entrees e;
        for (auto &etat : e.touches) {
            for (bool &touche : etat)
                touche = pile(50);
        }
        for (bool &etat : e.stylet)
            etat = pile(50);
        // Takes one of the terms' numbers and moves it by at most 1: from 100 it gives 99, 100 or
        // 101, so both sides of a comparison and equality itself come up.
        const auto pres = [this](const std::vector<int> &valeurs, int max) {
            // The empty list has to be tested first: a condition made of keys alone has no
            // coordinates, and there would be nothing to pick below.
            if (valeurs.empty() || pile(30))
                return entre(0, max);
            return valeurs[std::size_t(entre(0, int(valeurs.size()) - 1))] + entre(-1, 1);
        };
        // The limits are the farthest edges a box can have, 256 + 256 = 512 across and 192 + 192 =
        // 384 down.
        e.x = pres(xs, 512);
        e.y = pres(ys, 384);
        return e;
    }
};

// Answers of the operator prompt, in pools by what the frame must make of them: join with and,
// join with or, report the missing operator, or report the unknown word as typed (these have
// no blanks around them, so the Error box quotes them unchanged).
enum class Genre { Et, Ou, Vide, Inconnu };

// One list for each Genre. The pool that an answer is drawn from fixes the outcome expected, so an
// answer put in the wrong list makes the test fail.
struct Reponses {
    QStringList et;
    QStringList ou;
    QStringList vides;
    QStringList inconnues;
};

// What the pure builders are given: any text the prompt can return.
const Reponses reponsesTextes = {
    { " and", "and", "AND", "And", "\tand\n", "  and" },
    { " or", "or", "Or", " oR ", "or  ", "OR" },
    { "", " ", "\t" },
    { "&&", "||", "xor", "not", "andor", "et", "ou", "and or", "+", "AND;", "or--", "~=" },
};

// What is typed into the real prompt: its completion only leaves alone texts that begin
// unlike its items, which start with a blank.
const Reponses reponsesTapees = {
    { "and", "AND", "And" },
    { "or", "Or", "oR ", "or  ", "OR" },
    {},
    { "&&", "||", "xor", "not", "andor", "et", "ou", "and or", "+", "AND;", "~=" },
};

// An empty result means that the answer is accepted. The unknown word goes into the message
// exactly as given, without trimming or change of case.
QString erreurAttendue(Genre genre, const QString &reponse)
{
    switch (genre) {
    case Genre::Et:
    case Genre::Ou:
        break;
    case Genre::Vide:
        return erreurOperateurManquant();
    case Genre::Inconnu:
        return erreurOperateurInconnu(reponse);
    }
    return {};
}

// Adds a joined term to the model: an or starts a new group, an and extends the last one.
void ajouterAuModele(ConditionModele &modele, const TermeModele &terme, bool ou,
    std::vector<int> &xs, std::vector<int> &ys)
{
    // The first term opens a group whatever ou says. Then A, and B, or C gives { { A, B }, { C }
    // }, the grouping Lua makes since and binds tighter than or.
    if (modele.groupes.empty() || ou)
        modele.groupes.emplace_back();
    modele.groupes.back().push_back(terme);
    if (terme.sorte == Sorte::Position || terme.sorte == Sorte::Boite) {
        // Keeps both edges of a box, such as 10 and 15 for a = 10 and c = 5. A position has c and
        // d at 0, so its number simply goes in twice.
        xs.insert(xs.end(), { terme.a, terme.a + terme.c });
        ys.insert(ys.end(), { terme.b, terme.b + terme.d });
    }
}

Terme termeDe(const TermeModele &t)
{
    switch (t.sorte) {
    case Sorte::Touche:
        return termeTouche(t.a, t.b);
    case Sorte::Stylet:
        return termeStylet(t.a);
    case Sorte::Position:
        return termePosStylet(t.comparaison, t.a, t.b);
    case Sorte::Boite:
        // Leaves the switch for the return at the end, so the function returns a value on every
        // path.
        break;
    }
    return termeBoite(t.a, t.b, t.c, t.d);
}

// The block loads, and for random inputs its body runs exactly when the model says so.
QString comparerBloc(LuaConsole &lua, const QString &bloc, const ConditionModele &modele,
    HasardCondition &hasard, const std::vector<int> &xs, const std::vector<int> &ys)
{
    // An empty result means agreement; otherwise the text says what differed and in which block.
    // Loading is tried first, so a syntax error is reported as such before any state is drawn.
    QString erreur;
    if (!lua.compile(bloc, &erreur))
        return erreur + QLatin1Char('\n') + bloc;
    for (int n = 0; n < etatsParBloc; ++n) {
        const Entrees entrees = hasard.entrees(xs, ys);
        if (!lua.execute(chargementEntrees(entrees), &erreur))
            return erreur;
        // No value means that the block could not be judged, which is an error and not a false
        // condition.
        const std::optional<bool> pris = lua.blocPris(bloc, &erreur);
        if (!pris)
            return erreur + QLatin1Char('\n') + bloc;
        if (*pris != modele.vraie(entrees))
            return QStringLiteral("stylet (%1, %2) : Lua dit %3\n%4")
                .arg(entrees.x)
                .arg(entrees.y)
                .arg(*pris ? QStringLiteral("vrai") : QStringLiteral("faux"), bloc);
    }
    return {};
}

} // namespace

class TestAleatoireCondition : public QObject {
    Q_OBJECT

private slots:
    void blocs();
    void parLesBoutons();
};

void TestAleatoireCondition::blocs()
{
    HasardCondition hasard(graine);
    int evaluations = 0;
    int joints = 0;
    int refusees = 0;
    int annulees = 0;
    for (int suite = 0; suite < nombreSuites; ++suite) {
        // Lua state, condition text and model start afresh together, so one suite's terms cannot
        // affect the next.
        LuaConsole lua;
        QString condition;
        ConditionModele modele;
        std::vector<int> xs;
        std::vector<int> ys;
        const int pas = hasard.entre(1, 12);
        for (int p = 0; p < pas; ++p) {
            const TermeModele terme = hasard.terme();
            // Stands for the first term, which goes in without a prompt; ajouterAuModele then
            // opens a group.
            Genre genre = Genre::Et;
            if (!condition.isEmpty()) {
                // The operator prompt: an operator in any case and blanks, an unknown word,
                // a blank answer, or the prompt cancelled, which drops the term.
                const int geste = hasard.entre(0, 9);
                // Out of ten gestures, 0 cancels, 1 to 6 join, 7 and 8 give an unknown word and 9
                // a blank answer. The term has already been drawn, so dropping it does not change
                // which draws follow.
                if (geste == 0) {
                    ++annulees;
                    continue;
                }
                QString reponse;
                if (geste <= 6) {
                    genre = hasard.pile(50) ? Genre::Et : Genre::Ou;
                    reponse
                        = hasard.parmi(genre == Genre::Et ? reponsesTextes.et : reponsesTextes.ou);
                } else if (geste <= 8) {
                    genre = Genre::Inconnu;
                    reponse = hasard.parmi(reponsesTextes.inconnues);
                } else {
                    genre = Genre::Vide;
                    reponse = hasard.parmi(reponsesTextes.vides);
                }
                const QString attendue = erreurAttendue(genre, reponse);
                // The check runs on every answer, good or bad: a joining word must give no
                // message, a refused one exactly the expected text.
                QCOMPARE(verifierOperateur(reponse), attendue);
                if (!attendue.isEmpty()) {
                    ++refusees;
                    continue;
                }
                ++joints;
                // The junction goes in before its term, and only for an accepted answer. Text and
                // model therefore grow together; a refused answer that touched just one of them
                // would make the later comparison meaningless.
                condition += jonction(reponse);
            }
            condition += texteTerme(termeDe(terme), terme.negation);
            ajouterAuModele(modele, terme, genre == Genre::Ou, xs, ys);
        }
        // The first step never meets the prompt and there is at least one step, so each suite has
        // a term to test.
        QVERIFY(!condition.isEmpty());

        // The same text is tried under both keywords, since what the condition means must not
        // depend on the block around it.
        for (const QString &motCle : { QStringLiteral("if"), QStringLiteral("while") }) {
            VERIFIER_SANS_ECART(
                comparerBloc(lua, blocEvenement(motCle, condition), modele, hasard, xs, ys));
            evaluations += etatsParBloc;
        }
    }
    // The run covers every way through the prompt.
    QVERIFY(joints > 200 && refusees > 50 && annulees > 50);
    QCOMPARE(evaluations, nombreSuites * 2 * etatsParBloc);
}

// A shorter random run through the real widgets, buttons, prompt and viewer.
void TestAleatoireCondition::parLesBoutons()
{
    // One window and one model serve the whole run: the condition keeps growing and is generated
    // at several lengths instead of starting again.
    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    // Widgets are found by object name and used without a null check, so renaming one in the
    // window means changing it here as well.
    const auto liste = [&fenetre](const char *nom) {
        return fenetre.findChild<QComboBox *>(QLatin1String(nom));
    };
    const auto nombre
        = [&fenetre](const char *nom) { return fenetre.findChild<QSpinBox *>(QLatin1String(nom)); };
    const auto coche = [&fenetre](const char *nom) {
        return fenetre.findChild<QCheckBox *>(QLatin1String(nom));
    };
    // Another seed than in blocs, so this run does not start by repeating the same terms.
    HasardCondition hasard(graine + 1);
    LuaConsole lua;
    ConditionModele modele;
    std::vector<int> xs;
    std::vector<int> ys;
    int generes = 0;
    const auto generer = [&]() {
        liste("typeBloc")->setCurrentIndex(hasard.entre(0, 1));
        const CodeLu code = cliquerEtLireCode(bouton(fenetre, "boutonGenererEvenement"));
        // One click must open exactly one viewer, whose text is then judged like the blocks built
        // directly.
        QCOMPARE(code.visionneuses, 1);
        VERIFIER_SANS_ECART(comparerBloc(lua, code.texte, modele, hasard, xs, ys));
        ++generes;
    };
    for (int pas = 0; pas < 40; ++pas) {
        // Happens at steps 7, 15, 23, 31 and 39, before that step's own term is added.
        if (pas % 8 == 7) {
            generer();
            // A failed check inside the lambda leaves only the lambda, so the loop has to ask
            // whether it should stop too.
            if (QTest::currentTestFailed())
                return;
        }
        const TermeModele terme = hasard.terme();
        // Each case below sets the widgets of its own kind, negation box included, and picks the
        // matching button. The values are set every time because the widgets keep those of earlier
        // steps.
        QPushButton *ajouter = nullptr;
        switch (terme.sorte) {
        case Sorte::Touche:
            liste("toucheChoisie")->setCurrentIndex(terme.a);
            liste("etatTouche")->setCurrentIndex(terme.b);
            coche("nonTouche")->setChecked(terme.negation);
            ajouter = bouton(fenetre, "boutonAjoutTouche");
            break;
        case Sorte::Stylet:
            liste("etatStylet")->setCurrentIndex(terme.a);
            coche("nonStylet")->setChecked(terme.negation);
            ajouter = bouton(fenetre, "boutonAjoutStylet");
            break;
        case Sorte::Position:
            liste("operateurPosStylet")
                ->setCurrentIndex(int(comparaisons.indexOf(terme.comparaison)));
            nombre("xPosStylet")->setValue(terme.a);
            nombre("yPosStylet")->setValue(terme.b);
            coche("nonPosStylet")->setChecked(terme.negation);
            ajouter = bouton(fenetre, "boutonAjoutPosStylet");
            break;
        case Sorte::Boite:
            nombre("xBoite")->setValue(terme.a);
            nombre("yBoite")->setValue(terme.b);
            nombre("largeurBoite")->setValue(terme.c);
            nombre("hauteurBoite")->setValue(terme.d);
            coche("nonBoite")->setChecked(terme.negation);
            ajouter = bouton(fenetre, "boutonAjoutBoite");
            break;
        }

        // Read before the click: the operator prompt is expected only when there is already a term
        // to join to.
        const bool commencee = !modele.groupes.empty();
        const int geste = hasard.entre(0, 9);
        ReponseOperateur reponse = ReponseOperateur::annuler();
        Genre genre = Genre::Et;
        QString texte;
        if (geste >= 1 && geste <= 3) {
            genre = hasard.pile(50) ? Genre::Et : Genre::Ou;
            reponse = ReponseOperateur::choisir(
                genre == Genre::Et ? QStringLiteral(" and") : QStringLiteral(" or"));
        } else if (geste <= 5) {
            genre = hasard.pile(50) ? Genre::Et : Genre::Ou;
            texte = hasard.parmi(genre == Genre::Et ? reponsesTapees.et : reponsesTapees.ou);
            reponse = ReponseOperateur::taper(texte);
        } else if (geste <= 8) {
            genre = Genre::Inconnu;
            texte = hasard.parmi(reponsesTapees.inconnues);
            reponse = ReponseOperateur::taper(texte);
        } else if (geste == 9) {
            genre = Genre::Vide;
            reponse = ReponseOperateur::vider();
        }
        const OperateurLu lu = cliquerEtRepondreOperateur(ajouter, reponse);
        QCOMPARE(lu.vu, commencee);
        QCOMPARE(lu.autres, 0);
        if (commencee) {
            const QString attendue = geste == 0 ? QString() : erreurAttendue(genre, texte);
            QCOMPARE(lu.erreur.vue, !attendue.isEmpty());
            if (!attendue.isEmpty())
                COMPARER_ERREUR(lu.erreur, attendue);
            if (geste == 0 || !attendue.isEmpty())
                continue;
        }
        // For the very first term the drawn genre has no effect, as no prompt appears and the
        // empty model opens a group either way.
        ajouterAuModele(modele, terme, genre == Genre::Ou, xs, ys);
    }
}

VORLUNE_TEST_MAIN(TestAleatoireCondition)
#include "tst_aleatoire_condition.moc"
