#include "apercu/suiviapercu.h"

#include "widgets/apercu.h"
#include "apercu/enveloppe.h"
#include "apercu/gestes.h"
#include "widgets/textereplie.h"
#include "lua/lecture.h"

#include <QApplication>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

SuiviApercu *SuiviApercu::installer(DescriptionApercu description)
{
    auto *suivi = new SuiviApercu(std::move(description));
    const DescriptionApercu &d = suivi->description;
    envelopperPage(d.ongletGraphique, suivi->creerColonneGraphique(), "pageGraphique");
    envelopperPage(d.ongletEvenement, suivi->creerColonneEvenement(), "pageEvenement");
    suivi->suivreGroupes();
    suivi->suivreCondition();
    suivi->differerOngletsDerriere();
    d.zoneOnglets->viewport()->installEventFilter(suivi);
    d.fenetre->installEventFilter(suivi);
    suivi->colonneGraphique->installEventFilter(suivi);
    suivi->colonneEvenement->installEventFilter(suivi);
    connect(d.zoneOnglets->verticalScrollBar(), &QScrollBar::valueChanged, suivi,
        [suivi]() { suivi->garderEnVue(); });
    suivi->texteCondition->installEventFilter(suivi);
    suivi->redessinerGraphique();
    suivi->redessinerEvenement();
    suivi->montrerCondition();
    // Drawing on the pictures sets the fields of the form and the test shown.
    new TraceApercu(*suivi->apercuGraphique,
        gestesGraphique([suivi]() -> const FormeSuivie & { return suivi->formeMontree(); }),
        "coordonneesGraphique");
    new TraceApercu(*suivi->apercuEvenement,
        gestesStylet(d.tests, [suivi]() { return suivi->testMontre(); }), "coordonneesEvenement");
    return suivi;
}

SuiviApercu::SuiviApercu(DescriptionApercu description_)
    : QObject(description_.fenetre)
    , description(std::move(description_))
    , connue(etatFenetre())
{
}

const FormeSuivie &SuiviApercu::formeMontree() const
{
    return description.formes.at(forme);
}

const TestSuivi *SuiviApercu::testMontre() const
{
    return test < description.tests.size() ? &description.tests[test] : nullptr;
}

QWidget *SuiviApercu::creerColonneGraphique()
{
    legendeForme = new TexteReplie(QStringLiteral("legendeApercu"));
    apercuGraphique = new Apercu(Apercu::Disposition::DeuxEcrans);
    depassement = new TexteReplie(QStringLiteral("depassementImage"));
    fichierImage = new TexteReplie(QStringLiteral("fichierImage"));
    couleurNoire = new TexteReplie(QStringLiteral("couleurNoire"));
    auto *colonne = new QVBoxLayout;
    colonne->addWidget(legendeForme);
    colonne->addWidget(apercuGraphique);
    colonne->addWidget(fichierImage);
    colonne->addWidget(depassement);
    colonne->addWidget(couleurNoire);
    colonne->addStretch();
    // Each line under the picture shows only while it has something to say.
    for (QLabel *ligne : { fichierImage, depassement, couleurNoire })
        ligne->hide();
    colonneGraphique = new QWidget;
    colonneGraphique->setObjectName(QStringLiteral("colonneGraphique"));
    colonneGraphique->setLayout(colonne);
    return colonneGraphique;
}

QWidget *SuiviApercu::creerColonneEvenement()
{
    legendeTest = new TexteReplie(QStringLiteral("legendeZone"));
    apercuEvenement = new Apercu(Apercu::Disposition::EcranBas);
    auto *titreCondition = new TexteReplie(QStringLiteral("titreCondition"));
    titreCondition->setText(QStringLiteral("Condition en cours :"));
    texteCondition = new TexteReplie(QStringLiteral("texteCondition"));
    lectureLua = new TexteReplie(QStringLiteral("lectureLua"));
    lectureLua->hide();
    zoneCondition = new QWidget;
    zoneCondition->setObjectName(QStringLiteral("zoneCondition"));
    auto *textesCondition = new QVBoxLayout;
    textesCondition->setContentsMargins(0, 0, 0, 0);
    textesCondition->addWidget(texteCondition);
    textesCondition->addWidget(lectureLua);
    textesCondition->addStretch();
    zoneCondition->setLayout(textesCondition);
    boutonRetirer = new QPushButton(QStringLiteral("Retirer le dernier test"));
    boutonRetirer->setObjectName(QStringLiteral("boutonRetirerTest"));
    boutonEffacer = new QPushButton(QStringLiteral("Effacer la condition"));
    boutonEffacer->setObjectName(QStringLiteral("boutonEffacerCondition"));
    auto *boutons = new QHBoxLayout;
    boutons->addWidget(boutonRetirer);
    boutons->addWidget(boutonEffacer);
    boutons->addStretch();
    auto *colonne = new QVBoxLayout;
    colonne->addWidget(legendeTest);
    colonne->addWidget(apercuEvenement);
    // The buttons above the condition: taking a term back leaves them where they were.
    colonne->addLayout(boutons);
    colonne->addWidget(titreCondition);
    colonne->addWidget(zoneCondition);
    colonne->addStretch();
    colonneEvenement = new QWidget;
    colonneEvenement->setObjectName(QStringLiteral("colonneEvenement"));
    colonneEvenement->setLayout(colonne);
    return colonneEvenement;
}

