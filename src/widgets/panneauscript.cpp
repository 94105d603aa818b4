#include "widgets/panneauscript.h"

#include "widgets/surligneur.h"
#include "widgets/tabulation.h"
#include "widgets/vuelua.h"
#include "widgets/vuescript.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

QPushButton *bouton(const QString &texte, const QString &nom)
{
    auto *b = new QPushButton(texte);
    b->setObjectName(nom);
    // The columns share the panel by halves, whatever their buttons ask: a narrow panel takes
    // some of a button's padding, never its text, and no column widens when a button with a
    // longer text comes.
    b->setSizePolicy(QSizePolicy::Ignored, b->sizePolicy().verticalPolicy());
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(texte) + 4);
    return b;
}

// Whether a character of a line would end its block in a text document, as a line end does.
bool coupe(QChar c)
{
    return c == QLatin1Char('\r') || c == QChar::ParagraphSeparator || c == QChar(0xfdd0)
        || c == QChar(0xfdd1);
}

// The nearest widget before `w` in its window's Tab chain that takes the focus.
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
    recents = new QToolButton;
    recents->setObjectName(QStringLiteral("boutonScriptsRecents") + suffixe);
    recents->setArrowType(Qt::DownArrow);
    recents->setPopupMode(QToolButton::InstantPopup);
    recents->setToolTip(QStringLiteral("Scripts récents"));
    recents->setAccessibleName(QStringLiteral("Scripts récents"));
    recents->hide();
    boutons = new QGridLayout;
    placer(ajouter, 0);
    auto *ouverture = new QHBoxLayout;
    ouverture->setContentsMargins(0, 0, 0, 0);
    ouverture->setSpacing(2);
    ouverture->addWidget(ouvrir, 1);
    ouverture->addWidget(recents);
    boutons->addLayout(ouverture, 1 / colonnes, 1 % colonnes);
    // Each column half the panel, whatever the buttons it holds yet: none moves when the others
    // come.
    for (int i = 0; i < colonnes; ++i)
        boutons->setColumnStretch(i, 1);
    auto *colonne = new QVBoxLayout;
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->addLayout(boutons);
    // At the top: the parts made later come under the buttons.
    colonne->addStretch();
    setLayout(colonne);
}

