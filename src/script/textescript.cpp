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

// The text of a script as it is written out, and, when `plages` is given, the lines each entry
// takes in it, counted from what is written.
struct Ecriture {
    const QString &dossier;
    std::vector<PlageEntree> *plages = nullptr;
    QString texte;
    int lignes = 0;
    Emplacement position;

    void ajouter(const QString &morceau)
    {
        texte += morceau;
        lignes += nombreLignes(morceau);
    }
};

// An entry without a body of its own at depth `niveau`.
QString texteSimple(const Entree &entree, int niveau, const QString &dossier)
{
    if (entree.sorte == Entree::Sorte::Texte)
        return entree.texte;
    QString texte = codeEntree(entree, dossier);
    // The picture's own path is kept beside the console's, so that the script, opened again,
    // still shows the picture.
    if (entree.sorte == Entree::Sorte::Image && !dossier.isEmpty())
        texte = QStringLiteral("-- image choisie : \"") + echapperChaineLua(entree.chemin)
            + QStringLiteral("\"\n") + texte;
    if (!texte.endsWith(QLatin1Char('\n')))
        texte += QLatin1Char('\n');
    return indenter(texte, niveau);
}

void ecrireEntree(const Entree &entree, int niveau, Ecriture &ecriture)
{
    const std::size_t rang = ecriture.plages ? ecriture.plages->size() : 0;
    if (ecriture.plages)
        ecriture.plages->push_back({ ecriture.position, ecriture.lignes, 0 });
    const int premiere = ecriture.lignes;
    if (entree.sorte == Entree::Sorte::Bloc && !entree.corps.empty()) {
        QString tete = codeEntree(entree, ecriture.dossier);
        tete.chop(corpsVide.size());
        ecriture.ajouter(indenter(tete + QLatin1Char('\n'), niveau));
        for (std::size_t i = 0; i < entree.corps.size(); ++i) {
            ecriture.position.push_back(int(i));
            ecrireEntree(entree.corps[i], niveau + 1, ecriture);
            ecriture.position.pop_back();
        }
        ecriture.ajouter(indenter(QStringLiteral("end\n"), niveau));
    } else
        ecriture.ajouter(texteSimple(entree, niveau, ecriture.dossier));
    if (ecriture.plages)
        (*ecriture.plages)[rang].nombre = ecriture.lignes - premiere;
}

QString ecrireScript(const Script &script, std::vector<PlageEntree> *plages)
{
    Ecriture ecriture { script.dossierImages, plages, {}, 0, {} };
    ecriture.ajouter(ligneDossier(script.dossierImages));
    for (std::size_t i = 0; i < script.entrees.size(); ++i) {
        ecriture.position.push_back(int(i));
        ecrireEntree(script.entrees[i], 0, ecriture);
        ecriture.position.pop_back();
    }
    return ecriture.texte;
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
    Ecriture ecriture { dossier, nullptr, {}, 0, {} };
    ecrireEntree(entree, niveau, ecriture);
    return ecriture.texte;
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
    return ecrireScript(script, nullptr);
}

std::vector<PlageEntree> plagesEntrees(const Script &script)
{
    std::vector<PlageEntree> plages;
    (void)ecrireScript(script, &plages);
    return plages;
}

QString texteEtPlages(const Script &script, std::vector<PlageEntree> &plages)
{
    plages.clear();
    return ecrireScript(script, &plages);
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
