#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The Error box texts the program shows, written out here rather than taken from the program,
// so that a changed word in a message fails the tests. Names and paths are quoted as
// citation() shows them.

// A character the box cannot show as itself: controls, format characters (zero-width
// space, bidirectional marks...), line and paragraph separators, lone surrogates.
inline bool invisible(char32_t c)
{
    const QChar::Category k = QChar::category(c);
    return k == QChar::Other_Control || k == QChar::Other_Format || k == QChar::Other_Surrogate
        || k == QChar::Separator_Line || k == QChar::Separator_Paragraph;
}

// The code points of `texte`, a lone surrogate kept as itself (toUcs4() would replace it).
inline std::vector<char32_t> pointsDeCode(const QString &texte)
{
    std::vector<char32_t> points;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte[i];
        if (c.isHighSurrogate() && i + 1 < texte.size() && texte[i + 1].isLowSurrogate())
            points.push_back(QChar::surrogateToUcs4(c, texte[++i]));
        else
            points.push_back(c.unicode());
    }
    return points;
}

// One shown piece per code point of `texte`.
inline QStringList montres(const QString &texte)
{
    QStringList pieces;
    for (const char32_t c : pointsDeCode(texte))
        pieces << (invisible(c) ? QStringLiteral("<U+")
                    + QStringLiteral("%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper()
                    + QLatin1Char('>')
                                : QString::fromUcs4(&c, 1));
    return pieces;
}

// The user's text as the box quotes it: past 60 shown characters, as many whole pieces as
// fit in 30 at the start and 29 at the end, around "…".
inline QString citation(const QString &texte)
{
    const QStringList pieces = montres(texte);
    if (pieces.join(QString()).size() <= 60)
        return pieces.join(QString());
    QString debut;
    qsizetype i = 0;
    while (i < pieces.size() && debut.size() + pieces[i].size() <= 30)
        debut += pieces[i++];
    QString fin;
    qsizetype j = pieces.size();
    while (j > i && fin.size() + pieces[j - 1].size() <= 29)
        fin = pieces[--j] + fin;
    return debut + QStringLiteral("…") + fin;
}

// The line that follows a message whose quoted texts hold invisible characters.
inline QString noteInvisibles(const QStringList &textes)
{
    QStringList codes;
    for (const QString &t : textes) {
        for (const QString &piece : montres(t)) {
            if (piece.startsWith(QLatin1String("<U+")))
                codes << piece;
        }
    }
    if (codes.isEmpty())
        return {};
    if (codes.size() == 1)
        return QStringLiteral("\nLe texte cité contient un caractère invisible, écrit ici ")
            + codes.constFirst() + QLatin1Char('.');
    return QStringLiteral("\nLe texte cité contient ") + QString::number(codes.size())
        + QStringLiteral(" caractères invisibles, écrits ici comme ") + codes.constFirst()
        + QLatin1Char('.');
}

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
    return QStringLiteral("« ") + citation(mot)
        + QStringLiteral(" » n'est pas un opérateur Lua : choisissez and ou or.")
        + noteInvisibles({ mot });
}

inline QString erreurNomInvalide(const QString &nom)
{
    return QStringLiteral("« ") + citation(nom)
        + QStringLiteral(" » n'est pas un nom de variable Lua valide.") + noteInvisibles({ nom });
}

inline QString erreurNomConsole(const QString &nom)
{
    return QStringLiteral("« ") + citation(nom)
        + QStringLiteral(" » est un nom de la console : choisissez-en un autre.");
}

inline QString erreurNomLua(const QString &nom)
{
    return QStringLiteral("« ") + citation(nom)
        + QStringLiteral(" » est un nom de Lua : choisissez-en un autre.");
}

inline QString erreurVariablesLiees(const QString &caneva, const QString &objet)
{
    return QStringLiteral("Le caneva et l'objet doivent être deux variables distinctes : « ")
        + citation(caneva) + QStringLiteral(" » et « ") + citation(objet) + QStringLiteral(" ».")
        + noteInvisibles({ caneva, objet });
}

inline QString erreurImageIllisible(const QString &chemin)
{
    return QStringLiteral("Le fichier choisi n'est pas une image lisible :\n") + citation(chemin)
        + noteInvisibles({ chemin });
}

inline QString erreurImageTropGrande(const QString &chemin, const QString &taille)
{
    return QStringLiteral("L'image choisie est trop grande pour être ouverte : ") + taille
        + QStringLiteral(" pixels.\n") + citation(chemin) + noteInvisibles({ chemin });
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
