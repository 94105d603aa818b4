#include "common/dialogues.h"
#include "common/erreurs.h"
#include "common/luaconsole.h"
#include "common/polices.h"
#include "common/testmain.h"
#include "app/principale.h"
#include "script/lecturescript.h"
#include "script/textescript.h"
#include "script/exemplesscript.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>

#include <functional>

Q_DECLARE_METATYPE(Script)

namespace {

// Brings the tab forward when it is behind: a tab behind shows nothing of the script, and
// catches up, making the parts of its panel it has not made yet, when it comes forward.
void amenerDevant(const Principale &f, const char *onglet)
{
    auto *ajouter = champ(f, QStringLiteral("boutonAjouterScript") + QLatin1String(onglet));
    if (!ajouter->isVisible() && !montrerOngletDe(ajouter).isEmpty())
        qFatal("the %s tab did not come forward", onglet);
}

// The script's view on that tab, the tab brought forward.
QTextEdit *vue(const Principale &f, const char *onglet = "Graphique")
{
    amenerDevant(f, onglet);
    return champ<QTextEdit>(f, QStringLiteral("vueScript") + QLatin1String(onglet));
}

// A button of the script's panel on that tab, looked for with the tab forward when it was
// not made yet.
QPushButton *bouton(const Principale &f, const char *nom, const char *onglet = "Graphique")
{
    const QString complet = QLatin1String(nom) + QLatin1String(onglet);
    if (!f.findChild<QPushButton *>(complet))
        amenerDevant(f, onglet);
    return champ<QPushButton>(f, complet);
}

// An empty new script shows no view and no button that works on a script: the panel makes
// them when there is a script to show. Whether one of them could be seen or clicked now.
bool aLEcran(const Principale &f, const char *nom, const char *onglet = "Graphique")
{
    const auto *w = f.findChild<QWidget *>(QLatin1String(nom) + QLatin1String(onglet));
    return w && w->isVisible() && w->isEnabled();
}

QByteArray lire(const QString &chemin)
{
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        return "<illisible>";
    return fichier.readAll();
}

bool ecrire(const QString &chemin, const QByteArray &octets)
{
    QFile fichier(chemin);
    return fichier.open(QIODevice::WriteOnly) && fichier.write(octets) == octets.size();
}

// The selected entry's first line, as the view marks it.
QString ligneChoisie(QTextEdit *v)
{
    const auto marques = v->extraSelections();
    if (marques.isEmpty())
        return {};
    return v->document()->findBlock(marques.first().cursor.selectionStart()).text();
}

// Clicks the start of line `ligne` of the view.
void cliquerLigne(QTextEdit *v, int ligne)
{
    const QTextBlock bloc = v->document()->findBlockByNumber(ligne);
    QTextCursor curseur(bloc);
    const QRect r = v->cursorRect(curseur);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center() + QPoint(2, 0));
}

bool montrer(Principale &f)
{
    f.show();
    return QTest::qWaitForWindowExposed(&f);
}

// How many modal windows `action` opens (each is closed).
int dialoguesPendant(const std::function<void()> &action)
{
    int dialogues = 0;
    const Reponse aucune([&dialogues](QWidget *w) {
        ++dialogues;
        w->close();
        return true;
    });
    action();
    traiterEvenementsEnAttente();
    return dialogues;
}

// What the closing prompt showed, and the Error box after it.
struct FermetureLue {
    bool vue = false;
    QStringList boutons;
    ErreurLue erreur;
};

} // namespace

class TestScript : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void ajoutCommeGenerer();
    void ajoutRefuse_data();
    void ajoutRefuse();
    void blocsImbriques();
    void editerAnnulerRetablir();
    void copieEtDeuxOnglets();
    void ordreTabulation();
    void dossierConsole();
    void enregistrerOuvrir_data();
    void enregistrerOuvrir();
    void ouvertureRefusee_data();
    void ouvertureRefusee();
    void ecritALaMain();
    void enregistrementEchoue_data();
    void enregistrementEchoue();
    void fermeture_data();
    void fermeture();

private:
    QTemporaryDir dossier;
    QString image;
};

