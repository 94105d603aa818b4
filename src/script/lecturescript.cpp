#include "script/lecturescript.h"

#include "lua/codecaneva.h"
#include "lua/codedessin.h"
#include "lua/codeimage.h"
#include "lua/termes.h"
#include "script/lexiquelua.h"
#include "script/textescript.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <array>

namespace {

QString ancre(const QString &motif)
{
    return QStringLiteral("\\A(?:") + motif + QStringLiteral(")\\z");
}

QStringList suffixesFormes()
{
    QStringList noms;
    for (const TypeForme type : typesForme)
        noms << suffixeAppelForme(type);
    return noms;
}

// The screens' tokens, "SCREEN_UP" for screen 0 and so on.
const QStringList &jetonsEcrans()
{
    static const QStringList jetons = [] {
        QStringList liste;
        for (int index = 0; !jetonEcranEtVirgule(index).isEmpty(); ++index)
            liste << jetonEcranEtVirgule(index).chopped(2);
        return liste;
    }();
    return jetons;
}

std::optional<TypeForme> sorteForme(QStringView mot)
{
    static const QStringList suffixes = suffixesFormes();
    for (qsizetype i = 0; i < suffixes.size(); ++i) {
        if (mot == suffixes[i])
            return typesForme[i];
    }
    return std::nullopt;
}

std::optional<int> ecran(QStringView jeton)
{
    const QStringList &jetons = jetonsEcrans();
    for (qsizetype i = 0; i < jetons.size(); ++i) {
        if (jeton == jetons[i])
            return int(i);
    }
    return std::nullopt;
}

// One term of a condition, at the start of what is left of it; a comparison negated in
// parentheses.
const QRegularExpression &termeConnu()
{
    static const QString n = QStringLiteral("(?:0|[1-9][0-9]{0,2})");
    static const QString touche
        = QStringLiteral("Keys\\.(?:held|released|newPress)\\.(?:Start|Select|Right|Left|Down|Up|"
                         "A|B|X|Y|L|R)");
    static const QString stylet = QStringLiteral("Stylus\\.(?:held|released|newPress)");
    static const QString position = QStringLiteral("Stylus\\.X (==|~=|<|<=|>|>=) ") + n
        + QStringLiteral(" and Stylus\\.Y\\2 ") + n;
    static const QString boite = QStringLiteral("Stylus\\.X > (") + n
        + QStringLiteral(") and Stylus\\.X < \\3 \\+ ") + n
        + QStringLiteral(" and\\nStylus\\.Y > (") + n
        + QStringLiteral(") and Stylus\\.Y < \\4 \\+ ") + n;
    static const QRegularExpression motif(QStringLiteral("(?:not )?(?:") + touche + QLatin1Char('|')
        + stylet + QStringLiteral(")|(not \\()?(?:") + position + QLatin1Char('|') + boite
        + QStringLiteral(")(?(1)\\))"));
    return motif;
}

// Where a condition goes on to its next line: after the first line of a rectangle test, which
// ends with this, and before its second, which starts with the other.
struct CoupureBoite {
    QString finPremiere;
    QString debutSeconde;
};

const CoupureBoite &coupureBoite()
{
    static const CoupureBoite coupure = [] {
        const QString texte = termeBoite(0, 0, 0, 0).texte;
        const qsizetype saut = texte.indexOf(QLatin1Char('\n'));
        const QString premiere = texte.left(saut);
        const QString seconde = texte.mid(saut + 1);
        return CoupureBoite { premiere.mid(premiere.lastIndexOf(QLatin1Char(' '))),
            seconde.left(seconde.indexOf(QLatin1Char('0'))) };
    }();
    return coupure;
}

// The line end most of the text's lines have; a line feed when as many have each.
FinLigne finLigneDe(QStringView texte)
{
    qsizetype crlf = 0;
    qsizetype lf = 0;
    for (qsizetype i = texte.indexOf(QLatin1Char('\n')); i >= 0;
         i = texte.indexOf(QLatin1Char('\n'), i + 1)) {
        if (i > 0 && texte[i - 1] == QLatin1Char('\r'))
            ++crlf;
        else
            ++lf;
    }
    return crlf > lf ? FinLigne::CrLf : FinLigne::Lf;
}

// A line read from its start, each step false where the line does not go on as it expects; by
// hand, as regular expressions took much of the reading of a long script.
class Motif {
public:
    explicit Motif(QStringView ligne)
        : reste(ligne)
    {
    }

