#include "app/principale.h"
#include "common/dialogues.h"
#include "common/panneaux.h"
#include "common/testmain.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>

// What a line is, for the view, the entries' lines, a click and a removal, whatever a text
// entry holds; and a file of carriage returns and line feeds kept so, shown, copied, added to
// and saved.
class TestFinsDeLigne : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void chaqueLigne_data();
    void chaqueLigne();
    void fichierCrlf();

private:
    QTemporaryDir dossier;
};

namespace {

const QByteArray premiere("screen.drawLine(SCREEN_UP, 0, 0, 10, 10, Color.new(1, 2, 3))\n");
const QByteArray derniere("screen.drawRect(SCREEN_DOWN, 1, 2, 3, 4, Color.new(4, 5, 6))\n");

} // namespace

void TestFinsDeLigne::initTestCase()
{
    QVERIFY(dossier.isValid());
}

void TestFinsDeLigne::chaqueLigne_data()
{
    QTest::addColumn<QByteArray>("caractere");
    QTest::newRow("lone CR") << QByteArray("\r");
    QTest::newRow("CRLF in a file of line feeds") << QByteArray("\r\n");
    QTest::newRow("U+2028") << QByteArray("\xE2\x80\xA8");
    QTest::newRow("U+2029") << QByteArray("\xE2\x80\xA9");
    QTest::newRow("NUL") << QByteArray("\0", 1);
    QTest::newRow("U+FDD0") << QByteArray("\xEF\xB7\x90");
}

// A text entry between two shapes holds the character: every line the view shows selects the
// entry that holds it, and removing the text entry from any of its lines leaves every other byte.
void TestFinsDeLigne::chaqueLigne()
{
    QFETCH(QByteArray, caractere);
    const QByteArray texte = QByteArray("-- a") + caractere + "b\n-- c\n";
    QTemporaryDir ici(dossier.filePath(QStringLiteral("XXXXXX")));
    QVERIFY(ici.isValid());
    const QString chemin = ici.filePath(QStringLiteral("lignes.lua"));
    QVERIFY(ecrire(chemin, premiere + texte + derniere));

    Principale f;
    QVERIFY(montrer(f));
    QVERIFY(!cliquerEtChoisirFichier(bouton(f, "boutonOuvrirScript"), chemin).vue);
    QPlainTextEdit *v = vue(f);
    const int lignes = v->document()->blockCount();
    // The two shapes, the text's lines and the empty block after the last line feed.
    QVERIFY2(lignes >= 5, qPrintable(v->toPlainText()));
    const QString debutTexte = v->document()->findBlockByNumber(1).text();
    QVERIFY(debutTexte.startsWith(QStringLiteral("-- a")));
    for (int ligne = 0; ligne < lignes - 1; ++ligne) {
        cliquerLigne(v, ligne);
        const QString attendue = ligne == 0 ? QString::fromUtf8(premiere).trimmed()
            : ligne == lignes - 2           ? QString::fromUtf8(derniere).trimmed()
                                            : debutTexte;
        QCOMPARE(ligneChoisie(v), attendue);
    }

    for (int ligne = 1; ligne < lignes - 2; ++ligne) {
        cliquerLigne(v, ligne);
        cliquer(bouton(f, "boutonRetirerScript"));
        const QString copie = ici.filePath(QStringLiteral("sans texte %1.lua").arg(ligne));
        QVERIFY(!cliquerEtChoisirFichier(bouton(f, "boutonEnregistrerSous"), copie).vue);
        QCOMPARE(lire(copie), premiere + derniere);
        QApplication::clipboard()->clear();
        QTest::keyClick(v, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(v->document()->blockCount(), lignes);
    }
}

void TestFinsDeLigne::fichierCrlf()
{
    const QByteArray octets = "\xEF\xBB\xBF"
                              "screen.drawLine(SCREEN_UP, 0, 0, 10, 10, Color.new(1, 2, 3))\r\n"
                              "-- une note\r\n";
    const QString chemin = dossier.filePath(QStringLiteral("crlf.lua"));
    QVERIFY(ecrire(chemin, octets));

    Principale f;
    QVERIFY(montrer(f));
    QVERIFY(!cliquerEtChoisirFichier(bouton(f, "boutonOuvrirScript"), chemin).vue);
    QCOMPARE(vue(f)->toPlainText(),
        QStringLiteral("screen.drawLine(SCREEN_UP, 0, 0, 10, 10, Color.new(1, 2, 3))\n"
                       "-- une note\n"));
    cliquer(bouton(f, "boutonCopierScript"));
    QCOMPARE(QApplication::clipboard()->text().toUtf8(), octets);

    // A shape from the form, after the selection: written with the file's line ends.
    QTest::keyClick(vue(f), Qt::Key_Escape);
    cliquer(bouton(f, "boutonAjouterScript"));
    cliquer(bouton(f, "boutonCopierScript"));
    const QByteArray copie = QApplication::clipboard()->text().toUtf8();
    QVERIFY(copie.startsWith(octets));
    QVERIFY(copie.size() > octets.size());
    QVERIFY(copie.endsWith("\r\n"));
    QVERIFY2(!QString::fromUtf8(copie).contains(QRegularExpression(QStringLiteral("[^\\r]\\n"))),
        copie.constData());

    const QString enregistre = dossier.filePath(QStringLiteral("crlf copie.lua"));
    QVERIFY(!cliquerEtChoisirFichier(bouton(f, "boutonEnregistrerSous"), enregistre).vue);
    QCOMPARE(lire(enregistre), copie);
}

VORLUNE_TEST_MAIN(TestFinsDeLigne)
#include "tst_finsdeligne.moc"
