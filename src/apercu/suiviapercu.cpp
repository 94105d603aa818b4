/*
 * Keeps two columns of pictures and text lines showing what the fields of the forms currently say.
 * A change of a field, the focus entering a group or a call from outside sets the row of the form
 * or the test shown, then that column is redrawn from the functions of the description. While a
 * try plays, the pictures are left alone but the texts still follow. The set-up has an order: the
 * columns are made before the pages are wrapped with them, and `placer` and `reserver` need the
 * fitting that `installer` creates.
 */
#include "apercu/suiviapercu.h"

#include "apercu/ajustement.h"
#include "apercu/enveloppe.h"
#include "apercu/focus.h"
#include "apercu/gestes.h"
#include "apercu/ongletsderriere.h"
#include "apercu/separations.h"
#include "apercu/suivicondition.h"
#include "apercu/traceapercu.h"
#include "dessin/dessin.h"
#include "dessin/pointage.h"
#include "dessin/zonestylet.h"
#include "lua/codecouleur.h"
#include "lua/codedessin.h"
#include "widgets/apercu.h"
#include "widgets/panneauscript.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStringBuilder>
#include <QVBoxLayout>

SuiviApercu *SuiviApercu::installer(DescriptionApercu description)
{
    // The parameter is moved from here: below, the description is read through `d`, which refers
    // to the copy the object keeps and so stays valid for the lambdas and helpers that outlive
    // this call.
    auto *suivi = new SuiviApercu(std::move(description));
    const DescriptionApercu &d = suivi->description;
    suivi->graphique = creerColonneGraphique();
    suivi->evenement = creerColonneEvenement();
    QSplitter *separationGraphique = envelopperPage(
        d.ongletGraphique, suivi->graphique.colonne, "pageGraphique", "separationGraphique");
    QSplitter *separationEvenement = envelopperPage(
        d.ongletEvenement, suivi->evenement.colonne, "pageEvenement", "separationEvenement");
    suivi->suivreGroupes();
    std::vector<QWidget *> groupes;
    for (const FormeSuivie &f : d.formes)
        groupes.push_back(f.groupe);
    for (const TestSuivi &t : d.tests)
        groupes.push_back(t.groupe);
    // The focus follower knows one list, forms first and tests after. With 3 forms, rank 2 is the
    // last form and rank 4 is test 4 - 3 = 1.
    const std::size_t formes = d.formes.size();
    new FocusDesGroupes(
        d.fenetre, d.zoneOnglets, std::move(groupes), [suivi, formes](std::size_t i) {
            if (i < formes)
                suivi->travaillerSur(i);
            else
                suivi->editerTest(i - formes);
        });
    // Drawing on the pictures sets the fields of the form and the test shown.
    new TraceApercu(*suivi->graphique.apercu,
        gestesGraphique([suivi]() -> const FormeSuivie & { return suivi->formeMontree(); }),
        "coordonneesGraphique");
    new TraceApercu(*suivi->evenement.apercu,
        gestesStylet(d.tests, [suivi]() { return suivi->testMontre(); }), "coordonneesEvenement");
    suivi->ajustement = new AjustementColonnes(d.fenetre, d.zoneOnglets,
        { suivi->ongletGraphique(separationGraphique),
            suivi->ongletEvenement(separationEvenement) });
    auto *condition = new SuiviCondition(suivi, suivi->evenement.condition, d.boutonsCondition,
        d.condition, d.conditionCommencee, [suivi]() {
            if (suivi->conditionMontree)
                suivi->conditionMontree();
        });
    suivi->condition = condition;
    // Installed after the fitting, it sees the window's Show first: the page in front is shown
    // before the columns are fitted.
    new OngletsDerriere(d.fenetre, d.zoneOnglets);
    // The first drawing shows form 0, so the description must list at least one form; it may list
    // no test.
    suivi->redessinerGraphique();
    suivi->redessinerEvenement();
    condition->montrer();
    return suivi;
}

SuiviApercu::SuiviApercu(DescriptionApercu description_)
    : QObject(description_.fenetre)
    , description(std::move(description_))
{
}

const FormeSuivie &SuiviApercu::formeMontree() const
{
    // `at` throws on a row past the end, so an empty table of forms is refused rather than read.
    return description.formes.at(forme);
}

