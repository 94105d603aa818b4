/*
 * Colours Lua text line by line, in colours computed from the view's background. The colour
 * helpers find a readable lightness for each hue, and `formatsLua()` gathers the results into the
 * formats the highlighter keeps. For each block, `highlightBlock()` cuts the line into tokens with
 * the scanning helpers and applies those formats. A palette change on the followed view recomputes
 * the formats, then colours the whole document again.
 */
#include "widgets/surligneur.h"

#include "lua/textelua.h"

#include <QColor>
#include <QEvent>
#include <QPalette>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

namespace {

// Relative luminance as WCAG defines it, from 0 for black to 1 for white: each sRGB channel is
// made linear before the weighted sum.
double luminance(const QColor &couleur)
{
    const auto lineaire = [](float canal) {
        const double c = canal;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lineaire(couleur.redF()) + 0.7152 * lineaire(couleur.greenF())
        + 0.0722 * lineaire(couleur.blueF());
}

// The WCAG contrast ratio, the same whichever colour comes first. The 0.05 keeps the divisor above
// zero: white on black gives 1.05 / 0.05 = 21.
double contraste(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The hue at the lightness that first reaches the contrast, moving away from the background
// towards whichever of black and white stands out more on it.
QColor lisibleSur(int teinte, int saturation, const QColor &fond)
{
    const bool versClair = contraste(Qt::white, fond) > contraste(Qt::black, fond);
    int clarte = versClair ? 170 : 90;
    QColor couleur = QColor::fromHsl(teinte, saturation, clarte);
    // Steps of 5 end exactly at 255 from 170 and at 0 from 90, so the loop stops at pure white or
    // black at worst. The better of those two has a contrast of at least about 4.58 on any
    // background, so 4.5 is always reached.
    while (contraste(couleur, fond) < 4.5 && clarte > 0 && clarte < 255) {
        clarte = std::clamp(clarte + (versClair ? 5 : -5), 0, 255);
        couleur = QColor::fromHsl(teinte, saturation, clarte);
    }
    return couleur;
}

QTextCharFormat enCouleur(const QColor &couleur)
{
    QTextCharFormat format;
    format.setForeground(couleur);
    return format;
}

bool estDebutNom(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool estSuiteNom(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

bool estChiffre(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool estChiffreHexa(QChar c)
{
    return estChiffre(c) || (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'));
}

// Where the number that starts at `debut` ends: decimal with fraction and exponent, or hex.
qsizetype finNombre(const QString &texte, qsizetype debut)
{
    const qsizetype n = texte.size();
    qsizetype i = debut;
    if (texte.mid(i, 2).compare(QLatin1String("0x"), Qt::CaseInsensitive) == 0) {
        for (i += 2; i < n && estChiffreHexa(texte.at(i));)
            ++i;
        return i;
    }
    while (i < n && estChiffre(texte.at(i)))
        ++i;
    if (i < n && texte.at(i) == QLatin1Char('.'))
        for (++i; i < n && estChiffre(texte.at(i));)
            ++i;
    if (i < n && texte.at(i).toLower() == QLatin1Char('e')) {
        qsizetype j = i + 1;
        if (j < n && (texte.at(j) == QLatin1Char('+') || texte.at(j) == QLatin1Char('-')))
            ++j;
        // The exponent counts only if a digit follows its optional sign: "2e-5" is taken whole,
        // while "2e+" ends after the 2.
        if (j < n && estChiffre(texte.at(j))) {
            for (i = j; i < n && estChiffre(texte.at(i));)
                ++i;
        }
    }
    return i;
}

// Where the quoted string that starts at `debut` ends, its closing quote included; an
// unclosed one runs to the end of the line.
qsizetype finChaine(const QString &texte, qsizetype debut)
{
    const QChar guillemet = texte.at(debut);
    const qsizetype n = texte.size();
    for (qsizetype i = debut + 1; i < n; ++i) {
        // Skips the escaped character too, so that an escaped quote does not close the string. A
        // backslash at the line's end takes `i` past `n`, and the result is still `n`.
        if (texte.at(i) == QLatin1Char('\\'))
            ++i;
        else if (texte.at(i) == guillemet)
            return i + 1;
    }
    return n;
}

} // namespace

// Only hue and saturation are fixed here; the lightness comes from `fond`, so the formats hold for
// that background alone and must be made again when it changes.
FormatsLua formatsLua(const QColor &fond)
{
    FormatsLua formats;
    formats.motCle = enCouleur(lisibleSur(225, 200, fond));
    formats.motCle.setFontWeight(QFont::Bold);
    formats.nombre = enCouleur(lisibleSur(25, 220, fond));
    formats.chaine = enCouleur(lisibleSur(120, 180, fond));
    formats.api = enCouleur(lisibleSur(295, 170, fond));
    return formats;
}

SurligneurLua::SurligneurLua(QTextEdit *vue)
    : SurligneurLua(vue, vue->document())
{
}

// `vue` must not be null, as its palette is read at once. The document becomes the highlighter's
// parent and deletes it. `formats` must be set before the body runs, since `rehighlight()` uses
// it.
SurligneurLua::SurligneurLua(QWidget *vue, QTextDocument *document)
    : QSyntaxHighlighter(document)
    , vueSuivie(vue)
    , formats(formatsLua(vue->palette().color(QPalette::Base)))
{
    vue->installEventFilter(this);
    // Attaching to a document only schedules the first pass: the text must be coloured
    // as soon as the view is shown.
    rehighlight();
}

// Each turn handles the token in [i, fin). `fin` starts at i + 1, so the scan always advances;
// whatever matches no branch keeps the default look.
void SurligneurLua::highlightBlock(const QString &texte)
{
    const qsizetype n = texte.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = texte.at(i);
        qsizetype fin = i + 1;
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            fin = finChaine(texte, i);
            setFormat(int(i), int(fin - i), formats.chaine);
        } else if (estChiffre(c)
            || (c == QLatin1Char('.') && i + 1 < n && estChiffre(texte.at(i + 1)))) {
            fin = finNombre(texte, i);
            setFormat(int(i), int(fin - i), formats.nombre);
        } else if (estDebutNom(c)) {
            // The name is taken whole, so the digit in "x1" is not coloured as a number.
            while (fin < n && estSuiteNom(texte.at(fin)))
                ++fin;
            const QString mot = texte.mid(i, fin - i);
            // After a dot the name is a field of some table, not the console's global.
            const bool champ = i > 0 && texte.at(i - 1) == QLatin1Char('.');
            if (motsReservesLua().contains(mot))
                setFormat(int(i), int(fin - i), formats.motCle);
            else if (!champ && globalesConsole().contains(mot))
                setFormat(int(i), int(fin - i), formats.api);
        } else if (c == QLatin1Char('.')) {
            // Takes the whole run of dots: in "a..5", stopping after the first would make the
            // second start the number ".5".
            while (fin < n && texte.at(fin) == QLatin1Char('.'))
                ++fin;
        }
        i = fin;
    }
}

bool SurligneurLua::eventFilter(QObject *objet, QEvent *evenement)
{
    // The formats are replaced before the new pass, which reads them. The event is then passed on,
    // so the view still handles its own palette change.
    if (objet == vueSuivie && evenement->type() == QEvent::PaletteChange) {
        formats = formatsLua(vueSuivie->palette().color(QPalette::Base));
        rehighlight();
    }
    return QSyntaxHighlighter::eventFilter(objet, evenement);
}

QFont policeCode()
{
    QFont police(QStringLiteral("courrier"));
    police.setStyleHint(QFont::TypeWriter);
    return police;
}
