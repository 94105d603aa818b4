/*
 * Reads a Lua condition back into terms and evaluates it against the state of the inputs. The
 * reader does not parse Lua in general: at each position it rebuilds the texts the term builders
 * would write and keeps one that matches and is followed by the end or a joining operator. The
 * outcome is a list of "or" alternatives, each a run of terms joined by "and". The same pass can
 * also record the written pieces. Evaluation then works on the read terms alone, without the text.
 */
#include "lua/conditionlue.h"

#include "lua/termes.h"

#include <QStringView>

#include <array>
#include <utility>

namespace {

using Comparaison = TermeLu::Comparaison;

// Lua's comparison operators, as a position term writes them.
const std::array<std::pair<Comparaison, const char *>, 6> comparaisons { {
    { Comparaison::Egal, "==" },
    { Comparaison::Different, "~=" },
    { Comparaison::Inferieur, "<" },
    { Comparaison::InferieurEgal, "<=" },
    { Comparaison::Superieur, ">" },
    { Comparaison::SuperieurEgal, ">=" },
} };

// A term that matches the text at some position, before it is known whether what follows it is
// acceptable.
struct Candidat {
    TermeLu terme;
    // An index into the whole condition, just past the term, not a length.
    qsizetype fin = 0;
};

// A term in its two forms, as the builders give it and as the reader returns it, so that a match
// on the text yields the meaning directly.
struct TermeSimple {
    Terme ecrit;
    TermeLu lu;
    // As it goes into the condition, as it is and negated.
    std::array<QString, 2> textes;
};

// Every button and stylus state term the writer can give, from its own builders.
const std::vector<TermeSimple> &termesSimples()
{
    // Built once, on the first call; the reference returned stays valid for later calls.
    static const std::vector<TermeSimple> termes = [] {
        std::vector<TermeSimple> liste;
        for (int etat = 0; etat < 3; ++etat) {
            for (int touche = 0; touche < nombreTouches(); ++touche) {
                TermeLu lu;
                lu.touche = touche;
                lu.etat = etat;
                liste.push_back({ termeTouche(touche, etat), lu, {} });
            }
            TermeLu lu;
            lu.sorte = TermeLu::Sorte::Stylet;
            lu.etat = etat;
            liste.push_back({ termeStylet(etat), lu, {} });
        }
        // Both texts are prepared here so that reading a condition compares strings without
        // building them again.
        for (TermeSimple &t : liste)
            t.textes = { texteTerme(t.ecrit, false), texteTerme(t.ecrit, true) };
        return liste;
    }();
    return termes;
}

// Up to `nombre` whole numbers from `debut` on, each with the position just after it; the
// stylus terms end with their last number.
std::vector<std::pair<int, qsizetype>> nombres(QStringView texte, qsizetype debut, int nombre)
{
    std::vector<std::pair<int, qsizetype>> trouves;
    qsizetype i = debut;
    while (int(trouves.size()) < nombre && i < texte.size()) {
        if (!texte[i].isDigit()) {
            ++i;
            continue;
        }
        // A minus sign just before the digits belongs to the number, but never one that lies
        // before `debut`: in "-5" read from its start, the scan skips the sign, then steps back to
        // include it.
        const qsizetype premier = i > debut && texte[i - 1] == QLatin1Char('-') ? i - 1 : i;
        while (i < texte.size() && texte[i].isDigit())
            ++i;
        bool lu = false;
        const int valeur = texte.mid(premier, i - premier).toInt(&lu);
        // A number too large for an int ends the search; the ones found before it are still
        // returned.
        if (!lu)
            break;
        trouves.emplace_back(valeur, i);
    }
    return trouves;
}

// The stylus term at `debut`, negated or not, when its text is exactly as the writer gives it:
// it ends with its last number, or with its closing parenthesis.
void ajouterSiEcrit(const Terme &ecrit, TermeLu lu, QStringView texte, qsizetype debut,
    qsizetype finTerme, std::vector<Candidat> &candidats)
{
    for (const bool negation : { false, true }) {
        // The numbers read prove nothing alone. The term is rebuilt from them and must match the
        // text character for character, which also checks the words and operators between them.
        const QString attendu = texteTerme(ecrit, negation);
        const qsizetype fin = debut + attendu.size();
        if ((fin != finTerme && fin != finTerme + 1) || !texte.mid(debut).startsWith(attendu))
            continue;
        lu.negation = negation;
        candidats.push_back({ lu, debut + attendu.size() });
    }
}

// Returns every term that could start at `debut`, leaving the choice to lire(), which looks at
// what follows. An empty result means nothing known is written there.
std::vector<Candidat> candidats(QStringView texte, qsizetype debut)
{
    std::vector<Candidat> trouves;
    const QStringView reste = texte.mid(debut);
    // The search goes on after a match because one button name can begin another.
    for (const TermeSimple &t : termesSimples()) {
        for (const bool negation : { false, true }) {
            const QString &ecrit = t.textes[negation ? 1 : 0];
            if (reste.startsWith(ecrit)) {
                TermeLu lu = t.lu;
                lu.negation = negation;
                trouves.push_back({ lu, debut + ecrit.size() });
            }
        }
    }
    // No comparison of the stylus begins as a state term does.
    if (!trouves.empty())
        return trouves;

    // Six is the most any stylus term needs: a position uses two, a box all six.
    const auto six = nombres(texte, debut, 6);
    if (six.size() >= 2) {
        // The operator is not extracted from the text: each one is tried, and the rebuilt text
        // tells which fits.
        for (const auto &[comparaison, lexeme] : comparaisons) {
            TermeLu lu;
            lu.sorte = TermeLu::Sorte::Position;
            lu.comparaison = comparaison;
            lu.x = six[0].first;
            lu.y = six[1].first;
            ajouterSiEcrit(termePosStylet(QLatin1String(lexeme), lu.x, lu.y), lu, texte, debut,
                six[1].second, trouves);
        }
    }
    if (six.size() == 6) {
        TermeLu lu;
        lu.sorte = TermeLu::Sorte::Boite;
        // The second and fifth numbers are not kept, yet they are not ignored: the rebuilt box
        // must agree with them too.
        lu.x = six[0].first;
        lu.largeur = six[2].first;
        lu.y = six[3].first;
        lu.hauteur = six[5].first;
        ajouterSiEcrit(termeBoite(lu.x, lu.y, lu.largeur, lu.hauteur), lu, texte, debut,
            six[5].second, trouves);
    }
    return trouves;
}

bool comparer(Comparaison comparaison, qint64 valeur, qint64 borne)
{
    switch (comparaison) {
    case Comparaison::Egal:
        return valeur == borne;
    case Comparaison::Different:
        return valeur != borne;
    case Comparaison::Inferieur:
        return valeur < borne;
    case Comparaison::InferieurEgal:
        return valeur <= borne;
    case Comparaison::Superieur:
        return valeur > borne;
    case Comparaison::SuperieurEgal:
        break;
    }
    // SuperieurEgal ends up here through its break, so every path of the function returns a value.
    return valeur >= borne;
}

// Reads the condition from left to right, one term and one operator per turn. `ecrits` may be
// null; otherwise it receives the text of the terms and operators met, possibly partial when the
// reading fails.
std::optional<ConditionLue> lire(const QString &condition, TermesEcrits *ecrits)
{
    if (!verifierCondition(condition).isEmpty())
        return std::nullopt;
    const QString et = jonction(QStringLiteral("and"));
    const QString ou = jonction(QStringLiteral("or"));
    ConditionLue lue;
    // The first run must exist before the loop, which appends to the last one.
    lue.ou.emplace_back();
    const QStringView texte(condition);
    qsizetype debut = 0;
    for (;;) {
        // Only one candidate can be followed by the end or by a joining operator: the names
        // that begin another one ("R" of "Right") stop before a letter.
        std::optional<Candidat> choisi;
        // Operators are compared in the exact form jonction() gives, so a joint spelled
        // differently makes the reading fail.
        for (const Candidat &c : candidats(texte, debut)) {
            const QStringView suite = texte.mid(c.fin);
            if (suite.isEmpty() || suite.startsWith(et) || suite.startsWith(ou)) {
                choisi = c;
                break;
            }
        }
        if (!choisi)
            return std::nullopt;
        lue.ou.back().push_back(choisi->terme);
        const QStringView suite = texte.mid(choisi->fin);
        if (ecrits)
            ecrits->termes << condition.mid(debut, choisi->fin - debut);
        if (suite.isEmpty())
            return lue;
        // The chosen candidate is followed by one of the two operators once the end is ruled out,
        // so the else branch can only be "or".
        if (suite.startsWith(et)) {
            debut = choisi->fin + et.size();
            if (ecrits)
                ecrits->operateurs << et;
        } else {
            debut = choisi->fin + ou.size();
            // Starting a new run at each "or" gives "and" its higher precedence, as in Lua: "A or
            // B and C" becomes the runs {A} and {B, C}.
            lue.ou.emplace_back();
            if (ecrits)
                ecrits->operateurs << ou;
        }
    }
}

} // namespace