void PanneauScript::completer()
{
    titre = new QLabel(QStringLiteral("Script :"));
    vue = new VueScript;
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
    progression = new QProgressBar;
    progression->setObjectName(QStringLiteral("progressionScript") + suffixe);
    progression->setFormat(QStringLiteral("Ouverture du script : %p %"));
    progression->setAccessibleName(QStringLiteral("Ouverture du script"));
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
    progression->hide();
    const QList<QPushButton *> grille = boutonsDansLOrdre();
    for (int i = 2; i < int(grille.size()); ++i)
        placer(grille[i], i);
    auto *colonne = static_cast<QVBoxLayout *>(layout());
    // Under the two buttons that start a script, which stay where they were.
    colonne->insertWidget(1, titre);
    colonne->insertWidget(2, progression);
    colonne->insertWidget(3, vue, 1);
    colonne->insertWidget(4, lignesLua);
    colonne->insertWidget(5, appliquerLua, 0, Qt::AlignRight);
    colonne->insertWidget(6, etiquette);
    colonne->insertWidget(7, dossier);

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

int PanneauScript::largeurPour(int caracteres) const
{
    return largeurAutourDe(
        caracteres * QFontMetrics(policeScript()).horizontalAdvance(QLatin1Char('x')));
}

int PanneauScript::largeurPour(const QString &ligne) const
{
    // In the font's own advances, fractions of a pixel and all: a line of many characters runs
    // past their count times a rounded one.
    return largeurAutourDe(int(std::ceil(QFontMetricsF(policeScript()).horizontalAdvance(ligne))));
}

int PanneauScript::largeurAutourDe(int texte) const
{
    // The text's own margins (a document's default), the cursor, the frame, and the scroll bar
    // a long script shows.
    constexpr int margesTexte = 2 * 4 + 1;
    const int cadre = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const int barre = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return std::max(texte + margesTexte + cadre + barre, minimumSizeHint().width());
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
    vue->setFont(policeScript());
}

QFont PanneauScript::policeScript() const
{
    // The viewer's face at the size of the window's texts: a line of the forms fits beside the
    // screens.
    QFont police = policeCode();
    police.setPointSizeF(font().pointSizeF());
    return police;
}

void PanneauScript::montrerTexte(const QString &texte)
{
    reglerPolice();
    texteEnCours.clear();
    reste = 0;
    vue->setPlainText(texte);
}

namespace {

// Where the line after the next `lignes` lines of `texte` from `debut` starts; its end when
// fewer are left.
qsizetype apresLignes(const QString &texte, qsizetype debut, int lignes)
{
    qsizetype ici = debut;
    for (int i = 0; i < lignes; ++i) {
        ici = texte.indexOf(QLatin1Char('\n'), ici);
        if (ici < 0)
            return texte.size();
        ++ici;
    }
    return ici;
}

} // namespace

void PanneauScript::montrerTexteParTranches(const QString &texte, int lignes)
{
    const qsizetype fin = apresLignes(texte, 0, lignes);
    if (fin >= texte.size()) {
        montrerTexte(texte);
        return;
    }
    reglerPolice();
    texteEnCours = texte;
    // The line end before the next slice goes in with it, so that no slice leaves an empty
    // last line.
    reste = fin - 1;
    vue->setPlainText(texte.left(reste));
}

bool PanneauScript::continuerTexte(int lignes)
{
    if (!enRemplissage())
        return false;
    const qsizetype fin = std::max(apresLignes(texteEnCours, reste + 1, lignes) - 1, reste + 1);
    const qsizetype jusqua = fin >= texteEnCours.size() - 1 ? texteEnCours.size() : fin;
    // The view's cursor follows the text put in: it chose no line.
    const QSignalBlocker bloque(vue);
    QTextCursor curseur(vue->document());
    curseur.movePosition(QTextCursor::End);
    curseur.insertText(texteEnCours.mid(reste, jusqua - reste));
    reste = jusqua;
    if (enRemplissage())
        return true;
    texteEnCours.clear();
    reste = 0;
    return false;
}

void PanneauScript::finirTexte()
{
    if (enRemplissage())
        continuerTexte(std::numeric_limits<int>::max());
}

void PanneauScript::montrerProgression(qint64 fait, qint64 total)
{
    if (!complet())
        return;
    if (total <= 0) {
        progression->hide();
        return;
    }
    progression->setRange(0, 1000);
    progression->setValue(int(fait * 1000 / total));
    progression->show();
}

void PanneauScript::remplacerLignes(int premiere, int avant, const QString &lignes)
{
    reglerPolice();
    QTextDocument *document = vue->document();
    if (premiere == 0 && avant >= document->blockCount()) {
        vue->setPlainText(lignes);
        return;
    }
    const bool jusquAuBout = premiere + avant >= document->blockCount();
    QStringList nouvelles = lignes.split(QLatin1Char('\n'));
    // Each line but the last ends with a line end.
    if (!jusquAuBout)
        nouvelles.removeLast();
    QTextCursor curseur(document);
    curseur.beginEditBlock();
    if (avant > 0 && nouvelles.size() == avant
        && std::none_of(lignes.begin(), lignes.end(), coupe)) {
        // As many lines: in each, only what differs, so that the view lays out and paints again
        // only the lines that changed, not all those in sight. Qt's view takes a change of more
        // characters than follow it in their line for one of several lines.
        QTextBlock bloc = document->findBlockByNumber(premiere);
        for (const QString &ligne : std::as_const(nouvelles)) {
            const QString ancienne = bloc.text();
            const qsizetype commun = std::min(ancienne.size(), ligne.size());
            qsizetype debut = 0;
            while (debut < commun && ancienne[debut] == ligne[debut])
                ++debut;
            qsizetype fin = 0;
            while (fin < commun - debut
                && ancienne[ancienne.size() - 1 - fin] == ligne[ligne.size() - 1 - fin])
                ++fin;
            if (debut < ancienne.size() - fin || debut < ligne.size() - fin) {
                curseur.setPosition(bloc.position() + int(debut));
                curseur.setPosition(
                    bloc.position() + int(ancienne.size() - fin), QTextCursor::KeepAnchor);
                curseur.insertText(ligne.mid(debut, ligne.size() - fin - debut));
            }
            bloc = bloc.next();
        }
    } else {
        curseur.setPosition(document->findBlockByNumber(premiere).position());
        curseur.setPosition(jusquAuBout ? document->characterCount() - 1
                                        : document->findBlockByNumber(premiere + avant).position(),
            QTextCursor::KeepAnchor);
        curseur.insertText(lignes);
    }
    curseur.endEditBlock();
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
