#include "common/luaconsole.h"
#include "common/maisontest.h"
#include "lua/termes.h"
#include "script/exemplesscript.h"
#include "script/lecturescript.h"
#include "script/textescript.h"

#include <tuple>

// QTest::addColumn and QFETCH keep a Script in a QVariant, which needs this declaration. It has to
// stand at global scope, after the full type and before the first use as a column.
Q_DECLARE_METATYPE(Script)

namespace {

// Gives a script of one entry, taken by value and moved in. Without a second argument the folder
// stays empty, so the same entry can be tested with and without a console folder.
Script unSeul(Entree e, const QString &dossier = {})
{
    Script s;
    s.dossierImages = dossier;
    s.entrees.push_back(std::move(e));
    return s;
}

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in "_data"
// first, to fill the table; the test then runs once per row. ajoutsAUnScriptCrlf has no table and
// runs once. Columns are fetched by name and type, so a QFETCH must match its addColumn exactly.
class TestLectureScript : public QObject {
    Q_OBJECT

private slots:
    void allerRetour_data();
    void allerRetour();
    void ecritALaMain_data();
    void ecritALaMain();
    void conditions_data();
    void conditions();
    void fichiers_data();
    void fichiers();
    void memesOctets_data();
    void memesOctets();
    void ajoutsAUnScriptCrlf();
    void textesHostiles_data();
    void textesHostiles();
    void texteDeLaLecture_data();
    void texteDeLaLecture();
};

void TestLectureScript::allerRetour_data()
{
    QTest::addColumn<Script>("script");

    QTest::newRow("empty script") << Script();
    QTest::newRow("every kind, nested two deep") << scriptComplet();
    QTest::newRow("every kind with the console folder")
        << scriptComplet(QStringLiteral("/data/img/"));
    // The folder is written inside a one-line Lua comment, so a raw line feed in it would end the
    // comment and leave the rest as code. The row holds the writer and the reader to one common
    // way of escaping it.
    QTest::newRow("folder with quotes, backslashes, accents and a line feed")
        << scriptComplet(QStringLiteral("sd:/\"é\\\n\x01"));
    // The largest values that still read back as entries: 256 across and 192 down, both included.
    // Other rows show that 257 and 193 make a line text.
    const Cadre maxima { 256, 192, 256, 192 };
    // Three kinds by two screens give six shapes. The red component is 0, 15 or 30 according to
    // the kind, and green stays at its maximum of 31, so mixing up two shapes or two components
    // changes the result.
    QTest::newRow("shapes at the maxima, each kind and screen") << [&] {
        Script s;
        for (int t = 0; t < 3; ++t)
            for (int e = 0; e < 2; ++e)
                s.entrees.push_back(
                    entreeForme(typeFormeAIndex(t), e, maxima, { double(t * 15), 31, 0 }));
        return s;
    }();
    QTest::newRow("canvas with dotted names") << unSeul(entreeCaneva(QStringLiteral("jeu.fond"),
        QStringLiteral("jeu.cadre"), TypeForme::RectanglePlein, 1, maxima, { 1, 2, 3 }));
    QTest::newRow("picture path with quotes, backslashes, accents and controls")
        << unSeul(entreeImage(
               QStringLiteral("_o2"), QStringLiteral("C:\\été\\\"x\"\t\r\n\x7f.png"), 1, 256, 192));
    // With a folder the lines written differ: the load uses folder and path joined, and the
    // picture's own path goes in a comment above. Folder "/d" and path "/a.png" give a load of
    // "/d/a.png", from which the path alone could not be told apart. Hence the same awkward path
    // is tried in both forms.
    QTest::newRow("the same picture from the console folder")
        << unSeul(entreeImage(QStringLiteral("_o2"), QStringLiteral("C:\\été\\\"x\"\t\r\n\x7f.png"),
                      1, 256, 192),
               QStringLiteral("/x"));
    QTest::newRow("empty blocks, nested and not") << [] {
        Script s;
        s.entrees.push_back(entreeBloc(QStringLiteral("while"), QStringLiteral("Keys.held.Up")));
        s.entrees.push_back(blocAvec(QStringLiteral("if"), QStringLiteral("Stylus.released"),
            { entreeBloc(QStringLiteral("if"), termeBoite(0, 0, 256, 192).texte) }));
        return s;
    }();
    // The texts inside the block carry their own margin of four spaces, as text is kept character
    // for character. Neighbouring lines of text read back as one entry, so a shape or a block must
    // stand between two text entries for the tree to come back equal.
    QTest::newRow("text entries at every level") << [] {
        Script s;
        s.entrees.push_back(entreeTexte(QStringLiteral("-- mon jeu\nlocal n = 0\n")));
        s.entrees.push_back(blocAvec(QStringLiteral("if"), QStringLiteral("Keys.newPress.A"),
            { entreeTexte(QStringLiteral("    n = n + 1\n")),
                entreeForme(TypeForme::Ligne, 0, { 1, 1, 1, 1 }, { 1, 1, 1 }),
                entreeTexte(QStringLiteral("\n")) }));
        s.entrees.push_back(entreeTexte(QStringLiteral("\n")));
        return s;
    }();
    // Four terms, each plain and then negated, make eight terms and seven joints: "or" comes
    // before a negated term, "and" before a plain one, and nothing before the first because c is
    // still empty. The same condition serves the outer "while" and the "if" inside it, so it is
    // read at two depths, with the line feed that the rectangle test contains.
    QTest::newRow("every condition term, negated and joined") << [] {
        QString c;
        const Terme termes[] = { termeTouche(11, 1), termeStylet(2),
            termePosStylet(QStringLiteral("~="), 256, 192), termeBoite(1, 2, 3, 4) };
        for (const Terme &t : termes) {
            for (bool non : { false, true }) {
                if (!c.isEmpty())
                    c += jonction(non ? QStringLiteral("or") : QStringLiteral("and"));
                c += texteTerme(t, non);
            }
        }
        return unSeul(blocAvec(QStringLiteral("while"), c,
            { blocAvec(QStringLiteral("if"), c, { entreeForme(TypeForme::Ligne, 1, {}, {}) }) }));
    }();
}

// The checks go from the most readable to the strictest: structure() shows on failure which entry
// changed kind, the folder comes next, and operator== then covers every value it compares. Writing
// the script read must also give the same text, which catches a difference that operator== would
// not see.
void TestLectureScript::allerRetour()
{
    QFETCH(Script, script);
    const QString texte = texteScript(script);
    const Script lu = lireScript(texte);
    QCOMPARE(structure(lu.entrees), structure(script.entrees));
    QCOMPARE(lu.dossierImages, script.dossierImages);
    QVERIFY(lu == script);
    QCOMPARE(texteScript(lu), texte);
}

// Each row gives a text and the kinds of entry expected from it. A row expecting "T" matters as
// much as one expecting "F": recognising a line that would be written differently would alter the
// user's script on saving.
void TestLectureScript::ecritALaMain_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("structure");

