#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QStringList>

#include <map>
#include <utility>
#include <vector>

class Apercu;
class PanneauScript;
class QEvent;
class QMdiArea;
class QSplitter;
class QWidget;

// Shares each tab out between its forms, its screens and its script, and fits the screens'
// scale: from the window's size alone, so that nothing moves when a line, the condition or the
// script changes. Keeps each column in the view while its page scrolls.
class AjustementColonnes : public QObject {
public:
    // A part of the column that keeps, shown or not, the room the tallest of its texts needs at
    // the column's width; each text is a set of lines shown together, one per line.
    struct LigneReservee {
        QWidget *ligne = nullptr;
        std::vector<QStringList> textes;
        // Whether it never shows a text longer than those: it then keeps exactly their room,
        // empty or not, whatever height the font gives an empty line.
        bool bornee = false;
    };
    struct Onglet {
        QSplitter *separation = nullptr;
        QWidget *page = nullptr;
        QWidget *colonne = nullptr;
        Apercu *apercu = nullptr;
        std::vector<LigneReservee> lignes;
        // The script's part, right of the column.
        PanneauScript *panneau = nullptr;
        // Whether the user chose the split: the scale then follows the column's width.
        bool choisie = false;
        // The longest line the tab's forms write at the top level, shown whole beside the
        // screens where they have their room: a line of the script's everyday columns, when
        // empty.
        QString ligneScript;
    };
    AjustementColonnes(QWidget *fenetre, QMdiArea *zoneOnglets, std::vector<Onglet> onglets);

    // Gives tab `rang` its script's part, right of its column.
    void placerPanneau(std::size_t rang, PanneauScript *panneau);
    void reserver(std::size_t rang, LigneReservee ligne);
    // The user chose the split of tab `rang`.
    void choisie(std::size_t rang);
    void ajuster();
    void garderEnVue();
    // Scrolls the tab sideways as far as its visible column needs to show whole.
    void garderEnLargeur();

protected:
    bool eventFilter(QObject *cible, QEvent *evenement) override;

private:
    void ajusterOnglet(Onglet &onglet);
    [[nodiscard]] int largeurColonne(const Onglet &onglet, int echelle) const;
    // The column's height at that scale, once its lines keep the room they need at its width.
    [[nodiscard]] int hauteurColonne(const Onglet &onglet, int echelle) const;
    // The room `ligne` keeps at `largeur`: laying its texts out again at each adjustment would
    // cost more than all the rest of it.
    [[nodiscard]] int hauteurReservee(const LigneReservee &ligne, int largeur) const;

    QWidget *fenetre;
    QMdiArea *zoneOnglets;
    std::vector<Onglet> onglets;
    // By line and width, with the font it was measured in.
    mutable std::map<std::pair<const QWidget *, int>, std::pair<QFont, int>> hauteurs;
    bool fenetreMontree = false;
    bool enCours = false;
    // Whether a tab just shown still has to bring its column whole into view sideways.
    bool enLargeurAFaire = false;
};
