/*
 * Drives modal windows from tests: clicks a button, answers the windows this opens and returns
 * what they showed. A click that opens a modal window does not return before it closes, so the
 * answers run from the timer of a Reponse, created before the click and alive until after it. At
 * each tick the first unfinished handler that accepts the active modal window deals with it.
 * Living answers are listed in one shared place, so that nested ones respect each other's windows;
 * a window that none of them accepts is closed after a delay and fails the test.
 */
#include "common/dialogues.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#ifdef __GNUC__
#include <cxxabi.h>
#endif

#include "app/fengenerer.h"

namespace {

// Every answer alive, the innermost last.
std::vector<const Reponse *> &reponsesVivantes()
{
    // Local to the function, so the list exists from its first use, whatever the order in which
    // other statics are built.
    static std::vector<const Reponse *> vivantes;
    return vivantes;
}

QStringList &inattendus()
{
    static QStringList textes;
    return textes;
}

// The C++ class, which the viewer's meta-object (QDialog's) does not tell.
QString nomDeClasse(const QObject *objet)
{
#ifdef __GNUC__
    // typeid gives the class of the object itself, in the compiler's encoded form. The decoded
    // name is allocated with malloc, hence std::free; if decoding fails, the meta-object's name is
    // used.
    int statut = 0;
    char *nom = abi::__cxa_demangle(typeid(*objet).name(), nullptr, nullptr, &statut);
    if (statut == 0 && nom) {
        const QString texte = QString::fromLatin1(nom);
        std::free(nom);
        return texte;
    }
#endif
    return QString::fromLatin1(objet->metaObject()->className());
}

} // namespace

const QStringList &dialoguesInattendus()
{
    return inattendus();
}

Reponse::Reponse(std::vector<Traitement> traitements)
{
    for (Traitement &traitement : traitements)
        etats.push_back({ std::move(traitement) });
    // The list holds the address, as does the timer's lambda, so the object must not move before
    // its destructor removes it.
    reponsesVivantes().push_back(this);
    minuterie.setInterval(10);
    // Single-shot and rearmed before the handlers run: a repeating timer does not fire again
    // while its own tick is running, so a handler that waits in a nested dialog would leave
    // that dialog unanswered.
    minuterie.setSingleShot(true);
    QObject::connect(&minuterie, &QTimer::timeout, [this]() { examiner(); });
    minuterie.start();
}

// Accepts every modal window, so `traiter` must return false for those it does not want.
Reponse::Reponse(std::function<bool(QWidget *)> traiter)
    : Reponse({ Traitement { [](const QWidget *) { return true; }, std::move(traiter) } })
{
}

Reponse::~Reponse()
{
    auto &vivantes = reponsesVivantes();
    vivantes.erase(std::remove(vivantes.begin(), vivantes.end(), this), vivantes.end());
}

bool Reponse::faite() const
{
    // True from the start for an answer without handlers, such as the guard in cliquer.
    return std::all_of(etats.begin(), etats.end(), [](const Etat &etat) { return etat.fini; });
}

bool Reponse::attend(const QWidget *modal) const
{
    // Finished handlers no longer count: a second window of a kind already answered is unexpected.
    return std::any_of(etats.begin(), etats.end(),
        [modal](const Etat &e) { return !e.fini && e.traitement.prend(modal); });
}

void Reponse::examiner()
{
    minuterie.start();
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    // The order of the handlers decides: one that accepts everything must come last or it hides
    // the others.
    const auto etat = std::find_if(etats.begin(), etats.end(),
        [modal](const Etat &e) { return !e.fini && e.traitement.prend(modal); });
    if (etat == etats.end()) {
        surveiller(modal);
        return;
    }
    // A handler that spins the event loop sees its own window again from the nested tick.
    if (etat->enCours)
        return;
    // Set during the call only, so that a nested tick can serve another window with another
    // handler without entering this one twice.
    etat->enCours = true;
    // True retires the handler; false keeps it for the next tick, either to retry on the same
    // window or to take the next one.
    const bool fini = etat->traitement.traiter(modal);
    etat->enCours = false;
    etat->fini = fini;
}

