#include "app/navigation.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

namespace {

// Room left between a field brought into view and the edge of the view.
constexpr int marge = 6;

// Scrolls the least that brings the whole field into view, its top left corner first when
// it is larger than the view.
void montrer(QAbstractScrollArea *zone, QWidget *champ)
{
    QWidget *vue = zone->viewport();
    const QRect place = vue->rect().adjusted(marge, marge, -marge, -marge);
    const QRect rect(champ->mapTo(vue, QPoint(0, 0)), champ->size());
    int dx = 0;
    if (rect.right() > place.right())
        dx = rect.right() - place.right();
    if (rect.left() - dx < place.left())
        dx = rect.left() - place.left();
    int dy = 0;
    if (rect.bottom() > place.bottom())
        dy = rect.bottom() - place.bottom();
    if (rect.top() - dy < place.top())
        dy = rect.top() - place.top();
    if (dx != 0)
        zone->horizontalScrollBar()->setValue(zone->horizontalScrollBar()->value() + dx);
    if (dy != 0)
        zone->verticalScrollBar()->setValue(zone->verticalScrollBar()->value() + dy);
}

// A field of a tab behind the one shown would scroll the shown one for nothing.
bool dansLaPageMontree(QAbstractScrollArea *zone, QWidget *champ)
{
    if (!champ->isVisible())
        return false;
    auto *onglets = qobject_cast<QMdiArea *>(zone);
    if (!onglets)
        return true;
    for (QWidget *w = champ; w && w != zone; w = w->parentWidget()) {
        if (auto *sousFenetre = qobject_cast<QMdiSubWindow *>(w))
            return sousFenetre == onglets->activeSubWindow();
    }
    return true;
}

// Hands the wheel over to the view while the field does not have the focus.
class MoletteALaVue : public QObject {
public:
    explicit MoletteALaVue(QAbstractScrollArea *zone)
        : QObject(zone)
        , zoneDefilee(zone)
    {
    }

protected:
    bool eventFilter(QObject *cible, QEvent *evenement) override
    {
        auto *champ = qobject_cast<QWidget *>(cible);
        if (evenement->type() != QEvent::Wheel || !champ || champ->hasFocus())
            return false;
        QWidget *vue = zoneDefilee->viewport();
        if (!vue->isAncestorOf(champ))
            return false;
        const auto *roue = static_cast<QWheelEvent *>(evenement);
        QWheelEvent transmise(champ->mapTo(vue, roue->position()), roue->globalPosition(),
            roue->pixelDelta(), roue->angleDelta(), roue->buttons(), roue->modifiers(),
            roue->phase(), roue->inverted(), roue->source());
        QCoreApplication::sendEvent(vue, &transmise);
        return true;
    }

private:
    QAbstractScrollArea *zoneDefilee;
};

} // namespace

void suivreLeFocus(QAbstractScrollArea *zone)
{
    QObject::connect(qApp, &QApplication::focusChanged, zone, [zone](QWidget *, QWidget *champ) {
        if (!champ || !zone->viewport()->isAncestorOf(champ))
            return;
        // After the layout requests that the same change posted (a tab brought forward).
        QMetaObject::invokeMethod(
            zone,
            [zone, champ = QPointer<QWidget>(champ)]() {
                if (champ && champ->hasFocus() && dansLaPageMontree(zone, champ))
                    montrer(zone, champ);
            },
            Qt::QueuedConnection);
    });
}

void reserverLaMoletteAuFocus(QAbstractScrollArea *zone)
{
    auto *filtre = new MoletteALaVue(zone);
    QList<QWidget *> champs;
    for (QAbstractSpinBox *nombre : zone->findChildren<QAbstractSpinBox *>())
        champs << nombre;
    for (QComboBox *liste : zone->findChildren<QComboBox *>())
        champs << liste;
    for (QWidget *champ : champs) {
        champ->setFocusPolicy(Qt::StrongFocus);
        champ->installEventFilter(filtre);
    }
}

void ordonnerTabulation(std::initializer_list<QWidget *> champs)
{
    QWidget *precedent = nullptr;
    for (QWidget *champ : champs) {
        if (precedent)
            QWidget::setTabOrder(precedent, champ);
        precedent = champ;
    }
}
