#include "document/documentscript.h"

#include "document/fichierscript.h"
#include "script/editionscript.h"
#include "script/lecturescript.h"

#include <QFileInfo>
#include <QUndoCommand>
#include <QUndoStack>

#include <limits>

class ChangementScript : public QUndoCommand {
public:
    ChangementScript(DocumentScript &cible_, DocumentScript::Etat avant_,
        DocumentScript::Etat apres_, int fusion_)
        : cible(cible_)
        , avant(std::move(avant_))
        , apres(std::move(apres_))
        , fusion(fusion_)
    {
    }

    void undo() override
    {
        // What is typed after undoing is a step of its own.
        cible.fermerModification();
        cible.poser(avant);
    }
    void redo() override { cible.poser(apres); }
    int id() const override { return fusion; }
    bool mergeWith(const QUndoCommand *autre) override
    {
        apres = static_cast<const ChangementScript *>(autre)->apres;
        // Back where it started: the stack drops the change, and is clean again if it was.
        setObsolete(apres.script == avant.script);
        return true;
    }

private:
    DocumentScript &cible;
    DocumentScript::Etat avant;
    DocumentScript::Etat apres;
    int fusion;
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
    Etat nouvel = etat;
    const Emplacement place = placeAjout(nouvel.script, nouvel.selection);
    insererEntree(nouvel.script, place, entreeDuCode(code));
    nouvel.selection = place;
    changer(std::move(nouvel));
}

void DocumentScript::deplacer(int sens)
{
    const auto place = placeDeplacement(etat.script, etat.selection, sens);
    if (!place)
        return;
    Etat nouvel = etat;
    deplacerEntree(nouvel.script, nouvel.selection, sens);
    nouvel.selection = *place;
    changer(std::move(nouvel));
}

void DocumentScript::retirer()
{
    if (!entreeA(etat.script, etat.selection))
        return;
    Etat nouvel = etat;
    (void)retirerEntree(nouvel.script, nouvel.selection);
    nouvel.selection.clear();
    changer(std::move(nouvel));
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
    Etat nouvel = etat;
    entreeDe(nouvel.script, position) = std::move(entree);
    nouvel.selection = position;
    modifiee = position;
    changer(std::move(nouvel), fusionner ? premiereFusionEntree + modification : -1);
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
    Etat nouvel = etat;
    Emplacement place = placeAjout(nouvel.script, nouvel.selection);
    for (Entree &e : entrees) {
        insererEntree(nouvel.script, place, std::move(e));
        nouvel.selection = place;
        ++place.back();
    }
    changer(std::move(nouvel));
}

void DocumentScript::dupliquer()
{
    const Entree *choisie = entreeA(etat.script, etat.selection);
    if (!choisie)
        return;
    fermerModification();
    Etat nouvel = etat;
    Emplacement place = nouvel.selection;
    ++place.back();
    insererEntree(nouvel.script, place, *choisie);
    nouvel.selection = place;
    changer(std::move(nouvel));
}

void DocumentScript::changerDossier(const QString &dossier)
{
    if (dossier == etat.script.dossierImages)
        return;
    Etat nouvel = etat;
    nouvel.script.dossierImages = dossier;
    changer(std::move(nouvel), fusionDossier);
}

QString DocumentScript::ouvrir(const QString &chemin)
{
    const LectureFichier lu = lireFichierScript(chemin);
    if (!lu.erreur.isEmpty())
        return lu.erreur;
    // Undoing past the opening would put the script before it under the opened file's name.
    pile_->clear();
    fichier_ = chemin;
    poser({ lireScript(lu.texte), {} });
    return {};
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
    poser({ lireScript(lu.texte), {} });
    return {};
}

QString DocumentScript::enregistrer(const QString &chemin)
{
    QString erreur = ecrireFichierScript(chemin, texte_);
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

void DocumentScript::poser(const Etat &nouvel)
{
    const bool contenu = nouvel.script != etat.script;
    etat = nouvel;
    if (contenu) {
        texte_ = texteEtPlages(etat.script, plages_);
        texteVue_ = ::texteVue(texte_, etat.script.finLigne);
        dessin_.suivre(etat.script);
    }
    prevenir(contenu);
}

void DocumentScript::changer(Etat nouvel, int fusion)
{
    pile_->push(new ChangementScript(*this, etat, std::move(nouvel), fusion));
}

void DocumentScript::prevenir(bool contenu)
{
    if (changement)
        changement(contenu);
}
