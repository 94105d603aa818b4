// Seeded random names and paths through the canvas and image checks and builders: whatever
// the user types or picks, either the Error box text comes back or the snippet loads and runs
// in Lua 5.1 with the name and the path exactly as given.
#include "common/erreurs.h"
#include "common/hasard.h"
#include "common/luaconsole.h"
#include "common/maisontest.h"
#include "lua/codecaneva.h"
#include "lua/codeimage.h"
#include "lua/textelua.h"

#include <QRegularExpression>

#include <random>

namespace {

// A fixed seed gives the same cases on every run, so the case number in a failure message is
// enough to find it again. Adding, removing or reordering a draw changes the cases that follow it.
constexpr unsigned graine = 20261220;
constexpr int nombreCas = 2500;

// Lua 5.1's reserved words, and goto, which Lua 5.2 reserves: a snippet must load in both.
const QStringList motsReserves
    = { "and", "break", "do", "else", "elseif", "end", "false", "for", "function", "goto", "if",
          "in", "local", "nil", "not", "or", "repeat", "return", "then", "true", "until", "while" };

// The console's globals: a name stored into one of them is refused.
const QStringList nomsDeLaConsole = { "screen", "Color", "Canvas", "Image", "Keys", "Stylus",
    "SCREEN_UP", "SCREEN_DOWN", "VRAM" };

// Lua's own globals: a name stored into one of them is refused too.
const QStringList nomsDeLua = LuaConsole::globalesStandard();

// Text pushed into names and paths to upset them. The zero character is built from a QChar because
// a plain string literal would end at it. Not every entry spoils a name: "0" inside "ab" gives
// "a0b", which is valid, but "0ab" is not.
const QStringList genants = { "é", "à", "ç", "Ü", "ñ", "ß", "€", "😀", "'", "\"", "\\", "`", " ",
    "\t", "\n", "\r", QString(QChar(0)), QString(QChar(1)), QString(QChar(0x1b)),
    QString(QChar(0x7f)), "-", "+", "[", "]", "(", ")", ":", ";", "=", "#", "%", "?", "/", "$", "@",
    "{", "}", "~", ",", "..", "0" };

// The variable a name is: `_G.x` and `_G._G.x` are `x`.
QString variable(const QString &nom)
{
    // The prefix is stripped until none is left, so `_G._G.a.b` becomes `a.b`. A bare `_G` has no
    // dot after it and stays as it is.
    QString v = nom;
    while (v.startsWith(QLatin1String("_G.")))
        v = v.mid(3);
    return v;
}

// The test's own statement of the naming rule, kept apart from estNomVariableLua so that the two
// can be compared.
bool nomValide(const QString &nom)
{
    // \A and \z hold the pattern to the whole string. With $ in place of \z, a name followed by a
    // line feed would match as well.
    static const QRegularExpression forme(
        QStringLiteral(R"(\A[A-Za-z_][A-Za-z0-9_]*(\.[A-Za-z_][A-Za-z0-9_]*)*\z)"));
    if (!forme.match(nom).hasMatch())
        return false;
    // Each part is looked up, not just the first: `a.end` has the right shape but Lua cannot parse
    // it.
    const QStringList parties = nom.split(QLatin1Char('.'));
    return std::none_of(parties.begin(), parties.end(),
        [](const QString &partie) { return motsReserves.contains(partie); });
}

// The Error box text for a name that is present, or empty when the name is usable.
QString nomRefuse(const QString &nom)
{
    // The order decides which message is expected: shape first, then the console's globals, then
    // Lua's. The later lookups can count on a well-formed name.
    if (!nomValide(nom))
        return erreurNomInvalide(nom);
    // Only the first part matters, once `_G.` is gone: `_G.screen.x` is refused because of
    // `screen`, while `a.screen` is a field of the user's own table and is accepted. The message
    // still quotes the name as it was typed.
    const QString globale = variable(nom).section(QLatin1Char('.'), 0, 0);
    if (nomsDeLaConsole.contains(globale))
        return erreurNomConsole(nom);
    if (nomsDeLua.contains(globale))
        return erreurNomLua(nom);
    return QString();
}

// A readable, bounded form of an input for failure messages.
QByteArray decrire(const QString &texte)
{
    // At most 60 characters are shown, and the full length follows: a name of 5000 letters prints
    // 60 of them, then "..." and 5000. Control characters become escapes such as \x0a, which keeps
    // the message on one line.
    QString vu;
    for (const QChar c : texte.left(60))
        vu += c.unicode() < 0x20 || c.unicode() == 0x7f
            ? QStringLiteral("\\x%1").arg(int(c.unicode()), 2, 16, QLatin1Char('0'))
            : QString(c);
    return QStringLiteral("\"%1\"%2 (%3 caracteres)")
        .arg(vu, texte.size() > 60 ? QStringLiteral("...") : QString())
        .arg(texte.size())
        .toUtf8();
}

// Draws names and paths that are sometimes usable and sometimes not. The results are raw: the
// tests work out for themselves which are acceptable, so a generator may return anything.
class HasardNoms : public Hasard {
public:
    using Hasard::Hasard;