namespace {

// Calls `action` on every change of a field under `groupe` and on every click of its buttons.
// Buttons are clicked after the window's own slots were connected, so `action` sees what
// their slot stored.
template <typename Action>
void suivreGroupe(QGroupBox *groupe, QObject *contexte, const Action &action)
{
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
    for (std::size_t i = 0; i < description.formes.size(); ++i)
        suivreGroupe(description.formes[i].groupe, this, [this, i]() { travaillerSur(i); });
    for (std::size_t i = 0; i < description.tests.size(); ++i)
        suivreGroupe(description.tests[i].groupe, this, [this, i]() { editerTest(i); });

    // Acted on once the focus has settled: while it switches tabs, the tabbed area passes the
    // focus around the fields of both pages. Focus given back with the window's activation
    // alone is no choice of the user's.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *avant, QWidget *) {
        if (!avant || focusEnAttente)
            return;
        focusEnAttente = true;
        QMetaObject::invokeMethod(
            this,
            [this]() {
                focusEnAttente = false;
                suivreFocus(QApplication::focusWidget());
            },
            Qt::QueuedConnection);
    });
}

void SuiviApercu::suivreCondition()
{
    // A press comes before the slot runs, by mouse, keyboard or click(), and the click after
    // it: between the two lies exactly what the slot did to the condition.
    for (QAbstractButton *bouton : description.boutonsCondition) {
        connect(bouton, &QAbstractButton::pressed, this, [this]() { rattraper(); });
        connect(bouton, &QAbstractButton::clicked, this, [this]() { rattraper(); });
    }
    for (QPushButton *bouton : { boutonRetirer, boutonEffacer })
        connect(bouton, &QPushButton::pressed, this, [this]() { rattraper(); });
    connect(boutonRetirer, &QPushButton::clicked, this, [this]() { retirerDernierTest(); });
    connect(boutonEffacer, &QPushButton::clicked, this, [this]() { effacerCondition(); });
}

bool SuiviApercu::eventFilter(QObject *cible, QEvent *evenement)
{
    if (cible == texteCondition && evenement->type() == QEvent::Paint)
        rattraper();
    // The window's own Show comes once its children are shown and laid out: the columns are
    // fitted then, once, rather than at each size they pass through on the way.
    else if (cible == description.fenetre) {
        if (evenement->type() == QEvent::Show) {
            fenetreMontree = true;
            montrerPage(description.zoneOnglets->activeSubWindow());
            ajusterApercus();
            garderEnVue();
        }
    }
    // A widget resized while hidden is fitted when it is shown: the Show event follows.
    else if (fenetreMontree
        && (evenement->type() == QEvent::Show
            || (evenement->type() == QEvent::Resize
                && static_cast<QWidget *>(cible)->isVisible()))) {
        ajusterApercus();
        garderEnVue();
    }
    return QObject::eventFilter(cible, evenement);
}

void SuiviApercu::differerOngletsDerriere()
{
    // Qt lays out and shows the pages of the tabs behind the one in front as well, which no
    // one sees: each waits, hidden, until its tab is first brought forward. While the window
    // is being shown Qt brings each tab forward in passing: the one in front once it is shown
    // is the one that counts. A page is shown before its tab's activation gives the focus to
    // its first field.
    for (QMdiSubWindow *onglet : description.zoneOnglets->subWindowList()) {
        if (onglet != description.zoneOnglets->activeSubWindow() && onglet->widget())
            onglet->widget()->hide();
        connect(onglet, &QMdiSubWindow::aboutToActivate, this, [this, onglet]() {
            if (fenetreMontree && montrerPage(onglet))
                pageVenue = onglet;
        });
        // Once active, the tabbed area's scroll bars follow the new page at once, as they do
        // for a page laid out beforehand.
        connect(onglet, &QMdiSubWindow::windowStateChanged, this,
            [this, onglet](Qt::WindowStates, Qt::WindowStates etat) {
                if (!(etat & Qt::WindowActive) || pageVenue != onglet)
                    return;
                pageVenue = nullptr;
                for (QObject *objet : std::initializer_list<QObject *> {
                         onglet, description.zoneOnglets, description.zoneOnglets->viewport() })
                    QCoreApplication::sendPostedEvents(objet);
            });
    }
}

