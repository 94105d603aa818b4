#include "app/principale.h"
#include "common/apercus.h"
#include "common/dialogues.h"
#include "common/panneaux.h"
#include "common/testmain.h"
#include "widgets/apercu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QSplitter>
#include <QTemporaryDir>

#include <cmath>
#include <utility>

// The pictures of a maximised window on the screen its platform gives (see the test's
// environment): whole inside their column, at the largest scale that fits.
class TestPlace : public QObject {
    Q_OBJECT

private slots:
    void ecransEntiers_data();
    void ecransEntiers();
    void evenementEnVue_data();
    void evenementEnVue();
    void etats_data();
    void etats();
    void ligneLaPlusLongue();
    void separationGardee();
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

// Where the window has the room beside the forms and the screens, the script's view shows a
// line of the forms whole: from 1280 on an everyday one on both tabs, where the graphics tab's
// forms fold their long rows to leave it; from 1366 on, on the graphics tab, the longest its
// shape form writes at the top level, with values of three figures.
constexpr int largeurLignesCourantes = 1280;
constexpr int colonnesCourantes = 69;
constexpr int largeurLigneLaPlusLongue = 1366;
QString ligneLaPlusLongueGraphique()
{
    return QStringLiteral(
        "screen.drawFillRect(SCREEN_DOWN, 256, 192, 256, 192, Color.new(31, 31, 31))");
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
    const bool entier = std::abs(ratio - std::round(ratio)) < 1e-9;
    for (const QRect &ecran : ecrans) {
        // Every logical pixel the screen's own pixels touch: one more where a logical pixel
        // holds a fraction of them and the screen starts inside one.
        const QSize attendue(logiques(256 * e, ratio), logiques(192 * e, ratio));
        if (entier)
            QCOMPARE(ecran.size(), attendue);
        else {
            QVERIFY(ecran.width() - attendue.width() == 0 || ecran.width() - attendue.width() == 1);
            QVERIFY(
                ecran.height() - attendue.height() == 0 || ecran.height() - attendue.height() == 1);
        }
        QCOMPARE(horsDeVue(fenetre, onglet, ecran), QString());
    }
    for (int i = graphiqueOuEvenement ? 0 : 1; i < 2; ++i)
        QCOMPARE(apercu->ecranEnPixels(i).size(), QSize(256 * e, 192 * e));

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

namespace {

// Where the screens and every button beside them are in their tab.
struct Releve {
    QList<QRect> ecrans;
    QMap<QString, QRect> boutons;
};

Releve relever(const Principale &fenetre, const Onglet &onglet, const char *suffixe)
{
    Releve r;
    const Apercu *apercu = apercuDe(fenetre, onglet.apercu);
    const QWidget *tab = champ(fenetre, onglet.colonne)->parentWidget();
    for (int i = 0; i < 2; ++i) {
        if (!apercu->ecranEnPixels(i).isEmpty())
            r.ecrans << apercu->ecranEnPixels(i);
    }
    for (const QWidget *cote : { champ(fenetre, onglet.colonne),
             champ(fenetre, QStringLiteral("panneauScript") + QLatin1String(suffixe)) }) {
        for (const QAbstractButton *b : cote->findChildren<QAbstractButton *>()) {
            if (b->isVisible() && !b->objectName().isEmpty())
                r.boutons.insert(b->objectName(), QRect(b->mapTo(tab, QPoint()), b->size()));
        }
    }
    return r;
}

QString texteRect(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What moved from `avant` to `apres`, or an empty string.
QString ecart(const Releve &avant, const Releve &apres)
{
    if (avant.ecrans != apres.ecrans) {
        QString texte = QStringLiteral("the screens moved:");
        for (const QList<QRect> &l : { avant.ecrans, apres.ecrans }) {
            for (const QRect &r : l)
                texte += QLatin1Char(' ') + texteRect(r);
            texte += QStringLiteral(" ->");
        }
        return texte;
    }
    for (auto b = avant.boutons.begin(); b != avant.boutons.end(); ++b) {
        if (apres.boutons.contains(b.key()) && apres.boutons[b.key()] != b.value())
            return b.key() + QStringLiteral(" moved from ") + texteRect(b.value())
                + QStringLiteral(" to ") + texteRect(apres.boutons[b.key()]);
    }
    return {};
}

// A field or label of the forms in front given less width than it needs, squeezed by its
// tab's split: the first found.
QString formeEcrasee(const QWidget &fenetre)
{
    const auto *separation = qobject_cast<const QSplitter *>(
        fenetre.findChild<QMdiArea *>()->activeSubWindow()->widget());
    const QWidget *page = separation->widget(0);
    for (const QWidget *w : page->findChildren<QWidget *>()) {
        const int voulue = w->minimumWidth() > 0 ? w->minimumWidth() : w->minimumSizeHint().width();
        if (w->isVisible() && w->width() < voulue)
            return QStringLiteral("%1 (%2) is %3 wide for %4")
                .arg(w->objectName(), QLatin1String(w->metaObject()->className()))
                .arg(w->width())
                .arg(voulue);
    }
    return {};
}

// Two widgets shown side by side that overlap, or a widget cut by its parent (but where a
// scroll area shows part of what it holds): the first found.
QString chevauchement(const QWidget &fenetre)
{
    const QMdiSubWindow *devant = fenetre.findChild<QMdiArea *>()->activeSubWindow();
    const auto derriere = [devant](const QWidget *w) {
        for (; w; w = w->parentWidget()) {
            if (qobject_cast<const QMdiSubWindow *>(w))
                return w != devant;
        }
        return false;
    };
    QList<const QWidget *> vus;
    for (const QWidget *w : fenetre.findChildren<QWidget *>()) {
        if (w->isVisible() && !w->isWindow() && !w->size().isEmpty() && !derriere(w))
            vus << w;
    }
    const auto nom = [](const QWidget *w) {
        return w->objectName() + QStringLiteral(" (") + QLatin1String(w->metaObject()->className())
            + QStringLiteral(")");
    };
    for (const QWidget *w : vus) {
        const QWidget *parent = w->parentWidget();
        const auto *defilement
            = parent ? qobject_cast<const QAbstractScrollArea *>(parent->parentWidget()) : nullptr;
        if (parent && !(defilement && defilement->viewport() == parent)
            && !parent->rect().contains(w->geometry()))
            return nom(w) + QStringLiteral(" is cut by its parent ") + nom(parent);
    }
    for (qsizetype i = 0; i < vus.size(); ++i) {
        for (qsizetype j = i + 1; j < vus.size(); ++j) {
            const QWidget *a = vus[i];
            const QWidget *b = vus[j];
            if (a->parentWidget() != b->parentWidget())
                continue;
            if (a->geometry().intersects(b->geometry()))
                return nom(a) + QStringLiteral(" and ") + nom(b) + QStringLiteral(" overlap");
        }
    }
    return {};
}

// The screens' every pixel inside the part of the column that shows, or what is wrong.
QString ecransEnVue(const Principale &fenetre, const Onglet &onglet)
{
    const Apercu *apercu = apercuDe(fenetre, onglet.apercu);
    for (const QRect &z : { apercu->zoneHaut(), apercu->zoneBas() }) {
        if (!z.isEmpty() && !horsDeVue(fenetre, onglet, z).isEmpty())
            return horsDeVue(fenetre, onglet, z);
    }
    return {};
}

} // namespace

void TestPlace::etats_data()
{
    QTest::addColumn<bool>("graphiqueOuEvenement");
    QTest::newRow("Genrateur graphique") << true;
    QTest::newRow("Evenement") << false;
}

// Whatever the script and the lines under the pictures show, the screens stay whole, in view
// and in place, no button beside them moves and nothing covers anything else.
void TestPlace::etats()
{
    QFETCH(bool, graphiqueOuEvenement);
    const Onglet &onglet = graphiqueOuEvenement ? graphique : evenement;
    const char *suffixe = graphiqueOuEvenement ? "Graphique" : "Evenement";

    QTemporaryDir dossier;
    const QString photo = dossier.filePath(QStringLiteral("photo.png"));
    QVERIFY(QImage(300, 250, QImage::Format_RGB32).save(photo));

    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QTRY_VERIFY(fenetre.isMaximized());
    VERIFIER_SANS_ECART(montrerOngletDe(champ(fenetre, onglet.colonne)));
    const Releve depart = relever(fenetre, onglet, suffixe);
    // Where the forms, the screens at scale 1 and the script's buttons are wider together than
    // the window, the tab scrolls sideways and its parts may move as the script's panel grows:
    // only that they stay whole and apart is checked then.
    const auto *separation = champ(fenetre, onglet.colonne)->parentWidget();
    const bool enLargeur = separation->minimumSizeHint().width()
        <= fenetre.findChild<QMdiArea *>()->viewport()->width();
    if (!enLargeur)
        qWarning("the tab is wider than the window: %d for %d",
            separation->minimumSizeHint().width(),
            fenetre.findChild<QMdiArea *>()->viewport()->width());
    const auto ajouter = [&]() { cliquer(bouton(fenetre, "boutonAjouterScript", suffixe)); };
    const auto verifier = [&](const char *etat) -> QString {
        traiterEvenementsEnAttente();
        if (const QString m = montrerOngletDe(champ(fenetre, onglet.colonne)); !m.isEmpty())
            return m;
        for (const QString &faute : { ecransEnVue(fenetre, onglet),
                 enLargeur ? ecart(depart, relever(fenetre, onglet, suffixe)) : QString(),
                 chevauchement(fenetre), formeEcrasee(fenetre) }) {
            if (!faute.isEmpty())
                return QString::fromLatin1(etat) + QStringLiteral(": ") + faute;
        }
        return QString();
    };
    VERIFIER_SANS_ECART(verifier("at the start"));
    // The line under the picture names the last pixel.
    Apercu *apercu = apercuDe(fenetre, onglet.apercu);
    QTest::mouseMove(apercu, apercu->zoneBas().bottomRight() - QPoint(1, 1));
    QTRY_VERIFY(
        !texteDe(fenetre, graphiqueOuEvenement ? "coordonneesGraphique" : "coordonneesEvenement")
             ->text()
             .isEmpty());
    VERIFIER_SANS_ECART(verifier("the coordinates"));

    // The block takes a condition of one term at least.
    if (!graphiqueOuEvenement)
        QVERIFY(!cliquerEtRepondreOperateur(champ<QPushButton>(fenetre, "boutonAjoutTouche")).vu);
    ajouter();
    VERIFIER_SANS_ECART(verifier("one entry"));
    // The first of two chosen in the view: its form edits it.
    ajouter();
    cliquerLigne(vue(fenetre, suffixe), 0);
    QTRY_VERIFY(
        texteDe(fenetre, graphiqueOuEvenement ? "ligneEditionGraphique" : "ligneEditionEvenement")
            ->isVisible());
    VERIFIER_SANS_ECART(verifier("an entry edited"));
    QTest::keyClick(vue(fenetre, suffixe), Qt::Key_Escape);
    VERIFIER_SANS_ECART(verifier("the edit left"));
    if (graphiqueOuEvenement) {
        QVERIFY(texteDe(fenetre, "couleurNoire")->isVisible());
        VERIFIER_SANS_ECART(focaliser(fenetre, champ(fenetre, "nomObjetImage")));
        champ<QLineEdit>(fenetre, "nomObjetImage")->setText(QStringLiteral("photo"));
        QVERIFY(
            !cliquerEtChoisirFichier(champ<QPushButton>(fenetre, "boutonChoixImage"), photo).vue);
        champ<QSpinBox>(fenetre, "xImage")->setValue(100);
        QVERIFY(texteDe(fenetre, "depassementImage")->isVisible());
        QVERIFY(texteDe(fenetre, "fichierImage")->isVisible());
        VERIFIER_SANS_ECART(verifier("the picture's lines"));
        for (int i = 0; i < 10; ++i)
            ajouter();
        VERIFIER_SANS_ECART(focaliser(fenetre, champ(fenetre, "nomCaneva")));
        champ<QLineEdit>(fenetre, "nomCaneva")
            ->setText(QStringLiteral("fond_du_caneva_au_nom_bien_plus_long_que_la_vue"));
        champ<QLineEdit>(fenetre, "nomObjetCaneva")->setText(QStringLiteral("carre"));
        ajouter();
        VERIFIER_SANS_ECART(verifier("thirteen entries, a long one"));
    } else {
        // A condition of many terms, mixing and and or: several lines, and Lua's reading.
        for (int i = 0; i < 8; ++i) {
            QVERIFY(cliquerEtRepondreOperateur(champ<QPushButton>(fenetre, "boutonAjoutTouche"),
                ReponseOperateur::choisir(QLatin1String(i % 2 ? " or" : " and")))
                        .vu);
        }
        traiterEvenementsEnAttente();
        QVERIFY(texteDe(fenetre, "lectureLua")->isVisible());
        VERIFIER_SANS_ECART(verifier("a long condition"));
        for (int i = 0; i < 11; ++i)
            ajouter();
        VERIFIER_SANS_ECART(verifier("thirteen entries"));
    }
    QPlainTextEdit *v = vue(fenetre, suffixe);
    const QFontMetrics code(v->font());
    const int lignes = v->viewport()->height() / code.lineSpacing();
    const int colonnes = (v->viewport()->width() - 2 * int(v->document()->documentMargin()))
        / code.horizontalAdvance(QLatin1Char('x'));
    qInfo("%s at scale %d: the script's view shows %d lines of %d columns", suffixe,
        apercuDe(fenetre, onglet.apercu)->echelle(), lignes, colonnes);
    // On a laptop's screen ten lines, on a full HD one twenty.
    const QSize ecran = fenetre.screen()->geometry().size();
    if (ecran.height() >= 768)
        QVERIFY2(lignes >= (ecran.height() >= 1080 ? 20 : 10), qPrintable(QString::number(lignes)));
    // A line of the forms whole where the window has the room for it.
    if (ecran.width() >= largeurLignesCourantes)
        QVERIFY2(colonnes >= colonnesCourantes, qPrintable(QString::number(colonnes)));
    if (graphiqueOuEvenement && ecran.width() >= largeurLigneLaPlusLongue) {
        // In the font's own advances: a count of rounded ones errs either way, by the font.
        const qreal texte = QFontMetricsF(v->font()).horizontalAdvance(ligneLaPlusLongueGraphique())
            + 2 * v->document()->documentMargin();
        QVERIFY2(texte <= v->viewport()->width(),
            qPrintable(QStringLiteral("%1 for %2").arg(texte).arg(v->viewport()->width())));
    }
    // Beside the screens, not under them.
    const QWidget *colonne = champ(fenetre, onglet.colonne);
    QVERIFY(v->mapTo(colonne->parentWidget(), QPoint()).x() >= colonne->geometry().right());

    // The other tab and back.
    VERIFIER_SANS_ECART(montrerOngletDe(
        champ(fenetre, graphiqueOuEvenement ? evenement.colonne : graphique.colonne)));
    VERIFIER_SANS_ECART(verifier("back from the other tab"));

    // Down to no entry again.
    while (bouton(fenetre, "boutonRetirerScript", suffixe)->isEnabled())
        cliquer(bouton(fenetre, "boutonRetirerScript", suffixe));
    VERIFIER_SANS_ECART(verifier("the last entry taken out"));
    if (!graphiqueOuEvenement) {
        cliquer(champ<QPushButton>(fenetre, "boutonEffacerCondition"));
        VERIFIER_SANS_ECART(verifier("the condition cleared"));
    }
}

// The longest line the shape form writes at the top level, with values of three figures, shows
// whole in the graphics tab's view where the window has the room, even once the script is long
// enough for the view's own scroll bar to take its part of the width.
void TestPlace::ligneLaPlusLongue()
{
    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QTRY_VERIFY(fenetre.isMaximized());
    if (fenetre.screen()->geometry().width() < largeurLigneLaPlusLongue)
        QSKIP("no room for that line beside the screens at this size");
    VERIFIER_SANS_ECART(montrerOngletDe(champ(fenetre, graphique.colonne)));
    champ<QComboBox>(fenetre, "typeDessin")->setCurrentIndex(2);
    champ<QComboBox>(fenetre, "ecranDessin")->setCurrentIndex(1);
    for (const auto &[nom, valeur] : { std::pair { "xDessin", 256 }, std::pair { "yDessin", 192 },
             std::pair { "largeurDessin", 0 }, std::pair { "hauteurDessin", 0 } })
        champ<QSpinBox>(fenetre, nom)->setValue(valeur);
    QVERIFY(cliquerEtChoisirCouleur(
        champ<QPushButton>(fenetre, "boutonCouleurDessin"), QColor(Qt::white))
                .isValid());
    cliquer(bouton(fenetre, "boutonAjouterScript"));
    QPlainTextEdit *v = vue(fenetre);
    QVERIFY(v->toPlainText().split(QLatin1Char('\n')).contains(ligneLaPlusLongueGraphique()));
    for (int i = 0; i < 100 && !v->verticalScrollBar()->isVisible(); ++i)
        cliquer(bouton(fenetre, "boutonAjouterScript"));
    traiterEvenementsEnAttente();
    QVERIFY(v->verticalScrollBar()->isVisible());
    QCOMPARE(v->horizontalScrollBar()->maximum(), 0);
    VERIFIER_SANS_ECART(chevauchement(fenetre));
    VERIFIER_SANS_ECART(formeEcrasee(fenetre));
}

// The split a user drags between the screens and the script is the next window's; the scale
// follows the room the screens were given.
void TestPlace::separationGardee()
{
    QList<int> choisies;
    {
        Principale fenetre;
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        QTRY_VERIFY(fenetre.isMaximized());
        VERIFIER_SANS_ECART(montrerOngletDe(champ(fenetre, evenement.colonne)));
        auto *separation = champ<QSplitter>(fenetre, "separationEvenement");
        const QList<int> avant = separation->sizes();
        QCOMPARE(avant.size(), 3);
        const int echelle = apercuDe(fenetre, evenement.apercu)->echelle();
        if (echelle == 1
            || avant[1] <= champ(fenetre, evenement.colonne)->minimumSizeHint().width())
            QSKIP("the screens have no room to give at this size");
        QSplitterHandle *poignee = separation->handle(2);
        const QPoint milieu = poignee->rect().center();
        // Pressed, dragged and let go as the mouse does, the button held during the move.
        const auto souris = [poignee](QEvent::Type type, const QPoint &p, Qt::MouseButtons b) {
            QMouseEvent e(type, p, poignee->mapTo(poignee->window(), p), poignee->mapToGlobal(p),
                Qt::LeftButton, b, Qt::NoModifier);
            QCoreApplication::sendEvent(poignee, &e);
        };
        souris(QEvent::MouseButtonPress, milieu, Qt::LeftButton);
        souris(QEvent::MouseMove, milieu - QPoint(300, 0), Qt::LeftButton);
        souris(QEvent::MouseButtonRelease, milieu - QPoint(300, 0), Qt::NoButton);
        traiterEvenementsEnAttente();
        choisies = separation->sizes();
        QVERIFY2(choisies[1] < avant[1], "the handle did not move");
        QVERIFY(apercuDe(fenetre, evenement.apercu)->echelle() < echelle);
        VERIFIER_SANS_ECART(ecransEnVue(fenetre, evenement));
        VERIFIER_SANS_ECART(chevauchement(fenetre));
    }
    Principale suivante;
    suivante.show();
    QVERIFY(QTest::qWaitForWindowExposed(&suivante));
    QTRY_VERIFY(suivante.isMaximized());
    VERIFIER_SANS_ECART(montrerOngletDe(champ(suivante, evenement.colonne)));
    QCOMPARE(champ<QSplitter>(suivante, "separationEvenement")->sizes(), choisies);
    VERIFIER_SANS_ECART(ecransEnVue(suivante, evenement));
    // Kept apart from the other windows' tests.
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Vorlune"),
        QStringLiteral("Vorlune"))
        .remove(QStringLiteral("separations"));
}

VORLUNE_TEST_MAIN(TestPlace)
#include "tst_place.moc"
