#pragma once

#include "dessin/dessinscript.h"
#include "script/entree.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <vector>

class DocumentScript;
class PanneauScript;
class QEvent;
class QLabel;
class QMainWindow;
class QWidget;
class SuiviApercu;
struct FormeSuivie;

// The entry selected in the script, shown and edited in its form: selecting puts its values
// into the form and brings its tab forward, every change of that form changes the entry, one
// undo step a field typed in, a list, a button; a change "Générer" would refuse is not made,
// and the line above the screens says why. The screens outline what the entry draws, and the
// keys of the screens and of the script's views move, remove, duplicate, copy, cut and paste
// entries.
class EditionEntree : public QObject {
public:
    EditionEntree(QMainWindow *fenetre, DocumentScript &document, SuiviApercu &apercu,
        std::vector<PanneauScript *> panneaux);

    // Told after every change of the document, the selection's included.
    void suivre();
    // Takes the editing keys pressed in `w`: the screens, or a script view, where ↑ and ↓
    // without a modifier still go from entry to entry.
    void suivreTouches(QWidget *w);
    // The form prepares a new entry again: the one it adds is selected, not edited.
    void preparer();

    // The picture the entry's file holds, read once while it stays selected.
    [[nodiscard]] ImageVisible image(const QString &chemin);
    // Moves the selected entry by (dx, dy) console pixels, kept on its screen.
    void deplacer(int dx, int dy);

protected:
    bool eventFilter(QObject *cible, QEvent *evenement) override;

private:
    // Follows the forms' fields, from the first entry edited on: until then no change of the
    // forms is an entry's, and the start-up does not wire them.
    void suivreFormes();
    void formeChangee(std::size_t forme, QObject *champ, bool joindre);
    void blocChange();
    void appliquer(Entree nouvelle, QObject *champ, bool joindre);
    void refuser(const QString &erreur);
    void remplir(const Entree &entree, bool choisie);
    void remplirForme(const FormeSuivie &forme, const Entree &entree, bool choisie);
    void montrerLigne();
    void marquer(const Entree *entree);
    [[nodiscard]] bool touche(QWidget *cible, bool vue, int code, Qt::KeyboardModifiers mods);
    void copier(bool couper);
    void coller();
    void dupliquer();

    QMainWindow *fenetre;
    DocumentScript &document;
    SuiviApercu &apercu;
    std::vector<PanneauScript *> panneaux;
    std::vector<QLabel *> lignes;
    std::vector<QWidget *> vues;

    // While the form is filled, its changes are the entry's own.
    bool remplissage = false;
    // While the form changes the entry, the form is not filled back.
    bool depuisFormulaire = false;
    // Whether the selected entry is the one the form edits: once chosen, not once added.
    bool enEdition = false;
    bool formesSuivies = false;
    quint64 choixVus = 0;
    Emplacement montree;
    Entree entreeMontree;
    QObject *dernierChamp = nullptr;
    QString refus;
    QHash<QString, ImageVisible> images;
};
