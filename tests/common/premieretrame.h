#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QStringList>
#include <QThreadPool>
#include <QWindow>

#include <functional>
#include <utility>

// Runs `quand` once the first exposure of `fenetre` has been handled, that is once the first
// frame has been painted and flushed, and notes what the thread pool allowed and where Qt
// looked for plugins while it was painted. Install before show().
class ApresPremiereTrame : public QObject {
public:
    ApresPremiereTrame(QWindow *fenetre, std::function<void()> quand)
        : action(std::move(quand))
    {
        fenetre->installEventFilter(this);
    }

    int filsPendant = 0;
    QStringList dossiersPendant;

protected:
    bool eventFilter(QObject *cible, QEvent *evenement) override
    {
        auto *fenetre = qobject_cast<QWindow *>(cible);
        if (fenetre && evenement->type() == QEvent::Expose && fenetre->isExposed()) {
            fenetre->removeEventFilter(this);
            filsPendant = QThreadPool::globalInstance()->maxThreadCount();
            dossiersPendant = QCoreApplication::libraryPaths();
            QMetaObject::invokeMethod(this, action, Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> action;
};
