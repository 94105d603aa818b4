/*
 * Cuts a Lua text into tokens and works out from them where statements start, how deep blocks nest
 * and on which line a block closes. Lexique hands out the tokens in order with the lines they
 * span, and Blocs keeps a stack of open blocks fed by the keywords. analyserLua() judges the joint
 * between two neighbouring tokens and fills the lines waiting there before the new token changes
 * the depth or the bracket count. The two yes-or-no questions run the same lexer and stop once the
 * answer is known. The grammar as a whole is not checked.
 */
#include "script/lexiquelua.h"

#include <QLatin1String>

#include <algorithm>
#include <array>
#include <optional>

namespace {

enum class Sorte { Fin, Erreur, Nom, MotCle, Nombre, Chaine, Commentaire, Symbole };

// Lua 5.1's keywords.
enum class Mot {
    Aucun,
    And,
    Break,
    Do,
    Else,
    Elseif,
    End,
    False,
    For,
    Function,
    If,
    In,
    Local,
    Nil,
    Not,
    Or,
    Repeat,
    Return,
    Then,
    True,
    Until,
    While
};

// A token is a view into the text given to the lexer, so that text must outlive it. Lines count
// from 0; the first and last differ only when the token itself holds a line feed, as a long string
// can.
struct Jeton {
    Sorte sorte = Sorte::Fin;
    // Which keyword, for a keyword: told once, then tested at each use of the token.
    Mot mot = Mot::Aucun;
    QStringView texte;
    qsizetype ligneDebut = 0;
    qsizetype ligneFin = 0;
};

// Takes an int because car() gives -1 past the end, which must fail the test. Only ASCII letters
// count, so an accented letter outside a string or comment is read as a one-character symbol.
bool estLettre(int c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool estChiffre(int c)
{
    return c >= '0' && c <= '9';
}

bool estBlanc(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The keyword `mot` is, if any.
Mot motCle(QStringView mot)
{
    struct Connu {
        QLatin1String texte;
        Mot mot;
    };
    static const std::array<Connu, 21> mots { { { QLatin1String("and"), Mot::And },
        { QLatin1String("break"), Mot::Break }, { QLatin1String("do"), Mot::Do },
        { QLatin1String("else"), Mot::Else }, { QLatin1String("elseif"), Mot::Elseif },
        { QLatin1String("end"), Mot::End }, { QLatin1String("false"), Mot::False },
        { QLatin1String("for"), Mot::For }, { QLatin1String("function"), Mot::Function },
        { QLatin1String("if"), Mot::If }, { QLatin1String("in"), Mot::In },
        { QLatin1String("local"), Mot::Local }, { QLatin1String("nil"), Mot::Nil },
        { QLatin1String("not"), Mot::Not }, { QLatin1String("or"), Mot::Or },
        { QLatin1String("repeat"), Mot::Repeat }, { QLatin1String("return"), Mot::Return },
        { QLatin1String("then"), Mot::Then }, { QLatin1String("true"), Mot::True },
        { QLatin1String("until"), Mot::Until }, { QLatin1String("while"), Mot::While } } };
    // Most names are no keyword: their length or first letter tells at once.
    if (mot.size() < 2 || mot.size() > 8)
        return Mot::Aucun;
    const char16_t premiere = mot.front().unicode();
    for (const Connu &connu : mots) {
        if (connu.texte.size() != mot.size() || char16_t(connu.texte.front().unicode()) != premiere)
            continue;
        // The first letter already matches and the lengths are equal, so the comparison starts at
        // 1 and one bound serves both texts.
        qsizetype i = 1;
        while (i < mot.size() && mot[i].unicode() == char16_t(connu.texte[i].unicode()))
            ++i;
        if (i == mot.size())
            return connu.mot;
    }
    return Mot::Aucun;
}

// The tokens of a text as Lua 5.1's lexer cuts them, comments included.
class Lexique {
public:
    explicit Lexique(QStringView texte_)
        : texte(texte_)
    {
    }

    Jeton suivant()
    {
        while (estBlanc(car(p)))
            avancer();
        Jeton jeton;
        jeton.ligneDebut = ligne;
        const qsizetype debut = p;
        jeton.sorte = lire();
        jeton.texte = texte.mid(debut, p - debut);
        // The member keeps the result of the last name read, so it means something for this token
        // only when lire() has just said it is a keyword.
        if (jeton.sorte == Sorte::MotCle)
            jeton.mot = mot;
        jeton.ligneFin = ligne;
        return jeton;
    }

private:
    // The end is -1 and not 0, so that a null character in the text is not taken for the end.
    int car(qsizetype i) const { return i < texte.size() ? texte[i].unicode() : -1; }

    void avancer()
    {
        // Needs p inside the text. Only the line feed counts, so CR LF makes one line and a lone
        // CR makes none, as in the count of lines in analyserLua().
        if (texte[p] == QLatin1Char('\n'))
            ++ligne;
        ++p;
    }

    // Past a character known to be no line feed: the test for one at each character of a long
    // script's names and numbers counted.
    void passer() { ++p; }

    // After a "[" or "]": the number of "=" up to the same bracket again, or minus one more
    // than that when another character comes; the brackets and signs read.
    int separateur()
    {
        const int crochet = car(p);
        avancer();
        int signes = 0;
        while (car(p) == '=') {
            avancer();
            ++signes;
        }
        // Stops on the second bracket without reading it: "[[" gives 0, "[==[" gives 2, "[x" gives
        // -1 and "[=x" gives -2. A result of 0 or more is thus the level of a long bracket.
        return car(p) == crochet ? signes : -signes - 1;
    }

    // The rest of a long string or comment whose opening bracket is read up to its second "[".
    bool lireLong(int niveau)
    {
        avancer();
        for (;;) {
            switch (car(p)) {
            case -1:
                return false;
            case '[':
                if (separateur() == niveau) {
                    // Lua 5.1 refuses "[[" inside a long string of level 0.
                    if (niveau == 0)
                        return false;
                    avancer();
                }
                break;
            case ']':
                // On a mismatch the character that stopped separateur() is still unread, as it may
                // begin the real closing bracket. At level 0, "]=]]" first gives 1, then the
                // second "]" is tried again, gives 0 and ends the string.
                if (separateur() == niveau) {
                    avancer();
                    return true;
                }
                break;
            default:
                avancer();
            }
        }
    }

    // Reads a quoted string from its opening quote. It fails on a bare line end, on the end of the
    // text and on a decimal escape above 255.
    bool lireChaine(int delimiteur)
    {
        avancer();
        while (car(p) != delimiteur) {
            const int c = car(p);
            if (c == -1 || c == '\n' || c == '\r')
                return false;
            if (c != '\\') {
                passer();
                continue;
            }
            avancer();
            const int echappe = car(p);
            if (echappe == -1)
                return false;
            if (echappe == '\n' || echappe == '\r') {
                avancer();
                const int autre = car(p);
                // A CR LF or LF CR pair after the backslash is one escaped line end. Without this
                // step its second half would be met as a bare line end and the string refused.
                if ((autre == '\n' || autre == '\r') && autre != echappe)
                    avancer();
            } else if (estChiffre(echappe)) {
                int valeur = 0;
                // At most three digits belong to the escape: "\0651" is the value 65 followed by
                // an ordinary 1, while "\256" is refused below.
                for (int i = 0; i < 3 && estChiffre(car(p)); ++i) {
                    valeur = 10 * valeur + car(p) - '0';
                    avancer();
                }
                if (valeur > 255)
                    return false;
            } else
                avancer();
        }
        avancer();
        return true;
    }

    Sorte lire()
    {
        const int c = car(p);
        if (c == -1)
            return Sorte::Fin;
        if (c == '-' && car(p + 1) == '-') {
            avancer();
            avancer();
            if (car(p) == '[') {
                // When no long bracket follows, what separateur() has read is simply part of a
                // one-line comment: "--[=x" goes on from the x to the end of its line.
                const int niveau = separateur();
                if (niveau >= 0)
                    return lireLong(niveau) ? Sorte::Commentaire : Sorte::Erreur;
            }
            // The line end is left unread, so a short comment starts and ends on the same line.
            while (car(p) != -1 && car(p) != '\n' && car(p) != '\r')
                passer();
            return Sorte::Commentaire;
        }
        if (c == '[') {
            const int niveau = separateur();
            if (niveau >= 0)
                return lireLong(niveau) ? Sorte::Chaine : Sorte::Erreur;
            // A lone "[" is an indexing bracket, already read. With "=" signs but no second
            // bracket, as in "[=x", Lua has no such token.
            return niveau == -1 ? Sorte::Symbole : Sorte::Erreur;
        }
        if (c == '"' || c == '\'')
            return lireChaine(c) ? Sorte::Chaine : Sorte::Erreur;
        if (estChiffre(c) || (c == '.' && estChiffre(car(p + 1)))) {
            // Only the extent of the number matters here, not its value. "0x1F" is the digit 0
            // followed by letters and digits taken by the last loop, and "3e-2" keeps its sign
            // because the sign comes right after the exponent letter.
            while (estChiffre(car(p)) || car(p) == '.')
                passer();
            if (car(p) == 'e' || car(p) == 'E') {
                passer();
                if (car(p) == '+' || car(p) == '-')
                    passer();
            }
            while (estLettre(car(p)) || estChiffre(car(p)))
                passer();
            return Sorte::Nombre;
        }
        if (estLettre(c)) {
            const qsizetype debut = p;
            while (estLettre(car(p)) || estChiffre(car(p)))
                passer();
            mot = motCle(texte.mid(debut, p - debut));
            return mot != Mot::Aucun ? Sorte::MotCle : Sorte::Nom;
        }
        // Whatever the character, it is read, so the lexer moves forward at each call until the
        // end and the loops over tokens finish.
        avancer();
        if (c == '.' && car(p) == '.') {
            avancer();
            if (car(p) == '.')
                avancer();
        } else if ((c == '=' || c == '<' || c == '>' || c == '~') && car(p) == '=')
            avancer();
        return Sorte::Symbole;
    }

    QStringView texte;
    qsizetype p = 0;
    qsizetype ligne = 0;
    // The keyword the last name read is, told as it was read.
    Mot mot = Mot::Aucun;
};

// Whether the symbol `j` is the one character `c`.
bool est(const Jeton &j, char c)
{
    return j.texte.size() == 1 && j.texte.front() == QLatin1Char(c);
}

// Whether a statement may end with this token.
bool finitInstruction(const Jeton &j)
{
    switch (j.sorte) {
    case Sorte::Nom:
    case Sorte::Nombre:
    case Sorte::Chaine:
        return true;
    case Sorte::MotCle:
        switch (j.mot) {
        case Mot::End:
        case Mot::True:
        case Mot::False:
        case Mot::Nil:
        // These keywords end no statement, but a block begins after them, so the next token may
        // start its first statement.
        case Mot::Then:
        case Mot::Do:
        case Mot::Else:
        case Mot::Repeat:
            return true;
        default:
            return false;
        }
    case Sorte::Symbole:
        // The ")" also closes a parameter list, after which the body of a function begins.
        return est(j, ')') || est(j, ']') || est(j, '}') || j.texte == QLatin1String("...")
            || est(j, ';');
    default:
        return false;
    }
}

// Whether this token, coming after a whole statement, cannot continue it: a name, or a keyword
// that starts a statement or ends a block. A "(" would call what comes before it.
bool ouvreInstruction(const Jeton &j)
{
    if (j.sorte == Sorte::Nom || j.sorte == Sorte::Fin)
        return true;
    if (j.sorte != Sorte::MotCle)
        return false;
    switch (j.mot) {
    case Mot::Local:
    case Mot::Function:
    case Mot::If:
    case Mot::While:
    case Mot::For:
    case Mot::Repeat:
    case Mot::Do:
    case Mot::Return:
    case Mot::Break:
    case Mot::End:
    case Mot::Else:
    case Mot::Elseif:
    case Mot::Until:
        return true;
    default:
        return false;
    }
}

// The blocks open at a point of the text.
class Blocs {
public:
    // Bloc waits for an "end", Repete for an "until", and AvantDo is a while or for whose "do" has
    // not come yet.
    enum class Sorte { Bloc, AvantDo, Repete };
    struct Ouvert {
        Sorte sorte;
        // Line of the opening keyword, or -1 when the caller does not want the closing line
        // recorded.
        qsizetype ligne;
    };

    // Takes in a keyword; the block it closes, or false when it closes none that is open.
    bool lire(const Jeton &j, qsizetype ligne, std::optional<Ouvert> &ferme)
    {
        ferme.reset();
        // The "then", "else" and "elseif" of an if leave the stack alone: one "end" closes the
        // whole of it.
        if (j.mot == Mot::If || j.mot == Mot::Function)
            pile.push_back({ Sorte::Bloc, ligne });
        else if (j.mot == Mot::While || j.mot == Mot::For)
            pile.push_back({ Sorte::AvantDo, ligne });
        else if (j.mot == Mot::Repeat)
            pile.push_back({ Sorte::Repete, ligne });
        else if (j.mot == Mot::Do) {
            // The "do" of a loop turns the waiting entry into a block instead of adding one, since
            // a single "end" closes both. A "do" inside a function in the loop's condition finds
            // that function on top and opens its own block.
            if (!pile.empty() && pile.back().sorte == Sorte::AvantDo)
                pile.back().sorte = Sorte::Bloc;
            else
                pile.push_back({ Sorte::Bloc, ligne });
        } else if (j.mot == Mot::End || j.mot == Mot::Until) {
            const Sorte attendue = j.mot == Mot::End ? Sorte::Bloc : Sorte::Repete;
            if (pile.empty() || pile.back().sorte != attendue)
                return false;
            ferme = pile.back();
            pile.pop_back();
        }
        return true;
    }

    int profondeur() const { return int(pile.size()); }

private:
    std::vector<Ouvert> pile;
};

} // namespace

std::vector<LigneLua> analyserLua(QStringView texte)
{
    // A last line without a line feed counts too: "a\nb" has 2 lines, "a\n" has 1 and the empty
    // text none.
    const qsizetype nombre = texte.count(QLatin1Char('\n'))
        + (texte.isEmpty() || texte.endsWith(QLatin1Char('\n')) ? 0 : 1);
    std::vector<LigneLua> lignes(static_cast<std::size_t>(nombre));
    // Lines that start inside a long comment or string.
    std::vector<bool> dedans(std::size_t(nombre) + 1, false);
    Lexique lexique(texte);
    Blocs blocs;
    int crochets = 0;
    // The start of the text is treated as if a whole statement had just ended, so the first line
    // can start one.
    bool fini = true;
    qsizetype enAttente = 0;
    qsizetype ligneDernier = -1;
    // The lines that start between the last token and `jeton`.
    const auto poser = [&](const Jeton &jeton) {
        // With "x = f" on one line and "(g)()" on the next, the second line starts nothing: f may
        // end a statement, but the "(" continues it as a call.
        const bool debut = crochets == 0 && fini && ouvreInstruction(jeton);
        // Blank and comment lines before the token get the same answer as its own line. The bound
        // is needed because the Fin token may stand on the empty line after the last line feed,
        // which has no element.
        for (; enAttente <= std::min(jeton.ligneDebut, nombre - 1); ++enAttente) {
            LigneLua &l = lignes[std::size_t(enAttente)];
            l.profondeur = blocs.profondeur();
            l.debutInstruction = debut && !dedans[std::size_t(enAttente)];
        }
    };
    for (;;) {
        const Jeton jeton = lexique.suivant();
        if (jeton.sorte == Sorte::Erreur)
            return lignes;
        for (qsizetype l = jeton.ligneDebut + 1; l <= std::min(jeton.ligneFin, nombre); ++l)
            dedans[std::size_t(l)] = true;
        if (jeton.sorte == Sorte::Commentaire)
            continue;
        // Must come before the token acts on the brackets and blocks, as a line's depth is that at
        // its start. For "if a then", "b()" and "end" on three lines, the depths are 0, 1 and 1.
        poser(jeton);
        if (jeton.sorte == Sorte::Fin)
            return lignes;
        if (jeton.sorte == Sorte::Symbole) {
            const QChar c = jeton.texte.front();
            // One counter serves the three kinds of bracket. A closing one with none open ends the
            // reading, and the lines not yet reached keep their default values.
            if (c == QLatin1Char('(') || c == QLatin1Char('{') || c == QLatin1Char('['))
                ++crochets;
            else if (c == QLatin1Char(')') || c == QLatin1Char('}') || c == QLatin1Char(']'))
                if (--crochets < 0)
                    return lignes;
        } else if (jeton.sorte == Sorte::MotCle) {
            // Comments do not move ligneDernier, so a keyword after a long comment can still be
            // first on its line. In "local f = function()" the function is not first: -1 is stored
            // and that line gets no finBloc.
            const bool premier = jeton.ligneDebut > ligneDernier;
            std::optional<Blocs::Ouvert> ferme;
            if (!blocs.lire(jeton, premier ? jeton.ligneDebut : -1, ferme))
                return lignes;
            if (ferme && ferme->ligne >= 0)
                lignes[std::size_t(ferme->ligne)].finBloc = jeton.ligneDebut;
        }
        fini = finitInstruction(jeton);
        ligneDernier = jeton.ligneFin;
        // Lines that start inside a string are skipped and keep their default values, whereas
        // those of a long comment are still waiting and get their depth from the next token.
        enAttente = std::max(enAttente, jeton.ligneFin + 1);
    }
}

bool commenceInstruction(QStringView texte)
{
    Lexique lexique(texte);
    for (;;) {
        const Jeton jeton = lexique.suivant();
        // A text with only blanks and comments gives the Fin token, which counts as a yes; a
        // lexical error counts as a no.
        if (jeton.sorte != Sorte::Commentaire)
            return jeton.sorte != Sorte::Erreur && ouvreInstruction(jeton);
    }
}

bool termineSonBloc(QStringView texte)
{
    Lexique lexique(texte);
    Blocs blocs;
    for (;;) {
        const Jeton jeton = lexique.suivant();
        if (jeton.sorte == Sorte::Fin || jeton.sorte == Sorte::Erreur)
            return false;
        if (jeton.sorte != Sorte::MotCle)
            continue;
        // Only depth 0 matters: "f() return" gives true, but in "if a then return end" the return
        // belongs to the inner if and the answer is false.
        if (blocs.profondeur() == 0 && (jeton.mot == Mot::Return || jeton.mot == Mot::Break))
            return true;
        std::optional<Blocs::Ouvert> ferme;
        // No line is needed here, hence the -1. An "end" or "until" that closes nothing opened in
        // this text stops the search.
        if (!blocs.lire(jeton, -1, ferme))
            return false;
    }
}
