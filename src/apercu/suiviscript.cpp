#include "apercu/suiviscript.h"

#include "apercu/suiviapercu.h"
#include "document/documentscript.h"
#include "widgets/erreur.h"
#include "widgets/panneauscript.h"
#include "script/editionscript.h"
#include "script/textescript.h"

#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextEdit>
#include <QUndoStack>
#include <QBoxLayout>

#include <algorithm>
#include <iterator>

namespace {

const QString filtreScripts = QStringLiteral("Scripts Lua (*.lua)");

// Brings the view from `ancien` to `nouveau` by rewriting only the lines between what they
// share at their start and at their end: laying out and colouring a long script again at each
// change would take far longer than the change.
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

SuiviScript::SuiviScript(QMainWindow *fenetre_)
    : QObject(fenetre_)
    , fenetre(fenetre_)
    , enCours(new DocumentScript(this))
{
    enCours->changement = [this](bool contenu) { change(contenu); };
    connect(enCours->pile(), &QUndoStack::cleanChanged, this, [this]() { change(false); });
    fenetre->installEventFilter(this);
}

void SuiviScript::installer(SuiviApercu &apercu_, std::function<Extrait()> bloc)
{
    apercu = &apercu_;
    const struct {
        const char *colonne;
        const char *suffixe;
        bool dessous;
        std::function<Extrait()> extrait;
    } colonnes[] = {
        { "colonneGraphique", "Graphique", true,
            [this]() { return apercu->formeMontree().extrait(); } },
        { "colonneEvenement", "Evenement", false, std::move(bloc) },
    };
    for (const auto &c : colonnes) {
        auto *colonne = fenetre->findChild<QWidget *>(QLatin1String(c.colonne));
        auto *panneau = new PanneauScript(QLatin1String(c.suffixe), c.dessous ? 2 : 1);
        // The graphics tab has room under its picture, the event tab across: its touch screen
        // takes the column's height.
        if (c.dessous) {
            auto *rangee = static_cast<QBoxLayout *>(colonne->layout());
            rangee->insertWidget(rangee->count() - 1, panneau);
        } else {
            auto *rangee = static_cast<QBoxLayout *>(colonne->parentWidget()->layout());
            rangee->insertWidget(rangee->indexOf(colonne), panneau);
        }
        panneaux.push_back(panneau);
        relier(panneau, c.extrait);
    }
    // The picture is drawn already, over the empty script.
    change(false);
}

void SuiviScript::relier(PanneauScript *panneau, const std::function<Extrait()> &extrait)
{
    connect(
        panneau->ajouter, &QPushButton::clicked, this, [this, extrait]() { ajouter(extrait()); });
    connect(panneau->ouvrir, &QPushButton::clicked, this, [this]() { ouvrir(); });
    panneau->installEventFilter(this);
    panneau->quandComplet = [this, panneau]() { relierScript(panneau); };
}

void SuiviScript::relierScript(PanneauScript *panneau)
{
    connect(panneau->monter, &QPushButton::clicked, this, [this]() { enCours->deplacer(-1); });
    connect(panneau->descendre, &QPushButton::clicked, this, [this]() { enCours->deplacer(1); });
    connect(panneau->retirer, &QPushButton::clicked, this, [this]() { enCours->retirer(); });
    connect(panneau->copier, &QPushButton::clicked, this,
        [this]() { QGuiApplication::clipboard()->setText(enCours->texte()); });
    connect(panneau->enregistrer, &QPushButton::clicked, this, [this]() { enregistrer(false); });
    connect(panneau->enregistrerSous, &QPushButton::clicked, this, [this]() { enregistrer(true); });
    connect(panneau->dossier, &QLineEdit::textEdited, this,
        [this](const QString &dossier) { enCours->changerDossier(dossier); });
    connect(panneau->vue, &QTextEdit::cursorPositionChanged, this,
        [this, panneau]() { choisirALigne(panneau); });
    panneau->vue->installEventFilter(this);
}

void SuiviScript::ajouter(const Extrait &extrait)
{
    if (!extrait.erreur.isEmpty()) {
        afficherErreur(fenetre, extrait.erreur);
        return;
    }
    enCours->ajouter(extrait.code);
}

void SuiviScript::change(bool contenu)
{
    if (contenu && apercu)
        apercu->redessinerGraphique();
    for (PanneauScript *panneau : panneaux)
        montrer(panneau);
    fenetre->setWindowTitle(enCours->titre());
    fenetre->setWindowModified(enCours->aEnregistrer());
}

void SuiviScript::montrer(PanneauScript *panneau)
{
    const QString &texte = enCours->texte();
    const std::vector<PlageEntree> &plages = enCours->plages();
    // The other tab's panel catches up when it is shown.
    if (!panneau->isVisible() && panneau->texteMontre != texte) {
        panneau->enRetard = true;
        return;
    }
    panneau->enRetard = false;
    panneau->montrerScript(!texte.isEmpty() || !enCours->fichier().isEmpty());
    // Until there is a script to show there is nothing more to set.
    if (!panneau->complet())
        return;
    QTextEdit *vue = panneau->vue;
    const Emplacement &selection = enCours->selection();
    {
        const QSignalBlocker bloque(vue);
        if (panneau->texteMontre != texte) {
            panneau->reglerPolice();
            remplacerTexte(vue, panneau->texteMontre, texte);
            panneau->texteMontre = texte;
        }
        QTextCursor curseur(vue->document());
        QList<QTextEdit::ExtraSelection> marques;
        const auto ici = std::find_if(plages.begin(), plages.end(),
            [&](const PlageEntree &p) { return p.position == selection; });
        if (ici != plages.end()) {
            const QTextBlock debut = vue->document()->findBlockByNumber(ici->premiere);
            const QTextBlock fin
                = vue->document()->findBlockByNumber(ici->premiere + ici->nombre - 1);
            QTextEdit::ExtraSelection marque;
            marque.cursor = QTextCursor(debut);
            marque.cursor.setPosition(fin.position() + fin.length() - 1, QTextCursor::KeepAnchor);
            marque.format.setBackground(vue->palette().color(QPalette::AlternateBase).darker(115));
            marque.format.setProperty(QTextFormat::FullWidthSelection, true);
            marques << marque;
            // The end first, so that the whole entry is brought into view when it fits.
            vue->setTextCursor(QTextCursor(fin));
            vue->ensureCursorVisible();
            curseur = QTextCursor(debut);
        } else
            curseur.movePosition(QTextCursor::End);
        vue->setTextCursor(curseur);
        vue->ensureCursorVisible();
        vue->setExtraSelections(marques);
    }
    const bool choisie = entreeA(enCours->script(), selection) != nullptr;
    panneau->monter->setEnabled(placeDeplacement(enCours->script(), selection, -1).has_value());
    panneau->descendre->setEnabled(placeDeplacement(enCours->script(), selection, 1).has_value());
    panneau->retirer->setEnabled(choisie);
    panneau->copier->setEnabled(!texte.isEmpty());
    if (panneau->dossier->text() != enCours->script().dossierImages) {
        const QSignalBlocker bloque(panneau->dossier);
        panneau->dossier->setText(enCours->script().dossierImages);
    }
}

void SuiviScript::choisirALigne(PanneauScript *panneau)
{
    enCours->choisir(entreeALigne(enCours->plages(), panneau->vue->textCursor().blockNumber()));
}

bool SuiviScript::eventFilter(QObject *cible, QEvent *evenement)
{
    if (cible == fenetre && evenement->type() == QEvent::Close) {
        if (!fermer()) {
            evenement->ignore();
            return true;
        }
        return false;
    }
    if (evenement->type() == QEvent::Show) {
        for (PanneauScript *panneau : panneaux) {
            if (cible == panneau && panneau->enRetard)
                montrer(panneau);
        }
        return false;
    }
    if (evenement->type() != QEvent::KeyPress)
        return false;
    const auto *touche = static_cast<QKeyEvent *>(evenement);
    if (touche->matches(QKeySequence::Undo)) {
        enCours->pile()->undo();
        return true;
    }
    if (touche->matches(QKeySequence::Redo)
        || touche->keyCombination()
            == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)) {
        enCours->pile()->redo();
        return true;
    }
    if (touche->modifiers() != Qt::NoModifier && touche->modifiers() != Qt::KeypadModifier)
        return false;
    if (touche->key() == Qt::Key_Escape) {
        enCours->choisir({});
        return true;
    }
    // The arrows go from entry to entry, a block before the entries of its body.
    const std::vector<PlageEntree> &plages = enCours->plages();
    if ((touche->key() == Qt::Key_Up || touche->key() == Qt::Key_Down) && !plages.empty()) {
        const auto ici = std::find_if(plages.begin(), plages.end(),
            [&](const PlageEntree &p) { return p.position == enCours->selection(); });
        const auto rang = std::distance(plages.begin(), ici);
        const auto dernier = std::ptrdiff_t(plages.size()) - 1;
        std::ptrdiff_t suivant = 0;
        if (touche->key() == Qt::Key_Down)
            suivant = ici == plages.end() ? 0 : std::min(rang + 1, dernier);
        else
            suivant = ici == plages.end() ? dernier : std::max<std::ptrdiff_t>(rang - 1, 0);
        enCours->choisir(plages[std::size_t(suivant)].position);
        return true;
    }
    return false;
}

