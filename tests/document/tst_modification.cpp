/*
 * Exercises the editing side of DocumentScript through its undo stack: entries go in, are changed
 * by their path, undone and redone, and the text, selection and stack index are compared after
 * each stage. A path lists positions from the outside in, so { 1, 0 } is the first entry in the
 * body of the second one. The index is the main witness, since it shows whether a change opened a
 * step, joined the last one or left none. A separate table feeds refusLua with texts that Lua 5.1
 * accepts or rejects and checks the line and message reported.
 */
#include "common/luaconsole.h"
#include "common/maisontest.h"
#include "document/documentscript.h"
#include "document/verificationlua.h"
#include "lua/codedessin.h"
#include "script/editionscript.h"
#include "script/textescript.h"

#include <QTest>
#include <QUndoStack>

#include <optional>

class TestModification : public QObject {
    Q_OBJECT

private slots:
    void modifierEtAnnuler();
    void sansChangement();
    void insererEtDupliquer();
    void refus_data();
    void refus();
};

namespace {

// Shapes built here differ only in their first coordinate, so x alone tells which version of an
// entry a comparison found.
Entree forme(int x)
{
    return entreeForme(TypeForme::RectanglePlein, 1, { x, 20, 30, 40 }, { 31, 0, 0 });
}

// The place is not given: insererEntrees works from the current selection, so the order of these
// calls shapes the script.
void ajouter(DocumentScript &document, const Entree &e)
{
    document.insererEntrees({ e });
}

} // namespace

// Changes joined until the run is closed are one step; undoing gives the bytes back.
void TestModification::modifierEtAnnuler()
{
    // Builds a shape at { 0 } and an if block at { 1 } holding one shape, so that both a nested
    // and a top-level path are tried.
    DocumentScript document;
    ajouter(document, forme(1));
    Entree bloc = entreeBloc(QStringLiteral("if"), QStringLiteral("Stylus.held"));
    bloc.corps.push_back(forme(2));
    ajouter(document, bloc);
    const QString debut = document.texte();
    const int index = document.pile()->index();

    // Six joined changes, x from 3 to 8, must add one step in total and leave the last value,
    // forme(8).
    for (int x = 3; x < 9; ++x)
        document.modifier({ 1, 0 }, forme(x), true);
    QCOMPARE(document.pile()->index(), index + 1);
    QCOMPARE(document.selection(), (Emplacement { 1, 0 }));
    QCOMPARE(document.script().entrees[1].corps[0], forme(8));
    // Closing the run makes the next change a new step even though it has the same path and also
    // asks to be joined.
    document.fermerModification();
    document.modifier({ 1, 0 }, forme(9), true);
    QCOMPARE(document.pile()->index(), index + 2);
    // Another entry starts a step of its own.
    document.modifier({ 0 }, forme(10), true);
    QCOMPARE(document.pile()->index(), index + 3);
    // Without joining, every change is one.
    document.modifier({ 0 }, forme(11));
    document.modifier({ 0 }, forme(12));
    QCOMPARE(document.pile()->index(), index + 5);
    const QString fin = document.texte();

    // The five steps are the joined run, forme(9), forme(10), forme(11) and forme(12); undoing
    // them all must give back the starting text.
    for (int i = 0; i < 5; ++i)
        document.pile()->undo();
    QCOMPARE(document.texte(), debut);
    while (document.pile()->canRedo())
        document.pile()->redo();
    QCOMPARE(document.texte(), fin);

    // Typed after undoing: its own step, not joined to the one undone.
    document.pile()->undo();
    document.modifier({ 0 }, forme(13), true);
    document.modifier({ 0 }, forme(14), true);
    document.pile()->undo();
    QCOMPARE(document.script().entrees[0], forme(11));

    // Undoing back to a run of typing ends it: what is typed then joins nothing undone to.
    document.modifier({ 0 }, forme(20), true);
    const int apresSaisie = document.pile()->index();
    document.ajouter(codeDessin(TypeForme::Ligne, 0, { 1, 2, 3, 4 }, { 31, 31, 31 }));
    // The entry added in between separates this change from the typing of forme(20). Two undos
    // then bring the stack back to that typing, where forme(22) must open a step instead of
    // merging into it.
    document.modifier({ 0 }, forme(21), true);
    document.pile()->undo();
    document.pile()->undo();
    QCOMPARE(document.pile()->index(), apresSaisie);
    document.modifier({ 0 }, forme(22), true);
    QCOMPARE(document.pile()->index(), apresSaisie + 1);
    document.pile()->undo();
    QCOMPARE(document.script().entrees[0], forme(20));
}

