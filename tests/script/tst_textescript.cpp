#include "common/luaconsole.h"
#include "common/maisontest.h"
#include "lua/codecaneva.h"
#include "lua/codedessin.h"
#include "lua/codeimage.h"
#include "lua/termes.h"
#include "script/editionscript.h"
#include "script/exemplesscript.h"
#include "script/textescript.h"

Q_DECLARE_METATYPE(Entree)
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
    void ajouts_data();
    void ajouts();
    void deplacements_data();
    void deplacements();
    void retrait();
    void lignesDesEntrees_data();
    void lignesDesEntrees();
};

void TestTexteScript::cheminSurLaConsole_data()
{
    QTest::addColumn<QString>("chemin");
    QTest::addColumn<QString>("dossier");
    QTest::addColumn<QString>("attendu");

    QTest::newRow("no folder keeps the chosen path")
        << QStringLiteral("/home/a/titre.png") << QString() << QStringLiteral("/home/a/titre.png");
    QTest::newRow("folder and file name")
        << QStringLiteral("/home/a/titre.png") << QStringLiteral("/images")
        << QStringLiteral("/images/titre.png");
    QTest::newRow("one slash between them")
        << QStringLiteral("/home/a/titre.png") << QStringLiteral("/images//")
        << QStringLiteral("/images/titre.png");
    QTest::newRow("the root folder") << QStringLiteral("/home/a/titre.png") << QStringLiteral("/")
                                     << QStringLiteral("/titre.png");
    QTest::newRow("relative folder")
        << QStringLiteral("/a/b.jpg") << QStringLiteral("img") << QStringLiteral("img/b.jpg");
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

    const Cadre cadre { 10, 20, 50, 30 };
    QTest::newRow("shape") << entreeForme(TypeForme::RectanglePlein, 1, cadre, { 31, 0, 0 })
                           << QString()
                           << codeDessin(TypeForme::RectanglePlein, 1, cadre, { 31, 0, 0 });
    QTest::newRow("canvas") << entreeCaneva(
        QStringLiteral("fond"), QStringLiteral("cadre"), TypeForme::Ligne, 1, cadre, { 0, 0, 31 })
                            << QString()
                            << codeCaneva(QStringLiteral("fond"), QStringLiteral("cadre"),
                                   TypeForme::Ligne, 1, cadre, { 0, 0, 31 });
    QTest::newRow("picture") << entreeImage(QStringLiteral("logo"), QStringLiteral("/a/t.png"), 1,
        64, 32) << QString()
                             << codeImage(
                                    QStringLiteral("logo"), QStringLiteral("/a/t.png"), 1, 64, 32);
    QTest::newRow("picture from the console folder")
        << entreeImage(QStringLiteral("logo"), QStringLiteral("/a/t.png"), 1, 64, 32)
        << QStringLiteral("/img")
        << codeImage(QStringLiteral("logo"), QStringLiteral("/img/t.png"), 1, 64, 32);
    QTest::newRow("block with an empty body")
        << entreeBloc(QStringLiteral("while"), QStringLiteral("Stylus.held")) << QString()
        << blocEvenement(QStringLiteral("while"), QStringLiteral("Stylus.held"));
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
    QTest::newRow("shape two levels down")
        << carre() << 2 << QString()
        << QStringLiteral("        screen.drawRect(SCREEN_UP, 1, 2, 4, 6, Color.new(5, 6, 7))\n");
    QTest::newRow("picture gains the line feed it lacks")
        << entreeImage(QStringLiteral("o"), QStringLiteral("/p.png"), 0, 1, 2) << 1 << QString()
        << QStringLiteral("    o = Image.load(\"/p.png\", VRAM)\n    screen.blit(SCREEN_UP, 1, 2, "
                          "o)\n    Image.destroy(o)\n    o = nil\n");
    QTest::newRow("picture from the console keeps its own path")
        << entreeImage(QStringLiteral("o"), QStringLiteral("/a \"b\"/p.png"), 0, 1, 2) << 0
        << QStringLiteral("/img")
        << QStringLiteral(
               "-- image choisie : \"/a \\\"b\\\"/p.png\"\no = Image.load(\"/img/p.png\", "
               "VRAM)\nscreen.blit(SCREEN_UP, 1, 2, o)\nImage.destroy(o)\no = nil\n");
    QTest::newRow("empty block as Générer shows it")
        << entreeBloc(QStringLiteral("if"), QStringLiteral("Keys.held.A")) << 0 << QString()
        << QStringLiteral("if Keys.held.A then\n\n\nend\n");
    QTest::newRow("empty block nested: its empty lines stay empty")
        << entreeBloc(QStringLiteral("while"), QStringLiteral("Stylus.held")) << 1 << QString()
        << QStringLiteral("    while Stylus.held do\n\n\n    end\n");
    QTest::newRow("rectangle test: both lines of the condition indented")
        << entreeBloc(QStringLiteral("if"), termeBoite(1, 2, 3, 4).texte) << 1 << QString()
        << QStringLiteral("    if Stylus.X > 1 and Stylus.X < 1 + 3 and\n    Stylus.Y > 2 and "
                          "Stylus.Y < 2 + 4 then\n\n\n    end\n");
    QTest::newRow("blocks with bodies nested two deep")
        << bloc(QStringLiteral("if"), { carre(), bloc(QStringLiteral("while"), { carre() }) }) << 0
        << QString()
        << QStringLiteral("if Keys.held.A then\n"
                          "    screen.drawRect(SCREEN_UP, 1, 2, 4, 6, Color.new(5, 6, 7))\n"
                          "    while Keys.held.A do\n"
                          "        screen.drawRect(SCREEN_UP, 1, 2, 4, 6, Color.new(5, 6, 7))\n"
                          "    end\n"
                          "end\n");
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
    QCOMPARE(texteScript(script), QString());
    script.dossierImages = QStringLiteral("/img");
    QCOMPARE(
        texteScript(script), QStringLiteral("-- Dossier des images sur la console : \"/img\"\n"));
    script.entrees.push_back(carre());
    script.entrees.push_back(entreeImage(QStringLiteral("o"), QStringLiteral("/p.png"), 0, 1, 2));
    script.dossierImages.clear();
    // Glued by hand, the picture's last line would run into the next snippet.
    QCOMPARE(texteScript(script),
        codeDessin(TypeForme::RectangleVide, 0, { 1, 2, 3, 4 }, { 5, 6, 7 })
            + codeImage(QStringLiteral("o"), QStringLiteral("/p.png"), 0, 1, 2)
            + QLatin1Char('\n'));
}

