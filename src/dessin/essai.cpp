/*
 * Flattens the script's tree into a list of steps, then plays each frame by walking that list with
 * one index. ajouter() notes for each block the step that follows its body, so that jouer() skips
 * a body with a single jump. changerScript() rebuilds the steps, while the last finished frame
 * outlives it and is what a frame stopped by a loop hands back. The free functions word what the
 * try has to say, in French.
 */
#include "dessin/essai.h"

#include "dessin/dessin.h"
#include "lua/termes.h"

#include <QStringList>

namespace {

QString entete(const Entree &bloc)
{
    QString condition = bloc.condition;
    // A condition may span several lines; the messages quote it on one.
    condition.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return bloc.motCle + QLatin1Char(' ') + condition + ouvertureBloc(bloc.motCle);
}

} // namespace

Essai::Essai(const Script &script, const ChargeurImage &charger)
    : derniers { ecranNoir(), ecranNoir() }
{
    // The screens set above are left alone here, so a first frame that stops on a loop shows them
    // cleared.
    changerScript(script, charger);
}

void Essai::changerScript(const Script &script, const ChargeurImage &charger)
{
    pas.clear();
    blocs.clear();
    blocsInjouables.clear();
    lignesOmises = 0;
    // The remembered step numbers belong to the old list, and the same numbers may now mean other
    // scenes: the next finished frame has to paint afresh.
    derniersDessins.reset();
    std::vector<PlageEntree> plages;
    (void)texteEtPlages(script, plages);
    // One counter for the whole recursion, passed by reference, so that it goes through the ranges
    // in step with the entries.
    std::size_t plage = 0;
    ajouter(script.entrees, charger, plages, plage);
}

void Essai::ajouter(const std::vector<Entree> &entrees, const ChargeurImage &charger,
    const std::vector<PlageEntree> &plages, std::size_t &plage)
{
    // The entries come in the order of their lines: each block before its body.
    for (const Entree &e : entrees) {
        // Taken for each entry, even one that adds no step; otherwise all the later entries would
        // get the wrong lines.
        const PlageEntree &lignes = plages[plage++];
        switch (e.sorte) {
        case Entree::Sorte::Texte:
            lignesOmises += lignes.nombre;
            break;
        case Entree::Sorte::Bloc: {
            Pas bloc;
            bloc.bloc = true;
            bloc.boucle = e.motCle == QLatin1String("while");
            bloc.condition = lireCondition(e.condition);
            bloc.rang = blocs.size();
            blocs.push_back({ lignes.position, lignes.premiere + 1, entete(e) });
            if (!bloc.condition)
                blocsInjouables.push_back(blocs.back());
            // The place is kept as an index, not a reference: adding the body may reallocate
            // `pas`.
            const std::size_t rang = pas.size();
            pas.push_back(std::move(bloc));
            ajouter(e.corps, charger, plages, plage);
            // For a block at step 2 with two drawings in its body, steps 3 and 4, this is 5.
            pas[rang].fin = pas.size();
            break;
        }
        case Entree::Sorte::Forme:
        case Entree::Sorte::Caneva:
        case Entree::Sorte::Image: {
            Pas dessin;
            dessin.scene = sceneEntree(e, charger);
            if (dessin.scene.sorte != Scene::Sorte::Rien)
                pas.push_back(std::move(dessin));
            break;
        }
        }
    }
}

ImageEssai Essai::jouer(const EtatsEntrees &etats, int numero)
{
    std::vector<std::size_t> corps;
    std::vector<std::size_t> dessins;
    std::size_t i = 0;
    while (i < pas.size()) {
        const Pas &p = pas[i];
        if (!p.bloc) {
            dessins.push_back(i++);
            continue;
        }
        // A condition that could not be read counts as false. The jump passes over the nested
        // blocks too.
        if (!p.condition || !conditionVraie(*p.condition, etats)) {
            i = p.fin;
            continue;
        }
        // Returns before anything of the last finished frame is changed, so what this frame had
        // gathered so far is dropped.
        if (p.boucle) {
            const BlocEssai &boucle = blocs[p.rang];
            return { derniers, derniersCorps, boucle, messageBoucle(numero, boucle) };
        }
        // The body's steps come right after the block's own, so going on to the next step enters
        // it.
        corps.push_back(p.rang);
        ++i;
    }
    // Frames whose blocks do as the last one did draw the same screens.
    if (!derniersDessins || *derniersDessins != dessins) {
        // An unset list differs from an empty one: after changerScript(), a frame that draws
        // nothing still replaces the old script's screens.
        Ecrans ecrans { ecranNoir(), ecranNoir() };
        for (const std::size_t d : dessins)
            peindreScene(pas[d].scene, ecrans);
        derniers = std::move(ecrans);
        derniersDessins = std::move(dessins);
    }
    // Renewed even when the screens are kept: a block without drawings can start or stop running
    // while the pixels stay the same.
    derniersCorps.clear();
    for (const std::size_t rang : corps)
        derniersCorps.push_back(blocs[rang].position);
    return { derniers, derniersCorps, std::nullopt, {} };
}

QString messageBoucle(int numero, const BlocEssai &boucle)
{
    return QStringLiteral("Image %1 : la boucle « %2 » (ligne %3) ne se termine jamais : les "
                          "touches et le stylet ne changent qu'entre deux images ; sur la "
                          "console, le jeu se fige.")
        .arg(numero)
        .arg(boucle.entete)
        .arg(boucle.ligne);
}

QString messageInjouables(const std::vector<BlocEssai> &blocs)
{
    QStringList lignes;
    for (const BlocEssai &b : blocs)
        lignes << QStringLiteral("Le bloc « %1 » (ligne %2) n'est pas joué : sa condition n'est "
                                 "pas faite des tests de l'onglet « Evenement ».")
                      .arg(b.entete)
                      .arg(b.ligne);
    return lignes.join(QLatin1Char('\n'));
}

QString messageLignesTexte(int lignes)
{
    if (lignes <= 0)
        return {};
    return QStringLiteral("L'essai laisse de côté %1 %2 de texte : Vorlune n'exécute pas de Lua.")
        .arg(lignes)
        .arg(lignes == 1 ? QStringLiteral("ligne") : QStringLiteral("lignes"));
}

QString messageEssai(const Essai &essai)
{
    QStringList dits;
    for (const QString &m :
        { messageInjouables(essai.injouables()), messageLignesTexte(essai.lignesTexte()) }) {
        // An empty message is left out, or the join would put a blank line in the text.
        if (!m.isEmpty())
            dits << m;
    }
    return dits.join(QLatin1Char('\n'));
}
