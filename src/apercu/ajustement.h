#pragma once

#include <QObject>
#include <QString>

#include <array>

class Apercu;
class QEvent;
class QMdiArea;
class QWidget;

// Lets each picture take the height its tab has to spare, and keeps each column in the view
// while its page scrolls.
class AjustementColonnes : public QObject {
public:
    struct Colonne {
        QWidget *colonne = nullptr;
        Apercu *apercu = nullptr;
    };
    // `condition` holds the event column's condition, which may run on below the view.
    AjustementColonnes(QWidget *fenetre, QMdiArea *zoneOnglets, Colonne graphique,
        Colonne evenement, QWidget *condition);

    // Also watches `w`: its showing and resizing fit the pictures again.
    void suivre(QWidget *w);
    void ajuster();
    void garderEnVue();

protected:
    bool eventFilter(QObject *cible, QEvent *evenement) override;

private:
    // What the pictures' heights were last fitted to.
    struct Mesure {
        std::array<int, 6> tailles;
        QString contenu;
        bool operator==(const Mesure &autre) const
        {
            return tailles == autre.tailles && contenu == autre.contenu;
        }
    };

    QWidget *fenetre;
    QMdiArea *zoneOnglets;
    Colonne graphique;
    Colonne evenement;
    QWidget *condition;
    bool fenetreMontree = false;
    Mesure derniereMesure { {}, {} };
};
