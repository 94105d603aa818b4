#include "app/principale.h"
#include "common/dialogues.h"
#include "common/luaconsole.h"
#include "common/testmain.h"
#include "graphics/codedessin.h"

#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

class TestFormeDessin : public QObject {
    Q_OBJECT

private slots:
    void codeDessin_data();
    void codeDessin();
    void generer();
};

void TestFormeDessin::codeDessin_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("ecran");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("largeur");
    QTest::addColumn<int>("hauteur");
    QTest::addColumn<double>("rouge");
    QTest::addColumn<double>("vert");
    QTest::addColumn<double>("bleu");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("appel");

    QTest::newRow("orange line on the upper screen")
        << 0 << 0 << 5 << 10 << 100 << 0 << 31.0 << 16.0 << 0.0
        << "screen.drawLine(SCREEN_UP, 5, 10, 105, 10, Color.new(31, 16, 0))\n"
        << "screen.drawLine(SCREEN_UP, 5, 10, 105, 10, Color.new(31, 16, 0))";
    QTest::newRow("red filled rectangle on the lower screen")
        << 2 << 1 << 10 << 20 << 50 << 30 << 31.0 << 0.0 << 0.0
        << "screen.drawFillRect(SCREEN_DOWN, 10, 20, 60, 50, Color.new(31, 0, 0))\n"
        << "screen.drawFillRect(SCREEN_DOWN, 10, 20, 60, 50, Color.new(31, 0, 0))";
}

void TestFormeDessin::codeDessin()
{
    QFETCH(int, type);
    QFETCH(int, ecran);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, largeur);
    QFETCH(int, hauteur);
    QFETCH(double, rouge);
    QFETCH(double, vert);
    QFETCH(double, bleu);
    QFETCH(QString, code);
    QFETCH(QString, appel);

    const QString texte
        = ::codeDessin(type, ecran, { x, y, largeur, hauteur }, { rouge, vert, bleu });
    QCOMPARE(texte, code);
    LuaConsole lua;
    QString erreur;
    QVERIFY2(lua.execute(texte, &erreur), qPrintable(erreur));
    QCOMPARE(lua.appels(), QStringList { appel });
}

void TestFormeDessin::generer()
{
    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    auto *bouton = fenetre.findChild<QPushButton *>(QStringLiteral("boutonGenererDessin"));
    QVERIFY(bouton);
    const CodeLu lu = cliquerEtLireCode(bouton);
    QCOMPARE(lu.visionneuses, 1);
    QCOMPARE(
        lu.texte, QStringLiteral("screen.drawLine(SCREEN_UP, 0, 0, 0, 0, Color.new(0, 0, 0))\n"));
}

VORLUNE_TEST_MAIN(TestFormeDessin)
#include "tst_formedessin.moc"
