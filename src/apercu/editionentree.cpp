/*
 * Ties the entry selected in the script to the form that can write it, both ways. suivre() brings
 * the selection to the screen: it fills the form, marks the entry on the picture and names it on a
 * line below. A field changed goes the other way, through formeChangee() or blocChange() to
 * appliquer(), which modifies the document. Two flags keep these paths from feeding each other:
 * `remplissage` while fields are filled, `depuisFormulaire` while the document takes a change from
 * them. Keys pressed in the watched widgets move, copy, paste, duplicate or remove the entry, and
 * `enEdition` tells whether the form edits an entry or prepares a new one.
 */
#include "apercu/editionentree.h"

#include "apercu/colonnes.h"
#include "apercu/description.h"
#include "apercu/suiviapercu.h"
#include "apercu/suivicondition.h"
#include "dessin/dessin.h"
#include "dessin/lectureimage.h"
#include "dessin/toucher.h"
#include "document/documentscript.h"
#include "document/verificationlua.h"
#include "lua/conditionlue.h"
#include "lua/termes.h"
#include "script/editionscript.h"
#include "script/lecturescript.h"
#include "script/textescript.h"
#include "widgets/apercu.h"
#include "widgets/erreur.h"
#include "widgets/panneauscript.h"
#include "widgets/textereplie.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The line that names the entry being edited, and why the last change was not applied.
[[nodiscard]] QString texteLigne(qsizetype rang, const QString &nom, const QString &refus)
{
    QString texte = QStringLiteral("Modifie l'entrée %1 du script : %2. Échap pour en préparer une "
                                   "nouvelle.")
                        .arg(rang)
                        .arg(nom);
    if (!refus.isEmpty())
        texte += QStringLiteral("\nNon appliqué : ") + refus;
    return texte;
}

bool dessine(const Entree &e)
{
    return e.sorte == Entree::Sorte::Forme || e.sorte == Entree::Sorte::Caneva
        || e.sorte == Entree::Sorte::Image;
}

void regler(QSpinBox *champ, int valeur)
{
    if (champ && champ->value() != valeur)
        champ->setValue(valeur);
}

void regler(QComboBox *champ, int index)
{
    if (champ && champ->currentIndex() != index)
        champ->setCurrentIndex(index);
}

// The script as it would be with `entrees` put where an entry added goes; the text of the
// Error box when Lua could not load it.
QString refusInsertion(const Script &script, const Emplacement &place, std::vector<Entree> entrees)
{
    // Tried on a copy, so that a refusal leaves the document untouched.
    Script essai = script;
    Emplacement ici = place;
    for (Entree &e : entrees) {
        insererEntree(essai, ici, std::move(e));
        // The next entry goes right after this one, at the same depth: three entries put at rank 2
        // take 2, 3 and 4. `place` must therefore hold at least one rank.
        ++ici.back();
    }
    // The whole script is checked, not the new entries alone: what surrounds them can decide
    // whether Lua loads them.
    const auto refus = refusLua(texteScript(essai));
    return refus ? texteRefusLua(*refus) : QString();
}

} // namespace

// The window is the Qt parent and so deletes this object; the document and the follower are kept
// by reference and must outlive its use of them.
EditionEntree::EditionEntree(QMainWindow *fenetre_, DocumentScript &document_, SuiviApercu &apercu_,
    std::vector<PanneauScript *> panneaux_)
    : QObject(fenetre_)
    , fenetre(fenetre_)
    , document(document_)
    , apercu(apercu_)
    , panneaux(std::move(panneaux_))
{
    // Under each picture, below the line of the pixel under the mouse, in room kept for it.
    const struct {
        QWidget *colonne;
        QWidget *apercu;
        const char *nom;
    } places[] = {
        { apercu.colonneGraphique().colonne, apercu.colonneGraphique().apercu,
            "ligneEditionGraphique" },
        { apercu.colonneEvenement().colonne, apercu.colonneEvenement().apercu,
            "ligneEditionEvenement" },
    };
    // A sample with a long name and a refusal, from which the room to keep is measured; a longer
    // kind of message would call for a longer sample.
    const QString longue
        = texteLigne(999, QStringLiteral("lignes de Lua, qui ne dessinent rien sur les écrans"),
            QStringLiteral("« un_nom_mal_tape » n'est pas un nom de variable Lua valide."));
    // The index doubles as the tab's rank for reserver(): the graphics column has to stay first in
    // `places`, the event column second.
    for (std::size_t i = 0; i < std::size(places); ++i) {
        const auto &p = places[i];
        auto *ligne = new TexteReplie(QLatin1String(p.nom));
        garderLaPlace(ligne);
        ligne->hide();
        // Two after the picture, to leave the place between them to the line already there: with
        // the picture at 1, this one goes in at 3.
        if (auto *rangees = qobject_cast<QBoxLayout *>(p.colonne->layout()))
            rangees->insertWidget(rangees->indexOf(p.apercu) + 2, ligne);
        apercu.reserver(i, ligne, { { longue } });
        lignes.push_back(ligne);
    }
}

