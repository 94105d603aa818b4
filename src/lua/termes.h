#pragma once

#include "lua/extrait.h"

#include <QString>
#include <QStringList>

// A condition term: its text, and whether it is a chain of comparisons that must be
// put in parentheses when negated ("not" binds tighter than a comparison in Lua).
struct Terme {
    QString texte;
    bool composite = false;
};

// "Keys.<state>.<key>": state 0 held, 1 released, any other newPress; keys 0..11.
[[nodiscard]] Terme termeTouche(int indexTouche, int indexEtat);

// "Stylus.<state>": state 0 held, 1 released, any other newPress.
[[nodiscard]] Terme termeStylet(int indexEtat);

// Both stylus coordinates compared with one point through the same operator.
[[nodiscard]] Terme termePosStylet(const QString &operateur, int x, int y);

// The stylus strictly inside the rectangle; the far edges are written as sums.
[[nodiscard]] Terme termeBoite(int x, int y, int largeur, int hauteur);

// The term as it goes into the condition, negated on request.
[[nodiscard]] QString texteTerme(const Terme &terme, bool negation);

// The items of the operator prompt, the first one preselected.
[[nodiscard]] QStringList operateursJonction();

// The text of the Error box for an answer of the operator prompt, or an empty string when
// the answer is a Lua logical operator, whatever its case and surrounding blanks.
[[nodiscard]] QString verifierOperateur(const QString &reponse);

// A usable answer as it joins two terms: " and " or " or ".
[[nodiscard]] QString jonction(const QString &reponse);

// The text of the Error box when `condition` holds no term yet ("if  then" does not parse),
// or an empty string when it can be wrapped in a block.
[[nodiscard]] QString verifierCondition(const QString &condition);

// The keywords a block opens with, "if" and "while".
[[nodiscard]] QStringList motsClesBloc();

// What follows the condition on a block's first line: " do" after "while", " then" after "if".
[[nodiscard]] QString ouvertureBloc(const QString &motCle);

// The condition wrapped in an empty `if` or `while` block, for keyword "if" or "while".
[[nodiscard]] QString blocEvenement(const QString &motCle, const QString &condition);

// What the event tab's "Générer" gives for this keyword and condition, through its check.
[[nodiscard]] Extrait extraitBloc(const QString &motCle, const QString &condition);
