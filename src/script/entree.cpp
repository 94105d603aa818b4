/*
 * Compares entries and scripts by value and builds an entry of each kind. A builder sets just the
 * fields its kind uses and leaves the others at their defaults; this matters because comparison
 * covers all fields whatever the kind.
 */
#include "script/entree.h"

#include <tuple>

namespace {

// Holds references, not copies, so the result must not outlive `e`. A field added to Entree must
// be added here too, or equality ignores it. Comparing `corps` calls operator== on its entries,
// and so goes down through nested blocks.
auto valeurs(const Entree &e)
{
    return std::tie(e.sorte, e.typeForme, e.ecran, e.cadre.x, e.cadre.y, e.cadre.largeur,
        e.cadre.hauteur, e.couleur.rouge, e.couleur.vert, e.couleur.bleu, e.nom, e.nomObjet,
        e.chemin, e.motCle, e.condition, e.texte, e.corps);
}

} // namespace

bool operator==(const Entree &a, const Entree &b)
{
    return valeurs(a) == valeurs(b);
}

bool operator==(const Script &a, const Script &b)
{
    // Scripts with equal entries still differ when their line ends or byte-order marks do.
    return a.dossierImages == b.dossierImages && a.marqueOrdre == b.marqueOrdre
        && a.finLigne == b.finLigne && a.entrees == b.entrees;
}

QString texteFinLigne(FinLigne fin)
{
    return fin == FinLigne::CrLf ? QStringLiteral("\r\n") : QStringLiteral("\n");
}

Entree entreeForme(TypeForme typeForme, int ecran, const Cadre &cadre, const CouleurLua &couleur)
{
    Entree e;
    e.sorte = Entree::Sorte::Forme;
    e.typeForme = typeForme;
    e.ecran = ecran;
    e.cadre = cadre;
    e.couleur = couleur;
    return e;
}

Entree entreeCaneva(const QString &nomCaneva, const QString &nomObjet, TypeForme typeForme,
    int ecran, const Cadre &cadre, const CouleurLua &couleur)
{
    Entree e = entreeForme(typeForme, ecran, cadre, couleur);
    // Must follow entreeForme(), which sets the kind to Forme.
    e.sorte = Entree::Sorte::Caneva;
    e.nom = nomCaneva;
    e.nomObjet = nomObjet;
    return e;
}

Entree entreeImage(const QString &nomObjet, const QString &chemin, int ecran, int x, int y)
{
    Entree e;
    e.sorte = Entree::Sorte::Image;
    e.nom = nomObjet;
    e.chemin = chemin;
    e.ecran = ecran;
    e.cadre.x = x;
    e.cadre.y = y;
    return e;
}

Entree entreeBloc(const QString &motCle, const QString &condition)
{
    // The body starts empty; the caller fills `corps` afterwards.
    Entree e;
    e.sorte = Entree::Sorte::Bloc;
    e.motCle = motCle;
    e.condition = condition;
    return e;
}

Entree entreeTexte(const QString &texte)
{
    Entree e;
    e.sorte = Entree::Sorte::Texte;
    e.texte = texte;
    return e;
}
