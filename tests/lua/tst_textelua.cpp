/*
 * Checks the helpers that turn user text and numbers into Lua source, and the messages given when
 * a name is refused. Strings are escaped by echapperChaineLua() and read back by lireChaineLua(),
 * and the two must undo each other exactly. Names go through estNomVariableLua() for their form
 * and verifierNomVariable() for clashes with globals, and refusals quote them through citer().
 * Where it can, a test asks a real Lua as well as its table: escaped strings are evaluated,
 * accepted names compiled, and the list of standard globals compared with the interpreter's own.
 */
#include "common/erreurs.h"
#include "common/luaconsole.h"
#include "common/maisontest.h"
#include "lua/textelua.h"

#include <limits>

class TestTexteLua : public QObject {
    Q_OBJECT

private slots:
    void echapperChaine_data();
    void echapperChaine();
    void lireChaine_data();
    void lireChaine();
    void nomVariable_data();
    void nomVariable();
    void messageNom_data();
    void messageNom();
    void verifierNom_data();
    void verifierNom();
    void globalesLua();
    void citer_data();
    void citer();
    void messageCitant_data();
    void messageCitant();
    void couleur_data();
    void couleur();
    void entier_data();
    void entier();
};

void TestTexteLua::echapperChaine_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("echappe");

    QTest::newRow("ordinary path unchanged")
        << QStringLiteral("/images/titre.png") << QStringLiteral("/images/titre.png");
    QTest::newRow("empty text") << QString() << QString();
    QTest::newRow("backslashes doubled")
        << QStringLiteral("C:\\images\\titre.png") << QStringLiteral("C:\\\\images\\\\titre.png");
    QTest::newRow("double quote escaped")
        << QStringLiteral("/a\"b/c.png") << QStringLiteral("/a\\\"b/c.png");
    QTest::newRow("quote then backslash then quote")
        << QStringLiteral("\"\\\"") << QStringLiteral("\\\"\\\\\\\"");
    QTest::newRow("line feed") << QStringLiteral("a\nb") << QStringLiteral("a\\nb");
    QTest::newRow("carriage return") << QStringLiteral("a\rb") << QStringLiteral("a\\rb");
    QTest::newRow("nul character as three digits")
        << QString(QChar(0)) + QStringLiteral("x") << QStringLiteral("\\000x");
    QTest::newRow("tab as three digits") << QStringLiteral("a\tb") << QStringLiteral("a\\009b");
    // Lua reads up to three decimal digits after a backslash, so character 1 followed by a 2 and
    // written as \12 would become character 12. Three digits end the escape. The C++ literal is
    // split for a like reason: "\x012" would be a single hexadecimal escape.
    QTest::newRow("control character before a digit keeps three digits")
        << QStringLiteral("\x01") + QStringLiteral("2") << QStringLiteral("\\0012");
    QTest::newRow("escape character") << QStringLiteral("\x1b[") << QStringLiteral("\\027[");
    QTest::newRow("unit separator, the last control below blank")
        << QStringLiteral("\x1f") << QStringLiteral("\\031");
    QTest::newRow("delete character") << QStringLiteral("a\x7f") << QStringLiteral("a\\127");
    QTest::newRow("blank and tilde unchanged") << QStringLiteral(" ~") << QStringLiteral(" ~");
    QTest::newRow("accented letters unchanged")
        << QStringLiteral("/images/été à Noël.png") << QStringLiteral("/images/été à Noël.png");
    // U+0085 takes two bytes in UTF-8, both above 127. They pass through a Lua string untouched,
    // so they need no escape, unlike the controls below blank and character 127.
    QTest::newRow("C1 control written as its UTF-8 bytes")
        << QStringLiteral("a\u0085b") << QStringLiteral("a\u0085b");
    QTest::newRow("character outside the basic plane unchanged")
        << QStringLiteral("/\U0001F600.png") << QStringLiteral("/\U0001F600.png");
    QTest::newRow("long-bracket and apostrophe characters unchanged")
        << QStringLiteral("]]'[[") << QStringLiteral("]]'[[");
}

