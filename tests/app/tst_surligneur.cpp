/*
 * Checks how generated Lua code is coloured in the viewer and whether those colours can be read.
 * QTest runs each _data slot before the slot of the same name, which then runs once per row.
 * surlignage and suitLaPalette build a viewer, and marquer turns the ranges of its text layout
 * into bracketed text by comparing them with the formats for the view's current background.
 * couleursLisibles needs no viewer: it asks formatsLua for the formats on several backgrounds and
 * measures them with contraste, which contrasteConnu checks on its own.
 */
#include "app/fengenerer.h"
#include "common/testmain.h"
#include "lua/codecaneva.h"
#include "lua/codedessin.h"
#include "lua/codeimage.h"
#include "lua/termes.h"
#include "widgets/surligneur.h"

#include <QPalette>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// WCAG 2 relative luminance and contrast ratio; contrasteConnu pins them to published ratios.
double luminance(const QColor &couleur)
{
    // Undoes the sRGB curve for one channel between 0 and 1: a straight line near black, a power
    // above it. Summing the raw channels instead would overrate mid tones.
    const auto lineaire
        = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    // The weights add up to 1, so white gives 1 and black 0.
    return 0.2126 * lineaire(couleur.redF()) + 0.7152 * lineaire(couleur.greenF())
        + 0.0722 * lineaire(couleur.blueF());
}

double contraste(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top whatever the argument order, so the ratio is at least 1. The
    // 0.05 also keeps black from dividing by zero: white on black is 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The document's text with every highlighted range written as [kind:text], kind k for a
// keyword, n a number, s a string, a an API name; ? marks a format that is none of these.
QString marquer(const QTextDocument *document, const FormatsLua &formats)
{
    // Formats are compared whole, so `formats` must come from the same background as the
    // highlighting; ranges coloured for another background would come out as ?.
    const auto genre = [&formats](const QTextCharFormat &format) {
        if (format == formats.motCle)
            return QLatin1Char('k');
        if (format == formats.nombre)
            return QLatin1Char('n');
        if (format == formats.chaine)
            return QLatin1Char('s');
        if (format == formats.api)
            return QLatin1Char('a');
        return QLatin1Char('?');
    };
    QStringList lignes;
    // A text ending in a newline has an empty last block, which is kept so that the joined result
    // ends in a newline too.
    for (QTextBlock bloc = document->begin(); bloc.isValid(); bloc = bloc.next()) {
        QList<QTextLayout::FormatRange> plages = bloc.layout()->formats();
        // The copy below is made from left to right, so the ranges must be in order of their
        // start.
        std::sort(plages.begin(), plages.end(),
            [](const auto &a, const auto &b) { return a.start < b.start; });
        const QString texte = bloc.text();
        QString ligne;
        int position = 0;
        // Copies the plain text before each range, then the range in brackets. For "mur = nil"
        // with a range at 6 of length 3, it adds "mur = ", then "[k:nil]", and position becomes 9,
        // the end of the line.
        for (const auto &plage : plages) {
            ligne += texte.mid(position, plage.start - position);
            ligne += QStringLiteral("[") + genre(plage.format) + QLatin1Char(':')
                + texte.mid(plage.start, plage.length) + QLatin1Char(']');
            position = plage.start + plage.length;
        }
        lignes << ligne + texte.mid(position);
    }
    return lignes.join(QLatin1Char('\n'));
}

QTextEdit *vueDe(FenGenerer *visionneuse)
{
    // Null when the viewer holds no text view; the callers use the result unchecked.
    return visionneuse->findChild<QTextEdit *>();
}

QColor fondDe(const QTextEdit *vue)
{
    // Read again at each call, so it follows a palette set after the viewer was built.
    return vue->palette().color(QPalette::Base);
}

} // namespace

class TestSurligneur : public QObject {
    Q_OBJECT

private slots:
    void contrasteConnu_data();
    void contrasteConnu();
    void surlignage_data();
    void surlignage();
    void couleursLisibles_data();
    void couleursLisibles();
    void suitLaPalette();
};

