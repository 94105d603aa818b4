#include "app/principale.h"
#include "common/dialogues.h"
#include "common/testmain.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include <algorithm>
#include <iterator>

namespace {

QMdiArea *zone(const Principale &fenetre)
{
    return fenetre.findChild<QMdiArea *>(QStringLiteral("zoneOnglets"));
}

QMdiSubWindow *onglet(const Principale &fenetre, int index)
{
    return zone(fenetre)->subWindowList(QMdiArea::CreationOrder).at(index);
}

// Shows the window at `taille` with tab `index` brought forward by a click on it.
bool montrerOnglet(Principale &fenetre, QSize taille, int index)
{
    fenetre.setWindowState(Qt::WindowNoState);
    fenetre.resize(taille);
    fenetre.show();
    if (!QTest::qWaitForWindowExposed(&fenetre))
        return false;
    QTabBar *barre = zone(fenetre)->findChild<QTabBar *>();
    QTest::mouseClick(barre, Qt::LeftButton, {}, barre->tabRect(index).center());
    return QTest::qWaitFor([&]() {
        return zone(fenetre)->activeSubWindow() == onglet(fenetre, index)
            && fenetre.size() == taille;
    });
}

QRect rectDansLaVue(const Principale &fenetre, const QWidget *w)
{
    QWidget *vue = zone(fenetre)->viewport();
    return QRect(w->mapTo(vue, QPoint(0, 0)), w->size());
}

bool dansLaVue(const Principale &fenetre, const QWidget *w)
{
    return zone(fenetre)->viewport()->rect().contains(rectDansLaVue(fenetre, w));
}

// A turn of the wheel over the middle of `champ`, delivered as one from the window system:
// to the widget under the pointer, which gets the focus if it takes it by wheel, then up to
// its parents until one takes the turn. (sendEvent() would make it a synthetic event, which
// Qt neither propagates nor lets give the focus.)
QString tournerLaMolette(QWidget *champ, int crans)
{
    QWidget *fenetre = champ->window();
    const QPoint dansFenetre = champ->mapTo(fenetre, champ->rect().center());
    QWidget *sous = fenetre->childAt(dansFenetre);
    if (sous != champ && !champ->isAncestorOf(sous))
        return champ->objectName() + QStringLiteral(" is not under the pointer");
    const QPoint point = sous->mapFrom(fenetre, dansFenetre);
    QWheelEvent roue(point, sous->mapToGlobal(point), QPoint(), QPoint(0, 120 * crans),
        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&roue);
    qApp->notify(sous, &roue);
    return {};
}

const char *const ordreEvenement[] = { "typeBloc", "toucheChoisie", "etatTouche", "nonTouche",
    "boutonAjoutTouche", "etatStylet", "nonStylet", "boutonAjoutStylet", "operateurPosStylet",
    "xPosStylet", "yPosStylet", "nonPosStylet", "boutonAjoutPosStylet", "xBoite", "yBoite",
    "largeurBoite", "hauteurBoite", "nonBoite", "boutonAjoutBoite", "boutonGenererEvenement" };

} // namespace

class TestNavigation : public QObject {
    Q_OBJECT

private slots:
    void pageEvenementSansDefilement();
    void premierChampDeLOnglet();
    void ordreTabulation_data();
    void ordreTabulation();
    void focusDansLaVue_data();
    void focusDansLaVue();
    void clicDansLaVue();
    void molette_data();
    void molette();
};

// The client area of a maximised window on a 1366 × 768 screen with a task bar.
void TestNavigation::pageEvenementSansDefilement()
{
    Principale fenetre;
    QVERIFY(montrerOnglet(fenetre, QSize(1366, 700), 1));
    QMdiArea *zoneOnglets = zone(fenetre);
    auto *generer = champ<QPushButton>(fenetre, "boutonGenererEvenement");
    QTRY_VERIFY(dansLaVue(fenetre, generer));
    QVERIFY(!zoneOnglets->verticalScrollBar()->isVisible());
    QVERIFY(!zoneOnglets->horizontalScrollBar()->isVisible());
    QCOMPARE(generer->visibleRegion(), QRegion(generer->rect()));
    for (const char *nom : ordreEvenement)
        QVERIFY2(dansLaVue(fenetre, champ(fenetre, nom)), nom);
}

