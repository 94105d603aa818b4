/*
 * Checks the Lua snippet that loads, draws and destroys a picture, first from the generator
 * function alone, then through the image form of a real window. The snippet is compared as text
 * and also run in a LuaConsole, whose call log shows what the script really did. Form tests take
 * their expected text from the same generator, so the hand-written rows of codeImage are what pins
 * that text down. Pictures are written once to a temporary folder by initTestCase, and each form
 * test opens its own window, so no form state passes from one to the next.
 */
#include "app/principale.h"
#include "common/dialogues.h"
#include "common/erreurs.h"
#include "common/luaconsole.h"
#include "common/testmain.h"
#include "lua/codeimage.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

// The image form of a shown window, used through its widgets.
struct FormeImage {
    // Finds the widgets by object name. findChild gives a null pointer when the name or the type
    // does not match, so complete() has to be checked before a field is used. The window keeps
    // ownership, so this object must not outlive it.
    explicit FormeImage(Principale &fenetre)
        : nom(fenetre.findChild<QLineEdit *>(QStringLiteral("nomObjetImage")))
        , ecran(fenetre.findChild<QComboBox *>(QStringLiteral("ecranImage")))
        , x(fenetre.findChild<QSpinBox *>(QStringLiteral("xImage")))
        , y(fenetre.findChild<QSpinBox *>(QStringLiteral("yImage")))
        , apercu(fenetre.findChild<QLabel *>(QStringLiteral("apercuImage")))
        , choisir(fenetre.findChild<QPushButton *>(QStringLiteral("boutonChoixImage")))
        , generer(fenetre.findChild<QPushButton *>(QStringLiteral("boutonGenererImage")))
    {
    }

    // Turns a renamed or retyped widget into a plain test failure instead of a null pointer
    // dereference later in the test.
    [[nodiscard]] bool complete() const
    {
        return nom && ecran && x && y && apercu && choisir && generer;
    }

    // A const FormeImage fixes these pointers but not the widgets behind them, which is why the
    // tests can still type and select through a const object.
    QLineEdit *nom;
    // Index 0 stands for SCREEN_UP in the snippet and index 1 for SCREEN_DOWN.
    QComboBox *ecran;
    QSpinBox *x;
    QSpinBox *y;
    QLabel *apercu;
    QPushButton *choisir;
    QPushButton *generer;
};

} // namespace

// Qt Test runs initTestCase before the other slots and skips them if it fails, so they can rely on
// the pictures being there. A slot with the _data suffix supplies the rows of the slot it is named
// after.
class TestFormeImage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void codeImage_data();
    void codeImage();
    void formulaire_data();
    void formulaire();
    void choisirImage_data();
    void choisirImage();
    void annulerGardeLeChoix();
    void dossierRetenu();
    void erreur_data();
    void erreur();

private:
    // Joins the names without looking at the disk, so it also serves for files that are yet to be
    // created.
    QString chemin(const QString &relatif) const { return dossierImages.filePath(relatif); }
    bool ecrireImage(
        const QString &relatif, QSize taille, const QColor &couleur, const char *format) const;

    // Shared by the tests, and deleted with its contents when the test object is destroyed.
    QTemporaryDir dossierImages;
};

// Returns false if either the folder or the file cannot be written. The format is passed
// explicitly, so the encoding does not depend on the suffix.
bool TestFormeImage::ecrireImage(
    const QString &relatif, QSize taille, const QColor &couleur, const char *format) const
{
    // One flat colour lets choisirImage check a single pixel, even after JPEG compression.
    QImage image(taille, QImage::Format_RGB32);
    image.fill(couleur);
    // QImage::save does not create folders, so the parent comes first: "été à Noël/sapin.png"
    // needs "été à Noël". mkpath also succeeds when the folder already exists.
    return QDir().mkpath(QFileInfo(chemin(relatif)).absolutePath())
        && image.save(chemin(relatif), format);
}

