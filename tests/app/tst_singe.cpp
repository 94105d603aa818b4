// A seeded monkey over the real window: it types, pastes and clears text, works spin boxes and
// lists from the keyboard, clicks every kind of button, switches tabs, resizes the window,
// turns the wheel and moves the focus, and answers or cancels every dialog. Each snippet shown
// is run in the Lua stand-in and compared with the fields, each Error box with the text the
// fields call for, and after each action the picture beside the forms with what Lua draws.
// VORLUNE_SINGE_GRAINE, VORLUNE_SINGE_ACTIONS and VORLUNE_SINGE_SECONDES change the seed, the
// number of actions and the time allowed (scripts/singe.sh); a finding prints its seed and the
// last actions before it. VORLUNE_SINGE_MESURE=1 takes the same walk without checking anything,
// for memory profiles of the window alone.
#include "app/fengenerer.h"
#include "app/principale.h"
#include "common/apercus.h"
#include "common/consoledessin.h"
#include "common/dialogues.h"
#include "common/erreurs.h"
#include "common/hasard.h"
#include "common/pnggeant.h"
#include "common/testmain.h"
#include "dessin/scene.h"
#include "lua/codecaneva.h"
#include "lua/codecouleur.h"
#include "lua/codedessin.h"
#include "lua/codeimage.h"
#include "lua/termes.h"
#include "widgets/apercu.h"

#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QWheelEvent>

#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <deque>
#include <map>
#include <optional>

