#include "app/ouverture.h"
#include "app/principale.h"
#include "common/premieretrame.h"
#include "common/testmain.h"

#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStringList>
#include <QTabBar>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QWindow>

namespace {

// What the window last flushed to the screen.
QImage affichee(const QWidget &fenetre)
{
    return fenetre.screen()->grabWindow(fenetre.winId()).toImage();
}

} // namespace

// Run on a 1366 × 768 screen and on a 1920 × 1080 one (see the test's platform).
class TestOuverture : public QObject {
    Q_OBJECT

private slots:
    // First: LeakSanitizer's tracer crashes at exit in a process that has hidden Qt's plugin
    // folders twice before loading its first image plugin (the program does it once).
    void retourALaNormale();
    void retourSansAffichage();
    void premiereTrameDefinitive();
    void ongletDerriereALaDemande();
};

// The first frame is already the one the window settles to: no layout pass at another size,
// no scroll bar that the next pass takes away.
void TestOuverture::premiereTrameDefinitive()
{
    Principale fenetre;
    preparerOuverture(fenetre);
    QImage premiere;
    QSize taillePremiere;
    ApresPremiereTrame apres(fenetre.windowHandle(), [&] {
        premiere = affichee(fenetre);
        taillePremiere = fenetre.size();
    });
    fenetre.show();
    QTRY_VERIFY(!premiere.isNull());
    QVERIFY(fenetre.isMaximized());

    // Settled: every pending event handled, then the whole window painted again.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    fenetre.repaint();
    const QImage posee = affichee(fenetre);

    const QRect place = fenetre.screen()->availableGeometry();
    QCOMPARE(fenetre.frameGeometry(), place);
    QCOMPARE(taillePremiere, fenetre.size());
    QCOMPARE(premiere.size(), posee.size());
    QVERIFY(premiere == posee);
}

namespace {

// Calls `quand` once the next frame `fenetre` paints is out.
class ApresTrameSuivante : public QObject {
public:
    ApresTrameSuivante(QWidget &fenetre, std::function<void()> quand)
        : action(std::move(quand))
    {
        fenetre.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *cible, QEvent *evenement) override
    {
        if (evenement->type() == QEvent::UpdateRequest) {
            cible->removeEventFilter(this);
            QMetaObject::invokeMethod(this, action, Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> action;
};

} // namespace

// The tab behind is neither laid out nor shown at the start; its first frame, once its tab is
// clicked, is already the one it settles to, its first field focused.
void TestOuverture::ongletDerriereALaDemande()
{
    Principale fenetre;
    preparerOuverture(fenetre);
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    auto *zone = fenetre.findChild<QMdiArea *>();
    QMdiSubWindow *evenement = zone->subWindowList(QMdiArea::CreationOrder).at(1);
    QWidget *typeBloc = fenetre.findChild<QWidget *>(QStringLiteral("typeBloc"));
    QVERIFY(!evenement->widget()->isVisible());
    QVERIFY(!typeBloc->isVisible());

    QImage premiere;
    QWidget *focusPremiere = nullptr;
    ApresTrameSuivante apres(fenetre, [&] {
        premiere = affichee(fenetre);
        focusPremiere = QApplication::focusWidget();
    });
    QTabBar *barre = zone->findChild<QTabBar *>();
    QTest::mouseClick(barre, Qt::LeftButton, {}, barre->tabRect(1).center());
    QTRY_VERIFY(!premiere.isNull());
    QCOMPARE(zone->activeSubWindow(), evenement);
    QCOMPARE(focusPremiere, typeBloc);

    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    fenetre.repaint();
    const QImage posee = affichee(fenetre);
    QCOMPARE(premiere.size(), posee.size());
    QVERIFY(premiere == posee);
}

// The pool runs one thread for the first frame, and Qt looks for no plugin; after it, the pool
// has its usual size again, for a large picture chosen later, and a JPEG picture reads.
void TestOuverture::retourALaNormale()
{
    QThreadPool *reserve = QThreadPool::globalInstance();
    const int normale = reserve->maxThreadCount();
    const QStringList dossiers = QCoreApplication::libraryPaths();
    QVERIFY(!dossiers.isEmpty());
    Principale fenetre;
    preparerOuverture(fenetre);
    bool tracee = false;
    ApresPremiereTrame apres(fenetre.windowHandle(), [&] { tracee = true; });
    fenetre.show();
    QTRY_VERIFY(tracee);
    QCOMPARE(apres.filsPendant, 1);
    QCOMPARE(apres.dossiersPendant, QStringList());
    QTRY_COMPARE(reserve->maxThreadCount(), normale);
    QCOMPARE(QCoreApplication::libraryPaths(), dossiers);

    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("photo.jpg"));
    QImage photo(64, 48, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    QVERIFY(photo.save(chemin, "JPEG"));
    QImageReader lecteur(chemin);
    QCOMPARE(lecteur.format(), QByteArray("jpeg"));
    QCOMPARE(lecteur.read().size(), photo.size());
}

// A window readied but destroyed before it is ever shown leaves the pool and the plugin folders
// as they were.
void TestOuverture::retourSansAffichage()
{
    const int normale = QThreadPool::globalInstance()->maxThreadCount();
    const QStringList dossiers = QCoreApplication::libraryPaths();
    {
        Principale fenetre;
        preparerOuverture(fenetre);
        QCOMPARE(QThreadPool::globalInstance()->maxThreadCount(), 1);
    }
    QCOMPARE(QThreadPool::globalInstance()->maxThreadCount(), normale);
    QCOMPARE(QCoreApplication::libraryPaths(), dossiers);
}

VORLUNE_TEST_MAIN(TestOuverture)
#include "tst_ouverture.moc"
