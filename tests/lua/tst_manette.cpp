/*
 * Plays short scripts of button and stylus events frame by frame and compares the states seen with
 * tables worked out by hand, then checks conditions written as text. jouer() sends a frame's
 * events to a Manette, reads it once, and gives that reading with the previous one to
 * etatsImage(). termesDuRedacteur() writes terms and reads them back with lireCondition(), while
 * evaluation() reads a condition and passes it to conditionVraie() with states set by name. Those
 * names come from termeTouche() and termeStylet(), so the tables depend on the spelling these two
 * write.
 */
#include "common/maisontest.h"
#include "lua/conditionlue.h"
#include "lua/manette.h"
#include "lua/termes.h"

#include <QTest>

// The input read at each frame's start and the states a frame sees, by hand-worked tables;
// conditions read back and evaluated as Lua groups them. tst_essai checks both against Lua
// over seeded scripts and inputs.
class TestManette : public QObject {
    Q_OBJECT

private slots:
    void etats_data();
    void etats();
    void touchesHorsListe();
    void termesDuRedacteur();
    void evaluation_data();
    void evaluation();
};

namespace {

// The true states of a frame as the script reads them, then the stylus position.
QString decrire(const EtatsEntrees &etats)
{
    // Names are ordered by state first (0 held, 1 released, 2 newPress), then by button number,
    // with the stylus after the buttons of its state. The tables are compared as exact text and
    // must keep this order: Keys.held.A Stylus.held Keys.newPress.A Stylus.newPress.
    QStringList vrais;
    for (int etat = 0; etat < 3; ++etat) {
        for (int touche = 0; touche < nombreTouches(); ++touche) {
            if (etats.touche(touche, etat))
                vrais << termeTouche(touche, etat).texte;
        }
        if (etats.etatStylet(etat))
            vrais << termeStylet(etat).texte;
    }
    vrais << QStringLiteral("(%1, %2)").arg(etats.x).arg(etats.y);
    return vrais.join(QLatin1Char(' '));
}

// Frames separated by "|", each a list of events in order: "+3" presses button 3, "-3"
// releases it, "s10,20" puts the stylus down at (10, 20) or moves it there, "^" lifts it, "!"
// releases everything.
QStringList jouer(const QString &evenements)
{
    Manette manette;
    // A default reading stands for the time before the first frame, with nothing down and the
    // stylus at (0, 0). A button pressed in the first frame therefore counts as newPress.
    Lecture precedente;
    QStringList images;
    // Empty parts are kept here, since a frame without events is still a frame: "+0 | | -0 | "
    // makes four. The inner split drops them, as they are mere blanks around events.
    for (const QString &image : evenements.split(QLatin1Char('|'))) {
        for (const QString &e : image.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString reste = e.mid(1);
            if (e.startsWith(QLatin1Char('+')))
                manette.appuyer(reste.toInt());
            else if (e.startsWith(QLatin1Char('-')))
                manette.relacher(reste.toInt());
            else if (e.startsWith(QLatin1Char('s')))
                manette.toucher(reste.section(QLatin1Char(','), 0, 0).toInt(),
                    reste.section(QLatin1Char(','), 1, 1).toInt());
            else if (e == QLatin1String("^"))
                manette.lever();
            else if (e == QLatin1String("!"))
                manette.toutRelacher();
        }
        // One reading per frame, after its events. It has to report a button that went down and up
        // since the last reading, or a quick tap would vanish; the next reading, without new
        // events, must show it up again.
        const Lecture courante = manette.lire();
        // The states come from two successive readings, so the previous one may be replaced only
        // after this call. In the other order a reading would be compared with itself and the
        // change between frames lost.
        images << decrire(etatsImage(precedente, courante));
        precedente = courante;
    }
    return images;
}

} // namespace