namespace {

// An unset variable and one that is no integer both give the default, so a mistyped setting runs
// the usual walk. A plain 0 is accepted as a value: 0 actions leaves the loop at once.
int reglage(const char *variable, int defaut)
{
    bool ok = false;
    const int valeur = qEnvironmentVariableIntValue(variable, &ok);
    return ok ? valeur : defaut;
}

// What the monkey types or pastes into a name field.
QString texteAuHasard(Hasard &h)
{
    static const QStringList bons { "fond", "cadre", "logo", "x1", "_a", "jeu.f", "jeu.g",
        "_G.toile", "_G._G.trait", "Table", "printf", "_Gscreen" };
    static const QStringList globaux { "screen", "Canvas", "Image", "Color", "Keys", "VRAM",
        "_G.screen", "_G._G.Image", "_G.Color", "table", "print", "_G", "_G.pairs", "string.f" };
    static const QStringList mauvais { "", " ", "mon fond", "1a", "café", "a\u200bb", "end", "a-b",
        "<b>x</b>", "a..b", "jeu.", "goto", "t[1]", "fond\u00ad", "\u202eabc", "a\tb", "%1%2",
        "😀" };
    QString texte;
    // One draw picks the family: 1 to 45 bons, 46 to 70 globaux, 71 to 92 mauvais, 93 to 100 a run
    // of 61 to 10000 letters with an entry of mauvais at its end. That entry may be empty, which
    // leaves a long but plain name.
    const int sorte = h.entre(1, 100);
    if (sorte <= 45)
        texte = h.parmi(bons);
    else if (sorte <= 70)
        texte = h.parmi(globaux);
    else if (sorte <= 92)
        texte = h.parmi(mauvais);
    else
        texte = QString(h.entre(61, 10000), QLatin1Char('a')) + h.parmi(mauvais);
    // The padding is why singe() trims the names it hands to executer(), while extraitCaneva() and
    // extraitImage() are given the text as the field holds it.
    if (h.pile(10))
        texte = QStringLiteral("  ") + texte + QLatin1Char(' ');
    return texte;
}

// What the monkey answers in the operator prompt.
QString operateurAuHasard(Hasard &h)
{
    // These answers mix case, spacing, an empty text and an invisible character. Nothing here says
    // which are valid: singe() asks verifierOperateur() for the message each one calls for.
    static const QStringList reponses { " and", " or", "AND", " Or ", "", "xor", "and\u200b", "&&",
        "et" };
    if (h.pile(80))
        return h.pile(50) ? QStringLiteral(" and") : QStringLiteral(" or");
    if (h.pile(10))
        return QString(h.entre(61, 2000), QLatin1Char('o'));
    return h.parmi(reponses);
}

// The last actions, for the report of a finding.
class Journal {
public:
    void noter(const QString &action)
    {
        // Adding first and dropping the oldest after keeps at most 12 actions: the thirteenth call
        // removes the first.
        dernieres.push_back(action);
        if (dernieres.size() > 12)
            dernieres.pop_front();
    }
    // The action number counts from 0 but the replay command takes a number of actions, hence the
    // + 1: a finding at action 41 needs 42 actions to be reached again.
    [[nodiscard]] QByteArray rapport(unsigned graine, int numero) const
    {
        QString texte = QStringLiteral("singe : graine %1, action %2 ; dernières actions :")
                            .arg(graine)
                            .arg(numero);
        // Each action is cut to 200 characters, since a pasted name can run to 10000.
        for (const QString &a : dernieres)
            texte += QStringLiteral("\n  ") + a.left(200);
        texte += QStringLiteral("\nPour la rejouer : scripts/singe.sh %1 %2")
                     .arg(graine)
                     .arg(numero + 1);
        return texte.toUtf8();
    }

private:
    std::deque<QString> dernieres;
};

// Prints the report when a check of the current action fails.
class Garde {
public:
    // The journal is held by reference, so it must outlive the guard, and the report made on
    // destruction includes what was noted after the guard was built.
    Garde(const Journal &journal_, unsigned graine_, int numero_)
        : journal(journal_)
        , graine(graine_)
        , numero(numero_)
    {
    }
    ~Garde()
    {
        // A failing QCOMPARE or QVERIFY returns from the test function at once, so no line after
        // it could print the report. The destructor runs on that return as on a normal end of the
        // iteration, where it stays silent if nothing has failed.
        if (QTest::currentTestFailed())
            qWarning("%s", journal.rapport(graine, numero).constData());
    }
    Garde(const Garde &) = delete;
    Garde &operator=(const Garde &) = delete;

private:
    const Journal &journal;
    unsigned graine;
    int numero;
};

// What one click opened, as the handler saw it.
struct Vu {
    // The texts are kept in the order the dialogs came, and singe() compares whole lists, so a box
    // shown twice is a difference just as a missing one is.
    QStringList extraits;
    QStringList erreurs;
    QStringList autres;
    int dialogues = 0;
};

// How the dialogs of one click are answered: nullopt cancels.
struct Plan {
    // A Plan left as built cancels the colour, file and operator dialogs. Snippet viewers and
    // message boxes do not depend on it: they are read and then closed with their button.
    std::optional<QColor> couleur;
    std::optional<QString> fichier;
    std::optional<QString> operateur;
};

// Clicks and answers whatever opens, until the click returns.
Vu cliquerEtRepondre(QAbstractButton *bouton, const Plan &plan)
{
    Vu vu;
    // The handler writes into vu by reference while the click is still running its dialogs, so
    // both vu and reponse have to live until cliquer() returns.
    Reponse reponse([&](QWidget *w) {
        ++vu.dialogues;
        if (auto *visionneuse = dynamic_cast<FenGenerer *>(w)) {
            // The text is read before the button is clicked, because the click may close the
            // viewer and take its contents away.
            vu.extraits << visionneuse->findChild<QTextEdit *>()->toPlainText();
            visionneuse->findChild<QPushButton *>()->click();
        } else if (auto *boite = qobject_cast<QMessageBox *>(w)) {
            vu.erreurs << boite->text();
            boite->button(QMessageBox::Ok)->click();
        } else if (auto *couleur = qobject_cast<QColorDialog *>(w)) {
            if (plan.couleur) {
                couleur->setCurrentColor(*plan.couleur);
                couleur->accept();
            } else {
                couleur->reject();
            }
        } else if (auto *fichier = qobject_cast<QFileDialog *>(w)) {
            if (!plan.fichier) {
                // A cancelled file dialog leaves here, with its count already made, so that it
                // does not reach the decrement below, which is for a dialog that may have to be
                // answered several times.
                fichier->reject();
                return false;
            }
            // The dialog lists folders in the background: typed again until it takes it.
            --vu.dialogues;
            // fileNameEdit is the name field of Qt's own file dialog. A native dialog of the
            // platform has no such child, so this branch needs the Qt one.
            auto *nom = fichier->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            nom->setText(QDir::toNativeSeparators(*plan.fichier));
            QTest::keyClick(nom, Qt::Key_Return);
            // The count taken back above is restored only once the dialog has closed. A dialog
            // that takes the path on the third call thus adds 0, 0 and then 1, and counts once.
            if (!fichier->isVisible())
                ++vu.dialogues;
        } else if (auto *invite = qobject_cast<QInputDialog *>(w)) {
            if (plan.operateur) {
                invite->setTextValue(*plan.operateur);
                invite->accept();
            } else {
                invite->reject();
            }
        } else {
            // A window of another kind is closed so that the click can return, and its class name
            // is kept: singe() requires this list to be empty.
            vu.autres << QString::fromLatin1(w->metaObject()->className());
            w->close();
        }
        return false;
    });
    cliquer(bouton);
    return vu;
}

// Brings the widget's tab forward and gives it the focus, as a user reaching it would.
void devant(QWidget *w)
{
    // The tab comes first because activating a subwindow can move the focus to another of its
    // widgets. The tab reason makes line edits and spin boxes select their contents, as they do
    // for the Tab key.
    mettreOngletDevant(w);
    w->setFocus(Qt::TabFocusReason);
}

// Makes the tables a dotted name stores into, as the user's script would have them.
QString tablesPour(const QString &nom)
{
    QString v = nom;
    // Leading _G. prefixes name the same table again and are dropped three characters at a time:
    // _G._G.trait becomes trait, which needs no table. A bare _G has no dot after it and stays.
    while (v.startsWith(QLatin1String("_G.")))
        v.remove(0, 3);
    const QStringList parties = v.split(QLatin1Char('.'));
    QString code;
    QString chemin = QStringLiteral("_G");
    // The last part is left out, since the snippet itself assigns it. For a.b.c the first turn
    // makes _G.a and the second makes b inside _G['a']; for jeu.f there is one turn, which makes
    // jeu.
    for (int i = 0; i + 1 < parties.size(); ++i) {
        code
            += QStringLiteral("rawset(%1, '%2', rawget(%1, '%2') or {})\n").arg(chemin, parties[i]);
        // The path grows after the line that creates the table, so each rawset is given a parent
        // that already exists. The "or {}" keeps a table already there, such as string for
        // string.f, with its contents.
        chemin += QStringLiteral("['%1']").arg(parties[i]);
    }
    return code;
}

// Runs a snippet in a fresh stand-in after the tables its names need; Lua's error, the
// globals it replaced, or an empty string.
QString executer(const QString &code, const QStringList &noms)
{
    // A console of its own for each snippet keeps the globals one snippet sets from hiding an
    // error in the next.
    LuaConsole lua;
    QString erreur;
    for (const QString &nom : noms) {
        if (!lua.execute(tablesPour(nom), &erreur))
            return QStringLiteral("préparation : ") + erreur;
    }
    // The globals are noted after the preparation and before the snippet, so that the tables made
    // for dotted names are not reported as replaced by it.
    lua.noterGlobales();
    if (!lua.execute(code, &erreur))
        return QStringLiteral("Lua : ") + erreur;
    // A snippet that runs without error can still fail here, when it has overwritten a global that
    // was there before it.
    const QString changees = lua.globalesRemplacees();
    if (!changees.isEmpty())
        return QStringLiteral("globales remplacées : ") + changees;
    return {};
}

// The process's resident memory in KiB, now (VmRSS) or at its highest (VmHWM), where the
// system tells it.
long residente(const QByteArray &champ = QByteArrayLiteral("VmRSS:"))
{
#ifdef Q_OS_LINUX
    QFile etat(QStringLiteral("/proc/self/status"));
    if (etat.open(QIODevice::ReadOnly)) {
        // A line reads like "VmRSS:   51200 kB": without the field name and the spaces around it,
        // the first word is 51200. The default field name includes the colon, and a caller's must
        // too, or the number would not come first.
        for (const QByteArray &ligne : etat.readAll().split('\n')) {
            if (ligne.startsWith(champ))
                return ligne.mid(champ.size()).trimmed().split(' ').constFirst().toLong();
        }
    }
#else
    Q_UNUSED(champ);
#endif
    // Reached on other systems, when the file cannot be opened and when the field is not in it, so
    // -1 means unknown and not a size.
    return -1;
}

// The bytes malloc has handed out and not had back, in KiB, where the C library tells it (of
// its main arena only: MALLOC_ARENA_MAX=1 puts every thread there); -1 under AddressSanitizer,
// whose allocator the C library does not see.
long tasUtilise()
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33) && !defined(__SANITIZE_ADDRESS__)
    // Large blocks are mapped apart from the arena and are counted in hblkhd, not in uordblks, so
    // both are needed. mallinfo2 came with glibc 2.33, hence the version test above.
    const struct mallinfo2 infos = mallinfo2();
    return long((infos.uordblks + infos.hblkhd) / 1024);
