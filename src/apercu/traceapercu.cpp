#include "apercu/traceapercu.h"

#include "dessin/pointage.h"
#include "widgets/apercu.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSpinBox>

#include <cmath>

namespace {

// The picture's scale counts the screen's own pixels: the mouse and the screens' places are
// taken there too.
QPointF enPixelsEcran(const Apercu &apercu, const QPointF &position)
{
    return position * apercu.devicePixelRatioF();
}

QRect enPixelsEcran(const Apercu &apercu, const QRect &zone)
{
    const qreal ratio = apercu.devicePixelRatioF();
    return { QPoint(int(std::lround(zone.x() * ratio)), int(std::lround(zone.y() * ratio))),
        QSize(int(std::lround(zone.width() * ratio)), int(std::lround(zone.height() * ratio))) };
}

std::optional<PixelConsole> pixelDe(const Apercu &apercu, const QPointF &position)
{
    return pixelSous(enPixelsEcran(apercu, position), enPixelsEcran(apercu, apercu.zoneHaut()),
        enPixelsEcran(apercu, apercu.zoneBas()), apercu.echelle());
}

// The value typed into the spin box's own editor, so that Ctrl+Z takes it back as it would
// take back typing.
void taper(QSpinBox *champ, int valeur)
{
    auto *editeur = champ->findChild<QLineEdit *>();
    if (!editeur) {
        champ->setValue(valeur);
        return;
    }
    editeur->selectAll();
    editeur->insert(champ->prefix() + QString::number(valeur) + champ->suffix());
}

// Escape during a drag, whatever holds the keyboard focus, is the drag's.
class FiltreEchap : public QObject {
public:
    FiltreEchap(QObject *parent, std::function<void()> echap_)
        : QObject(parent)
        , echap(std::move(echap_))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *evenement) override
    {
        const auto type = evenement->type();
        if ((type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
            || static_cast<QKeyEvent *>(evenement)->key() != Qt::Key_Escape)
            return false;
        evenement->accept();
        if (type == QEvent::KeyPress)
            echap();
        return true;
    }

private:
    std::function<void()> echap;
};

} // namespace

TraceApercu::TraceApercu(Apercu &apercu_, ChoixGeste choix_, const char *nomLigne)
    : QObject(&apercu_)
    , apercu(apercu_)
    , choix(std::move(choix_))
{
    ligne = new QLabel;
    ligne->setObjectName(QLatin1String(nomLigne));
    ligne->setTextFormat(Qt::PlainText);
    // Empty off the screens, yet as tall as a line so that the column does not move.
    ligne->setMinimumHeight(ligne->fontMetrics().height());
    if (auto *colonne = qobject_cast<QBoxLayout *>(apercu.parentWidget()->layout()))
        colonne->insertWidget(colonne->indexOf(&apercu) + 1, ligne);
    apercu.setMouseTracking(true);
    apercu.installEventFilter(this);
    echap = new FiltreEchap(this, [this]() {
        if (trace)
            annuler();
    });
}

bool TraceApercu::eventFilter(QObject *cible, QEvent *evenement)
{
    switch (evenement->type()) {
    case QEvent::MouseMove: {
        const auto *souris = static_cast<QMouseEvent *>(evenement);
        survoler(souris->position());
        if (trace)
            glisser(souris->position());
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto *souris = static_cast<QMouseEvent *>(evenement);
        if (souris->button() != Qt::LeftButton
            || (trace && evenement->type() == QEvent::MouseButtonDblClick))
            return true;
        // A drag whose release went elsewhere (another window took the mouse) ends here.
        if (trace)
            relacher();
        appuyer(*souris);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (trace && static_cast<QMouseEvent *>(evenement)->button() == Qt::LeftButton) {
            glisser(static_cast<QMouseEvent *>(evenement)->position());
            relacher();
        }
        return true;
    case QEvent::Leave:
        if (!trace)
            survoler(QPointF(-1, -1));
        break;
    default:
        break;
    }
    return QObject::eventFilter(cible, evenement);
}

void TraceApercu::survoler(const QPointF &position)
{
    const auto pixel = pixelDe(apercu, position);
    ligne->setText(texteCoordonnees(pixel));
    if (pixel || trace)
        apercu.setCursor(Qt::CrossCursor);
    else
        apercu.unsetCursor();
}

void TraceApercu::appuyer(const QMouseEvent &evenement)
{
    const auto pixel = pixelDe(apercu, evenement.position());
    if (!pixel)
        return;
    std::optional<Geste> geste = choix(pixel->ecran);
    if (!geste)
        return;
    Trace t;
    t.geste = std::move(*geste);
    t.ecran = pixel->ecran;
    t.depart = { pixel->x, pixel->y };
    t.ecranAvant = t.geste.ecran ? t.geste.ecran->currentIndex() : 0;
    for (const QSpinBox *champ : t.geste.champs)
        t.avant.push_back(champ->value());
    trace = std::move(t);
    qApp->installEventFilter(echap);
    glisser(evenement.position());
}

void TraceApercu::glisser(const QPointF &position)
{
    const QRect zone = trace->ecran == 0 ? apercu.zoneHaut() : apercu.zoneBas();
    const QPoint courant = pixelLibre(
        enPixelsEcran(apercu, position), enPixelsEcran(apercu, zone), apercu.echelle());
    regler(trace->geste.valeurs(trace->depart, courant), trace->ecran);
}

void TraceApercu::regler(const std::vector<int> &valeurs, int ecran)
{
    if (trace->geste.ecran)
        trace->geste.ecran->setCurrentIndex(ecran);
    for (std::size_t i = 0; i < valeurs.size() && i < trace->geste.champs.size(); ++i)
        trace->geste.champs[i]->setValue(valeurs[i]);
}

void TraceApercu::relacher()
{
    // Typed again from the values before the press, one step to take back in each field.
    for (std::size_t i = 0; i < trace->geste.champs.size(); ++i) {
        QSpinBox *champ = trace->geste.champs[i];
        const int apres = champ->value();
        if (apres == trace->avant[i])
            continue;
        champ->setValue(trace->avant[i]);
        taper(champ, apres);
    }
    terminer();
}

void TraceApercu::annuler()
{
    regler(trace->avant, trace->ecranAvant);
    terminer();
}

void TraceApercu::terminer()
{
    qApp->removeEventFilter(echap);
    trace.reset();
}