    // The reference line for most rows, line feed included. Its numbers are all in range, so a row
    // that changes one thing in it tests that thing alone.
    const QString forme
        = QStringLiteral("screen.drawLine(SCREEN_UP, 0, 0, 5, 5, Color.new(1, 2, 3))\n");
    QTest::newRow("nothing") << QString() << QString();
    QTest::newRow("unknown lines around a shape") << QStringLiteral("local a = 1\nprint(a)\n")
            + forme + QStringLiteral("a = 2\n") << QStringLiteral("T F T");
    QTest::newRow("shape off the form's ranges is text")
        << QStringLiteral("screen.drawLine(SCREEN_UP, 0, 0, 600, 5, Color.new(1, 2, 3))\n")
        << QStringLiteral("T");
    // A colour component goes up to 31, which the rows at the maxima read back, so 32 is the first
    // value refused.
    QTest::newRow("colour out of range is text")
        << QStringLiteral("screen.drawLine(SCREEN_UP, 0, 0, 5, 5, Color.new(32, 2, 3))\n")
        << QStringLiteral("T");
    // Reading 01 as the number 1 would write back "1" and lose a character.
    QTest::newRow("leading zero is text")
        << QStringLiteral("screen.drawLine(SCREEN_UP, 01, 0, 5, 5, Color.new(1, 2, 3))\n")
        << QStringLiteral("T");
    QTest::newRow("last line without its line feed") << forme.chopped(1) << QStringLiteral("F");
    // A script has a single line end, finLigne, which its entries are written with. Here two of
    // three lines end with a line feed, so the CRLF line must be text to keep its own ending.
    QTest::newRow("a line end of another system among line feeds is text")
        << forme + QString(forme).replace(QLatin1Char('\n'), QStringLiteral("\r\n")) + forme
        << QStringLiteral("F T F");
    QTest::newRow("CRLF lines among more CRLF lines are entries")
        << QString(forme + forme).replace(QLatin1Char('\n'), QStringLiteral("\r\n")) + forme
        << QStringLiteral("F F T");
    // Without its "end" the "if" is still open around the shape, so the shape cannot be taken out
    // on its own and the two lines make a single text.
    QTest::newRow("block never closed: its lines are text")
        << QStringLiteral("if Keys.held.A then\n    ") + forme << QStringLiteral("T");
    // The shape alone would leave "if" and "end" in two text entries: removing one of them, or
    // moving the shape above the "if", would make the script stop loading.
    QTest::newRow("block with a body not indented: its lines are the body's text")
        << QStringLiteral("if Keys.held.A then\n") + forme + QStringLiteral("end\n")
        << QStringLiteral("B(T)");
    // The shape is indented as it should be, but an unknown condition makes the whole block text.
    // Its body is not searched for entries.
    QTest::newRow("block with a condition the event tab cannot write")
        << QStringLiteral("if x > 1 then\n    ") + forme + QStringLiteral("end\n")
        << QStringLiteral("T");
    QTest::newRow("upper-case operators are text")
        << QStringLiteral("if Keys.held.A AND Keys.held.B then\n\n\nend\n") << QStringLiteral("T");
    // Goes with the next row: an empty body is written as two empty lines. One empty line
    // therefore has to be a body of text, or saving would add a second line.
    QTest::newRow("one empty line is a body of text")
        << QStringLiteral("if Keys.held.A then\n\nend\n") << QStringLiteral("B(T)");
    QTest::newRow("empty body as Générer writes it")
        << QStringLiteral("while Stylus.held do\n\n\nend\n") << QStringLiteral("B");
    QTest::newRow("canvas missing a line is text")
        << QStringLiteral("c = Canvas.new()\no = Canvas.newLine(0, 0, 0, 0, Color.new(0, 0, 0))\n"
                          "Canvas.add(c, o);\nCanvas.draw(SCREEN_UP, c, 0, 0)\nc = nil\n")
        << QStringLiteral("T");
    // The six lines have the right form and fail only because both names are "c": the second
    // assignment would replace the canvas by the line.
    QTest::newRow("canvas and object of one name is text") << QStringLiteral(
        "c = Canvas.new()\nc = Canvas.newLine(0, 0, 0, 0, Color.new(0, 0, 0))\n"
        "Canvas.add(c, c);\nCanvas.draw(SCREEN_UP, c, 0, 0)\n"
        "Canvas.destroy(c)\nc = nil\n") << QStringLiteral("T");
    QTest::newRow("picture with another object on one line is text") << QStringLiteral(
        "o = Image.load(\"/a.png\", VRAM)\nscreen.blit(SCREEN_UP, 0, 0, p)\n"
        "Image.destroy(o)\no = nil\n") << QStringLiteral("T");
    // An earlier row takes a path with a tab through writing and reading, but the writer does not
    // spell it this way. Accepting the escape here would change the characters on saving.
    QTest::newRow("picture with an escape the program never writes is text") << QStringLiteral(
        "o = Image.load(\"/a\\tb.png\", VRAM)\nscreen.blit(SCREEN_UP, 0, 0, o)\n"
        "Image.destroy(o)\no = nil\n") << QStringLiteral("T");
    QTest::newRow("folder line anywhere but first is text")
        << forme + QStringLiteral("-- Dossier des images sur la console : \"/a\"\n")
        << QStringLiteral("F T");
    // The first "end" belongs to "if x" and only the last closes the block, so the reader has to
    // count what opens and closes.
    QTest::newRow("\"end\" inside a body's text at a deeper level") << QStringLiteral(
        "if Keys.held.A then\n    if x then\n    end\nend\n") << QStringLiteral("B(T)");
    // The first "end" is at the block's own margin and still closes the function, not the block.
    // Looking for the first "end" at the right margin would cut the block too early.
    QTest::newRow("\"end\" of a function the body's text opens") << QStringLiteral(
        "if Keys.held.A then\n    f = function()\nend\nend\n") << QStringLiteral("B(T)");
    QTest::newRow("a block that Lua closes on another line is text")
        << QStringLiteral("if Keys.held.A then\n\n\nend end\n") << QStringLiteral("T");
    const QString bloc = QStringLiteral("if Keys.held.A then\n\n\nend\n");
    // Levels 0 to 3 open with [[, [=[, [==[ and [===[. Whatever stands between the brackets is a
    // string or a comment, even a whole block, so it joins the text; the shape after the closing
    // bracket is an entry again.
    for (int niveau = 0; niveau < 4; ++niveau) {
        const QString egal(niveau, QLatin1Char('='));
        QTest::addRow("snippets in a long string of level %d", niveau)
            << QStringLiteral("s = [%1[\n").arg(egal) + forme + bloc
                + QStringLiteral("]%1]\n").arg(egal) + forme
            << QStringLiteral("T F");
        QTest::addRow("snippets in a long comment of level %d", niveau)
            << QStringLiteral("--[%1[\n").arg(egal) + forme + bloc
                + QStringLiteral("]%1]\n").arg(egal) + forme
            << QStringLiteral("T F");
    }
    // At level 2 neither "]=]" nor "]]" closes the string, so both shapes are inside it and the
    // text runs to "]==]".
    QTest::newRow("a long string closed only by its own level") << QStringLiteral("s = [==[\n]=]\n")
            + forme + QStringLiteral("]]\n") + forme
            + QStringLiteral("]==]\n") << QStringLiteral("T");
    // "--[=" lacks its second bracket, so Lua takes it as a comment of one line and the shape
    // below is live code.
    QTest::newRow("a short comment is not long: \"--[=\"")
        << QStringLiteral("--[=\n") + forme << QStringLiteral("T F");
    QTest::newRow("a string going on past a line feed it escapes")
        << QStringLiteral("s = \"\\\n") + forme + QStringLiteral("\"\n") << QStringLiteral("T");
    // After "x =" or inside "{" the shape is a piece of an expression. Moving it or putting an
    // entry before it would change or break the statement, so all the lines stay together.
    QTest::newRow("an expression going on") << QStringLiteral("x =\n") + forme
            + QStringLiteral("t = {\n") + forme
            + QStringLiteral("}\n") << QStringLiteral("T");
    // "return" takes the call on the next line as its value, so the two lines are one statement.
    QTest::newRow("after return") << QStringLiteral("return\n") + forme << QStringLiteral("T");
    QTest::newRow("in a function the text opens") << QStringLiteral("local function f()\n") + forme
            + QStringLiteral("end\n") + forme << QStringLiteral("T F");
    // Lua does not end a statement at a line feed: the parenthesis on the second line calls the
    // result of the shape's line. Seen alone the first line would be a valid shape.
    QTest::newRow("a line that the next one calls")
        << forme + QStringLiteral("(f)()\n") << QStringLiteral("T");
    // The same joining seen from the other side: text that starts with a parenthesis would call
    // whatever is put above it, so the level is kept whole as text.
    QTest::newRow("a level that opens with a parenthesis is text")
        << QStringLiteral("(f)()\n") + forme << QStringLiteral("T");
    // The string is not closed on its line, which is an error in Lua. The shape before it is kept
    // as an entry; from the error on, nothing can be told to be code, so the rest is one text.
    QTest::newRow("after a lexical error, all is text")
        << forme + QStringLiteral("x = \"\n") + forme << QStringLiteral("F T");
    QTest::newRow("a screen token the snippets never write is text")
        << QStringLiteral("screen.drawLine(SCREEN_MIDDLE, 0, 0, 5, 5, Color.new(1, 2, 3))\n")
        << QStringLiteral("T");
    // Lines are cut at line feeds only. The CR stays inside the first line and is written back
    // with it.
    QTest::newRow("a lone CR inside a text line")
        << QStringLiteral("x = 1\ry = 2\n") + forme << QStringLiteral("T F");
    // For Lua the CR ends the comment and the shape would run, but the line as cut here begins
    // with the comment, so it does not match a shape's line.
    QTest::newRow("a comment ends at a lone CR, the line is text")
        << QStringLiteral("-- c\r") + forme << QStringLiteral("T");
    // QStringLiteral takes its length from the array, so the NUL is really in the string. None of
    // these characters may end a line or stop the reading: the shape after them must still be
    // found.
    QTest::newRow("line and paragraph separators, NUL inside texts")
        << QStringLiteral("-- \u2028 \u2029 \uFDD0\n") + QStringLiteral("s = \"\0\"\n") + forme
        << QStringLiteral("T F");

