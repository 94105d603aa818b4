/*
 * Checks the Lua snippet that the canvas form generates, and the messages it gives for unusable
 * names. One table serves two tests: codeCaneva() calls the generator directly, while formulaire()
 * fills the widgets of a shown Principale and presses the button. Either way the text is compared
 * exactly, then run in a LuaConsole whose recorded calls must match the row. The error table is
 * used the same way, first on verifierNomsCaneva(), then through the window. Rows hold names as
 * typed: the direct calls trim them, the form receives them raw and has to trim them itself.
 */
#include "app/principale.h"
#include "common/dialogues.h"
#include "common/erreurs.h"
#include "common/luaconsole.h"
#include "common/testmain.h"
#include "lua/codecaneva.h"
#include "lua/codecouleur.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// join() puts a newline between items only, so the last one is added by hand: { "a", "b" } gives
// "a\nb\n". The generated snippets end with a newline too, and the comparison is exact.
QString lignes(const QStringList &texte)
{
    return texte.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The canvas form of a shown window, filled in through its widgets.
struct FormeCaneva {
    // findChild() gives null when no child has both that object name and that class, so a renamed
    // or retyped widget does not fail here. Call complete() before using a pointer.
    explicit FormeCaneva(Principale &fenetre)
        : nom(fenetre.findChild<QLineEdit *>(QStringLiteral("nomCaneva")))
        , objet(fenetre.findChild<QLineEdit *>(QStringLiteral("nomObjetCaneva")))
        , type(fenetre.findChild<QComboBox *>(QStringLiteral("typeCaneva")))
        , ecran(fenetre.findChild<QComboBox *>(QStringLiteral("ecranCaneva")))
        , x(fenetre.findChild<QSpinBox *>(QStringLiteral("xCaneva")))
        , y(fenetre.findChild<QSpinBox *>(QStringLiteral("yCaneva")))
        , largeur(fenetre.findChild<QSpinBox *>(QStringLiteral("largeurCaneva")))
        , hauteur(fenetre.findChild<QSpinBox *>(QStringLiteral("hauteurCaneva")))
        , couleur(fenetre.findChild<QPushButton *>(QStringLiteral("boutonCouleurCaneva")))
        , generer(fenetre.findChild<QPushButton *>(QStringLiteral("boutonGenererCaneva")))
    {
    }

    // Tells a missing widget apart from a wrong result: the tests stop here instead of
    // dereferencing null.
    [[nodiscard]] bool complete() const
    {
        return nom && objet && type && ecran && x && y && largeur && hauteur && couleur && generer;
    }

    // The pointers are borrowed: the widgets belong to the window, so a FormeCaneva must not
    // outlive it. The tests declare the window first, which destroys it last.
    QLineEdit *nom;
    QLineEdit *objet;
    QComboBox *type;
    QComboBox *ecran;
    QSpinBox *x;
    QSpinBox *y;
    QSpinBox *largeur;
    QSpinBox *hauteur;
    QPushButton *couleur;
    QPushButton *generer;
};

// One row of the canvas table.
struct CasCaneva {
    // casDuJeu() fills this struct by position. Several neighbours share a type, so swapping two
    // fields here without swapping them there still compiles and mixes up the values.
    QString nom;
    QString objet;
    // Index in the form's list: 0 gives newLine, 1 newRect, 2 newFillRect.
    int type;
    // Index in the form's list: 0 gives SCREEN_UP, 1 SCREEN_DOWN.
    int ecran;
    int x;
    int y;
    // A size, not a corner. The snippet holds the sum: x 10 and width 100 become 110.
    int largeur;
    int hauteur;
    QColor couleur;
    // Lua run before the snippet in the same console, for what the names need to exist already.
    QString prealable;
    QString code;
    // The calls as the console writes them: the canvas appears as caneva1 whatever its Lua
    // variable is called, and the added object appears by its values.
    QStringList appels;
};

// Collects the current row for both tests that share the table. QFETCH finds a column by the
// variable's name and type, so a rename must be made here and in codeCaneva_data() together, and
// this can run only inside a test that has these columns.
CasCaneva casDuJeu()
{
    QFETCH(QString, nom);
    QFETCH(QString, objet);
    QFETCH(int, type);
    QFETCH(int, ecran);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, largeur);
    QFETCH(int, hauteur);
    QFETCH(QColor, couleur);
    QFETCH(QString, prealable);
    QFETCH(QString, code);
    QFETCH(QStringList, appels);
    return { nom, objet, type, ecran, x, y, largeur, hauteur, couleur, prealable, code, appels };
}

