/*
 * Checks what happens when a click opens a window that the helper in use does not expect. Each
 * data row pairs a button with a way of clicking it and the start of the announcement that should
 * be recorded. The test expects one failure, checks its delay and its record, then uses the same
 * window again to show that the run can go on.
 */
#include "app/principale.h"
#include "common/dialogues.h"
#include "common/testmain.h"

#include <QApplication>
#include <QColorDialog>
#include <QElapsedTimer>
#include <QPushButton>

#include <functional>

using Clic = std::function<void(QAbstractButton *)>;
// Lets QtTest store the click function in a data column and fetch it back.
Q_DECLARE_METATYPE(Clic)

class TestDialogues : public QObject {
    Q_OBJECT

private slots:
    void fenetreInattendue_data();
    void fenetreInattendue();
};

void TestDialogues::fenetreInattendue_data()
{
    QTest::addColumn<bool>("conditionCommencee");
    QTest::addColumn<QString>("bouton");
    QTest::addColumn<Clic>("clic");
    QTest::addColumn<QString>("annonce");

    // The only row that begins a condition first, which is what makes this button ask for an
    // operator.
    QTest::newRow("operator prompt while reading a snippet")
        << true << QStringLiteral("boutonAjoutTouche")
        << Clic([](QAbstractButton *b) { (void)cliquerEtLireCode(b); })
        << QStringLiteral("QInputDialog « Choisissez d'opérateur »");
    QTest::newRow("viewer while choosing a colour")
        << false << QStringLiteral("boutonGenererDessin")
        << Clic([](QAbstractButton *b) { (void)cliquerEtChoisirCouleur(b, Qt::red); })
        << QStringLiteral("FenGenerer « Code Lua »");
    QTest::newRow("colour dialog under a plain click")
        << false << QStringLiteral("boutonCouleurCaneva") << Clic(cliquer)
        << QStringLiteral("QColorDialog");
}

// A click whose window no handler expects fails soon, names the window and lets the run go on.
void TestDialogues::fenetreInattendue()
{
    QFETCH(bool, conditionCommencee);
    QFETCH(QString, bouton);
    QFETCH(Clic, clic);
    QFETCH(QString, annonce);

    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    if (conditionCommencee)
        fenetre.ajoutTouche();
    // The list belongs to the whole run, so only its growth is compared.
    const qsizetype avant = dialoguesInattendus().size();
    QElapsedTimer chrono;
    chrono.start();
    // Absorbs the failure reported during the click and continues. If the click reported none, the
    // next check would pass unexpectedly and fail the test.
    QEXPECT_FAIL("", "no handler takes this window", Continue);
    clic(champ<QPushButton>(fenetre, bouton));
    // Well before CTest's timeout, and the same failure whatever the machine's load.
    QVERIFY2(chrono.elapsed() < 10 * Reponse::delaiInattendu,
        qPrintable(QString::number(chrono.elapsed())));
    // The lower bound shows that the window was left its full delay before being given up.
    QVERIFY(chrono.elapsed() >= Reponse::delaiInattendu);
    QCOMPARE(dialoguesInattendus().size(), avant + 1);
    QVERIFY2(dialoguesInattendus().constLast().startsWith(annonce),
        qPrintable(dialoguesInattendus().constLast()));
    // The unexpected window must be gone, or it would block the click below.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);

    // The window is none the worse: the next click is answered as usual.
    const CodeLu lu = cliquerEtLireCode(champ<QPushButton>(fenetre, "boutonGenererEvenement"));
    // One viewer opens when a condition was begun, none otherwise.
    QCOMPARE(lu.visionneuses, conditionCommencee ? 1 : 0);
}

VORLUNE_TEST_MAIN(TestDialogues)
#include "tst_dialogues.moc"