    // Lines a character away from what a snippet writes are text, as the snippet would not
    // write them back.
    const QString caneva = QStringLiteral(
        "c = Canvas.new()\no = Canvas.newLine(0, 0, 5, 5, Color.new(0, 0, 0))\n"
        "Canvas.add(c, o);\nCanvas.draw(SCREEN_UP, c, 0, 0)\nCanvas.destroy(c)\nc = nil\n");
    const QString image
        = QStringLiteral("o = Image.load(\"/a.png\", VRAM)\n"
                         "screen.blit(SCREEN_UP, 0, 0, o)\nImage.destroy(o)\no = nil\n");
    // The form with a console folder: three comments and values have to agree, since "/d" followed
    // by "/a.png" must give the path that is loaded. The folder line belongs to the script, not to
    // the picture, so the structure is just "I".
    const QString choisie = QStringLiteral("-- Dossier des images sur la console : \"/d\"\n"
                                           "-- image choisie : \"/a.png\"\n"
                                           "o = Image.load(\"/d/a.png\", VRAM)\n"
                                           "screen.blit(SCREEN_UP, 0, 0, o)\nImage.destroy(o)\n"
                                           "o = nil\n");
    QTest::newRow("canvas as written") << caneva << QStringLiteral("C");
    QTest::newRow("picture as written") << image << QStringLiteral("I");
    QTest::newRow("picture with its own path as written") << choisie << QStringLiteral("I");
    // Each row changes one spot of a valid snippet: the first occurrence of avant in extrait
    // becomes apres. For example "5, 5" in the shape becomes "5, 1000", a number of four digits.
    // The field extrait is a reference, so it has to name one of the strings declared above, not a
    // temporary.
    const struct {
        const char *nom;
        const QString &extrait;
        const char *avant;
        QString apres;
        const char *structure;
    } proches[] = {
        { "shape: a number of four digits", forme, "5, 5", QStringLiteral("5, 1000"), "T" },
        { "shape: two zeros", forme, "0, 0", QStringLiteral("00, 0"), "T" },
        { "shape: a sign", forme, "0, 0", QStringLiteral("-0, 0"), "T" },
        { "shape: full-width digit", forme, "5, 5", QStringLiteral("5, \uFF15"), "T" },
        { "shape: a call the snippets never write", forme, "Line", QStringLiteral("Circle"), "T" },
        { "shape: a shape's name cut", forme, "Line(", QStringLiteral("Lin("), "T" },
        { "shape: a space before the parenthesis", forme, "Line(", QStringLiteral("Line ("), "T" },
        { "shape: no space after a comma", forme, "0, 0", QStringLiteral("0,0"), "T" },
        { "shape: a tab after a comma", forme, "0, 0", QStringLiteral("0,\t0"), "T" },
        { "shape: one parenthesis short", forme, "))", QStringLiteral(")"), "T" },
        { "shape: one parenthesis more", forme, "))", QStringLiteral(")))"), "T" },
        { "shape: a space at the end", forme, "))", QStringLiteral(")) "), "T" },
        { "shape: a CR inside", forme, "))", QStringLiteral(")\r)"), "T" },
        { "shape: a colour of four numbers", forme, "3))", QStringLiteral("3, 4))"), "T" },
        { "shape: screen token cut", forme, "SCREEN_UP", QStringLiteral("SCREEN_U"), "T" },
        { "shape: screen token lower-case", forme, "SCREEN_UP", QStringLiteral("screen_up"), "T" },
        { "canvas: object name with a tab", caneva, "o = Canvas.newLine",
            QStringLiteral("o\tp = Canvas.newLine"), "T" },
        { "canvas: object without a name", caneva, "o = Canvas.newLine",
            QStringLiteral(" = Canvas.newLine"), "T" },
        { "canvas: object name with a no-break space", caneva, "o = Canvas.newLine",
            QStringLiteral("o\u00A0p = Canvas.newLine"), "T" },
        { "canvas: two spaces before the sign", caneva, "o = Canvas.newLine",
            QStringLiteral("o  = Canvas.newLine"), "T" },
        { "canvas: object's number of four digits", caneva, "5, 5", QStringLiteral("5, 5000"),
            "T" },
        { "canvas: object's shape unknown", caneva, "newLine", QStringLiteral("newOval"), "T" },
        { "canvas: drawn on a screen the snippets never write", caneva, "draw(SCREEN_UP",
            QStringLiteral("draw(SCREEN_MIDDLE"), "T" },
        { "canvas: drawn without its arguments", caneva, "SCREEN_UP, c, 0, 0)",
            QStringLiteral("SCREEN_UP,"), "T" },
        { "canvas: draw's line with a CR", caneva, "c, 0, 0)", QStringLiteral("c, 0,\r 0)"), "T" },
        { "picture: name with a tab", image, "o = Image", QStringLiteral("o\tp = Image"), "T" },
        { "picture: no name", image, "o = Image", QStringLiteral(" = Image"), "T" },
        { "picture: loaded elsewhere than VRAM", image, "VRAM", QStringLiteral("RAM"), "T" },
        { "picture: loaded with a space at the end", image, "VRAM)", QStringLiteral("VRAM) "),
            "T" },
        { "picture: path without its closing quote", image, "png\"", QStringLiteral("png"), "T" },
        { "picture: path with a CR", image, "/a.png", QStringLiteral("/a\r.png"), "T" },
        { "picture: blit past the screen's width", image, "UP, 0, 0", QStringLiteral("UP, 257, 0"),
            "T" },
        { "picture: blit past the screen's height", image, "UP, 0, 0", QStringLiteral("UP, 0, 193"),
            "T" },
        { "picture: blit of four digits", image, "UP, 0, 0", QStringLiteral("UP, 0, 1000"), "T" },
        { "picture: blit without its parenthesis", image, "0, o)", QStringLiteral("0, o"), "T" },
        { "picture: blit with one number", image, "0, 0, o", QStringLiteral("0, o"), "T" },
        { "picture: blit on a screen token cut", image, "blit(SCREEN_UP",
            QStringLiteral("blit(SCREEN_"), "T" },
        { "picture: its own path without its closing quote", choisie, "choisie : \"/a.png\"",
            QStringLiteral("choisie : \"/a.png"), "T" },
        { "picture: its own path with a space at the end", choisie, "choisie : \"/a.png\"",
            QStringLiteral("choisie : \"/a.png\" "), "T" },
        { "block: a body's line with three spaces of margin", forme, "screen",
            QStringLiteral("if Keys.held.A then\n   screen"), "T" },
    };
    // Only the first occurrence is replaced, and avant must be present in extrait, so a change to
    // one of the reference snippets means going through its rows again.
    for (const auto &p : proches) {
        QString texte = p.extrait;
        texte.replace(texte.indexOf(QLatin1String(p.avant)), qsizetype(qstrlen(p.avant)), p.apres);
        QTest::newRow(p.nom) << texte << QString::fromLatin1(p.structure);
    }
    // Nested entries, compared at their depth with the script's own line ends.
    const auto dans = [](const QString &tete, const QString &corps, int marge) {
        QString texte = tete + QLatin1Char('\n');
        for (const QString &ligne : corps.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            texte += QString(marge, QLatin1Char(' ')) + ligne + QLatin1Char('\n');
        return texte + QStringLiteral("end\n");
    };
    // The rectangle test is the condition that takes two lines, the second one at column 0. The
    // reader must join them before it knows the block, and a later row shows that indenting the
    // second line makes the block text.
    const QString boite = QStringLiteral(
        "if Stylus.X > 1 and Stylus.X < 1 + 2 and\nStylus.Y > 3 and Stylus.Y < 3 + 4 then");
    // Each snippet goes through the same five settings. A margin of four spaces gives an entry,
    // with LF or CRLF. With three or five the block is still recognised, but its body is text,
    // because the entry would be written back with four.
    for (const auto &[nom, corps, lettre] : { std::tuple { "shape", forme, "F" },
             std::tuple { "canvas", caneva, "C" }, std::tuple { "picture", image, "I" } }) {
        const QString une = QLatin1String(lettre);
        QTest::addRow("%s in a block", nom) << dans(QStringLiteral("if Keys.held.A then"), corps, 4)
                                            << QStringLiteral("B(%1)").arg(une);
        QTest::addRow("%s in a rectangle test", nom)
            << dans(boite, corps, 4) << QStringLiteral("B(%1)").arg(une);
        QTest::addRow("%s in a block with CRLF", nom)
            << dans(QStringLiteral("while Stylus.held do"), corps, 4)
                   .replace(QLatin1Char('\n'), QStringLiteral("\r\n"))
            << QStringLiteral("B(%1)").arg(une);
        QTest::addRow("%s with a margin of five spaces", nom)
            << dans(QStringLiteral("if Keys.held.A then"), corps, 5) << QStringLiteral("B(T)");
        QTest::addRow("%s with a margin of three spaces", nom)
            << dans(QStringLiteral("if Keys.held.A then"), corps, 3) << QStringLiteral("B(T)");
    }
    QTest::newRow("rectangle test with CRLF and an empty body")
        << QString(boite + QStringLiteral("\n\n\nend\n"))
               .replace(QLatin1Char('\n'), QStringLiteral("\r\n"))
        << QStringLiteral("B");
    QTest::newRow("rectangle test with its second line indented")
        << QString(boite).replace(QStringLiteral("\nStylus.Y"), QStringLiteral("\n    Stylus.Y"))
            + QStringLiteral("\n\n\nend\n")
        << QStringLiteral("T");
}

// The scope operator is needed: the local variable fetched as "structure" hides the function of
// that name. Written text equals the text read, apart from a line feed added when the last line
// has none; an empty text stays empty.
void TestLectureScript::ecritALaMain()
{
    QFETCH(QString, texte);
    QFETCH(QString, structure);
    const Script lu = lireScript(texte);
    QCOMPARE(::structure(lu.entrees), structure);
    QString attendu = texte;
    if (!attendu.isEmpty() && !attendu.endsWith(QLatin1Char('\n')))
        attendu += QLatin1Char('\n');
    QCOMPARE(texteScript(lu), attendu);
}

// Goes from the bytes of a file to the bytes saved. The columns marque and crlf give what the
// script must remember besides its entries: the byte-order mark and the line end.
void TestLectureScript::memesOctets_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("structure");
    QTest::addColumn<bool>("marque");
    QTest::addColumn<bool>("crlf");

