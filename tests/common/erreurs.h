#pragma once

#include <QString>

// The Error box texts the program shows, written out here rather than taken from the program,
// so that a changed word in a message fails the tests. Names and paths are quoted as given.

inline QString erreurNomsCanevaManquants()
{
    return QStringLiteral("Veuillez entrer un nom de Caneva et un nom d'objet");
}

inline QString erreurImageManquante()
{
    return QStringLiteral("Veuillez choisir une image et entrer un nom d'objet");
}

inline QString erreurOperateurManquant()
{
    return QStringLiteral(
        "Veuillez choisir un opérateur pour relier cette condition à la précédente");
}

inline QString erreurConditionVide()
{
    return QStringLiteral("Ajoutez au moins un test à la condition avant de générer le bloc.");
}

inline QString erreurOperateurInconnu(const QString &mot)
{
    return QStringLiteral("« ") + mot
        + QStringLiteral(" » n'est pas un opérateur Lua : choisissez and ou or.");
}

inline QString erreurNomInvalide(const QString &nom)
{
    return QStringLiteral("« ") + nom
        + QStringLiteral(" » n'est pas un nom de variable Lua valide.");
}

inline QString erreurNomConsole(const QString &nom)
{
    return QStringLiteral("« ") + nom
        + QStringLiteral(" » est un nom de la console : choisissez-en un autre.");
}

inline QString erreurVariablesLiees(const QString &caneva, const QString &objet)
{
    return QStringLiteral("Le caneva et l'objet doivent être deux variables distinctes : « ")
        + caneva + QStringLiteral(" » et « ") + objet + QStringLiteral(" ».");
}

inline QString erreurImageIllisible(const QString &chemin)
{
    return QStringLiteral("Le fichier choisi n'est pas une image lisible :\n") + chemin;
}

inline QString erreurScriptNonUtf8(const QString &chemin)
{
    return QStringLiteral("« ") + chemin
        + QStringLiteral(" » n'est pas un texte UTF-8 : ce n'est pas un script de Vorlune.");
}

inline QString erreurScriptTropGrand(const QString &chemin)
{
    return QStringLiteral("« ") + chemin
        + QStringLiteral(" » est trop grand pour un script : plus de 1 Mio.");
}

// Followed by the system's reason.
inline QString debutErreurScriptIllisible(const QString &chemin)
{
    return QStringLiteral("Le script « ") + chemin + QStringLiteral(" » n'a pas pu être lu : ");
}

// Followed by the system's reason.
inline QString debutErreurEnregistrement(const QString &chemin)
{
    return QStringLiteral("Le script n'a pas pu être enregistré dans « ") + chemin
        + QStringLiteral(" » : ");
}
