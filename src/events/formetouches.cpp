/*
 * Builds the key part of the event form and adds its choice to the condition. creerFormeTouches
 * fills the fields that ajoutTouche later reads, so it must run first.
 */
#include "app/champs.h"
#include "app/principale.h"
#include "lua/termes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

QGroupBox *Principale::creerFormeTouches()
{
    // Only the index reaches termeTouche, so entries must keep their order: A is 0, Start 6 and
    // flèche Droite 11. The same holds for the states below.
    toucheChoisie = creerListe(QStringLiteral("A|B|X|Y|L|R|Start|Select|flèche Haut|flèche Bas|"
                                              "flèche Gauche|flèche Droite"),
        "toucheChoisie");
    etatTouche = creerListe(QStringLiteral("Appuyé|Relaché|Nouvelle Pression"), "etatTouche");
    nonTouche = new QCheckBox(QStringLiteral("Ajouter \"not\" à la condition"));
    nonTouche->setObjectName(QStringLiteral("nonTouche"));
    boutonAjoutTouche = creerBouton(QStringLiteral("Ajouter"), "boutonAjoutTouche");

    auto *colonne = new QVBoxLayout;
    colonne->addWidget(toucheChoisie);
    colonne->addWidget(etatTouche);
    colonne->addWidget(nonTouche);
    colonne->addWidget(boutonAjoutTouche);

    auto *groupe = new QGroupBox(QStringLiteral("Touches"));
    groupe->setLayout(colonne);
    return groupe;
}

void Principale::ajoutTouche()
{
    ajouterTerme(nonTouche, termeTouche(toucheChoisie->currentIndex(), etatTouche->currentIndex()));
}
