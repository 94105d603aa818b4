#include "widgets/vuescript.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// Past this many bands, one pass over them all costs less than a pass for each.
constexpr int bandesAuPlus = 8;

// Lines kept between where approcherLigne() stops and where the view would show the line.
constexpr int margeApproche = 3;

// Qt's plain layout takes a change for one of every line from where it starts to as many
// characters after as it removed and added together: a change inside a line, or the colours the
// highlighter gives a line again, reach the lines after it, and every line in sight is painted
// again. While the lines stay as many, a change is taken for one of the text it leaves.
class MiseEnPageLignes : public QPlainTextDocumentLayout {
public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

protected:
    void documentChanged(int depuis, int retires, int ajoutes) override
    {
        const int blocs = document()->blockCount();
        if (blocs == blocsAvant)
            QPlainTextDocumentLayout::documentChanged(depuis, 0, std::max(ajoutes, 1));
        else
            QPlainTextDocumentLayout::documentChanged(depuis, retires, ajoutes);
        blocsAvant = blocs;
    }

private:
    // The lines at the last change, which Qt's layout counts too.
    int blocsAvant = -1;
};

} // namespace

VueScript::VueScript()
{
    auto *texte = new QTextDocument(this);
    texte->setDocumentLayout(new MiseEnPageLignes(texte));
    setDocument(texte);
}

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
