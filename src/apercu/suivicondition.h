#pragma once

#include "apercu/historiquecondition.h"

#include <QObject>

#include <functional>
#include <vector>

class QAbstractButton;
class QEvent;
class QLabel;
class QPushButton;

// The widgets under the touch screen that show the condition and take terms back.
struct VueCondition {
    QLabel *texte = nullptr;
    QLabel *lectureLua = nullptr;
    QPushButton *retirer = nullptr;
    QPushButton *effacer = nullptr;
};

// Keeps the condition built so far under the touch screen in step with the window's, and
// takes its terms back with the two buttons there.
class SuiviCondition : public QObject {
public:
    // `boutons` add to the window's condition or read it; `condition` and `commencee` are the
    // window's own, which taking a term back sets. `relaye` is told when the texts changed.
    SuiviCondition(QObject *parent, VueCondition vue, std::vector<QAbstractButton *> boutons,
        QString *condition, bool *commencee, std::function<void()> relaye);

    void montrer();
    // Makes the window's condition the one of these terms and operators, a step a term.
    void poser(const QStringList &termes, const QStringList &operateurs);

protected:
    bool eventFilter(QObject *cible, QEvent *evenement) override;

private:
    void rattraper();
    void remettre();

    VueCondition vue;
    QString *condition;
    bool *commencee;
    std::function<void()> relaye;
    HistoriqueCondition historique;
};