void TestScript::initTestCase()
{
    QVERIFY(dossier.isValid());
    image = dossier.filePath(QStringLiteral("l'été à Noël.png"));
    QImage img(12, 8, QImage::Format_RGB32);
    img.fill(qRgb(250, 10, 10));
    QVERIFY(img.save(image));
}

void TestScript::init()
{
    QApplication::clipboard()->clear();
}

void TestScript::ajoutCommeGenerer()
{
    Principale f;
    QVERIFY(montrer(f));
    QCOMPARE(f.windowTitle(), QStringLiteral("Vorlune"));
    QVERIFY(!f.isWindowModified());

    int visionneuses = 0;
    QString attendu;
    const auto ajouter = [&](const char *onglet, QPushButton *generer) {
        attendu += cliquerEtLireCode(generer).texte;
        if (!attendu.endsWith(QLatin1Char('\n')))
            attendu += QLatin1Char('\n');
        const Reponse compte = compterVisionneuses(visionneuses);
        cliquer(bouton(f, "boutonAjouterScript", onglet));
        traiterEvenementsEnAttente();
    };
    regler(f,
        { QStringLiteral("typeDessin=2"), QStringLiteral("ecranDessin=1"),
            QStringLiteral("xDessin=10"), QStringLiteral("largeurDessin=50") });
    ajouter("Graphique", champ<QPushButton>(f, "boutonGenererDessin"));
    regler(f,
        { QStringLiteral("nomCaneva= fond "), QStringLiteral("nomObjetCaneva=cadre"),
            QStringLiteral("typeCaneva=1"), QStringLiteral("hauteurCaneva=30") });
    ajouter("Graphique", champ<QPushButton>(f, "boutonGenererCaneva"));
    QVERIFY(
        cliquerEtChoisirFichier(champ<QPushButton>(f, "boutonChoixImage"), image).texte.isEmpty());
    regler(f, { QStringLiteral("nomObjetImage=logo"), QStringLiteral("xImage=64") });
    ajouter("Graphique", champ<QPushButton>(f, "boutonGenererImage"));
    cliquer(champ<QPushButton>(f, "boutonAjoutBoite"));
    regler(f, { QStringLiteral("typeBloc=1") });
    ajouter("Evenement", champ<QPushButton>(f, "boutonGenererEvenement"));

    QCOMPARE(visionneuses, 0);
    QCOMPARE(vue(f)->toPlainText(), attendu);
    QCOMPARE(vue(f, "Evenement")->toPlainText(), attendu);
    // The form keeps its values, the condition stays.
    QCOMPARE(champ<QLineEdit>(f, "nomObjetImage")->text(), QStringLiteral("logo"));
    QCOMPARE(cliquerEtLireCode(champ<QPushButton>(f, "boutonGenererEvenement")).visionneuses, 1);
    // The entry added last is selected: the block.
    QVERIFY(ligneChoisie(vue(f)).startsWith(QStringLiteral("while Stylus.X > 0")));
    QCOMPARE(f.windowTitle(), QStringLiteral("Nouveau script[*] — Vorlune"));
    QVERIFY(f.isWindowModified());
    LuaConsole lua;
    QString erreur;
    QVERIFY2(lua.compile(attendu, &erreur), qPrintable(erreur));
    QVERIFY(vue(f)->isReadOnly());
    // As in the viewer: where the platform follows no style hint, no face is fixed.
    if (!chasseFixe(QFontDatabase::systemFont(QFontDatabase::FixedFont)))
        QEXPECT_FAIL("", "this platform's font database matches no face to a style hint", Continue);
    QVERIFY(chasseFixe(vue(f)->font()));
}

void TestScript::ajoutRefuse_data()
{
    QTest::addColumn<QStringList>("reglages");
    QTest::addColumn<QString>("onglet");
    QTest::addColumn<QString>("erreur");

    QTest::newRow("canvas without names")
        << QStringList { QStringLiteral("xCaneva=4") } << QStringLiteral("Graphique")
        << erreurNomsCanevaManquants();
    QTest::newRow("canvas and object of one name")
        << QStringList { QStringLiteral("nomCaneva=a"), QStringLiteral("nomObjetCaneva=a") }
        << QStringLiteral("Graphique")
        << erreurVariablesLiees(QStringLiteral("a"), QStringLiteral("a"));
    QTest::newRow("canvas with a console name")
        << QStringList { QStringLiteral("nomCaneva=screen"), QStringLiteral("nomObjetCaneva=a") }
        << QStringLiteral("Graphique") << erreurNomConsole(QStringLiteral("screen"));
    QTest::newRow("picture never chosen") << QStringList { QStringLiteral("nomObjetImage=o") }
                                          << QStringLiteral("Graphique") << erreurImageManquante();
    QTest::newRow("block without a test") << QStringList { QStringLiteral("typeBloc=1") }
                                          << QStringLiteral("Evenement") << erreurConditionVide();
}

