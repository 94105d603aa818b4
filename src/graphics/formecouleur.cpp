#include "app/principale.h"

#include "graphics/codecouleur.h"

#include <QColor>
#include <QColorDialog>
#include <QPushButton>

void Principale::choisirCouleur(double &rouge, double &vert, double &bleu, QPushButton *pastille)
{
    const QColor couleur = QColorDialog::getColor(QColor(Qt::white), nullptr);
    // A cancelled dialog keeps the colour chosen before.
    if (!couleur.isValid())
        return;
    const CouleurChoisie choix = convertirCouleur(couleur.red(), couleur.green(), couleur.blue());
    rouge = choix.triple.rouge;
    vert = choix.triple.vert;
    bleu = choix.triple.bleu;
    pastille->setStyleSheet(choix.pastille);
}

void Principale::couleurDessin()
{
    choisirCouleur(rougeDessin, vertDessin, bleuDessin, boutonCouleurDessin);
}

void Principale::couleurCaneva()
{
    choisirCouleur(rougeCaneva, vertCaneva, bleuCaneva, boutonCouleurCaneva);
}
