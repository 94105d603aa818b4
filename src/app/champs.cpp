/*
 * Creates widgets with no parent: the layout or form each is put in takes it over. The name given
 * becomes the object name, through which findChild or a style sheet can reach the widget.
 */
#include "app/champs.h"

#include "app/bornes.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QString>
#include <QStringList>

QSpinBox *creerCoordonnee(int maximum, const char *nom)
{
    auto *champ = new QSpinBox;
    champ->setObjectName(QLatin1String(nom));
    champ->setAccelerated(true);
    champ->setRange(0, maximum);
    champ->setSuffix(QStringLiteral("px"));
    // Comes after the range and suffix, which it reads into the tooltip text at once.
    annoncerLesBornes(champ);
    return champ;
}

QComboBox *creerListe(const QString &elements, const char *nom)
{
    auto *liste = new QComboBox;
    liste->setObjectName(QLatin1String(nom));
    // An entry cannot itself contain the separator.
    liste->addItems(elements.split(QLatin1Char('|')));
    return liste;
}

QComboBox *creerSelecteurEcran(const char *nom)
{
    // Index 0 is the top screen and 1 the bottom, as in a Geste.
    return creerListe(QStringLiteral("ecran superieur|ecran inferieur"), nom);
}

QComboBox *creerSelecteurForme(const char *nom)
{
    return creerListe(
        QStringLiteral("faire un ligne|faire un rectangle vide|faire un rectangle plein"), nom);
}

QPushButton *creerBouton(const QString &texte, const char *nom)
{
    auto *bouton = new QPushButton(texte);
    bouton->setObjectName(QLatin1String(nom));
    return bouton;
}

QHBoxLayout *creerRangeeADroite(QPushButton *bouton)
{
    auto *rangee = new QHBoxLayout;
    rangee->setAlignment(Qt::AlignRight);
    rangee->addWidget(bouton);
    return rangee;
}
