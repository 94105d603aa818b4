/*
 * Plays scripts in Essai and checks the screens, the blocks that ran, the endless loops and the
 * messages. The short tests use scripts written by hand. The long one feeds the same random events
 * to a Manette, whose readings drive Essai, and to a Modele, whose states are written into Lua's
 * tables before the same script's text runs there. A hook notes the lines Lua reaches through the
 * shared pointer suiviEnCours, and the flattened list of entries turns those lines back into
 * positions in the script.
 */
#include "common/conditionhasard.h"
#include "common/consoledessin.h"
#include "common/hasard.h"
#include "common/maisontest.h"
#include "common/verification.h"
#include "dessin/dessin.h"
#include "dessin/essai.h"
#include "lua/termes.h"
#include "script/textescript.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include <array>

#ifndef VORLUNE_ESSAIS
// Can be set when building. The closing checks of commeLua are fractions of it, so a very small
// count may miss them by the luck of the draw.
#define VORLUNE_ESSAIS 3000
#endif

// The try against Lua 5.1: seeded scripts played frame by frame on seeded input, both in
// Vorlune and in Lua through the console stand-in, whose Keys and Stylus this test sets from
// its own reading of the input. A count hook stops Lua in a loop that cannot end.
class TestEssai : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void boucleSansFin();
    void conditionIllisible();
    void lignesDeTexte();
    void scriptChange();
    void commeLua();

private:
    QTemporaryDir dossier;
    // Filled by initTestCase; commeLua hands the paths to the generator, so the files must be
    // written before.
    QStringList images;
};

namespace {

// The order is that of the button numbers: index 0 is A, as the header expected for termeTouche(0,
// 0) shows. Changing it would set the wrong field in Lua.
const std::array<const char *, 12> nomsTouches
    = { "A", "B", "X", "Y", "L", "R", "Start", "Select", "Up", "Down", "Left", "Right" };
// Same order as the rows of Modele::etats, which commeLua copies by index.
const std::array<const char *, 3> nomsEtats = { "held", "released", "newPress" };

ChargeurImage chargeur()
{
    return [](const QString &chemin) { return imageVisible(QImage(chemin)); };
}

Entree bloc(const QString &motCle, const QString &condition, std::vector<Entree> corps)
{
    Entree e = entreeBloc(motCle, condition);
    e.corps = std::move(corps);
    return e;
}

// The same reading serves as the previous and the present one, so the buttons are held without
// having just gone down. With {0, 1} the mask is 1 | 2 = 3.
EtatsEntrees tenues(std::initializer_list<int> touches)
{
    Lecture lecture;
    for (const int t : touches)
        lecture.touches |= 1u << unsigned(t);
    return etatsImage(lecture, lecture);
}

// Item 4 of the try as this test reads it: what went down since the last read counts as down
// at the read; the states compare two reads.
struct Modele {
    // What is down right now; 0 to 11 are the buttons and 12 the stylus.
    std::array<bool, 13> bas {};
    // Set by a press and cleared by the next read, not by the release, so that a tap between two
    // reads is not lost.
    std::array<bool, 13> descendu {};
    // What the last read reported as down, which may differ from bas after a tap.
    std::array<bool, 13> avant {};
    // Last place touched, kept after the stylus is lifted.
    int x = 0;
    int y = 0;
    // For the stylus, the thirteenth.
    std::array<std::array<bool, 13>, 3> etats {};

