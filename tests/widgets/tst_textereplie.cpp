/*
 * Puts a TexteReplie and a plain QLabel through the same series of changes and compares their
 * heightForWidth after each one. A row gives a first text and the one that replaces it. The widths
 * run upwards, downwards and pixel by pixel near the text's own width. Both widgets live through
 * the whole series, so a height remembered from before a change shows up as a difference.
 */
#include "common/testmain.h"
#include "widgets/textereplie.h"

#include <QFont>
#include <QLabel>
#include <QTest>

// A wrapped text answers every height as a plain word-wrapped label would, whatever it
// measured before: widths asked again, in any order, after its text, font or margins changed.
class TestTexteReplie : public QObject {
    Q_OBJECT

private slots:
    void commeUnQLabel_data();
    void commeUnQLabel();
};

namespace {

// Where the two answer differently, or an empty string.
QString ecart(const TexteReplie &texte, const QLabel &temoin, const QList<int> &largeurs)
{
    for (int largeur : largeurs) {
        const int vue = texte.heightForWidth(largeur);
        const int attendue = temoin.heightForWidth(largeur);
        if (vue != attendue)
            return QStringLiteral("« %1 » at width %2: %3, a label %4")
                .arg(texte.text())
                .arg(largeur)
                .arg(vue)
                .arg(attendue);
    }
    return {};
}

} // namespace

void TestTexteReplie::commeUnQLabel_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("ensuite");

    const QString phrase = QStringLiteral("Couleur noire : la forme ne se voit pas sur l'écran "
                                          "effacé. Choisissez une couleur avec « Modifier la "
                                          "couleur ».");
    QTest::newRow("short") << QStringLiteral("Condition en cours :") << phrase;
    QTest::newRow("sentence") << phrase << QStringLiteral("aucun test");
    QTest::newRow("empty") << QString() << QStringLiteral("x");
    // Without spaces there is nowhere to wrap between words. The text that follows is empty, so
    // the heights of the long word must not survive it.
    QTest::newRow("one long word")
        << QStringLiteral("Stylus.X>0andStylus.Y<100andStylus.held") << QString();
    QTest::newRow("two lines") << QStringLiteral("Lua lit :\n(a and b) or c")
                               << QStringLiteral("(a and b) or c");
    QTest::newRow("wide letters last") << QStringLiteral("WWWW MMMM ff") << QStringLiteral("ff");
}

void TestTexteReplie::commeUnQLabel()
{
    QFETCH(QString, texte);
    QFETCH(QString, ensuite);

    QList<int> largeurs;
    // The widths are 0, 7, 14 and so on up to 896, so the narrowest case, no width at all, is
    // asked too.
    for (int l = 0; l <= 900; l += 7)
        largeurs << l;
    QList<int> retour = largeurs;
    std::reverse(retour.begin(), retour.end());

    // The label it is compared with goes through the same changes.
    TexteReplie replie(QStringLiteral("texte"));
    QLabel temoin;
    // Plain text keeps the label from reading a text as rich text, and word wrap is what makes its
    // height depend on the width.
    temoin.setTextFormat(Qt::PlainText);
    temoin.setWordWrap(true);
    // The change is made through QLabel &, so non-virtual setters such as setText and setFont are
    // the base class's own. TexteReplie has to answer rightly even when changed that way.
    const auto deux = [&](const auto &changer) {
        changer(static_cast<QLabel &>(replie));
        changer(temoin);
    };
    const auto verifier = [&](const QList<int> &ces) {
        const QString difference = ecart(replie, temoin, ces);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    };

    deux([&](QLabel &l) { l.setText(texte); });
    verifier(largeurs);
    verifier(retour);
    // Every width near the text's own.
    QList<int> autour;
    // The hint is read after the first text is set, since it depends on it. The 91 widths from 30
    // below to 60 above cover the point where the text stops fitting on one line.
    for (int l = replie.sizeHint().width() - 30; l <= replie.sizeHint().width() + 60; ++l)
        autour << l;
    verifier(autour);

    deux([&](QLabel &l) { l.setText(ensuite); });
    verifier(largeurs);
    deux([](QLabel &l) {
        QFont grande = l.font();
        grande.setPointSizeF(grande.pointSizeF() * 2);
        l.setFont(grande);
    });
    verifier(retour);
    deux([](QLabel &l) {
        // The sides differ on purpose: the contents margins take 5 + 17 from the width and 0 + 3
        // from the height, and setMargin takes 2 more on each side, 26 and 7 in all.
        l.setContentsMargins(5, 0, 17, 3);
        l.setMargin(2);
    });
    verifier(largeurs);
    // QLabel measures no narrower than its minimum width, so the widths from 0 to 196 must all
    // give the height for 200.
    deux([](QLabel &l) { l.setMinimumWidth(200); });
    verifier(retour);
    deux([&](QLabel &l) { l.setText(texte); });
    // The text and the widths are those of the earlier pass, but the font, margins and minimum
    // width are not, so the heights found then no longer hold.
    verifier(autour);
}

VORLUNE_TEST_MAIN(TestTexteReplie)
#include "tst_textereplie.moc"
