/*
 * Checks that the texts Qt itself supplies to dialogs and menus appear in French once traduireQt
 * has succeeded, and that the program still works in English without the translation. Each check
 * clicks a button of the main window, and a handler running on a timer reads the window this opens
 * and closes it. textesDuDialogue does so for modal dialogs, textesDuMenuDeLaVisionneuse for the
 * context menu inside the viewer, and both collect what is visible through textesDe. The slots
 * depend on their order, because the translation outlasts the slot that installs it.
 */
#include "app/fengenerer.h"
#include "app/principale.h"
#include "app/traduction.h"
#include "common/dialogues.h"
#include "common/testmain.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

namespace {

// Every text a window shows in its title, on its buttons, labels and menu entries, without the "&"
// of the keyboard accelerators and the shortcut that a menu entry shows after a tab.
QStringList textesDe(const QWidget *fenetre)
{
    // The title comes first but is dropped below when empty, like any other empty text.
    QStringList textes { fenetre->windowTitle() };
    const auto boutons = fenetre->findChildren<QAbstractButton *>();
    for (const QAbstractButton *bouton : boutons) {
        if (bouton->isVisible())
            textes << bouton->text();
    }
    const auto etiquettes = fenetre->findChildren<QLabel *>();
    for (const QLabel *etiquette : etiquettes) {
        if (etiquette->isVisible())
            textes << etiquette->text();
    }
    // A menu keeps its entries as actions, not as child buttons or labels, so they are read
    // separately.
    const auto actions = fenetre->actions();
    for (const QAction *action : actions) {
        // Cuts at the tab before the "&" is removed below: "&Copy\tCtrl+C" becomes "&Copy", then
        // "Copy".
        if (action->isVisible() && !action->isSeparator())
            textes << action->text().section(QLatin1Char('\t'), 0, 0);
    }
    textes.replaceInStrings(QStringLiteral("&"), QString());
    // Buttons showing only an icon have no text and would otherwise leave empty entries.
    textes.removeAll(QString());
    return textes;
}

// Clicks `bouton` and reads the modal window it opens, which is then rejected.
QStringList textesDuDialogue(QAbstractButton *bouton)
{
    // Stays empty when no dialog opens, so a caller looking for a text in it fails.
    QStringList textes;
    Reponse reponse([&textes](QWidget *w) {
        auto *dialogue = qobject_cast<QDialog *>(w);
        // The viewer is a QDialog too and has no meta-object of its own, hence dynamic_cast.
        // Returning false leaves this handler waiting for another window.
        if (!dialogue || dynamic_cast<FenGenerer *>(w))
            return false;
        textes = textesDe(dialogue);
        dialogue->reject();
        return true;
    });
    cliquer(bouton);
    return textes;
}

// Clicks "Générer", opens the context menu of the viewer's text as a user does, reads it,
// then closes the menu and the viewer.
QStringList textesDuMenuDeLaVisionneuse(QAbstractButton *generer)
{
    QStringList textes;
    // A second timer is needed because Reponse looks only at the active modal window, whereas an
    // open menu is the active popup.
    QTimer menu;
    menu.setInterval(20);
    QObject::connect(&menu, &QTimer::timeout, [&]() {
        auto *ouvert = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!ouvert || !ouvert->isVisible())
            return;
        textes = textesDe(ouvert);
        // The menu goes first, then the viewer under it; closing the viewer is what lets the click
        // on `generer` return.
        ouvert->close();
        menu.stop();
        if (auto *visionneuse = dynamic_cast<FenGenerer *>(QApplication::activeModalWidget()))
            visionneuse->findChild<QPushButton *>()->click();
    });
    bool demande = false;
    auto reponse = repondre<FenGenerer>([&](FenGenerer *visionneuse) {
        if (demande)
            return false;
        demande = true;
        QWidget *vue = visionneuse->findChild<QTextEdit *>()->viewport();
        const QPoint point = vue->rect().center();
        // Posted rather than sent, so that the handler returns before the menu opens its own event
        // loop. The event queue takes ownership of the event, which must therefore be on the heap.
        QCoreApplication::postEvent(
            vue, new QContextMenuEvent(QContextMenuEvent::Mouse, point, vue->mapToGlobal(point)));
        // Reponse considers this handler finished from here on: if the menu never opens, the
        // viewer is closed as unexpected after its delay and the test fails.
        menu.start();
        return true;
    });
    cliquer(generer);
    return textes;
}

} // namespace

