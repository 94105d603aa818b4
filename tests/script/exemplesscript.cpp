/*
 * Builds sample scripts for the script tests and reduces them to forms that are easy to compare or
 * run. Entries form a tree in which a block holds the entries of its body, so structure and
 * uneFois both call themselves on each body. The string from structure shows order and nesting but
 * no contents; texteUneFois changes a copy, so the script it is given stays as it was.
 */
#include "script/exemplesscript.h"

#include "lua/termes.h"
#include "script/textescript.h"

QString structure(const std::vector<Entree> &entrees)
{
    QStringList parties;
    for (const Entree &e : entrees) {
        // Indexed by the entry's kind, so the letters must keep the order of Sorte's enumerators,
        // and a new kind needs one here.
        static const char lettres[] = "FCIBT";
        QString partie { QLatin1Char(lettres[std::size_t(e.sorte)]) };
        // An empty block gives a bare B, with no parentheses.
        if (!e.corps.empty())
            partie += QLatin1Char('(') + structure(e.corps) + QLatin1Char(')');
        parties << partie;
    }
    return parties.join(QLatin1Char(' '));
}

Entree blocAvec(const QString &motCle, const QString &condition, std::vector<Entree> corps)
{
    Entree b = entreeBloc(motCle, condition);
    b.corps = std::move(corps);
    return b;
}

Script scriptComplet(const QString &dossier)
{
    Script script;
    script.dossierImages = dossier;
    script.entrees.push_back(
        entreeForme(TypeForme::RectanglePlein, 1, { 10, 20, 50, 30 }, { 31, 0, 0 }));
    script.entrees.push_back(entreeCaneva(QStringLiteral("fond"), QStringLiteral("cadre"),
        TypeForme::RectangleVide, 0, { 5, 6, 100, 40 }, { 0, 16, 31 }));
    Entree si = entreeBloc(QStringLiteral("if"),
        texteTerme(termeTouche(0, 2), true) + jonction(QStringLiteral("or"))
            + texteTerme(termeBoite(10, 20, 50, 30), false));
    Entree tantQue = entreeBloc(QStringLiteral("while"), texteTerme(termeStylet(0), false));
    tantQue.corps.push_back(entreeImage(
        QStringLiteral("logo"), QStringLiteral("/images/été \"à\" \\Noël.png"), 0, 64, 32));
    tantQue.corps.push_back(entreeBloc(
        QStringLiteral("if"), texteTerme(termePosStylet(QStringLiteral("<="), 100, 50), true)));
    si.corps.push_back(entreeForme(TypeForme::Ligne, 0, { 0, 0, 256, 192 }, { 31, 31, 31 }));
    si.corps.push_back(std::move(tantQue));
    script.entrees.push_back(std::move(si));
    script.entrees.push_back(entreeTexte(QStringLiteral("local fin = 1\n")));
    return script;
}

namespace {

void uneFois(std::vector<Entree> &entrees, int niveau)
{
    for (Entree &e : entrees) {
        if (e.sorte != Entree::Sorte::Bloc)
            continue;
        uneFois(e.corps, niveau + 1);
        e.condition = QStringLiteral("true");
        // Lua 5.1 takes break only as the last statement of a block, so it goes after all of the
        // body; in a loop at level 1 it gets 4 * (1 + 1) = 8 spaces.
        if (e.motCle == QLatin1String("while"))
            e.corps.push_back(entreeTexte(
                QString(4 * (niveau + 1), QLatin1Char(' ')) + QStringLiteral("break\n")));
    }
}

} // namespace

QString texteUneFois(const Script &script)
{
    Script copie = script;
    uneFois(copie.entrees, 0);
    return texteScript(copie);
}
