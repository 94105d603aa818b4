/*
 * Plays the script as a try, at 60 frames a second, on the pictures of the tabs, and turns keys,
 * buttons and mouse into the console's input. A single-shot timer runs `jouer`, which advances one
 * frame and shows it, then `programmer`, which arms the timer for the next. The bars share one
 * state: a pause or a button changed on one is copied to the others with their signals blocked.
 * The filter on the whole application, which sees the keys, is in place from a start until
 * `arreter`. Script marks are drawn in visible views, and a hidden one is caught up when it is
 * shown.
 */
#include "apercu/suiviessai.h"

#include "apercu/pointeur.h"
#include "apercu/suiviapercu.h"
#include "dessin/pointage.h"
#include "document/documentscript.h"
#include "lua/clavierconsole.h"
#include "script/editionscript.h"
#include "script/textescript.h"
#include "widgets/apercu.h"
#include "widgets/barreessai.h"
#include "widgets/panneauscript.h"
#include "widgets/tabulation.h"
#include "widgets/vuescript.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Nanoseconds in a frame: the whole division gives 16,666,666.
constexpr qint64 dureeImage = 1'000'000'000 / 60;

// Where the user types: there the keys are the text's, not the console's.
bool enSaisie(const QWidget *w)
{
    // There is no focus widget when the focus is outside the program's widgets.
    if (!w)
        return false;
    if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w))
        return true;
    // A read-only text takes no typing, so the keys stay the console's while it has the focus.
    if (const auto *texte = qobject_cast<const QTextEdit *>(w))
        return !texte->isReadOnly();
    if (const auto *texte = qobject_cast<const QPlainTextEdit *>(w))
        return !texte->isReadOnly();
    if (const auto *liste = qobject_cast<const QComboBox *>(w))
        return liste->isEditable();
    return false;
}

// The lines the view shows, in part or whole, and as many again above and below them: a short
// scroll brings no line in sight that had no mark.
std::pair<int, int> lignesEnVue(VueScript *vue)
{
    auto [haut, bas] = vue->lignesEnVue();
    bas = std::max(bas, haut);
    const int autant = bas - haut + 1;
    return { haut - autant, bas + autant };
}

} // namespace

// Must be built once `apercu_` has its pictures and their gestures: Qt runs the filter installed
// last first, so this one gets the mouse before the earlier ones and can keep an event from them.
SuiviEssai::SuiviEssai(QWidget *fenetre_, DocumentScript &document_, SuiviApercu &apercu_)
    : QObject(fenetre_)
    , fenetre(fenetre_)
    , document(document_)
    , apercu(apercu_)
    , apercus { apercu_.apercuGraphique(), apercu_.apercuEvenement() }
    , horloge(new QTimer(this))
{
    horloge->setSingleShot(true);
    horloge->setTimerType(Qt::PreciseTimer);
    connect(horloge, &QTimer::timeout, this, [this]() {
        jouer();
        programmer();
    });
    // After the drawing on the pictures: the touch screen is the stylus's while a try plays.
    for (Apercu *a : apercus)
        a->installEventFilter(this);
    fenetre->installEventFilter(this);
    // A key let go while another program is in front sends no release here, and would stay down in
    // the try.
    connect(
        qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState etat) {
            if (etat != Qt::ApplicationActive)
                toutRelacher();
        });
}

