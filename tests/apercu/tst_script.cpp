/*
 * Drives the real main window through its buttons, keys and dialogs to check how a Lua script is
 * opened, edited, undone, saved and closed. A test builds its own window, writes or picks a file
 * in a temporary folder, then compares bytes on disk, the text of the views, the window title and
 * the modified flag. Dialogs are modal, so whatever answers them is set up before the click or the
 * close that brings them up. The graphics tab and the event tab each have a view of the same
 * script, and several tests act through one and check the other.
 */
#include "app/principale.h"
#include "common/apercus.h"
#include "common/dialogues.h"
#include "common/erreurs.h"
#include "common/panneaux.h"
#include "common/question.h"
#include "common/testmain.h"
#include "script/exemplesscript.h"
#include "script/lecturescript.h"
#include "script/textescript.h"
#include "widgets/apercu.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>

#include <functional>

// Lets QVariant carry a Script, which the Script column of enregistrerOuvrir_data() and its QFETCH
// need. It has to stand at global scope, before the first use.
Q_DECLARE_METATYPE(Script)

namespace {

// What the closing prompt showed, and the Error box after it.
struct FermetureLue {
    // Stays false when the window closes without asking.
    bool vue = false;
    // Button texts as the box lists them; the test sorts them before comparing, so their order in
    // the box does not matter.
    QStringList boutons;
    // Filled from a box with the Critical icon, which only the "save fails" row leads to.
    ErreurLue erreur;
};

} // namespace

// Qt Test runs the private slots in the order declared, and a slot ending in _data supplies the
// rows of the test it is named after. Windows are local to each test, so no script or undo history
// passes from one to the next.
class TestScript : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs before each test, and again before each row of a test with data.
    void init();
    void enregistrerOuvrir_data();
    void enregistrerOuvrir();
    void ouvertureRefusee_data();
    void ouvertureRefusee();
    void ecritALaMain();
    void enregistrementEchoue_data();
    void enregistrementEchoue();
    void fermeture_data();
    void fermeture();
    void historiqueSansFichier();
    void enregistrerApresAnnulerSous();
    void imageIntrouvable();
    void vuesApresRetrait();

private:
    // Shared by all the tests and deleted with the object. Tests that remove a folder or change
    // its permissions do so in a subfolder of their own, so that this one stays usable.
    QTemporaryDir dossier;
    QString image;
};

// If a check fails here, Qt Test runs none of the tests.
void TestScript::initTestCase()
{
    QVERIFY(dossier.isValid());
    image = dossier.filePath(QStringLiteral("l'été à Noël.png"));
    QImage img(12, 8, QImage::Format_RGB32);
    img.fill(qRgb(250, 10, 10));
    QVERIFY(img.save(image));
}

void TestScript::init()
{
    // The clipboard belongs to the whole application and would outlive a test's window.
    QApplication::clipboard()->clear();
}

void TestScript::enregistrerOuvrir_data()
{
    QTest::addColumn<Script>("script");

    QTest::newRow("every kind, nested two deep") << scriptComplet();
    // The folder ends with a backslash: written unescaped in a Lua string, it would escape the
    // closing quote.
    QTest::newRow("with the console folder, quotes, backslashes and accents")
        << scriptComplet(QStringLiteral("sd:/jeu \"é\"\\"));
    // Text that is no shape or block goes in front of the others, blank line included, and has to
    // come back as it was.
    Script texte = scriptComplet();
    texte.entrees.insert(texte.entrees.begin(), entreeTexte(QStringLiteral("-- à la main\n\n")));
    QTest::newRow("text entries") << texte;
}

