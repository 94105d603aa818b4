#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTest>

#include <cstdint>
#include <random>

// A seeded source of random choices: the same seed draws the same cases on every machine.
// The standard fixes every output of std::mt19937, but not how its distributions use them,
// so the draws are made from the engine's own numbers.
class Hasard {
public:
    explicit Hasard(unsigned germe)
        : moteur(germe)
    {
    }

    // A whole number from min to max, both included, each equally likely.
    int entre(int min, int max)
    {
        const std::uint64_t nombre = std::uint64_t(std::int64_t(max) - min) + 1;
        // Outputs past the last whole run of `nombre` values are drawn again, so that the
        // remainder does not favour the small values.
        const std::uint64_t limite = (std::uint64_t(1) << 32) / nombre * nombre;
        std::uint64_t tirage = moteur();
        while (tirage >= limite)
            tirage = moteur();
        return int(std::int64_t(min) + std::int64_t(tirage % nombre));
    }
    bool pile(int pourcent) { return entre(1, 100) <= pourcent; }
    const QString &parmi(const QStringList &liste)
    {
        return liste[entre(0, int(liste.size()) - 1)];
    }

private:
    std::mt19937 moteur;
};

// Names the case on the test log when a check inside a loop of cases fails.
class Contexte {
public:
    explicit Contexte(QByteArray quoi)
        : description(std::move(quoi))
    {
    }
    ~Contexte()
    {
        if (QTest::currentTestFailed())
            qWarning("%s", description.constData());
    }
    Contexte(const Contexte &) = delete;
    Contexte &operator=(const Contexte &) = delete;

private:
    QByteArray description;
};
