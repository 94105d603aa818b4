/*
 * Builds the main window around two tabs, one of forms for shapes, canevas and images, the other
 * of forms that build an event condition. The constructor makes the groups of fields, places them
 * on their pages, sets up the tab area, then connects the buttons; each step uses widgets that the
 * earlier ones made. It ends by describing the forms to SuiviApercu and SuiviScript through
 * callbacks that capture `this`, so each call reads the fields and colours as they are at that
 * moment. Members shared by address, such as the colours and the condition, link the two sides.
 */
#include "app/principale.h"

#include "apercu/champsplace.h"
#include "apercu/description.h"
#include "apercu/imagechargee.h"
#include "apercu/suiviapercu.h"
#include "apercu/suiviscript.h"
#include "app/champs.h"
#include "app/miseenpage.h"
#include "app/navigation.h"
#include "graphics/formecouleur.h"
#include "lua/codecaneva.h"
#include "lua/codedessin.h"
#include "lua/codeimage.h"
#include "lua/termes.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMargins>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

// Both pages hold forms for the whole run: closing one would lose it until a restart.
class GardeOnglet : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true alone would not keep the tab: QWidget::close() looks at whether the event is
    // still accepted, and a close event starts out accepted. So it is ignored first, then stopped
    // before the sub-window handles it.
    bool eventFilter(QObject *cible, QEvent *evenement) override
    {
        if (evenement->type() == QEvent::Close) {
            evenement->ignore();
            return true;
        }
        return QObject::eventFilter(cible, evenement);
    }
};

// Blocks both ways of closing a tab: the filter refuses the close event, and the system menu no
// longer offers the action. The filter is a child of the sub-window it watches, so it lives
// exactly as long as needed.
void garderOuvert(QMdiSubWindow *onglet)
{
    onglet->installEventFilter(new GardeOnglet(onglet));
    if (QMenu *menu = onglet->systemMenu()) {
        for (QAction *action : menu->actions()) {
            // The action is recognised by its standard shortcut rather than its text, which
            // changes with the translation installed.
            if (action->shortcuts().contains(QKeySequence(QKeySequence::Close)))
                action->setVisible(false);
        }
    }
}

// The frame around a field, taken from its direct parent. It works only once the group's layout
// has adopted the field, and gives null when the parent is some other kind of widget.
QGroupBox *groupeDe(QWidget *champ)
{
    return qobject_cast<QGroupBox *>(champ->parentWidget());
}

} // namespace

