#include "script/lecturescript.h"

#include "lua/codecaneva.h"
#include "lua/codedessin.h"
#include "lua/codeimage.h"
#include "lua/termes.h"
#include "script/textescript.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

namespace {

const QString nombre = QStringLiteral("(0|[1-9][0-9]{0,2})");

QString ancre(const QString &motif)
{
    return QStringLiteral("\\A(?:") + motif + QStringLiteral(")\\z");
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

class Lecteur {
public:
    explicit Lecteur(const QString &texte)
    {
        lignes = texte.split(QLatin1Char('\n'));
        // The line feed that ends the last line leaves an empty last piece.
        if (!lignes.isEmpty() && lignes.constLast().isEmpty())
            lignes.removeLast();
    }

    Script lire()
    {
        Script script;
        static const QRegularExpression entete(
            ancre(QStringLiteral("-- Dossier des images sur la console : \"(.*)\"")));
        if (!lignes.isEmpty()) {
            const auto trouve = entete.match(lignes.constFirst());
            if (trouve.hasMatch()) {
                const auto dossier_ = lireChaineLua(trouve.capturedView(1));
                if (dossier_ && !dossier_->isEmpty()) {
                    dossier = *dossier_;
                    script.dossierImages = dossier;
                    ligne = 1;
                }
            }
        }
        lireNiveau(0, script.entrees);
        return script;
    }

private:
    // Reads entries at `niveau` up to the end, or up to the "end" line of the block that
    // holds them: false when that line never comes.
    bool lireNiveau(int niveau, std::vector<Entree> &entrees)
    {
        const QString marge(4 * niveau, QLatin1Char(' '));
        const QString fin = QString(4 * (niveau - 1), QLatin1Char(' ')) + QStringLiteral("end");
        QString texte;
        const auto garderTexte = [&]() {
            if (!texte.isEmpty())
                entrees.push_back(entreeTexte(texte));
            texte.clear();
        };
        while (ligne < lignes.size()) {
            const QString &l = lignes[ligne];
            if (niveau > 0 && l == fin) {
                garderTexte();
                return true;
            }
            // A body's lines are all indented: anything else ends the block that is no block.
            if (niveau > 0 && !l.isEmpty() && !l.startsWith(marge))
                return false;
            if (auto entree = reconnaitre(niveau)) {
                garderTexte();
                entrees.push_back(std::move(*entree));
                continue;
            }
            texte += l + QLatin1Char('\n');
            ++ligne;
        }
        garderTexte();
        return niveau == 0;
    }

    // The entry whose lines start at the current line, which is then the line after them.
    std::optional<Entree> reconnaitre(int niveau)
    {
        const qsizetype debut = ligne;
        std::optional<Entree> entree = candidat(niveau);
        if (entree && ligne > debut && ligne <= lignes.size()
            && texteEntree(*entree, niveau, dossier) == brut(debut, ligne))
            return entree;
        ligne = debut;
        return std::nullopt;
    }

    QString brut(qsizetype debut, qsizetype fin) const
    {
        QString texte;
        for (qsizetype i = debut; i < fin; ++i)
            texte += lignes[i] + QLatin1Char('\n');
        return texte;
    }

    // The line `decalage` after the current one without the level's margin; null past the
    // end or when it lacks the margin.
    std::optional<QString> sansMarge(int niveau, qsizetype decalage) const
    {
        const qsizetype i = ligne + decalage;
        if (i >= lignes.size())
            return std::nullopt;
        const QString &l = lignes[i];
        const QString marge(4 * niveau, QLatin1Char(' '));
        if (!l.startsWith(marge))
            return std::nullopt;
        return l.mid(marge.size());
    }

    // The entry the lines look like, its values read from them; reconnaitre() then checks that
    // it writes them exactly.
    std::optional<Entree> candidat(int niveau)
    {
        const std::optional<QString> premiere = sansMarge(niveau, 0);
        if (!premiere)
            return std::nullopt;
        if (premiere->startsWith(QLatin1String("screen.draw")))
            return forme(*premiere);
        if (premiere->startsWith(QLatin1String("if "))
            || premiere->startsWith(QLatin1String("while ")))
            return bloc(niveau);
        if (premiere->startsWith(QLatin1String("-- image choisie : ")))
            return image(niveau, 1, premiere);
        if (premiere->endsWith(QLatin1String(" = Canvas.new()")))
            return caneva(niveau);
        if (premiere->contains(QLatin1String(" = Image.load(\"")))
            return image(niveau, 0, std::nullopt);
        return std::nullopt;
    }

    static int entier(const QRegularExpressionMatch &m, int i) { return m.capturedView(i).toInt(); }

    // The kinds and screens by the names the snippets write them with.
    static std::optional<TypeForme> sorteForme(QStringView mot)
    {
        for (const TypeForme type : typesForme) {
            if (mot == suffixeAppelForme(type))
                return type;
        }
        return std::nullopt;
    }

    // "x, y, x2, y2, Color.new(r, g, b))" at the end of a drawing call or object line.
    static std::optional<std::pair<Cadre, CouleurLua>> coinsEtCouleur(
        const QRegularExpressionMatch &m, int premier)
    {
        const int x = entier(m, premier);
        const int y = entier(m, premier + 1);
        const Cadre cadre { x, y, entier(m, premier + 2) - x, entier(m, premier + 3) - y };
        const CouleurLua couleur { double(entier(m, premier + 4)), double(entier(m, premier + 5)),
            double(entier(m, premier + 6)) };
        const auto dans = [](double v, double max) { return v >= 0 && v <= max; };
        if (!dans(cadre.x, 256) || !dans(cadre.y, 192) || !dans(cadre.largeur, 256)
            || !dans(cadre.hauteur, 192) || !dans(couleur.rouge, 31) || !dans(couleur.vert, 31)
            || !dans(couleur.bleu, 31))
            return std::nullopt;
        return std::make_pair(cadre, couleur);
    }

    static int ecran(QStringView jeton)
    {
        // "SCREEN_UP, ": the token and the comma after it. The patterns admit no other token
        // than the two screens'.
        for (int index = 0; !jetonEcranEtVirgule(index).isEmpty(); ++index) {
            if (QStringView(jetonEcranEtVirgule(index)).chopped(2) == jeton)
                return index;
        }
        return 1;
    }

    static QString coins()
    {
        return nombre + QStringLiteral(", ") + nombre + QStringLiteral(", ") + nombre
            + QStringLiteral(", ") + nombre + QStringLiteral(", Color\\.new\\(") + nombre
            + QStringLiteral(", ") + nombre + QStringLiteral(", ") + nombre
            + QStringLiteral("\\)\\)");
    }

    std::optional<Entree> forme(const QString &texte)
    {
        static const QRegularExpression motif(
            ancre(QStringLiteral("screen\\.draw(Line|Rect|FillRect)\\("
                                 "(SCREEN_UP|SCREEN_DOWN), ")
                + coins()));
        const auto m = motif.match(texte);
        if (!m.hasMatch())
            return std::nullopt;
        const auto valeurs = coinsEtCouleur(m, 3);
        if (!valeurs)
            return std::nullopt;
        ligne += 1;
        return entreeForme(*sorteForme(m.capturedView(1)), ecran(m.capturedView(2)), valeurs->first,
            valeurs->second);
    }

    std::optional<Entree> caneva(int niveau)
    {
        static const QRegularExpression objet(
            ancre(QStringLiteral("(\\S+) = Canvas\\.new(Line|Rect|FillRect)\\(") + coins()));
        static const QRegularExpression dessin(
            ancre(QStringLiteral("Canvas\\.draw\\((SCREEN_UP|SCREEN_DOWN), .*")));
        const auto l1 = sansMarge(niveau, 0);
        const auto l2 = sansMarge(niveau, 1);
        const auto l4 = sansMarge(niveau, 3);
        if (!l2 || !l4 || !sansMarge(niveau, 5))
            return std::nullopt;
        const QString nom = l1->chopped(int(QStringLiteral(" = Canvas.new()").size()));
        const auto m = objet.match(*l2);
        const auto d = dessin.match(*l4);
        if (!m.hasMatch() || !d.hasMatch())
            return std::nullopt;
        const QString nomObjet = m.captured(1);
        const auto valeurs = coinsEtCouleur(m, 3);
        if (!valeurs || !verifierNomsCaneva(nom, nomObjet).isEmpty())
            return std::nullopt;
        ligne += 6;
        return entreeCaneva(nom, nomObjet, *sorteForme(m.capturedView(2)), ecran(d.capturedView(1)),
            valeurs->first, valeurs->second);
    }

    std::optional<Entree> image(int niveau, int decalage, const std::optional<QString> &commentaire)
    {
        static const QRegularExpression chargement(
            ancre(QStringLiteral("(\\S+) = Image\\.load\\(\"(.*)\", VRAM\\)")));
        static const QRegularExpression blit(
            ancre(QStringLiteral("screen\\.blit\\((SCREEN_UP|SCREEN_DOWN), ") + nombre
                + QStringLiteral(", ") + nombre + QStringLiteral(", .*\\)")));
        static const QRegularExpression choisie(
            ancre(QStringLiteral("-- image choisie : \"(.*)\"")));
        const auto l1 = sansMarge(niveau, decalage);
        const auto l2 = sansMarge(niveau, decalage + 1);
        if (!l1 || !l2 || sansMarge(niveau, decalage + 3) == std::nullopt)
            return std::nullopt;
        const auto c = chargement.match(*l1);
        const auto b = blit.match(*l2);
        if (!c.hasMatch() || !b.hasMatch())
            return std::nullopt;
        std::optional<QString> chemin;
        if (commentaire) {
            const auto m = choisie.match(*commentaire);
            if (m.hasMatch())
                chemin = lireChaineLua(m.capturedView(1));
        } else
            chemin = lireChaineLua(c.capturedView(2));
        const QString nom = c.captured(1);
        if (!chemin || !verifierImage(*chemin, nom).isEmpty() || entier(b, 2) > 256
            || entier(b, 3) > 192)
            return std::nullopt;
        ligne += decalage + 4;
        return entreeImage(nom, *chemin, ecran(b.capturedView(1)), entier(b, 2), entier(b, 3));
    }

    std::optional<Entree> bloc(int niveau)
    {
        const QString premiere = *sansMarge(niveau, 0);
        const bool boucle = premiere.startsWith(QLatin1String("while "));
        const QString motCle = boucle ? QStringLiteral("while") : QStringLiteral("if");
        const QString ouverture = ouvertureBloc(motCle);
        QString condition = premiere.mid(motCle.size() + 1);
        qsizetype n = 1;
        while (!condition.endsWith(ouverture)) {
            const auto suite = sansMarge(niveau, n);
            // A condition holds one line feed per rectangle test, and those end with "and".
            if (!suite || !condition.endsWith(QLatin1String(" and")))
                return std::nullopt;
            condition += QLatin1Char('\n') + *suite;
            ++n;
        }
        condition.chop(ouverture.size());
        if (!estConditionConnue(condition))
            return std::nullopt;
        Entree entree = entreeBloc(motCle, condition);
        const qsizetype finEntete = ligne + n;
        const QString fin = QString(4 * niveau, QLatin1Char(' ')) + QStringLiteral("end");
        // The empty body as "Générer" writes it.
        if (finEntete + 2 < lignes.size() && lignes[finEntete].isEmpty()
            && lignes[finEntete + 1].isEmpty() && lignes[finEntete + 2] == fin) {
            ligne = finEntete + 3;
            return entree;
        }
        ligne = finEntete;
        if (!lireNiveau(niveau + 1, entree.corps) || entree.corps.empty())
            return std::nullopt;
        ++ligne;
        return entree;
    }

    QStringList lignes;
    qsizetype ligne = 0;
    QString dossier;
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
    return Lecteur(texte).lire();
}

LectureFichier decoderFichierScript(const QByteArray &octets, const QString &nom)
{
    if (octets.size() > tailleMaximaleScript)
        return { {},
            QStringLiteral("« %1 » est trop grand pour un script : plus de 1 Mio.").arg(nom) };
    QStringDecoder decodeur(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texte = decodeur.decode(octets);
    if (decodeur.hasError())
        return { {},
            QStringLiteral("« %1 » n'est pas un texte UTF-8 : ce n'est pas un script de Vorlune.")
                .arg(nom) };
    return { texte, {} };
}