// Runs what the script had before, then the snippet, and compares the calls it made.
QString verifierDansLua(const QString &prealable, const QString &texte, const QStringList &appels)
{
    // A new console for each check, so a global left by one row cannot help the next one pass.
    LuaConsole lua;
    QString erreur;
    // Both scripts go through one console, so the snippet sees the globals that prealable made. If
    // the first fails the second is not run, and the Lua error becomes the result.
    if (!lua.execute(prealable, &erreur) || !lua.execute(texte, &erreur))
        return erreur;
    return ecart("calls", lua.appels(), appels);
}

} // namespace

// Qt Test runs a slot named X_data first to fill the table, then X once per row. The names must
// stay paired, or X runs without its rows.
class TestFormeCaneva : public QObject {
    Q_OBJECT

private slots:
    void codeCaneva_data();
    void codeCaneva();
    void formulaire_data();
    void formulaire();
    void erreur_data();
    void erreur();
};

// Each row streams its values in the order of the columns declared here: the form's inputs, the
// Lua to run before, the exact snippet, then the recorded calls. A plain string literal is stored
// as a QString, which is why the text columns accept it.
void TestFormeCaneva::codeCaneva_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("objet");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("ecran");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("largeur");
    QTest::addColumn<int>("hauteur");
    QTest::addColumn<QColor>("couleur"); // invalid: never chosen
    QTest::addColumn<QString>("prealable");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("appels");

    // The far corner is 10 + 100 = 110 and 20 + 40 = 60, and blue 255 becomes 31. Six lines give
    // five calls, since "fond = nil" calls nothing, and Color.new shows up only as an argument.
    // The semicolon after Canvas.add belongs to the expected text.
    QTest::newRow("worked example, filled rectangle on the upper screen")
        << "fond"
        << "cadre" << 2 << 0 << 10 << 20 << 100 << 40 << QColor(0, 0, 255) << QString()
        << lignes({ "fond = Canvas.new()",
               "cadre = Canvas.newFillRect(10, 20, 110, 60, Color.new(0, 0, 31))",
               "Canvas.add(fond, cadre);", "Canvas.draw(SCREEN_UP, fond, 0, 0)",
               "Canvas.destroy(fond)", "fond = nil" })
        << QStringList { "Canvas.new()", "Canvas.newFillRect(10, 20, 110, 60, Color.new(0, 0, 31))",
               "Canvas.add(caneva1, FillRect(10, 20, 110, 60, Color.new(0, 0, 31)))",
               "Canvas.draw(SCREEN_UP, caneva1, 0, 0)", "Canvas.destroy(caneva1)" };
    QTest::newRow("worked example as a line on the lower screen")
        << "fond"
        << "cadre" << 0 << 1 << 10 << 20 << 100 << 40 << QColor(0, 0, 255) << QString()
        << lignes({ "fond = Canvas.new()",
               "cadre = Canvas.newLine(10, 20, 110, 60, Color.new(0, 0, 31))",
               "Canvas.add(fond, cadre);", "Canvas.draw(SCREEN_DOWN, fond, 0, 0)",
               "Canvas.destroy(fond)", "fond = nil" })
        << QStringList { "Canvas.new()", "Canvas.newLine(10, 20, 110, 60, Color.new(0, 0, 31))",
               "Canvas.add(caneva1, Line(10, 20, 110, 60, Color.new(0, 0, 31)))",
               "Canvas.draw(SCREEN_DOWN, caneva1, 0, 0)", "Canvas.destroy(caneva1)" };
    // Green 128 becomes 16 on the 0 to 31 scale, and the corner is 3 + 5 = 8 and 4 + 6 = 10.
    QTest::newRow("empty rectangle in orange")
        << "c"
        << "o" << 1 << 0 << 3 << 4 << 5 << 6 << QColor(255, 128, 0) << QString()
        << lignes({ "c = Canvas.new()", "o = Canvas.newRect(3, 4, 8, 10, Color.new(31, 16, 0))",
               "Canvas.add(c, o);", "Canvas.draw(SCREEN_UP, c, 0, 0)", "Canvas.destroy(c)",
               "c = nil" })
        << QStringList { "Canvas.new()", "Canvas.newRect(3, 4, 8, 10, Color.new(31, 16, 0))",
               "Canvas.add(caneva1, Rect(3, 4, 8, 10, Color.new(31, 16, 0)))",
               "Canvas.draw(SCREEN_UP, caneva1, 0, 0)", "Canvas.destroy(caneva1)" };
    QTest::newRow("colour never chosen")
        << "fond"
        << "cadre" << 2 << 0 << 10 << 20 << 100 << 40 << QColor() << QString()
        << lignes({ "fond = Canvas.new()",
               "cadre = Canvas.newFillRect(10, 20, 110, 60, Color.new(0, 0, 0))",
               "Canvas.add(fond, cadre);", "Canvas.draw(SCREEN_UP, fond, 0, 0)",
               "Canvas.destroy(fond)", "fond = nil" })
        << QStringList { "Canvas.new()", "Canvas.newFillRect(10, 20, 110, 60, Color.new(0, 0, 0))",
               "Canvas.add(caneva1, FillRect(10, 20, 110, 60, Color.new(0, 0, 0)))",
               "Canvas.draw(SCREEN_UP, caneva1, 0, 0)", "Canvas.destroy(caneva1)" };
    // 256 + 256 = 512 and 192 + 192 = 384 go into the snippet as they are, although each box stops
    // at 256 or 192.
    QTest::newRow("every spin box at its maximum, far corner not clamped")
        << "fond"
        << "cadre" << 1 << 1 << 256 << 192 << 256 << 192 << QColor(Qt::white) << QString()
        << lignes({ "fond = Canvas.new()",
               "cadre = Canvas.newRect(256, 192, 512, 384, Color.new(31, 31, 31))",
               "Canvas.add(fond, cadre);", "Canvas.draw(SCREEN_DOWN, fond, 0, 0)",
               "Canvas.destroy(fond)", "fond = nil" })
        << QStringList { "Canvas.new()",
               "Canvas.newRect(256, 192, 512, 384, Color.new(31, 31, 31))",
               "Canvas.add(caneva1, Rect(256, 192, 512, 384, Color.new(31, 31, 31)))",
               "Canvas.draw(SCREEN_DOWN, caneva1, 0, 0)", "Canvas.destroy(caneva1)" };
    // With no width or height both corners coincide, and the line is still generated rather than
    // refused.
    QTest::newRow("zero-size line at (5, 7)")
        << "fond"
        << "trait" << 0 << 0 << 5 << 7 << 0 << 0 << QColor() << QString()
        << lignes({ "fond = Canvas.new()", "trait = Canvas.newLine(5, 7, 5, 7, Color.new(0, 0, 0))",
               "Canvas.add(fond, trait);", "Canvas.draw(SCREEN_UP, fond, 0, 0)",
               "Canvas.destroy(fond)", "fond = nil" })
        << QStringList { "Canvas.new()", "Canvas.newLine(5, 7, 5, 7, Color.new(0, 0, 0))",
               "Canvas.add(caneva1, Line(5, 7, 5, 7, Color.new(0, 0, 0)))",
               "Canvas.draw(SCREEN_UP, caneva1, 0, 0)", "Canvas.destroy(caneva1)" };
    QTest::newRow("names trimmed of surrounding blanks")
        << "  fond\t"
        << " cadre  " << 2 << 0 << 10 << 20 << 100 << 40 << QColor(0, 0, 255) << QString()
        << lignes({ "fond = Canvas.new()",
               "cadre = Canvas.newFillRect(10, 20, 110, 60, Color.new(0, 0, 31))",
               "Canvas.add(fond, cadre);", "Canvas.draw(SCREEN_UP, fond, 0, 0)",
               "Canvas.destroy(fond)", "fond = nil" })
        << QStringList { "Canvas.new()", "Canvas.newFillRect(10, 20, 110, 60, Color.new(0, 0, 31))",
               "Canvas.add(caneva1, FillRect(10, 20, 110, 60, Color.new(0, 0, 31)))",
               "Canvas.draw(SCREEN_UP, caneva1, 0, 0)", "Canvas.destroy(caneva1)" };
    // Without "jeu = {}" the first assignment would index a nil global and Lua would stop. The
    // snippet clears jeu.fond at the end but leaves the table jeu in place.
    QTest::newRow("dotted names in a table")
        << "jeu.fond"
        << "jeu.cadre" << 0 << 1 << 1 << 2 << 3 << 4 << QColor(8, 16, 24) << "jeu = {}"
        << lignes({ "jeu.fond = Canvas.new()",
               "jeu.cadre = Canvas.newLine(1, 2, 4, 6, Color.new(1, 2, 3))",
               "Canvas.add(jeu.fond, jeu.cadre);", "Canvas.draw(SCREEN_DOWN, jeu.fond, 0, 0)",
               "Canvas.destroy(jeu.fond)", "jeu.fond = nil" })
        << QStringList { "Canvas.new()", "Canvas.newLine(1, 2, 4, 6, Color.new(1, 2, 3))",
               "Canvas.add(caneva1, Line(1, 2, 4, 6, Color.new(1, 2, 3)))",
               "Canvas.draw(SCREEN_DOWN, caneva1, 0, 0)", "Canvas.destroy(caneva1)" };
    // The colour sits at the edges of the conversion: 7 gives 0, 248 gives 31 and 247 gives 30, as
    // dividing by 8 and dropping the remainder does. Rounding 7 * 31 / 255 would give 1 instead.
    QTest::newRow("underscores and digits in names")
        << "_fond2"
        << "cadre_1" << 2 << 0 << 0 << 0 << 256 << 192 << QColor(7, 248, 247) << QString()
        << lignes({ "_fond2 = Canvas.new()",
               "cadre_1 = Canvas.newFillRect(0, 0, 256, 192, Color.new(0, 31, 30))",
               "Canvas.add(_fond2, cadre_1);", "Canvas.draw(SCREEN_UP, _fond2, 0, 0)",
               "Canvas.destroy(_fond2)", "_fond2 = nil" })
        << QStringList { "Canvas.new()", "Canvas.newFillRect(0, 0, 256, 192, Color.new(0, 31, 30))",
               "Canvas.add(caneva1, FillRect(0, 0, 256, 192, Color.new(0, 31, 30)))",
               "Canvas.draw(SCREEN_UP, caneva1, 0, 0)", "Canvas.destroy(caneva1)" };
}

