#include "app/principale.h"
#include "common/apercus.h"
#include "common/dialogues.h"
#include "common/luaconsole.h"
#include "common/panneaux.h"
#include "common/testmain.h"
#include "script/entree.h"
#include "script/textescript.h"
#include "widgets/apercu.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {

// A shape, a text entry, a shape: one line each.
Script scriptMele()
{
    Script s;
    s.entrees.push_back(
        entreeForme(TypeForme::RectanglePlein, 1, { 10, 20, 30, 40 }, { 31, 0, 0 }));
    s.entrees.push_back(entreeTexte(QStringLiteral("local n = 1\n")));
    s.entrees.push_back(entreeForme(TypeForme::Ligne, 0, { 5, 5, 50, 0 }, { 0, 31, 0 }));
    return s;
}

QString lignesDe(const Script &s, std::size_t i)
{
    Script seule;
    seule.entrees.push_back(s.entrees[i]);
    return texteScript(seule);
}

} // namespace

// The text entries: « Ajouter une ligne de Lua » and the lines' editor under the view, through
// the real buttons and keys.
class TestTextes : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void ajouter();
    void refus_data();
    void refus();
    void choisirEtModifier();

private:
    void coller(const QString &lua);
    [[nodiscard]] QString texte() const { return vue(*f)->toPlainText(); }
    [[nodiscard]] QPlainTextEdit *lignes() const
    {
        return champ<QPlainTextEdit>(*f, "lignesLuaGraphique");
    }
    [[nodiscard]] QPushButton *appliquer() const
    {
        return champ<QPushButton>(*f, "boutonAppliquerLuaGraphique");
    }
    void ecrire(const QString &lua);
    [[nodiscard]] static bool charge(const QString &lua)
    {
        LuaConsole console;
        QString erreur;
        const bool lu = console.compile(lua, &erreur);
        if (!lu)
            qWarning().noquote() << erreur;
        return lu;
    }

    Principale *f = nullptr;
};

void TestTextes::init()
{
    f = new Principale;
    QVERIFY(montrer(*f));
}

void TestTextes::cleanup()
{
    f->setWindowModified(false);
    delete f;
    f = nullptr;
}