void TestScript::ajoutRefuse()
{
    QFETCH(QStringList, reglages);
    QFETCH(QString, onglet);
    QFETCH(QString, erreur);

    Principale f;
    QVERIFY(montrer(f));
    regler(f, reglages);
    QStringList avant = etatChamps(&f);
    avant.sort();
    const ErreurLue lue = cliquerEtLireErreur(bouton(f, "boutonAjouterScript", qPrintable(onglet)));
    COMPARER_ERREUR(lue, erreur);
    QVERIFY(!aLEcran(f, "vueScript", qPrintable(onglet)));
    QStringList apres = etatChamps(&f);
    apres.sort();
    QCOMPARE(apres, avant);
    QCOMPARE(f.windowTitle(), QStringLiteral("Vorlune"));
}

void TestScript::blocsImbriques()
{
    Principale f;
    QVERIFY(montrer(f));
    QPushButton *ajouterBloc = bouton(f, "boutonAjouterScript", "Evenement");
    QPushButton *ajouterForme = bouton(f, "boutonAjouterScript");
    cliquer(champ<QPushButton>(f, "boutonAjoutTouche"));
    cliquer(ajouterBloc);
    regler(f, { QStringLiteral("xDessin=1") });
    cliquer(ajouterForme);
    cliquer(ajouterForme);
    regler(f, { QStringLiteral("typeBloc=1") });
    cliquer(ajouterBloc);
    regler(f, { QStringLiteral("xDessin=2") });
    cliquer(ajouterForme);
    QTest::keyClick(vue(f, "Evenement"), Qt::Key_Escape);
    QCOMPARE(ligneChoisie(vue(f)), QString());
    regler(f, { QStringLiteral("xDessin=3") });
    cliquer(ajouterForme);

    const QString forme1
        = QStringLiteral("screen.drawLine(SCREEN_UP, 1, 0, 1, 0, Color.new(0, 0, 0))\n");
    const QString forme2
        = QStringLiteral("screen.drawLine(SCREEN_UP, 2, 0, 2, 0, Color.new(0, 0, 0))\n");
    const QString forme3
        = QStringLiteral("screen.drawLine(SCREEN_UP, 3, 0, 3, 0, Color.new(0, 0, 0))\n");
    const QString attendu = QStringLiteral("if Keys.held.A then\n    ") + forme1
        + QStringLiteral("    ") + forme1 + QStringLiteral("    while Keys.held.A do\n        ")
        + forme2 + QStringLiteral("    end\nend\n") + forme3;
    QCOMPARE(vue(f)->toPlainText(), attendu);
    QCOMPARE(ligneChoisie(vue(f)), forme3.chopped(1));
    LuaConsole lua;
    QString erreur;
    QVERIFY2(lua.compile(attendu, &erreur), qPrintable(erreur));
}

