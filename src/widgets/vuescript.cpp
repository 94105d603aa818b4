#include "widgets/vuescript.h"

#include <QPaintEvent>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>

namespace {

// Past this many bands, one pass over them all costs less than a pass for each.
constexpr int bandesAuPlus = 8;

} // namespace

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
