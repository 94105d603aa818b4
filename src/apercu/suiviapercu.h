#pragma once

#include "dessin/scene.h"
#include "dessin/zonestylet.h"

#include <QObject>
#include <QString>

#include <vector>

class Apercu;
class Principale;
class QEvent;
class QLabel;
class QPushButton;
class QWidget;

// Keeps the pictures beside each tab in step with the window's forms, and the condition
// built so far under the touch screen, with its two buttons to take terms back.
class SuiviApercu : public QObject {
public:
    enum class Forme { Dessin, Caneva, Image };
    enum class Test { Aucun, Position, Boite };

    // Builds both columns, puts each tab's page beside its column and follows the fields.
    static void installer(Principale &fenetre);

    explicit SuiviApercu(Principale &fenetre);

    // Redraws the graphics tab's picture for the form being worked on.
    void redessinerGraphique();
    // Redraws the touch screen for the last stylus test edited.
    void redessinerEvenement();

protected:
    bool eventFilter(QObject *cible, QEvent *evenement) override;

private:
    struct EtatCondition {
        QString condition;
        bool commencee = false;
    };

    QWidget *creerColonneGraphique();
    QWidget *creerColonneEvenement();
    void suivreChamps();
    void travaillerSur(Forme forme);
    void editerTest(Test test);
    void suivreFocus(QWidget *focus);
    void imageChoisie();
    void termeAjoute();
    void retirerDernierTest();
    void effacerCondition();
    void remettreCondition(const EtatCondition &etat);
    void montrerCondition();
    // Lets each picture take the height its tab has to spare.
    void ajusterApercus();
    [[nodiscard]] Scene sceneCourante() const;
    [[nodiscard]] ZoneStylet zoneCourante() const;

    Principale &fenetre;
    QWidget *colonneGraphique = nullptr;
    QWidget *colonneEvenement = nullptr;
    Apercu *apercuGraphique = nullptr;
    QLabel *legendeForme = nullptr;
    QLabel *depassement = nullptr;
    Apercu *apercuEvenement = nullptr;
    QLabel *legendeTest = nullptr;
    QLabel *texteCondition = nullptr;
    QPushButton *boutonRetirer = nullptr;
    QPushButton *boutonEffacer = nullptr;

    QWidget *groupeDessin = nullptr;
    QWidget *groupeCaneva = nullptr;
    QWidget *groupeImage = nullptr;
    QWidget *groupePosition = nullptr;
    QWidget *groupeBoite = nullptr;

    Forme forme = Forme::Dessin;
    Test test = Test::Aucun;
    bool focusEnAttente = false;
    QString cheminCharge;
    QImage imageChargee;
    EtatCondition connue;
    std::vector<EtatCondition> historique;
};