    bool lit(QLatin1String mot)
    {
        if (!reste.startsWith(mot))
            return false;
        reste = reste.mid(mot.size());
        return true;
    }

    // A whole number of one to three digits; of them, 0 alone starts with a zero.
    std::optional<int> nombre()
    {
        qsizetype n = 0;
        while (n < reste.size() && reste[n] >= QLatin1Char('0') && reste[n] <= QLatin1Char('9'))
            ++n;
        if (n == 0 || n > 3 || (n > 1 && reste[0] == QLatin1Char('0')))
            return std::nullopt;
        int valeur = 0;
        for (qsizetype i = 0; i < n; ++i)
            valeur = valeur * 10 + (reste[i].unicode() - '0');
        reste = reste.mid(n);
        return valeur;
    }

    // The first of `noms` the line goes on with, `suite` after it. No name holds the first
    // character of its `suite`: no other one could be followed by it.
    std::optional<QStringView> unDe(const QStringList &noms, QLatin1String suite)
    {
        for (const QString &nom : noms) {
            if (reste.startsWith(nom) && reste.mid(nom.size()).startsWith(suite)) {
                const QStringView lu = reste.left(nom.size());
                reste = reste.mid(nom.size() + suite.size());
                return lu;
            }
        }
        return std::nullopt;
    }

    // What comes before the first blank, if anything: ASCII blanks, as Lua's.
    std::optional<QStringView> nonBlancs()
    {
        const auto blanc = [](QChar c) {
            return c == QLatin1Char(' ') || (c.unicode() >= 9 && c.unicode() <= 13);
        };
        qsizetype n = 0;
        while (n < reste.size() && !blanc(reste[n]))
            ++n;
        if (n == 0)
            return std::nullopt;
        const QStringView lu = reste.left(n);
        reste = reste.mid(n);
        return lu;
    }

    // All the rest but `fin`, which ends the line; never a line feed.
    std::optional<QStringView> jusquAuBout(QLatin1String fin)
    {
        if (!reste.endsWith(fin))
            return std::nullopt;
        const QStringView lu = reste.chopped(fin.size());
        if (lu.contains(QLatin1Char('\n')))
            return std::nullopt;
        reste = {};
        return lu;
    }

    [[nodiscard]] bool auBout() const { return reste.isEmpty(); }

private:
    QStringView reste;
};

// "x, y, x2, y2, Color.new(r, g, b))" at the end of a drawing call or object line.
std::optional<std::array<int, 7>> lireCoins(Motif &m)
{
    std::array<int, 7> valeurs {};
    static const QLatin1String apres[7] = { QLatin1String(", "), QLatin1String(", "),
        QLatin1String(", "), QLatin1String(", Color.new("), QLatin1String(", "),
        QLatin1String(", "), QLatin1String("))") };
    for (std::size_t i = 0; i < valeurs.size(); ++i) {
        const std::optional<int> v = m.nombre();
        if (!v || !m.lit(apres[i]))
            return std::nullopt;
        valeurs[i] = *v;
    }
    if (!m.auBout())
        return std::nullopt;
    return valeurs;
}

class Lecteur {
public:
    Lecteur(QStringView brut, bool avecPlages)
        : noterPlages(avecPlages)
    {
        if (brut.startsWith(QChar(0xFEFF))) {
            script.marqueOrdre = true;
            brut = brut.mid(1);
        }
        texte = brut.toString();
        // The last line gets the line feed it lacks.
        if (!texte.isEmpty() && !texte.endsWith(QLatin1Char('\n')))
            texte += QLatin1Char('\n');
        script.finLigne = finLigneDe(texte);
        saut = texteFinLigne(script.finLigne);
        for (qsizetype i = 0; i < texte.size(); i = texte.indexOf(QLatin1Char('\n'), i) + 1)
            debuts.push_back(i);
        debuts.push_back(texte.size());
        nombreLignes = qsizetype(debuts.size()) - 1;
        lexique = analyserLua(texte);
    }