#else
    return -1;
#endif
}

// A picture file of the monkey's and what choosing it gives.
struct Fichier {
    // chemin is both the path typed in the dialog and the one expected in the generated code.
    // erreur is empty for a file that opens, and singe() takes an empty erreur as the sign that
    // the window's picture changes.
    QString chemin;
    QSize taille; // invalid for a file that is no picture
    QString erreur;
};

} // namespace

// Qt Test runs initTestCase() first, which fills fichiers, and then singe(), which draws from it.
// Two positions in that list have a meaning: the first file is rewritten during the walk, and the
// last is the black picture.
class TestSinge : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void singe();

private:
    void ecrireChangeante(Hasard &h);

    QTemporaryDir dossier;
    std::vector<Fichier> fichiers;
};

// Rewrites the first file with one plain colour and a new size, and records that size so the
// overflow text can be worked out from it. fichiers must already hold its first entry.
void TestSinge::ecrireChangeante(Hasard &h)
{
    QImage image(h.entre(1, 300), h.entre(1, 230), QImage::Format_RGB32);
    image.fill(qRgb(h.entre(0, 255), h.entre(0, 255), h.entre(0, 255)));
    fichiers[0].taille = image.size();
    QVERIFY(image.save(fichiers[0].chemin, "PNG"));
}

