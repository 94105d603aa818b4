#pragma once

#include "dessin/dessinscript.h"
#include "dessin/scene.h"
#include "lua/conditionlue.h"
#include "lua/manette.h"
#include "script/entree.h"
#include "script/textescript.h"

#include <QString>

#include <optional>
#include <vector>

// A block of the script as the try names it: where it stands, the line its first line has in
// the script's text (from 1), and that first line with the whole condition on it.
struct BlocEssai {
    Emplacement position;
    int ligne = 0;
    QString entete;
};

// One frame of the try.
struct ImageEssai {
    // The screens the frame leaves; for a frame that stopped, those of the last finished frame
    // (cleared screens when there was none), which the screens keep showing.
    Ecrans ecrans;
    // The blocks whose body ran in the frame shown, in script order.
    std::vector<Emplacement> corpsJoues;
    // The loop that cannot end, when the try stops at this frame.
    std::optional<BlocEssai> boucle;
    QString message;
};

// The script played as the console's main loop would play it, one frame at a time: each frame
// runs it from top to bottom on cleared screens. What the entries draw is worked out once.
class Essai {
public:
    Essai(const Script &script, const ChargeurImage &charger);

    // The script as it now is, for the frames that follow; the last finished frame stays.
    void changerScript(const Script &script, const ChargeurImage &charger);

    // Frame `numero` (from 1) with Keys and Stylus as `etats`: an `if` body runs when its
    // condition holds; a `while` whose condition holds cannot end within the frame, since
    // nothing the script does changes the input, and stops the try there; one whose condition
    // does not hold runs zero times. Text entries are not run.
    [[nodiscard]] ImageEssai jouer(const EtatsEntrees &etats, int numero);

    // The blocks whose condition is not made of the event tab's terms: their body never runs.
    [[nodiscard]] const std::vector<BlocEssai> &injouables() const { return blocsInjouables; }
    // The lines of the text entries, which the try leaves out.
    [[nodiscard]] int lignesTexte() const { return lignesOmises; }

private:
    struct Pas {
        // An entry that draws, or a block whose body takes the steps up to `fin`.
        Scene scene;
        bool bloc = false;
        bool boucle = false;
        std::optional<ConditionLue> condition;
        std::size_t fin = 0;
        // Into `blocs`.
        std::size_t rang = 0;
    };

    void ajouter(const std::vector<Entree> &entrees, const ChargeurImage &charger,
        const std::vector<PlageEntree> &plages, std::size_t &plage);

    std::vector<Pas> pas;
    std::vector<BlocEssai> blocs;
    std::vector<BlocEssai> blocsInjouables;
    int lignesOmises = 0;
    // The last finished frame: the steps it drew, which the next frame draws again only when
    // they change, the blocks whose body ran, and its screens.
    std::optional<std::vector<std::size_t>> derniersDessins;
    std::vector<Emplacement> derniersCorps;
    Ecrans derniers;
};

// "Image 37 : la boucle « while Keys.held.A do » (ligne 12) ne se termine jamais : ..."
[[nodiscard]] QString messageBoucle(int numero, const BlocEssai &boucle);

// What the try says once of the blocks it cannot play, or nothing when there is none.
[[nodiscard]] QString messageInjouables(const std::vector<BlocEssai> &blocs);

// What the try says once of the text lines it leaves out, or nothing when there is none.
[[nodiscard]] QString messageLignesTexte(int lignes);

// What the try says of the script it plays: the blocks it cannot play, then the text lines it
// leaves out, one per line; nothing when it plays all of it.
[[nodiscard]] QString messageEssai(const Essai &essai);