std::optional<ConditionLue> lireCondition(const QString &condition)
{
    return lire(condition, nullptr);
}

// Splits a condition into its written pieces. On success there is one operator fewer than terms,
// so operator i stands between terms i and i + 1.
std::optional<TermesEcrits> decouperCondition(const QString &condition)
{
    TermesEcrits ecrits;
    if (!lire(condition, &ecrits))
        return std::nullopt;
    return ecrits;
}

// Evaluates the term without its negation first, then applies the negation once for all kinds.
bool termeVrai(const TermeLu &terme, const EtatsEntrees &etats)
{
    bool vrai = false;
    switch (terme.sorte) {
    case TermeLu::Sorte::Touche:
        vrai = etats.touche(terme.touche, terme.etat);
        break;
    case TermeLu::Sorte::Stylet:
        vrai = etats.etatStylet(terme.etat);
        break;
    case TermeLu::Sorte::Position:
        // The comparison must hold on both axes, so a negated position term is true as soon as one
        // axis fails.
        vrai = comparer(terme.comparaison, etats.x, terme.x)
            && comparer(terme.comparaison, etats.y, terme.y);
        break;
    // The bounds are strict: with x 10 and largeur 50, whole positions 11 to 59 are inside, 10 and
    // 60 are not. The 64-bit sum cannot overflow as an int sum could.
    case TermeLu::Sorte::Boite:
        // Lua adds in doubles: whole numbers this small add exactly, as in 64 bits.
        vrai = etats.x > terme.x && etats.x < qint64(terme.x) + terme.largeur && etats.y > terme.y
            && etats.y < qint64(terme.y) + terme.hauteur;
        break;
    }
    // Differing from the negation flag inverts the result when the flag is set and leaves it alone
    // otherwise.
    return vrai != terme.negation;
}

// True as soon as one run has all its terms true. A condition without runs is false, while an
// empty run would count as true; the reader produces neither.
bool conditionVraie(const ConditionLue &condition, const EtatsEntrees &etats)
{
    for (const std::vector<TermeLu> &suite : condition.ou) {
        bool toutes = true;
        for (const TermeLu &terme : suite) {
            if (!termeVrai(terme, etats)) {
                toutes = false;
                break;
            }
        }
        if (toutes)
            return true;
    }
    return false;
}
