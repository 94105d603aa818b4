/*
 * Builds a script through the window's forms and buttons in a random walk of 250 steps, from both
 * tabs that show it. Steps add entries, select lines, move or remove entries, undo, redo and
 * change the picture folder. After each one the text in the front tab must compile and survive
 * being read and written again, and the picture must match what Lua paints. The small lambdas at
 * the top hide the fact that the view and some buttons don't exist while the script is empty.
 */
#include "app/principale.h"
#include "common/apercus.h"
#include "common/consoledessin.h"
#include "common/dialogues.h"
#include "common/hasard.h"
#include "common/testmain.h"
#include "script/exemplesscript.h"
#include "script/lecturescript.h"
#include "script/textescript.h"
#include "widgets/apercu.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>

class TestMarcheScript : public QObject {
    Q_OBJECT

private slots:
    void marche();
};

void TestMarcheScript::marche()
{
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    // The apostrophe and the accents are there on purpose: the name has to pass through the
    // generated Lua and be read back unharmed.
    const QString image = dossier.filePath(QStringLiteral("l'été.png"));
    QImage img(20, 14, QImage::Format_RGB32);
    img.fill(qRgb(30, 200, 90));
    QVERIFY(img.save(image));

    Principale f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    // The picture's form needs a file and a block needs a test, so both are given before the walk,
    // which never sets them again.
    QVERIFY(!cliquerEtChoisirFichier(champ<QPushButton>(f, "boutonChoixImage"), image).vue);
    cliquer(champ<QPushButton>(f, "boutonAjoutTouche"));

    // An empty new script has no view and no button that works on it: the panel makes them
    // when there is a script to show. Null until then.
    const auto vue = [&f](const char *onglet) {
        return f.findChild<QPlainTextEdit *>(QStringLiteral("vueScript") + QLatin1String(onglet));
    };
    // Goes through champ(), for buttons that are expected to be there. The steps that may meet a
    // missing button call findChild() and test the result instead.
    const auto bouton = [&f](const char *nom, const char *onglet) {
        return champ<QPushButton>(f, QLatin1String(nom) + QLatin1String(onglet));
    };
    // Copies the script from that tab, its tab brought to the front; with no script yet, only
    // brings the tab forward.
    const auto copierDepuis = [&f, &bouton](const char *onglet) {
        const QString nom = QStringLiteral("boutonCopierScript") + QLatin1String(onglet);
        if (auto *copier = f.findChild<QPushButton *>(nom))
            cliquer(copier);
        else
            mettreOngletDevant(bouton("boutonAjouterScript", onglet));
    };
    // No view gives an empty text, which still goes through the checks below as an empty script.
    const auto texteDe = [&vue](const char *onglet) {
        const QPlainTextEdit *v = vue(onglet);
        return v ? v->toPlainText() : QString();
    };
    const QStringList noms { QStringLiteral("fond"), QStringLiteral("cadre"), QStringLiteral("_a"),
        QStringLiteral("B2") };
    // No folder, a folder without its final slash and the same with it: the script has to load in
    // each form.
    const QStringList dossiers { QString(), dossier.path(), dossier.path() + QLatin1Char('/') };
    const char *onglets[] = { "Graphique", "Evenement" };

    const char *formesDessinees[] = { "dessin classique", "Caneva", "ajouter une image" };
    Hasard hasard(17);
    ConsoleDessin lua;
    const Apercu *apercu = apercuDe(f, "apercuGraphique");
    std::size_t plusLong = 0;
    for (int pas = 0; pas < 250; ++pas) {
        const char *onglet = onglets[hasard.entre(0, 1)];
        QString action;
        // Out of 100 draws, 35 add an entry, 15 click a line, 8 press a key, 20 use a button on
        // the entry, 8 undo, 7 redo and 7 change the folder.
        const int choix = hasard.entre(0, 99);
        if (choix < 35) {
            const auto entier = [&hasard](const char *champ_, int max) {
                return QLatin1String(champ_) + QLatin1Char('=')
                    + QString::number(hasard.entre(0, max));
            };
            switch (hasard.entre(0, 3)) {
            case 0:
                // The bounds go one past the last pixel, 255 across and 191 down, so a shape can
                // begin just off the screen; sizes can be 0 or fill it.
                regler(f,
                    { entier("typeDessin", 2), entier("ecranDessin", 1), entier("xDessin", 256),
                        entier("yDessin", 192), entier("largeurDessin", 256),
                        entier("hauteurDessin", 192) });
                action = QStringLiteral("add shape");
                break;
            case 1: {
                const QString caneva = hasard.parmi(noms);
                QString objet = hasard.parmi(noms);
                while (objet == caneva)
                    objet = hasard.parmi(noms);
                // yCaneva is not in the list, so the vertical position is left out of the draw
                // here.
                regler(f,
                    { QStringLiteral("nomCaneva=") + caneva,
                        QStringLiteral("nomObjetCaneva=") + objet, entier("typeCaneva", 2),
                        entier("ecranCaneva", 1), entier("xCaneva", 256),
                        entier("largeurCaneva", 256), entier("hauteurCaneva", 192) });
                action = QStringLiteral("add canvas");
                break;
            }
            case 2:
                regler(f,
                    { QStringLiteral("nomObjetImage=") + hasard.parmi(noms),
                        entier("ecranImage", 1), entier("xImage", 256), entier("yImage", 192) });
                action = QStringLiteral("add picture");
                break;
            default:
                regler(f, { entier("typeBloc", 1) });
                // Blocks are added from the events tab whatever tab was drawn, and the three other
                // kinds from the graphics tab just below.
                onglet = "Evenement";
                action = QStringLiteral("add block");
                break;
            }
            if (action != QLatin1String("add block"))
                onglet = "Graphique";
            cliquer(bouton("boutonAjouterScript", onglet));
        } else if (choix < 50) {
            // The tab is brought forward before its view is clicked, for the mouse event to reach
            // a view that is showing.
            copierDepuis(onglet);
            action = QStringLiteral("click line");
            if (QPlainTextEdit *v = vue(onglet)) {
                const int ligne = hasard.entre(0, std::max(0, v->document()->blockCount() - 1));
                const QTextCursor curseur(v->document()->findBlockByNumber(ligne));
                QTest::mouseClick(v->viewport(), Qt::LeftButton, {},
                    v->cursorRect(curseur).center() + QPoint(2, 0));
                action += QLatin1Char(' ') + QString::number(ligne);
            }
        } else if (choix < 58) {
            const Qt::Key touches[] = { Qt::Key_Up, Qt::Key_Down, Qt::Key_Escape };
            const Qt::Key touche = touches[hasard.entre(0, 2)];
            copierDepuis(onglet);
            if (QPlainTextEdit *v = vue(onglet))
                QTest::keyClick(v, touche);
            action = QStringLiteral("key");
        } else if (choix < 78) {
            const char *nomsBoutons[]
                = { "boutonMonter", "boutonDescendre", "boutonRetirerScript" };
            const char *nom = nomsBoutons[hasard.entre(0, 2)];
            action = QLatin1String(nom);
            // The button may not exist yet, or may be off for the present selection. The step then
            // changes nothing, and the checks still run.
            if (auto *b = f.findChild<QPushButton *>(QLatin1String(nom) + QLatin1String(onglet))) {
                if (b->isEnabled())
                    cliquer(b);
                action = b->text();
            }
        } else if (choix < 93) {
            const bool annuler = choix < 86;
            copierDepuis(onglet);
            // With no view there is nothing to receive the key, so an undo drawn too early passes
            // as an empty step.
            if (QPlainTextEdit *v = vue(onglet))
                QTest::keyClick(v, Qt::Key_Z,
                    annuler ? Qt::KeyboardModifiers(Qt::ControlModifier)
                            : Qt::ControlModifier | Qt::ShiftModifier);
            action = annuler ? QStringLiteral("undo") : QStringLiteral("redo");
        } else {
            copierDepuis(onglet);
            const QString dossierChoisi = hasard.parmi(dossiers);
            if (auto *champ_ = f.findChild<QLineEdit *>(
                    QStringLiteral("dossierImages") + QLatin1String(onglet))) {
                champ_->setFocus();
                champ_->selectAll();
                // The old folder is erased by a key of its own, because one of the choices is
                // empty: typing nothing over a selection would leave the old text in place.
                QTest::keyClick(champ_, Qt::Key_Backspace);
                QTest::keyClicks(champ_, dossierChoisi);
            }
            action = QStringLiteral("folder");
        }

        // The script as the tab in front shows it.
        const auto *actif = f.findChild<QMdiArea *>()->activeSubWindow();
        // The tab is read from the window and not from `onglet`, so the text checked is the one
        // really in front after the action.
        const bool graphique = actif->objectName() == QLatin1String("ongletGraphique");
        const QString texte = texteDe(graphique ? "Graphique" : "Evenement");
        const Contexte contexte(QStringLiteral("step %1 (%2) on %3:\n%4")
                                    .arg(pas)
                                    .arg(action, QLatin1String(onglet), texte)
                                    .toUtf8());
        QString erreur;
        QVERIFY2(lua.compile(texte, &erreur), qPrintable(erreur));
        const Script script = lireScript(texte);
        // Reading and writing must be exact inverses here, to the character; moves and removals
        // rely on entries keeping their text.
        QCOMPARE(texteScript(script), texte);
        plusLong = std::max(plusLong, plagesEntrees(script).size());
        // At steps 0, 25, 50 and so on up to 225, the other tab is brought forward too and must
        // show the same script.
        if (pas % 25 == 0) {
            copierDepuis(graphique ? "Evenement" : "Graphique");
            QCOMPARE(texteDe(graphique ? "Evenement" : "Graphique"), texte);
        }

        // The picture: the script run with every body once, then the form shown, unless the
        // form shows an entry of the script that draws, drawn in its place already.
        const QString edition = champ<QLabel>(f, "ligneEditionGraphique")->text();
        const bool entreeMontree = std::any_of(
            std::begin(formesDessinees), std::end(formesDessinees), [&edition](const char *nom) {
                return edition.contains(QStringLiteral(" du script : %1.").arg(QLatin1String(nom)));
            });
        if (entreeMontree) {
            // The entry in the form is already part of the script, so adding the form's code would
            // paint it twice.
            const QString difference = differenceAvecLua(lua, texteUneFois(script), *apercu);
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
            continue;
        }
        const QString legende = champ<QLabel>(f, "legendeApercu")->text();
        // The caption ends with the name of the form shown, which gives the button to press; the
        // last choice covers the picture's form.
        const char *generer = legende.endsWith(QLatin1String("dessin classique"))
            ? "boutonGenererDessin"
            : legende.endsWith(QLatin1String("Caneva")) ? "boutonGenererCaneva"
                                                        : "boutonGenererImage";
        const CodeLu forme = cliquerEtLireCode(champ<QPushButton>(f, QLatin1String(generer)));
        // A form that answers with an error adds no code, and the step ends without comparing the
        // picture.
        if (forme.erreur.isEmpty()) {
            // The form's code comes after the script, so it is painted over it, in the order the
            // picture uses.
            const QString difference
                = differenceAvecLua(lua, texteUneFois(script) + forme.texte, *apercu);
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
        }
    }
    // The walk went somewhere: blocks, bodies and a long script.
    QVERIFY2(plusLong >= 15, qPrintable(QString::number(plusLong)));
}

VORLUNE_TEST_MAIN(TestMarcheScript)
#include "tst_marche_script.moc"
