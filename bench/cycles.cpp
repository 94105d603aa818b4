// Generates and closes each of the four snippets many times through the real buttons, and
// prints the resident memory around the run and the time from a click to the viewer shown;
// then the time from a field change to the picture beside the forms painted again, and from a
// mouse move during a drag on that picture to the picture painted again.
#include "app/fengenerer.h"
#include "app/principale.h"
#include "common/dialogues.h"
#include "widgets/apercu.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

long residentKio()
{
    QFile statut(QStringLiteral("/proc/self/status"));
    if (!statut.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &ligne : statut.readAll().split('\n')) {
        if (ligne.startsWith("VmRSS:"))
            return ligne.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Notes when a viewer is shown and closes it with its own button from its own loop.
class Visionneuses : public QObject {
public:
    Visionneuses() { QCoreApplication::instance()->installEventFilter(this); }

    QElapsedTimer horloge;
    qint64 montree = -1;
    int erreurs = 0;

protected:
    bool eventFilter(QObject *cible, QEvent *evenement) override
    {
        if (evenement->type() != QEvent::Show)
            return false;
        if (auto *visionneuse = dynamic_cast<FenGenerer *>(cible)) {
            montree = horloge.nsecsElapsed();
            QMetaObject::invokeMethod(
                visionneuse->findChild<QPushButton *>(), "click", Qt::QueuedConnection);
        } else if (auto *boite = qobject_cast<QMessageBox *>(cible)) {
            ++erreurs;
            QMetaObject::invokeMethod(
                boite->button(QMessageBox::Ok), "click", Qt::QueuedConnection);
        }
        return false;
    }
};

struct Sorte {
    const char *nom;
    QPushButton *bouton;
    std::vector<qint64> durees;
};

qint64 mediane(std::vector<qint64> valeurs)
{
    if (valeurs.empty())
        return -1;
    std::sort(valeurs.begin(), valeurs.end());
    return valeurs[valeurs.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    const int cycles = argc > 1 ? QByteArray(argv[1]).toInt() : 1000;
    QApplication application(argc, argv);
    QTemporaryDir dossier;
    const QString png = dossier.filePath(QStringLiteral("titre.png"));
    QImage image(32, 24, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.save(png);

    Principale fenetre;
    fenetre.show();
    if (!QTest::qWaitForWindowExposed(&fenetre))
        return 2;

    const auto bouton = [&fenetre](const char *nom) {
        return fenetre.findChild<QPushButton *>(QLatin1String(nom));
    };
    fenetre.findChild<QLineEdit *>(QStringLiteral("nomCaneva"))->setText(QStringLiteral("fond"));
    fenetre.findChild<QLineEdit *>(QStringLiteral("nomObjetCaneva"))
        ->setText(QStringLiteral("cadre"));
    fenetre.findChild<QLineEdit *>(QStringLiteral("nomObjetImage"))
        ->setText(QStringLiteral("logo"));
    if (cliquerEtChoisirFichier(bouton("boutonChoixImage"), png).vue)
        return 2;
    cliquer(bouton("boutonAjoutTouche"));

    std::vector<Sorte> sortes = {
        { "dessin", bouton("boutonGenererDessin"), {} },
        { "caneva", bouton("boutonGenererCaneva"), {} },
        { "image", bouton("boutonGenererImage"), {} },
        { "evenement", bouton("boutonGenererEvenement"), {} },
    };

    Visionneuses visionneuses;
    const auto cycle = [&visionneuses](Sorte &sorte) {
        visionneuses.montree = -1;
        visionneuses.horloge.start();
        cliquer(sorte.bouton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return visionneuses.montree;
    };

    // First uses fill caches (fonts, styles, the text engine) that a long session keeps.
    for (int i = 0; i < 20; ++i) {
        for (Sorte &sorte : sortes)
            cycle(sorte);
    }
    const long avant = residentKio();
    std::printf("rss_avant_kio=%ld\n", avant);
    for (Sorte &sorte : sortes) {
        for (int i = 0; i < cycles; ++i) {
            const qint64 duree = cycle(sorte);
            if (duree < 0) {
                std::fprintf(stderr, "%s : aucune visionneuse au cycle %d\n", sorte.nom, i);
                return 1;
            }
            sorte.durees.push_back(duree);
        }
        std::printf("rss_apres_%s_kio=%ld\n", sorte.nom, residentKio());
    }
    const long apres = residentKio();
    std::printf("rss_apres_kio=%ld\n", apres);
    std::printf("croissance_kio=%ld\n", apres - avant);

    std::vector<qint64> toutes;
    for (const Sorte &sorte : sortes) {
        std::printf(
            "clic_visionneuse_%s_us=%.1f\n", sorte.nom, double(mediane(sorte.durees)) / 1e3);
        toutes.insert(toutes.end(), sorte.durees.begin(), sorte.durees.end());
    }
    std::printf("clic_visionneuse_us=%.1f\n", double(mediane(toutes)) / 1e3);
    std::printf("cycles=%d\n", cycles);

    // A field change, up to the picture painted again (repaint() paints at once).
    const auto redessins = [&fenetre, cycles](const char *onglet, const char *nomApercu,
                               const char *nomChamp, std::vector<qint64> &durees) {
        auto *sousFenetre = fenetre.findChild<QMdiSubWindow *>(QLatin1String(onglet));
        fenetre.findChild<QMdiArea *>()->setActiveSubWindow(sousFenetre);
        auto *apercu
            = dynamic_cast<Apercu *>(fenetre.findChild<QWidget *>(QLatin1String(nomApercu)));
        auto *champ = fenetre.findChild<QSpinBox *>(QLatin1String(nomChamp));
        if (!apercu || !champ || !QTest::qWaitForWindowExposed(apercu))
            return false;
        QElapsedTimer horloge;
        for (int i = 0; i < cycles; ++i) {
            horloge.start();
            champ->setValue(i % 2 == 0 ? 40 : 41);
            apercu->repaint();
            durees.push_back(horloge.nsecsElapsed());
        }
        return true;
    };
    // The largest shapes to fill: a filled rectangle over the whole screen, and a box test.
    fenetre.findChild<QComboBox *>(QStringLiteral("typeDessin"))->setCurrentIndex(2);
    fenetre.findChild<QSpinBox *>(QStringLiteral("largeurDessin"))->setValue(256);
    fenetre.findChild<QSpinBox *>(QStringLiteral("hauteurDessin"))->setValue(192);
    fenetre.findChild<QSpinBox *>(QStringLiteral("largeurBoite"))->setValue(200);
    fenetre.findChild<QSpinBox *>(QStringLiteral("hauteurBoite"))->setValue(150);
    std::vector<qint64> graphique;
    std::vector<qint64> evenement;
    if (!redessins("ongletGraphique", "apercuGraphique", "xDessin", graphique)
        || !redessins("ongletEvenement", "apercuEvenement", "xBoite", evenement)) {
        std::fprintf(stderr, "aperçu introuvable\n");
        return 1;
    }
    std::printf("redessin_graphique_us=%.1f\n", double(mediane(graphique)) / 1e3);
    std::printf("redessin_evenement_us=%.1f\n", double(mediane(evenement)) / 1e3);
    graphique.insert(graphique.end(), evenement.begin(), evenement.end());
    std::printf("redessin_us=%.1f\n", double(mediane(graphique)) / 1e3);

    // A drag held down, the mouse going back and forth between two far pixels: each move sets
    // the form's fields, and the picture is painted again.
    const auto traces = [&fenetre, cycles](const char *onglet, const char *nomApercu, int ecran,
                            std::vector<qint64> &durees) {
        auto *sousFenetre = fenetre.findChild<QMdiSubWindow *>(QLatin1String(onglet));
        fenetre.findChild<QMdiArea *>()->setActiveSubWindow(sousFenetre);
        auto *apercu
            = dynamic_cast<Apercu *>(fenetre.findChild<QWidget *>(QLatin1String(nomApercu)));
        if (!apercu || !QTest::qWaitForWindowExposed(apercu))
            return false;
        const QRect zone = ecran == 0 ? apercu->zoneHaut() : apercu->zoneBas();
        const int e = apercu->echelle();
        const QPoint depart = zone.topLeft() + QPoint(2, 2) * e;
        const QPoint loin[]
            = { zone.topLeft() + QPoint(250, 190) * e, zone.topLeft() + QPoint(240, 170) * e };
        QTest::mousePress(apercu, Qt::LeftButton, Qt::NoModifier, depart);
        QElapsedTimer horloge;
        for (int i = 0; i < cycles; ++i) {
            horloge.start();
            QTest::mouseMove(apercu, loin[i % 2]);
            apercu->repaint();
            durees.push_back(horloge.nsecsElapsed());
        }
        QTest::mouseRelease(apercu, Qt::LeftButton, Qt::NoModifier, loin[0]);
        return true;
    };
    std::vector<qint64> traceGraphique;
    std::vector<qint64> traceEvenement;
    fenetre.findChild<QSpinBox *>(QStringLiteral("xDessin"))->setValue(0);
    if (!traces("ongletGraphique", "apercuGraphique", 0, traceGraphique)
        || !traces("ongletEvenement", "apercuEvenement", 1, traceEvenement)) {
        std::fprintf(stderr, "aperçu introuvable\n");
        return 1;
    }
    if (fenetre.findChild<QSpinBox *>(QStringLiteral("largeurBoite"))->value() != 250) {
        std::fprintf(stderr, "le tracé n'a pas réglé la boîte\n");
        return 1;
    }
    std::printf("trace_graphique_us=%.1f\n", double(mediane(traceGraphique)) / 1e3);
    std::printf("trace_evenement_us=%.1f\n", double(mediane(traceEvenement)) / 1e3);
    traceGraphique.insert(traceGraphique.end(), traceEvenement.begin(), traceEvenement.end());
    std::printf("trace_us=%.1f\n", double(mediane(traceGraphique)) / 1e3);

    // The script: 200 entries added through the real button, turn by turn from the shape form
    // (the filled rectangle over the whole screen), the canvas form and the image form; then
    // the same field change as above, drawn over what they draw.
    fenetre.findChild<QMdiArea *>()->setActiveSubWindow(
        fenetre.findChild<QMdiSubWindow *>(QStringLiteral("ongletGraphique")));
    QPushButton *ajouter = bouton("boutonAjouterScriptGraphique");
    const char *const abscisses[] = { "xDessin", "xCaneva", "xImage" };
    std::vector<qint64> ajouts;
    QElapsedTimer horloge;
    for (int i = 0; i < 200; ++i) {
        // Changing the form's x makes it the form shown.
        fenetre.findChild<QSpinBox *>(QLatin1String(abscisses[i % 3]))->setValue(i % 100);
        horloge.start();
        ajouter->click();
        ajouts.push_back(horloge.nsecsElapsed());
    }
    std::printf("ajout_script_us=%.1f\n", double(mediane(ajouts)) / 1e3);
    std::printf("ajout_script_200_us=%.1f\n",
        double(mediane(std::vector<qint64>(ajouts.end() - 50, ajouts.end()))) / 1e3);
    std::vector<qint64> sur200;
    fenetre.findChild<QSpinBox *>(QStringLiteral("xDessin"))->setValue(0);
    if (!redessins("ongletGraphique", "apercuGraphique", "xDessin", sur200))
        return 1;
    std::printf("redessin_script_200_us=%.1f\n", double(mediane(sur200)) / 1e3);
    if (visionneuses.erreurs != 0) {
        std::fprintf(stderr, "%d boites d'erreur au lieu de visionneuses\n", visionneuses.erreurs);
        return 1;
    }
    return 0;
}
