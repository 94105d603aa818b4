#include "apercu/ajustement.h"

#include "widgets/apercu.h"
#include "widgets/panneauscript.h"

#include <QEvent>
#include <QLayout>
#include <QMdiArea>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace {

// The column's own top margin, over the one it had at the start.
int decalage(const QWidget *colonne)
{
    return colonne->layout()->contentsMargins().top()
        - colonne->style()->pixelMetric(QStyle::PM_LayoutTopMargin);
}

// Past it no screen of today has the room.
constexpr int echelleMaximale = 16;

// Characters of code a line the script's view shows: the longest line a form writes at the top
// level with the values of everyday use, such as
// `screen.drawFillRect(SCREEN_DOWN, 10, 20, 60, 50, Color.new(31, 0, 0))`. A tab whose forms
// write longer ones at the top level keeps the room of the longest where the screens have theirs.
constexpr int colonnesScript = 69;
// What it keeps where the window has not the room for that beside the screens and the forms.
constexpr int colonnesReduites = 40;

// The height `textes` take in `ligne`'s font, one under the other, at `largeur`.
int hauteurTextes(const QWidget *ligne, const QStringList &textes, int largeur)
{
    int hauteur = 0;
    for (const QString &texte : textes) {
        if (hauteur > 0 && ligne->layout())
            hauteur += ligne->layout()->spacing();
        hauteur += ligne->fontMetrics()
                       .boundingRect(
                           QRect(0, 0, largeur, 1 << 20), Qt::AlignLeft | Qt::TextWordWrap, texte)
                       .height();
    }
    return hauteur;
}

} // namespace

AjustementColonnes::AjustementColonnes(
    QWidget *fenetre_, QMdiArea *zoneOnglets_, std::vector<Onglet> onglets_)
    : QObject(fenetre_)
    , fenetre(fenetre_)
    , zoneOnglets(zoneOnglets_)
    , onglets(std::move(onglets_))
{
    zoneOnglets->viewport()->installEventFilter(this);
    fenetre->installEventFilter(this);
    // The split too: what its width gains or loses goes to the script, whose room is shared out
    // again.
    for (const Onglet &o : onglets) {
        o.colonne->installEventFilter(this);
        o.separation->installEventFilter(this);
    }
    connect(zoneOnglets->verticalScrollBar(), &QScrollBar::valueChanged, this,
        [this]() { garderEnVue(); });
    connect(zoneOnglets->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
        [this]() { garderEnLargeur(); });
}

void AjustementColonnes::placerPanneau(std::size_t rang, PanneauScript *panneau)
{
    Onglet &o = onglets.at(rang);
    o.panneau = panneau;
    o.separation->addWidget(panneau);
    o.separation->setStretchFactor(2, 1);
}

void AjustementColonnes::reserver(std::size_t rang, LigneReservee ligne)
{
    hauteurs.clear();
    onglets.at(rang).lignes.push_back(std::move(ligne));
}

void AjustementColonnes::choisie(std::size_t rang)
{
    onglets.at(rang).choisie = true;
    ajuster();
}

bool AjustementColonnes::eventFilter(QObject *cible, QEvent *evenement)
{
    // The window's own Show comes once its children are shown and laid out: the columns are
    // fitted then, once, rather than at each size they pass through on the way.
    if (cible == fenetre) {
        if (evenement->type() == QEvent::Show) {
            fenetreMontree = true;
            enLargeurAFaire = true;
            ajuster();
            garderEnVue();
            garderEnLargeur();
        }
    }
    // A widget resized while hidden is fitted when it is shown: the Show event follows.
    else if (fenetreMontree
        && (evenement->type() == QEvent::Show
            || (evenement->type() == QEvent::Resize
                && static_cast<QWidget *>(cible)->isVisible()))) {
        // A tab opens with its screens whole at the width it is shown at, not at one the
        // window only passed through on its way there, such as its size before maximising.
        const bool elargie = cible == zoneOnglets->viewport() && evenement->type() == QEvent::Resize
            && static_cast<QResizeEvent *>(evenement)->oldSize().width()
                != static_cast<QResizeEvent *>(evenement)->size().width();
        if (evenement->type() == QEvent::Show || elargie)
            enLargeurAFaire = true;
        ajuster();
        garderEnVue();
        garderEnLargeur();
    }
    return QObject::eventFilter(cible, evenement);
}

