/*
 * Brings a window to a given state of saved or unsaved work, then opens another script or closes
 * the window, and checks which dialogs come and what is left. preparer reaches the state through
 * the window's own controls; a Reponse then holds handlers that answer the question and the file
 * dialogs. The order matters: the handlers are in place before the click, and the text to compare
 * with is read before it too.
 */
#include "app/principale.h"
#include "common/dialogues.h"
#include "common/panneaux.h"
#include "common/question.h"
#include "common/testmain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

// Opening a script, or closing, over work not saved asks first, whatever the work is.
class TestOuvrirParDessus : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void ouvrir_data();
    void ouvrir();
    void sansTravail_data();
    void sansTravail();
    void fermerDossierSeul_data();
    void fermerDossierSeul();

private:
    QTemporaryDir dossier;
    QString autre;
    QByteArray octetsAutre;
};

namespace {

// Nouveau and DossierSeul have no file yet, while the kinds beginning with Enregistre do.
// DossierSeul had an entry that was removed again, so the folder alone remains. Rien and
// Enregistre have nothing unsaved.
enum class Travail { Nouveau, EnregistreChange, DossierSeul, EnregistreDossier, Rien, Enregistre };

const QString dossierConsole = QStringLiteral("sd:/images");

void taperDossier(Principale &f, const QString &texte)
{
    auto *champ_ = champ<QLineEdit>(f, QStringLiteral("dossierImagesGraphique"));
    // Typed key by key, because QLineEdit reports such input as an edit by the user, which
    // setText() does not.
    champ_->setFocus();
    QTest::keyClicks(champ_, texte);
}

// Brings the window to the kind of work asked for; `chemin` is where a saved one is saved.
bool preparer(Principale &f, Travail travail, const QString &chemin)
{
    if (!montrer(f))
        return false;
    if (travail == Travail::Rien)
        return true;
    cliquer(bouton(f, "boutonAjouterScript"));
    switch (travail) {
    case Travail::EnregistreChange:
    case Travail::EnregistreDossier:
    case Travail::Enregistre:
        if (cliquerEtChoisirFichier(bouton(f, "boutonEnregistrerScript"), chemin).vue)
            return false;
        if (travail == Travail::EnregistreChange) {
            // A second entry, with another x, makes the script differ from the file just saved.
            regler(f, { QStringLiteral("xDessin=9") });
            cliquer(bouton(f, "boutonAjouterScript"));
        } else if (travail == Travail::EnregistreDossier)
            taperDossier(f, dossierConsole);
        break;
    case Travail::DossierSeul: {
        // The folder is typed while the entry is there; then Down goes to the entry and the button
        // removes it, which leaves a script of the folder's line alone.
        taperDossier(f, dossierConsole);
        QPlainTextEdit *v = vue(f);
        v->setFocus();
        QTest::keyClick(v, Qt::Key_Down);
        cliquer(bouton(f, "boutonRetirerScript"));
        break;
    }
    // Nouveau needs no more than the entry added above, and Rien has returned already.
    default:
        break;
    }
    return true;
}

// A file dialog of one mode, given `chemin`.
Reponse::Traitement dialogueFichier(
    QFileDialog::AcceptMode mode, const QString &chemin, int &ouvertures)
{
    // The first function recognises the dialog: a widget that is no QFileDialog casts to null and
    // is passed over, and the mode tells saving from opening.
    return { [mode](const QWidget *w) {
                const auto *d = qobject_cast<const QFileDialog *>(w);
                return d && d->acceptMode() == mode;
            },
        [chemin, &ouvertures](QWidget *w) {
            // The counter is held by reference, so it has to outlive the Reponse: callers declare
            // it before the block that holds the handlers.
            ++ouvertures;
            // The name Qt gives this field in its own file dialog; a native dialog of the platform
            // has no such child widget.
            auto *nom = w->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            nom->setText(QDir::toNativeSeparators(chemin));
            QTest::keyClick(nom, Qt::Key_Return);
            // A dialog hidden after Return has taken the path.
            return !w->isVisible();
        } };
}

// Compared as a list, so the order counts as well as the labels.
const QStringList troisBoutons { QStringLiteral("Annuler"), QStringLiteral("Enregistrer"),
    QStringLiteral("Ne pas enregistrer") };

} // namespace