    const QByteArray forme = "screen.drawLine(SCREEN_UP, 0, 0, 5, 5, Color.new(1, 2, 3))";
    const QByteArray bom = "\xef\xbb\xbf";
    QTest::newRow("byte-order mark") << bom + forme + "\n"
                                     << "F" << true << false;
    QTest::newRow("byte-order mark alone") << bom << "" << true << false;
    // The line feed added to the last line makes a line of another line end.
    QTest::newRow("byte-order mark and CRLF, no last line end")
        << bom + forme + "\r\n-- x\r\n" + forme << "F T" << true << true;
    // The line feed added on writing joins the last CR, so that line ends with CRLF like the first
    // and can be an entry.
    QTest::newRow("CRLF, a last lone CR") << forme + "\r\n" + forme + "\r"
                                          << "F F" << false << true;
    // Two CRLF against one line feed: the script is CRLF and the odd line is kept as text with its
    // own ending.
    QTest::newRow("CRLF with a line feed alone") << forme + "\r\n" + forme + "\n" + forme + "\r\n"
                                                 << "F T F" << false << true;
    // With the line feed added, its one line ends with CRLF.
    QTest::newRow("lone CRs only") << forme + "\r" + forme + "\r"
                                   << "T" << false << true;
    // Lua refuses it: nothing before it can end there.
    QTest::newRow("a byte-order mark further on is text") << forme + "\n" + bom + forme + "\n"
                                                          << "T" << false << false;
    // The NUL is built by QByteArray(1, '\0') because a C string would end there. Here it stands
    // outside any string, and all is one text, whereas a NUL inside quotes leaves the next shape
    // an entry.
    QTest::newRow("separators, NUL, U+FDD0") << "x = 1 -- \xe2\x80\xa8\xe2\x80\xa9\xef\xb7\x90\n"
            + QByteArray(1, '\0') + "\n" + forme + "\n"
                                             << "T" << false << false;
}