void TestFormeCaneva::codeCaneva()
{
    const CasCaneva cas = casDuJeu();

    // An invalid QColor stands for a colour never chosen. It becomes a default CouleurLua, which
    // the rows expect as Color.new(0, 0, 0).
    const CouleurLua triple = cas.couleur.isValid()
        ? couleurLuaDe8Bits(cas.couleur.red(), cas.couleur.green(), cas.couleur.blue())
        : CouleurLua {};
    // An empty message means that the names are usable; the table must hold only such names, since
    // refused ones belong in erreur_data().
    QCOMPARE(verifierNomsCaneva(cas.nom.trimmed(), cas.objet.trimmed()), QString());
    // The leading :: is required: inside the class, codeCaneva alone means this slot, which hides
    // the free function.
    const QString texte = ::codeCaneva(cas.nom.trimmed(), cas.objet.trimmed(),
        typeFormeAIndex(cas.type), cas.ecran, { cas.x, cas.y, cas.largeur, cas.hauteur }, triple);
    QCOMPARE(texte, cas.code);

    VERIFIER_SANS_ECART(verifierDansLua(cas.prealable, texte, cas.appels));
}

// Qt Test keeps a separate table for each test function, so the columns and rows have to be added
// again. Calling the other slot holds both tests to the same expectations.
void TestFormeCaneva::formulaire_data()
{
    codeCaneva_data();
}