void TestScript::editerAnnulerRetablir()
{
    Principale f;
    QVERIFY(montrer(f));
    QStringList lignes;
    for (int x = 1; x <= 3; ++x) {
        regler(f, { QStringLiteral("xDessin=%1").arg(x) });
        cliquer(bouton(f, "boutonAjouterScript"));
        lignes << QStringLiteral("screen.drawLine(SCREEN_UP, %1, 0, %1, 0, Color.new(0, 0, 0))")
                      .arg(x);
    }
    QTextEdit *v = vue(f);
    const auto texte = [&](const QList<int> &ordre) {
        QString t;
        for (int i : ordre)
            t += lignes[i] + QLatin1Char('\n');
        return t;
    };
    QCOMPARE(v->toPlainText(), texte({ 0, 1, 2 }));
    QVERIFY(!bouton(f, "boutonDescendre")->isEnabled());

    cliquerLigne(v, 0);
    QCOMPARE(ligneChoisie(v), lignes[0]);
    QVERIFY(!bouton(f, "boutonMonter")->isEnabled());
    cliquer(bouton(f, "boutonDescendre"));
    QCOMPARE(v->toPlainText(), texte({ 1, 0, 2 }));
    QCOMPARE(ligneChoisie(v), lignes[0]);
    QTest::keyClick(v, Qt::Key_Down);
    QCOMPARE(ligneChoisie(v), lignes[2]);
    // The other tab, brought forward, shows the same script and works on the same entry.
    QVERIFY(montrerOngletDe(bouton(f, "boutonAjouterScript", "Evenement")).isEmpty());
    cliquer(bouton(f, "boutonMonter", "Evenement"));
    QCOMPARE(v->toPlainText(), texte({ 1, 2, 0 }));
    QTest::keyClick(v, Qt::Key_Up);
    QCOMPARE(ligneChoisie(v), lignes[1]);
    cliquer(bouton(f, "boutonRetirerScript"));
    QCOMPARE(v->toPlainText(), texte({ 2, 0 }));
    QVERIFY(!bouton(f, "boutonRetirerScript")->isEnabled());

    const QList<QList<int>> etats { {}, { 0 }, { 0, 1 }, { 0, 1, 2 }, { 1, 0, 2 }, { 1, 2, 0 },
        { 2, 0 } };
    for (int i = int(etats.size()) - 2; i >= 0; --i) {
        QTest::keyClick(v, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(v->toPlainText(), texte(etats[i]));
    }
    QCOMPARE(f.windowTitle(), QStringLiteral("Vorlune"));
    QTest::keyClick(v, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(v->toPlainText(), QString());
    for (int i = 1; i < int(etats.size()); ++i) {
        QTest::keyClick(vue(f, "Evenement"), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(v->toPlainText(), texte(etats[i]));
    }
}

void TestScript::copieEtDeuxOnglets()
{
    Principale f;
    QVERIFY(montrer(f));
    QVERIFY(!aLEcran(f, "boutonCopierScript"));
    regler(f, { QStringLiteral("nomCaneva=c"), QStringLiteral("nomObjetCaneva=o") });
    cliquer(bouton(f, "boutonAjouterScript"));
    cliquer(champ<QPushButton>(f, "boutonAjoutStylet"));
    cliquer(bouton(f, "boutonAjouterScript", "Evenement"));
    const QString texte = vue(f)->toPlainText();
    QCOMPARE(vue(f, "Evenement")->toPlainText(), texte);
    QCOMPARE(ligneChoisie(vue(f)), QStringLiteral("if Stylus.held then"));
    QCOMPARE(ligneChoisie(vue(f, "Evenement")), QStringLiteral("if Stylus.held then"));
    cliquer(bouton(f, "boutonCopierScript", "Evenement"));
    QCOMPARE(QApplication::clipboard()->text(), texte);
    QVERIFY(texte.startsWith(QStringLiteral("c = Canvas.new()\n")));
    QVERIFY(texte.endsWith(QStringLiteral("if Stylus.held then\n\n\nend\n")));
}

namespace {

// The names of the shown widgets Tab stops at, in the window's Tab chain from the window
// round; the other tab's count as shown once it was brought forward.
QStringList chaineTabulation(const QWidget &fenetre)
{
    QStringList noms;
    for (QWidget *w = fenetre.nextInFocusChain(); w && w != &fenetre; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && !w->objectName().isEmpty()
            && w->isVisibleTo(&fenetre))
            noms << w->objectName();
    }
    return noms;
}

} // namespace

// Once the script shows, Tab goes through its view and its buttons, in the order they stand,
// to the pictures' folder, from where it came to "Ajouter au script" before: in both tabs.
void TestScript::ordreTabulation()
{
    Principale f;
    QVERIFY(montrer(f));
    // Both tabs seen once, each page laid out.
    QVERIFY(montrerOngletDe(bouton(f, "boutonAjouterScript", "Evenement")).isEmpty());
    QVERIFY(montrerOngletDe(bouton(f, "boutonAjouterScript")).isEmpty());
    const QStringList avant = chaineTabulation(f);
    cliquer(bouton(f, "boutonAjouterScript"));
    QVERIFY(vue(f)->isVisible());
    QVERIFY(montrerOngletDe(bouton(f, "boutonAjouterScript", "Evenement")).isEmpty());
    QVERIFY(vue(f, "Evenement")->isVisible());

    QStringList attendu = avant;
    for (const char *onglet : { "Graphique", "Evenement" }) {
        QStringList panneau;
        for (const char *nom : { "vueScript", "boutonAjouterScript", "boutonOuvrirScript",
                 "boutonMonter", "boutonDescendre", "boutonRetirerScript", "boutonCopierScript",
                 "boutonEnregistrerScript", "boutonEnregistrerSous", "dossierImages" }) {
            const QString complet = QLatin1String(nom) + QLatin1String(onglet);
            if (champ(f, complet)->focusPolicy() & Qt::TabFocus)
                panneau << complet;
        }
        const qsizetype ici
            = attendu.indexOf(QStringLiteral("boutonAjouterScript") + QLatin1String(onglet));
        QVERIFY(ici >= 0);
        QCOMPARE(attendu.at(ici + 1), QStringLiteral("boutonOuvrirScript") + QLatin1String(onglet));
        attendu.remove(ici, 2);
        for (qsizetype i = 0; i < panneau.size(); ++i)
            attendu.insert(ici + i, panneau.at(i));
    }
    QCOMPARE(chaineTabulation(f), attendu);

    // And the keys follow it.
    QWidget *dossierImages = champ(f, "dossierImagesGraphique");
    QVERIFY(montrerOngletDe(dossierImages).isEmpty());
    QVERIFY(focaliser(f, champ(f, "boutonEnregistrerSousGraphique")).isEmpty());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), dossierImages);
    QTest::keyClick(dossierImages, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(),
        QStringLiteral("boutonEnregistrerSousGraphique"));
}

