/*
 * Rebuilds the steps of a condition by comparing its successive texts. The state last seen stays
 * apart in connu while avant stacks the ones before it, so taking a step back is a pop and the
 * state left is not kept.
 */
#include "apercu/historiquecondition.h"

bool HistoriqueCondition::rattraper(const QString &condition, bool commencee)
{
    if (condition == connu.condition && commencee == connu.commencee)
        return false;
    EtatCondition nouvel { condition, commencee, {}, {} };
    // Done before connu is replaced: the split compares the new text with the old one.
    decouperAjout(nouvel);
    avant.push_back(connu);
    connu = std::move(nouvel);
    return true;
}

void HistoriqueCondition::decouperAjout(EtatCondition &nouvel) const
{
    // A term joined by its operator, as the window's slots append them; anything else is
    // taken whole, and Lua's grouping still reads its operators.
    const QString ajout = nouvel.condition.mid(connu.condition.size());
    if (nouvel.condition.startsWith(connu.condition) && connu.commencee) {
        // From "a" already begun, "a and b or c" adds the operator " and " and the single term "b
        // or c": what follows the first operator is not cut further.
        for (const QString &jonction : { QStringLiteral(" and "), QStringLiteral(" or ") }) {
            if (ajout.startsWith(jonction)) {
                nouvel.termes = connu.termes;
                nouvel.operateurs = connu.operateurs;
                nouvel.operateurs << jonction;
                nouvel.termes << ajout.mid(jonction.size());
                return;
            }
        }
    } else if (nouvel.condition.startsWith(connu.condition) && connu.condition.isEmpty()) {
        nouvel.termes = QStringList { ajout };
        return;
    }
    nouvel.termes = QStringList { nouvel.condition };
}

bool HistoriqueCondition::retirerDernier()
{
    if (avant.empty())
        return false;
    connu = avant.back();
    avant.pop_back();
    return true;
}

void HistoriqueCondition::effacer()
{
    avant.clear();
    connu = {};
}

void HistoriqueCondition::charger(const QStringList &termes, const QStringList &operateurs)
{
    effacer();
    // Terms "a" and "b" with " or " stack the empty state, then "a", and leave "a or b" current:
    // two steps to take back.
    for (qsizetype i = 0; i < termes.size(); ++i) {
        avant.push_back(connu);
        if (i > 0 && i - 1 < operateurs.size()) {
            connu.operateurs << operateurs[i - 1];
            connu.condition += operateurs[i - 1];
        }
        connu.termes << termes[i];
        connu.condition += termes[i];
        connu.commencee = true;
    }
}
