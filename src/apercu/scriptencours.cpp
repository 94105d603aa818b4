/*
 * Keeps the script, its selection and its file name together as one state, and changes it by
 * replacing it whole. An edit copies the current state, alters the copy and pushes it on the undo
 * stack; the push runs the command's redo, which puts the copy in place and tells the listener.
 * Selecting and noting a save alter the state directly, outside the stack.
 */
#include "apercu/scriptencours.h"

#include "script/editionscript.h"
#include "script/lecturescript.h"

#include <QUndoCommand>
#include <QUndoStack>

// Holds both states whole, so that undoing needs no inverse operation for each kind of change.
class ChangementScript : public QUndoCommand {
public:
    ChangementScript(
        ScriptEnCours &cible_, ScriptEnCours::Etat avant_, ScriptEnCours::Etat apres_, int fusion_)
        : cible(cible_)
        , avant(std::move(avant_))
        , apres(std::move(apres_))
        , fusion(fusion_)
    {
    }

    void undo() override { cible.poser(avant); }
    void redo() override { cible.poser(apres); }
    int id() const override { return fusion; }
    bool mergeWith(const QUndoCommand *autre) override
    {
        // Typing a folder is one change, however many keys it takes.
        apres = static_cast<const ChangementScript *>(autre)->apres;
        // QUndoStack asks this only of commands sharing an id other than -1. The first command's
        // avant stays: typing a, ab, then abc undoes in one step to the folder before a.
        return true;
    }

private:
    ScriptEnCours &cible;
    ScriptEnCours::Etat avant;
    ScriptEnCours::Etat apres;
    int fusion;
};

namespace {

constexpr int fusionDossier = 1;

// The entry a form's snippet stands for: the entry it came from, or its text as it stands.
Entree entreeDuCode(const QString &code)
{
    QString texte = code;
    if (!texte.endsWith(QLatin1Char('\n')))
        texte += QLatin1Char('\n');
    Script lu = lireScript(texte);
    if (lu.entrees.size() == 1)
        return std::move(lu.entrees.front());
    // None or several entries read: the snippet is kept whole as a single text entry.
    return entreeTexte(texte);
}

} // namespace

ScriptEnCours::ScriptEnCours(QObject *parent)
    : QObject(parent)
    , pile_(new QUndoStack(this))
{
}

void ScriptEnCours::choisir(const Emplacement &selection)
{
    const Emplacement choisie = entreeA(etat.script, selection) ? selection : Emplacement();
    if (choisie == etat.selection)
        return;
    etat.selection = choisie;
    if (changement)
        changement(false);
}

void ScriptEnCours::ajouter(const QString &code)
{
    Etat nouvel = etat;
    const Emplacement place = placeAjout(nouvel.script, nouvel.selection);
    insererEntree(nouvel.script, place, entreeDuCode(code));
    nouvel.selection = place;
    changer(std::move(nouvel));
}

void ScriptEnCours::deplacer(int sens)
{
    // Found before the move, while the current positions still hold; with no place to go, nothing
    // is pushed.
    const auto place = placeDeplacement(etat.script, etat.selection, sens);
    if (!place)
        return;
    Etat nouvel = etat;
    deplacerEntree(nouvel.script, nouvel.selection, sens);
    nouvel.selection = *place;
    changer(std::move(nouvel));
}

void ScriptEnCours::retirer()
{
    if (!entreeA(etat.script, etat.selection))
        return;
    Etat nouvel = etat;
    (void)retirerEntree(nouvel.script, nouvel.selection);
    nouvel.selection.clear();
    changer(std::move(nouvel));
}

void ScriptEnCours::changerDossier(const QString &dossier)
{
    if (dossier == etat.script.dossierImages)
        return;
    Etat nouvel = etat;
    nouvel.script.dossierImages = dossier;
    changer(std::move(nouvel), fusionDossier);
}

void ScriptEnCours::ouvrir(Script script, const QString &fichier)
{
    Etat nouvel { std::move(script), {}, fichier };
    changer(std::move(nouvel));
    // Marked after the push, so that the opened state is the clean one and undoing the opening
    // leaves it.
    pile_->setClean();
}

void ScriptEnCours::enregistre(const QString &fichier)
{
    etat.fichier = fichier;
    pile_->setClean();
    if (changement)
        changement(false);
}

bool ScriptEnCours::aEnregistrer() const
{
    // With no file only entries count: a folder typed into a script without entries is nothing to
    // save.
    return etat.fichier.isEmpty() ? !etat.script.entrees.empty() : !pile_->isClean();
}

void ScriptEnCours::poser(const Etat &nouvel)
{
    etat = nouvel;
    if (changement)
        changement(true);
}

void ScriptEnCours::changer(Etat nouvel, int fusion)
{
    // The push calls redo() at once, and so poser(): etat must not be set here as well.
    pile_->push(new ChangementScript(*this, etat, std::move(nouvel), fusion));
}
