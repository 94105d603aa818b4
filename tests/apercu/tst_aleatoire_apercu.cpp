/*
 * Walks the main window through a long random series of edits, clicks, dialogs and focus moves,
 * and checks after each step that it shows what a model kept by the test predicts. Each step is
 * drawn by weight from a table of actions; an action works the real widgets and makes the same
 * change in the model. Focus can change the picture too, so moves made through focaliser() are
 * reported to the model by noterFocus. The loop then compares the caption, both pictures and the
 * condition text with the model, and every hundredth step also compares the code the buttons give.
 */
#include "app/principale.h"
#include "common/apercus.h"
#include "common/consoledessin.h"
#include "common/dialogues.h"
#include "common/hasard.h"
#include "common/testmain.h"
#include "dessin/dessin.h"
#include "dessin/zonestylet.h"
#include "lua/codecaneva.h"
#include "lua/codecouleur.h"
#include "lua/codedessin.h"
#include "lua/codeimage.h"
#include "lua/termes.h"
#include "widgets/apercu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <functional>
#include <vector>

namespace {

// All the draws come from one generator started with this seed, so adding, removing or moving a
// draw gives different steps from there on.
constexpr unsigned graine = 20261222;
constexpr int pas = 2000;

// Brings the widget's tab forward and gives it the focus, in the active window. `noter` hears
// of each widget the focus settles on, coming from another widget, on the way.
bool focaliser(Principale &fenetre, QWidget *w, const std::function<void(QWidget *)> &noter)
{
    // Only a move from one widget to another is reported. When nothing has the focus at the start,
    // the first widget to receive it passes unreported.
    QWidget *precedent = QApplication::focusWidget();
    const auto etape = [&]() {
        // Pending events may still move the focus, so they are delivered before it is read.
        QCoreApplication::sendPostedEvents();
        QWidget *focus = QApplication::focusWidget();
        if (precedent && focus && focus != precedent)
            noter(focus);
        // This is stored even when null: after a moment without focus, the next widget counts as a
        // first one and is not reported.
        precedent = focus;
    };
    // A widget on a hidden tab cannot take the focus, so each MDI subwindow around it is made the
    // active one first, from the innermost outwards.
    for (QWidget *p = w; p; p = p->parentWidget()) {
        if (auto *onglet = qobject_cast<QMdiSubWindow *>(p))
            onglet->mdiArea()->setActiveSubWindow(onglet);
    }
    // Changing tab, activating the window and setting the focus can each settle it on a different
    // widget. Looking after each of the three keeps a widget passed on the way from being missed,
    // since it may change the picture as well.
    etape();
    fenetre.activateWindow();
    if (!QTest::qWaitForWindowActive(&fenetre))
        return false;
    etape();
    w->setFocus(Qt::TabFocusReason);
    // The wait is bounded: when the focus never arrives the result is false, but the last move is
    // still reported first.
    const bool pris = QTest::qWaitFor([w]() { return QApplication::focusWidget() == w; });
    etape();
    return pris;
}

enum class Forme { Dessin, Caneva, Image };

// One kind of step: how often it is drawn, and what it does, saying so in `action`.
struct Action {
    // A relative weight. Those in marche() add up to 100, so there each one reads as a percentage
    // of the steps.
    int poids;
    // A failed QVERIFY or QCOMPARE in here leaves only this function, so the caller has to ask
    // whether the test failed.
    std::function<void(QString &action)> faire;
};

// One shape form as the test left it.
struct ModeleForme {
    // Positions in the form's combo boxes, not the values the code generators take for a type:
    // extraitAttendu() converts this one with typeFormeAIndex().
    int type = 0;
    int ecran = 0;
    Cadre cadre;
    CouleurLua couleur;
};

// What the window should hold after each step, kept by the test from what it did.
struct Modele {
    ModeleForme dessin;
    ModeleForme caneva;
    // The walk writes this into the real field before its first step, so that model and window
    // start out alike.
    QString nomCaneva = QStringLiteral("fond");
    QString chemin;
    int ecranImage = 0;
    int xImage = 0;
    int yImage = 0;
    // The form whose picture and caption are expected: the last one changed, clicked in or given
    // the focus.
    Forme forme = Forme::Dessin;
    ZoneStylet zone;
    // A stack of the condition's successive texts. The empty text at the bottom is never popped,
    // so back() is valid at all times and taking back the only term leads to an empty condition.
    std::vector<QString> conditions { QString() };
};

// Gives the ending of the widgets' object names: "x" with Forme::Caneva makes "xCaneva". The Image
// case leaves the switch for the final return, so every path returns a value.
QString suffixeForme(Forme forme)
{
    switch (forme) {
    case Forme::Dessin:
        return QStringLiteral("Dessin");
    case Forme::Caneva:
        return QStringLiteral("Caneva");
    case Forme::Image:
        break;
    }
    return QStringLiteral("Image");
}

// These titles complete the caption, and they are also the group box titles that noterFocus
// compares; a title that changes must change in both places.
QString titreFormulaire(Forme forme)
{
    switch (forme) {
    case Forme::Dessin:
        return QStringLiteral("dessin classique");
    case Forme::Caneva:
        return QStringLiteral("Caneva");
    case Forme::Image:
        break;
    }
    return QStringLiteral("ajouter une image");
}

// The snippet "Générer" of the form shown would give, or an empty string for a refusal.
QString extraitAttendu(const Modele &m)
{
    // A classic drawing has no field that can be refused, so this case gives a snippet whatever
    // the model holds.
    switch (m.forme) {
    case Forme::Dessin:
        return codeDessin(
            typeFormeAIndex(m.dessin.type), m.dessin.ecran, m.dessin.cadre, m.dessin.couleur);
    case Forme::Caneva:
        if (m.nomCaneva.isEmpty())
            return {};
        // The object name "cadre" here, and "logo" for the image, are not in the model: they
        // repeat what marche() types into the name fields, which no action changes afterwards.
        return codeCaneva(m.nomCaneva, QStringLiteral("cadre"), typeFormeAIndex(m.caneva.type),
            m.caneva.ecran, m.caneva.cadre, m.caneva.couleur);
    case Forme::Image:
        break;
    }
    // The path stays empty until the file dialog has given a first picture, so early steps on the
    // image form expect a refusal.
    if (m.chemin.isEmpty())
        return {};
    return codeImage(QStringLiteral("logo"), m.chemin, m.ecranImage, m.xImage, m.yImage);
}

} // namespace

