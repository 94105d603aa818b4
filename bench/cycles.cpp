// Generates and closes each of the four snippets many times through the real buttons, and
// prints the resident memory around the run and the time from a click to the viewer shown.
#include "app/fengenerer.h"
#include "app/principale.h"
#include "common/dialogues.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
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
    if (visionneuses.erreurs != 0) {
        std::fprintf(stderr, "%d boites d'erreur au lieu de visionneuses\n", visionneuses.erreurs);
        return 1;
    }
    return 0;
}
