#pragma once

#include <QObject>

class DocumentScript;
class QEvent;
class QWidget;

// What the user is about to do with the script shown: the question names it.
enum class Depart { Fermer, Ouvrir };

// Asks, over `fenetre`, when the script has changes not saved, whether to save them, give them
// up or stay. True when the script may be left: nothing is unsaved, or it was saved, or the
// user gave it up; false leaves everything as it was.
bool laisserScript(QWidget *fenetre, DocumentScript &document, Depart depart);

// Asks it when the window closes.
class FermetureScript : public QObject {
public:
    FermetureScript(QWidget *fenetre, DocumentScript &document);

protected:
    bool eventFilter(QObject *cible, QEvent *evenement) override;

private:
    QWidget *fenetre;
    DocumentScript &document;
};
