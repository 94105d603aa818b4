// Takes pictures of the real window for the README. Starts the program as its entry point
// does, then plays a list of steps read from a file (or standard input with "-"), one step
// a line, and writes the pictures into a folder:
//
//   vorlune_captures ETAPES DOSSIER
//
// Steps name widgets by their object names and dialogs by their classes:
//   attendre CLASSE            waits until the window in front (the modal dialog, else the
//                              main window) is a CLASSE, shown and active
//   onglet TITRE               clicks the tab of the sub-window TITRE
//   saisir NOM VALEUR          types VALEUR into the line edit or spin box NOM, picks the
//                              item VALEUR of the combo box NOM with the arrow keys, or sets
//                              the check box NOM to "oui" or "non"
//   focaliser NOM              gives NOM the keyboard focus, as the Tab key does
//   touche TOUCHES             presses keys (QKeySequence text) in the focused widget
//   cliquer NOM                clicks the button NOM (object name, else its text)
//   glisser NOM ECRAN X0 Y0 X1 Y1
//                              drags with the left button on the picture NOM, from console
//                              pixel (X0, Y0) to (X1, Y1) of its screen ECRAN ("haut" or
//                              "bas"), and leaves the mouse there
//   texte TEXTE                the front window's text view shows exactly TEXTE
//   propriete NOM PROP VALEUR  the Qt property PROP of NOM reads as VALEUR
//   couleur R G B              picks that colour in the colour dialog in front
//   dossier CHEMIN             shows that folder in the file dialog in front
//   fichier CHEMIN             types that path into the file dialog's name field
//   valider, annuler           accepts or rejects the dialog in front, until it is gone
//   capturer ecran FICHIER     the whole screen, as a PNG
//   capturer fenetre FICHIER   the window in front with its frame
// Words with blanks go between double quotes, where \n, \" and \\ are a line feed, a quote
// and a backslash. Empty lines and lines starting with # are skipped.
//
// Every step checks what it did, and every value typed, picked or read stays a check while
// its window is shown (a later step on the same widget replaces it). A picture is taken only
// when all of them hold, once the screen has settled and shows what the window itself
// paints, and it must not be blank. Any failure ends the run with a message and exit code 1.
#include "apercu/apercu.h"
#include "app/bureau.h"
#include "app/fengenerer.h"
#include "app/principale.h"
#include "app/traduction.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QKeySequence>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QTextStream>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

struct Etape {
    int ligne = 0;
    QStringList mots;
};

[[noreturn]] void echouer(const QString &message)
{
    std::fprintf(stderr, "vorlune_captures : %s\n", qPrintable(message));
    std::fflush(stderr);
    std::_Exit(1);
}

QStringList decouper(const QString &ligne, int numero)
{
    QStringList mots;
    int i = 0;
    const auto n = ligne.size();
    while (i < n) {
        if (ligne[i].isSpace()) {
            ++i;
            continue;
        }
        QString mot;
        if (ligne[i] == QLatin1Char('"')) {
            ++i;
            bool ferme = false;
            while (i < n) {
                const QChar c = ligne[i++];
                if (c == QLatin1Char('"')) {
                    ferme = true;
                    break;
                }
                if (c == QLatin1Char('\\') && i < n) {
                    const QChar suite = ligne[i++];
                    mot += suite == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : suite;
                } else {
                    mot += c;
                }
            }
            if (!ferme)
                echouer(QStringLiteral("ligne %1 : guillemet non fermé").arg(numero));
        } else {
            while (i < n && !ligne[i].isSpace())
                mot += ligne[i++];
        }
        mots << mot;
    }
    return mots;
}