void TestTexteLua::echapperChaine()
{
    QFETCH(QString, texte);
    QFETCH(QString, echappe);

    QCOMPARE(echapperChaineLua(texte), echappe);

    LuaConsole lua;
    QString erreur;
    // The table fixes the spelling; this step proves its meaning. Lua evaluates the quoted text
    // and must return the very bytes of the original in UTF-8, so an escape wrong in both the
    // table and the function is still caught.
    const auto lu = lua.chaineRendue(
        QStringLiteral("return \"") + echapperChaineLua(texte) + QStringLiteral("\""), &erreur);
    QVERIFY2(lu.has_value(), qPrintable(erreur));
    QCOMPARE(*lu, texte.toUtf8());
}

void TestTexteLua::lireChaine_data()
{
    QTest::addColumn<QString>("contenu");
    QTest::addColumn<bool>("lu");
    QTest::addColumn<QString>("texte");

    QTest::newRow("plain") << QStringLiteral("/a/b.png") << true << QStringLiteral("/a/b.png");
    QTest::newRow("empty") << QString() << true << QString();
    QTest::newRow("quotes, backslashes, line ends and controls as written")
        << QStringLiteral("\\\\\\\"\\n\\r\\009\\127é") << true << QStringLiteral("\\\"\n\r\t\x7fé");
    QTest::newRow("a quote left bare") << QStringLiteral("a\"b") << false << QString();
    QTest::newRow("a line feed left bare") << QStringLiteral("a\nb") << false << QString();
    // Lua knows this escape, but the writer gives a tab as \009. The reader takes back just what
    // echapperChaineLua() writes, so other valid spellings are refused.
    QTest::newRow("an escape never written") << QStringLiteral("a\\tb") << false << QString();
    // 065 is the letter A, which Lua would read, but A is written as itself. Accepting the escape
    // would break the round trip checked in lireChaine().
    QTest::newRow("a digit escape for a printable character")
        << QStringLiteral("\\065") << false << QString();
    QTest::newRow("a digit escape cut short") << QStringLiteral("\\01") << false << QString();
    QTest::newRow("a digit escape past 255") << QStringLiteral("\\300") << false << QString();
    QTest::newRow("a backslash at the end") << QStringLiteral("a\\") << false << QString();
}

void TestTexteLua::lireChaine()
{
    QFETCH(QString, contenu);
    QFETCH(bool, lu);
    QFETCH(QString, texte);
    const std::optional<QString> resultat = lireChaineLua(contenu);
    QCOMPARE(resultat.has_value(), lu);
    if (lu) {
        QCOMPARE(*resultat, texte);
        // Whatever is read must be written again with the same characters, so a string taken from
        // a script and put back unedited leaves the script as it was.
        QCOMPARE(echapperChaineLua(*resultat), contenu);
    }
}

