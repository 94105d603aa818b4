#include "widgets/panneauscript.h"

#include "widgets/tabulation.h"
#include "widgets/vuelua.h"

#include <algorithm>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QPushButton *bouton(const QString &texte, const QString &nom)
{
    auto *b = new QPushButton(texte);
    b->setObjectName(nom);
    return b;
}

// The nearest widget before `w` in its window's Tab chain that takes the focus.
QWidget *precedentAuClavier(QWidget *w)
{
    QWidget *avant = w->previousInFocusChain();
    while (avant != w && avant->focusPolicy() == Qt::NoFocus)
        avant = avant->previousInFocusChain();
    return avant;
}

// Brings the view from `ancien` to `nouveau`, rewriting only the lines that changed.
void remplacerTexte(QTextEdit *vue, const QString &ancien, const QString &nouveau)
{
    // The view keeps no carriage return, so their offsets would not match.
    if (ancien.contains(QLatin1Char('\r')) || nouveau.contains(QLatin1Char('\r'))
        || vue->document()->isEmpty()) {
        vue->setPlainText(nouveau);
        return;
    }
    const qsizetype plusCourt = std::min(ancien.size(), nouveau.size());
    qsizetype debut = 0;
    while (debut < plusCourt && ancien[debut] == nouveau[debut])
        ++debut;
    debut = debut == 0 ? 0 : ancien.lastIndexOf(QLatin1Char('\n'), debut - 1) + 1;
    qsizetype fin = 0;
    while (fin < plusCourt - debut
        && ancien[ancien.size() - 1 - fin] == nouveau[nouveau.size() - 1 - fin])
        ++fin;
    // Back to the start of a line.
    while (fin > 0 && fin < ancien.size() && ancien[ancien.size() - fin - 1] != QLatin1Char('\n'))
        --fin;
    QTextCursor curseur(vue->document());
    curseur.beginEditBlock();
    curseur.setPosition(int(debut));
    curseur.setPosition(int(ancien.size() - fin), QTextCursor::KeepAnchor);
    curseur.insertText(nouveau.mid(debut, nouveau.size() - fin - debut));
    curseur.endEditBlock();
}

} // namespace

PanneauScript::PanneauScript(const QString &suffixe_, int colonnes_)
    : suffixe(suffixe_)
    , colonnes(colonnes_)
{
    setObjectName(QStringLiteral("panneauScript") + suffixe);
    ajouter = bouton(
        QStringLiteral("Ajouter au script"), QStringLiteral("boutonAjouterScript") + suffixe);
    ouvrir = bouton(
        QStringLiteral("Ouvrir un script…"), QStringLiteral("boutonOuvrirScript") + suffixe);
    recents = new QToolButton;
    recents->setObjectName(QStringLiteral("boutonScriptsRecents") + suffixe);
    recents->setArrowType(Qt::DownArrow);
    recents->setPopupMode(QToolButton::InstantPopup);
    recents->setToolTip(QStringLiteral("Scripts récents"));
    recents->setAccessibleName(QStringLiteral("Scripts récents"));
    recents->setMenu(new QMenu(recents));
    recents->hide();
    boutons = new QGridLayout;
    placer(ajouter, 0);
    auto *ouverture = new QHBoxLayout;
    ouverture->setContentsMargins(0, 0, 0, 0);
    ouverture->setSpacing(2);
    ouverture->addWidget(ouvrir, 1);
    ouverture->addWidget(recents);
    boutons->addLayout(ouverture, 1 / colonnes, 1 % colonnes);
    auto *colonne = new QVBoxLayout;
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->addLayout(boutons);
    setLayout(colonne);
    // No wider than its buttons and view ask: the picture beside it takes the rest.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
}

