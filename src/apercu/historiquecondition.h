#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The window's condition and its first-term flag, with the terms and the operators between
// them, for Lua's grouping.
struct EtatCondition {
    QString condition;
    bool commencee = false;
    QStringList termes;
    QStringList operateurs;
};

// The condition as the window's slots built it, step by step, so that terms can be taken back
// in the order they came.
class HistoriqueCondition {
public:
    // Starts from the window's condition as it stands, with no step to take back.
    explicit HistoriqueCondition(const QString &condition = {}, bool commencee = false)
        : connu { condition, commencee, {}, {} }
    {
    }

    // The window's condition as last seen.
    [[nodiscard]] const EtatCondition &actuel() const { return connu; }
    [[nodiscard]] bool peutRetirer() const { return !avant.empty(); }

    // Records a change of the window's condition since it was last seen as a step of its own;
    // false when it is as it was (a cancelled prompt, a refused operator).
    bool rattraper(const QString &condition, bool commencee);
    // Back to the condition before the last step; false when there is none.
    bool retirerDernier();
    // Back to the empty condition, with no step to take back.
    void effacer();
    // The condition of these terms joined by these operators, built from the empty one a term
    // at a time: each step takes one term back.
    void charger(const QStringList &termes, const QStringList &operateurs);

private:
    // Fills in the terms and operators of a condition that follows the one last seen.
    void decouperAjout(EtatCondition &nouvel) const;

    EtatCondition connu;
    // The states before each step since the start or the last clearing.
    std::vector<EtatCondition> avant;
};
