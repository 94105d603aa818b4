#include "app/bureau.h"
#include "app/iconesonglets.h"
#include "app/ouverture.h"
#include "app/principale.h"
#include "common/premieretrame.h"
#include "common/testmain.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProxyStyle>
#include <QStyleFactory>

namespace {

QImage vue(Principale &fenetre)
{
    fenetre.show();
    if (!QTest::qWaitForWindowExposed(&fenetre))
        return QImage();
    QCoreApplication::processEvents();
    return fenetre.grab().toImage();
}

QStyle *styleDeBase()
{
    auto *proxy = qobject_cast<QProxyStyle *>(QApplication::style());
    return proxy ? proxy->baseStyle() : nullptr;
}

} // namespace

// The functions run in this order: the first starts as the program does, in a process that has
// built no window yet.
class TestIconesOnglets : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
#ifdef Q_OS_LINUX
    void aucunMoteurSvgAuDemarrage();
#endif
    void iconesDesMenus();
    void fenetreInchangee();
};

void TestIconesOnglets::initTestCase()
{
    presenterAuBureau();
    differerIconesDesOnglets();
    QVERIFY(styleDeBase());
}

#ifdef Q_OS_LINUX
// Up to its first frame, the program loads neither Qt's SVG module nor an image plugin, which
// Qt's image reader would load all of, the SVG one with that module, for a PNG icon.
void TestIconesOnglets::aucunMoteurSvgAuDemarrage()
{
    Principale fenetre;
    preparerOuverture(fenetre);
    QByteArray projections;
    ApresPremiereTrame apres(fenetre.windowHandle(), [&projections] {
        QFile fichier(QStringLiteral("/proc/self/maps"));
        if (fichier.open(QIODevice::ReadOnly))
            projections = fichier.readAll();
    });
    fenetre.show();
    QTRY_VERIFY(!projections.isEmpty());
    bool widgets = false;
    for (const QByteArray &ligne : projections.split('\n')) {
        widgets = widgets || ligne.contains("libQt6Widgets");
        QVERIFY2(!ligne.contains("Svg") && !ligne.contains("/imageformats/"), ligne.constData());
    }
    QVERIFY(widgets);
}
#endif

// A tab's menu shows the style's own icons, made when the menu is shown.
void TestIconesOnglets::iconesDesMenus()
{
    Principale fenetre;
    QVERIFY(!vue(fenetre).isNull());
    const QList<QMdiSubWindow *> onglets = fenetre.findChildren<QMdiSubWindow *>();
    QCOMPARE(onglets.size(), 2);
    QMenu *menu = onglets.first()->systemMenu();
    QVERIFY(menu);
    QMap<QString, QStyle::StandardPixmap> sortes {
        { QStringLiteral("restore"), QStyle::SP_TitleBarNormalButton },
        { QStringLiteral("minimize"), QStyle::SP_TitleBarMinButton },
        { QStringLiteral("maximize"), QStyle::SP_TitleBarMaxButton },
        { QStringLiteral("close"), QStyle::SP_TitleBarCloseButton },
    };
    int vues = 0;
    for (QAction *action : menu->actions()) {
        const QString texte = action->text().remove(QLatin1Char('&')).toLower();
        for (auto sorte = sortes.cbegin(); sorte != sortes.cend(); ++sorte) {
            if (!texte.startsWith(sorte.key()))
                continue;
            ++vues;
            const QIcon attendue = styleDeBase()->standardIcon(sorte.value());
            QVERIFY2(!action->icon().isNull(), qPrintable(texte));
            QCOMPARE(action->icon().availableSizes(), attendue.availableSizes());
            for (int cote : { 16, 32 }) {
                QCOMPARE(action->icon().pixmap(cote, cote).toImage(),
                    attendue.pixmap(cote, cote).toImage());
            }
        }
    }
    QCOMPARE(vues, 4);
}

// The window looks the same as with the style on its own.
void TestIconesOnglets::fenetreInchangee()
{
    QImage avec;
    {
        Principale fenetre;
        avec = vue(fenetre);
    }
    QVERIFY(!avec.isNull());
    QApplication::setStyle(QStyleFactory::create(styleDeBase()->name()));
    QVERIFY(!qobject_cast<QProxyStyle *>(QApplication::style()));
    Principale fenetre;
    QCOMPARE(vue(fenetre), avec);
}

VORLUNE_TEST_MAIN(TestIconesOnglets)
#include "tst_iconesonglets.moc"