bool SuiviApercu::montrerPage(QMdiSubWindow *onglet)
{
    if (!onglet || !onglet->widget() || !onglet->widget()->isHidden())
        return false;
    onglet->widget()->show();
    // Laid out now, with its picture fitted, as it would have been at the start: the tab's
    // first frame and the focus it gives find it in its place. Two passes: the page's own
    // layout, then the one the picture fitted to the room left asks for.
    for (int passe = 0; passe < 2; ++passe)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return true;
}

namespace {

// The column's own top margin, over the one it had at the start.
int decalage(const QWidget *colonne)
{
    return colonne->layout()->contentsMargins().top()
        - colonne->style()->pixelMetric(QStyle::PM_LayoutTopMargin);
}

} // namespace

void SuiviApercu::garderEnVue()
{
    QWidget *vue = description.zoneOnglets->viewport();
    for (QWidget *colonne : { colonneGraphique, colonneEvenement }) {
        if (!colonne->isVisible())
            continue;
        // Slides down in its tab by as much as the page scrolled up, as far as the tab goes.
        const int cache = std::max(0, -colonne->mapTo(vue, QPoint(0, 0)).y());
        // At the top of the page there is nothing to slide, and no text to measure for it.
        if (cache == 0 && decalage(colonne) == 0)
            continue;
        const int contenu
            = colonne->layout()->totalHeightForWidth(colonne->width()) - decalage(colonne);
        const int voulu = std::min(cache, std::max(0, colonne->height() - contenu));
        if (voulu == decalage(colonne))
            continue;
        QMargins marges = colonne->layout()->contentsMargins();
        marges.setTop(colonne->style()->pixelMetric(QStyle::PM_LayoutTopMargin) + voulu);
        colonne->layout()->setContentsMargins(marges);
    }
}

void SuiviApercu::ajusterApercus()
{
    // Before the window is shown its sizes are not yet the ones it opens with: the showing
    // of the columns does it then.
    if (!description.fenetre->isVisible())
        return;
    const int vue = description.zoneOnglets->viewport()->height();
    // Showing the window resizes and shows the columns several times over at the same sizes:
    // the texts are measured again only when a size or what the columns hold changed.
    Mesure mesure { { vue, colonneGraphique->width(), colonneEvenement->width(),
                        zoneCondition->width(), apercuGraphique->width(),
                        apercuEvenement->width() },
        {} };
    for (const QWidget *colonne : { colonneGraphique, colonneEvenement }) {
        for (const QWidget *w : colonne->findChildren<QWidget *>()) {
            mesure.contenu += w->isHidden() ? QLatin1Char('0') : QLatin1Char('1');
            if (const auto *texte = qobject_cast<const QLabel *>(w))
                mesure.contenu += texte->text() + QLatin1Char('\n');
        }
    }
    if (mesure == derniereMesure)
        return;
    derniereMesure = std::move(mesure);
    // A long condition runs on below the view rather than shrink the touch screen at each
    // term: it counts for two lines, its own and Lua's grouping.
    const int condition = std::max(0,
        zoneCondition->heightForWidth(zoneCondition->width())
            - 2 * zoneCondition->fontMetrics().lineSpacing());
    const struct {
        Apercu *apercu;
        QWidget *colonne;
        int surplus;
    } colonnes[] = {
        { apercuGraphique, colonneGraphique, 0 },
        { apercuEvenement, colonneEvenement, condition },
    };
    for (const auto &c : colonnes) {
        // The room is the viewport's, where the column stays while the page scrolls; the
        // texts take the lines their width gives them.
        const int autres = c.colonne->layout()->totalHeightForWidth(c.colonne->width())
            - c.apercu->heightForWidth(c.apercu->width()) - decalage(c.colonne) - c.surplus;
        c.apercu->limiterHauteur(std::max(0, vue - autres));
    }
}

void SuiviApercu::suivreFocus(QWidget *focus)
{
    if (!focus || focus->window() != description.fenetre || !focus->isVisible())
        return;
    const QMdiSubWindow *onglet = description.zoneOnglets->activeSubWindow();
    if (!onglet || !onglet->isAncestorOf(focus))
        return;
    for (std::size_t i = 0; i < description.formes.size(); ++i) {
        if (description.formes[i].groupe->isAncestorOf(focus)) {
            travaillerSur(i);
            return;
        }
    }
    for (std::size_t i = 0; i < description.tests.size(); ++i) {
        if (description.tests[i].groupe->isAncestorOf(focus)) {
            editerTest(i);
            return;
        }
    }
}

