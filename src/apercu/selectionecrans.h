#pragma once

#include "script/entree.h"

#include <QObject>
#include <QPoint>

#include <functional>
#include <optional>

class Apercu;
class DocumentScript;
class EditionEntree;
class QEvent;
class QMouseEvent;

// The script's entries under the mouse on the graphics picture: a click selects the topmost
// entry that draws the pixel, a click where none draws takes the selection away and lets the
// form's drag run as before; pressing on an entry and dragging moves it, the selected entry's
// handles resize it, one undo step a drag; hovering marks the entry under the mouse in the views.
// Installed after the form's drag, it sees the mouse first.
class SelectionEcrans : public QObject {
public:
    SelectionEcrans(Apercu &apercu, DocumentScript &document, EditionEntree &edition,
        std::function<void(const Emplacement &)> survoler);

protected:
    bool eventFilter(QObject *cible, QEvent *evenement) override;

private:
    [[nodiscard]] bool appuyer(const QMouseEvent &evenement);
    void glisser(const QMouseEvent &evenement);
    void finir(bool garder);

    Apercu &apercu;
    DocumentScript &document;
    EditionEntree &edition;
    std::function<void(const Emplacement &)> survoler;

    struct Prise {
        Emplacement position;
        Entree avant;
        int ecran = 0;
        QPoint depart;
        // The handle held, or none for a move; and the corner that stays where it is.
        std::optional<QPoint> fixe;
    };
    std::optional<Prise> prise;
};