// Lets QTest carry the enum in a data column. The macro belongs at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Travail)

void TestOuvrirParDessus::initTestCase()
{
    QVERIFY(dossier.isValid());
    autre = dossier.filePath(QStringLiteral("autre.lua"));
    // Spelled as the view shows it, since the tests compare the view's text with these bytes.
    octetsAutre = "screen.drawLine(SCREEN_DOWN, 4, 5, 6, 7, Color.new(1, 2, 3))\n";
    QVERIFY(ecrire(autre, octetsAutre));
}

void TestOuvrirParDessus::ouvrir_data()
{
    QTest::addColumn<Travail>("travail");
    QTest::addColumn<QString>("reponse");

    const struct {
        const char *nom;
        Travail travail;
    } travaux[] = {
        { "new, with an entry", Travail::Nouveau },
        { "saved, then an entry added", Travail::EnregistreChange },
        { "new, only a console folder", Travail::DossierSeul },
        { "saved, then its folder typed", Travail::EnregistreDossier },
    };
    // Four kinds of work by three answers give twelve rows, named for instance "new, with an
    // entry: Annuler".
    for (const auto &t : travaux) {
        for (const char *reponse : { "Enregistrer", "Ne pas enregistrer", "Annuler" })
            QTest::addRow("%s: %s", t.nom, reponse) << t.travail << QString::fromUtf8(reponse);
    }
}