    Script lire()
    {
        static const QRegularExpression entete(
            ancre(QStringLiteral("-- Dossier des images sur la console : \"(.*)\"")));
        if (nombreLignes > 0) {
            const auto trouve = entete.match(contenu(0));
            if (trouve.hasMatch()) {
                const auto lu = lireChaineLua(trouve.capturedView(1));
                if (lu && !lu->isEmpty() && ecrit(0, 1, indenter(ligneDossier(*lu)))) {
                    dossier = *lu;
                    script.dossierImages = dossier;
                    ligne = 1;
                }
            }
        }
        lireNiveau(0, nombreLignes, script.entrees);
        return std::move(script);
    }

    // After lire() gave `lu`: the text it writes, with what the reading found of it.
    TexteEcrit ecriture(const Script &lu)
    {
        const qsizetype marque = lu.marqueOrdre ? 1 : 0;
        if (marque)
            texte.prepend(QChar(0xFEFF));
        for (qsizetype &debut : debuts)
            debut += marque;
        return texteEcrit(std::move(texte), std::move(debuts), std::move(plages), lu.finLigne);
    }

private:
    // The line as it stands, its line end included.
    QStringView brute(qsizetype i) const
    {
        return QStringView(texte).mid(
            debuts[std::size_t(i)], debuts[std::size_t(i) + 1] - debuts[std::size_t(i)]);
    }

    // The line without its line end.
    QStringView contenu(qsizetype i) const
    {
        const QStringView l = brute(i);
        return l.endsWith(saut) ? l.chopped(saut.size()) : l.chopped(1);
    }

    // The entry at `rang` of the level being read takes `lignes` lines from `premiere`; its
    // place among the lines noted is `ici`, before the body of a block read after it.
    void noter(std::size_t ici, int rang, qsizetype premiere, qsizetype lignes)
    {
        if (!noterPlages)
            return;
        position.push_back(rang);
        plages.insert(plages.begin() + std::ptrdiff_t(ici),
            PlageEntree { position, int(premiere), int(lignes) });
        position.pop_back();
    }

    // Whether lines [debut, fin) are exactly `attendu`.
    bool ecrit(qsizetype debut, qsizetype fin, const QString &attendu) const
    {
        return QStringView(texte).mid(debuts[std::size_t(debut)],
                   debuts[std::size_t(fin)] - debuts[std::size_t(debut)])
            == attendu;
    }

    // Whether lines [debut, fin) are exactly `lignes` as the program writes them at depth
    // `niveau`: each line but an empty one behind its margin, each ending as the script's lines
    // end. Compared where they stand: indenting a copy of each entry to compare it cost more.
    bool ecritA(qsizetype debut, qsizetype fin, QStringView lignes, int niveau) const
    {
        const QStringView cible = QStringView(texte).mid(
            debuts[std::size_t(debut)], debuts[std::size_t(fin)] - debuts[std::size_t(debut)]);
        const qsizetype marge = 4 * std::max(niveau, 0);
        qsizetype ici = 0;
        qsizetype d = 0;
        while (d < lignes.size()) {
            qsizetype f = lignes.indexOf(QLatin1Char('\n'), d);
            const bool saute = f >= 0;
            f = saute ? f : lignes.size();
            if (f > d) {
                if (cible.size() - ici < marge)
                    return false;
                for (qsizetype k = 0; k < marge; ++k) {
                    if (cible[ici + k] != QLatin1Char(' '))
                        return false;
                }
                ici += marge;
            }
            const QStringView morceau = lignes.mid(d, f - d);
            if (!cible.mid(ici).startsWith(morceau))
                return false;
            ici += morceau.size();
            if (saute) {
                if (!cible.mid(ici).startsWith(saut))
                    return false;
                ici += saut.size();
            }
            d = f + 1;
        }
        return ici == cible.size();
    }

