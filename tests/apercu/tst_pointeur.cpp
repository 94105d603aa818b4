#include "app/principale.h"
#include "common/apercus.h"
#include "common/dialogues.h"
#include "common/panneaux.h"
#include "common/testmain.h"
#include "lua/termes.h"
#include "script/entree.h"
#include "script/textescript.h"
#include "widgets/apercu.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>

// The real pointer of an X server (scripts/sous-x.sh starts one), moved by XTest through
// xdotool: the console pixel that the coordinates line names, that a press picks and that a
// drag reaches is the one the screen shows under the pointer's hot spot, found in the screen's
// own pixels.
class TestPointeur : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void survol_data();
    void survol();
    void glisser_data();
    void glisser();
    void stylet();

private:
    void preparer(const char *apercu);
    // Where the screen shows console pixel `pixel` of screen `ecran`: its first and last
    // pixel of the X screen, or none when it shows nowhere.
    [[nodiscard]] std::optional<QRect> ou(int ecran, const QPoint &pixel) const;

    std::unique_ptr<Principale> fenetre;
    // For each console pixel drawn, as (screen << 16 | y << 8 | x), the X screen's pixels
    // that show it.
    QHash<quint32, QRect> places;
};

namespace {

// Every console pixel gets a colour of its own, screen 0 and 1 told apart by blue.
QRgb couleur(int ecran, int x, int y)
{
    return qRgb(x, y, ecran == 0 ? 0x40 : 0xc0);
}

bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// The server has moved the pointer when xdotool returns; the window hears of it soon after.
// (Its --sync would wait for ever on a move to where the pointer already is.)
bool bougerA(const QPoint &p)
{
    const bool fait
        = xdotool({ QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()) });
    QTest::qWait(20);
    return fait;
}

QString texteAttendu(int ecran, const QPoint &pixel)
{
    return (ecran == 0 ? QStringLiteral("écran supérieur") : QStringLiteral("écran inférieur"))
        + QStringLiteral(" : x %1, y %2").arg(pixel.x()).arg(pixel.y());
}

} // namespace

void TestPointeur::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    fenetre = std::make_unique<Principale>();
    fenetre->show();
    QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
    QTRY_VERIFY(fenetre->isMaximized());
    fenetre->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fenetre.get()));
    qInfo("%g device pixels a widget pixel", fenetre->devicePixelRatioF());
}

void TestPointeur::preparer(const char *apercu)
{
    Apercu *image = apercuDe(*fenetre, apercu);
    VERIFIER_SANS_ECART(montrerOngletDe(image));
    // A move that does not leave the mouse where it was would be lost on the first pixel.
    QVERIFY(bougerA({ 0, 0 }));
    image->redessiner([](Ecrans &ecrans) {
        for (int ecran = 0; ecran < 2; ++ecran) {
            QImage &i = ecran == 0 ? ecrans.haut : ecrans.bas;
            i = QImage(256, 192, QImage::Format_RGB32);
            for (int y = 0; y < 192; ++y) {
                for (int x = 0; x < 256; ++x)
                    i.setPixel(x, y, couleur(ecran, x, y));
            }
        }
    });
    image->repaint();
    QTest::qWait(200);
    // The X screen's own pixels, as the server shows them.
    const QImage vu
        = fenetre->screen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    places.clear();
    for (int y = 0; y < vu.height(); ++y) {
        const auto *ligne = reinterpret_cast<const QRgb *>(vu.constScanLine(y));
        for (int x = 0; x < vu.width(); ++x) {
            const int bleu = qBlue(ligne[x]);
            if (bleu != 0x40 && bleu != 0xc0)
                continue;
            const quint32 cle = quint32(bleu == 0x40 ? 0 : 1) << 16 | quint32(qGreen(ligne[x])) << 8
                | quint32(qRed(ligne[x]));
            auto place = places.find(cle);
            if (place == places.end())
                places.insert(cle, QRect(x, y, 1, 1));
            else
                *place = place->united(QRect(x, y, 1, 1));
        }
    }
}

std::optional<QRect> TestPointeur::ou(int ecran, const QPoint &pixel) const
{
    const auto place
        = places.find(quint32(ecran) << 16 | quint32(pixel.y()) << 8 | quint32(pixel.x()));
    if (place == places.end())
        return std::nullopt;
    return *place;
}

