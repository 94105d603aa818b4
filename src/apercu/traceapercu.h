#pragma once

#include <QObject>
#include <QPoint>

#include <functional>
#include <optional>
#include <vector>

class Apercu;
class QComboBox;
class QEvent;
class QLabel;
class QMouseEvent;
class QSpinBox;

// What a drag on a picture sets: the screen selector to the screen pressed on (none on the
// touch screen alone), and the spin boxes to the values the drag gives, in this order.
struct Geste {
    QComboBox *ecran = nullptr;
    std::vector<QSpinBox *> champs;
    std::function<std::vector<int>(const QPoint &depart, const QPoint &courant)> valeurs;
};

// The gesture a press on screen `ecran` (0 top, 1 bottom) starts, or none.
using ChoixGeste = std::function<std::optional<Geste>(int ecran)>;

// Drawing on a picture with the mouse: the console pixel under it in a line under the
// picture, a cross over the screens, and press, drag and release setting the fields of the
// form shown, which then behave as if typed. Escape during a drag puts them back; once it is
// over, each field changed takes its change back with Ctrl+Z, as after typing. The keyboard
// focus stays where it was: moving it would scroll a page larger than its view away from the
// picture.
class TraceApercu : public QObject {
public:
    // The line goes under the picture in its column.
    TraceApercu(Apercu &apercu, ChoixGeste choix, const char *nomLigne);

protected:
    bool eventFilter(QObject *cible, QEvent *evenement) override;

private:
    // At a pixel of the window, or off the picture.
    void survoler(const std::optional<QPoint> &position);
    void appuyer(const QMouseEvent &evenement);
    void glisser(const QPoint &position);
    void relacher();
    void annuler();
    void terminer();
    void regler(const std::vector<int> &valeurs, int ecran);

    Apercu &apercu;
    ChoixGeste choix;
    QLabel *ligne = nullptr;
    QObject *echap = nullptr;

    struct Trace {
        Geste geste;
        int ecran = 0;
        QPoint depart;
        int ecranAvant = 0;
        std::vector<int> avant;
    };
    std::optional<Trace> trace;
};