void TestManette::etats_data()
{
    QTest::addColumn<QString>("evenements");
    QTest::addColumn<QStringList>("attendus");

    QTest::newRow("nothing pressed") << " | " << QStringList { "(0, 0)", "(0, 0)" };
    QTest::newRow("pressed, held, released")
        << "+0 | | -0 | "
        << QStringList { "Keys.held.A Keys.newPress.A (0, 0)", "Keys.held.A (0, 0)",
               "Keys.released.A (0, 0)", "(0, 0)" };
    QTest::newRow("a tap inside one frame: newPress there, released in the next")
        << "+1 -1 | | "
        << QStringList { "Keys.held.B Keys.newPress.B (0, 0)", "Keys.released.B (0, 0)", "(0, 0)" };
    QTest::newRow("two taps inside one frame count once")
        << "+2 -2 +2 -2 | "
        << QStringList { "Keys.held.X Keys.newPress.X (0, 0)", "Keys.released.X (0, 0)" };
    // Both readings find Y down, so the release and the press between them leave no trace: no
    // released, no second newPress.
    QTest::newRow("released and pressed again inside one frame: still held")
        << "+3 | -3 +3 | "
        << QStringList { "Keys.held.Y Keys.newPress.Y (0, 0)", "Keys.held.Y (0, 0)",
               "Keys.held.Y (0, 0)" };
    QTest::newRow("released in one frame, tapped in the next")
        << "+4 | -4 | +4 -4 | "
        << QStringList { "Keys.held.L Keys.newPress.L (0, 0)", "Keys.released.L (0, 0)",
               "Keys.held.L Keys.newPress.L (0, 0)", "Keys.released.L (0, 0)" };
    QTest::newRow("pressed at the end of a frame, released at the start of the next")
        << "+5 | -5 +6 | "
        << QStringList { "Keys.held.R Keys.newPress.R (0, 0)",
               "Keys.held.Start Keys.released.R Keys.newPress.Start (0, 0)",
               "Keys.held.Start (0, 0)" };
    QTest::newRow("every button apart")
        << "+7 +8 +9 +10 +11 | -7 -8 -9 -10 -11"
        << QStringList { "Keys.held.Select Keys.held.Up Keys.held.Down Keys.held.Left "
                         "Keys.held.Right Keys.newPress.Select Keys.newPress.Up "
                         "Keys.newPress.Down Keys.newPress.Left Keys.newPress.Right (0, 0)",
               "Keys.released.Select Keys.released.Up Keys.released.Down Keys.released.Left "
               "Keys.released.Right (0, 0)" };
    QTest::newRow("the stylus keeps the last pixel touched while up")
        << "s10,20 | s30,40 | ^ | "
        << QStringList { "Stylus.held Stylus.newPress (10, 20)", "Stylus.held (30, 40)",
               "Stylus.released (30, 40)", "(30, 40)" };
    QTest::newRow("a stylus tap inside one frame")
        << "s5,6 s7,8 ^ | | s1,2"
        << QStringList { "Stylus.held Stylus.newPress (7, 8)", "Stylus.released (7, 8)",
               "Stylus.held Stylus.newPress (1, 2)" };
    QTest::newRow("lifted and put down again inside one frame: still held")
        << "s1,1 | ^ s2,2 | "
        << QStringList { "Stylus.held Stylus.newPress (1, 1)", "Stylus.held (2, 2)",
               "Stylus.held (2, 2)" };
    // The general release acts on what is still down: A and the stylus turn to released, while B,
    // tapped and already up, is held for this frame and released in the next. The position stays
    // (3, 4), since lifting moves nothing.
    QTest::newRow("everything released at once, a tap of that frame kept")
        << "+0 s3,4 | +1 -1 ! | "
        << QStringList { "Keys.held.A Stylus.held Keys.newPress.A Stylus.newPress (3, 4)",
               "Keys.held.B Keys.released.A Stylus.released Keys.newPress.B (3, 4)",
               "Keys.released.B (3, 4)" };
}

void TestManette::etats()
{
    QFETCH(QString, evenements);
    QFETCH(QStringList, attendus);
    QCOMPARE(jouer(evenements), attendus);
}