void TestFormeImage::initTestCase()
{
    QVERIFY(dossierImages.isValid());
    // The expected snippets write this folder as it is: it must need no escaping.
    QVERIFY(!dossierImages.path().contains(QLatin1Char('"')));
    // A backslash would come out doubled in the snippet, while formulaire() puts the path in its
    // expected call unchanged.
    QVERIFY(!dossierImages.path().contains(QLatin1Char('\\')));
    // Sizes and colours here are repeated in choisirImage_data and must change together. The sizes
    // all differ, so the size of the preview is enough to tell which file was loaded.
    QVERIFY(ecrireImage(QStringLiteral("titre.png"), { 37, 23 }, QColor(10, 200, 30), "PNG"));
    QVERIFY(ecrireImage(QStringLiteral("photo.jpg"), { 1500, 1100 }, QColor(0, 0, 255), "JPEG"));
    QVERIFY(ecrireImage(QStringLiteral("vue.jpeg"), { 64, 48 }, QColor(255, 0, 0), "JPEG"));
#ifndef Q_OS_WIN
    // Windows file names cannot hold a double quote or a backslash.
    QVERIFY(ecrireImage(
        QStringLiteral("dos\"si\\er/titre.png"), { 20, 10 }, QColor(200, 0, 200), "PNG"));
#endif
    // This folder and the next one also serve dossierRetenu, which needs pictures in two separate
    // subfolders.
    QVERIFY(
        ecrireImage(QStringLiteral("été à Noël/sapin.png"), { 12, 30 }, QColor(0, 120, 0), "PNG"));
    QVERIFY(ecrireImage(
        QStringLiteral("l'hiver de Zoé/Fond d'écran.png"), { 16, 8 }, QColor(250, 200, 0), "PNG"));
}