// To be run once only, which suivre() sees to with `formesSuivies`: a second run would connect the
// lambdas again and apply each change twice.
void EditionEntree::suivreFormes()
{
    formesSuivies = true;
    const DescriptionApercu &d = apercu.decrite();
    for (std::size_t i = 0; i < d.formes.size(); ++i) {
        QGroupBox *groupe = d.formes[i].groupe;
        // Typing joins until the field loses the focus; a list or a button is a step each.
        for (QSpinBox *champ : groupe->findChildren<QSpinBox *>()) {
            connect(champ, &QSpinBox::valueChanged, this,
                [this, i, champ]() { formeChangee(i, champ, true); });
            champ->installEventFilter(this);
        }
        for (QComboBox *champ : groupe->findChildren<QComboBox *>())
            connect(champ, &QComboBox::currentIndexChanged, this,
                [this, i, champ]() { formeChangee(i, champ, false); });
        for (QLineEdit *champ : groupe->findChildren<QLineEdit *>()) {
            // The line edit inside a spin box or an editable list is found too, but its owner's
            // own signal already reports the change.
            if (qobject_cast<QAbstractSpinBox *>(champ->parent())
                || qobject_cast<QComboBox *>(champ->parent()))
                continue;
            connect(champ, &QLineEdit::textChanged, this,
                [this, i, champ]() { formeChangee(i, champ, true); });
            champ->installEventFilter(this);
        }
        // Connected after the window's slots: the colour or the picture is chosen already.
        for (QAbstractButton *bouton : groupe->findChildren<QAbstractButton *>()) {
            if (!bouton->isCheckable())
                connect(bouton, &QAbstractButton::clicked, this,
                    [this, i, bouton]() { formeChangee(i, bouton, false); });
        }
    }
    // The keyword and the condition make up one block, so a change of either goes through
    // blocChange().
    if (d.typeBloc)
        connect(d.typeBloc, &QComboBox::currentIndexChanged, this, [this]() { blocChange(); });
    apercu.conditionMontree = [this]() { blocChange(); };
}

// Turns a change in form number `forme` into a change of the selected entry. `champ` is the field
// it came from, and `joindre` lets successive changes from it make one step to undo.
void EditionEntree::formeChangee(std::size_t forme, QObject *champ, bool joindre)
{
    // remplir() sets the fields one after the other: taking each signal as an edit would write a
    // half-filled form back over the entry.
    if (remplissage)
        return;
    const Entree *choisie = entreeA(document.script(), document.selection());
    const FormeSuivie &f = apercu.decrite().formes[forme];
    // A form of another kind than the entry edits nothing: it only prepares an entry to add.
    if (!enEdition || !choisie || choisie->sorte != f.sorte)
        return;
    const Extrait extrait = f.extrait();
    // While the fields hold something invalid, the script keeps its last valid entry and the line
    // says why.
    if (!extrait.erreur.isEmpty()) {
        refuser(extrait.erreur);
        return;
    }
    // The entry is read back from the snippet's code, so it holds what the form would have
    // generated.
    appliquer(entreeDuCode(extrait.code), champ, joindre);
}

void EditionEntree::blocChange()
{
    if (remplissage)
        return;
    const Entree *choisie = entreeA(document.script(), document.selection());
    const DescriptionApercu &d = apercu.decrite();
    if (!enEdition || !choisie || choisie->sorte != Entree::Sorte::Bloc || !d.typeBloc
        || !d.condition)
        return;
    const Extrait extrait = extraitBloc(d.typeBloc->currentText(), *d.condition);
    if (!extrait.erreur.isEmpty()) {
        refuser(extrait.erreur);
        return;
    }
    // The list stands for the condition too as the field changed, and nothing is joined: each
    // keyword or condition is a step of its own.
    appliquer(entreeBloc(d.typeBloc->currentText(), *d.condition), d.typeBloc, false);
}