// The order matters: the widget pointers hold nothing usable until their builder has run, and the
// tabs must exist before reglerCadre() and the description use them.
Principale::Principale()
    : QMainWindow()
    , conditionCommencee(false)
{
    zoneOnglets = new QMdiArea;
    zoneOnglets->setObjectName(QStringLiteral("zoneOnglets"));
    // The colour components have no initialiser in the class, so they are set before the builder
    // of their form runs; the same holds for the caneva below.
    rougeDessin = 0;
    vertDessin = 0;
    bleuDessin = 0;
    QGroupBox *dessin = creerFormeDessin();
    rougeCaneva = 0;
    vertCaneva = 0;
    bleuCaneva = 0;
    QGroupBox *caneva = creerFormeCaneva();
    QGroupBox *image = creerFormeImage();
    assemblerOngletGraphique(dessin, caneva, image);

    // Made here and not with a group, because assemblerOngletEvenement() places it beside the two
    // groups. It must therefore exist before that call.
    typeBloc = creerListe(QStringLiteral("if|while"), "typeBloc");
    QGroupBox *touches = creerFormeTouches();
    QGroupBox *stylet = creerFormeStylet();
    assemblerOngletEvenement(touches, stylet);

    reglerCadre();
    connecterBoutons();

    // The pictures beside the tabs follow these forms, and take condition terms back.
    DescriptionApercu apercu;
    // The sub-windows given here were created by the two assembling methods, so this part cannot
    // move above them.
    apercu.fenetre = this;
    apercu.zoneOnglets = zoneOnglets;
    apercu.ongletGraphique = ongletGraphique;
    apercu.ongletEvenement = ongletEvenement;
    const ChampsPlace placeDessin { ecranDessin, typeDessin, xDessin, yDessin, largeurDessin,
        hauteurDessin };
    // The order of these three entries is relied on further down, where they are found again by
    // index. The callbacks copy `placeDessin`, a local that is gone when they run, but read the
    // colours through `this`.
    apercu.formes.push_back({ dessin, placeDessin,
        [this, placeDessin]() {
            return sceneDe(placeDessin, { rougeDessin, vertDessin, bleuDessin });
        },
        [this, placeDessin]() {
            // codeDessin() gives only the code, so it is wrapped here with an empty second member;
            // extraitCaneva() and extraitImage() build their own Extrait.
            return Extrait { codeDessin(typeFormeAIndex(typeDessin->currentIndex()),
                                 ecranDessin->currentIndex(), cadreDe(placeDessin),
                                 { rougeDessin, vertDessin, bleuDessin }),
                {} };
        },
        {} });
    const ChampsPlace placeCaneva { ecranCaneva, typeCaneva, xCaneva, yCaneva, largeurCaneva,
        hauteurCaneva };
    // Same pattern as the shape's entry, with the two names added to what the code is made from.
    apercu.formes.push_back({ caneva, placeCaneva,
        [this, placeCaneva]() {
            return sceneDe(placeCaneva, { rougeCaneva, vertCaneva, bleuCaneva });
        },
        [this, placeCaneva]() {
            return extraitCaneva(nomCaneva->text(), nomObjetCaneva->text(),
                typeFormeAIndex(typeCaneva->currentIndex()), ecranCaneva->currentIndex(),
                cadreDe(placeCaneva), { rougeCaneva, vertCaneva, bleuCaneva });
        },
        {} });
    // An image has no shape list and no size fields, hence the null pointers. The ImageChargee is
    // held by a shared pointer so that copies of the callback keep using one object, which lasts
    // from one call to the next.
    apercu.formes.push_back({ image, { ecranImage, nullptr, xImage, yImage, nullptr, nullptr },
        [this, chargee = std::make_shared<ImageChargee>()]() {
            // depuis() receives the current thumbnail before taille() is asked, so the size goes
            // with the picture just given.
            const QImage &debut = chargee->depuis(apercuImage->pixmap());
            return sceneImage(debut, chargee->taille(), ecranImage->currentIndex(), xImage->value(),
                yImage->value());
        },
        [this]() {
            return extraitImage(cheminImage, nomObjetImage->text(), ecranImage->currentIndex(),
                xImage->value(), yImage->value());
        },
        [this]() { return cheminImage; } });
    // What an entry selected in the script puts back into each form.
    FormeSuivie &formeDessin = apercu.formes[0];
    // Index 0 is the first entry pushed above, 1 the caneva and 2 the image. No form may be pushed
    // while these references are in use, since a growing container can move its elements.
    formeDessin.sorte = Entree::Sorte::Forme;
    formeDessin.rouge = &rougeDessin;
    formeDessin.vert = &vertDessin;
    formeDessin.bleu = &bleuDessin;
    formeDessin.boutonCouleur = boutonCouleurDessin;
    FormeSuivie &formeCaneva = apercu.formes[1];
    formeCaneva.sorte = Entree::Sorte::Caneva;
    formeCaneva.nom = nomCaneva;
    formeCaneva.nomObjet = nomObjetCaneva;
    formeCaneva.rouge = &rougeCaneva;
    formeCaneva.vert = &vertCaneva;
    formeCaneva.bleu = &bleuCaneva;
    formeCaneva.boutonCouleur = boutonCouleurCaneva;
    FormeSuivie &formeImage = apercu.formes[2];
    formeImage.sorte = Entree::Sorte::Image;
    formeImage.nom = nomObjetImage;
    // The path is given by address, like the colours of the other forms, because it is a member
    // and not the content of a field. An image has no colour to restore.
    formeImage.chemin = &cheminImage;
    formeImage.vignette = apercuImage;
    apercu.typeBloc = typeBloc;
    apercu.pastille = feuillePastille;
    // A position names neither a screen nor a shape and has no size: the first two places are null
    // and the last two are left out. The group is found from one of its fields, which the layouts
    // have adopted by now.
    apercu.tests.push_back(
        { groupeDe(xPosStylet), { nullptr, nullptr, xPosStylet, yPosStylet }, [this]() {
             return zonePosition(operateurPosStylet->currentText(), xPosStylet->value(),
                 yPosStylet->value(), nonPosStylet->isChecked());
         } });
    // A box has a size as well, so only the screen and the shape are null.
    apercu.tests.push_back({ groupeDe(xBoite),
        { nullptr, nullptr, xBoite, yBoite, largeurBoite, hauteurBoite }, [this]() {
            return zoneBoite(xBoite->value(), yBoite->value(), largeurBoite->value(),
                hauteurBoite->value(), nonBoite->isChecked());
        } });
    apercu.boutonsCondition = { boutonAjoutTouche, boutonAjoutStylet, boutonAjoutPosStylet,
        boutonAjoutBoite, boutonGenererEvenement };
    // Given by address so that the follower works on this window's own text and flag instead of
    // copies frozen at start-up.
    apercu.condition = &condition;
    apercu.conditionCommencee = &conditionCommencee;
    // The script being written shows beside both pictures, and draws under the form's part.
    auto *script = new SuiviScript(this);
    // These three hooks must be set before `apercu` is moved into SuiviApercu::installer() below.
    // They capture the pointer alone, so they can be made before the script follower itself is
    // installed.
    apercu.fond = [script](Ecrans &ecrans) { script->peindre(ecrans); };
    apercu.descriptionFond = [script]() { return script->description(); };
    apercu.imagesNonLuesFond = [script]() { return script->imagesNonLues(); };
    script->installer(*SuiviApercu::installer(std::move(apercu)),
        [this]() { return extraitBloc(typeBloc->currentText(), condition); });
}