void SuiviApercu::travaillerSur(std::size_t forme_)
{
    forme = forme_;
    redessinerGraphique();
}

void SuiviApercu::editerTest(std::size_t test_)
{
    test = test_;
    redessinerEvenement();
}

void SuiviApercu::redessinerGraphique()
{
    const FormeSuivie &montree = formeMontree();
    const Scene scene = montree.scene();
    apercuGraphique->redessiner([this, &scene](Ecrans &ecrans) {
        if (description.fond)
            description.fond(ecrans);
        else
            dessinerScene(Scene(), ecrans);
        peindreScene(scene, ecrans);
    });
    const QString dessous = description.descriptionFond ? description.descriptionFond() : QString();
    apercuGraphique->setAccessibleDescription(dessous.isEmpty()
            ? descriptionScene(scene)
            : dessous + QStringLiteral(" ; puis le formulaire : ") + descriptionScene(scene));
    legendeForme->setText(QStringLiteral("Formulaire montré : ") + montree.groupe->title());
    QString texte;
    if (scene.sorte == Scene::Sorte::Image)
        texte = texteDepassement(depassementImage(
            scene.tailleImage.width(), scene.tailleImage.height(), scene.x0, scene.y0));
    const QString fichier
        = texteFichierImage(scene, montree.fichier ? montree.fichier() : QString());
    bool change = false;
    for (const auto &[ligne, contenu] :
        { std::pair { depassement, texte }, std::pair { fichierImage, fichier },
            std::pair { couleurNoire, texteCouleurNoire(scene) } }) {
        if (ligne->text() == contenu)
            continue;
        ligne->setText(contenu);
        ligne->setVisible(!contenu.isEmpty());
        change = true;
    }
    if (change)
        ajusterApercus();
}

void SuiviApercu::redessinerEvenement()
{
    const TestSuivi *montre = testMontre();
    const ZoneStylet zone = montre ? montre->zone() : ZoneStylet();
    apercuEvenement->redessiner([&zone](Ecrans &ecrans) { dessinerZone(zone, ecrans.bas); });
    apercuEvenement->setAccessibleDescription(descriptionZone(zone));
    legendeTest->setText(QStringLiteral("Test du stylet montré : ")
        + (montre ? montre->groupe->title() : QStringLiteral("aucun")));
}

SuiviApercu::EtatCondition SuiviApercu::etatFenetre() const
{
    return { *description.condition, *description.conditionCommencee, {}, {} };
}

void SuiviApercu::rattraper()
{
    // A cancelled prompt or a refused operator added nothing: there is no step to record.
    EtatCondition actuel = etatFenetre();
    if (actuel.condition == connue.condition && actuel.commencee == connue.commencee)
        return;
    decouperAjout(actuel);
    historique.push_back(connue);
    connue = actuel;
    montrerCondition();
}

void SuiviApercu::decouperAjout(EtatCondition &actuel) const
{
    // A term joined by its operator, as the window's slots append them; anything else is
    // taken whole, and Lua's grouping still reads its operators.
    const QString ajout = actuel.condition.mid(connue.condition.size());
    if (actuel.condition.startsWith(connue.condition) && connue.commencee) {
        for (const QString &jonction : { QStringLiteral(" and "), QStringLiteral(" or ") }) {
            if (ajout.startsWith(jonction)) {
                actuel.termes = connue.termes;
                actuel.operateurs = connue.operateurs;
                actuel.operateurs << jonction;
                actuel.termes << ajout.mid(jonction.size());
                return;
            }
        }
    } else if (actuel.condition.startsWith(connue.condition) && connue.condition.isEmpty()) {
        actuel.termes = QStringList { ajout };
        return;
    }
    actuel.termes = QStringList { actuel.condition };
}

void SuiviApercu::retirerDernierTest()
{
    if (historique.empty())
        return;
    const EtatCondition avant = historique.back();
    historique.pop_back();
    remettreCondition(avant);
}

void SuiviApercu::effacerCondition()
{
    historique.clear();
    remettreCondition({});
}

void SuiviApercu::remettreCondition(const EtatCondition &etat)
{
    *description.condition = etat.condition;
    *description.conditionCommencee = etat.commencee;
    connue = etat;
    montrerCondition();
}

void SuiviApercu::montrerCondition()
{
    texteCondition->setText(
        connue.condition.isEmpty() ? QStringLiteral("aucun test") : connue.condition);
    const QString lecture = texteLectureLua(connue.termes, connue.operateurs);
    lectureLua->setText(lecture);
    lectureLua->setVisible(!lecture.isEmpty());
    ajusterApercus();
    boutonRetirer->setEnabled(!historique.empty());
    boutonEffacer->setEnabled(!connue.condition.isEmpty() || connue.commencee);
}
