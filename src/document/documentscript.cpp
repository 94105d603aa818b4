#include "document/documentscript.h"

#include "document/fichierscript.h"
#include "script/editionscript.h"
#include "script/lecturescript.h"

#include <QFileInfo>
#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>
#include <limits>
#include <utility>

// The changes below keep what they change and where, not the script: one step of a long
// script's history takes a few hundred bytes. Each puts back the selection it was made with.

class AjoutEntree : public QUndoCommand {
public:
    AjoutEntree(
        DocumentScript &cible_, Emplacement position_, Entree entree_, Emplacement selectionAvant_)
        : cible(cible_)
        , position(std::move(position_))
        , entree(std::move(entree_))
        , selectionAvant(std::move(selectionAvant_))
    {
    }

    void redo() override
    {
        cible.inserer(position, std::move(entree));
        cible.etat.selection = position;
        cible.prevenir(true);
    }
    void undo() override
    {
        entree = cible.enlever(position);
        cible.etat.selection = selectionAvant;
        cible.prevenir(true);
    }

private:
    DocumentScript &cible;
    Emplacement position;
    // The entry while it is not in the script.
    Entree entree;
    Emplacement selectionAvant;
};

class RetraitEntree : public QUndoCommand {
public:
    RetraitEntree(DocumentScript &cible_, Emplacement position_)
        : cible(cible_)
        , position(std::move(position_))
    {
    }

    void redo() override
    {
        entree = cible.enlever(position);
        cible.etat.selection.clear();
        cible.prevenir(true);
    }
    void undo() override
    {
        cible.inserer(position, std::move(entree));
        cible.etat.selection = position;
        cible.prevenir(true);
    }

private:
    DocumentScript &cible;
    // Where the entry stood, selected.
    Emplacement position;
    Entree entree;
};

class DeplacementEntree : public QUndoCommand {
public:
    DeplacementEntree(DocumentScript &cible_, Emplacement position_, int sens_)
        : cible(cible_)
        , position(std::move(position_))
        , sens(sens_)
    {
    }

    void redo() override
    {
        Emplacement place = position;
        place.back() += sens;
        cible.permuter(position, sens);
        cible.etat.selection = std::move(place);
        cible.prevenir(contenu);
    }
    void undo() override
    {
        Emplacement place = position;
        place.back() += sens;
        cible.permuter(place, -sens);
        cible.etat.selection = position;
        cible.prevenir(contenu);
    }

    // Two equal entries swapped leave the script as it was.
    bool contenu = true;

private:
    DocumentScript &cible;
    // Where the entry stood, selected.
    Emplacement position;
    int sens;
};

class ChangementDossier : public QUndoCommand {
public:
    ChangementDossier(DocumentScript &cible_, QString avant_, QString apres_, int fusion_)
        : cible(cible_)
        , avant(std::move(avant_))
        , apres(std::move(apres_))
        , selectionAvant(cible_.selection())
        , selectionApres(cible_.selection())
        , fusion(fusion_)
    {
    }

    void undo() override { poser(avant, selectionAvant); }
    void redo() override { poser(apres, selectionApres); }
    int id() const override { return fusion; }
    bool mergeWith(const QUndoCommand *autre) override
    {
        const auto *suivant = static_cast<const ChangementDossier *>(autre);
        apres = suivant->apres;
        selectionApres = suivant->selectionApres;
        // Back where it started: the stack drops the change, and is clean again if it was.
        setObsolete(apres == avant);
        return true;
    }

private:
    void poser(const QString &dossier, const Emplacement &selection)
    {
        cible.poserDossier(dossier);
        cible.etat.selection = selection;
        cible.prevenir(true);
    }

    DocumentScript &cible;
    QString avant;
    QString apres;
    Emplacement selectionAvant;
    Emplacement selectionApres;
    int fusion;
};

