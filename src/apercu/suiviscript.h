#pragma once

#include "dessin/scene.h"
#include "lua/extrait.h"
#include "script/entree.h"

#include <QFont>
#include <QObject>
#include <QSize>
#include <QString>

#include <functional>
#include <map>
#include <vector>

class DocumentScript;
class EditionEntree;
class EditionTexte;
class PanneauScript;
class QEvent;
class QMainWindow;
class QTimer;
class QToolButton;
class RepriseFenetre;
class SuiviApercu;
class SuiviEssai;
class QPlainTextEdit;
class TouchesScript;

// The script beside each tab's picture: what it draws under the form's part, its text and the
// buttons that add to it and edit it in each tab's panel, and the window's title.
class SuiviScript : public QObject {
public:
    explicit SuiviScript(QMainWindow *fenetre);

    // Puts a script panel beside each picture; "Ajouter au script" takes the form the
    // graphics picture shows, or `bloc` on the event tab.
    void installer(SuiviApercu &apercu, std::function<Extrait()> bloc);

    // What the script draws, over cleared screens.
    void peindre(Ecrans &ecrans) const;
    // The entries drawn, in words; empty when none draws.
    [[nodiscard]] QString description() const;
    // Why pictures of the script draw nothing, one line each.
    [[nodiscard]] QString imagesNonLues() const;

protected:
    bool eventFilter(QObject *cible, QEvent *evenement) override;

private:
    // Wires the two buttons that start a script, then the rest of the panel once it is made.
    void relier(PanneauScript *panneau, const std::function<Extrait()> &extrait);
    void relierScript(PanneauScript *panneau);
    void ajouter(const Extrait &extrait);
    void change(bool contenu);
    void suivreChangement(bool contenu);
    void montrer(PanneauScript *panneau);
    // Whether the panel's tab is behind another one: Qt lays out and paints it as if in sight,
    // but no one sees it until it comes forward.
    [[nodiscard]] bool derriere(const PanneauScript *panneau) const;
    void choisirALigne(PanneauScript *panneau);
    // Shows the drop-down of the last scripts on each panel while there is one to offer.
    void montrerRecents();
    // Gives a drop-down its menu, the first time there is a script to offer: a first run
    // offers none, and its start-up makes no menu.
    void equiperRecents(QToolButton *recents);
    // The selected entry's lines marked in the view, and those of the entry under the mouse.
    void marquer(PanneauScript *panneau);
    void survoler(const Emplacement &sous);
    // Puts the next lines of a long script into the views and draws its next entries, then
    // shows how far it went.
    void avancerOuverture();
    void montrerProgression();

    // Where a view was left with its cursor on the selection: a view shown again as it was
    // left, as after the undo stack's clean state changed with a change, is not moved again.
    struct PlaceVue {
        quint64 revision = 0;
        Emplacement selection;
        int caracteres = -1;
        int position = -1;
        int ancre = -1;
        int haut = -1;
        int gauche = -1;
        QSize taille;
        QFont police;
        bool operator==(const PlaceVue &autre) const;
    };
    [[nodiscard]] PlaceVue placeVue(QPlainTextEdit *vue) const;

    QMainWindow *fenetre;
    DocumentScript *enCours;
    TouchesScript *touches;
    RepriseFenetre *reprise;
    EditionEntree *edition = nullptr;
    EditionTexte *textes = nullptr;
    // Made with the first script to try.
    SuiviEssai *essai = nullptr;
    SuiviApercu *apercu = nullptr;
    std::vector<PanneauScript *> panneaux;
    // The panels hidden or whose tab was behind when the script changed: they catch up when
    // shown or brought forward.
    std::vector<PanneauScript *> enRetard;
    std::map<PanneauScript *, PlaceVue> placesVues;
    // The file the drop-downs were last brought up to date for.
    QString fichierRecents;
    // The entry drawn under the mouse on the screens.
    Emplacement survol;
    // Finishes opening a long script from the event loop, a slice at a time.
    QTimer *tranches;
};