// Saving what was opened gives the bytes of the file back, and they read back the same.
void TestLectureScript::memesOctets()
{
    QFETCH(QByteArray, octets);
    QFETCH(QString, structure);
    QFETCH(bool, marque);
    QFETCH(bool, crlf);
    const LectureFichier lu = decoderFichierScript(octets, QStringLiteral("a.lua"));
    QCOMPARE(lu.erreur, QString());
    const Script script = lireScript(lu.texte);
    QCOMPARE(::structure(script.entrees), structure);
    QCOMPARE(script.marqueOrdre, marque);
    QCOMPARE(script.finLigne, crlf ? FinLigne::CrLf : FinLigne::Lf);
    // A lone byte-order mark is written back as it is, since a script without entries has no last
    // line to complete. Comparing bytes rather than QString also covers the encoding.
    QByteArray attendu = octets;
    if (!attendu.isEmpty() && !attendu.endsWith('\n') && attendu != "\xef\xbb\xbf")
        attendu += '\n';
    const QByteArray ecrit = texteScript(script).toUtf8();
    QCOMPARE(ecrit, attendu);
    // The mark and the line end take part in this second reading, as it starts again from the
    // bytes.
    QVERIFY(lireScript(decoderFichierScript(ecrit, QStringLiteral("a.lua")).texte) == script);
}

