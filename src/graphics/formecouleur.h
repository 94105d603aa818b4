#pragma once

class QString;

// The style sheet that paints a form's colour button in the chosen colour.
[[nodiscard]] QString feuillePastille(int rouge, int vert, int bleu);
