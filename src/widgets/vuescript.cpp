#include "widgets/vuescript.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// Past this many bands, one pass over them all costs less than a pass for each.
constexpr int bandesAuPlus = 8;

// Lines kept between where approcherLigne() stops and where the view would show the line.
constexpr int margeApproche = 3;

} // namespace

void approcherLigne(QPlainTextEdit *vue, int ligne)
{
    if (!vue->isVisible())
        return;
    QFont gras = vue->font();
    gras.setBold(true);
    // No line is lower than the lowest of the faces the highlighter uses: never fewer lines show
    // than so many.
    const qreal basse
        = 0.9 * std::min(QFontMetricsF(vue->font()).height(), QFontMetricsF(gras).height());
    if (basse <= 0)
        return;
    const int enVue = int(std::ceil(vue->viewport()->height() / basse));
    QScrollBar *barre = vue->verticalScrollBar();
    const int haut = barre->value();
    // Below: short of the top that shows it on the last line. Above: just under it, which the
    // view then takes as its top.
    if (ligne > haut + enVue + margeApproche)
        barre->setValue(ligne - enVue - margeApproche);
    else if (ligne < haut - margeApproche)
        barre->setValue(ligne + 1);
}

void VueScript::paintEvent(QPaintEvent *evenement)
{
    std::vector<int> enVue;
    const qreal hauteur = viewport()->height();
    for (QTextBlock b = firstVisibleBlock(); b.isValid(); b = b.next()) {
        if (blockBoundingGeometry(b).translated(contentOffset()).top() > hauteur)
            break;
        b.layout()->setCacheEnabled(true);
        enVue.push_back(b.blockNumber());
    }
    // The lines out of sight give their glyphs back; they are laid out again when they show.
    for (const int n : gardees) {
        if (std::binary_search(enVue.begin(), enVue.end(), n))
            continue;
        const QTextBlock b = document()->findBlockByNumber(n);
        if (b.isValid() && b.layout()->cacheEnabled()) {
            b.layout()->setCacheEnabled(false);
            b.layout()->clearLayout();
        }
    }
    gardees = std::move(enVue);

    const QRegion &region = evenement->region();
    if (region.rectCount() <= 1 || region.rectCount() > bandesAuPlus) {
        QPlainTextEdit::paintEvent(evenement);
        return;
    }
    for (const QRect &bande : region) {
        QPaintEvent une(bande);
        QPlainTextEdit::paintEvent(&une);
    }
}
