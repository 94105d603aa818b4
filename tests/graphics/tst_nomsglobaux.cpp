// Names that reach a global of the console or of Lua, plainly or through _G, typed into the
// real canvas and image forms: each is refused with its Error box, and every name accepted
// around them makes a snippet that runs in the stand-in and leaves every global as it was.
#include "app/principale.h"
#include "common/dialogues.h"
#include "common/erreurs.h"
#include "common/luaconsole.h"
#include "common/testmain.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

// The picture is written once by initTestCase and only read after that, while each row of noms
// builds its own window and, for an accepted name, its own Lua console, so rows share nothing
// else.
class TestNomsGlobaux : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void noms_data();
    void noms();
    void remplacementVu();

private:
    // QTemporaryDir deletes its directory when the test object goes, so the picture stays on disk
    // for every row.
    QTemporaryDir dossier;
    QString cheminImage;
};

// Writes a small picture, since the image form needs a real file to be chosen before its code can
// be asked for.
void TestNomsGlobaux::initTestCase()
{
    QVERIFY(dossier.isValid());
    cheminImage = dossier.filePath(QStringLiteral("logo.png"));
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(cheminImage));
}

// A row with a message expects a refusal with exactly that text; a row with an empty one expects
// code. prealable is Lua to run before the accepted code.
void TestNomsGlobaux::noms_data()
{
    // cible: the field the name goes into, the other fields holding "fond" or "cadre".
    QTest::addColumn<QString>("cible");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("prealable");
    QTest::addColumn<QString>("message");

    const auto console = [](const char *nom) { return erreurNomConsole(QString::fromUtf8(nom)); };
    const auto lua = [](const char *nom) { return erreurNomLua(QString::fromUtf8(nom)); };
    const QString caneva = QStringLiteral("nomCaneva");
    const QString objet = QStringLiteral("nomObjetCaneva");
    const QString image = QStringLiteral("nomObjetImage");
    // Stands both for no Lua to run first and, in the last column, for no error expected.
    const QString rien;

    QTest::newRow("canvas _G.screen") << caneva << "_G.screen" << rien << console("_G.screen");
    QTest::newRow("canvas _G.Canvas") << caneva << "_G.Canvas" << rien << console("_G.Canvas");
    QTest::newRow("canvas object _G.Color") << objet << "_G.Color" << rien << console("_G.Color");
    QTest::newRow("picture _G.Image") << image << "_G.Image" << rien << console("_G.Image");
    QTest::newRow("picture _G._G.Image")
        << image << "_G._G.Image" << rien << console("_G._G.Image");
    QTest::newRow("picture _G.screen") << image << "_G.screen" << rien << console("_G.screen");
    QTest::newRow("canvas object _G.VRAM") << objet << "_G.VRAM" << rien << console("_G.VRAM");
    QTest::newRow("picture _G[\"screen\"], brackets not a name")
        << image << "_G[\"screen\"]" << rien << erreurNomInvalide(QStringLiteral("_G[\"screen\"]"));
    QTest::newRow("canvas table") << caneva << "table" << rien << lua("table");
    QTest::newRow("canvas object print") << objet << "print" << rien << lua("print");
    QTest::newRow("picture _G") << image << "_G" << rien << lua("_G");
    QTest::newRow("picture _G._G") << image << "_G._G" << rien << lua("_G._G");
    QTest::newRow("picture pairs through _G") << image << "_G.pairs" << rien << lua("_G.pairs");
    // Lua's string library has no field fond, yet the name is refused: adding a field would change
    // the library's table as well.
    QTest::newRow("canvas in the string library")
        << caneva << "string.fond" << rien << lua("string.fond");
    QTest::newRow("canvas object tostring") << objet << "tostring" << rien << lua("tostring");

    // From here on the names are accepted, though close to refused ones: tableau starts like
    // table, Print differs from print by its case, and _Gscreen has no dot after _G.
    QTest::newRow("canvas _G.toile") << caneva << "_G.toile" << rien << rien;
    QTest::newRow("canvas object _G._G.trait") << objet << "_G._G.trait" << rien << rien;
    QTest::newRow("picture _G.logo") << image << "_G.logo" << rien << rien;
    QTest::newRow("canvas tableau") << caneva << "tableau" << rien << rien;
    QTest::newRow("canvas object printf") << objet << "printf" << rien << rien;
    QTest::newRow("picture Print") << image << "Print" << rien << rien;
    QTest::newRow("picture _Gscreen") << image << "_Gscreen" << rien << rien;
    QTest::newRow("picture _g") << image << "_g" << rien << rien;
    // Lua raises an error when a field is assigned in a nil value, so jeu must be a table before
    // the snippet runs.
    QTest::newRow("picture jeu.table") << image << "jeu.table"
                                       << "jeu = {}" << rien;
    QTest::newRow("canvas jeu.screen") << caneva << "jeu.screen"
                                       << "jeu = {}" << rien;
    // _G is a plain field of jeu here, not the table of globals, so it has to be created too.
    QTest::newRow("canvas object jeu._G.Image") << objet << "jeu._G.Image"
                                                << "jeu = { _G = {} }" << rien;
}

