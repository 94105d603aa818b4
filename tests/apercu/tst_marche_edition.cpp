/*
 * Walks through the main window with random edits of one script and checks the whole state after
 * each step. A pasted script starts the history; then each turn draws an action, brings the
 * graphics tab back to the front, and reads the text. That text must compile, and what Lua paints
 * from it, with the form's code added when needed, must match the picture. The texts are kept by
 * undo index, which lets the end of the test go back to the empty script and forward again to the
 * last text.
 */
#include "app/principale.h"
#include "common/apercus.h"
#include "common/consoledessin.h"
#include "common/dialogues.h"
#include "common/hasard.h"
#include "common/panneaux.h"
#include "common/testmain.h"
#include "script/exemplesscript.h"
#include "script/lecturescript.h"
#include "script/textescript.h"
#include "widgets/apercu.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextEdit>
#include <QUndoStack>

#include <map>

#ifndef VORLUNE_PAS_EDITION
// A build can define another number of steps. Too few would fail the checks after the loop, which
// want eight entries at once, a line of Lua accepted and one refused.
#define VORLUNE_PAS_EDITION 1500
#endif

namespace {

// The centre of a console pixel on the graphics picture, in its widget's pixels.
QPoint place(const Apercu &apercu, int ecran, const QPoint &pixel)
{
    // Screen 0 is the upper one; any other number is taken as the lower.
    const QRect zone = ecran == 0 ? apercu.zoneHaut() : apercu.zoneBas();
    // The scale is in device pixels while mouse events use logical ones. With a scale of 3 and a
    // ratio of 1.5 a console pixel is 2 wide, so pixel (10, 20) gives the zone's corner plus (21,
    // 41), its centre.
    const qreal pas = apercu.echelle() / apercu.devicePixelRatioF();
    return (QPointF(zone.topLeft()) + (QPointF(pixel) + QPointF(0.5, 0.5)) * pas).toPoint();
}

// Keeps a point on the 256 by 192 screen: (-5, 200) becomes (0, 191).
QPoint borne(const QPoint &p)
{
    return { std::clamp(p.x(), 0, 255), std::clamp(p.y(), 0, 191) };
}

} // namespace

// Editing entries in place, at random: selecting by the view and by the screens, fields typed,
// drags, handles, keys, entries and lines of Lua added, undo, redo, paste. After each action
// the script loads in Lua 5.1 and Lua paints the picture's screens; undoing goes back through
// every text the history kept, to the first, and redoing to the last.
class TestMarcheEdition : public QObject {
    Q_OBJECT

private slots:
    void marche();
};