    QString identifiant()
    {
        // Reserved words and known globals are drawn on purpose, because letters put together at
        // random would seldom spell one and those refusals would go untested.
        if (pile(8))
            return parmi(motsReserves);
        if (pile(3))
            return parmi(nomsDeLaConsole);
        if (pile(3))
            return parmi(nomsDeLua);
        // The first character comes from a set without digits, as a Lua name cannot begin with
        // one.
        static const QString premiers
            = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_");
        static const QString suivants = premiers + QStringLiteral("0123456789");
        // Some words run to thousands of characters, to show that length alone neither gets a name
        // refused nor breaks the snippet.
        const int longueur = pile(5) ? entre(200, 5000) : entre(1, 12);
        QString mot(premiers[entre(0, int(premiers.size()) - 1)]);
        while (mot.size() < longueur)
            mot += suivants[entre(0, int(suivants.size()) - 1)];
        // A random word that happens to be a global is moved off it, as `Color` to `Color_`.
        // Reserved words are not filtered here; one that comes up by chance is simply expected to
        // be refused.
        if (nomsDeLaConsole.contains(mot) || nomsDeLua.contains(mot))
            mot += QLatin1Char('_');
        return mot;
    }

    // What a user may type in a name field, before the form trims it.
    QString nomTape()
    {
        // An empty field and one of blanks only are the same case once the tests have trimmed
        // them: both lead to the message about missing names.
        if (pile(4))
            return QString();
        if (pile(3))
            return QString(entre(1, 4), QLatin1Char(' '));
        QString nom = identifiant();
        // Parts are drawn independently, so a reserved word or a global can land in any position
        // of a dotted name.
        const int parties = pile(30) ? entre(2, 3) : 1;
        for (int i = 1; i < parties; ++i)
            nom += QLatin1Char('.') + identifiant();
        if (pile(8))
            nom.prepend(pile(70) ? QStringLiteral("_G.") : QStringLiteral("_G._G."));
        // The insertion point may be either end as well as the middle. A reserved word put inside
        // another word can leave a good name: `end` in `ab` may give `aendb`.
        if (pile(40)) {
            const QString &intrus = pile(50) ? parmi(genants) : parmi(motsReserves);
            nom.insert(entre(0, int(nom.size())), intrus);
        }
        // A dot at either end leaves an empty part, which the name pattern refuses.
        if (pile(5))
            nom = pile(50) ? nom + QLatin1Char('.') : QLatin1Char('.') + nom;
        // These blanks surround the name and vanish when the test trims it, unlike a blank
        // inserted above in the middle of the name.
        if (pile(15))
            nom = parmi({ " ", "\t", "  " }) + nom + parmi({ "", " ", "\t\n" });
        return nom;
    }

