#include "app/ouverture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QRect>
#include <QScreen>
#include <QStringList>
#include <QThreadPool>
#include <QWidget>
#include <QWindow>

namespace {

// Gives back the global thread pool its size and Qt its plugin folders once the window's first
// exposure has been handled: the widgets paint and flush while it is. The pool then converts a
// large picture in parallel and the image plugins read a JPEG picture as before. A window
// destroyed before it is ever shown gives them back too.
class RetourNormal : public QObject {
public:
    RetourNormal(QWindow *fenetre, int taille, const QStringList &dossiers)
        : QObject(fenetre)
        , tailleNormale(taille)
        , dossiersNormaux(dossiers)
    {
        fenetre->installEventFilter(this);
    }

    ~RetourNormal() override { rendre(); }

protected:
    bool eventFilter(QObject *cible, QEvent *evenement) override
    {
        auto *fenetre = static_cast<QWindow *>(parent());
        if (cible == fenetre && evenement->type() == QEvent::Expose && fenetre->isExposed()) {
            fenetre->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    rendre();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    void rendre()
    {
        if (rendu)
            return;
        rendu = true;
        QThreadPool::globalInstance()->setMaxThreadCount(tailleNormale);
        QCoreApplication::setLibraryPaths(dossiersNormaux);
    }

    int tailleNormale;
    QStringList dossiersNormaux;
    bool rendu = false;
};

} // namespace

void preparerOuverture(QWidget &fenetre)
{
    fenetre.winId();
    QWindow *natif = fenetre.windowHandle();
    fenetre.setGeometry(natif->screen()->availableGeometry().marginsRemoved(natif->frameMargins()));
    // A geometry set by hand ends the maximised state: the window stays maximised all the same.
    fenetre.setWindowState(fenetre.windowState() | Qt::WindowMaximized);

    // The first frame's few parallel blends cost more in threads started than they save.
    QThreadPool *reserve = QThreadPool::globalInstance();
    new RetourNormal(natif, reserve->maxThreadCount(), QCoreApplication::libraryPaths());
    reserve->setMaxThreadCount(1);
    // The first frame's only picture files are the style's own PNG files, which Qt reads itself;
    // but its image reader would first load every image plugin it can find to ask each of them.
    QCoreApplication::setLibraryPaths({});
}