// Called at every tick for a window that this answer does not handle, and acts only once the same
// window has stayed unclaimed for the whole delay.
void Reponse::surveiller(QWidget *modal)
{
    const auto &vivantes = reponsesVivantes();
    // An answer created further out may be the one meant for this window, as when cliquer's own
    // guard sees a dialog its caller handles.
    if (std::any_of(vivantes.begin(), vivantes.end(),
            [modal](const Reponse *r) { return r->attend(modal); }))
        return;
    // First sight of this window: starts the clock and leaves the decision to a later tick.
    if (inattendu != modal) {
        inattendu = modal;
        depuis.start();
        return;
    }
    if (depuis.elapsed() < delaiInattendu)
        return;
    const QString texte = QStringLiteral("%1 « %2 »").arg(nomDeClasse(modal), modal->windowTitle());
    inattendus() << texte;
    // Forgotten so that the next unexpected window, even the same one shown again, gets a full
    // delay.
    inattendu = nullptr;
    // Closing the window ends its event loop and lets the blocked click return, so the test can go
    // on to its end.
    if (auto *dialogue = qobject_cast<QDialog *>(modal))
        dialogue->reject();
    else
        modal->close();
    // Records the failure without leaving the test function, which is still waiting further up the
    // stack.
    QTest::qFail(qPrintable(QStringLiteral("no handler for the modal window ") + texte
                     + QStringLiteral(", closed after %1 ms").arg(delaiInattendu)),
        __FILE__, __LINE__);
}

namespace {

// Holds a reference to `lue`, which must outlive the answer using this handler.
Reponse::Traitement lireErreur(ErreurLue &lue)
{
    Reponse::Traitement lecture = Reponse::pour<QMessageBox>([&lue](QMessageBox *boite) {
        // Everything is read before the click on OK, which closes the box.
        lue.vue = true;
        lue.titre = boite->windowTitle();
        lue.texte = boite->text();
        lue.icone = boite->icon();
        lue.boutons = boite->standardButtons();
        lue.boutonParDefaut = boite->defaultButton() != nullptr;
        lue.format = boite->textFormat();
        boite->button(QMessageBox::Ok)->click();
        return true;
    });
    // A question before it (the unsaved-work prompt) is someone else's to answer.
    lecture.prend = [](const QWidget *w) {
        // Boxes with any other icon are accepted, so comparerErreur can report a wrong icon
        // instead of the box being treated as unexpected.
        const auto *boite = qobject_cast<const QMessageBox *>(w);
        return boite && boite->icon() != QMessageBox::Question;
    };
    return lecture;
}

// Never finishes, so it closes and counts however many viewers open. With several, `texte` keeps
// the last one's code.
Reponse::Traitement fermerVisionneuses(int &compte, QString *texte = nullptr)
{
    return Reponse::pour<FenGenerer>([&compte, texte](FenGenerer *visionneuse) {
        ++compte;
        if (texte)
            *texte = visionneuse->findChild<QTextEdit *>()->toPlainText();
        visionneuse->findChild<QPushButton *>()->click();
        return false;
    });
}

} // namespace

void mettreOngletDevant(QWidget *champ_)
{
    // Climbs from the widget to the nearest sub-window; a widget outside any sub-window is left as
    // it is.
    for (QWidget *w = champ_; w; w = w->parentWidget()) {
        if (auto *onglet = qobject_cast<QMdiSubWindow *>(w)) {
            if (onglet->mdiArea() && onglet->mdiArea()->activeSubWindow() != onglet)
                onglet->mdiArea()->setActiveSubWindow(onglet);
            return;
        }
    }
}

// Gives an empty string on success and otherwise the reason, ready for a test message.
QString montrerOngletDe(QWidget *champ_)
{
    mettreOngletDevant(champ_);
    if (!QTest::qWaitFor([champ_]() { return champ_->isVisible(); }))
        return champ_->objectName() + QStringLiteral(" did not show");
    // Each layout pass may post the next one, as the pictures' scale follows their room.
    for (int i = 0; i < 5; ++i)
        traiterEvenementsEnAttente();
    return {};
}

