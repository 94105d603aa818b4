/*
 * Reads a text with lireScript, writes it back with texteEtPlages, and checks that texteVue makes
 * of it a text whose QTextDocument blocks match the script's lines one for one. Each row gives a
 * text and the blocks expected for it. The view is loaded both by setPlainText and through a
 * cursor, and the entry ranges are then compared with the blocks they number.
 */
#include "common/maisontest.h"
#include "script/exemplesscript.h"
#include "script/lecturescript.h"
#include "script/textescript.h"

#include <QGuiApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

// The script's view is a QTextDocument: its blocks must be the script's lines, whatever
// characters a text entry holds, for a click on a line to select the entry that holds it.
class TestVueScript : public QObject {
    Q_OBJECT

private slots:
    void unBlocParLigne_data();
    void unBlocParLigne();
};

void TestVueScript::unBlocParLigne_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QStringList>("vues");

    const QString forme
        = QStringLiteral("screen.drawLine(SCREEN_UP, 0, 0, 5, 5, Color.new(1, 2, 3))");
    const QString bloc = QStringLiteral("if Keys.held.A then");
    QTest::newRow("line feeds") << forme + QStringLiteral("\n-- x\n")
                                << QStringList { forme, QStringLiteral("-- x") };
    // Neither the byte-order mark nor the CR of a CRLF may show: the expected blocks hold the bare
    // lines.
    QTest::newRow("CRLF, with a byte-order mark")
        << QStringLiteral("\uFEFF") + forme + QStringLiteral("\r\n") + bloc
            + QStringLiteral("\r\n    x = 1\r\n    ") + forme + QStringLiteral("\r\nend\r\n")
        << QStringList { forme, bloc, QStringLiteral("    x = 1"), QStringLiteral("    ") + forme,
               QStringLiteral("end") };
    // Here a CR is content and not a line end, so it shows as the visible sign U+240D and x = 1
    // and y = 2 stay in one block.
    QTest::newRow("a lone CR and a CRLF among line feeds")
        << QStringLiteral("x = 1\ry = 2\n-- z\r\n") + forme + QStringLiteral("\n")
        << QStringList { QStringLiteral("x = 1\u240Dy = 2"), QStringLiteral("-- z\u240D"), forme };
    // QTextDocument gives these characters a meaning of its own; U+2029, for one, starts a new
    // block. Each must come out as one ordinary character, so that the block count stays equal to
    // the line count.
    QTest::newRow("separators, NUL and frame marks in a text")
        << bloc + QStringLiteral("\n    -- a\u2028b\u2029c\n    s = \"\0\uFDD0\uFDD1\"\n    ")
            + forme + QStringLiteral("\nend\n") + forme + QStringLiteral("\n")
        << QStringList { bloc, QStringLiteral("    -- a\u2424b\u00B6c"),
               QStringLiteral("    s = \"\u2400\uFFFD\uFFFD\""), QStringLiteral("    ") + forme,
               QStringLiteral("end"), forme };
}

void TestVueScript::unBlocParLigne()
{
    QFETCH(QString, texte);
    QFETCH(QStringList, vues);
    const Script script = lireScript(texte);
    std::vector<PlageEntree> plages;
    const QString ecrit = texteEtPlages(script, plages);
    // Reading and writing must give the text back exactly, or the blocks checked below would be
    // those of another script.
    QCOMPARE(ecrit, texte);
    const QString vue = texteVue(ecrit, script.finLigne);

    QTextDocument parTexte;
    parTexte.setPlainText(vue);
    QTextDocument parCurseur;
    QTextCursor(&parCurseur).insertText(vue);
    for (const QTextDocument *document : { &parTexte, &parCurseur }) {
        // The last line feed leaves an empty block after it, as in any view.
        QCOMPARE(document->blockCount(), int(vues.size()) + 1);
        for (int b = 0; b < int(vues.size()); ++b)
            QCOMPARE(document->findBlockByNumber(b).text(), vues[b]);
    }
    // Each entry's lines are the blocks that show them.
    const QStringList lignes = ecrit.split(QLatin1Char('\n'));
    for (const PlageEntree &p : plages) {
        QString blocs;
        // A line number from the range serves directly as a block number, which holds only while
        // each line has one block.
        for (int b = p.premiere; b < p.premiere + p.nombre; ++b)
            blocs += parTexte.findBlockByNumber(b).text() + QLatin1Char('\n');
        QString lignesEntree
            = lignes.mid(p.premiere, p.nombre).join(QLatin1Char('\n')) + QLatin1Char('\n');
        // The mark sits in the first line of the written text but in no block, so it is taken off
        // before comparing.
        if (lignesEntree.startsWith(QChar(0xFEFF)))
            lignesEntree.remove(0, 1);
        // In a CRLF script, each line split at the line feed still ends with a CR that the blocks
        // do not have. A CR shown as U+240D is another character and stays.
        QCOMPARE(
            blocs, texteVue(lignesEntree, script.finLigne).replace(QLatin1Char('\r'), QString()));
    }
}

int main(int argc, char *argv[])
{
    // Declared before the application, the directory is destroyed after it, so it lasts as long as
    // the application does.
    QTemporaryDir maison;
    preparerMaison(maison);
    QGuiApplication application(argc, argv);
    TestVueScript test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_vuescript.moc"
