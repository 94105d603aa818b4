/*
 * Checks what Ctrl+C puts on the clipboard from the code viewer, FenGenerer: the selection if
 * there is one, the whole snippet otherwise. clavier_data pairs key sequences with the text they
 * should copy, and clavier plays each on a viewer built directly around codeExemple. The last test
 * goes through the main window instead, to check that the viewer has the keyboard focus as soon as
 * it opens. The clipboard is shared by all of them, so init resets it before each run.
 */
#include "app/fengenerer.h"
#include "app/principale.h"
#include "common/dialogues.h"
#include "common/testmain.h"
#include "lua/codecaneva.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTestEventList>
#include <QTextEdit>

namespace {

const QString codeExemple = codeCaneva(QStringLiteral("fond"), QStringLiteral("carre"),
    TypeForme::RectanglePlein, 1, { 10, 20, 30, 40 }, { 31, 0, 0 });

// Splitting drops the line feeds, so a row that expects them has to add them back.
QStringList lignesExemple()
{
    return codeExemple.split(QLatin1Char('\n'));
}

} // namespace

class TestCopie : public QObject {
    Q_OBJECT

private slots:
    void init();
    void clavier_data();
    void clavier();
    void visionneuseOuverteParLeFormulaire();
};

// QTest calls this before each test and each data row. With a known text on the clipboard, a
// Ctrl+C that does nothing fails instead of passing on what the previous row copied.
void TestCopie::init()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("rien encore"));
}

void TestCopie::clavier_data()
{
    QTest::addColumn<QTestEventList>("touches");
    QTest::addColumn<QString>("copie");

    QTestEventList rien;
    rien.addKeyClick(Qt::Key_C, Qt::ControlModifier);
    QTest::newRow("nothing selected copies the whole snippet") << rien << codeExemple;

    QTestEventList curseur;
    curseur.addKeyClick(Qt::Key_Down);
    curseur.addKeyClick(Qt::Key_Right);
    curseur.addKeyClick(Qt::Key_C, Qt::ControlModifier);
    QTest::newRow("caret moved without selecting copies the whole snippet")
        << curseur << codeExemple;

    QTestEventList finDeLigne;
    finDeLigne.addKeyClick(Qt::Key_End, Qt::ShiftModifier);
    finDeLigne.addKeyClick(Qt::Key_C, Qt::ControlModifier);
    QTest::newRow("Shift+End copies the first line") << finDeLigne << lignesExemple().at(0);

    // From the start of the first line, two steps down end at the start of the third, so the
    // selection takes in both line feeds. Joining two lines restores only the one between them;
    // the last is appended.
    QTestEventList deuxLignes;
    deuxLignes.addKeyClick(Qt::Key_Down, Qt::ShiftModifier);
    deuxLignes.addKeyClick(Qt::Key_Down, Qt::ShiftModifier);
    deuxLignes.addKeyClick(Qt::Key_C, Qt::ControlModifier);
    QTest::newRow("Shift+Down twice copies two lines with their line feeds")
        << deuxLignes << lignesExemple().mid(0, 2).join(QLatin1Char('\n')) + QLatin1Char('\n');

    QTestEventList mots;
    mots.addKeyClick(Qt::Key_Down);
    mots.addKeyClick(Qt::Key_End);
    mots.addKeyClick(Qt::Key_Left, Qt::ShiftModifier);
    mots.addKeyClick(Qt::Key_Left, Qt::ShiftModifier);
    mots.addKeyClick(Qt::Key_C, Qt::ControlModifier);
    QTest::newRow("Shift+Left copies the last characters of a line")
        << mots << lignesExemple().at(1).right(2);

    QTestEventList annulee;
    annulee.addKeyClick(Qt::Key_End, Qt::ShiftModifier);
    annulee.addKeyClick(Qt::Key_Right);
    annulee.addKeyClick(Qt::Key_C, Qt::ControlModifier);
    QTest::newRow("selection given up with an arrow copies the whole snippet again")
        << annulee << codeExemple;

    // The letter and Delete are sent while a line is selected, when an editable view would lose
    // that line.
    QTestEventList saisie;
    saisie.addKeyClick(Qt::Key_End, Qt::ShiftModifier);
    saisie.addKeyClicks(QStringLiteral("x"));
    saisie.addKeyClick(Qt::Key_Delete);
    saisie.addKeyClick(Qt::Key_A, Qt::ControlModifier);
    saisie.addKeyClick(Qt::Key_C, Qt::ControlModifier);
    QTest::newRow("typing changes nothing and Ctrl+A copies the whole snippet")
        << saisie << codeExemple;
}

void TestCopie::clavier()
{
    QFETCH(QTestEventList, touches);
    QFETCH(QString, copie);

    QWidget parent;
    auto *visionneuse = new FenGenerer(codeExemple, &parent);
    visionneuse->show();
    QVERIFY(QTest::qWaitForWindowActive(visionneuse));
    auto *vue = visionneuse->findChild<QTextEdit *>();
    // The test sets no focus itself: the text view must get it from the viewer.
    QTRY_COMPARE(QApplication::focusWidget(), vue);

    touches.simulate(vue);
    QCOMPARE(QGuiApplication::clipboard()->text(), copie);
    QCOMPARE(vue->toPlainText(), codeExemple);
}

// The viewer a real click opens takes Ctrl+C at once, without a click in the text first.
void TestCopie::visionneuseOuverteParLeFormulaire()
{
    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    fenetre.findChild<QLineEdit *>(QStringLiteral("nomCaneva"))->setText(QStringLiteral("fond"));
    fenetre.findChild<QLineEdit *>(QStringLiteral("nomObjetCaneva"))
        ->setText(QStringLiteral("carre"));

    // The reply is set up before the click, since it has to act while the viewer is open. It reads
    // the text before pressing the button that closes the viewer, and the copy in vu serves for
    // the checks afterwards.
    QString vu;
    auto reponse = repondre<FenGenerer>([&vu](FenGenerer *visionneuse) {
        // The window system reports the viewer active before the widgets move the focus
        // into it: the next tick tries again.
        if (!QTest::qWaitForWindowActive(visionneuse))
            return false;
        QWidget *focus = QApplication::focusWidget();
        if (!focus || focus->window() != visionneuse)
            return false;
        // The key goes to whichever widget holds the focus, not to the text view directly;
        // otherwise a viewer that opened with the focus elsewhere would still pass.
        QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier);
        vu = visionneuse->findChild<QTextEdit *>()->toPlainText();
        visionneuse->findChild<QPushButton *>()->click();
        return true;
    });
    cliquer(fenetre.findChild<QPushButton *>(QStringLiteral("boutonGenererCaneva")));
    QVERIFY(reponse.faite());
    QVERIFY(vu.startsWith(QStringLiteral("fond = Canvas.new()\n")));
    QCOMPARE(QGuiApplication::clipboard()->text(), vu);
}

VORLUNE_TEST_MAIN(TestCopie)
#include "tst_copie.moc"
