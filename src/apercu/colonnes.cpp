#include "apercu/colonnes.h"

#include "widgets/apercu.h"
#include "widgets/textereplie.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The splitter's handle parts the column from the script: the screens take the room of its
// right margin, a scale up on a laptop's screen. The left one stays, where the pointer leaving
// the screens finds the column rather than the handle.
void sansMargeADroite(QWidget *colonne)
{
    QMargins marges = colonne->layout()->contentsMargins();
    marges.setRight(0);
    colonne->layout()->setContentsMargins(marges);
}

} // namespace

void garderLaPlace(QWidget *w)
{
    QSizePolicy politique = w->sizePolicy();
    politique.setRetainSizeWhenHidden(true);
    w->setSizePolicy(politique);
}

ColonneGraphique creerColonneGraphique()
{
    ColonneGraphique c;
    c.legende = new TexteReplie(QStringLiteral("legendeApercu"));
    c.apercu = new Apercu(Apercu::Disposition::DeuxEcrans);
    c.depassement = new TexteReplie(QStringLiteral("depassementImage"));
    c.fichierImage = new TexteReplie(QStringLiteral("fichierImage"));
    c.couleurNoire = new TexteReplie(QStringLiteral("couleurNoire"));
    c.imagesNonLues = new TexteReplie(QStringLiteral("imagesNonLues"));
    c.rangees = new QVBoxLayout;
    c.rangees->addWidget(c.legende);
    c.rangees->addWidget(c.apercu);
    c.rangees->addWidget(c.fichierImage);
    c.rangees->addWidget(c.depassement);
    c.rangees->addWidget(c.couleurNoire);
    c.rangees->addWidget(c.imagesNonLues);
    c.rangees->addStretch();
    // Each line under the picture shows only while it has something to say, in room kept for
    // it: nothing else moves when it comes or goes.
    for (QLabel *ligne : { c.fichierImage, c.depassement, c.couleurNoire, c.imagesNonLues }) {
        garderLaPlace(ligne);
        ligne->hide();
    }
    c.colonne = new QWidget;
    c.colonne->setObjectName(QStringLiteral("colonneGraphique"));
    c.colonne->setLayout(c.rangees);
    sansMargeADroite(c.colonne);
    return c;
}

ColonneEvenement creerColonneEvenement()
{
    ColonneEvenement c;
    c.legende = new TexteReplie(QStringLiteral("legendeZone"));
    c.apercu = new Apercu(Apercu::Disposition::EcranBas);
    auto *titreCondition = new TexteReplie(QStringLiteral("titreCondition"));
    titreCondition->setText(QStringLiteral("Condition en cours :"));
    c.condition.texte = new TexteReplie(QStringLiteral("texteCondition"));
    c.condition.lectureLua = new TexteReplie(QStringLiteral("lectureLua"));
    c.condition.lectureLua->hide();
    c.zoneCondition = new QWidget;
    c.zoneCondition->setObjectName(QStringLiteral("zoneCondition"));
    auto *textesCondition = new QVBoxLayout;
    textesCondition->setContentsMargins(0, 0, 0, 0);
    textesCondition->addWidget(c.condition.texte);
    textesCondition->addWidget(c.condition.lectureLua);
    textesCondition->addStretch();
    c.zoneCondition->setLayout(textesCondition);
    c.defilementCondition = new QScrollArea;
    c.defilementCondition->setObjectName(QStringLiteral("defilementCondition"));
    c.defilementCondition->setWidgetResizable(true);
    c.defilementCondition->setFrameShape(QFrame::NoFrame);
    c.defilementCondition->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    c.defilementCondition->setFocusPolicy(Qt::NoFocus);
    c.defilementCondition->setWidget(c.zoneCondition);
    // Room for a condition of two lines and Lua's reading of it; a longer one scrolls in the
    // room left under the buttons rather than take it from the touch screen.
    c.defilementCondition->setMinimumHeight(4 * c.condition.texte->fontMetrics().lineSpacing());
    c.condition.retirer = new QPushButton(QStringLiteral("Retirer le dernier test"));
    c.condition.retirer->setObjectName(QStringLiteral("boutonRetirerTest"));
    c.condition.effacer = new QPushButton(QStringLiteral("Effacer la condition"));
    c.condition.effacer->setObjectName(QStringLiteral("boutonEffacerCondition"));
    auto *boutons = new QHBoxLayout;
    boutons->addWidget(c.condition.retirer);
    boutons->addWidget(c.condition.effacer);
    boutons->addStretch();
    auto *colonne = new QVBoxLayout;
    colonne->addWidget(c.legende);
    colonne->addWidget(c.apercu);
    // The buttons above the condition: taking a term back leaves them where they were.
    colonne->addLayout(boutons);
    colonne->addWidget(titreCondition);
    colonne->addWidget(c.defilementCondition, 1);
    c.colonne = new QWidget;
    c.colonne->setObjectName(QStringLiteral("colonneEvenement"));
    c.colonne->setLayout(colonne);
    sansMargeADroite(c.colonne);
    return c;
}
