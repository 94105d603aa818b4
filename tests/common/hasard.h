#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTest>

#include <random>

// A seeded source of random choices: the same seed draws the same cases on every machine.
class Hasard {
public:
    explicit Hasard(unsigned germe)
        : moteur(germe)
    {
    }

    int entre(int min, int max) { return std::uniform_int_distribution<int>(min, max)(moteur); }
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