void SuiviEssai::equiper(PanneauScript *panneau, const QString &suffixe, int colonnes)
{
    auto *barre = new BarreEssai(suffixe, colonnes);
    // The cast is unchecked: the panel's layout has to be a QVBoxLayout.
    static_cast<QVBoxLayout *>(panneau->layout())->addWidget(barre);
    barres.emplace_back(panneau, barre);
    // The panel's Show tells when a view left unmarked behind comes forward.
    panneau->installEventFilter(this);
    // After the panel's own fields in the Tab chain, where they stand.
    QList<QWidget *> champs { barre->essayer, barre->rejouer, barre->pause, barre->suivante,
        barre->arreter };
    for (QToolButton *t : barre->touches)
        champs << t;
    placerDansLaTabulation(panneau->dossier, champs);
    connect(barre->essayer, &QPushButton::clicked, this, [this]() { commencer(false); });
    connect(barre->rejouer, &QPushButton::clicked, this, [this]() { commencer(true); });
    connect(barre->pause, &QPushButton::toggled, this, [this](bool p) { mettreEnPause(p); });
    connect(barre->suivante, &QPushButton::clicked, this, [this]() { imageSuivante(); });
    connect(barre->arreter, &QPushButton::clicked, this, [this]() { arreter(); });
    for (int i = 0; i < int(barre->touches.size()); ++i) {
        QToolButton *t = barre->touches[std::size_t(i)];
        // A bar added while buttons are held takes their state. This comes before the connection,
        // so it does not count as a press.
        t->setChecked((parBoutons >> unsigned(i)) & 1U);
        connect(t, &QToolButton::toggled, this, [this, i](bool bas) { tenir(i, false, bas); });
    }
    montrerEtat();
}

// A replay that cannot start leaves everything as it was, before any state is touched. Otherwise
// the old messages and marks are dropped and the first frame is played at once, without waiting
// for the timer.
void SuiviEssai::commencer(bool reprise)
{
    if (reprise) {
        if (!partie.rejouer(document.script()))
            return;
    } else
        partie.commencer(document.script());
    apercu.montrerEssai(true);
    for (Apercu *a : apercus)
        a->peindreEnDirect(true);
    messageScript = messageEssai(*partie.essai());
    messageFin.clear();
    corps.clear();
    marquesAJour = false;
    // A finished try can be started again without passing through `arreter`, so the filter may
    // already be there.
    if (!filtreClavier) {
        qApp->installEventFilter(this);
        filtreClavier = true;
    }
    for (const auto &[panneau, barre] : barres) {
        // Unchecking would otherwise call `mettreEnPause`, which would arm the timer before the
        // clock is started again.
        const QSignalBlocker bloque(barre->pause);
        barre->pause->setChecked(false);
    }
    temps.start();
    // The clock restarts at zero with the first frame due now; `programmer` then sets the second
    // one frame later.
    prochaine = 0;
    jouer();
    programmer();
}

// The order counts: `marquer` comes after the try is stopped and hands over empty bands when none
// is running, which wipes the marks. `montrerEssai(false)` redraws the forms' pictures last, over
// the final frame.
void SuiviEssai::arreter()
{
    if (!enCours())
        return;
    horloge->stop();
    partie.arreter();
    toutRelacher();
    if (filtreClavier) {
        qApp->removeEventFilter(this);
        filtreClavier = false;
    }
    corps.clear();
    messageScript.clear();
    messageFin.clear();
    marquer();
    for (Apercu *a : apercus)
        a->peindreEnDirect(false);
    apercu.montrerEssai(false);
    for (const auto &[panneau, barre] : barres) {
        const QSignalBlocker bloque(barre->pause);
        barre->pause->setChecked(false);
    }
    montrerEtat();
}

void SuiviEssai::mettreEnPause(bool pause)
{
    // The buttons are set before anything else, since `programmer` reads the pause from the first
    // bar and would not arm the timer if it were still checked.
    for (const auto &[panneau, barre] : barres) {
        const QSignalBlocker bloque(barre->pause);
        barre->pause->setChecked(pause);
    }
    if (pause)
        horloge->stop();
    else {
        // The next frame is counted from now, so the time spent in pause is not made up.
        prochaine = temps.nsecsElapsed();
        programmer();
    }
}

void SuiviEssai::imageSuivante()
{
    // Pausing first stops the timer, and `programmer` is not called after the frame: each click
    // plays exactly one step.
    if (!barres.empty() && !barres.front().second->pause->isChecked())
        mettreEnPause(true);
    jouer();
}

