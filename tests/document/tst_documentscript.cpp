/*
 * Plays editing sessions on a DocumentScript and checks, after each step, its undo stack, file,
 * modified state, window title and text. session_data holds the sessions as lists of Pas, and
 * session runs one list on a new document in its own temporary folder, turning the first word of
 * each action into a call. The steps of a list depend on each other, since the stack and the saved
 * files carry over from one to the next. titres tests the title function by itself, without a
 * document.
 */
#include "common/maisontest.h"
#include "document/documentscript.h"
#include "document/fichierscript.h"
#include "script/lecturescript.h"
#include "script/textescript.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

namespace {

// One step of a session and everything that can be seen of the document after it.
struct Pas {
    // A verb, then its arguments, separated by single spaces; a file name in a session therefore
    // cannot hold a space.
    QString action;
    // Commands on the stack, those undone but still there to redo included; index counts only the
    // ones applied. After two adds and one undo they are 2 and 1.
    int nombre = 0;
    int index = 0;
    bool propre = true;
    // A name inside the test's folder, or empty while the document has no file.
    QString fichier;
    // In the sessions below this is the opposite of propre, but the two are checked apart: one
    // comes from the document, the other from the stack.
    bool modifie = false;
    QString titre;
};

using Session = QList<Pas>;

// Qt shows [*] as the modified mark or hides it according to the window's state, so the expected
// text is the same before and after a save. The name is read as UTF-8 for the accented one in
// titres_data.
QString titre(const char *fichier)
{
    return QString::fromUtf8(fichier) + QStringLiteral("[*] — Vorlune");
}

// Title of a script with content but no file; with neither, it is the bare "Vorlune".
const QString nouveau = QStringLiteral("Nouveau script[*] — Vorlune");

// Reads the file back from disk rather than asking the document, and counts top-level entries. A
// file that cannot be read gives -1, which cannot be taken for an empty script's 0.
int entreesDans(const QString &chemin)
{
    const LectureFichier lu = lireFichierScript(chemin);
    return lu.erreur.isEmpty() ? int(lireScript(lu.texte).entrees.size()) : -1;
}

} // namespace

// Lets QTest carry a Session as a column's value. The macro has to stand outside any namespace and
// before the first use of the type in addColumn.
Q_DECLARE_METATYPE(Session)

class TestDocumentScript : public QObject {
    Q_OBJECT

private slots:
    void session_data();
    void session();
    void titres_data();
    void titres();
};