    // Whether lines [debut, fin) are exactly what `entree` writes at depth `niveau`.
    bool ecritEntree(qsizetype debut, qsizetype fin, const Entree &entree, int niveau) const
    {
        // A text entry is not indented, and a block's body is written at its own depth.
        if (entree.sorte == Entree::Sorte::Texte
            || (entree.sorte == Entree::Sorte::Bloc && !entree.corps.empty()))
            return ecrit(debut, fin, texteEntree(entree, niveau, dossier, script.finLigne));
        return ecritA(debut, fin, texteEntree(entree, 0, dossier, FinLigne::Lf), niveau);
    }

    // Lines the program writes, as the script's lines end.
    QString indenter(const QString &lignes) const
    {
        return saut.size() == 1 ? lignes : QString(lignes).replace(QLatin1Char('\n'), saut);
    }

    // Reads the entries of depth `niveau` from the current line up to line `limite`: the end of
    // the text or the "end" line of their block. Only a line that starts a statement of this
    // depth starts an entry, and only where what follows it cannot continue it; a level whose
    // first token could continue what comes before it is all text, as any entry moved before
    // it would change how it reads.
    void lireNiveau(int niveau, qsizetype limite, std::vector<Entree> &entrees)
    {
        const bool permis = ligne >= limite || lexique[std::size_t(ligne)].debutInstruction;
        qsizetype debutTexte = -1;
        const auto garderTexte = [&](qsizetype fin, std::size_t ici) {
            if (debutTexte < 0)
                return;
            noter(ici, int(entrees.size()), debutTexte, fin - debutTexte);
            const qsizetype debut = debuts[std::size_t(debutTexte)];
            entrees.push_back(entreeTexte(
                QStringView(texte).mid(debut, debuts[std::size_t(fin)] - debut).toString()));
            debutTexte = -1;
        };
        while (ligne < limite) {
            const LigneLua &l = lexique[std::size_t(ligne)];
            if (permis && l.debutInstruction && l.profondeur == niveau) {
                const qsizetype debut = ligne;
                const std::size_t ici = plages.size();
                // The text before it, if any, is the entry before it.
                position.push_back(int(entrees.size()) + (debutTexte >= 0 ? 1 : 0));
                std::optional<Entree> entree = reconnaitre(niveau, limite);
                position.pop_back();
                if (entree) {
                    garderTexte(debut, ici);
                    entrees.push_back(std::move(*entree));
                    continue;
                }
                ligne = debut;
            }
            if (debutTexte < 0)
                debutTexte = ligne;
            ++ligne;
        }
        garderTexte(ligne, plages.size());
    }

    // Whether an entry may end right before line `fin`.
    bool finPossible(qsizetype fin, qsizetype limite) const
    {
        return fin == limite || lexique[std::size_t(fin)].debutInstruction;
    }

    // The entry whose lines start at the current line, which is then the line after them; the
    // entry writes them exactly.
    std::optional<Entree> reconnaitre(int niveau, qsizetype limite)
    {
        const std::optional<QStringView> premiere = sansMarge(niveau, 0, limite);
        if (!premiere)
            return std::nullopt;
        static const QStringList motsCles = motsClesBloc();
        for (const QString &motCle : motsCles) {
            if (premiere->startsWith(motCle) && premiere->mid(motCle.size()).startsWith(u' '))
                return bloc(niveau, limite, motCle);
        }
        std::optional<Entree> entree;
        qsizetype lignes = 0;
        if (premiere->startsWith(QLatin1String("screen.draw"))) {
            entree = forme(*premiere);
            lignes = 1;
        } else if (premiere->startsWith(QLatin1String("-- image choisie : "))) {
            entree = image(niveau, limite, 1, premiere);
            lignes = 5;
        } else if (premiere->endsWith(QLatin1String(" = Canvas.new()"))) {
            entree = caneva(niveau, limite);
            lignes = 6;
        } else if (premiere->contains(QLatin1String(" = Image.load(\""))) {
            entree = image(niveau, limite, 0, std::nullopt);
            lignes = 4;
        }
        const qsizetype fin = ligne + lignes;
        if (!entree || fin > limite || !finPossible(fin, limite)
            || !ecritEntree(ligne, fin, *entree, niveau))
            return std::nullopt;
        noterEntree(ligne, lignes);
        ligne = fin;
        return entree;
    }