void TestScript::enregistrerOuvrir()
{
    QFETCH(Script, script);
    // QTemporaryDir replaces the XXXXXX with random characters, so each row gets a new folder; the
    // space and accents put non-ASCII characters in every path used below.
    QTemporaryDir ici(dossier.filePath(QStringLiteral("été à Noël XXXXXX")));
    QVERIFY(ici.isValid());
    const QString source = ici.filePath(QStringLiteral("départ.lua"));
    // The reference for the whole test: the view, both saved copies and the second window are
    // compared with these bytes.
    const QByteArray octets = texteScript(script).toUtf8();
    QVERIFY(ecrire(source, octets));

    Principale f;
    QVERIFY(montrer(f));
    // The helper returns the Error box it read, so a false "vue" means that none came up.
    QVERIFY(!cliquerEtChoisirFichier(bouton(f, "boutonOuvrirScript"), source).vue);
    QCOMPARE(vue(f)->toPlainText().toUtf8(), octets);
    // Qt keeps the [*] marker in windowTitle() whether or not the window is modified, so the flag
    // needs a check of its own.
    QCOMPARE(f.windowTitle(), QStringLiteral("départ.lua[*] — Vorlune"));
    QVERIFY(!f.isWindowModified());
    // Parses the text of the event tab's view, although the file was opened from the graphics tab:
    // both views must hold the whole script.
    QVERIFY(lireScript(vue(f, "Evenement")->toPlainText()) == script);
    QCOMPARE(champ<QLineEdit>(f, "dossierImagesGraphique")->text(), script.dossierImages);

    const QString copie = ici.filePath(QStringLiteral("copie.lua"));
    DialogueFichierLu lu;
    QVERIFY(
        !cliquerEtChoisirFichier(bouton(f, "boutonEnregistrerSous", "Evenement"), copie, &lu).vue);
    QCOMPARE(lu.filtres, QStringList { QStringLiteral("Scripts Lua (*.lua)") });
    QCOMPARE(lire(copie), octets);
    QCOMPARE(f.windowTitle(), QStringLiteral("copie.lua[*] — Vorlune"));

    // Saving again writes the same file without asking.
    QVERIFY(QFile::remove(copie));
    // With the copy deleted first, the bytes read next can only come from this save. The 0 is the
    // number of dialogs seen during the click.
    QCOMPARE(dialoguesPendant([&f]() { cliquer(bouton(f, "boutonEnregistrerScript")); }), 0);
    QCOMPARE(lire(copie), octets);

    // A second window knows nothing of the first, so what it shows comes from the copy alone.
    Principale g;
    QVERIFY(montrer(g));
    QVERIFY(!cliquerEtChoisirFichier(bouton(g, "boutonOuvrirScript"), copie).vue);
    QCOMPARE(vue(g)->toPlainText().toUtf8(), octets);
    const QString encore = ici.filePath(QStringLiteral("encore.lua"));
    QVERIFY(!cliquerEtChoisirFichier(bouton(g, "boutonEnregistrerSous"), encore).vue);
    QCOMPARE(lire(encore), octets);
}

void TestScript::ouvertureRefusee_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QByteArray>("octets");
    // Empty, or "lien" for the file made as a link; it also picks how the error's text is checked.
    QTest::addColumn<QString>("debut");

    // In UTF-8 the byte E9 opens a sequence of three bytes, and the "t" after it cannot continue
    // one.
    QTest::newRow("not UTF-8") << QStringLiteral("latin1.lua") << QByteArray("-- \xe9t\xe9\n")
                               << QString();
    // One byte over the limit, and plain ASCII, so that size is the only ground for refusal.
    QTest::newRow("larger than 1 MiB")
        << QStringLiteral("grand.lua") << QByteArray(tailleMaximaleScript + 1, '-') << QString();
#ifdef Q_OS_LINUX
    // Even for the superuser: a file whose reading fails.
    QTest::newRow("unreadable") << QStringLiteral("illisible.lua") << QByteArray()
                                << QStringLiteral("lien");
#endif
}

