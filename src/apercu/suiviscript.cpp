#include "apercu/suiviscript.h"

#include "apercu/editionentree.h"
#include "apercu/editiontexte.h"
#include "apercu/fermeture.h"
#include "apercu/fichiersscript.h"
#include "apercu/reprisefenetre.h"
#include "apercu/scriptsrecents.h"
#include "apercu/selectionecrans.h"
#include "apercu/suiviapercu.h"
#include "apercu/suiviessai.h"
#include "apercu/touchesscript.h"
#include "document/documentscript.h"
#include "script/editionscript.h"
#include "script/textescript.h"
#include "widgets/apercu.h"
#include "widgets/erreur.h"
#include "widgets/panneauscript.h"
#include "widgets/vuescript.h"

#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>

#include <algorithm>

namespace {

// What a slice of the opening puts in and draws: each takes a few milliseconds.
constexpr int lignesParTranche = 2500;
// The first ones, before the window shows again, fewer: more than the tallest view shows.
constexpr int premieresLignes = 250;
constexpr std::size_t entreesParTranche = 800;

} // namespace

SuiviScript::SuiviScript(QMainWindow *fenetre_)
    : QObject(fenetre_)
    , fenetre(fenetre_)
    , enCours(new DocumentScript(this))
    , touches(new TouchesScript(*enCours, this))
    , tranches(new QTimer(this))
{
    connect(tranches, &QTimer::timeout, this, [this]() { avancerOuverture(); });
    enCours->changement = [this](bool contenu) { change(contenu); };
    connect(enCours->pile(), &QUndoStack::cleanChanged, this, [this]() { change(false); });
    // Before the closing prompt, so that it hears only the closes the prompt lets through.
    reprise = new RepriseFenetre(fenetre, *enCours);
    new FermetureScript(fenetre, *enCours);
}

void SuiviScript::installer(SuiviApercu &apercu_, std::function<Extrait()> bloc)
{
    apercu = &apercu_;
    // Each right of its tab's column.
    const struct {
        const char *suffixe;
        int colonnes;
        std::function<Extrait()> extrait;
    } places[] = {
        { "Graphique", 2, [this]() { return apercu->formeMontree().extrait(); } },
        { "Evenement", 2, std::move(bloc) },
    };
    for (const auto &p : places) {
        auto *panneau = new PanneauScript(QLatin1String(p.suffixe), p.colonnes);
        panneaux.push_back(panneau);
    }
    apercu->placer(panneaux[0], panneaux[1]);
    // The selected entry shows in its form, which edits it, and on the screens, which take
    // the keys that edit it once clicked on.
    edition = new EditionEntree(fenetre, *enCours, *apercu, panneaux);
    textes = new EditionTexte(fenetre, *enCours);
    Apercu *ecrans = apercu->colonneGraphique().apercu;
    // Escape, undo and redo as in the view; the editing keys first.
    touches->suivreVue(ecrans);
    edition->suivreTouches(ecrans);
    new SelectionEcrans(
        *ecrans, *enCours, *edition, [this](const Emplacement &sous) { survoler(sous); });
    for (std::size_t i = 0; i < panneaux.size(); ++i)
        relier(panneaux[i], places[i].extrait);
    // A panel whose tab was behind catches up as the tab comes forward.
    if (QMdiArea *zone = apercu->decrite().zoneOnglets)
        connect(zone, &QMdiArea::subWindowActivated, this, [this]() {
            const std::vector<PanneauScript *> enAttente = enRetard;
            for (PanneauScript *panneau : enAttente) {
                if (panneau->isVisible() && !derriere(panneau))
                    montrer(panneau);
            }
        });
    // The touch screen draws stylus tests: it edits no entry, but undoes the script's changes.
    touches->suivreEcrans(apercu->colonneEvenement().apercu);
    // The picture is drawn already, over the empty script.
    change(false);
    montrerRecents();
}

void SuiviScript::relier(PanneauScript *panneau, const std::function<Extrait()> &extrait)
{
    connect(
        panneau->ajouter, &QPushButton::clicked, this, [this, extrait]() { ajouter(extrait()); });
    connect(panneau->ouvrir, &QPushButton::clicked, this, [this]() {
        if (laisserScript(fenetre, *enCours, Depart::Ouvrir))
            ouvrirScript(fenetre, *enCours);
    });
    panneau->installEventFilter(this);
    touches->suivre(panneau);
    panneau->quandComplet = [this, panneau]() { relierScript(panneau); };
}

