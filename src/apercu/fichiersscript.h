#pragma once

class DocumentScript;
class QString;
class QWidget;

// Saves the script to its file, asking for one first when it has none or `demander`; the
// Error box over `fenetre` when it could not be written. False when nothing was saved.
bool enregistrerScript(QWidget *fenetre, DocumentScript &document, bool demander);

// Asks for a script file and opens it with ouvrirFichierScript().
void ouvrirScript(QWidget *fenetre, DocumentScript &document);

// Opens the script at `chemin`, or shows why it cannot be; what « Ouvrir un script… » does
// once a file is chosen, and what choosing a recent script does.
void ouvrirFichierScript(QWidget *fenetre, DocumentScript &document, const QString &chemin);
