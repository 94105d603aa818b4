#include "app/principale.h"
#include "common/dialogues.h"
#include "common/erreurs.h"
#include "common/panneaux.h"
#include "common/question.h"
#include "common/testmain.h"
#include "script/entree.h"
#include "script/textescript.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// A small tmpfs mounted on a folder of its own for the test's life, where the system lets
// the test mount one (as the superuser on Linux).
class SystemeMonte {
public:
    explicit SystemeMonte(const QString &options)
    {
#ifdef Q_OS_LINUX
        if (!dossier.isValid() || ::geteuid() != 0)
            return;
        monte = QProcess::execute(QStringLiteral("mount"),
                    { QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"), options,
                        QStringLiteral("tmpfs"), dossier.path() })
            == 0;
#else
        Q_UNUSED(options)
#endif
    }
    SystemeMonte(const SystemeMonte &) = delete;
    SystemeMonte &operator=(const SystemeMonte &) = delete;
    ~SystemeMonte()
    {
        if (monte)
            QProcess::execute(QStringLiteral("umount"), { QStringLiteral("-l"), dossier.path() });
    }

    [[nodiscard]] bool estMonte() const
    {
        return monte;
    }
    [[nodiscard]] QString chemin(const QString &nom) const
    {
        return dossier.filePath(nom);
    }
    [[nodiscard]] QString racine() const
    {
        return dossier.path();
    }
    [[nodiscard]] bool enLectureSeule() const
    {
        return QProcess::execute(QStringLiteral("mount"),
                   { QStringLiteral("-o"), QStringLiteral("remount,ro"), dossier.path() })
            == 0;
    }

    // Fills it with one file until not one more byte fits.
    [[nodiscard]] bool remplir() const
    {
        QFile f(dossier.filePath(QStringLiteral("remplissage")));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        for (const qint64 morceau : { 65536, 4096, 1 }) {
            const QByteArray octets(morceau, 'r');
            while (f.write(octets) == morceau) { }
        }
        return true;
    }

private:
    QTemporaryDir dossier;
    bool monte = false;
};

#ifdef Q_OS_UNIX
const char *pourquoiPasMonte = "needs the superuser on Linux, where mount -t tmpfs works; CI runs "
                               "as root";
#else
const char *pourquoiPasMonte = "POSIX only: a file system of its own needs mount -t tmpfs";
#endif

// Lines of a comment `taille` bytes long in all.
QString remplissage(int taille)
{
    QString texte;
    while (texte.size() + 80 <= taille)
        texte += QStringLiteral("-- ") + QString(76, QLatin1Char('x')) + QLatin1Char('\n');
    const int reste = taille - int(texte.size());
    if (reste == 1)
        texte += QLatin1Char('\n');
    else if (reste > 1)
        texte += QStringLiteral("--") + QString(reste - 3, QLatin1Char('y')) + QLatin1Char('\n');
    return texte;
}

// Opens at `chemin`, written first, a script of a text entry of `taille` bytes and a shape
// after it, then removes the shape: the window holds `taille` bytes to save, changed.
bool ouvrirPuisChanger(Principale &f, const QString &chemin, int taille)
{
    Script script;
    script.entrees.push_back(entreeTexte(remplissage(taille)));
    script.entrees.push_back(
        entreeForme(TypeForme::RectanglePlein, 0, { 1, 2, 30, 40 }, { 31, 0, 0 }));
    if (!ecrire(chemin, texteScript(script).toUtf8()))
        return false;
    if (cliquerEtChoisirFichier(bouton(f, "boutonOuvrirScript"), chemin).vue)
        return false;
    cliquerLigne(vue(f), int(remplissage(taille).count(QLatin1Char('\n'))));
    cliquer(bouton(f, "boutonRetirerScript"));
    return vue(f)->toPlainText().toUtf8().size() == taille && f.isWindowModified();
}

// Answers the closing prompt with « Enregistrer » and reads the Error box after it.
ErreurLue fermerEnEnregistrant(Principale &f, bool &fermee)
{
    ErreurLue lue;
    bool question = false;
    Reponse reponse({ Reponse::pour<QMessageBox>([&](QMessageBox *boite) {
        if (boite->icon() == QMessageBox::Critical) {
            lue.vue = true;
            lue.titre = boite->windowTitle();
            lue.texte = boite->text();
            lue.icone = boite->icon();
            lue.boutons = boite->standardButtons();
            lue.boutonParDefaut = boite->defaultButton() != nullptr;
            lue.format = boite->textFormat();
            boite->button(QMessageBox::Ok)->click();
            return true;
        }
        question = true;
        for (QAbstractButton *b : boite->buttons()) {
            if (b->text() == QLatin1String("Enregistrer"))
                b->click();
        }
        return false;
    }) });
    fermee = f.close();
    if (!question)
        lue.titre = QStringLiteral("no closing prompt");
    return lue;
}