class TestTraduction : public QObject {
    Q_OBJECT

private slots:
    // Runs first: once the French texts are installed they stay for the rest of the run.
    void sansFichier();
    void francais_data();
    void francais();
};

void TestTraduction::sansFichier()
{
    QTemporaryDir dossier;
    // Two ways of having no translation: a folder that does not exist, then one that exists but is
    // empty. Both must report failure.
    QVERIFY(!traduireQt(dossier.filePath(QStringLiteral("absent"))));
    QVERIFY(!traduireQt(dossier.path()));

    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    const QStringList textes = textesDuDialogue(bouton(fenetre, "boutonCouleurDessin"));
    QVERIFY2(textes.contains(QStringLiteral("Cancel")), qPrintable(textes.join(" | ")));
    // The code must still be generated, in exactly one viewer.
    QCOMPARE(cliquerEtLireCode(bouton(fenetre, "boutonGenererDessin")).visionneuses, 1);
}

void TestTraduction::francais_data()
{
    // The object name of the button to click, the texts that must appear and those that must not.
    QTest::addColumn<QString>("dialogue");
    QTest::addColumn<QStringList>("francais");
    QTest::addColumn<QStringList>("anglais");

    QTest::newRow("colour dialog")
        << "boutonCouleurDessin"
        << QStringList { "Sélectionner une couleur", "Annuler", "Couleurs de base",
               "Ajouter aux couleurs personnalisées", "Rouge :" }
        << QStringList { "Select Color", "Cancel", "Basic colors" };
    QTest::newRow("file dialog") << "boutonChoixImage"
                                 << QStringList { "Choisissez votre image", "Ouvrir", "Annuler",
                                        "Voir dans :", "Nom de fichier :" }
                                 << QStringList { "Open", "Cancel", "Look in:" };
    // "OK" is the same in both languages, so only "Cancel" can betray a missing translation.
    QTest::newRow("operator prompt")
        << "boutonAjoutStylet" << QStringList { "OK", "Annuler" } << QStringList { "Cancel" };
    QTest::newRow("viewer's context menu")
        << "boutonGenererDessin" << QStringList { "Copier", "Tout sélectionner" }
        << QStringList { "Copy", "Select All" };
}

void TestTraduction::francais()
{
    QFETCH(QString, dialogue);
    QFETCH(QStringList, francais);
    QFETCH(QStringList, anglais);

    // The system speaks English here (see the test's environment): French all the same.
    QVERIFY2(QLocale::system().language() == QLocale::C, "run with LANG=C, as CTest does");
    // Static, so that the installation runs for the first row only and the later rows reuse its
    // result.
    static const bool traduit = traduireQt();
    QVERIFY2(traduit,
        qPrintable(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + " has no qtbase_fr.qm"));

    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    // From the second term on, "Ajouter" asks for the operator.
    cliquer(bouton(fenetre, "boutonAjoutTouche"));
    QPushButton *cible = bouton(fenetre, qPrintable(dialogue));
    // The viewer's texts of interest are in its context menu, which textesDuDialogue cannot reach.
    const QStringList textes = dialogue == QLatin1String("boutonGenererDessin")
        ? textesDuMenuDeLaVisionneuse(cible)
        : textesDuDialogue(cible);
    for (const QString &texte : francais)
        QVERIFY2(textes.contains(texte), qPrintable(texte + " not in " + textes.join(" | ")));
    // Finding the French texts is not enough: a dialog translated in part could show "Annuler"
    // next to "Open".
    for (const QString &texte : anglais)
        QVERIFY2(!textes.contains(texte), qPrintable(texte + " in " + textes.join(" | ")));
}

VORLUNE_TEST_MAIN(TestTraduction)
#include "tst_traduction.moc"