// New entries must take on the line end of the script they are added to. The rectangle test is a
// good case for it, since its condition has a line end inside, as well as the ones around it.
void TestLectureScript::ajoutsAUnScriptCrlf()
{
    Script script = lireScript(QStringLiteral("-- x\r\nif Keys.held.A then\r\n    y()\r\nend\r\n"));
    // Also guards the next step: on a mismatch QCOMPARE leaves the method, so entrees[1] is known
    // to be the block.
    QCOMPARE(structure(script.entrees), QStringLiteral("T B(T)"));
    script.entrees[1].corps.push_back(
        entreeImage(QStringLiteral("o"), QStringLiteral("/p.png"), 0, 1, 2));
    script.entrees.push_back(entreeBloc(QStringLiteral("while"), termeBoite(1, 2, 3, 4).texte));
    // Set after the picture was added: the folder is a property of the script and acts on the
    // lines of its pictures when the text is written.
    script.dossierImages = QStringLiteral("/img");
    const QString texte = texteScript(script);
    // Each CRLF contains one line feed, so equal counts mean that no line feed stands without its
    // CR.
    QCOMPARE(texte.count(QLatin1Char('\n')), texte.count(QStringLiteral("\r\n")));
    QVERIFY(lireScript(texte) == script);
}

// Texts close to the largest size accepted, made so that work repeated for each line or each level
// would show. The column debut is only the start of the expected structure, as the whole would be
// thousands of letters long.
void TestLectureScript::textesHostiles_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("debut");

    // Repeats whole lines as long as the next one still fits, so the result is short of the limit
    // by less than one line.
    const auto jusquA1Mio = [](const QString &ligne, const QString &debut = {}) {
        QString texte = debut;
        while (texte.size() + ligne.size() <= tailleMaximaleScript)
            texte += ligne;
        return texte;
    };
    // One line is 19 characters, so about 55,000 conditions are left open. Trying the condition
    // again from each line to the end would take quadratic time.
    QTest::newRow("conditions going on by the thousand")
        << jusquA1Mio(QStringLiteral("if Keys.held.A and\n")) << QStringLiteral("T");
    QTest::newRow("rectangle tests going on by the thousand")
        << jusquA1Mio(QStringLiteral("Stylus.Y > 1 and Stylus.Y < 1 + 1 and Stylus.X > 1 and "
                                     "Stylus.X < 1 + 1 and\n"),
               QStringLiteral("if Stylus.X > 1 and Stylus.X < 1 + 1 and\n"))
        << QStringLiteral("T");
    QTest::newRow("1 MiB of shapes") << jusquA1Mio(
        QStringLiteral("screen.drawFillRect(SCREEN_DOWN, 10, 20, 60, 50, Color.new(31, 0, 0))\n"))
                                     << QStringLiteral("F F F");
    // Each level writes its margin twice: 4 n² bytes for n levels.
    int niveaux = 1;
    // Tries the next level before taking it, so the loop ends on the largest number that fits. For
    // 1 MiB, 1,048,576 bytes, that is 508: 508 levels give 1,046,542 by this formula and 509 give
    // 1,050,638.
    while (4 * (niveaux + 1) * (niveaux + 1) + 28 * (niveaux + 1) + 62 <= tailleMaximaleScript)
        ++niveaux;
    Entree interieur = entreeForme(TypeForme::Ligne, 0, {}, {});
    // Builds from the inside out: each turn makes the block built so far the only entry of a new
    // one. Reading, writing and comparing must then cope with that depth.
    for (int i = 0; i < niveaux; ++i)
        interieur = blocAvec(QStringLiteral("if"), QStringLiteral("Keys.held.A"), { interieur });
    Script profond;
    profond.entrees.push_back(std::move(interieur));
    QTest::addRow("%d nested blocks", niveaux) << texteScript(profond) << QStringLiteral("B(B(B(");
}