// Actions: "ajouter", "annuler", "retablir", "enregistrer" (to the document's file),
// "sous NOM" (save as), "ouvrir NOM", "echec" (a save into a folder that does not exist),
// "dossier TEXTE" (the console folder typed so far), "contient NOM N" (the file holds N
// entries; the document is only looked at).
void TestDocumentScript::session_data()
{
    QTest::addColumn<Session>("session");

    // First step of most sessions: one add on a new document, so one command, applied, not saved
    // and without a file.
    const Pas ajoute1 { QStringLiteral("ajouter"), 1, 1, false, {}, true, nouveau };
    // The save marks index 1 as clean. Going to 2 or to 0 leaves it and coming back finds it
    // again, while the file stays a.lua throughout, even at index 0, a state from before the save.
    QTest::newRow("undo and redo back to the save keep its file") << Session {
        ajoute1,
        { QStringLiteral("sous a.lua"), 1, 1, true, QStringLiteral("a.lua"), false,
            titre("a.lua") },
        { QStringLiteral("ajouter"), 2, 2, false, QStringLiteral("a.lua"), true, titre("a.lua") },
        { QStringLiteral("annuler"), 2, 1, true, QStringLiteral("a.lua"), false, titre("a.lua") },
        { QStringLiteral("annuler"), 2, 0, false, QStringLiteral("a.lua"), true, titre("a.lua") },
        { QStringLiteral("retablir"), 2, 1, true, QStringLiteral("a.lua"), false, titre("a.lua") },
        { QStringLiteral("retablir"), 2, 2, false, QStringLiteral("a.lua"), true, titre("a.lua") },
    };
    // Index 1 was once saved as a.lua, but saving b.lua at index 2 moves both the file and the
    // clean mark. Undoing to 1 is therefore a modified b.lua, and the plain save writes its one
    // entry there. The later save to a.lua must leave b.lua with that one entry.
    QTest::newRow("a save after undoing across a save as writes the file saved as") << Session {
        ajoute1,
        { QStringLiteral("sous a.lua"), 1, 1, true, QStringLiteral("a.lua"), false,
            titre("a.lua") },
        { QStringLiteral("ajouter"), 2, 2, false, QStringLiteral("a.lua"), true, titre("a.lua") },
        { QStringLiteral("sous b.lua"), 2, 2, true, QStringLiteral("b.lua"), false,
            titre("b.lua") },
        { QStringLiteral("annuler"), 2, 1, false, QStringLiteral("b.lua"), true, titre("b.lua") },
        { QStringLiteral("enregistrer"), 2, 1, true, QStringLiteral("b.lua"), false,
            titre("b.lua") },
        { QStringLiteral("contient b.lua 1"), 2, 1, true, QStringLiteral("b.lua"), false,
            titre("b.lua") },
        { QStringLiteral("retablir"), 2, 2, false, QStringLiteral("b.lua"), true, titre("b.lua") },
        { QStringLiteral("sous a.lua"), 2, 2, true, QStringLiteral("a.lua"), false,
            titre("a.lua") },
        { QStringLiteral("contient b.lua 1"), 2, 2, true, QStringLiteral("a.lua"), false,
            titre("a.lua") },
    };
    // Saving after an undo moves the clean mark back to index 0 without dropping the command that
    // can be redone. Index 1, clean before, is now modified, also when reached again by undoing
    // the second add.
    QTest::newRow("saving again where the stack stands") << Session {
        ajoute1,
        { QStringLiteral("sous a.lua"), 1, 1, true, QStringLiteral("a.lua"), false,
            titre("a.lua") },
        { QStringLiteral("annuler"), 1, 0, false, QStringLiteral("a.lua"), true, titre("a.lua") },
        { QStringLiteral("enregistrer"), 1, 0, true, QStringLiteral("a.lua"), false,
            titre("a.lua") },
        { QStringLiteral("retablir"), 1, 1, false, QStringLiteral("a.lua"), true, titre("a.lua") },
        { QStringLiteral("ajouter"), 2, 2, false, QStringLiteral("a.lua"), true, titre("a.lua") },
        { QStringLiteral("annuler"), 2, 1, false, QStringLiteral("a.lua"), true, titre("a.lua") },
        { QStringLiteral("annuler"), 2, 0, true, QStringLiteral("a.lua"), false, titre("a.lua") },
    };
    // Opening empties the stack, hence 0 and 0, and the undo that follows does nothing and cannot
    // bring back b.lua. Opening a file that does not exist must leave the document as it was,
    // including the undone command still counted in 1, 0.
    QTest::newRow("opening starts a history of its own") << Session {
        ajoute1,
        { QStringLiteral("sous a.lua"), 1, 1, true, QStringLiteral("a.lua"), false,
            titre("a.lua") },
        { QStringLiteral("ajouter"), 2, 2, false, QStringLiteral("a.lua"), true, titre("a.lua") },
        { QStringLiteral("sous b.lua"), 2, 2, true, QStringLiteral("b.lua"), false,
            titre("b.lua") },
        { QStringLiteral("ajouter"), 3, 3, false, QStringLiteral("b.lua"), true, titre("b.lua") },
        { QStringLiteral("ouvrir a.lua"), 0, 0, true, QStringLiteral("a.lua"), false,
            titre("a.lua") },
        { QStringLiteral("annuler"), 0, 0, true, QStringLiteral("a.lua"), false, titre("a.lua") },
        { QStringLiteral("ajouter"), 1, 1, false, QStringLiteral("a.lua"), true, titre("a.lua") },
        { QStringLiteral("annuler"), 1, 0, true, QStringLiteral("a.lua"), false, titre("a.lua") },
        { QStringLiteral("ouvrir absent.lua"), 1, 0, true, QStringLiteral("a.lua"), false,
            titre("a.lua") },
    };
    // The failure is tried without a file, with changes waiting, and on a clean state with a
    // command left to redo. In none of them may the count, the index, the clean mark or the file
    // move.
    QTest::newRow("a failed save changes nothing") << Session {
        ajoute1,
        { QStringLiteral("echec"), 1, 1, false, {}, true, nouveau },
        { QStringLiteral("sous a.lua"), 1, 1, true, QStringLiteral("a.lua"), false,
            titre("a.lua") },
        { QStringLiteral("ajouter"), 2, 2, false, QStringLiteral("a.lua"), true, titre("a.lua") },
        { QStringLiteral("echec"), 2, 2, false, QStringLiteral("a.lua"), true, titre("a.lua") },
        { QStringLiteral("annuler"), 2, 1, true, QStringLiteral("a.lua"), false, titre("a.lua") },
        { QStringLiteral("echec"), 2, 1, true, QStringLiteral("a.lua"), false, titre("a.lua") },
    };
    // Index 0 is clean while there is no file, as an empty new script has nothing to lose. Once
    // a.lua holds the entry, the same index 0 differs from the file and counts as modified.
    QTest::newRow("a new script is modified while it has entries") << Session {
        ajoute1,
        { QStringLiteral("annuler"), 1, 0, true, {}, false, QStringLiteral("Vorlune") },
        { QStringLiteral("retablir"), 1, 1, false, {}, true, nouveau },
        { QStringLiteral("sous a.lua"), 1, 1, true, QStringLiteral("a.lua"), false,
            titre("a.lua") },
        { QStringLiteral("annuler"), 1, 0, false, QStringLiteral("a.lua"), true, titre("a.lua") },
    };
    // The folder is a command on the stack like an add. Erasing it removes that command, giving 0
    // and 0, rather than leaving it undone or adding a second one.
    QTest::newRow("a new script is modified while it holds a console folder") << Session {
        { QStringLiteral("dossier s"), 1, 1, false, {}, true, nouveau },
        { QStringLiteral("dossier"), 0, 0, true, {}, false, QStringLiteral("Vorlune") },
        { QStringLiteral("dossier sd"), 1, 1, false, {}, true, nouveau },
        { QStringLiteral("sous a.lua"), 1, 1, true, QStringLiteral("a.lua"), false,
            titre("a.lua") },
    };
    // Typing "s", "sd", then "s" again stays one command, so the count holds at 2. Erasing the
    // folder drops it and lands on index 1, the saved state, which must be clean again. An undo
    // instead keeps the command for a redo, hence 2 and 1 on the last line.
    QTest::newRow("a folder typed and erased leaves the stack clean") << Session {
        ajoute1,
        { QStringLiteral("sous a.lua"), 1, 1, true, QStringLiteral("a.lua"), false,
            titre("a.lua") },
        { QStringLiteral("dossier s"), 2, 2, false, QStringLiteral("a.lua"), true, titre("a.lua") },
        { QStringLiteral("dossier sd"), 2, 2, false, QStringLiteral("a.lua"), true,
            titre("a.lua") },
        { QStringLiteral("dossier s"), 2, 2, false, QStringLiteral("a.lua"), true, titre("a.lua") },
        { QStringLiteral("dossier"), 1, 1, true, QStringLiteral("a.lua"), false, titre("a.lua") },
        { QStringLiteral("dossier s"), 2, 2, false, QStringLiteral("a.lua"), true, titre("a.lua") },
        { QStringLiteral("annuler"), 2, 1, true, QStringLiteral("a.lua"), false, titre("a.lua") },
    };
    // Typing back to the saved "s" drops the third command and returns to index 2, which is clean.
    // Were the "sd" joined to the second command, the saved state would be lost from the history.
    QTest::newRow("a folder saved while typed, typed on") << Session {
        ajoute1,
        { QStringLiteral("dossier s"), 2, 2, false, {}, true, nouveau },
        { QStringLiteral("sous a.lua"), 2, 2, true, QStringLiteral("a.lua"), false,
            titre("a.lua") },
        // The saved state stays in the history: the next key is a change of its own.
        { QStringLiteral("dossier sd"), 3, 3, false, QStringLiteral("a.lua"), true,
            titre("a.lua") },
        { QStringLiteral("dossier s"), 2, 2, true, QStringLiteral("a.lua"), false, titre("a.lua") },
        { QStringLiteral("annuler"), 2, 1, false, QStringLiteral("a.lua"), true, titre("a.lua") },
    };
}