std::vector<Etape> lireEtapes(const QString &chemin)
{
    QFile fichier;
    const bool ouvert = chemin == QLatin1String("-")
        ? fichier.open(stdin, QIODevice::ReadOnly | QIODevice::Text)
        : (fichier.setFileName(chemin), fichier.open(QIODevice::ReadOnly | QIODevice::Text));
    if (!ouvert)
        echouer(QStringLiteral("impossible de lire %1").arg(chemin));
    std::vector<Etape> etapes;
    QTextStream flux(&fichier);
    int numero = 0;
    while (!flux.atEnd()) {
        const QString ligne = flux.readLine();
        ++numero;
        const QString nette = ligne.trimmed();
        if (nette.isEmpty() || nette.startsWith(QLatin1Char('#')))
            continue;
        etapes.push_back({ numero, decouper(nette, numero) });
    }
    return etapes;
}

QString montrer(QString texte)
{
    return QLatin1Char('"') + texte.replace(QLatin1Char('\n'), QLatin1String("\\n"))
        + QLatin1Char('"');
}

// A step is done, still waiting for the program, or failed with a message.
struct Issue {
    bool faite = false;
    QString erreur;
    static Issue fait() { return { true, {} }; }
    static Issue attente() { return { false, {} }; }
    static Issue echec(const QString &message) { return { false, message }; }
};

// What a window must still show when a picture is taken: empty when it does.
struct Verification {
    QString sujet;
    QPointer<QWidget> fenetre;
    std::function<QString()> ecart;
};

class Pilote {
public:
    Pilote(Principale *fenetre, std::vector<Etape> liste, QDir dossierSortie)
        : principale(fenetre)
        , etapes(std::move(liste))
        , sortie(std::move(dossierSortie))
    {
        // The first step waits for the main window, as every run starts with it.
        etapes.insert(etapes.begin(),
            Etape { 0, { QStringLiteral("attendre"), QStringLiteral("Principale") } });
        minuterie.setInterval(20);
        QObject::connect(&minuterie, &QTimer::timeout, [this] { avancer(); });
    }

    void demarrer() { minuterie.start(); }

private:
    Principale *principale;
    std::vector<Etape> etapes;
    QDir sortie;
    QTimer minuterie;
    std::size_t courante = 0;
    QDeadlineTimer limite;
    // How many times the current step has been played, and the dialog it is closing.
    int passage = 0;
    QPointer<QDialog> aFermer;
    std::vector<Verification> verifications;
    // The last screen grabs of the picture being taken: it is written once two agree.
    std::optional<QImage> grabPrecedent;
    QString mesure;

    QWidget *devant() const
    {
        QWidget *modal = QApplication::activeModalWidget();
        return modal ? modal : principale;
    }

    void avancer()
    {
        if (courante == etapes.size()) {
            minuterie.stop();
            if (QApplication::activeModalWidget())
                echouer(QStringLiteral("une fenêtre reste ouverte à la fin : %1")
                            .arg(QLatin1String(
                                QApplication::activeModalWidget()->metaObject()->className())));
            QCoreApplication::quit();
            return;
        }
        const Etape &etape = etapes[courante];
        if (passage == 0)
            limite = QDeadlineTimer(15000);
        const Issue issue = jouer(etape.mots);
        ++passage;
        const auto ou = [&etape] {
            return etape.ligne > 0 ? QStringLiteral("ligne %1 (%2)")
                                         .arg(etape.ligne)
                                         .arg(etape.mots.join(QLatin1Char(' ')))
                                   : QStringLiteral("au départ");
        };
        if (!issue.erreur.isEmpty())
            echouer(QStringLiteral("%1 : %2").arg(ou(), issue.erreur));
        if (issue.faite) {
            ++courante;
            passage = 0;
            mesure.clear();
            return;
        }
        if (limite.hasExpired())
            echouer(QStringLiteral("%1 : délai dépassé%2")
                        .arg(ou(),
                            mesure.isEmpty() ? QString()
                                             : QStringLiteral(" (") + mesure + QLatin1Char(')')));
    }