// Each row gives the snippet twice: as text, and as the calls the console should log. The log
// shows the loaded object as image1 whatever the variable is called, so a renamed variable changes
// the first but not the second.
void TestFormeImage::codeImage_data()
{
    QTest::addColumn<QString>("objet");
    QTest::addColumn<QString>("chemin");
    QTest::addColumn<int>("ecran");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    // Lua code run before the snippet, for names that need something to exist first.
    QTest::addColumn<QString>("prealable");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("appels");

    // Screen 1 at 64, 32 gives SCREEN_DOWN, 64, 32. The snippet has four lines but the log three
    // entries, because setting the variable to nil is not a call.
    QTest::newRow("worked example on the lower screen")
        << "logo"
        << "/images/titre.png" << 1 << 64 << 32 << QString()
        << "logo = Image.load(\"/images/titre.png\", VRAM)\n"
           "screen.blit(SCREEN_DOWN, 64, 32, logo)\n"
           "Image.destroy(logo)\n"
           "logo = nil"
        << QStringList { "Image.load(\"/images/titre.png\", VRAM)",
               "screen.blit(SCREEN_DOWN, 64, 32, image1)", "Image.destroy(image1)" };
    QTest::newRow("worked example on the upper screen")
        << "logo"
        << "/images/titre.png" << 0 << 64 << 32 << QString()
        << "logo = Image.load(\"/images/titre.png\", VRAM)\n"
           "screen.blit(SCREEN_UP, 64, 32, logo)\n"
           "Image.destroy(logo)\n"
           "logo = nil"
        << QStringList { "Image.load(\"/images/titre.png\", VRAM)",
               "screen.blit(SCREEN_UP, 64, 32, image1)", "Image.destroy(image1)" };
    // The generator must write 256 and 192 as given, without clamping them.
    QTest::newRow("position at its maximum on the upper screen")
        << "logo"
        << "/images/titre.png" << 0 << 256 << 192 << QString()
        << "logo = Image.load(\"/images/titre.png\", VRAM)\n"
           "screen.blit(SCREEN_UP, 256, 192, logo)\n"
           "Image.destroy(logo)\n"
           "logo = nil"
        << QStringList { "Image.load(\"/images/titre.png\", VRAM)",
               "screen.blit(SCREEN_UP, 256, 192, image1)", "Image.destroy(image1)" };
    // Each backslash of the path is doubled in the snippet. Left single, the one before "fond.jpg"
    // would make \f, which Lua reads as a form feed.
    QTest::newRow("Windows path with backslashes")
        << "fond"
        << "C:\\images\\fond.jpg" << 1 << 0 << 0 << QString()
        << "fond = Image.load(\"C:\\\\images\\\\fond.jpg\", VRAM)\n"
           "screen.blit(SCREEN_DOWN, 0, 0, fond)\n"
           "Image.destroy(fond)\n"
           "fond = nil"
        << QStringList { "Image.load(\"C:\\\\images\\\\fond.jpg\", VRAM)",
               "screen.blit(SCREEN_DOWN, 0, 0, image1)", "Image.destroy(image1)" };
    // Apostrophes stay as they are because the Lua string is delimited by double quotes.
    QTest::newRow("Windows path with apostrophes, accents and blanks")
        << "fond"
        << "D:\\Jeux\\l'été à Noël\\fond d'écran.png" << 0 << 5 << 6 << QString()
        << "fond = Image.load(\"D:\\\\Jeux\\\\l'été à Noël\\\\fond d'écran.png\", VRAM)\n"
           "screen.blit(SCREEN_UP, 5, 6, fond)\n"
           "Image.destroy(fond)\n"
           "fond = nil"
        << QStringList { "Image.load(\"D:\\\\Jeux\\\\l'été à Noël\\\\fond d'écran.png\", VRAM)",
               "screen.blit(SCREEN_UP, 5, 6, image1)", "Image.destroy(image1)" };
    // The two leading backslashes become four in the snippet, and Lua reads them back as two.
    QTest::newRow("Windows network path")
        << "fond"
        << "\\\\serveur\\partage\\fond.jpg" << 1 << 0 << 0 << QString()
        << "fond = Image.load(\"\\\\\\\\serveur\\\\partage\\\\fond.jpg\", VRAM)\n"
           "screen.blit(SCREEN_DOWN, 0, 0, fond)\n"
           "Image.destroy(fond)\n"
           "fond = nil"
        << QStringList { "Image.load(\"\\\\\\\\serveur\\\\partage\\\\fond.jpg\", VRAM)",
               "screen.blit(SCREEN_DOWN, 0, 0, image1)", "Image.destroy(image1)" };
    // A bare double quote would end the Lua string early, so it gets a backslash, and the
    // backslash of the path is doubled.
    QTest::newRow("path with a double quote and a backslash")
        << "logo"
        << "/tmp/dos\"si\\er/titre.png" << 0 << 1 << 2 << QString()
        << "logo = Image.load(\"/tmp/dos\\\"si\\\\er/titre.png\", VRAM)\n"
           "screen.blit(SCREEN_UP, 1, 2, logo)\n"
           "Image.destroy(logo)\n"
           "logo = nil"
        << QStringList { "Image.load(\"/tmp/dos\\\"si\\\\er/titre.png\", VRAM)",
               "screen.blit(SCREEN_UP, 1, 2, image1)", "Image.destroy(image1)" };
    // The snippet writes the line feed as a backslash and the letter n, which keeps the call on
    // one line. The console logs it as a backslash followed by a real line feed, the way Lua's %q
    // format does, so the two expected texts differ.
    QTest::newRow("path with a line feed")
        << "logo"
        << "/tmp/a\nb.png" << 0 << 0 << 0 << QString()
        << "logo = Image.load(\"/tmp/a\\nb.png\", VRAM)\n"
           "screen.blit(SCREEN_UP, 0, 0, logo)\n"
           "Image.destroy(logo)\n"
           "logo = nil"
        << QStringList { "Image.load(\"/tmp/a\\\nb.png\", VRAM)",
               "screen.blit(SCREEN_UP, 0, 0, image1)", "Image.destroy(image1)" };
    QTest::newRow("path with accents unchanged")
        << "sapin"
        << "/images/été à Noël/sapin.png" << 0 << 3 << 4 << QString()
        << "sapin = Image.load(\"/images/été à Noël/sapin.png\", VRAM)\n"
           "screen.blit(SCREEN_UP, 3, 4, sapin)\n"
           "Image.destroy(sapin)\n"
           "sapin = nil"
        << QStringList { "Image.load(\"/images/été à Noël/sapin.png\", VRAM)",
               "screen.blit(SCREEN_UP, 3, 4, image1)", "Image.destroy(image1)" };
    // Assigning jeu.logo fails in Lua unless jeu is already a table, hence the preliminary code.
    QTest::newRow("dotted object name")
        << "jeu.logo"
        << "/images/titre.png" << 1 << 10 << 20 << "jeu = {}"
        << "jeu.logo = Image.load(\"/images/titre.png\", VRAM)\n"
           "screen.blit(SCREEN_DOWN, 10, 20, jeu.logo)\n"
           "Image.destroy(jeu.logo)\n"
           "jeu.logo = nil"
        << QStringList { "Image.load(\"/images/titre.png\", VRAM)",
               "screen.blit(SCREEN_DOWN, 10, 20, image1)", "Image.destroy(image1)" };
}