void TestTexteScript::scriptChargeDansLua_data()
{
    QTest::addColumn<QString>("dossier");
    QTest::newRow("no folder") << QString();
    QTest::newRow("folder with quotes and a line feed") << QStringLiteral("/a\"b\nc\\");
}

void TestTexteScript::scriptChargeDansLua()
{
    QFETCH(QString, dossier);
    const QString texte = texteScript(scriptComplet(dossier));
    QVERIFY(texte.endsWith(QStringLiteral("local fin = 1\n")));
    QVERIFY(!texte.contains(QStringLiteral("\n\n\n\n")));
    LuaConsole lua;
    QString erreur;
    QVERIFY2(lua.compile(texte, &erreur), qPrintable(erreur + QLatin1Char('\n') + texte));
}

void TestTexteScript::ajouts_data()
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
    QTest::newRow("block selected: at the end of its body")
        << Emplacement { 1 } << Emplacement { 1, 2 } << QStringLiteral("F B(F B(F) I) F");
    QTest::newRow("inside a body, after the selected entry")
        << Emplacement { 1, 0 } << Emplacement { 1, 1 } << QStringLiteral("F B(F I B(F)) F");
    QTest::newRow("nested block selected: the end of its body, two deep")
        << Emplacement { 1, 1 } << Emplacement { 1, 1, 1 } << QStringLiteral("F B(F B(F I)) F");
}

void TestTexteScript::ajouts()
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

void TestTexteScript::deplacements_data()
{
    QTest::addColumn<Emplacement>("position");
    QTest::addColumn<int>("sens");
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

void TestTexteScript::deplacements()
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
        deplacerEntree(script, position, sens);
        QVERIFY(script == avant);
        return;
    }
    QVERIFY(place);
    const Entree deplacee = *entreeA(script, position);
    deplacerEntree(script, position, sens);
    QCOMPARE(::structure(script.entrees), structure);
    QVERIFY(*entreeA(script, *place) == deplacee);
}

void TestTexteScript::retrait()
{
    Script script = scriptComplet();
    const Entree bloc_ = *entreeA(script, { 2 });
    QCOMPARE(::structure(script.entrees), QStringLiteral("F C B(F B(I B)) T"));
    QVERIFY(retirerEntree(script, { 2, 1, 0 }).sorte == Entree::Sorte::Image);
    QCOMPARE(::structure(script.entrees), QStringLiteral("F C B(F B(B)) T"));
    QVERIFY(retirerEntree(script, { 2 }).corps.size() == 2);
    QCOMPARE(::structure(script.entrees), QStringLiteral("F C T"));
    const Script avant = script;
    QVERIFY(retirerEntree(script, { 5 }) == Entree());
    QVERIFY(retirerEntree(script, {}) == Entree());
    QVERIFY(script == avant);
    insererEntree(script, { 2 }, bloc_);
    QVERIFY(*entreeA(script, { 2 }) == bloc_);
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
    QCOMPARE(plages.size(), std::size_t(8));
    for (const PlageEntree &p : plages) {
        const Entree &e = *entreeA(script, p.position);
        int niveau = int(p.position.size()) - 1;
        const QString attendu = texteEntree(e, niveau, dossier);
        QCOMPARE(
            lignes.mid(p.premiere, p.nombre).join(QLatin1Char('\n')) + QLatin1Char('\n'), attendu);
        for (int l = p.premiere; l < p.premiere + p.nombre; ++l) {
            const Emplacement trouvee = entreeALigne(plages, l);
            // A line of a body belongs to the innermost entry.
            QVERIFY(trouvee.size() >= p.position.size());
            QVERIFY(std::equal(p.position.begin(), p.position.end(), trouvee.begin()));
        }
    }
    QCOMPARE(entreeALigne(plages, int(lignes.size()) + 3), Emplacement());
    if (!dossier.isEmpty())
        QCOMPARE(entreeALigne(plages, 0), Emplacement());
}

VORLUNE_TEST_MAIN_SANS_GUI(TestTexteScript)
#include "tst_textescript.moc"
