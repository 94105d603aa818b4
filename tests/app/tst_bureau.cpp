#include "app/bureau.h"
#include "app/principale.h"
#include "common/testmain.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QSettings>

class TestBureau : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void iconeDeFenetre_data();
    void iconeDeFenetre();
    void taillesDessinees();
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

// The icon draws at any size: the sizes drawn at build time as they are, the others scaled from
// them, down or up.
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

// Every size the icon offers the window system is drawn, at that size.
void TestBureau::taillesDessinees()
{
    const QList<QSize> tailles = QApplication::windowIcon().availableSizes();
    QVERIFY(!tailles.isEmpty());
    for (const QSize &taille : tailles) {
        const QImage image = QApplication::windowIcon().pixmap(taille, 1.0).toImage();
        QCOMPARE(image.size(), taille);
        QVERIFY2(qAlpha(image.pixel(taille.width() / 2, taille.height() / 4)) == 255,
            qPrintable(QString::number(taille.width())));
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