    // The line `decalage` after the current one without the level's margin; null past the
    // level or when it lacks the margin.
    std::optional<QStringView> sansMarge(int niveau, qsizetype decalage, qsizetype limite) const
    {
        const qsizetype i = ligne + decalage;
        if (i >= limite)
            return std::nullopt;
        const QStringView l = contenu(i);
        const qsizetype marge = 4 * niveau;
        if (l.size() < marge)
            return std::nullopt;
        for (qsizetype k = 0; k < marge; ++k) {
            if (l[k] != QLatin1Char(' '))
                return std::nullopt;
        }
        return l.mid(marge);
    }

    // The corners and the colour read, within the screens and the console's colours.
    static std::optional<std::pair<Cadre, CouleurLua>> coinsEtCouleur(const std::array<int, 7> &v)
    {
        const Cadre cadre { v[0], v[1], v[2] - v[0], v[3] - v[1] };
        const CouleurLua couleur { double(v[4]), double(v[5]), double(v[6]) };
        const auto dans = [](double x, double max) { return x >= 0 && x <= max; };
        if (!dans(cadre.x, 256) || !dans(cadre.y, 192) || !dans(cadre.largeur, 256)
            || !dans(cadre.hauteur, 192) || !dans(couleur.rouge, 31) || !dans(couleur.vert, 31)
            || !dans(couleur.bleu, 31))
            return std::nullopt;
        return std::make_pair(cadre, couleur);
    }

    // "screen.draw<shape>(<screen>, x, y, x2, y2, Color.new(r, g, b))".
    static std::optional<Entree> forme(QStringView texte)
    {
        static const QStringList suffixes = suffixesFormes();
        Motif m(texte);
        if (!m.lit(QLatin1String("screen.draw")))
            return std::nullopt;
        const auto nomForme = m.unDe(suffixes, QLatin1String("("));
        const auto jeton = nomForme ? m.unDe(jetonsEcrans(), QLatin1String(", ")) : std::nullopt;
        const auto coins = jeton ? lireCoins(m) : std::nullopt;
        if (!coins)
            return std::nullopt;
        const auto valeurs = coinsEtCouleur(*coins);
        const auto type = sorteForme(*nomForme);
        const auto index = ecran(*jeton);
        if (!valeurs || !type || !index)
            return std::nullopt;
        return entreeForme(*type, *index, valeurs->first, valeurs->second);
    }

