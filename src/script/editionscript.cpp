/*
 * Edits the tree of entries a script forms, each entry named by a path of indices. Paths are first
 * resolved to the list that holds their last index; one that leads nowhere gives null or nullopt,
 * and the edits then change nothing. placeAjout() and placeDeplacement() only work out places and
 * apply the ordering rules, while insererEntree() checks no more than the range. An insertion or
 * removal shifts the indices after it, so paths kept from before must be worked out again.
 */
#include "script/editionscript.h"

#include "script/lexiquelua.h"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace {

// The entries of the level that holds `position`, or null when the path leads nowhere.
template <class S,
    class Liste
    = std::conditional_t<std::is_const_v<S>, const std::vector<Entree>, std::vector<Entree>>>
Liste *niveau(S &script, const Emplacement &position)
{
    // Callers rely on this null to know that position.back() may be read.
    if (position.empty())
        return nullptr;
    Liste *liste = &script.entrees;
    // The last index is left unchecked: { 2, 0, 5 } gives the body of entry 0 in entry 2, even if
    // it holds no entry 5.
    for (std::size_t i = 0; i + 1 < position.size(); ++i) {
        const int rang = position[i];
        if (rang < 0 || rang >= int(liste->size()))
            return nullptr;
        liste = &(*liste)[std::size_t(rang)].corps;
    }
    return liste;
}

// A text that ends its block with a `return` or `break`: Lua 5.1 lets nothing follow it there.
bool resteDerniere(const Entree &entree)
{
    return entree.sorte == Entree::Sorte::Texte && termineSonBloc(entree.texte);
}

// A text whose first token would continue the entry before it: it stays first.
bool restePremiere(const Entree &entree)
{
    return entree.sorte == Entree::Sorte::Texte && !commenceInstruction(entree.texte);
}

} // namespace

const Entree *entreeA(const Script &script, const Emplacement &position)
{
    const std::vector<Entree> *liste = niveau(script, position);
    if (!liste || position.back() < 0 || position.back() >= int(liste->size()))
        return nullptr;
    return &(*liste)[std::size_t(position.back())];
}

Emplacement placeAjout(const Script &script, const Emplacement &selection)
{
    const Entree *choisie = entreeA(script, selection);
    if (!choisie) {
        Emplacement fin { int(script.entrees.size()) };
        // With four entries of which the last is a `return`, { 4 } becomes { 3 }.
        if (!script.entrees.empty() && resteDerniere(script.entrees.back()))
            --fin.back();
        return fin;
    }
    Emplacement place = selection;
    // A block at { 1 } holding two entries gives { 1, 2 }; another entry there gives { 2 }.
    if (choisie->sorte == Entree::Sorte::Bloc)
        place.push_back(int(choisie->corps.size()));
    else
        ++place.back();
    // Resolved again, as the place may be one level below the selection. Only a place at the very
    // end can fall behind a closing `return`, including when that `return` is itself selected.
    const std::vector<Entree> *liste = niveau(script, place);
    if (liste && !liste->empty() && place.back() == int(liste->size())
        && resteDerniere(liste->back()))
        --place.back();
    return place;
}

void insererEntree(Script &script, const Emplacement &position, Entree entree)
{
    std::vector<Entree> *liste = niveau(script, position);
    if (!liste)
        return;
    // An index out of range goes to the nearer end: in a list of three, -1 becomes 0 and 9 becomes
    // 3.
    const int rang = std::clamp(position.back(), 0, int(liste->size()));
    liste->insert(liste->begin() + rang, std::move(entree));
}

std::optional<Emplacement> placeDeplacement(
    const Script &script, const Emplacement &position, int sens)
{
    const std::vector<Entree> *liste = niveau(script, position);
    if (!liste || !entreeA(script, position))
        return std::nullopt;
    const int rang = position.back() + sens;
    if (rang < 0 || rang >= int(liste->size()))
        return std::nullopt;
    // A swap moves both entries, so either one can forbid it.
    const Entree &haut = (*liste)[std::size_t(std::min(rang, position.back()))];
    const Entree &bas = (*liste)[std::size_t(std::max(rang, position.back()))];
    if (resteDerniere(haut) || resteDerniere(bas) || restePremiere(haut) || restePremiere(bas))
        return std::nullopt;
    Emplacement place = position;
    place.back() = rang;
    return place;
}

void deplacerEntree(Script &script, const Emplacement &position, int sens)
{
    const std::optional<Emplacement> place = placeDeplacement(script, position, sens);
    if (!place)
        return;
    // Not null here: placeDeplacement() found a place on this same level.
    std::vector<Entree> &liste = *niveau(script, position);
    std::swap(liste[std::size_t(position.back())], liste[std::size_t(place->back())]);
}

Entree retirerEntree(Script &script, const Emplacement &position)
{
    // The empty entry returned here is of kind Texte, so the result alone does not tell a failure.
    if (!entreeA(script, position))
        return {};
    std::vector<Entree> &liste = *niveau(script, position);
    const auto ici = liste.begin() + position.back();
    // Moved out before erase(), which overwrites or destroys what stands there.
    Entree retiree = std::move(*ici);
    liste.erase(ici);
    return retiree;
}