void TestManette::touchesHorsListe()
{
    // Valid numbers are 0 to 11. A state keeps its buttons as bits of a mask, as evaluation()
    // shows, so 12 would be a bit without a button, and shifting by -1 or 40 is undefined on a
    // 32-bit integer. These presses must leave no state.
    QCOMPARE(nombreTouches(), 12);
    QCOMPARE(jouer(QStringLiteral("+12 +-1 +40 | ")), QStringList({ "(0, 0)", "(0, 0)" }));
    QVERIFY(!EtatsEntrees().touche(12, 0));
}

// Every term the event tab can write reads back as itself, alone and joined to others.
void TestManette::termesDuRedacteur()
{
    // Pairs what the writer produces with the fields the reader should recover: 36 button terms, 3
    // stylus states, 18 positions and 3 boxes, 60 in all, tried plain and negated.
    std::vector<std::pair<Terme, TermeLu>> termes;
    for (int etat = 0; etat < 3; ++etat) {
        for (int touche = 0; touche < 12; ++touche) {
            TermeLu lu;
            lu.touche = touche;
            lu.etat = etat;
            termes.emplace_back(termeTouche(touche, etat), lu);
        }
        TermeLu lu;
        lu.sorte = TermeLu::Sorte::Stylet;
        lu.etat = etat;
        termes.emplace_back(termeStylet(etat), lu);
    }
    const QStringList operateurs = { "==", "~=", "<", "<=", ">", ">=" };
    for (int i = 0; i < operateurs.size(); ++i) {
        for (const auto &[x, y] : { std::pair(0, 0), std::pair(256, 192), std::pair(7, 105) }) {
            TermeLu lu;
            lu.sorte = TermeLu::Sorte::Position;
            // The index is cast to the enumeration, so the operators above must stand in the order
            // of its values: == is 0, ~= is 1, and >= is 5. Reordering one without the other makes
            // right readings look wrong.
            lu.comparaison = TermeLu::Comparaison(i);
            lu.x = x;
            lu.y = y;
            termes.emplace_back(termePosStylet(operateurs[i], x, y), lu);
        }
    }
    for (const auto &[x, y, l, h] :
        { std::tuple(0, 0, 0, 0), std::tuple(256, 192, 256, 192), std::tuple(12, 3, 45, 6) }) {
        TermeLu lu;
        lu.sorte = TermeLu::Sorte::Boite;
        lu.x = x;
        lu.y = y;
        lu.largeur = l;
        lu.hauteur = h;
        termes.emplace_back(termeBoite(x, y, l, h), lu);
    }
    // Compares the fields of all kinds at once, so the reader must leave those a kind does not use
    // at their defaults: a button term read with a stray x fails.
    const auto pareils = [](const TermeLu &a, const TermeLu &b) {
        return a.sorte == b.sorte && a.touche == b.touche && a.etat == b.etat
            && a.comparaison == b.comparaison && a.x == b.x && a.y == b.y && a.largeur == b.largeur
            && a.hauteur == b.hauteur && a.negation == b.negation;
    };
    const Terme voisin = termeTouche(11, 2);
    for (const auto &[ecrit, attendu] : termes) {
        for (const bool negation : { false, true }) {
            TermeLu lu = attendu;
            lu.negation = negation;
            const QString texte = texteTerme(ecrit, negation);
            // One group of or, holding one term. A position or a box carries its own and, yet has
            // to come back as one term, not as the two or four comparisons it is made of.
            const auto seul = lireCondition(texte);
            QVERIFY2(seul && seul->ou.size() == 1 && seul->ou[0].size() == 1
                    && pareils(seul->ou[0][0], lu),
                qPrintable(texte));
            // Gives Keys.newPress.Right or T and T. As and binds tighter than or, that makes two
            // groups: the neighbour alone, then T twice. For a box, the and that joins the two T's
            // must be told from those inside them.
            const QString joint = texteTerme(voisin, false) + jonction(QStringLiteral("or")) + texte
                + jonction(QStringLiteral("and")) + texte;
            const auto trois = lireCondition(joint);
            QVERIFY2(trois && trois->ou.size() == 2 && trois->ou[1].size() == 2
                    && pareils(trois->ou[1][0], lu) && pareils(trois->ou[1][1], lu),
                qPrintable(joint));
        }
    }
}

