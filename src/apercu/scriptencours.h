#pragma once

#include "script/entree.h"

#include <QObject>
#include <QString>

#include <functional>

class QUndoStack;

// The script being written, the entry selected in it and the file it was last saved to or
// opened from. Every change of the script goes through the undo stack.
class ScriptEnCours : public QObject {
public:
    struct Etat {
        Script script;
        Emplacement selection;
        QString fichier;
    };

    explicit ScriptEnCours(QObject *parent);

    [[nodiscard]] const Script &script() const { return etat.script; }
    [[nodiscard]] const Emplacement &selection() const { return etat.selection; }
    [[nodiscard]] const QString &fichier() const { return etat.fichier; }
    [[nodiscard]] QUndoStack *pile() const { return pile_; }

    // Selecting is no change of the script: it is not undone.
    void choisir(const Emplacement &selection);
    // Adds the snippet a form's "Générer" gives where placeAjout() says, and selects it.
    void ajouter(const QString &code);
    void deplacer(int sens);
    void retirer();
    void changerDossier(const QString &dossier);
    void ouvrir(Script script, const QString &fichier);
    // The script now stands as saved in `fichier`.
    void enregistre(const QString &fichier);

    // Whether closing would lose something: a change since the last save, or entries never
    // saved.
    [[nodiscard]] bool aEnregistrer() const;

    // Told after every change: `contenu` when the script itself changed, not only the
    // selection.
    std::function<void(bool contenu)> changement;

private:
    friend class ChangementScript;
    void poser(const Etat &nouvel);
    void changer(Etat nouvel, int fusion = -1);

    Etat etat;
    QUndoStack *pile_;
};