    // There is no matching release: the test clears bas directly and leaves descendu alone.
    void appuyer(std::size_t k)
    {
        bas[k] = true;
        descendu[k] = true;
    }
    // A tap between two reads gives held and newPress at the first read, then released at the
    // second. A button let go and pressed again between two reads stays held, with neither of the
    // other states.
    void lire()
    {
        for (std::size_t k = 0; k < bas.size(); ++k) {
            const bool maintenant = bas[k] || descendu[k];
            etats[0][k] = maintenant;
            etats[1][k] = avant[k] && !maintenant;
            etats[2][k] = maintenant && !avant[k];
            // Stored after the three states are worked out, since two of them compare with the
            // previous read.
            avant[k] = maintenant;
            descendu[k] = false;
        }
    }
};

// The stand-in with its interpreter at hand, the script loaded once and run frame by frame.
class ConsoleEssai : public ConsoleDessin {
public:
    // The test needs the raw state to load the script once, write the input tables and set the
    // hook.
    lua_State *lua() const { return etatLua(); }
};

// Lua calls the count hook once per this many instructions, so the totals move in steps of 1000.
constexpr int pasCompte = 1000;
// The comparison is strict, so the script is stopped at the 101st call, after 101000 instructions.
constexpr long limiteInstructions = 100000;

// What the hook learns about one frame; commeLua makes a new one for each.
struct Suivi {
    // Indexed by Lua's line numbers, which start at 1; an entry is 1 once its line was reached.
    std::vector<char> lignes;
    long instructions = 0;
    // 0 means that the hook stopped nothing, as no Lua line has that number.
    int ligneArret = 0;
};
// A Lua hook receives no pointer of its own, so it finds its record here. It must be set for as
// long as the hook is installed.
Suivi *suiviEnCours = nullptr;

// The line of the script that runs now, whatever function of the stand-in it called.
int ligneScript(lua_State *lua)
{
    lua_Debug ar;
    // Level 0 is the function running now, and each further level is its caller. The first one
    // whose source is the script's chunk gives the line.
    for (int niveau = 0; lua_getstack(lua, niveau, &ar) != 0; ++niveau) {
        lua_getinfo(lua, "Sl", &ar);
        if (qstrcmp(ar.source, "=essai") == 0)
            return ar.currentline;
    }
    // Such a stop would count as none in commeLua, which then fails on the error Lua returns.
    return 0;
}

void crochet(lua_State *lua, lua_Debug *ar)
{
    Suivi &suivi = *suiviEnCours;
    if (ar->event == LUA_HOOKLINE) {
        lua_getinfo(lua, "S", ar);
        if (qstrcmp(ar->source, "=essai") == 0 && ar->currentline > 0
            && std::size_t(ar->currentline) < suivi.lignes.size())
            suivi.lignes[std::size_t(ar->currentline)] = 1;
        return;
    }
    suivi.instructions += pasCompte;
    if (suivi.instructions > limiteInstructions) {
        // Has to come before the error, which unwinds the stack the line is read from.
        suivi.ligneArret = ligneScript(lua);
        // Jumps straight back to lua_pcall. Keep no object with a destructor alive in this
        // function, as the jump could skip it.
        luaL_error(lua, "boucle sans fin");
    }
}

// Every entry of the script in the order of its lines, with its lines and its enclosing
// entry.
struct Noeud {
    // Points into the script, whose entries must not be changed or moved while the list is in use.
    const Entree *entree = nullptr;
    PlageEntree plage;
    // Index in the same list, or -1 at the top level. A parent comes before its children, so one
    // forward pass can work from parent to child.
    int parent = -1;
};

void aplatir(const std::vector<Entree> &entrees, int parent, const std::vector<PlageEntree> &plages,
    std::vector<Noeud> &noeuds)
{
    for (const Entree &e : entrees) {
        // The next free index is also this entry's index in plages, which holds as long as
        // texteEtPlages lists entries in this same order, each one before its body. The parent is
        // kept as an index because the vector may move its elements as it grows.
        const std::size_t i = noeuds.size();
        noeuds.push_back({ &e, plages[i], parent });
        aplatir(e.corps, int(i), plages, noeuds);
    }
}

// Makes a position readable in a failed comparison: the second entry of the body of entry 1 gives
// [1,1].
QString texteEmplacement(const Emplacement &p)
{
    QStringList parties;
    for (const int i : p)
        parties << QString::number(i);
    return QLatin1Char('[') + parties.join(QLatin1Char(',')) + QLatin1Char(']');
}

// The order is kept, so comparing two such texts also checks the order in which the bodies ran.
QString textePlaces(const std::vector<Emplacement> &places)
{
    QStringList parties;
    for (const Emplacement &p : places)
        parties << texteEmplacement(p);
    return parties.join(QLatin1Char(' '));
}

// Builds random scripts; entrees and entree call each other to fill the bodies of blocks. It keeps
// a reference to the Hasard, which must outlive it, and draws from the same sequence as the test.
class Generateur {
public:
    Generateur(Hasard &hasard_, QStringList images_)
        : hasard(hasard_)
        , images(std::move(images_))
    {
    }