// Bringing the tab forward puts the focus on its first field, the block keyword.
void TestNavigation::premierChampDeLOnglet()
{
    Principale fenetre;
    QVERIFY(montrerOnglet(fenetre, QSize(1366, 700), 1));
    QTRY_COMPARE(QApplication::focusWidget(), champ(fenetre, "typeBloc"));
}

void TestNavigation::ordreTabulation_data()
{
    QTest::addColumn<QString>("depuis");
    QTest::addColumn<QString>("vers");

    for (size_t i = 0; i + 1 < std::size(ordreEvenement); ++i) {
        const QByteArray ligne = QByteArray(ordreEvenement[i]) + " then " + ordreEvenement[i + 1];
        QTest::newRow(ligne.constData())
            << QString::fromLatin1(ordreEvenement[i]) << QString::fromLatin1(ordreEvenement[i + 1]);
    }
}

// Tab goes from `depuis` to `vers`, Shift+Tab back.
void TestNavigation::ordreTabulation()
{
    QFETCH(QString, depuis);
    QFETCH(QString, vers);

    Principale fenetre;
    QVERIFY(montrerOnglet(fenetre, QSize(1366, 700), 1));
    QWidget *premier = champ(fenetre, depuis);
    QWidget *second = champ(fenetre, vers);
    premier->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), premier);
    QTest::keyClick(premier, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), second);
    QTest::keyClick(second, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), premier);
}

void TestNavigation::focusDansLaVue_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("premier");
    QTest::addColumn<QString>("dernier");

    QTest::newRow("graphics page") << 0 << "ecranDessin"
                                   << "boutonGenererImage";
    QTest::newRow("event page") << 1 << "typeBloc"
                                << "boutonGenererEvenement";
}

// In a window lower than the page, Tab down the whole page and Shift+Tab back up: every
// field that takes the focus is scrolled into view.
void TestNavigation::focusDansLaVue()
{
    QFETCH(int, index);
    QFETCH(QString, premier);
    QFETCH(QString, dernier);

    Principale fenetre;
    QVERIFY(montrerOnglet(fenetre, QSize(1000, 400), index));
    QMdiSubWindow *sousFenetre = onglet(fenetre, index);
    QScrollBar *barre = zone(fenetre)->verticalScrollBar();
    QTRY_VERIFY(barre->isVisible());
    QWidget *debut = champ(fenetre, premier);
    QWidget *fin = champ(fenetre, dernier);
    QVERIFY(dansLaVue(fenetre, debut));
    QVERIFY2(!dansLaVue(fenetre, fin), "the page fits the window: nothing to scroll");

    debut->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), debut);
    for (const Qt::Key touche : { Qt::Key_Tab, Qt::Key_Backtab }) {
        QWidget *vise = touche == Qt::Key_Tab ? fin : debut;
        for (int pas = 0; pas < 40 && QApplication::focusWidget() != vise; ++pas) {
            QTest::keyClick(QApplication::focusWidget(), touche);
            QWidget *focus = QApplication::focusWidget();
            QVERIFY(focus);
            QVERIFY2(sousFenetre->isAncestorOf(focus),
                qPrintable(focus->objectName() + " is not on the page shown"));
            QTRY_VERIFY2(
                dansLaVue(fenetre, focus), qPrintable(focus->objectName() + " is out of view"));
        }
        QCOMPARE(QApplication::focusWidget(), vise);
    }
}

