#pragma once

#include "dessin/scene.h"
#include "dessin/zonestylet.h"
#include "lua/extrait.h"
#include "script/entree.h"

#include <functional>
#include <vector>

class QAbstractButton;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QSpinBox;
class QString;
class QWidget;

// The fields of a form that place what it draws or tests; null where the form has none.
struct ChampsPlace {
    QComboBox *ecran = nullptr; // screen selector: 0 top, 1 bottom; none for the touch screen
    QComboBox *typeForme = nullptr; // shape kind selector
    QSpinBox *x = nullptr;
    QSpinBox *y = nullptr;
    QSpinBox *largeur = nullptr;
    QSpinBox *hauteur = nullptr;
};

// One form of the graphics tab as the picture beside it follows it.
struct FormeSuivie {
    // Its title names it above the screens. Every spin box, combo box, line edit, check box
    // and button under it is followed: a change, a click or the focus makes it the form shown.
    QGroupBox *groupe = nullptr;
    ChampsPlace champs;
    // What its snippet would draw with the fields and the window's state as they are now.
    std::function<Scene()> scene;
    // What its "Générer" gives now, through the same checks.
    std::function<Extrait()> extrait;
    // The file its picture comes from; none for a form that draws no file.
    std::function<QString()> fichier;
    // What an entry of the script selected puts into it besides its places: the kind of entry
    // its snippet is, its names, the window's colour behind its colour button, the picture
    // chosen and its thumbnail; null where the form has none.
    Entree::Sorte sorte = Entree::Sorte::Texte;
    QLineEdit *nom = nullptr;
    QLineEdit *nomObjet = nullptr;
    double *rouge = nullptr;
    double *vert = nullptr;
    double *bleu = nullptr;
    QAbstractButton *boutonCouleur = nullptr;
    QString *chemin = nullptr;
    QLabel *vignette = nullptr;
};

// One stylus test of the event tab whose area the touch screen shows.
struct TestSuivi {
    // Followed as a form's group is; its title names the test shown.
    QGroupBox *groupe = nullptr;
    ChampsPlace champs;
    // The points where the test as it is now holds.
    std::function<ZoneStylet()> zone;
};

// What the pictures beside the tabs follow, and what of the window they may change.
struct DescriptionApercu {
    // Owns the follower; the focus counts only inside it.
    QWidget *fenetre = nullptr;
    // Its viewport's height is the room each picture may take.
    QMdiArea *zoneOnglets = nullptr;
    // Each gets its page put beside its picture column.
    QMdiSubWindow *ongletGraphique = nullptr;
    QMdiSubWindow *ongletEvenement = nullptr;
    // The first form is shown at start; no stylus test is, until one is edited.
    std::vector<FormeSuivie> formes;
    std::vector<TestSuivi> tests;
    // The buttons whose slots add to the condition or read it: each press and click brings
    // the history up to date with the condition.
    std::vector<QAbstractButton *> boutonsCondition;
    // The window's condition and first-term flag, which taking a term back sets.
    QString *condition = nullptr;
    bool *conditionCommencee = nullptr;
    // The block's keyword, which a block selected in the script sets.
    QComboBox *typeBloc = nullptr;
    // The style sheet that paints a colour button in an 8-bit colour.
    std::function<QString(int rouge, int vert, int bleu)> pastille;
    // What the graphics tab shows under the form's part, and its entries in words; cleared
    // screens when not set.
    std::function<void(Ecrans &)> fond;
    std::function<QString()> descriptionFond;
    // Why pictures under the form's part draw nothing, one line each.
    std::function<QString()> imagesNonLuesFond;
};