    Issue jouer(const QStringList &mots)
    {
        const QString verbe = mots.value(0);
        const auto arguments = [&mots](qsizetype n) { return mots.size() == n + 1; };
        if (verbe == QLatin1String("attendre") && arguments(1))
            return attendre(mots[1]);
        if (verbe == QLatin1String("onglet") && arguments(1))
            return onglet(mots[1]);
        if (verbe == QLatin1String("saisir") && arguments(2))
            return saisir(mots[1], mots[2]);
        if (verbe == QLatin1String("focaliser") && arguments(1))
            return focaliser(mots[1]);
        if (verbe == QLatin1String("touche") && arguments(1))
            return touche(mots[1]);
        if (verbe == QLatin1String("cliquer") && arguments(1))
            return cliquer(mots[1]);
        if (verbe == QLatin1String("glisser") && arguments(6))
            return glisser(mots.mid(1));
        if (verbe == QLatin1String("propriete") && arguments(3))
            return propriete(mots[1], mots[2], mots[3]);
        if (verbe == QLatin1String("texte") && arguments(1))
            return texte(mots[1]);
        if (verbe == QLatin1String("couleur") && arguments(3))
            return couleur(mots[1], mots[2], mots[3]);
        if (verbe == QLatin1String("dossier") && arguments(1))
            return dossier(mots[1]);
        if (verbe == QLatin1String("fichier") && arguments(1))
            return fichier(mots[1]);
        if (verbe == QLatin1String("valider") && arguments(0))
            return fermer(true);
        if (verbe == QLatin1String("annuler") && arguments(0))
            return fermer(false);
        if (verbe == QLatin1String("capturer") && arguments(2)
            && (mots[1] == QLatin1String("ecran") || mots[1] == QLatin1String("fenetre")))
            return capturer(mots[1] == QLatin1String("ecran"), mots[2]);
        return Issue::echec(QStringLiteral("étape inconnue ou mal formée"));
    }

    // Shown, exposed and given the focus by the window manager.
    static bool pret(QWidget *fenetre)
    {
        return fenetre->isVisible() && fenetre->windowHandle()
            && fenetre->windowHandle()->isExposed() && QApplication::activeWindow() == fenetre;
    }

    Issue attendre(const QString &classe)
    {
        QWidget *fenetre = devant();
        // The viewer has no meta-object of its own.
        const bool sorte = classe == QLatin1String("FenGenerer")
            ? dynamic_cast<FenGenerer *>(fenetre) != nullptr
            : fenetre->inherits(qPrintable(classe));
        if (!sorte || !pret(fenetre)) {
            mesure = QStringLiteral("devant : %1")
                         .arg(QLatin1String(fenetre->metaObject()->className()));
            return Issue::attente();
        }
        mesure.clear();
        return Issue::fait();
    }

    template <class T> T *trouver(const QString &nom, QString &erreur) const
    {
        const QList<T *> trouves = devant()->findChildren<T *>(nom);
        if (trouves.size() != 1) {
            erreur = trouves.isEmpty()
                ? QStringLiteral("aucun widget %1 dans la fenêtre de devant").arg(nom)
                : QStringLiteral("%1 widgets s'appellent %2").arg(trouves.size()).arg(nom);
            return nullptr;
        }
        return trouves.front();
    }

    // A later step on the same subject replaces the earlier check.
    void verifier(const QString &sujet, QWidget *fenetre, std::function<QString()> ecart)
    {
        verifications.erase(std::remove_if(verifications.begin(), verifications.end(),
                                [&sujet](const Verification &v) { return v.sujet == sujet; }),
            verifications.end());
        verifications.push_back({ sujet, fenetre, std::move(ecart) });
    }

    QString ecarts() const
    {
        QStringList liste;
        for (const Verification &v : verifications) {
            if (v.fenetre && v.fenetre->isVisible()) {
                const QString e = v.ecart();
                if (!e.isEmpty())
                    liste << e;
            }
        }
        return liste.join(QLatin1String(" ; "));
    }