void TestTexteLua::nomVariable_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("valide");

    QTest::newRow("single letter") << QStringLiteral("x") << true;
    QTest::newRow("lone underscore") << QStringLiteral("_") << true;
    QTest::newRow("underscore, letters and digits") << QStringLiteral("_Fond2_b9") << true;
    QTest::newRow("capitalised reserved word") << QStringLiteral("End") << true;
    QTest::newRow("reserved word as a prefix") << QStringLiteral("android") << true;
    QTest::newRow("reserved word with a suffix") << QStringLiteral("nil_") << true;
    QTest::newRow("two dotted parts") << QStringLiteral("jeu.fond") << true;
    QTest::newRow("three dotted parts") << QStringLiteral("a.b2._c") << true;

    QTest::newRow("empty") << QString() << false;
    QTest::newRow("leading digit") << QStringLiteral("1fond") << false;
    QTest::newRow("digit only") << QStringLiteral("7") << false;
    QTest::newRow("part with a leading digit") << QStringLiteral("jeu.2fond") << false;
    QTest::newRow("empty part between dots") << QStringLiteral("a..b") << false;
    QTest::newRow("trailing dot") << QStringLiteral("fond.") << false;
    QTest::newRow("leading dot") << QStringLiteral(".fond") << false;
    QTest::newRow("dot alone") << QStringLiteral(".") << false;
    QTest::newRow("blank inside") << QStringLiteral("mon canvas") << false;
    QTest::newRow("tab inside") << QStringLiteral("mon\tcanvas") << false;
    QTest::newRow("no-break space inside") << QStringLiteral("mon\u00a0canvas") << false;
    QTest::newRow("surrounding blanks are not trimmed here") << QStringLiteral(" fond ") << false;
    QTest::newRow("blank after a dot") << QStringLiteral("jeu. fond") << false;
    // Letters and digits are the ASCII ones. Qt's own tests for letters and digits work on Unicode
    // and would let é, π or the digit U+0663 through.
    QTest::newRow("accented letter") << QStringLiteral("café") << false;
    QTest::newRow("accented first letter") << QStringLiteral("étoile") << false;
    QTest::newRow("Greek letter") << QStringLiteral("π") << false;
    QTest::newRow("full-width letter") << QStringLiteral("\uff41") << false;
    QTest::newRow("Arabic-Indic digit after a letter") << QStringLiteral("a\u0663") << false;
    QTest::newRow("hyphen") << QStringLiteral("mon-canvas") << false;
    QTest::newRow("method colon") << QStringLiteral("jeu:fond") << false;
    QTest::newRow("index brackets") << QStringLiteral("t[1]") << false;
    QTest::newRow("dollar sign") << QStringLiteral("$fond") << false;
    // Each part between dots is held to the same rule as a whole name, so a reserved word is
    // refused on either side of the dot; jeu.end would not parse.
    QTest::newRow("reserved word after a dot") << QStringLiteral("jeu.end") << false;
    QTest::newRow("reserved word before a dot") << QStringLiteral("local.x") << false;

    // goto became a reserved word in Lua 5.2. The check refuses it as well, although Lua 5.1 would
    // accept it as a name.
    const char *const reserves[] = { "and", "break", "do", "else", "elseif", "end", "false", "for",
        "function", "goto", "if", "in", "local", "nil", "not", "or", "repeat", "return", "then",
        "true", "until", "while" };
    for (const char *mot : reserves)
        QTest::addRow("reserved word %s", mot) << QString::fromLatin1(mot) << false;
}

void TestTexteLua::nomVariable()
{
    QFETCH(QString, nom);
    QFETCH(bool, valide);

    QCOMPARE(estNomVariableLua(nom), valide);
    if (valide) {
        // What the check accepts must stand as an assignment target in Lua.
        LuaConsole lua;
        QString erreur;
        // The name is compiled both as a target and as a value. The test goes one way: Lua may
        // accept more than the check does, such as t[1], which can be assigned to but is refused
        // here as a variable name.
        QVERIFY2(lua.compile(nom + QStringLiteral(" = 1\nlocal v = ") + nom, &erreur),
            qPrintable(erreur));
    }
}

void TestTexteLua::messageNom_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("message");

    QTest::newRow("name with a blank") << QStringLiteral(
        "mon canvas") << QStringLiteral("« mon canvas » n'est pas un nom de variable Lua valide.");
    QTest::newRow("reserved word") << QStringLiteral(
        "end") << QStringLiteral("« end » n'est pas un nom de variable Lua valide.");
    // The name holds what looks like QString::arg() markers. They must come out unchanged: if the
    // name were inserted first and another argument after it, %1 or %2 inside the name would be
    // replaced.
    QTest::newRow("name holding a place marker") << QStringLiteral(
        "a%1b%2") << QStringLiteral("« a%1b%2 » n'est pas un nom de variable Lua valide.");
    QTest::newRow("accented name") << QStringLiteral(
        "café") << QStringLiteral("« café » n'est pas un nom de variable Lua valide.");
}

void TestTexteLua::messageNom()
{
    QFETCH(QString, nom);
    QFETCH(QString, message);

    QCOMPARE(messageNomInvalide(nom), message);
}

