// Files that are not readable pictures, chosen through the real file dialog first and after a
// good one: each gets the Error box at once and leaves the form, its preview and its snippet as
// they were.
#include "app/principale.h"
#include "common/dialogues.h"
#include "common/erreurs.h"
#include "common/pnggeant.h"
#include "common/testmain.h"
#include "lua/codeimage.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Creates or overwrites the file. Comparing the count catches a short write as well as the -1 of a
// failed one, and an empty array succeeds with 0 bytes.
bool ecrire(const QString &chemin, const QByteArray &octets)
{
    QFile fichier(chemin);
    return fichier.open(QIODevice::WriteOnly) && fichier.write(octets) == octets.size();
}
} // namespace

// Both tests start from the files written by initTestCase, and each opens its own window, so a
// picture chosen in one row is not there in the next.
class TestImagesInvalides : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void fichierIllisible_data();
    void fichierIllisible();
    void dossier();

private:
    [[nodiscard]] QString chemin(const QString &nom) const { return dossierImages.filePath(nom); }

    QTemporaryDir dossierImages;
    // Set by initTestCase; the 40 × 30 picture that the form must keep when a bad file is refused.
    QString cheminBonne;
};

// The damaged files are cut from the bytes of a good PNG, so they differ from a readable picture
// only by what is missing.
void TestImagesInvalides::initTestCase()
{
    QVERIFY(dossierImages.isValid());
    QImage image(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        // Varied pixels give the file real data to be cut in. The red channel peaks at 39 * 6 =
        // 234 and the green at 29 * 8 = 232; only the product needs the modulo to stay below 256.
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 6, y * 8, (x * y) % 256));
    }
    cheminBonne = chemin(QStringLiteral("bonne.png"));
    QVERIFY(image.save(cheminBonne));
    QFile bonne(cheminBonne);
    QVERIFY(bonne.open(QIODevice::ReadOnly));
    const QByteArray octets = bonne.readAll();

    QVERIFY(ecrire(chemin(QStringLiteral("vide.png")), QByteArray()));
    QVERIFY(ecrire(chemin(QStringLiteral("vide.jpg")), QByteArray()));
    // 33 bytes are the 8-byte PNG signature and the 25-byte IHDR chunk, so the file ends exactly
    // after its header.
    QVERIFY(ecrire(chemin(QStringLiteral("entete.png")), octets.left(33)));
    // 7 bytes further, one short of the 8 that hold the length and type of the next chunk.
    QVERIFY(ecrire(chemin(QStringLiteral("debut.png")), octets.left(40)));
    QVERIFY(ecrire(chemin(QStringLiteral("coupee.png")), octets.left(octets.size() / 2)));
    QVERIFY(ecrire(chemin(QStringLiteral("texte.png")),
        QByteArray("Ceci n'est pas une image.\nJuste du texte.\n")));
    QVERIFY(ecrire(chemin(QStringLiteral("texte.jpg")), QByteArray("<html></html>\n")));
    // At 4 bytes a pixel, 10000 × 10000 takes 400,000,000 bytes of memory.
    QVERIFY(ecrire(chemin(QStringLiteral("geante.png")), pngNoirGeant(10000)));
    QVERIFY(ecrire(chemin(QStringLiteral("large.png")), pngNoirGeant(12000)));
    // A well-formed picture, refused only for its size.
    QCOMPARE(QImageReader(chemin(QStringLiteral("geante.png"))).size(), QSize(10000, 10000));
    // Only its header: Qt does not read a size from it, so it is no picture at all.
    QVERIFY(ecrire(chemin(QStringLiteral("entetegeante.png")), pngNoirGeant(10000).left(33)));
    // A folder whose name matches the picture filter, for dossier().
    QVERIFY(QDir(dossierImages.path()).mkdir(QStringLiteral("dossier.png")));
}

void TestImagesInvalides::fichierIllisible_data()
{
    QTest::addColumn<QString>("nom");
    // The size the Error box gives, when the file is refused for its size alone.
    QTest::addColumn<QString>("taille");
    QTest::newRow("empty file named .png") << "vide.png" << QString();
    QTest::newRow("empty file named .jpg") << "vide.jpg" << QString();
    QTest::newRow("PNG cut right after its header") << "entete.png" << QString();
    QTest::newRow("PNG cut inside its second chunk header") << "debut.png" << QString();
    QTest::newRow("PNG cut in the middle of its data") << "coupee.png" << QString();
    QTest::newRow("text named .png") << "texte.png" << QString();
    QTest::newRow("text named .jpg") << "texte.jpg" << QString();
    // Two sizes are tried, so a message with a fixed size in it would fail one of the rows.
    QTest::newRow("10000 × 10000 PNG past the allocation limit")
        << "geante.png" << QStringLiteral("10000 × 10000");
    QTest::newRow("12000 × 12000 PNG past the allocation limit")
        << "large.png" << QStringLiteral("12000 × 12000");
    // No size is expected although the header announces a giant picture: the file must be reported
    // as unreadable, not as too large.
    QTest::newRow("header of a 10000 × 10000 PNG alone") << "entetegeante.png" << QString();
}