    // "<name> = Canvas.new()", "<object> = Canvas.new<shape>(x, y, x2, y2, Color.new(r, g, b))",
    // a line, then "Canvas.draw(<screen>, …".
    std::optional<Entree> caneva(int niveau, qsizetype limite) const
    {
        static const QStringList suffixes = suffixesFormes();
        const auto l1 = sansMarge(niveau, 0, limite);
        const auto l2 = sansMarge(niveau, 1, limite);
        const auto l4 = sansMarge(niveau, 3, limite);
        if (!l1 || !l2 || !l4)
            return std::nullopt;
        const QString nom = l1->chopped(QStringLiteral(" = Canvas.new()").size()).toString();
        Motif m(*l2);
        const auto objet = m.nonBlancs();
        const auto nomForme = objet && m.lit(QLatin1String(" = Canvas.new"))
            ? m.unDe(suffixes, QLatin1String("("))
            : std::nullopt;
        const auto coins = nomForme ? lireCoins(m) : std::nullopt;
        Motif d(*l4);
        const auto jeton = coins && d.lit(QLatin1String("Canvas.draw("))
            ? d.unDe(jetonsEcrans(), QLatin1String(", "))
            : std::nullopt;
        if (!jeton || !d.jusquAuBout(QLatin1String("")))
            return std::nullopt;
        const QString nomObjet = objet->toString();
        const auto valeurs = coinsEtCouleur(*coins);
        const auto type = sorteForme(*nomForme);
        const auto index = ecran(*jeton);
        if (!valeurs || !type || !index || !verifierNomsCaneva(nom, nomObjet).isEmpty())
            return std::nullopt;
        return entreeCaneva(nom, nomObjet, *type, *index, valeurs->first, valeurs->second);
    }

    // "<name> = Image.load(\"<path>\", VRAM)" then "screen.blit(<screen>, x, y, …)", the
    // picture's own path in the comment before them when it has one.
    std::optional<Entree> image(int niveau, qsizetype limite, int decalage,
        const std::optional<QStringView> &commentaire) const
    {
        const auto l1 = sansMarge(niveau, decalage, limite);
        const auto l2 = sansMarge(niveau, decalage + 1, limite);
        if (!l1 || !l2)
            return std::nullopt;
        Motif c(*l1);
        const auto nom = c.nonBlancs();
        const auto charge = nom && c.lit(QLatin1String(" = Image.load(\""))
            ? c.jusquAuBout(QLatin1String("\", VRAM)"))
            : std::nullopt;
        Motif b(*l2);
        const auto jeton = charge && b.lit(QLatin1String("screen.blit("))
            ? b.unDe(jetonsEcrans(), QLatin1String(", "))
            : std::nullopt;
        const auto x = jeton ? b.nombre() : std::nullopt;
        const auto y = x && b.lit(QLatin1String(", ")) ? b.nombre() : std::nullopt;
        if (!y || !b.lit(QLatin1String(", ")) || !b.jusquAuBout(QLatin1String(")")))
            return std::nullopt;
        std::optional<QString> chemin;
        if (commentaire) {
            Motif m(*commentaire);
            const auto choisi = m.lit(QLatin1String("-- image choisie : \""))
                ? m.jusquAuBout(QLatin1String("\""))
                : std::nullopt;
            if (choisi)
                chemin = lireChaineLua(*choisi);
        } else
            chemin = lireChaineLua(*charge);
        const auto index = ecran(*jeton);
        if (!chemin || !index || !verifierImage(*chemin, nom->toString()).isEmpty() || *x > 256
            || *y > 192)
            return std::nullopt;
        return entreeImage(nom->toString(), *chemin, *index, *x, *y);
    }