    // A minimum of 0 allows an empty body, while commeLua asks for at least one entry at the top
    // level.
    std::vector<Entree> entrees(int profondeur, int minimum, int maximum)
    {
        std::vector<Entree> liste;
        const int n = hasard.entre(minimum, maximum);
        for (int i = 0; i < n; ++i)
            liste.push_back(entree(profondeur));
        return liste;
    }

    QString condition() { return conditionAuHasard(hasard, 4, 200, 150); }

private:
    // Position and size are drawn separately, so shapes often run off the screen: x 200 with a
    // width of 256 ends at 456. The braces make the four draws happen from left to right.
    Cadre cadre()
    {
        return { hasard.entre(0, 256), hasard.entre(0, 192), hasard.entre(0, 256),
            hasard.entre(0, 192) };
    }
    CouleurLua couleur()
    {
        return { double(hasard.entre(0, 31)), double(hasard.entre(0, 31)),
            double(hasard.entre(0, 31)) };
    }

    Entree entree(int profondeur)
    {
        // One draw picks the kind: up to 30 a plain shape, 31 to 42 a canvas shape, 43 to 50 a
        // picture, 51 to 56 text, and above that a block.
        const int tirage = hasard.entre(1, 100);
        if (tirage <= 30)
            return entreeForme(
                typeFormeAIndex(hasard.entre(0, 2)), hasard.entre(0, 1), cadre(), couleur());
        if (tirage <= 42)
            return entreeCaneva(QStringLiteral("caneva"), QStringLiteral("objet"),
                typeFormeAIndex(hasard.entre(0, 2)), hasard.entre(0, 1), cadre(), couleur());
        // Starting at -4 cuts the small pictures at the left and top edges. One 6 pixels wide
        // keeps 2 columns there, and one 4 pixels high disappears.
        if (tirage <= 50)
            return entreeImage(QStringLiteral("image"), hasard.parmi(images), hasard.entre(0, 1),
                hasard.entre(-4, 256), hasard.entre(-4, 192));
        // Comments and a local that nothing reads: Lua runs them without drawing, so leaving them
        // out in Vorlune must give the same screens.
        if (tirage <= 56)
            return entreeTexte(hasard.pile(50) ? QStringLiteral("-- une note\n")
                                               : QStringLiteral("local n = 1\n-- deux lignes\n"));
        // Ends the recursion. At depth 3 a draw meant for a block gives a shape instead, so blocks
        // nest at most three deep.
        if (profondeur >= 3)
            return entreeForme(
                typeFormeAIndex(hasard.entre(0, 2)), hasard.entre(0, 1), cadre(), couleur());
        // The input is fixed during a frame, so a generated `while` either runs zero times or does
        // not end.
        return bloc(hasard.pile(80) ? QStringLiteral("if") : QStringLiteral("while"), condition(),
            entrees(profondeur + 1, 0, 4));
    }

    Hasard &hasard;
    QStringList images;
};

} // namespace

void TestEssai::initTestCase()
{
    QVERIFY(dossier.isValid());
    QImage opaque(6, 4, QImage::Format_RGB32);
    QImage transparente(5, 5, QImage::Format_ARGB32);
    // One loop fills both pictures, of 6 by 4 and 5 by 5 pixels; the tests on x and y keep each
    // within its own size.
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) {
            if (y < 4)
                opaque.setPixel(x, y, qRgb(x * 40, y * 60, 200));
            // A checkerboard of opaque and fully transparent pixels, to show whether the holes let
            // earlier drawing through.
            if (x < 5)
                transparente.setPixel(x, y, qRgba(250, x * 50, 9, (x + y) % 2 ? 255 : 0));
        }
    }
    images = { dossier.filePath(QStringLiteral("opaque.png")),
        dossier.filePath(QStringLiteral("trous.png")) };
    QVERIFY(opaque.save(images[0]));
    QVERIFY(transparente.save(images[1]));
}

