/*
 * Reads steps from a file or from standard input, one per line, and splits each into words. Empty
 * lines and those starting with # are skipped but still counted, so the number kept in an Etape is
 * that of its line in the source. An input that cannot be opened or a quote left open ends the
 * program through echouer.
 */
#include "etapes.h"

#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

// _Exit runs neither destructors nor exit handlers, so the message is flushed by hand first.
[[noreturn]] void echouer(const QString &message)
{
    std::fprintf(stderr, "vorlune_captures : %s\n", qPrintable(message));
    std::fflush(stderr);
    std::_Exit(1);
}

namespace {

QStringList decouper(const QString &ligne, int numero)
{
    QStringList mots;
    int i = 0;
    const auto n = ligne.size();
    while (i < n) {
        if (ligne[i].isSpace()) {
            ++i;
            continue;
        }
        QString mot;
        // A quote opens a quoted word only at its start: "a b" is one word, while a"b c" gives a"b
        // and c".
        if (ligne[i] == QLatin1Char('"')) {
            ++i;
            bool ferme = false;
            while (i < n) {
                const QChar c = ligne[i++];
                if (c == QLatin1Char('"')) {
                    ferme = true;
                    break;
                }
                // Inside quotes, \n becomes a line feed and any other escaped character stands for
                // itself, so \" does not close the word.
                if (c == QLatin1Char('\\') && i < n) {
                    const QChar suite = ligne[i++];
                    mot += suite == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : suite;
                } else {
                    mot += c;
                }
            }
            if (!ferme)
                echouer(QStringLiteral("ligne %1 : guillemet non fermé").arg(numero));
        } else {
            while (i < n && !ligne[i].isSpace())
                mot += ligne[i++];
        }
        mots << mot;
    }
    return mots;
}

} // namespace

std::vector<Etape> lireEtapes(const QString &chemin)
{
    QFile fichier;
    // The name - stands for standard input. Otherwise the comma operator sets the file name before
    // the open whose result is kept.
    const bool ouvert = chemin == QLatin1String("-")
        ? fichier.open(stdin, QIODevice::ReadOnly | QIODevice::Text)
        : (fichier.setFileName(chemin), fichier.open(QIODevice::ReadOnly | QIODevice::Text));
    if (!ouvert)
        echouer(QStringLiteral("impossible de lire %1").arg(chemin));
    std::vector<Etape> etapes;
    QTextStream flux(&fichier);
    int numero = 0;
    while (!flux.atEnd()) {
        const QString ligne = flux.readLine();
        ++numero;
        const QString nette = ligne.trimmed();
        if (nette.isEmpty() || nette.startsWith(QLatin1Char('#')))
            continue;
        etapes.push_back({ numero, decouper(nette, numero) });
    }
    return etapes;
}

// Keeps a text with line feeds on one line of output, each shown as the two characters \n. The
// parameter is a copy, so replace leaves the caller's text alone.
QString montrer(QString texte)
{
    return QLatin1Char('"') + texte.replace(QLatin1Char('\n'), QLatin1String("\\n"))
        + QLatin1Char('"');
}