class ModificationEntree : public QUndoCommand {
public:
    // A block whose body stays keeps it in the script: `avant` and `apres` are its head alone.
    ModificationEntree(DocumentScript &cible_, Emplacement position_, Entree avant_, Entree apres_,
        bool corpsGarde_, Emplacement selectionAvant_, int fusion_)
        : cible(cible_)
        , position(std::move(position_))
        , avant(std::move(avant_))
        , apres(std::move(apres_))
        , corpsGarde(corpsGarde_)
        , selectionAvant(std::move(selectionAvant_))
        , fusion(fusion_)
    {
    }

    void undo() override
    {
        // What is typed after undoing is a step of its own.
        cible.fermerModification();
        cible.remplacer(position, avant, corpsGarde);
        cible.etat.selection = selectionAvant;
        cible.prevenir(true);
    }
    void redo() override
    {
        cible.remplacer(position, apres, corpsGarde);
        cible.etat.selection = position;
        cible.prevenir(true);
    }
    int id() const override { return fusion; }
    bool mergeWith(const QUndoCommand *autre) override
    {
        const auto *suivante = static_cast<const ModificationEntree *>(autre);
        Entree fin = suivante->apres;
        // Once the body changes too, the run keeps the whole entry at both ends.
        if (corpsGarde && !suivante->corpsGarde)
            avant.corps = suivante->avant.corps;
        else if (!corpsGarde && suivante->corpsGarde)
            fin.corps = apres.corps;
        corpsGarde = corpsGarde && suivante->corpsGarde;
        apres = std::move(fin);
        // Back where it started: the stack drops the change, and is clean again if it was.
        setObsolete(apres == avant);
        return true;
    }

private:
    DocumentScript &cible;
    Emplacement position;
    Entree avant;
    Entree apres;
    bool corpsGarde;
    Emplacement selectionAvant;
    int fusion;
};

// Entries put one after the other where an entry added goes: a paste, a duplicate.
class InsertionEntrees : public QUndoCommand {
public:
    InsertionEntrees(DocumentScript &cible_, Emplacement position_, std::vector<Entree> entrees_,
        Emplacement selectionAvant_)
        : cible(cible_)
        , position(std::move(position_))
        , entrees(std::move(entrees_))
        , selectionAvant(std::move(selectionAvant_))
    {
    }

    void redo() override
    {
        nombre = int(entrees.size());
        Emplacement derniere = position;
        derniere.back() += nombre - 1;
        cible.insererPlusieurs(position, std::move(entrees));
        entrees.clear();
        cible.etat.selection = std::move(derniere);
        cible.prevenir(true);
    }
    void undo() override
    {
        cible.fermerModification();
        entrees = cible.enleverPlusieurs(position, nombre);
        cible.etat.selection = selectionAvant;
        cible.prevenir(true);
    }

private:
    DocumentScript &cible;
    Emplacement position;
    // How many, while they are in the script.
    int nombre = 0;
    // The entries while they are not in the script.
    std::vector<Entree> entrees;
    Emplacement selectionAvant;
};

namespace {

constexpr int fusionDossier = 1;
// Above the folder's id, one for each run of changes of one entry that join.
constexpr int premiereFusionEntree = 2;

// The entry at a position entreeA() finds.
Entree &entreeDe(Script &script, const Emplacement &position)
{
    Entree *ici = &script.entrees[std::size_t(position.front())];
    for (std::size_t i = 1; i < position.size(); ++i)
        ici = &ici->corps[std::size_t(position[i])];
    return *ici;
}

// The entries an opened script draws at once; the window draws the rest a slice at a time.
constexpr std::size_t trancheDessin = 300;

// The revisions whose lines are kept, for a view that was behind.
constexpr std::size_t revisionsGardees = 64;

Emplacement parentDe(const Emplacement &position)
{
    return Emplacement(position.begin(), position.end() - 1);
}

// The lines of `apres` that differ from those of `avant`: between what their view texts share at
// their start and at their end.
LignesChangees lignesDifferentes(const TexteEcrit &avant, const TexteEcrit &apres)
{
    const QString &a = avant.vue;
    const QString &b = apres.vue;
    const qsizetype plusCourt = std::min(a.size(), b.size());
    qsizetype debut = 0;
    while (debut < plusCourt && a[debut] == b[debut])
        ++debut;
    qsizetype fin = 0;
    while (fin < plusCourt - debut && a[a.size() - 1 - fin] == b[b.size() - 1 - fin])
        ++fin;
    const auto &da = avant.debutsVue;
    const auto &db = apres.debutsVue;
    const int premiere = int(std::upper_bound(da.begin(), da.end(), debut) - da.begin()) - 1;
    // Lines whose line end before them is in the common end.
    const int communes
        = std::min({ int(da.end() - std::upper_bound(da.begin(), da.end(), a.size() - fin)),
            int(da.size()) - premiere, int(db.size()) - premiere });
    return { premiere, int(da.size()) - premiere - communes, int(db.size()) - premiere - communes };
}

} // namespace

