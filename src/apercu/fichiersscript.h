#pragma once

class DocumentScript;
class QWidget;

// Saves the script to its file, asking for one first when it has none or `demander`; the
// Error box over `fenetre` when it could not be written. False when nothing was saved.
bool enregistrerScript(QWidget *fenetre, DocumentScript &document, bool demander);

// Asks for a script file and opens it, or shows why it cannot be.
void ouvrirScript(QWidget *fenetre, DocumentScript &document);