// Shape and caneva share the upper row, the image takes the full width under them. The layout is
// set on the page before plierLesLignesLongues() runs, because that function finds the forms among
// the page's children.
void Principale::assemblerOngletGraphique(QGroupBox *dessin, QGroupBox *caneva, QGroupBox *image)
{
    auto *rangeeHaute = new QHBoxLayout;
    rangeeHaute->addWidget(dessin);
    rangeeHaute->addWidget(caneva);
    auto *colonne = new QVBoxLayout;
    colonne->addLayout(rangeeHaute);
    colonne->addWidget(image);
    auto *page = new QWidget;
    page->setLayout(colonne);
    // Its two forms side by side are the widest of the tabs: on a laptop's screen they give
    // up room for the script's lines.
    plierLesLignesLongues(page);
    // The split's handle parts them from the screens' column, which keeps its left margin: they
    // take the room of their right one, and a picture chosen beside the image's fields with it.
    QMargins marges = colonne->contentsMargins();
    marges.setRight(0);
    colonne->setContentsMargins(marges);

    // The page has no parent until now: addSubWindow() wraps it in a sub-window that the tab area
    // owns.
    ongletGraphique = zoneOnglets->addSubWindow(page);
    ongletGraphique->setObjectName(QStringLiteral("ongletGraphique"));
    ongletGraphique->setWindowTitle(QStringLiteral("Genrateur graphique"));
    ongletGraphique->activateWindow();
}