// The two size checks test the rows themselves: over the limit a text could not come from a file,
// and under nine tenths of it the row would no longer be a load. The texts end with a line feed,
// so nothing is added on writing.
void TestLectureScript::textesHostiles()
{
    QFETCH(QString, texte);
    QFETCH(QString, debut);
    QVERIFY(texte.size() <= tailleMaximaleScript);
    QVERIFY(texte.size() > tailleMaximaleScript * 9 / 10);
    const Script lu = lireScript(texte);
    QVERIFY(structure(lu.entrees).startsWith(debut));
    QCOMPARE(texteScript(lu), texte);
    QVERIFY(lireScript(texteScript(lu)) == lu);
}

// Conditions are recognised by their exact spelling, not by their meaning. The position term has
// no blank before its second operator, as in "Stylus.Y>= 192", and the rows keep that.
void TestLectureScript::conditions_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("connue");

    QTest::newRow("key") << QStringLiteral("Keys.held.Right") << true;
    QTest::newRow("negated key") << QStringLiteral("not Keys.newPress.Start") << true;
    QTest::newRow("position") << QStringLiteral("Stylus.X >= 0 and Stylus.Y>= 192") << true;
    QTest::newRow("negated position")
        << QStringLiteral("not (Stylus.X == 5 and Stylus.Y== 6)") << true;
    // In Lua "not" binds tighter than "==", so without parentheses it would negate Stylus.X alone.
    // It is a different condition from the row above.
    QTest::newRow("negated position without parentheses")
        << QStringLiteral("not Stylus.X == 5 and Stylus.Y== 6") << false;
    // A position is one operator applied to both axes; "==" with "<" has no single value to show
    // for it.
    QTest::newRow("position with two operators")
        << QStringLiteral("Stylus.X == 5 and Stylus.Y< 6") << false;
    QTest::newRow("box") << termeBoite(10, 20, 50, 30).texte << true;
    // The left edge is written twice, in "> 10" and in "< 10 + 50". With 11 in the second place
    // the two disagree and no single rectangle fits.
    QTest::newRow("box whose far edge is of another point") << QStringLiteral(
        "Stylus.X > 10 and Stylus.X < 11 + 50 and\nStylus.Y > 20 and Stylus.Y < "
        "20 + 30") << false;
    // "and" and "or" may be mixed without parentheses, and each term may have its own "not".
    QTest::newRow("joined") << QStringLiteral("Stylus.held or not Keys.held.A and Stylus.released")
                            << true;
    QTest::newRow("joined without blanks") << QStringLiteral("Stylus.heldor Stylus.held") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("unknown key") << QStringLiteral("Keys.held.Z") << false;
    QTest::newRow("trailing operator") << QStringLiteral("Keys.held.A and") << false;
}

void TestLectureScript::conditions()
{
    QFETCH(QString, condition);
    QFETCH(bool, connue);
    QCOMPARE(estConditionConnue(condition), connue);
}

// A file gives either its text or an error, and the text is empty when there is an error. The name
// is passed only to appear in the message.
void TestLectureScript::fichiers_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("erreur");

    const QString nom = QStringLiteral("/a/b.lua");
    // The mark stays in the decoded text as U+FEFF. It is lireScript that takes it from there into
    // marqueOrdre, so dropping it here would lose it on saving.
    QTest::newRow("byte-order mark kept")
        << QByteArray("\xef\xbb\xbf-- x\n") << QStringLiteral("\uFEFF-- x\n") << QString();
    QTest::newRow("UTF-8 with accents")
        << QByteArray("-- \xc3\xa9t\xc3\xa9\n") << QStringLiteral("-- été\n") << QString();
    QTest::newRow("empty file") << QByteArray() << QString() << QString();
    QTest::newRow("Latin-1 accent")
        << QByteArray("-- \xe9t\xe9\n") << QString()
        << QStringLiteral(
               "« /a/b.lua » n'est pas un texte UTF-8 : ce n'est pas un script de Vorlune.");
    // 0xC3 announces a character of two bytes and the second is absent. Unfinished input is an
    // error, not a text with a replacement character.
    QTest::newRow("cut in the middle of a character")
        << QByteArray("x = \xc3") << QString()
        << QStringLiteral(
               "« /a/b.lua » n'est pas un texte UTF-8 : ce n'est pas un script de Vorlune.");
    // The limit is included and counts bytes: exactly tailleMaximaleScript passes, and one byte
    // more is refused in the next row.
    QTest::newRow("exactly 1 MiB") << QByteArray(tailleMaximaleScript, 'x')
                                   << QString(tailleMaximaleScript, QLatin1Char('x')) << QString();
    QTest::newRow("one byte more")
        << QByteArray(tailleMaximaleScript + 1, 'x') << QString()
        << QStringLiteral("« /a/b.lua » est trop grand pour un script : plus de 1 Mio.");
}

void TestLectureScript::fichiers()
{
    QFETCH(QByteArray, octets);
    QFETCH(QString, texte);
    QFETCH(QString, erreur);
    const LectureFichier lu = decoderFichierScript(octets, QStringLiteral("/a/b.lua"));
    QCOMPARE(lu.erreur, erreur);
    QCOMPARE(lu.texte, texte);
}

