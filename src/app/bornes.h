#pragma once

class QSpinBox;

// "Valeur entre 0 et 256 px." for the spin box's range: its tooltip, and shown at the field
// whenever a keystroke is refused because the number it would make lies outside the range.
void annoncerLesBornes(QSpinBox *champ);
