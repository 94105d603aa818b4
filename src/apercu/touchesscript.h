#pragma once

#include <QObject>

class DocumentScript;
class QEvent;
class QWidget;

// The keys of the script's panels: Ctrl+Z and Ctrl+Maj+Z undo and redo, Escape takes the
// selection away, and the arrows go from entry to entry.
class TouchesScript : public QObject {
public:
    TouchesScript(DocumentScript &document, QObject *parent);

    // Takes the keys pressed in `w` or passed on to it.
    void suivre(QWidget *w);

protected:
    bool eventFilter(QObject *cible, QEvent *evenement) override;

private:
    DocumentScript &document;
};