void PanneauScript::completer()
{
    titre = new QLabel(QStringLiteral("Script :"));
    vue = new QTextEdit;
    vue->setObjectName(QStringLiteral("vueScript") + suffixe);
    reglerLectureSeule(vue);
    vue->setAccessibleName(QStringLiteral("Script"));
    vue->setMinimumHeight(120);
    // The script's own undo stack takes Ctrl+Z: the view keeps no history of its own.
    vue->document()->setUndoRedoEnabled(false);

    monter = bouton(QStringLiteral("Monter"), QStringLiteral("boutonMonter") + suffixe);
    descendre = bouton(QStringLiteral("Descendre"), QStringLiteral("boutonDescendre") + suffixe);
    retirer = bouton(
        QStringLiteral("Retirer du script"), QStringLiteral("boutonRetirerScript") + suffixe);
    copier = bouton(
        QStringLiteral("Copier le script"), QStringLiteral("boutonCopierScript") + suffixe);
    enregistrer = bouton(QStringLiteral("Enregistrer le script…"),
        QStringLiteral("boutonEnregistrerScript") + suffixe);
    enregistrerSous = bouton(
        QStringLiteral("Enregistrer sous…"), QStringLiteral("boutonEnregistrerSous") + suffixe);
    ajouterLua = bouton(
        QStringLiteral("Ajouter une ligne de Lua"), QStringLiteral("boutonAjouterLua") + suffixe);
    lignesLua = new QPlainTextEdit;
    lignesLua->setObjectName(QStringLiteral("lignesLua") + suffixe);
    lignesLua->setAccessibleName(QStringLiteral("Lignes de Lua"));
    lignesLua->setTabChangesFocus(true);
    lignesLua->setMaximumHeight(lignesLua->fontMetrics().lineSpacing() * 6);
    appliquerLua
        = bouton(QStringLiteral("Appliquer"), QStringLiteral("boutonAppliquerLua") + suffixe);
    dossier = new QLineEdit;
    dossier->setObjectName(QStringLiteral("dossierImages") + suffixe);
    auto *texteDossier = new QLabel(QStringLiteral("Dossier des images sur la console"));
    texteDossier->setBuddy(dossier);
    etiquette = texteDossier;

    // Hidden until shown, like any part an empty script does not need.
    for (QWidget *w : parties())
        w->hide();
    lignesLua->hide();
    appliquerLua->hide();
    const QList<QPushButton *> grille = boutonsDansLOrdre();
    for (int i = 2; i < int(grille.size()); ++i)
        placer(grille[i], i);
    auto *colonne = static_cast<QVBoxLayout *>(layout());
    colonne->insertWidget(0, titre);
    colonne->insertWidget(1, vue, 1);
    colonne->insertWidget(2, lignesLua);
    colonne->insertWidget(3, appliquerLua, 0, Qt::AlignRight);
    colonne->addWidget(etiquette);
    colonne->addWidget(dossier);

    // Made after the window's Tab chain was laid, they would come last in it: they take the
    // places they have on the screen, the view before the buttons and the folder after.
    QList<QWidget *> champs { vue, lignesLua, appliquerLua };
    for (QPushButton *b : grille) {
        champs << b;
        if (b == ouvrir)
            champs << recents;
    }
    champs << dossier;
    placerDansLaTabulation(precedentAuClavier(ajouter), champs);
    if (quandComplet)
        quandComplet();
}

void PanneauScript::reglerPolice()
{
    if (policeReglee)
        return;
    policeReglee = true;
    // As in the viewer. Finding a face for a family installed nowhere takes a while: an empty
    // script, at start-up, does not wait for it.
    // Nor for laying out and colouring a text it does not have yet.
    reglerVueLua(vue);
}

void PanneauScript::montrerTexte(const QString &texte)
{
    if (texteMontre == texte)
        return;
    reglerPolice();
    remplacerTexte(vue, texteMontre, texte);
    texteMontre = texte;
}

void PanneauScript::montrerScript(bool montrer)
{
    if (!complet()) {
        if (!montrer)
            return;
        completer();
    }
    if (vue->isVisibleTo(this) == montrer && titre->isVisibleTo(this) == montrer)
        return;
    for (QWidget *w : parties())
        w->setVisible(montrer);
    if (!montrer)
        montrerLignesLua(false);
}

QList<QWidget *> PanneauScript::parties() const
{
    return { titre, vue, monter, descendre, retirer, copier, enregistrer, enregistrerSous,
        ajouterLua, etiquette, dossier };
}

QList<QPushButton *> PanneauScript::boutonsDansLOrdre() const
{
    return { ajouter, ouvrir, monter, descendre, retirer, copier, enregistrer, enregistrerSous,
        ajouterLua };
}

void PanneauScript::montrerLignesLua(bool montrer, const QString &lignes)
{
    if (!complet())
        return;
    if (montrer && lignesLua->toPlainText() != lignes)
        lignesLua->setPlainText(lignes);
    lignesLua->setVisible(montrer);
    appliquerLua->setVisible(montrer);
}

void PanneauScript::placer(QPushButton *bouton, int rang)
{
    boutons->addWidget(bouton, rang / colonnes, rang % colonnes);
}
