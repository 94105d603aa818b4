#include "app/bureau.h"
#include "app/principale.h"
#include "common/testmain.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QSettings>

class TestBureau : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void iconeDeFenetre_data();
    void iconeDeFenetre();
    void iconesLisibles();
    void entreeDeBureau();
};

void TestBureau::initTestCase()
{
    presenterAuBureau();
}

void TestBureau::iconeDeFenetre_data()
{
    QTest::addColumn<int>("taille");
    QTest::newRow("panel size 16") << 16;
    QTest::newRow("task switcher size 64") << 64;
    QTest::newRow("between the drawn sizes 40") << 40;
    QTest::newRow("large 256") << 256;
}

// An icon file that no image plugin of this build reads leaves the icon existing but drawing
// nothing: an SVG without libqt6svg6, or on Windows, where only the PNG sizes are carried.
void TestBureau::iconeDeFenetre()
{
    QFETCH(int, taille);
    Principale fenetre;
    const QPixmap image = fenetre.windowIcon().pixmap(taille, taille);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(taille, taille));
    const QImage pixels = image.toImage();
    QVERIFY(qAlpha(pixels.pixel(taille / 2, taille / 4)) == 255);
    QVERIFY(qAlpha(pixels.pixel(taille / 2, taille * 3 / 4)) == 255);
    QVERIFY(
        pixels.pixelColor(taille / 2, taille / 4) != pixels.pixelColor(taille / 2, taille * 3 / 4));
}

// Every file of the icon is one this build can read: the SVG through its plugin, the PNG
// sizes through Qt's own reader.
void TestBureau::iconesLisibles()
{
    const QDir icones(QStringLiteral(":/icones"));
    const QStringList fichiers = icones.entryList(QDir::Files);
    QVERIFY(!fichiers.isEmpty());
    for (const QString &fichier : fichiers) {
        QImageReader lecteur(icones.filePath(fichier));
        QVERIFY2(lecteur.canRead(), qPrintable(fichier + ": " + lecteur.errorString()));
        QVERIFY2(!lecteur.read().isNull(), qPrintable(fichier));
    }
}

// Desktops find the entry, and through it the installed icon, by the name the program gives.
void TestBureau::entreeDeBureau()
{
    const QString nom = QGuiApplication::desktopFileName();
    const QString chemin = QFINDTESTDATA("../../data/" + nom + ".desktop");
    QVERIFY2(QFile::exists(chemin), qPrintable(nom));
    QSettings entree(chemin, QSettings::IniFormat);
    entree.beginGroup(QStringLiteral("Desktop Entry"));
    QCOMPARE(entree.value(QStringLiteral("Icon")).toString(), nom);
    QVERIFY(QFile::exists(QFINDTESTDATA("../../data/" + nom + ".svg")));
    QVERIFY(QFile::exists(QFINDTESTDATA("../../data/" + nom + ".metainfo.xml")));
}

VORLUNE_TEST_MAIN(TestBureau)
#include "tst_bureau.moc"
