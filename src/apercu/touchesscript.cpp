/*
 * Filters key presses on widgets registered through one of the three suivre methods, each of which
 * records which keys count there. The filter looks the target up in that list, then turns undo and
 * redo into steps of the document's undo stack, and Escape and the arrows into a new selection
 * through choisir. What it does not take goes on to the widget.
 */
#include "apercu/touchesscript.h"

#include "document/documentscript.h"
#include "script/textescript.h"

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
    suivis.push_back({ w, false, true });
    w->installEventFilter(this);
}

void TouchesScript::suivreVue(QWidget *w)
{
    suivis.push_back({ w, true, true });
    w->installEventFilter(this);
}

void TouchesScript::suivreEcrans(QWidget *w)
{
    suivis.push_back({ w, true, false });
    w->installEventFilter(this);
}

bool TouchesScript::eventFilter(QObject *cible, QEvent *evenement)
{
    if (evenement->type() != QEvent::KeyPress)
        return false;
    // A key that a button or a field of the panel passed on reaches the panel as its own.
    const auto suivi = std::find_if(
        suivis.begin(), suivis.end(), [cible](const Suivi &s) { return s.objet == cible; });
    if (suivi == suivis.end())
        return false;
    const auto *touche = static_cast<QKeyEvent *>(evenement);
    const bool annuler = touche->matches(QKeySequence::Undo);
    const bool retablir = touche->matches(QKeySequence::Redo)
        || touche->keyCombination()
            == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
    if (annuler || retablir) {
        // Returning false lets a field undo its own typing.
        if (!suivi->historique)
            return false;
        if (annuler)
            document.pile()->undo();
        else
            document.pile()->redo();
        return true;
    }
    // Arrows may carry KeypadModifier, as they do on macOS; with Shift, Ctrl or Alt held they stay
    // with the widget.
    if (!suivi->selection
        || (touche->modifiers() != Qt::NoModifier && touche->modifiers() != Qt::KeypadModifier))
        return false;
    if (touche->key() == Qt::Key_Escape) {
        document.choisir({});
        return true;
    }
    // The arrows go from entry to entry, a block before the entries of its body.
    const std::vector<PlageEntree> &plages = document.plages();
    if ((touche->key() == Qt::Key_Up || touche->key() == Qt::Key_Down) && !plages.empty()) {
        const auto ici = plageDe(plages, document.selection());
        const auto rang = std::distance(plages.begin(), ici);
        const auto dernier = std::ptrdiff_t(plages.size()) - 1;
        // With three entries, dernier is 2: Down from 2 stays at 2 and Up from 0 stays at 0. When
        // the selection matches no range, Down starts at 0 and Up at 2.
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
