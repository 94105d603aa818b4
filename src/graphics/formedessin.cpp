/*
 * Builds the form for a direct screen drawing and generates its Lua call. The creation method
 * keeps the widgets in members of Principale, and the generating method reads them back, so it
 * must run second. The colour comes from the channel members that couleurDessin() updates. No name
 * is typed in this form, so there is nothing to refuse and the code goes straight to
 * montrerCode().
 */
#include "app/champs.h"
#include "app/principale.h"
#include "app/sorties.h"
#include "lua/codedessin.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

// The returned group box has no parent yet; the caller takes charge of it.
QGroupBox *Principale::creerFormeDessin()
{
    ecranDessin = creerSelecteurEcran("ecranDessin");
    typeDessin = creerSelecteurForme("typeDessin");
    xDessin = creerCoordonnee(256, "xDessin");
    yDessin = creerCoordonnee(192, "yDessin");
    // Width and height follow the same 256 and 192 as the positions on their axis.
    largeurDessin = creerCoordonnee(256, "largeurDessin");
    hauteurDessin = creerCoordonnee(192, "hauteurDessin");
    boutonCouleurDessin = creerBouton(QStringLiteral("Modifier la couleur"), "boutonCouleurDessin");
    boutonGenererDessin = creerBouton(QStringLiteral("Générer"), "boutonGenererDessin");

    auto *champs = new QFormLayout;
    champs->addRow(QStringLiteral("choix de l'écran"), ecranDessin);
    champs->addRow(QStringLiteral("choix du type de dessin :"), typeDessin);
    champs->addRow(QStringLiteral("Position x :"), xDessin);
    champs->addRow(QStringLiteral("position y :"), yDessin);
    champs->addRow(QStringLiteral("largeur :"), largeurDessin);
    champs->addRow(QStringLiteral("hauteur :"), hauteurDessin);

    auto *colonne = new QVBoxLayout;
    colonne->addLayout(champs);
    colonne->addWidget(boutonCouleurDessin);
    colonne->addLayout(creerRangeeADroite(boutonGenererDessin));

    auto *groupe = new QGroupBox(QStringLiteral("dessin classique"));
    // Gives the group box ownership of every widget placed in the nested layouts.
    groupe->setLayout(colonne);
    return groupe;
}

void Principale::genereDessin()
{
    // The fields hold a corner and a size; codeDessin() turns them into two corners.
    const Cadre cadre { xDessin->value(), yDessin->value(), largeurDessin->value(),
        hauteurDessin->value() };
    // Both selectors are read by index, so reordering their entries would change the code produced
    // without any error.
    montrerCode(this,
        codeDessin(typeFormeAIndex(typeDessin->currentIndex()), ecranDessin->currentIndex(), cadre,
            { rougeDessin, vertDessin, bleuDessin }));
}
