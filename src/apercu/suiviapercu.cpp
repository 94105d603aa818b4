#include "apercu/suiviapercu.h"

#include "apercu/apercu.h"
#include "apercu/enveloppe.h"
#include "app/principale.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QComboBox>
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

QString nomForme(SuiviApercu::Forme forme)
{
    switch (forme) {
    case SuiviApercu::Forme::Dessin:
        return QStringLiteral("dessin classique");
    case SuiviApercu::Forme::Caneva:
        return QStringLiteral("Caneva");
    case SuiviApercu::Forme::Image:
        break;
    }
    return QStringLiteral("ajouter une image");
}

QString nomTest(SuiviApercu::Test test)
{
    switch (test) {
    case SuiviApercu::Test::Aucun:
        break;
    case SuiviApercu::Test::Position:
        return QStringLiteral("Stylus.x/Stylus.y");
    case SuiviApercu::Test::Boite:
        return QStringLiteral("clique dedans");
    }
    return QStringLiteral("aucun");
}

int entier(double composante)
{
    return int(composante);
}

} // namespace

void SuiviApercu::installer(Principale &fenetre)
{
    auto *suivi = new SuiviApercu(fenetre);
    envelopperPage(fenetre.ongletGraphique, suivi->creerColonneGraphique(), "pageGraphique");
    envelopperPage(fenetre.ongletEvenement, suivi->creerColonneEvenement(), "pageEvenement");
    suivi->suivreChamps();
    fenetre.zoneOnglets->viewport()->installEventFilter(suivi);
    suivi->redessinerGraphique();
    suivi->redessinerEvenement();
    suivi->montrerCondition();
}