void SuiviScript::relierScript(PanneauScript *panneau)
{
    connect(panneau->monter, &QPushButton::clicked, this, [this]() { enCours->deplacer(-1); });
    connect(panneau->descendre, &QPushButton::clicked, this, [this]() { enCours->deplacer(1); });
    connect(panneau->retirer, &QPushButton::clicked, this, [this]() { enCours->retirer(); });
    connect(panneau->copier, &QPushButton::clicked, this,
        [this]() { QGuiApplication::clipboard()->setText(enCours->texte()); });
    connect(panneau->enregistrer, &QPushButton::clicked, this,
        [this]() { enregistrerScript(fenetre, *enCours, false); });
    connect(panneau->enregistrerSous, &QPushButton::clicked, this,
        [this]() { enregistrerScript(fenetre, *enCours, true); });
    connect(panneau->dossier, &QLineEdit::textEdited, this,
        [this](const QString &dossier) { enCours->changerDossier(dossier); });
    connect(panneau->vue, &QPlainTextEdit::cursorPositionChanged, this,
        [this, panneau]() { choisirALigne(panneau); });
    touches->suivreVue(panneau->vue);
    edition->suivreTouches(panneau->vue);
    textes->relier(panneau);
    if (!essai)
        essai = new SuiviEssai(fenetre, *enCours, *apercu);
    essai->equiper(
        panneau, QLatin1String(panneau == panneaux.front() ? "Graphique" : "Evenement"), 2);
}

void SuiviScript::ajouter(const Extrait &extrait)
{
    if (!extrait.erreur.isEmpty()) {
        afficherErreur(fenetre, extrait.erreur);
        return;
    }
    edition->preparer();
    enCours->ajouter(extrait.code);
}

void SuiviScript::change(bool contenu)
{
    // Filling the selected entry's form asks for the picture at each field.
    if (apercu)
        apercu->regrouper([this, contenu]() { suivreChangement(contenu); });
    else
        suivreChangement(contenu);
}

void SuiviScript::suivreChangement(bool contenu)
{
    if (contenu && essai)
        essai->scriptChange();
    if (contenu && apercu) {
        apercu->redessinerGraphique();
        apercu->redessinerEvenement();
    }
    if (enCours->dessin().enRetard() && !tranches->isActive())
        tranches->start();
    if (edition)
        edition->suivre();
    if (textes)
        textes->suivre();
    for (PanneauScript *panneau : panneaux)
        montrer(panneau);
    fenetre->setWindowTitle(enCours->titre());
    fenetre->setWindowModified(enCours->aEnregistrer());
    if (enCours->fichier() != fichierRecents)
        montrerRecents();
    reprise->suivre();
    if (tranches->isActive())
        montrerProgression();
}

void SuiviScript::montrerRecents()
{
    fichierRecents = enCours->fichier();
    const bool offerts = !scriptsRecents().isEmpty();
    for (PanneauScript *panneau : panneaux) {
        if (offerts && !panneau->recents->menu())
            equiperRecents(panneau->recents);
        panneau->recents->setVisible(offerts);
    }
}

void SuiviScript::equiperRecents(QToolButton *recents)
{
    auto *menu = new QMenu(recents);
    recents->setMenu(menu);
    // Read when it opens: the other panel, or another window, may have opened one since.
    connect(menu, &QMenu::aboutToShow, this, [this, menu]() {
        menu->clear();
        for (const QString &chemin : scriptsRecents()) {
            QAction *action = menu->addAction(QDir::toNativeSeparators(chemin));
            connect(action, &QAction::triggered, this, [this, chemin]() {
                if (laisserScript(fenetre, *enCours, Depart::Ouvrir))
                    ouvrirFichierScript(fenetre, *enCours, chemin);
            });
        }
    });
}

