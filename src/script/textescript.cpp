/*
 * Writes a Script as Lua text and keeps that text, the copy shown in the view, their line starts
 * and the line range of each entry in step as the script changes. ecrireEntree() walks the entries
 * depth first, so the ranges come out sorted both by position and by first line, and the binary
 * searches depend on that order. recrireEntrees() and recrireTete() expect a script already
 * changed and a TexteEcrit that still describes it as it was, so a change must be carried over
 * before the next one. They replace only the lines concerned and shift what follows.
 */
#include "script/textescript.h"

#include "lua/codecaneva.h"
#include "lua/codedessin.h"
#include "lua/codeimage.h"
#include "lua/termes.h"
#include "script/editionscript.h"

#include <algorithm>
#include <utility>

namespace {

// Stands for the tail of an event block with no body. Only its length, 6 characters, is used: it
// is chopped off the block's code to leave the head, so it must match the way blocEvenement() ends
// its text.
const QString corpsVide = QStringLiteral("\n\n\nend");

// Lines the program writes, each ending with a line feed, as they stand in the script: indented
// by `niveau` (empty lines stay empty), ending with the script's line end.
QString indenter(const QString &texte, int niveau, FinLigne finLigne)
{
    // With no margin and plain line feeds the result would equal the input.
    if (niveau <= 0 && finLigne == FinLigne::Lf)
        return texte;
    const QString marge(4 * std::max(niveau, 0), QLatin1Char(' '));
    const QString saut = texteFinLigne(finLigne);
    QString resultat;
    resultat.reserve(texte.size() + 8 * niveau + 8);
    qsizetype debut = 0;
    while (debut < texte.size()) {
        qsizetype fin = texte.indexOf(QLatin1Char('\n'), debut);
        const bool saute = fin >= 0;
        fin = saute ? fin : texte.size();
        // Blank lines get no margin: at level 1, "a\n\nb\n" with plain line feeds becomes "
        // a\n\n    b\n".
        if (fin > debut)
            resultat += marge;
        resultat += QStringView(texte).mid(debut, fin - debut);
        if (saute)
            resultat += saut;
        debut = fin + 1;
    }
    return resultat;
}

// Counts line feeds, so the result is a number of lines only for a text that is empty or ends with
// one.
int nombreLignes(const QString &texte)
{
    return int(texte.count(QLatin1Char('\n')));
}

// The text of a script as it is written out, and, when `plages` is given, the lines each entry
// takes in it, counted from what is written.
struct Ecriture {
    // A reference: the folder's string must live as long as this object.
    const QString &dossier;
    FinLigne finLigne = FinLigne::Lf;
    std::vector<PlageEntree> *plages = nullptr;
    QString texte;
    // Need not start at 0: recrireEntrees() starts it at the first line it replaces, so the new
    // ranges get their final line numbers at once.
    int lignes = 0;
    // Ranks from the top level down to the entry being written. Callers of ecrireEntree() push a
    // rank before the call and pop it after.
    Emplacement position;

