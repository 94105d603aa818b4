#pragma once

#include "apercu/ajustement.h"
#include "apercu/colonnes.h"
#include "apercu/description.h"
#include "dessin/zonestylet.h"

#include <QObject>

#include <functional>
#include <optional>

class PanneauScript;
class SuiviCondition;
class QSplitter;
class QWidget;

// Keeps the pictures beside each tab in step with the forms a description lists: the form
// the graphics picture shows, the stylus test the touch screen shows.
class SuiviApercu : public QObject {
public:
    // Builds both columns, puts each tab's page beside its column and follows the forms, the
    // focus, the condition and the gestures on the pictures; the window the description names
    // owns the result.
    static SuiviApercu *installer(DescriptionApercu description);

    // The form the graphics tab shows, and the stylus test the touch screen shows (none
    // until one is edited).
    [[nodiscard]] const FormeSuivie &formeMontree() const;
    [[nodiscard]] const TestSuivi *testMontre() const;
    // Draws the graphics tab's picture again, what lies under the form's part included.
    void redessinerGraphique();
    // Runs `faire`, then draws the graphics picture again once if what it did asked for it, as
    // many times as it may: its words copy those of the whole script.
    void regrouper(const std::function<void()> &faire);
    // Draws the touch screen again, what the script draws under the stylus area included.
    void redessinerEvenement();

    // Shows form `forme` of the description, as a change of one of its fields would.
    void montrerForme(std::size_t forme);
    // Whether the form's part is painted over what lies under it: not while the form shows an
    // entry of what lies under it, drawn there already in its place.
    void dessinerForme(bool dessiner);
    [[nodiscard]] const DescriptionApercu &decrite() const { return description; }
    [[nodiscard]] ColonneGraphique &colonneGraphique() { return graphique; }
    [[nodiscard]] ColonneEvenement &colonneEvenement() { return evenement; }
    [[nodiscard]] SuiviCondition *suiviCondition() const { return condition; }
    // Keeps in tab `rang` (0 graphics, 1 event) the room the tallest of `textes` needs in `ligne`
    // at its column's width, shown or not; each is a set of lines shown one under the other.
    void reserver(std::size_t rang, QWidget *ligne, std::vector<QStringList> textes);
    // Told each time the condition under the touch screen is shown again.
    std::function<void()> conditionMontree;

    // Puts each tab's script panel right of its column, in the split a user may move and that
    // the next run keeps.
    void placer(PanneauScript *panneauGraphique, PanneauScript *panneauEvenement);

    // While a try plays, the pictures show its frames: the forms draw nothing on them; once
    // it stops they show what they showed before.
    void montrerEssai(bool enCours);
    [[nodiscard]] Apercu *apercuGraphique() const { return graphique.apercu; }
    [[nodiscard]] Apercu *apercuEvenement() const { return evenement.apercu; }

private:
    explicit SuiviApercu(DescriptionApercu description);

    // What the fitting needs of each tab: its parts and the lines that keep their room.
    [[nodiscard]] AjustementColonnes::Onglet ongletGraphique(QSplitter *separation) const;
    [[nodiscard]] AjustementColonnes::Onglet ongletEvenement(QSplitter *separation) const;
    void suivreGroupes();
    void travaillerSur(std::size_t forme);
    void editerTest(std::size_t test);

    DescriptionApercu description;
    ColonneGraphique graphique;
    ColonneEvenement evenement;
    AjustementColonnes *ajustement = nullptr;
    SuiviCondition *condition = nullptr;
    bool formeDessinee = true;
    // What the touch screen was last drawn from over the script, and the screen it gave: drawn
    // again only when one of them changed, as a change of the top screen leaves all three.
    struct FondEvenement {
        ZoneStylet zone;
        qint64 dessous = 0;
        qint64 montre = 0;
    };
    std::optional<FondEvenement> fondEvenement;
    int regroupement = 0;
    bool aRedessiner = false;

    // Rows of the description's tables; no test is shown while `test` is past the end.
    std::size_t forme = 0;
    std::size_t test = std::size_t(-1);
    bool essai = false;
};