// Clicks the drop-down of the last scripts and reads its menu; picks the entry `choisi` when
// there is one, else closes it.
QStringList cliquerRecents(QToolButton *recents, int choisi = -1)
{
    QStringList lus;
    QTimer minuterie;
    minuterie.setInterval(20);
    QObject::connect(&minuterie, &QTimer::timeout, [&]() {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        minuterie.stop();
        const QList<QAction *> actions = menu->actions();
        for (const QAction *a : actions)
            lus << a->text();
        if (choisi >= 0 && choisi < actions.size())
            actions[choisi]->trigger();
        menu->close();
    });
    minuterie.start();
    QTest::mouseClick(recents, Qt::LeftButton);
    return lus;
}

QStringList fichiersDans(const QString &dossier)
{
    return QDir(dossier).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

class TestFichiers : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void disquePlein_data();
    void disquePlein();
    void lectureSeule();
    void temporairesNettoyes();
    void imageNonLue();
    void suffixeAjoute();
    void dossierRetenu();
    void scriptsRecents();

private:
    QTemporaryDir dossier;
};

void TestFichiers::initTestCase()
{
    QVERIFY(dossier.isValid());
}

void TestFichiers::disquePlein_data()
{
    QTest::addColumn<int>("taille");
    QTest::addColumn<bool>("enFermant");
    for (const int taille : { 1, 761, 16384, 16385 }) {
        QTest::addRow("%d bytes, saved", taille) << taille << false;
        QTest::addRow("%d bytes, from the closing prompt", taille) << taille << true;
    }
}

// A save onto a full file system says why in the Error box and changes nothing: the earlier
// file stays byte for byte, the window modified, and open when it was closing.
void TestFichiers::disquePlein()
{
    QFETCH(int, taille);
    QFETCH(bool, enFermant);
    const SystemeMonte systeme(QStringLiteral("size=1m,mode=0700"));
    if (!systeme.estMonte())
        QSKIP(pourquoiPasMonte);
    const QString chemin = systeme.chemin(QStringLiteral("script.lua"));

    Principale f;
    QVERIFY(montrer(f));
    QVERIFY(ouvrirPuisChanger(f, chemin, taille));
    const QByteArray avant = lire(chemin);
    QVERIFY(systeme.remplir());

    ErreurLue lue;
    if (enFermant) {
        bool fermee = true;
        lue = fermerEnEnregistrant(f, fermee);
        QVERIFY(!fermee);
        QVERIFY(f.isVisible());
    } else
        lue = cliquerEtLireErreur(bouton(f, "boutonEnregistrerScript"));
    COMPARER_ERREUR(
        lue, debutErreurEnregistrement(chemin) + QString::fromLocal8Bit(std::strerror(ENOSPC)));
    QCOMPARE(lire(chemin), avant);
    QVERIFY(f.isWindowModified());
    QCOMPARE(vue(f)->toPlainText().toUtf8().size(), taille);
    QCOMPARE(fichiersDans(systeme.racine()),
        QStringList({ QStringLiteral("remplissage"), QStringLiteral("script.lua") }));
}

// A read-only file system is named as such, not the file's permissions.
void TestFichiers::lectureSeule()
{
    const SystemeMonte systeme(QStringLiteral("size=1m,mode=0700"));
    if (!systeme.estMonte())
        QSKIP(pourquoiPasMonte);
    const QString chemin = systeme.chemin(QStringLiteral("script.lua"));
    Principale f;
    QVERIFY(montrer(f));
    QVERIFY(ouvrirPuisChanger(f, chemin, 761));
    const QByteArray avant = lire(chemin);
    QVERIFY(systeme.enLectureSeule());
    for (const char *nom : { "boutonEnregistrerScript", "boutonEnregistrerSous" }) {
        const ErreurLue lue = QByteArray(nom) == "boutonEnregistrerScript"
            ? cliquerEtLireErreur(bouton(f, nom))
            : cliquerEtChoisirFichier(bouton(f, nom), systeme.chemin(QStringLiteral("autre.lua")));
        const QString cible = QByteArray(nom) == "boutonEnregistrerScript"
            ? chemin
            : systeme.chemin(QStringLiteral("autre.lua"));
        COMPARER_ERREUR(lue,
            debutErreurEnregistrement(cible)
                + QStringLiteral("le système de fichiers est en lecture seule"));
    }
    QCOMPARE(lire(chemin), avant);
    QVERIFY(f.isWindowModified());
}

