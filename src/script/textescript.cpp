#include "script/textescript.h"

#include "lua/codecaneva.h"
#include "lua/codedessin.h"
#include "lua/codeimage.h"
#include "lua/termes.h"

namespace {

const QString corpsVide = QStringLiteral("\n\n\nend");

QString indenter(const QString &texte, int niveau)
{
    if (niveau <= 0)
        return texte;
    const QString marge(4 * niveau, QLatin1Char(' '));
    QString resultat;
    resultat.reserve(texte.size() + 8 * niveau);
    qsizetype debut = 0;
    while (debut < texte.size()) {
        qsizetype fin = texte.indexOf(QLatin1Char('\n'), debut);
        fin = fin < 0 ? texte.size() : fin + 1;
        if (texte[debut] != QLatin1Char('\n'))
            resultat += marge;
        resultat += QStringView(texte).mid(debut, fin - debut);
        debut = fin;
    }
    return resultat;
}

int nombreLignes(const QString &texte)
{
    return int(texte.count(QLatin1Char('\n')));
}

void ajouterPlages(const std::vector<Entree> &entrees, int niveau, const QString &dossier,
    Emplacement &position, int &ligne, std::vector<PlageEntree> &plages)
{
    for (std::size_t i = 0; i < entrees.size(); ++i) {
        const Entree &e = entrees[i];
        position.push_back(int(i));
        const std::size_t rang = plages.size();
        plages.push_back({ position, ligne, 0 });
        if (e.sorte == Entree::Sorte::Bloc && !e.corps.empty()) {
            ligne += nombreLignes(e.condition) + 1;
            ajouterPlages(e.corps, niveau + 1, dossier, position, ligne, plages);
            ligne += 1;
        } else
            ligne += nombreLignes(texteEntree(e, niveau, dossier));
        plages[rang].nombre = ligne - plages[rang].premiere;
        position.pop_back();
    }
}

} // namespace

QString cheminConsole(const QString &chemin, const QString &dossier)
{
    if (dossier.isEmpty())
        return chemin;
    QStringView racine(dossier);
    while (racine.endsWith(QLatin1Char('/')))
        racine.chop(1);
    return racine.toString() + QLatin1Char('/')
        + chemin.mid(chemin.lastIndexOf(QLatin1Char('/')) + 1);
}

QString codeEntree(const Entree &entree, const QString &dossier)
{
    switch (entree.sorte) {
    case Entree::Sorte::Forme:
        return codeDessin(entree.typeForme, entree.ecran, entree.cadre, entree.couleur);
    case Entree::Sorte::Caneva:
        return codeCaneva(entree.nom, entree.nomObjet, entree.typeForme, entree.ecran, entree.cadre,
            entree.couleur);
    case Entree::Sorte::Image:
        return codeImage(entree.nom, cheminConsole(entree.chemin, dossier), entree.ecran,
            entree.cadre.x, entree.cadre.y);
    case Entree::Sorte::Bloc:
        return blocEvenement(entree.motCle, entree.condition);
    case Entree::Sorte::Texte:
        break;
    }
    return entree.texte;
}

QString texteEntree(const Entree &entree, int niveau, const QString &dossier)
{
    if (entree.sorte == Entree::Sorte::Texte)
        return entree.texte;
    QString texte = codeEntree(entree, dossier);
    if (entree.sorte == Entree::Sorte::Bloc && !entree.corps.empty()) {
        texte.chop(corpsVide.size());
        texte = indenter(texte + QLatin1Char('\n'), niveau);
        for (const Entree &e : entree.corps)
            texte += texteEntree(e, niveau + 1, dossier);
        return texte + indenter(QStringLiteral("end\n"), niveau);
    }
    // The picture's own path is kept beside the console's, so that the script, opened again,
    // still shows the picture.
    if (entree.sorte == Entree::Sorte::Image && !dossier.isEmpty())
        texte = QStringLiteral("-- image choisie : \"") + echapperChaineLua(entree.chemin)
            + QStringLiteral("\"\n") + texte;
    if (!texte.endsWith(QLatin1Char('\n')))
        texte += QLatin1Char('\n');
    return indenter(texte, niveau);
}

QString ligneDossier(const QString &dossier)
{
    if (dossier.isEmpty())
        return {};
    return QStringLiteral("-- Dossier des images sur la console : \"") + echapperChaineLua(dossier)
        + QStringLiteral("\"\n");
}

QString texteScript(const Script &script)
{
    QString texte = ligneDossier(script.dossierImages);
    for (const Entree &e : script.entrees)
        texte += texteEntree(e, 0, script.dossierImages);
    return texte;
}

std::vector<PlageEntree> plagesEntrees(const Script &script)
{
    std::vector<PlageEntree> plages;
    Emplacement position;
    int ligne = nombreLignes(ligneDossier(script.dossierImages));
    ajouterPlages(script.entrees, 0, script.dossierImages, position, ligne, plages);
    return plages;
}

Emplacement entreeALigne(const std::vector<PlageEntree> &plages, int ligne)
{
    Emplacement trouvee;
    for (const PlageEntree &p : plages) {
        if (ligne >= p.premiere && ligne < p.premiere + p.nombre)
            trouvee = p.position;
    }
    return trouvee;
}
