#pragma once

#include "apercu/description.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class Apercu;
class QEvent;
class QLabel;
class QMdiSubWindow;
class QPushButton;
class QWidget;

// Keeps the pictures beside each tab in step with the forms a description lists, and the
// condition built so far under the touch screen, with its two buttons to take terms back.
class SuiviApercu : public QObject {
public:
    // Builds both columns, puts each tab's page beside its column and follows the forms; the
    // window the description names owns the result.
    static SuiviApercu *installer(DescriptionApercu description);

    // The form the graphics tab shows, and the stylus test the touch screen shows (none
    // until one is edited).
    [[nodiscard]] const FormeSuivie &formeMontree() const;
    [[nodiscard]] const TestSuivi *testMontre() const;
    // Draws the graphics tab's picture again, what lies under the form's part included.
    void redessinerGraphique();

protected:
    bool eventFilter(QObject *cible, QEvent *evenement) override;

private:
    struct EtatCondition {
        QString condition;
        bool commencee = false;
        // The condition as its terms and the operators between them, for Lua's grouping.
        QStringList termes;
        QStringList operateurs;
    };

    explicit SuiviApercu(DescriptionApercu description);

    QWidget *creerColonneGraphique();
    QWidget *creerColonneEvenement();
    void suivreGroupes();
    void suivreCondition();
    // Keeps the pages of the tabs behind hidden until their tab first comes forward.
    void differerOngletsDerriere();
    // Shows a page kept hidden and lays it out; false when it was shown already.
    bool montrerPage(QMdiSubWindow *onglet);
    void suivreFocus(QWidget *focus);
    void travaillerSur(std::size_t forme);
    void editerTest(std::size_t test);
    void redessinerEvenement();
    [[nodiscard]] EtatCondition etatFenetre() const;
    // Records a change of the window's condition since it was last seen as a step of its own.
    void rattraper();
    // Fills in the terms and operators of a condition that follows the one last seen.
    void decouperAjout(EtatCondition &actuel) const;
    void retirerDernierTest();
    void effacerCondition();
    void remettreCondition(const EtatCondition &etat);
    void montrerCondition();
    // Lets each picture take the height its tab has to spare.
    void ajusterApercus();
    // Keeps each column in the view while its page scrolls.
    void garderEnVue();

    // What the pictures' heights were last fitted to.
    struct Mesure {
        std::array<int, 6> tailles;
        QString contenu;
        bool operator==(const Mesure &autre) const
        {
            return tailles == autre.tailles && contenu == autre.contenu;
        }
    };

    DescriptionApercu description;
    QWidget *colonneGraphique = nullptr;
    QWidget *colonneEvenement = nullptr;
    Apercu *apercuGraphique = nullptr;
    QLabel *legendeForme = nullptr;
    QLabel *depassement = nullptr;
    QLabel *fichierImage = nullptr;
    QLabel *couleurNoire = nullptr;
    Apercu *apercuEvenement = nullptr;
    QLabel *legendeTest = nullptr;
    QLabel *texteCondition = nullptr;
    QLabel *lectureLua = nullptr;
    QWidget *zoneCondition = nullptr;
    QPushButton *boutonRetirer = nullptr;
    QPushButton *boutonEffacer = nullptr;

    // Rows of the description's tables; no test is shown while `test` is past the end.
    std::size_t forme = 0;
    std::size_t test = std::size_t(-1);
    bool focusEnAttente = false;
    bool fenetreMontree = false;
    // A page just shown, until its tab is active.
    QMdiSubWindow *pageVenue = nullptr;
    // The window's condition as last seen, and the states it had before each step since.
    EtatCondition connue;
    std::vector<EtatCondition> historique;
    Mesure derniereMesure { {}, {} };
};
