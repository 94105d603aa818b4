#include "app/principale.h"
#include "common/apercus.h"
#include "common/dialogues.h"
#include "common/testmain.h"
#include "widgets/apercu.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>

#include <cmath>

// The pictures of a maximised window on the screen its platform gives (see the test's
// environment): whole inside their column, at the largest scale that fits.
class TestPlace : public QObject {
    Q_OBJECT

private slots:
    void ecransEntiers_data();
    void ecransEntiers();
    void evenementEnVue_data();
    void evenementEnVue();
};

namespace {

struct Onglet {
    const char *colonne;
    const char *apercu;
};
const Onglet graphique { "colonneGraphique", "apercuGraphique" };
const Onglet evenement { "colonneEvenement", "apercuEvenement" };

// Where the screen lies outside the part of its column that shows, or an empty string.
QString horsDeVue(const Principale &fenetre, const Onglet &onglet, const QRect &ecran)
{
    const QWidget *colonne = champ(fenetre, onglet.colonne);
    const Apercu *apercu = apercuDe(fenetre, onglet.apercu);
    const QRect dansColonne(apercu->mapTo(colonne, ecran.topLeft()), ecran.size());
    const QRect visible = colonne->visibleRegion().boundingRect();
    if (colonne->visibleRegion().intersected(dansColonne) == QRegion(dansColonne))
        return {};
    return QStringLiteral("screen at %1, %2, %3 x %4; column shows %5, %6, %7 x %8")
        .arg(dansColonne.x())
        .arg(dansColonne.y())
        .arg(dansColonne.width())
        .arg(dansColonne.height())
        .arg(visible.x())
        .arg(visible.y())
        .arg(visible.width())
        .arg(visible.height());
}

int logiques(int pixels, qreal ratio)
{
    return int(std::ceil(pixels / ratio - 1e-9));
}

// The scale the environment expects for this tab, or 0 for none given.
int echelleAttendue(const Onglet &onglet)
{
    const QList<QByteArray> echelles = qgetenv("VORLUNE_ECHELLES").split(',');
    const int rang = &onglet == &graphique ? 0 : 1;
    return echelles.size() == 2 ? echelles[rang].toInt() : 0;
}

} // namespace

void TestPlace::ecransEntiers_data()
{
    QTest::addColumn<bool>("graphiqueOuEvenement");
    QTest::newRow("Genrateur graphique") << true;
    QTest::newRow("Evenement") << false;
}

void TestPlace::ecransEntiers()
{
    QFETCH(bool, graphiqueOuEvenement);
    const Onglet &onglet = graphiqueOuEvenement ? graphique : evenement;

    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QTRY_VERIFY(fenetre.isMaximized());
    VERIFIER_SANS_ECART(montrerOngletDe(champ(fenetre, onglet.colonne)));
    const QSize ecranPlateforme = fenetre.screen()->geometry().size();
    const qreal ratio = fenetre.devicePixelRatioF();
    Apercu *apercu = apercuDe(fenetre, onglet.apercu);
    auto *zone = fenetre.findChild<QMdiArea *>();
    const int e = apercu->echelle();
    qInfo("screen %d x %d at %g: scale %d, tab %d x %d", ecranPlateforme.width(),
        ecranPlateforme.height(), ratio, e, zone->viewport()->width(), zone->viewport()->height());

    const QList<QRect> ecrans = graphiqueOuEvenement
        ? QList<QRect> { apercu->zoneHaut(), apercu->zoneBas() }
        : QList<QRect> { apercu->zoneBas() };
    for (const QRect &ecran : ecrans) {
        QCOMPARE(ecran.size(), QSize(logiques(256 * e, ratio), logiques(192 * e, ratio)));
        QCOMPARE(horsDeVue(fenetre, onglet, ecran), QString());
    }

    // One scale up would run past the width the page leaves or the height of the tab.
    const QWidget *colonne = champ(fenetre, onglet.colonne);
    const int plusHaut
        = int(ecrans.size()) * (logiques(192 * (e + 1), ratio) - logiques(192 * e, ratio));
    int bas = 0;
    for (const QWidget *w : colonne->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        bas = std::max(bas, w->geometry().bottom() + 1);
    const int basDansLaVue = colonne->mapTo(zone->viewport(), QPoint(0, bas)).y();
    QVERIFY2(logiques(256 * (e + 1), ratio) > apercu->width()
            || basDansLaVue + plusHaut > zone->viewport()->height(),
        qPrintable(QStringLiteral("scale %1 would fit in %2 x %3")
                       .arg(e + 1)
                       .arg(apercu->width())
                       .arg(zone->viewport()->height() - basDansLaVue)));
    if (const int attendue = echelleAttendue(onglet))
        QCOMPARE(e, attendue);

    // Crisp: the picture's grab, in the screen's own pixels, has e × e of them for each
    // console pixel.
    const QImage vue = apercu->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect ecran = ecrans.back();
    const QPoint coin(int(std::lround(ecran.x() * ratio)), int(std::lround(ecran.y() * ratio)));
    apercu->redessiner([](Ecrans &images) {
        for (int y = 0; y < 192; ++y) {
            for (int x = 0; x < 256; ++x)
                images.bas.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 255));
        }
    });
    const QImage damier = apercu->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < 192; y += 13) {
        for (int x = 0; x < 256; x += 11) {
            for (const QPoint d : { QPoint(0, 0), QPoint(e - 1, e - 1) }) {
                const QPoint p = coin + QPoint(x * e, y * e) + d;
                const QRgb attendu = (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 255);
                if (damier.pixel(p) != attendu)
                    QFAIL(qPrintable(QStringLiteral("console pixel (%1, %2) shows %3 at (%4, %5)")
                                         .arg(x)
                                         .arg(y)
                                         .arg(damier.pixel(p), 8, 16)
                                         .arg(p.x())
                                         .arg(p.y())));
            }
        }
    }
    QCOMPARE(vue.size(), damier.size());
}

void TestPlace::evenementEnVue_data()
{
    QTest::addColumn<QString>("nom");
    for (const char *nom : { "xBoite", "yBoite", "largeurBoite", "hauteurBoite", "nonBoite",
             "boutonAjoutBoite", "boutonGenererEvenement" })
        QTest::newRow(nom) << QString::fromLatin1(nom);
}

void TestPlace::evenementEnVue()
{
    QFETCH(QString, nom);

    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QTRY_VERIFY(fenetre.isMaximized());
    VERIFIER_SANS_ECART(montrerOngletDe(champ(fenetre, evenement.colonne)));
    QWidget *cible = champ(fenetre, nom);
    VERIFIER_SANS_ECART(focaliser(fenetre, cible));
    // The field is brought into view, and the picture and the condition with it.
    QTRY_COMPARE(cible->visibleRegion(), QRegion(cible->rect()));
    const Apercu *apercu = apercuDe(fenetre, evenement.apercu);
    QTRY_COMPARE(horsDeVue(fenetre, evenement, apercu->zoneBas()), QString());
    auto *condition = texteDe(fenetre, "texteCondition");
    QCOMPARE(condition->visibleRegion(), QRegion(condition->rect()));
    auto *zone = fenetre.findChild<QMdiArea *>();
    qInfo("scrolled by %d", zone->verticalScrollBar()->value());
}

VORLUNE_TEST_MAIN(TestPlace)
#include "tst_place.moc"
