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

} // namespace

PanneauScript::PanneauScript(const QString &suffixe, int colonnes)
{
    setObjectName(QStringLiteral("panneauScript") + suffixe);
    titre = new QLabel(QStringLiteral("Script :"));
    vue = new QTextEdit;
    vue->setObjectName(QStringLiteral("vueScript") + suffixe);
    vue->setReadOnly(true);
    vue->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    vue->setAccessibleName(QStringLiteral("Script"));
    vue->setMinimumHeight(120);
    // The script's own undo stack takes Ctrl+Z: the view keeps no history of its own.
    vue->document()->setUndoRedoEnabled(false);

    ajouter = bouton(
        QStringLiteral("Ajouter au script"), QStringLiteral("boutonAjouterScript") + suffixe);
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
    ouvrir = bouton(
        QStringLiteral("Ouvrir un script…"), QStringLiteral("boutonOuvrirScript") + suffixe);
    dossier = new QLineEdit;
    dossier->setObjectName(QStringLiteral("dossierImages") + suffixe);

    auto *boutons = new QGridLayout;
    QPushButton *const ordre[]
        = { ajouter, ouvrir, monter, descendre, retirer, copier, enregistrer, enregistrerSous };
    for (int i = 0; i < 8; ++i)
        boutons->addWidget(ordre[i], i / colonnes, i % colonnes);
    etiquette = new QLabel(QStringLiteral("Dossier des images sur la console"));
    static_cast<QLabel *>(etiquette)->setBuddy(dossier);

    auto *colonne = new QVBoxLayout;
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->addWidget(titre);
    colonne->addWidget(vue, 1);
    colonne->addLayout(boutons);
    colonne->addWidget(etiquette);
    colonne->addWidget(dossier);
    setLayout(colonne);
    // No wider than its buttons and view ask: the picture beside it takes the rest.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    montrerScript(false);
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
    if (vue->isVisibleTo(this) == montrer && titre->isVisibleTo(this) == montrer)
        return;
    for (QWidget *w : std::initializer_list<QWidget *> { titre, vue, monter, descendre, retirer,
             copier, enregistrer, enregistrerSous, etiquette, dossier })
        w->setVisible(montrer);
}