void TestTexteLua::verifierNom_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("message");

    const auto console = [](const char *nom) { return erreurNomConsole(QLatin1String(nom)); };
    QTest::newRow("ordinary name") << "fond" << QString();
    QTest::newRow("name that only starts like a console global") << "Canvas2" << QString();
    QTest::newRow("console global in another case") << "canvas" << QString();
    QTest::newRow("console name as a field of the user's table") << "jeu.Canvas" << QString();
    for (const char *globale : { "screen", "Canvas", "Image", "Color", "Keys", "Stylus",
             "SCREEN_UP", "SCREEN_DOWN", "VRAM" })
        QTest::addRow("console global %s", globale)
            << QString::fromLatin1(globale) << console(globale);
    // The first part decides: assigning to a field of Stylus would alter the console's table, so
    // it is refused like Stylus itself. The same word further along, as in jeu.Canvas, is a plain
    // field and passes. The message quotes the full name.
    QTest::newRow("field of a console global") << "Stylus.fond" << console("Stylus.fond");
    // A leading _G. is taken off as often as it repeats, because _G.screen names the same global
    // as screen. The message still quotes the name as typed. Elsewhere in the name _G is a field
    // like another.
    QTest::newRow("console global through _G") << "_G.screen" << console("_G.screen");
    QTest::newRow("console global through _G twice") << "_G._G.Image" << console("_G._G.Image");
    QTest::newRow("field of a console global through _G")
        << "_G.Canvas.fond" << console("_G.Canvas.fond");
    QTest::newRow("global of the user's through _G") << "_G.fond" << QString();
    QTest::newRow("console name under a table named like _G") << "_g.screen" << QString();
    QTest::newRow("_G as a field of the user's table") << "jeu._G.screen" << QString();
    const auto lua = [](const char *nom) { return erreurNomLua(QLatin1String(nom)); };
    for (const char *globale : { "_G", "_VERSION", "table", "print", "string", "pairs", "ipairs",
             "math", "tostring", "type", "unpack", "require", "setmetatable", "os", "io" })
        QTest::addRow("Lua global %s", globale) << QString::fromLatin1(globale) << lua(globale);
    // With the first _G. taken off, _G itself remains, which is a Lua global. In _G.fond above,
    // fond remains, and that name is free.
    QTest::newRow("_G through _G") << "_G._G" << lua("_G._G");
    QTest::newRow("Lua global through _G") << "_G.table" << lua("_G.table");
    QTest::newRow("field of a Lua library") << "string.fond" << lua("string.fond");
    QTest::newRow("Lua global in another case") << "Table" << QString();
    QTest::newRow("name that only starts like a Lua global") << "printer" << QString();
    QTest::newRow("Lua global as a field of the user's table") << "jeu.table" << QString();
    QTest::newRow("invalid name reported as invalid")
        << "mon fond" << QStringLiteral("« mon fond » n'est pas un nom de variable Lua valide.");
}

void TestTexteLua::verifierNom()
{
    QFETCH(QString, nom);
    QFETCH(QString, message);

    QCOMPARE(verifierNomVariable(nom), message);
}

// The list is the globals that Lua 5.1 itself defines once its libraries are open.
void TestTexteLua::globalesLua()
{
    const QStringList noms = LuaConsole::globalesStandard();
    // The leading colons are needed, as the slot of the same name hides the function inside the
    // class. The list is sorted before the comparison, so its own order is free, while
    // globalesStandard() has to return its names sorted.
    QStringList attendus = ::globalesLua();
    attendus.sort();
    QCOMPARE(attendus, noms);
    for (const QString &nom : globalesConsole())
        QVERIFY2(!noms.contains(nom), qPrintable(nom));
}