void TestImagesInvalides::fichierIllisible()
{
    QFETCH(QString, nom);
    QFETCH(QString, taille);
    const QString mauvais = chemin(nom);
    // An empty taille selects the message for unreadable files; otherwise the size becomes part of
    // the text.
    const QString message
        = taille.isEmpty() ? erreurImageIllisible(mauvais) : erreurImageTropGrande(mauvais, taille);

    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    // With the name filled in, the error expected from the generate button can only concern the
    // picture.
    champ<QLineEdit>(fenetre, QStringLiteral("nomObjetImage"))->setText(QStringLiteral("logo"));
    auto *choisir = champ<QPushButton>(fenetre, QStringLiteral("boutonChoixImage"));
    auto *generer = champ<QPushButton>(fenetre, QStringLiteral("boutonGenererImage"));
    auto *apercu = champ<QLabel>(fenetre, QStringLiteral("apercuImage"));

    // First choice unreadable: still no picture, so "Générer" reports the missing one.
    COMPARER_ERREUR(cliquerEtChoisirFichier(choisir, mauvais), message);
    QVERIFY(apercu->pixmap().isNull());
    COMPARER_ERREUR(cliquerEtLireErreur(generer), erreurImageManquante());

    // After a good picture, an unreadable one changes nothing.
    QVERIFY(!cliquerEtChoisirFichier(choisir, cheminBonne).vue);
    QCOMPARE(apercu->pixmap().size(), QSize(40, 30));
    // Fields and snippet are recorded after the good choice, and serve as the reference once the
    // bad file has been refused.
    const QStringList avant = etatChamps(&fenetre);
    const QString code = cliquerEtLireCode(generer).texte;
    QCOMPARE(code, codeImage(QStringLiteral("logo"), cheminBonne, 0, 0, 0));

    COMPARER_ERREUR(cliquerEtChoisirFichier(choisir, mauvais), message);
    QCOMPARE(etatChamps(&fenetre), avant);
    // 40 × 30 is still the good picture, so the preview was neither cleared nor replaced.
    QCOMPARE(apercu->pixmap().size(), QSize(40, 30));
    QCOMPARE(cliquerEtLireCode(generer).texte, code);
}

// The dialog only takes files: a folder named like a picture is opened, never returned, so
// choosing it changes nothing until the dialog is left.
void TestImagesInvalides::dossier()
{
    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    champ<QLineEdit>(fenetre, QStringLiteral("nomObjetImage"))->setText(QStringLiteral("logo"));
    auto *choisir = champ<QPushButton>(fenetre, QStringLiteral("boutonChoixImage"));
    auto *generer = champ<QPushButton>(fenetre, QStringLiteral("boutonGenererImage"));
    QVERIFY(!cliquerEtChoisirFichier(choisir, cheminBonne).vue);
    const QString dossierPng = chemin(QStringLiteral("dossier.png"));
    const QStringList avant = etatChamps(&fenetre);
    const QString code = cliquerEtLireCode(generer).texte;

    // Stays empty unless the handler below sees the dialog enter the folder.
    QString ouvert;
    const auto fichier = [&](QFileDialog *dialogue) {
        // This is the object name of the file name field inside Qt's own file dialog, so a native
        // dialog would not have it.
        auto *nom = dialogue->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        nom->setText(dossierPng);
        QTest::keyClick(nom, Qt::Key_Return);
        // False as long as the dialog is not showing the folder. Were the dialog closed by the
        // Return key, this would stay false and ouvert empty.
        if (!dialogue->isVisible() || dialogue->directory().absolutePath() != dossierPng)
            return false;
        ouvert = dialogue->directory().absolutePath();
        // The dialog stays open after entering the folder, so it has to be cancelled here.
        dialogue->reject();
        return true;
    };
    // Counts message boxes. Each is closed with OK so that it cannot block the test, and the count
    // is checked afterwards.
    int boites = 0;
    const auto boite = [&boites](QMessageBox *dialogue) {
        ++boites;
        dialogue->button(QMessageBox::Ok)->click();
        return false;
    };
    // Must exist before the click, since the dialogs it answers appear as a result of it. The
    // handlers write to local variables by reference.
    Reponse reponse({ Reponse::pour<QFileDialog>(fichier), Reponse::pour<QMessageBox>(boite) });
    cliquer(choisir);
    // Proves that the folder was really entered; without it, the checks below would also pass if
    // nothing had happened.
    QCOMPARE(ouvert, dossierPng);
    QCOMPARE(boites, 0);
    QCOMPARE(etatChamps(&fenetre), avant);
    QCOMPARE(cliquerEtLireCode(generer).texte, code);
}

VORLUNE_TEST_MAIN(TestImagesInvalides)
#include "tst_imagesinvalides.moc"