void TestScript::dossierConsole()
{
    Principale f;
    QVERIFY(montrer(f));
    QVERIFY(
        cliquerEtChoisirFichier(champ<QPushButton>(f, "boutonChoixImage"), image).texte.isEmpty());
    regler(f, { QStringLiteral("nomObjetImage=logo") });
    cliquer(bouton(f, "boutonAjouterScript"));
    const QString choisi
        = QStringLiteral("logo = Image.load(\"") + image + QStringLiteral("\", VRAM)");
    QCOMPARE(vue(f)->document()->firstBlock().text(), choisi);
    auto *champGraphique = champ<QLineEdit>(f, "dossierImagesGraphique");
    QCOMPARE(champGraphique->text(), QString());
    champGraphique->setFocus();
    QTest::keyClicks(champGraphique, QStringLiteral("/sd/\""));
    QTest::sendKeyEvent(QTest::Click, champGraphique, Qt::Key_Eacute, QStringLiteral("é"), {});
    QTest::keyClick(champGraphique, '"');
    // The other tab shows the same folder once brought forward.
    QVERIFY(montrerOngletDe(bouton(f, "boutonAjouterScript", "Evenement")).isEmpty());
    QCOMPARE(champ<QLineEdit>(f, "dossierImagesEvenement")->text(), QStringLiteral("/sd/\"é\""));
    QVERIFY(montrerOngletDe(champGraphique).isEmpty());
    const QStringList lignes = vue(f)->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lignes.value(0),
        QStringLiteral("-- Dossier des images sur la console : \"/sd/\\\"é\\\"\""));
    QCOMPARE(lignes.value(2),
        QStringLiteral("logo = Image.load(\"/sd/\\\"é\\\"/l'été à Noël.png\", VRAM)"));
    // The viewer keeps the chosen path.
    QVERIFY(
        cliquerEtLireCode(champ<QPushButton>(f, "boutonGenererImage")).texte.startsWith(choisi));
    // One change however many keys: one undo takes the whole folder back.
    QTest::keyClick(vue(f), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(champGraphique->text(), QString());
    QCOMPARE(vue(f)->document()->firstBlock().text(), choisi);
}

void TestScript::enregistrerOuvrir_data()
{
    QTest::addColumn<Script>("script");

    QTest::newRow("every kind, nested two deep") << scriptComplet();
    QTest::newRow("with the console folder, quotes, backslashes and accents")
        << scriptComplet(QStringLiteral("sd:/jeu \"é\"\\"));
    Script texte = scriptComplet();
    texte.entrees.insert(texte.entrees.begin(), entreeTexte(QStringLiteral("-- à la main\n\n")));
    QTest::newRow("text entries") << texte;
}

