/*
 * Checks that the code viewer shrinks to fit a low screen and can still be closed with its button.
 * The handler given to repondre measures the viewer while it is open and clicks its button; the
 * slot compares the measurements once the click that opened it has returned.
 */
#include "app/fengenerer.h"
#include "app/principale.h"
#include "common/dialogues.h"
#include "common/testmain.h"

#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

// Run on a screen whose free area is lower than the viewer (see the test's platform).
class TestVisionneuseEcran : public QObject {
    Q_OBJECT

private slots:
    void visionneuseDansLEcran();
};

void TestVisionneuseEcran::visionneuseDansLEcran()
{
    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    const QRect place = fenetre.screen()->availableGeometry();
    // On a taller screen the viewer would not have to shrink, and the checks below would prove
    // nothing.
    QVERIFY2(place.height() < 550, "the screen has room for the whole viewer");

    // Filled in by the handler and checked afterwards, since QVERIFY returns from the function it
    // stands in and would leave only the lambda.
    struct Vue {
        bool vue = false;
        QString titre;
        QSize taille;
        QRect cadre;
        QRect fermer;
        bool fermerEntier = false;
        int resultat = -1;
    } vue;
    auto reponse = repondre<FenGenerer>([&vue](FenGenerer *dialogue) {
        if (vue.vue)
            return false;
        vue.vue = true;
        // Connected before the click below, which closes the dialog and emits the signal.
        QObject::connect(
            dialogue, &QDialog::finished, [&vue](int resultat) { vue.resultat = resultat; });
        vue.titre = dialogue->windowTitle();
        vue.taille = dialogue->size();
        vue.cadre = dialogue->frameGeometry();
        auto *fermer = dialogue->findChild<QPushButton *>();
        // In global coordinates, to be comparable with the free area of the screen.
        vue.fermer = QRect(fermer->mapToGlobal(QPoint(0, 0)), fermer->size());
        // Equal only when no part of the button is clipped by its parents.
        vue.fermerEntier = fermer->visibleRegion() == QRegion(fermer->rect());
        QTest::mouseClick(fermer, Qt::LeftButton);
        return true;
    });
    cliquer(fenetre.findChild<QPushButton *>(QStringLiteral("boutonGenererDessin")));

    QVERIFY(vue.vue);
    QCOMPARE(vue.titre, QStringLiteral("Code Lua"));
    // Only as much smaller as the screen needs: as wide as ever, lower, and still usable.
    QCOMPARE(vue.taille.width(), 450);
    QVERIFY2(vue.taille.height() < 550, qPrintable(QString::number(vue.taille.height())));
    // At most 100 pixels may be lost: with a free height of 480, the viewer must be at least 380
    // high.
    QVERIFY2(vue.taille.height() >= place.height() - 100,
        qPrintable(QString::number(vue.taille.height())));
    QVERIFY2(place.contains(vue.cadre), "the viewer goes past the edge of the screen");
    QVERIFY(place.contains(vue.fermer));
    QVERIFY(vue.fermerEntier);
    QCOMPARE(vue.resultat, int(QDialog::Accepted));
}

VORLUNE_TEST_MAIN(TestVisionneuseEcran)
#include "tst_visionneuseecran.moc"
