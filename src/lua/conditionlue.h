#pragma once

#include "lua/manette.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// One term of a condition as the event tab writes it, read back.
struct TermeLu {
    enum class Sorte { Touche, Stylet, Position, Boite };
    // Lua's comparisons, for a position.
    enum class Comparaison { Egal, Different, Inferieur, InferieurEgal, Superieur, SuperieurEgal };
    Sorte sorte = Sorte::Touche;
    // termeTouche()'s and termeStylet()'s indexes: state 0 held, 1 released, 2 newPress.
    int touche = 0;
    int etat = 0;
    Comparaison comparaison = Comparaison::Egal;
    int x = 0;
    int y = 0;
    int largeur = 0;
    int hauteur = 0;
    bool negation = false;
};

// A condition as Lua 5.1 groups it: `and` binds tighter than `or`, so it holds when every
// term of at least one run of `and` holds.
struct ConditionLue {
    std::vector<std::vector<TermeLu>> ou;
};

// The condition read as terms the event tab writes (termeTouche(), termeStylet(),
// termePosStylet(), termeBoite(), each through texteTerme()) joined by jonction(): nullopt for
// any other text, which the try cannot play.
[[nodiscard]] std::optional<ConditionLue> lireCondition(const QString &condition);

// The terms of such a condition as written, each as it went into the condition, and the
// joining operators between them (" and ", " or "); nullopt where lireCondition() gives none.
struct TermesEcrits {
    QStringList termes;
    QStringList operateurs;
};
[[nodiscard]] std::optional<TermesEcrits> decouperCondition(const QString &condition);

// Whether Lua 5.1 takes the term, or the condition, as true with Keys and Stylus as `etats`.
[[nodiscard]] bool termeVrai(const TermeLu &terme, const EtatsEntrees &etats);
[[nodiscard]] bool conditionVraie(const ConditionLue &condition, const EtatsEntrees &etats);
