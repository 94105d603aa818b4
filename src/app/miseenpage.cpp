#include "app/miseenpage.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLayout>
#include <QList>
#include <QWidget>

namespace {

// Between rows, and between a frame and its first and last rows, in pixels.
constexpr int espacement = 3;
constexpr int marge = 4;

void resserrer(QLayout *disposition)
{
    if (auto *boite = qobject_cast<QBoxLayout *>(disposition)) {
        if (boite->direction() == QBoxLayout::TopToBottom
            || boite->direction() == QBoxLayout::BottomToTop)
            boite->setSpacing(espacement);
    } else if (auto *formulaire = qobject_cast<QFormLayout *>(disposition)) {
        formulaire->setVerticalSpacing(espacement);
    }
    // Only the layout that a widget holds has margins of its own; nested ones have none.
    if (disposition->parentWidget() && disposition->parentWidget()->layout() == disposition) {
        QMargins marges = disposition->contentsMargins();
        marges.setTop(marge);
        marges.setBottom(marge);
        disposition->setContentsMargins(marges);
    }
}

} // namespace

void resserrerVerticalement(QWidget *page)
{
    // The page's own layout is one of its children too.
    const QList<QLayout *> dispositions = page->findChildren<QLayout *>();
    for (QLayout *disposition : dispositions)
        resserrer(disposition);
}

void plierLesLignesLongues(QWidget *page)
{
    const QList<QFormLayout *> formulaires = page->findChildren<QFormLayout *>();
    for (QFormLayout *formulaire : formulaires)
        formulaire->setRowWrapPolicy(QFormLayout::WrapLongRows);
}