    void ajouter(const QString &morceau)
    {
        texte += morceau;
        lignes += nombreLignes(morceau);
    }
};

// An entry without a body of its own at depth `niveau`.
QString texteSimple(const Entree &entree, int niveau, const QString &dossier, FinLigne finLigne)
{
    // A text entry goes out exactly as it stands, with neither margin nor the script's line end
    // applied.
    if (entree.sorte == Entree::Sorte::Texte)
        return entree.texte;
    QString texte = codeEntree(entree, dossier);
    // The picture's own path is kept beside the console's, so that the script, opened again,
    // still shows the picture.
    if (entree.sorte == Entree::Sorte::Image && !dossier.isEmpty())
        texte = QStringLiteral("-- image choisie : \"") + echapperChaineLua(entree.chemin)
            + QStringLiteral("\"\n") + texte;
    // The next entry must begin on a line of its own, and the line counts rely on a final line
    // feed.
    if (!texte.endsWith(QLatin1Char('\n')))
        texte += QLatin1Char('\n');
    return indenter(texte, niveau, finLigne);
}

void ecrireEntree(const Entree &entree, int niveau, Ecriture &ecriture)
{
    // An index and not a reference, because writing the body adds ranges to the same vector and
    // may move its elements.
    const std::size_t rang = ecriture.plages ? ecriture.plages->size() : 0;
    // Added before the body is written, so that a block comes before its entries; the number of
    // lines is known only at the end.
    if (ecriture.plages)
        ecriture.plages->push_back({ ecriture.position, ecriture.lignes, 0 });
    const int premiere = ecriture.lignes;
    // A block with an empty body takes the other branch and keeps the blank lines that
    // blocEvenement() gives it.
    if (entree.sorte == Entree::Sorte::Bloc && !entree.corps.empty()) {
        QString tete = codeEntree(entree, ecriture.dossier);
        // Removes the blank lines and the "end", leaving the head without its line feed, which is
        // put back below. The "end" is written after the body.
        tete.chop(corpsVide.size());
        ecriture.ajouter(indenter(tete + QLatin1Char('\n'), niveau, ecriture.finLigne));
        for (std::size_t i = 0; i < entree.corps.size(); ++i) {
            ecriture.position.push_back(int(i));
            ecrireEntree(entree.corps[i], niveau + 1, ecriture);
            ecriture.position.pop_back();
        }
        ecriture.ajouter(indenter(QStringLiteral("end\n"), niveau, ecriture.finLigne));
    } else
        ecriture.ajouter(texteSimple(entree, niveau, ecriture.dossier, ecriture.finLigne));
    // A block's range covers its head, its body and its "end": a one-line head with entries of 1
    // and 2 lines gives 1 + 3 + 1 = 5.
    if (ecriture.plages)
        (*ecriture.plages)[rang].nombre = ecriture.lignes - premiere;
}

QString ecrireScript(const Script &script, std::vector<PlageEntree> *plages)
{
    Ecriture ecriture { script.dossierImages, script.finLigne, plages, {}, 0, {} };
    if (script.marqueOrdre)
        ecriture.texte += QChar(0xFEFF);
    ecriture.ajouter(indenter(ligneDossier(script.dossierImages), 0, script.finLigne));
    for (std::size_t i = 0; i < script.entrees.size(); ++i) {
        ecriture.position.push_back(int(i));
        ecrireEntree(script.entrees[i], 0, ecriture);
        ecriture.position.pop_back();
    }
    return ecriture.texte;
}

} // namespace

QString cheminConsole(const QString &chemin, const QString &dossier)
{
    if (dossier.isEmpty())
        return chemin;
    QStringView racine(dossier);
    // Trailing slashes are dropped so that exactly one joins the two parts: "a/b/c.png" with the
    // folder "x/y//" gives "x/y/c.png".
    while (racine.endsWith(QLatin1Char('/')))
        racine.chop(1);
    // Only the file name of the picture is kept. Without a slash, lastIndexOf() gives -1 and the
    // whole path is taken.
    return racine.toString() + QLatin1Char('/')
        + chemin.mid(chemin.lastIndexOf(QLatin1Char('/')) + 1);
}

QString codeEntree(const Entree &entree, const QString &dossier)
{
    switch (entree.sorte) {
    case Entree::Sorte::Forme:
        return codeDessin(entree.typeForme, entree.ecran, entree.cadre, entree.couleur);
    case Entree::Sorte::Caneva:
        return codeCaneva(entree.nom, entree.nomObjet, entree.typeForme, entree.ecran, entree.cadre,
            entree.couleur);
    case Entree::Sorte::Image:
        return codeImage(entree.nom, cheminConsole(entree.chemin, dossier), entree.ecran,
            entree.cadre.x, entree.cadre.y);
    case Entree::Sorte::Bloc:
        // The body is not included: this is the code of the block as if it were empty.
        return blocEvenement(entree.motCle, entree.condition);
    case Entree::Sorte::Texte:
        break;
    }
    return entree.texte;
}

QString texteEntree(const Entree &entree, int niveau, const QString &dossier, FinLigne finLigne)
{
    Ecriture ecriture { dossier, finLigne, nullptr, {}, 0, {} };
    ecrireEntree(entree, niveau, ecriture);
    return ecriture.texte;
}

QString ligneDossier(const QString &dossier)
{
    if (dossier.isEmpty())
        return {};
    return QStringLiteral("-- Dossier des images sur la console : \"") + echapperChaineLua(dossier)
        + QStringLiteral("\"\n");
}

QString texteScript(const Script &script)
{
    return ecrireScript(script, nullptr);
}