void cliquer(QAbstractButton *bouton)
{
    // A window the caller did not expect fails the test instead of hanging it.
    const Reponse garde(std::vector<Reponse::Traitement> {});
    // A button in a sub-window that is not in front may be hidden, and a hidden widget cannot be
    // clicked.
    mettreOngletDevant(bouton);
    // A check box stretched by its layout takes clicks only on its indicator and its text.
    if (auto *case_ = qobject_cast<QCheckBox *>(bouton)) {
        QStyleOptionButton option;
        option.initFrom(case_);
        option.text = case_->text();
        // Asks the style where the indicator lies, in the check box's own coordinates; the centre
        // of the widget, QTest's default, could fall on empty space.
        const QRect indicateur
            = case_->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, case_);
        QTest::mouseClick(bouton, Qt::LeftButton, {}, indicateur.center());
        return;
    }
    QTest::mouseClick(bouton, Qt::LeftButton);
}

// The generated code and an error box are both provided for; `visionneuses` and `erreur` tell the
// caller which one came.
CodeLu cliquerEtLireCode(QAbstractButton *bouton)
{
    CodeLu lu;
    ErreurLue boite;
    Reponse reponse({ fermerVisionneuses(lu.visionneuses, &lu.texte), lireErreur(boite) });
    cliquer(bouton);
    lu.erreur = boite.texte;
    return lu;
}

// Selects the first block type, whose code starts with "if", and leaves it selected. Returns the
// bare condition, or an empty string when an error box came instead of a viewer.
QString conditionGeneree(const QWidget &fenetre)
{
    champ<QComboBox>(fenetre, QStringLiteral("typeBloc"))->setCurrentIndex(0);
    const CodeLu lu = cliquerEtLireCode(bouton(fenetre, "boutonGenererEvenement"));
    if (lu.visionneuses == 0 && !lu.erreur.isEmpty())
        return {};
    const QString debut = QStringLiteral("if ");
    const QString fin = QStringLiteral(" then\n\n\nend");
    // Anything else comes back in angle brackets with the count and the text, which a comparison
    // with a Lua condition then shows.
    if (lu.visionneuses != 1 || !lu.texte.startsWith(debut) || !lu.texte.endsWith(fin))
        return QStringLiteral("<block: %1 viewer(s), %2>").arg(lu.visionneuses).arg(lu.texte);
    // Takes off 3 characters in front and 11 behind: for "if a then\n\n\nend", 15 characters long,
    // mid(3, 1) leaves "a".
    return lu.texte.mid(debut.size(), lu.texte.size() - debut.size() - fin.size());
}

ErreurLue cliquerEtLireErreur(QAbstractButton *bouton)
{
    ErreurLue lue;
    // A viewer that opens instead of the error is closed and counted, and comparerErreur reports
    // it.
    Reponse reponse({ lireErreur(lue), fermerVisionneuses(lue.visionneuses) });
    cliquer(bouton);
    return lue;
}

QString comparerErreur(const ErreurLue &lue, const QString &texte)
{
    if (!lue.vue)
        return QStringLiteral("no Error box for: ") + texte;
    // The text may quote what the user typed: shown as typed, never as markup.
    for (const QString &difference :
        { ecart("text", lue.texte, texte), ecart("title", lue.titre, QStringLiteral("Erreur")),
            ecart("icon", lue.icone, QMessageBox::Critical),
            ecart("buttons", lue.boutons, QMessageBox::StandardButtons(QMessageBox::Ok)),
            ecart("a default button", lue.boutonParDefaut, false),
            ecart("text format", lue.format, Qt::PlainText),
            ecart("viewers instead", lue.visionneuses, 0) }) {
        // Only the first difference is returned, in the order of the list above, so a wrong text
        // hides the others.
        if (!difference.isEmpty())
            return difference;
    }
    return {};
}

// Picks `couleur`, or cancels when there is none. Either way it returns the colour the dialog
// started with, which is invalid if no dialog opened.
QColor cliquerEtChoisirCouleur(QAbstractButton *bouton, std::optional<QColor> couleur)
{
    QColor initiale;
    Reponse reponse = repondre<QColorDialog>([&](QColorDialog *dialogue) {
        // Read before setCurrentColor replaces it.
        initiale = dialogue->currentColor();
        if (couleur) {
            dialogue->setCurrentColor(*couleur);
            dialogue->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        } else {
            dialogue->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
        }
        return true;
    });
    cliquer(bouton);
    return initiale;
}