    Issue onglet(const QString &titre)
    {
        QString erreur;
        auto *zone = trouver<QMdiArea>(QStringLiteral("zoneOnglets"), erreur);
        if (!zone)
            return Issue::echec(erreur);
        auto *barre = zone->findChild<QTabBar *>();
        int index = -1;
        for (int i = 0; barre && i < barre->count(); ++i) {
            if (barre->tabText(i) == titre)
                index = i;
        }
        if (index < 0)
            return Issue::echec(QStringLiteral("aucun onglet %1").arg(montrer(titre)));
        QTest::mouseClick(barre, Qt::LeftButton, {}, barre->tabRect(index).center());
        const auto ecart = [zone = QPointer<QMdiArea>(zone), titre]() -> QString {
            QMdiSubWindow *active = zone ? zone->activeSubWindow() : nullptr;
            if (active && active->windowTitle() == titre && active->isVisible())
                return {};
            return QStringLiteral("l'onglet de devant est %1, pas %2")
                .arg(montrer(active ? active->windowTitle() : QString()), montrer(titre));
        };
        const QString e = ecart();
        if (!e.isEmpty())
            return Issue::echec(e);
        verifier(QStringLiteral("onglet"), zone->window(), ecart);
        return Issue::fait();
    }

    Issue saisir(const QString &nom, const QString &valeur)
    {
        QString erreur;
        QWidget *champ = trouver<QWidget>(nom, erreur);
        if (!champ)
            return Issue::echec(erreur);
        if (!champ->isVisible() || !champ->isEnabled())
            return Issue::echec(QStringLiteral("%1 n'est pas visible ou pas actif").arg(nom));
        std::function<QString()> lire;
        if (auto *boite = qobject_cast<QSpinBox *>(champ)) {
            bool nombre = false;
            valeur.toInt(&nombre);
            if (!nombre)
                return Issue::echec(QStringLiteral("%1 n'est pas un nombre").arg(valeur));
            boite->setFocus(Qt::TabFocusReason);
            boite->selectAll();
            QTest::keyClicks(boite, valeur);
            lire = [boite = QPointer<QSpinBox>(boite)] {
                return boite ? QString::number(boite->value()) : QString();
            };
        } else if (auto *ligne = qobject_cast<QLineEdit *>(champ)) {
            ligne->setFocus(Qt::TabFocusReason);
            ligne->selectAll();
            QTest::keyClicks(ligne, valeur);
            lire = [ligne = QPointer<QLineEdit>(ligne)] {
                return ligne ? ligne->text() : QString();
            };
        } else if (auto *liste = qobject_cast<QComboBox *>(champ)) {
            const int cible = liste->findText(valeur, Qt::MatchExactly);
            if (cible < 0)
                return Issue::echec(
                    QStringLiteral("%1 n'a pas d'élément %2").arg(nom, montrer(valeur)));
            liste->setFocus(Qt::TabFocusReason);
            while (liste->currentIndex() != cible) {
                const int avant = liste->currentIndex();
                QTest::keyClick(liste, avant < cible ? Qt::Key_Down : Qt::Key_Up);
                if (liste->currentIndex() == avant)
                    return Issue::echec(QStringLiteral("%1 ne change pas d'élément").arg(nom));
            }
            lire = [liste = QPointer<QComboBox>(liste)] {
                return liste ? liste->currentText() : QString();
            };
        } else if (auto *case_ = qobject_cast<QCheckBox *>(champ)) {
            if (valeur != QLatin1String("oui") && valeur != QLatin1String("non"))
                return Issue::echec(QStringLiteral("une case se règle à oui ou non"));
            case_->setFocus(Qt::TabFocusReason);
            if (case_->isChecked() != (valeur == QLatin1String("oui")))
                QTest::keyClick(case_, Qt::Key_Space);
            lire = [case_ = QPointer<QCheckBox>(case_)] {
                return case_ ? QString::fromLatin1(case_->isChecked() ? "oui" : "non") : QString();
            };
        } else {
            return Issue::echec(QStringLiteral("%1 est un %2, qui ne se remplit pas")
                                    .arg(nom, QLatin1String(champ->metaObject()->className())));
        }
        const auto ecart = [nom, valeur, lire]() -> QString {
            const QString lu = lire();
            return lu == valeur ? QString()
                                : QStringLiteral("%1 montre %2 au lieu de %3")
                                      .arg(nom, montrer(lu), montrer(valeur));
        };
        const QString e = ecart();
        if (!e.isEmpty())
            return Issue::echec(e);
        verifier(QStringLiteral("champ ") + nom, champ->window(), ecart);
        return Issue::fait();
    }

