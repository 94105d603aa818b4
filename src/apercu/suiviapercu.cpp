#include "apercu/suiviapercu.h"

#include "apercu/apercu.h"
#include "apercu/enveloppe.h"
#include "apercu/gestes.h"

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
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QLabel *creerTexte(const char *nom)
{
    auto *texte = new QLabel;
    texte->setObjectName(QLatin1String(nom));
    texte->setTextFormat(Qt::PlainText);
    texte->setWordWrap(true);
    return texte;
}

} // namespace

void SuiviApercu::installer(DescriptionApercu description)
{
    auto *suivi = new SuiviApercu(std::move(description));
    const DescriptionApercu &d = suivi->description;
    envelopperPage(d.ongletGraphique, suivi->creerColonneGraphique(), "pageGraphique");
    envelopperPage(d.ongletEvenement, suivi->creerColonneEvenement(), "pageEvenement");
    suivi->suivreGroupes();
    suivi->suivreCondition();
    d.zoneOnglets->viewport()->installEventFilter(suivi);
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
    legendeForme = creerTexte("legendeApercu");
    apercuGraphique = new Apercu(Apercu::Disposition::DeuxEcrans);
    depassement = creerTexte("depassementImage");
    auto *colonne = new QVBoxLayout;
    colonne->addWidget(legendeForme);
    colonne->addWidget(apercuGraphique);
    colonne->addWidget(depassement);
    colonne->addStretch();
    colonneGraphique = new QWidget;
    colonneGraphique->setObjectName(QStringLiteral("colonneGraphique"));
    colonneGraphique->setLayout(colonne);
    return colonneGraphique;
}

QWidget *SuiviApercu::creerColonneEvenement()
{
    legendeTest = creerTexte("legendeZone");
    apercuEvenement = new Apercu(Apercu::Disposition::EcranBas);
    auto *titreCondition = creerTexte("titreCondition");
    titreCondition->setText(QStringLiteral("Condition en cours :"));
    texteCondition = creerTexte("texteCondition");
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
    colonne->addWidget(titreCondition);
    colonne->addWidget(texteCondition);
    colonne->addLayout(boutons);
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
    else if (evenement->type() == QEvent::Resize)
        ajusterApercus();
    return QObject::eventFilter(cible, evenement);
}

void SuiviApercu::ajusterApercus()
{
    const int vue = description.zoneOnglets->viewport()->height();
    const struct {
        Apercu *apercu;
        QWidget *colonne;
        QMdiSubWindow *onglet;
    } colonnes[] = {
        { apercuGraphique, colonneGraphique, description.ongletGraphique },
        { apercuEvenement, colonneEvenement, description.ongletEvenement },
    };
    for (const auto &c : colonnes) {
        // The room is the tab's: the viewport, or the page when the tab scrolls.
        const QWidget *page = c.onglet->widget();
        const int hauteur = std::max(vue, page ? page->minimumSizeHint().height() : 0);
        const int autres = c.colonne->layout()->sizeHint().height() - c.apercu->sizeHint().height();
        c.apercu->limiterHauteur(std::max(0, hauteur - autres));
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
    apercuGraphique->redessiner([&scene](Ecrans &ecrans) { dessinerScene(scene, ecrans); });
    apercuGraphique->setAccessibleDescription(descriptionScene(scene));
    legendeForme->setText(QStringLiteral("Formulaire montré : ") + montree.groupe->title());
    QString texte;
    if (scene.sorte == Scene::Sorte::Image)
        texte = texteDepassement(
            depassementImage(scene.image.width(), scene.image.height(), scene.x0, scene.y0));
    if (depassement->text() != texte) {
        depassement->setText(texte);
        ajusterApercus();
    }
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
    return { *description.condition, *description.conditionCommencee };
}

void SuiviApercu::rattraper()
{
    // A cancelled prompt or a refused operator added nothing: there is no step to record.
    const EtatCondition actuel = etatFenetre();
    if (actuel.condition == connue.condition && actuel.commencee == connue.commencee)
        return;
    historique.push_back(connue);
    connue = actuel;
    montrerCondition();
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
    ajusterApercus();
    boutonRetirer->setEnabled(!historique.empty());
    boutonEffacer->setEnabled(!connue.condition.isEmpty() || connue.commencee);
}