void TestPointeur::survol_data()
{
    QTest::addColumn<QString>("apercu");
    QTest::addColumn<int>("ecran");
    QTest::addColumn<QPoint>("pixel");
    const QPoint pixels[] = { { 0, 0 }, { 255, 191 }, { 123, 45 }, { 1, 1 }, { 254, 190 },
        { 60, 100 }, { 195, 100 }, { 0, 191 }, { 255, 0 } };
    for (const auto &[apercu, ecran] : { std::pair { "apercuGraphique", 0 },
             std::pair { "apercuGraphique", 1 }, std::pair { "apercuEvenement", 1 } }) {
        for (const QPoint &p : pixels)
            QTest::addRow("%s, screen %d, (%d, %d)", apercu, ecran, p.x(), p.y())
                << QString::fromLatin1(apercu) << ecran << p;
    }
}

void TestPointeur::survol()
{
    QFETCH(QString, apercu);
    QFETCH(int, ecran);
    QFETCH(QPoint, pixel);

    preparer(qPrintable(apercu));
    const auto place = ou(ecran, pixel);
    QVERIFY2(place, "the pixel shows nowhere on the screen");
    QLabel *ligne = texteDe(*fenetre,
        apercu == QLatin1String("apercuGraphique") ? "coordonneesGraphique"
                                                   : "coordonneesEvenement");
    // Every pixel of the X screen that shows it, its corners at least, names it.
    for (const QPoint &p :
        { place->topLeft(), place->bottomRight(), place->topRight(), place->bottomLeft() }) {
        QVERIFY(bougerA(p));
        QTRY_COMPARE(ligne->text(), texteAttendu(ecran, pixel));
    }
    // And the pixels just outside it name another one, or none.
    for (const QPoint &p :
        { place->topLeft() - QPoint(1, 1), place->bottomRight() + QPoint(1, 1) }) {
        QVERIFY(bougerA(p));
        QTest::qWait(50);
        QVERIFY(ligne->text() != texteAttendu(ecran, pixel));
    }
}

void TestPointeur::glisser_data()
{
    QTest::addColumn<QString>("apercu");
    QTest::addColumn<int>("ecran");
    QTest::addColumn<QPoint>("depart");
    QTest::addColumn<QPoint>("arrivee");
    QTest::addColumn<QString>("champs");
    // A filled rectangle of "dessin classique" from corner to corner, both included; the box
    // of "clique dedans", one pixel before the first and after the last.
    QTest::newRow("top screen, 60..195")
        << "apercuGraphique" << 0 << QPoint(60, 70) << QPoint(195, 150) << "0 60 70 135 80";
    QTest::newRow("bottom screen, 60..195")
        << "apercuGraphique" << 1 << QPoint(60, 70) << QPoint(195, 150) << "1 60 70 135 80";
    QTest::newRow("bottom screen, whole")
        << "apercuGraphique" << 1 << QPoint(0, 0) << QPoint(255, 191) << "1 0 0 255 191";
    QTest::newRow("bottom screen, a click")
        << "apercuGraphique" << 1 << QPoint(255, 191) << QPoint(255, 191) << "1 255 191 0 0";
    QTest::newRow("touch screen, 60..195")
        << "apercuEvenement" << 1 << QPoint(60, 70) << QPoint(195, 150) << "59 69 137 82";
    QTest::newRow("touch screen, whole")
        << "apercuEvenement" << 1 << QPoint(0, 0) << QPoint(255, 191) << "0 0 256 192";
}

