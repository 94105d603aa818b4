#include "apercu/ajustement.h"

#include "widgets/apercu.h"

#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace {

// The column's own top margin, over the one it had at the start.
int decalage(const QWidget *colonne)
{
    return colonne->layout()->contentsMargins().top()
        - colonne->style()->pixelMetric(QStyle::PM_LayoutTopMargin);
}

} // namespace

AjustementColonnes::AjustementColonnes(QWidget *fenetre_, QMdiArea *zoneOnglets_,
    Colonne graphique_, Colonne evenement_, QWidget *condition_)
    : QObject(fenetre_)
    , fenetre(fenetre_)
    , zoneOnglets(zoneOnglets_)
    , graphique(graphique_)
    , evenement(evenement_)
    , condition(condition_)
{
    for (QObject *objet :
        { static_cast<QObject *>(zoneOnglets->viewport()), static_cast<QObject *>(fenetre),
            static_cast<QObject *>(graphique.colonne), static_cast<QObject *>(evenement.colonne) })
        objet->installEventFilter(this);
    connect(zoneOnglets->verticalScrollBar(), &QScrollBar::valueChanged, this,
        [this]() { garderEnVue(); });
}

void AjustementColonnes::suivre(QWidget *w)
{
    w->installEventFilter(this);
}

bool AjustementColonnes::eventFilter(QObject *cible, QEvent *evenement_)
{
    // The window's own Show comes once its children are shown and laid out: the columns are
    // fitted then, once, rather than at each size they pass through on the way.
    if (cible == fenetre) {
        if (evenement_->type() == QEvent::Show) {
            fenetreMontree = true;
            ajuster();
            garderEnVue();
        }
    }
    // A widget resized while hidden is fitted when it is shown: the Show event follows.
    else if (fenetreMontree
        && (evenement_->type() == QEvent::Show
            || (evenement_->type() == QEvent::Resize
                && static_cast<QWidget *>(cible)->isVisible()))) {
        ajuster();
        garderEnVue();
    }
    return QObject::eventFilter(cible, evenement_);
}

void AjustementColonnes::garderEnVue()
{
    QWidget *vue = zoneOnglets->viewport();
    for (QWidget *colonne : { graphique.colonne, evenement.colonne }) {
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

void AjustementColonnes::ajuster()
{
    // Before the window is shown its sizes are not yet the ones it opens with: the showing
    // of the columns does it then.
    if (!fenetre->isVisible())
        return;
    const int vue = zoneOnglets->viewport()->height();
    // Showing the window resizes and shows the columns several times over at the same sizes:
    // the texts are measured again only when a size or what the columns hold changed.
    Mesure mesure { { vue, graphique.colonne->width(), evenement.colonne->width(),
                        condition->width(), graphique.apercu->width(), evenement.apercu->width() },
        {} };
    for (const QWidget *colonne : { graphique.colonne, evenement.colonne }) {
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
    const int surplus = std::max(0,
        condition->heightForWidth(condition->width()) - 2 * condition->fontMetrics().lineSpacing());
    const struct {
        const Colonne &c;
        int surplus;
    } colonnes[] = { { graphique, 0 }, { evenement, surplus } };
    for (const auto &[c, s] : colonnes) {
        // The room is the viewport's, where the column stays while the page scrolls; the
        // texts take the lines their width gives them.
        const int autres = c.colonne->layout()->totalHeightForWidth(c.colonne->width())
            - c.apercu->heightForWidth(c.apercu->width()) - decalage(c.colonne) - s;
        c.apercu->limiterHauteur(std::max(0, vue - autres));
    }
}