ErreurLue cliquerEtChoisirFichier(
    QAbstractButton *bouton, std::optional<QString> chemin, DialogueFichierLu *lu)
{
    const auto fichier = [&chemin, lu](QFileDialog *dialogue) {
        // The handler may run several times on one dialog; only the first pass sees the folder it
        // opened with, before setDirectory changes it.
        if (lu && !lu->vu) {
            lu->vu = true;
            lu->titre = dialogue->windowTitle();
            lu->filtres = dialogue->nameFilters();
            lu->dossier = dialogue->directory().absolutePath();
        }
        if (!chemin) {
            dialogue->reject();
            return true;
        }
        // The dialog lists folders in the background: retry until it takes the name.
        // Its name field reads double quotes as a list of names, so a folder holding one is
        // opened first and only the plain file name is typed.
        auto *nom = dialogue->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        const QFileInfo info(*chemin);
        // For /tmp/a"b/c.png, opens /tmp/a"b and types c.png. When the file name itself holds a
        // quote this would not help, and the whole path is typed.
        if (chemin->contains(QLatin1Char('"')) && !info.fileName().contains(QLatin1Char('"'))) {
            dialogue->setDirectory(info.absolutePath());
            nom->setText(info.fileName());
        } else {
            nom->setText(QDir::toNativeSeparators(*chemin));
        }
        QTest::keyClick(nom, Qt::Key_Return);
        // While the dialog is still open this is false, and the next tick types the name again.
        return !dialogue->isVisible();
    };
    ErreurLue lue;
    // Once a file is accepted the program may object to it, so an error box is read during the
    // same click.
    Reponse reponse({ Reponse::pour<QFileDialog>(fichier), lireErreur(lue) });
    cliquer(bouton);
    return lue;
}

Reponse compterVisionneuses(int &compte)
{
    // Built directly in the caller's variable, without a move, which keeps the addresses stored by
    // the constructor valid.
    return Reponse({ fermerVisionneuses(compte) });
}

// Describes the widgets below `racine` as "name=state" texts, so that two lists taken before and
// after an action can be compared.
QStringList etatChamps(const QWidget *racine)
{
    QStringList etat;
    const auto enfants = racine->findChildren<QWidget *>();
    for (const QWidget *w : enfants) {
        // Dialogs and other windows can be children as well, but their contents are not part of
        // this window's state.
        if (w->window() != racine->window())
            continue;
        const QString nom = w->objectName() + QLatin1Char('=');
        if (auto *ligne = qobject_cast<const QLineEdit *>(w)) {
            // Spin boxes and combo boxes contain a line edit of their own; it is skipped because
            // the owner is recorded below.
            if (!qobject_cast<const QAbstractSpinBox *>(w->parentWidget())
                && !qobject_cast<const QComboBox *>(w->parentWidget()))
                etat << nom + ligne->text();
        } else if (auto *liste = qobject_cast<const QComboBox *>(w)) {
            etat << nom + QString::number(liste->currentIndex());
        } else if (auto *nombre = qobject_cast<const QSpinBox *>(w)) {
            etat << nom + QString::number(nombre->value());
        } else if (auto *case_ = qobject_cast<const QCheckBox *>(w)) {
            etat << nom + QString::number(case_->isChecked());
        } else if (auto *bouton = qobject_cast<const QPushButton *>(w)) {
            etat << nom + bouton->styleSheet();
        } else if (auto *etiquette = qobject_cast<const QLabel *>(w)) {
            // The cache key changes when a picture is replaced or repainted, so a new one of the
            // same size is noticed. It means something only within one run.
            const QPixmap image = etiquette->pixmap();
            etat << nom + etiquette->text() + QLatin1Char('|')
                    + (image.isNull() ? QStringLiteral("-")
                                      : QStringLiteral("%1x%2 #%3")
                                            .arg(image.width())
                                            .arg(image.height())
                                            .arg(image.cacheKey()));
        }
    }
    return etat;
}

ReponseOperateur ReponseOperateur::choisir(const QString &element)
{
    return { Saisie::Choisir, element, true };
}

ReponseOperateur ReponseOperateur::taper(const QString &texte)
{
    return { Saisie::Taper, texte, true };
}

ReponseOperateur ReponseOperateur::vider()
{
    // Typing an empty text still erases the field first, as the handler selects and deletes its
    // content before typing.
    return taper(QString());
}

ReponseOperateur ReponseOperateur::annuler()
{
    return { Saisie::Aucune, QString(), false };
}