Entree entreeDuCode(const QString &code)
{
    QString texte = code;
    if (!texte.endsWith(QLatin1Char('\n')))
        texte += QLatin1Char('\n');
    Script lu = lireScript(texte);
    if (lu.entrees.size() == 1)
        return std::move(lu.entrees.front());
    return entreeTexte(texte);
}

QString titreFenetre(const QString &fichier, bool vide)
{
    if (fichier.isEmpty() && vide)
        return QStringLiteral("Vorlune");
    return (fichier.isEmpty() ? QStringLiteral("Nouveau script") : QFileInfo(fichier).fileName())
        + QStringLiteral("[*] — Vorlune");
}

DocumentScript::DocumentScript(QObject *parent)
    : QObject(parent)
    , pile_(new QUndoStack(this))
    , ecrit(ecrireTexte(etat.script))
{
}

void DocumentScript::choisir(const Emplacement &selection)
{
    const Emplacement choisie = entreeA(etat.script, selection) ? selection : Emplacement();
    ++choix_;
    if (choisie == etat.selection) {
        if (!choisie.empty())
            prevenir(false);
        return;
    }
    fermerModification();
    etat.selection = choisie;
    prevenir(false);
}

void DocumentScript::ajouter(const QString &code)
{
    pile_->push(new AjoutEntree(
        *this, placeAjout(etat.script, etat.selection), entreeDuCode(code), etat.selection));
}

void DocumentScript::deplacer(int sens)
{
    const auto place = placeDeplacement(etat.script, etat.selection, sens);
    if (!place)
        return;
    auto *deplacement = new DeplacementEntree(*this, etat.selection, sens);
    deplacement->contenu = *entreeA(etat.script, etat.selection) != *entreeA(etat.script, *place);
    pile_->push(deplacement);
}

void DocumentScript::retirer()
{
    if (!entreeA(etat.script, etat.selection))
        return;
    pile_->push(new RetraitEntree(*this, etat.selection));
}

void DocumentScript::modifier(const Emplacement &position, Entree entree, bool fusionner)
{
    const Entree *avant = entreeA(etat.script, position);
    if (!avant)
        return;
    if (!fusionner || position != modifiee)
        fermerModification();
    if (*avant == entree) {
        if (etat.selection != position)
            choisir(position);
        return;
    }
    // A block whose body stays keeps only its head in the history.
    const bool corpsGarde = avant->sorte == Entree::Sorte::Bloc
        && entree.sorte == Entree::Sorte::Bloc && !avant->corps.empty()
        && avant->corps == entree.corps;
    Entree ancienne;
    if (corpsGarde) {
        Entree &ici = entreeDe(etat.script, position);
        std::vector<Entree> corps;
        corps.swap(ici.corps);
        ancienne = ici;
        ici.corps.swap(corps);
        entree.corps.clear();
    } else
        ancienne = *avant;
    modifiee = position;
    pile_->push(new ModificationEntree(*this, position, std::move(ancienne), std::move(entree),
        corpsGarde, etat.selection, fusionner ? premiereFusionEntree + modification : -1));
    if (!fusionner)
        fermerModification();
}

