#include "app/miseenpage.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLayout>
#include <QList>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <QWidgetItem>

#include <algorithm>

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

// A form's label that keeps the gap to its field as its own room. The form lays a row out beside
// its label while the label and the field's least width fit, not counting the gap between
// them: near that width the field would lose up to the gap. Counted here, it keeps it; the label
// itself is laid out no wider, and a label over its field asks for no more than its text.
class EtiquetteEspacee : public QWidgetItem {
public:
    EtiquetteEspacee(QWidget *etiquette, int ecart_)
        : QWidgetItem(etiquette)
        , ecart(ecart_)
    {
    }

    [[nodiscard]] QSize sizeHint() const override { return elargie(QWidgetItem::sizeHint()); }
    [[nodiscard]] QSize maximumSize() const override { return elargie(QWidgetItem::maximumSize()); }
    void setGeometry(const QRect &rect) override
    {
        const bool inverse = widget()->isRightToLeft();
        QWidgetItem::setGeometry(rect.adjusted(inverse ? ecart : 0, 0, inverse ? 0 : -ecart, 0));
    }

private:
    [[nodiscard]] QSize elargie(QSize taille) const
    {
        if (!isEmpty() && taille.width() < QWIDGETSIZE_MAX)
            taille.rwidth() = std::min(taille.width() + ecart, QWIDGETSIZE_MAX);
        return taille;
    }

    int ecart;
};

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
    for (QFormLayout *formulaire : formulaires) {
        formulaire->setRowWrapPolicy(QFormLayout::WrapLongRows);
        const int ecart = formulaire->horizontalSpacing();
        for (int rangee = 0; rangee < formulaire->rowCount(); ++rangee) {
            QLayoutItem *etiquette = formulaire->itemAt(rangee, QFormLayout::LabelRole);
            if (!etiquette || !etiquette->widget())
                continue;
            QWidget *w = etiquette->widget();
            delete formulaire->takeAt(formulaire->indexOf(w));
            formulaire->setItem(rangee, QFormLayout::LabelRole, new EtiquetteEspacee(w, ecart));
        }
        formulaire->setHorizontalSpacing(0);
    }
}