const TestSuivi *SuiviApercu::testMontre() const
{
    // `test` starts at the largest std::size_t, which is past the end of any table: that is how
    // "none" is told, and callers must expect a null pointer. Otherwise the pointer leads into the
    // description's own table.
    return test < description.tests.size() ? &description.tests[test] : nullptr;
}

// Needs `installer` to have made the fitting. The parents are read after both panels are placed,
// since it is the splitter holding each panel that is kept. The graphics tab comes first in both
// steps, so the rank handed to `choisie` is the rank of the tab.
void SuiviApercu::placer(PanneauScript *panneauGraphique, PanneauScript *panneauEvenement)
{
    ajustement->placerPanneau(0, panneauGraphique);
    ajustement->placerPanneau(1, panneauEvenement);
    std::vector<QSplitter *> separations;
    for (const QWidget *panneau :
        { static_cast<QWidget *>(panneauGraphique), static_cast<QWidget *>(panneauEvenement) })
        separations.push_back(qobject_cast<QSplitter *>(panneau->parentWidget()));
    new SeparationsGardees(
        this, std::move(separations), [this](std::size_t rang) { ajustement->choisie(rang); });
}

void SuiviApercu::reserver(std::size_t rang, QWidget *ligne, std::vector<QStringList> textes)
{
    ajustement->reserver(rang, { ligne, std::move(textes) });
}

namespace {

// The coordinates of each screen, with three figures each of the figure `ligne`'s font draws
// widest: no other figure makes a word of them wider, so none wraps the line sooner.
std::vector<QStringList> coordonneesLesPlusLongues(
    const QWidget *ligne, std::initializer_list<int> ecrans)
{
    // The font decides which figure is widest, so it is measured rather than assumed. Zero is left
    // out because 111 * 0 would print as one figure, not three; on a tie the smaller figure stays.
    // If 8 is the widest, the coordinates measured are 888 and 888.
    const QFontMetrics police = ligne->fontMetrics();
    // Three figures of the same: 111 to 999.
    int large = 1;
    for (int chiffre = 2; chiffre < 10; ++chiffre) {
        if (police.horizontalAdvance(QChar(u'0' + chiffre))
            > police.horizontalAdvance(QChar(u'0' + large)))
            large = chiffre;
    }
    std::vector<QStringList> textes;
    for (const int ecran : ecrans)
        textes.push_back({ texteCoordonnees(PixelConsole { ecran, 111 * large, 111 * large }) });
    return textes;
}

} // namespace

AjustementColonnes::Onglet SuiviApercu::ongletGraphique(QSplitter *separation) const
{
    AjustementColonnes::Onglet o;
    o.separation = separation;
    o.page = separation->widget(0);
    o.colonne = graphique.colonne;
    o.apercu = graphique.apercu;
    // One candidate for each form's title, with the same words `redessinerGraphique` puts before
    // it: if the two wordings part, the room kept no longer fits the line shown.
    std::vector<QStringList> legendes;
    for (const FormeSuivie &f : description.formes)
        legendes.push_back({ QStringLiteral("Formulaire montré : ") + f.groupe->title() });
    Scene noire;
    noire.sorte = Scene::Sorte::Forme;
    // The longest texts each line shows in use; a longer one takes the room left below.
    auto *coordonnees
        = graphique.colonne->findChild<QLabel *>(QStringLiteral("coordonneesGraphique"));
    // The shape form's: a filled rectangle on the bottom screen, each value of three figures,
    // the colour of the widest components.
    o.ligneScript = codeDessin(
        TypeForme::RectanglePlein, 1, { 256, 192, 0, 0 }, couleurLuaDe8Bits(255, 255, 255))
                        .trimmed();
    // Each entry pairs a label with the texts that may stand in it, and each text is itself a list
    // of lines. The wordings follow those shown in use, so a change of one there has to be made
    // here too.
    o.lignes = { { graphique.legende, legendes },
        { coordonnees, coordonneesLesPlusLongues(coordonnees, { 0, 1 }), true },
        { graphique.fichierImage, { { QStringLiteral("Image choisie : une-image-choisie.png") } } },
        { graphique.depassement, { { texteDepassement({ 999, 999 }) } } },
        { graphique.couleurNoire, { { texteCouleurNoire(noire) } } },
        { graphique.imagesNonLues,
            { { QStringLiteral("Image « une-image.png » non lue : fichier introuvable.") } } } };
    return o;
}