void TestScript::enregistrerOuvrir()
{
    QFETCH(Script, script);
    QTemporaryDir ici(dossier.filePath(QStringLiteral("été à Noël XXXXXX")));
    QVERIFY(ici.isValid());
    const QString source = ici.filePath(QStringLiteral("départ.lua"));
    const QByteArray octets = texteScript(script).toUtf8();
    QVERIFY(ecrire(source, octets));

    Principale f;
    QVERIFY(montrer(f));
    QVERIFY(!cliquerEtChoisirFichier(bouton(f, "boutonOuvrirScript"), source).vue);
    QCOMPARE(vue(f)->toPlainText().toUtf8(), octets);
    QCOMPARE(f.windowTitle(), QStringLiteral("départ.lua[*] — Vorlune"));
    QVERIFY(!f.isWindowModified());
    QVERIFY(lireScript(vue(f, "Evenement")->toPlainText()) == script);
    QCOMPARE(champ<QLineEdit>(f, "dossierImagesGraphique")->text(), script.dossierImages);

    const QString copie = ici.filePath(QStringLiteral("copie.lua"));
    DialogueFichierLu lu;
    QVERIFY(
        !cliquerEtChoisirFichier(bouton(f, "boutonEnregistrerSous", "Evenement"), copie, &lu).vue);
    QCOMPARE(lu.filtres, QStringList { QStringLiteral("Scripts Lua (*.lua)") });
    QCOMPARE(lire(copie), octets);
    QCOMPARE(f.windowTitle(), QStringLiteral("copie.lua[*] — Vorlune"));

    // Saving again writes the same file without asking.
    QVERIFY(QFile::remove(copie));
    QCOMPARE(dialoguesPendant([&f]() { cliquer(bouton(f, "boutonEnregistrerScript")); }), 0);
    QCOMPARE(lire(copie), octets);

    Principale g;
    QVERIFY(montrer(g));
    QVERIFY(!cliquerEtChoisirFichier(bouton(g, "boutonOuvrirScript"), copie).vue);
    QCOMPARE(vue(g)->toPlainText().toUtf8(), octets);
    const QString encore = ici.filePath(QStringLiteral("encore.lua"));
    QVERIFY(!cliquerEtChoisirFichier(bouton(g, "boutonEnregistrerSous"), encore).vue);
    QCOMPARE(lire(encore), octets);
}

void TestScript::ouvertureRefusee_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("debut");

    QTest::newRow("not UTF-8") << QStringLiteral("latin1.lua") << QByteArray("-- \xe9t\xe9\n")
                               << QString();
    QTest::newRow("larger than 1 MiB")
        << QStringLiteral("grand.lua") << QByteArray(tailleMaximaleScript + 1, '-') << QString();
#ifdef Q_OS_LINUX
    // Even for the superuser: a file whose reading fails.
    QTest::newRow("unreadable") << QStringLiteral("illisible.lua") << QByteArray()
                                << QStringLiteral("lien");
#endif
}

void TestScript::ouvertureRefusee()
{
    QFETCH(QString, nom);
    QFETCH(QByteArray, octets);
    QFETCH(QString, debut);

    const QString chemin = dossier.filePath(nom);
    if (debut == QLatin1String("lien"))
        QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), chemin));
    else
        QVERIFY(ecrire(chemin, octets));

    Principale f;
    QVERIFY(montrer(f));
    cliquer(champ<QPushButton>(f, "boutonAjoutTouche"));
    cliquer(bouton(f, "boutonAjouterScript", "Evenement"));
    const QString avant = vue(f)->toPlainText();
    const QString titre = f.windowTitle();

    const ErreurLue lue = cliquerEtChoisirFichier(bouton(f, "boutonOuvrirScript"), chemin);
    if (debut.isEmpty()) {
        COMPARER_ERREUR(lue,
            nom == QLatin1String("latin1.lua") ? erreurScriptNonUtf8(chemin)
                                               : erreurScriptTropGrand(chemin));
    } else {
        QVERIFY2(lue.texte.startsWith(debutErreurScriptIllisible(chemin)), qPrintable(lue.texte));
        QVERIFY(lue.texte.size() > debutErreurScriptIllisible(chemin).size());
        COMPARER_ERREUR(lue, lue.texte);
    }
    QCOMPARE(vue(f)->toPlainText(), avant);
    QCOMPARE(f.windowTitle(), titre);
    QVERIFY(f.isWindowModified());
}