namespace {

// The view's text of whole lines of a script's text.
QString vueDeLignes(QStringView texte, FinLigne finLigne)
{
    // Line feeds are neither added nor removed, so a line has the same number in the view and in
    // the text. Only the offsets within them can differ.
    QString vue;
    vue.reserve(texte.size());
    const bool crlf = finLigne == FinLigne::CrLf;
    // What the view cannot show as it stands, and what stands for it; the rest is copied a
    // run at a time.
    const auto signe = [](char16_t c) -> char16_t {
        switch (c) {
        case u'\r':
            return 0x240D;
        case u'\0':
            return 0x2400;
        case 0x2028:
            return 0x2424;
        case 0x2029:
            return 0x00B6;
        case 0xFDD0:
        case 0xFDD1:
            return 0xFFFD;
        default:
            return 0;
        }
    };
    qsizetype debut = 0;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const char16_t c = texte[i].unicode();
        // Every character the view cannot show lies outside this run.
        if (c > u'\r' && c < 0x2028)
            continue;
        const char16_t remplacant = signe(c);
        // Tabs, line feeds and other low characters without a sign reach this test and stay in the
        // current run.
        if (remplacant == 0)
            continue;
        vue.append(texte.mid(debut, i - debut));
        debut = i + 1;
        // The CR of a CR LF pair is dropped from the view when the script uses that line end.
        // "a\r\nb" then shows as "a\nb"; in a script with plain line feeds the CR shows as its
        // sign instead.
        if (c == u'\r' && crlf && i + 1 < texte.size() && texte[i + 1] == QLatin1Char('\n'))
            continue;
        vue.append(QChar(remplacant));
    }
    vue.append(texte.mid(debut));
    return vue;
}

// Where each line of `texte` starts, from `debut`, each moved by `decalage`.
void debutsLignes(
    QStringView texte, qsizetype debut, qsizetype decalage, std::vector<qsizetype> &debuts)
{
    // Gives one start more than there are line feeds, the last being that of the line after the
    // final one: "ab\nc\n" gives 0, 3 and 5, and with a shift of 10, 10, 13 and 15. The starts are
    // added to what the vector holds.
    debuts.push_back(debut + decalage);
    for (qsizetype i = texte.indexOf(QLatin1Char('\n'), debut); i >= 0;
         i = texte.indexOf(QLatin1Char('\n'), i + 1))
        debuts.push_back(i + 1 + decalage);
}

// A position starts with itself, and the empty position, the top level, starts them all.
bool commencePar(const Emplacement &position, const Emplacement &debut)
{
    return position.size() >= debut.size()
        && std::equal(debut.begin(), debut.end(), position.begin());
}

// Puts `morceau` in place of lines [premiere, premiere + avant) of `texte`, whose line starts
// `debuts` follow.
void remplacerLignes(
    QString &texte, std::vector<qsizetype> &debuts, int premiere, int avant, const QString &morceau)
{
    const auto ligne = [](int i) { return std::size_t(i); };
    const qsizetype debut = debuts[ligne(premiere)];
    // Read from the old starts, before they change. When no line follows the replaced ones, the
    // text is replaced to its end.
    const qsizetype fin
        = premiere + avant < int(debuts.size()) ? debuts[ligne(premiere + avant)] : texte.size();
    texte.replace(debut, fin - debut, morceau);
    std::vector<qsizetype> nouveaux;
    debutsLignes(morceau, 0, debut, nouveaux);
    // The line after the last one the piece ends starts where the next old line moves to.
    nouveaux.pop_back();
    const qsizetype decalage = morceau.size() - (fin - debut);
    debuts.erase(debuts.begin() + premiere, debuts.begin() + premiere + avant);
    debuts.insert(debuts.begin() + premiere, nouveaux.begin(), nouveaux.end());
    for (std::size_t i = ligne(premiere) + nouveaux.size(); i < debuts.size(); ++i)
        debuts[i] += decalage;
}

} // namespace

QString texteVue(const QString &texte, FinLigne finLigne)
{
    // The mark is skipped only at the very start.
    return vueDeLignes(QStringView(texte).mid(texte.startsWith(QChar(0xFEFF)) ? 1 : 0), finLigne);
}

TexteEcrit ecrireTexte(const Script &script)
{
    std::vector<PlageEntree> plages;
    QString texte = ecrireScript(script, &plages);
    std::vector<qsizetype> debuts;
    debutsLignes(texte, script.marqueOrdre ? 1 : 0, 0, debuts);
    return texteEcrit(std::move(texte), std::move(debuts), std::move(plages), script.finLigne);
}