void DocumentScript::fermerModification()
{
    modifiee.clear();
    // Past the largest id, the runs start again from the first: long before, the stack's
    // last change is another.
    modification = modification == std::numeric_limits<int>::max() - premiereFusionEntree
        ? 0
        : modification + 1;
}

void DocumentScript::insererEntrees(std::vector<Entree> entrees)
{
    if (entrees.empty())
        return;
    fermerModification();
    pile_->push(new InsertionEntrees(
        *this, placeAjout(etat.script, etat.selection), std::move(entrees), etat.selection));
}

void DocumentScript::dupliquer()
{
    const Entree *choisie = entreeA(etat.script, etat.selection);
    if (!choisie)
        return;
    fermerModification();
    Emplacement place = etat.selection;
    ++place.back();
    pile_->push(new InsertionEntrees(*this, std::move(place), { *choisie }, etat.selection));
}

void DocumentScript::changerDossier(const QString &dossier)
{
    if (dossier == etat.script.dossierImages)
        return;
    pile_->push(new ChangementDossier(*this, etat.script.dossierImages, dossier, fusionDossier));
}

QString DocumentScript::ouvrir(const QString &chemin, bool peuAPeu)
{
    const LectureFichier lu = lireFichierScript(chemin);
    if (!lu.erreur.isEmpty())
        return lu.erreur;
    // Undoing past the opening would put the script before it under the opened file's name.
    pile_->clear();
    fichier_ = chemin;
    ScriptLu ouvert = lireScriptEtTexte(lu.texte);
    poser({ std::move(ouvert.script), {} }, std::move(ouvert.ecrit), peuAPeu);
    return {};
}

bool DocumentScript::avancerDessin(std::size_t combien)
{
    return dessin_.avancer(etat.script, combien);
}

QString DocumentScript::reprendre(const QByteArray &octets, const QString &fichier)
{
    const LectureFichier lu = decoderFichierScript(
        octets, fichier.isEmpty() ? QStringLiteral("Nouveau script") : fichier);
    if (!lu.erreur.isEmpty())
        return lu.erreur;
    pile_->clear();
    fichier_ = fichier;
    // Its file, if it has one, holds another text: modified until it is saved.
    pile_->resetClean();
    ScriptLu repris = lireScriptEtTexte(lu.texte);
    poser({ std::move(repris.script), {} }, std::move(repris.ecrit));
    return {};
}

QString DocumentScript::enregistrer(const QString &chemin)
{
    QString erreur = ecrireFichierScript(chemin, ecrit.texte);
    if (!erreur.isEmpty())
        return erreur;
    fichier_ = chemin;
    pile_->setClean();
    prevenir(false);
    return {};
}

bool DocumentScript::aEnregistrer() const
{
    return fichier_.isEmpty() ? !vide() : !pile_->isClean();
}

QString DocumentScript::titre() const
{
    return titreFenetre(fichier_, vide());
}

bool DocumentScript::vide() const
{
    return etat.script.entrees.empty() && etat.script.dossierImages.isEmpty();
}

void DocumentScript::poser(Etat nouvel, TexteEcrit texte, bool peuAPeu)
{
    const bool contenu = nouvel.script != etat.script;
    etat = std::move(nouvel);
    if (contenu)
        suivreTout(std::move(texte), false, peuAPeu);
    prevenir(contenu);
}

void DocumentScript::inserer(const Emplacement &position, Entree entree)
{
    insererEntree(etat.script, position, std::move(entree));
    suivreEntrees(parentDe(position), position.back(), 0, 1);
}

Entree DocumentScript::enlever(const Emplacement &position)
{
    Entree entree = retirerEntree(etat.script, position);
    suivreEntrees(parentDe(position), position.back(), 1, 0);
    return entree;
}

void DocumentScript::insererPlusieurs(const Emplacement &position, std::vector<Entree> entrees)
{
    Emplacement place = position;
    for (Entree &e : entrees) {
        insererEntree(etat.script, place, std::move(e));
        ++place.back();
    }
    suivreEntrees(parentDe(position), position.back(), 0, int(entrees.size()));
}

