#pragma once

#include "script/entree.h"

#include <QObject>
#include <QString>

#include <vector>

class DocumentScript;
class PanneauScript;
class QWidget;

// The text entries, the Lua the forms do not write: « Ajouter une ligne de Lua » opens the
// lines' editor empty, selecting a text entry opens it on the entry's lines, and « Appliquer »
// adds or changes the entry, one undo step, once Lua 5.1 loads the whole script with it.
class EditionTexte : public QObject {
public:
    EditionTexte(QWidget *fenetre, DocumentScript &document);

    // Once the panel's script parts are made.
    void relier(PanneauScript *panneau);
    // Told after every change of the document, the selection's included.
    void suivre();

private:
    void ouvrirNouveau(PanneauScript *panneau);
    void appliquer(PanneauScript *panneau);
    void montrer(bool montrer, const QString &lignes);

    QWidget *fenetre;
    DocumentScript &document;
    std::vector<PanneauScript *> panneaux;
    // The editor writes a new entry, not the selected one, until the selection changes.
    bool nouveau = false;
    Emplacement montree;
    QString lignesMontrees;
    bool ouvert = false;
};
