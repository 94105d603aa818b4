/*
 * Lets the user pick a colour for the drawing form or the canvas form. Both slots share one
 * helper, which writes the reduced channels into the members read at generation time and paints
 * the form's button with the full 8-bit colour.
 */
#include "graphics/formecouleur.h"

#include "app/principale.h"
#include "lua/codecouleur.h"

#include <QColor>
#include <QColorDialog>
#include <QPushButton>
#include <QString>

namespace {

// The three channels are references to members of Principale, so assigning them here is what
// stores the choice.
void choisirCouleur(double &rouge, double &vert, double &bleu, QPushButton *pastille)
{
    // The dialog is modal and starts from white, whatever colour was chosen before.
    const QColor couleur = QColorDialog::getColor(QColor(Qt::white), nullptr);
    // A cancelled dialog keeps the colour chosen before.
    if (!couleur.isValid())
        return;
    const CouleurLua choisie = couleurLuaDe8Bits(couleur.red(), couleur.green(), couleur.blue());
    rouge = choisie.rouge;
    vert = choisie.vert;
    bleu = choisie.bleu;
    // The button keeps the unreduced channels: a red of 200 is stored as 25 for Lua but painted as
    // 200.
    pastille->setStyleSheet(feuillePastille(couleur.red(), couleur.green(), couleur.blue()));
}

} // namespace

// For 255, 128, 0 this gives "background-color: rgb(255, 128, 0);".
QString feuillePastille(int rouge, int vert, int bleu)
{
    return QStringLiteral("background-color: rgb(") + texteEntier(rouge) + QStringLiteral(", ")
        + texteEntier(vert) + QStringLiteral(", ") + texteEntier(bleu) + QStringLiteral(");");
}

void Principale::couleurDessin()
{
    choisirCouleur(rougeDessin, vertDessin, bleuDessin, boutonCouleurDessin);
}

void Principale::couleurCaneva()
{
    choisirCouleur(rougeCaneva, vertCaneva, bleuCaneva, boutonCouleurCaneva);
}
