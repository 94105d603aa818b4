#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

// The script as one tab shows it: the whole text, read-only and highlighted, and the buttons
// that change, copy, save and open it. Each tab has one; they show the same script.
class PanneauScript : public QWidget {
public:
    // `suffixe` ends the object names of this tab's widgets ("Graphique", "Evenement"); the
    // buttons stand in `colonnes` columns.
    PanneauScript(const QString &suffixe, int colonnes);

    // Puts the whole of `texte` into the view.
    void montrerTexte(const QString &texte);
    // The same, `lignes` lines at a time: the first ones now, the next ones at each
    // continuerTexte(), until it gives false. Laying out and colouring a long script takes longer
    // than the window may wait.
    void montrerTexteParTranches(const QString &texte, int lignes);
    bool continuerTexte(int lignes);
    // Puts in what is left at once.
    void finirTexte();
    [[nodiscard]] bool enRemplissage() const { return reste < texteEnCours.size(); }
    // The part of the text already in the view, out of the whole, while it is being put in.
    [[nodiscard]] qsizetype texteFait() const { return reste; }
    [[nodiscard]] qsizetype texteAFaire() const { return texteEnCours.size(); }
    // Shows how far the opening of a script went, beside the script; hidden for `total` 0.
    void montrerProgression(qint64 fait, qint64 total);
    // Puts `lignes` in place of the view's lines [premiere, premiere + avant): laying out and
    // colouring a long script again at each change would take far longer than the change.
    void remplacerLignes(int premiere, int avant, const QString &lignes);
    // Shows the view, the buttons that work on a script and its pictures' folder once there is
    // one; an empty new script shows only the two buttons that start one. The parts it hides
    // are made the first time there is a script to show, in the places and the Tab order they
    // keep from then on.
    void montrerScript(bool montrer);
    // The narrowest the panel may be for its view to show `caracteres` characters of code a line
    // without scrolling sideways, once it shows one.
    [[nodiscard]] int largeurPour(int caracteres) const;
    // The same for `ligne` whole, in the code's own font.
    [[nodiscard]] int largeurPour(const QString &ligne) const;
    // Whether those parts are made: until then only `ajouter` and `ouvrir` are.
    [[nodiscard]] bool complet() const { return vue != nullptr; }

    // Called once the parts are made, before they show.
    std::function<void()> quandComplet;

    QPushButton *ajouter;
    QPushButton *ouvrir;
    // The small drop-down beside `ouvrir` that offers the last scripts; hidden while there is
    // none. Its menu is made, before the button first shows, and filled by whoever knows them.
    QToolButton *recents;
    QPlainTextEdit *vue = nullptr;
    QPushButton *monter = nullptr;
    QPushButton *descendre = nullptr;
    QPushButton *retirer = nullptr;
    QPushButton *copier = nullptr;
    QPushButton *enregistrer = nullptr;
    QPushButton *enregistrerSous = nullptr;
    QLineEdit *dossier = nullptr;
    // Adds a text entry of Lua the forms do not write.
    QPushButton *ajouterLua = nullptr;
    // Under the view, shown only while a text entry is written or edited: its lines, and the
    // button that puts them in the script.
    QPlainTextEdit *lignesLua = nullptr;
    QPushButton *appliquerLua = nullptr;
    // Under the view's title while a long script is being opened.
    QProgressBar *progression = nullptr;
    // Shows or hides the lines' editor; `lignes` fill it when it shows.
    void montrerLignesLua(bool montrer, const QString &lignes = QString());
    // The revision of the text the view holds, as its caller counts them; none until it holds
    // one.
    std::optional<quint64> revisionMontree;

private:
    // Gives the view its monospaced font, its line mode and its highlighter, once, before its
    // first text.
    void reglerPolice();
    [[nodiscard]] QFont policeScript() const;
    // The panel's width for a view whose text takes `texte` pixels a line.
    [[nodiscard]] int largeurAutourDe(int texte) const;
    void completer();
    // The parts an empty script hides, and the buttons in the order of their grid.
    [[nodiscard]] QList<QWidget *> parties() const;
    [[nodiscard]] QList<QPushButton *> boutonsDansLOrdre() const;
    // Puts a button at its rank in the grid, row by row.
    void placer(QPushButton *bouton, int rang);

    QString suffixe;
    int colonnes;
    QGridLayout *boutons;
    QWidget *titre = nullptr;
    QWidget *etiquette = nullptr;
    bool policeReglee = false;
    // The text being put into the view, and where what is not in it yet starts.
    QString texteEnCours;
    qsizetype reste = 0;
};