// The local chemin hides the method of the same name, and the generator needs its leading ::
// because a plain codeImage would find this slot.
void TestFormeImage::codeImage()
{
    QFETCH(QString, objet);
    QFETCH(QString, chemin);
    QFETCH(int, ecran);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, prealable);
    QFETCH(QString, code);
    QFETCH(QStringList, appels);

    // Shows that the row is one the form would accept. The path comes first here, whereas the
    // generator takes the object name first.
    QCOMPARE(verifierImage(chemin, objet), QString());
    const QString texte = ::codeImage(objet, chemin, ecran, x, y);
    QCOMPARE(texte, code);

    // A new console for each row makes the numbering of loaded images start again at image1.
    LuaConsole lua;
    QString erreur;
    QVERIFY2(lua.execute(prealable, &erreur), qPrintable(erreur));
    QVERIFY2(lua.execute(texte, &erreur), qPrintable(erreur));
    QCOMPARE(lua.appels(), appels);
    // Reads the string that Lua received as the first argument of the first call. This checks the
    // whole round trip of the escaping, byte for byte in UTF-8, without depending on how the log
    // quotes it.
    QCOMPARE(lua.argumentChaine(0, 1), chemin.toUtf8());
}

// nom is what gets typed, objet the name expected in the snippet. They differ where blanks have to
// be trimmed.
void TestFormeImage::formulaire_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<int>("ecran");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("objet");
    QTest::addColumn<QString>("prealable");
    QTest::addColumn<QString>("blit");

    QTest::newRow("worked example values on the lower screen")
        << "logo" << 1 << 64 << 32 << "logo" << QString()
        << "screen.blit(SCREEN_DOWN, 64, 32, image1)";
    QTest::newRow("worked example values on the upper screen")
        << "logo" << 0 << 64 << 32 << "logo" << QString()
        << "screen.blit(SCREEN_UP, 64, 32, image1)";
    // QSpinBox::setValue clamps silently, so a smaller range in the form would show up here as a
    // different position in the snippet.
    QTest::newRow("spin boxes at their maximum") << "logo" << 0 << 256 << 192 << "logo" << QString()
                                                 << "screen.blit(SCREEN_UP, 256, 192, image1)";
    QTest::newRow("untouched position")
        << "titre" << 0 << 0 << 0 << "titre" << QString() << "screen.blit(SCREEN_UP, 0, 0, image1)";
    // A space and a tab before the name and two spaces after it must all go, leaving "logo".
    QTest::newRow("name trimmed of surrounding blanks")
        << " \tlogo  " << 1 << 5 << 6 << "logo" << QString()
        << "screen.blit(SCREEN_DOWN, 5, 6, image1)";
    QTest::newRow("dotted name") << "jeu.logo" << 1 << 7 << 8 << "jeu.logo"
                                 << "jeu = {}"
                                 << "screen.blit(SCREEN_DOWN, 7, 8, image1)";
}