bool SuiviScript::enregistrer(bool demander)
{
    QString chemin = enCours->fichier();
    if (demander || chemin.isEmpty()) {
        chemin = QFileDialog::getSaveFileName(
            fenetre, QStringLiteral("Enregistrer le script"), chemin, filtreScripts);
        if (chemin.isEmpty())
            return false;
    }
    const QString erreur = enCours->enregistrer(chemin);
    if (!erreur.isEmpty()) {
        afficherErreur(fenetre, erreur);
        return false;
    }
    return true;
}

void SuiviScript::ouvrir()
{
    const QString chemin = QFileDialog::getOpenFileName(fenetre, QStringLiteral("Ouvrir un script"),
        QFileInfo(enCours->fichier()).path(), filtreScripts);
    if (chemin.isEmpty())
        return;
    const QString erreur = enCours->ouvrir(chemin);
    if (!erreur.isEmpty())
        afficherErreur(fenetre, erreur);
}

bool SuiviScript::fermer()
{
    if (!enCours->aEnregistrer())
        return true;
    QMessageBox question(QMessageBox::Question, QStringLiteral("Vorlune"),
        QStringLiteral("Le script a des changements qui ne sont pas enregistrés."),
        QMessageBox::NoButton, fenetre);
    question.setInformativeText(QStringLiteral("Voulez-vous les enregistrer avant de fermer ?"));
    QPushButton *oui = question.addButton(QStringLiteral("Enregistrer"), QMessageBox::AcceptRole);
    QPushButton *non
        = question.addButton(QStringLiteral("Ne pas enregistrer"), QMessageBox::DestructiveRole);
    QPushButton *annuler = question.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
    question.setDefaultButton(oui);
    question.setEscapeButton(annuler);
    question.exec();
    if (question.clickedButton() == non)
        return true;
    if (question.clickedButton() == oui)
        return enregistrer(false);
    return false;
}

void SuiviScript::peindre(Ecrans &ecrans) const
{
    enCours->dessin().peindre(ecrans);
}

QString SuiviScript::description() const
{
    return enCours->dessin().description();
}
