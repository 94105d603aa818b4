#include "script/editionscript.h"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace {

// The entries of the level that holds `position`, or null when the path leads nowhere.
template <class S,
    class Liste
    = std::conditional_t<std::is_const_v<S>, const std::vector<Entree>, std::vector<Entree>>>
Liste *niveau(S &script, const Position &position)
{
    if (position.empty())
        return nullptr;
    Liste *liste = &script.entrees;
    for (std::size_t i = 0; i + 1 < position.size(); ++i) {
        const int rang = position[i];
        if (rang < 0 || rang >= int(liste->size()))
            return nullptr;
        liste = &(*liste)[std::size_t(rang)].corps;
    }
    return liste;
}

} // namespace

const Entree *entreeA(const Script &script, const Position &position)
{
    const std::vector<Entree> *liste = niveau(script, position);
    if (!liste || position.back() < 0 || position.back() >= int(liste->size()))
        return nullptr;
    return &(*liste)[std::size_t(position.back())];
}

Position placeAjout(const Script &script, const Position &selection)
{
    const Entree *choisie = entreeA(script, selection);
    if (!choisie)
        return { int(script.entrees.size()) };
    Position place = selection;
    if (choisie->sorte == Entree::Sorte::Bloc)
        place.push_back(int(choisie->corps.size()));
    else
        ++place.back();
    return place;
}

void insererEntree(Script &script, const Position &position, Entree entree)
{
    std::vector<Entree> *liste = niveau(script, position);
    if (!liste)
        return;
    const int rang = std::clamp(position.back(), 0, int(liste->size()));
    liste->insert(liste->begin() + rang, std::move(entree));
}

std::optional<Position> placeDeplacement(const Script &script, const Position &position, int sens)
{
    const std::vector<Entree> *liste = niveau(script, position);
    if (!liste || !entreeA(script, position))
        return std::nullopt;
    const int rang = position.back() + sens;
    if (rang < 0 || rang >= int(liste->size()))
        return std::nullopt;
    Position place = position;
    place.back() = rang;
    return place;
}

void deplacerEntree(Script &script, const Position &position, int sens)
{
    const std::optional<Position> place = placeDeplacement(script, position, sens);
    if (!place)
        return;
    std::vector<Entree> &liste = *niveau(script, position);
    std::swap(liste[std::size_t(position.back())], liste[std::size_t(place->back())]);
}

Entree retirerEntree(Script &script, const Position &position)
{
    if (!entreeA(script, position))
        return {};
    std::vector<Entree> &liste = *niveau(script, position);
    const auto ici = liste.begin() + position.back();
    Entree retiree = std::move(*ici);
    liste.erase(ici);
    return retiree;
}
