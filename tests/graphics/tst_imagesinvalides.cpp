// Files that are not readable pictures, chosen through the real file dialog first and after a
// good one: each gets the Error box at once and leaves the form, its preview and its snippet as
// they were.
#include "app/principale.h"
#include "common/dialogues.h"
#include "common/erreurs.h"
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
#include <QtEndian>

#include <array>

namespace {

quint32 crc32(const QByteArray &octets)
{
    static const auto table = [] {
        std::array<quint32, 256> t {};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xffffffffu;
    for (const char octet : octets)
        c = table[(c ^ quint8(octet)) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

QByteArray grandBoutiste(quint32 valeur)
{
    QByteArray octets(4, '\0');
    qToBigEndian(valeur, octets.data());
    return octets;
}

void ajouterMorceau(QByteArray &png, const char *type, const QByteArray &donnees)
{
    const QByteArray corps = QByteArray(type, 4) + donnees;
    png += grandBoutiste(quint32(donnees.size())) + corps + grandBoutiste(crc32(corps));
}

// Bits of a deflate stream, least significant first; Huffman codes go most significant first.
class Bits {
public:
    void code(quint32 valeur, int longueur)
    {
        for (int i = longueur - 1; i >= 0; --i)
            bit((valeur >> i) & 1);
    }
    void bit(quint32 b)
    {
        octetCourant |= quint8(b << bitsRemplis);
        if (++bitsRemplis == 8) {
            sortieBits += char(octetCourant);
            octetCourant = 0;
            bitsRemplis = 0;
        }
    }
    QByteArray fin()
    {
        if (bitsRemplis != 0)
            sortieBits += char(octetCourant);
        return sortieBits;
    }

private:
    QByteArray sortieBits;
    quint8 octetCourant = 0;
    int bitsRemplis = 0;
};

// A valid black RGB picture of cote × cote pixels, about 2 MB on disk: its rows are all zero,
// written as one literal and then copies of 258 bytes, so nothing the size of the picture is
// ever held in memory here.
QByteArray pngNoirGeant(quint32 cote)
{
    const quint64 brut = quint64(cote) * (1 + 3 * quint64(cote));
    Bits flux;
    flux.bit(1);
    flux.bit(1);
    flux.bit(0);
    flux.code(0x30, 8);
    quint64 reste = brut - 1;
    for (; reste >= 258; reste -= 258) {
        flux.code(0xc5, 8);
        flux.code(0, 5);
    }
    for (; reste > 0; --reste)
        flux.code(0x30, 8);
    flux.code(0, 7);
    const quint32 adler = (quint32(brut % 65521) << 16) | 1;
    const QByteArray zlib = QByteArray("\x78\x01", 2) + flux.fin() + grandBoutiste(adler);

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    const QByteArray entete
        = grandBoutiste(cote) + grandBoutiste(cote) + QByteArray("\x08\x02\0\0\0", 5);
    ajouterMorceau(png, "IHDR", entete);
    ajouterMorceau(png, "IDAT", zlib);
    ajouterMorceau(png, "IEND", QByteArray());
    return png;
}

bool ecrire(const QString &chemin, const QByteArray &octets)
{
    QFile fichier(chemin);
    return fichier.open(QIODevice::WriteOnly) && fichier.write(octets) == octets.size();
}
} // namespace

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
    QString cheminBonne;
};

void TestImagesInvalides::initTestCase()
{
    QVERIFY(dossierImages.isValid());
    QImage image(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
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
    QVERIFY(ecrire(chemin(QStringLiteral("entete.png")), octets.left(33)));
    QVERIFY(ecrire(chemin(QStringLiteral("debut.png")), octets.left(40)));
    QVERIFY(ecrire(chemin(QStringLiteral("coupee.png")), octets.left(octets.size() / 2)));
    QVERIFY(ecrire(chemin(QStringLiteral("texte.png")),
        QByteArray("Ceci n'est pas une image.\nJuste du texte.\n")));
    QVERIFY(ecrire(chemin(QStringLiteral("texte.jpg")), QByteArray("<html></html>\n")));
    QVERIFY(ecrire(chemin(QStringLiteral("geante.png")), pngNoirGeant(10000)));
    // A well-formed picture, refused only for its size.
    QCOMPARE(QImageReader(chemin(QStringLiteral("geante.png"))).size(), QSize(10000, 10000));
    QVERIFY(QDir(dossierImages.path()).mkdir(QStringLiteral("dossier.png")));
}

void TestImagesInvalides::fichierIllisible_data()
{
    QTest::addColumn<QString>("nom");
    QTest::newRow("empty file named .png") << "vide.png";
    QTest::newRow("empty file named .jpg") << "vide.jpg";
    QTest::newRow("PNG cut right after its header") << "entete.png";
    QTest::newRow("PNG cut inside its second chunk header") << "debut.png";
    QTest::newRow("PNG cut in the middle of its data") << "coupee.png";
    QTest::newRow("text named .png") << "texte.png";
    QTest::newRow("text named .jpg") << "texte.jpg";
    QTest::newRow("10000 × 10000 PNG past the allocation limit") << "geante.png";
}

void TestImagesInvalides::fichierIllisible()
{
    QFETCH(QString, nom);
    const QString mauvais = chemin(nom);

    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    champ<QLineEdit>(fenetre, QStringLiteral("nomObjetImage"))->setText(QStringLiteral("logo"));
    auto *choisir = champ<QPushButton>(fenetre, QStringLiteral("boutonChoixImage"));
    auto *generer = champ<QPushButton>(fenetre, QStringLiteral("boutonGenererImage"));
    auto *apercu = champ<QLabel>(fenetre, QStringLiteral("apercuImage"));

    // First choice unreadable: still no picture, so "Générer" reports the missing one.
    COMPARER_ERREUR(cliquerEtChoisirFichier(choisir, mauvais), erreurImageIllisible(mauvais));
    QVERIFY(apercu->pixmap().isNull());
    COMPARER_ERREUR(cliquerEtLireErreur(generer), erreurImageManquante());

    // After a good picture, an unreadable one changes nothing.
    QVERIFY(!cliquerEtChoisirFichier(choisir, cheminBonne).vue);
    QCOMPARE(apercu->pixmap().size(), QSize(40, 30));
    const QStringList avant = etatChamps(&fenetre);
    const QString code = cliquerEtLireCode(generer).texte;
    QCOMPARE(code, codeImage(QStringLiteral("logo"), cheminBonne, 0, 0, 0));

    COMPARER_ERREUR(cliquerEtChoisirFichier(choisir, mauvais), erreurImageIllisible(mauvais));
    QCOMPARE(etatChamps(&fenetre), avant);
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

    QString ouvert;
    const auto fichier = [&](QFileDialog *dialogue) {
        auto *nom = dialogue->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        nom->setText(dossierPng);
        QTest::keyClick(nom, Qt::Key_Return);
        if (!dialogue->isVisible() || dialogue->directory().absolutePath() != dossierPng)
            return false;
        ouvert = dialogue->directory().absolutePath();
        dialogue->reject();
        return true;
    };
    int boites = 0;
    const auto boite = [&boites](QMessageBox *dialogue) {
        ++boites;
        dialogue->button(QMessageBox::Ok)->click();
        return false;
    };
    Reponse reponse({ Reponse::pour<QFileDialog>(fichier), Reponse::pour<QMessageBox>(boite) });
    cliquer(choisir);
    QCOMPARE(ouvert, dossierPng);
    QCOMPARE(boites, 0);
    QCOMPARE(etatChamps(&fenetre), avant);
    QCOMPARE(cliquerEtLireCode(generer).texte, code);
}

VORLUNE_TEST_MAIN(TestImagesInvalides)
#include "tst_imagesinvalides.moc"