void TestTextes::coller(const QString &lua)
{
    QGuiApplication::clipboard()->setText(lua);
    amenerDevant(*f, "Graphique");
    QTest::keyClick(apercuDe(*f, "apercuGraphique"), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(texte(), lua);
}

// Replaces the editor's lines as the keys do.
void TestTextes::ecrire(const QString &lua)
{
    QTest::keyClick(lignes(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(lignes(), Qt::Key_Delete);
    QTest::keyClicks(lignes(), lua);
}

// Added after the selected entry, as its own entry, one undo step; the script still loads.
void TestTextes::ajouter()
{
    const Script s = scriptMele();
    Script formes;
    formes.entrees = { s.entrees[0], s.entrees[2] };
    const QString avant = texteScript(formes);
    coller(avant);
    cliquerLigne(vue(*f), 0);
    QVERIFY(!lignes()->isVisible());
    cliquer(bouton(*f, "boutonAjouterLua"));
    QVERIFY(lignes()->isVisible());
    QVERIFY(appliquer()->isVisible());
    QVERIFY(lignes()->toPlainText().isEmpty());
    // A line break typed by the user, and none at the end: one is added.
    QTest::keyClicks(lignes(), QStringLiteral("local n = 1"));
    QVERIFY(dialoguesPendant([this]() { cliquer(appliquer()); }) == 0);
    const QString apres = lignesDe(s, 0) + QStringLiteral("local n = 1\n") + lignesDe(s, 2);
    QCOMPARE(texte(), apres);
    QVERIFY(charge(texte()));
    // The entry added is selected, its lines shown to edit; the line above says it draws nothing.
    QCOMPARE(ligneChoisie(vue(*f)), QStringLiteral("local n = 1"));
    QVERIFY(lignes()->isVisible());
    QCOMPARE(lignes()->toPlainText(), QStringLiteral("local n = 1\n"));
    QVERIFY(champ<QLabel>(*f, "ligneEditionGraphique")
                ->text()
                .contains(QStringLiteral("qui ne dessinent rien sur les écrans")));
    QTest::keyClick(vue(*f), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(texte(), avant);
    QTest::keyClick(vue(*f), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(texte(), apres);
}

void TestTextes::refus_data()
{
    QTest::addColumn<QString>("lua");
    QTest::addColumn<QString>("erreur");
    QTest::newRow("end alone") << QStringLiteral("end")
                               << QStringLiteral("Lua 5.1 refuse ce texte, ligne 2 : '<eof>' "
                                                 "expected near 'end'");
    QTest::newRow("assignment cut short")
        << QStringLiteral("local x =")
        << QStringLiteral("Lua 5.1 refuse ce texte, ligne 3 : unexpected symbol near 'local'");
    QTest::newRow("opens a block")
        << QStringLiteral("if true then")
        << QStringLiteral("Lua 5.1 refuse ce texte, ligne 5 : 'end' expected (to close 'if' at "
                          "line 2) near '<eof>'");
    QTest::newRow("compiled") << QStringLiteral("\x1bLuaQ")
                              << QStringLiteral("Lua 5.1 refuse ce texte, ligne 1 : un morceau "
                                                "de Lua compilé n'est pas un texte");
}

// Refused with the parser's message and its line in the whole script (the new lines go after
// the first, before the text entry), in the Error box; the script's bytes unchanged,
// nothing to undo.
void TestTextes::refus()
{
    QFETCH(QString, lua);
    QFETCH(QString, erreur);
    const Script s = scriptMele();
    const QString avant = texteScript(s);
    coller(avant);
    cliquerLigne(vue(*f), 0);
    cliquer(bouton(*f, "boutonAjouterLua"));
    // Pasted: no key types the compiled chunk's first byte.
    QGuiApplication::clipboard()->setText(lua);
    QTest::keyClick(lignes(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(lignes()->toPlainText(), lua);
    COMPARER_ERREUR(cliquerEtLireErreur(appliquer()), erreur);
    QCOMPARE(texte(), avant);
    // Editing the text entry into one that breaks the script is refused as well.
    cliquerLigne(vue(*f), 1);
    QCOMPARE(lignes()->toPlainText(), QStringLiteral("local n = 1\n"));
    ecrire(QStringLiteral("end"));
    COMPARER_ERREUR(cliquerEtLireErreur(appliquer()),
        QStringLiteral("Lua 5.1 refuse ce texte, ligne 2 : '<eof>' expected near 'end'"));
    QCOMPARE(texte(), avant);
    QTest::keyClick(vue(*f), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(texte(), QString());
}

// Selecting a text entry shows its lines, another entry hides them; applying changes exactly
// that entry, one undo step.
void TestTextes::choisirEtModifier()
{
    const Script s = scriptMele();
    const QString avant = texteScript(s);
    coller(avant);
    cliquerLigne(vue(*f), 0);
    QVERIFY(!lignes()->isVisible());
    cliquerLigne(vue(*f), 1);
    QVERIFY(lignes()->isVisible());
    QCOMPARE(lignes()->toPlainText(), QStringLiteral("local n = 1\n"));
    cliquerLigne(vue(*f), 2);
    QVERIFY(!lignes()->isVisible());
    cliquerLigne(vue(*f), 1);
    ecrire(QStringLiteral("local n = 2"));
    QTest::keyClick(lignes(), Qt::Key_Return);
    QTest::keyClicks(lignes(), QStringLiteral("n = n + 1"));
    QVERIFY(dialoguesPendant([this]() { cliquer(appliquer()); }) == 0);
    const QString apres
        = lignesDe(s, 0) + QStringLiteral("local n = 2\nn = n + 1\n") + lignesDe(s, 2);
    QCOMPARE(texte(), apres);
    QVERIFY(charge(texte()));
    QCOMPARE(ligneChoisie(vue(*f)), QStringLiteral("local n = 2"));
    // The other tab's editor shows the same lines.
    amenerDevant(*f, "Evenement");
    QCOMPARE(champ<QPlainTextEdit>(*f, "lignesLuaEvenement")->toPlainText(),
        QStringLiteral("local n = 2\nn = n + 1\n"));
    QTest::keyClick(vue(*f), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(texte(), avant);
    QCOMPARE(lignes()->toPlainText(), QStringLiteral("local n = 1\n"));
}

VORLUNE_TEST_MAIN(TestTextes)
#include "tst_textes.moc"