void TestNomsGlobaux::noms()
{
    QFETCH(QString, cible);
    QFETCH(QString, nom);
    QFETCH(QString, prealable);
    QFETCH(QString, message);

    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    // All three names are first given accepted values, then the one under test is overwritten, so
    // a refusal can only come from that name.
    champ<QLineEdit>(fenetre, QStringLiteral("nomCaneva"))->setText(QStringLiteral("fond"));
    champ<QLineEdit>(fenetre, QStringLiteral("nomObjetCaneva"))->setText(QStringLiteral("cadre"));
    champ<QLineEdit>(fenetre, QStringLiteral("nomObjetImage"))->setText(QStringLiteral("cadre"));
    champ<QLineEdit>(fenetre, cible)->setText(nom);
    const bool formeImage = cible == QLatin1String("nomObjetImage");
    if (formeImage)
        QVERIFY(!cliquerEtChoisirFichier(
            champ<QPushButton>(fenetre, QStringLiteral("boutonChoixImage")), cheminImage)
                     .vue);
    auto *generer = champ<QPushButton>(fenetre,
        formeImage ? QStringLiteral("boutonGenererImage") : QStringLiteral("boutonGenererCaneva"));

    // A refused row ends here: no code is read and no Lua runs.
    if (!message.isEmpty()) {
        COMPARER_ERREUR(cliquerEtLireErreur(generer), message);
        return;
    }
    const CodeLu lu = cliquerEtLireCode(generer);
    QCOMPARE(lu.erreur, QString());
    QCOMPARE(lu.visionneuses, 1);
    // The added line break lets the first line match like the others. For _G.toile the search is
    // for a line starting with "_G.toile = ", so the name must be assigned exactly as typed.
    QVERIFY(
        (QLatin1Char('\n') + lu.texte).contains(QLatin1Char('\n') + nom + QStringLiteral(" = ")));

    LuaConsole console;
    QString erreur;
    QVERIFY2(console.execute(prealable, &erreur), qPrintable(erreur));
    // Noted after prealable, so that creating jeu is not charged to the snippet, and before the
    // snippet, whose changes are what is looked for.
    console.noterGlobales();
    QVERIFY2(console.execute(lu.texte, &erreur), qPrintable(erreur));
    const QStringList appels = console.appels();
    // constLast needs a list that is not empty. The last call has to be the destroy one, which
    // shows that the snippet ran through to its cleanup.
    QVERIFY(!appels.isEmpty());
    QVERIFY2(appels.constLast().startsWith(
                 formeImage ? QStringLiteral("Image.destroy(") : QStringLiteral("Canvas.destroy(")),
        qPrintable(appels.join(QLatin1Char('\n'))));
    QCOMPARE(console.globalesRemplacees(), QString());
}

// The check the accepted names pass does see a global replaced or removed, whatever the way.
void TestNomsGlobaux::remplacementVu()
{
    LuaConsole console;
    console.noterGlobales();
    QCOMPARE(console.globalesRemplacees(), QString());
    QString erreur;
    // One global replaced through _G, one removed and one created: only screen and table are
    // reported, as fond replaces nothing.
    QVERIFY2(console.execute(QStringLiteral("_G._G.screen = {}\ntable = nil\nfond = 1"), &erreur),
        qPrintable(erreur));
    QCOMPARE(console.globalesRemplacees(), QStringLiteral("screen table"));
    // Noting again makes the changed globals the new reference, so the same state no longer counts
    // as a change.
    console.noterGlobales();
    QCOMPARE(console.globalesRemplacees(), QString());
}

VORLUNE_TEST_MAIN(TestNomsGlobaux)
#include "tst_nomsglobaux.moc"