AjustementColonnes::Onglet SuiviApercu::ongletEvenement(QSplitter *separation) const
{
    AjustementColonnes::Onglet o;
    o.separation = separation;
    o.page = separation->widget(0);
    o.colonne = evenement.colonne;
    o.apercu = evenement.apercu;
    // The list starts with the text for no test, which is what the legend says until a test is
    // edited; it also keeps the list from being empty when the description has no test.
    std::vector<QStringList> legendes { { QStringLiteral("Test du stylet montré : aucun") } };
    for (const TestSuivi &t : description.tests)
        legendes.push_back({ QStringLiteral("Test du stylet montré : ") + t.groupe->title() });
    auto *coordonnees
        = evenement.colonne->findChild<QLabel *>(QStringLiteral("coordonneesEvenement"));
    // Coordinates are measured for screen 1 alone here, against screens 0 and 1 in the graphics
    // tab.
    o.lignes = { { evenement.legende, legendes },
        { coordonnees, coordonneesLesPlusLongues(coordonnees, { 1 }), true } };
    return o;
}

namespace {

// Calls `action` on every change of a field under `groupe` and on every click of its buttons.
// Buttons are clicked after the window's own slots were connected, so `action` sees what
// their slot stored.
template <typename Action>
void suivreGroupe(QGroupBox *groupe, QObject *contexte, const Action &action)
{
    // valueChanged is also sent when code sets the field, so filling a form from the program makes
    // it the form shown, just as typing in it does.
    for (QSpinBox *champ : groupe->findChildren<QSpinBox *>())
        QObject::connect(champ, &QSpinBox::valueChanged, contexte, action);
    for (QComboBox *champ : groupe->findChildren<QComboBox *>())
        QObject::connect(champ, &QComboBox::currentIndexChanged, contexte, action);
    for (QLineEdit *champ : groupe->findChildren<QLineEdit *>()) {
        // The editor inside a spin box or a combo box speaks through its owner.
        if (!qobject_cast<QAbstractSpinBox *>(champ->parent())
            && !qobject_cast<QComboBox *>(champ->parent()))
            QObject::connect(champ, &QLineEdit::textChanged, contexte, action);
    }
    // A checkable button sends both toggled and clicked on a click, so one of the two is chosen to
    // run `action` once. toggled also tells of a change made by code, and of a radio button
    // unchecked by its neighbour.
    for (QAbstractButton *bouton : groupe->findChildren<QAbstractButton *>()) {
        if (bouton->isCheckable())
            QObject::connect(bouton, &QAbstractButton::toggled, contexte, action);
        else
            QObject::connect(bouton, &QAbstractButton::clicked, contexte, action);
    }
}

} // namespace

void SuiviApercu::suivreGroupes()
{
    // The connections hold row numbers, not addresses: the tables must keep their order and length
    // once this has run.
    for (std::size_t i = 0; i < description.formes.size(); ++i)
        suivreGroupe(description.formes[i].groupe, this, [this, i]() { travaillerSur(i); });
    for (std::size_t i = 0; i < description.tests.size(); ++i)
        suivreGroupe(description.tests[i].groupe, this, [this, i]() { editerTest(i); });
}

void SuiviApercu::montrerEssai(bool enCours)
{
    // The flag is set first because both drawings read it: while it is true they leave the
    // pictures to the try's frames. When it falls, the two calls put back what the forms ask for,
    // including changes made during the try.
    essai = enCours;
    if (!essai) {
        redessinerGraphique();
        redessinerEvenement();
    }
}

void SuiviApercu::travaillerSur(std::size_t forme_)
{
    forme = forme_;
    redessinerGraphique();
}

void SuiviApercu::montrerForme(std::size_t forme_)
{
    travaillerSur(forme_);
}

void SuiviApercu::dessinerForme(bool dessiner)
{
    // An unchanged value draws nothing, so callers may repeat it freely.
    if (dessiner == formeDessinee)
        return;
    formeDessinee = dessiner;
    redessinerGraphique();
}

void SuiviApercu::editerTest(std::size_t test_)
{
    test = test_;
    redessinerEvenement();
}

// Calls may be nested, which is why a count is kept and not a flag. With two levels, the inner end
// brings the count from 2 to 1 and draws nothing; the outer one brings it to 0 and draws once. The
// touch screen is not held back by this.
void SuiviApercu::regrouper(const std::function<void()> &faire)
{
    ++regroupement;
    faire();
    if (--regroupement == 0 && aRedessiner) {
        aRedessiner = false;
        redessinerGraphique();
    }
}

