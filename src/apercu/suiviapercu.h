#pragma once

#include "dessin/scene.h"
#include "dessin/zonestylet.h"

#include <QObject>
#include <QString>

#include <vector>

class Apercu;
class Principale;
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
    [[nodiscard]] Scene sceneCourante() const;
    [[nodiscard]] ZoneStylet zoneCourante() const;

    Principale &fenetre;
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