void SuiviEssai::programmer()
{
    if (!enCours() || partie.finie()
        || (!barres.empty() && barres.front().second->pause->isChecked()))
        return;
    const qint64 maintenant = temps.nsecsElapsed();
    // The deadline moves by whole frames from the previous one, so the timer's small delays do not
    // add up. If it is at 100 ms and the clock at 130, it lies more than 16.7 ms behind and
    // becomes 130, with no wait.
    prochaine += dureeImage;
    // Behind by more than a frame, the try goes on from now rather than rush to catch up.
    if (prochaine < maintenant - dureeImage)
        prochaine = maintenant;
    // The timer counts in milliseconds: 11,666,666 ns left become 11 ms. A deadline already past
    // gives 0 instead of a negative delay.
    horloge->start(int(std::max<qint64>(0, (prochaine - maintenant) / 1'000'000)));
}

void SuiviEssai::jouer()
{
    // No image means there is nothing to advance, and the display stays as it is.
    const std::optional<ImageEssai> image = partie.avancer();
    if (!image)
        return;
    for (Apercu *a : apercus)
        a->montrer(image->ecrans);
    // Marking goes through the whole script, so it is done only when the bodies played differ from
    // the last frame's. The flag forces it on the first frame, when an empty `corps` could equal
    // what was played.
    if (!marquesAJour || image->corpsJoues != corps) {
        corps = image->corpsJoues;
        marquer();
        marquesAJour = true;
    }
    // A loop's message takes precedence over the end of the replay, and the entry at fault is
    // selected in the document.
    if (image->boucle) {
        messageFin = image->message;
        document.choisir(image->boucle->position);
    } else if (partie.finie())
        messageFin = QStringLiteral("Reprise finie : les %1 images de l'essai ont été rejouées.")
                         .arg(partie.numero());
    montrerEtat();
}

// The try goes on with the new script instead of starting again; its message is worked out afresh
// because the script may now read differently.
void SuiviEssai::scriptChange()
{
    if (!enCours())
        return;
    partie.changerScript(document.script());
    messageScript = messageEssai(*partie.essai());
    // The bodies of the frame shown may stand elsewhere now: the next frame marks them.
    corps.clear();
    marquesAJour = false;
    montrerEtat();
}

void SuiviEssai::montrerEtat()
{
    const bool joue = enCours();
    const bool finie = partie.finie();
    const bool reprise = partie.mode() == PartieEssai::Mode::Reprise;
    QString numero;
    if (joue)
        numero = reprise
            ? QStringLiteral("Image %1 / %2").arg(partie.numero()).arg(partie.enregistrees())
            : QStringLiteral("Image %1").arg(partie.numero());
    QStringList dits;
    // Each message takes its own line; an empty one leaves no blank line.
    for (const QString &m : { messageScript, messageFin }) {
        if (!m.isEmpty())
            dits << m;
    }
    const QString message = dits.join(QLatin1Char('\n'));
    for (const auto &[panneau, barre] : barres) {
        // A finished try still counts as in progress: it may be started again or stopped, but
        // neither paused nor advanced.
        barre->essayer->setEnabled(!joue || finie);
        barre->rejouer->setEnabled(partie.enregistrees() > 0 && (!joue || finie));
        barre->pause->setEnabled(joue && !finie);
        barre->suivante->setEnabled(joue && !finie);
        barre->arreter->setEnabled(joue);
        if (barre->numero->text() != numero)
            barre->numero->setText(numero);
        barre->montrerMessage(message);
    }
}