    Issue focaliser(const QString &nom)
    {
        QString erreur;
        QWidget *cible = trouver<QWidget>(nom, erreur);
        if (!cible)
            return Issue::echec(erreur);
        // As from the keyboard, which makes the style draw the focus frame.
        cible->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        cible->setFocus(Qt::TabFocusReason);
        if (QApplication::focusWidget() != cible)
            return Issue::echec(QStringLiteral("%1 ne prend pas le focus").arg(nom));
        return Issue::fait();
    }

    Issue touche(const QString &touches)
    {
        const QKeySequence sequence(touches);
        if (sequence.isEmpty() || sequence.toString() != touches)
            return Issue::echec(QStringLiteral("touches %1 illisibles").arg(montrer(touches)));
        QWidget *cible = QApplication::focusWidget();
        if (!cible)
            return Issue::echec(QStringLiteral("aucun widget n'a le focus"));
        // A key that opens a dialog must not hold this step while the dialog runs.
        QTimer::singleShot(0, cible, [cible = QPointer<QWidget>(cible), sequence] {
            for (uint i = 0; cible && i < uint(sequence.count()); ++i)
                QTest::keyClick(cible, sequence[i].key(), sequence[i].keyboardModifiers());
        });
        return Issue::fait();
    }

    Issue cliquer(const QString &nom)
    {
        QList<QAbstractButton *> boutons = devant()->findChildren<QAbstractButton *>(nom);
        if (boutons.isEmpty()) {
            for (QAbstractButton *b : devant()->findChildren<QAbstractButton *>()) {
                if (b->isVisible() && QString(b->text()).remove(QLatin1Char('&')) == nom)
                    boutons << b;
            }
        }
        if (boutons.size() != 1)
            return Issue::echec(QStringLiteral("%1 boutons %2 dans la fenêtre de devant")
                                    .arg(boutons.size())
                                    .arg(montrer(nom)));
        QAbstractButton *bouton = boutons.front();
        if (!bouton->isVisible() || !bouton->isEnabled())
            return Issue::echec(QStringLiteral("%1 n'est pas visible ou pas actif").arg(nom));
        // Queued: the dialog the click opens runs its own loop, where the next steps play.
        QTimer::singleShot(0, bouton, [bouton = QPointer<QAbstractButton>(bouton)] {
            if (bouton)
                QTest::mouseClick(bouton, Qt::LeftButton);
        });
        return Issue::fait();
    }