void TestFormeImage::formulaire()
{
    QFETCH(QString, nom);
    QFETCH(int, ecran);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, objet);
    QFETCH(QString, prealable);
    QFETCH(QString, blit);

    Principale fenetre;
    fenetre.show();
    // Waits for the window to be on screen before its buttons are clicked.
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    const FormeImage f(fenetre);
    QVERIFY(f.complete());
    const QString fichier = chemin(QStringLiteral("titre.png"));
    // A picture has to be chosen before a snippet can be generated; vue tells whether an error box
    // appeared.
    QVERIFY(!cliquerEtChoisirFichier(f.choisir, fichier).vue);
    f.nom->setText(nom);
    f.ecran->setCurrentIndex(ecran);
    f.x->setValue(x);
    f.y->setValue(y);
    // Taken after the edits and before the click, so the later comparison shows that generating
    // leaves the fields as they were typed.
    const QStringList avant = etatChamps(&fenetre);

    const CodeLu lu = cliquerEtLireCode(f.generer);
    QCOMPARE(lu.erreur, QString());
    // One click must open exactly one code viewer.
    QCOMPARE(lu.visionneuses, 1);
    // The expected text uses objet, not nom, so a name used without trimming fails here.
    QCOMPARE(lu.texte, ::codeImage(objet, fichier, ecran, x, y));
    QCOMPARE(etatChamps(&fenetre), avant);

    LuaConsole lua;
    QString erreur;
    QVERIFY2(lua.execute(prealable, &erreur), qPrintable(erreur));
    QVERIFY2(lua.execute(lu.texte, &erreur), qPrintable(erreur));
    // The path goes in without escaping, which holds because initTestCase refuses a folder with a
    // double quote or a backslash.
    QCOMPARE(lua.appels(),
        QStringList({ QStringLiteral("Image.load(\"%1\", VRAM)").arg(fichier), blit,
            QStringLiteral("Image.destroy(image1)") }));
    QCOMPARE(lua.argumentChaine(0, 1), fichier.toUtf8());
}

// fichierLua is the relative path as it must stand between the Lua quotes. It is written by hand
// so that the escaping is not checked against itself.
void TestFormeImage::choisirImage_data()
{
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QString>("fichierLua");
    QTest::addColumn<QSize>("taille");
    QTest::addColumn<QColor>("couleur");

    QTest::newRow("PNG") << "titre.png"
                         << "titre.png" << QSize(37, 23) << QColor(10, 200, 30);
    QTest::newRow("JPEG larger than the screen")
        << "photo.jpg"
        << "photo.jpg" << QSize(1500, 1100) << QColor(0, 0, 255);
    QTest::newRow("JPEG with the .jpeg suffix") << "vue.jpeg"
                                                << "vue.jpeg" << QSize(64, 48) << QColor(255, 0, 0);
#ifndef Q_OS_WIN
    // Here dos"si\er has to become dos\"si\\er in the snippet.
    QTest::newRow("PNG in a folder holding a double quote and a backslash")
        << "dos\"si\\er/titre.png"
        << "dos\\\"si\\\\er/titre.png" << QSize(20, 10) << QColor(200, 0, 200);
#endif
    QTest::newRow("PNG in a folder with apostrophes, accents and blanks")
        << "l'hiver de Zoé/Fond d'écran.png"
        << "l'hiver de Zoé/Fond d'écran.png" << QSize(16, 8) << QColor(250, 200, 0);
    QTest::newRow("PNG in a folder with accents and blanks")
        << "été à Noël/sapin.png"
        << "été à Noël/sapin.png" << QSize(12, 30) << QColor(0, 120, 0);
}