void TestTexteLua::citer_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("cite");

    const QString soixante = QString(59, QLatin1Char('a')) + QLatin1Char('z');
    const QString long_ = QString(9999, QLatin1Char('a')) + QLatin1Char('-');
    QTest::newRow("ordinary name") << "fond"
                                   << "fond";
    QTest::newRow("empty text") << QString() << QString();
    QTest::newRow("sixty characters kept whole") << soixante << soixante;
    // The limit is 60 characters: the first 30, one ellipsis and the last 29. With 61, the two in
    // the middle, 0 and 1, give way to the ellipsis.
    QTest::newRow("sixty-one characters, middle elided")
        << QStringLiteral("0123456789012345678901234567890123456789012345678901234567890")
        << QStringLiteral("012345678901234567890123456789…23456789012345678901234567890");
    QTest::newRow("ten thousand characters, the last in view") << long_
                                                               << QString(30, QLatin1Char('a'))
            + QStringLiteral("…") + QString(28, QLatin1Char('a')) + QLatin1Char('-');
    // Characters that cannot be seen are replaced by their code, in at least four hexadecimal
    // digits. The quoted text then grows: this space counts for 8 of the 60 characters.
    QTest::newRow("zero-width space") << QStringLiteral("a\u200bb") << QStringLiteral("a<U+200B>b");
    QTest::newRow("tab, line feed and nul")
        << QStringLiteral("a\tb\nc") + QChar(0) << QStringLiteral("a<U+0009>b<U+000A>c<U+0000>");
    QTest::newRow("delete and a C1 control")
        << QStringLiteral("a\x7f\u0085") << QStringLiteral("a<U+007F><U+0085>");
    QTest::newRow("byte order mark and right-to-left override")
        << QStringLiteral("\ufeffab\u202e") << QStringLiteral("<U+FEFF>ab<U+202E>");
    QTest::newRow("line and paragraph separators")
        << QStringLiteral("a\u2028b\u2029") << QStringLiteral("a<U+2028>b<U+2029>");
    QTest::newRow("invisible character outside the basic plane")
        << QStringLiteral("a\U000E0001") << QStringLiteral("a<U+E0001>");
    QTest::newRow("lone surrogate") << QStringLiteral("a") + QChar(0xd800) + QStringLiteral("b")
                                    << QStringLiteral("a<U+D800>b");
    QTest::newRow("visible characters unchanged")
        << QStringLiteral("café été\u00a0€ 😀 <b>") << QStringLiteral("café été\u00a0€ 😀 <b>");
    // The smiley takes two UTF-16 units, the 30th and the 31st. Cutting after 30 would leave half
    // a pair, so the beginning stops at 29 and the result has 29 + 1 + 29 = 59 units.
    QTest::newRow("character pair of a smiley never cut")
        << QString(29, QLatin1Char('a')) + QStringLiteral("😀") + QString(40, QLatin1Char('b'))
        << QString(29, QLatin1Char('a')) + QStringLiteral("…") + QString(29, QLatin1Char('b'));
    // A code of 8 characters is kept whole or dropped. Three fit in the 30 of the beginning and
    // three in the 29 of the end, which makes 24 + 1 + 24 = 49 characters.
    QTest::newRow("codes never cut when elided") << QString(
        200, QChar(0x200b)) << QStringLiteral("<U+200B><U+200B><U+200B>…<U+200B><U+200B><U+200B>");
}

void TestTexteLua::citer()
{
    QFETCH(QString, texte);
    QFETCH(QString, cite);

    QCOMPARE(::citer(texte), cite);
    QCOMPARE(citation(texte), cite);
    QVERIFY(cite.size() <= 60);
}

void TestTexteLua::messageCitant_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("message");

    QTest::newRow("nothing hidden")
        << "mon fond" << QStringLiteral("« mon fond » n'est pas un nom de variable Lua valide.");
    QTest::newRow("one zero-width space")
        << QStringLiteral("a\u200bb")
        << QStringLiteral("« a<U+200B>b » n'est pas un nom de variable Lua valide.\n"
                          "Le texte cité contient un caractère invisible, écrit ici <U+200B>.");
    // The soft hyphen, the tab and the zero-width space make three. The second line gives their
    // number and the code of the first as an example.
    QTest::newRow("several invisible characters")
        << QStringLiteral("\u00adfond\t\u200b")
        << QStringLiteral("« <U+00AD>fond<U+0009><U+200B> » n'est pas un nom de variable Lua "
                          "valide.\nLe texte cité contient 3 caractères invisibles, écrits ici "
                          "comme <U+00AD>.");
    // The warning counts in the full text, not in what is shown. With its code written out the
    // name takes 40 + 8 + 40 = 88 characters, so the middle is elided and the code with it; the
    // second line is then the sole sign of it.
    QTest::newRow("invisible character in the elided middle still said")
        << QString(40, QLatin1Char('a')) + QStringLiteral("\u200b") + QString(40, QLatin1Char('b'))
        << QStringLiteral("« ") + QString(30, QLatin1Char('a')) + QStringLiteral("…")
            + QString(29, QLatin1Char('b'))
            + QStringLiteral(" » n'est pas un nom de variable Lua valide.\n"
                             "Le texte cité contient un caractère invisible, écrit ici <U+200B>.");
}