void TestDocumentScript::session()
{
    QFETCH(Session, session);

    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    DocumentScript document;
    int ajouts = 0;
    int changements = 0;
    // Only counted, and checked after the loop to have been called at least once; its argument is
    // not looked at.
    document.changement = [&changements](bool) { ++changements; };
    for (qsizetype i = 0; i < session.size(); ++i) {
        const Pas &pas = session.at(i);
        const QStringList mots = pas.action.split(QLatin1Char(' '));
        const QString &action = mots.at(0);
        // value gives an empty string when the word is missing, which is how "dossier" alone
        // erases the folder.
        const QString nom = mots.value(1);
        const QString etape = QStringLiteral("step %1 (%2)").arg(i).arg(pas.action);
        const QString avant = document.texte();
        if (action == QLatin1String("ajouter")) {
            // The number becomes the line's two x values, so the added entries differ: the second
            // is drawLine(SCREEN_UP, 2, 0, 2, 0, …). Identical entries could hide an undo that
            // took away the wrong one.
            ++ajouts;
            document.ajouter(
                QStringLiteral("screen.drawLine(SCREEN_UP, %1, 0, %1, 0, Color.new(0, 0, 0))")
                    .arg(ajouts));
        } else if (action == QLatin1String("annuler")) {
            document.pile()->undo();
        } else if (action == QLatin1String("retablir")) {
            document.pile()->redo();
        } else if (action == QLatin1String("enregistrer")) {
            QVERIFY2(document.enregistrer(document.fichier()).isEmpty(), qPrintable(etape));
        } else if (action == QLatin1String("sous")) {
            QVERIFY2(document.enregistrer(dossier.filePath(nom)).isEmpty(), qPrintable(etape));
        } else if (action == QLatin1String("ouvrir")) {
            const QString erreur = document.ouvrir(dossier.filePath(nom));
            // Covers both outcomes: no message when the file is there, a message when it is not.
            QCOMPARE(erreur.isEmpty(), QFile::exists(dossier.filePath(nom)));
        } else if (action == QLatin1String("echec")) {
            // The folder "absent" is never made, so the file cannot be created. Only the start of
            // the message is compared, since the reason after the colon depends on the system.
            const QString chemin = dossier.filePath(QStringLiteral("absent/x.lua"));
            const QString erreur = document.enregistrer(chemin);
            QVERIFY2(erreur.startsWith(
                         QStringLiteral("Le script n'a pas pu être enregistré dans « %1 » : ")
                             .arg(chemin)),
                qPrintable(erreur));
            QVERIFY(!QFile::exists(chemin));
            QCOMPARE(document.texte(), avant);
        } else if (action == QLatin1String("dossier")) {
            document.changerDossier(nom);
            QCOMPARE(document.script().dossierImages, nom);
        } else if (action == QLatin1String("contient")) {
            QCOMPARE(entreesDans(dossier.filePath(nom)), mots.value(2).toInt());
        } else {
            // A misspelt action in the table fails here instead of passing as a step that does
            // nothing.
            QFAIL(qPrintable(QStringLiteral("unknown action ") + pas.action));
        }

        const QString ici = etape + QStringLiteral(": ");
        QVERIFY2(document.pile()->count() == pas.nombre,
            qPrintable(ici + QStringLiteral("count %1").arg(document.pile()->count())));
        QVERIFY2(document.pile()->index() == pas.index,
            qPrintable(ici + QStringLiteral("index %1").arg(document.pile()->index())));
        QVERIFY2(
            document.pile()->isClean() == pas.propre, qPrintable(ici + QStringLiteral("clean")));
        // An empty name must stay empty: filePath would turn it into the path of the folder
        // itself.
        const QString fichier = pas.fichier.isEmpty() ? QString() : dossier.filePath(pas.fichier);
        QVERIFY2(document.fichier() == fichier, qPrintable(ici + document.fichier()));
        QVERIFY2(
            document.aEnregistrer() == pas.modifie, qPrintable(ici + QStringLiteral("modified")));
        QVERIFY2(document.titre() == pas.titre, qPrintable(ici + document.titre()));
        // What is not modified stands in its file as it is shown.
        if (!pas.modifie && !fichier.isEmpty()) {
            // Read from the disk again, so a document that calls itself saved while its file holds
            // something else is caught.
            const LectureFichier lu = lireFichierScript(fichier);
            QVERIFY2(lu.erreur.isEmpty(), qPrintable(ici + lu.erreur));
            QVERIFY2(lu.texte == document.texte(), qPrintable(ici + lu.texte));
        }
        // Holds at modified steps too: the text must follow the script through each add, undo,
        // folder change and opening.
        QCOMPARE(document.texte(), texteScript(document.script()));
    }
    QVERIFY(changements > 0);
}

void TestDocumentScript::titres_data()
{
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<bool>("vide");
    QTest::addColumn<QString>("titre");

    QTest::newRow("empty new script") << QString() << true << QStringLiteral("Vorlune");
    QTest::newRow("new script") << QString() << false << nouveau;
    // The file's name is shown even when the script is empty; emptiness changes the title only
    // without a file. Only the last part of the path appears, and these paths need not exist.
    QTest::newRow("file, empty") << QStringLiteral("/a/b/vide.lua") << true << titre("vide.lua");
    QTest::newRow("file") << QStringLiteral("/a/été à Noël.lua") << false
                          << titre("été à Noël.lua");
}

void TestDocumentScript::titres()
{
    QFETCH(QString, fichier);
    QFETCH(bool, vide);
    QFETCH(QString, titre);
    QCOMPARE(titreFenetre(fichier, vide), titre);
}

VORLUNE_TEST_MAIN_SANS_GUI(TestDocumentScript)
#include "tst_documentscript.moc"