void TestManette::evaluation_data()
{
    QTest::addColumn<QString>("condition");
    // The true states, as decrire() writes them without the position.
    QTest::addColumn<QString>("vrais");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    // "vrai", "faux" or "illisible".
    QTest::addColumn<QString>("attendu");

    // Grouped as A or (B and X). A alone tells the groupings apart: read from left to right, (A or
    // B) and X would be false.
    const QString aOuBetX = "Keys.held.A or Keys.held.B and Keys.held.X";
    QTest::newRow("and before or: A alone") << aOuBetX << "Keys.held.A" << 0 << 0 << "vrai";
    QTest::newRow("and before or: B alone") << aOuBetX << "Keys.held.B" << 0 << 0 << "faux";
    QTest::newRow("and before or: B and X")
        << aOuBetX << "Keys.held.B Keys.held.X" << 0 << 0 << "vrai";
    const QString aEtBouX = "Keys.held.A and Keys.held.B or Keys.held.X";
    QTest::newRow("and before or, written first: X alone")
        << aEtBouX << "Keys.held.X" << 0 << 0 << "vrai";
    QTest::newRow("and before or, written first: A alone")
        << aEtBouX << "Keys.held.A" << 0 << 0 << "faux";
    QTest::newRow("not binds to its term only: B alone") << "not Keys.held.A and Keys.held.B"
                                                         << "Keys.held.B" << 0 << 0 << "vrai";
    QTest::newRow("not binds to its term only: A and B")
        << "not Keys.held.A and Keys.held.B"
        << "Keys.held.A Keys.held.B" << 0 << 0 << "faux";
    QTest::newRow("R is not Right") << "Keys.held.R"
                                    << "Keys.held.Right" << 0 << 0 << "faux";
    QTest::newRow("Right is not R") << "Keys.held.Right"
                                    << "Keys.held.R" << 0 << 0 << "faux";
    QTest::newRow("one state is not another") << "Keys.newPress.Start or Stylus.released"
                                              << "Keys.held.Start Stylus.held" << 0 << 0 << "faux";
    QTest::newRow("stylus newPress") << "Stylus.newPress"
                                     << "Stylus.newPress" << 0 << 0 << "vrai";
    const QString position = "Stylus.X < 10 and Stylus.Y< 20";
    QTest::newRow("position inside") << position << "" << 9 << 19 << "vrai";
    QTest::newRow("position, y out") << position << "" << 9 << 20 << "faux";
    QTest::newRow("negated position inside") << "not (Stylus.X < 10 and Stylus.Y< 20)"
                                             << "" << 9 << 19 << "faux";
    QTest::newRow("negated position, x out") << "not (Stylus.X < 10 and Stylus.Y< 20)"
                                             << "" << 10 << 0 << "vrai";
    // Both coordinates must differ: 11 is not 10, but y equals 20, so the and fails. This is not
    // the same as being away from the point, which would hold here.
    QTest::newRow("~= on both") << "Stylus.X ~= 10 and Stylus.Y~= 20"
                                << "" << 11 << 20 << "faux";
    QTest::newRow("position's and inside a run of or")
        << "Keys.held.A or Stylus.X < 10 and Stylus.Y< 20"
        << "" << 5 << 5 << "vrai";
    QTest::newRow("position's and inside a run of or, x out")
        << "Keys.held.A or Stylus.X < 10 and Stylus.Y< 20"
        << "" << 50 << 5 << "faux";
    // The far edges are sums, 10 + 20 and 5 + 5, and the four comparisons are strict. The box thus
    // holds for x from 11 to 29 and y from 6 to 9.
    const QString boite = "Stylus.X > 10 and Stylus.X < 10 + 20 and\nStylus.Y > 5 and Stylus.Y < "
                          "5 + 5";
    QTest::newRow("box, inside") << boite << "" << 11 << 9 << "vrai";
    QTest::newRow("box, on its left edge") << boite << "" << 10 << 9 << "faux";
    QTest::newRow("box, on its right edge, a sum") << boite << "" << 30 << 9 << "faux";
    QTest::newRow("box, on its bottom edge, a sum") << boite << "" << 29 << 10 << "faux";
    QTest::newRow("negated box, on its edge") << "not (" + boite + ")"
                                              << "" << 30 << 9 << "vrai";
    QTest::newRow("box of no width holds nowhere")
        << "Stylus.X > 4 and Stylus.X < 4 + 0 and\nStylus.Y > 0 and Stylus.Y < 0 + 192"
        << "" << 4 << 5 << "faux";

    // The reader takes just the spelling the writer produces and refuses the rest, even where Lua
    // would accept it, as with (Keys.held.A) or a second blank before and. Numbers count too: 010
    // has a leading zero, 99999999999 does not fit an int, and the sum of a box must start from
    // its own lower bound, so > 1 with < 2 + 3 fails.
    const QStringList illisibles = {
        "",
        "  ",
        "Keys.held.a",
        "Keys.down.A",
        "Keys.held.A and",
        "Keys.held.A  and Keys.held.B",
        "Keys.held.A AND Keys.held.B",
        "Keys.held.A xor Keys.held.B",
        "(Keys.held.A)",
        "not not Keys.held.A",
        "not (Keys.held.A)",
        "Keys.held.A or Keys.held.Rightt",
        // Lua would compare `not Stylus.X`, a boolean, with a number, and fail.
        "not Stylus.X < 10 and Stylus.Y< 20",
        "Stylus.X < 10 and Stylus.Y < 20",
        "Stylus.X < 10 and Stylus.Y> 20",
        "Stylus.X < 010 and Stylus.Y< 20",
        "Stylus.X =< 10 and Stylus.Y=< 20",
        "Stylus.X > 1 and Stylus.X < 2 + 3 and\nStylus.Y > 4 and Stylus.Y < 4 + 5",
        "Stylus.X > 1 and Stylus.X < 1 + 3 and Stylus.Y > 4 and Stylus.Y < 4 + 5",
        "Stylus.X > 1 and Stylus.X < 1 + 3 and\nStylus.Y > 4 and Stylus.Y < 4 + 5)",
        "Stylus.X > 99999999999 and Stylus.X < 99999999999 + 3 and\nStylus.Y > 4 and Stylus.Y "
        "< 4 + 5",
        "Keys.held.A -- and Keys.held.B",
    };
    for (const QString &texte : illisibles)
        QTest::newRow(qPrintable(QStringLiteral("unreadable: ")
            + QString(texte).replace(QLatin1Char('\n'), QLatin1String("\\n"))))
            << texte << "Keys.held.A Keys.held.B" << 0 << 0 << "illisible";
}

