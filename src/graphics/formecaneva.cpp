/*
 * Builds the canvas form and turns what it holds into a Lua snippet. The creation method stores
 * every input widget in a member of Principale; the generating method later reads those members,
 * so the form has to exist first. The colour does not come from a widget: it is read from three
 * channel members that couleurCaneva() fills. Names, shape, screen, frame and colour then go to
 * extraitCaneva(), and its result, code or error, is handed to montrerExtrait().
 */
#include "app/champs.h"
#include "app/principale.h"
#include "app/sorties.h"
#include "lua/codecaneva.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

// The group box is returned without a parent, so the caller must place it in a layout or give it a
// parent.
QGroupBox *Principale::creerFormeCaneva()
{
    nomCaneva = new QLineEdit;
    nomCaneva->setObjectName(QStringLiteral("nomCaneva"));
    nomObjetCaneva = new QLineEdit;
    nomObjetCaneva->setObjectName(QStringLiteral("nomObjetCaneva"));
    ecranCaneva = creerSelecteurEcran("ecranCaneva");
    typeCaneva = creerSelecteurForme("typeCaneva");
    // Horizontal fields are given 256 and vertical ones 192; swapping the two would mix up the
    // axes.
    xCaneva = creerCoordonnee(256, "xCaneva");
    yCaneva = creerCoordonnee(192, "yCaneva");
    largeurCaneva = creerCoordonnee(256, "largeurCaneva");
    hauteurCaneva = creerCoordonnee(192, "hauteurCaneva");
    boutonCouleurCaneva = creerBouton(QStringLiteral("Modifier la couleur"), "boutonCouleurCaneva");
    boutonGenererCaneva = creerBouton(QStringLiteral("Générer"), "boutonGenererCaneva");

    auto *champs = new QFormLayout;
    champs->addRow(QStringLiteral("nom du caneva :"), nomCaneva);
    champs->addRow(QStringLiteral("nom de l'objet :"), nomObjetCaneva);
    champs->addRow(QStringLiteral("choix de l'écran :"), ecranCaneva);
    champs->addRow(QStringLiteral("choix du type de caneva :"), typeCaneva);
    champs->addRow(QStringLiteral("Position x :"), xCaneva);
    champs->addRow(QStringLiteral("position y :"), yCaneva);
    champs->addRow(QStringLiteral("largeur :"), largeurCaneva);
    champs->addRow(QStringLiteral("hauteur :"), hauteurCaneva);

    auto *colonne = new QVBoxLayout;
    colonne->addLayout(champs);
    colonne->addWidget(boutonCouleurCaneva);
    colonne->addLayout(creerRangeeADroite(boutonGenererCaneva));

    auto *groupe = new QGroupBox(QStringLiteral("Caneva"));
    // Until this call the widgets added through the nested layouts have no parent; installing the
    // layout makes them children of the group box, which then deletes them.
    groupe->setLayout(colonne);
    return groupe;
}

void Principale::genereCaneva()
{
    // Cadre is filled by position: x, y, width, height.
    const Cadre cadre { xCaneva->value(), yCaneva->value(), largeurCaneva->value(),
        hauteurCaneva->value() };
    // The shape index is cast straight to TypeForme, so the selector must list its entries in the
    // order of that enum.
    montrerExtrait(this,
        extraitCaneva(nomCaneva->text(), nomObjetCaneva->text(),
            typeFormeAIndex(typeCaneva->currentIndex()), ecranCaneva->currentIndex(), cadre,
            { rougeCaneva, vertCaneva, bleuCaneva }));
}