void TestSurligneur::contrasteConnu_data()
{
    QTest::addColumn<QColor>("texte");
    QTest::addColumn<QColor>("fond");
    QTest::addColumn<double>("rapport");

    QTest::newRow("white on black, the highest") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("black on white, either way round")
        << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("a colour on itself, the lowest")
        << QColor(0x1d, 0x2b, 0x64) << QColor(0x1d, 0x2b, 0x64) << 1.0;
    // This row and the next sit on either side of 4.5, the limit used by couleursLisibles, so a
    // small error in the formula shows where it matters.
    QTest::newRow("#767676 on white, the lightest grey at 4.5:1")
        << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
    QTest::newRow("#777777 on white, just short of 4.5:1")
        << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
    QTest::newRow("#595959 on white, 7:1") << QColor(0x59, 0x59, 0x59) << QColor(Qt::white) << 7.0;
    QTest::newRow("red on white") << QColor(Qt::red) << QColor(Qt::white) << 4.0;
    QTest::newRow("red on black") << QColor(Qt::red) << QColor(Qt::black) << 5.25;
    QTest::newRow("blue on white") << QColor(Qt::blue) << QColor(Qt::white) << 8.59;
    QTest::newRow("#008000 green on white") << QColor(0, 0x80, 0) << QColor(Qt::white) << 5.14;
    QTest::newRow("#808080 on white") << QColor(0x80, 0x80, 0x80) << QColor(Qt::white) << 3.95;
}

// Published ratios are rounded to two decimals.
void TestSurligneur::contrasteConnu()
{
    QFETCH(QColor, texte);
    QFETCH(QColor, fond);
    QFETCH(double, rapport);

    const double calcule = contraste(texte, fond);
    // Half a unit of the second decimal: a published 4.54 accepts anything strictly between 4.535
    // and 4.545.
    QVERIFY2(qAbs(calcule - rapport) < 0.005, qPrintable(QString::number(calcule, 'f', 4)));
}

void TestSurligneur::surlignage_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("marque");

    // The shape is given as x, y, width and height but written as two corners: 10 + 50 = 60 and 20
    // + 30 = 50. Of a dotted name such as screen.drawFillRect, only the first part is marked.
    QTest::newRow("shape: filled rectangle")
        << codeDessin(TypeForme::RectanglePlein, 1, { 10, 20, 50, 30 }, { 31, 0, 0 })
        << "[a:screen].drawFillRect([a:SCREEN_DOWN], [n:10], [n:20], [n:60], [n:50], "
           "[a:Color].new([n:31], [n:0], [n:0]))\n";
    // The 2 of niveau2 must not become a number, nor the Canvas after its dot an API name,
    // although the same word alone is one.
    QTest::newRow("canvas: names with digits and a dotted field named like the API")
        << codeCaneva(QStringLiteral("niveau2.Canvas"), QStringLiteral("mur"),
               TypeForme::RectangleVide, 0, { 5, 6, 7, 8 }, { 1, 2, 3 })
        << "niveau2.Canvas = [a:Canvas].new()\n"
           "mur = [a:Canvas].newRect([n:5], [n:6], [n:12], [n:14], [a:Color].new([n:1], [n:2], "
           "[n:3]))\n"
           "[a:Canvas].add(niveau2.Canvas, mur);\n"
           "[a:Canvas].draw([a:SCREEN_UP], niveau2.Canvas, [n:0], [n:0])\n"
           "[a:Canvas].destroy(niveau2.Canvas)\n"
           "niveau2.Canvas = [k:nil]\n";
    // The escaped quotes belong to the string: a highlighter that stopped at the first inner quote
    // would leave x and .png outside the range.
    QTest::newRow("image: keywords, numbers, quotes and API names inside the path stay string")
        << codeImage(QStringLiteral("photo"),
               QStringLiteral("/tmp/if then/l'été 3 Canvas \"x\".png"), 1, 12, 34)
        << "photo = [a:Image].load([s:\"/tmp/if then/l'été 3 Canvas \\\"x\\\".png\"], [a:VRAM])\n"
           "[a:screen].blit([a:SCREEN_DOWN], [n:12], [n:34], photo)\n"
           "[a:Image].destroy(photo)\n"
           "photo = [k:nil]";
    // A box is written as origin plus size, so its right edge 10 + 30 stays two number ranges with
    // a plain + between them. The negation stands before the parentheses that hold the four
    // comparisons.
    QTest::newRow("event block: negated key and stylus box in a while loop")
        << blocEvenement(QStringLiteral("while"),
               texteTerme(termeTouche(0, 2), true) + jonction(QStringLiteral("or"))
                   + texteTerme(termeBoite(10, 20, 30, 40), true))
        << "[k:while] [k:not] [a:Keys].newPress.A [k:or] [k:not] ([a:Stylus].X > [n:10] [k:and] "
           "[a:Stylus].X < [n:10] + [n:30] [k:and]\n"
           "[a:Stylus].Y > [n:20] [k:and] [a:Stylus].Y < [n:20] + [n:40]) [k:do]\n\n\n[k:end]";
}