SuiviApercu::SuiviApercu(Principale &fenetre_)
    : QObject(&fenetre_)
    , fenetre(fenetre_)
{
    groupeDessin = fenetre.typeDessin->parentWidget();
    groupeCaneva = fenetre.typeCaneva->parentWidget();
    groupeImage = fenetre.xImage->parentWidget();
    groupePosition = fenetre.xPosStylet->parentWidget();
    groupeBoite = fenetre.xBoite->parentWidget();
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

void SuiviApercu::suivreChamps()
{
    Principale &f = fenetre;
    const auto suivre = [this](auto *champ, auto signal, Forme forme_) {
        connect(champ, signal, this, [this, forme_]() { travaillerSur(forme_); });
    };
    for (QSpinBox *champ : { f.xDessin, f.yDessin, f.largeurDessin, f.hauteurDessin })
        suivre(champ, &QSpinBox::valueChanged, Forme::Dessin);
    for (QComboBox *champ : { f.typeDessin, f.ecranDessin })
        suivre(champ, &QComboBox::currentIndexChanged, Forme::Dessin);
    for (QSpinBox *champ : { f.xCaneva, f.yCaneva, f.largeurCaneva, f.hauteurCaneva })
        suivre(champ, &QSpinBox::valueChanged, Forme::Caneva);
    for (QComboBox *champ : { f.typeCaneva, f.ecranCaneva })
        suivre(champ, &QComboBox::currentIndexChanged, Forme::Caneva);
    for (QLineEdit *champ : { f.nomCaneva, f.nomObjetCaneva })
        suivre(champ, &QLineEdit::textChanged, Forme::Caneva);
    for (QSpinBox *champ : { f.xImage, f.yImage })
        suivre(champ, &QSpinBox::valueChanged, Forme::Image);
    suivre(f.ecranImage, &QComboBox::currentIndexChanged, Forme::Image);
    suivre(f.nomObjetImage, &QLineEdit::textChanged, Forme::Image);
    // Connected after the window's own slots, so these run once the colour is stored.
    suivre(f.boutonCouleurDessin, &QPushButton::clicked, Forme::Dessin);
    suivre(f.boutonCouleurCaneva, &QPushButton::clicked, Forme::Caneva);
    connect(f.boutonChoixImage, &QPushButton::clicked, this, [this]() { imageChoisie(); });

    const auto suivreTest = [this](auto *champ, auto signal, Test test_) {
        connect(champ, signal, this, [this, test_]() { editerTest(test_); });
    };
    for (QSpinBox *champ : { f.xPosStylet, f.yPosStylet })
        suivreTest(champ, &QSpinBox::valueChanged, Test::Position);
    suivreTest(f.operateurPosStylet, &QComboBox::currentIndexChanged, Test::Position);
    suivreTest(f.nonPosStylet, &QCheckBox::toggled, Test::Position);
    for (QSpinBox *champ : { f.xBoite, f.yBoite, f.largeurBoite, f.hauteurBoite })
        suivreTest(champ, &QSpinBox::valueChanged, Test::Boite);
    suivreTest(f.nonBoite, &QCheckBox::toggled, Test::Boite);

    for (QPushButton *bouton :
        { f.boutonAjoutTouche, f.boutonAjoutStylet, f.boutonAjoutPosStylet, f.boutonAjoutBoite })
        connect(bouton, &QPushButton::clicked, this, [this]() { termeAjoute(); });
    connect(boutonRetirer, &QPushButton::clicked, this, [this]() { retirerDernierTest(); });
    connect(boutonEffacer, &QPushButton::clicked, this, [this]() { effacerCondition(); });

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

bool SuiviApercu::eventFilter(QObject *cible, QEvent *evenement)
{
    if (evenement->type() == QEvent::Resize)
        ajusterApercus();
    return QObject::eventFilter(cible, evenement);
}

void SuiviApercu::ajusterApercus()
{
    const int vue = fenetre.zoneOnglets->viewport()->height();
    const struct {
        Apercu *apercu;
        QWidget *colonne;
        QMdiSubWindow *onglet;
    } colonnes[] = {
        { apercuGraphique, colonneGraphique, fenetre.ongletGraphique },
        { apercuEvenement, colonneEvenement, fenetre.ongletEvenement },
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
    if (!focus || focus->window() != &fenetre || !focus->isVisible())
        return;
    const QMdiSubWindow *onglet = fenetre.zoneOnglets->activeSubWindow();
    if (!onglet || !onglet->isAncestorOf(focus))
        return;
    if (groupeDessin->isAncestorOf(focus))
        travaillerSur(Forme::Dessin);
    else if (groupeCaneva->isAncestorOf(focus))
        travaillerSur(Forme::Caneva);
    else if (groupeImage->isAncestorOf(focus))
        travaillerSur(Forme::Image);
    else if (groupePosition->isAncestorOf(focus))
        editerTest(Test::Position);
    else if (groupeBoite->isAncestorOf(focus))
        editerTest(Test::Boite);
}

void SuiviApercu::travaillerSur(Forme forme_)
{
    forme = forme_;
    redessinerGraphique();
}

void SuiviApercu::editerTest(Test test_)
{
    test = test_;
    redessinerEvenement();
}

void SuiviApercu::imageChoisie()
{
    // The window keeps the previous path when the dialog is cancelled or the file unreadable.
    if (fenetre.cheminImage != cheminCharge) {
        cheminCharge = fenetre.cheminImage;
        imageChargee = cheminCharge.isEmpty() ? QImage() : QImage(cheminCharge);
    }
    travaillerSur(Forme::Image);
}

Scene SuiviApercu::sceneCourante() const
{
    const Principale &f = fenetre;
    switch (forme) {
    case Forme::Dessin:
        return sceneForme(f.typeDessin->currentIndex(), f.ecranDessin->currentIndex(),
            f.xDessin->value(), f.yDessin->value(), f.largeurDessin->value(),
            f.hauteurDessin->value(), entier(f.rougeDessin), entier(f.vertDessin),
            entier(f.bleuDessin));
    case Forme::Caneva:
        return sceneForme(f.typeCaneva->currentIndex(), f.ecranCaneva->currentIndex(),
            f.xCaneva->value(), f.yCaneva->value(), f.largeurCaneva->value(),
            f.hauteurCaneva->value(), entier(f.rougeCaneva), entier(f.vertCaneva),
            entier(f.bleuCaneva));
    case Forme::Image:
        break;
    }
    return sceneImage(
        imageChargee, f.ecranImage->currentIndex(), f.xImage->value(), f.yImage->value());
}

ZoneStylet SuiviApercu::zoneCourante() const
{
    const Principale &f = fenetre;
    switch (test) {
    case Test::Aucun:
        break;
    case Test::Position:
        return zonePosition(f.operateurPosStylet->currentText(), f.xPosStylet->value(),
            f.yPosStylet->value(), f.nonPosStylet->isChecked());
    case Test::Boite:
        return zoneBoite(f.xBoite->value(), f.yBoite->value(), f.largeurBoite->value(),
            f.hauteurBoite->value(), f.nonBoite->isChecked());
    }
    return {};
}

void SuiviApercu::redessinerGraphique()
{
    const Scene scene = sceneCourante();
    dessinerScene(scene, apercuGraphique->ecrans());
    apercuGraphique->setAccessibleDescription(descriptionScene(scene));
    apercuGraphique->update();
    legendeForme->setText(QStringLiteral("Formulaire montré : ") + nomForme(forme));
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
    const ZoneStylet zone = zoneCourante();
    dessinerZone(zone, apercuEvenement->ecrans().bas);
    apercuEvenement->setAccessibleDescription(descriptionZone(zone));
    apercuEvenement->update();
    legendeTest->setText(QStringLiteral("Test du stylet montré : ") + nomTest(test));
}

void SuiviApercu::termeAjoute()
{
    // The term slot has run; a cancelled prompt or a refused operator added nothing.
    if (fenetre.condition == connue.condition && fenetre.conditionCommencee == connue.commencee)
        return;
    historique.push_back(connue);
    connue = { fenetre.condition, fenetre.conditionCommencee };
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
    fenetre.condition = etat.condition;
    fenetre.conditionCommencee = etat.commencee;
    connue = etat;
    montrerCondition();
}

void SuiviApercu::montrerCondition()
{
    texteCondition->setText(
        fenetre.condition.isEmpty() ? QStringLiteral("aucun test") : fenetre.condition);
    ajusterApercus();
    boutonRetirer->setEnabled(!historique.empty());
    boutonEffacer->setEnabled(!fenetre.condition.isEmpty() || fenetre.conditionCommencee);
}
