/*
 * Checks how a Script becomes Lua text: single entries through codeEntree and texteEntree, whole
 * scripts through texteScript, then the line ranges that plagesEntrees reports for that text. Most
 * slots are table-driven: a _data slot fills rows, and the slot of the same name fetches them by
 * column name, so the names must agree in both. Expected strings are spelled out to the last line
 * feed, since spacing and line counts are part of what is checked. The last two tests compare the
 * searches entreeALigne and plageDe with the ranges themselves, and another compiles the generated
 * text with a Lua console.
 */
#include "common/luaconsole.h"
#include "common/maisontest.h"
#include "lua/codedessin.h"
#include "lua/termes.h"
#include "script/editionscript.h"
#include "script/exemplesscript.h"
#include "script/textescript.h"

// QTest keeps the cells of a table as QVariant, so a type given to addColumn must be a declared
// metatype, as Entree is for the tables below.
Q_DECLARE_METATYPE(Entree)
Q_DECLARE_METATYPE(Emplacement)

namespace {

// The box { 1, 2, 3, 4 } appears in the expected texts as 1, 2, 4, 6: a corner, then that corner
// plus the size, 1 + 3 and 2 + 4. Screen 0 is written SCREEN_UP.
Entree carre()
{
    return entreeForme(TypeForme::RectangleVide, 0, { 1, 2, 3, 4 }, { 5, 6, 7 });
}

// The condition is the same whatever the keyword: termeTouche(0, 0) reads as Keys.held.A in the
// expected texts. The body is taken by value and moved on, so callers can nest braced lists of
// entries.
Entree bloc(const QString &mot, std::vector<Entree> corps)
{
    return blocAvec(mot, texteTerme(termeTouche(0, 0), false), std::move(corps));
}

} // namespace

class TestTexteScript : public QObject {
    Q_OBJECT

private slots:
    void cheminSurLaConsole_data();
    void cheminSurLaConsole();
    void codeCommeGenerer_data();
    void codeCommeGenerer();
    void texteIndente_data();
    void texteIndente();
    void scriptEntier();
    void scriptChargeDansLua_data();
    void scriptChargeDansLua();
    void lignesDesEntrees_data();
    void lignesDesEntrees();
    void lignesTrouveesCommeEnLesParcourant();
};

void TestTexteScript::cheminSurLaConsole_data()
{
    QTest::addColumn<QString>("chemin");
    QTest::addColumn<QString>("dossier");
    QTest::addColumn<QString>("attendu");

    // An empty folder leaves the path untouched. In the rows after this one, the folder is joined
    // to the file name alone, the part after the last slash of the path.
    QTest::newRow("no folder keeps the chosen path")
        << QStringLiteral("/home/a/titre.png") << QString() << QStringLiteral("/home/a/titre.png");
    QTest::newRow("folder and file name")
        << QStringLiteral("/home/a/titre.png") << QStringLiteral("/images")
        << QStringLiteral("/images/titre.png");
    // However many slashes end the folder, one must separate it from the name: /images// and
    // titre.png give /images/titre.png.
    QTest::newRow("one slash between them")
        << QStringLiteral("/home/a/titre.png") << QStringLiteral("/images//")
        << QStringLiteral("/images/titre.png");
    // The root is the edge of that rule: its only character is the slash itself, and the result
    // must have neither two slashes nor none.
    QTest::newRow("the root folder") << QStringLiteral("/home/a/titre.png") << QStringLiteral("/")
                                     << QStringLiteral("/titre.png");
    QTest::newRow("relative folder")
        << QStringLiteral("/a/b.jpg") << QStringLiteral("img") << QStringLiteral("img/b.jpg");
    // Nothing is escaped at this stage: quotes and backslashes come out as they went in. A
    // backslash does not separate folders either, so "x\y".png stays whole as the file name.
    QTest::newRow("quotes, backslashes and accents kept")
        << QStringLiteral("/été/\"x\\y\".png") << QStringLiteral("sd:/à \\ \"b\"")
        << QStringLiteral("sd:/à \\ \"b\"/\"x\\y\".png");
    QTest::newRow("Windows drive path as the dialog gives it") << QStringLiteral(
        "C:/Users/a/logo.png") << QStringLiteral("/data") << QStringLiteral("/data/logo.png");
}