// Putting back the entry as it is, or typing a run back to where it started, leaves no step.
void TestModification::sansChangement()
{
    DocumentScript document;
    ajouter(document, forme(1));
    ajouter(document, forme(2));
    // Marks the present index as clean, so isClean further down proves that the stack came back to
    // this very point.
    document.pile()->setClean();
    const int index = document.pile()->index();
    document.modifier({ 0 }, forme(1));
    QCOMPARE(document.pile()->index(), index);
    // The run goes from 1 to 5 and back to 1: the first change makes a step, and the second must
    // remove it.
    document.modifier({ 0 }, forme(5), true);
    document.modifier({ 0 }, forme(1), true);
    QCOMPARE(document.pile()->index(), index);
    QVERIFY(document.pile()->isClean());
    // An entry that is not there.
    document.modifier({ 7 }, forme(3));
    document.modifier({ 0, 0 }, forme(3));
    QCOMPARE(document.pile()->index(), index);
}

void TestModification::insererEtDupliquer()
{
    DocumentScript document;
    ajouter(document, forme(1));
    ajouter(document, entreeBloc(QStringLiteral("while"), QStringLiteral("Stylus.held")));
    // The empty block added last is selected, so both shapes go into its body and the selection
    // ends on the second, { 1, 1 }.
    document.insererEntrees({ forme(2), forme(3) });
    QCOMPARE(document.selection(), (Emplacement { 1, 1 }));
    QCOMPARE(document.script().entrees[1].corps.size(), std::size_t(2));
    // Selecting the block itself makes the copy land beside it at { 2 }, body included, in one
    // undoable step.
    document.choisir({ 1 });
    document.dupliquer();
    QCOMPARE(document.selection(), (Emplacement { 2 }));
    QCOMPARE(document.script().entrees[2], document.script().entrees[1]);
    const int index = document.pile()->index();
    document.pile()->undo();
    QCOMPARE(document.script().entrees.size(), std::size_t(2));
    document.pile()->redo();
    QCOMPARE(document.pile()->index(), index);
    // The whole script still loads in Lua.
    LuaConsole lua;
    QString erreur;
    QVERIFY2(lua.compile(document.texte(), &erreur), qPrintable(erreur));
}

// A ligne of 0 marks a text that must be accepted.
void TestModification::refus_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("ligne");
    QTest::addColumn<QString>("message");

    QTest::newRow("call") << QStringLiteral("print(1)\nlocal a = 2\n") << 0 << QString();
    QTest::newRow("byte-order mark") << QStringLiteral("\uFEFFlocal a = 2\n") << 0 << QString();
    QTest::newRow("empty") << QString() << 0 << QString();
    QTest::newRow("line 3") << QStringLiteral("local a = 1\n\nlocal = 2\n") << 3
                            << QStringLiteral("'<name>' expected near '='");
    QTest::newRow("block left open")
        << QStringLiteral("if a then\nprint(1)\n") << 3
        << QStringLiteral("'end' expected (to close 'if' at line 1) near '<eof>'");
    // In Lua 5.1 a return must close its block, so the second one is read as the start of a
    // returned expression.
    QTest::newRow("two returns") << QStringLiteral("return\nreturn\n") << 2
                                 << QStringLiteral("unexpected symbol near 'return'");
    QTest::newRow("compiled chunk") << QStringLiteral(
        "\x1bLua") << 1 << QStringLiteral("un morceau de Lua compilé n'est pas un texte");
}

void TestModification::refus()
{
    QFETCH(QString, texte);
    QFETCH(int, ligne);
    QFETCH(QString, message);
    const std::optional<RefusLua> refus = refusLua(texte);
    // Once this passes, an empty result can only come from a row with ligne 0, which has nothing
    // more to compare.
    QCOMPARE(refus.has_value(), ligne != 0);
    if (!refus)
        return;
    QCOMPARE(refus->ligne, ligne);
    QCOMPARE(refus->message, message);
    QCOMPARE(texteRefusLua(*refus),
        QStringLiteral("Lua 5.1 refuse ce texte, ligne %1 : %2").arg(ligne).arg(message));
}

VORLUNE_TEST_MAIN_SANS_GUI(TestModification)
#include "tst_modification.moc"
