/*
 * Turns mouse events on the picture into values of a form's fields. A press asks choix for a
 * gesture and stores it in trace with the fields' present values; moves recompute the values from
 * the start and current pixels; release or Escape ends the drag through terminer. While trace is
 * empty, moves just update the coordinate line and the cursor. glisser, relacher and annuler
 * dereference trace, so it must be set before they run.
 */
#include "apercu/traceapercu.h"

#include "apercu/pointeur.h"
#include "widgets/apercu.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSpinBox>

namespace {

// The value typed into the spin box's own editor, so that Ctrl+Z takes it back as it would
// take back typing.
void taper(QSpinBox *champ, int valeur)
{
    auto *editeur = champ->findChild<QLineEdit *>();
    if (!editeur) {
        champ->setValue(valeur);
        return;
    }
    // Replacing the selected text in one insert keeps the editor's undo history, which setText
    // would clear. The prefix and suffix belong to that text: 50 with the suffix px goes in as
    // 50px.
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
        // Accepting ShortcutOverride keeps Escape from firing a shortcut, so that it comes back as
        // a KeyPress; the callback runs on that one alone.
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
    // On two lines where the column is narrow, rather than widen it as the mouse moves; empty
    // off the screens, yet as tall as a line so that the column does not move.
    ligne->setWordWrap(true);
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
        survoler(pixelDuPointeur(apercu, *souris));
        if (trace)
            glisser(pixelDuPointeur(apercu, *souris));
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto *souris = static_cast<QMouseEvent *>(evenement);
        // Qt sends the second press of a quick pair as a double click, so outside a drag it starts
        // one like any press.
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
            // The last values come from the release point, even if no move was reported there.
            glisser(pixelDuPointeur(apercu, *static_cast<QMouseEvent *>(evenement)));
            relacher();
        }
        return true;
    case QEvent::Leave:
        if (!trace)
            survoler(std::nullopt);
        break;
    default:
        break;
    }
    return QObject::eventFilter(cible, evenement);
}

void TraceApercu::survoler(const std::optional<QPoint> &position)
{
    const auto pixel = position ? pixelConsoleDe(apercu, *position) : std::nullopt;
    ligne->setText(texteCoordonnees(pixel));
    if (pixel || trace)
        apercu.setCursor(Qt::CrossCursor);
    else
        apercu.unsetCursor();
}

void TraceApercu::appuyer(const QMouseEvent &evenement)
{
    const auto pixel = pixelSousPointeur(apercu, evenement);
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
    // avant keeps one value per field in the order of champs, since relacher and regler pair them
    // by index.
    for (const QSpinBox *champ : t.geste.champs)
        t.avant.push_back(champ->value());
    // trace must be set before glisser reads it; that first call makes a plain click set the
    // fields too.
    trace = std::move(t);
    qApp->installEventFilter(echap);
    glisser(pixelDuPointeur(apercu, evenement));
}

void TraceApercu::glisser(const QPoint &position)
{
    const QPoint courant
        = pixelLibre(position, apercu.ecranEnPixels(trace->ecran), apercu.echelle());
    regler(trace->geste.valeurs(trace->depart, courant), trace->ecran);
}

void TraceApercu::regler(const std::vector<int> &valeurs, int ecran)
{
    if (trace->geste.ecran)
        trace->geste.ecran->setCurrentIndex(ecran);
    // Stops at the shorter list: two values for four fields leave the last two alone.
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
        // setValue clears the editor's undo history, so the moves of the drag leave no steps. For
        // a field dragged from 10 to 50, it goes back to 10, then 50 is typed, and Ctrl+Z gives
        // 10.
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
    // Qt allows this removal while the filter is still handling Escape.
    qApp->removeEventFilter(echap);
    trace.reset();
}