void TestTexteScript::cheminSurLaConsole()
{
    QFETCH(QString, chemin);
    QFETCH(QString, dossier);
    QFETCH(QString, attendu);
    QCOMPARE(cheminConsole(chemin, dossier), attendu);
}

void TestTexteScript::codeCommeGenerer_data()
{
    QTest::addColumn<Entree>("entree");
    QTest::addColumn<QString>("dossier");
    QTest::addColumn<QString>("attendu");

    // The expected calls end with 60, 50, which is 10 + 50 and 20 + 30: a Cadre holds a corner and
    // a size, while the Lua calls take two corners.
    const Cadre cadre { 10, 20, 50, 30 };
    QTest::newRow("shape") << entreeForme(TypeForme::RectanglePlein, 1, cadre, { 31, 0, 0 })
                           << QString()
                           << QStringLiteral("screen.drawFillRect(SCREEN_DOWN, 10, 20, 60, 50, "
                                             "Color.new(31, 0, 0))\n");
    QTest::newRow("canvas") << entreeCaneva(
        QStringLiteral("fond"), QStringLiteral("cadre"), TypeForme::Ligne, 1, cadre, { 0, 0, 31 })
                            << QString()
                            << QStringLiteral(
                                   "fond = Canvas.new()\ncadre = Canvas.newLine(10, 20, 60, 50, "
                                   "Color.new(0, 0, 31))\nCanvas.add(fond, cadre);\n"
                                   "Canvas.draw(SCREEN_DOWN, fond, 0, 0)\nCanvas.destroy(fond)\n"
                                   "fond = nil\n");
    // This snippet ends without a line feed, unlike the shape above. codeEntree leaves it so, and
    // texteEntree has to add the missing one when the snippet takes its place in a script.
    QTest::newRow("picture")
        << entreeImage(QStringLiteral("logo"), QStringLiteral("/a/t.png"), 1, 64, 32) << QString()
        << QStringLiteral("logo = Image.load(\"/a/t.png\", VRAM)\nscreen.blit(SCREEN_DOWN, "
                          "64, 32, logo)\nImage.destroy(logo)\nlogo = nil");
    // Only the path inside Image.load changes with the folder. The comment line that keeps the
    // chosen path belongs to texteEntree and must not appear here.
    QTest::newRow("picture from the console folder")
        << entreeImage(QStringLiteral("logo"), QStringLiteral("/a/t.png"), 1, 64, 32)
        << QStringLiteral("/img")
        << QStringLiteral("logo = Image.load(\"/img/t.png\", VRAM)\nscreen.blit(SCREEN_DOWN, 64, "
                          "32, logo)\nImage.destroy(logo)\nlogo = nil");
    // An empty body still leaves two empty lines between the opening line and end, and no line
    // feed follows end.
    QTest::newRow("block with an empty body")
        << entreeBloc(QStringLiteral("while"), QStringLiteral("Stylus.held")) << QString()
        << QStringLiteral("while Stylus.held do\n\n\nend");
    QTest::newRow("text") << entreeTexte(QStringLiteral("x = 1\n")) << QString()
                          << QStringLiteral("x = 1\n");
}

void TestTexteScript::codeCommeGenerer()
{
    QFETCH(Entree, entree);
    QFETCH(QString, dossier);
    QFETCH(QString, attendu);
    QCOMPARE(codeEntree(entree, dossier), attendu);
}

