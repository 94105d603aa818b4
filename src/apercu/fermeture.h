#pragma once

#include <QObject>

class DocumentScript;
class QEvent;
class QWidget;

// Asks, when the window closes with a script not saved, whether to save it, give it up or
// stay.
class FermetureScript : public QObject {
public:
    FermetureScript(QWidget *fenetre, DocumentScript &document);

protected:
    bool eventFilter(QObject *cible, QEvent *evenement) override;

private:
    // Whether the window may close: what is unsaved is saved or given up.
    bool fermer();

    QWidget *fenetre;
    DocumentScript &document;
};
