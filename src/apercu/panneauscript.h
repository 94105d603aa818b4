#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QTextEdit;

// The script as one tab shows it: the whole text, read-only and highlighted, and the buttons
// that change, copy, save and open it. Each tab has one; they show the same script.
class PanneauScript : public QWidget {
public:
    // `suffixe` ends the object names of this tab's widgets ("Graphique", "Evenement"); the
    // buttons stand in `colonnes` columns.
    PanneauScript(const QString &suffixe, int colonnes);

    // Gives the view its monospaced font, its line mode and its highlighter, once, before its
    // first text.
    void reglerPolice();
    // Shows the view, the buttons that work on a script and its pictures' folder once there is
    // one; an empty new script shows only the two buttons that start one.
    void montrerScript(bool montrer);

    QTextEdit *vue;
    QPushButton *ajouter;
    QPushButton *monter;
    QPushButton *descendre;
    QPushButton *retirer;
    QPushButton *copier;
    QPushButton *enregistrer;
    QPushButton *enregistrerSous;
    QPushButton *ouvrir;
    QLineEdit *dossier;
    // The text the view holds, and whether the script changed since, while it was hidden.
    QString texteMontre;
    bool enRetard = false;

private:
    QWidget *titre;
    QWidget *etiquette;
    bool policeReglee = false;
};