std::vector<Entree> DocumentScript::enleverPlusieurs(const Emplacement &position, int nombre)
{
    std::vector<Entree> entrees;
    for (int i = 0; i < nombre; ++i)
        entrees.push_back(retirerEntree(etat.script, position));
    suivreEntrees(parentDe(position), position.back(), nombre, 0);
    return entrees;
}

void DocumentScript::remplacer(const Emplacement &position, Entree entree, bool corpsGarde)
{
    Entree &ici = entreeDe(etat.script, position);
    if (corpsGarde)
        entree.corps.swap(ici.corps);
    const Entree ancienne = std::exchange(ici, std::move(entree));
    // A body kept is written and drawn already.
    noterLignes(corpsGarde
            ? recrireTete(ecrit, etat.script, position)
            : recrireEntrees(ecrit, etat.script, parentDe(position), position.back(), 1, 1));
    // A block's head draws nothing: its body, kept, is not compared.
    if (!corpsGarde)
        dessin_.suivre(etat.script, parentDe(position), position.back(), 1);
}

void DocumentScript::permuter(const Emplacement &position, int sens)
{
    const int haut = std::min(position.back(), position.back() + sens);
    const bool pareilles = *entreeA(etat.script, position) == *entreeA(etat.script, [&] {
        Emplacement place = position;
        place.back() += sens;
        return place;
    }());
    deplacerEntree(etat.script, position, sens);
    if (!pareilles)
        suivreEntrees(parentDe(position), haut, 2, 2);
}

void DocumentScript::poserDossier(const QString &dossier)
{
    etat.script.dossierImages = dossier;
    // Where the pictures are on the console changes no picture drawn here.
    suivreTout(ecrireTexte(etat.script), true);
}

void DocumentScript::suivreEntrees(const Emplacement &parent, int debut, int avant, int apres)
{
    noterLignes(recrireEntrees(ecrit, etat.script, parent, debut, avant, apres));
    dessin_.suivre(etat.script, parent, debut, apres);
}

void DocumentScript::suivreTout(TexteEcrit nouveau, bool texteSeul, bool peuAPeu)
{
    const LignesChangees lignes = lignesDifferentes(ecrit, nouveau);
    ecrit = std::move(nouveau);
    noterLignes(lignes);
    if (texteSeul)
        return;
    if (!peuAPeu) {
        dessin_.suivre(etat.script);
        return;
    }
    // As much as takes a few milliseconds now, so that a short script is drawn at once.
    dessin_.suivrePeuAPeu(etat.script);
    dessin_.avancer(etat.script, trancheDessin);
}

void DocumentScript::noterLignes(const LignesChangees &lignes)
{
    ++revision_;
    revisions.push_back({ lignes, int(ecrit.debutsVue.size()) });
    if (revisions.size() > revisionsGardees)
        revisions.pop_front();
}

std::optional<LignesChangees> DocumentScript::lignesDepuis(quint64 revision) const
{
    if (revision > revision_ || revision_ - revision > revisions.size())
        return std::nullopt;
    if (revision == revision_)
        return LignesChangees {};
    int premiere = std::numeric_limits<int>::max();
    int communes = std::numeric_limits<int>::max();
    int totalAvant = -1;
    for (std::size_t i = revisions.size() - std::size_t(revision_ - revision); i < revisions.size();
         ++i) {
        const Revision &r = revisions[i];
        const int avant = r.total - r.lignes.apres + r.lignes.avant;
        if (totalAvant < 0)
            totalAvant = avant;
        premiere = std::min(premiere, r.lignes.premiere);
        communes = std::min(communes, avant - r.lignes.premiere - r.lignes.avant);
    }
    const int total = revisions.back().total;
    return LignesChangees { premiere, totalAvant - premiere - communes,
        total - premiere - communes };
}

void DocumentScript::prevenir(bool contenu)
{
    if (changement)
        changement(contenu);
}