    Issue glisser(const QStringList &mots)
    {
        QString erreur;
        auto *apercu = dynamic_cast<Apercu *>(trouver<QWidget>(mots[0], erreur));
        if (!apercu)
            return Issue::echec(
                erreur.isEmpty() ? mots[0] + QStringLiteral(" n'est pas un aperçu") : erreur);
        const bool haut = mots[1] == QLatin1String("haut");
        if (!haut && mots[1] != QLatin1String("bas"))
            return Issue::echec(QStringLiteral("écran %1 inconnu").arg(montrer(mots[1])));
        int v[4];
        for (int i = 0; i < 4; ++i) {
            bool lu = false;
            v[i] = mots[2 + i].toInt(&lu);
            if (!lu)
                return Issue::echec(QStringLiteral("%1 n'est pas un nombre").arg(mots[2 + i]));
        }
        const QRect zone = haut ? apercu->zoneHaut() : apercu->zoneBas();
        const int e = apercu->echelle();
        const auto position
            = [&](int x, int y) { return zone.topLeft() + QPoint(x * e + e / 2, y * e + e / 2); };
        const QPoint depart = position(v[0], v[1]);
        const QPoint arrivee = position(v[2], v[3]);
        // The pointer itself goes to both ends, so that the line under the picture reads the
        // last one.
        QTest::mouseMove(apercu, depart);
        QTest::mousePress(apercu, Qt::LeftButton, Qt::NoModifier, depart);
        QTest::mouseMove(apercu, (depart + arrivee) / 2);
        QTest::mouseMove(apercu, arrivee);
        QTest::mouseRelease(apercu, Qt::LeftButton, Qt::NoModifier, arrivee);
        QTest::mouseMove(apercu, arrivee);
        return Issue::fait();
    }

    Issue propriete(const QString &nom, const QString &propriete, const QString &attendue)
    {
        QString erreur;
        QWidget *cible = trouver<QWidget>(nom, erreur);
        if (!cible)
            return Issue::echec(erreur);
        if (!cible->property(qPrintable(propriete)).isValid())
            return Issue::echec(QStringLiteral("%1 n'a pas de propriété %2").arg(nom, propriete));
        const auto ecart = [cible = QPointer<QWidget>(cible), nom, propriete, attendue]() {
            const QString lue
                = cible ? cible->property(qPrintable(propriete)).toString() : QString();
            return lue == attendue ? QString()
                                   : QStringLiteral("%1.%2 vaut %3 au lieu de %4")
                                         .arg(nom, propriete, montrer(lue), montrer(attendue));
        };
        const QString e = ecart();
        if (!e.isEmpty())
            return Issue::echec(e);
        verifier(QStringLiteral("propriété %1.%2").arg(nom, propriete), cible->window(), ecart);
        return Issue::fait();
    }

    Issue texte(const QString &attendu)
    {
        QWidget *fenetre = devant();
        const QList<QTextEdit *> vues = fenetre->findChildren<QTextEdit *>();
        const QList<QPlainTextEdit *> vuesSimples = fenetre->findChildren<QPlainTextEdit *>();
        if (vues.size() + vuesSimples.size() != 1)
            return Issue::echec(
                QStringLiteral("la fenêtre de devant n'a pas une seule vue de texte"));
        std::function<QString()> lire;
        if (!vues.isEmpty())
            lire = [vue = QPointer<QTextEdit>(vues.front())] {
                return vue ? vue->toPlainText() : QString();
            };
        else
            lire = [vue = QPointer<QPlainTextEdit>(vuesSimples.front())] {
                return vue ? vue->toPlainText() : QString();
            };
        const auto ecart = [lire, attendu]() -> QString {
            const QString lu = lire();
            return lu == attendu ? QString()
                                 : QStringLiteral("le texte est %1 au lieu de %2")
                                       .arg(montrer(lu), montrer(attendu));
        };
        const QString e = ecart();
        if (!e.isEmpty())
            return Issue::echec(e);
        verifier(QStringLiteral("texte"), fenetre, ecart);
        return Issue::fait();
    }

