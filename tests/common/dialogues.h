#pragma once

#include "common/verification.h"

#include <QColor>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;
class QPushButton;

// Answers the modal windows that open while it lives, from one short polling timer: exec()
// may not have started when the click that opens them is sent, so a single zero-delay shot
// would race it. Each tick hands the active modal window to the first unfinished handler that
// takes its kind; a handler returns true once it is done with that kind of window.
// A modal window that no unfinished handler of any living answer takes would wait forever:
// after `delaiInattendu` the test fails, naming its class and title, and it is closed so that
// the run goes on.
class [[nodiscard]] Reponse {
public:
    struct Traitement {
        std::function<bool(const QWidget *)> prend;
        std::function<bool(QWidget *)> traiter;
    };

    // A handler for the windows of one class (dynamic_cast: the viewer has no meta-object).
    template <class Dialogue> static Traitement pour(std::function<bool(Dialogue *)> traiter)
    {
        return { [](const QWidget *w) { return dynamic_cast<const Dialogue *>(w) != nullptr; },
            [traiter = std::move(traiter)](
                QWidget *w) { return traiter(static_cast<Dialogue *>(w)); } };
    }

    static constexpr int delaiInattendu = 3000;

    explicit Reponse(std::vector<Traitement> traitements);
    // One handler given every modal window.
    explicit Reponse(std::function<bool(QWidget *)> traiter);
    Reponse(const Reponse &) = delete;
    Reponse &operator=(const Reponse &) = delete;
    ~Reponse();

    // Whether every handler is done.
    [[nodiscard]] bool faite() const;

private:
    struct Etat {
        Traitement traitement;
        bool fini = false;
        bool enCours = false;
    };

    void examiner();
    [[nodiscard]] bool attend(const QWidget *modal) const;
    void surveiller(QWidget *modal);

    std::vector<Etat> etats;
    QTimer minuterie;
    QPointer<QWidget> inattendu;
    QElapsedTimer depuis;
};

// What was said of each modal window closed for want of a handler, in order: its class and
// title.
[[nodiscard]] const QStringList &dialoguesInattendus();

template <class Dialogue> Reponse repondre(std::function<bool(Dialogue *)> traiter)
{
    return Reponse({ Reponse::pour<Dialogue>(std::move(traiter)) });
}

// The widget of this class and object name under `racine`; a missing one ends the run,
// since every later step of the test would be about nothing.
template <class T = QWidget> T *champ(const QWidget &racine, const QString &nom)
{
    auto *w = racine.findChild<T *>(nom);
    if (!w)
        qFatal("no widget %s", qPrintable(nom));
    return w;
}

[[nodiscard]] QPushButton *bouton(const QWidget &racine, const char *nom);

// Sets fields under `racine` as a user leaves them, one "name=value" each: a line edit's
// text, a combo box index, a spin box value or a check box state (0 or 1).
void regler(const QWidget &racine, const QStringList &reglages);

// Gives the focus to a field, with its window active so that the application sees it; what
// went wrong, or an empty string.
[[nodiscard]] QString focaliser(QWidget &fenetre, QWidget *champ);

// Sends what is waiting in the event queue, deferred deletes included, so that what a key or
// a call set off has happened before the state is read.
void traiterEvenementsEnAttente();

// Brings the tab that holds `champ` to the front.
void mettreOngletDevant(QWidget *champ);
// The same, then waits until `champ` shows and its layout has settled; what went wrong, or an
// empty string.
[[nodiscard]] QString montrerOngletDe(QWidget *champ);

// Clicks a real button, bringing its tab to the front first.
void cliquer(QAbstractButton *bouton);

// What the snippet viewers opened by one click showed.
struct CodeLu {
    int visionneuses = 0;
    QString texte;
    // The text of a message box shown instead (answered with OK), so that the click ends.
    QString erreur;
};

// Clicks and closes every viewer the click opens with its "Fermer" button.
CodeLu cliquerEtLireCode(QAbstractButton *bouton);

// The condition the event tab's "Générer" wraps in a block, with the keyword set to "if"; an
// empty string when it refuses the condition with a message, and the whole of what it showed
// in angle brackets when that is no single block.
[[nodiscard]] QString conditionGeneree(const QWidget &fenetre);

struct ErreurLue {
    bool vue = false;
    QString titre;
    QString texte;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    QMessageBox::StandardButtons boutons;
    bool boutonParDefaut = false;
    Qt::TextFormat format = Qt::AutoText;
    // Snippet viewers that opened instead (each closed), so that the click ends.
    int visionneuses = 0;
};

// Clicks and answers the message box the click opens with OK.
ErreurLue cliquerEtLireErreur(QAbstractButton *bouton);

// What keeps `lue` from being the program's Error box showing `texte` (title "Erreur",
// critical icon, OK alone and not the default, plain text, and no viewer instead), or nothing.
[[nodiscard]] QString comparerErreur(const ErreurLue &lue, const QString &texte);

// comparerErreur() that ends the calling test function, failing at the caller's line.
#define COMPARER_ERREUR(lue, texte) VERIFIER_SANS_ECART(comparerErreur((lue), (texte)))

// Clicks and, in the colour dialog the click opens, picks `couleur` (cancels on nullopt).
// Returns the colour the dialog opened on.
QColor cliquerEtChoisirCouleur(QAbstractButton *bouton, std::optional<QColor> couleur);

// What a file dialog showed when it opened.
struct DialogueFichierLu {
    bool vu = false;
    QString titre;
    QStringList filtres;
    // The folder it opened in.
    QString dossier;
};

// Clicks and, in the file dialog the click opens, types `chemin` and accepts
// (cancels on nullopt). Any message box that follows is answered and returned.
// `lu`, when given, receives the dialog's caption, name filters and folder.
ErreurLue cliquerEtChoisirFichier(
    QAbstractButton *bouton, std::optional<QString> chemin, DialogueFichierLu *lu = nullptr);

// Counts the snippet viewers that open while it lives, closing each with "Fermer".
Reponse compterVisionneuses(int &compte);

// Every field value under `racine` in its own window, one "name=value" entry each: line edit
// texts, combo box indexes, spin box values, label texts and pixmaps, check boxes and button
// style sheets. Comparing two readings tells whether an action changed the form.
QStringList etatChamps(const QWidget *racine);

// How the operator prompt is answered: an item picked or a text typed into its combo box
// (nothing touched by default), then OK or Cancel.
struct ReponseOperateur {
    enum class Saisie { Aucune, Choisir, Taper };
    Saisie saisie = Saisie::Aucune;
    QString texte;
    bool confirmer = true;

    [[nodiscard]] static ReponseOperateur choisir(const QString &element);
    [[nodiscard]] static ReponseOperateur taper(const QString &texte);
    [[nodiscard]] static ReponseOperateur vider();
    [[nodiscard]] static ReponseOperateur annuler();
};

// What the click showed: the operator prompt as it opened, the message box that followed it,
// and how many other modal windows opened (each is rejected).
struct OperateurLu {
    bool vu = false;
    QString titre;
    QString libelle;
    QStringList elements;
    QString courant;
    bool modifiable = false;
    ErreurLue erreur;
    int autres = 0;
};

// Clicks and answers the operator prompt the click may open as `reponse` says.
OperateurLu cliquerEtRepondreOperateur(
    QAbstractButton *bouton, const ReponseOperateur &reponse = {});
