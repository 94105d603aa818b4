#pragma once

#include "lua/codedessin.h"
#include "lua/textelua.h"

#include <QString>

#include <vector>

// One entry of the script: a snippet of one of the forms, a block whose body holds entries,
// or lines kept as they were read.
struct Entree {
    enum class Sorte { Forme, Caneva, Image, Bloc, Texte };
    Sorte sorte = Sorte::Texte;
    // Shape and canvas.
    TypeForme typeForme = TypeForme::Ligne;
    // Screen selector index.
    int ecran = 0;
    // Shape and canvas object; for a picture, its position alone.
    Cadre cadre;
    CouleurLua couleur;
    // The canvas, or the object that holds the picture.
    QString nom;
    // The canvas object.
    QString nomObjet;
    // The picture as chosen on this computer.
    QString chemin;
    // "if" or "while", and the condition as the event tab builds it.
    QString motCle;
    QString condition;
    // Lines as they stand, each ending with a line feed.
    QString texte;
    std::vector<Entree> corps;
};

[[nodiscard]] bool operator==(const Entree &a, const Entree &b);
[[nodiscard]] inline bool operator!=(const Entree &a, const Entree &b)
{
    return !(a == b);
}

[[nodiscard]] Entree entreeForme(
    TypeForme typeForme, int ecran, const Cadre &cadre, const CouleurLua &couleur);
[[nodiscard]] Entree entreeCaneva(const QString &nomCaneva, const QString &nomObjet,
    TypeForme typeForme, int ecran, const Cadre &cadre, const CouleurLua &couleur);
[[nodiscard]] Entree entreeImage(
    const QString &nomObjet, const QString &chemin, int ecran, int x, int y);
[[nodiscard]] Entree entreeBloc(const QString &motCle, const QString &condition);
[[nodiscard]] Entree entreeTexte(const QString &texte);

// How the lines of a script end.
enum class FinLigne { Lf, CrLf };

// "\n" or "\r\n".
[[nodiscard]] QString texteFinLigne(FinLigne fin);

// The whole script: its entries, the folder that holds the pictures on the console, and what
// its file had besides them: a byte-order mark, and its line end, the one entries are written
// with.
struct Script {
    std::vector<Entree> entrees;
    QString dossierImages;
    bool marqueOrdre = false;
    FinLigne finLigne = FinLigne::Lf;
};

[[nodiscard]] bool operator==(const Script &a, const Script &b);
[[nodiscard]] inline bool operator!=(const Script &a, const Script &b)
{
    return !(a == b);
}

// Where an entry stands: its index at the top level, then in each body down to it.
// Empty for no entry.
using Emplacement = std::vector<int>;
