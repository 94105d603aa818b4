#include "lua/lecture.h"

#include <vector>

namespace {

// A stretch of the condition between two logical operators outside parentheses, and the
// operator text before it, blanks included ("" for the first).
struct Morceau {
    QString avant;
    QString texte;
    bool apresOu = false;
};

QString ecrire(const QStringList &termes, const QStringList &operateurs)
{
    QString texte;
    for (qsizetype i = 0; i < termes.size(); ++i) {
        if (i > 0)
            texte += QLatin1Char(' ') + operateurs.value(i - 1).trimmed().toLower()
                + QLatin1Char(' ');
        texte += termes[i];
    }
    return texte;
}

bool estMot(const QString &texte, qsizetype debut, QLatin1String mot)
{
    const qsizetype fin = debut + mot.size();
    return texte.mid(debut, mot.size()) == mot && fin < texte.size() && texte[fin].isSpace();
}

std::vector<Morceau> decouper(const QString &texte)
{
    std::vector<Morceau> morceaux(1);
    int profondeur = 0;
    qsizetype i = 0;
    while (i < texte.size()) {
        const QChar c = texte[i];
        if (c == QLatin1Char('('))
            ++profondeur;
        else if (c == QLatin1Char(')'))
            --profondeur;
        if (profondeur == 0 && c.isSpace()) {
            qsizetype mot = i;
            while (mot < texte.size() && texte[mot].isSpace())
                ++mot;
            const bool et = estMot(texte, mot, QLatin1String("and"));
            const bool ou = estMot(texte, mot, QLatin1String("or"));
            if (et || ou) {
                qsizetype suite = mot + (et ? 3 : 2);
                while (suite < texte.size() && texte[suite].isSpace())
                    ++suite;
                morceaux.push_back({ texte.mid(i, suite - i), {}, ou });
                i = suite;
                continue;
            }
        }
        morceaux.back().texte += c;
        ++i;
    }
    return morceaux;
}

} // namespace

QString groupementLua(const QStringList &termes, const QStringList &operateurs)
{
    const std::vector<Morceau> morceaux = decouper(ecrire(termes, operateurs));
    // Runs of `and`, as [first, last) ranges of pieces.
    std::vector<std::pair<std::size_t, std::size_t>> groupes;
    for (std::size_t i = 0; i < morceaux.size(); ++i) {
        if (i == 0 || morceaux[i].apresOu)
            groupes.emplace_back(i, i + 1);
        else
            groupes.back().second = i + 1;
    }
    QString texte;
    for (const auto &[debut, fin] : groupes) {
        const bool entourer = groupes.size() > 1 && fin - debut > 1;
        texte += morceaux[debut].avant;
        if (entourer)
            texte += QLatin1Char('(');
        texte += morceaux[debut].texte;
        for (std::size_t i = debut + 1; i < fin; ++i)
            texte += morceaux[i].avant + morceaux[i].texte;
        if (entourer)
            texte += QLatin1Char(')');
    }
    return texte;
}

QString texteLectureLua(const QStringList &termes, const QStringList &operateurs)
{
    const QString groupe = groupementLua(termes, operateurs);
    if (groupe == ecrire(termes, operateurs))
        return {};
    return QStringLiteral("Lua lit : ") + groupe;
}
