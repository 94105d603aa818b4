#pragma once

#include "document/partieessai.h"
#include "script/entree.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPlainTextEdit>
#include <QSet>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

class Apercu;
class BarreEssai;
class DocumentScript;
class PanneauScript;
class QEvent;
class QTimer;
class QWidget;
class SuiviApercu;

// The try of the script beside its panels: 60 frames a second on both pictures, the buttons
// played from the keyboard by their place and from the try's own buttons, the stylus from the
// mouse on the touch screen, what ran marked in the script's views, and the last input played
// again on the script as it is then.
class SuiviEssai : public QObject {
public:
    SuiviEssai(QWidget *fenetre, DocumentScript &document, SuiviApercu &apercu);

    // Puts the try's controls at the foot of `panneau`, its buttons in `colonnes` columns.
    void equiper(PanneauScript *panneau, const QString &suffixe, int colonnes);
    // The script changed: the next frame plays it as it now is.
    void scriptChange();

    [[nodiscard]] bool enCours() const { return partie.mode() != PartieEssai::Mode::Arretee; }

protected:
    bool eventFilter(QObject *cible, QEvent *evenement) override;

private:
    void commencer(bool reprise);
    void arreter();
    void mettreEnPause(bool pause);
    void imageSuivante();
    void jouer();
    void programmer();
    void montrerEtat();
    void marquer();
    void tenir(int touche, bool parClavier_, bool enfoncee);
    void toutRelacher();
    [[nodiscard]] bool clavier(QObject *cible, QEvent *evenement);
    [[nodiscard]] bool souris(Apercu *sur, QEvent *evenement);

    QWidget *fenetre;
    DocumentScript &document;
    SuiviApercu &apercu;
    std::vector<Apercu *> apercus;
    std::vector<std::pair<PanneauScript *, BarreEssai *>> barres;
    PartieEssai partie;
    QTimer *horloge;
    QElapsedTimer temps;
    // When the next frame is due, from `temps`'s start.
    qint64 prochaine = 0;
    // The buttons held by their keys and by the try's buttons, each a bit by termeTouche()'s
    // index: a button is down while either holds it.
    std::uint32_t parClavier = 0;
    std::uint32_t parBoutons = 0;
    // The picture the stylus was put down on, while it stays down.
    Apercu *stylet = nullptr;
    bool filtreClavier = false;
    // The bodies run in the frame shown, and whether the views' marks say so: the first lines
    // of the blocks whose body ran, and the bodies that did not run, dimmed.
    std::vector<Emplacement> corps;
    bool marquesAJour = false;
    // The views behind, marked when they come forward.
    QSet<const QPlainTextEdit *> enRetard;
    // The views whose scrolling and size are followed: they show only the marks in sight.
    QSet<const QPlainTextEdit *> suivies;
    QString messageScript;
    QString messageFin;
};