void TestFormeCaneva::formulaire()
{
    const CasCaneva cas = casDuJeu();

    Principale fenetre;
    fenetre.show();
    // The window must really be on screen before the buttons are clicked.
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    const FormeCaneva f(fenetre);
    QVERIFY(f.complete());
    // The name goes in untrimmed, so the "names trimmed" row passes only if the form strips the
    // blanks itself.
    f.nom->setText(cas.nom);
    f.objet->setText(cas.objet);
    f.type->setCurrentIndex(cas.type);
    f.ecran->setCurrentIndex(cas.ecran);
    // setValue() clamps to the box's range without complaint. The row with 256 and 192 therefore
    // also proves that the boxes accept those values.
    f.x->setValue(cas.x);
    f.y->setValue(cas.y);
    f.largeur->setValue(cas.largeur);
    f.hauteur->setValue(cas.hauteur);
    // For an invalid colour the button is left alone, so the snippet shows the form's starting
    // colour, expected as black.
    if (cas.couleur.isValid())
        cliquerEtChoisirCouleur(f.couleur, cas.couleur);
    // Taken after filling and before the click, so that a later difference can come only from
    // generating.
    const QStringList avant = etatChamps(&fenetre);

    const CodeLu lu = cliquerEtLireCode(f.generer);
    // Compared first, so that an unexpected error message is reported by its own text rather than
    // as a missing snippet.
    QCOMPARE(lu.erreur, QString());
    QCOMPARE(lu.visionneuses, 1);
    QCOMPARE(lu.texte, cas.code);
    QCOMPARE(etatChamps(&fenetre), avant);
    // Trimming is for the snippet alone: the field must still show "  fond\t" with its blanks.
    QCOMPARE(f.nom->text(), cas.nom);

    VERIFIER_SANS_ECART(verifierDansLua(cas.prealable, lu.texte, cas.appels));
}