void TestScript::ouvertureRefusee()
{
    QFETCH(QString, nom);
    QFETCH(QByteArray, octets);
    QFETCH(QString, debut);

    const QString chemin = dossier.filePath(nom);
    // The link leads to the process's own memory: opening it succeeds, but reading from address 0
    // fails since nothing is mapped there.
    if (debut == QLatin1String("lien"))
        QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), chemin));
    else
        QVERIFY(ecrire(chemin, octets));

    Principale f;
    QVERIFY(montrer(f));
    // These two clicks leave unsaved work; without it no question would come before the file is
    // opened.
    cliquer(champ<QPushButton>(f, "boutonAjoutTouche"));
    cliquer(bouton(f, "boutonAjouterScript", "Evenement"));
    const QString avant = vue(f)->toPlainText();
    const QString titre = f.windowTitle();

    // The work given up for the file, the file refused: the work stays.
    QuestionLue question_;
    // Declared after question_, which it fills, and before the click, because the question comes
    // up during that click.
    const Reponse abandon({ question(question_, QStringLiteral("Ne pas enregistrer")) });
    const ErreurLue lue = cliquerEtChoisirFichier(bouton(f, "boutonOuvrirScript"), chemin);
    QVERIFY(question_.vue);
    if (debut.isEmpty()) {
        COMPARER_ERREUR(lue,
            nom == QLatin1String("latin1.lua") ? erreurScriptNonUtf8(chemin)
                                               : erreurScriptTropGrand(chemin));
    } else {
        // The system's reason follows this beginning and varies, so the test asks only that
        // something follows.
        QVERIFY2(lue.texte.startsWith(debutErreurScriptIllisible(chemin)), qPrintable(lue.texte));
        QVERIFY(lue.texte.size() > debutErreurScriptIllisible(chemin).size());
        // The text was checked above and is passed as its own expected value, which leaves the
        // macro the rest of the box.
        COMPARER_ERREUR(lue, lue.texte);
    }
    QCOMPARE(vue(f)->toPlainText(), avant);
    QCOMPARE(f.windowTitle(), titre);
    QVERIFY(f.isWindowModified());
}

void TestScript::ecritALaMain()
{
    const QString chemin = dossier.filePath(QStringLiteral("main.lua"));
    // One CRLF line among line feeds, lines that are no known entry, and no line feed at the end.
    const QByteArray octets("local n = 0\r\nif Keys.held.A then\n    n = n + 1\n"
                            "    screen.drawRect(SCREEN_UP, 1, 2, 3, 4, Color.new(1, 2, 3))\nend\n"
                            "-- sans fin de ligne");
    QVERIFY(ecrire(chemin, octets));
    Principale f;
    QVERIFY(montrer(f));
    QVERIFY(!cliquerEtChoisirFichier(bouton(f, "boutonOuvrirScript"), chemin).vue);
    // A file of line feeds shows its one carriage return as a sign, on its own line still; the
    // file keeps it.
    QCOMPARE(vue(f)->toPlainText().toUtf8(),
        QByteArray(octets).replace("\r\n", "\xE2\x90\x8D\n") + "\n");
    // The view's sign, U+240D, is turned back into a carriage return before parsing. The result
    // reads: the text "local n = 0", the "if" block holding the text "n = n + 1" and a rectangle,
    // then the closing comment as text.
    QCOMPARE(
        structure(
            lireScript(vue(f)->toPlainText().replace(QChar(0x240D), QLatin1Char('\r'))).entrees),
        QStringLiteral("T B(T F) T"));
    const QString copie = dossier.filePath(QStringLiteral("main copie.lua"));
    QVERIFY(!cliquerEtChoisirFichier(bouton(f, "boutonEnregistrerSous"), copie).vue);
    // The carriage return is back in the file; the one change is the line feed added at the end.
    QCOMPARE(lire(copie), octets + "\n");
    // The unknown lines are an entry of their own, selected and moved like the others.
    cliquerLigne(vue(f), 0);
    cliquer(bouton(f, "boutonDescendre"));
    QVERIFY(vue(f)->toPlainText().startsWith(QStringLiteral("if Keys.held.A then\n")));
}

void TestScript::enregistrementEchoue_data()
{
    QTest::addColumn<QString>("cas");
    QTest::newRow("folder removed") << QStringLiteral("retire");
#ifdef Q_OS_UNIX
    QTest::newRow("folder without write permission") << QStringLiteral("droits");
#endif
}

