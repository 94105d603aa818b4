#include "lua/textelua.h"

#include <QStringBuilder>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

QString texteEntier(int valeur)
{
    // The digits written here: QString::number() goes through the locale's conversions, for
    // the very same text.
    char16_t chiffres[12];
    qsizetype debut = qsizetype(std::size(chiffres));
    unsigned int reste = valeur < 0 ? 0u - unsigned(valeur) : unsigned(valeur);
    do {
        chiffres[--debut] = char16_t(u'0' + reste % 10u);
        reste /= 10u;
    } while (reste != 0);
    if (valeur < 0)
        chiffres[--debut] = u'-';
    return QString(
        reinterpret_cast<const QChar *>(chiffres + debut), qsizetype(std::size(chiffres)) - debut);
}

QString jetonEcranEtVirgule(int indexEcran)
{
    switch (indexEcran) {
    case 0:
        return QStringLiteral("SCREEN_UP, ");
    case 1:
        return QStringLiteral("SCREEN_DOWN, ");
    default:
        return {};
    }
}

namespace {

// A component as the 'g' format with six digits writes it; a whole number short of its
// exponent form is written without going through that format, several times slower.
QString texteComposante(double valeur)
{
    if (valeur >= 0 && valeur < 1e6 && valeur == std::floor(valeur))
        return texteEntier(int(valeur));
    return QString::number(valeur, 'g', 6);
}

} // namespace

QString debutExpressionCouleur(const CouleurLua &couleur)
{
    const QLatin1String virgule(", ");
    return QLatin1String("Color.new(") % texteComposante(couleur.rouge) % virgule
        % texteComposante(couleur.vert) % virgule % texteComposante(couleur.bleu);
}

QString echapperChaineLua(const QString &texte)
{
    QString resultat;
    resultat.reserve(texte.size());
    for (const QChar c : texte) {
        const char16_t u = c.unicode();
        if (u == u'\\')
            resultat += QStringLiteral("\\\\");
        else if (u == u'"')
            resultat += QStringLiteral("\\\"");
        else if (u == u'\n')
            resultat += QStringLiteral("\\n");
        else if (u == u'\r')
            resultat += QStringLiteral("\\r");
        else if (u < 0x20 || u == 0x7f)
            resultat += QStringLiteral("\\%1").arg(int(u), 3, 10, QLatin1Char('0'));
        else
            resultat += c;
    }
    return resultat;
}

std::optional<QString> lireChaineLua(QStringView contenu)
{
    QString texte;
    texte.reserve(contenu.size());
    for (qsizetype i = 0; i < contenu.size(); ++i) {
        const char16_t u = contenu[i].unicode();
        if (u == u'"' || u == u'\n' || u == u'\r')
            return std::nullopt;
        if (u != u'\\') {
            texte += contenu[i];
            continue;
        }
        if (++i == contenu.size())
            return std::nullopt;
        const char16_t suite = contenu[i].unicode();
        if (suite == u'\\' || suite == u'"')
            texte += QChar(suite);
        else if (suite == u'n')
            texte += QLatin1Char('\n');
        else if (suite == u'r')
            texte += QLatin1Char('\r');
        else if (suite >= u'0' && suite <= u'9' && i + 2 < contenu.size()) {
            bool nombre = false;
            const int code = contenu.mid(i, 3).toInt(&nombre, 10);
            if (!nombre || !contenu[i + 1].isDigit() || !contenu[i + 2].isDigit() || code > 255)
                return std::nullopt;
            texte += QChar(char16_t(code));
            i += 2;
        } else
            return std::nullopt;
    }
    // Only what the writer writes reads back: the same text, the same bytes.
    if (echapperChaineLua(texte) != contenu)
        return std::nullopt;
    return texte;
}

const QStringList &motsReservesLua()
{
    static const QStringList mots { QStringLiteral("and"), QStringLiteral("break"),
        QStringLiteral("do"), QStringLiteral("else"), QStringLiteral("elseif"),
        QStringLiteral("end"), QStringLiteral("false"), QStringLiteral("for"),
        QStringLiteral("function"), QStringLiteral("goto"), QStringLiteral("if"),
        QStringLiteral("in"), QStringLiteral("local"), QStringLiteral("nil"), QStringLiteral("not"),
        QStringLiteral("or"), QStringLiteral("repeat"), QStringLiteral("return"),
        QStringLiteral("then"), QStringLiteral("true"), QStringLiteral("until"),
        QStringLiteral("while") };
    return mots;
}

const QStringList &globalesConsole()
{
    static const QStringList noms { QStringLiteral("screen"), QStringLiteral("Canvas"),
        QStringLiteral("Image"), QStringLiteral("Color"), QStringLiteral("Keys"),
        QStringLiteral("Stylus"), QStringLiteral("SCREEN_UP"), QStringLiteral("SCREEN_DOWN"),
        QStringLiteral("VRAM") };
    return noms;
}

const QStringList &globalesLua()
{
    static const QStringList noms { QStringLiteral("_G"), QStringLiteral("_VERSION"),
        QStringLiteral("assert"), QStringLiteral("collectgarbage"), QStringLiteral("coroutine"),
        QStringLiteral("debug"), QStringLiteral("dofile"), QStringLiteral("error"),
        QStringLiteral("gcinfo"), QStringLiteral("getfenv"), QStringLiteral("getmetatable"),
        QStringLiteral("io"), QStringLiteral("ipairs"), QStringLiteral("load"),
        QStringLiteral("loadfile"), QStringLiteral("loadstring"), QStringLiteral("math"),
        QStringLiteral("module"), QStringLiteral("newproxy"), QStringLiteral("next"),
        QStringLiteral("os"), QStringLiteral("package"), QStringLiteral("pairs"),
        QStringLiteral("pcall"), QStringLiteral("print"), QStringLiteral("rawequal"),
        QStringLiteral("rawget"), QStringLiteral("rawset"), QStringLiteral("require"),
        QStringLiteral("select"), QStringLiteral("setfenv"), QStringLiteral("setmetatable"),
        QStringLiteral("string"), QStringLiteral("table"), QStringLiteral("tonumber"),
        QStringLiteral("tostring"), QStringLiteral("type"), QStringLiteral("unpack"),
        QStringLiteral("xpcall") };
    return noms;
}