    // A path as the file dialog may return it: any character a file system allows, and some
    // it does not, since the builder takes any string.
    QString chemin()
    {
        // An empty path stands for no picture chosen, the one path that the image check is
        // expected to refuse.
        if (pile(4))
            return QString();
        QString chemin = pile(15) ? QStringLiteral("C:\\Users\\Zoé\\") : QStringLiteral("/");
        const int segments = entre(1, 6);
        for (int s = 0; s < segments; ++s) {
            const int longueur = pile(4) ? entre(300, 4000) : entre(1, 15);
            // Quotes, backslashes, line feeds and zero characters all come up here. Each has to be
            // escaped in the snippet's string literal, or the path would end early or change.
            for (int i = 0; i < longueur; ++i)
                chemin += pile(35) ? parmi(genants) : QString(QChar(char16_t(entre(0x20, 0x7e))));
            chemin += pile(80) ? QLatin1Char('/') : QLatin1Char('\\');
        }
        return chemin + parmi({ "titre.png", "fond.JPG", "a\"b.jpeg", "x\\y.png", "sans" });
    }
};

// Makes the tables that a dotted name assigns into, as a script would have them.
bool preparerTables(LuaConsole &lua, const QString &nom, QString *erreur)
{
    // For `a.b.c` the loop makes `a`, then `a.b`, and leaves `a.b.c` to the snippet. A name
    // without a dot needs no table and succeeds at once.
    const QStringList parties = variable(nom).split(QLatin1Char('.'));
    QString chemin;
    for (int i = 0; i + 1 < parties.size(); ++i) {
        // `or {}` keeps a table that already exists, so preparing `a.c` after `a.b` does not throw
        // away the first one's `a`. The first level uses rawget and rawset, which bypass any
        // metatable set on `_G`.
        const QString code = i == 0
            ? QStringLiteral("rawset(_G, '%1', rawget(_G, '%1') or {})").arg(parties[0])
            : QStringLiteral("%1.%2 = %1.%2 or {}").arg(chemin, parties[i]);
        chemin += (i == 0 ? QString() : QStringLiteral(".")) + parties[i];
        if (!lua.execute(code, erreur))
            return false;
    }
    return true;
}

// The value of a name after the snippet ran, read by the test itself.
QString valeurDe(const LuaConsole &lua, const QString &nomEcrit)
{
    // A plain name is read with rawget, so a variable that was cleared reads as nil without a
    // metatable on `_G` having a say. A dotted name is evaluated as an ordinary expression.
    const QString nom = variable(nomEcrit);
    if (nom.contains(QLatin1Char('.')))
        return lua.valeur(nom);
    return lua.valeur(QStringLiteral("rawget(_G, '%1')").arg(nom));
}

// True when both names are one variable or one lies inside the other, in either order: `a` and
// `_G.a.b` are linked. The dot added before the prefix test keeps `ab` from counting as inside
// `a`.
bool lies(const QString &nomA, const QString &nomB)
{
    const QString a = variable(nomA);
    const QString b = variable(nomB);
    return a == b || a.startsWith(b + QLatin1Char('.')) || b.startsWith(a + QLatin1Char('.'));
}

} // namespace

class TestAleatoireGraphique : public QObject {
    Q_OBJECT

private slots:
    void caneva();
    void image();
};

// Each case works out the expected message from the test's own rules, compares it with the checks,
// and goes on to build and run the snippet only when no message is expected.
void TestAleatoireGraphique::caneva()
{
    HasardNoms hasard(graine);
    const QStringList formes = { "Line", "Rect", "FillRect" };
    int acceptes = 0;
    int refuses = 0;
    for (int cas = 0; cas < nombreCas; ++cas) {
        const QString nom = hasard.nomTape().trimmed();
        // Now and then the object takes the canvas name, or a name inside it.
        QString objet = hasard.nomTape().trimmed();
        // Two independent draws would hardly ever be linked, so the link is forced here: the same
        // name, or `a` with `a.o`.
        if (hasard.entre(0, 9) == 0)
            objet = hasard.entre(0, 1) ? nom : nom + QStringLiteral(".o");
        const int forme = hasard.entre(0, 2);
        const int ecran = hasard.entre(0, 1);
        const Cadre cadre { hasard.entre(0, 256), hasard.entre(0, 192), hasard.entre(0, 256),
            hasard.entre(0, 192) };
        const CouleurLua couleur { double(hasard.entre(0, 31)), double(hasard.entre(0, 31)),
            double(hasard.entre(0, 31)) };
        const QByteArray quoi = "cas " + QByteArray::number(cas) + " : caneva " + decrire(nom)
            + ", objet " + decrire(objet);
        const Contexte contexte(quoi);

        // One message is expected even when several faults are present: missing names come first,
        // then the canvas name, then the object name, then the link between them. Swapping two
        // branches would change the expected text.
        QString attendue;
        if (nom.isEmpty() || objet.isEmpty())
            attendue = erreurNomsCanevaManquants();
        else if (!nomRefuse(nom).isEmpty())
            attendue = nomRefuse(nom);
        else if (!nomRefuse(objet).isEmpty())
            attendue = nomRefuse(objet);
        else if (lies(nom, objet))
            attendue = erreurVariablesLiees(nom, objet);
        QCOMPARE(estNomVariableLua(nom), nomValide(nom));
        QCOMPARE(estNomVariableLua(objet), nomValide(objet));
        QCOMPARE(verifierNomsCaneva(nom, objet), attendue);
        if (!attendue.isEmpty()) {
            ++refuses;
            continue;
        }
        ++acceptes;

        const QString code = codeCaneva(nom, objet, typeFormeAIndex(forme), ecran, cadre, couleur);
        LuaConsole lua;
        QString erreur;
        // Compiling first tells a syntax error from a failure at run time, and needs none of the
        // tables.
        QVERIFY2(lua.compile(code, &erreur), qPrintable(erreur));
        // The tables have to exist before the snippet runs: assigning to `a.b` while `a` is nil is
        // an error in Lua.
        QVERIFY2(preparerTables(lua, nom, &erreur) && preparerTables(lua, objet, &erreur),
            qPrintable(erreur));
        QVERIFY2(lua.execute(code, &erreur), qPrintable(erreur));

        // The frame holds a corner and a size, but the calls take two corners: x 10 with width 20
        // is written as 10 and 30.
        const QString trace = formes[forme]
            + QStringLiteral("(%1, %2, %3, %4, Color.new(%5, %6, %7))")
                  .arg(cadre.x)
                  .arg(cadre.y)
                  .arg(cadre.x + cadre.largeur)
                  .arg(cadre.y + cadre.hauteur)
                  .arg(couleur.rouge)
                  .arg(couleur.vert)
                  .arg(couleur.bleu);
        const QString ecranNom
            = ecran == 0 ? QStringLiteral("SCREEN_UP") : QStringLiteral("SCREEN_DOWN");
        // The whole log is compared in order, so an extra call, a missing one or a canvas
        // destroyed before it is drawn makes the case fail.
        const QStringList appels
            = { QStringLiteral("Canvas.new()"), QStringLiteral("Canvas.new") + trace,
                  QStringLiteral("Canvas.add(caneva1, ") + trace + ")",
                  QStringLiteral("Canvas.draw(%1, caneva1, 0, 0)").arg(ecranNom),
                  QStringLiteral("Canvas.destroy(caneva1)") };
        QCOMPARE(lua.appels(), appels);
        // After the run the object still holds its shape, while the canvas variable has been set
        // to nil.
        QCOMPARE(valeurDe(lua, objet), trace);
        QCOMPARE(valeurDe(lua, nom), QStringLiteral("nil"));
    }
    // Guards against a generator that drifts to one side and leaves half the test idle: of 2500
    // cases, more than 500 must be accepted and more than 500 refused.
    QVERIFY2(acceptes > nombreCas / 5 && refuses > nombreCas / 5,
        qPrintable(QStringLiteral("%1 acceptes, %2 refuses").arg(acceptes).arg(refuses)));
}