// What a save cut short leaves beside the file, by its name, goes at the next save of that
// file; nothing else does, and a save leaves nothing of its own.
void TestFichiers::temporairesNettoyes()
{
    QTemporaryDir ici(dossier.filePath(QStringLiteral("restes XXXXXX")));
    QVERIFY(ici.isValid());
    const QString chemin = ici.filePath(QStringLiteral("script.lua"));
    Principale f;
    QVERIFY(montrer(f));
    cliquer(bouton(f, "boutonAjouterScript"));
    QVERIFY(!cliquerEtChoisirFichier(bouton(f, "boutonEnregistrerScript"), chemin).vue);
    QCOMPARE(fichiersDans(ici.path()), QStringList { QStringLiteral("script.lua") });

    const QStringList gardes { QStringLiteral(".autre.lua.vorlune-Ab12Cd"),
        QStringLiteral(".script.lua.vorlune-Ab12Cd7"),
        QStringLiteral("script.lua.vorlune-Ab12Cd") };
    for (const QString &nom : gardes
            + QStringList { QStringLiteral(".script.lua.vorlune-Ab12Cd"),
                QStringLiteral(".script.lua.vorlune-000000") })
        QVERIFY(ecrire(ici.filePath(nom), "reste"));
    cliquer(bouton(f, "boutonAjouterScript"));
    QCOMPARE(dialoguesPendant([&f]() { cliquer(bouton(f, "boutonEnregistrerScript")); }), 0);
    QVERIFY(!f.isWindowModified());
    QCOMPARE(QString::fromUtf8(lire(chemin)), vue(f)->toPlainText());
    QStringList attendus = gardes + QStringList { QStringLiteral("script.lua") };
    attendus.sort();
    QCOMPARE(fichiersDans(ici.path()), attendus);
}

