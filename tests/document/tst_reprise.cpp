/*
 * Follows recovery files through their life: a FichierReprise writes the text of a running window,
 * holds it while the object lives, and leaves it for reprisesLaissees to find once destroyed.
 * Whoever receives a RepriseLaissee holds it in turn, so the tests destroy and clear objects at
 * chosen moments to pass ownership on. Each test works in its own temporary folder. The last ones
 * check the sentence shown to the user and how DocumentScript takes the bytes back.
 */
#include "common/maisontest.h"
#include "document/documentscript.h"
#include "document/reprise.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <memory>

// The recovery files: what they keep, who may take them, what the offer says.
class TestReprise : public QObject {
    Q_OBJECT

private slots:
    void init();
    void ecrireEtRelire_data();
    void ecrireEtRelire();
    void memeNomJusquAuBout();
    void deuxFenetres();
    void dossierImpossible();
    void texte_data();
    void texte();
    void reprendre_data();
    void reprendre();

private:
    // Owns the folder on disk: replacing or destroying it deletes everything the test wrote.
    std::unique_ptr<QTemporaryDir> ici;
    QString dossier;
};

void TestReprise::init()
{
    // Qt Test calls init before each test function and each data row, so no recovery file passes
    // from one to the next.
    ici = std::make_unique<QTemporaryDir>();
    QVERIFY(ici->isValid());
    // Only the path is made here. The folder does not exist yet, so the first write has to create
    // it.
    dossier = ici->filePath(QStringLiteral("reprises"));
}

void TestReprise::ecrireEtRelire_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("fichier");

    QTest::newRow("new script") << QStringLiteral(
        "screen.drawLine(SCREEN_UP, 1, 0, 1, 0, Color.new(0, 0, 0))\n")
                                << QString();
    // QStringLiteral keeps the embedded NUL, where a plain C string would end. The mixed line ends
    // must come back byte for byte.
    QTest::newRow("saved script, accents, CRLF, NUL and a lone CR") << QStringLiteral(
        "-- été à Noël\r\nx = 1\rn = \"\0\"\n") << QStringLiteral("/tmp/é t/a.lua");
    // An empty text still counts as work to recover, because the script it belongs to had been
    // saved with something else.
    QTest::newRow("emptied saved script") << QString() << QStringLiteral("/tmp/vide.lua");
}