void TestScript::ecritALaMain()
{
    const QString chemin = dossier.filePath(QStringLiteral("main.lua"));
    const QByteArray octets("local n = 0\r\nif Keys.held.A then\n    n = n + 1\n"
                            "    screen.drawRect(SCREEN_UP, 1, 2, 3, 4, Color.new(1, 2, 3))\nend\n"
                            "-- sans fin de ligne");
    QVERIFY(ecrire(chemin, octets));
    Principale f;
    QVERIFY(montrer(f));
    QVERIFY(!cliquerEtChoisirFichier(bouton(f, "boutonOuvrirScript"), chemin).vue);
    // The view draws no carriage return; the file keeps it.
    QCOMPARE(vue(f)->toPlainText().toUtf8(), QByteArray(octets).replace("\r\n", "\n") + "\n");
    QCOMPARE(structure(lireScript(vue(f)->toPlainText()).entrees), QStringLiteral("T B(T F) T"));
    const QString copie = dossier.filePath(QStringLiteral("main copie.lua"));
    QVERIFY(!cliquerEtChoisirFichier(bouton(f, "boutonEnregistrerSous"), copie).vue);
    QCOMPARE(lire(copie), octets + "\n");
    // The unknown lines are an entry of their own, selected and moved like the others.
    cliquerLigne(vue(f), 0);
    cliquer(bouton(f, "boutonDescendre"));
    QVERIFY(vue(f)->toPlainText().startsWith(QStringLiteral("if Keys.held.A then\n")));
}

void TestScript::enregistrementEchoue_data()
{
    QTest::addColumn<QString>("cas");
    QTest::newRow("folder removed") << QStringLiteral("retire");
#ifdef Q_OS_UNIX
    QTest::newRow("folder without write permission") << QStringLiteral("droits");
#endif
}