// A picture of the script that is no regular file is never opened: the script opens at once
// and the line under the screens says why it draws nothing.
void TestFichiers::imageNonLue()
{
#ifdef Q_OS_UNIX
    QTemporaryDir ici(dossier.filePath(QStringLiteral("tube XXXXXX")));
    QVERIFY(ici.isValid());
    const QString tube = ici.filePath(QStringLiteral("tube.png"));
    QCOMPARE(::mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
    Script script;
    script.entrees.push_back(entreeImage(QStringLiteral("photo"), tube, 0, 0, 0));
    script.dossierImages = QStringLiteral("/images");
    const QString chemin = ici.filePath(QStringLiteral("tube.lua"));
    QVERIFY(ecrire(chemin, texteScript(script).toUtf8()));

    Principale f;
    QVERIFY(montrer(f));
    auto *ligne = champ<QLabel>(f, QStringLiteral("imagesNonLues"));
    QVERIFY(!ligne->isVisibleTo(&f));
    QVERIFY(!cliquerEtChoisirFichier(bouton(f, "boutonOuvrirScript"), chemin).vue);
    QCOMPARE(ligne->text(),
        QStringLiteral("Image « tube.png » non lue : ce n'est pas un fichier ordinaire."));
    QVERIFY(ligne->isVisibleTo(&f));
    // Taken out of the script, the picture has nothing more to say.
    cliquerLigne(vue(f), 1);
    cliquer(bouton(f, "boutonRetirerScript"));
    QVERIFY(!ligne->isVisibleTo(&f));
#else
    QSKIP("POSIX only: FIFOs");
#endif
}

// A name typed without an extension is saved with ".lua"; when that file exists, the dialog
// asks before replacing it.
void TestFichiers::suffixeAjoute()
{
    QTemporaryDir ici(dossier.filePath(QStringLiteral("suffixe XXXXXX")));
    QVERIFY(ici.isValid());
    Principale f;
    QVERIFY(montrer(f));
    cliquer(bouton(f, "boutonAjouterScript"));
    QVERIFY(!cliquerEtChoisirFichier(
        bouton(f, "boutonEnregistrerScript"), ici.filePath(QStringLiteral("sans suffixe")))
                 .vue);
    QCOMPARE(fichiersDans(ici.path()), QStringList { QStringLiteral("sans suffixe.lua") });
    QCOMPARE(f.windowTitle(), QStringLiteral("sans suffixe.lua[*] — Vorlune"));

    QVERIFY(ecrire(ici.filePath(QStringLiteral("existe.lua")), "ancien"));
    cliquer(bouton(f, "boutonAjouterScript"));
    QString question;
    Reponse reponses(
        { Reponse::pour<QFileDialog>([&](QFileDialog *dialogue) {
             if (!dialogue->isVisible())
                 return false;
             auto *nom = dialogue->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
             nom->setText(QDir::toNativeSeparators(ici.filePath(QStringLiteral("existe"))));
             QTest::keyClick(nom, Qt::Key_Return);
             return !question.isEmpty();
         }),
            Reponse::pour<QMessageBox>([&](QMessageBox *boite) {
                question = boite->text();
                boite->button(QMessageBox::Yes)->click();
                return true;
            }) });
    cliquer(bouton(f, "boutonEnregistrerSous"));
    QVERIFY2(question.contains(QStringLiteral("existe.lua")), qPrintable(question));
    QCOMPARE(
        QString::fromUtf8(lire(ici.filePath(QStringLiteral("existe.lua")))), vue(f)->toPlainText());
    QVERIFY(!f.isWindowModified());
}

// The script dialogs open in the folder of the last script opened or saved, in the next
// window too.
void TestFichiers::dossierRetenu()
{
    QTemporaryDir premier(dossier.filePath(QStringLiteral("premier XXXXXX")));
    QTemporaryDir second(dossier.filePath(QStringLiteral("second XXXXXX")));
    QVERIFY(premier.isValid() && second.isValid());
    {
        Principale f;
        QVERIFY(montrer(f));
        cliquer(bouton(f, "boutonAjouterScript"));
        QVERIFY(!cliquerEtChoisirFichier(
            bouton(f, "boutonEnregistrerScript"), premier.filePath(QStringLiteral("a.lua")))
                     .vue);
    }
    Principale g;
    QVERIFY(montrer(g));
    DialogueFichierLu lu;
    QVERIFY(!cliquerEtChoisirFichier(bouton(g, "boutonOuvrirScript"), std::nullopt, &lu).vue);
    QCOMPARE(lu.dossier, QDir(premier.path()).absolutePath());
    cliquer(bouton(g, "boutonAjouterScript"));
    lu = {};
    QVERIFY(!cliquerEtChoisirFichier(bouton(g, "boutonEnregistrerScript"), std::nullopt, &lu).vue);
    QCOMPARE(lu.dossier, QDir(premier.path()).absolutePath());

    const QString b = second.filePath(QStringLiteral("b.lua"));
    QVERIFY(ecrire(b, "-- b\n"));
    {
        // The entry added above is given up for the file.
        QuestionLue lue;
        const Reponse abandon({ question(lue, QStringLiteral("Ne pas enregistrer")) });
        QVERIFY(!cliquerEtChoisirFichier(bouton(g, "boutonOuvrirScript"), b).vue);
        QVERIFY(lue.vue);
    }
    Principale h;
    QVERIFY(montrer(h));
    lu = {};
    QVERIFY(!cliquerEtChoisirFichier(bouton(h, "boutonOuvrirScript"), std::nullopt, &lu).vue);
    QCOMPARE(lu.dossier, QDir(second.path()).absolutePath());
}

// The last five scripts opened or saved, the latest first, from the drop-down beside
// « Ouvrir un script… », hidden while there is none; choosing one opens it.
void TestFichiers::scriptsRecents()
{
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Vorlune"),
        QStringLiteral("Vorlune"))
        .clear();
    QTemporaryDir ici(dossier.filePath(QStringLiteral("recents XXXXXX")));
    QVERIFY(ici.isValid());
    Principale f;
    QVERIFY(montrer(f));
    auto *recents = champ<QToolButton>(f, QStringLiteral("boutonScriptsRecentsGraphique"));
    QVERIFY(!recents->isVisibleTo(&f));

    QStringList chemins;
    for (int i = 0; i < 7; ++i) {
        chemins.prepend(ici.filePath(QStringLiteral("script %1.lua").arg(i)));
        QVERIFY(ecrire(chemins.constFirst(), QStringLiteral("-- %1\n").arg(i).toUtf8()));
        QVERIFY(
            !cliquerEtChoisirFichier(bouton(f, "boutonOuvrirScript"), chemins.constFirst()).vue);
    }
    QVERIFY(recents->isVisibleTo(&f));
    // One that is gone is no longer offered.
    QVERIFY(QFile::remove(chemins[1]));
    QStringList attendus;
    for (const int i : { 0, 2, 3, 4 })
        attendus << QDir::toNativeSeparators(chemins[i]);
    QCOMPARE(cliquerRecents(recents), attendus);

    QCOMPARE(cliquerRecents(recents, 2), attendus);
    QCOMPARE(f.windowTitle(), QFileInfo(chemins[3]).fileName() + QStringLiteral("[*] — Vorlune"));
    QCOMPARE(vue(f)->toPlainText(), QStringLiteral("-- 3\n"));
    Principale g;
    QVERIFY(montrer(g));
    auto *autre = champ<QToolButton>(g, QStringLiteral("boutonScriptsRecentsEvenement"));
    amenerDevant(g, "Evenement");
    QVERIFY(autre->isVisibleTo(&g));
    QCOMPARE(cliquerRecents(autre).constFirst(), QDir::toNativeSeparators(chemins[3]));
}

VORLUNE_TEST_MAIN(TestFichiers)
#include "tst_fichiers.moc"