void TestFormeImage::choisirImage()
{
    QFETCH(QString, fichier);
    QFETCH(QString, fichierLua);
    QFETCH(QSize, taille);
    QFETCH(QColor, couleur);

    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    const FormeImage f(fenetre);
    QVERIFY(f.complete());
    // A new window starts without a preview, so the pixmap checked below can only come from this
    // choice.
    QVERIFY(f.apercu->pixmap().isNull());

    DialogueFichierLu dialogue;
    const QString choisi = chemin(fichier);
    const ErreurLue erreurChoix = cliquerEtChoisirFichier(f.choisir, choisi, &dialogue);
    QVERIFY2(!erreurChoix.vue, qPrintable(erreurChoix.texte));
    // The absence of an error box proves little if the dialog did not open, so that is checked as
    // well.
    QVERIFY(dialogue.vu);
    QCOMPARE(dialogue.titre, QStringLiteral("Choisissez votre image"));
    // Comparing the whole list also rules out an extra filter next to this one.
    QCOMPARE(dialogue.filtres, QStringList { QStringLiteral("Images (*.png *.jpg *.jpeg)") });

    // Shown at its own size, not scaled to the label.
    const QPixmap apercu = f.apercu->pixmap();
    QCOMPARE(apercu.size(), taille);
    // Scaled contents would stretch the picture when it is painted without changing
    // pixmap().size(), so the size check above would miss it.
    QVERIFY(!f.apercu->hasScaledContents());
    // Takes the middle pixel, for example 18, 11 in the 37 × 23 picture.
    const QColor centre = apercu.toImage().pixelColor(taille.width() / 2, taille.height() / 2);
    // JPEG is lossy, so each channel may be off by up to 8: a blue of 255 still passes at 247.
    QVERIFY2(qAbs(centre.red() - couleur.red()) <= 8 && qAbs(centre.green() - couleur.green()) <= 8
            && qAbs(centre.blue() - couleur.blue()) <= 8,
        qPrintable(centre.name()));
    QCOMPARE(f.apercu->text(), QString());

    f.nom->setText(QStringLiteral("logo"));
    f.ecran->setCurrentIndex(1);
    f.x->setValue(64);
    f.y->setValue(32);
    const CodeLu lu = cliquerEtLireCode(f.generer);
    QCOMPARE(lu.erreur, QString());
    QCOMPARE(lu.visionneuses, 1);
    QCOMPARE(lu.texte, ::codeImage(QStringLiteral("logo"), choisi, 1, 64, 32));
    // The path as Lua text, escaped here by hand.
    QCOMPARE(lu.texte.section(QLatin1Char('\n'), 0, 0),
        QStringLiteral("logo = Image.load(\"") + dossierImages.path() + QLatin1Char('/')
            + fichierLua + QStringLiteral("\", VRAM)"));

    LuaConsole lua;
    QString erreur;
    QVERIFY2(lua.execute(lu.texte, &erreur), qPrintable(erreur));
    // Must come before at(1), which requires the index to exist. Entry 0 is the load and entry 1
    // the blit.
    QCOMPARE(lua.appels().size(), 3);
    QCOMPARE(lua.appels().at(1), QStringLiteral("screen.blit(SCREEN_DOWN, 64, 32, image1)"));
    QCOMPARE(lua.argumentChaine(0, 1), choisi.toUtf8());
}