// The rows fix which message wins when several apply. A missing name comes before anything else,
// then the canvas name is judged, then the object name, and last the relation between the two.
void TestFormeCaneva::erreur_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("objet");
    QTest::addColumn<QString>("message");

    QTest::newRow("both names empty") << ""
                                      << "" << erreurNomsCanevaManquants();
    QTest::newRow("canvas name empty") << ""
                                       << "cadre" << erreurNomsCanevaManquants();
    QTest::newRow("object name empty") << "fond"
                                       << "" << erreurNomsCanevaManquants();
    // A blank name counts as missing, because it is empty once trimmed.
    QTest::newRow("canvas name of one blank") << " "
                                              << "o" << erreurNomsCanevaManquants();
    QTest::newRow("canvas name of tabs and blanks") << "\t  \t"
                                                    << "cadre" << erreurNomsCanevaManquants();
    QTest::newRow("object name of blanks") << "fond"
                                           << "   " << erreurNomsCanevaManquants();
    QTest::newRow("invalid canvas name, object name missing") << "mon canvas"
                                                              << "" << erreurNomsCanevaManquants();
    QTest::newRow("canvas name missing, invalid object name")
        << " "
        << "1cadre" << erreurNomsCanevaManquants();
    QTest::newRow("canvas name with an inner blank")
        << "mon canvas"
        << "cadre" << erreurNomInvalide(QStringLiteral("mon canvas"));
    // The message quotes the trimmed name, not what was typed; the blank inside it stays.
    QTest::newRow("invalid canvas name quoted trimmed")
        << "  mon canvas \t"
        << "cadre" << erreurNomInvalide(QStringLiteral("mon canvas"));
    QTest::newRow("both invalid, canvas name reported")
        << "1fond"
        << "2cadre" << erreurNomInvalide(QStringLiteral("1fond"));
    QTest::newRow("object name with a leading digit")
        << "fond"
        << " 2cadre " << erreurNomInvalide(QStringLiteral("2cadre"));
    QTest::newRow("object name a reserved word") << "fond"
                                                 << "end" << erreurNomInvalide("end");
    QTest::newRow("canvas name goto") << "goto"
                                      << "cadre" << erreurNomInvalide("goto");
    // The dot separates parts, and the part after it is empty here. "a..b" fails the same way in
    // its middle.
    QTest::newRow("canvas name with a trailing dot") << "fond."
                                                     << "cadre" << erreurNomInvalide("fond.");
    QTest::newRow("object name with an empty part") << "fond"
                                                    << "a..b" << erreurNomInvalide("a..b");
    QTest::newRow("canvas name with an accent") << "café"
                                                << "cadre" << erreurNomInvalide("café");
    // In Lua this would read as mon minus cadre, which cannot be assigned to.
    QTest::newRow("object name with a hyphen") << "fond"
                                               << "mon-cadre" << erreurNomInvalide("mon-cadre");
    // A snippet starting with "Canvas = Canvas.new()" would replace the very table that its next
    // lines call.
    QTest::newRow("canvas named like the console's Canvas")
        << "Canvas"
        << "cadre" << erreurNomConsole(QStringLiteral("Canvas"));
    QTest::newRow("object named like the console's Color")
        << "fond"
        << "Color" << erreurNomConsole(QStringLiteral("Color"));
    // A dotted name is refused for its first part, as the console owns Keys; jeu.cadre in the
    // other table is accepted.
    QTest::newRow("object stored in the console's Keys")
        << "fond"
        << "Keys.cadre" << erreurNomConsole(QStringLiteral("Keys.cadre"));
    // The canvas name goes through all its checks before the object name is looked at, so "screen"
    // is reported although "1cadre" is not even a valid name.
    QTest::newRow("console name reported after an invalid object name")
        << "screen"
        << "1cadre" << erreurNomConsole(QStringLiteral("screen"));
    QTest::newRow("object name that looks like markup")
        << "fond"
        << "<b>cadre</b>" << erreurNomInvalide(QStringLiteral("<b>cadre</b>"));
    // Equal once trimmed. The object's assignment would overwrite the canvas before Canvas.add
    // could use it.
    QTest::newRow("object named like the canvas")
        << "fond"
        << " fond " << erreurVariablesLiees(QStringLiteral("fond"), QStringLiteral("fond"));
    QTest::newRow("object stored inside the canvas")
        << "fond"
        << "fond.cadre"
        << erreurVariablesLiees(QStringLiteral("fond"), QStringLiteral("fond.cadre"));
    // In Lua _G.fond and fond are the same global, so comparing the two texts would not be enough.
    QTest::newRow("object named like the canvas through _G")
        << "fond"
        << "_G.fond" << erreurVariablesLiees(QStringLiteral("fond"), QStringLiteral("_G.fond"));
    // _G holds itself, so any number of leading _G parts changes nothing. The message still quotes
    // the names as typed.
    QTest::newRow("object stored inside the canvas, reached through _G")
        << "_G._G.fond"
        << "fond.cadre"
        << erreurVariablesLiees(QStringLiteral("_G._G.fond"), QStringLiteral("fond.cadre"));
    // The reverse case: assigning jeu would replace the table that holds the canvas, and jeu.fond
    // would be lost.
    QTest::newRow("canvas stored inside the object")
        << "jeu.fond"
        << "jeu" << erreurVariablesLiees(QStringLiteral("jeu.fond"), QStringLiteral("jeu"));
}