void TestMarcheEdition::marche()
{
    Principale f;
    QVERIFY(montrer(f));
    // A script to start from, so that the first text is one.
    QGuiApplication::clipboard()->setText(
        QStringLiteral("screen.drawFillRect(SCREEN_DOWN, 10, 10, 60, 50, Color.new(31, 0, 0))\n"
                       "local depart = 1\n"));
    // A block added needs a test in its condition.
    cliquer(champ<QPushButton>(f, "boutonAjoutTouche"));
    Apercu *ecrans = apercuDe(f, "apercuGraphique");
    amenerDevant(f, "Graphique");
    // Pasting on the picture is what creates the script, so the view is looked up after this key
    // and not before.
    QTest::keyClick(ecrans, Qt::Key_V, Qt::ControlModifier);
    QPlainTextEdit *vueG = vue(f);
    const QString premier = vueG->toPlainText();
    QVERIFY(!premier.isEmpty());
    auto *pile = f.findChild<QUndoStack *>();
    QVERIFY(pile);
    // Asks for the view anew at each call instead of keeping a pointer to it across the edits.
    const auto texte = [&]() { return vue(f)->toPlainText(); };

    // These are the forms' names as the edit line and the caption write them. They must match to
    // the letter, because the checks below search for them.
    const char *formesDessinees[] = { "dessin classique", "Caneva", "ajouter une image" };
    const QStringList champsNombres { QStringLiteral("xDessin"), QStringLiteral("yDessin"),
        QStringLiteral("largeurDessin"), QStringLiteral("hauteurDessin"), QStringLiteral("xCaneva"),
        QStringLiteral("yCaneva"), QStringLiteral("largeurCaneva"),
        QStringLiteral("hauteurCaneva") };
    const QStringList noms { QStringLiteral("fond"), QStringLiteral("cadre"), QStringLiteral("_a"),
        QStringLiteral("B2") };
    // The text each index of the history gives, as last seen there.
    std::map<int, QString> textes;
    // The first text is filed under the index the paste led to; index 0 stands for the empty
    // script before it.
    textes[pile->index()] = premier;
    // One generator feeds the whole walk, so one more draw anywhere changes what the later steps
    // do.
    Hasard hasard(27);
    ConsoleDessin lua;
    int refusVus = 0;
    int textesAjoutes = 0;
    std::size_t plusLong = 0;
    for (int pas = 0; pas < VORLUNE_PAS_EDITION; ++pas) {
        QString action;
        int dialogues = 0;
        // The bounds below act as weights out of 100: 8 for adding by a form, 6 for a line of Lua,
        // 12 for a click in the view, 10 on a screen, 12 for typing, 12 for drags, 6 for handles,
        // 12 for keys, 5 for pasting, 10 for undo and 7 for redo.
        const int choix = hasard.entre(0, 99);
        // Builds the "field=value" text regler() takes, for instance "xDessin=137" from
        // entier("xDessin", 200).
        const auto entier = [&hasard](const char *champ_, int max) {
            return QLatin1String(champ_) + QLatin1Char('=') + QString::number(hasard.entre(0, max));
        };
        if (choix < 8) {
            // An entry made by a form, added after the selection.
            switch (hasard.entre(0, 2)) {
            case 0:
                regler(f,
                    { entier("typeDessin", 2), entier("ecranDessin", 1), entier("xDessin", 200),
                        entier("yDessin", 150), entier("largeurDessin", 60),
                        entier("hauteurDessin", 40) });
                action = QStringLiteral("add shape");
                break;
            case 1: {
                const QString caneva = hasard.parmi(noms);
                QString objet = hasard.parmi(noms);
                // The canvas and its object must not share a name, so the second is drawn again
                // until it differs; the four names are distinct, so the loop can end.
                while (objet == caneva)
                    objet = hasard.parmi(noms);
                regler(f,
                    { QStringLiteral("nomCaneva=") + caneva,
                        QStringLiteral("nomObjetCaneva=") + objet, entier("typeCaneva", 2),
                        entier("ecranCaneva", 1), entier("xCaneva", 200), entier("yCaneva", 150),
                        entier("largeurCaneva", 60), entier("hauteurCaneva", 40) });
                action = QStringLiteral("add canvas");
                break;
            }
            default:
                regler(f, { entier("typeBloc", 1) });
                action = QStringLiteral("add block");
                break;
            }
            // The block is added from the events tab, the shapes from the graphics one, and the
            // graphics tab is brought back afterwards for the checks.
            const char *onglet = action == QLatin1String("add block") ? "Evenement" : "Graphique";
            dialogues
                = dialoguesPendant([&]() { cliquer(bouton(f, "boutonAjouterScript", onglet)); });
            amenerDevant(f, "Graphique");
        } else if (choix < 14) {
            // A line of Lua, now and then one that would break the script.
            cliquer(bouton(f, "boutonAjouterLua"));
            auto *lignes = champ<QPlainTextEdit>(f, "lignesLuaGraphique");
            const bool casse = hasard.pile(20);
            // A lone "end" closes nothing, so Lua refuses it. The good line takes the step's
            // number in its variable, which keeps the names apart from one step to another.
            QTest::keyClicks(lignes,
                casse ? QStringLiteral("end")
                      : QStringLiteral("local v%1 = %2").arg(pas).arg(hasard.entre(0, 9)));
            auto *appliquer = champ<QPushButton>(f, "boutonAppliquerLuaGraphique");
            const QString avant = texte();
            if (casse) {
                QVERIFY(!cliquerEtLireErreur(appliquer).texte.isEmpty());
                // A refusal must leave the script as it was, besides giving a message that isn't
                // empty.
                QCOMPARE(texte(), avant);
                ++refusVus;
                // The selection again, for the editor to close.
                QTest::keyClick(ecrans, Qt::Key_Escape);
            } else {
                // A valid line must go in without a dialog: the count is compared with 0 after the
                // action. Actions that don't count dialogs leave it at its initial 0.
                dialogues = dialoguesPendant([&]() { cliquer(appliquer); });
                ++textesAjoutes;
            }
            action = casse ? QStringLiteral("broken line of Lua") : QStringLiteral("line of Lua");
        } else if (choix < 26) {
            QPlainTextEdit *v = vue(f);
            const int ligne = hasard.entre(0, std::max(0, v->document()->blockCount() - 1));
            // The cursor sits at the start of the line, and the click falls 2 pixels to the right
            // of it.
            const QTextCursor curseur(v->document()->findBlockByNumber(ligne));
            QTest::mouseClick(
                v->viewport(), Qt::LeftButton, {}, v->cursorRect(curseur).center() + QPoint(2, 0));
            action = QStringLiteral("click line %1").arg(ligne);
        } else if (choix < 36) {
            const int ecran = hasard.entre(0, 1);
            const QPoint pixel(hasard.entre(0, 255), hasard.entre(0, 191));
            QTest::mouseClick(ecrans, Qt::LeftButton, {}, place(*ecrans, ecran, pixel));
            action = QStringLiteral("click screen %1 at %2, %3")
                         .arg(ecran)
                         .arg(pixel.x())
                         .arg(pixel.y());
        } else if (choix < 48) {
            // A field of the form, typed in.
            const QString nom = hasard.parmi(champsNombres);
            auto *champ_ = champ<QSpinBox>(f, nom);
            champ_->setFocus();
            // Selecting first makes the typed digits replace the old number instead of joining it.
            champ_->selectAll();
            QTest::keyClicks(champ_, QString::number(hasard.entre(0, 120)));
            action = QStringLiteral("type in ") + nom;
        } else if (choix < 60) {
            // A drag: from inside what is selected when there is one, from anywhere else.
            const Surimpression &sur = ecrans->surimpression();
            // A negative screen in the overlay means that nothing is selected. The start and the
            // screen are worked out before the press, so nothing reads the overlay once the drag
            // may have changed it.
            const bool dedans = sur.ecran >= 0 && hasard.pile(70);
            const int ecran = dedans ? sur.ecran : hasard.entre(0, 1);
            const QPoint de = dedans ? borne(sur.cadre.center())
                                     : QPoint(hasard.entre(0, 255), hasard.entre(0, 191));
            // From (250, 100) a move of (40, -30) would end at x = 290; borne() brings it back to
            // (255, 70).
            const QPoint a = borne(de + QPoint(hasard.entre(-40, 40), hasard.entre(-30, 30)));
            QTest::mousePress(ecrans, Qt::LeftButton, {}, place(*ecrans, ecran, de));
            // Passing through the middle gives the drag two moves, so an intermediate position is
            // handled before the final one.
            QTest::mouseMove(ecrans, place(*ecrans, ecran, (de + a) / 2));
            QTest::mouseMove(ecrans, place(*ecrans, ecran, a));
            QTest::mouseRelease(ecrans, Qt::LeftButton, {}, place(*ecrans, ecran, a));
            action = QStringLiteral("drag %1, %2 to %3, %4 on %5")
                         .arg(de.x())
                         .arg(de.y())
                         .arg(a.x())
                         .arg(a.y())
                         .arg(ecran);
        } else if (choix < 66) {
            // A copy, unlike in the drag above: its screen is still read after the press and the
            // move, when the picture may hold another overlay.
            const Surimpression sur = ecrans->surimpression();
            // Without a selection or handles the step does nothing, but the checks after it run
            // all the same.
            if (sur.ecran >= 0 && !sur.poignees.empty()) {
                const QPoint de
                    = sur.poignees[std::size_t(hasard.entre(0, int(sur.poignees.size()) - 1))];
                const QPoint a = borne(de + QPoint(hasard.entre(-30, 30), hasard.entre(-30, 30)));
                QTest::mousePress(ecrans, Qt::LeftButton, {}, place(*ecrans, sur.ecran, de));
                QTest::mouseMove(ecrans, place(*ecrans, sur.ecran, a));
                QTest::mouseRelease(ecrans, Qt::LeftButton, {}, place(*ecrans, sur.ecran, a));
                action = QStringLiteral("handle %1, %2 to %3, %4")
                             .arg(de.x())
                             .arg(de.y())
                             .arg(a.x())
                             .arg(a.y());
            } else
                action = QStringLiteral("no handle");
        } else if (choix < 78) {
            // Moves with and without Shift, deletion, and the shortcuts on D, C and X with Ctrl. C
            // and X matter to later steps too, since they can change what the paste action finds
            // on the clipboard.
            const struct {
                Qt::Key touche;
                Qt::KeyboardModifiers mods;
            } touches[] = {
                { Qt::Key_Left, Qt::NoModifier },
                { Qt::Key_Right, Qt::ShiftModifier },
                { Qt::Key_Up, Qt::NoModifier },
                { Qt::Key_Down, Qt::ShiftModifier },
                { Qt::Key_Delete, Qt::NoModifier },
                { Qt::Key_D, Qt::ControlModifier },
                { Qt::Key_Escape, Qt::NoModifier },
                { Qt::Key_C, Qt::ControlModifier },
                { Qt::Key_X, Qt::ControlModifier },
            };
            const auto &t = touches[hasard.entre(0, int(std::size(touches)) - 1)];
            // ↑ and ↓ alone go from entry to entry in the view, move it on the screens.
            QWidget *cible = hasard.pile(50) ? static_cast<QWidget *>(ecrans) : vue(f);
            // Escape goes to the picture whatever was drawn above.
            if (t.touche == Qt::Key_Escape)
                cible = ecrans;
            dialogues = dialoguesPendant([&]() { QTest::keyClick(cible, t.touche, t.mods); });
            action = QStringLiteral("key %1 %2 on %3")
                         .arg(t.touche, 0, 16)
                         .arg(int(t.mods), 0, 16)
                         .arg(cible->objectName());
        } else if (choix < 83) {
            QWidget *cible = hasard.pile(50) ? static_cast<QWidget *>(ecrans) : vue(f);
            // Pastes whatever the clipboard holds by now: the starting script at first, later
            // perhaps an entry copied or cut by the walk. It has to go in without a dialog.
            dialogues = dialoguesPendant(
                [&]() { QTest::keyClick(cible, Qt::Key_V, Qt::ControlModifier); });
            action = QStringLiteral("paste ") + QGuiApplication::clipboard()->text().left(40);
        } else {
            const bool annuler = choix < 93;
            QWidget *cible = hasard.pile(50) ? static_cast<QWidget *>(ecrans) : vue(f);
            QTest::keyClick(cible, Qt::Key_Z,
                annuler ? Qt::KeyboardModifiers(Qt::ControlModifier)
                        : Qt::ControlModifier | Qt::ShiftModifier);
            action = annuler ? QStringLiteral("undo") : QStringLiteral("redo");
        }
        amenerDevant(f, "Graphique");

        const QString ici = texte();
        const Contexte contexte(
            QStringLiteral("step %1 (%2):\n%3").arg(pas).arg(action, ici).toUtf8());
        QCOMPARE(dialogues, 0);
        QString erreur;
        // Undo, redo and paste are held to the same rule as the rest: no step may leave a script
        // that Lua can't compile.
        QVERIFY2(lua.compile(ici, &erreur), qPrintable(erreur));
        const Script script = lireScript(ici);
        plusLong = std::max(plusLong, plagesEntrees(script).size());
        // What the history now holds past its index is gone.
        textes.erase(textes.upper_bound(pile->index()), textes.end());
        // The map follows the index. If it holds 1 to 6 and an undo leads to 5, the text at 6 is
        // dropped and the one at 5 written again; a redo would file 6 anew.
        textes[pile->index()] = ici;

        // The script run with every body once, and the form unless it edits a drawing entry.
        const QString edition = champ<QLabel>(f, "ligneEditionGraphique")->text();
        const bool entreeMontree = std::any_of(
            std::begin(formesDessinees), std::end(formesDessinees), [&edition](const char *nom) {
                // The full stop closes the name, so a form is recognised by its whole name and not
                // by the beginning of a longer one.
                return edition.contains(QStringLiteral(" du script : %1.").arg(QLatin1String(nom)));
            });
        // With an entry that draws in the form, the picture shows the script alone, since that
        // entry is painted in its place; otherwise the form's own code follows the script.
        QString attendu = texteUneFois(script);
        if (!entreeMontree) {
            const QString legende = champ<QLabel>(f, "legendeApercu")->text();
            // The end of the caption tells which form the picture shows, and so which button gives
            // its code. The picture's form is what remains when neither other name fits.
            const char *generer = legende.endsWith(QLatin1String("dessin classique"))
                ? "boutonGenererDessin"
                : legende.endsWith(QLatin1String("Caneva")) ? "boutonGenererCaneva"
                                                            : "boutonGenererImage";
            const CodeLu forme = cliquerEtLireCode(champ<QPushButton>(f, QLatin1String(generer)));
            // A form that can't give code has nothing to compare, so the picture is skipped for
            // this step; the text has already been checked by then.
            if (!forme.erreur.isEmpty())
                continue;
            attendu += forme.texte;
        }
        const QString difference = differenceAvecLua(lua, attendu, *ecrans);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
    // The walk went somewhere.
    QVERIFY2(plusLong >= 8, qPrintable(QString::number(plusLong)));
    // The walk must have met both outcomes of the Lua editor, or its checks there would have
    // proved nothing.
    QVERIFY(textesAjoutes > 0);
    QVERIFY(refusVus > 0);

    qInfo("%d steps, at most %zu entries, %d lines of Lua added, %d refused, %d steps to undo",
        VORLUNE_PAS_EDITION, plusLong, textesAjoutes, refusVus, pile->index());

    // Back through the history, each text as it was, to the first; then forward to the last.
    const QString dernier = texte();
    // The walk may end just after an undo, so this is the index reached and not necessarily the
    // top of the stack.
    const int fin = pile->index();
    for (int i = fin; i > 0; --i) {
        QTest::keyClick(vue(f), Qt::Key_Z, Qt::ControlModifier);
        // One key press must move the history by exactly one step, however large the edit it takes
        // back.
        QCOMPARE(pile->index(), i - 1);
        // An action may move the index by more than one, leaving some indexes without a recorded
        // text; those are passed over.
        if (const auto lu = textes.find(i - 1); lu != textes.end())
            QCOMPARE(texte(), lu->second);
    }
    // At index 0 even the first paste is undone. The view must still be there to take the key that
    // redoes it.
    QCOMPARE(texte(), QString());
    QTest::keyClick(vue(f), Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
    QCOMPARE(texte(), premier);
    // One redo is already done, so the loop starts from the present index and stops at `fin`,
    // leaving alone any steps beyond it.
    for (int i = pile->index(); i < fin; ++i)
        QTest::keyClick(vue(f), Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
    QCOMPARE(pile->index(), fin);
    QCOMPARE(texte(), dernier);
}

VORLUNE_TEST_MAIN(TestMarcheEdition)
#include "tst_marche_edition.moc"