void TestOuvrirParDessus::ouvrir()
{
    QFETCH(Travail, travail);
    QFETCH(QString, reponse);
    // A folder for this row alone, so that a travail.lua saved by an earlier row is not found in
    // it.
    QTemporaryDir ici(dossier.filePath(QStringLiteral("ouvrir XXXXXX")));
    QVERIFY(ici.isValid());
    const QString chemin = ici.filePath(QStringLiteral("travail.lua"));
    const bool nouveau = travail == Travail::Nouveau || travail == Travail::DossierSeul;

    Principale f;
    QVERIFY(preparer(f, travail, chemin));
    const QString texte = vue(f)->toPlainText();
    // Read before the click, for the two answers that must leave the file as it is; a new script
    // has no file at this point.
    const QByteArray surDisque = lire(chemin);
    const QString titre = f.windowTitle();
    QVERIFY(f.isWindowModified());
    if (travail == Travail::DossierSeul)
        QCOMPARE(texte.count(QLatin1Char('\n')), 1);

    QuestionLue lue;
    int enregistrements = 0;
    int ouvertures = 0;
    {
        // The three handlers are ready whatever the answer. A dialog that does not come leaves its
        // counter at 0, which the checks below rely on.
        Reponse reponses({ question(lue, reponse),
            dialogueFichier(QFileDialog::AcceptSave, chemin, enregistrements),
            dialogueFichier(QFileDialog::AcceptOpen, autre, ouvertures) });
        cliquer(bouton(f, "boutonOuvrirScript"));
        // A save dialog and an open dialog may follow the question, so the handlers must last
        // until no modal window is left.
        QVERIFY(QTest::qWaitFor([&]() { return QApplication::activeModalWidget() == nullptr; }));
    }
    QVERIFY(lue.vue);
    QCOMPARE(lue.titre, QStringLiteral("Vorlune"));
    QCOMPARE(lue.boutonParDefaut, QStringLiteral("Enregistrer"));
    QCOMPARE(lue.texte, QStringLiteral("Le script a des changements qui ne sont pas enregistrés."));
    QCOMPARE(lue.precision,
        QStringLiteral("Voulez-vous les enregistrer avant d'ouvrir un autre script ?"));
    QCOMPARE(lue.boutons, troisBoutons);

    const bool enregistre = reponse == QLatin1String("Enregistrer");
    // The file dialog for saving comes when the script has no path yet: 1 for a new script
    // answered "Enregistrer", 0 for one saved before and for the other two answers.
    QCOMPARE(enregistrements, enregistre && nouveau ? 1 : 0);
    if (enregistre)
        QCOMPARE(QString::fromUtf8(lire(chemin)), texte);
    else
        QCOMPARE(lire(chemin), surDisque);

    if (reponse == QLatin1String("Annuler")) {
        // Everything as it was, the history too: the last change still undoes.
        QCOMPARE(ouvertures, 0);
        QCOMPARE(vue(f)->toPlainText(), texte);
        QCOMPARE(f.windowTitle(), titre);
        QVERIFY(f.isWindowModified());
        QPlainTextEdit *v = vue(f);
        v->setFocus();
        QTest::keyClick(v, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(v->toPlainText() != texte);
        return;
    }
    QCOMPARE(ouvertures, 1);
    QCOMPARE(vue(f)->toPlainText().toUtf8(), octetsAutre);
    // windowTitle() gives the title as it was set, with [*], the place where Qt shows the mark of
    // unsaved changes.
    QCOMPARE(f.windowTitle(), QStringLiteral("autre.lua[*] — Vorlune"));
    QVERIFY(!f.isWindowModified());
    bool fermee = false;
    // The work saved or given up before the opening must not raise the question again at closing.
    QCOMPARE(dialoguesPendant([&]() { fermee = f.close(); }), 0);
    QVERIFY(fermee);
}

void TestOuvrirParDessus::sansTravail_data()
{
    QTest::addColumn<Travail>("travail");

    QTest::newRow("new and empty") << Travail::Rien;
    QTest::newRow("saved, unchanged") << Travail::Enregistre;
}

// Nothing to lose: the file dialog comes at once.
void TestOuvrirParDessus::sansTravail()
{
    QFETCH(Travail, travail);
    QTemporaryDir ici(dossier.filePath(QStringLiteral("rien XXXXXX")));
    QVERIFY(ici.isValid());
    Principale f;
    // The path matters for the saved script alone; with Rien, preparer returns before using it.
    QVERIFY(preparer(f, travail, ici.filePath(QStringLiteral("a.lua"))));
    QVERIFY(!f.isWindowModified());
    int ouvertures = 0;
    {
        // The click must lead straight to the open dialog, so no handler for a question is given.
        Reponse reponses({ dialogueFichier(QFileDialog::AcceptOpen, autre, ouvertures) });
        cliquer(bouton(f, "boutonOuvrirScript"));
        QVERIFY(QTest::qWaitFor([&]() { return QApplication::activeModalWidget() == nullptr; }));
    }
    QCOMPARE(ouvertures, 1);
    QCOMPARE(vue(f)->toPlainText().toUtf8(), octetsAutre);
}

void TestOuvrirParDessus::fermerDossierSeul_data()
{
    QTest::addColumn<QString>("reponse");
    QTest::addColumn<bool>("fermee");

    QTest::newRow("Annuler") << QStringLiteral("Annuler") << false;
    QTest::newRow("Ne pas enregistrer") << QStringLiteral("Ne pas enregistrer") << true;
}

// A new script that holds only a console folder is work too.
void TestOuvrirParDessus::fermerDossierSeul()
{
    QFETCH(QString, reponse);
    QFETCH(bool, fermee);
    Principale f;
    // This kind of work saves nothing, so the path stays empty.
    QVERIFY(preparer(f, Travail::DossierSeul, {}));
    const QString texte = vue(f)->toPlainText();
    QCOMPARE(f.windowTitle(), QStringLiteral("Nouveau script[*] — Vorlune"));
    QuestionLue lue;
    bool close = false;
    {
        Reponse reponses({ question(lue, reponse) });
        close = f.close();
    }
    QVERIFY(lue.vue);
    QCOMPARE(lue.precision, QStringLiteral("Voulez-vous les enregistrer avant de fermer ?"));
    QCOMPARE(lue.boutons, troisBoutons);
    // close() gives false when the window refuses to close, as it must after "Annuler".
    QCOMPARE(close, fermee);
    if (!fermee)
        QCOMPARE(vue(f)->toPlainText(), texte);
}

VORLUNE_TEST_MAIN(TestOuvrirParDessus)
#include "tst_ouvrirpardessus.moc"