// Reads the operator prompt before touching it, then chooses, types or leaves the entry as
// `reponse` says and confirms or cancels.
OperateurLu cliquerEtRepondreOperateur(QAbstractButton *bouton, const ReponseOperateur &reponse)
{
    OperateurLu lu;
    const auto invite = [&lu, &reponse](QInputDialog *dialogue) {
        auto *liste = dialogue->findChild<QComboBox *>();
        lu.vu = true;
        lu.titre = dialogue->windowTitle();
        lu.libelle = dialogue->labelText();
        lu.elements = dialogue->comboBoxItems();
        lu.courant = liste ? liste->currentText() : QString();
        lu.modifiable = dialogue->isComboBoxEditable() && liste && liste->isEditable();
        if (reponse.saisie == ReponseOperateur::Saisie::Choisir) {
            // findText gives -1 for an item that is not in the list, which leaves the combo box
            // without a selection.
            liste->setCurrentIndex(liste->findText(reponse.texte));
        } else if (reponse.saisie == ReponseOperateur::Saisie::Taper) {
            QLineEdit *ligne = liste->lineEdit();
            // Real keystrokes go through the field's validator and signals, as a user's typing
            // would; setText would bypass the validator.
            QTest::keyClick(ligne, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(ligne, Qt::Key_Backspace);
            QTest::keyClicks(ligne, reponse.texte);
        }
        auto *boutons = dialogue->findChild<QDialogButtonBox *>();
        boutons->button(reponse.confirmer ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
            ->click();
        return true;
    };
    // Whatever else opens, the prompt or a message box again included, is counted and shut.
    const auto autre = [&lu](QWidget *w) {
        // Never finishes, so several stray windows are all closed and counted.
        ++lu.autres;
        if (auto *dialogue = qobject_cast<QDialog *>(w))
            dialogue->reject();
        else
            w->close();
        return false;
    };
    // The last handler accepts every window and so must follow the others. The first two retire
    // after one window each, which sends a second prompt or box to it.
    Reponse reponses({ Reponse::pour<QInputDialog>(invite), lireErreur(lu.erreur),
        Reponse::pour<QWidget>(autre) });
    cliquer(bouton);
    return lu;
}

QPushButton *bouton(const QWidget &racine, const char *nom)
{
    return champ<QPushButton>(racine, QLatin1String(nom));
}

// Applies "name=value" settings in the order given, which matters when changing one field alters
// another.
void regler(const QWidget &racine, const QStringList &reglages)
{
    for (const QString &reglage : reglages) {
        const QString nom = reglage.section(QLatin1Char('='), 0, 0);
        // Takes everything after the first "=", so "champ=a=b" sets the text "a=b". For the other
        // widgets, a value that is not a whole number counts as 0.
        const QString valeur = reglage.section(QLatin1Char('='), 1);
        QWidget *w = champ<QWidget>(racine, nom);
        if (auto *ligne = qobject_cast<QLineEdit *>(w))
            ligne->setText(valeur);
        else if (auto *liste = qobject_cast<QComboBox *>(w))
            liste->setCurrentIndex(valeur.toInt());
        else if (auto *nombre = qobject_cast<QSpinBox *>(w))
            nombre->setValue(valeur.toInt());
        else if (auto *case_ = qobject_cast<QCheckBox *>(w))
            case_->setChecked(valeur.toInt() != 0);
        else
            qFatal("cannot set %s", qPrintable(nom));
    }
}

QString focaliser(QWidget &fenetre, QWidget *champ_)
{
    // The window has to be active first: until then focusWidget cannot return the field, and the
    // second wait would run out.
    fenetre.activateWindow();
    if (!QTest::qWaitForWindowActive(&fenetre))
        return QStringLiteral("the window did not become active");
    champ_->setFocus(Qt::TabFocusReason);
    if (!QTest::qWaitFor([champ_]() { return QApplication::focusWidget() == champ_; }))
        return champ_->objectName() + QStringLiteral(" did not take the focus");
    // Delivers what the change of focus has posted, so the caller sees its effects.
    QCoreApplication::sendPostedEvents();
    return {};
}

void traiterEvenementsEnAttente()
{
    QCoreApplication::sendPostedEvents();
    // The first call can leave objects passed to deleteLater waiting; naming the event type
    // deletes them now. Neither call waits for timers.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