void SuiviScript::montrer(PanneauScript *panneau)
{
    const QString &texte = enCours->texteVue();
    const std::vector<PlageEntree> &plages = enCours->plages();
    // The other tab's panel catches up when it is shown; behind the other tab, it takes the
    // text at once, and the cursor, which lays out lines, when it comes forward.
    const auto retard = std::find(enRetard.begin(), enRetard.end(), panneau);
    const quint64 revision = enCours->revision();
    const bool aJour
        = panneau->revisionMontree ? *panneau->revisionMontree == revision : texte.isEmpty();
    const bool cache = !panneau->isVisible();
    if (cache && !aJour) {
        if (retard == enRetard.end())
            enRetard.push_back(panneau);
        return;
    }
    const bool enAttente = !cache && derriere(panneau);
    if (enAttente && retard == enRetard.end())
        enRetard.push_back(panneau);
    else if (!enAttente && retard != enRetard.end())
        enRetard.erase(retard);
    panneau->montrerScript(!texte.isEmpty() || !enCours->fichier().isEmpty());
    // Until there is a script to show there is nothing more to set.
    if (!panneau->complet())
        return;
    // Whatever comes while a long script is being put in waits for the rest of it.
    panneau->finirTexte();
    QPlainTextEdit *vue = panneau->vue;
    const Emplacement &selection = enCours->selection();
    {
        const QSignalBlocker bloque(vue);
        if (panneau->revisionMontree != revision) {
            const std::optional<LignesChangees> lignes = panneau->revisionMontree
                ? enCours->lignesDepuis(*panneau->revisionMontree)
                : std::nullopt;
            // A whole new text, as after opening, goes in a slice at a time.
            if (lignes && (lignes->premiere > 0 || lignes->avant < vue->document()->blockCount())) {
                const std::vector<qsizetype> &debuts = enCours->debutsLignesVue();
                const qsizetype debut = debuts[std::size_t(lignes->premiere)];
                const qsizetype fin = lignes->premiere + lignes->apres < int(debuts.size())
                    ? debuts[std::size_t(lignes->premiere + lignes->apres)]
                    : texte.size();
                panneau->remplacerLignes(
                    lignes->premiere, lignes->avant, texte.mid(debut, fin - debut));
            } else
                panneau->montrerTexteParTranches(texte, premieresLignes);
            panneau->revisionMontree = revision;
            if (panneau->enRemplissage() && !tranches->isActive())
                tranches->start();
        }
        // Setting the cursor lays out every line between the view's top and the cursor: a view
        // left as it was keeps it.
        const auto laissee = placesVues.find(panneau);
        if (!enAttente && (laissee == placesVues.end() || !(laissee->second == placeVue(vue)))) {
            QTextCursor curseur(vue->document());
            const auto ici = plageDe(plages, selection);
            if (ici != plages.end()) {
                const QTextBlock debut = vue->document()->findBlockByNumber(ici->premiere);
                // The end first, so that the whole entry is brought into view when it fits.
                if (ici->nombre > 1) {
                    approcherLigne(vue, ici->premiere + ici->nombre - 1);
                    vue->setTextCursor(QTextCursor(
                        vue->document()->findBlockByNumber(ici->premiere + ici->nombre - 1)));
                    vue->ensureCursorVisible();
                }
                curseur = QTextCursor(debut);
            } else
                curseur.movePosition(QTextCursor::End);
            approcherLigne(vue, curseur.blockNumber());
            vue->setTextCursor(curseur);
            vue->ensureCursorVisible();
            placesVues[panneau] = placeVue(vue);
        }
        marquer(panneau);
    }
    const bool choisie = entreeA(enCours->script(), selection) != nullptr;
    panneau->monter->setEnabled(placeDeplacement(enCours->script(), selection, -1).has_value());
    panneau->descendre->setEnabled(placeDeplacement(enCours->script(), selection, 1).has_value());
    panneau->retirer->setEnabled(choisie);
    panneau->copier->setEnabled(!texte.isEmpty());
    if (panneau->dossier->text() != enCours->script().dossierImages) {
        const QSignalBlocker bloque(panneau->dossier);
        panneau->dossier->setText(enCours->script().dossierImages);
    }
}

bool SuiviScript::derriere(const PanneauScript *panneau) const
{
    const QMdiSubWindow *onglet = nullptr;
    for (const QWidget *w = panneau; w && !onglet; w = w->parentWidget())
        onglet = qobject_cast<const QMdiSubWindow *>(w);
    const QMdiArea *zone = onglet ? onglet->mdiArea() : nullptr;
    if (!zone || zone->viewMode() != QMdiArea::TabbedView)
        return false;
    const QMdiSubWindow *devant = zone->currentSubWindow();
    return devant && devant != onglet;
}

bool SuiviScript::PlaceVue::operator==(const PlaceVue &autre) const
{
    return revision == autre.revision && selection == autre.selection
        && caracteres == autre.caracteres && position == autre.position && ancre == autre.ancre
        && haut == autre.haut && gauche == autre.gauche && taille == autre.taille
        && police == autre.police;
}

