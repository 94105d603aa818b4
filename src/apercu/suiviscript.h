#pragma once

#include "dessin/scene.h"
#include "lua/extrait.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class PanneauScript;
class QEvent;
class QMainWindow;
class DocumentScript;
class SuiviApercu;

// The script beside each tab's picture: what it draws under the form's part, its text, the
// buttons that add to it and edit it, its file, the window's title and the prompt at closing.
class SuiviScript : public QObject {
public:
    explicit SuiviScript(QMainWindow *fenetre);

    // Puts a script panel in each picture column; "Ajouter au script" takes the form the
    // graphics picture shows, or `bloc` on the event tab.
    void installer(SuiviApercu &apercu, std::function<Extrait()> bloc);

    // What the script draws, over cleared screens.
    void peindre(Ecrans &ecrans) const;
    // The entries drawn, in words; empty when none draws.
    [[nodiscard]] QString description() const;

protected:
    bool eventFilter(QObject *cible, QEvent *evenement) override;

private:
    // Wires the two buttons that start a script, then the rest of the panel once it is made.
    void relier(PanneauScript *panneau, const std::function<Extrait()> &extrait);
    void relierScript(PanneauScript *panneau);
    void ajouter(const Extrait &extrait);
    void change(bool contenu);
    void montrer(PanneauScript *panneau);
    void choisirALigne(PanneauScript *panneau);
    // Saves to the script's file, asking for one first when it has none or `demander`;
    // false when nothing was saved.
    bool enregistrer(bool demander);
    void ouvrir();
    // Whether the window may close: what is unsaved is saved or given up.
    bool fermer();

    QMainWindow *fenetre;
    DocumentScript *enCours;
    SuiviApercu *apercu = nullptr;
    std::vector<PanneauScript *> panneaux;
};