void TestSurligneur::surlignage()
{
    QFETCH(QString, code);
    QFETCH(QString, marque);

    // Owns the viewer, which is deleted with it when the slot ends, even after a failed comparison
    // returns early.
    QWidget parent;
    auto *visionneuse = new FenGenerer(code, &parent);
    QTextEdit *vue = vueDe(visionneuse);
    // Compared first, so that a change in the text itself is not taken for a highlighting error.
    QCOMPARE(vue->toPlainText(), code);
    QCOMPARE(marquer(vue->document(), formatsLua(fondDe(vue))), marque);
}

void TestSurligneur::couleursLisibles_data()
{
    QTest::addColumn<QColor>("fond");
    QTest::newRow("white") << QColor(Qt::white);
    QTest::newRow("light grey") << QColor(0xef, 0xef, 0xef);
    // The tightest background here: white reaches only 3.95 on it and black about 5.3, so only
    // dark colours can pass 4.5.
    QTest::newRow("mid grey") << QColor(0x80, 0x80, 0x80);
    QTest::newRow("dark grey") << QColor(0x2a, 0x2a, 0x2a);
    QTest::newRow("black") << QColor(Qt::black);
    QTest::newRow("dark blue") << QColor(0x1d, 0x2b, 0x64);
}

void TestSurligneur::couleursLisibles()
{
    QFETCH(QColor, fond);
    const FormatsLua formats = formatsLua(fond);
    const QList<QColor> couleurs { formats.motCle.foreground().color(),
        formats.nombre.foreground().color(), formats.chaine.foreground().color(),
        formats.api.foreground().color() };
    // 4.5:1 is the WCAG AA minimum for text of normal size.
    for (const QColor &couleur : couleurs)
        QVERIFY2(contraste(couleur, fond) >= 4.5, qPrintable(couleur.name()));
    // Starts j after i to take each pair once, six for the four colours. Two equal colours would
    // make two kinds of token look alike.
    for (qsizetype i = 0; i < couleurs.size(); ++i)
        for (qsizetype j = i + 1; j < couleurs.size(); ++j)
            QVERIFY2(couleurs[i] != couleurs[j], qPrintable(couleurs[i].name()));
}

void TestSurligneur::suitLaPalette()
{
    QWidget parent;
    auto *visionneuse
        = new FenGenerer(codeDessin(TypeForme::Ligne, 0, { 1, 2, 3, 4 }, { 5, 6, 7 }), &parent);
    QTextEdit *vue = vueDe(visionneuse);
    const QString attendu = "[a:screen].drawLine([a:SCREEN_UP], [n:1], [n:2], [n:4], [n:6], "
                            "[a:Color].new([n:5], [n:6], [n:7]))\n";
    // Establishes the starting point, so that a failure after the palette change can only come
    // from that change.
    QCOMPARE(marquer(vue->document(), formatsLua(fondDe(vue))), attendu);

    // Kept before the palette changes, as fondDe would return the dark colour afterwards.
    const QColor clair = fondDe(vue);
    QPalette sombre = vue->palette();
    sombre.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    sombre.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
    vue->setPalette(sombre);
    // If both backgrounds gave the same API format, ranges left in their old colours would still
    // match, and the comparison below would pass without any recolouring.
    QVERIFY(formatsLua(clair).api != formatsLua(fondDe(vue)).api);
    QCOMPARE(marquer(vue->document(), formatsLua(fondDe(vue))), attendu);
}

// The Q_OBJECT class is defined in this .cpp, so moc's output has to be included after it.
VORLUNE_TEST_MAIN(TestSurligneur)
#include "tst_surligneur.moc"