void TestSinge::initTestCase()
{
    QVERIFY(dossier.isValid());
    // The names are read as UTF-8 because some hold accents. Each path lies in the temporary
    // folder, which is removed with its files when the test object goes.
    const auto chemin
        = [this](const char *nom) { return dossier.filePath(QString::fromUtf8(nom)); };
    // The folder's space, accent and apostrophe end up in the path written into the Lua code, so
    // they exercise its quoting. It has to exist before the image inside it is saved.
    QVERIFY(QDir().mkpath(chemin("dossier d'été")));
    // No size is given yet and no file exists at this path: singe() calls ecrireChangeante()
    // before the window opens, which supplies both.
    fichiers.push_back({ chemin("changeante.png"), {}, {} });
    QImage motif(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < motif.height(); ++y) {
        // Neighbouring pixels always differ, so a shift of one pixel changes the picture. At x =
        // 300, y = 200 the colour is (44, 200, 96), since 60000 % 256 is 96.
        for (int x = 0; x < motif.width(); ++x)
            motif.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    }
    fichiers.push_back({ chemin("dossier d'été/grande image.png"), motif.size(), {} });
    QVERIFY(motif.save(fichiers.back().chemin));
    fichiers.push_back({ chemin("petite.jpg"), QSize(12, 9), {} });
    QVERIFY(motif.copy(0, 0, 12, 9).save(fichiers.back().chemin, "JPEG", 100));
    fichiers.push_back({ chemin("illisible.png"), {}, {} });
    // The expected message is built from the path by the shared function, so the test holds no
    // copy of its wording.
    fichiers.back().erreur = erreurImageIllisible(fichiers.back().chemin);
    QFile texte(fichiers.back().chemin);
    QVERIFY(texte.open(QIODevice::WriteOnly) && texte.write("pas une image\n") > 0);
    // Closing flushes the text to disk; texte stays alive until the end of the method, well after
    // this file is done with.
    texte.close();
    fichiers.push_back({ chemin("géante.png"), {}, {} });
    fichiers.back().erreur
        = erreurImageTropGrande(fichiers.back().chemin, QStringLiteral("10000 × 10000"));
    // At 32 bits a pixel this picture would take 400 million bytes decoded, against 25 million for
    // the 2500 by 2500 one below.
    QFile geante(fichiers.back().chemin);
    QVERIFY(geante.open(QIODevice::WriteOnly) && geante.write(pngNoirGeant(10000)) > 0);
    geante.close();
    // Far larger than a screen, but within what Qt opens: black, so it leaves the screens so.
    fichiers.push_back({ chemin("noire.png"), QSize(2500, 2500), {} });
    // This entry must stay last: singe() recognises the black picture as fichiers.back() and then
    // expects empty screens. A file added after it would break that test.
    QFile noire(fichiers.back().chemin);
    QVERIFY(noire.open(QIODevice::WriteOnly) && noire.write(pngNoirGeant(2500)) > 0);
}