void TestPointeur::glisser()
{
    QFETCH(QString, apercu);
    QFETCH(int, ecran);
    QFETCH(QPoint, depart);
    QFETCH(QPoint, arrivee);
    QFETCH(QString, champs);

    const bool graphique = apercu == QLatin1String("apercuGraphique");
    if (graphique) {
        // "dessin classique" shown, drawing a filled rectangle.
        QWidget *type = champ(*fenetre, "typeDessin");
        VERIFIER_SANS_ECART(montrerOngletDe(type));
        VERIFIER_SANS_ECART(focaliser(*fenetre, type));
        champ<QComboBox>(*fenetre, "typeDessin")->setCurrentIndex(2);
        QTRY_COMPARE(texteDe(*fenetre, "legendeApercu")->text(),
            QStringLiteral("Formulaire montré : dessin classique"));
    }
    preparer(qPrintable(apercu));
    const auto a = ou(ecran, depart);
    const auto b = ou(ecran, arrivee);
    QVERIFY(a && b);
    // From the last pixel of the X screen that shows the first console pixel to the first
    // one that shows the last: a pointer anywhere on a pixel picks it.
    QVERIFY(bougerA(a->bottomRight()));
    QVERIFY(xdotool({ QStringLiteral("mousedown"), QStringLiteral("1") }));
    QVERIFY(bougerA((a->bottomRight() + b->topLeft()) / 2));
    QVERIFY(bougerA(b->topLeft()));
    QVERIFY(xdotool({ QStringLiteral("mouseup"), QStringLiteral("1") }));
    const QString prefixe = graphique ? QStringLiteral("Dessin") : QStringLiteral("Boite");
    const auto lu = [&]() {
        QStringList valeurs;
        if (graphique)
            valeurs << QString::number(champ<QComboBox>(*fenetre, "ecranDessin")->currentIndex());
        for (const char *nom : { "x", "y", "largeur", "hauteur" })
            valeurs << QString::number(
                champ<QSpinBox>(*fenetre, QLatin1String(nom) + prefixe)->value());
        return valeurs.join(QLatin1Char(' '));
    };
    QTRY_COMPARE(lu(), champs);
}

void TestPointeur::stylet()
{
    // A try whose script draws a green square at the corner while the stylus is held inside
    // the box of pixels 101..139 × 51..79.
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString chemin = dossier.filePath(QStringLiteral("stylet.lua"));
    Entree bloc = entreeBloc(QStringLiteral("if"),
        texteTerme(termeStylet(0), false) + jonction(QStringLiteral("and"))
            + texteTerme(termeBoite(100, 50, 40, 30), false));
    bloc.corps.push_back(
        entreeForme(TypeForme::RectanglePlein, 1, { 0, 0, 10, 10 }, CouleurLua { 0, 31, 0 }));
    Script script;
    script.entrees.push_back(std::move(bloc));
    QVERIFY(ecrire(chemin, texteScript(script).toUtf8()));
    QVERIFY(!cliquerEtChoisirFichier(bouton(*fenetre, "boutonOuvrirScript"), chemin).vue);
    fenetre->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fenetre.get()));
    const auto commande = [this](const char *nom) {
        return champ<QPushButton>(*fenetre, QLatin1String(nom) + QLatin1String("Evenement"));
    };
    VERIFIER_SANS_ECART(montrerOngletDe(apercuDe(*fenetre, "apercuEvenement")));
    commande("boutonEssayer")->click();
    commande("boutonPause")->click();
    // Paused, the picture keeps what it is shown until the next frame.
    preparer("apercuEvenement");
    const auto tenu = [this]() {
        return apercuDe(*fenetre, "apercuEvenement")->ecrans().bas.pixel(5, 5) != qRgb(0, 0, 0);
    };
    const auto a = ou(1, { 101, 51 });
    const auto b = ou(1, { 139, 79 });
    const auto dehors = ou(1, { 140, 79 });
    QVERIFY(a && b && dehors);
    // Anywhere on the X screen's pixels that show a console pixel, the stylus is on it.
    QVERIFY(bougerA(a->bottomRight()));
    QVERIFY(xdotool({ QStringLiteral("mousedown"), QStringLiteral("1") }));
    QTest::qWait(50);
    commande("boutonImageSuivante")->click();
    QVERIFY(tenu());
    QVERIFY(bougerA(dehors->topLeft()));
    commande("boutonImageSuivante")->click();
    QVERIFY(!tenu());
    QVERIFY(bougerA(b->bottomRight()));
    commande("boutonImageSuivante")->click();
    QVERIFY(tenu());
    QVERIFY(bougerA(b->topLeft()));
    commande("boutonImageSuivante")->click();
    QVERIFY(tenu());
    QVERIFY(xdotool({ QStringLiteral("mouseup"), QStringLiteral("1") }));
    QTest::qWait(50);
    commande("boutonImageSuivante")->click();
    QVERIFY(!tenu());
    commande("boutonArreter")->click();
}

VORLUNE_TEST_MAIN(TestPointeur)
#include "tst_pointeur.moc"
