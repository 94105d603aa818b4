#pragma once

#include "document/dessinateur.h"
#include "script/entree.h"
#include "script/textescript.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

class QUndoStack;

// The entry a form's snippet stands for: the entry it came from, or its text as it stands.
[[nodiscard]] Entree entreeDuCode(const QString &code);

// The window's title: "Vorlune" for an empty new script (no entry, no console folder), else the
// file's name or "Nouveau script", marked "[*]" for the modified flag.
[[nodiscard]] QString titreFenetre(const QString &fichier, bool vide);

// The script being written, the entry selected in it and the file it belongs to. Every change
// of the script goes through the undo stack; the file stays out of it: undoing and redoing
// never change which file the script is saved to, and the script is saved when the stack is
// at the index it had when it was last saved to that file.
class DocumentScript : public QObject {
public:
    explicit DocumentScript(QObject *parent = nullptr);

    [[nodiscard]] const Script &script() const { return etat.script; }
    [[nodiscard]] const Emplacement &selection() const { return etat.selection; }
    [[nodiscard]] const QString &fichier() const { return fichier_; }
    [[nodiscard]] QUndoStack *pile() const { return pile_; }
    // The whole text, as copied and saved, and every entry's lines in it.
    [[nodiscard]] const QString &texte() const { return ecrit.texte; }
    // The same text as the view shows it: one line a block, line ends left to the view.
    [[nodiscard]] const QString &texteVue() const { return ecrit.vue; }
    [[nodiscard]] const std::vector<PlageEntree> &plages() const { return ecrit.plages; }
    // Where each line of texteVue() starts.
    [[nodiscard]] const std::vector<qsizetype> &debutsLignesVue() const { return ecrit.debutsVue; }
    // Counts the changes of the text: a view that shows the text of one revision is brought to
    // the text of the next ones by the lines lignesDepuis() gives, or wholly when it gives none.
    [[nodiscard]] quint64 revision() const { return revision_; }
    [[nodiscard]] std::optional<LignesChangees> lignesDepuis(quint64 revision) const;
    [[nodiscard]] const DessinateurScript &dessin() const { return dessin_; }

    // Selecting is no change of the script: it is not undone. Choosing the entry selected
    // already tells it again.
    void choisir(const Emplacement &selection);
    // How many times an entry was chosen so: what else selects (adding, undoing) does not
    // count.
    [[nodiscard]] quint64 choix() const { return choix_; }
    // Adds the snippet a form's "Générer" gives where placeAjout() says, and selects it.
    void ajouter(const QString &code);
    void deplacer(int sens);
    void retirer();
    // Puts `entree` in place of the one at `position`, and selects it. With `fusionner`, the
    // change joins the last one when that was also a change of this entry joined so, until
    // fermerModification(): typing in one field, or a drag, is one step to undo.
    void modifier(const Emplacement &position, Entree entree, bool fusionner = false);
    void fermerModification();
    // Puts `entrees` where an entry added would go, in this order, and selects the last one.
    void insererEntrees(std::vector<Entree> entrees);
    // Puts a copy of the selected entry right after it, and selects the copy.
    void dupliquer();
    // Typing a folder is one change, however many keys it takes; typed back as it was, no
    // change at all.
    void changerDossier(const QString &dossier);
    // Reads the script at `chemin`, which it then belongs to, with a history of its own; the
    // text of the Error box, and nothing changed, when it cannot be read. `peuAPeu` draws only
    // the first entries of a long script: avancerDessin() draws the rest.
    [[nodiscard]] QString ouvrir(const QString &chemin, bool peuAPeu = false);
    // Draws up to `combien` more entries of a script opened a little at a time; whether some are
    // still left. Any change of the script draws them all first.
    bool avancerDessin(std::size_t combien);
    // Takes up the text a recovery file kept, `octets`, of a script that belonged to
    // `fichier` (empty for a new one), with a history of its own and modified; the text of
    // the Error box, and nothing changed, when it is no script.
    [[nodiscard]] QString reprendre(const QByteArray &octets, const QString &fichier);
    // Saves the script to `chemin`, which it then belongs to; the text of the Error box, and
    // nothing changed, when it could not be written.
    [[nodiscard]] QString enregistrer(const QString &chemin);

    // Whether closing would lose something: a change since the last save, or entries or a
    // console folder never saved.
    [[nodiscard]] bool aEnregistrer() const;
    [[nodiscard]] QString titre() const;

    // Told after every change: `contenu` when the script itself changed, not only the
    // selection, the file or the saved state.
    std::function<void(bool contenu)> changement;

private:
    struct Etat {
        Script script;
        Emplacement selection;
    };
    // No entry and no console folder: nothing to save.
    [[nodiscard]] bool vide() const;
    friend class AjoutEntree;
    friend class RetraitEntree;
    friend class DeplacementEntree;
    friend class ChangementDossier;
    friend class ModificationEntree;
    friend class InsertionEntrees;
    // The whole state at once, as opening a script gives it, with the text its script writes;
    // with `peuAPeu`, drawn a slice at a time.
    void poser(Etat nouvel, TexteEcrit texte, bool peuAPeu = false);
    // The changes the undo stack keeps as what they change.
    void inserer(const Emplacement &position, Entree entree);
    [[nodiscard]] Entree enlever(const Emplacement &position);
    void permuter(const Emplacement &position, int sens);
    void poserDossier(const QString &dossier);
    void insererPlusieurs(const Emplacement &position, std::vector<Entree> entrees);
    [[nodiscard]] std::vector<Entree> enleverPlusieurs(const Emplacement &position, int nombre);
    // Puts `entree` in place of the entry at `position`; with `corpsGarde`, `entree` is a block's
    // head, which takes the body the entry has.
    void remplacer(const Emplacement &position, Entree entree, bool corpsGarde);
    // The entries [debut, debut + avant) of the level `parent` holds became
    // [debut, debut + apres): the text and the drawing follow.
    void suivreEntrees(const Emplacement &parent, int debut, int avant, int apres);
    // The text is `nouveau` now, as ecrireTexte() writes the script.
    void suivreTout(TexteEcrit nouveau, bool texteSeul = false, bool peuAPeu = false);
    void noterLignes(const LignesChangees &lignes);
    void prevenir(bool contenu);

    Etat etat;
    // Ids of the changes of one entry that join: a new one at each fermerModification().
    int modification = 0;
    quint64 choix_ = 0;
    Emplacement modifiee;
    QString fichier_;
    QUndoStack *pile_;
    TexteEcrit ecrit;
    quint64 revision_ = 0;
    // The lines each of the last revisions changed, the newest last, and the lines the text had
    // after it.
    struct Revision {
        LignesChangees lignes;
        int total = 0;
    };
    std::deque<Revision> revisions;
    DessinateurScript dessin_;
};
