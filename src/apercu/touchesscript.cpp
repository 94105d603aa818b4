#include "apercu/touchesscript.h"

#include "document/documentscript.h"

#include <QKeyEvent>
#include <QUndoStack>
#include <QWidget>

#include <algorithm>
#include <iterator>

TouchesScript::TouchesScript(DocumentScript &document_, QObject *parent)
    : QObject(parent)
    , document(document_)
{
}

void TouchesScript::suivre(QWidget *w)
{
    w->installEventFilter(this);
}

bool TouchesScript::eventFilter(QObject *, QEvent *evenement)
{
    if (evenement->type() != QEvent::KeyPress)
        return false;
    const auto *touche = static_cast<QKeyEvent *>(evenement);
    if (touche->matches(QKeySequence::Undo)) {
        document.pile()->undo();
        return true;
    }
    if (touche->matches(QKeySequence::Redo)
        || touche->keyCombination()
            == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)) {
        document.pile()->redo();
        return true;
    }
    if (touche->modifiers() != Qt::NoModifier && touche->modifiers() != Qt::KeypadModifier)
        return false;
    if (touche->key() == Qt::Key_Escape) {
        document.choisir({});
        return true;
    }
    // The arrows go from entry to entry, a block before the entries of its body.
    const std::vector<PlageEntree> &plages = document.plages();
    if ((touche->key() == Qt::Key_Up || touche->key() == Qt::Key_Down) && !plages.empty()) {
        const auto ici = std::find_if(plages.begin(), plages.end(),
            [&](const PlageEntree &p) { return p.position == document.selection(); });
        const auto rang = std::distance(plages.begin(), ici);
        const auto dernier = std::ptrdiff_t(plages.size()) - 1;
        std::ptrdiff_t suivant = 0;
        if (touche->key() == Qt::Key_Down)
            suivant = ici == plages.end() ? 0 : std::min(rang + 1, dernier);
        else
            suivant = ici == plages.end() ? dernier : std::max<std::ptrdiff_t>(rang - 1, 0);
        document.choisir(plages[std::size_t(suivant)].position);
        return true;
    }
    return false;
}
