/*
 * Shows the condition being built and lets its terms be taken back, with a history standing
 * between the window's own variables and the labels. Changes flow two ways: `rattraper` takes into
 * the history what the window did, and `remettre` writes the history's present state back to the
 * window. Both end in `montrer`, which reads the history alone.
 */
#include "apercu/suivicondition.h"

#include "lua/lecture.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

// Both pointers must be valid here and outlive this object: the history is built from what they
// point to.
SuiviCondition::SuiviCondition(QObject *parent, VueCondition vue_,
    std::vector<QAbstractButton *> boutons, QString *condition_, bool *commencee_,
    std::function<void()> relaye_)
    : QObject(parent)
    , vue(vue_)
    , condition(condition_)
    , commencee(commencee_)
    , relaye(std::move(relaye_))
    , historique(*condition, *commencee)
{
    // A press comes before the slot runs, by mouse, keyboard or click(), and the click after
    // it: between the two lies exactly what the slot did to the condition.
    for (QAbstractButton *bouton : boutons) {
        connect(bouton, &QAbstractButton::pressed, this, [this]() { rattraper(); });
        connect(bouton, &QAbstractButton::clicked, this, [this]() { rattraper(); });
    }
    // Changes made elsewhere enter the history before the click takes anything back.
    for (QPushButton *bouton : { vue.retirer, vue.effacer })
        connect(bouton, &QPushButton::pressed, this, [this]() { rattraper(); });
    connect(vue.retirer, &QPushButton::clicked, this, [this]() {
        if (historique.retirerDernier())
            remettre();
    });
    connect(vue.effacer, &QPushButton::clicked, this, [this]() {
        historique.effacer();
        remettre();
    });
    vue.texte->installEventFilter(this);
}

bool SuiviCondition::eventFilter(QObject *cible, QEvent *evenement)
{
    // Code may change the condition through the slots without a button: it is seen when
    // shown.
    if (cible == vue.texte && evenement->type() == QEvent::Paint)
        rattraper();
    return QObject::eventFilter(cible, evenement);
}

void SuiviCondition::rattraper()
{
    // Showing only on a change matters, as each paint of the label comes here.
    if (historique.rattraper(*condition, *commencee))
        montrer();
}

void SuiviCondition::remettre()
{
    *condition = historique.actuel().condition;
    *commencee = historique.actuel().commencee;
    // The window's variables are already set when `relaye` runs.
    montrer();
}

void SuiviCondition::poser(const QStringList &termes, const QStringList &operateurs)
{
    historique.charger(termes, operateurs);
    remettre();
}

void SuiviCondition::montrer()
{
    const EtatCondition &actuel = historique.actuel();
    vue.texte->setText(
        actuel.condition.isEmpty() ? QStringLiteral("aucun test") : actuel.condition);
    const QString lecture = texteLectureLua(actuel.termes, actuel.operateurs);
    vue.lectureLua->setText(lecture);
    vue.lectureLua->setVisible(!lecture.isEmpty());
    if (relaye)
        relaye();
    vue.retirer->setEnabled(historique.peutRetirer());
    // A condition begun but still empty can be cleared too.
    vue.effacer->setEnabled(!actuel.condition.isEmpty() || actuel.commencee);
}