void TestFormeCaneva::erreur()
{
    QFETCH(QString, nom);
    QFETCH(QString, objet);
    QFETCH(QString, message);

    QCOMPARE(verifierNomsCaneva(nom.trimmed(), objet.trimmed()), message);

    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    const FormeCaneva f(fenetre);
    QVERIFY(f.complete());
    f.nom->setText(nom);
    f.objet->setText(objet);
    // These values differ from the starting ones, so a form that reset itself after the error
    // would be noticed.
    f.type->setCurrentIndex(2);
    f.ecran->setCurrentIndex(1);
    f.x->setValue(3);
    f.y->setValue(4);
    f.largeur->setValue(5);
    f.hauteur->setValue(6);
    cliquerEtChoisirCouleur(f.couleur, QColor(255, 128, 0));
    const QStringList avant = etatChamps(&fenetre);

    // A typed name that looks like markup is shown as typed: the box shows plain text.
    COMPARER_ERREUR(cliquerEtLireErreur(f.generer), message);
    // A refused name must not change the fields, so the user can correct it in place.
    QCOMPARE(etatChamps(&fenetre), avant);

    // The form is as it was: with usable names the same values make a snippet.
    f.nom->setText(QStringLiteral("c"));
    // Nothing but the names is set again. 3 + 5 = 8, 4 + 6 = 10 and the orange 31, 16, 0 therefore
    // come from what was entered before the error.
    f.objet->setText(QStringLiteral("o"));
    QCOMPARE(cliquerEtLireCode(f.generer).texte,
        lignes({ "c = Canvas.new()", "o = Canvas.newFillRect(3, 4, 8, 10, Color.new(31, 16, 0))",
            "Canvas.add(c, o);", "Canvas.draw(SCREEN_DOWN, c, 0, 0)", "Canvas.destroy(c)",
            "c = nil" }));
}

// The class with Q_OBJECT is defined in this .cpp, so the generated .moc has to be included after
// it, or the link fails.
VORLUNE_TEST_MAIN(TestFormeCaneva)
#include "tst_formecaneva.moc"