// Also creates the button that generates the block, so it must run before connecterBoutons() and
// before the description lists that button.
void Principale::assemblerOngletEvenement(QGroupBox *touches, QGroupBox *stylet)
{
    auto *groupes = new QVBoxLayout;
    groupes->addWidget(touches);
    groupes->addWidget(stylet);
    auto *rangeeHaute = new QHBoxLayout;
    rangeeHaute->addWidget(typeBloc);
    rangeeHaute->addLayout(groupes);

    boutonGenererEvenement = creerBouton(QStringLiteral("Générer"), "boutonGenererEvenement");
    auto *colonne = new QVBoxLayout;
    colonne->addLayout(rangeeHaute);
    colonne->addLayout(creerRangeeADroite(boutonGenererEvenement));
    auto *page = new QWidget;
    page->setLayout(colonne);

    ongletEvenement = zoneOnglets->addSubWindow(page);
    ongletEvenement->setObjectName(QStringLiteral("ongletEvenement"));
    ongletEvenement->setWindowTitle(QStringLiteral("Evenement"));
    resserrerVerticalement(page);
    // Follows the page from top to bottom: for each test its fields, its negation box, then its
    // add button, and the generating button last. It comes after the layouts are set, since
    // setTabOrder() needs both widgets in the same window.
    ordonnerTabulation({ typeBloc, toucheChoisie, etatTouche, nonTouche, boutonAjoutTouche,
        etatStylet, nonStylet, boutonAjoutStylet, operateurPosStylet, xPosStylet, yPosStylet,
        nonPosStylet, boutonAjoutPosStylet, xBoite, yBoite, largeurBoite, hauteurBoite, nonBoite,
        boutonAjoutBoite, boutonGenererEvenement });
}

void Principale::reglerCadre()
{
    zoneOnglets->setViewMode(QMdiArea::TabbedView);
    zoneOnglets->setTabShape(QTabWidget::Triangular);
    // A page taller than a small screen scrolls instead of hiding its last rows.
    zoneOnglets->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    zoneOnglets->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    suivreLeFocus(zoneOnglets);
    // This looks up the spin boxes and combo boxes present at the time of the call, so both pages
    // must already be in the area. A field added later would still take the wheel without focus.
    reserverLaMoletteAuFocus(zoneOnglets);
    // activateWindow() on a sub-window does not pick the current tab: the last one added would be.
    zoneOnglets->setActiveSubWindow(ongletGraphique);
    garderOuvert(ongletGraphique);
    garderOuvert(ongletEvenement);
    // The area was created without a parent; the window takes ownership of it here.
    setCentralWidget(zoneOnglets);
    setWindowTitle(QStringLiteral("Vorlune"));
    // Only records the state: the window is not shown here, and opens maximised when it is.
    setWindowState(Qt::WindowMaximized);
    activateWindow();
}

// These connections are matched by text at run time: a renamed slot still compiles, then its
// button does nothing but log a warning. Every button must exist by now.
void Principale::connecterBoutons()
{
    connect(boutonGenererDessin, SIGNAL(clicked()), this, SLOT(genereDessin()));
    connect(boutonCouleurDessin, SIGNAL(clicked()), this, SLOT(couleurDessin()));
    connect(boutonGenererCaneva, SIGNAL(clicked()), this, SLOT(genereCaneva()));
    connect(boutonCouleurCaneva, SIGNAL(clicked()), this, SLOT(couleurCaneva()));
    connect(boutonChoixImage, SIGNAL(clicked()), this, SLOT(choixImage()));
    connect(boutonGenererImage, SIGNAL(clicked()), this, SLOT(genereImage()));
    connect(boutonAjoutTouche, SIGNAL(clicked()), this, SLOT(ajoutTouche()));
    connect(boutonAjoutStylet, SIGNAL(clicked()), this, SLOT(ajoutStylet()));
    connect(boutonAjoutPosStylet, SIGNAL(clicked()), this, SLOT(ajoutPosStylet()));
    connect(boutonAjoutBoite, SIGNAL(clicked()), this, SLOT(ajoutInBox()));
    connect(boutonGenererEvenement, SIGNAL(clicked()), this, SLOT(genereEvenement()));
}