void TestManette::evaluation()
{
    QFETCH(QString, condition);
    QFETCH(QString, vrais);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, attendu);

    EtatsEntrees etats;
    etats.x = x;
    etats.y = y;
    for (const QString &nom : vrais.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool trouve = false;
        for (int etat = 0; etat < 3; ++etat) {
            for (int touche = 0; touche < 12; ++touche) {
                if (termeTouche(touche, etat).texte == nom) {
                    // One bit per button number: Keys.held.X sets bit 2 of touches[0], the value
                    // 4.
                    etats.touches[std::size_t(etat)] |= 1u << unsigned(touche);
                    trouve = true;
                }
            }
            if (termeStylet(etat).texte == nom) {
                etats.stylet[std::size_t(etat)] = true;
                trouve = true;
            }
        }
        // Stops on a name misspelled in a row. Passed over in silence, it would leave its state
        // false, and a row expecting faux would succeed for the wrong reason.
        QVERIFY2(trouve, qPrintable(nom));
    }
    const std::optional<ConditionLue> lue = lireCondition(condition);
    // The empty optional is tested first, as an unreadable condition has no value to evaluate.
    const QString obtenu = !lue       ? QStringLiteral("illisible")
        : conditionVraie(*lue, etats) ? "vrai"
                                      : "faux";
    QCOMPARE(obtenu, attendu);
}

VORLUNE_TEST_MAIN_SANS_GUI(TestManette)
#include "tst_manette.moc"