// Covers texts that come out unchanged and texts that change on writing, such as those without a
// last line end, because the reader must give the written text in both cases.
void TestLectureScript::texteDeLaLecture_data()
{
    QTest::addColumn<QString>("texte");

    // Works on its own copy of the script, so the line end and the mark set for one row do not
    // reach another.
    const auto ecrit = [](Script script, FinLigne fin, bool marque) {
        script.finLigne = fin;
        script.marqueOrdre = marque;
        return texteScript(script);
    };
    const QString forme
        = QStringLiteral("screen.drawLine(SCREEN_UP, 0, 0, 5, 5, Color.new(1, 2, 3))");
    QTest::newRow("empty") << QString();
    QTest::newRow("byte-order mark alone") << QStringLiteral("\uFEFF");
    QTest::newRow("every kind, nested two deep") << texteScript(scriptComplet());
    QTest::newRow("every kind with the console folder")
        << texteScript(scriptComplet(QStringLiteral("/data/img/")));
    QTest::newRow("console folder, CRLF and byte-order mark")
        << ecrit(scriptComplet(QStringLiteral("sd:/\"é\\\n\x01")), FinLigne::CrLf, true);
    QTest::newRow("every kind, CRLF") << ecrit(scriptComplet(), FinLigne::CrLf, false);
    QTest::newRow("every kind, byte-order mark") << ecrit(scriptComplet(), FinLigne::Lf, true);
    QTest::newRow("no last line end") << texteScript(scriptComplet()) + forme;
    QTest::newRow("CRLF, no last line end")
        << ecrit(scriptComplet(), FinLigne::CrLf, false) + forme;
    QTest::newRow("empty blocks and text at every level") << [] {
        Script s;
        s.entrees.push_back(entreeTexte(QStringLiteral("-- mon jeu\nlocal n = 0\n")));
        s.entrees.push_back(entreeBloc(QStringLiteral("while"), QStringLiteral("Keys.held.Up")));
        s.entrees.push_back(blocAvec(QStringLiteral("if"), QStringLiteral("Keys.newPress.A"),
            { entreeTexte(QStringLiteral("    n = n + 1\n")),
                entreeBloc(QStringLiteral("if"), termeBoite(0, 0, 256, 192).texte),
                entreeForme(TypeForme::Ligne, 0, { 1, 1, 1, 1 }, { 1, 1, 1 }),
                entreeTexte(QStringLiteral("\n")) }));
        s.entrees.push_back(entreeTexte(QStringLiteral("\n")));
        return texteScript(s);
    }();
    // Puts snippets next to what keeps them from being entries: an unknown "if", a following
    // parenthesis, a margin of two spaces and a folder line that is not the first.
    QTest::newRow("unrecognised lines around snippets") << QStringLiteral("x = 1\n") + forme
            + QStringLiteral("\nif y then\n    ") + forme + QStringLiteral("\nend\n(f)()\n") + forme
            + QStringLiteral("\n  ") + forme
            + QStringLiteral("\n-- Dossier des images sur la console : \"\"\n");
    // The empty line put in front moves the folder line to second place, where it no longer sets
    // the folder.
    QTest::newRow("folder line not first")
        << QStringLiteral("\n") + texteScript(scriptComplet(QStringLiteral("/img")));
    // Cut at line feeds this makes three lines, not four: the lone CR keeps the third and fourth
    // shapes on one line.
    QTest::newRow("mixed line ends, lone CRs") << forme + QStringLiteral("\r\n") + forme
            + QStringLiteral("\n") + forme + QStringLiteral("\r") + forme + QStringLiteral("\r\n");
    QTest::newRow("separators, NUL, U+FDD0, a later byte-order mark")
        << QStringLiteral("x = 1 -- \u2028\u2029\uFDD0\uFDD1\n") + QChar(0) + QStringLiteral("\n")
            + forme + QStringLiteral("\n\uFEFF") + forme + QStringLiteral("\n");
    QTest::newRow("a long comment and a string over lines") << QStringLiteral("--[[\n") + forme
            + QStringLiteral("\n]]\ns = \"a\\\n") + forme + QStringLiteral("\"\n") + forme
            + QStringLiteral("\n");
    QTest::newRow("a lexical error") << forme + QStringLiteral("\nx = \"\n") + forme;
    // The loop runs outwards, so the text "39" is in the outermost block and "0" next to the
    // shape. Each level has something before its inner block, which shifts the positions to
    // compare.
    Entree interieur = entreeForme(TypeForme::Ligne, 0, {}, {});
    for (int i = 0; i < 40; ++i)
        interieur = blocAvec(QStringLiteral("if"), QStringLiteral("Keys.held.A"),
            { entreeTexte(QStringLiteral("%1\n").arg(i)), interieur });
    Script profond;
    profond.entrees.push_back(std::move(interieur));
    profond.entrees.push_back(entreeTexte(QStringLiteral("-- fin\n")));
    QTest::newRow("40 nested blocks, CRLF") << ecrit(profond, FinLigne::CrLf, false);
}

// The text of a script opened is taken from what was read: the same as writing it again.
void TestLectureScript::texteDeLaLecture()
{
    QFETCH(QString, texte);
    const Script script = lireScript(texte);
    // The reference is computed from the script alone, through the writer, while lireScriptEtTexte
    // starts from the text. Any change to how text is written has to be matched on the reading
    // side or this test fails.
    const TexteEcrit attendu = ecrireTexte(script);
    const ScriptLu lu = lireScriptEtTexte(texte);
    QVERIFY(lu.script == script);
    QCOMPARE(lu.ecrit.texte, attendu.texte);
    QCOMPARE(lu.ecrit.vue, attendu.vue);
    QCOMPARE(lu.ecrit.debutsTexte, attendu.debutsTexte);
    QCOMPARE(lu.ecrit.debutsVue, attendu.debutsVue);
    // Must come before the loop: with different sizes QCOMPARE leaves the method, so plages[i]
    // exists on both sides.
    QCOMPARE(lu.ecrit.plages.size(), attendu.plages.size());
    for (std::size_t i = 0; i < attendu.plages.size(); ++i) {
        QCOMPARE(lu.ecrit.plages[i].position, attendu.plages[i].position);
        QCOMPARE(lu.ecrit.plages[i].premiere, attendu.plages[i].premiere);
        QCOMPARE(lu.ecrit.plages[i].nombre, attendu.plages[i].nombre);
    }
}

// Q_OBJECT is used in a .cpp, so the code that moc generates is included at the end, where the
// class is already defined.
VORLUNE_TEST_MAIN_SANS_GUI(TestLectureScript)
#include "tst_lecturescript.moc"