SuiviScript::PlaceVue SuiviScript::placeVue(QPlainTextEdit *vue) const
{
    const QTextCursor curseur = vue->textCursor();
    return { enCours->revision(), enCours->selection(), vue->document()->characterCount(),
        curseur.position(), curseur.anchor(), vue->verticalScrollBar()->value(),
        vue->horizontalScrollBar()->value(), vue->viewport()->size(), vue->font() };
}

namespace {

// The background of an entry's lines in the view, darker for the selected one.
QTextEdit::ExtraSelection marqueEntree(QPlainTextEdit *vue, const PlageEntree &plage, int fonce)
{
    const QTextBlock debut = vue->document()->findBlockByNumber(plage.premiere);
    const QTextBlock fin = vue->document()->findBlockByNumber(plage.premiere + plage.nombre - 1);
    QTextEdit::ExtraSelection marque;
    marque.cursor = QTextCursor(debut);
    marque.cursor.setPosition(fin.position() + fin.length() - 1, QTextCursor::KeepAnchor);
    marque.format.setBackground(vue->palette().color(QPalette::AlternateBase).darker(fonce));
    marque.format.setProperty(QTextFormat::FullWidthSelection, true);
    return marque;
}

} // namespace

void SuiviScript::marquer(PanneauScript *panneau)
{
    const std::vector<PlageEntree> &plages = enCours->plages();
    QList<QTextEdit::ExtraSelection> marques;
    for (const auto &[position, fonce] :
        { std::pair { survol, 107 }, std::pair { enCours->selection(), 115 } }) {
        if (position.empty())
            continue;
        const auto ici = plageDe(plages, position);
        if (ici != plages.end())
            marques << marqueEntree(panneau->vue, *ici, fonce);
    }
    panneau->vue->setExtraSelections(marques);
}

void SuiviScript::survoler(const Emplacement &sous)
{
    if (sous == survol)
        return;
    survol = sous;
    for (PanneauScript *panneau : panneaux) {
        if (panneau->complet() && panneau->revisionMontree == enCours->revision())
            marquer(panneau);
    }
}

void SuiviScript::choisirALigne(PanneauScript *panneau)
{
    enCours->choisir(entreeALigne(enCours->plages(), panneau->vue->textCursor().blockNumber()));
}

bool SuiviScript::eventFilter(QObject *cible, QEvent *evenement)
{
    if (evenement->type() == QEvent::Show) {
        for (PanneauScript *panneau : panneaux) {
            if (cible == panneau
                && std::find(enRetard.begin(), enRetard.end(), panneau) != enRetard.end())
                montrer(panneau);
        }
    }
    return false;
}

void SuiviScript::avancerOuverture()
{
    for (PanneauScript *panneau : panneaux) {
        // Once it holds the whole text, the view shows the selection as after any change.
        if (panneau->enRemplissage() && !panneau->continuerTexte(lignesParTranche))
            montrer(panneau);
    }
    if (enCours->dessin().enRetard()) {
        const bool reste = enCours->avancerDessin(entreesParTranche);
        // The touch screen shows the script dimmed: it is drawn once, whole.
        if (apercu) {
            apercu->redessinerGraphique();
            if (!reste)
                apercu->redessinerEvenement();
        }
    }
    montrerProgression();
}

void SuiviScript::montrerProgression()
{
    // Each part left counts as much: the drawing, and the text of each view.
    qint64 fait = 0;
    qint64 total = 0;
    const DessinateurScript &dessin = enCours->dessin();
    if (dessin.enRetard() && dessin.aFaire() > 0) {
        fait += qint64(dessin.faites() * 1000 / dessin.aFaire());
        total += 1000;
    }
    for (PanneauScript *panneau : panneaux) {
        if (panneau->enRemplissage()) {
            fait += panneau->texteFait() * 1000 / panneau->texteAFaire();
            total += 1000;
        }
    }
    if (total == 0)
        tranches->stop();
    for (PanneauScript *panneau : panneaux)
        panneau->montrerProgression(fait, total);
}

void SuiviScript::peindre(Ecrans &ecrans) const
{
    enCours->dessin().peindre(ecrans);
}

QString SuiviScript::description() const
{
    return enCours->dessin().description();
}

QString SuiviScript::imagesNonLues() const
{
    return enCours->dessin().imagesNonLues();
}
