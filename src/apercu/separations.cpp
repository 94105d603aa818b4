#include "apercu/separations.h"

#include <QEvent>
#include <QSettings>
#include <QSplitter>
#include <QWidget>

#include <algorithm>

namespace {

// In the program's settings file, as the recent scripts are.
QSettings reglages()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Vorlune"),
        QStringLiteral("Vorlune"));
}

QString cle(const QSplitter *separation)
{
    return QStringLiteral("separations/") + separation->objectName();
}

} // namespace

SeparationsGardees::SeparationsGardees(QObject *parent, std::vector<QSplitter *> separations_,
    std::function<void(std::size_t)> choisie_)
    : QObject(parent)
    , separations(std::move(separations_))
    , choisie(std::move(choisie_))
{
    for (std::size_t i = 0; i < separations.size(); ++i) {
        QSplitter *separation = separations[i];
        // Given back when the splitter is first shown, at the size it opens with: before, it
        // passes through other sizes, which would share the room out again.
        separation->installEventFilter(this);
        connect(separation, &QSplitter::splitterMoved, this, [this, separation, i]() {
            reglages().setValue(cle(separation), separation->saveState());
            choisie(i);
        });
        // From the press on: the split a drag makes is the user's, which the fitting of the
        // column would otherwise take back at its first step.
        for (int poignee = 1; poignee < separation->count(); ++poignee)
            separation->handle(poignee)->installEventFilter(this);
    }
}

void SeparationsGardees::rendre(std::size_t rang)
{
    const QByteArray gardee = reglages().value(cle(separations[rang])).toByteArray();
    if (!gardee.isEmpty() && separations[rang]->restoreState(gardee))
        choisie(rang);
}

bool SeparationsGardees::eventFilter(QObject *cible, QEvent *evenement)
{
    const auto rang = std::find(separations.begin(), separations.end(), cible);
    if (rang != separations.end()) {
        if (evenement->type() == QEvent::Show) {
            cible->removeEventFilter(this);
            rendre(std::size_t(rang - separations.begin()));
        }
    } else if (evenement->type() == QEvent::MouseButtonPress) {
        for (std::size_t i = 0; i < separations.size(); ++i) {
            if (cible->parent() == separations[i])
                choisie(i);
        }
    }
    return QObject::eventFilter(cible, evenement);
}
