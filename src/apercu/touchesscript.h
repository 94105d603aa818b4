#pragma once

#include <QObject>

class DocumentScript;
class QEvent;
class QWidget;

#include <vector>

// The keys of the script: Escape takes the selection away and the arrows go from entry to
// entry; only where the script itself has the focus, Ctrl+Z and Ctrl+Maj+Z undo and redo.
class TouchesScript : public QObject {
public:
    TouchesScript(DocumentScript &document, QObject *parent);

    // Takes Escape and the arrows pressed in `w` or passed on to it, not undo and redo: a
    // field keeps its own, and on a button they do nothing.
    void suivre(QWidget *w);
    // Takes them all in the view of the script.
    void suivreVue(QWidget *w);
    // Takes undo and redo in the screens, which draw the script.
    void suivreEcrans(QWidget *w);

protected:
    bool eventFilter(QObject *cible, QEvent *evenement) override;

private:
    struct Suivi {
        const QObject *objet;
        bool historique;
        bool selection;
    };

    DocumentScript &document;
    std::vector<Suivi> suivis;
};