void SuiviApercu::redessinerGraphique()
{
    // Inside `regrouper` the request is only noted, however often it comes; the scene is then read
    // at the end, when the fields have their last values.
    if (regroupement > 0) {
        aRedessiner = true;
        return;
    }
    const FormeSuivie &montree = formeMontree();
    // Read once, so that the picture, its description and the lines below it all speak of the same
    // state.
    const Scene scene = montree.scene();
    // What lies under is drawn first and the form painted over it; without a background function
    // an empty scene takes its place.
    if (!essai)
        graphique.apercu->redessiner([this, &scene](Ecrans &ecrans) {
            if (description.fond)
                description.fond(ecrans);
            else
                dessinerScene(Scene(), ecrans);
            if (formeDessinee)
                peindreScene(scene, ecrans);
        });
    const QString dessous = description.descriptionFond ? description.descriptionFond() : QString();
    graphique.apercu->setAccessibleDescription(dessous.isEmpty()
            ? descriptionScene(scene)
            : dessous % QStringLiteral(" ; puis le formulaire : ") % descriptionScene(scene));
    graphique.legende->setText(QStringLiteral("Formulaire montré : ") + montree.groupe->title());
    QString texte;
    if (scene.sorte == Scene::Sorte::Image)
        texte = texteDepassement(depassementImage(
            scene.tailleImage.width(), scene.tailleImage.height(), scene.x0, scene.y0));
    const QString fichier
        = texteFichierImage(scene, montree.fichier ? montree.fichier() : QString());
    // A line is touched only when its text changes, which spares the column needless layout. Its
    // visibility changes at the same moment, so a label that is empty from the start keeps the
    // visibility it was created with.
    for (const auto &[ligne, contenu] :
        { std::pair { graphique.depassement, texte }, std::pair { graphique.fichierImage, fichier },
            std::pair { graphique.couleurNoire, texteCouleurNoire(scene) },
            std::pair { graphique.imagesNonLues,
                description.imagesNonLuesFond ? description.imagesNonLuesFond() : QString() } }) {
        if (ligne->text() == contenu)
            continue;
        ligne->setText(contenu);
        ligne->setVisible(!contenu.isEmpty());
    }
}

void SuiviApercu::redessinerEvenement()
{
    const TestSuivi *montre = testMontre();
    const ZoneStylet zone = montre ? montre->zone() : ZoneStylet();
    // What the script draws on the touch screen shows dimmed under the area, so that a box can
    // be drawn around it; during a try the screen shows the try.
    const QString dessous = description.descriptionFond ? description.descriptionFond() : QString();
    // With nothing to show under the area, the zone is drawn alone. The remembered keys are
    // dropped then, as they describe a picture that is no longer there.
    if (dessous.isEmpty() || !description.fond) {
        if (!essai) {
            evenement.apercu->redessiner(
                [&zone](Ecrans &ecrans) { dessinerZone(zone, ecrans.bas); });
            fondEvenement.reset();
        }
        evenement.apercu->setAccessibleDescription(descriptionZone(zone));
    } else {
        if (!essai) {
            // The background function fills both screens, so it gets a temporary pair, of which
            // the bottom one alone is used.
            Ecrans script { ecranNoir(), ecranNoir() };
            description.fond(script);
            // An image's key changes with each change of its pixels.
            if (!fondEvenement || fondEvenement->zone != zone
                || fondEvenement->dessous != script.bas.cacheKey()
                || fondEvenement->montre != evenement.apercu->ecrans().bas.cacheKey()) {
                evenement.apercu->redessiner(
                    [&](Ecrans &ecrans) { dessinerZone(zone, script.bas, ecrans.bas); });
                // The key of the shown screen is taken after the drawing. If something else paints
                // there later, as a try's frames do, the key differs at the next call and the area
                // is drawn again even though zone and script are the same.
                fondEvenement = FondEvenement { zone, script.bas.cacheKey(),
                    evenement.apercu->ecrans().bas.cacheKey() };
            }
        }
        evenement.apercu->setAccessibleDescription(
            descriptionZone(zone) % QStringLiteral(" ; dessous, assombri, le ") % dessous);
    }
    evenement.legende->setText(QStringLiteral("Test du stylet montré : ")
        + (montre ? montre->groupe->title() : QStringLiteral("aucun")));
}
