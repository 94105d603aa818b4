#pragma once

#include <QLatin1String>
#include <QString>
#include <QTest>

// A value as QtTest writes it in a failure.
template <typename T> [[nodiscard]] QString enTexte(const T &valeur)
{
    char *texte = QTest::toString(valeur);
    const QString resultat = QString::fromUtf8(texte);
    delete[] texte;
    return resultat;
}

// What differs between the value obtained and the one expected, or nothing when they agree.
template <typename T>
[[nodiscard]] QString ecart(const char *quoi, const T &obtenu, const T &attendu)
{
    if (obtenu == attendu)
        return {};
    return QStringLiteral("%1: got %2, expected %3")
        .arg(QLatin1String(quoi), enTexte(obtenu), enTexte(attendu));
}

// Shared checks give what went wrong, or nothing; this fails the calling test function with
// it at the caller's line, and ends that function.
#define VERIFIER_SANS_ECART(verification)                                                          \
    do {                                                                                           \
        const QString ecart_ = (verification);                                                     \
        if (!ecart_.isEmpty())                                                                     \
            QFAIL(qPrintable(ecart_));                                                             \
    } while (false)