class TestAleatoireApercu : public QObject {
    Q_OBJECT

private slots:
    void marche();
};

void TestAleatoireApercu::marche()
{
    // Declared before the window and so destroyed after it: the pictures are there for as long as
    // the window may read them.
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    QStringList images;
    Hasard hasard(graine);
    // One picture is smaller than 256 by 192, one exactly that size and one larger. Those are also
    // the highest x and y the image fields are given, so pictures can lie partly or wholly past
    // the edge.
    for (const QSize taille : { QSize(12, 9), QSize(256, 192), QSize(320, 240) }) {
        QImage image(taille, QImage::Format_RGB32);
        for (int y = 0; y < taille.height(); ++y) {
            for (int x = 0; x < taille.width(); ++x)
                image.setPixel(x, y, qRgb(hasard.entre(0, 255), hasard.entre(0, 255), 77));
        }
        // The number is taken before the path is appended, so the files are image0.png, image1.png
        // and image2.png.
        images << dossier.filePath(QStringLiteral("image%1.png").arg(images.size()));
        QVERIFY(image.save(images.last()));
    }

    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    Modele m;
    champ<QLineEdit>(fenetre, QStringLiteral("nomCaneva"))->setText(m.nomCaneva);
    champ<QLineEdit>(fenetre, QStringLiteral("nomObjetCaneva"))->setText(QStringLiteral("cadre"));
    champ<QLineEdit>(fenetre, QStringLiteral("nomObjetImage"))->setText(QStringLiteral("logo"));
    // The last name typed above belongs to the image form, which is therefore the form expected
    // before the first step.
    m.forme = Forme::Image;
    const Apercu *graphique = apercuDe(fenetre, "apercuGraphique");
    const Apercu *evenement = apercuDe(fenetre, "apercuEvenement");
    QLabel *legende = texteDe(fenetre, "legendeApercu");
    QLabel *texteCondition = texteDe(fenetre, "texteCondition");

    const QStringList champsForme { "x", "y", "largeur", "hauteur" };
    // Returns a reference, so that callers change the model itself. Forme::Image would get the
    // canvas's entry; the callers pass only Dessin or Caneva.
    const auto formeDe
        = [&m](Forme f) -> ModeleForme & { return f == Forme::Dessin ? m.dessin : m.caneva; };
    // Reads the widgets and not the model, so it must be called once the edit is made; called
    // earlier, it would give the former area.
    const auto zoneDesChamps = [&fenetre](bool boite) {
        if (boite)
            return zoneBoite(champ<QSpinBox>(fenetre, QStringLiteral("xBoite"))->value(),
                champ<QSpinBox>(fenetre, QStringLiteral("yBoite"))->value(),
                champ<QSpinBox>(fenetre, QStringLiteral("largeurBoite"))->value(),
                champ<QSpinBox>(fenetre, QStringLiteral("hauteurBoite"))->value(),
                champ<QCheckBox>(fenetre, QStringLiteral("nonBoite"))->isChecked());
        return zonePosition(
            champ<QComboBox>(fenetre, QStringLiteral("operateurPosStylet"))->currentText(),
            champ<QSpinBox>(fenetre, QStringLiteral("xPosStylet"))->value(),
            champ<QSpinBox>(fenetre, QStringLiteral("yPosStylet"))->value(),
            champ<QCheckBox>(fenetre, QStringLiteral("nonPosStylet"))->isChecked());
    };
    // The term each "Ajouter" button adds, read from the fields as the slots do.
    const auto termeDe = [&fenetre](int quel) {
        // The cases follow the order of boutonsAjout: 0 for a key, 1 for the stylus, 2 for its
        // position, and 3, the default, for the box. Each reads its own "non" check box, so a
        // negated term comes out as the window would write it.
        switch (quel) {
        case 0:
            return texteTerme(
                termeTouche(
                    champ<QComboBox>(fenetre, QStringLiteral("toucheChoisie"))->currentIndex(),
                    champ<QComboBox>(fenetre, QStringLiteral("etatTouche"))->currentIndex()),
                champ<QCheckBox>(fenetre, QStringLiteral("nonTouche"))->isChecked());
        case 1:
            return texteTerme(
                termeStylet(
                    champ<QComboBox>(fenetre, QStringLiteral("etatStylet"))->currentIndex()),
                champ<QCheckBox>(fenetre, QStringLiteral("nonStylet"))->isChecked());
        case 2:
            return texteTerme(
                termePosStylet(
                    champ<QComboBox>(fenetre, QStringLiteral("operateurPosStylet"))->currentText(),
                    champ<QSpinBox>(fenetre, QStringLiteral("xPosStylet"))->value(),
                    champ<QSpinBox>(fenetre, QStringLiteral("yPosStylet"))->value()),
                champ<QCheckBox>(fenetre, QStringLiteral("nonPosStylet"))->isChecked());
        default:
            return texteTerme(
                termeBoite(champ<QSpinBox>(fenetre, QStringLiteral("xBoite"))->value(),
                    champ<QSpinBox>(fenetre, QStringLiteral("yBoite"))->value(),
                    champ<QSpinBox>(fenetre, QStringLiteral("largeurBoite"))->value(),
                    champ<QSpinBox>(fenetre, QStringLiteral("hauteurBoite"))->value()),
                champ<QCheckBox>(fenetre, QStringLiteral("nonBoite"))->isChecked());
        }
    };
    // Where the focus settles the picture follows: a form, or a stylus group with an area.
    const auto noterFocus = [&](QWidget *w) {
        // Climbs to the nearest group box around the widget. A widget outside any group changes
        // nothing.
        for (QWidget *p = w; p; p = p->parentWidget()) {
            auto *groupe = qobject_cast<QGroupBox *>(p);
            if (!groupe)
                continue;
            const QString titre = groupe->title();
            if (titre == QLatin1String("dessin classique"))
                m.forme = Forme::Dessin;
            else if (titre == QLatin1String("Caneva"))
                m.forme = Forme::Caneva;
            else if (titre == QLatin1String("ajouter une image"))
                m.forme = Forme::Image;
            else if (titre == QLatin1String("Stylus.x/Stylus.y"))
                m.zone = zoneDesChamps(false);
            else if (titre == QLatin1String("clique dedans"))
                m.zone = zoneDesChamps(true);
            // Only the nearest group counts: when its title is none of these, the model stays as
            // it was and the groups further out are not looked at.
            return;
        }
    };
    // Indexed by the same number as termeDe(), so the two orders must stay the same.
    const char *boutonsAjout[]
        = { "boutonAjoutTouche", "boutonAjoutStylet", "boutonAjoutPosStylet", "boutonAjoutBoite" };
    QStringList journal;
    ConsoleDessin lua;

    // What a step may do, and how often.
    const std::vector<Action> actions {
        // A spin box of a shape form
        { 30,
            [&](QString &action) {
                const Forme f = hasard.pile(50) ? Forme::Dessin : Forme::Caneva;
                ModeleForme &mf = formeDe(f);
                const QString nom = hasard.parmi(champsForme);
                // Horizontal fields go up to 256 and vertical ones up to 192.
                const int maximum
                    = nom == QLatin1String("x") || nom == QLatin1String("largeur") ? 256 : 192;
                // The maximum gets draws of its own, because an even draw over the whole range
                // would rarely land on that edge.
                const int valeur = hasard.pile(15) ? maximum : hasard.entre(0, maximum);
                auto *spin = champ<QSpinBox>(fenetre, nom + suffixeForme(f));
                // Compared before setValue(): a spin box given the value it already has sends no
                // signal, so the picture stays on its form. With xDessin at 40, drawing 40 again
                // must leave m.forme alone, while drawing 41 makes it Dessin.
                if (spin->value() != valeur)
                    m.forme = f;
                spin->setValue(valeur);
                int *cible = nom == QLatin1String("x") ? &mf.cadre.x
                    : nom == QLatin1String("y")        ? &mf.cadre.y
                    : nom == QLatin1String("largeur")  ? &mf.cadre.largeur
                                                       : &mf.cadre.hauteur;
                *cible = valeur;
                action = QStringLiteral("%1%2 = %3").arg(nom, suffixeForme(f)).arg(valeur);
            } },
        // A combo box of a shape form
        { 10,
            [&](QString &action) {
                const Forme f = hasard.pile(50) ? Forme::Dessin : Forme::Caneva;
                ModeleForme &mf = formeDe(f);
                const bool type = hasard.pile(50);
                // Three types, indexes 0 to 2, but two screens, indexes 0 and 1.
                const int index = hasard.entre(0, type ? 2 : 1);
                auto *liste = champ<QComboBox>(fenetre,
                    (type ? QStringLiteral("type") : QStringLiteral("ecran")) + suffixeForme(f));
                if (liste->currentIndex() != index)
                    m.forme = f;
                liste->setCurrentIndex(index);
                (type ? mf.type : mf.ecran) = index;
                action = liste->objectName() + QStringLiteral(" = ") + QString::number(index);
            } },
        // A field of the image form
        { 8,
            [&](QString &action) {
                const int quoi = hasard.entre(0, 2);
                // The bound depends on the field: 256 for x (0), 192 for y (1), and 1 for the
                // screen list (2), which has two entries.
                const int valeur = hasard.entre(0, quoi == 1 ? 192 : (quoi == 0 ? 256 : 1));
                if (quoi == 0) {
                    auto *spin = champ<QSpinBox>(fenetre, QStringLiteral("xImage"));
                    if (spin->value() != valeur)
                        m.forme = Forme::Image;
                    spin->setValue(valeur);
                    m.xImage = valeur;
                } else if (quoi == 1) {
                    auto *spin = champ<QSpinBox>(fenetre, QStringLiteral("yImage"));
                    if (spin->value() != valeur)
                        m.forme = Forme::Image;
                    spin->setValue(valeur);
                    m.yImage = valeur;
                } else {
                    auto *liste = champ<QComboBox>(fenetre, QStringLiteral("ecranImage"));
                    if (liste->currentIndex() != valeur)
                        m.forme = Forme::Image;
                    liste->setCurrentIndex(valeur);
                    m.ecranImage = valeur;
                }
                action = QStringLiteral("image field %1 = %2").arg(quoi).arg(valeur);
            } },
        // The colour dialog
        { 1,
            [&](QString &action) {
                const Forme f = hasard.pile(50) ? Forme::Dessin : Forme::Caneva;
                auto *bouton = champ<QPushButton>(
                    fenetre, QStringLiteral("boutonCouleur") + suffixeForme(f));
                QVERIFY(focaliser(fenetre, bouton, noterFocus));
                // noterFocus hears nothing when the button already had the focus, yet the click is
                // expected to bring its form back, even if the dialog is then cancelled.
                m.forme = f;
                if (hasard.pile(25)) {
                    cliquerEtChoisirCouleur(bouton, std::nullopt);
                    action = QStringLiteral("colour cancelled");
                } else {
                    const QColor couleur(
                        hasard.entre(0, 255), hasard.entre(0, 255), hasard.entre(0, 255));
                    cliquerEtChoisirCouleur(bouton, couleur);
                    // The dialog works with 8-bit channels while the model keeps the converted
                    // colour, which is what the code generators take.
                    formeDe(f).couleur
                        = couleurLuaDe8Bits(couleur.red(), couleur.green(), couleur.blue());
                    action = QStringLiteral("colour ") + couleur.name();
                }
            } },
        // The file dialog
        { 1,
            [&](QString &action) {
                auto *bouton = champ<QPushButton>(fenetre, QStringLiteral("boutonChoixImage"));
                QVERIFY(focaliser(fenetre, bouton, noterFocus));
                // Set here for the same reason as with the colour button, whether or not a picture
                // is chosen.
                m.forme = Forme::Image;
                if (hasard.pile(25)) {
                    QVERIFY(!cliquerEtChoisirFichier(bouton, std::nullopt).vue);
                    action = QStringLiteral("picture cancelled");
                } else {
                    const QString chemin = hasard.parmi(images);
                    QVERIFY(!cliquerEtChoisirFichier(bouton, chemin).vue);
                    m.chemin = chemin;
                    action = QStringLiteral("picture ") + chemin;
                }
            } },
        // The focus on a graphics field
        { 6,
            [&](QString &action) {
                // The draw is cast straight to the enumeration, so 0 to 2 must remain its three
                // values.
                const Forme f = Forme(hasard.entre(0, 2));
                // The image form's names are already complete; those of the two shape forms still
                // need their suffix.
                const QStringList champs = f == Forme::Image
                    ? QStringList { "xImage", "yImage", "ecranImage", "nomObjetImage" }
                    : QStringList { "x", "y", "largeur", "hauteur", "type", "ecran" };
                QString nom = hasard.parmi(champs);
                if (f != Forme::Image)
                    nom += suffixeForme(f);
                // m.forme is not set here: asking for the focus where it already is changes
                // nothing in the window, so only a reported move may change the model.
                QVERIFY(focaliser(fenetre, champ<QWidget>(fenetre, nom), noterFocus));
                action = QStringLiteral("focus on ") + nom;
            } },
        // The canvas name
        { 1,
            [&](QString &action) {
                // The empty name is the one case where extraitAttendu() refuses the canvas form.
                m.nomCaneva = hasard.pile(30) ? QString() : QStringLiteral("fond");
                auto *nom = champ<QLineEdit>(fenetre, QStringLiteral("nomCaneva"));
                if (nom->text() != m.nomCaneva)
                    m.forme = Forme::Caneva;
                nom->setText(m.nomCaneva);
                action = QStringLiteral("canvas name '%1'").arg(m.nomCaneva);
            } },
        // A field of the event page
        { 29,
            [&](QString &action) {
                // A field of the event page; only two groups have an area.
                const QStringList spins { "xPosStylet", "yPosStylet", "xBoite", "yBoite",
                    "largeurBoite", "hauteurBoite" };
                // 0 to 5 are the spin boxes in the order of the list, 6 the operator, 7 a "non"
                // check box, and 8 and 9 the fields without an area.
                const int quoi = hasard.entre(0, 9);
                if (quoi < 6) {
                    const QString nom = spins[quoi];
                    auto *spin = champ<QSpinBox>(fenetre, nom);
                    const int valeur = hasard.entre(0, spin->maximum());
                    // Compared before the edit, while the area is read after it: the same value
                    // again sends no signal and leaves the other group's area on show.
                    const bool change = spin->value() != valeur;
                    spin->setValue(valeur);
                    // The first two names belong to the position and the other four to the box: 1,
                    // "yPosStylet", gives false and 3, "yBoite", gives true.
                    if (change)
                        m.zone = zoneDesChamps(quoi >= 2);
                    action = nom + QStringLiteral(" = ") + QString::number(valeur);
                } else if (quoi == 6) {
                    auto *liste = champ<QComboBox>(fenetre, QStringLiteral("operateurPosStylet"));
                    const int index = hasard.entre(0, 5);
                    const bool change = liste->currentIndex() != index;
                    liste->setCurrentIndex(index);
                    if (change)
                        m.zone = zoneDesChamps(false);
                    action = QStringLiteral("operator ") + liste->currentText();
                } else if (quoi == 7) {
                    const bool boite = hasard.pile(50);
                    auto *case_ = champ<QCheckBox>(fenetre,
                        boite ? QStringLiteral("nonBoite") : QStringLiteral("nonPosStylet"));
                    // A toggle changes the box without fail, so the area is updated with no
                    // comparison first.
                    case_->toggle();
                    m.zone = zoneDesChamps(boite);
                    action = case_->objectName() + QStringLiteral(" toggled");
                } else {
                    // None of these fields, nor "nonTouche", describes an area, so m.zone must
                    // come through unchanged.
                    const QStringList autres { "toucheChoisie", "etatTouche", "etatStylet" };
                    auto *liste = champ<QComboBox>(fenetre, hasard.parmi(autres));
                    liste->setCurrentIndex(hasard.entre(0, liste->count() - 1));
                    if (hasard.pile(30))
                        champ<QCheckBox>(fenetre, QStringLiteral("nonTouche"))->toggle();
                    action = liste->objectName() + QStringLiteral(", no area");
                }
            } },
        // A term added
        { 5,
            [&](QString &action) {
                const int quel = hasard.entre(0, 3);
                auto *bouton = champ<QPushButton>(fenetre, QLatin1String(boutonsAjout[quel]));
                QVERIFY(focaliser(fenetre, bouton, noterFocus));
                // Read after the focus has moved and before the click, from the same field values
                // the button will use.
                const QString terme = termeDe(quel);
                const QString avant = m.conditions.back();
                ReponseOperateur reponse;
                QString ajout;
                // 1 to 8 choose one of the two operators, 9 cancels the question and 10 types an
                // operator that is expected to be refused.
                const int sorte = hasard.entre(1, 10);
                if (sorte <= 8) {
                    const QString op
                        = hasard.pile(50) ? QStringLiteral(" and") : QStringLiteral(" or");
                    reponse = ReponseOperateur::choisir(op);
                    // The operator carries its own leading space, so only the one after it is
                    // added: "A", " and" and "B" give "A and B". A first term stands alone,
                    // without the operator.
                    ajout = avant.isEmpty() ? terme : avant + op + QLatin1Char(' ') + terme;
                } else if (sorte == 9) {
                    reponse = ReponseOperateur::annuler();
                    // With no condition yet nothing is asked, so the term goes in even though the
                    // prepared reply is to cancel. Otherwise the condition stays as it was.
                    ajout = avant.isEmpty() ? terme : avant;
                } else {
                    reponse = ReponseOperateur::taper(QStringLiteral("xor"));
                    ajout = avant.isEmpty() ? terme : avant;
                }
                const OperateurLu lu = cliquerEtRepondreOperateur(bouton, reponse);
                // The question must appear exactly when there is already a term to join the new
                // one to.
                QCOMPARE(lu.vu, !avant.isEmpty());
                // A click on a stylus test's own button shows that test, focus or not.
                if (quel >= 2)
                    m.zone = zoneDesChamps(quel == 3);
                // A cancelled or refused addition is not stacked, so taking back later undoes the
                // last term that really went in.
                if (ajout != avant)
                    m.conditions.push_back(ajout);
                action = QStringLiteral("add ") + terme;
            } },
        // A term taken back
        { 6,
            [&](QString &action) {
                auto *retirer = champ<QPushButton>(fenetre, QStringLiteral("boutonRetirerTest"));
                // A disabled button cannot take the focus, and focaliser() would fail on it. The
                // click is made all the same, to check that it then changes nothing.
                if (retirer->isEnabled())
                    QVERIFY(focaliser(fenetre, retirer, noterFocus));
                cliquer(retirer);
                // The bottom entry stays, which keeps back() valid when there is nothing left to
                // take back.
                if (m.conditions.size() > 1)
                    m.conditions.pop_back();
                action = QStringLiteral("take back");
            } },
        // The condition cleared
        { 3,
            [&](QString &action) {
                auto *effacer
                    = champ<QPushButton>(fenetre, QStringLiteral("boutonEffacerCondition"));
                if (effacer->isEnabled())
                    QVERIFY(focaliser(fenetre, effacer, noterFocus));
                cliquer(effacer);
                // The whole stack goes, not just its top: after clearing, taking back does not
                // bring the old terms up again.
                m.conditions = { QString() };
                action = QStringLiteral("clear");
            } },
    };

    int poidsTotal = 0;
    for (const Action &a : actions)
        poidsTotal += a.poids;
    for (int i = 0; i < pas; ++i) {
        // Each weight too small for the draw is subtracted before moving on. A draw of 45 passes
        // the spin boxes (30, leaving 15) and the combo boxes (10, leaving 5), then stops at the
        // image fields, whose weight is 8. The draw never exceeds the total, so the search ends
        // within the table.
        int choix = hasard.entre(1, poidsTotal);
        auto quoi = actions.begin();
        while (choix > quoi->poids) {
            choix -= quoi->poids;
            ++quoi;
        }
        QString action;
        quoi->faire(action);
        // A check that failed inside the action only left the action; without this the walk would
        // go on with a model that no longer follows the window.
        if (QTest::currentTestFailed())
            return;
        // Added before the checks, so that the step being checked is the last of the eight actions
        // kept.
        journal << action;
        if (journal.size() > 8)
            journal.removeFirst();
        const Contexte contexte(("step " + QString::number(i) + ", last actions:\n  "
            + journal.join(QStringLiteral("\n  ")))
                                    .toUtf8());

        // The graphics picture agrees with the snippet of the form shown.
        QCOMPARE(
            legende->text(), QStringLiteral("Formulaire montré : ") + titreFormulaire(m.forme));
        // An empty snippet means a refusal. For the image form both screens must then be empty;
        // for a canvas without a name the picture is not compared at this step.
        const QString extrait = extraitAttendu(m);
        if (!extrait.isEmpty())
            QCOMPARE(differenceAvecLua(lua, extrait, *graphique), QString());
        else if (m.forme == Forme::Image)
            QVERIFY(ecransVides(*graphique));
        // The touch screen shades the last area edited, and the condition is the one kept.
        QCOMPARE(evenement->ecrans().bas, dessinerZone(m.zone));
        // Copied before the button checks below move the focus, which may change the form or the
        // area but not the condition.
        const QString condition = m.conditions.back();
        QCOMPARE(
            texteCondition->text(), condition.isEmpty() ? QStringLiteral("aucun test") : condition);
        // True at steps 99, 199 and so on up to 1999, twenty times in all, and here only once some
        // area has been shown.
        if (i % 100 == 99 && m.zone.sorte != ZoneStylet::Sorte::Aucune) {
            // The term is rebuilt from the fields as they are now. It still describes m.zone,
            // because each change to a field of either group replaces m.zone at once.
            const QString terme
                = m.zone.sorte == ZoneStylet::Sorte::Boite ? termeDe(3) : termeDe(2);
            QCOMPARE(differenceZone(terme, evenement->ecrans().bas), QString());
        }
        // Now and then, what the real buttons show.
        if (i % 100 == 99) {
            auto *generer = champ<QPushButton>(
                fenetre, QStringLiteral("boutonGenerer") + suffixeForme(m.forme));
            QVERIFY(focaliser(fenetre, generer, noterFocus));
            const CodeLu lu = cliquerEtLireCode(generer);
            // A refusal counts too: with an empty canvas name or no picture, the text read must be
            // empty as well. The model is asked again here, after the focus has moved.
            QCOMPARE(lu.texte, extraitAttendu(m));
            auto *genererBloc
                = champ<QPushButton>(fenetre, QStringLiteral("boutonGenererEvenement"));
            QVERIFY(focaliser(fenetre, genererBloc, noterFocus));
            const CodeLu bloc = cliquerEtLireCode(genererBloc);
            // The button is clicked in either case, but its text is compared only when there is a
            // condition to put in the block.
            if (!condition.isEmpty())
                QCOMPARE(bloc.texte,
                    blocEvenement(
                        champ<QComboBox>(fenetre, QStringLiteral("typeBloc"))->currentText(),
                        condition));
        }
    }
}

// The .moc file must be included below because a class with Q_OBJECT is defined in this source
// file and not in a header.
VORLUNE_TEST_MAIN(TestAleatoireApercu)
#include "tst_aleatoire_apercu.moc"
