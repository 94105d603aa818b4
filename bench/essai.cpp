// The try of a script of 1,000 entries: the time from a click on « Image suivante » to the
// frame computed and both pictures painted again, and the frames per second a try holds on
// each tab, on the screen the program is started on (bench/run.sh gives it a 2560 × 1440 one).
#include "app/principale.h"
#include "common/dialogues.h"
#include "lua/termes.h"
#include "script/entree.h"
#include "script/textescript.h"
#include "widgets/apercu.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// 200 blocks on the buttons and the stylus, each with four shapes in its body.
Script mille()
{
    Script s;
    const QString conditions[] = { termeTouche(0, 0).texte, termeTouche(1, 2).texte,
        texteTerme(termeStylet(0), false) + jonction(QStringLiteral("and"))
            + texteTerme(termeBoite(20, 20, 200, 150), false),
        texteTerme(termeTouche(8, 0), true) };
    for (int b = 0; b < 200; ++b) {
        Entree bloc = entreeBloc(QStringLiteral("if"), conditions[b % 4]);
        for (int i = 0; i < 4; ++i) {
            const int n = b * 4 + i;
            bloc.corps.push_back(entreeForme(TypeForme(n % 3), n % 2,
                { n % 200, (n * 7) % 150, 5 + n % 50, 5 + n % 40 },
                { double(n % 32), double((n * 3) % 32), double((n * 5) % 32) }));
        }
        s.entrees.push_back(std::move(bloc));
    }
    return s;
}

qint64 mediane(std::vector<qint64> valeurs)
{
    std::sort(valeurs.begin(), valeurs.end());
    return valeurs.empty() ? -1 : valeurs[valeurs.size() / 2];
}

int numero(const Principale &f, const char *onglet)
{
    const auto *l = f.findChild<QLabel *>(QStringLiteral("numeroImage") + QLatin1String(onglet));
    const QString t = l->text();
    return t.mid(6).section(QLatin1Char(' '), 0, 0).toInt();
}

} // namespace

int main(int argc, char *argv[])
{
    const int images = argc > 1 ? QByteArray(argv[1]).toInt() : 1000;
    QApplication application(argc, argv);
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("mille.lua"));
    {
        QFile fichier(chemin);
        if (!fichier.open(QIODevice::WriteOnly) || fichier.write(texteScript(mille()).toUtf8()) < 0)
            return 2;
    }
    Principale f;
    f.show();
    if (!QTest::qWaitForWindowExposed(&f))
        return 2;
    if (cliquerEtChoisirFichier(
            f.findChild<QPushButton *>(QStringLiteral("boutonOuvrirScriptGraphique")), chemin)
            .vue)
        return 2;
    auto *zone = f.findChild<QMdiArea *>(QStringLiteral("zoneOnglets"));
    const auto bouton = [&f](const char *nom, const char *onglet) {
        return f.findChild<QPushButton *>(QLatin1String(nom) + QLatin1String(onglet));
    };
    std::printf("ecran=%dx%d\n", f.screen()->geometry().width(), f.screen()->geometry().height());

    for (const char *onglet : { "Graphique", "Evenement" }) {
        zone->setActiveSubWindow(
            f.findChild<QMdiSubWindow *>(QStringLiteral("onglet") + QLatin1String(onglet)));
        QTest::qWait(200);
        if (!bouton("boutonEssayer", onglet))
            return 3;
        auto *apercu = f.findChild<Apercu *>(QLatin1String(
            QByteArray(onglet) == "Graphique" ? "apercuGraphique" : "apercuEvenement"));
        auto *a
            = f.findChild<QToolButton *>(QStringLiteral("toucheEssaiA") + QLatin1String(onglet));
        std::printf("echelle%s=%d\n", onglet, apercu->echelle());
        if (qEnvironmentVariableIsSet("VORLUNE_SANS_BARRE")) {
            f.findChild<QWidget *>(QStringLiteral("barreEssai") + QLatin1String(onglet))->hide();
            QTest::qWait(300);
            std::printf("echelleSansBarre%s=%d\n", onglet, apercu->echelle());
            f.findChild<QWidget *>(QStringLiteral("barreEssai") + QLatin1String(onglet))->show();
            QTest::qWait(300);
        }

        // One frame at a time: computed, drawn into both pictures and painted.
        bouton("boutonEssayer", onglet)->click();
        bouton("boutonPause", onglet)->click();
        std::vector<qint64> durees;
        std::vector<qint64> calculs;
        QElapsedTimer horloge;
        for (int i = 0; i < images; ++i) {
            // The blocks' bodies change every other frame, as under a player's fingers.
            if (i % 2 == 0)
                a->click();
            horloge.start();
            bouton("boutonImageSuivante", onglet)->click();
            calculs.push_back(horloge.nsecsElapsed());
            // What changed painted, as the event loop would.
            QCoreApplication::processEvents();
            durees.push_back(horloge.nsecsElapsed());
        }
        std::printf("image%s_us=%.1f\n", onglet, double(mediane(durees)) / 1000.0);
        std::printf("calcul%s_us=%.1f\n", onglet, double(mediane(calculs)) / 1000.0);
        bouton("boutonArreter", onglet)->click();

        // Played at its own pace for five seconds, the frames painted as they come.
        bouton("boutonEssayer", onglet)->click();
        horloge.start();
        const int debut = numero(f, onglet);
        int pressions = 0;
        while (horloge.elapsed() < 5000) {
            QTest::qWait(50);
            if (++pressions % 3 == 0)
                a->click();
        }
        const int joue = numero(f, onglet) - debut;
        std::printf("ips%s=%.1f\n", onglet, joue * 1000.0 / double(horloge.elapsed()));
        bouton("boutonArreter", onglet)->click();
    }
    return 0;
}
