#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>

// Ends the event loop right after the first exposure of `fenetre`: the widgets paint
// and flush while that exposure is handled, so the queued quit runs once the first
// frame is out. Install before show(): the offscreen platform exposes on the first pass.
class QuitterApresPremiereTrame : public QObject {
public:
    explicit QuitterApresPremiereTrame(QWidget *fenetre)
        : fenetreObservee(fenetre)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *cible, QEvent *evenement) override
    {
        if (evenement->type() == QEvent::Expose && cible == fenetreObservee->windowHandle()
            && fenetreObservee->windowHandle()->isExposed()) {
            QCoreApplication::instance()->removeEventFilter(this);
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget *fenetreObservee;
};
