/*
 * Compares the application's window icon, pixel by pixel, with what QSvgRenderer draws from the
 * installed SVG file. dessinSvg produces the expected image and dessinIcone the one the icon
 * gives, both in the same pixel format so that they can be compared directly. The tests cover the
 * drawn sizes, the size the main window's tabs ask for, and the disabled, selected and active
 * states.
 */
#include "app/bureau.h"
#include "app/principale.h"
#include "common/testmain.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QMdiArea>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <QTabBar>

namespace {

// What Qt's SVG icon engine draws from the installed icon at that size.
QImage dessinSvg(int cote)
{
    // The path depends on the desktop file name, which must be set before this is called.
    QSvgRenderer rendu(QFINDTESTDATA("../../data/" + QGuiApplication::desktopFileName() + ".svg"));
    QImage image(cote, cote, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined content, and the SVG may leave pixels uncovered: they must start
    // transparent.
    image.fill(0);
    QPainter peintre(&image);
    rendu.render(&peintre);
    return image;
}

QImage dessinIcone(int cote, QIcon::Mode mode = QIcon::Normal)
{
    // The ratio of 1.0 asks for exactly cote pixels a side, whatever the scale of the screen.
    return QApplication::windowIcon()
        .pixmap(QSize(cote, cote), 1.0, mode)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

class TestIconeDessinee : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void commeLeSvg_data();
    void commeLeSvg();
    void taillesDeLaFenetre();
    void autresEtats_data();
    void autresEtats();
};

// Runs once before the tests, which read the application's icon and desktop file name.
void TestIconeDessinee::initTestCase()
{
    presenterAuBureau();
}

void TestIconeDessinee::commeLeSvg_data()
{
    QTest::addColumn<int>("cote");
    QTest::newRow("tabs and small task bar icons 16") << 16;
    QTest::newRow("task bar, and tabs at twice the scale 32") << 32;
    QTest::newRow("task switcher 64") << 64;
    QTest::newRow("largest drawn 128") << 128;
}

// Every drawn size is, pixel for pixel, what the SVG renderer draws, and is one the window
// says it has: the window system takes exactly those.
void TestIconeDessinee::commeLeSvg()
{
    QFETCH(int, cote);
    QVERIFY(QApplication::windowIcon().availableSizes().contains(QSize(cote, cote)));
    const QImage attendue = dessinSvg(cote);
    const QImage icone = dessinIcone(cote);
    // Must come before the loops: it ends the test on a mismatch, so both images are read within
    // their bounds.
    QCOMPARE(icone.size(), attendue.size());
    for (int y = 0; y < cote; ++y) {
        for (int x = 0; x < cote; ++x) {
            // Stops at the first difference and reports its position with both ARGB values as
            // eight hexadecimal digits.
            if (icone.pixel(x, y) != attendue.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("(%1, %2): %3 instead of %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(icone.pixel(x, y), 8, 16, QLatin1Char('0'))
                                     .arg(attendue.pixel(x, y), 8, 16, QLatin1Char('0'))));
        }
    }
}

// The tabs draw the icon at a size that is drawn, at this screen's scale too.
void TestIconeDessinee::taillesDeLaFenetre()
{
    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    auto *onglets = fenetre.findChild<QMdiArea *>()->findChild<QTabBar *>();
    QVERIFY(onglets);
    QCOMPARE(onglets->count(), 2);
    // The tab bar's icon size is in logical pixels: 16 at a ratio of 2 needs a drawn size of 32.
    const QSize taille = onglets->iconSize() * fenetre.devicePixelRatio();
    QVERIFY2(QApplication::windowIcon().availableSizes().contains(taille),
        qPrintable(QStringLiteral("%1 × %2").arg(taille.width()).arg(taille.height())));
    const QImage dessinee = dessinIcone(taille.width());
    QVERIFY(dessinee == dessinSvg(taille.width()));
}

void TestIconeDessinee::autresEtats_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("changee");
    QTest::newRow("disabled") << int(QIcon::Disabled) << true;
    QTest::newRow("selected") << int(QIcon::Selected) << true;
    QTest::newRow("active") << int(QIcon::Active) << false;
}

// A disabled, selected or active icon looks as the style makes any other icon look.
void TestIconeDessinee::autresEtats()
{
    QFETCH(int, mode);
    QFETCH(bool, changee);
    const QPixmap normale = QApplication::windowIcon().pixmap(QSize(32, 32), 1.0);
    QStyleOption option;
    option.palette = QGuiApplication::palette();
    // The expected image is the style's own transformation of the normal icon, so the test holds
    // for whichever style is running.
    const QImage attendue = QApplication::style()
                                ->generatedIconPixmap(QIcon::Mode(mode), normale, &option)
                                .toImage()
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage icone = dessinIcone(32, QIcon::Mode(mode));
    QCOMPARE(icone, attendue);
    // Equality with the style's image would not show whether the mode had any effect. Disabled and
    // selected must also differ from the normal icon, and active must equal it.
    QCOMPARE(icone != dessinIcone(32), changee);
}

VORLUNE_TEST_MAIN(TestIconeDessinee)
#include "tst_iconedessinee.moc"