    // A block whose first line starts with `motCle`: its condition goes on to a next line only
    // where a rectangle test does, its "end" is the one Lua closes it with, and its body is
    // read at the next depth.
    std::optional<Entree> bloc(int niveau, qsizetype limite, const QString &motCle)
    {
        const QString ouverture = ouvertureBloc(motCle);
        const CoupureBoite &coupure = coupureBoite();
        QString condition;
        qsizetype n = 0;
        for (;;) {
            const std::optional<QStringView> suite = sansMarge(niveau, n, limite);
            if (!suite || (n > 0 && !suite->startsWith(coupure.debutSeconde)))
                return std::nullopt;
            if (n > 0)
                condition += QLatin1Char('\n');
            condition += n == 0 ? suite->mid(motCle.size() + 1) : *suite;
            ++n;
            if (suite->endsWith(ouverture))
                break;
            if (!suite->endsWith(coupure.finPremiere))
                return std::nullopt;
        }
        condition.chop(ouverture.size());
        const qsizetype fin = lexique[std::size_t(ligne)].finBloc;
        const qsizetype finEntete = ligne + n;
        if (fin < finEntete || fin >= limite || !finPossible(fin + 1, limite)
            || !conditionConnue(condition))
            return std::nullopt;
        Entree entree = entreeBloc(motCle, condition);
        // The empty block at depth 0 with line feeds, indented where it is compared.
        const QString vide = texteEntree(entree, 0, dossier, FinLigne::Lf);
        // The empty body as "Générer" writes it.
        if (fin == finEntete + 2 && ecritA(ligne, fin + 1, vide, niveau)) {
            noterEntree(ligne, fin + 1 - ligne);
            ligne = fin + 1;
            return entree;
        }
        const QString finBloc
            = QString(4 * niveau, QLatin1Char(' ')) + QStringLiteral("end") + saut;
        // The head's lines: the empty block but its two empty lines and its "end", each with
        // its line feed.
        const QStringView tete = QStringView(vide).chopped(QLatin1String("\n\nend\n").size());
        if (fin == finEntete || !ecritA(ligne, finEntete, tete, niveau) || brute(fin) != finBloc)
            return std::nullopt;
        noterEntree(ligne, fin + 1 - ligne);
        ligne = finEntete;
        lireNiveau(niveau + 1, fin, entree.corps);
        ligne = fin + 1;
        return entree;
    }

    // A script's blocks test the same few conditions again and again: each is told once.
    bool conditionConnue(const QString &condition)
    {
        const auto dejaVue = conditions.constFind(condition);
        if (dejaVue != conditions.constEnd())
            return *dejaVue;
        const bool connue = estConditionConnue(condition);
        conditions.insert(condition, connue);
        return connue;
    }

    // The entry being recognised, at the place `position` ends with.
    void noterEntree(qsizetype premiere, qsizetype lignes)
    {
        if (!noterPlages)
            return;
        plages.push_back(PlageEntree { position, int(premiere), int(lignes) });
    }

    bool noterPlages = false;
    std::vector<PlageEntree> plages;
    // The place of the level being read, then of the entry being recognised in it.
    Emplacement position;
    Script script;
    QString saut;
    QString texte;
    std::vector<qsizetype> debuts;
    qsizetype nombreLignes = 0;
    std::vector<LigneLua> lexique;
    qsizetype ligne = 0;
    QString dossier;
    QHash<QString, bool> conditions;
};

} // namespace

bool estConditionConnue(const QString &condition)
{
    if (!verifierCondition(condition).isEmpty())
        return false;
    qsizetype debut = 0;
    for (;;) {
        const auto m = termeConnu().match(condition, debut, QRegularExpression::NormalMatch,
            QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch())
            return false;
        debut = m.capturedEnd();
        if (debut == condition.size())
            return true;
        const QStringView reste = QStringView(condition).mid(debut);
        if (reste.startsWith(QLatin1String(" and ")))
            debut += 5;
        else if (reste.startsWith(QLatin1String(" or ")))
            debut += 4;
        else
            return false;
    }
}

Script lireScript(const QString &texte)
{
    return Lecteur(texte, false).lire();
}

ScriptLu lireScriptEtTexte(const QString &texte)
{
    Lecteur lecteur(texte, true);
    Script script = lecteur.lire();
    TexteEcrit ecrit = lecteur.ecriture(script);
    return { std::move(script), std::move(ecrit) };
}

LectureFichier decoderFichierScript(const QByteArray &octets, const QString &nom)
{
    if (octets.size() > tailleMaximaleScript)
        return { {},
            QStringLiteral("« %1 » est trop grand pour un script : plus de 1 Mio.").arg(nom) };
    // The byte-order mark stays in the text: the script writes it back.
    QStringDecoder decodeur(QStringDecoder::Utf8,
        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString texte = decodeur.decode(octets);
    if (decodeur.hasError())
        return { {},
            QStringLiteral("« %1 » n'est pas un texte UTF-8 : ce n'est pas un script de Vorlune.")
                .arg(nom) };
    return { texte, {} };
}