void SuiviEssai::marquer()
{
    const Script &script = document.script();
    const std::vector<PlageEntree> &plages = document.plages();
    for (const auto &[panneau, barre] : barres) {
        // A view of another type has no bands to mark and is passed over.
        auto *vue = dynamic_cast<VueScript *>(panneau->vue);
        if (!vue)
            continue;
        // The tab behind is marked when it comes forward.
        if (!vue->isVisible()) {
            enRetard.insert(vue);
            continue;
        }
        enRetard.remove(vue);
        if (!suivies.contains(vue)) {
            // What comes into sight is marked as it comes.
            suivies.insert(vue);
            connect(vue->verticalScrollBar(), &QScrollBar::valueChanged, this, [this]() {
                if (enCours())
                    marquer();
            });
            vue->viewport()->installEventFilter(this);
        }
        std::vector<VueScript::Bande> bandes;
        if (enCours()) {
            // `corps` is read alongside `plages`, and `suivant` moves on only at a match. This
            // relies on the bodies played being listed in the order of the script: one out of
            // order would hide the matches after it.
            std::size_t suivant = 0;
            const int nombreLignes = vue->document()->blockCount();
            // Only the lines in sight and around them are marked: in a long script most marks
            // change out of sight.
            const auto [haut, bas] = lignesEnVue(vue);
            const auto marquerDans
                = [&, haut = haut, bas = bas](int premiere, int derniere, bool joue) {
                      // The range is cut to the lines near the view, and dropped if nothing of it
                      // is left.
                      premiere = std::max(premiere, haut);
                      derniere = std::min(derniere, bas);
                      if (premiere <= derniere)
                          bandes.push_back({ premiere, derniere, joue });
                  };
            for (std::size_t i = 0; i < plages.size(); ++i) {
                const PlageEntree &p = plages[i];
                const Entree *e = entreeA(script, p.position);
                if (!e || e->sorte != Entree::Sorte::Bloc)
                    continue;
                // The first lines up to the body's first entry, or all but the two empty
                // lines and the `end` of an empty body.
                int tete = std::max(1, p.nombre - 3);
                if (!e->corps.empty() && i + 1 < plages.size())
                    tete = plages[i + 1].premiere - p.premiere;
                const int finCorps = p.premiere + p.nombre - 2;
                // Ranges that go past the text the view holds are skipped, so no band names a line
                // that is not there.
                if (finCorps >= nombreLignes)
                    continue;
                // A body that was played has its head marked as played; one that was not has its
                // inside marked instead, from after the head to before the `end`.
                const bool a = suivant < corps.size() && corps[suivant] == p.position;
                if (a) {
                    ++suivant;
                    marquerDans(p.premiere, p.premiere + tete - 1, true);
                } else
                    marquerDans(p.premiere + tete, finCorps, false);
            }
        }
        vue->marquerBandes(bandes);
    }
}

// A key can be held from the keyboard and from a bar at once, and the console must see one press
// and one release. If key 3 is held by both, letting the keyboard go clears bit 8 in `parClavier`
// but not in `parBoutons`: `avant` equals `apres`, and nothing is sent until the button is let go
// too.
void SuiviEssai::tenir(int touche, bool parClavier_, bool enfoncee)
{
    // Outside 0 to 31 the shift would be undefined, as the masks have 32 bits.
    if (touche < 0 || touche >= 32)
        return;
    const std::uint32_t bit = std::uint32_t(1) << unsigned(touche);
    const bool avant = ((parClavier | parBoutons) & bit) != 0;
    std::uint32_t &source = parClavier_ ? parClavier : parBoutons;
    source = enfoncee ? source | bit : source & ~bit;
    if (!parClavier_) {
        for (const auto &[panneau, barre] : barres) {
            QToolButton *t = barre->touches[std::size_t(touche)];
            if (t->isChecked() != enfoncee) {
                // Without this, setting the other bars' buttons would call back here for each of
                // them.
                const QSignalBlocker bloque(t);
                t->setChecked(enfoncee);
            }
        }
    }
    const bool apres = ((parClavier | parBoutons) & bit) != 0;
    if (avant == apres)
        return;
    if (apres)
        partie.manette().appuyer(touche);
    else
        partie.manette().relacher(touche);
}

// The masks are emptied together and the buttons follow in silence, so the console gets one
// release of everything rather than one call a key. It may be called when nothing is held.
void SuiviEssai::toutRelacher()
{
    parClavier = 0;
    parBoutons = 0;
    for (const auto &[panneau, barre] : barres) {
        for (QToolButton *t : barre->touches) {
            const QSignalBlocker bloque(t);
            t->setChecked(false);
        }
    }
    stylet = nullptr;
    partie.manette().toutRelacher();
}