void TestEssai::boucleSansFin()
{
    Script script;
    script.dossierImages = QStringLiteral("/images");
    script.entrees = { entreeForme(TypeForme::RectanglePlein, 0, { 0, 0, 10, 10 }, { 31, 0, 0 }),
        bloc(QStringLiteral("if"), termeTouche(1, 0).texte,
            { entreeForme(TypeForme::RectanglePlein, 1, { 0, 0, 5, 5 }, { 0, 31, 0 }),
                bloc(QStringLiteral("while"), termeTouche(0, 0).texte, {}) }),
        bloc(QStringLiteral("while"), termeBoite(1, 2, 3, 4).texte, {}) };
    Essai essai(script, chargeur());

    // Button 1 alone opens the `if`; the loop inside waits for button 0 and is passed over, so the
    // frame finishes.
    const ImageEssai premiere = essai.jouer(tenues({ 1 }), 1);
    QVERIFY(!premiere.boucle);
    QCOMPARE(premiere.corpsJoues, std::vector<Emplacement>({ { 1 } }));
    QCOMPARE(premiere.ecrans.bas.pixel(2, 2), couleurConsole(0, 31, 0));

    // Line 1 holds the pictures' folder.
    const ImageEssai arret = essai.jouer(tenues({ 0, 1 }), 37);
    QVERIFY(arret.boucle);
    QCOMPARE(arret.boucle->position, Emplacement({ 1, 1 }));
    QCOMPARE(arret.boucle->ligne, 5);
    QCOMPARE(arret.message,
        QStringLiteral("Image 37 : la boucle « while Keys.held.A do » (ligne 5) ne se termine "
                       "jamais : les touches et le stylet ne changent qu'entre deux images ; sur "
                       "la console, le jeu se fige."));
    // The screens keep the last finished frame, and the blocks that ran in it.
    QCOMPARE(arret.ecrans.bas, premiere.ecrans.bas);
    QCOMPARE(arret.corpsJoues, premiere.corpsJoues);

    // A loop whose condition does not hold runs zero times; one on a box, its condition whole
    // on one line.
    EtatsEntrees dedans = tenues({});
    // The box starts at (1, 2) and measures 3 by 4. Its comparisons are strict, so it holds X 2 to
    // 3 and Y 3 to 5, and this point is its first corner. The stylus need not be down, as the
    // condition reads only X and Y.
    dedans.x = 2;
    dedans.y = 3;
    // The same Essai plays on after a stopped frame. Button 1 is up, so the search passes the `if`
    // and ends at entry 2.
    const ImageEssai boite = essai.jouer(dedans, 2);
    QVERIFY(boite.boucle);
    QCOMPARE(boite.boucle->position, Emplacement({ 2 }));
    QCOMPARE(boite.boucle->ligne, 10);
    QCOMPARE(boite.boucle->entete,
        QStringLiteral("while Stylus.X > 1 and Stylus.X < 1 + 3 and Stylus.Y > 2 and Stylus.Y < "
                       "2 + 4 do"));

    // Stopped at the first frame: cleared screens.
    Essai autre(script, chargeur());
    // A new Essai has no finished frame to fall back on, unlike the first one.
    const ImageEssai tot = autre.jouer(tenues({ 0, 1 }), 1);
    QVERIFY(tot.boucle);
    QCOMPARE(tot.ecrans.haut, ecranNoir());
    QVERIFY(tot.corpsJoues.empty());
}

