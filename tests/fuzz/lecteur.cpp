/*
 * Feeds arbitrary bytes to the script reader and aborts at the first round trip that does not
 * hold. The bytes are decoded to text, the text is read into a Script, and the Script is written
 * back and compared with the input. The same text then goes through the combined read-and-write
 * call, whose result has to match the separate steps. Input the decoder refuses ends the run at
 * once, since there is nothing to write back.
 */
#include "script/lecturescript.h"
#include "script/textescript.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void echec(const char *raison)
{
    // A fuzzer records an input only when the process dies on it, so a failed check has to abort;
    // returning would let it pass unnoticed.
    std::fprintf(stderr, "lecteur: %s\n", raison);
    std::abort();
}

} // namespace

// Every file the reader accepts is saved back as the same bytes (a line feed added to a last
// line that lacks one), reads back into the same entries, and has as many lines in its view.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *donnees, std::size_t taille)
{
    const QByteArray octets(reinterpret_cast<const char *>(donnees), qsizetype(taille));
    const LectureFichier lu = decoderFichierScript(octets, QStringLiteral("fuzz.lua"));
    if (!lu.erreur.isEmpty())
        return 0;
    const Script script = lireScript(lu.texte);
    std::vector<PlageEntree> plages;
    const QString texte = texteEtPlages(script, plages);

    QByteArray attendu = octets;
    // The mark counts as a character of the text but not as a line: a file holding it alone has
    // size 1 and expects no line feed, while "a" has size 1 without a mark and expects "a\n".
    const bool marque = lu.texte.startsWith(QChar(0xFEFF));
    if (lu.texte.size() > (marque ? 1 : 0) && !attendu.endsWith('\n'))
        attendu += '\n';
    if (texte.toUtf8() != attendu)
        echec("the text written back differs from the file");
    if (!(lireScript(texte) == script))
        echec("the text written back reads into other entries");

    const TexteEcrit ecrit = ecrireTexte(script);
    const ScriptLu ouvert = lireScriptEtTexte(lu.texte);
    // Ranges are compared field by field. The four-iterator std::equal below also fails when one
    // list is longer than the other.
    const auto memesPlages = [](const PlageEntree &a, const PlageEntree &b) {
        return a.position == b.position && a.premiere == b.premiere && a.nombre == b.nombre;
    };
    if (!(ouvert.script == script) || ouvert.ecrit.texte != ecrit.texte
        || ouvert.ecrit.vue != ecrit.vue || ouvert.ecrit.debutsTexte != ecrit.debutsTexte
        || ouvert.ecrit.debutsVue != ecrit.debutsVue
        || !std::equal(ouvert.ecrit.plages.begin(), ouvert.ecrit.plages.end(), ecrit.plages.begin(),
            ecrit.plages.end(), memesPlages))
        echec("the text taken from the reading differs from the text written again");

    const qsizetype lignes = texte.count(QLatin1Char('\n'));
    for (const PlageEntree &p : plages) {
        // With 3 line feeds, a range starting at 2 with 1 line ends at 3 and passes; with 2 lines
        // it ends at 4 and fails. An empty range is refused too.
        if (p.premiere < 0 || p.nombre <= 0 || p.premiere + p.nombre > lignes)
            echec("an entry's lines fall outside the text");
    }
    const QString vue = texteVue(texte, script.finLigne);
    if (vue.count(QLatin1Char('\n')) != lignes)
        echec("the view has another number of lines");
    for (const QChar c : vue) {
        const char16_t u = c.unicode();
        if (u == u'\r' || u == 0x2028 || u == 0x2029 || u == 0xFDD0 || u == 0xFDD1)
            echec("the view holds a character that breaks or hides a line");
    }
    return 0;
}