void TestScript::enregistrementEchoue()
{
    QFETCH(QString, cas);
    QTemporaryDir ici(dossier.filePath(QStringLiteral("echec XXXXXX")));
    QVERIFY(ici.isValid());
    const QString chemin = ici.filePath(QStringLiteral("script.lua"));

    Principale f;
    QVERIFY(montrer(f));
    cliquer(bouton(f, "boutonAjouterScript"));
    QVERIFY(!cliquerEtChoisirFichier(bouton(f, "boutonEnregistrerScript"), chemin).vue);
    const QByteArray avant = lire(chemin);
    QVERIFY(!avant.isEmpty());
    regler(f, { QStringLiteral("xDessin=9") });
    cliquer(bouton(f, "boutonAjouterScript"));
    QVERIFY(f.isWindowModified());

    if (cas == QLatin1String("retire")) {
        QVERIFY(QDir(ici.path()).removeRecursively());
    } else {
        QVERIFY(QFile::setPermissions(ici.path(), QFile::ReadOwner | QFile::ExeOwner));
        // The superuser writes anywhere: the folder is then made immutable.
        if (ecrire(ici.filePath(QStringLiteral("essai")), "x")) {
            QVERIFY(QFile::remove(ici.filePath(QStringLiteral("essai"))));
            // Some file systems (tmpfs before Linux 6.0, overlays) hold no immutable flag:
            // the superuser then cannot be refused a write there.
            if (QProcess::execute(QStringLiteral("chattr"), { QStringLiteral("+i"), ici.path() })
                != 0)
                QSKIP("run as the superuser where chattr +i does not apply");
        }
    }
    const ErreurLue lue = cliquerEtLireErreur(bouton(f, "boutonEnregistrerScript", "Evenement"));
    if (cas != QLatin1String("retire")) {
        QProcess::execute(QStringLiteral("chattr"), { QStringLiteral("-i"), ici.path() });
        QFile::setPermissions(ici.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QVERIFY2(lue.texte.startsWith(debutErreurEnregistrement(chemin)), qPrintable(lue.texte));
    QVERIFY(lue.texte.size() > debutErreurEnregistrement(chemin).size());
    COMPARER_ERREUR(lue, lue.texte);
    QVERIFY(f.isWindowModified());
    if (cas == QLatin1String("retire"))
        QVERIFY(!QFileInfo::exists(chemin));
    else {
        QCOMPARE(lire(chemin), avant);
        QCOMPARE(QDir(ici.path()).entryList(QDir::Files | QDir::Hidden),
            QStringList { QStringLiteral("script.lua") });
    }
}

void TestScript::fermeture_data()
{
    QTest::addColumn<QString>("reponse");
    QTest::addColumn<bool>("fermee");
    QTest::addColumn<bool>("enregistre");

    QTest::newRow("Enregistrer") << QStringLiteral("Enregistrer") << true << true;
    QTest::newRow("Ne pas enregistrer") << QStringLiteral("Ne pas enregistrer") << true << false;
    QTest::newRow("Annuler") << QStringLiteral("Annuler") << false << false;
    QTest::newRow("save fails") << QStringLiteral("echec") << false << false;
}

void TestScript::fermeture()
{
    QFETCH(QString, reponse);
    QFETCH(bool, fermee);
    QFETCH(bool, enregistre);

    QTemporaryDir ici(dossier.filePath(QStringLiteral("fermer XXXXXX")));
    QVERIFY(ici.isValid());
    const QString chemin = ici.filePath(QStringLiteral("fin.lua"));

    Principale f;
    QVERIFY(montrer(f));
    // Unchanged: no question.
    bool fermeeSansQuestion = false;
    QCOMPARE(dialoguesPendant([&]() { fermeeSansQuestion = f.close(); }), 0);
    QVERIFY(fermeeSansQuestion);
    QVERIFY(montrer(f));
    cliquer(bouton(f, "boutonAjouterScript"));
    const QString texte = vue(f)->toPlainText();
    if (reponse == QLatin1String("echec")) {
        QVERIFY(!cliquerEtChoisirFichier(bouton(f, "boutonEnregistrerScript"), chemin).vue);
        cliquer(bouton(f, "boutonAjouterScript"));
        QVERIFY(QDir(ici.path()).removeRecursively());
    }

    FermetureLue lue;
    bool dialogueFichier = false;
    Reponse reponses({ Reponse::pour<QMessageBox>([&](QMessageBox *boite) {
                          if (boite->icon() == QMessageBox::Critical) {
                              lue.erreur.vue = true;
                              lue.erreur.texte = boite->text();
                              boite->button(QMessageBox::Ok)->click();
                              return true;
                          }
                          lue.vue = true;
                          const QString voulu = reponse == QLatin1String("echec")
                              ? QStringLiteral("Enregistrer")
                              : reponse;
                          for (QAbstractButton *b : boite->buttons()) {
                              lue.boutons << b->text();
                              if (b->text() == voulu)
                                  b->click();
                          }
                          return reponse != QLatin1String("echec");
                      }),
        Reponse::pour<QFileDialog>([&](QFileDialog *dialogue) {
            dialogueFichier = true;
            auto *nom = dialogue->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            nom->setText(QDir::toNativeSeparators(chemin));
            QTest::keyClick(nom, Qt::Key_Return);
            return !dialogue->isVisible();
        }) });
    QCOMPARE(f.close(), fermee);
    QVERIFY(lue.vue);
    lue.boutons.sort();
    QCOMPARE(lue.boutons,
        QStringList({ QStringLiteral("Annuler"), QStringLiteral("Enregistrer"),
            QStringLiteral("Ne pas enregistrer") }));
    QCOMPARE(f.isVisible(), !fermee);
    QCOMPARE(dialogueFichier, reponse == QLatin1String("Enregistrer"));
    QCOMPARE(QFileInfo::exists(chemin), enregistre);
    if (enregistre)
        QCOMPARE(QString::fromUtf8(lire(chemin)), texte);
    if (reponse == QLatin1String("echec")) {
        QVERIFY(lue.erreur.texte.startsWith(debutErreurEnregistrement(chemin)));
        QVERIFY(f.isWindowModified());
    }
}

VORLUNE_TEST_MAIN(TestScript)
#include "tst_script.moc"