// A click on a field that the bottom of the view cuts brings the whole field in.
void TestNavigation::clicDansLaVue()
{
    Principale fenetre;
    QVERIFY(montrerOnglet(fenetre, QSize(1000, 400), 1));
    QWidget *vue = zone(fenetre)->viewport();
    QScrollBar *barre = zone(fenetre)->verticalScrollBar();
    QTRY_VERIFY(barre->isVisible());
    auto *coupe = champ<QSpinBox>(fenetre, "yBoite");
    barre->setValue(barre->value() + rectDansLaVue(fenetre, coupe).center().y() - vue->height());
    QRect rect = rectDansLaVue(fenetre, coupe);
    QVERIFY(rect.intersects(vue->rect()) && !vue->rect().contains(rect));
    QVERIFY(!coupe->hasFocus());

    const QRect visible = rect.intersected(vue->rect());
    QTest::mouseClick(coupe, Qt::LeftButton, {},
        QPoint(visible.left() + 8, visible.center().y()) - rect.topLeft());
    QTRY_VERIFY(coupe->hasFocus());
    QTRY_VERIFY(dansLaVue(fenetre, coupe));
    QCOMPARE(coupe->value(), 0);
}

void TestNavigation::molette_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("voisin");
    QTest::addColumn<int>("apres");

    // A turn up adds one to a spin box, and picks the item above in a combo box.
    QTest::newRow("spin box") << "xPosStylet"
                              << "operateurPosStylet" << 51;
    QTest::newRow("combo box") << "operateurPosStylet"
                               << "boutonAjoutStylet" << 0;
    QTest::newRow("block keyword") << "typeBloc"
                                   << "toucheChoisie" << 0;
}

// The wheel over a field without the focus scrolls the page and leaves the field alone;
// once the field has the focus, the wheel is the field's.
void TestNavigation::molette()
{
    QFETCH(QString, nom);
    QFETCH(QString, voisin);
    QFETCH(int, apres);

    Principale fenetre;
    QVERIFY(montrerOnglet(fenetre, QSize(1000, 400), 1));
    QScrollBar *barre = zone(fenetre)->verticalScrollBar();
    QTRY_VERIFY(barre->isVisible());
    auto *cible = champ(fenetre, nom);
    const auto valeur = [cible]() {
        if (auto *nombre = qobject_cast<QSpinBox *>(cible))
            return nombre->value();
        return qobject_cast<QComboBox *>(cible)->currentIndex();
    };
    if (auto *nombre = qobject_cast<QSpinBox *>(cible))
        nombre->setValue(50);
    else
        qobject_cast<QComboBox *>(cible)->setCurrentIndex(1);
    const int avant = valeur();
    QWidget *generer = champ(fenetre, "boutonGenererEvenement");
    generer->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(dansLaVue(fenetre, generer));
    barre->setValue(barre->minimum());
    QVERIFY(dansLaVue(fenetre, cible));

    // Down the page: the field moves up with it, and the focus stays where it was.
    const QRect ouEtait = rectDansLaVue(fenetre, cible);
    VERIFIER_SANS_ECART(tournerLaMolette(cible, -1));
    QVERIFY(barre->value() > barre->minimum());
    QCOMPARE(rectDansLaVue(fenetre, cible), ouEtait.translated(0, -barre->value()));
    QCOMPARE(valeur(), avant);
    QCOMPARE(QApplication::focusWidget(), generer);

    // Once Tab (Shift+Tab from the field after it) gave it the focus, the field takes the
    // wheel and the page stays.
    const auto rang = [](const QString &n) {
        return std::find_if(std::begin(ordreEvenement), std::end(ordreEvenement),
            [&n](const char *o) { return n == QLatin1String(o); });
    };
    QWidget *depart = champ(fenetre, voisin);
    depart->setFocus(Qt::TabFocusReason);
    QTest::keyClick(depart, rang(voisin) < rang(nom) ? Qt::Key_Tab : Qt::Key_Backtab);
    QVERIFY(cible->hasFocus());
    QTRY_VERIFY(dansLaVue(fenetre, cible));
    const int position = barre->value();
    VERIFIER_SANS_ECART(tournerLaMolette(cible, 1));
    QCOMPARE(valeur(), apres);
    QCOMPARE(barre->value(), position);
}

VORLUNE_TEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