bool SuiviEssai::eventFilter(QObject *cible, QEvent *evenement)
{
    switch (evenement->type()) {
    case QEvent::WindowDeactivate:
        if (cible == fenetre)
            toutRelacher();
        break;
    case QEvent::Show:
        for (const auto &[panneau, barre] : barres) {
            if (cible == panneau && enRetard.contains(panneau->vue))
                marquer();
        }
        break;
    case QEvent::Resize:
        // A taller view brings lines in sight that have no mark yet, without the scroll bar having
        // moved.
        for (const QPlainTextEdit *vue : std::as_const(suivies)) {
            if (cible == vue->viewport() && enCours())
                marquer();
        }
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return clavier(cible, evenement);
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::Leave:
        for (Apercu *a : apercus) {
            if (cible == a)
                return souris(a, evenement);
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(cible, evenement);
}

bool SuiviEssai::clavier(QObject *cible, QEvent *evenement)
{
    auto *w = qobject_cast<QWidget *>(cible);
    // The application's filter also sees objects that are not widgets, and the keys of other
    // windows and dialogs: these go on untouched.
    if (!enCours() || !w || w->window() != fenetre || QApplication::activeModalWidget())
        return false;
    const auto *touche = static_cast<QKeyEvent *>(evenement);
    const bool saisie = enSaisie(QApplication::focusWidget());
    if (touche->key() == Qt::Key_Escape && evenement->type() == QEvent::KeyPress) {
        // Escape during a drag on a picture is the drag's.
        if (QGuiApplication::mouseButtons() != Qt::NoButton)
            return false;
        arreter();
        return true;
    }
    const int bouton = toucheAuClavier(touche->nativeScanCode(), touche->key());
    if (bouton < 0)
        return false;
    // A release is taken into account even while the user types: the key may have been pressed
    // before the focus went to a field, and would stay down otherwise. The event then still
    // reaches the field.
    if (evenement->type() == QEvent::KeyRelease) {
        if (!touche->isAutoRepeat())
            tenir(bouton, true, false);
        return !saisie;
    }
    // Ctrl, Alt and the like make the key a shortcut: Ctrl+Z still undoes in the script.
    const Qt::KeyboardModifiers autres
        = touche->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (saisie || autres != Qt::NoModifier)
        return false;
    // Repeats of a held key change nothing in the try, but are kept from the widgets like the
    // first press.
    if (!touche->isAutoRepeat())
        tenir(bouton, true, true);
    return true;
}

// `stylet` is the picture the pen was put down on, or null when it is up; moves and releases over
// another picture are ignored. Returning true keeps the event from the gestures that draw on the
// picture.
bool SuiviEssai::souris(Apercu *sur, QEvent *evenement)
{
    if (!enCours())
        return false;
    Manette &manette = partie.manette();
    if (evenement->type() == QEvent::Leave) {
        // Leaving the picture lifts the pen, so that it does not stay down where the mouse can no
        // longer move it.
        if (stylet == sur) {
            stylet = nullptr;
            manette.lever();
        }
        return false;
    }
    const auto *clic = static_cast<QMouseEvent *>(evenement);
    const std::optional<PixelConsole> pixel = pixelSousPointeur(*sur, *clic);
    // An empty `pixel`, with the pointer outside the screens, counts as off the touch screen.
    const bool surTactile = pixel && pixel->ecran == 1;
    switch (evenement->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (clic->button() != Qt::LeftButton || !surTactile)
            return false;
        stylet = sur;
        manette.toucher(pixel->x, pixel->y);
        return true;
    case QEvent::MouseMove:
        if (stylet != sur)
            return false;
        if (surTactile)
            manette.toucher(pixel->x, pixel->y);
        else {
            // Sliding off the touch screen lifts the pen for good: coming back with the button
            // still down touches nothing, as `stylet` is null until the next press.
            stylet = nullptr;
            manette.lever();
        }
        // The line under the picture still names the pixel.
        return false;
    case QEvent::MouseButtonRelease:
        if (clic->button() != Qt::LeftButton || stylet != sur)
            return false;
        stylet = nullptr;
        manette.lever();
        return true;
    default:
        return false;
    }
}