// Each turn draws one action, carries it out and notes it. For a button, the expected result is
// worked out from the fields before the click and compared with what opened. The state the window
// keeps out of sight is mirrored in local variables, from which the code for the pictures is built
// after the action.
void TestSinge::singe()
{
    const unsigned graine = unsigned(reglage("VORLUNE_SINGE_GRAINE", 20261223));
    const int actions = reglage("VORLUNE_SINGE_ACTIONS", 1500);
    const int secondes = reglage("VORLUNE_SINGE_SECONDES", 200);
    // Only the presence of the variable counts, so setting it to 0 also turns the checks off.
    const bool verifier = !qEnvironmentVariableIsSet("VORLUNE_SINGE_MESURE");
    Hasard h(graine);
    // This draws from the same generator as the walk. Moving it, or adding a draw anywhere, shifts
    // the numbers after it, and a seed noted earlier then leads to another walk.
    ecrireChangeante(h);

    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    traiterEvenementsEnAttente();
    // The starting figures are taken once the window is shown and its pending events are handled,
    // so the cost of opening it is not counted as growth.
    const long memoireDepart = residente();
    const long tasDepart = tasUtilise();
    // The script's panels save and open files of their own: the script's tests walk them.
    const auto duScript = [](const QWidget *w) {
        // The search starts at the widget itself and climbs to the window, so a panel is
        // recognised as well as anything nested in it.
        for (; w; w = w->parentWidget()) {
            if (w->objectName().startsWith(QLatin1String("panneauScript")))
                return true;
        }
        return false;
    };
    const auto lignes = [&fenetre, duScript]() {
        QList<QLineEdit *> liste;
        for (QLineEdit *l : fenetre.findChildren<QLineEdit *>()) {
            // Spin boxes and editable lists contain a line edit of their own. Those are left out,
            // since they are worked through the spin box or list that owns them.
            if (!qobject_cast<QAbstractSpinBox *>(l->parentWidget())
                && !qobject_cast<QComboBox *>(l->parentWidget()) && !duScript(l))
                liste << l;
        }
        return liste;
    };
    // These lists are taken once, and their pointers serve for the whole walk, so the widgets in
    // them must live as long as the window. The line edits are looked up afresh through lignes()
    // instead.
    const QList<QSpinBox *> nombres = fenetre.findChildren<QSpinBox *>();
    const QList<QComboBox *> listes = fenetre.findChildren<QComboBox *>();
    const QList<QCheckBox *> cases = fenetre.findChildren<QCheckBox *>();
    QList<QPushButton *> boutons;
    for (QPushButton *b : fenetre.findChildren<QPushButton *>()) {
        // A button without an object name could be neither matched to its expected result nor
        // named in the journal, so it is left out.
        if (!b->objectName().isEmpty() && !duScript(b))
            boutons << b;
    }
    // The exact counts stop the walk when a field or button is added to the window: the new one
    // needs its expected result described below before the number is changed.
    QVERIFY(lignes().size() == 3 && nombres.size() >= 16 && boutons.size() == 13);
    auto *zone = champ<QMdiArea>(fenetre, QStringLiteral("zoneOnglets"));
    const Apercu *graphique = apercuDe(fenetre, "apercuGraphique");
    const Apercu *evenement = apercuDe(fenetre, "apercuEvenement");
    const QLabel *legende = texteDe(fenetre, "legendeApercu");
    const QLabel *legendeZone = texteDe(fenetre, "legendeZone");
    const QLabel *texteCondition = texteDe(fenetre, "texteCondition");
    const QLabel *depassement = texteDe(fenetre, "depassementImage");
    const auto texte = [&fenetre](const char *nom) {
        return champ<QLineEdit>(fenetre, QLatin1String(nom))->text();
    };
    const auto valeur = [&fenetre](const char *nom) {
        return champ<QSpinBox>(fenetre, QLatin1String(nom))->value();
    };
    const auto index = [&fenetre](const char *nom) {
        return champ<QComboBox>(fenetre, QLatin1String(nom))->currentIndex();
    };
    const auto coche = [&fenetre](const char *nom) {
        return champ<QCheckBox>(fenetre, QLatin1String(nom))->isChecked();
    };
    const auto cadre = [&valeur](const char *x, const char *y, const char *l, const char *ha) {
        return Cadre { valeur(x), valeur(y), valeur(l), valeur(ha) };
    };

    // What the window keeps outside its widgets, from the dialogs' answers.
    CouleurLua couleurDessin;
    // The two colours start as the window's do, before a colour is chosen. They change only when a
    // colour dialog is accepted.
    CouleurLua couleurCaneva;
    QString chemin;
    QSize tailleImage;
    // The history of the condition, with the current one at the back. After adding A and then B
    // with " and" it holds the empty text, A, and both joined; removing a test goes back to A. The
    // empty entry at the bottom is never popped, so back() is always valid.
    std::vector<QString> conditions { QString() };

    // Gives the text the named button would add with the fields as they are now. The last return
    // serves boutonAjoutBoite and is also where an unknown name ends up, so a new add button needs
    // its own case.
    const auto terme = [&](const QString &bouton) {
        if (bouton == QLatin1String("boutonAjoutTouche"))
            return texteTerme(
                termeTouche(index("toucheChoisie"), index("etatTouche")), coche("nonTouche"));
        if (bouton == QLatin1String("boutonAjoutStylet"))
            return texteTerme(termeStylet(index("etatStylet")), coche("nonStylet"));
        if (bouton == QLatin1String("boutonAjoutPosStylet"))
            return texteTerme(
                termePosStylet(
                    champ<QComboBox>(fenetre, QStringLiteral("operateurPosStylet"))->currentText(),
                    valeur("xPosStylet"), valeur("yPosStylet")),
                coche("nonPosStylet"));
        return texteTerme(termeBoite(valeur("xBoite"), valeur("yBoite"), valeur("largeurBoite"),
                              valeur("hauteurBoite")),
            coche("nonBoite"));
    };

    Journal journal;
    ConsoleDessin dessin;
    std::map<QString, int> compte;
    QElapsedTimer montre;
    montre.start();
    int numero = 0;
    // The walk ends at the number of actions or at the time limit, whichever comes first. The time
    // is tested between actions, so a long one can overrun it. The cast keeps the product in 64
    // bits, as int would overflow above 2147483 seconds.
    for (; numero < actions && montre.elapsed() < qint64(secondes) * 1000; ++numero) {
        // Built before the action, so it covers the failures inside the branches as well as those
        // of the checks at the end of the turn.
        const Garde garde(journal, graine, numero);
        // The bounds are cumulative: text takes 14 draws in 100, spin boxes 20, lists 10, check
        // boxes 4, buttons 32, drags 3, tabs 3, window sizes 4, the wheel 5 and the Tab key 5.
        // Widening one band narrows the next.
        const int sorte = h.entre(1, 100);
        if (sorte <= 14) {
            const QList<QLineEdit *> champs = lignes();
            QLineEdit *ligne = champs[h.entre(0, int(champs.size()) - 1)];
            devant(ligne);
            const QString ajout = texteAuHasard(h);
            const int maniere = h.entre(1, 3);
            // QTest types ASCII only; anything else comes by the clipboard.
            const bool ascii = std::all_of(
                ajout.begin(), ajout.end(), [](QChar c) { return c.unicode() < 0x7f; });
            // A text drawn for typing that is too long or not ASCII goes on to the clipboard
            // branch, which takes both 1 and 2: "café" is always pasted.
            if (maniere == 1 && ascii && ajout.size() < 60) {
                // Selecting everything first makes the new text replace the old one. With an empty
                // text nothing is typed, and the field keeps what it had.
                QTest::keyClick(ligne, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(ligne, ajout);
            } else if (maniere <= 2) {
                QGuiApplication::clipboard()->setText(ajout);
                QTest::keyClick(ligne, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(ligne, Qt::Key_V, Qt::ControlModifier);
            } else {
                QTest::keyClick(ligne, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(ligne, Qt::Key_Backspace);
            }
            const QString comment = maniere == 1 ? QStringLiteral("tapé")
                : maniere == 2                   ? QStringLiteral("collé")
                                                 : QStringLiteral("effacé");
            // The text is read back from the field, so the journal shows what it holds after the
            // action and not what was sent.
            journal.noter(QStringLiteral("%1 : %2 « %3 »")
                              .arg(ligne->objectName(), comment, citation(ligne->text())));
        } else if (sorte <= 34) {
            QSpinBox *nombre = nombres[h.entre(0, int(nombres.size()) - 1)];
            devant(nombre);
            static const Qt::Key touches[]
                = { Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown };
            if (h.pile(50)) {
                QTest::keyClick(nombre, Qt::Key_A, Qt::ControlModifier);
                // The number is drawn without regard to the limits of the box. The checks read
                // value() afterwards, so whatever the box makes of the keys is what the code is
                // expected to hold.
                QTest::keyClicks(nombre, QString::number(h.entre(0, 300)));
            } else {
                QTest::keyClick(nombre, touches[h.entre(0, 3)]);
            }
            journal.noter(QStringLiteral("%1 = %2").arg(nombre->objectName()).arg(nombre->value()));
        } else if (sorte <= 44) {
            QComboBox *liste = listes[h.entre(0, int(listes.size()) - 1)];
            devant(liste);
            // At either end of a list the key changes nothing. That is harmless here, since the
            // index is read again and not computed.
            QTest::keyClick(liste, h.pile(50) ? Qt::Key_Down : Qt::Key_Up);
            journal.noter(
                QStringLiteral("%1 = %2").arg(liste->objectName()).arg(liste->currentIndex()));
        } else if (sorte <= 48) {
            QCheckBox *boite = cases[h.entre(0, int(cases.size()) - 1)];
            cliquer(boite);
            journal.noter(
                QStringLiteral("%1 = %2").arg(boite->objectName()).arg(boite->isChecked()));
        } else if (sorte <= 80) {
            QPushButton *bouton = boutons[h.entre(0, int(boutons.size()) - 1)];
            const QString nom = bouton->objectName();
            Plan plan;
            // Without a colour in the plan the dialog is cancelled, which must leave the colour as
            // it was.
            if (nom.startsWith(QLatin1String("boutonCouleur")) && h.pile(80))
                plan.couleur = QColor(h.entre(0, 255), h.entre(0, 255), h.entre(0, 255));
            // The index is kept beside the path because the expected error and the size are looked
            // up with it after the choice.
            std::optional<std::size_t> fichier;
            if (nom == QLatin1String("boutonChoixImage") && h.pile(85)) {
                fichier = std::size_t(h.entre(0, int(fichiers.size()) - 1));
                // The changing file is rewritten only when it is about to be chosen. Rewriting it
                // at another time would leave its size on disk different from tailleImage while
                // the window still shows it.
                if (*fichier == 0 && h.pile(60))
                    ecrireChangeante(h);
                plan.fichier = fichiers[*fichier].chemin;
            }
            if (nom.startsWith(QLatin1String("boutonAjout")) && h.pile(90))
                plan.operateur = operateurAuHasard(h);

            // What the click should show, read from the fields before it.
            QString extrait;
            QString erreur;
            // These start empty and mean that nothing is expected. A button that no branch below
            // describes, or a cancelled dialog, must therefore show neither snippet nor error.
            QStringList noms;
            std::optional<QString> conditionApres;
            const QString condition = conditions.back();
            if (nom == QLatin1String("boutonGenererDessin")) {
                extrait = codeDessin(typeFormeAIndex(index("typeDessin")), index("ecranDessin"),
                    cadre("xDessin", "yDessin", "largeurDessin", "hauteurDessin"), couleurDessin);
            } else if (nom == QLatin1String("boutonGenererCaneva")) {
                // The fields may hold unusable names, so the result carries either code or a
                // message, and both are taken over as they come.
                const Extrait e = extraitCaneva(texte("nomCaneva"), texte("nomObjetCaneva"),
                    typeFormeAIndex(index("typeCaneva")), index("ecranCaneva"),
                    cadre("xCaneva", "yCaneva", "largeurCaneva", "hauteurCaneva"), couleurCaneva);
                extrait = e.code;
                erreur = e.erreur;
                noms = QStringList { texte("nomCaneva").trimmed(),
                    texte("nomObjetCaneva").trimmed() };
            } else if (nom == QLatin1String("boutonGenererImage")) {
                const Extrait e = extraitImage(chemin, texte("nomObjetImage"), index("ecranImage"),
                    valeur("xImage"), valeur("yImage"));
                extrait = e.code;
                erreur = e.erreur;
                noms = QStringList { texte("nomObjetImage").trimmed() };
            } else if (nom == QLatin1String("boutonGenererEvenement")) {
                // A refused condition yields the message alone, and the block is built only when
                // there is none.
                erreur = verifierCondition(condition);
                if (erreur.isEmpty())
                    extrait = blocEvenement(
                        champ<QComboBox>(fenetre, QStringLiteral("typeBloc"))->currentText(),
                        condition);
            } else if (nom.startsWith(QLatin1String("boutonAjout"))) {
                const QString t = terme(nom);
                // The first test needs no operator, so the answer prepared in the plan goes unused
                // and the term becomes the condition alone.
                if (condition.isEmpty()) {
                    conditionApres = t;
                } else if (plan.operateur) {
                    // A refused operator gives an error and leaves conditionApres unset, so the
                    // condition must stay as it was. A cancelled prompt does not get this far and
                    // expects no error either.
                    erreur = verifierOperateur(*plan.operateur);
                    if (erreur.isEmpty())
                        conditionApres = condition + jonction(*plan.operateur) + t;
                }
            } else if (fichier) {
                // fichier is set only for boutonChoixImage, so this is the message for the file
                // picked, empty when it opens.
                erreur = fichiers[*fichier].erreur;
            }

            const Vu vu = cliquerEtRepondre(bouton, plan);
            compte["dialogues"] += vu.dialogues;
            compte["boîtes d'erreur"] += int(vu.erreurs.size());
            compte["extraits"] += int(vu.extraits.size());
            QString reponse;
            if (plan.operateur)
                reponse = QStringLiteral(", opérateur « %1 »").arg(citation(*plan.operateur));
            else if (plan.fichier)
                reponse = QStringLiteral(", fichier ") + *plan.fichier;
            else if (plan.couleur)
                reponse = QStringLiteral(", couleur ") + plan.couleur->name();
            journal.noter(QStringLiteral("clic ") + nom + reponse);
            // The mirror moves on from what was predicted, never from what the window shows.
            // Otherwise the later comparison of the displayed condition would compare the window
            // with itself.
            if (conditionApres) {
                conditions.push_back(*conditionApres);
            } else if (nom == QLatin1String("boutonRetirerTest") && conditions.size() > 1) {
                conditions.pop_back();
            } else if (nom == QLatin1String("boutonEffacerCondition")) {
                // Clearing drops the whole history, so removing a test afterwards does not bring
                // the old condition back.
                conditions = { QString() };
            } else if (plan.couleur) {
                (nom == QLatin1String("boutonCouleurDessin") ? couleurDessin : couleurCaneva)
                    = couleurLuaDe8Bits(
                        plan.couleur->red(), plan.couleur->green(), plan.couleur->blue());
            } else if (fichier && fichiers[*fichier].erreur.isEmpty()) {
                // A refused file leaves the path and size untouched, because the window is
                // expected to keep the picture it had.
                chemin = fichiers[*fichier].chemin;
                tailleImage = fichiers[*fichier].taille;
            }
            if (!verifier)
                continue;
            QCOMPARE(vu.autres, QStringList());
            // One box with exactly this text is expected, or none at all when the message is
            // empty.
            QCOMPARE(vu.erreurs, erreur.isEmpty() ? QStringList() : QStringList { erreur });
            QCOMPARE(vu.extraits, extrait.isEmpty() ? QStringList() : QStringList { extrait });
            if (!extrait.isEmpty()) {
                ++compte["extraits exécutés"];
                if (nom == QLatin1String("boutonGenererEvenement")) {
                    // An event block is handed to blocPris() instead of executer(). The test
                    // requires only that it gives an answer and does not compare which one.
                    LuaConsole lua;
                    QString message;
                    QVERIFY2(lua.blocPris(extrait, &message).has_value(), qPrintable(message));
                } else {
                    QCOMPARE(executer(extrait, noms), QString());
                }
            }
        } else if (sorte <= 83) {
            // A drag on the picture of the tab in front, from and to anywhere on it, its
            // button now and then released outside or never.
            const bool graphiqueDevant
                = zone->activeSubWindow() && zone->activeSubWindow()->isAncestorOf(graphique);
            // The pictures are held as const for the checks, while sending mouse events needs a
            // widget that can change. With any tab but the graphic one in front, the event picture
            // is used.
            auto *apercu = const_cast<Apercu *>(graphiqueDevant ? graphique : evenement);
            // The five pixels beyond each edge let a drag begin or end just outside the picture.
            const auto point = [&h, apercu]() {
                return QPoint(h.entre(-5, apercu->width() + 5), h.entre(-5, apercu->height() + 5));
            };
            const QPoint depart = point();
            const QPoint arrivee = point();
            QTest::mouseMove(apercu, depart);
            QTest::mousePress(apercu, Qt::LeftButton, Qt::NoModifier, depart);
            // The stop halfway gives the picture a move between the press and the end, as a real
            // drag would.
            QTest::mouseMove(apercu, (depart + arrivee) / 2);
            QTest::mouseMove(apercu, arrivee);
            // When the button is kept down, the following actions run with the drag unfinished,
            // and the checks hold for them too.
            const bool relache = h.pile(90);
            if (relache)
                QTest::mouseRelease(apercu, Qt::LeftButton, Qt::NoModifier, arrivee);
            journal.noter(QStringLiteral("glissé sur %1 de (%2, %3) à (%4, %5)%6")
                              .arg(apercu->objectName())
                              .arg(depart.x())
                              .arg(depart.y())
                              .arg(arrivee.x())
                              .arg(arrivee.y())
                              .arg(relache ? QString() : QStringLiteral(", bouton gardé")));
        } else if (sorte <= 86) {
            zone->activateNextSubWindow();
            journal.noter(QStringLiteral("onglet %1").arg(zone->activeSubWindow()->windowTitle()));
        } else if (sorte <= 90) {
            if (h.pile(20)) {
                fenetre.showMaximized();
                journal.noter(QStringLiteral("fenêtre agrandie"));
            } else {
                // The size asked for goes down to 1 by 1, so the window's own minimum decides the
                // result there. The journal notes the size asked for.
                const QSize taille(h.entre(1, 2150), h.entre(1, 1620));
                // A maximised window has to return to its normal state first, for the new size to
                // apply to it.
                fenetre.showNormal();
                fenetre.resize(taille);
                journal.noter(
                    QStringLiteral("fenêtre %1 × %2").arg(taille.width()).arg(taille.height()));
            }
            QCoreApplication::processEvents();
        } else if (sorte <= 95) {
            // The list is taken anew because dialogs and panels may have added or removed children
            // since the last time.
            QList<QWidget *> tous = fenetre.findChildren<QWidget *>();
            QWidget *cible = tous[h.entre(0, int(tous.size()) - 1)];
            if (cible->isVisible()) {
                const QPointF point(cible->width() / 2.0, cible->height() / 2.0);
                // 120 is one notch of an ordinary wheel, and its sign gives the direction. A notch
                // may change a spin box or a list, which the checks accept because they read the
                // fields afterwards.
                QWheelEvent molette(point, cible->mapToGlobal(point), QPoint(),
                    QPoint(0, h.pile(50) ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
                QCoreApplication::sendEvent(cible, &molette);
            }
            journal.noter(QStringLiteral("molette sur %1").arg(cible->objectName()));
        } else {
            QWidget *focus = QApplication::focusWidget();
            // Nothing may have the focus, for instance when the window is not active; the key then
            // goes to the window itself.
            QTest::keyClick(focus ? focus : &fenetre, h.pile(60) ? Qt::Key_Tab : Qt::Key_Backtab);
            journal.noter(QStringLiteral("tabulation"));
        }
        // Updates and repaints still in the queue are carried out before the checks, which would
        // otherwise compare the new fields with the previous picture.
        traiterEvenementsEnAttente();
        if (!verifier)
            continue;

        // No window is left open, and the pictures say what the fields draw.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        // The window shows the words "aucun test" for an empty condition, so the mirror's empty
        // text is translated before comparing.
        const QString condition = conditions.back();
        QCOMPARE(
            texteCondition->text(), condition.isEmpty() ? QStringLiteral("aucun test") : condition);
        // Everything after the first " : " of the legend tells which form the picture shows, and
        // so which fields the comparison must use.
        const QString forme = legende->text().section(QStringLiteral(" : "), 1);
        if (forme == QLatin1String("dessin classique")) {
            QCOMPARE(differenceAvecLua(dessin,
                         codeDessin(typeFormeAIndex(index("typeDessin")), index("ecranDessin"),
                             cadre("xDessin", "yDessin", "largeurDessin", "hauteurDessin"),
                             couleurDessin),
                         *graphique),
                QString());
        } else if (forme == QLatin1String("Caneva")) {
            // Fixed names stand in for those of the fields, which may be unusable at this point.
            // The picture has to follow the shape and colour even then.
            QCOMPARE(differenceAvecLua(dessin,
                         codeCaneva(QStringLiteral("c"), QStringLiteral("o"),
                             typeFormeAIndex(index("typeCaneva")), index("ecranCaneva"),
                             cadre("xCaneva", "yCaneva", "largeurCaneva", "hauteurCaneva"),
                             couleurCaneva),
                         *graphique),
                QString());
        } else {
            // Any other legend is an error, so a new kind of picture fails here until it is given
            // a branch.
            QCOMPARE(forme, QStringLiteral("ajouter une image"));
            // With no picture chosen, or with the black one, the screens must be empty, and this
            // is checked directly without running any Lua.
            if (chemin.isEmpty() || chemin == fichiers.back().chemin) {
                QVERIFY(ecransVides(*graphique));
            } else {
                QCOMPARE(differenceAvecLua(dessin,
                             codeImage(QStringLiteral("o"), chemin, index("ecranImage"),
                                 valeur("xImage"), valeur("yImage")),
                             *graphique),
                    QString());
            }
            // Without a picture tailleImage is invalid, so no overflow could be worked out from
            // it.
            if (!chemin.isEmpty()) {
                QCOMPARE(depassement->text(),
                    texteDepassement(depassementImage(tailleImage.width(), tailleImage.height(),
                        valeur("xImage"), valeur("yImage"))));
            }
        }
        // This comparison is made at actions 19, 39, 59 and so on. It covers the two legends that
        // stand for a zone; with any other, nothing is compared.
        if (numero % 20 == 19) {
            const QString test = legendeZone->text().section(QStringLiteral(" : "), 1);
            if (test == QLatin1String("Stylus.x/Stylus.y"))
                QCOMPARE(differenceZone(terme(QStringLiteral("boutonAjoutPosStylet")),
                             evenement->ecrans().bas),
                    QString());
            else if (test == QLatin1String("clique dedans"))
                QCOMPARE(differenceZone(
                             terme(QStringLiteral("boutonAjoutBoite")), evenement->ecrans().bas),
                    QString());
        }
    }
    qInfo("singe : graine %u, %d actions en %lld s, %d dialogues, %d extraits montrés dont %d "
          "exécutés, %d boîtes d'erreur",
        graine, numero, montre.elapsed() / 1000, compte["dialogues"], compte["extraits"],
        compte["extraits exécutés"], compte["boîtes d'erreur"]);
    // Events still pending are handled before the final figures, so that memory they would release
    // is not counted.
    traiterEvenementsEnAttente();
    qInfo("singe : mémoire résidente %ld KiB au départ, %ld KiB à la fin, %ld KiB au plus ; tas "
          "utilisé %ld KiB au départ, %ld KiB à la fin",
        memoireDepart, residente(), residente(QByteArrayLiteral("VmHWM:")), tasDepart,
        tasUtilise());
    // The time limit may cut the walk short, but a run that did almost nothing must not pass: 1500
    // requested actions need at least 100 done, and 50 requested need all 50.
    QVERIFY(numero >= std::min(actions, 100));
}

// The moc output is included after this because a class with Q_OBJECT declared in a source file
// needs its generated code in the same unit.
VORLUNE_TEST_MAIN(TestSinge)
#include "tst_singe.moc"