// Passing std::nullopt in place of a file cancels the dialog.
void TestFormeImage::annulerGardeLeChoix()
{
    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    const FormeImage f(fenetre);
    QVERIFY(f.complete());
    // An empty name gives the same message as a missing picture, so with a name typed the message
    // below can only be about the picture.
    f.nom->setText(QStringLiteral("logo"));

    // Cancelled with nothing chosen yet: still no picture.
    QVERIFY(!cliquerEtChoisirFichier(f.choisir, std::nullopt).vue);
    QVERIFY(f.apercu->pixmap().isNull());
    COMPARER_ERREUR(cliquerEtLireErreur(f.generer), erreurImageManquante());

    const QString png = chemin(QStringLiteral("titre.png"));
    QVERIFY(!cliquerEtChoisirFichier(f.choisir, png).vue);
    const QStringList avecPng = etatChamps(&fenetre);
    QVERIFY(!cliquerEtChoisirFichier(f.choisir, std::nullopt).vue);
    // 37 × 23 is the size of titre.png, so the preview survived the cancel.
    QCOMPARE(f.apercu->pixmap().size(), QSize(37, 23));
    QCOMPARE(etatChamps(&fenetre), avecPng);
    // Screen and position have not been touched and still hold 0.
    QCOMPARE(cliquerEtLireCode(f.generer).texte, ::codeImage(QStringLiteral("logo"), png, 0, 0, 0));

    // A later choice replaces the earlier one, and a cancel then keeps the later one.
    const QString jpeg = chemin(QStringLiteral("vue.jpeg"));
    QVERIFY(!cliquerEtChoisirFichier(f.choisir, jpeg).vue);
    QVERIFY(!cliquerEtChoisirFichier(f.choisir, std::nullopt).vue);
    // 64 × 48 is vue.jpeg: the cancel went back neither to the first picture nor to none.
    QCOMPARE(f.apercu->pixmap().size(), QSize(64, 48));
    QCOMPARE(
        cliquerEtLireCode(f.generer).texte, ::codeImage(QStringLiteral("logo"), jpeg, 0, 0, 0));
}

// The folder a dialog opens in reveals what the choice before it left behind, so the order of the
// calls below matters.
void TestFormeImage::dossierRetenu()
{
    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    const FormeImage f(fenetre);
    QVERIFY(f.complete());
    // Returns the folder the dialog opened in, not that of the file passed in. If no dialog
    // appeared it returns a text that matches no folder, so the comparison fails with the reason
    // in it.
    const auto ouvert = [&](std::optional<QString> fichier) {
        DialogueFichierLu lu;
        const ErreurLue erreur = cliquerEtChoisirFichier(f.choisir, std::move(fichier), &lu);
        return lu.vu ? QDir::cleanPath(lu.dossier) : QStringLiteral("no dialog: ") + erreur.texte;
    };
    // Both sides of each comparison go through cleanPath, so that two spellings of one folder
    // count as equal.
    const QString noel = QDir::cleanPath(chemin(QStringLiteral("été à Noël")));
    const QString hiver = QDir::cleanPath(chemin(QStringLiteral("l'hiver de Zoé")));
    const QString racine = QDir::cleanPath(dossierImages.path());

    // The first time, where the dialog starts by itself, then where the last picture was.
    const QString depart = ouvert(chemin(QStringLiteral("été à Noël/sapin.png")));
    QVERIFY(!depart.startsWith(QLatin1String("no dialog")));
    // If the dialog started in this folder anyway, finding it there the next time would prove
    // nothing.
    QVERIFY(depart != noel);
    QCOMPARE(ouvert(std::nullopt), noel);
    // Still opens in the first folder, because the new one is kept only once this picture has been
    // chosen. The next call then sees it.
    QCOMPARE(ouvert(chemin(QStringLiteral("l'hiver de Zoé/Fond d'écran.png"))), noel);
    QCOMPARE(ouvert(chemin(QStringLiteral("titre.png"))), hiver);
    QCOMPARE(ouvert(std::nullopt), racine);

    // A file that is no picture is not the last picture: its folder is not kept.
    QVERIFY(QDir().mkpath(chemin(QStringLiteral("faux"))));
    // The suffix passes the dialog's filter, so it is the content that gets the file refused.
    QFile faux(chemin(QStringLiteral("faux/texte.png")));
    QVERIFY(faux.open(QIODevice::WriteOnly));
    faux.write("pas une image");
    // Closing flushes the text to the disk before the form reads the file.
    faux.close();
    DialogueFichierLu lu;
    const ErreurLue erreur = cliquerEtChoisirFichier(f.choisir, faux.fileName(), &lu);
    QVERIFY(erreur.vue);
    QCOMPARE(QDir::cleanPath(lu.dossier), racine);
    // The refused choice came from "faux", yet the dialog opens where the last good picture was.
    QCOMPARE(ouvert(std::nullopt), racine);
}

