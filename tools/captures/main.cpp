// Takes pictures of the real window for the manual. Starts the program as its entry point
// does, then plays a list of steps read from a file (or standard input with "-"), one step
// a line, and writes the pictures into a folder:
//
//   vorlune_captures ETAPES DOSSIER
//
// Steps name widgets by their object names and dialogs by their classes:
//   attendre CLASSE            waits until the window in front (the modal dialog, else the
//                              main window) is a CLASSE, shown and active
//   onglet TITRE               clicks the tab of the sub-window TITRE
//   saisir NOM VALEUR          types VALEUR into the line edit or spin box NOM, picks the
//                              item VALEUR of the combo box NOM with the arrow keys, or sets
//                              the check box NOM to "oui" or "non"
//   focaliser NOM              gives NOM the keyboard focus, as the Tab key does
//   touche TOUCHES             presses keys (QKeySequence text) in the focused widget
//   cliquer NOM                clicks the button NOM (object name, else its text)
//   glisser NOM ECRAN X0 Y0 X1 Y1
//                              drags with the left button on the picture NOM, from console
//                              pixel (X0, Y0) to (X1, Y1) of its screen ECRAN ("haut" or
//                              "bas"), and leaves the mouse there
//   texte TEXTE                the front window's text view shows exactly TEXTE
//   propriete NOM PROP VALEUR  the Qt property PROP of NOM reads as VALEUR
//   couleur R G B              picks that colour in the colour dialog in front
//   dossier CHEMIN             shows that folder in the file dialog in front
//   fichier CHEMIN             types that path into the file dialog's name field
//   valider, annuler           accepts or rejects the dialog in front, until it is gone
//   capturer ecran FICHIER     the whole screen, as a PNG
//   capturer fenetre FICHIER   the window in front with its frame
// Words with blanks go between double quotes, where \n, \" and \\ are a line feed, a quote
// and a backslash. Empty lines and lines starting with # are skipped.
//
// Every step checks what it did, and every value typed, picked or read stays a check while
// its window is shown (a later step on the same widget replaces it). A picture is taken only
// when all of them hold, once the screen has settled and shows what the window itself
// paints, and it must not be blank. Any failure ends the run with a message and exit code 1.
#include "app/bureau.h"
#include "app/principale.h"
#include "app/traduction.h"
#include "etapes.h"
#include "pilote.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // Windows without a title of their own show the program's name, from its executable.
    QCoreApplication::setApplicationName(QStringLiteral(VORLUNE_PROGRAMME));
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3)
        echouer(QStringLiteral("usage : vorlune_captures ETAPES DOSSIER"));
    const QDir sortie(arguments[2]);
    if (!sortie.exists())
        echouer(QStringLiteral("le dossier %1 n'existe pas").arg(arguments[2]));
    std::vector<Etape> etapes = lireEtapes(arguments[1]);
    // A caret that blinks would make two grabs of the same window differ.
    QApplication::setCursorFlashTime(0);

    // As src/app/main.cpp does: keep the two in step.
    presenterAuBureau();
    traduireQt();
    Principale fenetre;
    fenetre.show();
    Pilote pilote(&fenetre, std::move(etapes), sortie);
    pilote.demarrer();
    return application.exec();
}