TexteEcrit texteEcrit(QString texte, std::vector<qsizetype> debutsTexte,
    std::vector<PlageEntree> plages, FinLigne finLigne)
{
    TexteEcrit ecrit;
    ecrit.texte = std::move(texte);
    ecrit.debutsTexte = std::move(debutsTexte);
    ecrit.plages = std::move(plages);
    // Made from the member, as the parameter has been moved from by now.
    ecrit.vue = texteVue(ecrit.texte, finLigne);
    debutsLignes(ecrit.vue, 0, 0, ecrit.debutsVue);
    // Room for the changes to come, so that each does not move the whole text elsewhere.
    const auto plus = [](auto &suite) { suite.reserve(suite.size() + suite.size() / 8 + 64); };
    plus(ecrit.texte);
    plus(ecrit.vue);
    plus(ecrit.plages);
    plus(ecrit.debutsTexte);
    plus(ecrit.debutsVue);
    return ecrit;
}

// Entries [debut, debut + avant) of the body of `parent` have become [debut, debut + apres) in
// `script`. An empty `parent` means the top level.
LignesChangees recrireEntrees(
    TexteEcrit &ecrit, const Script &script, Emplacement parent, int debut, int avant, int apres)
{
    const auto corps = [&script](const Emplacement &p) -> const std::vector<Entree> & {
        return p.empty() ? script.entrees : entreeA(script, p)->corps;
    };
    // A block's empty body is written as blank lines of its own: the whole block changes.
    while (!parent.empty()) {
        // The size now and the size before: if either is 0, the block passes between its empty and
        // its filled form. It is then redone as one entry of its own parent, which holds at least
        // that block before and after, so the climb stops there.
        const int taille = int(corps(parent).size());
        if (taille != 0 && taille - apres + avant != 0)
            break;
        debut = parent.back();
        parent.pop_back();
        avant = apres = 1;
    }
    const std::size_t niveau = parent.size();
    std::vector<PlageEntree> &plages = ecrit.plages;
    // Works only while the ranges are sorted and hold the position; otherwise it gives the index
    // past the end.
    const auto trouver = [&plages](const Emplacement &position) {
        return std::size_t(plageDe(plages, position) - plages.cbegin());
    };
    const auto dans = [&](const PlageEntree &p, int rang) {
        return p.position.size() > niveau && commencePar(p.position, parent)
            && p.position[niveau] < rang;
    };
    const int avantTaille = int(corps(parent).size()) - apres + avant;
    std::size_t premiere = 0;
    int ligne = 0;
    Emplacement voisine = parent;
    // Finds the first range and line to replace. An entry that stood at `debut` gives its own
    // start; past the last one, it is where the previous entry ends. With no entry before the
    // change, only possible at the top level, it is just after the folder line.
    if (debut < avantTaille) {
        voisine.push_back(debut);
        premiere = trouver(voisine);
        ligne = plages[premiere].premiere;
    } else if (debut > 0) {
        voisine.push_back(debut - 1);
        premiere = trouver(voisine);
        ligne = plages[premiere].premiere + plages[premiere].nombre;
        // The entries inside the previous one are passed too, or the new ranges would land in the
        // middle of its body.
        while (premiere < plages.size() && commencePar(plages[premiere].position, voisine))
            ++premiere;
    } else {
        premiere = plages.size();
        ligne = nombreLignes(ligneDossier(script.dossierImages));
    }
    std::size_t derniere = premiere;
    int lignesAvant = 0;
    while (derniere < plages.size() && dans(plages[derniere], debut + avant)) {
        // Only direct entries are added up, since the lines of a block already include those of
        // its body: a block of 5 lines counts 5, whatever it holds.
        if (plages[derniere].position.size() == niveau + 1)
            lignesAvant += plages[derniere].nombre;
        ++derniere;
    }

    std::vector<PlageEntree> nouvelles;
    Ecriture ecriture { script.dossierImages, script.finLigne, &nouvelles, {}, ligne, parent };
    const std::vector<Entree> &entrees = corps(parent);
    for (int i = debut; i < debut + apres; ++i) {
        ecriture.position.push_back(i);
        ecrireEntree(entrees[std::size_t(i)], int(niveau), ecriture);
        ecriture.position.pop_back();
    }
    const int lignesApres = ecriture.lignes - ligne;
    // The enclosing blocks grow by this amount, or shrink if it is negative. They are looked up
    // before the ranges are replaced, because the ranks that follow are stale until the last loop
    // and the search needs them sorted.
    const int decalage = lignesApres - lignesAvant;
    // The blocks that hold the changed entries.
    for (std::size_t k = 1; k <= niveau; ++k)
        plages[trouver(Emplacement(parent.begin(), parent.begin() + std::ptrdiff_t(k)))].nombre
            += decalage;
    plages.erase(
        plages.begin() + std::ptrdiff_t(premiere), plages.begin() + std::ptrdiff_t(derniere));
    plages.insert(plages.begin() + std::ptrdiff_t(premiere),
        std::make_move_iterator(nouvelles.begin()), std::make_move_iterator(nouvelles.end()));
    for (std::size_t i = premiere + nouvelles.size(); i < plages.size(); ++i) {
        PlageEntree &p = plages[i];
        p.premiere += decalage;
        // Later entries of the same body change rank, and so do those inside them: with 2 entries
        // inserted in block [3] at rank 1, [3,1,0] becomes [3,3,0]. Entries outside that body only
        // change line.
        if (p.position.size() > niveau && commencePar(p.position, parent))
            p.position[niveau] += apres - avant;
    }
    // The same line numbers serve both replacements, since the text and the view have the same
    // lines.
    remplacerLignes(ecrit.texte, ecrit.debutsTexte, ligne, lignesAvant, ecriture.texte);
    remplacerLignes(ecrit.vue, ecrit.debutsVue, ligne, lignesAvant,
        vueDeLignes(ecriture.texte, script.finLigne));
    return { ligne, lignesAvant, lignesApres };
}