void TestTexteScript::texteIndente_data()
{
    QTest::addColumn<Entree>("entree");
    QTest::addColumn<int>("niveau");
    QTest::addColumn<QString>("dossier");
    QTest::addColumn<QString>("attendu");

    QTest::newRow("shape at the top keeps its one line feed")
        << carre() << 0 << QString()
        << QStringLiteral("screen.drawRect(SCREEN_UP, 1, 2, 4, 6, Color.new(5, 6, 7))\n");
    // Each level adds four spaces, so level 2 puts eight before the call.
    QTest::newRow("shape two levels down")
        << carre() << 2 << QString()
        << QStringLiteral("        screen.drawRect(SCREEN_UP, 1, 2, 4, 6, Color.new(5, 6, 7))\n");
    QTest::newRow("picture gains the line feed it lacks")
        << entreeImage(QStringLiteral("o"), QStringLiteral("/p.png"), 0, 1, 2) << 1 << QString()
        << QStringLiteral("    o = Image.load(\"/p.png\", VRAM)\n    screen.blit(SCREEN_UP, 1, 2, "
                          "o)\n    Image.destroy(o)\n    o = nil\n");
    // Image.load gets /img/p.png, which no longer says where the picture was chosen, so a comment
    // line before it keeps the first path. Quotes in that path are escaped as in a Lua string.
    QTest::newRow("picture from the console keeps its own path")
        << entreeImage(QStringLiteral("o"), QStringLiteral("/a \"b\"/p.png"), 0, 1, 2) << 0
        << QStringLiteral("/img")
        << QStringLiteral(
               "-- image choisie : \"/a \\\"b\\\"/p.png\"\no = Image.load(\"/img/p.png\", "
               "VRAM)\nscreen.blit(SCREEN_UP, 1, 2, o)\nImage.destroy(o)\no = nil\n");
    QTest::newRow("empty block as Générer shows it")
        << entreeBloc(QStringLiteral("if"), QStringLiteral("Keys.held.A")) << 0 << QString()
        << QStringLiteral("if Keys.held.A then\n\n\nend\n");
    // Indentation goes only before lines that hold something: at level 1 the opening line and end
    // get four spaces, the two lines between them none.
    QTest::newRow("empty block nested: its empty lines stay empty")
        << entreeBloc(QStringLiteral("while"), QStringLiteral("Stylus.held")) << 1 << QString()
        << QStringLiteral("    while Stylus.held do\n\n\n    end\n");
    // The condition itself contains a line feed, so the block's opening takes two lines. Both get
    // the indentation of the block, not that of its body.
    QTest::newRow("rectangle test: both lines of the condition indented")
        << entreeBloc(QStringLiteral("if"), termeBoite(1, 2, 3, 4).texte) << 1 << QString()
        << QStringLiteral("    if Stylus.X > 1 and Stylus.X < 1 + 3 and\n    Stylus.Y > 2 and "
                          "Stylus.Y < 2 + 4 then\n\n\n    end\n");
    // A body that holds entries replaces the two empty lines, and each block indents its own body
    // one level more than itself.
    QTest::newRow("blocks with bodies nested two deep")
        << bloc(QStringLiteral("if"), { carre(), bloc(QStringLiteral("while"), { carre() }) }) << 0
        << QString()
        << QStringLiteral("if Keys.held.A then\n"
                          "    screen.drawRect(SCREEN_UP, 1, 2, 4, 6, Color.new(5, 6, 7))\n"
                          "    while Keys.held.A do\n"
                          "        screen.drawRect(SCREEN_UP, 1, 2, 4, 6, Color.new(5, 6, 7))\n"
                          "    end\n"
                          "end\n");
    // Level 2 changes nothing here: a text entry keeps its own spaces and tabs, even inside a
    // block.
    QTest::newRow("text stands as it was read")
        << entreeTexte(QStringLiteral("  x = 1\n\ty()\n")) << 2 << QString()
        << QStringLiteral("  x = 1\n\ty()\n");
}

void TestTexteScript::texteIndente()
{
    QFETCH(Entree, entree);
    QFETCH(int, niveau);
    QFETCH(QString, dossier);
    QFETCH(QString, attendu);
    QCOMPARE(texteEntree(entree, niveau, dossier), attendu);
}