void TestScript::enregistrementEchoue()
{
    QFETCH(QString, cas);
    QTemporaryDir ici(dossier.filePath(QStringLiteral("echec XXXXXX")));
    QVERIFY(ici.isValid());
    const QString chemin = ici.filePath(QStringLiteral("script.lua"));

    Principale f;
    QVERIFY(montrer(f));
    cliquer(bouton(f, "boutonAjouterScript"));
    QVERIFY(!cliquerEtChoisirFichier(bouton(f, "boutonEnregistrerScript"), chemin).vue);
    // The content of the first save, which a failed second save must leave untouched.
    const QByteArray avant = lire(chemin);
    QVERIFY(!avant.isEmpty());
    regler(f, { QStringLiteral("xDessin=9") });
    cliquer(bouton(f, "boutonAjouterScript"));
    QVERIFY(f.isWindowModified());

    if (cas == QLatin1String("retire")) {
        QVERIFY(QDir(ici.path()).removeRecursively());
    } else {
        // Without write permission nothing can be created, renamed or removed in the folder,
        // although script.lua keeps its own permissions.
        QVERIFY(QFile::setPermissions(ici.path(), QFile::ReadOwner | QFile::ExeOwner));
        // The superuser writes anywhere: the folder is then made immutable.
        if (ecrire(ici.filePath(QStringLiteral("essai")), "x")) {
            // The trial file has to go before the folder is made immutable: afterwards it could
            // not be removed, and it would show up in the list of files checked at the end.
            QVERIFY(QFile::remove(ici.filePath(QStringLiteral("essai"))));
            // Some file systems (tmpfs before Linux 6.0, overlays) hold no immutable flag:
            // the superuser then cannot be refused a write there.
            if (QProcess::execute(QStringLiteral("chattr"), { QStringLiteral("+i"), ici.path() })
                != 0)
                QSKIP("run as the superuser where chattr +i does not apply");
        }
    }
    const ErreurLue lue = cliquerEtLireErreur(bouton(f, "boutonEnregistrerScript", "Evenement"));
    // Undone before any check, because a failing check leaves the function at once and the
    // temporary folder could then not be deleted. The result of chattr is ignored, as the flag was
    // set only for the superuser.
    if (cas != QLatin1String("retire")) {
        QProcess::execute(QStringLiteral("chattr"), { QStringLiteral("-i"), ici.path() });
        QFile::setPermissions(ici.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QVERIFY2(lue.texte.startsWith(debutErreurEnregistrement(chemin)), qPrintable(lue.texte));
    QVERIFY(lue.texte.size() > debutErreurEnregistrement(chemin).size());
    COMPARER_ERREUR(lue, lue.texte);
    QVERIFY(f.isWindowModified());
    if (cas == QLatin1String("retire"))
        QVERIFY(!QFileInfo::exists(chemin));
    else {
        QCOMPARE(lire(chemin), avant);
        // Hidden files are listed too, so a temporary file left by the failed save would be seen.
        QCOMPARE(QDir(ici.path()).entryList(QDir::Files | QDir::Hidden),
            QStringList { QStringLiteral("script.lua") });
    }
}

void TestScript::fermeture_data()
{
    // The text of the button to press, except "echec", which presses Enregistrer when the script's
    // folder is gone.
    QTest::addColumn<QString>("reponse");
    // What close() must return; the window stays visible when it is false.
    QTest::addColumn<bool>("fermee");
    QTest::addColumn<bool>("enregistre");

    QTest::newRow("Enregistrer") << QStringLiteral("Enregistrer") << true << true;
    QTest::newRow("Ne pas enregistrer") << QStringLiteral("Ne pas enregistrer") << true << false;
    QTest::newRow("Annuler") << QStringLiteral("Annuler") << false << false;
    QTest::newRow("save fails") << QStringLiteral("echec") << false << false;
}

void TestScript::fermeture()
{
    QFETCH(QString, reponse);
    QFETCH(bool, fermee);
    QFETCH(bool, enregistre);

    QTemporaryDir ici(dossier.filePath(QStringLiteral("fermer XXXXXX")));
    QVERIFY(ici.isValid());
    const QString chemin = ici.filePath(QStringLiteral("fin.lua"));

    Principale f;
    QVERIFY(montrer(f));
    // Unchanged: no question.
    bool fermeeSansQuestion = false;
    QCOMPARE(dialoguesPendant([&]() { fermeeSansQuestion = f.close(); }), 0);
    QVERIFY(fermeeSansQuestion);
    // Closing only hid the window, so the same one is shown again for the real case.
    QVERIFY(montrer(f));
    cliquer(bouton(f, "boutonAjouterScript"));
    const QString texte = vue(f)->toPlainText();
    // The first save gives the script a file, the second entry makes it modified again, and the
    // folder then vanishes. The save asked for on closing thus needs no file dialog and fails.
    if (reponse == QLatin1String("echec")) {
        QVERIFY(!cliquerEtChoisirFichier(bouton(f, "boutonEnregistrerScript"), chemin).vue);
        cliquer(bouton(f, "boutonAjouterScript"));
        QVERIFY(QDir(ici.path()).removeRecursively());
    }

    FermetureLue lue;
    bool dialogueFichier = false;
    Reponse reponses({ Reponse::pour<QMessageBox>([&](QMessageBox *boite) {
                          // The question and the Error box are both a QMessageBox; the icon tells
                          // them apart.
                          if (boite->icon() == QMessageBox::Critical) {
                              lue.erreur.vue = true;
                              lue.erreur.texte = boite->text();
                              boite->button(QMessageBox::Ok)->click();
                              return true;
                          }
                          lue.vue = true;
                          const QString voulu = reponse == QLatin1String("echec")
                              ? QStringLiteral("Enregistrer")
                              : reponse;
                          // The loop goes on after the click so that the texts of all the buttons
                          // are recorded.
                          for (QAbstractButton *b : boite->buttons()) {
                              lue.boutons << b->text();
                              if (b->text() == voulu)
                                  b->click();
                          }
                          // False when the save is to fail, because the Error box is still to come
                          // and this same handler reads it.
                          return reponse != QLatin1String("echec");
                      }),
        Reponse::pour<QFileDialog>([&](QFileDialog *dialogue) {
            dialogueFichier = true;
            // "fileNameEdit" is the name field inside Qt's own file dialog; a native dialog has no
            // such child.
            auto *nom = dialogue->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            nom->setText(QDir::toNativeSeparators(chemin));
            QTest::keyClick(nom, Qt::Key_Return);
            return !dialogue->isVisible();
        }) });
    QCOMPARE(f.close(), fermee);
    QVERIFY(lue.vue);
    lue.boutons.sort();
    QCOMPARE(lue.boutons,
        QStringList({ QStringLiteral("Annuler"), QStringLiteral("Enregistrer"),
            QStringLiteral("Ne pas enregistrer") }));
    QCOMPARE(f.isVisible(), !fermee);
    // Only a script without a file asks where to go: "echec" saves too, but its file is already
    // known.
    QCOMPARE(dialogueFichier, reponse == QLatin1String("Enregistrer"));
    QCOMPARE(QFileInfo::exists(chemin), enregistre);
    if (enregistre)
        QCOMPARE(QString::fromUtf8(lire(chemin)), texte);
    if (reponse == QLatin1String("echec")) {
        QVERIFY(lue.erreur.texte.startsWith(debutErreurEnregistrement(chemin)));
        QVERIFY(f.isWindowModified());
    }
}

// Undoing and redoing back to the saved state leave the script in its file: saved, and saved
// there again without a question.
void TestScript::historiqueSansFichier()
{
    QTemporaryDir ici(dossier.filePath(QStringLiteral("historique XXXXXX")));
    QVERIFY(ici.isValid());
    const QString chemin = ici.filePath(QStringLiteral("a.lua"));

    Principale f;
    QVERIFY(montrer(f));
    cliquer(bouton(f, "boutonAjouterScript"));
    QVERIFY(!cliquerEtChoisirFichier(bouton(f, "boutonEnregistrerSous"), chemin).vue);
    const QByteArray enregistre = lire(chemin);
    QCOMPARE(QString::fromUtf8(enregistre), vue(f)->toPlainText());
    regler(f, { QStringLiteral("xDessin=5") });
    cliquer(bouton(f, "boutonAjouterScript"));
    // Two undos go from two entries to one, the saved state, and then to none. The title must keep
    // the file's name even though the script is empty.
    QTest::keyClick(vue(f), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(vue(f), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(vue(f)->toPlainText(), QString());
    QCOMPARE(f.windowTitle(), QStringLiteral("a.lua[*] — Vorlune"));
    QVERIFY(f.isWindowModified());
    // One redo returns to the single saved entry, so the modified mark goes away although no save
    // took place.
    QTest::keyClick(vue(f), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(vue(f)->toPlainText().toUtf8(), enregistre);
    QCOMPARE(f.windowTitle(), QStringLiteral("a.lua[*] — Vorlune"));
    QVERIFY(!f.isWindowModified());
    // With the file deleted, the next save must write it anew for the comparison to hold.
    QVERIFY(QFile::remove(chemin));
    QCOMPARE(dialoguesPendant([&f]() { cliquer(bouton(f, "boutonEnregistrerScript")); }), 0);
    QCOMPARE(lire(chemin), enregistre);
    bool fermee = false;
    QCOMPARE(dialoguesPendant([&]() { fermee = f.close(); }), 0);
    QVERIFY(fermee);
}

// A save after an undo that crosses « Enregistrer sous… » writes the file saved as, not the
// one before it.
void TestScript::enregistrerApresAnnulerSous()
{
    QTemporaryDir ici(dossier.filePath(QStringLiteral("sous XXXXXX")));
    QVERIFY(ici.isValid());
    const QString ancien = ici.filePath(QStringLiteral("a.lua"));
    const QString nouveau = ici.filePath(QStringLiteral("b.lua"));

    Principale f;
    QVERIFY(montrer(f));
    cliquer(bouton(f, "boutonAjouterScript"));
    QVERIFY(!cliquerEtChoisirFichier(bouton(f, "boutonEnregistrerSous"), ancien).vue);
    // The script with one entry; b.lua will first receive two, so the two contents differ.
    const QByteArray premier = lire(ancien);
    regler(f, { QStringLiteral("xDessin=5") });
    cliquer(bouton(f, "boutonAjouterScript"));
    QVERIFY(!cliquerEtChoisirFichier(bouton(f, "boutonEnregistrerSous", "Evenement"), nouveau).vue);
    QCOMPARE(lire(nouveau), vue(f)->toPlainText().toUtf8());
    QTest::keyClick(vue(f), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.windowTitle(), QStringLiteral("b.lua[*] — Vorlune"));
    QVERIFY(f.isWindowModified());
    QCOMPARE(dialoguesPendant([&f]() { cliquer(bouton(f, "boutonEnregistrerScript")); }), 0);
    // b.lua held two entries and now holds one, which shows where the save went; a.lua has the
    // same bytes either way.
    QCOMPARE(lire(nouveau), premier);
    QCOMPARE(lire(ancien), premier);
    QVERIFY(!f.isWindowModified());
    QTest::keyClick(vue(f), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    // The redo brings back the two entries once saved in b.lua, but the latest save there holds
    // one, so the script counts as modified.
    QVERIFY(f.isWindowModified());
    QCOMPARE(f.windowTitle(), QStringLiteral("b.lua[*] — Vorlune"));
}

// A picture of the script that does not load draws nothing, and the picture's words leave it
// out as they leave out a block.
void TestScript::imageIntrouvable()
{
    const QString chemin = dossier.filePath(QStringLiteral("introuvable.lua"));
    QVERIFY(ecrire(chemin, texteScript(scriptComplet()).toUtf8()));
    Principale f;
    QVERIFY(montrer(f));
    QVERIFY(!cliquerEtChoisirFichier(bouton(f, "boutonOuvrirScript"), chemin).vue);
    const QString description = apercuDe(f, "apercuGraphique")->accessibleDescription();
    // Only the beginning is compared, up to the words that introduce the form, whose own
    // description follows.
    QVERIFY2(description.startsWith(QStringLiteral(
                 "script : rectangle plein de (10, 20) à (60, 50), écran inférieur, couleur 31, "
                 "0, 0 ; rectangle vide de (5, 6) à (105, 46), écran supérieur, couleur 0, 16, "
                 "31 ; ligne de (0, 0) à (256, 192), écran supérieur, couleur 31, 31, 31 ; puis "
                 "le formulaire : ")),
        qPrintable(description));
}

// After « Retirer du script » nothing is selected: each view has its cursor at the end and
// shows the end on its last line, the one behind the other tab too once it comes forward;
// undoing brings the entry back selected, on the top line of each view, and redoing goes to the
// end again.
void TestScript::vuesApresRetrait()
{
    // Drawn where no test points the mouse: the entry under it would be marked too.
    Script script;
    for (int i = 0; i < 200; ++i)
        script.entrees.push_back(
            entreeForme(TypeForme::RectanglePlein, 1, { 200 + i % 50, 180, 3, 4 }, { 31, 0, 0 }));
    const QString texte = texteScript(script);
    const QString chemin = dossier.filePath(QStringLiteral("long.lua"));
    QVERIFY(ecrire(chemin, texte.toUtf8()));
    Principale f;
    QVERIFY(montrer(f));
    QVERIFY(!cliquerEtChoisirFichier(bouton(f, "boutonOuvrirScript"), chemin).vue);
    // Opened, the view shows the end: the line clicked is scrolled to.
    QPlainTextEdit *graphique = vue(f);
    QVERIFY(graphique->verticalScrollBar()->maximum() > 150);
    graphique->verticalScrollBar()->setValue(5);
    cliquerLigne(graphique, 10);
    QCOMPARE(ligneChoisie(graphique), texte.split(QLatin1Char('\n'))[10]);
    // Both tabs shown once: the event tab's view stays laid out behind the graphics tab.
    QPlainTextEdit *evenement = vue(f, "Evenement");
    QCOMPARE(ligneChoisie(evenement), texte.split(QLatin1Char('\n'))[10]);
    // Brings the graphics tab forward again, so that the removal happens while the event view is
    // hidden.
    QVERIFY(montrerOngletDe(champ(f, "boutonAjouterScriptGraphique")).isEmpty());

    // characterCount() includes the separator of the last block, so the last cursor position is
    // one less: an empty document counts 1 and its cursor is at 0. The cursor must also be
    // visible, its bottom less than two line heights from the view's.
    const auto aLaFin = [](QPlainTextEdit *v) {
        const QTextCursor c = v->textCursor();
        return !c.hasSelection() && c.position() == v->document()->characterCount() - 1
            && v->viewport()->rect().contains(v->cursorRect())
            && v->cursorRect().bottom() > v->viewport()->height() - 2 * v->fontMetrics().height()
            && ligneChoisie(v).isEmpty();
    };
    // The scroll bar of a QPlainTextEdit counts lines, so its value equals the number of the top
    // line as long as none is wrapped.
    const auto enHaut = [](QPlainTextEdit *v, int ligne) {
        const QTextCursor c = v->textCursor();
        return !c.hasSelection() && c.blockNumber() == ligne && c.positionInBlock() == 0
            && v->verticalScrollBar()->value() == ligne
            && ligneChoisie(v) == v->document()->findBlockByNumber(ligne).text();
    };
    cliquer(bouton(f, "boutonRetirerScript"));
    // 200 lines and the empty block after the last line feed made 201 blocks; one entry less
    // leaves 200.
    QCOMPARE(graphique->document()->blockCount(), 200);
    QVERIFY(aLaFin(graphique));
    QCOMPARE(evenement->toPlainText(), graphique->toPlainText());
    // The event view comes forward only now, after the removal, and must then show the end without
    // another edit.
    QVERIFY(montrerOngletDe(champ(f, "boutonAjouterScriptEvenement")).isEmpty());
    QVERIFY(aLaFin(evenement));

    QTest::keyClick(evenement, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(enHaut(evenement, 10));
    QVERIFY(montrerOngletDe(champ(f, "boutonAjouterScriptGraphique")).isEmpty());
    QVERIFY(enHaut(graphique, 10));
    // The undo was typed in the event view and the redo is typed in this one: both act on one
    // history.
    QTest::keyClick(graphique, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(aLaFin(graphique));
    QVERIFY(montrerOngletDe(champ(f, "boutonAjouterScriptEvenement")).isEmpty());
    QVERIFY(aLaFin(evenement));
}

// The class is declared in a .cpp file, so the moc output that Q_OBJECT needs is included after
// it.
VORLUNE_TEST_MAIN(TestScript)
#include "tst_script.moc"
