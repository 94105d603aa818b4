/*
 * Builds the stylus part of the event form and turns its fields into condition terms. The form has
 * three groups: the stylus state, its position compared with an operator, and a box given by
 * position and size. Each group has its own "not" check box and add button. The three ajout
 * methods read the fields of their group and hand the term to ajouterTerme, so creerFormeStylet
 * must have run before them.
 */
#include "app/champs.h"
#include "app/principale.h"
#include "lua/termes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QCheckBox *creerNegation(const char *nom)
{
    auto *case_ = new QCheckBox(QStringLiteral("ajouter \"not\" à la condition"));
    case_->setObjectName(QLatin1String(nom));
    return case_;
}

QGroupBox *creerGroupe(const QString &titre, QLayout *contenu)
{
    // The group takes ownership of the layout and becomes the parent of the widgets in it, which
    // is why they are created without one.
    auto *groupe = new QGroupBox(titre);
    groupe->setLayout(contenu);
    return groupe;
}

} // namespace

QGroupBox *Principale::creerFormeStylet()
{
    // ajoutStylet passes the index of the choice, not its label, so the order here must match what
    // termeStylet expects: Appuyé is 0, Relaché 1, Nouvelle Pression 2.
    etatStylet = creerListe(QStringLiteral("Appuyé|Relaché|Nouvelle Pression"), "etatStylet");
    nonStylet = creerNegation("nonStylet");
    boutonAjoutStylet = creerBouton(QStringLiteral("Ajouter"), "boutonAjoutStylet");
    auto *etat = new QVBoxLayout;
    etat->addWidget(etatStylet);
    etat->addWidget(nonStylet);
    etat->addWidget(boutonAjoutStylet);

    xPosStylet = creerCoordonnee(256, "xPosStylet");
    yPosStylet = creerCoordonnee(192, "yPosStylet");
    // These labels are passed on as text to termePosStylet, so rewording one changes the operator
    // it receives.
    operateurPosStylet = creerListe(QStringLiteral("==|~=|<|<=|>|>="), "operateurPosStylet");
    nonPosStylet = creerNegation("nonPosStylet");
    boutonAjoutPosStylet = creerBouton(QStringLiteral("Ajouter"), "boutonAjoutPosStylet");
    auto *position = new QFormLayout;
    position->addRow(operateurPosStylet);
    position->addRow(QStringLiteral("Position x :"), xPosStylet);
    position->addRow(QStringLiteral("position y :"), yPosStylet);
    position->addRow(nonPosStylet);
    position->addRow(boutonAjoutPosStylet);

    xBoite = creerCoordonnee(256, "xBoite");
    yBoite = creerCoordonnee(192, "yBoite");
    largeurBoite = creerCoordonnee(256, "largeurBoite");
    hauteurBoite = creerCoordonnee(192, "hauteurBoite");
    nonBoite = creerNegation("nonBoite");
    boutonAjoutBoite = creerBouton(QStringLiteral("Ajouter"), "boutonAjoutBoite");
    auto *boite = new QFormLayout;
    boite->addRow(QStringLiteral("position x :"), xBoite);
    boite->addRow(QStringLiteral("position y :"), yBoite);
    boite->addRow(QStringLiteral("position w :"), largeurBoite);
    boite->addRow(QStringLiteral("position h :"), hauteurBoite);
    boite->addRow(nonBoite);
    boite->addRow(boutonAjoutBoite);

    auto *colonne = new QVBoxLayout;
    colonne->addWidget(creerGroupe(QStringLiteral("Stylus."), etat));
    colonne->addWidget(creerGroupe(QStringLiteral("Stylus.x/Stylus.y"), position));
    colonne->addWidget(creerGroupe(QStringLiteral("clique dedans"), boite));
    // The returned group has no parent yet; it belongs to the caller until placed in a layout or
    // given one.
    return creerGroupe(QStringLiteral("Stylet"), colonne);
}

void Principale::ajoutStylet()
{
    ajouterTerme(nonStylet, termeStylet(etatStylet->currentIndex()));
}

void Principale::ajoutPosStylet()
{
    // One operator and one negation serve both coordinates, which go into a single term.
    ajouterTerme(nonPosStylet,
        termePosStylet(
            operateurPosStylet->currentText(), xPosStylet->value(), yPosStylet->value()));
}

void Principale::ajoutInBox()
{
    ajouterTerme(nonBoite,
        termeBoite(xBoite->value(), yBoite->value(), largeurBoite->value(), hauteurBoite->value()));
}