void TestTexteScript::scriptEntier()
{
    Script script;
    // With neither folder nor entries the result is empty, without even a line feed.
    QCOMPARE(texteScript(script), QString());
    // The folder line depends on the folder alone and is written even when the script has no
    // entries.
    script.dossierImages = QStringLiteral("/img");
    QCOMPARE(
        texteScript(script), QStringLiteral("-- Dossier des images sur la console : \"/img\"\n"));
    script.entrees.push_back(carre());
    script.entrees.push_back(entreeImage(QStringLiteral("o"), QStringLiteral("/p.png"), 0, 1, 2));
    script.dossierImages.clear();
    // Glued by hand, the picture's last line would run into the next snippet.
    QCOMPARE(texteScript(script),
        QStringLiteral("screen.drawRect(SCREEN_UP, 1, 2, 4, 6, Color.new(5, 6, 7))\n"
                       "o = Image.load(\"/p.png\", VRAM)\nscreen.blit(SCREEN_UP, 1, 2, o)\n"
                       "Image.destroy(o)\no = nil\n"));
    // A script of CRLF lines writes its own lines with CRLF, after its byte-order mark.
    script.finLigne = FinLigne::CrLf;
    script.marqueOrdre = true;
    script.dossierImages = QStringLiteral("/img");
    // The condition over two lines and the empty body check that line feeds inside a snippet are
    // converted too. The text entry comes last and keeps its lone line feed, since its content is
    // copied as it stands.
    script.entrees = { entreeBloc(QStringLiteral("if"), termeBoite(1, 2, 3, 4).texte), carre(),
        entreeTexte(QStringLiteral("x = 1\n")) };
    QCOMPARE(texteScript(script),
        QStringLiteral("\uFEFF-- Dossier des images sur la console : \"/img\"\r\n"
                       "if Stylus.X > 1 and Stylus.X < 1 + 3 and\r\nStylus.Y > 2 and Stylus.Y < 2 "
                       "+ 4 then\r\n\r\n\r\nend\r\n"
                       "screen.drawRect(SCREEN_UP, 1, 2, 4, 6, Color.new(5, 6, 7))\r\nx = 1\n"));
}

void TestTexteScript::scriptChargeDansLua_data()
{
    QTest::addColumn<QString>("dossier");
    QTest::newRow("no folder") << QString();
    // Written raw, the quote would close the Lua string, the line feed would end the folder's
    // comment line, and the last backslash would escape the closing quote. The text compiles only
    // if all three are escaped.
    QTest::newRow("folder with quotes and a line feed") << QStringLiteral("/a\"b\nc\\");
}

void TestTexteScript::scriptChargeDansLua()
{
    QFETCH(QString, dossier);
    const QString texte = texteScript(scriptComplet(dossier));
    // Pins the last line of the example script, so a text cut short fails here even if what
    // remains would compile.
    QVERIFY(texte.endsWith(QStringLiteral("local fin = 1\n")));
    // An empty block gives two empty lines, which is three line feeds in a row. Four would mean
    // that a spare empty line had slipped in between entries.
    QVERIFY(!texte.contains(QStringLiteral("\n\n\n\n")));
    LuaConsole lua;
    QString erreur;
    QVERIFY2(lua.compile(texte, &erreur), qPrintable(erreur + QLatin1Char('\n') + texte));
}

void TestTexteScript::lignesDesEntrees_data()
{
    QTest::addColumn<QString>("dossier");
    QTest::newRow("no folder") << QString();
    QTest::newRow("folder line first, pictures with their own path") << QStringLiteral("/img");
}