void TestEssai::conditionIllisible()
{
    Script script;
    // Lua accepts the two spaces before `and`, but Essai does not recognise the condition. The
    // message has to quote it unchanged, with both spaces.
    const QString illisible = QStringLiteral("Keys.held.A  and Keys.held.B");
    script.entrees = {
        bloc(QStringLiteral("while"), illisible,
            { entreeForme(TypeForme::RectanglePlein, 0, { 0, 0, 10, 10 }, { 31, 0, 0 }) }),
        bloc(QStringLiteral("if"), termeTouche(0, 0).texte,
            { entreeForme(TypeForme::RectanglePlein, 0, { 20, 20, 10, 10 }, { 0, 0, 31 }) })
    };
    Essai essai(script, chargeur());
    QCOMPARE(int(essai.injouables().size()), 1);
    QCOMPARE(essai.injouables()[0].position, Emplacement({ 0 }));
    QCOMPARE(messageInjouables(essai.injouables()),
        QStringLiteral("Le bloc « while Keys.held.A  and Keys.held.B do » (ligne 1) n'est pas "
                       "joué : sa condition n'est pas faite des tests de l'onglet « Evenement »."));
    QVERIFY(messageInjouables({}).isEmpty());

    // Not run, even with both keys held; the rest plays.
    const ImageEssai image = essai.jouer(tenues({ 0, 1 }), 1);
    // With both buttons held Lua would loop here for ever. The block is left out, so it must not
    // be reported as an endless loop either.
    QVERIFY(!image.boucle);
    QCOMPARE(image.corpsJoues, std::vector<Emplacement>({ { 1 } }));
    QCOMPARE(image.ecrans.haut.pixel(5, 5), qRgb(0, 0, 0));
    QCOMPARE(image.ecrans.haut.pixel(25, 25), couleurConsole(0, 0, 31));
}

void TestEssai::lignesDeTexte()
{
    Script script;
    script.entrees = { entreeTexte(QStringLiteral("local a = 1\nlocal b = 2\n")),
        bloc(QStringLiteral("if"), termeStylet(0).texte,
            { entreeTexte(QStringLiteral("-- note\n")) }) };
    // Two lines at the top level and one inside the `if`. No frame has been played, so the count
    // cannot depend on whether the block runs.
    QCOMPARE(Essai(script, chargeur()).lignesTexte(), 3);
    QCOMPARE(Essai(Script(), chargeur()).lignesTexte(), 0);
    QCOMPARE(messageLignesTexte(3),
        QStringLiteral("L'essai laisse de côté 3 lignes de texte : Vorlune n'exécute pas de Lua."));
    QCOMPARE(messageLignesTexte(1),
        QStringLiteral("L'essai laisse de côté 1 ligne de texte : Vorlune n'exécute pas de Lua."));
    QVERIFY(messageLignesTexte(0).isEmpty());

    // What the try says of a script: the blocks it cannot play, then the lines it leaves out.
    QCOMPARE(messageEssai(Essai(script, chargeur())), messageLignesTexte(3));
    QVERIFY(messageEssai(Essai(Script(), chargeur())).isEmpty());
    // Adds an unreadable block, so that both messages are needed and their order and line break
    // can be checked.
    script.entrees.push_back(bloc(QStringLiteral("if"), QStringLiteral("Keys.held.A  or 1"), {}));
    const Essai essai(script, chargeur());
    QCOMPARE(int(essai.injouables().size()), 1);
    QCOMPARE(messageEssai(essai),
        messageInjouables(essai.injouables()) + QLatin1Char('\n') + messageLignesTexte(3));
}

void TestEssai::scriptChange()
{
    Script script;
    script.entrees = { entreeForme(TypeForme::RectanglePlein, 0, { 0, 0, 10, 10 }, { 31, 0, 0 }) };
    Essai essai(script, chargeur());
    const ImageEssai avant = essai.jouer(tenues({}), 1);
    QCOMPARE(avant.ecrans.haut.pixel(5, 5), couleurConsole(31, 0, 0));

    script.entrees[0].couleur = { 0, 31, 0 };
    // With the button up the loop is passed over, and with it held the loop cannot end, so one
    // script gives a finished frame and a stopped one.
    script.entrees.push_back(bloc(QStringLiteral("while"), termeTouche(2, 0).texte, {}));
    essai.changerScript(script, chargeur());
    const ImageEssai apres = essai.jouer(tenues({}), 2);
    QCOMPARE(apres.ecrans.haut.pixel(5, 5), couleurConsole(0, 31, 0));
    const ImageEssai arret = essai.jouer(tenues({ 2 }), 3);
    QVERIFY(arret.boucle);
    // The frame kept is the last one finished, green from the new script and not red from the old.
    QCOMPARE(arret.ecrans.haut, apres.ecrans.haut);
}