    Issue couleur(const QString &rouge, const QString &vert, const QString &bleu)
    {
        auto *dialogue = qobject_cast<QColorDialog *>(devant());
        if (!dialogue)
            return Issue::echec(QStringLiteral("pas de choix de couleur devant"));
        bool r = false;
        bool v = false;
        bool b = false;
        const QColor voulue(rouge.toInt(&r), vert.toInt(&v), bleu.toInt(&b));
        if (!r || !v || !b || !voulue.isValid())
            return Issue::echec(QStringLiteral("couleur illisible"));
        dialogue->setCurrentColor(voulue);
        const auto ecart = [dialogue = QPointer<QColorDialog>(dialogue), voulue]() -> QString {
            if (!dialogue || dialogue->currentColor() == voulue)
                return {};
            return QStringLiteral("le choix de couleur montre %1 au lieu de %2")
                .arg(dialogue->currentColor().name(), voulue.name());
        };
        const QString e = ecart();
        if (!e.isEmpty())
            return Issue::echec(e);
        verifier(QStringLiteral("couleur"), dialogue, ecart);
        return Issue::fait();
    }

    Issue dossier(const QString &chemin)
    {
        auto *dialogue = qobject_cast<QFileDialog *>(devant());
        if (!dialogue)
            return Issue::echec(QStringLiteral("pas de choix de fichier devant"));
        const QString absolu = QDir(chemin).absolutePath();
        if (!QFileInfo(absolu).isDir())
            return Issue::echec(QStringLiteral("%1 n'est pas un dossier").arg(absolu));
        dialogue->setDirectory(absolu);
        const auto ecart = [dialogue = QPointer<QFileDialog>(dialogue), absolu]() -> QString {
            if (!dialogue || QDir(dialogue->directory()).absolutePath() == absolu)
                return {};
            return QStringLiteral("le choix de fichier montre %1 au lieu de %2")
                .arg(dialogue->directory().absolutePath(), absolu);
        };
        verifier(QStringLiteral("dossier"), dialogue, ecart);
        return Issue::fait();
    }

    Issue fichier(const QString &chemin)
    {
        auto *dialogue = qobject_cast<QFileDialog *>(devant());
        if (!dialogue)
            return Issue::echec(QStringLiteral("pas de choix de fichier devant"));
        QString erreur;
        auto *nom = trouver<QLineEdit>(QStringLiteral("fileNameEdit"), erreur);
        if (!nom)
            return Issue::echec(erreur);
        const QString absolu = QFileInfo(chemin).absoluteFilePath();
        nom->setFocus(Qt::TabFocusReason);
        nom->selectAll();
        QTest::keyClicks(nom, absolu);
        if (nom->text() != absolu)
            return Issue::echec(
                QStringLiteral("le nom du fichier est %1").arg(montrer(nom->text())));
        return Issue::fait();
    }