void TestAleatoireGraphique::image()
{
    // A seed of its own, so the picture cases do not replay the names drawn for the canvas.
    HasardNoms hasard(graine + 1);
    int acceptes = 0;
    int refuses = 0;
    for (int cas = 0; cas < nombreCas; ++cas) {
        const QString chemin = hasard.chemin();
        const QString objet = hasard.nomTape().trimmed();
        const int ecran = hasard.entre(0, 1);
        const int x = hasard.entre(0, 256);
        const int y = hasard.entre(0, 192);
        const QByteArray quoi = "cas " + QByteArray::number(cas) + " : chemin " + decrire(chemin)
            + ", objet " + decrire(objet);
        const Contexte contexte(quoi);

        // The path is judged only by being empty or not; its characters never cause a refusal.
        QString attendue;
        if (chemin.isEmpty() || objet.isEmpty())
            attendue = erreurImageManquante();
        else
            attendue = nomRefuse(objet);
        QCOMPARE(verifierImage(chemin, objet), attendue);
        if (!attendue.isEmpty()) {
            ++refuses;
            continue;
        }
        ++acceptes;

        const QString code = codeImage(objet, chemin, ecran, x, y);
        // Control characters are escaped, so the snippet keeps its four lines.
        QCOMPARE(code.count(QLatin1Char('\n')), 3);
        LuaConsole lua;
        QString erreur;
        QVERIFY2(lua.compile(code, &erreur), qPrintable(erreur));
        QVERIFY2(preparerTables(lua, objet, &erreur), qPrintable(erreur));
        QVERIFY2(lua.execute(code, &erreur), qPrintable(erreur));

        const QStringList appels = lua.appels();
        // A wrong count ends the test here, which keeps the indexes 1 and 2 below within the list.
        QCOMPARE(appels.size(), 3);
        // The path is compared as the UTF-8 bytes the call received, so a zero character or a
        // quote lost in escaping shows up as a difference.
        QCOMPARE(lua.argumentChaine(0, 1), chemin.toUtf8());
        QCOMPARE(appels[1],
            QStringLiteral("screen.blit(%1, %2, %3, image1)")
                .arg(ecran == 0 ? QStringLiteral("SCREEN_UP") : QStringLiteral("SCREEN_DOWN"))
                .arg(x)
                .arg(y));
        QCOMPARE(appels[2], QStringLiteral("Image.destroy(image1)"));
        QCOMPARE(valeurDe(lua, objet), QStringLiteral("nil"));
    }
    QVERIFY2(acceptes > nombreCas / 5 && refuses > nombreCas / 5,
        qPrintable(QStringLiteral("%1 acceptes, %2 refuses").arg(acceptes).arg(refuses)));
}

VORLUNE_TEST_MAIN_SANS_GUI(TestAleatoireGraphique)
#include "tst_aleatoire_graphique.moc"