namespace {

bool estIdentifiantLua(QStringView mot)
{
    if (mot.isEmpty())
        return false;
    for (qsizetype i = 0; i < mot.size(); ++i) {
        const char16_t c = mot[i].unicode();
        const bool lettre = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
        const bool chiffre = c >= u'0' && c <= u'9';
        if (!lettre && !(chiffre && i > 0))
            return false;
    }
    return !motsReservesLua().contains(mot);
}

} // namespace

bool estNomVariableLua(const QString &nom)
{
    const auto parties = QStringView(nom).split(u'.');
    return std::all_of(parties.begin(), parties.end(), estIdentifiantLua);
}

QString messageNomInvalide(const QString &nom)
{
    return messageCitant(QStringLiteral("« %1 » n'est pas un nom de variable Lua valide."), nom);
}

QStringView globaleAtteinte(const QString &nom)
{
    const auto parties = QStringView(nom).split(u'.');
    qsizetype i = 0;
    while (i + 1 < parties.size() && parties[i] == u"_G")
        ++i;
    return parties[i];
}

bool estNomConsole(const QString &nom)
{
    return globalesConsole().contains(globaleAtteinte(nom));
}

bool estNomLua(const QString &nom)
{
    return globalesLua().contains(globaleAtteinte(nom));
}

QString verifierNomVariable(const QString &nom)
{
    if (!estNomVariableLua(nom))
        return messageNomInvalide(nom);
    if (estNomConsole(nom))
        return messageCitant(
            QStringLiteral("« %1 » est un nom de la console : choisissez-en un autre."), nom);
    if (estNomLua(nom))
        return messageCitant(
            QStringLiteral("« %1 » est un nom de Lua : choisissez-en un autre."), nom);
    return {};
}

namespace {

constexpr qsizetype longueurCitee = 60;

bool estInvisible(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

QString codeVisible(char32_t c)
{
    return QStringLiteral("<U+%1>").arg(
        QString::number(uint(c), 16).toUpper(), 4, QLatin1Char('0'));
}

// Each character of the text as it is shown: itself, or its code when it cannot be seen.
struct Caracteres {
    std::vector<QString> montres;
    int invisibles = 0;
    QString premierInvisible;
};

Caracteres caracteres(const QString &texte)
{
    Caracteres resultat;
    for (qsizetype i = 0; i < texte.size();) {
        char32_t c = texte[i].unicode();
        qsizetype n = 1;
        if (texte[i].isHighSurrogate() && i + 1 < texte.size() && texte[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(texte[i], texte[i + 1]);
            n = 2;
        }
        if (estInvisible(c)) {
            resultat.montres.push_back(codeVisible(c));
            if (resultat.invisibles++ == 0)
                resultat.premierInvisible = resultat.montres.back();
        } else {
            resultat.montres.push_back(texte.mid(i, n));
        }
        i += n;
    }
    return resultat;
}

QString citerCaracteres(const std::vector<QString> &montres)
{
    qsizetype total = 0;
    for (const QString &m : montres)
        total += m.size();
    QString debut;
    if (total <= longueurCitee) {
        for (const QString &m : montres)
            debut += m;
        return debut;
    }
    // The end stays in view: that is where a long name usually goes wrong.
    const QString points = QStringLiteral("…");
    const qsizetype place = longueurCitee - points.size();
    const qsizetype placeDebut = place - place / 2;
    std::size_t avant = 0;
    while (avant < montres.size() && debut.size() + montres[avant].size() <= placeDebut)
        debut += montres[avant++];
    QString fin;
    std::size_t apres = montres.size();
    while (apres > avant && fin.size() + montres[apres - 1].size() <= place / 2)
        fin.prepend(montres[--apres]);
    return debut + points + fin;
}

QString noteInvisibles(const std::vector<Caracteres> &textes)
{
    int invisibles = 0;
    QString premier;
    for (const Caracteres &t : textes) {
        if (premier.isEmpty())
            premier = t.premierInvisible;
        invisibles += t.invisibles;
    }
    if (invisibles == 0)
        return {};
    if (invisibles == 1)
        return QStringLiteral("\nLe texte cité contient un caractère invisible, écrit ici %1.")
            .arg(premier);
    return QStringLiteral("\nLe texte cité contient %1 caractères invisibles, écrits ici comme %2.")
        .arg(QString::number(invisibles), premier);
}

} // namespace

QString citer(const QString &texte)
{
    return citerCaracteres(caracteres(texte).montres);
}

QString messageCitant(const QString &modele, const QString &texte)
{
    const Caracteres c = caracteres(texte);
    return modele.arg(citerCaracteres(c.montres)) + noteInvisibles({ c });
}

QString messageCitant(const QString &modele, const QString &premier, const QString &second)
{
    const Caracteres a = caracteres(premier);
    const Caracteres b = caracteres(second);
    return modele.arg(citerCaracteres(a.montres), citerCaracteres(b.montres))
        + noteInvisibles({ a, b });
}