void TestTexteScript::lignesDesEntrees()
{
    QFETCH(QString, dossier);
    const Script script = scriptComplet(dossier);
    const QStringList lignes = texteScript(script).split(QLatin1Char('\n'));
    const auto plages = plagesEntrees(script);
    // This number follows from the entries that scriptComplet builds and has to change with them.
    QCOMPARE(plages.size(), std::size_t(8));
    for (const PlageEntree &p : plages) {
        const Entree &e = *entreeA(script, p.position);
        // A position holds one index per level, so an entry at { 2 } has level 0 and one at { 2, 0
        // } has level 1.
        int niveau = int(p.position.size()) - 1;
        const QString attendu = texteEntree(e, niveau, dossier);
        // The split removed the line feeds, so they are put back before comparing. The range is
        // right only if its lines are exactly what texteEntree writes for that entry at that
        // depth.
        QCOMPARE(
            lignes.mid(p.premiere, p.nombre).join(QLatin1Char('\n')) + QLatin1Char('\n'), attendu);
        for (int l = p.premiere; l < p.premiere + p.nombre; ++l) {
            const Emplacement trouvee = entreeALigne(plages, l);
            // A line of a body belongs to the innermost entry.
            QVERIFY(trouvee.size() >= p.position.size());
            // The entry found must be this one or lie inside it, so its position has to begin with
            // this position: for a block at { 2 }, { 2, 0 } passes and { 3 } fails. The size check
            // just before keeps std::equal from reading past the end of the shorter position.
            QVERIFY(std::equal(p.position.begin(), p.position.end(), trouvee.begin()));
        }
    }
    // A line past the end belongs to no entry, and the answer is an empty position, not the
    // nearest entry.
    QCOMPARE(entreeALigne(plages, int(lignes.size()) + 3), Emplacement());
    if (!dossier.isEmpty())
        QCOMPARE(entreeALigne(plages, 0), Emplacement());
}

// Finding an entry's lines, and the entry of a line, by searching: as walking every entry's
// lines finds them, in blocks nested deep, with empty bodies, and before and after them.
void TestTexteScript::lignesTrouveesCommeEnLesParcourant()
{
    Script script;
    script.dossierImages = QStringLiteral("/img");
    const auto forme = [](int i) {
        return entreeForme(TypeForme::Ligne, 0, { i, 0, 10, 10 }, { 31, 0, 0 });
    };
    // Blocks 0 and 3 stay empty; 1 and 5 hold a shape and an empty while; 2 and 4 hold a shape and
    // a while with a shape inside, and 4 adds a text of two lines. A shape follows each block,
    // which makes twelve top-level entries.
    for (int i = 0; i < 6; ++i) {
        Entree bloc = entreeBloc(QStringLiteral("if"), QStringLiteral("true"));
        if (i % 3 != 0) {
            Entree dedans = entreeBloc(QStringLiteral("while"), QStringLiteral("false"));
            if (i % 2 == 0)
                dedans.corps.push_back(forme(i));
            bloc.corps.push_back(forme(i));
            bloc.corps.push_back(std::move(dedans));
            if (i == 4)
                bloc.corps.push_back(entreeTexte(QStringLiteral("x = 1\ny = 2\n")));
        }
        script.entrees.push_back(std::move(bloc));
        script.entrees.push_back(forme(i));
    }
    const auto plages = plagesEntrees(script);
    // The text ends with a line feed, so the count of line feeds is the count of lines, numbered 0
    // to lignes - 1. The loop starts at -1 and runs to lignes + 1 to ask outside both ends as
    // well.
    const int lignes = int(texteScript(script).count(QLatin1Char('\n')));
    for (int l = -1; l <= lignes + 1; ++l) {
        Emplacement attendue;
        // There is no break, so the last match wins. That is the innermost entry as long as plages
        // lists a block before the entries of its body.
        for (const PlageEntree &p : plages) {
            if (l >= p.premiere && l < p.premiere + p.nombre)
                attendue = p.position;
        }
        QCOMPARE(entreeALigne(plages, l), attendue);
    }
    for (const PlageEntree &p : plages) {
        const auto trouvee = plageDe(plages, p.position);
        QVERIFY(trouvee != plages.end());
        QCOMPARE(trouvee->position, p.position);
        QCOMPARE(trouvee->premiere, p.premiere);
        // No body built above has more than three entries, so index 7 one level below an entry
        // names nothing. The search must then give end(), not a neighbour.
        Emplacement apres = p.position;
        apres.push_back(7);
        QVERIFY(plageDe(plages, apres) == plages.end());
    }
    // An empty position names no entry, and 99 lies beyond the twelve at the top level.
    QVERIFY(plageDe(plages, {}) == plages.end());
    QVERIFY(plageDe(plages, { 99 }) == plages.end());
}

VORLUNE_TEST_MAIN_SANS_GUI(TestTexteScript)
#include "tst_textescript.moc"
