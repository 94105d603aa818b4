/*
 * Reads a form's fields into a frame or a scene, an absent field counting as 0, so that forms with
 * fewer fields take the same path.
 */
#include "apercu/champsplace.h"

#include "apercu/description.h"

#include <QComboBox>
#include <QSpinBox>

namespace {

int valeur(const QSpinBox *champ)
{
    return champ ? champ->value() : 0;
}

int index(const QComboBox *champ)
{
    return champ ? champ->currentIndex() : 0;
}

} // namespace

Cadre cadreDe(const ChampsPlace &champs)
{
    return { valeur(champs.x), valeur(champs.y), valeur(champs.largeur), valeur(champs.hauteur) };
}

Scene sceneDe(const ChampsPlace &champs, const CouleurLua &couleur)
{
    const Cadre cadre = cadreDe(champs);
    // A form without a screen or shape selector gets index 0 for it.
    return sceneForme(typeFormeAIndex(index(champs.typeForme)), index(champs.ecran), cadre.x,
        cadre.y, cadre.largeur, cadre.hauteur, int(couleur.rouge), int(couleur.vert),
        int(couleur.bleu));
}