// The rows also fix the order of the checks: a missing picture is reported before a bad name, and
// an empty or blank name gets the same message as a missing picture.
void TestFormeImage::erreur_data()
{
    QTest::addColumn<bool>("image");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("message");

    QTest::newRow("fresh start, name typed") << false << "logo" << erreurImageManquante();
    QTest::newRow("fresh start, name empty") << false << "" << erreurImageManquante();
    QTest::newRow("fresh start, invalid name: the picture is reported")
        << false << "mon logo" << erreurImageManquante();
    QTest::newRow("picture chosen, name empty") << true << "" << erreurImageManquante();
    QTest::newRow("picture chosen, name of one blank") << true << " " << erreurImageManquante();
    QTest::newRow("picture chosen, name of tabs and blanks")
        << true << "\t \t" << erreurImageManquante();
    QTest::newRow("name with an inner blank")
        << true << "mon logo" << erreurNomInvalide("mon logo");
    // The message quotes the name after trimming, "mon logo", while the field keeps its blanks.
    QTest::newRow("invalid name quoted trimmed")
        << true << "  mon logo\t" << erreurNomInvalide("mon logo");
    QTest::newRow("name with a leading digit") << true << "2logo" << erreurNomInvalide("2logo");
    QTest::newRow("reserved word local") << true << "local" << erreurNomInvalide("local");
    QTest::newRow("reserved word goto") << true << "goto" << erreurNomInvalide("goto");
    // Dotted names are accepted, but the last dot must be followed by a name.
    QTest::newRow("name with a trailing dot") << true << "logo." << erreurNomInvalide("logo.");
    // Accents are fine in the path, which is a Lua string, but not in the name, which is a Lua
    // identifier.
    QTest::newRow("name with an accent") << true << "été" << erreurNomInvalide("été");
    QTest::newRow("name with a quote") << true << "lo\"go" << erreurNomInvalide("lo\"go");
    // The snippet would overwrite the API it goes on to call (screen.blit, Image.destroy).
    QTest::newRow("console global Image") << true << "Image" << erreurNomConsole("Image");
    QTest::newRow("console global screen") << true << " screen " << erreurNomConsole("screen");
    // The part before the dot decides: VRAM belongs to the console, so its fields are refused too.
    QTest::newRow("field of a console global")
        << true << "VRAM.logo" << erreurNomConsole("VRAM.logo");
}

void TestFormeImage::erreur()
{
    QFETCH(bool, image);
    QFETCH(QString, nom);
    QFETCH(QString, message);

    // Checks the rule by itself first. The caller does the trimming, and the path need not exist
    // on this machine.
    QCOMPARE(verifierImage(image ? QStringLiteral("/images/titre.png") : QString(), nom.trimmed()),
        message);

    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    const FormeImage f(fenetre);
    QVERIFY(f.complete());
    const QString png = chemin(QStringLiteral("titre.png"));
    if (image)
        QVERIFY(!cliquerEtChoisirFichier(f.choisir, png).vue);
    f.nom->setText(nom);
    // Screen 1 and position 5, 6 differ from the starting zeros, so a form reset by the error
    // would be noticed.
    f.ecran->setCurrentIndex(1);
    f.x->setValue(5);
    f.y->setValue(6);
    const QStringList avant = etatChamps(&fenetre);

    COMPARER_ERREUR(cliquerEtLireErreur(f.generer), message);
    QCOMPARE(etatChamps(&fenetre), avant);
    // The field must keep the name exactly as typed, surrounding blanks included.
    QCOMPARE(f.nom->text(), nom);

    // The stored path is untouched by the refusal.
    if (image) {
        // Correcting the name must be enough to get the snippet, without choosing the picture
        // again.
        f.nom->setText(QStringLiteral("logo"));
        QCOMPARE(
            cliquerEtLireCode(f.generer).texte, ::codeImage(QStringLiteral("logo"), png, 1, 5, 6));
    }
}

// The Q_OBJECT class is defined in a .cpp file, so the moc output has to be included after it.
VORLUNE_TEST_MAIN(TestFormeImage)
#include "tst_formeimage.moc"
