#include "apercu/panneauscript.h"

#include "app/surligneur.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include <initializer_list>

namespace {

QPushButton *bouton(const QString &texte, const QString &nom)
{
    auto *b = new QPushButton(texte);
    b->setObjectName(nom);
    return b;
}

// The nearest widget before `w` in its window's Tab chain that Tab can stop at.
QWidget *precedentAuClavier(QWidget *w)
{
    QWidget *avant = w->previousInFocusChain();
    while (avant != w && avant->focusPolicy() == Qt::NoFocus)
        avant = avant->previousInFocusChain();
    return avant;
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
    boutons = new QGridLayout;
    boutons->addWidget(ajouter, 0, 0);
    boutons->addWidget(ouvrir, 1 / colonnes, 1 % colonnes);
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
    vue->setReadOnly(true);
    vue->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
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
    dossier = new QLineEdit;
    dossier->setObjectName(QStringLiteral("dossierImages") + suffixe);
    auto *texteDossier = new QLabel(QStringLiteral("Dossier des images sur la console"));
    texteDossier->setBuddy(dossier);
    etiquette = texteDossier;

    // Hidden until shown below, like any part an empty script does not need.
    for (QWidget *w : std::initializer_list<QWidget *> { titre, vue, monter, descendre, retirer,
             copier, enregistrer, enregistrerSous, etiquette, dossier })
        w->hide();
    QWidget *const ordre[]
        = { ajouter, ouvrir, monter, descendre, retirer, copier, enregistrer, enregistrerSous };
    for (int i = 2; i < 8; ++i)
        boutons->addWidget(ordre[i], i / colonnes, i % colonnes);
    auto *colonne = static_cast<QVBoxLayout *>(layout());
    colonne->insertWidget(0, titre);
    colonne->insertWidget(1, vue, 1);
    colonne->addWidget(etiquette);
    colonne->addWidget(dossier);

    // Made after the window's Tab chain was laid, they would come last in it: they take the
    // places they have on the screen, the view before the buttons and the folder after.
    QWidget *precedent = precedentAuClavier(ajouter);
    for (QWidget *w : std::initializer_list<QWidget *> { vue, ajouter, ouvrir, monter, descendre,
             retirer, copier, enregistrer, enregistrerSous, dossier }) {
        if (w->focusPolicy() == Qt::NoFocus)
            continue;
        QWidget::setTabOrder(precedent, w);
        precedent = w;
    }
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
    vue->setFont(policeCode());
    // Nor for laying out and colouring a text it does not have yet.
    vue->setLineWrapMode(QTextEdit::NoWrap);
    new SurligneurLua(vue);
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
    for (QWidget *w : std::initializer_list<QWidget *> { titre, vue, monter, descendre, retirer,
             copier, enregistrer, enregistrerSous, etiquette, dossier })
        w->setVisible(montrer);
}
