#include "widgets/vuescript.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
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

std::pair<int, int> VueScript::lignesEnVue()
{
    const QTextBlock premier = firstVisibleBlock();
    const QPointF decalage = contentOffset();
    Vue maintenant { premier.blockNumber(), decalage.y(), viewport()->size(),
        document()->revision(), document()->blockCount(),
        document()->documentLayout()->documentSize(), -1, {} };
    if (maintenant.commeA(vue))
        return { vue.premiere, vue.derniere };
    const qreal hauteur = viewport()->height();
    for (QTextBlock b = premier; b.isValid(); b = b.next()) {
        const QRectF r = blockBoundingGeometry(b).translated(decalage);
        // Past the viewport's last row of pixels.
        if (r.top() > hauteur - 1)
            break;
        b.layout()->setCacheEnabled(true);
        maintenant.derniere = b.blockNumber();
        maintenant.hauts.push_back(r.top());
        maintenant.hauts.push_back(r.bottom());
    }
    // The lines out of sight give their glyphs back; they are laid out again when they show.
    for (int n = std::max(vue.premiere, 0); n <= vue.derniere; ++n) {
        if (n >= maintenant.premiere && n <= maintenant.derniere)
            continue;
        const QTextBlock b = document()->findBlockByNumber(n);
        if (b.isValid() && b.layout()->cacheEnabled()) {
            b.layout()->setCacheEnabled(false);
            b.layout()->clearLayout();
        }
    }
    vue = std::move(maintenant);
    return { vue.premiere, vue.derniere };
}

QRect VueScript::rectLignes(int premiere, int derniere) const
{
    qreal haut = 0;
    qreal bas = 0;
    if (premiere >= vue.premiere && derniere <= vue.derniere) {
        haut = vue.hauts[std::size_t(2 * (premiere - vue.premiere))];
        bas = vue.hauts[std::size_t(2 * (derniere - vue.premiere) + 1)];
    } else {
        const qreal y = contentOffset().y();
        haut = blockBoundingGeometry(document()->findBlockByNumber(premiere)).top() + y;
        bas = blockBoundingGeometry(document()->findBlockByNumber(derniere)).bottom() + y;
    }
    const int debut = int(std::floor(haut));
    return { 0, debut, viewport()->width(), int(std::ceil(bas)) - debut };
}

void VueScript::marquerBandes(const std::vector<Bande> &nouvelles)
{
    const std::vector<Bande> avant = bandes();
    marquees.clear();
    for (const Bande &b : nouvelles) {
        const QTextBlock debut = document()->findBlockByNumber(b.premiere);
        const QTextBlock fin = document()->findBlockByNumber(b.derniere);
        if (debut.isValid() && fin.isValid())
            marquees.push_back({ QTextCursor(debut), QTextCursor(fin), b.joue });
    }
    // Only the lines in sight whose mark changed are painted again.
    const auto [haut, bas] = lignesEnVue();
    if (bas < haut)
        return;
    const auto etats = [haut = haut, bas = bas](const std::vector<Bande> &liste) {
        std::vector<char> e(std::size_t(bas - haut + 1), 0);
        for (const Bande &b : liste) {
            for (int l = std::max(b.premiere, haut); l <= std::min(b.derniere, bas); ++l)
                e[std::size_t(l - haut)] = b.joue ? 1 : 2;
        }
        return e;
    };
    const std::vector<char> ancien = etats(avant);
    const std::vector<char> nouveau = etats(bandes());
    for (std::size_t i = 0; i < ancien.size();) {
        if (ancien[i] == nouveau[i]) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j + 1 < ancien.size() && ancien[j + 1] != nouveau[j + 1])
            ++j;
        viewport()->update(rectLignes(haut + int(i), haut + int(j)));
        i = j + 1;
    }
}

std::vector<VueScript::Bande> VueScript::bandes() const
{
    std::vector<Bande> liste;
    liste.reserve(marquees.size());
    for (const Marquee &m : marquees)
        liste.push_back({ m.debut.blockNumber(), m.fin.blockNumber(), m.joue });
    return liste;
}

void VueScript::peindreBandes(QPainter &peintre, const QRegion &region, bool joue) const
{
    const QPalette &p = palette();
    QColor couleur(40, 170, 40, 70);
    if (!joue) {
        // Over the text, as much of the background as turns the text's colour into that of
        // disabled text.
        const qreal texte = p.color(QPalette::Text).lightnessF();
        const qreal fond = p.color(QPalette::Base).lightnessF();
        const qreal eteint = p.color(QPalette::Disabled, QPalette::Text).lightnessF();
        const qreal part = std::abs(fond - texte) < 1e-6 ? 0.5 : (eteint - texte) / (fond - texte);
        couleur = p.color(QPalette::Base);
        couleur.setAlphaF(float(std::clamp(part, 0.3, 0.8)));
    }
    const QRect zone = region.boundingRect();
    for (const Marquee &m : marquees) {
        if (m.joue != joue)
            continue;
        const int premiere = std::max(m.debut.blockNumber(), vue.premiere);
        const int derniere = std::min(m.fin.blockNumber(), vue.derniere);
        if (premiere > derniere)
            continue;
        const QRect r = rectLignes(premiere, derniere);
        if (r.intersects(zone))
            peintre.fillRect(r, couleur);
    }
}

void VueScript::paintEvent(QPaintEvent *evenement)
{
    (void)lignesEnVue();
    const QRegion &region = evenement->region();
    if (!marquees.empty()) {
        QPainter peintre(viewport());
        peindreBandes(peintre, region, true);
    }
    if (region.rectCount() <= 1 || region.rectCount() > bandesAuPlus)
        QPlainTextEdit::paintEvent(evenement);
    else {
        for (const QRect &bande : region) {
            QPaintEvent une(bande);
            QPlainTextEdit::paintEvent(&une);
        }
    }
    if (!marquees.empty()) {
        QPainter peintre(viewport());
        peindreBandes(peintre, region, false);
    }
}