void TestReprise::ecrireEtRelire()
{
    QFETCH(QString, texte);
    QFETCH(QString, fichier);
    // Two seconds of slack on each side let a time kept in whole seconds pass: written at
    // 10:00:00.9 and kept as 10:00:00, it is still after 09:59:58.9.
    const QDateTime avant = QDateTime::currentDateTime().addSecs(-2);
    auto fenetre = std::make_unique<FichierReprise>(dossier);
    // No name is taken before the first write, so a window that never writes has no path.
    QVERIFY(fenetre->chemin().isEmpty());
    QCOMPARE(fenetre->ecrire(texte, fichier), QString());
    QVERIFY(fenetre->chemin().startsWith(dossier + QLatin1Char('/')));
    // Held by a running window: offered to no one.
    QVERIFY(reprisesLaissees(dossier).empty());

    // The path has to be copied before the reset, which destroys the object that knows it and
    // gives up its hold on the file.
    const QString chemin = fenetre->chemin();
    fenetre.reset();
    std::vector<RepriseLaissee> laissees = reprisesLaissees(dossier);
    QCOMPARE(laissees.size(), std::size_t(1));
    QCOMPARE(laissees[0].chemin(), chemin);
    QCOMPARE(laissees[0].octets(), texte.toUtf8());
    QCOMPARE(laissees[0].fichier(), fichier);
    QVERIFY(laissees[0].moment() >= avant);
    QVERIFY(laissees[0].moment() <= QDateTime::currentDateTime().addSecs(2));
    // Taken by this start: not offered to another at the same time.
    QVERIFY(reprisesLaissees(dossier).empty());
    // Erasing removes the files while the hold is still ours; clearing the vector then gives the
    // hold up. The hidden files are listed as well, so a lock left behind would be noticed.
    laissees[0].effacer();
    laissees.clear();
    QVERIFY(reprisesLaissees(dossier).empty());
    QCOMPARE(QDir(dossier).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestReprise::memeNomJusquAuBout()
{
    FichierReprise fenetre(dossier);
    QCOMPARE(fenetre.ecrire(QStringLiteral("a\n"), QStringLiteral("/x/a.lua")), QString());
    const QString chemin = fenetre.chemin();
    // The second write passes from a named script to a new one: the path must stay the same while
    // the script's name goes away.
    QCOMPARE(fenetre.ecrire(QStringLiteral("b\n"), QString()), QString());
    QCOMPARE(fenetre.chemin(), chemin);
    QStringList fichiers = QDir(dossier).entryList(QDir::Files | QDir::Hidden);
    // The text and the lock; no script's file named for a new script.
    QCOMPARE(fichiers.size(), 2);
    // Erasing takes the text but keeps the lock, so the window still owns its name and the next
    // write reuses the same path.
    fenetre.effacer();
    fichiers = QDir(dossier).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(fichiers.size(), 1);
    QVERIFY(fichiers[0].endsWith(QLatin1String(".verrou")));
    QCOMPARE(fenetre.ecrire(QStringLiteral("c\n"), QStringLiteral("/x/c.lua")), QString());
    QCOMPARE(fenetre.chemin(), chemin);
    QFile texte(chemin);
    QVERIFY(texte.open(QIODevice::ReadOnly));
    QCOMPARE(texte.readAll(), QByteArray("c\n"));
}

void TestReprise::deuxFenetres()
{
    // Held by pointer so that this window can end while the other, a plain local, goes on holding
    // its file.
    auto une = std::make_unique<FichierReprise>(dossier);
    FichierReprise autre(dossier);
    QCOMPARE(une->ecrire(QStringLiteral("une\n"), QString()), QString());
    QCOMPARE(autre.ecrire(QStringLiteral("autre\n"), QString()), QString());
    QVERIFY(une->chemin() != autre.chemin());
    QVERIFY(reprisesLaissees(dossier).empty());
    une.reset();
    const std::vector<RepriseLaissee> laissees = reprisesLaissees(dossier);
    QCOMPARE(laissees.size(), std::size_t(1));
    // Only the ended window's text is offered; the file of the one still running stays out of the
    // list.
    QCOMPARE(laissees[0].octets(), QByteArray("une\n"));
}

void TestReprise::dossierImpossible()
{
    const QString fichier = ici->filePath(QStringLiteral("un fichier"));
    QFile f(fichier);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    // A folder cannot be created below a regular file, so the write fails whatever rights the user
    // running the test has.
    const QString sous = fichier + QStringLiteral("/reprises");
    FichierReprise fenetre(sous);
    const QString erreur = fenetre.ecrire(QStringLiteral("x\n"), QString());
    // Only the start is compared, because the reason after the colon comes from the system and
    // varies.
    QVERIFY2(erreur.startsWith(
                 QStringLiteral("Le fichier de reprise n'a pas pu être écrit dans « %1 » : ")
                     .arg(QDir::toNativeSeparators(sous))),
        qPrintable(erreur));
    QVERIFY(reprisesLaissees(sous).empty());
}

void TestReprise::texte_data()
{
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("attendu");

    // The first day is written "1er" and the hour and minute keep two digits, 09:05.
    QTest::newRow("new script, the first of the month")
        << QString() << QDateTime(QDate(2027, 1, 1), QTime(9, 5))
        << QStringLiteral("Un nouveau script n'était pas enregistré quand Vorlune s'est arrêté, "
                          "le 1er janvier 2027 à 09:05.");
    QTest::newRow("saved script") << QStringLiteral("/home/é/jeux/départ.lua")
                                  << QDateTime(QDate(2026, 8, 23), QTime(18, 40, 59))
                                  << QStringLiteral("Le script « départ.lua » n'était pas "
                                                    "enregistré quand Vorlune s'est arrêté, le "
                                                    "23 août 2026 à 18:40.");
}

void TestReprise::texte()
{
    QFETCH(QString, fichier);
    QFETCH(QDateTime, moment);
    QFETCH(QString, attendu);
    QCOMPARE(texteReprise(fichier, moment), attendu);
}

void TestReprise::reprendre_data()
{
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QString>("titre");

    QTest::newRow("new script") << QString() << QStringLiteral("Nouveau script[*] — Vorlune");
    QTest::newRow("saved script") << QStringLiteral("a.lua")
                                  << QStringLiteral("a.lua[*] — Vorlune");
}

// The text kept comes back exactly, modified, in a history of its own.
void TestReprise::reprendre()
{
    QFETCH(QString, fichier);
    QFETCH(QString, titre);
    // Rows give a bare name because the temporary folder changes with each one. The script is not
    // created there, so recovery must work when that file does not exist.
    const QString chemin = fichier.isEmpty() ? QString() : ici->filePath(fichier);

    DocumentScript avant;
    avant.ajouter(QStringLiteral("if Keys.held.A then\nend"));
    avant.ajouter(QStringLiteral("screen.drawLine(SCREEN_UP, 1, 0, 1, 0, Color.new(0, 0, 0))"));
    avant.changerDossier(QStringLiteral("sd:/é"));
    const QString texte = avant.texte();

    DocumentScript document;
    // Gives the document content and an undo step of its own, to prove that reprendre replaces the
    // one and empties the other.
    document.ajouter(QStringLiteral("-- autre chose"));
    QCOMPARE(document.reprendre(texte.toUtf8(), chemin), QString());
    QCOMPARE(document.texte(), texte);
    QCOMPARE(document.fichier(), chemin);
    // The document counts as modified although its undo stack is empty, so this state cannot come
    // from the stack's index alone. Saving must clear it.
    QVERIFY(document.aEnregistrer());
    QCOMPARE(document.titre(), titre);
    QCOMPARE(document.pile()->count(), 0);
    const QString enregistre = ici->filePath(QStringLiteral("enregistre.lua"));
    QCOMPARE(document.enregistrer(chemin.isEmpty() ? enregistre : chemin), QString());
    QVERIFY(!document.aEnregistrer());

    DocumentScript refuse;
    // These two bytes are not valid UTF-8: the call must return a message and leave the document
    // empty and unmodified.
    QVERIFY(!refuse.reprendre(QByteArray("\xff\xfe"), chemin).isEmpty());
    QCOMPARE(refuse.texte(), QString());
    QVERIFY(!refuse.aEnregistrer());
}

VORLUNE_TEST_MAIN_SANS_GUI(TestReprise)
#include "tst_reprise.moc"
