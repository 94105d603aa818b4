#pragma once

#include <QColor>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QTimer;
class QWidget;

// Answers a modal dialog from a short polling timer: exec() may not have started when the
// click that opens it is sent, so a single zero-delay shot would race it.
// The handler gets the active modal widget and returns true once it is done with it.
class Reponse {
public:
    explicit Reponse(std::function<bool(QWidget *)> traiter);
    ~Reponse();
    Reponse(const Reponse &) = delete;
    Reponse &operator=(const Reponse &) = delete;

    [[nodiscard]] bool faite() const { return *terminee; }

private:
    QTimer *minuterie;
    std::shared_ptr<bool> terminee;
};

template <class Dialogue> std::unique_ptr<Reponse> repondre(std::function<bool(Dialogue *)> traiter)
{
    return std::make_unique<Reponse>([traiter](QWidget *w) {
        auto *dialogue = dynamic_cast<Dialogue *>(w);
        return dialogue && traiter(dialogue);
    });
}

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

// Clicks and, in the colour dialog the click opens, picks `couleur` (cancels on nullopt).
// Returns the colour the dialog opened on.
QColor cliquerEtChoisirCouleur(QAbstractButton *bouton, std::optional<QColor> couleur);

// What a file dialog showed when it opened.
struct DialogueFichierLu {
    bool vu = false;
    QString titre;
    QStringList filtres;
};

// Clicks and, in the file dialog the click opens, types `chemin` and accepts
// (cancels on nullopt). Any message box that follows is answered and returned.
// `lu`, when given, receives the dialog's caption and name filters.
ErreurLue cliquerEtChoisirFichier(
    QAbstractButton *bouton, std::optional<QString> chemin, DialogueFichierLu *lu = nullptr);

// Counts the snippet viewers that open while it lives, closing each with "Fermer".
std::unique_ptr<Reponse> compterVisionneuses(int &compte);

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