void TestEssai::commeLua()
{
    // The fixed seed lets a failing case come back under the same number. An extra draw anywhere
    // changes all that follow it.
    Hasard hasard(28);
    Generateur generateur(hasard, images);
    // Counts the frames compared to the end; a frame stopped in a loop is not included.
    int images_ = 0;
    int arrets = 0;
    int corps = 0;
    long plusLongue = 0;
    for (int cas = 0; cas < VORLUNE_ESSAIS; ++cas) {
        Script script;
        if (hasard.pile(40))
            script.dossierImages = dossier.path();
        script.entrees = generateur.entrees(0, 1, 8);
        std::vector<PlageEntree> plages;
        // Fills plages along with the text. Its line numbers start at 0 and Lua's at 1, hence the
        // + 1 and - 1 further down.
        const QString texte = texteEtPlages(script, plages);
        std::vector<Noeud> noeuds;
        aplatir(script.entrees, -1, plages, noeuds);
        const Contexte contexte(QByteArrayLiteral("case ") + QByteArray::number(cas)
            + QByteArrayLiteral(", script:\n") + texte.toUtf8());

        ConsoleEssai console;
        lua_State *lua = console.lua();
        const QByteArray octets = texte.toUtf8();
        // The hook and ligneScript look for this exact chunk name, so it must be changed in all
        // three places together.
        QVERIFY(
            luaL_loadbuffer(lua, octets.constData(), std::size_t(octets.size()), "=essai") == 0);
        // Takes the compiled script off the stack and keeps it in the registry, so that each frame
        // can run it without compiling again.
        const int programme = luaL_ref(lua, LUA_REGISTRYINDEX);

        Essai essai(script, chargeur());
        QVERIFY(essai.injouables().empty());
        Manette manette;
        Modele modele;
        Lecture precedente;
        const int nombreImages = hasard.entre(5, 25);
        for (int numero = 1; numero <= nombreImages; ++numero) {
            // The input between two reads: presses, releases and taps of the buttons, the
            // stylus put down, moved, lifted or tapped, and now and then everything let go.
            for (std::size_t k = 0; k < 12; ++k) {
                // Up to 8 the button changes state, from 9 to 12 it is tapped, and otherwise it
                // stays as it is. Manette and Modele must get the same events.
                const int tirage = hasard.entre(1, 100);
                const int touche = int(k);
                if (tirage <= 8) {
                    if (modele.bas[k]) {
                        manette.relacher(touche);
                        modele.bas[k] = false;
                    } else {
                        manette.appuyer(touche);
                        modele.appuyer(k);
                    }
                } else if (tirage <= 12) {
                    // The first release lets a button that was already down go through a whole
                    // tap. The model needs no such step, since its press sets both flags whatever
                    // they were.
                    manette.relacher(touche);
                    manette.appuyer(touche);
                    manette.relacher(touche);
                    modele.appuyer(k);
                    modele.bas[k] = false;
                }
            }
            const int tirage = hasard.entre(1, 100);
            if (tirage <= 25) {
                const int x = hasard.entre(0, 255);
                const int y = hasard.entre(0, 191);
                // Touching while the stylus is already down acts as a move: the model stays down
                // and takes the new position.
                manette.toucher(x, y);
                modele.appuyer(12);
                modele.x = x;
                modele.y = y;
                // Lifted again before the read. The model still reports it as down for this frame,
                // through descendu.
                if (hasard.pile(30)) {
                    manette.lever();
                    modele.bas[12] = false;
                }
            } else if (tirage <= 40 && modele.bas[12]) {
                manette.lever();
                modele.bas[12] = false;
            }
            if (hasard.pile(2)) {
                manette.toutRelacher();
                // Clears bas and leaves descendu, so a press made earlier in this same interval
                // still counts at the read.
                modele.bas = {};
            }
            modele.lire();

            // Like the model, read once per frame: a second read would use up the presses waiting
            // since the last one.
            const Lecture lecture = manette.lire();
            const ImageEssai image = essai.jouer(etatsImage(precedente, lecture), numero);
            // Updated after the frame is played, so that the states compare this reading with the
            // one before.
            precedente = lecture;

            lua_getglobal(lua, "Keys");
            for (std::size_t e = 0; e < 3; ++e) {
                // Pushes the table of one state. Each value then lies above it, so the table is at
                // -2 when the field is set.
                lua_getfield(lua, -1, nomsEtats[e]);
                for (std::size_t k = 0; k < 12; ++k) {
                    lua_pushboolean(lua, modele.etats[e][k]);
                    lua_setfield(lua, -2, nomsTouches[k]);
                }
                lua_pop(lua, 1);
            }
            // Each table pushed is popped again, because the same interpreter serves all the
            // frames of the case.
            lua_pop(lua, 1);
            lua_getglobal(lua, "Stylus");
            for (std::size_t e = 0; e < 3; ++e) {
                // The stylus has its three states directly as fields, without a table per state as
                // the buttons have.
                lua_pushboolean(lua, modele.etats[e][12]);
                lua_setfield(lua, -2, nomsEtats[e]);
            }
            lua_pushinteger(lua, modele.x);
            lua_setfield(lua, -2, "X");
            lua_pushinteger(lua, modele.y);
            lua_setfield(lua, -2, "Y");
            lua_pop(lua, 1);

            console.effacerEcrans();
            Suivi suivi;
            // A text with n line breaks has up to n + 1 lines, and slot 0 goes unused, which makes
            // n + 2.
            suivi.lignes.assign(std::size_t(texte.count(QLatin1Char('\n')) + 2), 0);
            suiviEnCours = &suivi;
            lua_sethook(lua, crochet, LUA_MASKLINE | LUA_MASKCOUNT, pasCompte);
            lua_rawgeti(lua, LUA_REGISTRYINDEX, programme);
            const int resultat = lua_pcall(lua, 0, 0, 0);
            // The hook is removed before its record is forgotten. console.valeur runs Lua again
            // further down and would otherwise reach the hook with a null pointer.
            lua_sethook(lua, nullptr, 0, 0);
            suiviEnCours = nullptr;
            // Copied before the pop, after which Lua may free the string.
            const QString erreur = resultat != 0 ? QString::fromUtf8(lua_tostring(lua, -1)) : "";
            if (resultat != 0)
                lua_pop(lua, 1);
            const Contexte image_(QByteArrayLiteral("frame ") + QByteArray::number(numero));

            if (suivi.ligneArret == 0) {
                QVERIFY2(resultat == 0, qPrintable(erreur));
                QVERIFY2(!image.boucle, qPrintable(image.message));
                plusLongue = std::max(plusLongue, suivi.instructions);
            } else {
                // The loop Lua is stuck in: the outermost `while` around the line it runs,
                // since it held when it was reached and no loop before it did.
                const Noeud *boucle = nullptr;
                // Parents come before their children in the list, so the first loop that contains
                // the line is the outermost.
                for (const Noeud &n : noeuds) {
                    const int ligne = suivi.ligneArret - 1;
                    if (n.entree->sorte == Entree::Sorte::Bloc
                        && n.entree->motCle == QLatin1String("while") && ligne >= n.plage.premiere
                        && ligne < n.plage.premiere + n.plage.nombre) {
                        boucle = &n;
                        break;
                    }
                }
                QVERIFY2(boucle, qPrintable(QString::number(suivi.ligneArret)));
                QVERIFY2(image.boucle, "Vorlune did not stop where Lua's hook did");
                QCOMPARE(texteEmplacement(image.boucle->position),
                    texteEmplacement(boucle->plage.position));
                // A condition may spread over several lines: with one line break in it, two lines
                // are taken. simplified() then joins them with single spaces, as the message shows
                // them.
                const QString entete = texte.section(QLatin1Char('\n'), boucle->plage.premiere,
                    boucle->plage.premiere + int(boucle->entree->condition.count('\n')));
                QCOMPARE(image.message,
                    QStringLiteral("Image %1 : la boucle « %2 » (ligne %3) ne se termine jamais : "
                                   "les touches et le stylet ne changent qu'entre deux images ; "
                                   "sur la console, le jeu se fige.")
                        .arg(numero)
                        .arg(entete.simplified())
                        .arg(boucle->plage.premiere + 1));
                ++arrets;
                // Later frames of this script are not played; the next case starts with a new
                // Essai and interpreter.
                break;
            }

            VERIFIER_SANS_ECART(differenceEcrans(console, image.ecrans.haut, image.ecrans.bas));

            // A block ran its body when Lua reached its first line and takes its condition as
            // true; an entry that draws ran when Lua ran one of its lines.
            std::vector<Emplacement> corpsLua;
            std::vector<char> entreeLancee(noeuds.size(), 0);
            std::vector<char> corpsLance(noeuds.size(), 0);
            for (std::size_t i = 0; i < noeuds.size(); ++i) {
                const Noeud &n = noeuds[i];
                // An entry is reached if it is at the top level or its parent's body ran, which an
                // earlier turn of this loop has settled.
                const bool atteinte = n.parent < 0 || corpsLance[std::size_t(n.parent)];
                if (n.entree->sorte == Entree::Sorte::Bloc) {
                    const bool premiereLigne = suivi.lignes[std::size_t(n.plage.premiere + 1)];
                    QCOMPARE(premiereLigne, atteinte);
                    // The condition is evaluated after the frame, with the input still in Lua's
                    // tables, and `not not` turns its value into a plain boolean. A `while` that
                    // is true does not get this far, as the hook would have stopped it.
                    if (premiereLigne
                        && console.valeur(QStringLiteral("not not (%1)").arg(n.entree->condition))
                            == QLatin1String("true")) {
                        corpsLance[i] = 1;
                        corpsLua.push_back(n.plage.position);
                    }
                } else if (n.entree->sorte != Entree::Sorte::Texte) {
                    // One entry may cover several lines, and reaching any of them is enough. Text
                    // entries are left out because a comment fires no line event.
                    for (int l = 0; l < n.plage.nombre; ++l)
                        entreeLancee[i] |= suivi.lignes[std::size_t(n.plage.premiere + l + 1)];
                    QCOMPARE(bool(entreeLancee[i]), atteinte);
                }
            }
            QCOMPARE(textePlaces(image.corpsJoues), textePlaces(corpsLua));
            corps += int(corpsLua.size());
            ++images_;
        }
        luaL_unref(lua, LUA_REGISTRYINDEX, programme);
    }
    qInfo("%d scripts, %d frames compared, %d loops stopped, %d bodies run, at most %ld "
          "instructions a frame",
        VORLUNE_ESSAIS, images_, arrets, corps, plusLongue);
    // Lua's legitimate frames stay far under the hook's limit, and the cases reach each
    // outcome often enough to mean something.
    QVERIFY2(plusLongue < limiteInstructions / 4, qPrintable(QString::number(plusLongue)));
    // With 3000 scripts this asks for more than 300 stopped loops and, below, more than 9000
    // compared frames.
    QVERIFY2(arrets > VORLUNE_ESSAIS / 10, qPrintable(QString::number(arrets)));
    QVERIFY2(images_ > VORLUNE_ESSAIS * 3, qPrintable(QString::number(images_)));
    QVERIFY2(corps > images_ / 2, qPrintable(QString::number(corps)));
}

VORLUNE_TEST_MAIN_SANS_GUI(TestEssai)
#include "tst_essai.moc"