void TestTexteLua::messageCitant()
{
    QFETCH(QString, nom);
    QFETCH(QString, message);

    QCOMPARE(verifierNomVariable(nom), message);
    QCOMPARE(erreurNomInvalide(nom), message);
}

// The slots defined below this point run too, since moc takes them from the class declaration and
// not from the place of their definitions.
VORLUNE_TEST_MAIN_SANS_GUI(TestTexteLua)
void TestTexteLua::couleur_data()
{
    QTest::addColumn<double>("composante");
    QTest::addColumn<QString>("ecrite");

    // As six significant digits write them, whole numbers or not.
    QTest::newRow("zero") << 0.0 << QStringLiteral("0");
    QTest::newRow("negative zero") << -0.0 << QStringLiteral("0");
    QTest::newRow("largest component") << 31.0 << QStringLiteral("31");
    QTest::newRow("half") << 15.5 << QStringLiteral("15.5");
    // The digits count from the first significant one, before and after the point together, and
    // the last is rounded: 1.2345678 keeps 1.2345 and turns 67 into 7.
    QTest::newRow("seven digits cut to six") << 1.2345678 << QStringLiteral("1.23457");
    QTest::newRow("negative whole number") << -4.0 << QStringLiteral("-4");
    QTest::newRow("six figures") << 999999.0 << QStringLiteral("999999");
    // The exponent form begins when six digits no longer reach the units: 999999 is still written
    // in full, 1000000 is not.
    QTest::newRow("seven figures in exponent form") << 1e6 << QStringLiteral("1e+06");
    QTest::newRow("tiny") << 1e-7 << QStringLiteral("1e-07");
    QTest::newRow("infinity") << qInf() << QStringLiteral("inf");
    QTest::newRow("not a number") << qQNaN() << QStringLiteral("nan");
}

void TestTexteLua::couleur()
{
    QFETCH(double, composante);
    QFETCH(QString, ecrite);

    // The expected text has no closing parenthesis: the function writes just the beginning of the
    // call, and its caller has to finish it.
    QCOMPARE(debutExpressionCouleur({ composante, 1, 2 }),
        QStringLiteral("Color.new(") + ecrite + QStringLiteral(", 1, 2"));
    QCOMPARE(debutExpressionCouleur({ 3, composante, composante }),
        QStringLiteral("Color.new(3, ") + ecrite + QStringLiteral(", ") + ecrite);
}

void TestTexteLua::entier_data()
{
    QTest::addColumn<int>("valeur");
    QTest::addColumn<QString>("ecrit");

    QTest::newRow("zero") << 0 << QStringLiteral("0");
    QTest::newRow("one digit") << 7 << QStringLiteral("7");
    QTest::newRow("ten") << 10 << QStringLiteral("10");
    QTest::newRow("largest x") << 256 << QStringLiteral("256");
    QTest::newRow("minus one") << -1 << QStringLiteral("-1");
    QTest::newRow("negative") << -4096 << QStringLiteral("-4096");
    QTest::newRow("largest int") << std::numeric_limits<int>::max() << QStringLiteral("2147483647");
    // The magnitude 2147483648 is one more than the largest int, so the sign cannot be changed
    // within an int before the digits are written; doing so would overflow.
    QTest::newRow("smallest int") << std::numeric_limits<int>::min()
                                  << QStringLiteral("-2147483648");
}

// The decimal text QString::number() writes.
void TestTexteLua::entier()
{
    QFETCH(int, valeur);
    QFETCH(QString, ecrit);
    QCOMPARE(texteEntier(valeur), ecrit);
    QCOMPARE(texteEntier(valeur), QString::number(valeur));
}

#include "tst_textelua.moc"