// Rewrites the head of a block and leaves its body alone. The body must not be empty: the head's
// length is the distance to the next range, which must be that of the first entry in the block.
LignesChangees recrireTete(TexteEcrit &ecrit, const Script &script, const Emplacement &position)
{
    std::vector<PlageEntree> &plages = ecrit.plages;
    const std::size_t rang
        = std::size_t(std::find_if(plages.begin(), plages.end(), [&](const PlageEntree &p) {
              return p.position == position;
          }) - plages.begin());
    // The first entry of its body starts right after its head.
    const int ligne = plages[rang].premiere;
    const int lignesAvant = plages[rang + 1].premiere - ligne;
    QString tete = codeEntree(*entreeA(script, position), script.dossierImages);
    tete.chop(corpsVide.size());
    // A position holds one rank per level, so a top-level block, of size 1, is written at level 0.
    const QString morceau
        = indenter(tete + QLatin1Char('\n'), int(position.size()) - 1, script.finLigne);
    const int lignesApres = nombreLignes(morceau);
    const int decalage = lignesApres - lignesAvant;
    // The enclosing blocks come before this one in the ranges, and their positions are the
    // beginnings of its own; their line counts change but not their first lines.
    for (std::size_t i = 0; i < rang; ++i) {
        if (commencePar(position, plages[i].position))
            plages[i].nombre += decalage;
    }
    plages[rang].nombre += decalage;
    // The body moves with the rest: a head going from 1 line to 3 pushes every later range down by
    // 2.
    for (std::size_t i = rang + 1; i < plages.size(); ++i)
        plages[i].premiere += decalage;
    remplacerLignes(ecrit.texte, ecrit.debutsTexte, ligne, lignesAvant, morceau);
    remplacerLignes(
        ecrit.vue, ecrit.debutsVue, ligne, lignesAvant, vueDeLignes(morceau, script.finLigne));
    return { ligne, lignesAvant, lignesApres };
}

std::vector<PlageEntree> plagesEntrees(const Script &script)
{
    // The text is built only to count its lines, then dropped.
    std::vector<PlageEntree> plages;
    (void)ecrireScript(script, &plages);
    return plages;
}

QString texteEtPlages(const Script &script, std::vector<PlageEntree> &plages)
{
    plages.clear();
    return ecrireScript(script, &plages);
}

std::vector<PlageEntree>::const_iterator plageDe(
    const std::vector<PlageEntree> &plages, const Emplacement &position)
{
    // Positions compare rank by rank and a shorter one comes first: [1], [1,0], [2]. That is the
    // order in which ecrireEntree() adds them.
    const auto ici = std::lower_bound(plages.begin(), plages.end(), position,
        [](const PlageEntree &p, const Emplacement &e) { return p.position < e; });
    return ici != plages.end() && ici->position == position ? ici : plages.end();
}

Emplacement entreeALigne(const std::vector<PlageEntree> &plages, int ligne)
{
    // The last entry that starts at or before the line holds it, or one of its blocks does:
    // every entry that holds it holds that one too.
    const auto apres = std::upper_bound(plages.begin(), plages.end(), ligne,
        [](int l, const PlageEntree &p) { return l < p.premiere; });
    // The line comes before the first entry, as the folder line does, or there are no entries.
    if (apres == plages.begin())
        return {};
    Emplacement position = std::prev(apres)->position;
    while (!position.empty()) {
        const auto p = plageDe(plages, position);
        if (p != plages.end() && ligne >= p->premiere && ligne < p->premiere + p->nombre)
            return position;
        position.pop_back();
    }
    return {};
}