void AjustementColonnes::garderEnVue()
{
    QWidget *vue = zoneOnglets->viewport();
    for (const Onglet &o : onglets) {
        QWidget *colonne = o.colonne;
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

void AjustementColonnes::garderEnLargeur()
{
    // Where the forms and the screens together are a little wider than the window, the tab
    // opens with the screens whole and the forms giving up the part of theirs nearest to them;
    // from there on the sideways scrolling is the user's.
    if (!enLargeurAFaire)
        return;
    const QWidget *vue = zoneOnglets->viewport();
    QScrollBar *barre = zoneOnglets->horizontalScrollBar();
    for (const Onglet &o : onglets) {
        if (!o.colonne->isVisible())
            continue;
        const int gauche = o.colonne->mapTo(vue, QPoint(0, 0)).x();
        const int depasse = gauche + o.colonne->width() - vue->width();
        // A window narrower than the forms opens on them, at their start.
        if (depasse <= 0 || vue->width() < o.separation->widget(0)->width()) {
            enLargeurAFaire = false;
            continue;
        }
        // The range may not hold it yet: the rest comes when it grows.
        const int voulu = barre->value() + std::min(depasse, gauche);
        barre->setValue(std::min(voulu, barre->maximum()));
        if (voulu <= barre->maximum())
            enLargeurAFaire = false;
    }
}

void AjustementColonnes::ajuster()
{
    // Before the window is shown its sizes are not yet the ones it opens with: the showing
    // of the columns does it then. Sharing the tab out resizes the column, which asks again.
    if (!fenetre->isVisible() || enCours)
        return;
    enCours = true;
    for (Onglet &o : onglets) {
        // The tab behind is fitted when it comes forward.
        if (o.colonne->isVisible())
            ajusterOnglet(o);
    }
    enCours = false;
}

int AjustementColonnes::largeurColonne(const Onglet &o, int echelle) const
{
    const QMargins marges = o.colonne->layout()->contentsMargins();
    return std::max(o.apercu->tailleA(echelle).width() + marges.left() + marges.right(),
        o.colonne->layout()->minimumSize().width());
}

int AjustementColonnes::hauteurReservee(const LigneReservee &l, int largeur) const
{
    auto &[police, hauteur] = hauteurs[{ l.ligne, largeur }];
    if (hauteur > 0 && police == l.ligne->font())
        return hauteur;
    police = l.ligne->font();
    hauteur = 0;
    for (const QStringList &textes : l.textes)
        hauteur = std::max(hauteur, hauteurTextes(l.ligne, textes, largeur));
    return hauteur;
}

int AjustementColonnes::hauteurColonne(const Onglet &o, int echelle) const
{
    const int largeur = largeurColonne(o, echelle);
    const QMargins marges = o.colonne->layout()->contentsMargins();
    for (const LigneReservee &l : o.lignes) {
        const int hauteur = hauteurReservee(l, largeur - marges.left() - marges.right());
        if (l.ligne->minimumHeight() != hauteur)
            l.ligne->setMinimumHeight(hauteur);
        if (l.bornee && l.ligne->maximumHeight() != hauteur)
            l.ligne->setMaximumHeight(hauteur);
    }
    o.apercu->limiterHauteur(o.apercu->tailleA(echelle).height());
    o.colonne->layout()->invalidate();
    // The column's height as laid out at its top, however far it slid down with its page.
    return std::max(o.colonne->layout()->totalMinimumSize().height(),
               o.colonne->layout()->totalHeightForWidth(largeur))
        - decalage(o.colonne);
}

void AjustementColonnes::ajusterOnglet(Onglet &o)
{
    const QWidget *vue = zoneOnglets->viewport();
    const int hauteur = vue->height();
    const int poignees = o.separation->handleWidth() * (o.separation->count() - 1);
    const int page = std::max(o.page->sizeHint().width(), o.page->minimumSizeHint().width());
    const int scriptCourant = o.panneau ? o.panneau->largeurPour(colonnesScript) : 0;
    const int scriptReduit = o.panneau ? o.panneau->largeurPour(colonnesReduites) : 0;
    // The room of the tab's longest line, where it is wider than the everyday columns.
    const int scriptLong = o.panneau && !o.ligneScript.isEmpty()
        ? std::max(scriptCourant, o.panneau->largeurPour(o.ligneScript))
        : scriptCourant;
    // The room the split gives, or the whole width of the tab where the user chose none.
    const int largeur
        = o.choisie ? o.colonne->width() + page + scriptLong + poignees : vue->width();
    // The largest scale at which the screens, whole with every line they keep room for, stand
    // beside a script of `pourScript`, or 0.
    const auto echellePour = [&](int pourScript) {
        int e = 0;
        while (e < echelleMaximale
            && page + largeurColonne(o, e + 1) + pourScript + poignees <= largeur
            && hauteurColonne(o, e + 1) <= hauteur)
            ++e;
        return e;
    };
    // The script's lines whole where there is room for them; else the screens as large as a
    // narrower script leaves them, and where nothing fits, at scale 1 with the tab scrolling.
    int e = echellePour(scriptLong);
    if (e == 0 && !o.choisie)
        e = echellePour(scriptReduit);
    // Where the screens fit at no scale, the tab scrolls whatever the script's width: the forms
    // keep their room for the everyday lines only, and with it the room of a picture chosen
    // beside their fields.
    const int script = e > 0 ? scriptLong : scriptCourant;
    e = std::max(e, 1);
    // Left at the scale found, with the room its lines keep there.
    static_cast<void>(hauteurColonne(o, e));
    if (o.choisie || !o.panneau)
        return;
    const int colonne = largeurColonne(o, e);
    // Where the script has less than its room, the forms give up what they can spare (their
    // long rows fold) to give it all of it. Where even that is not enough, they keep the width
    // they ask for and the tab scrolls: folded, a picture chosen in them would take back the
    // room and move the screens.
    const int pageLibre = vue->width() - colonne - script - poignees;
    const bool pageCedee = pageLibre >= o.page->minimumSizeHint().width();
    int pagePrise = pageCedee ? std::min(page, pageLibre) : page;
    // Where a logical pixel is a fraction of the screen's, the forms give up to a few pixels
    // more so that the screens start on a whole one: crisp as laid out, whatever the forms'
    // width in the font.
    const qreal ratio = o.apercu->devicePixelRatioF();
    const int xApercu = o.separation->mapTo(o.apercu->window(), QPoint(0, 0)).x()
        + o.separation->handleWidth() + o.apercu->mapTo(o.colonne, QPoint(0, 0)).x();
    for (int essai = 0; essai < 8; ++essai) {
        const qreal x = (xApercu + pagePrise) * ratio;
        if (std::abs(x - std::round(x)) < 1e-6)
            break;
        ++pagePrise;
    }
    const int reste = std::max(scriptReduit, vue->width() - pagePrise - colonne - poignees);
    // In a tab that scrolls, the split would take what the script's buttons need, once they
    // show, from the forms, cutting them.
    o.page->setMinimumWidth(pageCedee ? 0 : pagePrise);
    o.panneau->setMinimumWidth(pageCedee ? 0 : reste);
    const QList<int> tailles { pagePrise, colonne, reste };
    if (o.separation->sizes() != tailles)
        o.separation->setSizes(tailles);
    // The area sizes a maximised tab to its least size only when the area itself is resized:
    // a tab wider than the area grows here to what its parts now take, or the split would
    // squeeze them.
    QWidget *sousFenetre = o.separation->parentWidget();
    if (!pageCedee && sousFenetre->isMaximized()) {
        const QSize voulue
            = sousFenetre->size().expandedTo(QSize(pagePrise + colonne + reste + poignees, 0)
                                                 .expandedTo(sousFenetre->minimumSizeHint()));
        if (sousFenetre->size() != voulue)
            sousFenetre->resize(voulue);
    }
}
