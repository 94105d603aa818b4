// The floor of this window: its widget tree built with Qt's defaults and nothing else. The
// same classes, nesting, texts, ranges, layouts, tabs and focus order as the program's main
// window, written out again here, with no logic, icon, translation or pictures beside the
// forms, so that whatever the program's own construction costs shows against it.
#include "premieretrame.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <cstddef>
#include <iterator>

namespace {

// The maximum is included, so a field of 256 accepts 256 itself. The range and the suffix also
// enter the width the field asks for, so changing them changes the layout work being compared.
QSpinBox *coordonnee(int maximum)
{
    auto *champ = new QSpinBox;
    champ->setAccelerated(true);
    champ->setRange(0, maximum);
    champ->setSuffix(QStringLiteral("px"));
    return champ;
}

// One string holds the whole list, cut at each bar: "if|while" gives two items. A label therefore
// cannot contain a bar itself.
QComboBox *liste(const QString &elements)
{
    auto *champ = new QComboBox;
    champ->addItems(elements.split(QLatin1Char('|')));
    return champ;
}

QComboBox *ecran()
{
    return liste(QStringLiteral("ecran superieur|ecran inferieur"));
}

QComboBox *forme()
{
    return liste(QStringLiteral("faire un ligne|faire un rectangle vide|faire un rectangle plein"));
}

// The alignment is set on the row itself, so the parent layout places it on the right at its
// natural width. The row has no parent yet; the button gets its parent widget once the row ends up
// in a widget's layout.
QHBoxLayout *aDroite(QPushButton *bouton)
{
    auto *rangee = new QHBoxLayout;
    rangee->setAlignment(Qt::AlignRight);
    rangee->addWidget(bouton);
    return rangee;
}

// setLayout gives the box ownership of the layout and makes it the parent of the widgets placed in
// it, nested rows included. The layout must not already belong to another widget.
QGroupBox *groupe(const QString &titre, QLayout *contenu)
{
    auto *boite = new QGroupBox(titre);
    boite->setLayout(contenu);
    return boite;
}

// The rows that place a shape, then its colour button and its "Générer" row.
QGroupBox *formeColoree(const QString &titre, QFormLayout *champs)
{
    // The caller's form arrives with its own rows already in it and these four go below, which is
    // how dessin() and caneva() share this end while starting differently.
    champs->addRow(QStringLiteral("Position x :"), coordonnee(256));
    champs->addRow(QStringLiteral("position y :"), coordonnee(192));
    champs->addRow(QStringLiteral("largeur :"), coordonnee(256));
    champs->addRow(QStringLiteral("hauteur :"), coordonnee(192));
    auto *colonne = new QVBoxLayout;
    colonne->addLayout(champs);
    colonne->addWidget(new QPushButton(QStringLiteral("Modifier la couleur")));
    colonne->addLayout(aDroite(new QPushButton(QStringLiteral("Générer"))));
    return groupe(titre, colonne);
}

QGroupBox *dessin()
{
    auto *champs = new QFormLayout;
    champs->addRow(QStringLiteral("choix de l'écran"), ecran());
    champs->addRow(QStringLiteral("choix du type de dessin :"), forme());
    return formeColoree(QStringLiteral("dessin classique"), champs);
}

QGroupBox *caneva()
{
    auto *champs = new QFormLayout;
    champs->addRow(QStringLiteral("nom du caneva :"), new QLineEdit);
    champs->addRow(QStringLiteral("nom de l'objet :"), new QLineEdit);
    champs->addRow(QStringLiteral("choix de l'écran :"), ecran());
    champs->addRow(QStringLiteral("choix du type de caneva :"), forme());
    return formeColoree(QStringLiteral("Caneva"), champs);
}

QGroupBox *image()
{
    auto *champs = new QFormLayout;
    champs->addRow(QStringLiteral("choix de l'écran"), ecran());
    champs->addRow(QStringLiteral("objet qui contiendra l'image :"), new QLineEdit);
    // Added without a label, so the button gets a row of its own between the name and the
    // position.
    champs->addWidget(new QPushButton(QStringLiteral("Choisir une image")));
    champs->addRow(QStringLiteral("position x :"), coordonnee(256));
    champs->addRow(QStringLiteral("position y :"), coordonnee(192));
    auto *apercu = new QVBoxLayout;
    // The empty label holds the place where the picture would show, so the tree has the same
    // number of widgets without loading an image.
    apercu->addWidget(new QLabel);
    apercu->addLayout(aDroite(new QPushButton(QStringLiteral("Générer"))));
    auto *rangee = new QHBoxLayout;
    rangee->addLayout(champs);
    rangee->addLayout(apercu);
    return groupe(QStringLiteral("ajouter une image"), rangee);
}

// The frames are built before the page exists and have no parent until setLayout at the end, which
// hands the page all of them at once.
QWidget *pageGraphique()
{
    auto *rangeeHaute = new QHBoxLayout;
    rangeeHaute->addWidget(dessin());
    rangeeHaute->addWidget(caneva());
    auto *colonne = new QVBoxLayout;
    colonne->addLayout(rangeeHaute);
    colonne->addWidget(image());
    auto *page = new QWidget;
    page->setLayout(colonne);
    return page;
}

QCheckBox *negation(const QString &texte)
{
    return new QCheckBox(texte);
}

// The event page in its focus order, which is also the order of its fields on screen.
QWidget *pageEvenement()
{
    const QString non = QStringLiteral("ajouter \"not\" à la condition");
    // The fields are kept in local variables, unlike those of the other page, because the focus
    // order at the end has to name them one by one.
    auto *typeBloc = liste(QStringLiteral("if|while"));
    auto *touche = liste(QStringLiteral("A|B|X|Y|L|R|Start|Select|flèche Haut|flèche Bas|"
                                        "flèche Gauche|flèche Droite"));
    auto *etatTouche = liste(QStringLiteral("Appuyé|Relaché|Nouvelle Pression"));
    auto *nonTouche = negation(QStringLiteral("Ajouter \"not\" à la condition"));
    auto *ajoutTouche = new QPushButton(QStringLiteral("Ajouter"));
    auto *touches = new QVBoxLayout;
    touches->addWidget(touche);
    touches->addWidget(etatTouche);
    touches->addWidget(nonTouche);
    touches->addWidget(ajoutTouche);

    auto *etatStylet = liste(QStringLiteral("Appuyé|Relaché|Nouvelle Pression"));
    auto *nonStylet = negation(non);
    auto *ajoutStylet = new QPushButton(QStringLiteral("Ajouter"));
    auto *etat = new QVBoxLayout;
    etat->addWidget(etatStylet);
    etat->addWidget(nonStylet);
    etat->addWidget(ajoutStylet);

    auto *operateur = liste(QStringLiteral("==|~=|<|<=|>|>="));
    auto *xPosition = coordonnee(256);
    auto *yPosition = coordonnee(192);
    auto *nonPosition = negation(non);
    auto *ajoutPosition = new QPushButton(QStringLiteral("Ajouter"));
    auto *position = new QFormLayout;
    // addRow with a single widget spans both columns of the form, so the operator, the check box
    // and the button take the full width while the two coordinates keep their labels.
    position->addRow(operateur);
    position->addRow(QStringLiteral("Position x :"), xPosition);
    position->addRow(QStringLiteral("position y :"), yPosition);
    position->addRow(nonPosition);
    position->addRow(ajoutPosition);

    auto *xBoite = coordonnee(256);
    auto *yBoite = coordonnee(192);
    auto *largeurBoite = coordonnee(256);
    auto *hauteurBoite = coordonnee(192);
    auto *nonBoite = negation(non);
    auto *ajoutBoite = new QPushButton(QStringLiteral("Ajouter"));
    auto *boite = new QFormLayout;
    boite->addRow(QStringLiteral("position x :"), xBoite);
    boite->addRow(QStringLiteral("position y :"), yBoite);
    boite->addRow(QStringLiteral("position w :"), largeurBoite);
    boite->addRow(QStringLiteral("position h :"), hauteurBoite);
    boite->addRow(nonBoite);
    boite->addRow(ajoutBoite);

    auto *stylet = new QVBoxLayout;
    stylet->addWidget(groupe(QStringLiteral("Stylus."), etat));
    stylet->addWidget(groupe(QStringLiteral("Stylus.x/Stylus.y"), position));
    stylet->addWidget(groupe(QStringLiteral("clique dedans"), boite));

    auto *groupes = new QVBoxLayout;
    groupes->addWidget(groupe(QStringLiteral("Touches"), touches));
    groupes->addWidget(groupe(QStringLiteral("Stylet"), stylet));
    auto *rangeeHaute = new QHBoxLayout;
    rangeeHaute->addWidget(typeBloc);
    rangeeHaute->addLayout(groupes);
    auto *generer = new QPushButton(QStringLiteral("Générer"));
    auto *colonne = new QVBoxLayout;
    colonne->addLayout(rangeeHaute);
    colonne->addLayout(aDroite(generer));
    auto *page = new QWidget;
    // Must come before the two steps below: findChildren reaches the layouts only once they hang
    // under the page, and setTabOrder needs widgets that share a window.
    page->setLayout(colonne);

    // The page's vertical spacing, and the top and bottom margins of each frame's own layout,
    // tightened to fit a laptop screen.
    for (QLayout *disposition : page->findChildren<QLayout *>()) {
        // Only columns are tightened. Horizontal rows keep their default spacing, since the aim is
        // to save height.
        if (auto *rangees = qobject_cast<QBoxLayout *>(disposition)) {
            if (rangees->direction() == QBoxLayout::TopToBottom)
                rangees->setSpacing(3);
        } else if (auto *formulaire = qobject_cast<QFormLayout *>(disposition)) {
            formulaire->setVerticalSpacing(3);
        }
        // True for a layout installed directly on a widget. A nested one reports the same parent
        // widget, but that widget's layout() is the outer one, so its margins are left alone.
        // Margins of 9 on all sides become 4 at the top and bottom and stay 9 on the left and
        // right.
        if (disposition->parentWidget() && disposition->parentWidget()->layout() == disposition) {
            QMargins marges = disposition->contentsMargins();
            marges.setTop(4);
            marges.setBottom(4);
            disposition->setContentsMargins(marges);
        }
    }

    // This list alone sets the focus order, so a field added to the page must be added here at its
    // place too.
    QWidget *ordre[] = { typeBloc, touche, etatTouche, nonTouche, ajoutTouche, etatStylet,
        nonStylet, ajoutStylet, operateur, xPosition, yPosition, nonPosition, ajoutPosition, xBoite,
        yBoite, largeurBoite, hauteurBoite, nonBoite, ajoutBoite, generer };
    // Links each widget to the one before it, starting at 1: twenty widgets make nineteen calls.
    // They must go from first to last, as each call places the second widget right after the first
    // in the existing chain.
    for (std::size_t i = 1; i < std::size(ordre); ++i)
        QWidget::setTabOrder(ordre[i - 1], ordre[i]);
    return page;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QMainWindow fenetre;
    auto *zone = new QMdiArea;
    // The area wraps the page in a sub-window and owns it. The pointer is kept so that this page
    // can be made the active one after the second is added.
    QMdiSubWindow *graphique = zone->addSubWindow(pageGraphique());
    graphique->setWindowTitle(QStringLiteral("Genrateur graphique"));
    zone->addSubWindow(pageEvenement())->setWindowTitle(QStringLiteral("Evenement"));
    zone->setViewMode(QMdiArea::TabbedView);
    zone->setTabShape(QTabWidget::Triangular);
    zone->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    zone->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Names the page to show explicitly, so that the first frame does not depend on which
    // sub-window was added last.
    zone->setActiveSubWindow(graphique);
    fenetre.setCentralWidget(zone);
    fenetre.setWindowTitle(QStringLiteral("Vorlune"));
    fenetre.setWindowState(Qt::WindowMaximized);
    // Built before show() so that it is in place when the first frame comes. Being declared after
    // the window, it is also destroyed before it.
    QuitterApresPremiereTrame quitter(&fenetre);
    fenetre.show();
    return application.exec();
}