// Puts `nouvelle` in the place of the selected entry. The selection must name an entry, which both
// callers check: it is dereferenced here without a test.
void EditionEntree::appliquer(Entree nouvelle, QObject *champ, bool joindre)
{
    const Emplacement position = document.selection();
    const Entree *ancienne = entreeA(document.script(), position);
    // A block keeps its body.
    nouvelle.corps = ancienne->corps;
    // Another field starts another step: typing in x and then in y takes two undos, even if x
    // never lost the focus in between.
    if (champ != dernierChamp)
        document.fermerModification();
    dernierChamp = champ;
    refus.clear();
    // While this is set, suivre() does not fill the fields again, which would rewrite the one
    // being typed in.
    depuisFormulaire = true;
    document.modifier(position, std::move(nouvelle), joindre);
    depuisFormulaire = false;
    // Run once more with the flag down: fields are filled only if the entry still differs from the
    // one last shown, and the line loses the refusal cleared above.
    suivre();
}

// The reason stays on the line until a change is applied or the selection moves.
void EditionEntree::refuser(const QString &erreur)
{
    refus = erreur;
    montrerLigne();
}

// Serves two sets of widgets: the forms' fields, for the loss of focus that ends a typing step,
// and those in `vues`, for their keys.
bool EditionEntree::eventFilter(QObject *cible, QEvent *evenement)
{
    if (evenement->type() == QEvent::FocusOut && cible == dernierChamp) {
        document.fermerModification();
        dernierChamp = nullptr;
        // Not swallowed: the field needs its own FocusOut to finish its edit.
        return false;
    }
    if (evenement->type() != QEvent::KeyPress && evenement->type() != QEvent::ShortcutOverride)
        return false;
    const auto ici = std::find(vues.begin(), vues.end(), cible);
    if (ici == vues.end())
        return false;
    const auto *cle = static_cast<QKeyEvent *>(evenement);
    auto *w = static_cast<QWidget *>(cible);
    // The graphics picture is the one watched widget that is not treated as a script view; arrows
    // and Escape act differently there.
    const bool vue = w != apercu.colonneGraphique().apercu;
    if (evenement->type() == QEvent::ShortcutOverride) {
        // Ours before any shortcut of the window.
        const bool notre = touche(nullptr, vue, cle->key(), cle->modifiers());
        if (notre)
            evenement->accept();
        return false;
    }
    // True stops the event here, so that the widget does not act on the same key as well.
    return touche(w, vue, cle->key(), cle->modifiers());
}

// Only lowers the flag: the fields keep their values, ready for a new entry, and the mark and the
// line go at the next suivre().
void EditionEntree::preparer()
{
    enEdition = false;
}

void EditionEntree::suivreTouches(QWidget *w)
{
    vues.push_back(w);
    w->installEventFilter(this);
}

// With `cible` null, only whether the key is one of ours.
bool EditionEntree::touche(QWidget *cible, bool vue, int code, Qt::KeyboardModifiers mods)
{
    // Arrows of the numeric pad carry this modifier; without it they compare like the others. The
    // tests below are exact, so Ctrl+Shift matches none of them.
    const Qt::KeyboardModifiers sans = mods & ~Qt::KeypadModifier;
    const bool maj = sans == Qt::ShiftModifier;
    const bool ctrl = sans == Qt::ControlModifier;
    const bool rien = sans == Qt::NoModifier;
    const bool choisie = entreeA(document.script(), document.selection()) != nullptr;
    const bool verticale = code == Qt::Key_Up || code == Qt::Key_Down;
    const bool fleche = verticale || code == Qt::Key_Left || code == Qt::Key_Right;
    if (fleche && (rien || maj) && choisie) {
        // In a view, ↑ and ↓ alone go from entry to entry.
        if (vue && verticale && rien)
            return false;
        if (cible) {
            const int pas = maj ? 8 : 1;
            const int dx = code == Qt::Key_Left ? -pas : code == Qt::Key_Right ? pas : 0;
            const int dy = code == Qt::Key_Up ? -pas : code == Qt::Key_Down ? pas : 0;
            deplacer(dx, dy);
        }
        // Taken even when deplacer() finds an entry that draws nothing and leaves it alone.
        // Shift+Left, for instance, asks for dx = -8 and dy = 0.
        return true;
    }
    // Left to the script views when pressed there; on the picture it drops the selection.
    if (code == Qt::Key_Escape && rien && !vue) {
        if (cible)
            document.choisir({});
        return true;
    }
    if (code == Qt::Key_Delete && rien && choisie) {
        if (cible)
            document.retirer();
        return true;
    }
    if (ctrl && (code == Qt::Key_D || code == Qt::Key_C || code == Qt::Key_X) && choisie) {
        if (cible) {
            if (code == Qt::Key_D)
                dupliquer();
            else
                copier(code == Qt::Key_X);
        }
        return true;
    }
    // The one editing key that needs no selected entry.
    if (ctrl && code == Qt::Key_V) {
        if (cible)
            coller();
        return true;
    }
    return false;
}