    // The file dialog may still be reading a folder and keep itself open: ask again until
    // it has closed.
    Issue fermer(bool accepter)
    {
        if (passage == 0)
            aFermer = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!aFermer) {
            if (passage == 0)
                return Issue::echec(QStringLiteral("aucun dialogue devant"));
            return Issue::fait();
        }
        QDialog *dialogue = aFermer;
        if (!dialogue->isVisible())
            return Issue::fait();
        mesure = QLatin1String(dialogue->metaObject()->className());
        if (accepter)
            dialogue->accept();
        else
            dialogue->reject();
        return Issue::attente();
    }

    static QString difference(const QImage &a, const QImage &b)
    {
        if (a.size() != b.size())
            return QStringLiteral("tailles différentes");
        QRect zone;
        int nombre = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                if (a.pixel(x, y) != b.pixel(x, y)) {
                    ++nombre;
                    zone |= QRect(x, y, 1, 1);
                }
            }
        }
        return QStringLiteral("%1 pixels dans %2 × %3 en (%4, %5)")
            .arg(nombre)
            .arg(zone.width())
            .arg(zone.height())
            .arg(zone.x())
            .arg(zone.y());
    }

    Issue capturer(bool ecran, const QString &nomFichier)
    {
        QWidget *fenetre = devant();
        if (!pret(fenetre)) {
            mesure = QStringLiteral("la fenêtre de devant n'est pas prête");
            return Issue::attente();
        }
        const QString avant = ecarts();
        if (!avant.isEmpty())
            return Issue::echec(avant);
        QScreen *affichage = fenetre->screen();
        if (!qFuzzyCompare(affichage->devicePixelRatio(), 1.0))
            return Issue::echec(
                QStringLiteral("écran à l'échelle %1").arg(affichage->devicePixelRatio()));
        const QRect cadre = fenetre->frameGeometry();
        if (!ecran && cadre == fenetre->geometry())
            return Issue::echec(
                QStringLiteral("la fenêtre n'a pas de cadre du gestionnaire de fenêtres"));
        const QRect zone = ecran ? affichage->geometry() : cadre;
        if (!affichage->geometry().contains(zone))
            return Issue::echec(QStringLiteral("la fenêtre dépasse de l'écran"));

        QCoreApplication::sendPostedEvents();
        const QImage grab
            = affichage->grabWindow(0, zone.x(), zone.y(), zone.width(), zone.height())
                  .toImage()
                  .convertToFormat(QImage::Format_RGB32);
        if (grab.size() != zone.size())
            return Issue::echec(QStringLiteral("capture de %1 × %2 au lieu de %3 × %4")
                                    .arg(grab.width())
                                    .arg(grab.height())
                                    .arg(zone.width())
                                    .arg(zone.height()));
        // The screen must have settled, and show what the window paints now.
        const QImage peint = fenetre->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage client = grab.copy(fenetre->geometry().translated(-zone.topLeft()));
        const bool stable = grabPrecedent && *grabPrecedent == grab;
        grabPrecedent = grab;
        if (client != peint) {
            // What the window painted before the window manager showed it can be lost:
            // have it painted again.
            fenetre->update();
            mesure = QStringLiteral("l'écran ne montre pas ce que peint la fenêtre : %1")
                         .arg(difference(client, peint));
            return Issue::attente();
        }
        if (!stable) {
            mesure = QStringLiteral("l'écran change encore");
            return Issue::attente();
        }
        grabPrecedent.reset();
        mesure.clear();

        QSet<QRgb> couleurs;
        for (int y = 0; y < grab.height() && couleurs.size() < 16; y += 2) {
            const auto *pixels = reinterpret_cast<const QRgb *>(grab.constScanLine(y));
            for (int x = 0; x < grab.width() && couleurs.size() < 16; ++x)
                couleurs.insert(pixels[x]);
        }
        if (couleurs.size() < 16)
            return Issue::echec(
                QStringLiteral("capture presque vide (%1 couleurs)").arg(couleurs.size()));
        const QString apres = ecarts();
        if (!apres.isEmpty())
            return Issue::echec(apres);
        const QString chemin = sortie.filePath(nomFichier);
        if (!grab.save(chemin, "PNG"))
            return Issue::echec(QStringLiteral("impossible d'écrire %1").arg(chemin));
        std::printf("%s %dx%d\n", qPrintable(nomFichier), grab.width(), grab.height());
        std::fflush(stdout);
        return Issue::fait();
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // Windows without a title of their own show the program's name, from its executable.
    QCoreApplication::setApplicationName(QStringLiteral(VORLUNE_PROGRAMME));
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3)
        echouer(QStringLiteral("usage : vorlune_captures ETAPES DOSSIER"));
    const QDir sortie(arguments[2]);
    if (!sortie.exists())
        echouer(QStringLiteral("le dossier %1 n'existe pas").arg(arguments[2]));
    std::vector<Etape> etapes = lireEtapes(arguments[1]);
    // A caret that blinks would make two grabs of the same window differ.
    QApplication::setCursorFlashTime(0);

    // As src/app/main.cpp does: keep the two in step.
    presenterAuBureau();
    traduireQt();
    Principale fenetre;
    fenetre.show();
    Pilote pilote(&fenetre, std::move(etapes), sortie);
    pilote.demarrer();
    return application.exec();
}