void EditionEntree::deplacer(int dx, int dy)
{
    const Entree *choisie = entreeA(document.script(), document.selection());
    if (!choisie || !dessine(*choisie))
        return;
    Entree nouvelle = *choisie;
    const bool image = nouvelle.sorte == Entree::Sorte::Image;
    // A shape stays whole on its screen, a picture's corner within its fields' ranges.
    const int maxX = image ? largeurEcran : std::max(0, largeurEcran - nouvelle.cadre.largeur);
    const int maxY = image ? hauteurEcran : std::max(0, hauteurEcran - nouvelle.cadre.hauteur);
    // A place already past the limit becomes the limit, so a first press does not pull the entry
    // back: with maxX at 200 and x at 250, Right leaves 250 and Shift+Left gives 242.
    nouvelle.cadre.x = std::clamp(nouvelle.cadre.x + dx, 0, std::max(maxX, nouvelle.cadre.x));
    nouvelle.cadre.y = std::clamp(nouvelle.cadre.y + dy, 0, std::max(maxY, nouvelle.cadre.y));
    // Parts the move from any typing still open on the same entry.
    document.fermerModification();
    document.modifier(document.selection(), std::move(nouvelle));
}

void EditionEntree::copier(bool couper)
{
    const Entree *choisie = entreeA(document.script(), document.selection());
    if (!choisie)
        return;
    const Script &script = document.script();
    // Copied as Lua text, which coller() reads back and other programs can take.
    QGuiApplication::clipboard()->setText(
        texteEntree(*choisie, 0, script.dossierImages, script.finLigne));
    // After the copy: `choisie` points into the script, and removing the entry would leave it
    // dangling.
    if (couper)
        document.retirer();
}

// Accepts any text of the clipboard, read as a script of its own; blank text does nothing.
void EditionEntree::coller()
{
    QString texte = QGuiApplication::clipboard()->text();
    if (texte.trimmed().isEmpty())
        return;
    // Ends the last line, which text copied from elsewhere often leaves open.
    if (!texte.endsWith(QLatin1Char('\n')))
        texte += QLatin1Char('\n');
    Script lu = lireScript(texte);
    // Checked before the document is touched: either all the entries go in or none does. The list
    // is copied for the trial and moved only afterwards.
    const QString erreur = refusInsertion(
        document.script(), placeAjout(document.script(), document.selection()), lu.entrees);
    if (!erreur.isEmpty()) {
        afficherErreur(fenetre, erreur);
        return;
    }
    document.insererEntrees(std::move(lu.entrees));
}

void EditionEntree::dupliquer()
{
    const Entree *choisie = entreeA(document.script(), document.selection());
    if (!choisie)
        return;
    Emplacement apres = document.selection();
    // The copy goes right after its model at the same depth: that of {2, 0} at {2, 1}.
    ++apres.back();
    const QString erreur = refusInsertion(document.script(), apres, { *choisie });
    if (!erreur.isEmpty()) {
        afficherErreur(fenetre, erreur);
        return;
    }
    document.dupliquer();
}

// Reads each path once until suivre() empties the cache, so that marking an entry again after a
// move does not open its file again. A failed reading is kept too.
ImageVisible EditionEntree::image(const QString &chemin)
{
    auto ici = images.find(chemin);
    if (ici == images.end())
        ici = images.insert(chemin, imageVisible(lireImage(chemin).image));
    return *ici;
}

// Brings the form, the mark and the line in step with the document's selection. It may run again
// with nothing changed: it compares the selection and the entry with those last shown, and fills
// the fields only when one of them differs.
void EditionEntree::suivre()
{
    const Emplacement &selection = document.selection();
    const Entree *choisie = entreeA(document.script(), selection);
    // Chosen, it is edited until the form adds an entry; undoing and redoing edit the entry
    // they select.
    if (document.choix() != choixVus) {
        choixVus = document.choix();
        enEdition = true;
    }
    // Taken before `montree` is updated below, as both the filling and the caches depend on it.
    const bool nouvelle = selection != montree;
    if (!choisie || !enEdition) {
        enEdition = false;
        // Forgetting the entry makes it count as new when it is next selected, so its fields are
        // filled again whatever was typed meanwhile.
        montree.clear();
        entreeMontree = Entree();
        images.clear();
        refus.clear();
        apercu.dessinerForme(true);
        marquer(nullptr);
        montrerLigne();
        return;
    }
    if (!formesSuivies)
        suivreFormes();
    if (nouvelle) {
        // Read again from the disk at each selection.
        images.clear();
        refus.clear();
        dernierChamp = nullptr;
    }
    // A change that did not come from the form, such as a move by the arrows, has to reach the
    // fields as well.
    if (!depuisFormulaire && (nouvelle || *choisie != entreeMontree))
        remplir(*choisie, nouvelle);
    montree = selection;
    // A copy, as the pointer may not survive the next change of the script.
    entreeMontree = *choisie;
    apercu.dessinerForme(!dessine(*choisie));
    marquer(choisie);
    montrerLigne();
}

// Sets the fields from `entree`. `choisie` tells a new selection from a change of the entry
// already shown: only the first brings a tab forward.
void EditionEntree::remplir(const Entree &entree, bool choisie)
{
    const DescriptionApercu &d = apercu.decrite();
    remplissage = true;
    QMdiSubWindow *onglet = nullptr;
    if (entree.sorte == Entree::Sorte::Bloc) {
        // findText() gives -1 for a keyword the list lacks; the first one is then taken.
        if (d.typeBloc)
            d.typeBloc->setCurrentIndex(std::max(0, d.typeBloc->findText(entree.motCle)));
        if (d.condition && *d.condition != entree.condition) {
            // A condition that cannot be cut into terms is given whole, as a single term without
            // operators.
            const auto termes = decouperCondition(entree.condition);
            if (apercu.suiviCondition())
                apercu.suiviCondition()->poser(
                    termes ? termes->termes : QStringList { entree.condition },
                    termes ? termes->operateurs : QStringList());
        }
        onglet = d.ongletEvenement;
    } else {
        // An entry of a kind no form has leaves `onglet` null, and the tab in front stays.
        for (std::size_t i = 0; i < d.formes.size(); ++i) {
            if (d.formes[i].sorte != entree.sorte)
                continue;
            remplirForme(d.formes[i], entree, choisie);
            apercu.montrerForme(i);
            onglet = d.ongletGraphique;
        }
    }
    remplissage = false;
    if (!choisie || !onglet || !d.zoneOnglets || d.zoneOnglets->activeSubWindow() == onglet)
        return;
    // The same script shows in the tab brought forward: a view keeps the focus there.
    QWidget *focus = QApplication::focusWidget();
    // Looked up before the tab changes, since activating another one moves the focus.
    const bool dansUneVue = std::any_of(panneaux.begin(), panneaux.end(),
        [focus](PanneauScript *p) { return p->vue && p->vue == focus; });
    d.zoneOnglets->setActiveSubWindow(onglet);
    if (dansUneVue) {
        for (PanneauScript *p : panneaux) {
            if (p->vue && onglet->isAncestorOf(p))
                p->vue->setFocus(Qt::OtherFocusReason);
        }
    }
}

void EditionEntree::remplirForme(const FormeSuivie &f, const Entree &e, bool choisie)
{
    const DescriptionApercu &d = apercu.decrite();
    regler(f.champs.ecran, e.ecran);
    regler(f.champs.typeForme, int(e.typeForme));
    regler(f.champs.x, e.cadre.x);
    regler(f.champs.y, e.cadre.y);
    regler(f.champs.largeur, e.cadre.largeur);
    regler(f.champs.hauteur, e.cadre.hauteur);
    const auto nommer = [](QLineEdit *champ, const QString &nom) {
        // The blanks typed around a name are not part of it.
        if (champ && champ->text().trimmed() != nom)
            champ->setText(nom);
    };
    nommer(f.nom, e.nom);
    nommer(f.nomObjet, e.nomObjet);
    // These are the window's own variables, which send no signal: the button has to be painted
    // here to show the new colour.
    if (f.rouge && f.vert && f.bleu
        && (*f.rouge != e.couleur.rouge || *f.vert != e.couleur.vert
            || *f.bleu != e.couleur.bleu)) {
        *f.rouge = e.couleur.rouge;
        *f.vert = e.couleur.vert;
        *f.bleu = e.couleur.bleu;
        if (f.boutonCouleur && d.pastille)
            f.boutonCouleur->setStyleSheet(d.pastille(canalConsole(int(e.couleur.rouge)),
                canalConsole(int(e.couleur.vert)), canalConsole(int(e.couleur.bleu))));
    }
    // A new selection reads the file even when the path is the same, as it may have changed on the
    // disk; a mere move of the picture does not.
    if (f.chemin && f.vignette && (choisie || *f.chemin != e.chemin)) {
        *f.chemin = e.chemin;
        // Read as the script's pictures are: a path that is no regular file is never opened.
        LectureImage lue = lireImage(e.chemin);
        if (lue.image.isNull()) {
            f.vignette->clear();
            // Tells a file that is there but cannot be read, with the reason, from one that is not
            // found.
            f.vignette->setText(QFileInfo::exists(e.chemin)
                    ? QStringLiteral("Image « %1 » non lue : %2.")
                          .arg(QFileInfo(e.chemin).fileName(), lue.raison)
                    : QStringLiteral("Fichier introuvable : ") + QFileInfo(e.chemin).fileName());
        } else
            f.vignette->setPixmap(QPixmap::fromImage(std::move(lue.image)));
    }
}

// Null, or an entry that draws nothing, gives an empty mark, which takes the former one off.
void EditionEntree::marquer(const Entree *entree)
{
    Apercu *ecrans = apercu.colonneGraphique().apercu;
    Surimpression marque;
    if (entree && dessine(*entree)) {
        const Scene scene
            = sceneEntree(*entree, [this](const QString &chemin) { return image(chemin); });
        // -1 is the rank of neither screen.
        marque.ecran = scene.sorte == Scene::Sorte::Rien ? -1 : scene.ecran;
        marque.cadre = cadreScene(scene);
        marque.poignees = poigneesScene(scene);
    }
    const Surimpression &avant = ecrans->surimpression();
    // An equal mark is not set again, which saves a repaint at each run of suivre().
    if (avant.ecran != marque.ecran || avant.cadre != marque.cadre
        || avant.poignees != marque.poignees)
        ecrans->surimprimer(marque);
}

void EditionEntree::montrerLigne()
{
    QString texte;
    const Emplacement &selection = document.selection();
    const Entree *choisie = enEdition ? entreeA(document.script(), selection) : nullptr;
    if (choisie) {
        const std::vector<PlageEntree> &plages = document.plages();
        const auto ici = plageDe(plages, selection);
        QString nom;
        if (choisie->sorte == Entree::Sorte::Bloc)
            nom = QStringLiteral("bloc ") + choisie->motCle;
        else if (choisie->sorte == Entree::Sorte::Texte)
            nom = QStringLiteral("lignes de Lua, qui ne dessinent rien sur les écrans");
        // A form of the entry's kind lends its title, which replaces any name set above.
        for (const FormeSuivie &f : apercu.decrite().formes) {
            if (f.sorte == choisie->sorte)
                nom = f.groupe->title();
        }
        // Counted from 1 in the order of plages(): the third range gives entry 3.
        texte = texteLigne(std::distance(plages.begin(), ici) + 1, nom, refus);
    }
    // Both columns carry the same text, so it is there whichever tab is in front; a hidden line
    // keeps its room.
    for (QLabel *ligne : lignes) {
        if (ligne->text() == texte)
            continue;
        ligne->setText(texte);
        ligne->setVisible(!texte.isEmpty());
    }
}
